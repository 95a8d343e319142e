// Writing into the calendar root folder: new items, saves and removals with their spans,
// refusals, and files that stay whole when a write fails or is cut short.
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CalendarFolderFixture.h"
#include "IcsFixtures.h"
#include "StandardFolderTest.h"
#include "TestInstants.h"
#include "calendarstore/IcsEventStore.h"
#include "calendarstore/IcsRuleReading.h"
#include "calendarstore/ItemFileWrite.h"

namespace velmoran::platform {
namespace {

using testsupport::iso;
using testsupport::utc;

using testsupport::CalendarFolderFixture;
using testsupport::icsFixture;

const QTimeZone seoul("Asia/Seoul");
// The present moment, handed to every add, save and remove, so that no result depends on the
// machine's clock.
const QDateTime now = utc("2025-03-01T00:00:00Z");

QByteArray fileBytes(const QString& path) { return CalendarFolderFixture::bytes(path); }

// Every file of the calendar folder, with its bytes.
std::map<QString, QByteArray> folderBytes(const QString& folder) {
    std::map<QString, QByteArray> out;
    // Hidden files are included so that a writer's temporary file shows up when two states of a
    // folder are compared.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        out[name] = fileBytes(folder + u'/' + name);
    }
    return out;
}

// What libical itself makes of a file: the events' properties named in `names`, one line
// each as libical writes them, events in file order.
std::vector<std::string> libicalLines(const QString& path, const std::vector<const char*>& names) {
    std::vector<std::string> out;
    const QByteArray bytes = fileBytes(path);
    // Reading the file with libical directly checks the store's writing independently of the
    // store's own reading: a mistake made alike in both would not show in occurrences().
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    // An unparsable file gives one telling line instead of an empty list, which a test could
    // mistake for an event without the wanted properties.
    if (!root) return {"unparsable"};
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_ANY_PROPERTY)) {
            const std::string name = icalproperty_get_property_name(p);
            for (const char* wanted : names) {
                if (name != wanted) continue;
                std::string line = icalproperty_as_ical_string(p);
                // libical ends the line with a line break, which would spoil the comparison with
                // plain literals.
                while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                    line.pop_back();
                out.push_back(line);
            }
        }
    }
    icalcomponent_free(root);
    return out;
}

// Each test changes files through a store and then looks at the disk in two ways: libicalLines()
// gives the raw properties, occurrences() what a newly made store reads from them.
class StoreWrites : public testsupport::StandardFolderTest {
protected:
    // Occurrences of one item in a window, read by a fresh store: what is on disk.
    std::vector<std::string> occurrences(const QString& itemPrefix, const char* from,
                                         const char* to) {
        IcsEventStore fresh(folder.root());
        std::vector<std::string> out;
        for (const StoreEvent& e : eventsIn(fresh, utc(from), utc(to))) {
            // The filter is a prefix. A full identifier picks one item, while "personal/home/"
            // takes in the whole calendar, which is needed where a save splits a series into two
            // items.
            if (!e.itemID.startsWith(itemPrefix)) continue;
            // The form is "start/end", then " detached" for a changed occurrence, then a space and
            // the title. An event without a title therefore ends in a space, as many expected
            // lines below do.
            out.push_back(iso(e.start) + "/" + iso(e.end) + (e.isDetached ? " detached" : "") +
                          " " + e.fields->title.value_or(QString()).toStdString());
        }
        // The stamps are UTC and of equal width, so sorting the text sorts by start.
        std::sort(out.begin(), out.end());
        return out;
    }

    StoreEvent find(IcsEventStore& store, const QString& itemID, const char* start) {
        for (const StoreEvent& e : eventsIn(store, utc(start), utc(start).addSecs(1))) {
            // The one-second window also returns events that began earlier and are still running,
            // so the start must match as well as the identifier.
            if (e.itemID == itemID && e.start == utc(start)) return e;
        }
        ADD_FAILURE() << "no " << itemID.toStdString() << " at " << start;
        return {};
    }

    // Ten days from 2 June 2025, 10:00-11:00 Seoul, counted.
    void writeCountedSeries() {
        // 10:00 in Seoul is 01:00Z, and the ten days run from 2 to 11 June. X-KEPT is a property
        // the store has no field for and must survive a save. The GEO value is unreadable on
        // purpose, to see what becomes of it when the file is written.
        folder.event(QStringLiteral("personal/home/ten"),
                     "BEGIN:VEVENT\nUID:ten\nDTSTAMP:20250101T000000Z\n"
                     "DTSTART;TZID=Asia/Seoul:20250602T100000\n"
                     "DTEND;TZID=Asia/Seoul:20250602T110000\nRRULE:FREQ=DAILY;COUNT=10\n"
                     "SUMMARY:열 번\nX-KEPT:kept\nGEO:not a position\nEND:VEVENT\n");
    }
};

