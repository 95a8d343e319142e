// The records the detail card's views read: one each for the header, the body and the footer
// of the open card, and the items of its lists. Equal records show the same.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include "views/components/ConfirmKinds.h"

namespace velmoran {

// The kinds the card's views tell apart, by name in QML (DetailKinds.Footer.Removed), so that a
// misspelt one is no silent string. Capitalised: QML reads only such names.
namespace DetailKinds {
Q_NAMESPACE
QML_ELEMENT
// What the card's footer shows.
enum class Footer { Buttons, Discard, EditFooter, Removed };
Q_ENUM_NS(Footer)
// A note under a row: plain, a guess with a question mark, or a warning.
enum class NoteLevel { Info, Guess, Warning };
Q_ENUM_NS(NoteLevel)
// How the recurrence row shows: not at all, as text the card cannot edit, as the rule
// editor's panel, or as a line a click opens.
enum class RecurrenceForm { None, ReadOnly, Panel, Line };
Q_ENUM_NS(RecurrenceForm)
// What takes the focus when a card opens: nothing, the title (an editable card) or the
// open-in-calendar button.
enum class InitialFocus { None, Edit, OpenCalendar };
Q_ENUM_NS(InitialFocus)
}  // namespace DetailKinds

// One calendar of the card's calendar menu.
struct DetailCalendarEntry {
    Q_GADGET
    QML_VALUE_TYPE(detailCalendarEntry)
    /// The calendar's id.
    Q_PROPERTY(QString id MEMBER id)
    /// Its display name.
    Q_PROPERTY(QString title MEMBER title)
    /// The name of the account that holds it.
    Q_PROPERTY(QString account MEMBER account)

public:
    QString id;
    QString title;
    QString account;
    bool operator==(const DetailCalendarEntry&) const = default;
};

// One note under a row: its level, text and identifier.
struct DetailNoteRow {
    Q_GADGET
    QML_VALUE_TYPE(detailNoteRow)
    /// A DetailKinds.NoteLevel (read as a number: QML compares the enum-typed member of a value
    /// type with a type error).
    Q_PROPERTY(int level READ levelValue)
    /// The note as shown.
    Q_PROPERTY(QString text MEMBER text)
    /// The accessibility identifier.
    Q_PROPERTY(QString identifier MEMBER identifier)

public:
    [[nodiscard]] int levelValue() const { return static_cast<int>(level); }

    DetailKinds::NoteLevel level = DetailKinds::NoteLevel::Info;
    QString text;
    QString identifier;
    bool operator==(const DetailNoteRow&) const = default;
};

struct DetailHeaderFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailHeaderFacts)
    /// The read-only or invitation notice; empty for none.
    Q_PROPERTY(QString notice MEMBER notice)
    /// The note that the event's calendar cannot change is shown.
    Q_PROPERTY(bool calendarNote MEMBER calendarNote)
    /// The warning of a banner; empty for none.
    Q_PROPERTY(QString bannerWarning MEMBER bannerWarning)
    /// The shown calendar: the draft's while editing, else the event's.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// Its display name.
    Q_PROPERTY(QString calendarName MEMBER calendarName)
    /// The calendar shows as a menu (else as its name).
    Q_PROPERTY(bool menu MEMBER menu)

public:
    QString notice;
    bool calendarNote = false;
    QString bannerWarning;
    QString calendarID;
    QString calendarName;
    bool menu = false;
    bool operator==(const DetailHeaderFacts&) const = default;
};

// The delete confirmation over the card.
struct DetailDeleteFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailDeleteFacts)
    /// "반복 일정이에요" or "일정을 지울까요?".
    Q_PROPERTY(QString heading MEMBER heading)
    /// The quoted title and what deleting does.
    Q_PROPERTY(QString body MEMBER body)
    /// The event recurs: "이 일정만" and the following ones, else "삭제".
    Q_PROPERTY(bool recurring MEMBER recurring)
    /// "모든 반복 일정" or "이후 모든 일정".
    Q_PROPERTY(QString futureLabel MEMBER futureLabel)

public:
    QString heading;
    QString body;
    bool recurring = false;
    QString futureLabel;
    bool operator==(const DetailDeleteFacts&) const = default;
};

