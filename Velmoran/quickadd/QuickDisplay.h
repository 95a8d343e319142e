// What a quick-add form shows of the last reading of its line: the time line, the title line,
// the notes by row, the calendar and the event a save would write. Pure; main thread.
//
//     QuickDisplay::make(Kind::month(day), "3시 회의", parse, calendars, fullAccess, calendar,
//                        now, 60)
//     // timeLine "3월 14일 (토) 오후 3:00–4:00", titleLine "제목: 회의", the note
//     // "오전·오후를 말하지 않아 오후로 봄" on the time row, the default calendar
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "foundation/TimeStyle.h"
#include "input/InputPreview.h"
#include "input/ParsedInput.h"
#include "quickadd/QuickFormState.h"

namespace velmoran {

// A note and the row it belongs to (none: no row).
struct QuickRowNote {
    std::optional<QuickRow> row;
    PreviewNote note;

    bool operator==(const QuickRowNote&) const = default;
};

struct QuickDisplay {
    // Where the form sits, and so what its saved times are bound to.
    struct Kind {
        struct Month {
            QDateTime day;
            bool operator==(const Month&) const = default;
        };
        // The first and last day of a span of cells, in either order.
        struct MonthRange {
            QDateTime first;
            QDateTime last;
            bool operator==(const MonthRange&) const = default;
        };
        // The week grid's create draft: the block dragged out.
        struct Week {
            EventTimes times;
            bool operator==(const Week&) const = default;
        };

        static Kind month(QDateTime day) { return {Month{std::move(day)}}; }
        static Kind monthRange(QDateTime first, QDateTime last) {
            return {MonthRange{std::move(first), std::move(last)}};
        }
        static Kind week(EventTimes times) { return {Week{std::move(times)}}; }

        // The times the kind gives when the line says nothing: the default slot on a month
        // day, whole days over a span, the dragged block of a week draft.
        [[nodiscard]] EventTimes times(const QDateTime& now, const Calendar& calendar,
                                       int defaultDuration) const;

        std::variant<Month, MonthRange, Week> value;
        bool operator==(const Kind&) const = default;
    };

    QString timeLine;
    std::optional<QString> titleLine;  // "제목: …" when the title is not the whole line
    std::optional<PreviewNote> note;   // the first note
    std::vector<PreviewNote> moreNotes;
    std::vector<QuickRowNote> rowNotes;  // every note again, with its row
    std::optional<QString> calendarName;
    std::optional<QString> calendarID;
    ParsedEvent event;  // the event to save: title never empty, times bound to the form

    // The display of a reading of `text` (untrimmed); none while the form has just opened.
    // A reading that is not an add counts as none.
    [[nodiscard]] static QuickDisplay make(const Kind& kind, const QString& text,
                                           const std::optional<ParsedInput>& parsed,
                                           const std::vector<CalendarInfo>& calendars,
                                           CalendarAuthorization authorization,
                                           const Calendar& calendar, const QDateTime& now,
                                           int defaultDuration);

    // "3월 14일 (토) 오후 3:00–4:30", "… 오전 11:00–오후 12:00", "… 15:00–16:30",
    // "3월 14일 (토) – 16일 (월) · 종일", with " · " and the recurrence when there is one.
    [[nodiscard]] static QString lines(const ParsedEvent& event, const Calendar& calendar,
                                       int currentYear, bool uses24Hour = uses24HourClock());

    // "기본 캘린더": the calendar row under write-only access, where no calendar can be chosen.
    [[nodiscard]] static QString writeOnlyCalendarName();

    bool operator==(const QuickDisplay&) const = default;
};

}  // namespace velmoran