TEST_F(StoreWrites, AddsTimedAllDayAndRecurringItems) {
    IcsEventStore store(folder.root());
    StoreNewEvent timed;
    timed.title = QStringLiteral("점심");
    timed.times = {utc("2025-05-01T03:00:00Z"), utc("2025-05-01T04:00:00Z"), false};
    timed.location = QStringLiteral("식당");
    timed.notes = QStringLiteral("두 줄\n메모");
    const StoreResult<QString> added = store.add(QStringLiteral("work/team"), timed, seoul, now);
    ASSERT_TRUE(added.ok()) << added.error().text().toStdString();
    EXPECT_TRUE(added.value().startsWith(QStringLiteral("work/team/")));
    const QString path = folder.path(added.value() + QStringLiteral(".ics"));
    // The times were given in UTC and are written in the zone passed to add(): 03:00Z becomes
    // 12:00 with TZID=Asia/Seoul. The line break in the notes is stored as the two characters \n.
    EXPECT_EQ(libicalLines(path, {"DTSTART", "DTEND", "SUMMARY", "LOCATION", "DESCRIPTION"}),
              (std::vector<std::string>{"SUMMARY:점심", "DTSTART;TZID=Asia/Seoul:20250501T120000",
                                        "DTEND;TZID=Asia/Seoul:20250501T130000", "LOCATION:식당",
                                        "DESCRIPTION:두 줄\\n메모"}));
    EXPECT_EQ(occurrences(added.value(), "2025-05-01T00:00:00Z", "2025-05-02T00:00:00Z"),
              std::vector<std::string>{"2025-05-01T03:00:00Z/2025-05-01T04:00:00Z 점심"});

    // All day: the end is the exclusive day after, also when given inside the last day.
    StoreNewEvent allDay;
    allDay.title = QStringLiteral("휴가");
    // In Seoul this is 1 May 00:00 to 1 May 23:59:59. The end lies within the last day, so DTEND
    // becomes 2 May, the first day no longer covered.
    allDay.times = {utc("2025-04-30T15:00:00Z"), utc("2025-05-01T14:59:59Z"), true};
    const StoreResult<QString> day = store.add(QStringLiteral("work/team"), allDay, seoul, now);
    ASSERT_TRUE(day.ok());
    EXPECT_EQ(
        libicalLines(folder.path(day.value() + QStringLiteral(".ics")), {"DTSTART", "DTEND"}),
        (std::vector<std::string>{"DTSTART;VALUE=DATE:20250501", "DTEND;VALUE=DATE:20250502"}));

    // A long title is folded without cutting a character in two.
    StoreNewEvent folded = timed;
    // Fourteen characters eight times over, at three bytes each, make 336 bytes, far beyond the 75
    // of one iCalendar line. The comma and the semicolon at the end need escaping in a text value.
    // The title must read back unchanged through a fresh store.
    folded.title =
        QString(QStringLiteral("가나다라마바사아자차카타파하")).repeated(8) + u',' + u';';
    const StoreResult<QString> longTitle =
        store.add(QStringLiteral("work/team"), folded, seoul, now);
    ASSERT_TRUE(longTitle.ok());
    IcsEventStore fresh(folder.root());
    const std::optional<StoreEvent> read = fresh.item(longTitle.value(), seoul);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fields->title, folded.title);

    StoreNewEvent weekly = timed;
    StoreRecurrenceRule rule;
    rule.frequency = StoreFrequency::weekly;
    rule.interval = 2;
    // Each pair is an ordinal and a weekday counted from Sunday as 1. {0, 5} is every Thursday,
    // written TH, and {-1, 6} is the last Friday, written -1FR.
    rule.daysOfWeek = {{0, 5}, {-1, 6}};
    rule.occurrenceCount = 3;
    weekly.rules = {rule};
    const StoreResult<QString> series = store.add(QStringLiteral("work/team"), weekly, seoul, now);
    ASSERT_TRUE(series.ok());
    EXPECT_EQ(libicalLines(folder.path(series.value() + QStringLiteral(".ics")), {"RRULE"}),
              std::vector<std::string>{"RRULE:FREQ=WEEKLY;COUNT=3;INTERVAL=2;BYDAY=TH,-1FR"});
}

