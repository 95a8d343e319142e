// The records the input views and the panel's lists read, as value types QML reads by name:
// a calendar row, a hashtag completion, the shown result line and the shown preview.
//
//     CalendarRow row = calendarRow(calendar, hidden);   // row.hidden, row.legendColor(dark)
//     input.resultLine.shown                             // false while no line shows
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "calendar/CalendarEvent.h"

namespace velmoran {

// The kinds the input's views tell apart, by name in QML (InputKinds.Preview.Add), so that a
// misspelt one is no silent string. Capitalised: QML reads only such names.
namespace InputKinds {
Q_NAMESPACE
QML_ELEMENT
// Several enums share value names (Unknown, Notes): unscoped, the later would overwrite the
// earlier at registration, so QML reads them by their enum only.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
// What a preview shows, in the order of InputPreview's bodies; None while none shows.
enum class Preview { None, Add, Permission, Search, Unknown, UnsupportedLanguage };
Q_ENUM_NS(Preview)
// What the preview area shows: a preview's kind, with a search before its answer apart.
enum class Content { None, Add, Permission, Search, SearchWaiting, Unknown, UnsupportedLanguage };
Q_ENUM_NS(Content)
// An add preview's row, in the order of PreviewRowKind; None for no row.
enum class PreviewRow { None, Title, Date, Time, Recurrence, Calendar, Location, Notes };
Q_ENUM_NS(PreviewRow)
// How a change of a preview row's value or note shows.
enum class Motion { None, Roll, Fade, Instant };
Q_ENUM_NS(Motion)
// A preview row's flash as it changes.
enum class Flash { None, Start, Cancel };
Q_ENUM_NS(Flash)
// The open row's inline editor; None while none shows (no row, or the calendar row's list).
enum class Editor { None, Line, Notes, Pieces };
Q_ENUM_NS(Editor)
}  // namespace InputKinds

// The row of a raw row name ("date", …); None for an empty or unknown one.
[[nodiscard]] InputKinds::PreviewRow previewRowKind(const QString& raw);

// A calendar as the views' lists read it.
struct CalendarRow {
    Q_GADGET
    QML_VALUE_TYPE(calendarRow)
    /// The calendar's id.
    Q_PROPERTY(QString id MEMBER id)
    /// The calendar's name.
    Q_PROPERTY(QString title MEMBER title)
    /// The user hid the calendar.
    Q_PROPERTY(bool hidden MEMBER hidden)
    /// The name of the account that holds it: lists of calendars from several accounts head
    /// each account's with it.
    Q_PROPERTY(QString account MEMBER account)

public:
    // The legend dot's colour in the appearance; undefined when the row carries none.
    Q_INVOKABLE QVariant legendColor(bool dark) const;

    QString id;
    QString title;
    bool hidden = false;
    QString account;
    QColor legendLight;  // invalid without a palette, as are both
    QColor legendDark;
};

// A calendar row, hidden when its id is in `hidden`; no legend colour.
[[nodiscard]] CalendarRow calendarRow(const CalendarInfo& calendar, const QSet<QString>& hidden);
// The calendars' ids in their order, the order calendar marks tell calendars apart by.
[[nodiscard]] QStringList calendarIDs(const std::vector<CalendarInfo>& calendars);

// A hashtag completion list's rows.
struct CompletionRows {
    Q_GADGET
    QML_VALUE_TYPE(completionRows)
    /// The candidates, each a calendarRow.
    Q_PROPERTY(QVariantList candidates MEMBER candidates)
    /// The selected candidate's index.
    Q_PROPERTY(int selected MEMBER selected)
    /// What follows the "#": the candidates' titles begin with it.
    Q_PROPERTY(QString typed MEMBER typed)

public:
    QVariantList candidates;
    int selected = 0;
    QString typed;
};

[[nodiscard]] CompletionRows completionRows(const std::vector<CalendarInfo>& candidates,
                                            int selected, const QSet<QString>& hidden,
                                            const QString& typed = {});

// The result line as its view shows it; `shown` is false, and the rest empty, while none shows.
struct ShownResultLine {
    Q_GADGET
    QML_VALUE_TYPE(shownResultLine)
    /// A line shows.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The emphasised sentence about the saved event.
    Q_PROPERTY(QString head MEMBER head)
    /// When and where; may be empty.
    Q_PROPERTY(QString tail MEMBER tail)
    /// The saved event's title: the line's head.
    Q_PROPERTY(QString title MEMBER head)
    /// The calendar saved to; empty for none.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// A note under the line; empty for none.
    Q_PROPERTY(QString note MEMBER note)
    /// The line offers to open the calendar program.
    Q_PROPERTY(bool showsCalendarLink MEMBER showsCalendarLink)
    /// Tells one shown line from the next, for the one announcement of each.
    Q_PROPERTY(qint64 token MEMBER token)

public:
    bool operator==(const ShownResultLine&) const = default;

