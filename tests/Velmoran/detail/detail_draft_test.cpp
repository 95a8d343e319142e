// The detail card's edit draft: making it from an opened event, its texts, the changed fields,
// the rule change, the calendar choices, validation and the update request.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <functional>

#include "ClockStyle.h"
#include "TestEvents.h"
#include "ZoneCalendars.h"
#include "detail/DetailDraft.h"

namespace velmoran {
namespace {

using Frequency = InputRecurrence::Frequency;
using Field = DetailRow;

const Calendar& seoul() { return testsupport::seoulZone(); }

using testsupport::at;

// The calendar "work" and the organizer flag matter to later tests: calendar choices start from
// the event's own calendar, and the attendee question depends on the organizer.
EventDetail timedDetail(const QDateTime& start, const QDateTime& end) {
    EventDetail detail;
    detail.event.id = QStringLiteral("e1");
    detail.event.itemID = QStringLiteral("item-1");
    detail.event.title = QStringLiteral("회의");
    detail.event.start = start;
    detail.event.end = end;
    detail.event.calendarID = QStringLiteral("work");
    detail.event.isOrganizer = true;
    return detail;
}

// Passes the end through as given, so a test can try both a closing midnight and a last second.
EventDetail allDayDetail(const QDateTime& start, const QDateTime& end) {
    EventDetail detail = timedDetail(start, end);
    detail.event.isAllDay = true;
    return detail;
}

// The fourth occurrence of a daily series of `count` from 1 March 2025, 10:00.
EventDetail seriesDetail(int occurrence, int count) {
    const QDateTime seriesStart = at(2025, 3, 1, 10);
    // Occurrences count from 1: the first falls on the series start and the fourth on 4 March at
    // 10:00.
    const QDateTime start = seriesStart.addDays(occurrence - 1);
    EventDetail detail = timedDetail(start, start.addSecs(3600));
    detail.event.isRecurring = true;
    detail.event.occurrenceDate = start;
    InputRecurrence rule;
    // Only the count is set. The frequency and interval come from the defaults, which must mean
    // every day for the dates above to fit the rule.
    rule.count = count;
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    detail.seriesStart = seriesStart;
    detail.endsByCount = true;
    return detail;
}

// The draft stores an all-day end as the midnight after the last day. An end at 23:59:59 on the
// 6th and one at 00:00 on the 7th therefore give equal times.
TEST(DetailDraft, AllDayEndsGiveTheSameTimes) {
    const DetailDraft midnight(allDayDetail(at(2025, 3, 5), at(2025, 3, 7)), seoul());
    const DetailDraft lastSecond(allDayDetail(at(2025, 3, 5), at(2025, 3, 6, 23, 59, 59)), seoul());
    const EventTimes expected = EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 7));
    EXPECT_EQ(midnight.values.times, expected);
    EXPECT_EQ(lastSecond.values.times, expected);
    // An end equal to the start is widened to one whole day.
    const DetailDraft tooShort(allDayDetail(at(2025, 3, 5), at(2025, 3, 5)), seoul());
    EXPECT_EQ(tooShort.values.times, EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 6)));
    EXPECT_EQ(midnight.timedBeforeAllDay, std::nullopt);
    // The text names the last day included, so a stored end of the 7th reads as the 6th.
    EXPECT_EQ(midnight.dateText, QStringLiteral("3월 5일 (수) – 6일 (목)"));
}

TEST(DetailDraft, OpenedValuesAndTexts) {
    EventDetail detail = timedDetail(at(2027, 5, 3, 10), at(2027, 5, 3, 11, 30));
    detail.location = QStringLiteral("2층");
    detail.url = QUrl(QStringLiteral("https://example.org/a"));
    DetailDraft draft(detail, seoul());
    EXPECT_EQ(draft.values.location, QStringLiteral("2층"));
    EXPECT_EQ(draft.values.url, QStringLiteral("https://example.org/a"));
    EXPECT_EQ(draft.values.notes, QString());
    // A timed event starts with its opened times kept here; an event opened as all-day has none.
    EXPECT_EQ(draft.timedBeforeAllDay, draft.values.times);
    EXPECT_EQ(draft.dateText, QStringLiteral("5월 3일 (월)"));
    // The opened text carries no year. Refreshing against a day in 2026 adds one, because the
    // event lies in 2027.
    draft.refreshTimeTexts(seoul(), at(2026, 1, 1));
    EXPECT_EQ(draft.dateText, QStringLiteral("2027년 5월 3일 (월)"));
    ASSERT_TRUE(draft.recurrence);
    // An event without recurrence still gets an editor, set to no repetition, so the user can add
    // a rule.
    EXPECT_EQ(draft.recurrence->choice, RecurrenceEditor::Choice::none);
}