TEST_F(StoreWrites, RefusesWhatItCannotWrite) {
    IcsEventStore store(folder.root());
    StoreNewEvent event;
    event.times = {utc("2025-05-01T03:00:00Z"), utc("2025-05-01T02:00:00Z"), false};
    // Captures `event` by reference, so each call tries the event as it stands at that moment. A
    // successful add gives -1.
    const auto code = [&](const QString& calendar) {
        const StoreResult<QString> r = store.add(calendar, event, seoul, now);
        return r.ok() ? qint64(-1) : r.error().code;
    };
    EXPECT_EQ(code(QStringLiteral("work/team")), StoreErrorCode::invalidTimes);
    // From here the times are valid, so that each of the next refusals has the calendar as its one
    // cause. An identifier that leads out of the root is answered like one that names no calendar.
    event.times.end = utc("2025-05-01T04:00:00Z");
    EXPECT_EQ(code(QStringLiteral("personal/holidays")), StoreErrorCode::calendarReadOnly);
    EXPECT_EQ(code(QStringLiteral("work/nowhere")), StoreErrorCode::noCalendar);
    EXPECT_EQ(code(QStringLiteral("../outside")), StoreErrorCode::noCalendar);
    event.times.start = QDateTime();
    EXPECT_EQ(code(QStringLiteral("work/team")), StoreErrorCode::invalidTimes);
    event.times.start = utc("2025-05-01T03:00:00Z");
    // Days of the month run from 1 to 31, or from -1 to -31 counted from the end. These are zero
    // and the first value beyond each limit.
    for (const int day : {0, 32, -32}) {
        StoreRecurrenceRule rule;
        rule.frequency = StoreFrequency::monthly;
        rule.daysOfMonth = {day};
        event.rules = {rule};
        EXPECT_EQ(code(QStringLiteral("work/team")), StoreErrorCode::invalidRule) << day;
    }
    // Nothing of it reached the folder.
    EXPECT_EQ(
        QDir(folder.path(QStringLiteral("work/team"))).entryList(QDir::Files | QDir::Hidden).size(),
        5u);
}

TEST_F(StoreWrites, SavesOneOccurrenceAsAChangedOccurrence) {
    writeCountedSeries();
    IcsEventStore store(folder.root());
    const StoreEvent third =
        find(store, QStringLiteral("personal/home/ten"), "2025-06-04T01:00:00Z");
    StoreEventEdit edit;
    // The third occurrence moves from 10:00 to 14:00 in Seoul, which is 05:00Z.
    edit.times = StoreTimes{utc("2025-06-04T05:00:00Z"), utc("2025-06-04T06:00:00Z"), false};
    edit.title = QStringLiteral("옮김");
    // save() returns an error or nothing, so a false value is success here and in the tests below.
    ASSERT_FALSE(store.save(third, edit, StoreSpan::thisEvent, seoul, now));
    EXPECT_EQ(
        occurrences(QStringLiteral("personal/home/ten"), "2025-06-03T00:00:00Z",
                    "2025-06-05T00:00:00Z"),
        (std::vector<std::string>{"2025-06-03T01:00:00Z/2025-06-03T02:00:00Z 열 번",
                                  "2025-06-04T05:00:00Z/2025-06-04T06:00:00Z detached 옮김"}));
    const QString path = folder.path(QStringLiteral("personal/home/ten.ics"));
    // The series keeps its rule with COUNT=10, since the changed occurrence still counts among the
    // ten. RECURRENCE-ID names the original 10:00 and not the new 14:00; that is how a reader
    // knows which occurrence is replaced. X-KEPT appears twice because the new event is a copy of
    // the series' lines.
    EXPECT_EQ(
        libicalLines(path, {"RECURRENCE-ID", "RRULE", "X-KEPT"}),
        (std::vector<std::string>{"RRULE:FREQ=DAILY;COUNT=10", "X-KEPT:kept",
                                  "RECURRENCE-ID;TZID=Asia/Seoul:20250604T100000", "X-KEPT:kept"}));

    // What libical could not read is not written back as its error notes.
    EXPECT_FALSE(fileBytes(path).contains("X-LIC-ERROR"));

    // Saving the changed occurrence again changes it in place.
    IcsEventStore again(folder.root());
    // The occurrence is now found at its new start. Saving it once more must still leave one
    // RECURRENCE-ID, with the original time; a second event for the same occurrence would make the
    // file ambiguous.
    const StoreEvent moved =
        find(again, QStringLiteral("personal/home/ten"), "2025-06-04T05:00:00Z");
    StoreEventEdit retitle;
    retitle.title = QStringLiteral("다시");
    ASSERT_FALSE(again.save(moved, retitle, StoreSpan::thisEvent, seoul, now));
    EXPECT_EQ(
        libicalLines(path, {"RECURRENCE-ID", "SUMMARY"}),
        (std::vector<std::string>{"SUMMARY:열 번", "RECURRENCE-ID;TZID=Asia/Seoul:20250604T100000",
                                  "SUMMARY:다시"}));
}

// The first parameter's value of each line named `name`, per event, as libical reads the file.
std::vector<std::vector<std::string>> parameterValues(const QString& path, const char* name) {
    std::vector<std::vector<std::string>> out;
    const QByteArray bytes = fileBytes(path);
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    if (!root) return out;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        // Each event gets its own list, even if no line matches, so that the outer size is the
        // number of events.
        std::vector<std::string>& values = out.emplace_back();
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_X_PROPERTY)) {
            icalparameter* a = icalproperty_get_first_parameter(p, ICAL_ANY_PARAMETER);
            // A line without any parameter is passed over. A parameter lost in writing therefore
            // shows as a shorter list, not as a crash on a null pointer.
            if (std::string(icalproperty_get_x_name(p)) == name && a) {
                values.push_back(icalparameter_get_xvalue(a));
            }
        }
    }
    icalcomponent_free(root);
    return out;
}

