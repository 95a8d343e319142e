// Saves and removals at the level of content lines: each fixture `<name>.ics` of the edits
// folder is saved or removed as its case says, and the item file must then read byte for byte
// as `<name>.expected` (empty: the file is gone), the item split off from it as
// `<name>.split.expected` (its new UID written as "split-off").
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CalendarFolderFixture.h"
#include "TestInstants.h"
#include "calendarstore/IcsEventStore.h"

namespace velmoran::platform {
namespace {

using testsupport::utc;

const QTimeZone seoul("Asia/Seoul");
const QDateTime now = utc("2025-03-01T00:00:00Z");
const QString calendar = QStringLiteral("personal/home");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fixture(const QString& name) {
    return bytesOf(QStringLiteral(VELMORAN_ICS_EDIT_FIXTURES "/") + name);
}

StoreEventEdit retitled() {
    StoreEventEdit edit;
    edit.title = QStringLiteral("새 제목");
    return edit;
}

// A series renamed, moved to another room, with a new note and link.
StoreEventEdit renamedSeries() {
    StoreEventEdit edit;
    edit.title = QStringLiteral("주간 회의");
    edit.location = QStringLiteral("2층 회의실");
    edit.notes = QStringLiteral("새 안건");
    edit.url = QStringLiteral("https://example.com/weekly");
    return edit;
}

// A title and notes with control characters, which no iCalendar text may hold but a tab; a
// line break in the notes is written escaped.
StoreEventEdit withControlCharacters() {
    StoreEventEdit edit;
    edit.title = QStringLiteral("회의\x01 시작\a\t끝\x7f\x1b");
    edit.notes = QStringLiteral("첫 줄\x07\r\n둘째\0 줄");
    return edit;
}

StoreEventEdit timed(const char* start, const char* end, bool allDay) {
    StoreEventEdit edit;
    edit.times = StoreTimes{utc(start), utc(end), allDay};
    return edit;
}

struct EditCase {
    const char* name;
    const char* occurrence;  // the start of the occurrence edited
    StoreSpan span;
    std::optional<StoreEventEdit> edit;  // none: the occurrence is removed
    qint64 refusedWith = 0;              // the edit is refused with this code; 0: it is made
};

const EditCase cases[] = {
    {"rich-retitled", "2025-03-10T00:00:00Z", StoreSpan::thisEvent, retitled()},
    {"rich-moved", "2025-03-10T00:00:00Z", StoreSpan::thisEvent,
     timed("2025-03-11T05:00:00Z", "2025-03-11T06:30:00Z", false)},
    {"rich-made-all-day", "2025-03-10T00:00:00Z", StoreSpan::thisEvent,
     timed("2025-03-10T00:00:00Z", "2025-03-10T01:00:00Z", true)},
    {"rich-series-this-and-future-from-a-moved-one", "2025-03-17T06:00:00Z",
     StoreSpan::futureEvents, retitled()},
    {"line-feeds-kept", "2025-03-10T00:00:00Z", StoreSpan::thisEvent, retitled()},
    {"counted-from-an-off-rule-start", "2025-03-03T00:00:00Z", StoreSpan::futureEvents, retitled()},
    {"two-counted-rules", "2025-03-12T00:00:00Z", StoreSpan::futureEvents, retitled()},
    {"stray-end-split", "2025-03-12T00:00:00Z", StoreSpan::futureEvents, retitled()},
    {"removed-beside-others", "2025-03-10T00:00:00Z", StoreSpan::futureEvents, std::nullopt},
    {"removed-alone", "2025-03-10T00:00:00Z", StoreSpan::thisEvent, std::nullopt},
    // A changed occurrence whose original slot lies before the series' start: it and all
    // after it are the whole event.
    {"removed-from-a-change-before-the-start", "2025-03-04T01:00:00Z", StoreSpan::futureEvents,
     std::nullopt},
    // A save from there is one of the whole series: a new series from that slot would move
    // every occurrence a day earlier. The changed occurrence picked takes the new title too.
    {"this-and-future-from-a-change-before-the-start", "2025-03-04T01:00:00Z",
     StoreSpan::futureEvents, retitled()},
    // Every two hours beside every day, moved an hour later from 13:00 on: the daily rule, its
    // 09:00 written in for a series from 13:00, would stay while the rest moved, so the edit
    // is refused and nothing written.
    {"hourly-beside-daily-moved-from-another-hour-refused", "2025-03-02T04:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-02T05:00:00Z", "2025-03-02T06:00:00Z", false),
     StoreErrorCode::unsplittableSeries},
    // A start and an extra date, the start moved alone to another day, retitled from the
    // extra date on: what is left repeats no more, so the series' event goes and the moved
    // start is read in its place, once (beside it, the start came back on its old day).
    {"split-of-extra-dates-shows-the-moved-start-once", "2025-03-15T00:00:00Z",
     StoreSpan::futureEvents, retitled()},
    // An extra date before the series' start, moved an hour with the later ones: the series
    // would take its times and move two days earlier and four hours later, so the edit is
    // refused and nothing written.
    {"extra-before-the-start-moved-with-the-series-refused", "2025-03-03T04:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-03T05:00:00Z", "2025-03-03T06:00:00Z", false),
     StoreErrorCode::unsplittableSeries},
    // Copies of one changed occurrence: the one read is edited, and a removal takes them all.
    {"copies-of-one-occurrence-moved", "2025-03-10T05:00:00Z", StoreSpan::thisEvent,
     timed("2025-03-10T06:00:00Z", "2025-03-10T07:00:00Z", false)},
    {"copies-of-one-occurrence-removed", "2025-03-10T05:00:00Z", StoreSpan::thisEvent,
     std::nullopt},
    {"copies-of-one-occurrence-this-and-future", "2025-03-10T05:00:00Z", StoreSpan::futureEvents,
     retitled()},
    // A copy with two SEQUENCE lines: the edit raises the first, which readers take, in place.
    {"copies-with-two-sequences-retitled", "2025-03-10T05:00:00Z", StoreSpan::thisEvent,
     retitled()},
    // The zone the series' times name stands in another calendar of the file: the new file
    // takes it as written.
    {"zone-in-another-calendar-split", "2025-03-17T08:00:00Z", StoreSpan::futureEvents, retitled()},
    {"until-in-utc-split-at-the-last", "2025-03-05T00:00:00Z", StoreSpan::futureEvents, retitled()},
    // Days that last a day and an hour (DURATION): no date ends them, so the changed
    // occurrence and the new series keep the DURATION.
    {"all-day-a-day-and-hours-retitled", "2025-03-09T15:00:00Z", StoreSpan::thisEvent, retitled()},
    {"all-day-a-day-and-hours-this-and-future", "2025-03-09T15:00:00Z", StoreSpan::futureEvents,
     retitled()},
    // A time among an all-day series' dates reads as its date: the new series starts on it,
    // and the RDATE it keeps makes no second occurrence at its hour.
    // An extra occurrence (00:00) on the day of an excluded one (09:00), the whole series made
    // all-day: the day stays, as it showed; in whole days the EXDATE would take it out too.
    {"all-day-switch-keeps-an-extra-beside-an-excluded-slot", "2025-03-03T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-03T00:00:00Z", "2025-03-03T01:00:00Z", true)},
    // An extra day (a date) beside a series at 12:00 in Berlin, shown at its midnight here,
    // that is the evening before in Berlin: made all-day, it stays on its own day, not on the
    // series' day before, where it would fall into one with that day's occurrence.
    {"all-day-switch-keeps-a-dated-extra-on-its-day", "2025-03-10T11:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-10T11:00:00Z", "2025-03-10T12:00:00Z", true)},
    // A date EXDATE of a series at 00:00 UTC takes out that day in UTC, where the date RDATE
    // beside it, shown at its midnight here, is not (the evening before in UTC). Made all-day
    // from its second occurrence on, every occurrence stays on its day here: the EXDATE, which
    // in whole days would take out the RDATE, goes, and takes no occurrence with it.
    {"all-day-switch-keeps-an-extra-a-date-exdate-did-not-take-out", "2025-03-02T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-02T00:00:00Z", "2025-03-02T00:30:00Z", true)},
    // An extra at 14:00 that an EXDATE takes out, on the day of the series' start at 09:00:
    // made all-day as a whole, the start keeps its day (in whole days the EXDATE would take
    // out the start with the extra, and 3 occurrences would become 2).
    {"all-day-series-keeps-its-start-beside-an-excluded-extra", "2025-03-05T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-05T00:00:00Z", "2025-03-05T00:30:00Z", true)},
    // A date extra (the 4th, shown at its midnight here: the 3rd in UTC) that the date EXDATE
    // of the 3rd takes out, in a series at 00:00 UTC: made all-day as a whole, the extra stays
    // out (the EXDATE keeps its own day, and the extra would come back on the 4th).
    {"all-day-series-keeps-out-an-extra-a-date-exdate-took-out", "2025-03-01T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-01T00:00:00Z", "2025-03-01T00:30:00Z", true)},
    // An EXDATE at an hour the series never starts (00:00 of a series at 09:00) takes out
    // nothing: made all-day as a whole, it goes (kept, it would take out the all-day
    // occurrence that starts at that midnight here); made timed a day later, a date EXDATE of
    // a day between an all-day series' days goes (kept, the series would move onto its day).
    {"all-day-series-drops-an-exdate-of-no-occurrence", "2025-03-03T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-03T00:00:00Z", "2025-03-03T00:30:00Z", true)},
    {"timed-series-drops-a-date-exdate-of-no-day", "2025-03-02T15:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-04T00:00:00Z", "2025-03-04T01:00:00Z", false)},
    // A changed occurrence whose RECURRENCE-ID names no slot (00:00 of a series at 09:00) is
    // shown apart and stays as it is; made all-day as a whole, its RECURRENCE-ID would name the
    // occurrence at that midnight and take it out, so the switch is refused.
    {"all-day-series-with-a-change-of-no-slot-at-a-midnight-refused", "2025-03-03T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-03T00:00:00Z", "2025-03-03T00:30:00Z", true),
     StoreErrorCode::unsplittableSeries},
    // An extra day between the days of a rule every other day, made all-day with the later
    // ones: a series of whole days from there would take its rule's days from it (the 6th and
    // 8th for the 5th and 7th), so the edit is refused and nothing written.
    {"all-day-switch-from-an-extra-off-the-rule-days-refused", "2025-03-03T15:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-03T15:00:00Z", "2025-03-03T15:30:00Z", true),
     StoreErrorCode::unsplittableSeries},
    // A weekly series whose first occurrence was moved a day later alone, made all-day from
    // that occurrence on: every occurrence stays on its day, the moved one on its own (the
    // series took the moved one's day before, and every later one slid a day with it).
    {"series-made-all-day-from-its-moved-first-occurrence", "2025-03-04T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-04T00:00:00Z", "2025-03-04T01:00:00Z", true)},
    // The same with the second occurrence moved a day later, then moved an hour later with the
    // later ones: each moves by that hour and keeps its day.
    {"series-moved-from-a-moved-occurrence-keeps-the-others-days", "2025-03-11T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-11T01:00:00Z", "2025-03-11T02:00:00Z", false)},
    // A series every six hours until a date (the whole day), moved three hours later: its
    // last occurrence, 21:00 on the last day, moves to midnight, past that day; the UNTIL
    // becomes the time it moves to.
    {"moved-series-keeps-the-late-hours-of-a-date-until", "2025-03-03T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-03T03:00:00Z", "2025-03-03T04:00:00Z", false)},
    {"all-day-with-a-timed-rdate-this-and-future", "2025-03-23T15:00:00Z", StoreSpan::futureEvents,
     retitled()},
    // A changed occurrence whose RECURRENCE-ID names no slot of the series (15:00 of a series
    // at 09:00): the new series starts at the series' next slot, keeping its time of day, and
    // takes the changed occurrence along; after the last slot, it alone takes the edit.
    {"this-and-future-from-a-change-off-the-series-slots", "2025-03-04T07:00:00Z",
     StoreSpan::futureEvents, retitled()},
    {"this-and-future-from-a-change-after-the-last-slot", "2025-03-06T07:00:00Z",
     StoreSpan::futureEvents, retitled()},
    // A changed occurrence of an all-day series whose RECURRENCE-ID is a time of one of its
    // days names no occurrence of it: removing it leaves no day of the series out.
    {"change-off-the-days-of-an-all-day-series-removed", "2025-03-09T05:30:00Z",
     StoreSpan::thisEvent, std::nullopt},
    // New times for it and the later ones: which slot's times the series should take is not
    // known (its next slot is a day later, at another hour), so the edit is refused, not
    // guessed.
    {"change-off-the-series-slots-moved-with-the-future-refused", "2025-03-04T07:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-04T08:00:00Z", "2025-03-04T08:30:00Z", false),
     StoreErrorCode::unsplittableSeries},
    // A SEQUENCE at the largest a file can hold stays there.
    {"sequence-at-its-largest-retitled", "2025-03-10T00:00:00Z", StoreSpan::thisEvent, retitled()},
    // Weeks before the Gregorian reform are counted as the reader counts them (proleptic
    // Gregorian days): the old series keeps two, the new one the last.
    {"counted-in-the-year-25-split", "0025-03-12T00:32:08Z", StoreSpan::futureEvents, retitled()},
    // A TZID in Latin-1 ("Zürich"), bytes that are never UTF-8: every line written with it
    // names the zone byte for byte, so the changed occurrence, the EXDATE and the new series
    // stay in that zone (libical alone writes a space for the "ü", a zone nobody knows, and
    // the change would name the occurrence at 07:30 in place of 15:30).
    {"zone-named-in-latin-1-made-all-day", "2025-03-10T14:30:00Z", StoreSpan::thisEvent,
     timed("2025-03-10T14:30:00Z", "2025-03-10T15:00:00Z", true)},
    {"zone-named-in-latin-1-removed", "2025-03-10T14:30:00Z", StoreSpan::thisEvent, std::nullopt},
    {"zone-named-in-latin-1-this-and-future", "2025-03-10T14:30:00Z", StoreSpan::futureEvents,
     retitled()},
    // A changed occurrence named in a zone only the file defines, not the series' own: it is
    // found as the reader finds it and edited in place, not copied afresh from the series.
    {"change-in-a-zone-of-the-file-retitled", "2025-03-12T13:00:00Z", StoreSpan::thisEvent,
     retitled()},
    // Events without a calendar, the file ending inside the last: the changed occurrence goes
    // before it, not inside it where no reader finds it.
    {"file-ending-inside-an-event-made-all-day", "2025-03-11T00:00:00Z", StoreSpan::thisEvent,
     timed("2025-03-11T00:00:00Z", "2025-03-11T01:00:00Z", true)},
    // A whole series made all-day or timed: its EXDATEs, RDATEs, changed occurrences and
    // UNTIL take the new form for the same days, so none of them comes back or doubles.
    {"whole-series-made-all-day", "2025-03-03T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-03T00:00:00Z", "2025-03-03T01:00:00Z", true)},
    {"whole-series-made-timed", "2025-03-02T15:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-03T01:00:00Z", "2025-03-03T02:00:00Z", false)},
    // Occurrences longer than the series' step (73 days, daily): the EXDATE of its 66th day
    // takes the new form too, and that day does not come back.
    {"longer-than-its-step-made-all-day", "2025-01-01T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-01-01T00:00:00Z", "2025-03-15T00:00:00Z", true)},
    {"this-and-future-made-all-day", "2025-03-06T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-06T00:00:00Z", "2025-03-06T01:00:00Z", true)},
    // A whole series moved two hours later: its UNTIL (the last start), EXDATE, RDATE and
    // RECURRENCE-ID move with it, so that the last occurrence stays.
    {"whole-series-moved-later", "2025-03-03T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-03T02:00:00Z", "2025-03-03T03:00:00Z", false)},
    // A timed series' dates (an EXDATE, an RDATE written as a day) moved fifteen hours, past
    // midnight: the EXDATE takes the next day, where the occurrence it left out now starts,
    // and the RDATE the time it moves to, as neither could name it as a day.
    {"whole-series-with-dates-moved-past-midnight", "2025-03-03T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-03T15:00:00Z", "2025-03-03T16:00:00Z", false)},
    // A series of RDATEs whose start an EXDATE leaves out, split or removed from its first
    // RDATE: what is left has no rule, which a reader shows at its start whatever the EXDATE
    // says, so the series' event goes, with the file, in place of coming back on 5 March.
    {"excluded-start-this-and-future", "2025-03-20T00:00:00Z", StoreSpan::futureEvents, retitled()},
    {"excluded-start-removed-from-a-date", "2025-03-20T00:00:00Z", StoreSpan::futureEvents,
     std::nullopt},
    // This and future from an occurrence changed alone (moved, retitled, with its own place
    // and reminder): it keeps what was its own and takes the new title.
    {"this-and-future-from-a-changed-occurrence", "2025-03-15T06:00:00Z", StoreSpan::futureEvents,
     retitled()},
    // Two rules, one taking its weekday from the start (Thursday): split on the other's
    // Tuesday, it keeps its Thursdays. Where no rule part can keep the days (every other week
    // counted from the start's week), the split is refused and nothing written.
    {"several-rules-split-on-another-rules-day", "2025-03-18T00:00:00Z", StoreSpan::futureEvents,
     retitled()},
    {"several-rules-split-refused", "2025-03-11T00:00:00Z", StoreSpan::futureEvents, retitled(),
     StoreErrorCode::unsplittableSeries},
    // A rule every 2,101 days carried on from the other's 3 March would move its days in
    // 2030, 2036 and 2042: the check reaches past two of its periods.
    {"several-rules-split-off-a-long-rules-phase-refused", "2025-03-03T00:00:00Z",
     StoreSpan::futureEvents, retitled(), StoreErrorCode::unsplittableSeries},
    // Likewise a rule taking its time of day from the start (09:00), split from the other's
    // 17:00 on: it keeps its 09:00 (BYHOUR written in). New times there are refused: the
    // rule that names its hours would stay at 17:00 while the start moved.
    {"several-rules-split-at-another-rules-hour", "2025-03-13T08:00:00Z", StoreSpan::futureEvents,
     retitled()},
    {"several-rules-moved-from-another-rules-hour-refused", "2025-03-13T08:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-13T09:00:00Z", "2025-03-13T10:00:00Z", false),
     StoreErrorCode::unsplittableSeries},
    // A file that does not start with a BEGIN: its lines are not placed as a reader would
    // place them, so it is shown and kept but not edited. Components without a calendar that
    // start the file are placed exactly.
    {"lines-before-the-calendar-refused", "2025-03-11T00:00:00Z", StoreSpan::thisEvent, retitled(),
     StoreErrorCode::unplaceableFile},
    // A changed occurrence with two RECURRENCE-IDs: readers take the first (here one that
    // names no occurrence), but a series moved an hour had its lines swapped, so that the
    // change took the place of the series' first occurrence. The file is kept as it is.
    {"two-recurrence-ids-moved-refused", "2025-03-10T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-10T01:00:00Z", "2025-03-10T02:00:00Z", false), StoreErrorCode::unplaceableFile},
    {"task-before-the-event-retitled", "2025-03-11T00:00:00Z", StoreSpan::thisEvent, retitled()},
    // A file that starts with a UTF-8 byte order mark keeps it.
    {"byte-order-mark-retitled", "2025-03-11T00:00:00Z", StoreSpan::thisEvent, retitled()},
    // A bare event after the mark, moved from an occurrence on: the mark stays first, before
    // the calendar the event gains, and every line of the event stays.
    {"byte-order-mark-on-a-bare-event-moved-with-the-future", "2025-03-11T00:00:00Z",
     StoreSpan::futureEvents, timed("2025-03-11T01:00:00Z", "2025-03-11T02:00:00Z", false)},
    // A counted rule with RSCALE split off from an occurrence on: both parts keep the scale.
    {"rscale-counted-rule-moved-with-the-future", "2025-03-11T00:00:00Z", StoreSpan::futureEvents,
     timed("2025-03-11T01:00:00Z", "2025-03-11T02:00:00Z", false)},
    // A stray END inside an event (libical closes the event with it, and the calendar with
    // the event's END): the file keeps its END:VCALENDAR.
    {"stray-end-inside-an-event-retitled", "2025-03-11T00:00:00Z", StoreSpan::thisEvent,
     retitled()},
    // A weekly series whose 15 March was moved to 15:00 and whose 22 March was cancelled, both
    // written with every property of the series copied, and whose 29 March has a title and a
    // room of its own, renamed as a whole, from an occurrence on, or from the moved one on:
    // each value of a changed occurrence that was the series' takes the new one; its own
    // stay (29 March keeps its title and room, and takes the new note, which was the series').
    {"team-sync-renamed", "2025-03-01T01:00:00Z", StoreSpan::futureEvents, renamedSeries()},
    {"team-sync-renamed-from-an-occurrence", "2025-03-08T01:00:00Z", StoreSpan::futureEvents,
     renamedSeries()},
    {"team-sync-renamed-from-the-moved-occurrence", "2025-03-15T06:00:00Z", StoreSpan::futureEvents,
     renamedSeries()},
    // A file of several events (an export): each is edited or removed alone, in place, and the
    // others stay as they are.
    {"several-uids-first-retitled", "2025-03-03T00:00:00Z", StoreSpan::thisEvent, retitled()},
    {"several-uids-second-retitled", "2025-03-12T00:00:00Z", StoreSpan::thisEvent, retitled()},
    {"several-uids-second-this-and-future", "2025-03-19T00:00:00Z", StoreSpan::futureEvents,
     retitled()},
    {"several-uids-third-removed", "2025-03-07T00:00:00Z", StoreSpan::thisEvent, std::nullopt},
    // An edit that would leave the event it edits unreadable (an end past the year 3000, which
    // libical cannot write) is refused, though the file's other event would still read.
    {"several-uids-second-made-timed-past-3000-refused", "2025-03-09T15:00:00Z",
     StoreSpan::thisEvent, timed("2025-03-09T15:00:00Z", "4050-06-21T15:00:00Z", false),
     StoreErrorCode::unreadableResult},
    // An event without a UID beside one with: it is edited, not the file's first.
    {"several-uids-one-without-a-uid-retitled", "2025-03-07T00:00:00Z", StoreSpan::thisEvent,
     retitled()},
    {"control-characters-left-out-of-a-title", "2025-03-10T00:00:00Z", StoreSpan::thisEvent,
     withControlCharacters()},
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class ItemEdits : public ::testing::TestWithParam<EditCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.source(QStringLiteral("personal"), QStringLiteral("개인"), {});
        folder.calendar(calendar, QStringLiteral("집"));
    }

    // The occurrences of the calendar in March, read by a fresh store.
    std::vector<std::string> march() const {
        IcsEventStore fresh(folder.root());
        std::vector<std::string> out;
        const auto read =
            fresh.events(utc("2025-03-01T00:00:00Z"), utc("2025-04-01T00:00:00Z"), seoul);
        EXPECT_TRUE(read.ok());
        if (!read.ok()) return out;
        for (const StoreEvent& e : *read.value()) {
            out.push_back(testsupport::iso(e.start) + " " +
                          e.fields->title.value_or(QString()).toStdString());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::CalendarFolderFixture folder;
};

TEST_P(ItemEdits, ChangeOnlyTheEditedLines) {
    const EditCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    folder.write(calendar + u'/' + name + QStringLiteral(".ics"), fixture(name + ".ics"));
    const std::size_t before = march().size();

    IcsEventStore store(folder.root());
    const auto read = store.events(utc(c.occurrence), utc(c.occurrence).addSecs(1), seoul);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value()->size(), 1u) << c.name;
    const StoreEvent& occurrence = read.value()->front();
    const std::optional<StoreError> error =
        c.edit ? store.save(occurrence, *c.edit, c.span, seoul, now)
               : store.remove(occurrence, c.span, seoul, now);
    if (c.refusedWith) {
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code, c.refusedWith) << c.name;
    } else {
        ASSERT_FALSE(error) << c.name << " " << error->code;
    }

    const QString dir = folder.path(calendar);
    EXPECT_EQ(bytesOf(dir + u'/' + name + QStringLiteral(".ics")).toStdString(),
              fixture(name + ".expected").toStdString());
    QByteArray split;
    for (const QString& file : QDir(dir).entryList({QStringLiteral("*.ics")}, QDir::Files)) {
        if (file != name + QStringLiteral(".ics")) split = bytesOf(dir + u'/' + file);
    }
    const QRegularExpressionMatch uid =
        QRegularExpression(QStringLiteral("\nUID:([^\r\n]+)")).match(QString::fromUtf8(split));
    if (uid.hasMatch()) split.replace(uid.captured(1).toUtf8(), "split-off");
    EXPECT_EQ(split.toStdString(), fixture(name + ".split.expected").toStdString());
    // A save keeps every occurrence; a split keeps the count of a counted series.
    if (c.edit) {
        EXPECT_EQ(march().size(), before) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ItemEdits, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<EditCase>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The fixture's one line folded as a writer folds it (75 octets, then a space), with its value
// padded to `bytes`: an inline attachment too long for the reader to hand libical.
QByteArray withAttachmentOf(const QByteArray& text, qsizetype bytes) {
    const QByteArray short_ = "VALUE=BINARY:AAAA\r\n";
    const qsizetype at = text.indexOf(short_);
    if (at < 0) return {};
    const qsizetype lineStart = text.lastIndexOf('\n', at) + 1;
    QByteArray line = text.mid(lineStart, at + short_.size() - 2 - lineStart);
    line += QByteArray(bytes, 'A');
    QByteArray folded = line.left(75) + "\r\n";
    for (qsizetype from = 75; from < line.size(); from += 74) {
        folded += " " + line.mid(from, 74) + "\r\n";
    }
    return text.left(lineStart) + folded + text.mid(at + short_.size());
}

// A line over the reader's cap (an inline attachment of some 200 kB) hides nothing but itself:
// the event shows, and a save writes the line back byte for byte.
TEST(LongLines, LeftOutOfTheReadingAndKeptOnASave) {
    testsupport::CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    folder.source(QStringLiteral("personal"), QStringLiteral("개인"), {});
    folder.calendar(calendar, QStringLiteral("집"));
    const QByteArray text = withAttachmentOf(fixture("inline-attachment.ics"), 300 * 1024);
    const QByteArray attachment = text.mid(text.indexOf("ATTACH"), 300 * 1024);
    ASSERT_GT(text.size(), 300 * 1024);
    const QString path = folder.path(calendar + QStringLiteral("/attached.ics"));
    folder.write(calendar + QStringLiteral("/attached.ics"), text);
    QStringList skipped;
    IcsEventStore store(folder.root(), std::nullopt, [&](const QString& item, const QString& why) {
        skipped << item + QStringLiteral(": ") + why;
    });
    const auto read = store.events(utc("2025-03-11T00:00:00Z"), utc("2025-03-12T00:00:00Z"), seoul);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value()->size(), 1u) << "the event was hidden";
    const StoreEvent& event = read.value()->front();
    EXPECT_EQ(event.fields->title, QStringLiteral("도면 검토"));
    EXPECT_EQ(event.fields->location, QStringLiteral("2층"));
    EXPECT_EQ(skipped,
              QStringList{QStringLiteral("personal/home/attached: line too long left out")});

    ASSERT_FALSE(store.save(event, retitled(), StoreSpan::thisEvent, seoul, now));
    const QByteArray saved = bytesOf(path);
    EXPECT_TRUE(saved.contains(attachment)) << "the attachment was not kept as it was";
    EXPECT_TRUE(saved.contains("SUMMARY:새 제목\r\n"));
    EXPECT_EQ(saved.indexOf("ATTACH"), saved.indexOf("SUMMARY") + 20) << "moved from its place";
}

}  // namespace
}  // namespace velmoran::platform