// The save confirmation over the card: attendees told, or which occurrences of a series.
struct DetailEditConfirmFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailEditConfirmFacts)
    /// Why the save asks, a ConfirmKinds.Reason; None for no question (read as a number: QML
    /// compares the enum-typed member of a value type with a type error).
    Q_PROPERTY(int kind READ kindValue)
    /// The title quoted: the draft's.
    Q_PROPERTY(QString title MEMBER title)
    /// The card shows the series' first occurrence.
    Q_PROPERTY(bool firstOccurrence MEMBER firstOccurrence)
    /// The save tells the attendees.
    Q_PROPERTY(bool withAttendees MEMBER withAttendees)
    /// The following occurrences cannot be saved here: the calendar program's notice instead.
    Q_PROPERTY(bool futureBlocked MEMBER futureBlocked)

public:
    [[nodiscard]] int kindValue() const { return static_cast<int>(kind); }

    ConfirmKinds::Reason kind = ConfirmKinds::Reason::None;
    QString title;
    bool firstOccurrence = false;
    bool withAttendees = false;
    bool futureBlocked = false;
    bool operator==(const DetailEditConfirmFacts&) const = default;
};

struct DetailFooterFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailFooterFacts)
    /// What the footer shows, a DetailKinds.Footer (read as a number: QML compares the
    /// enum-typed member of a value type with a type error).
    Q_PROPERTY(int kind READ kindValue)
    /// The result line; empty for none.
    Q_PROPERTY(QString resultText MEMBER resultText)
    /// The result line is a warning.
    Q_PROPERTY(bool resultWarning MEMBER resultWarning)
    /// The result line's symbol; empty for the level's own.
    Q_PROPERTY(QString resultIcon MEMBER resultIcon)
    /// The result line's identifier.
    Q_PROPERTY(QString resultID MEMBER resultID)
    /// The delete button is there.
    Q_PROPERTY(bool showsDelete MEMBER showsDelete)
    /// The delete button can be pressed.
    Q_PROPERTY(bool deleteEnabled MEMBER deleteEnabled)
    /// The save hint's key: "Ctrl+↩" in the note, else "↩".
    Q_PROPERTY(QString saveKey MEMBER saveKey)
    /// Save can be pressed: something changed and no confirmation is asked.
    Q_PROPERTY(bool saveEnabled MEMBER saveEnabled)

public:
    DetailKinds::Footer kind = DetailKinds::Footer::Buttons;
    QString resultText;
    bool resultWarning = false;
    QString resultIcon;
    QString resultID;
    bool showsDelete = false;
    bool deleteEnabled = false;
    QString saveKey;
    bool saveEnabled = false;
    bool operator==(const DetailFooterFacts&) const = default;
    [[nodiscard]] int kindValue() const { return static_cast<int>(kind); }
};

// A location, link or note row under the divider.
struct DetailFieldRow {
    Q_GADGET
    QML_VALUE_TYPE(detailFieldRow)
    /// The field's text: the draft's while editing, else the event's.
    Q_PROPERTY(QString text MEMBER text)
    /// The row is there: its text is not blank or its editor is open.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The row shows its editor.
    Q_PROPERTY(bool editing MEMBER editing)
    /// The field differs from the saved one.
    Q_PROPERTY(bool changed MEMBER changed)
    /// The row's warning; empty for none.
    Q_PROPERTY(QString warning MEMBER warning)
    /// The address a click opens; empty to show the text plainly.
    Q_PROPERTY(QString link MEMBER link)
    /// The link as shown: host, path and query of a web address, any other in full.
    Q_PROPERTY(QString linkText MEMBER linkText)
    /// The link opens in the browser (http or https); other links show as plain text.
    Q_PROPERTY(bool web MEMBER web)
    /// The editor's height, for the note's growing editor.
    Q_PROPERTY(double editorHeight MEMBER editorHeight)

public:
    QString text;
    bool shown = false;
    bool editing = false;
    bool changed = false;
    QString warning;
    QString link;
    QString linkText;
    bool web = false;
    double editorHeight = 28;
    bool operator==(const DetailFieldRow&) const = default;
};