// A changed occurrence copies the series' lines: parameters that libical alone would write
// otherwise (bytes that are never UTF-8, control characters, a "^" before "n" or "'", a value
// long enough to fold) read back as the file holds them.
TEST_F(StoreWrites, CopiedParametersReadBackAsTheFileHoldsThem) {
    // In parameter values "^^" stands for a caret, "^n" for a line break and "^'" for a double
    // quote. "caret^^n" thus means caret^n; written back with a single caret it would read as a
    // line break. The value with the semicolon and the colon depends on its quotes, as either
    // character would otherwise end it.
    const char* const values[] = {
        "Z\xfcrich",
        "a\x01z",
        "caret^^n",
        "caret^^^'quote",
        "\"semi;colon:\xff\"",
        "\xff\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3"
        "\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3"
        "\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3"
        "\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xff",
    };
    QByteArray event =
        "BEGIN:VEVENT\nUID:ten\nDTSTAMP:20250101T000000Z\n"
        "DTSTART;TZID=Asia/Seoul:20250602T100000\n"
        "DTEND;TZID=Asia/Seoul:20250602T110000\nRRULE:FREQ=DAILY;COUNT=10\nSUMMARY:열 번\n";
    for (const char* value : values) event += QByteArray("X-NOTE;X-P=") + value + ":x\n";
    folder.event(QStringLiteral("personal/home/ten"), event + "END:VEVENT\n");
    const QString path = folder.path(QStringLiteral("personal/home/ten.ics"));
    // The reading before the save is the measure, not the literals above, since libical may
    // already decode carets and quotes when it reads them.
    const std::vector<std::vector<std::string>> before = parameterValues(path, "X-NOTE");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0].size(), std::size(values));

    IcsEventStore store(folder.root());
    StoreEventEdit edit;
    edit.title = QStringLiteral("옮김");
    ASSERT_FALSE(
        store.save(find(store, QStringLiteral("personal/home/ten"), "2025-06-04T01:00:00Z"), edit,
                   StoreSpan::thisEvent, seoul, now));
    // The file now holds two events, the series and the changed occurrence, and both must give
    // what the series gave before: the first was rewritten, the second copied.
    EXPECT_EQ(parameterValues(path, "X-NOTE"),
              (std::vector<std::vector<std::string>>{before[0], before[0]}));
}

TEST_F(StoreWrites, FutureSaveSplitsACountedSeries) {
    writeCountedSeries();
    IcsEventStore store(folder.root());
    // 5 June is the fourth of the ten days, so the split must leave three in the old series and
    // give seven to the new one.
    const StoreEvent fourth =
        find(store, QStringLiteral("personal/home/ten"), "2025-06-05T01:00:00Z");
    StoreEventEdit edit;
    edit.times = StoreTimes{utc("2025-06-05T07:00:00Z"), utc("2025-06-05T08:00:00Z"), false};
    ASSERT_FALSE(store.save(fourth, edit, StoreSpan::futureEvents, seoul, now));

    const QString path = folder.path(QStringLiteral("personal/home/ten.ics"));
    // The old file holds one event with COUNT=3 and its first start untouched. The moved remainder
    // is not in it as a changed occurrence.
    EXPECT_EQ(libicalLines(path, {"RRULE", "DTSTART"}),
              (std::vector<std::string>{"DTSTART;TZID=Asia/Seoul:20250602T100000",
                                        "RRULE:FREQ=DAILY;COUNT=3"}));
    // The whole calendar is read here, because the seven later occurrences no longer belong to the
    // ten.ics file.
    const std::vector<std::string> all = occurrences(
        QStringLiteral("personal/home/"), "2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z");
    ASSERT_EQ(all.size(), 3u + 7u);
    EXPECT_EQ(all[2], "2025-06-04T01:00:00Z/2025-06-04T02:00:00Z 열 번");
    EXPECT_EQ(all[3], "2025-06-05T07:00:00Z/2025-06-05T08:00:00Z 열 번");
    // The last one is still on 11 June, now at 16:00 in Seoul. Giving the new series the old count
    // of ten would have carried it on to 14 June.
    EXPECT_EQ(all[9], "2025-06-11T07:00:00Z/2025-06-11T08:00:00Z 열 번");
}

