// The recurrence views' rules: which rows the rule editor panel shows, the order and names of
// its weekday buttons, the labels of its menus, segments and fields, and the heading, body and
// go-ahead label of the card that asks before a series' rule changes or goes.
//
//     recurrencePanelRows(editor)        // {interval, weekdays, monthly, end}; none: no panel
//     panelWeekdayOrder(2)               // 2 3 4 5 6 7 1: Monday first
//     recurrenceFieldButtonLabel(RecurrencePanelField::count, "10")   // "횟수 10"
//     ruleConfirmTexts(Confirm::removeRecurrence, title, {}, false, false).heading
//                                        // "반복을 없앨까요?"
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "calendar/CalendarSource.h"
#include "calendar/EventDetail.h"
#include "detail/DetailDraft.h"
#include "detail/DetailModel.h"
#include "detail/RecurrenceEditor.h"
#include "views/detail/DetailViewRules.h"
#include "views/quickadd/RecurrenceRecords.h"

namespace velmoran {

// ---- the rule editor panel ----

// The rows under the frequency menu, each shown or not; the menu and the summary always are.
struct RecurrencePanelRows {
    bool interval = false;
    bool weekdays = false;
    bool monthly = false;
    bool end = false;

    bool operator==(const RecurrencePanelRows&) const = default;
};

// The rows for the draft's editor; none when there is no editor, and then no panel at all.
[[nodiscard]] std::optional<RecurrencePanelRows> recurrencePanelRows(
    const std::optional<RecurrenceEditor>& editor);

// The seven weekday numbers (1 Sunday … 7 Saturday) from the calendar's first weekday on.
[[nodiscard]] std::array<int, 7> panelWeekdayOrder(int firstWeekday);

// "안 함", "매일", "매주", "매달", "매년", "직접".
[[nodiscard]] QString recurrenceChoiceText(RecurrenceEditor::Choice choice);
// "일", "주", "달", "년".
[[nodiscard]] QString recurrenceUnitText(RecurrenceEditor::Unit unit);
// "없음", "날짜", "횟수".
[[nodiscard]] QString recurrenceEndText(RecurrenceEditor::EndKind kind);

// The field's name: "간격", "끝 날짜", "횟수".
[[nodiscard]] QString recurrenceFieldName(RecurrencePanelField field);
// Its width in points: 40, 150, 48.
[[nodiscard]] double recurrenceFieldWidth(RecurrencePanelField field);
// Its button's label: the name, a blank and the text.
[[nodiscard]] QString recurrenceFieldButtonLabel(RecurrencePanelField field, const QString& text);
// Its label while typed: the name and " 고치기".
[[nodiscard]] QString recurrenceFieldTypingLabel(RecurrencePanelField field);

// The monthly segments for a start: its day ("31일") and its weekday of the month ("넷째
// 화요일", "마지막 수요일").
[[nodiscard]] QString monthlyDayLabel(const QDateTime& start, const Calendar& calendar);
[[nodiscard]] QString monthlyWeekdayLabel(const QDateTime& start, const Calendar& calendar);

// What a key in a typed field does: Return saves the whole draft, Tab and Shift+Tab move the
// edit focus, Escape goes to the panel's Escape; the arrows are left to the field.
enum class PanelKeyAction { save, focusForward, focusBackward, escape, none };
[[nodiscard]] PanelKeyAction panelKeyAction(EditKey key);

// ---- the rule-change confirmation ----

// Whether the opened occurrence is its series' first: the event recurs, the series start is
// known and the occurrence (its start when it has no occurrence date) lies under a second from it.
[[nodiscard]] bool openedAtSeriesStart(const EventDetail& detail);

// The model's question for the views' kind, and the views' kind of the model's question (None
// for a question not about the rule).
[[nodiscard]] DetailModel::Confirm detailRuleConfirm(RecurrenceKinds::Confirm kind);
[[nodiscard]] RecurrenceKinds::Confirm ruleConfirmKind(std::optional<DetailModel::Confirm> confirm);

// The texts for a rule change (any kind but `removeRecurrence`) or a removal; `rules` the
// sentences of the rule before and after.
[[nodiscard]] RecurrenceConfirmTexts ruleConfirmTexts(DetailModel::Confirm kind,
                                                      const QString& title,
                                                      const std::pair<QString, QString>& rules,
                                                      bool firstOccurrence, bool withAttendees);

}  // namespace velmoran