TEST(DetailDraft, OpenedTimesReadInTheClockStyle) {
    const struct {
        bool uses24Hour;
        const char* start;
        const char* end;
    } cases[] = {{true, "10:00", "11:30"}, {false, "오전 10:00", "오전 11:30"}};
    for (const auto& c : cases) {
        // Must exist before the draft is built, since the constructor already writes the time
        // texts in the current style.
        const testsupport::ClockStyle style(c.uses24Hour);
        const DetailDraft draft(timedDetail(at(2027, 5, 3, 10), at(2027, 5, 3, 11, 30)), seoul());
        EXPECT_EQ(draft.startText, QString::fromUtf8(c.start)) << c.uses24Hour;
        EXPECT_EQ(draft.endText, QString::fromUtf8(c.end)) << c.uses24Hour;
    }
}

TEST(DetailDraft, RecurrenceEditorAndRemainingCount) {
    struct Case {
        int occurrence;
        int count;
        int expected;
    };
    // The remaining count includes the opened occurrence: count - occurrence + 1, so 3 of 10 gives
    // 10 - 3 + 1 = 8. Occurrence 12 of 10 would give -1 and is held at 1. The 6000th of 7000 gives
    // 1001, so long series are counted in full.
    const Case cases[] = {{3, 10, 8}, {1, 10, 10}, {4, 10, 7}, {12, 10, 1}, {6000, 7000, 1001}};
    for (const Case& c : cases) {
        const EventDetail detail = seriesDetail(c.occurrence, c.count);
        EXPECT_EQ(DetailDraft::remainingCount(detail, seoul()), c.expected) << c.occurrence;
        const std::optional<RecurrenceEditor> editor =
            DetailDraft::recurrenceEditor(detail, seoul());
        ASSERT_TRUE(editor);
        // The editor shows what remains, not the rule's total. Its base holds the same number, so
        // an untouched editor does not differ from its starting point.
        EXPECT_EQ(editor->end, RecurrenceEditor::End::afterCount(c.expected));
        EXPECT_EQ(editor->base->count, c.expected);
        EXPECT_FALSE(editor->touched);
    }

    // A rule that cannot be represented yields no editor, so nothing can be edited over it.
    EventDetail unrepresentable = seriesDetail(2, 10);
    unrepresentable.recurrence = EventDetail::Recurrence::makeUnrepresentable("RRULE:FREQ=HOURLY");
    EXPECT_EQ(DetailDraft::recurrenceEditor(unrepresentable, seoul()), std::nullopt);
    // An empty recurrence on a plain event gives an editor with no repetition. Here the event
    // belongs to a series, so the rule is unknown rather than absent and no editor is made.
    EventDetail ruleMissing = seriesDetail(2, 10);
    ruleMissing.recurrence = EventDetail::Recurrence();
    EXPECT_EQ(DetailDraft::recurrenceEditor(ruleMissing, seoul()), std::nullopt);
    // The rule decides, not the flag: endsByCount is still true here, but without a count in the
    // rule there is nothing to subtract from.
    EventDetail uncounted = seriesDetail(2, 10);
    uncounted.recurrence = EventDetail::Recurrence::makeRule(InputRecurrence{});
    EXPECT_EQ(DetailDraft::remainingCount(uncounted, seoul()), std::nullopt);
}

