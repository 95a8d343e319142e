// The records the quick-add form's views read, as value types QML reads by name: a note under
// a row, one row of the form, and the whole form of a surface.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace velmoran {

// The kinds the form's views tell apart, by name in QML (QuickFormKinds.Status.Error), so that
// a misspelt one is no silent string. Capitalised: QML reads only such names.
namespace QuickFormKinds {
Q_NAMESPACE
QML_ELEMENT
// The status line under the form: none, a failure, or the footer's note.
enum class Status { None, Error, Footer };
Q_ENUM_NS(Status)
// Where the keys go, in the order of QuickFocus.
enum class Focus { Text, Title, DateStart, DateEnd, TimeStart, TimeEnd, AllDay, Calendar };
Q_ENUM_NS(Focus)
// Which form: the month's, or the week draft's.
enum class Surface { Month, Week };
Q_ENUM_NS(Surface)
}  // namespace QuickFormKinds

// A note under a row.
struct QuickFormNote {
    Q_GADGET
    QML_VALUE_TYPE(quickFormNote)
    /// 0 info, 1 guess, 2 warning.
    Q_PROPERTY(int level MEMBER level)
    /// Its text.
    Q_PROPERTY(QString text MEMBER text)

public:
    int level = 0;
    QString text;
    bool operator==(const QuickFormNote&) const = default;
};

// One row of the form: title, date, time or calendar.
struct QuickFormRowShown {
    Q_GADGET
    QML_VALUE_TYPE(quickFormRow)
    /// "title", "date", "time" or "calendar".
    Q_PROPERTY(QString name MEMBER name)
    /// "제목", "날짜", "시간" or "캘린더".
    Q_PROPERTY(QString label MEMBER label)
    /// The value the row's button shows; empty for the time row.
    Q_PROPERTY(QString value MEMBER value)
    /// The user fixed the row by hand: the revert button shows.
    Q_PROPERTY(bool locked MEMBER locked)
    /// The row stands on the warm fill.
    Q_PROPERTY(bool hasError MEMBER hasError)
    /// The notes under the row, each a quickFormNote.
    Q_PROPERTY(QVariantList notes MEMBER notes)

public:
    QString name;
    QString label;
    QString value;
    bool locked = false;
    bool hasError = false;
    QVariantList notes;
    bool operator==(const QuickFormRowShown&) const = default;
};

// The surface's form as its views draw it; `shown` false while the surface has none.
struct QuickFormShown {
    Q_GADGET
    QML_VALUE_TYPE(quickFormShown)
    /// The surface has an open form.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The typed line.
    Q_PROPERTY(QString text MEMBER text)
    /// The line holds text or a row is locked: the cancel button shows.
    Q_PROPERTY(bool hasInput MEMBER hasInput)
    /// A save runs: the typed line takes nothing.
    Q_PROPERTY(bool isSaving MEMBER isSaving)
    /// Where the keys go, a QuickFormKinds.Focus (read as a number: QML compares the
    /// enum-typed member of a value type with a type error).
    Q_PROPERTY(int focus READ focusValue)
    /// The text of the field being edited.
    Q_PROPERTY(QString editText MEMBER editText)
    /// The highlighted calendar of the list.
    Q_PROPERTY(int listIndex MEMBER listIndex)
    /// Raised to move the keys to the typed line, or to the focused field.
    Q_PROPERTY(int textFocusToken MEMBER textFocusToken)
    Q_PROPERTY(int fieldFocusToken MEMBER fieldFocusToken)
    /// The status line's kind, a QuickFormKinds.Status (read as a number: QML compares the
    /// enum-typed member of a value type with a type error), and its text.
    Q_PROPERTY(int statusKind READ statusKindValue)
    Q_PROPERTY(QString statusText MEMBER statusText)
    /// The form spans several month days: two dates, the all-day switch fixed.
    Q_PROPERTY(bool isRange MEMBER isRange)
    /// The first and the last day's texts.
    Q_PROPERTY(QString firstText MEMBER firstText)
    Q_PROPERTY(QString lastText MEMBER lastText)
    /// The time row: all day, or the two clock texts.
    Q_PROPERTY(bool allDay MEMBER allDay)
    Q_PROPERTY(QString startText MEMBER startText)
    Q_PROPERTY(QString endText MEMBER endText)
    /// The event's times and their zone, for the piece editor.
    Q_PROPERTY(QDateTime start MEMBER start)
    Q_PROPERTY(QDateTime end MEMBER end)
    Q_PROPERTY(QByteArray timeZone MEMBER timeZone)
    /// The clock style of the texts and pieces.
    Q_PROPERTY(bool uses24Hour MEMBER uses24Hour)
    /// A time field is open into pieces; its part, piece and typed digits.
    Q_PROPERTY(bool piecesOpen MEMBER piecesOpen)
    Q_PROPERTY(QString activePart MEMBER activePart)
    Q_PROPERTY(QString activePiece MEMBER activePiece)
    Q_PROPERTY(QString pendingDigits MEMBER pendingDigits)
    /// The warning under the open pieces; empty for none.
    Q_PROPERTY(QString timeWarning MEMBER timeWarning)
    /// The hour or minute picker stands by the active piece.
    Q_PROPERTY(bool showsPicker MEMBER showsPicker)
    /// The calendar row: its calendar, and whether there is any to choose.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    Q_PROPERTY(QString calendarName MEMBER calendarName)
    Q_PROPERTY(bool canChooseCalendar MEMBER canChooseCalendar)

public:
    bool shown = false;
    QString text;
    bool hasInput = false;
    bool isSaving = false;
    QuickFormKinds::Focus focus = QuickFormKinds::Focus::Text;
    QString editText;
    int listIndex = 0;
    int textFocusToken = 0;
    int fieldFocusToken = 0;
    QuickFormKinds::Status statusKind = QuickFormKinds::Status::None;
    QString statusText;
    bool isRange = false;
    QString firstText;
    QString lastText;
    bool allDay = false;
    QString startText;
    QString endText;
    QDateTime start;
    QDateTime end;
    QByteArray timeZone;
    bool uses24Hour = true;
    bool piecesOpen = false;
    QString activePart;
    QString activePiece;
    QString pendingDigits;
    QString timeWarning;
    bool showsPicker = false;
    QString calendarID;
    QString calendarName;
    bool canChooseCalendar = false;
    bool operator==(const QuickFormShown&) const = default;
    [[nodiscard]] int statusKindValue() const { return static_cast<int>(statusKind); }
    [[nodiscard]] int focusValue() const { return static_cast<int>(focus); }
};

}  // namespace velmoran
