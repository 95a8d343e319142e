// The detail card's edit draft: the values being edited beside those the event had when
// editing began, and the form's editing state (focus, time pieces, typed texts, reading notes,
// recurrence panel). A plain value that the card model owns and changes on the main thread;
// the operations here are pure or change only the draft they are given.
//
//     DetailDraft draft(detail, calendar);                 // an opened event
//     draft.values.title = "회의";
//     draft.changedFields(calendar);                       // {title}
//     DetailDraft::updateRequest(draft, detail, calendar, MoveSpan::thisEvent);
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DetailRows.h"
#include "calendar/EventDetail.h"
#include "calendar/EventTimes.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/RuleChange.h"
#include "calendar/UpdateEventRequest.h"
#include "detail/DateFieldReading.h"
#include "detail/InputAssumption.h"
#include "detail/RecurrenceEditor.h"
#include "detail/TimePieceEditor.h"
#include "detail/TimePieces.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

// The text fields of the recurrence panel.
enum class RecurrencePanelField { interval, until, count };

template <>
struct EnumCases<DetailTimePart> {
    static constexpr std::array<std::pair<DetailTimePart, const char*>, 2> cases{{
        {DetailTimePart::start, "start"},
        {DetailTimePart::end, "end"},
    }};
};

template <>
struct EnumCases<RecurrencePanelField> {
    static constexpr std::array<std::pair<RecurrencePanelField, const char*>, 3> cases{{
        {RecurrencePanelField::interval, "interval"},
        {RecurrencePanelField::until, "until"},
        {RecurrencePanelField::count, "count"},
    }};
};

// Times with the notes that reading their wall-clock times took.
struct TimesWithNotes {
    EventTimes times;
    std::vector<InputAssumption> notes;

    bool operator==(const TimesWithNotes&) const = default;
};

// The times moved by whole days: a timed event keeps its wall-clock start and length across a
// change of offset, noting a start or end that does not exist or exists twice on the new day;
// an all-day span moves each end by calendar days.
[[nodiscard]] TimesWithNotes shifted(const EventTimes& times, int days, const Calendar& calendar);

// The times as they were when the time field got focus.
struct TimeSnapshot {
    EventTimes times;
    bool endNextDay = false;

    bool operator==(const TimeSnapshot&) const = default;
};

struct DetailDraft {
    // The editable values; empty texts stand for no location, link or notes.
    struct Values {
        QString title;
        EventTimes times;  // an all-day end is the start of the day after the last day
        QString calendarID;
        QString location;
        QString url;  // as typed
        QString notes;

        bool operator==(const Values&) const = default;
    };

    // What a link text reads as: no link, a web address, or something that is not one.
    struct LinkReading {
        enum class Kind { empty, link, invalid };
        Kind kind = Kind::empty;
        QUrl url;  // `link` only

        bool operator==(const LinkReading&) const = default;
    };

    // The keys of `unreadable`.
    static inline const QString dateKey = QStringLiteral("date");
    static inline const QString startKey = QStringLiteral("start");
    static inline const QString endKey = QStringLiteral("end");

    explicit DetailDraft(const Values& initial);
    // The draft of an opened event: all-day spans end at the start of the day after their
    // last day, however the store ended them.
    DetailDraft(const EventDetail& detail, const Calendar& calendar);

    Values original;  // never changed after the draft is made
    Values values;
    std::optional<EventTimes> timedBeforeAllDay;  // only ever timed times
    std::optional<DetailRow> focus;
    DetailTimePart timePart = DetailTimePart::start;
    TimePiece timePiece = TimePiece::hour;
    TimePieceEntry pieceEntry;
    bool pieceWarning = false;
    bool pieceEqualWarning = false;
    std::optional<TimeSnapshot> timeSnapshot;
    QString dateText;
    QString startText;
    QString endText;
    std::set<QString> unreadable;  // "date", "start", "end"
    std::vector<InputAssumption> dateNotes;
    bool endNextDay = false;
    bool attemptedSave = false;
    std::optional<RecurrenceEditor> recurrence;
    std::optional<EventTimes> alignmentBase;
    std::optional<QDateTime> alignedStart;
    bool alignmentUnseen = false;
    std::optional<RecurrencePanelField> panelField;
    QString intervalText;
    QString untilText;
    QString countText;

    // The editor of the opened event's rule, its count made the one left from this
    // occurrence; none when the card cannot edit the event's recurrence.
    [[nodiscard]] static std::optional<RecurrenceEditor> recurrenceEditor(const EventDetail& detail,
                                                                          const Calendar& calendar);
    // The occurrences a counted series has left from the opened one on, this one included;
    // none unless the rule ends after a count.
    [[nodiscard]] static std::optional<int> remainingCount(const EventDetail& detail,
                                                           const Calendar& calendar);

    // The date, start and end texts of `values`; the year shows when it is not that of
    // `reference` (of the start, without one).
    void refreshTimeTexts(const Calendar& calendar,
                          const std::optional<QDateTime>& reference = std::nullopt);
    // The interval, end-date and count texts of the recurrence editor.
    void refreshRecurrenceTexts(const Calendar& calendar, const QDateTime& reference);

    // The fields whose values differ from `original`; seconds alone change nothing.
    [[nodiscard]] std::set<DetailRow> changedFields(const Calendar& calendar) const;
    // The rule change the editor asks for; none when it asks for none.
    [[nodiscard]] std::optional<RuleChange> ruleChange(const Calendar& calendar) const;
    // The calendars the event may move to: its own alone for a series or an event with
    // attendees, else its own and the writable calendars of its account, in list order.
    [[nodiscard]] static std::vector<CalendarInfo> calendarChoices(
        const EventDetail& detail, const std::vector<CalendarInfo>& calendars);