TEST_F(StoreWrites, RemovesOneFutureAndAll) {
    writeCountedSeries();
    const QString ten = QStringLiteral("personal/home/ten");
    {
        // Each step uses a store of its own, so that it works on the file as the step before left
        // it on disk.
        IcsEventStore store(folder.root());
        ASSERT_FALSE(store.remove(find(store, ten, "2025-06-03T01:00:00Z"), StoreSpan::thisEvent,
                                  seoul, now));
    }
    // Removing one occurrence leaves the rule alone and adds an exception at the occurrence's
    // start, in the zone of the series: 01:00Z is written as 10:00 in Seoul.
    EXPECT_EQ(libicalLines(folder.path(ten + QStringLiteral(".ics")), {"EXDATE"}),
              std::vector<std::string>{"EXDATE;TZID=Asia/Seoul:20250603T100000"});
    {
        IcsEventStore store(folder.root());
        ASSERT_FALSE(store.remove(find(store, ten, "2025-06-06T01:00:00Z"), StoreSpan::futureEvents,
                                  seoul, now));
    }
    // Cutting from 6 June leaves 2 to 5 June, and the exception made for the 3rd still holds, so
    // three are left.
    EXPECT_EQ(occurrences(ten, "2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z"),
              (std::vector<std::string>{"2025-06-02T01:00:00Z/2025-06-02T02:00:00Z 열 번",
                                        "2025-06-04T01:00:00Z/2025-06-04T02:00:00Z 열 번",
                                        "2025-06-05T01:00:00Z/2025-06-05T02:00:00Z 열 번"}));
    {
        IcsEventStore store(folder.root());
        // 2 June is the first occurrence. Nothing would be left before it, so the item's file goes
        // altogether instead of staying behind with an empty series.
        ASSERT_FALSE(store.remove(find(store, ten, "2025-06-02T01:00:00Z"), StoreSpan::futureEvents,
                                  seoul, now));
    }
    EXPECT_FALSE(QFile::exists(folder.path(ten + QStringLiteral(".ics"))));
}

// A copy of the all-day fixture: weekly from 1 January up to 15 January, and 20 January.
TEST_F(StoreWrites, AllDaySeriesKeepDatesOnEveryRoad) {
    const QString w = QStringLiteral("personal/home/w");
    const QString path = folder.path(w + QStringLiteral(".ics"));
    folder.item(w, icsFixture(QStringLiteral("all-day-until-date-and-rdate")));
    {
        IcsEventStore store(folder.root());
        // 7 January 15:00Z is midnight of the 8th in Seoul. The exception must be the plain date
        // 20250108, as the series is written in dates; a UTC date would name the 7th.
        ASSERT_FALSE(
            store.remove(find(store, w, "2025-01-07T15:00:00Z"), StoreSpan::thisEvent, seoul, now));
    }
    {
        IcsEventStore store(folder.root());
        StoreEventEdit edit;
        // Moves the occurrence of 15 January to the 16th. RECURRENCE-ID keeps the 15th, its place
        // in the series, while DTSTART and DTEND show the new day.
        edit.times = StoreTimes{utc("2025-01-15T15:00:00Z"), utc("2025-01-16T15:00:00Z"), true};
        ASSERT_FALSE(store.save(find(store, w, "2025-01-14T15:00:00Z"), edit, StoreSpan::thisEvent,
                                seoul, now));
    }
    EXPECT_EQ(
        libicalLines(path, {"EXDATE", "RECURRENCE-ID", "DTSTART", "DTEND"}),
        (std::vector<std::string>{"DTSTART;VALUE=DATE:20250101", "EXDATE;VALUE=DATE:20250108",
                                  "RECURRENCE-ID;VALUE=DATE:20250115",
                                  "DTSTART;VALUE=DATE:20250116", "DTEND;VALUE=DATE:20250117"}));
    EXPECT_EQ(occurrences(w, "2024-12-01T00:00:00Z", "2025-03-01T00:00:00Z"),
              (std::vector<std::string>{"2024-12-31T15:00:00Z/2025-01-01T15:00:00Z ",
                                        "2025-01-15T15:00:00Z/2025-01-16T15:00:00Z detached ",
                                        "2025-01-19T15:00:00Z/2025-01-20T15:00:00Z "}));

    // The following ones go: the rule ends the day before, the extra date and the changed
    // occurrence with it.
    {
        IcsEventStore store(folder.root());
        // The occurrence is looked up at its moved start, the 16th, but the cut is made at its
        // original date.
        ASSERT_FALSE(store.remove(find(store, w, "2025-01-15T15:00:00Z"), StoreSpan::futureEvents,
                                  seoul, now));
    }
    // UNTIL is the 14th, the day before the original 15 January. Counting from the moved date
    // would give the 15th and bring that occurrence back at its old place once the changed one is
    // gone.
    EXPECT_EQ(libicalLines(path, {"RRULE", "RDATE", "RECURRENCE-ID"}),
              std::vector<std::string>{"RRULE:FREQ=WEEKLY;UNTIL=20250114"});
    EXPECT_EQ(occurrences(w, "2024-12-01T00:00:00Z", "2025-03-01T00:00:00Z"),
              std::vector<std::string>{"2024-12-31T15:00:00Z/2025-01-01T15:00:00Z "});
}

