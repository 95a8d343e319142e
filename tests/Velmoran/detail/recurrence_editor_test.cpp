// The recurrence editor: opening it from a rule, the user's changes, the rule it builds back,
// the normal form, month positions and the panel's notes.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "ZoneCalendars.h"
#include "calendar/EventTexts.h"
#include "detail/RecurrenceEditor.h"

namespace velmoran {
namespace {

using Frequency = InputRecurrence::Frequency;
using Editor = RecurrenceEditor;

const Calendar& seoul() { return testsupport::seoulZone(); }

using testsupport::at;

// The interval is stored as given, so tests can pass 0, -3 or 150 to see how the editor handles
// values out of range. Fields not set here keep their defaults.
InputRecurrence rule(Frequency frequency, int interval = 1) {
    InputRecurrence r;
    r.frequency = frequency;
    r.interval = interval;
    return r;
}

// Tuesday 4 March 2025, 10:00.
const QDateTime tuesday = at(2025, 3, 4, 10);

TEST(RecurrenceEditorOpening, ChoiceIntervalAndUnitFollowTheRule) {
    struct Case {
        std::optional<InputRecurrence> rule;
        Editor::Choice choice;
        int interval;
        Editor::Unit unit;
    };
    // An interval of 1 or less opens as the plain choice, with the interval field at 2. A larger
    // one opens as custom with its own value, cut to 99: weekly with 150 gives custom and 99,
    // monthly with 3 gives custom and 3.
    const Case cases[] = {
        {std::nullopt, Editor::Choice::none, 2, Editor::Unit::week},
        {rule(Frequency::weekly, 1), Editor::Choice::weekly, 2, Editor::Unit::week},
        {rule(Frequency::daily, 0), Editor::Choice::daily, 2, Editor::Unit::day},
        {rule(Frequency::yearly, -3), Editor::Choice::yearly, 2, Editor::Unit::year},
        {rule(Frequency::weekly, 150), Editor::Choice::custom, 99, Editor::Unit::week},
        {rule(Frequency::monthly, 3), Editor::Choice::custom, 3, Editor::Unit::month},
    };
    for (const Case& c : cases) {
        const Editor editor = Editor::fromRecurrence(c.rule, tuesday, seoul());
        EXPECT_EQ(editor.choice, c.choice) << rawValue(c.choice).toStdString();
        EXPECT_EQ(editor.interval, c.interval);
        EXPECT_EQ(editor.unit, c.unit);
        // The base keeps the rule exactly as it came, even an interval of 150 or -3. Only the
        // editor's own fields are adjusted.
        EXPECT_EQ(editor.base, c.rule);
        EXPECT_FALSE(editor.touched);
    }
}

TEST(RecurrenceEditorOpening, WeekdaysModeAndEnd) {
    // Weekdays count from Sunday as 1, so 3 is the Tuesday of the start. It fills in where the
    // rule names no weekdays.
    EXPECT_EQ(Editor::fromRecurrence(std::nullopt, tuesday, seoul()).weekdays, std::set<int>{3});
    EXPECT_EQ(Editor::fromRecurrence(rule(Frequency::monthly), tuesday, seoul()).weekdays,
              std::set<int>{3});
    InputRecurrence weekly = rule(Frequency::weekly);
    weekly.weekdays = {2, 4};
    EXPECT_EQ(Editor::fromRecurrence(weekly, tuesday, seoul()).weekdays, (std::set<int>{2, 4}));

    InputRecurrence byWeekday = rule(Frequency::monthly);
    // The weekday comes first, then its position in the month: {3, 1} is the first Tuesday.
    byWeekday.nthWeekday = InputRecurrence::NthWeekday{3, 1};
    EXPECT_EQ(Editor::fromRecurrence(byWeekday, tuesday, seoul()).monthlyMode,
              Editor::MonthlyMode::weekday);

    // When a rule has both an end date and a count, the date wins. Its time is dropped, so 15:30
    // on 1 June becomes midnight of that day.
    InputRecurrence both = rule(Frequency::daily);
    both.endDate = at(2025, 6, 1, 15, 30);
    both.count = 4;
    EXPECT_EQ(Editor::fromRecurrence(both, tuesday, seoul()).end,
              Editor::End::onDate(at(2025, 6, 1)));
    InputRecurrence counted = rule(Frequency::daily);
    // Opening keeps a count of 0 as it is; it is raised to 1 only when a rule is built.
    counted.count = 0;
    EXPECT_EQ(Editor::fromRecurrence(counted, tuesday, seoul()).end, Editor::End::afterCount(0));
}

TEST(RecurrenceEditorChanges, ToggleWeekday) {
    Editor editor = Editor::fromRecurrence(std::nullopt, tuesday, seoul());
    // Tuesday is the only weekday chosen, so it cannot be switched off. The refused toggle must
    // not mark the editor as touched either.
    editor.toggleWeekday(3);
    EXPECT_EQ(editor.weekdays, std::set<int>{3});
    EXPECT_FALSE(editor.touched);
    editor.toggleWeekday(5);
    EXPECT_EQ(editor.weekdays, (std::set<int>{3, 5}));
    EXPECT_TRUE(editor.touched);
    editor.toggleWeekday(3);
    EXPECT_EQ(editor.weekdays, std::set<int>{5});
}

TEST(RecurrenceEditorChanges, EndKindDefaults) {
    struct Case {
        const char* name;
        QDateTime start;
        Editor::EndKind kind;
        Editor::End expected;
    };
    // The default end date is 31 December of the start's year if that leaves enough room. From
    // midnight on the 24th it is exactly seven days away and is taken. From 10:00 that day it is
    // only six days and fourteen hours, so the date moves to one month after the start, at
    // midnight.
    const Case cases[] = {
        {"count", tuesday, Editor::EndKind::count, Editor::End::afterCount(10)},
        {"3 March", at(2025, 3, 3, 10), Editor::EndKind::date,
         Editor::End::onDate(at(2025, 12, 31))},
        {"midnight 24 December", at(2025, 12, 24), Editor::EndKind::date,
         Editor::End::onDate(at(2025, 12, 31))},
        {"10:00 on 24 December", at(2025, 12, 24, 10), Editor::EndKind::date,
         Editor::End::onDate(at(2026, 1, 24))},
        {"10:00 on 28 December", at(2025, 12, 28, 10), Editor::EndKind::date,
         Editor::End::onDate(at(2026, 1, 28))},
    };
    for (const Case& c : cases) {
        Editor editor = Editor::fromRecurrence(rule(Frequency::daily), c.start, seoul());
        editor.setEndKind(c.kind, c.start, seoul());
        EXPECT_EQ(editor.end, c.expected) << c.name;
        EXPECT_TRUE(editor.touched) << c.name;
    }
}

TEST(RecurrenceEditorChanges, TheEndKindInForceKeepsItsValue) {
    InputRecurrence counted = rule(Frequency::daily);
    counted.count = 3;
    Editor editor = Editor::fromRecurrence(counted, tuesday, seoul());
    // Choosing the kind already in force is no change. Otherwise the count of 3 would be replaced
    // by the default of 10 and an unchanged rule would be built anew.
    editor.setEndKind(Editor::EndKind::count, tuesday, seoul());
    EXPECT_EQ(editor.end, Editor::End::afterCount(3));
    EXPECT_FALSE(editor.touched);
    editor.setEndKind(Editor::EndKind::none, tuesday, seoul());
    EXPECT_EQ(editor.end, Editor::End::none());
    EXPECT_TRUE(editor.touched);
}

TEST(RecurrenceEditorChanges, OwnerWritesTouchAndClamp) {
    Editor editor = Editor::fromRecurrence(std::nullopt, tuesday, seoul());
    // The setter keeps the interval within 1 to 99, so 0 becomes 1 and 120 becomes 99.
    editor.setInterval(0);
    EXPECT_EQ(editor.interval, 1);
    EXPECT_TRUE(editor.touched);
    editor.setInterval(120);
    EXPECT_EQ(editor.interval, 99);
    editor.setChoice(Editor::Choice::custom);
    // The chosen unit takes effect only with the custom choice. Under monthly the unit is month
    // even though year was set here, and under none there is no unit.
    editor.setUnit(Editor::Unit::year);
    EXPECT_EQ(editor.effectiveUnit(), Editor::Unit::year);
    editor.setChoice(Editor::Choice::none);
    EXPECT_EQ(editor.effectiveUnit(), std::nullopt);
    editor.setChoice(Editor::Choice::monthly);
    EXPECT_EQ(editor.effectiveUnit(), Editor::Unit::month);
}

TEST(RecurrenceEditorEquality, AllFieldsCount) {
    const Editor a = Editor::fromRecurrence(rule(Frequency::weekly), tuesday, seoul());
    Editor b = a;
    EXPECT_EQ(a, b);
    // An editor that was touched and set back to the same values still differs from an untouched
    // one, because the two can build different rules.
    b.touched = true;
    EXPECT_NE(a, b);
    b = a;
    b.end = Editor::End::onDate(at(2025, 5, 1));
    Editor c = a;
    // Qt compares date-times by the instant they name, so the change to UTC does not make the ends
    // differ.
    c.end = Editor::End::onDate(at(2025, 5, 1).toUTC());
    EXPECT_EQ(b, c);  // the same instant
}

TEST(RecurrenceEditorEnums, RawValuesInOrder) {
    // The order of the cases matters as well as their names: custom has to come last.
    EXPECT_EQ(rawValue(allCases<Editor::Choice>().back()), QStringLiteral("custom"));
    EXPECT_EQ(allCases<Editor::Unit>().size(), 4u);
    EXPECT_EQ(fromRawValue<Editor::EndKind>(u"count"), Editor::EndKind::count);
    EXPECT_EQ(rawValue(Editor::MonthlyMode::weekday), QStringLiteral("weekday"));
}

// A touched copy of the editor opened on `base`.
Editor touchedEditor(const std::optional<InputRecurrence>& base, const QDateTime& start) {
    Editor editor = Editor::fromRecurrence(base, start, seoul());
    // With this set, `rule` builds from the fields instead of handing the base back, even if
    // nothing else was changed.
    editor.touched = true;
    return editor;
}

TEST(RecurrenceEditorRule, UntouchedGivesTheBaseBack) {
    InputRecurrence monthly = rule(Frequency::monthly);
    // The editor does not carry a list of month days into the rule it builds, so these survive
    // only while it is untouched.
    monthly.monthDays = {1, 15};
    monthly.weekStart = 1;
    const Editor editor = Editor::fromRecurrence(monthly, tuesday, seoul());
    // The start passed here is not the one the editor was opened on. An untouched editor still
    // returns the base unchanged, week start included.
    EXPECT_EQ(editor.rule(at(2025, 5, 9), seoul()), monthly);
    EXPECT_EQ(Editor::fromRecurrence(std::nullopt, tuesday, seoul()).rule(tuesday, seoul()),
              std::nullopt);
    // Once touched, the days 1 and 15 give way to the start's own day, the 4th.
    EXPECT_EQ(touchedEditor(monthly, tuesday).rule(tuesday, seoul())->monthDays,
              std::vector<int>{4});
}

TEST(RecurrenceEditorRule, BuildsFromTheEditor) {
    Editor weekly = touchedEditor(rule(Frequency::weekly), tuesday);
    // The weekdays are a set, so they reach the rule in ascending order however they were entered.
    weekly.weekdays = {6, 2, 4};
    InputRecurrence expectedWeekly = rule(Frequency::weekly);
    expectedWeekly.weekdays = {2, 4, 6};
    EXPECT_EQ(weekly.rule(tuesday, seoul()), expectedWeekly);

    Editor custom = touchedEditor(std::nullopt, tuesday);
    custom.choice = Editor::Choice::custom;
    custom.unit = Editor::Unit::day;
    // Writing the field directly goes past the limits in `setInterval`, so `rule` has to apply
    // them itself: 0 gives 1 and 120 gives 99.
    custom.interval = 0;
    EXPECT_EQ(custom.rule(tuesday, seoul())->interval, 1);
    custom.interval = 120;
    EXPECT_EQ(custom.rule(tuesday, seoul())->interval, 99);

    // A rule must occur at least once, so a count of 0 becomes 1 here.
    custom.end = Editor::End::afterCount(0);
    EXPECT_EQ(custom.rule(tuesday, seoul())->count, 1);
    // The end is a day, not a moment: 15:30 is cut to midnight.
    custom.end = Editor::End::onDate(at(2025, 5, 5, 15, 30));
    EXPECT_EQ(custom.rule(tuesday, seoul())->endDate, at(2025, 5, 5));

    InputRecurrence oldWeekStart = rule(Frequency::yearly);
    // A built rule does not take over the base's week start; the value becomes 2.
    oldWeekStart.weekStart = 1;
    EXPECT_EQ(touchedEditor(oldWeekStart, tuesday).rule(tuesday, seoul())->weekStart, 2);
    Editor none = touchedEditor(oldWeekStart, tuesday);
    // The choice of none overrides the base: no rule comes back, although the editor was opened on
    // one.
    none.choice = Editor::Choice::none;
    EXPECT_EQ(none.rule(tuesday, seoul()), std::nullopt);
}

TEST(RecurrenceEditorRule, MonthlyByWeekday) {
    // Opened without a rule, the editor has no earlier position to keep, so it is worked out from
    // the start given to `rule`.
    Editor editor = touchedEditor(std::nullopt, tuesday);
    editor.choice = Editor::Choice::monthly;
    editor.monthlyMode = Editor::MonthlyMode::weekday;
    // Thursday 29 February 2024: the last Thursday.
    EXPECT_EQ(editor.rule(at(2024, 2, 29, 9), seoul())->nthWeekday,
              (InputRecurrence::NthWeekday{5, -1}));
}

TEST(RecurrenceEditorRule, AChangedEndKeepsTheFourthFriday) {
    // Friday 25 April 2025 is both the fourth and the last Friday of its month.
    InputRecurrence fourthFriday = rule(Frequency::monthly);
    fourthFriday.nthWeekday = InputRecurrence::NthWeekday{6, 4};
    const QDateTime start = at(2025, 4, 25, 9);
    Editor editor = Editor::fromRecurrence(fourthFriday, start, seoul());
    editor.setEndKind(Editor::EndKind::count, start, seoul());
    // Worked out from the date alone, 25 April would be the last Friday, -1. The 4 survives
    // because the base's position still names this start.
    const std::optional<InputRecurrence> built = editor.rule(start, seoul());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->nthWeekday, (InputRecurrence::NthWeekday{6, 4}));
    EXPECT_EQ(built->count, 10);
    // Moved to a day the old position does not name, the start's own position is taken.
    EXPECT_EQ(editor.rule(at(2025, 4, 18, 9), seoul())->nthWeekday,
              (InputRecurrence::NthWeekday{6, 3}));
}

TEST(RecurrenceEditorMonthPosition, WeekOfTheMonth) {
    struct Case {
        QDateTime date;
        InputRecurrence::NthWeekday expected;
    };
    // A date is the last of its weekday when seven days more would leave the month. 24 March plus
    // 7 is the 31st, so it is the fourth Monday; 25 March plus 7 would be the 32nd, so it gives
    // -1. Other dates count in sevens: the 14th is in the second seven days, so 2.
    const Case cases[] = {
        {at(2024, 2, 29), {5, -1}},  // leap day, Thursday
        {at(2025, 3, 24), {2, 4}},   // 24th of a 31-day month
        {at(2025, 3, 25), {3, -1}},  // the 25th
        {at(2025, 2, 22), {7, -1}},  // 22nd of a 28-day February
        {at(2025, 3, 1), {7, 1}},    // Saturday the 1st
        {at(2025, 3, 14), {6, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Editor::monthPosition(c.date, seoul()), c.expected)
            << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(RecurrenceEditorNormalForm, Cases) {
    InputRecurrence weeklyOne = rule(Frequency::weekly);
    // With an interval of 1 the week start does not change which days the rule names, so it is set
    // to 2. Rules that differ only there then compare equal.
    weeklyOne.weekStart = 1;
    weeklyOne.weekdays = {2, 4};
    EXPECT_EQ(Editor::normalizedRule(weeklyOne, tuesday, seoul()).weekStart, 2);

    InputRecurrence weeklyTwo = rule(Frequency::weekly, 2);
    weeklyTwo.weekdays = {4, 2, 2};
    // Every second week with two weekdays depends on where a week begins, so a valid 1 is kept.
    // The 9 further down is no weekday and becomes 2.
    weeklyTwo.weekStart = 1;
    const InputRecurrence normalTwo = Editor::normalizedRule(weeklyTwo, tuesday, seoul());
    EXPECT_EQ(normalTwo.weekdays, (std::vector<int>{2, 4}));
    EXPECT_EQ(normalTwo.weekStart, 1);
    weeklyTwo.weekStart = 9;
    EXPECT_EQ(Editor::normalizedRule(weeklyTwo, tuesday, seoul()).weekStart, 2);

    InputRecurrence oneDay = rule(Frequency::weekly, 2);
    // The repeated 3 is one weekday once duplicates are gone, and with a single day the week start
    // is set to 2 even for an interval of 2.
    oneDay.weekdays = {3, 3};
    oneDay.weekStart = 1;
    EXPECT_EQ(Editor::normalizedRule(oneDay, tuesday, seoul()).weekStart, 2);

    // A weekly rule without weekdays gets the start's own, Tuesday, and an interval of 0 becomes
    // 1.
    InputRecurrence empty = rule(Frequency::weekly, 0);
    const InputRecurrence normalEmpty = Editor::normalizedRule(empty, tuesday, seoul());
    EXPECT_EQ(normalEmpty.weekdays, std::vector<int>{3});
    EXPECT_EQ(normalEmpty.interval, 1);

    InputRecurrence monthly = rule(Frequency::monthly);
    // Month days are sorted and lose their duplicates, and the end date loses its time.
    monthly.monthDays = {15, 1, 15};
    monthly.endDate = at(2025, 9, 1, 13);
    const InputRecurrence normalMonthly = Editor::normalizedRule(monthly, tuesday, seoul());
    EXPECT_EQ(normalMonthly.monthDays, (std::vector<int>{1, 15}));
    EXPECT_EQ(normalMonthly.endDate, at(2025, 9, 1));
    EXPECT_EQ(Editor::normalizedRule(rule(Frequency::monthly), tuesday, seoul()).monthDays,
              std::vector<int>{4});
    InputRecurrence byWeekday = rule(Frequency::monthly);
    byWeekday.nthWeekday = InputRecurrence::NthWeekday{3, 1};
    // The start's day is filled in only if the rule has no position by weekday. Otherwise the rule
    // would name its days in two ways.
    EXPECT_TRUE(Editor::normalizedRule(byWeekday, tuesday, seoul()).monthDays.empty());
}

TEST(OrdinalWeekdayText, Cases) {
    EXPECT_EQ(ordinalWeekdayText(1, 1), QStringLiteral("첫째 일요일"));
    // Positions above 4 read as the fourth, and 0 reads as the first. Only -1 gives the word for
    // last.
    EXPECT_EQ(ordinalWeekdayText(7, 5), QStringLiteral("넷째 토요일"));
    EXPECT_EQ(ordinalWeekdayText(4, -1), QStringLiteral("마지막 수요일"));
    EXPECT_EQ(ordinalWeekdayText(3, 2), QStringLiteral("둘째 화요일"));
    EXPECT_EQ(ordinalWeekdayText(3, 0), QStringLiteral("첫째 화요일"));
}

TEST(RecurrenceEditorNotes, SkipNote) {
    InputRecurrence monthly = rule(Frequency::monthly);
    InputRecurrence fifteenAndLast = rule(Frequency::monthly);
    // The 15th exists in each month, so no month is skipped as a whole and no note is due,
    // although the 31st is often missing.
    fifteenAndLast.monthDays = {15, 31};
    InputRecurrence byWeekday = rule(Frequency::monthly);
    byWeekday.nthWeekday = InputRecurrence::NthWeekday{2, -1};
    InputRecurrence only31 = rule(Frequency::monthly);
    // The rule's own day counts before the start's: this gives the note for the 31st though the
    // start is the 10th.
    only31.monthDays = {31};
    struct Case {
        std::optional<InputRecurrence> rule;
        QDateTime start;
        std::optional<QString> expected;
    };
    // A monthly rule without days goes by the start: the 30th gives a note, while the 28th exists
    // in each month and gives none. A yearly rule gives one only for 29 February.
    const Case cases[] = {
        {std::nullopt, at(2025, 1, 31), std::nullopt},
        {monthly, at(2025, 1, 30), QStringLiteral("30일이 없는 달은 건너뛰어요.")},
        {only31, at(2025, 1, 10), QStringLiteral("31일이 없는 달은 건너뛰어요.")},
        {monthly, at(2025, 1, 28), std::nullopt},
        {fifteenAndLast, at(2025, 1, 31), std::nullopt},
        {byWeekday, at(2025, 1, 31), std::nullopt},
        {rule(Frequency::weekly), at(2025, 1, 31), std::nullopt},
        {rule(Frequency::yearly), at(2024, 2, 29),
         QStringLiteral("2월 29일이 없는 해는 건너뛰어요.")},
        {rule(Frequency::yearly), at(2024, 3, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Editor::skipNote(c.rule, c.start, seoul()), c.expected);
    }
}

TEST(RecurrenceEditorNotes, AlignmentNote) {
    EXPECT_EQ(Editor::alignmentNote(at(2026, 3, 11, 10), seoul(), at(2026, 1, 5)),
              QStringLiteral("반복 요일에 맞춰 3월 11일 (수)부터"));
    // The year appears only when it differs from that of the last argument. Here the dates are
    // five days apart but lie in 2026 and 2027, so it is written out.
    EXPECT_EQ(Editor::alignmentNote(at(2027, 1, 4, 10), seoul(), at(2026, 12, 30)),
              QStringLiteral("반복 요일에 맞춰 2027년 1월 4일 (월)부터"));
}

}  // namespace
}  // namespace velmoran
