// What the quick-add form model needs of the application state: the month quick add it keeps,
// the week create draft (through the event writer), the display's calendar and shown interval,
// the clock, the calendars and access, the default length, the journal, and the two saves.
// The app's quick-add flow implements it; the form model holds it without owning it.
//
// Everything here is called on the main thread. Reads are cheap and made afresh on every
// call of the form model, which keeps no copy of them.
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DateInterval.h"
#include "calendar/WriteResult.h"
#include "foundation/Journal.h"
#include "quickadd/QuickDisplay.h"
#include "quickadd/QuickFormState.h"
#include "quickadd/QuickWeekHome.h"

namespace velmoran {

// The month grid's quick add, opened on one day cell or on a span of cells.
struct MonthQuickAdd {
    QDateTime day;
    QDateTime endDay;  // `day` for a single cell
    QRectF cell;       // the anchoring day cell, in the panel content's coordinates
    QString text;      // the typed line
    QuickDisplay display;
    std::optional<WriteResult> failure;  // of the last save
    bool isSaving = false;
    QuickFormState form;
    std::optional<QuickDays> shownDays;  // the days the grid marks; kept by the form model

    // A single day, or the span from `day` to `endDay`.
    [[nodiscard]] QuickDisplay::Kind kind() const {
        return endDay == day ? QuickDisplay::Kind::month(day)
                             : QuickDisplay::Kind::monthRange(day, endDay);
    }

    bool operator==(const MonthQuickAdd&) const = default;
};

class QuickAddHost {
public:
    virtual ~QuickAddHost() = default;

    // ---- the month home ----
    [[nodiscard]] virtual const std::optional<MonthQuickAdd>& monthQuickAdd() const = 0;
    // Stores the month quick add, notifying only on a change; none closes it.
    virtual void setMonthQuickAdd(std::optional<MonthQuickAdd> quickAdd) = 0;
    // The add writer is saving a month quick add.
    [[nodiscard]] virtual bool savingMonthQuickAdd() const = 0;

    // ---- the week home ----
    [[nodiscard]] virtual QuickWeekHome& weekHome() const = 0;

    // ---- the display state ----
    // The calendar of the display's calendar source, as it is now.
    [[nodiscard]] virtual Calendar calendar() const = 0;
    // What the grid shows: the month grid's days, or the week.
    [[nodiscard]] virtual DateInterval shownInterval() const = 0;

    // ---- models and settings ----
    [[nodiscard]] virtual QDateTime now() const = 0;  // of the app clock
    [[nodiscard]] virtual const std::vector<CalendarInfo>& calendars() const = 0;
    [[nodiscard]] virtual CalendarAuthorization authorization() const = 0;
    [[nodiscard]] virtual int defaultDurationMinutes() const = 0;
    // One line of the activity journal; nothing when no journal is installed.
    virtual void journal(const JournalLine& line) = 0;

    // ---- the saves, each started by the form's Return ----
    // Commits the month quick add's focused field and writes its values through the add
    // writer; nothing while it is already saving.
    virtual void commitMonthQuickAdd() = 0;
    // Commits the week draft's focused field and saves the draft with its values.
    virtual void commitWeekQuick() = 0;
};

}  // namespace velmoran