// Copies of the zone fixtures: times are written in the zone the series is written in, the
// file's own zone too, and keep their wall-clock time across the change to summer time.
TEST_F(StoreWrites, TimesStayInTheSeriesZone) {
    const QString office = QStringLiteral("personal/home/o");
    folder.item(office, icsFixture(QStringLiteral("zone-only-the-file-defines")));
    {
        IcsEventStore store(folder.root());
        StoreEventEdit edit;
        // The office series runs at 09:00 local time, which is 08:00Z on 24 March and 07:00Z on
        // the 31st, after the clocks have changed. The new start, 08:00Z, is therefore 10:00 in
        // Office Time. Seoul is passed to save() but does not decide how these times are written.
        edit.times = StoreTimes{utc("2025-03-31T08:00:00Z"), utc("2025-03-31T09:00:00Z"), false};
        ASSERT_FALSE(store.save(find(store, office, "2025-03-31T07:00:00Z"), edit,
                                StoreSpan::thisEvent, seoul, now));
    }
    EXPECT_EQ(
        libicalLines(folder.path(office + QStringLiteral(".ics")), {"RECURRENCE-ID", "DTSTART"}),
        (std::vector<std::string>{"DTSTART;TZID=Office Time:20250324T090000",
                                  "RECURRENCE-ID;TZID=Office Time:20250331T090000",
                                  "DTSTART;TZID=Office Time:20250331T100000"}));
    EXPECT_EQ(occurrences(office, "2025-03-01T00:00:00Z", "2025-05-01T00:00:00Z"),
              (std::vector<std::string>{"2025-03-24T08:00:00Z/2025-03-24T09:00:00Z ",
                                        "2025-03-31T08:00:00Z/2025-03-31T09:00:00Z detached "}));

    const QString berlin = QStringLiteral("personal/home/b");
    folder.item(berlin, icsFixture(QStringLiteral("weekly-across-summer-time")));
    {
        IcsEventStore store(folder.root());
        StoreEventEdit edit;
        edit.title = QStringLiteral("여름");
        ASSERT_FALSE(store.save(find(store, berlin, "2025-03-31T07:00:00Z"), edit,
                                StoreSpan::futureEvents, seoul, now));
    }
    // Only 24 March is left of the old series, so its count drops to one. The later weeks are a
    // new item with the new title.
    EXPECT_EQ(libicalLines(folder.path(berlin + QStringLiteral(".ics")), {"RRULE"}),
              std::vector<std::string>{"RRULE:FREQ=WEEKLY;COUNT=1"});
    // The first two lines are equal because the office item and the Berlin item both have an event
    // at that hour. The new Berlin series stays at 07:00Z on 31 March and 7 April, 09:00 summer
    // time; the detached line is the office's moved occurrence.
    EXPECT_EQ(occurrences(QStringLiteral("personal/home/"), "2025-03-21T00:00:00Z",
                          "2025-04-10T00:00:00Z"),
              (std::vector<std::string>{"2025-03-24T08:00:00Z/2025-03-24T09:00:00Z ",
                                        "2025-03-24T08:00:00Z/2025-03-24T09:00:00Z ",
                                        "2025-03-31T07:00:00Z/2025-03-31T08:00:00Z 여름",
                                        "2025-03-31T08:00:00Z/2025-03-31T09:00:00Z detached ",
                                        "2025-04-07T07:00:00Z/2025-04-07T08:00:00Z 여름"}));
}

// The permission bits and group of a file.
std::pair<mode_t, gid_t> modeOf(const QString& path) {
    struct stat info {};
    // A file that cannot be examined gives mode 0, which none of the expected modes equals, so the
    // comparison fails.
    if (stat(QFile::encodeName(path).constData(), &info) != 0) return {0, 0};
    // The mask 07777 keeps the set-user, set-group and sticky bits besides the nine permission
    // bits. With 0777, a file still carrying 04000 would pass as 0644.
    return {info.st_mode & 07777, info.st_gid};
}

// The process's umask for the life of the object.
class Umask {
public:
    // umask() sets the new mask and returns the former one, which the destructor puts back. The
    // mask belongs to the whole process, not to a thread or a scope.
    explicit Umask(mode_t mask) : before_(umask(mask)) {}
    ~Umask() { umask(before_); }
    // A copy would set the former mask back twice, the first time while the original is still in
    // use.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t before_;
};