    // A trimmed http or https address with a host.
    [[nodiscard]] static LinkReading parseLink(const QString& text);
    // The messages shown under the fields: reading failures at once, the title and link
    // only after a save was tried.
    [[nodiscard]] static std::map<DetailRow, QString> fieldWarnings(const DetailDraft& draft);
    // The first field that keeps the draft from being saved.
    [[nodiscard]] static std::optional<DetailRow> firstInvalidField(const DetailDraft& draft);
    // The update carrying only what changed, with the opened state for the store's check;
    // none for a draft that is invalid or changes nothing.
    [[nodiscard]] static std::optional<UpdateEventRequest> updateRequest(const DetailDraft& draft,
                                                                         const EventDetail& detail,
                                                                         const Calendar& calendar,
                                                                         MoveSpan span);
    // Whether saving must first ask about the attendees: a time change of an event with
    // attendees that the user organises.
    [[nodiscard]] static bool needsAttendeeConfirmation(const UpdateEventRequest& request,
                                                        const EventDetail& detail);

    // ---- typed dates and times, and the start aligned to an edited rule ----

    // The notes of a date reading the draft keeps under its date field.
    static const std::set<InputAssumption>& keptReadingNotes();

    // An end time read into the draft's times: whether it went to the day after the start.
    struct EndReading {
        EventTimes times;
        bool endNextDay = false;
        bool operator==(const EndReading&) const = default;
    };

    // The date field: a date alone moves the event and keeps its clock times; a time sets the
    // clock time on the event's (or the named) day; a span of days replaces an all-day span.
    [[nodiscard]] static TimesWithNotes readDate(const DateFieldReading& reading,
                                                 const EventTimes& current,
                                                 const Calendar& calendar);
    // The start time on the current first day, keeping the length (an hour for an all-day
    // event); none unless the reading names a time.
    [[nodiscard]] static std::optional<EventTimes> readStart(const DateFieldReading& reading,
                                                             const EventTimes& current,
                                                             const Calendar& calendar);
    // The end time on the start's day, or the day after when it is not after the start; none
    // unless the reading names a time and the event is timed.
    [[nodiscard]] static std::optional<EndReading> readEnd(const DateFieldReading& reading,
                                                           const EventTimes& current,
                                                           const Calendar& calendar);
    // Moves the start to the first occurrence of the edited rule within 9 years of the times
    // the user set (kept in `alignmentBase`), and back to them when the rule fits their day.
    void alignToRule(const Calendar& calendar);

    // The all-day switch: timed times are kept to come back to, moved to the day the event
    // has then; an event that had none gets 9:00 and the default duration (at least a minute).
    void switchAllDay(bool allDay, const Calendar& calendar, int defaultDurationMinutes);

    // ---- the card's edits; texts are refreshed with `now` as the reference ----

    // Focuses a field (none: no field) at a side and piece of the time row. The time row
    // keeps the times it had when it first took the focus, for Escape; the recurrence row
    // takes the focus only with an editor.
    void setFocus(std::optional<DetailRow> field, DetailTimePart part, TimePiece piece);
    // Escape on a field: the time row's snapshot comes back, typed texts are dropped.
    void dropFocus(const Calendar& calendar, const QDateTime& now);

    // A typed clock time on a side of timed times. The end is built on the start's day and
    // goes to the next day when earlier; an end equal to the start is refused with
    // `pieceEqualWarning`. The start keeps the length.
    void applyClockTime(DetailTimePart part, int hour, int minute, const Calendar& calendar,
                        const QDateTime& now);
    // The outcome of one typed character, with the digits left pending.
    void applyPieceInput(const TimePieceEntry& entry, const TimePieceEntry::Outcome& outcome,
                         const Calendar& calendar, const QDateTime& now);
    // Pending digits applied: the time they make, if any.
    void applyFinishedEntry(const std::optional<ClockTime>& time, const Calendar& calendar,
                            const QDateTime& now);
    // Steps the active piece; a step that would leave the start's day (past 23:55) or put the
    // end under 5 minutes or over 24 hours after the start changes nothing at all.
    void stepPiece(int steps, const Calendar& calendar, const QDateTime& now);

    // A reading of the date text, the start text or the end text (none: unreadable).
    void takeDateReading(const std::optional<DateFieldReading>& reading, const Calendar& calendar,
                         const QDateTime& now);
    void takeStartReading(const std::optional<DateFieldReading>& reading, const Calendar& calendar,
                          const QDateTime& now);
    void takeEndReading(const std::optional<DateFieldReading>& reading, const Calendar& calendar,
                        const QDateTime& now);
    // Moves the event by whole days, keeping its wall-clock times and length.
    void shiftDays(int steps, const Calendar& calendar, const QDateTime& now);

    // A change of the recurrence editor, given the start from before any alignment.
    using RecurrenceChange =
        std::function<void(RecurrenceEditor& editor, const QDateTime& start, const Calendar&)>;
    // Applies a panel change, realigns the start and rewrites every text; nothing without
    // an editor.
    void editRecurrence(const Calendar& calendar, const QDateTime& now,
                        const RecurrenceChange& change);
    void focusRecurrencePanel(RecurrencePanelField field);
    // A typed interval (limited to 1-99) or count; the panel's texts stay as typed.
    void applyRecurrenceNumber(const Calendar& calendar, RecurrencePanelField field, int value,
                               const QDateTime& now);

    bool operator==(const DetailDraft&) const = default;
};

}  // namespace velmoran
