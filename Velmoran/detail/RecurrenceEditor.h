// A recurrence rule as the user edits it in the detail card and the recurrence panel: a preset
// or a custom interval and unit, the weekdays of a weekly rule, how a monthly rule picks its
// day, and how the rule ends. A plain value; all date work uses the calendar handed in.
//
//     auto editor = RecurrenceEditor::fromRecurrence(weeklyRule, start, calendar);
//     editor.toggleWeekday(4);                       // touched from here on
//     editor.rule(start, calendar);                  // weekly, the weekdays in order, week start 2
//     RecurrenceEditor::monthPosition(2024-02-29, calendar)  // Thursday, week −1 (the last)
//
// The occurrences of a rule (alignStart, occurrenceCount, nthWeekdayDate) are the calendar's
// (calendar/RecurrenceOccurrences.h): the store counts series with the same rules.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "calendar/CalendarSource.h"
#include "calendar/InputRecurrence.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

struct RecurrenceEditor {
    enum class Choice { none, daily, weekly, monthly, yearly, custom };
    enum class Unit { day, week, month, year };
    enum class MonthlyMode { day, weekday };
    enum class EndKind { none, date, count };

    // How the rule ends: never, on a day (the start of the last day an occurrence may fall
    // on), or after a number of occurrences in all.
    struct End {
        EndKind kind = EndKind::none;
        QDateTime date;  // `date` only
        int count = 0;   // `count` only

        static End none() { return {}; }
        static End onDate(QDateTime day) { return {EndKind::date, std::move(day), 0}; }
        static End afterCount(int n) { return {EndKind::count, {}, n}; }

        // Dates compare as instants.
        bool operator==(const End& other) const;
    };

    static constexpr int minInterval = 1;
    static constexpr int maxInterval = 99;

    Choice choice = Choice::none;
    int interval = 2;  // of a custom rule, 1 to 99
    Unit unit = Unit::week;
    std::set<int> weekdays;  // 1 Sunday … 7 Saturday; never empty
    MonthlyMode monthlyMode = MonthlyMode::day;
    End end;
    std::optional<InputRecurrence> base;  // the rule opened with; never changed
    bool touched = false;                 // only ever goes from false to true

    // An untouched editor of the rule, or of no rule, for an event starting at `start`.
    [[nodiscard]] static RecurrenceEditor fromRecurrence(const std::optional<InputRecurrence>& rule,
                                                         const QDateTime& start,
                                                         const Calendar& calendar);

    // Adds or removes the weekday; the only weekday left stays, and then nothing is touched.
    void toggleWeekday(int weekday);
    // The end of that kind with its default (10 occurrences; 31 December of the start's year,
    // or a month after the start when that is less than a week ahead); the kind already in
    // force changes nothing.
    void setEndKind(EndKind kind, const QDateTime& start, const Calendar& calendar);
    // The pickers' and fields' writes; each touches the editor.
    void setChoice(Choice value);
    void setUnit(Unit value);
    void setMonthlyMode(MonthlyMode value);
    void setInterval(int value);  // clamped to 1 to 99
    void setEndDate(const QDateTime& day);
    void setEndCount(int count);

    // The unit the choice means; none for `none`.
    [[nodiscard]] std::optional<Unit> effectiveUnit() const;

    // The rule the editor describes for the event's current start: `base` unchanged while
    // untouched; else built afresh, with week start 2 and the start's day or month position.
    [[nodiscard]] std::optional<InputRecurrence> rule(const QDateTime& start,
                                                      const Calendar& calendar) const;

    // The form in which two rules that only look different compare equal: interval at least
    // 1, the start's weekday or day filled in, lists sorted without repeats, the end date at
    // the start of its day, and week start 2 unless it can matter.
    [[nodiscard]] static InputRecurrence normalizedRule(const InputRecurrence& rule,
                                                        const QDateTime& start,
                                                        const Calendar& calendar);

    // The weekday of the date and which one of the month it is: 1 to 4, or −1 when no such
    // weekday follows in the month.
    [[nodiscard]] static InputRecurrence::NthWeekday monthPosition(const QDateTime& date,
                                                                   const Calendar& calendar);

    // "31일이 없는 달은 건너뛰어요.", "2월 29일이 없는 해는 건너뛰어요."; none for rules that
    // skip nothing.
    [[nodiscard]] static std::optional<QString> skipNote(const std::optional<InputRecurrence>& rule,
                                                         const QDateTime& start,
                                                         const Calendar& calendar);
    // "반복 요일에 맞춰 3월 11일 (수)부터", the year in front outside the current one.
    [[nodiscard]] static QString alignmentNote(const QDateTime& alignedStart,
                                               const Calendar& calendar, const QDateTime& now);

    bool operator==(const RecurrenceEditor&) const = default;
};

template <>
struct EnumCases<RecurrenceEditor::Choice> {
    static constexpr std::array<std::pair<RecurrenceEditor::Choice, const char*>, 6> cases{{
        {RecurrenceEditor::Choice::none, "none"},
        {RecurrenceEditor::Choice::daily, "daily"},
        {RecurrenceEditor::Choice::weekly, "weekly"},
        {RecurrenceEditor::Choice::monthly, "monthly"},
        {RecurrenceEditor::Choice::yearly, "yearly"},
        {RecurrenceEditor::Choice::custom, "custom"},
    }};
};

template <>
struct EnumCases<RecurrenceEditor::Unit> {
    static constexpr std::array<std::pair<RecurrenceEditor::Unit, const char*>, 4> cases{{
        {RecurrenceEditor::Unit::day, "day"},
        {RecurrenceEditor::Unit::week, "week"},
        {RecurrenceEditor::Unit::month, "month"},
        {RecurrenceEditor::Unit::year, "year"},
    }};
};

template <>
struct EnumCases<RecurrenceEditor::MonthlyMode> {
    static constexpr std::array<std::pair<RecurrenceEditor::MonthlyMode, const char*>, 2> cases{{
        {RecurrenceEditor::MonthlyMode::day, "day"},
        {RecurrenceEditor::MonthlyMode::weekday, "weekday"},
    }};
};

template <>
struct EnumCases<RecurrenceEditor::EndKind> {
    static constexpr std::array<std::pair<RecurrenceEditor::EndKind, const char*>, 3> cases{{
        {RecurrenceEditor::EndKind::none, "none"},
        {RecurrenceEditor::EndKind::date, "date"},
        {RecurrenceEditor::EndKind::count, "count"},
    }};
};

}  // namespace velmoran