// A rewrite keeps the file's group and its read bits, but gives no one else write access and
// keeps no special bit; new files take the umask, whatever the modes of the files beside them.
TEST_F(StoreWrites, FilesKeepTheirReadBitsAndNewOnesTakeTheUmask) {
    writeCountedSeries();
    const QString ten = folder.path(QStringLiteral("personal/home/ten.ics"));
    // Each pair is the mode before and after. 0666 becomes 0664: others lose writing, the group
    // keeps it. 04644, 02640 and 01606 lose their special bit, the last also the write bit of
    // others. The file with 0444 must be saved as well, although its own mode allows no writing,
    // and stay 0444.
    const std::pair<mode_t, mode_t> rewrites[] = {
        {0644, 0644}, {0640, 0640},  {0600, 0600},  {0444, 0444},
        {0666, 0664}, {04644, 0644}, {02640, 0640}, {01606, 0604},
    };
    for (const auto& [mode, after] : rewrites) {
        ASSERT_EQ(chmod(QFile::encodeName(ten).constData(), mode), 0);
        const gid_t group = modeOf(ten).second;
        IcsEventStore store(folder.root());
        StoreEventEdit edit;
        // The mode in octal serves as a title that differs in each round, so that every save has
        // something to write. Saving from the first occurrence on rewrites the whole series in the
        // same file.
        edit.title = QString::number(mode, 8);
        ASSERT_FALSE(
            store.save(find(store, QStringLiteral("personal/home/ten"), "2025-06-02T01:00:00Z"),
                       edit, StoreSpan::futureEvents, seoul, now));
        EXPECT_EQ(modeOf(ten), std::pair(after, group)) << std::oct << mode;
    }

    // A file open to everyone beside them changes nothing.
    const QString home = folder.path(QStringLiteral("personal/home"));
    for (const QString& name : QDir(home).entryList({QStringLiteral("*.ics")}, QDir::Files)) {
        ASSERT_EQ(chmod(QFile::encodeName(home + u'/' + name).constData(), 0666), 0);
    }
    // A calendar without any item has no file whose mode could be copied, so it is tried beside
    // one full of 0666 files. Both must give the same result.
    folder.calendar(QStringLiteral("personal/empty"), QStringLiteral("빈 달력"));
    IcsEventStore store(folder.root());
    StoreNewEvent event;
    event.title = QStringLiteral("새 일정");
    event.times = {utc("2025-05-01T03:00:00Z"), utc("2025-05-01T04:00:00Z"), false};
    // The expected mode is 0666 without the bits of the mask: 022 gives 0644, 027 gives 0640 and
    // 077 gives 0600.
    for (const auto& [mask, mode] :
         {std::pair{mode_t(022), mode_t(0644)}, std::pair{mode_t(027), mode_t(0640)},
          std::pair{mode_t(077), mode_t(0600)}}) {
        // Lives for one turn of the loop, so the former mask is back before the next one is set.
        const Umask umask(mask);
        for (const QString& calendar :
             {QStringLiteral("personal/home"), QStringLiteral("personal/empty")}) {
            const StoreResult<QString> added = store.add(calendar, event, seoul, now);
            ASSERT_TRUE(added.ok());
            EXPECT_EQ(modeOf(folder.path(added.value() + QStringLiteral(".ics"))).first, mode)
                << calendar.toStdString() << " " << std::oct << mask;
        }
    }
}

// An item moved to another calendar keeps its mode, as a rewrite does, not the umask's.
TEST_F(StoreWrites, AMovedItemKeepsItsMode) {
    writeCountedSeries();
    folder.calendar(QStringLiteral("personal/empty"), QStringLiteral("빈 달력"));
    // Under this mask a newly made file would get 0644. None of the modes below is 0644, so a move
    // that forgot the item's own mode would show.
    const Umask umask(022);
    // One file travels back and forth, so each row must start in the calendar where the row before
    // ended.
    const std::tuple<const char*, const char*, mode_t> moves[] = {
        {"personal/home", "personal/empty", 0600},
        {"personal/empty", "personal/home", 0640},
        {"personal/home", "personal/empty", 0444},
    };
    for (const auto& [from, to, mode] : moves) {
        const QString was = folder.path(QString::fromLatin1(from) + QStringLiteral("/ten.ics"));
        ASSERT_EQ(chmod(QFile::encodeName(was).constData(), mode), 0);
        const gid_t group = modeOf(was).second;
        IcsEventStore store(folder.root());
        StoreEventEdit edit;
        edit.calendarID = QString::fromLatin1(to);
        ASSERT_FALSE(store.save(
            find(store, QString::fromLatin1(from) + QStringLiteral("/ten"), "2025-06-02T01:00:00Z"),
            edit, StoreSpan::futureEvents, seoul, now));
        // The move must not leave the item behind in its old calendar, or it would show twice.
        EXPECT_FALSE(QFile::exists(was));
        EXPECT_EQ(modeOf(folder.path(QString::fromLatin1(to) + QStringLiteral("/ten.ics"))),
                  std::pair(mode, group))
            << to << " " << std::oct << mode;
    }
}