// One attendee of the expanded list.
struct DetailAttendeeRow {
    Q_GADGET
    QML_VALUE_TYPE(detailAttendeeRow)
    /// The name as shown, " (나)" after the user's own.
    Q_PROPERTY(QString name MEMBER name)
    /// "주최", "✓ 수락", "✕ 거절" or "? 미정".
    Q_PROPERTY(QString mark MEMBER mark)

public:
    QString name;
    QString mark;
    bool operator==(const DetailAttendeeRow&) const = default;
};

// The "앱 알림" row: the app's own reminder for this event.
struct DetailReminderFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailReminderFacts)
    /// The reminder is on for the event.
    Q_PROPERTY(bool on MEMBER on)
    /// The lead in minutes.
    Q_PROPERTY(int lead MEMBER lead)
    /// The event is all-day: its reminder comes at nine on the day, no lead to pick.
    Q_PROPERTY(bool allDay MEMBER allDay)
    /// "당일 09:00" or "1시간 전".
    Q_PROPERTY(QString leadText MEMBER leadText)
    /// The switch's spoken value: "켬, 1시간 전" or "끔".
    Q_PROPERTY(QString value MEMBER value)
    /// The note that the event's calendar alarms make it skipped.
    Q_PROPERTY(bool skipNote MEMBER skipNote)
    /// Switching on was refused for lack of permission.
    Q_PROPERTY(bool blocked MEMBER blocked)
    /// A permission request runs; the switch waits.
    Q_PROPERTY(bool requesting MEMBER requesting)
    /// The leads to pick, each a detailCalendarEntry of the minutes and their text.
    Q_PROPERTY(QVariantList leads MEMBER leads)

public:
    bool on = false;
    int lead = 0;
    bool allDay = false;
    QString leadText;
    QString value;
    bool skipNote = false;
    bool blocked = false;
    bool requesting = false;
    QVariantList leads;
    bool operator==(const DetailReminderFacts&) const = default;
};

// A "+ …" item that opens the editor of an empty field.
struct DetailAddItem {
    Q_GADGET
    QML_VALUE_TYPE(detailAddItem)
    /// The field's name: "recurrence", "location", "url" or "note".
    Q_PROPERTY(QString field MEMBER field)
    /// Its short name: "반복", "장소", "URL", "메모".
    Q_PROPERTY(QString label MEMBER label)

public:
    QString field;
    QString label;
    bool operator==(const DetailAddItem&) const = default;
};