// Compares edited values with the opened ones and reports card rows, not single values. The cases
// point at the two details above them, which must stay alive while the cases run.
TEST(DetailDraft, ChangedFields) {
    const EventDetail timed = timedDetail(at(2025, 5, 3, 10), at(2025, 5, 3, 11));
    const EventDetail allDay = allDayDetail(at(2025, 5, 3), at(2025, 5, 4));
    struct Case {
        const char* name;
        const EventDetail* detail;
        std::function<void(DetailDraft::Values&)> edit;
        std::set<Field> expected;
    };
    // Spaces around a title or a link are ignored, but a single space in the location counts. A
    // move by whole days touches only the date row, and a new hour on the same day only the time
    // row. Going to all-day reports that row alone, while leaving it also reports the time,
    // because hours now exist where there were none.
    const std::vector<Case> cases{
        {"nothing", &timed, [](DetailDraft::Values&) {}, {}},
        {"title spaces", &timed, [](auto& v) { v.title = QStringLiteral("  회의 \n"); }, {}},
        {"title", &timed, [](auto& v) { v.title = QStringLiteral("회의록"); }, {Field::title}},
        {"location space",
         &timed,
         [](auto& v) { v.location = QStringLiteral(" "); },
         {Field::location}},
        {"url spaces", &timed, [](auto& v) { v.url = QStringLiteral(" "); }, {}},
        {"notes", &timed, [](auto& v) { v.notes = QStringLiteral("메모"); }, {Field::note}},
        {"calendar",
         &timed,
         [](auto& v) { v.calendarID = QStringLiteral("home"); },
         {Field::calendar}},
        {"whole days",
         &timed,
         [](auto& v) { v.times = EventTimes::timed(at(2025, 5, 5, 10), at(2025, 5, 5, 11)); },
         {Field::date}},
        {"hour",
         &timed,
         [](auto& v) { v.times = EventTimes::timed(at(2025, 5, 3, 12), at(2025, 5, 3, 13)); },
         {Field::time}},
        {"seconds",
         &timed,
         [](auto& v) {
             // Both ends move by 30 seconds within the same minute, which is not a change:
             // 10:00:30 still counts as 10:00.
             v.times = EventTimes::timed(at(2025, 5, 3, 10, 0, 30), at(2025, 5, 3, 11, 0, 30));
         },
         {}},
        {"timed to all-day",
         &timed,
         [](auto& v) { v.times = EventTimes::allDay(at(2025, 5, 3), at(2025, 5, 4)); },
         {Field::allDay}},
        {"all-day to timed",
         &allDay,
         [](auto& v) { v.times = EventTimes::timed(at(2025, 5, 3, 9), at(2025, 5, 3, 10)); },
         {Field::allDay, Field::time}},
    };
    for (const Case& c : cases) {
        // Each case gets a new draft, so edits do not carry over.
        DetailDraft draft(*c.detail, seoul());
        c.edit(draft.values);
        EXPECT_EQ(draft.changedFields(seoul()), c.expected) << c.name;
    }
}

TEST(DetailDraft, RuleChange) {
    const EventDetail single = timedDetail(at(2025, 3, 4, 10), at(2025, 3, 4, 11));
    DetailDraft draft(single, seoul());
    EXPECT_EQ(draft.ruleChange(seoul()), std::nullopt);
    draft.recurrence->setChoice(RecurrenceEditor::Choice::daily);
    // Stops the test before the next line dereferences a missing rule change.
    ASSERT_TRUE(draft.ruleChange(seoul()));
    EXPECT_EQ(draft.ruleChange(seoul())->kind(), RuleChange::Kind::set);
    EXPECT_TRUE(draft.changedFields(seoul()).contains(Field::recurrence));

    // A weekly rule without weekdays against the editor naming the start's weekday.
    EventDetail weekly = single;
    // The start, 4 March 2025, is a Tuesday. A weekly rule without weekdays means the same as one
    // naming Tuesday, so the two must not count as different.
    InputRecurrence rule;
    rule.frequency = Frequency::weekly;
    weekly.recurrence = EventDetail::Recurrence::makeRule(rule);
    DetailDraft same(weekly, seoul());
    // Set by hand without altering a choice: being touched is not enough for a rule change, as the
    // rules themselves are compared.
    same.recurrence->touched = true;
    EXPECT_EQ(same.ruleChange(seoul()), std::nullopt);
    // Choosing no repetition removes an existing rule. On the single event above, the same choice
    // gives no change at all.
    same.recurrence->setChoice(RecurrenceEditor::Choice::none);
    EXPECT_EQ(same.ruleChange(seoul()), RuleChange::remove());
}

