// The application state as the quick-add form model sees it, over a real event writer (the
// week home is its `editing` phase): the month quick add is kept here with a counted
// observable setter, the display, clock, calendars, access and settings are plain fields, the
// journal is recorded, and the two saves are counted with the form they found.
#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "quickadd/QuickAddHost.h"
#include "writing/EventWriter.h"
#include "writing/WeekDraftHome.h"

namespace velmoran::testsupport {

class FakeQuickAddApp final : public QuickAddHost {
public:
    FakeQuickAddApp(EventWriter& writer, Calendar calendar, QDateTime now)
        : layoutCalendar(std::move(calendar)),
          clockNow(std::move(now)),
          writer_(writer),
          weekHome_(writer) {}

    // Opens a month quick add on the days, with the display of an empty line, as the
    // application state does.
    void openMonth(const QDateTime& day, std::optional<QDateTime> endDay = std::nullopt) {
        MonthQuickAdd quickAdd;
        quickAdd.day = layoutCalendar.startOfDay(day);
        quickAdd.endDay = endDay ? layoutCalendar.startOfDay(*endDay) : quickAdd.day;
        quickAdd.display =
            QuickDisplay::make(monthKind(quickAdd), QString(), std::nullopt, calendarList, access,
                               layoutCalendar, clockNow, defaultDuration);
        setMonthQuickAdd(std::move(quickAdd));
    }

    // The month quick add's line and its reading, as a parse of the current generation lands.
    void readMonthLine(const QString& text, const std::optional<ParsedInput>& parsed) {
        if (!month_) return;
        MonthQuickAdd quickAdd = *month_;
        quickAdd.text = text;
        quickAdd.display = QuickDisplay::make(monthKind(quickAdd), text, parsed, calendarList,
                                              access, layoutCalendar, clockNow, defaultDuration);
        setMonthQuickAdd(std::move(quickAdd));
    }

    static QuickDisplay::Kind monthKind(const MonthQuickAdd& quickAdd) {
        if (quickAdd.endDay == quickAdd.day) return QuickDisplay::Kind::month(quickAdd.day);
        return QuickDisplay::Kind::monthRange(quickAdd.day, quickAdd.endDay);
    }

    // ---- QuickAddHost ----
    const std::optional<MonthQuickAdd>& monthQuickAdd() const override { return month_; }
    void setMonthQuickAdd(std::optional<MonthQuickAdd> quickAdd) override {
        if (quickAdd == month_) return;
        month_ = std::move(quickAdd);
        ++monthChanges;
    }
    bool savingMonthQuickAdd() const override {
        return writer_.adds().writing().contains(AddWriter::Source::monthQuick);
    }
    QuickWeekHome& weekHome() const override { return weekHome_; }
    Calendar calendar() const override { return layoutCalendar; }
    DateInterval shownInterval() const override { return shown; }
    QDateTime now() const override { return clockNow; }
    const std::vector<CalendarInfo>& calendars() const override { return calendarList; }
    CalendarAuthorization authorization() const override { return access; }
    int defaultDurationMinutes() const override { return defaultDuration; }
    void journal(const JournalLine& line) override { journalLines.push_back(line); }
    void commitMonthQuickAdd() override {
        monthSaves.push_back(month_ ? std::optional(month_->form) : std::nullopt);
    }
    void commitWeekQuick() override { ++weekSaves; }

    // The journal's quick-add lines as "field:locked", in order.
    [[nodiscard]] QStringList formLines() const {
        QStringList lines;
        for (const JournalLine& line : journalLines) {
            if (line.value(QStringLiteral("t")) != QLatin1String("quickAdd.form")) continue;
            lines.append(line.value(QStringLiteral("field")) + u':' +
                         line.value(QStringLiteral("locked")));
        }
        return lines;
    }

    Calendar layoutCalendar;
    QDateTime clockNow;
    DateInterval shown;
    std::vector<CalendarInfo> calendarList;
    CalendarAuthorization access = CalendarAuthorization::fullAccess;
    int defaultDuration = 60;

    std::vector<JournalLine> journalLines;
    int monthChanges = 0;  // announced changes of the month quick add
    std::vector<std::optional<QuickFormState>> monthSaves;  // the form each month save found
    int weekSaves = 0;

private:
    std::optional<MonthQuickAdd> month_;
    EventWriter& writer_;
    mutable WeekDraftHome weekHome_;
};

}  // namespace velmoran::testsupport
