/*
 * Turns the raw strings and numbers that QML sends into enum values, then lets the free functions
 * of the recurrence view rules choose the texts and widths. The option lists are built from the
 * enumerations themselves, so a menu's raw values and shown texts come from the same cases. The
 * object keeps no state: an answer depends on the arguments of the call alone.
 */
#include "views/quickadd/RecurrenceRules.h"

#include "views/quickadd/RecurrenceViewRules.h"

namespace velmoran {

namespace {

// Every case of the enumeration with its text, in order.
template <typename E, typename Text>
QVariantList options(Text text) {
    // The case table gives order and raw value, `text` the label, so a case added to the table
    // becomes an option here without further change.
    QVariantList list;
    for (const auto& [value, raw] : EnumCases<E>::cases)
        list << QVariant::fromValue(RecurrenceOption{QString::fromLatin1(raw), text(value)});
    return list;
}

// An unknown name falls back to the interval field, so a misspelt one gets width 40 and the label
// "간격" rather than an error.
RecurrencePanelField fieldNamed(const QString& field) {
    return fromRawValue<RecurrencePanelField>(field).value_or(RecurrencePanelField::interval);
}

}  // namespace

QVariantList RecurrenceRules::choices() const {
    return options<RecurrenceEditor::Choice>(recurrenceChoiceText);
}

QVariantList RecurrenceRules::units() const {
    return options<RecurrenceEditor::Unit>(recurrenceUnitText);
}

QVariantList RecurrenceRules::ends() const {
    return options<RecurrenceEditor::EndKind>(recurrenceEndText);
}

double RecurrenceRules::fieldWidth(const QString& field) const {
    return recurrenceFieldWidth(fieldNamed(field));
}

QString RecurrenceRules::fieldButtonLabel(const QString& field, const QString& text) const {
    return recurrenceFieldButtonLabel(fieldNamed(field), text);
}

QString RecurrenceRules::fieldTypingLabel(const QString& field) const {
    return recurrenceFieldTypingLabel(fieldNamed(field));
}

RecurrenceConfirmTexts RecurrenceRules::confirmTexts(int kind, const QString& title,
                                                     const QString& before, const QString& after,
                                                     bool firstOccurrence,
                                                     bool withAttendees) const {
    // The number is cast unchecked; detailRuleConfirm then reads whatever is not RemoveRecurrence,
    // None included, as the rule change.
    const DetailModel::Confirm confirm =
        detailRuleConfirm(static_cast<RecurrenceKinds::Confirm>(kind));
    return ruleConfirmTexts(confirm, title, {before, after}, firstOccurrence, withAttendees);
}

}  // namespace velmoran