    bool shown = false;
    QString head;
    QString tail;
    QString calendarID;
    QString note;
    bool showsCalendarLink = false;
    qint64 token = 0;
};

// One row of an add's preview.
struct ShownPreviewRow {
    Q_GADGET
    QML_VALUE_TYPE(shownPreviewRow)
    /// The row's kind by its raw name ("date", "time", …): its key and what the calls name.
    Q_PROPERTY(QString kind MEMBER kind)
    /// The row's kind as an InputKinds.PreviewRow, for the views' comparisons.
    Q_PROPERTY(int rowKind READ rowKindValue)
    /// The row's text.
    Q_PROPERTY(QString value MEMBER value)
    /// The value stands in for one not read from the line.
    Q_PROPERTY(bool placeholder MEMBER placeholder)
    /// The row's weightiest note: 0 info, 1 guess, 2 warning; -1 without a note.
    Q_PROPERTY(int noteLevel MEMBER noteLevel)
    /// The note's text; empty without a note.
    Q_PROPERTY(QString noteText MEMBER noteText)
    /// The calendar row's calendar; empty on other rows.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// The texts of all the row's notes, the weightiest first.
    Q_PROPERTY(QStringList notes MEMBER notes)
    /// How a change of the value shows, an InputKinds.Motion.
    Q_PROPERTY(int motion READ motionValue)
    /// A rolled value counts down.
    Q_PROPERTY(bool countsDown MEMBER countsDown)
    /// Moves when the value's motion should play again.
    Q_PROPERTY(int valueToken MEMBER valueToken)
    /// The row's flash, an InputKinds.Flash.
    Q_PROPERTY(int flash READ flashValue)
    /// Moves when the flash should play again.
    Q_PROPERTY(int flashToken MEMBER flashToken)
    /// How a change of the note shows, an InputKinds.Motion: never a roll.
    Q_PROPERTY(int noteMotion READ noteMotionValue)
    /// Moves when the note's motion should play again.
    Q_PROPERTY(int noteToken MEMBER noteToken)
    /// The session's highlight token while it highlights this row, else 0.
    Q_PROPERTY(int highlight MEMBER highlight)

public:
    bool operator==(const ShownPreviewRow&) const = default;
    [[nodiscard]] int rowKindValue() const { return static_cast<int>(previewRowKind(kind)); }
    [[nodiscard]] int motionValue() const { return static_cast<int>(motion); }
    [[nodiscard]] int flashValue() const { return static_cast<int>(flash); }
    [[nodiscard]] int noteMotionValue() const { return static_cast<int>(noteMotion); }

