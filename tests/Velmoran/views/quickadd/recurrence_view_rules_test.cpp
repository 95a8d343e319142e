// The recurrence views' rules: the panel's rows, weekday order, labels and keys, and the texts
// of the rule-change confirmation.
#include <gtest/gtest.h>

#include "ZoneCalendars.h"
#include "views/quickadd/RecurrenceViewRules.h"

namespace velmoran {
namespace {

using Choice = RecurrenceEditor::Choice;
using Unit = RecurrenceEditor::Unit;
using Confirm = DetailModel::Confirm;

// An editor with only the choice and the unit set; the rest keeps its defaults.
RecurrenceEditor editor(Choice choice, Unit unit = Unit::week) {
    RecurrenceEditor made;
    made.choice = choice;
    made.unit = unit;
    return made;
}

// In these cases the first flag is on only for custom, the second for weeks, the third for months,
// and the fourth for every choice but none. The unit counts only under custom: the daily, monthly
// and yearly editors here carry the helper's default of week and still get no weekday row.
TEST(RecurrenceViewRules, TheRowsFollowTheChoiceAndTheUnitInForce) {
    using Rows = RecurrencePanelRows;
    const struct {
        const char* name;
        std::optional<RecurrenceEditor> editor;
        std::optional<Rows> rows;
    } cases[] = {
        {"no editor", std::nullopt, std::nullopt},
        {"none", editor(Choice::none), Rows{false, false, false, false}},
        {"daily", editor(Choice::daily), Rows{false, false, false, true}},
        {"weekly", editor(Choice::weekly), Rows{false, true, false, true}},
        {"monthly", editor(Choice::monthly), Rows{false, false, true, true}},
        {"yearly", editor(Choice::yearly), Rows{false, false, false, true}},
        {"custom by day", editor(Choice::custom, Unit::day), Rows{true, false, false, true}},
        {"custom by week", editor(Choice::custom, Unit::week), Rows{true, true, false, true}},
        {"custom by month", editor(Choice::custom, Unit::month), Rows{true, false, true, true}},
        {"custom by year", editor(Choice::custom, Unit::year), Rows{true, false, false, true}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(recurrencePanelRows(each.editor), each.rows) << each.name;
}

// Weekdays are numbered 1 to 7 and wrap after 7. Starting at 2, the seventh place is (2 - 1 + 6) %
// 7 + 1 = 1.
TEST(RecurrenceViewRules, TheWeekdaysStartAtTheCalendarsFirstWeekday) {
    EXPECT_EQ(panelWeekdayOrder(1), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(panelWeekdayOrder(2), (std::array<int, 7>{2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(panelWeekdayOrder(7), (std::array<int, 7>{7, 1, 2, 3, 4, 5, 6}));
}

TEST(RecurrenceViewRules, EveryMenuSegmentAndFieldHasItsText) {
    EXPECT_EQ(recurrenceChoiceText(Choice::none), QStringLiteral("안 함"));
    EXPECT_EQ(recurrenceChoiceText(Choice::daily), QStringLiteral("매일"));
    EXPECT_EQ(recurrenceChoiceText(Choice::weekly), QStringLiteral("매주"));
    EXPECT_EQ(recurrenceChoiceText(Choice::monthly), QStringLiteral("매달"));
    EXPECT_EQ(recurrenceChoiceText(Choice::yearly), QStringLiteral("매년"));
    EXPECT_EQ(recurrenceChoiceText(Choice::custom), QStringLiteral("직접"));
    EXPECT_EQ(recurrenceUnitText(Unit::day), QStringLiteral("일"));
    EXPECT_EQ(recurrenceUnitText(Unit::week), QStringLiteral("주"));
    EXPECT_EQ(recurrenceUnitText(Unit::month), QStringLiteral("달"));
    EXPECT_EQ(recurrenceUnitText(Unit::year), QStringLiteral("년"));
    using End = RecurrenceEditor::EndKind;
    EXPECT_EQ(recurrenceEndText(End::none), QStringLiteral("없음"));
    EXPECT_EQ(recurrenceEndText(End::date), QStringLiteral("날짜"));
    EXPECT_EQ(recurrenceEndText(End::count), QStringLiteral("횟수"));
    using F = RecurrencePanelField;
    // While a field is a button its label ends with the value, so it can be heard without opening
    // the field. While it is typed in, the label names the action and leaves the value out.
    const struct {
        F field;
        const char* button;
        const char* typing;
        double width;
    } fields[] = {{F::interval, "간격 2", "간격 고치기", 40},
                  {F::until, "끝 날짜 2", "끝 날짜 고치기", 150},
                  {F::count, "횟수 2", "횟수 고치기", 48}};
    for (const auto& each : fields) {
        EXPECT_EQ(recurrenceFieldButtonLabel(each.field, QStringLiteral("2")),
                  QString::fromUtf8(each.button));
        EXPECT_EQ(recurrenceFieldTypingLabel(each.field), QString::fromUtf8(each.typing));
        EXPECT_DOUBLE_EQ(recurrenceFieldWidth(each.field), each.width);
    }
}

// A weekday's place in the month is (day - 1) / 7 + 1, but a day among the month's last seven is
// called the last instead. March has 31 days, so that begins at the 25th: the 24th is (24 - 1) / 7
// + 1 = 4, the fourth, and the 25th, a fourth as well, is named the last. In February's 28 days it
// begins at the 22nd.
TEST(RecurrenceViewRules, TheMonthlySegmentsNameTheDayAndTheWeekdayOfTheMonth) {
    const Calendar calendar = testsupport::seoulPlain();
    const struct {
        int month;
        int day;
        const char* dayLabel;
        const char* weekdayLabel;
    } cases[] = {
        {3, 24, "24일", "넷째 화요일"},    // 31 days: the 24th is not in the last seven
        {3, 25, "25일", "마지막 수요일"},  // the 25th is
        {3, 1, "1일", "첫째 일요일"},
        {2, 22, "22일", "마지막 일요일"},  // 28 days
    };
    for (const auto& each : cases) {
        // The start is nine o'clock on the wall in the calendar's own zone, the same calendar the
        // labels read the day with, so the day cannot shift between the two.
        const QDateTime start = testsupport::wallAt(calendar, 2026, each.month, each.day, 9);
        EXPECT_EQ(monthlyDayLabel(start, calendar), QString::fromUtf8(each.dayLabel));
        EXPECT_EQ(monthlyWeekdayLabel(start, calendar), QString::fromUtf8(each.weekdayLabel))
            << each.month << "/" << each.day;
    }
}

// Up and down give none, so the panel leaves them to the field that has the focus. Tab and backtab
// must differ, or the focus could move one way only.
TEST(RecurrenceViewRules, ReturnSavesTabsMoveEscapeEscapesAndTheArrowsStayInTheField) {
    EXPECT_EQ(panelKeyAction(EditKey::enter), PanelKeyAction::save);
    EXPECT_EQ(panelKeyAction(EditKey::tab), PanelKeyAction::focusForward);
    EXPECT_EQ(panelKeyAction(EditKey::backtab), PanelKeyAction::focusBackward);
    EXPECT_EQ(panelKeyAction(EditKey::escape), PanelKeyAction::escape);
    EXPECT_EQ(panelKeyAction(EditKey::up), PanelKeyAction::none);
    EXPECT_EQ(panelKeyAction(EditKey::down), PanelKeyAction::none);
}

// The opened occurrence counts as the first when it is less than a full second from the series
// start: 999 ms still passes, 1000 ms does not. It must also be recurring, so equal dates alone
// are not enough, and an unknown series start gives false rather than a guess.
TEST(RecurrenceViewRules, TheFirstOccurrenceLiesUnderASecondFromAKnownSeriesStart) {
    const QDateTime start(QDate(2026, 3, 5), QTime(14, 30), QTimeZone::utc());
    const struct {
        const char* name;
        bool recurring;
        std::optional<QDateTime> seriesStart;
        std::optional<QDateTime> occurrence;
        bool first;
    } cases[] = {
        {"the series start", true, start, start, true},
        {"999 ms after it", true, start, start.addMSecs(999), true},
        {"a second after it", true, start, start.addSecs(1), false},
        {"a week later", true, start, start.addDays(7), false},
        {"no occurrence date: the start", true, start, std::nullopt, true},
        {"series start unknown", true, std::nullopt, start, false},
        {"not recurring", false, start, start, false},
    };
    for (const auto& each : cases) {
        EventDetail detail;
        // The event starts exactly at the series start, so the case without an occurrence date can
        // be true only by falling back to this start.
        detail.event.start = start;
        detail.event.isRecurring = each.recurring;
        detail.event.occurrenceDate = each.occurrence;
        detail.seriesStart = each.seriesStart;
        EXPECT_EQ(openedAtSeriesStart(detail), each.first) << each.name;
    }
}

// Two flags shape the text on their own. The first one picks between all events and all later
// ones, in the body as well as on the button, so the two cannot disagree. The second adds the
// sentence about attendees at the end of the body and leaves the button alone.
TEST(RecurrenceViewRules, ARuleChangeNamesBothRulesWhereItAppliesAndWhoHears) {
    const std::pair<QString, QString> rules{QStringLiteral("매주 월·수"),
                                            QStringLiteral("매달 15일")};
    const struct {
        bool first;
        bool attendees;
        const char* body;
        const char* goAhead;
    } cases[] = {
        {true, false, "반복을 '매주 월·수'에서 '매달 15일'로 바꿔요. 모든 반복 일정에 적용돼요.",
         "모든 반복 일정"},
        {false, true,
         "반복을 '매주 월·수'에서 '매달 15일'로 바꿔요. 이후 모든 일정에 적용돼요. 참석자에게 "
         "변경이 알려질 수 있어요.",
         "이후 모든 일정"},
        {false, false, "반복을 '매주 월·수'에서 '매달 15일'로 바꿔요. 이후 모든 일정에 적용돼요.",
         "이후 모든 일정"},
    };
    for (const auto& each : cases) {
        // The title is passed in as well, but a rule change does not quote it; the expected bodies
        // hold only the two rules.
        const RecurrenceConfirmTexts texts = ruleConfirmTexts(
            Confirm::recurringRule, QStringLiteral("회의"), rules, each.first, each.attendees);
        EXPECT_EQ(texts.heading, QStringLiteral("반복 일정이에요"));
        EXPECT_EQ(texts.body, QString::fromUtf8(each.body));
        EXPECT_EQ(texts.goAhead, QString::fromUtf8(each.goAhead));
    }
}

// The first title is exactly 20 characters with its spaces and stays whole. The second is longer:
// its first 19 characters end with 회의, the 20th is a space, and the quote shows those 19 and an
// ellipsis with no space between them.
TEST(RecurrenceViewRules, ARemovalQuotesTheTitleCutAt20CharactersWhateverElseHolds) {
    const QString tail = QStringLiteral(
        "' 일정부터 반복을 없애요. 이 일정만 남고 뒤의 반복 "
        "일정은 모두 지워져요.");
    const struct {
        const char* title;
        const char* quoted;
    } cases[] = {
        {"스무 글자의 제목이 여기에 딱 맞아요", "스무 글자의 제목이 여기에 딱 맞아요"},
        {"매주 화요일 아침 팀 스탠드업 회의 기록 정리", "매주 화요일 아침 팀 스탠드업 회의…"},
    };
    for (const auto& each : cases) {
        // Both flags are tried on and off, and the rules are left empty, since neither may change
        // what a removal says.
        for (const bool flag : {false, true}) {
            const RecurrenceConfirmTexts texts = ruleConfirmTexts(
                Confirm::removeRecurrence, QString::fromUtf8(each.title), {}, flag, flag);
            EXPECT_EQ(texts.heading, QStringLiteral("반복을 없앨까요?"));
            EXPECT_EQ(texts.body, QStringLiteral("'") + QString::fromUtf8(each.quoted) + tail);
            EXPECT_EQ(texts.goAhead, QStringLiteral("반복 없애기"));
        }
    }
}

// The views name the rule questions by enum and the model by its own: each question goes
// there and back, and a question not about the rule is none of them.
TEST(RecurrenceViewRules, TheRuleQuestionsGoFromTheModelToTheViewsAndBack) {
    // Each question must map to a kind other than None, and that kind must lead back to the same
    // question, so the answer given in the view acts on what was asked.
    for (const Confirm confirm : {Confirm::recurringRule, Confirm::removeRecurrence}) {
        const RecurrenceKinds::Confirm kind = ruleConfirmKind(confirm);
        EXPECT_NE(kind, RecurrenceKinds::Confirm::None) << rawValue(confirm).toStdString();
        EXPECT_EQ(detailRuleConfirm(kind), confirm) << rawValue(confirm).toStdString();
    }
    EXPECT_NE(ruleConfirmKind(Confirm::recurringRule), ruleConfirmKind(Confirm::removeRecurrence));
    // The detail model asks other things too. These must give None, or the recurrence view would
    // put up its own confirmation for a question that belongs elsewhere.
    for (const Confirm other : {Confirm::attendees, Confirm::recurring, Confirm::deletion})
        EXPECT_EQ(ruleConfirmKind(other), RecurrenceKinds::Confirm::None)
            << rawValue(other).toStdString();
    // No open question gives None as well, so the view needs no separate case for it.
    EXPECT_EQ(ruleConfirmKind(std::nullopt), RecurrenceKinds::Confirm::None);
}

}  // namespace
}  // namespace velmoran