struct DetailBodyFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailBodyFacts)
    /// The shown title; empty only while editing.
    Q_PROPERTY(QString title MEMBER title)
    /// The title's editor is shown.
    Q_PROPERTY(bool titleEditing MEMBER titleEditing)
    /// The title's warning; empty for none.
    Q_PROPERTY(QString titleWarning MEMBER titleWarning)
    /// The title differs from the saved one.
    Q_PROPERTY(bool titleChanged MEMBER titleChanged)
    /// The date row's text.
    Q_PROPERTY(QString dateText MEMBER dateText)
    /// The date's editor is shown.
    Q_PROPERTY(bool dateEditing MEMBER dateEditing)
    /// The typed date text.
    Q_PROPERTY(QString dateEditText MEMBER dateEditText)
    /// The date differs from the saved one.
    Q_PROPERTY(bool dateChanged MEMBER dateChanged)
    /// The time row's text: "종일" or the clock times.
    Q_PROPERTY(QString timeText MEMBER timeText)
    /// The shown times are all-day.
    Q_PROPERTY(bool allDay MEMBER allDay)
    /// The time pieces are shown.
    Q_PROPERTY(bool timeEditing MEMBER timeEditing)
    /// The shown start and end instants, for the time pieces.
    Q_PROPERTY(QDateTime timeStart MEMBER timeStart)
    Q_PROPERTY(QDateTime timeEnd MEMBER timeEnd)
    /// Clock times on the 24-hour clock.
    Q_PROPERTY(bool uses24Hour MEMBER uses24Hour)
    /// The display calendar's zone id.
    Q_PROPERTY(QString timeZone MEMBER timeZone)
    /// The active piece: its part ("start", "end") and name ("period", "hour", "minute").
    Q_PROPERTY(QString activePart MEMBER activePart)
    Q_PROPERTY(QString activePiece MEMBER activePiece)
    /// The digits typed into the active piece so far.
    Q_PROPERTY(QString pendingDigits MEMBER pendingDigits)
    /// The typed time cannot be read, or the start equals the end.
    Q_PROPERTY(bool pieceWarning MEMBER pieceWarning)
    /// The all-day panel floats at the time row.
    Q_PROPERTY(bool allDayPanel MEMBER allDayPanel)
    /// The time or the all-day flag differs from the saved one.
    Q_PROPERTY(bool timeChanged MEMBER timeChanged)
    /// The notes under the date and time line, each a detailNoteRow, the warning last.
    Q_PROPERTY(QVariantList lineNotes MEMBER lineNotes)
    /// How the recurrence row shows, a DetailKinds.RecurrenceForm (read as a number).
    Q_PROPERTY(int recurrenceForm READ recurrenceFormValue)
    /// The recurrence row's text.
    Q_PROPERTY(QString recurrenceText MEMBER recurrenceText)
    /// The recurrence differs from the saved one.
    Q_PROPERTY(bool recurrenceChanged MEMBER recurrenceChanged)
    /// A click on the body's empty space ends time entry.
    Q_PROPERTY(bool endsTimeEntry MEMBER endsTimeEntry)
    /// The rows under the divider.
    Q_PROPERTY(velmoran::DetailFieldRow location MEMBER location)
    Q_PROPERTY(velmoran::DetailFieldRow url MEMBER url)
    Q_PROPERTY(velmoran::DetailFieldRow note MEMBER note)
    /// The "+ …" items, each a detailAddItem; empty when the event cannot be edited.
    Q_PROPERTY(QVariantList addItems MEMBER addItems)
    /// The saved event's alarms in words; empty for no alert row.
    Q_PROPERTY(QString alertText MEMBER alertText)
    /// "3명 · 주최 나"; empty for no attendees row.
    Q_PROPERTY(QString attendeeSummary MEMBER attendeeSummary)
    /// The attendee list is open.
    Q_PROPERTY(bool attendeesExpanded MEMBER attendeesExpanded)
    /// The first eight attendees, each a detailAttendeeRow.
    Q_PROPERTY(QVariantList attendeeRows MEMBER attendeeRows)
    /// "외 12명" under the list; empty for none.
    Q_PROPERTY(QString attendeesMore MEMBER attendeesMore)
    /// The notes show in full.
    Q_PROPERTY(bool notesExpanded MEMBER notesExpanded)
    /// The collapsed notes are cut and offer "더 보기".
    Q_PROPERTY(bool notesOverflow MEMBER notesOverflow)
    /// The "앱 알림" row.
    Q_PROPERTY(velmoran::DetailReminderFacts reminder MEMBER reminder)

public:
    QString title;
    bool titleEditing = false;
    QString titleWarning;
    bool titleChanged = false;
    QString dateText;
    bool dateEditing = false;
    QString dateEditText;
    bool dateChanged = false;
    QString timeText;
    bool allDay = false;
    bool timeEditing = false;
    QDateTime timeStart;
    QDateTime timeEnd;
    bool uses24Hour = false;
    QString timeZone;
    QString activePart;
    QString activePiece;
    QString pendingDigits;
    bool pieceWarning = false;
    bool allDayPanel = false;
    bool timeChanged = false;
    QVariantList lineNotes;
    DetailKinds::RecurrenceForm recurrenceForm = DetailKinds::RecurrenceForm::None;
    QString recurrenceText;
    bool recurrenceChanged = false;
    bool endsTimeEntry = false;
    DetailFieldRow location;
    DetailFieldRow url;
    DetailFieldRow note;
    QVariantList addItems;
    QString alertText;
    QString attendeeSummary;
    bool attendeesExpanded = false;
    QVariantList attendeeRows;
    QString attendeesMore;
    bool notesExpanded = false;
    bool notesOverflow = false;
    DetailReminderFacts reminder;
    bool operator==(const DetailBodyFacts&) const = default;
    [[nodiscard]] int recurrenceFormValue() const { return static_cast<int>(recurrenceForm); }
};

}  // namespace velmoran
