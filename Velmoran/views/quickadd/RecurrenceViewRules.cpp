/*
 * Decides what the recurrence panel and the rule-change confirmation show: which rows appear, the
 * order of the weekday buttons, the Korean labels, what a key does and how a confirmation is
 * worded. The functions hold no state and share only a constant table of field names and widths.
 * For a confirmation, ruleConfirmKind turns the detail model's question into the views' kind,
 * detailRuleConfirm turns it back, and ruleConfirmTexts words it.
 */
#include "views/quickadd/RecurrenceViewRules.h"

#include <algorithm>
#include <cstdlib>

#include "calendar/EventTexts.h"
#include "foundation/Graphemes.h"

namespace velmoran {

namespace {

using Choice = RecurrenceEditor::Choice;
using Unit = RecurrenceEditor::Unit;
using EndKind = RecurrenceEditor::EndKind;

// A removal quotes the title up to this many characters.
constexpr qsizetype ruleTitleLimit = 20;

// One panel field's spoken name, in UTF-8, and its width; labels and widths are both looked up
// here.
struct FieldRow {
    RecurrencePanelField field;
    const char* name;
    double width;
};

constexpr std::array<FieldRow, 3> fieldRows{{
    {RecurrencePanelField::interval, "간격", 40},
    {RecurrencePanelField::until, "끝 날짜", 150},
    {RecurrencePanelField::count, "횟수", 48},
}};

// The search result is dereferenced directly, so a field must have its row in the table before it
// is passed here.
const FieldRow& fieldRow(RecurrencePanelField field) {
    return *std::ranges::find(fieldRows, field, &FieldRow::field);
}

// For "매주" to "매달" on a later occurrence this gives "반복을 '매주'에서 '매달'로 바꿔요. 이후 모든 일정에 적용돼요." The
// spaces between the parts sit inside the literals, so a reworded part must keep its own.
QString ruleChangeBody(const std::pair<QString, QString>& rules, bool firstOccurrence,
                       bool withAttendees) {
    QString body = QStringLiteral("반복을 '") + rules.first + QStringLiteral("'에서 '") +
                   rules.second + QStringLiteral("'로 바꿔요. ");
    body +=
        firstOccurrence ? QStringLiteral("모든 반복 일정에") : QStringLiteral("이후 모든 일정에");
    body += QStringLiteral(" 적용돼요.");
    if (withAttendees) body += QStringLiteral(" 참석자에게 변경이 알려질 수 있어요.");
    return body;
}

}  // namespace

// No editor gives no rows at all, which differs from an editor whose choice is none: that one
// gives four false flags if it has no effective unit.
std::optional<RecurrencePanelRows> recurrencePanelRows(
    const std::optional<RecurrenceEditor>& editor) {
    if (!editor) return std::nullopt;
    const std::optional<Unit> unit = editor->effectiveUnit();
    // The flags are positional: custom choice, weekly unit, monthly unit, any repeat. An empty
    // unit equals neither week nor month, so both of those stay false.
    return RecurrencePanelRows{editor->choice == Choice::custom, unit == Unit::week,
                               unit == Unit::month, editor->choice != Choice::none};
}

// Weekdays count from 1 to 7, so the sum is shifted to 0–6 for the modulo and back again. With
// firstWeekday 2 the order is 2, 3, 4, 5, 6, 7, 1: the last step is (2 + 6 - 1) % 7 + 1 = 1.
std::array<int, 7> panelWeekdayOrder(int firstWeekday) {
    std::array<int, 7> order{};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = ((firstWeekday + static_cast<int>(i) - 1) % 7) + 1;
    return order;
}

// The last case leaves the switch for the return below it, so every path yields a text. With no
// default, a compiler can warn about an enumerator that was added but not handled; the unit and
// end texts are built the same way.
QString recurrenceChoiceText(Choice choice) {
    switch (choice) {
        case Choice::none:
            return QStringLiteral("안 함");
        case Choice::daily:
            return QStringLiteral("매일");
        case Choice::weekly:
            return QStringLiteral("매주");
        case Choice::monthly:
            return QStringLiteral("매달");
        case Choice::yearly:
            return QStringLiteral("매년");
        case Choice::custom:
            break;
    }
    return QStringLiteral("직접");
}

QString recurrenceUnitText(Unit unit) {
    switch (unit) {
        case Unit::day:
            return QStringLiteral("일");
        case Unit::week:
            return QStringLiteral("주");
        case Unit::month:
            return QStringLiteral("달");
        case Unit::year:
            break;
    }
    return QStringLiteral("년");
}

QString recurrenceEndText(EndKind kind) {
    switch (kind) {
        case EndKind::none:
            return QStringLiteral("없음");
        case EndKind::date:
            return QStringLiteral("날짜");
        case EndKind::count:
            break;
    }
    return QStringLiteral("횟수");
}

QString recurrenceFieldName(RecurrencePanelField field) {
    // The names are Korean in a plain char table, so they must be decoded as UTF-8; Latin-1 would
    // garble them.
    return QString::fromUtf8(fieldRow(field).name);
}

double recurrenceFieldWidth(RecurrencePanelField field) { return fieldRow(field).width; }

// For the count field and the text "10" this reads "횟수 10".
QString recurrenceFieldButtonLabel(RecurrencePanelField field, const QString& text) {
    return recurrenceFieldName(field) + QLatin1Char(' ') + text;
}

QString recurrenceFieldTypingLabel(RecurrencePanelField field) {
    return recurrenceFieldName(field) + QStringLiteral(" 고치기");
}

QString monthlyDayLabel(const QDateTime& start, const Calendar& calendar) {
    return QString::number(calendar.date(start).day()) + QStringLiteral("일");
}

// Takes the position from the same RecurrenceEditor function that works on the start date, so the
// label needs no weekday arithmetic of its own.
QString monthlyWeekdayLabel(const QDateTime& start, const Calendar& calendar) {
    const InputRecurrence::NthWeekday position = RecurrenceEditor::monthPosition(start, calendar);
    return ordinalWeekdayText(position.weekday, position.week);
}

PanelKeyAction panelKeyAction(EditKey key) {
    switch (key) {
        case EditKey::enter:
            return PanelKeyAction::save;
        case EditKey::tab:
            return PanelKeyAction::focusForward;
        case EditKey::backtab:
            return PanelKeyAction::focusBackward;
        case EditKey::escape:
            return PanelKeyAction::escape;
        // Up and down have no panel action and are reported as none.
        case EditKey::up:
        case EditKey::down:
            break;
    }
    return PanelKeyAction::none;
}

// False for an event that does not repeat or whose series start is unknown, so such an event is
// never taken for the first occurrence.
bool openedAtSeriesStart(const EventDetail& detail) {
    const CalendarEvent& event = detail.event;
    if (!event.isRecurring || !detail.seriesStart) return false;
    // The event's start stands in only when it carries no occurrence date.
    const QDateTime& opened = event.occurrenceDate.value_or(event.start);
    // Compares with a tolerance in either direction: 999 ms apart still counts as the same start,
    // 1000 ms does not.
    return std::abs(opened.msecsTo(*detail.seriesStart)) < 1000;
}

DetailModel::Confirm detailRuleConfirm(RecurrenceKinds::Confirm kind) {
    return kind == RecurrenceKinds::Confirm::RemoveRecurrence
               ? DetailModel::Confirm::removeRecurrence
               : DetailModel::Confirm::recurringRule;
}

// No question, or one that does not concern the rule, becomes None. The mapping back is not
// symmetric: detailRuleConfirm turns None into recurringRule, so check for None before asking for
// texts.
RecurrenceKinds::Confirm ruleConfirmKind(std::optional<DetailModel::Confirm> confirm) {
    if (confirm == DetailModel::Confirm::recurringRule)
        return RecurrenceKinds::Confirm::RecurringRule;
    if (confirm == DetailModel::Confirm::removeRecurrence)
        return RecurrenceKinds::Confirm::RemoveRecurrence;
    return RecurrenceKinds::Confirm::None;
}

// A removal uses only the title, cut to the limit; the rules and both flags affect the rule change
// alone. There, firstOccurrence picks both the scope named in the body and the button's label, so
// the two agree.
RecurrenceConfirmTexts ruleConfirmTexts(DetailModel::Confirm kind, const QString& title,
                                        const std::pair<QString, QString>& rules,
                                        bool firstOccurrence, bool withAttendees) {
    if (kind == DetailModel::Confirm::removeRecurrence)
        return {QStringLiteral("반복을 없앨까요?"),
                QStringLiteral("'") + cutTitle(title, ruleTitleLimit) +
                    QStringLiteral("' 일정부터 반복을 없애요. 이 일정만 남고 뒤의 반복 일정은 "
                                   "모두 지워져요."),
                QStringLiteral("반복 없애기")};
    return {QStringLiteral("반복 일정이에요"),
            ruleChangeBody(rules, firstOccurrence, withAttendees),
            firstOccurrence ? QStringLiteral("모든 반복 일정") : QStringLiteral("이후 모든 일정")};
}

}  // namespace velmoran