TEST_F(StoreWrites, RefusesAFileChangedSinceItWasRead) {
    IcsEventStore store(folder.root());
    const StoreEvent trip =
        find(store, QStringLiteral("personal/home/trip"), "2025-03-09T15:00:00Z");
    // The two place names have the same number of bytes, so the edit below leaves the file's size
    // unchanged, and size alone would not reveal it.
    const QString path = folder.path(QStringLiteral("personal/home/trip.ics"));
    // Another program rewrites the file in place after the store read it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("sh"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("sed -i 's/제주 여행/부산 여행/' \"$0\""), path}),
              0);
    const QByteArray theirs = fileBytes(path);
    StoreEventEdit edit;
    edit.title = QStringLiteral("내 것");
    const std::optional<StoreError> error =
        store.save(trip, edit, StoreSpan::thisEvent, seoul, now);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, StoreErrorCode::changedSinceRead);
    // The refused save must not count as a fresh reading of the file: the same `trip`, taken
    // before the change, is refused again here. The other program's bytes stay as they are.
    EXPECT_EQ(store.remove(trip, StoreSpan::thisEvent, seoul, now)->code,
              StoreErrorCode::changedSinceRead);
    EXPECT_EQ(fileBytes(path), theirs);
}

// A process that is killed while it writes (here by the file-size limit, mid-write) and a
// write that finds no room leave every file as it was and readable.
TEST_F(StoreWrites, AWriteCutShortLeavesTheFileAsItWas) {
    const QString folderPath = folder.path(QStringLiteral("personal/home"));
    const QByteArray path =
        QFile::encodeName(folder.path(QStringLiteral("personal/home/trip.ics")));
    const std::map<QString, QByteArray> before = folderBytes(folderPath);
    struct stat info {};
    ASSERT_EQ(lstat(path.constData(), &info), 0);
    // The signature and the bytes describe the file as it is right now, so that neither write
    // below can be turned away as changed since it was read, before it reaches the limit.
    const ReadItemFile read{signatureOf(info), before.at(QStringLiteral("trip.ics"))};
    StoreResult<ItemFolder> opened =
        ItemFolder::open(QFile::encodeName(folder.root()), "personal/home");
    ASSERT_TRUE(opened.ok());
    const ItemFolder& home = opened.value();
    // Four times the limit of 64 KiB set in the children, so that the write is cut in the middle
    // and not at its start.
    const QByteArray large(256 * 1024, 'x');

    // The limit is set in a child, because it holds for the whole process and its signal would end
    // the test run. The folder opened above is inherited by the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);  // SIGXFSZ ends the process inside write()
        (void)replaceItemFile(home, "trip.ics", read, large);
        // Reached only if the write was not cut short; the parent then finds a normal exit and
        // fails. _exit() leaves without running the test program's own exit handlers in the child.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // The killed writer's temporary file is hidden from every reader; the item is unchanged.
    std::map<QString, QByteArray> after = folderBytes(folderPath);
    // erase() returns the iterator that follows the erased entry, so the loop advances in just one
    // of the two branches.
    for (auto it = after.begin(); it != after.end();) {
        it = it->first.startsWith(u'.') ? after.erase(it) : std::next(it);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(occurrences(QStringLiteral("personal/home/trip"), "2025-03-01T00:00:00Z",
                          "2025-04-01T00:00:00Z"),
              std::vector<std::string>{"2025-03-09T15:00:00Z/2025-03-12T15:00:00Z 제주 여행"});

    // No room: the write fails, cleans up after itself, and the file stays.
    const pid_t full = fork();
    ASSERT_GE(full, 0);
    if (full == 0) {
        signal(SIGXFSZ, SIG_IGN);  // write() now fails with EFBIG, as on a full disk
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The caller must learn the system's own error: the domain for errno values, with the code
        // EFBIG.
        const std::optional<StoreError> error = replaceItemFile(home, "trip.ics", read, large);
        // A failed gtest check in the child would not reach the parent, so the result is passed on
        // as the exit status: 0 for the expected error, 1 for anything else, success included.
        _exit(error && error->domain == posixErrorDomain && error->code == EFBIG ? 0 : 1);
    }
    ASSERT_EQ(waitpid(full, &status, 0), full);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    after = folderBytes(folderPath);
    for (auto it = after.begin(); it != after.end();) {
        it = it->first.startsWith(u'.') && !before.contains(it->first) &&
                     it->second.size() == 64 * 1024
                 ? after.erase(it)  // the killed writer's leftover, from above
                 : std::next(it);
    }
    EXPECT_EQ(after, before);

    // A new file never takes the place of one that is there.
    const std::optional<StoreError> taken = createItemFile(home, "trip.ics", "BEGIN:VCALENDAR\r\n");
    ASSERT_TRUE(taken);
    // An existing name is reported as EEXIST, and the item keeps its bytes. An add that happens to
    // meet a name in use therefore cannot overwrite another event.
    EXPECT_EQ(taken->code, EEXIST);
    EXPECT_EQ(fileBytes(QFile::decodeName(path)), before.at(QStringLiteral("trip.ics")));
}

}  // namespace
}  // namespace velmoran::platform
