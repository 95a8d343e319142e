// The records the detail card's views read: one each for the header, the body and the footer
// of the open card, and the items of its lists. Equal records show the same.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace velmoran {

// One calendar of the card's calendar menu.
struct DetailCalendarEntry {
    Q_GADGET
    QML_VALUE_TYPE(detailCalendarEntry)
    /// The calendar's id.
    Q_PROPERTY(QString id MEMBER id)
    /// Its display name.
    Q_PROPERTY(QString title MEMBER title)

public:
    QString id;
    QString title;
    bool operator==(const DetailCalendarEntry&) const = default;
};

// One note under a row: "info", "guess" or "warning", and its identifier.
struct DetailNoteRow {
    Q_GADGET
    QML_VALUE_TYPE(detailNoteRow)
    /// "info", "guess" or "warning".
    Q_PROPERTY(QString level MEMBER level)
    /// The note as shown.
    Q_PROPERTY(QString text MEMBER text)
    /// The accessibility identifier.
    Q_PROPERTY(QString identifier MEMBER identifier)

public:
    QString level;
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

struct DetailFooterFacts {
    Q_GADGET
    QML_VALUE_TYPE(detailFooterFacts)
    /// "discard", "editFooter", "removed" or "buttons".
    Q_PROPERTY(QString kind MEMBER kind)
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

public:
    QString kind;
    QString resultText;
    bool resultWarning = false;
    QString resultIcon;
    QString resultID;
    bool showsDelete = false;
    bool deleteEnabled = false;
    bool operator==(const DetailFooterFacts&) const = default;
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
    /// "none", "readOnly", "panel" or "line".
    Q_PROPERTY(QString recurrenceForm MEMBER recurrenceForm)
    /// The recurrence row's text.
    Q_PROPERTY(QString recurrenceText MEMBER recurrenceText)
    /// The recurrence differs from the saved one.
    Q_PROPERTY(bool recurrenceChanged MEMBER recurrenceChanged)
    /// A click on the body's empty space ends time entry.
    Q_PROPERTY(bool endsTimeEntry MEMBER endsTimeEntry)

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
    QString recurrenceForm;
    QString recurrenceText;
    bool recurrenceChanged = false;
    bool endsTimeEntry = false;
    bool operator==(const DetailBodyFacts&) const = default;
};

}  // namespace velmoran