TEST(DetailDraft, RuleChangeEquality) {
    InputRecurrence a;
    a.frequency = Frequency::weekly;
    a.weekdays = {2, 4};
    InputRecurrence b = a;
    b.weekdays = {4, 2};
    EXPECT_EQ(RuleChange::remove(), RuleChange::remove());
    // Weekdays compare as a sequence, so 2, 4 and 4, 2 are unequal although they name the same
    // days.
    EXPECT_NE(RuleChange::set(a), RuleChange::set(b));
    EXPECT_EQ(RuleChange::set(a), RuleChange::set(a));
}

// Source and read-only state are what the choices filter on, so each calendar below spells them
// out.
CalendarInfo calendarInfo(const char* id, const char* source, bool readOnly = false) {
    return testsupport::makeCalendar({.id = QString::fromLatin1(id),
                                      .title = QString::fromLatin1(id),
                                      .sourceID = QString::fromLatin1(source),
                                      .readOnly = readOnly});
}

// Keeps the order, so the expectations check the order of the choices as well as their content.
std::vector<QString> ids(const std::vector<CalendarInfo>& calendars) {
    std::vector<QString> out;
    for (const CalendarInfo& c : calendars) out.push_back(c.id);
    return out;
}

TEST(DetailDraft, CalendarChoices) {
    const std::vector<CalendarInfo> calendars{
        calendarInfo("home", "a"), calendarInfo("other", "b"), calendarInfo("work", "a"),
        calendarInfo("holidays", "a", true), calendarInfo("team", "a")};
    const EventDetail single = timedDetail(at(2025, 3, 4, 10), at(2025, 3, 4, 11));
    // The event sits in "work" of source a. "other" drops out for its source and "holidays" for
    // being read-only; the rest keep their listed order.
    EXPECT_EQ(ids(DetailDraft::calendarChoices(single, calendars)),
              (std::vector<QString>{"home", "work", "team"}));
    // A series occurrence with an attendee may only stay where it is, so its own calendar is the
    // single choice.
    EventDetail withAttendees = seriesDetail(2, 10);
    withAttendees.attendees.push_back({});
    EXPECT_EQ(ids(DetailDraft::calendarChoices(withAttendees, calendars)),
              std::vector<QString>{"work"});
    EventDetail elsewhere = single;
    // The event's calendar is not in the list, so there is no source to match and nothing is
    // offered.
    elsewhere.event.calendarID = QStringLiteral("gone");
    EXPECT_TRUE(DetailDraft::calendarChoices(elsewhere, calendars).empty());
}

TEST(DetailDraftLink, ParseLink) {
    using Kind = DetailDraft::LinkReading::Kind;
    struct Case {
        const char* text;
        Kind kind;
        const char* url;
    };
    // Blank text is a reading of its own, apart from invalid, because it stands for having no
    // link. A link needs an http or https scheme in any case and a host, with no space inside.
    // Outer spaces are trimmed, and scheme and host come back in lower case.
    const Case cases[] = {
        {"", Kind::empty, ""},
        {"  \n", Kind::empty, ""},
        {"  https://example.org/a?b=1 ", Kind::link, "https://example.org/a?b=1"},
        {"HTTP://Example.org", Kind::link, "http://example.org"},
        {"example.org", Kind::invalid, ""},
        {"ftp://example.org", Kind::invalid, ""},
        {"mailto:a@example.org", Kind::invalid, ""},
        {"http://", Kind::invalid, ""},
        {"https:///path", Kind::invalid, ""},
        {"http://exa mple.org", Kind::invalid, ""},
    };
    for (const Case& c : cases) {
        const DetailDraft::LinkReading reading = DetailDraft::parseLink(QString::fromUtf8(c.text));
        EXPECT_EQ(reading.kind, c.kind) << c.text;
        if (c.kind == Kind::link) {
            EXPECT_EQ(reading.url.toString(), QString::fromLatin1(c.url)) << c.text;
        }
    }
}

