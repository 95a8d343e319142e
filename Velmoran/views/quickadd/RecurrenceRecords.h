// The records the recurrence views read: the rule editor panel's reading of the open draft,
// its weekday buttons and menu options, and the texts of the rule-change confirmation. Equal
// records show the same.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>

namespace velmoran {

// The kinds the recurrence views tell apart, by name in QML (RecurrenceKinds.End.Date), so that
// a misspelt one is no silent string. Capitalised: QML reads only such names.
namespace RecurrenceKinds {
Q_NAMESPACE
QML_ELEMENT
// End and Field share value names (None, Count) with other values: unscoped, the later would
// overwrite the earlier at registration, so QML reads them by their enum only.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
// How the edited rule ends, in the order of RecurrenceEditor::EndKind.
enum class End { None, Date, Count };
Q_ENUM_NS(End)
// The rule-change question asked; None while none is.
enum class Confirm { None, RecurringRule, RemoveRecurrence };
Q_ENUM_NS(Confirm)
// The panel's field being typed in; None for none.
enum class Field { None, Interval, Until, Count };
Q_ENUM_NS(Field)
}  // namespace RecurrenceKinds

// One weekday button of the panel.
struct RecurrenceWeekday {
    Q_GADGET
    QML_VALUE_TYPE(recurrenceWeekday)
    /// 1 Sunday … 7 Saturday.
    Q_PROPERTY(int number MEMBER number)
    /// "일" … "토".
    Q_PROPERTY(QString name MEMBER name)
    /// The rule repeats on it.
    Q_PROPERTY(bool selected MEMBER selected)

public:
    int number = 1;
    QString name;
    bool selected = false;
    bool operator==(const RecurrenceWeekday&) const = default;
};

// One option of a menu or a segmented picker.
struct RecurrenceOption {
    Q_GADGET
    QML_VALUE_TYPE(recurrenceOption)
    /// The raw value the pick sends.
    Q_PROPERTY(QString value MEMBER value)
    /// The text shown.
    Q_PROPERTY(QString text MEMBER text)

public:
    QString value;
    QString text;
    bool operator==(const RecurrenceOption&) const = default;
};

// The open draft as the panel reads it.
struct RecurrencePanelEdit {
    Q_GADGET
    QML_VALUE_TYPE(recurrencePanelEdit)
    /// The draft has a recurrence editor; without one the panel draws nothing.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The editor's choice, unit, monthly mode and end kind, as raw values.
    Q_PROPERTY(QString choice MEMBER choice)
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(QString monthlyMode MEMBER monthlyMode)
    Q_PROPERTY(QString endKind MEMBER endKind)
    /// The end kind as a RecurrenceKinds.End, for the views' comparisons (read as a number: QML
    /// compares the enum-typed member of a value type with a type error).
    Q_PROPERTY(int end READ endValue)
    /// The rows shown besides the menu and the summary.
    Q_PROPERTY(bool showsInterval MEMBER showsInterval)
    Q_PROPERTY(bool showsWeekdays MEMBER showsWeekdays)
    Q_PROPERTY(bool showsMonthly MEMBER showsMonthly)
    Q_PROPERTY(bool showsEnd MEMBER showsEnd)
    /// The weekday buttons in the calendar's order, each a recurrenceWeekday.
    Q_PROPERTY(QVariantList weekdays MEMBER weekdays)
    /// The field being typed in, a RecurrenceKinds.Field (read as a number).
    Q_PROPERTY(int panelField READ panelFieldValue)
    /// The three fields' texts.
    Q_PROPERTY(QString intervalText MEMBER intervalText)
    Q_PROPERTY(QString untilText MEMBER untilText)
    Q_PROPERTY(QString countText MEMBER countText)
    /// The monthly segments: "31일" and "마지막 화요일".
    Q_PROPERTY(QString dayLabel MEMBER dayLabel)
    Q_PROPERTY(QString weekdayLabel MEMBER weekdayLabel)
    /// The missing-day note; "" for none.
    Q_PROPERTY(QString note MEMBER note)
    /// The rule's sentence.
    Q_PROPERTY(QString summary MEMBER summary)

public:
    [[nodiscard]] int endValue() const { return static_cast<int>(end); }
    [[nodiscard]] int panelFieldValue() const { return static_cast<int>(panelField); }

    bool shown = false;
    QString choice;
    QString unit;
    QString monthlyMode;
    QString endKind;
    RecurrenceKinds::End end = RecurrenceKinds::End::None;
    bool showsInterval = false;
    bool showsWeekdays = false;
    bool showsMonthly = false;
    bool showsEnd = false;
    QVariantList weekdays;
    RecurrenceKinds::Field panelField = RecurrenceKinds::Field::None;
    QString intervalText;
    QString untilText;
    QString countText;
    QString dayLabel;
    QString weekdayLabel;
    QString note;
    QString summary;
    bool operator==(const RecurrencePanelEdit&) const = default;
};

// A pending rule-change confirmation as the detail card places it.
struct RecurrenceConfirmAsk {
    Q_GADGET
    QML_VALUE_TYPE(recurrenceConfirmAsk)
    /// The question asked, a RecurrenceKinds.Confirm; None when neither is (read as a number:
    /// QML compares the enum-typed member of a value type with a type error).
    Q_PROPERTY(int kind READ kindValue)
    /// The draft's title, or the event's without a draft.
    Q_PROPERTY(QString title MEMBER title)
    /// The opened occurrence is the series' first.
    Q_PROPERTY(bool firstOccurrence MEMBER firstOccurrence)
    /// Saving would be announced to the attendees.
    Q_PROPERTY(bool withAttendees MEMBER withAttendees)

public:
    [[nodiscard]] int kindValue() const { return static_cast<int>(kind); }

    RecurrenceKinds::Confirm kind = RecurrenceKinds::Confirm::None;
    QString title;
    bool firstOccurrence = false;
    bool withAttendees = false;
    bool operator==(const RecurrenceConfirmAsk&) const = default;
};

// The rule-change confirmation's texts.
struct RecurrenceConfirmTexts {
    Q_GADGET
    QML_VALUE_TYPE(recurrenceConfirmTexts)
    /// "반복 일정이에요" or "반복을 없앨까요?".
    Q_PROPERTY(QString heading MEMBER heading)
    /// The sentence under it.
    Q_PROPERTY(QString body MEMBER body)
    /// The go-ahead button's label.
    Q_PROPERTY(QString goAhead MEMBER goAhead)

public:
    QString heading;
    QString body;
    QString goAhead;
    bool operator==(const RecurrenceConfirmTexts&) const = default;
};

}  // namespace velmoran