    QString kind;
    QString value;
    bool placeholder = false;
    int noteLevel = -1;
    QString noteText;
    QString calendarID;
    QStringList notes;
    InputKinds::Motion motion = InputKinds::Motion::None;
    bool countsDown = false;
    int valueToken = 0;
    InputKinds::Flash flash = InputKinds::Flash::None;
    int flashToken = 0;
    InputKinds::Motion noteMotion = InputKinds::Motion::None;
    int noteToken = 0;
    int highlight = 0;
};

// The preview shown under an input; `shown` is false, and the rest empty, without one.
struct ShownPreview {
    Q_GADGET
    QML_VALUE_TYPE(shownPreview)
    /// A preview shows.
    Q_PROPERTY(bool shown MEMBER shown)
    /// What the preview shows, an InputKinds.Preview (read as a number: QML compares the
    /// enum-typed member of a value type with a type error).
    Q_PROPERTY(int kind READ kindValue)
    /// What the preview shows can be saved as it stands.
    Q_PROPERTY(bool canSave MEMBER canSave)
    /// An add's rows, each a shownPreviewRow.
    Q_PROPERTY(QVariantList rows MEMBER rows)
    /// An add's notices, as their sentences.
    Q_PROPERTY(QStringList notices MEMBER notices)
    /// A calendar must be chosen before the add can be saved.
    Q_PROPERTY(bool needsCalendarChoice MEMBER needsCalendarChoice)
    /// A permission preview's box by its raw name ("denied", …); empty otherwise.
    Q_PROPERTY(QString box MEMBER box)
    /// A search preview's answer has come.
    Q_PROPERTY(bool searchReady MEMBER searchReady)
    /// The open row editor's row kind by its raw name; empty while none is open.
    Q_PROPERTY(QString editing MEMBER editing)
    /// The last save's failure; empty for none.
    Q_PROPERTY(QString saveFailure MEMBER saveFailure)
    /// Previews are on, so the line telling they can be turned off shows under an add.
    Q_PROPERTY(bool previewsOn MEMBER previewsOn)
    /// The calendars the open calendar row offers, each a calendarRow.
    Q_PROPERTY(QVariantList calendarChoices MEMBER calendarChoices)

public:
    bool operator==(const ShownPreview&) const = default;
    [[nodiscard]] int kindValue() const { return static_cast<int>(kind); }

    bool shown = false;
    InputKinds::Preview kind = InputKinds::Preview::None;
    bool canSave = false;
    QVariantList rows;
    QStringList notices;
    bool needsCalendarChoice = false;
    QString box;
    bool searchReady = false;
    QString editing;
    QString saveFailure;
    bool previewsOn = true;
    QVariantList calendarChoices;
};

// The open row editor as its view draws it; `editor` is None while no inline editor shows.
struct ShownRowEdit {
    Q_GADGET
    QML_VALUE_TYPE(shownRowEdit)
    /// The inline editor, an InputKinds.Editor; None while none shows.
    Q_PROPERTY(int editor READ editorValue)
    /// The edited row's kind by its raw name; empty while no row is edited.
    Q_PROPERTY(QString kind MEMBER kind)
    /// The edited row's kind as an InputKinds.PreviewRow; None while no row is edited.
    Q_PROPERTY(int rowKind READ rowKindValue)
    /// The text of the one-line or multi-line field.
    Q_PROPERTY(QString text MEMBER text)
    /// The field's cursor, in UTF-16 units.
    Q_PROPERTY(int cursor MEMBER cursor)
    /// A new value asks the field to take the keyboard focus.
    Q_PROPERTY(int focusToken MEMBER focusToken)
    /// The field's spoken label: "날짜 고치기".
    Q_PROPERTY(QString label MEMBER label)
    /// The last edited text could not be read.
    Q_PROPERTY(bool failed MEMBER failed)
    /// The pieces' start and end, their zone and clock.
    Q_PROPERTY(QDateTime start MEMBER start)
    Q_PROPERTY(QDateTime end MEMBER end)
    Q_PROPERTY(QByteArray timeZone MEMBER timeZone)
    Q_PROPERTY(bool uses24Hour MEMBER uses24Hour)
    /// The open piece: its part ("start", "end") and name ("period", "hour", "minute").
    Q_PROPERTY(QString activePart MEMBER activePart)
    Q_PROPERTY(QString activePiece MEMBER activePiece)
    /// Digits typed into the open piece and not yet applied.
    Q_PROPERTY(QString pendingDigits MEMBER pendingDigits)
    /// The pieces' warning sentence; empty for none.
    Q_PROPERTY(QString timeWarning MEMBER timeWarning)
    /// The hour or the minute is open, so the time picker shows.
    Q_PROPERTY(bool editingTimeNumber MEMBER editingTimeNumber)

public:
    bool operator==(const ShownRowEdit&) const = default;
    [[nodiscard]] int rowKindValue() const { return static_cast<int>(previewRowKind(kind)); }
    [[nodiscard]] int editorValue() const { return static_cast<int>(editor); }

    InputKinds::Editor editor = InputKinds::Editor::None;
    QString kind;
    QString text;
    int cursor = 0;
    int focusToken = 0;
    QString label;
    bool failed = false;
    QDateTime start;
    QDateTime end;
    QByteArray timeZone;
    bool uses24Hour = true;
    QString activePart;
    QString activePiece;
    QString pendingDigits;
    QString timeWarning;
    bool editingTimeNumber = false;
};

}  // namespace velmoran
