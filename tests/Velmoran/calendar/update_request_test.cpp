// Update and delete requests: the change check, the changed field names and the blocked
// future span.
#include <gtest/gtest.h>

#include "TestInstants.h"
#include "calendar/UpdateEventRequest.h"

namespace velmoran {
namespace {

using testsupport::utc;

// An occurrence on 2 June of a series that began on 1 June. It is therefore a later occurrence,
// which the future-span tests below rely on. The series start is set, so a case can take it away.
EventDetail openedDetail() {
    EventDetail d;
    d.event.itemID = QStringLiteral("a/b/c");
    d.event.id = QStringLiteral("a/b/c-1");
    d.event.title = QStringLiteral("Title");
    d.event.start = utc("2025-06-02T01:00:00Z");
    d.event.end = utc("2025-06-02T02:00:00Z");
    d.event.isRecurring = true;
    d.event.occurrenceDate = d.event.start;
    d.seriesStart = utc("2025-06-01T01:00:00Z");
    return d;
}

// Each case edits its own request and its own copy of what was found, then states whether the
// check should report a change. A field the request leaves alone may differ without counting.
TEST(UpdateRequestCheck, ComparesWhatTheRequestGuards) {
    const UpdateEventRequest base = UpdateEventRequest::make(openedDetail(), MoveSpan::thisEvent);
    struct Case {
        const char* name;
        std::function<void(UpdateEventRequest&, UpdateRequestCheck::Found&)> change;
        bool changed;
    };
    // Titles compare with case. Times have a tolerance of just under one second in either
    // direction: 900 ms passes, while 1000 ms later or earlier counts as a change.
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&) {}, false},
        {"title case", [](auto&, auto& f) { f.title = QStringLiteral("title"); }, true},
        {"start 0.9 s", [](auto&, auto& f) { f.start = f.start.addMSecs(900); }, false},
        {"start 1.0 s", [](auto&, auto& f) { f.start = f.start.addMSecs(1000); }, true},
        {"end 1.0 s", [](auto&, auto& f) { f.end = f.end.addMSecs(-1000); }, true},
        {"all day", [](auto&, auto& f) { f.isAllDay = true; }, true},
        {"rule",
         [](auto&, auto& f) {
             f.recurrence = EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("x"));
         },
         true},
        {"location unguarded", [](auto&, auto& f) { f.location = QStringLiteral("x"); }, false},
        {"absent location is empty",
         [](auto& r, auto& f) {
             // Setting a location puts it under the check. The opened null string and the missing
             // found value then count as the same.
             r.location = QStringLiteral("new");
             r.opened.location = QString();
             f.location.reset();
         },
         false},
        {"absent url is not a url",
         [](auto& r, auto& f) {
             // Clearing the link guards it just as setting one would. The opened link is gone from
             // the found values, so this is a change.
             r.clearsURL = true;
             r.opened.url = QUrl(QStringLiteral("https://x"));
             f.url.reset();
         },
         true},
        {"notes guarded",
         [](auto& r, auto& f) {
             // Even an empty text guards the notes, since assigning it means the request will
             // write them.
             r.notes = QString();
             f.notes = QStringLiteral("n");
         },
         true},
        {"series start ignored for one", [](auto&, auto& f) { f.seriesStart.reset(); }, false},
        {"series start counts for future",
         [](auto& r, auto& f) {
             // The same missing series start passed in the case before. It matters once the span
             // reaches later events.
             r.span = MoveSpan::futureEvents;
             f.seriesStart.reset();
         },
         true},
    };
    for (const Case& c : cases) {
        UpdateEventRequest request = base;
        UpdateRequestCheck::Found found = base.opened;
        c.change(request, found);
        EXPECT_EQ(UpdateRequestCheck::changedElsewhere(request, found), c.changed) << c.name;
    }
    // A delete never looks at location, link or notes.
    const DeleteEventRequest deletion(openedDetail(), MoveSpan::thisEvent);
    // Starts equal to the opened values, so location and notes are the only differences the check
    // could report.
    UpdateRequestCheck::Found found = deletion.opened;
    found.location = QStringLiteral("x");
    found.notes = QStringLiteral("y");
    EXPECT_FALSE(UpdateRequestCheck::changedElsewhere(deletion.asUpdate(), found));
}

TEST(UpdateEventRequest, ChangedFieldNames) {
    UpdateEventRequest r = UpdateEventRequest::make(openedDetail(), MoveSpan::thisEvent);
    // Both ends move by 1800 s, from 01:00 to 01:30 and from 02:00 to 02:30. The title is listed
    // below although it equals the opened one: being set is enough.
    r.times = EventTimes::timed(r.opened.start.addSecs(1800), r.opened.end.addSecs(1800));
    r.title = r.opened.title;
    EXPECT_EQ(r.changedFieldNames(), (QStringList{"title", "start", "end"}));

    UpdateEventRequest allDay = UpdateEventRequest::make(openedDetail(), MoveSpan::thisEvent);
    allDay.opened.isAllDay = true;
    // The extra second on the end is not reported between all-day times, but the same second is
    // reported once the times are timed.
    allDay.times = EventTimes::allDay(allDay.opened.start, allDay.opened.end.addSecs(1));
    EXPECT_TRUE(allDay.changedFieldNames().isEmpty());
    allDay.times = EventTimes::timed(allDay.opened.start, allDay.opened.end.addSecs(1));
    EXPECT_EQ(allDay.changedFieldNames(), (QStringList{"allDay", "end"}));

    UpdateEventRequest rule = UpdateEventRequest::make(openedDetail(), MoveSpan::thisEvent);
    rule.ruleChange = RuleChange::remove();
    rule.clearsURL = true;
    rule.calendarID = QStringLiteral("x");
    // The names come in a fixed order, not in the order the fields were set above.
    EXPECT_EQ(rule.changedFieldNames(), (QStringList{"calendar", "url", "rule"}));
    rule.recountsOnly = true;
    EXPECT_EQ(rule.changedFieldNames().last(), QStringLiteral("count"));
}

// One detail is altered step by step, so each expectation depends on the edits before it.
TEST(EventDetail, FutureSpanBlocked) {
    EventDetail d = openedDetail();
    d.endsByCount = true;
    d.recurrence = EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("f=0"));
    EXPECT_TRUE(EventDetail::futureSpanBlocked(d));  // a later occurrence
    d.seriesStart = d.event.start.addMSecs(500);
    EXPECT_FALSE(EventDetail::futureSpanBlocked(d));  // the first, within a second
    // Without a series start the event cannot be shown to be the first, so the span stays blocked.
    d.seriesStart.reset();
    EXPECT_TRUE(EventDetail::futureSpanBlocked(d));
    // A rule that can be represented lifts the block, even with the count flag set and no series
    // start.
    d.recurrence = EventDetail::Recurrence::makeRule({});
    EXPECT_FALSE(EventDetail::futureSpanBlocked(d));
    d.event.isRecurring = false;
    EXPECT_FALSE(EventDetail::futureSpanBlocked(d));
    // Not recurring: the delete keeps only this event.
    EXPECT_EQ(DeleteEventRequest(d, MoveSpan::futureEvents).span, MoveSpan::thisEvent);
}

}  // namespace
}  // namespace velmoran