TEST(DetailDraft, WarningsAndTheBlockingField) {
    DetailDraft draft(timedDetail(at(2025, 3, 4, 10), at(2025, 3, 4, 11)), seoul());
    draft.values.title = QStringLiteral("   ");
    // A blank title blocks at once, but its warning waits until a save has been attempted, so the
    // user is not warned while still typing.
    EXPECT_EQ(DetailDraft::firstInvalidField(draft), Field::title);
    EXPECT_TRUE(DetailDraft::fieldWarnings(draft).empty());
    draft.attemptedSave = true;
    EXPECT_EQ(DetailDraft::fieldWarnings(draft).at(Field::title),
              QStringLiteral("제목을 비울 수 없어요."));

    draft.values.title = QStringLiteral("회의");
    // Start and end texts both belong to the time row, so either one being unreadable marks that
    // row.
    draft.unreadable = {DetailDraft::startKey};
    EXPECT_EQ(DetailDraft::firstInvalidField(draft), Field::time);
    EXPECT_EQ(DetailDraft::fieldWarnings(draft).at(Field::time), QStringLiteral("읽지 못했어요"));
    // With the date and the end both unreadable, the date is reported first.
    draft.unreadable = {DetailDraft::dateKey, DetailDraft::endKey};
    EXPECT_EQ(DetailDraft::firstInvalidField(draft), Field::date);

    // Cleared so that the link is the only field left to complain about.
    draft.unreadable.clear();
    draft.values.url = QStringLiteral("example.org");
    EXPECT_EQ(DetailDraft::firstInvalidField(draft), Field::url);
    EXPECT_EQ(DetailDraft::fieldWarnings(draft).at(Field::url),
              QStringLiteral("http나 https로 시작하는 주소만 넣을 수 있어요."));
    // An invalid draft gives no request. An unchanged draft gives none either, so a caller needs
    // firstInvalidField to tell the two apart.
    EXPECT_EQ(DetailDraft::updateRequest(draft, timedDetail(at(2025, 3, 4, 10), at(2025, 3, 4, 11)),
                                         seoul(), MoveSpan::thisEvent),
              std::nullopt);
}

TEST(DetailDraft, UpdateRequestCarriesOnlyTheChanges) {
    EventDetail detail = timedDetail(at(2025, 3, 4, 10), at(2025, 3, 4, 11));
    detail.url = QUrl(QStringLiteral("https://example.org"));
    detail.hasStructuredLocation = true;
    DetailDraft draft(detail, seoul());
    // Nothing was edited, so there is nothing to send.
    EXPECT_EQ(DetailDraft::updateRequest(draft, detail, seoul(), MoveSpan::thisEvent),
              std::nullopt);
    draft.values.title = QStringLiteral(" 회의록 ");
    // An emptied link travels as a separate flag, because a request without a URL would just mean
    // the link is untouched.
    draft.values.url = QString();
    // The opened event has a structured location. Replacing the text must also drop that, or it
    // would go on describing the old place.
    draft.values.location = QStringLiteral("3층");
    const std::optional<UpdateEventRequest> request =
        DetailDraft::updateRequest(draft, detail, seoul(), MoveSpan::thisEvent);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->itemID, QStringLiteral("item-1"));
    // The detail sets no occurrence date, so the event's start stands in for it.
    EXPECT_EQ(request->occurrenceDate, detail.event.start);
    // The opened values travel with the request, so that the later check can tell whether the
    // event was changed elsewhere.
    EXPECT_EQ(request->opened, UpdateEventRequest::Opened::from(detail));
    EXPECT_EQ(request->title, QStringLiteral("회의록"));
    EXPECT_EQ(request->times, std::nullopt);
    EXPECT_TRUE(request->clearsURL);
    EXPECT_EQ(request->url, std::nullopt);
    EXPECT_EQ(request->location, QStringLiteral("3층"));
    EXPECT_TRUE(request->clearsStructuredLocation);
    EXPECT_EQ(request->ruleChange, std::nullopt);
    EXPECT_FALSE(DetailDraft::needsAttendeeConfirmation(*request, detail));
}

TEST(DetailDraft, AttendeeConfirmation) {
    EventDetail detail = timedDetail(at(2025, 3, 4, 10), at(2025, 3, 4, 11));
    // A default attendee is enough, since having one at all is what counts here.
    detail.attendees.push_back({});
    DetailDraft draft(detail, seoul());
    draft.values.times = EventTimes::timed(at(2025, 3, 4, 12), at(2025, 3, 4, 13));
    const auto request = DetailDraft::updateRequest(draft, detail, seoul(), MoveSpan::thisEvent);
    ASSERT_TRUE(request && request->times);
    EXPECT_TRUE(DetailDraft::needsAttendeeConfirmation(*request, detail));
    // The request stays the same and only the organizer flag changes, so the question is asked
    // only of the organizer.
    detail.event.isOrganizer = false;
    EXPECT_FALSE(DetailDraft::needsAttendeeConfirmation(*request, detail));
}

// Saving from the fourth of ten onwards covers 10 - 3 = 7 occurrences. The request must carry a
// rule with count 7 although only the title was edited; keeping 10 would make the series longer.
TEST(DetailDraft, FutureSaveRecountsTheSeries) {
    const EventDetail fourth = seriesDetail(4, 10);
    DetailDraft draft(fourth, seoul());
    draft.values.title = QStringLiteral("회의록");
    const auto future = DetailDraft::updateRequest(draft, fourth, seoul(), MoveSpan::futureEvents);
    ASSERT_TRUE(future && future->ruleChange);
    EXPECT_EQ(future->ruleChange->kind(), RuleChange::Kind::set);
    EXPECT_EQ(future->ruleChange->recurrence()->count, 7);
    // Marks the rule change as a recount and not the user's own edit. The original total of 10
    // goes along as the expected size of the series.
    EXPECT_TRUE(future->recountsOnly);
    EXPECT_EQ(future->expectedSeriesTotal, 10);

    // Saving one occurrence leaves the series as it is, so no recount is added.
    const auto thisOnly = DetailDraft::updateRequest(draft, fourth, seoul(), MoveSpan::thisEvent);
    ASSERT_TRUE(thisOnly);
    EXPECT_EQ(thisOnly->ruleChange, std::nullopt);
    EXPECT_FALSE(thisOnly->recountsOnly);

    // From the first occurrence the span is the whole series. All ten remain, so the count already
    // fits and no expected total is needed.
    const EventDetail first = seriesDetail(1, 10);
    DetailDraft firstDraft(first, seoul());
    firstDraft.values.title = QStringLiteral("회의록");
    const auto fromFirst =
        DetailDraft::updateRequest(firstDraft, first, seoul(), MoveSpan::futureEvents);
    ASSERT_TRUE(fromFirst);
    EXPECT_EQ(fromFirst->ruleChange, std::nullopt);
    EXPECT_EQ(fromFirst->expectedSeriesTotal, std::nullopt);
}

TEST(DetailDraft, RecurrenceTexts) {
    InputRecurrence rule;
    rule.endDate = at(2027, 2, 3);
    EventDetail detail = timedDetail(at(2026, 3, 4, 10), at(2026, 3, 4, 11));
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    DetailDraft draft(detail, seoul());
    draft.refreshRecurrenceTexts(seoul(), at(2026, 1, 1));
    // The rule sets no interval, yet the text reads 2, so do not take it for a copy of the rule's
    // value.
    EXPECT_EQ(draft.intervalText, QStringLiteral("2"));
    // The year is shown because the end lies in 2027 and the reference day in 2026.
    EXPECT_EQ(draft.untilText, QStringLiteral("2027년 2월 3일 (수)"));
    EXPECT_EQ(draft.countText, QString());
    draft.recurrence->setEndCount(12);
    // Refreshing after the switch fills in the count but keeps the earlier end date text instead
    // of blanking it.
    draft.refreshRecurrenceTexts(seoul(), at(2026, 1, 1));
    EXPECT_EQ(draft.countText, QStringLiteral("12"));
    EXPECT_EQ(draft.untilText, QStringLiteral("2027년 2월 3일 (수)"));
}

}  // namespace
}  // namespace velmoran
