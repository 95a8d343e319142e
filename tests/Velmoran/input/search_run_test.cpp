// The input session's search road with a fetch the test answers, a scripted core search and a
// summary model the test answers, on fake time: loading and ready, stale answers, refreshes
// that keep the summary and the selection, the summary's outcomes, failures, the free-slot add
// and the journal line of each answer.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "CapturingLogSink.h"
#include "ClockStyle.h"
#include "InputSessionDoubles.h"
#include "RecordingAnnouncer.h"
#include "SearchFixtures.h"
#include "SeoulInputSession.h"
#include "SpinUntil.h"
#include "TestEvents.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using testsupport::at;
using namespace std::chrono_literals;
using testsupport::GatedFetch;
using testsupport::GatedParser;
using testsupport::RecordingAnnouncer;
using testsupport::ScriptedSearchRunner;
using testsupport::SummaryModelDouble;
using SearchState = InputSession::SearchState;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The closing "?" makes the fixture's parser read this as a search. Tests that need a different
// line add to it but keep a "?" at the end.
const QString question = utf8("이번 주 일정 뭐 있어?");

// Runs from 2 March 2026 00:00 to 9 March 00:00, end exclusive, with no keywords and no calendar.
// The journal and fetch window expectations below rest on these bounds.
SearchQuery weekQuery() { return testsupport::marchWeekQuery(); }

// The id doubles as the title, which is why the summary prompt lists events as "a" and "b". The
// default day, 4 March, lies inside the asked week.
CalendarEvent meeting(const QString& id, int day = 4, int hour = 9) {
    return testsupport::makeEvent({.id = id,
                                   .title = id,
                                   .start = at(2026, 3, day, hour),
                                   .calendarID = QStringLiteral("w")});
}

// Starts are one hour apart from 08:00, so the order of the ids is also the order in time. The
// same ids in the same places give equal events, which the unchanged refresh and the
// selectedEvent() comparison rely on.
std::vector<CalendarEvent> meetings(std::initializer_list<const char*> ids) {
    std::vector<CalendarEvent> out;
    int hour = 8;
    for (const char* id : ids) out.push_back(meeting(QString::fromUtf8(id), 4, hour++));
    return out;
}

// A slot carries both ends twice, as wall times and as instants, and the two must agree. Both ends
// fall on the same day here, so the tests spell out slots that run to midnight by hand, with the
// next day as their end.
SearchAnswer::FreeSlot slot(int day, int fromHour, int toHour) {
    return {{2026, 3, day, fromHour, 0},
            {2026, 3, day, toHour, 0},
            at(2026, 3, day, fromHour),
            at(2026, 3, day, toHour)};
}

const SearchState::Phase loading{SearchState::Loading{}};
const SearchState::Phase failed{SearchState::Failed{}};

// Joins a real InputSession to doubles that hold back the fetch and the summary until the test
// answers them. A typed line is parsed and leads to a fetch; the fetched events go through the
// scripted runner; the answer is then shown and journaled, and a summary may be asked for. Results
// arrive through the event loop, so the helpers wait for a visible sign of each step instead of
// checking at once.
class SearchSessionTest : public ::testing::Test {
protected:
    // The lambdas read the fixture's members through this when they are called, so a test can
    // still change modelText, summaryPresent or environment after the session has been built, as
    // long as it does so before the step that reads them.
    SearchSessionTest() {
        // A line ending in "?" asks about the week; any other line adds an event.
        parser.answer = [this](const QString& text, const ParseRequest&) {
            if (!text.endsWith(u'?'))
                return Result<ParsedInput, CoreError>(testsupport::fridayAdd(text, 9));
            // modelText is read at this moment, so it must be set before ask(). Left null, the
            // summary prompt falls back to the typed line.
            return Result<ParsedInput, CoreError>(
                ParsedInput{ParsedIntent::search(weekQuery()), {}, modelText});
        };
        // Every fetched event is a hit, listed under its own day.
        runner->setAnswer([](const SearchQuery& query, const std::vector<CalendarEvent>& events) {
            // Hits keep the order of the fetched events, so the row ids a test expects are the ids
            // it answered with, in the same order.
            std::vector<SearchAnswer::Hit> hits;
            for (const CalendarEvent& event : events)
                hits.push_back(
                    {event, testsupport::seoulEnvironment().calendar.startOfDay(event.start)});
            return ScriptedSearchRunner::Outcome(SearchAnswer{query, SearchAnswer::Events{hits}});
        });
        InputSession::Services services;
        services.parser = parser_;
        services.searchRunner = runner;
        services.fetchEvents = fetch.function();
        services.model = [] { return nullptr; };
        // A null pointer stands for having no summary model at all. A model that is present but
        // cannot be used is a different case, set through summary.availability.
        services.summaryModel = [this]() -> SummaryModel* {
            return summaryPresent ? &summary : nullptr;
        };
        services.previewDisabled = [] { return false; };
        services.environment = [this] { return environment; };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        session = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
        // Besides storing the line, this counts the shown answers. answerWith() waits on that
        // count, so without this hook it would not see its answer arrive.
        session->journal = [this](const JournalLine& line) {
            journal.push_back(line);
            if (line.value(QStringLiteral("t")) == QLatin1String("search.result")) ++shownCount;
        };
    }

    // A test that stops early between hold() and release() would leave its search waiting. This
    // runs before the members are destroyed.
    ~SearchSessionTest() override { runner->release(); }

    // Types a line and waits until its search has asked for events.
    void ask(const QString& text) {
        // Counted before typing, so a fetch asked for inside textChanged() itself also ends the
        // wait. The line must be read as a search: one that adds an event asks for no events, and
        // the wait would have nothing to see.
        const std::size_t before = fetch.requests.size();
        session->textChanged(text, text.size(), false);
        testsupport::spinUntil([&] { return fetch.requests.size() > before; });
    }

    // Answers the last fetch and waits until its answer is shown.
    void answerWith(const std::vector<CalendarEvent>& events) {
        // The wait is on the journal count and not on the phase, because during a refresh the old
        // answer is still shown and the phase would look ready at once. A failing search writes no
        // such line, so tests of failures answer the fetch directly.
        const qint64 shownBefore = shownCount;
        // Takes the newest request, so at least one must have been made. Requests for earlier
        // lines stay open unless a test answers them by index.
        fetch.answer(fetch.requests.size() - 1, events);
        testsupport::spinUntil([&] { return shownCount > shownBefore; });
    }

    // refreshSearch() asks for events before it returns, so the new request is checked without
    // waiting. If that check fails it leaves this helper only, and the calling test goes on.
    void refreshWith(const std::vector<CalendarEvent>& events) {
        const std::size_t before = fetch.requests.size();
        session->refreshSearch();
        ASSERT_EQ(fetch.requests.size(), before + 1);
        answerWith(events);
    }

    // Null when there is no search and also while it is loading or has failed. The pointer leads
    // into the session's own state, so take it afresh after a step that may change that state.
    [[nodiscard]] const SearchPresentation* presentation() const {
        return session->searchRun().state()
                   ? std::get_if<SearchPresentation>(&session->searchRun().state()->phase)
                   : nullptr;
    }

    // Lines come in the order they were logged. The head must match from the start, so "summary"
    // picks the summary outcomes and leaves out the "search shown" lines.
    [[nodiscard]] QStringList linesStarting(const QString& head) const {
        QStringList out;
        for (const QString& message : log.messages()) {
            if (message.startsWith(head)) out.append(message);
        }
        return out;
    }

    [[nodiscard]] std::vector<JournalLine> journalOf(const QString& kind) const {
        std::vector<JournalLine> out;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == kind) out.push_back(line);
        }
        return out;
    }

    std::shared_ptr<GatedParser> parser_ = std::make_shared<GatedParser>();
    // Another name for the object parser_ owns. It must be declared after parser_, because members
    // are initialized in the order of their declaration.
    GatedParser& parser = *parser_;
    std::shared_ptr<ScriptedSearchRunner> runner = std::make_shared<ScriptedSearchRunner>();
    GatedFetch fetch;
    SummaryModelDouble summary;
    bool summaryPresent = true;
    QString modelText;
    // Time moves when a test advances it, which is why the latencies in the log can be compared as
    // exact numbers, with 0 for a test that never advances.
    FakeScheduler scheduler;
    RecordingAnnouncer announcer;
    InputSession::Environment environment = testsupport::seoulEnvironment();
    testsupport::ScopedLogCapture log;
    std::vector<JournalLine> journal;
    // Declared after the doubles so that it is destroyed before them: it was given plain pointers
    // to the scheduler, the announcer and the summary model.
    std::unique_ptr<InputSession> session;
    // Answers shown so far: the journal gets one "search.result" line for each.
    qint64 shownCount = 0;
};

using SearchRoad = SearchSessionTest;

TEST_F(SearchRoad, AQuestionLoadsThenShowsItsAnswerAndAsksForASummary) {
    modelText = utf8("이번 주 일정");
    ask(question);
    ASSERT_TRUE(session->searchRun().state());
    // The whole state is compared, so while the first answer loads there is neither a selection
    // nor a waiting summary.
    EXPECT_EQ(*session->searchRun().state(),
              (SearchState{loading, std::nullopt, SearchState::SummaryNone{}}));
    // A day either side of the asked week.
    EXPECT_EQ(fetch.requests.back().window.start, at(2026, 3, 1, 0));
    // The asked week ends at 9 March 00:00, exclusive, and one more day gives 10 March.
    EXPECT_EQ(fetch.requests.back().window.end, at(2026, 3, 10, 0));

    answerWith(meetings({"a", "b"}));
    ASSERT_TRUE(presentation());
    EXPECT_EQ(presentation()->rowIDs(), (QStringList{"a", "b"}));
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("a"));
    EXPECT_EQ(session->searchRun().state()->summary,
              SearchState::Summary{SearchState::SummaryWaiting{}});
    EXPECT_TRUE(session->isSearchShown());
    EXPECT_TRUE(session->isSearchIntentShown());
    EXPECT_EQ(linesStarting(QStringLiteral("search shown")),
              QStringList{QStringLiteral("search shown kind=events rows=2")});
    // The request is already there when answerWith() returns, so no further wait is needed.
    ASSERT_EQ(summary.requests.size(), 1u);
    // The first line quotes modelText, not the typed line, which would end in "뭐 있어?". Then come
    // the header with the number of events and one line per event, with no newline after the last.
    EXPECT_EQ(summary.requests[0]->prompt,
              utf8("질문: 이번 주 일정\n첫 줄: 3월 2일(월) – 8일(일) · 일정 2개\n일정:\n"
                   "- 3월 4일(수) 08:00–09:00 · a · 회사\n- 3월 4일(수) 09:00–10:00 · b · 회사"));
    ASSERT_EQ(journalOf(QStringLiteral("model.summary.call")).size(), 1u);
    EXPECT_EQ(journalOf(QStringLiteral("model.summary.call"))[0],
              (JournalLine{{"t", "model.summary.call"}, {"surface", "panel"}, {"lines", "2"}}));

    scheduler.advance(1500ms);
    // finish() hands over the reply, but the session takes it up later through the event loop.
    // Hence the wait, and hence the stale case tested further down.
    summary.finish(0, utf8("오전에 회의가 두 개 있어요."));
    testsupport::spinUntil([&] {
        return session->searchRun().state()->summary ==
               SearchState::Summary{utf8("오전에 회의가 두 개 있어요.")};
    });
    // The list is compared whole: the summary is spoken once, and showing the answer itself
    // announced nothing.
    EXPECT_EQ(announcer.announcements,
              (std::vector<RecordingAnnouncer::Announcement>{
                  {utf8("오전에 회의가 두 개 있어요."), AnnouncementPriority::medium}}));
    EXPECT_EQ(linesStarting(QStringLiteral("summary")),
              QStringList{QStringLiteral("summary result=ok latencyMs=1500")});
}

TEST_F(SearchRoad, AHiddenPreviewShowsNoAnswer) {
    ask(question);
    EXPECT_TRUE(session->isSearchShown());  // loading counts as shown
    answerWith(meetings({"a"}));
    session->hidePreview();
    EXPECT_FALSE(session->isSearchShown());
    EXPECT_FALSE(session->isSearchIntentShown());

    const QString add = utf8("회의");
    session->textChanged(add, add.size(), false);
    // ask() would not do here, since this line adds an event and asks for no fetch. The sign to
    // wait for is that the search state has gone.
    testsupport::spinUntil([&] { return !session->searchRun().state(); });
    EXPECT_FALSE(session->isSearchShown());
    EXPECT_FALSE(session->isSearchIntentShown());
}

TEST_F(SearchRoad, TheTypedLineIsTheQuestionWhenTheReadingHasNoModelText) {
    ask(question);
    answerWith(meetings({"a"}));
    ASSERT_EQ(summary.requests.size(), 1u);
    // The newline closes the match, so the question line must be the typed text and nothing more.
    EXPECT_TRUE(summary.requests[0]->prompt.startsWith(utf8("질문: ") + question + u'\n'));
}

TEST_F(SearchRoad, AnAnswerForAnOlderLineIsDropped) {
    ask(question);
    ask(utf8("다음 주 일정 뭐 있어?"));
    // The first fetch answers late: its search never runs and nothing is shown.
    fetch.answer(0, meetings({"old"}));
    // Nothing is expected to happen, so there is no condition to wait for. Draining gives a
    // wrongly accepted answer the chance to show itself before the checks.
    testsupport::drainEvents();
    // The stale answer is dropped before the core search is started, not after it.
    EXPECT_EQ(runner->startedCount(), 0);
    EXPECT_EQ(session->searchRun().state()->phase, loading);

    // A search that is already running when the line changes is dropped on its return.
    runner->hold();
    fetch.answer(1, meetings({"middle"}));
    // The search must have started before the line changes. Otherwise the answer would be dropped
    // at the fetch stage again and this second case would go untested.
    testsupport::spinUntil([&] { return runner->startedCount() == 1; });
    ask(utf8("오늘 일정 뭐 있어?"));
    runner->release();
    // Waits for the held search to finish, then drains so that its outcome reaches the session.
    // Checking sooner would pass even if that outcome were shown a moment later.
    testsupport::spinUntil([&] { return runner->searchCount() == 1; });
    testsupport::drainEvents();
    EXPECT_EQ(session->searchRun().state()->phase, loading);
    EXPECT_EQ(shownCount, 0);

    answerWith(meetings({"new"}));
    EXPECT_EQ(presentation()->rowIDs(), QStringList{"new"});
    EXPECT_EQ(linesStarting(QStringLiteral("search shown")).size(), 1);
}

TEST_F(SearchRoad, HiddenCalendarsReachTheSearchSorted) {
    // Given out of order on purpose of the check: the runner must see a, m, z however the
    // environment holds them.
    environment.hiddenCalendarIDs = {QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")};
    ask(question);
    answerWith(meetings({"a"}));
    EXPECT_EQ(runner->lastHidden(), (QStringList{"a", "m", "z"}));
}

TEST_F(SearchRoad, ARefreshWithTheSameLinesAndHeaderKeepsTheSummary) {
    ask(question);
    answerWith(meetings({"a", "b"}));
    summary.finish(0, utf8("요약"));
    testsupport::spinUntil([&] {
        return session->searchRun().state()->summary == SearchState::Summary{utf8("요약")};
    });

    // While the refresh runs, the shown answer stays.
    session->refreshSearch();
    // refreshWith() would answer at once, so the refresh is started by hand to look at the state
    // while its fetch is still open.
    EXPECT_TRUE(presentation());
    EXPECT_EQ(session->searchRun().state()->summary, SearchState::Summary{utf8("요약")});
    answerWith(meetings({"a", "b"}));
    EXPECT_EQ(session->searchRun().state()->summary, SearchState::Summary{utf8("요약")});
    EXPECT_EQ(summary.requests.size(), 1u);
    // The unchanged refresh adds a journal line, making 2, but no second "search shown" line in
    // the log.
    EXPECT_EQ(linesStarting(QStringLiteral("search shown")).size(), 1);
    EXPECT_EQ(journalOf(QStringLiteral("search.result")).size(), 2u);

    // Another line to sum up: the summary is asked again.
    refreshWith(meetings({"a", "b", "c"}));
    // The third event adds a line to the prompt and turns the header's count from 2 into 3, so the
    // old summary no longer fits and is replaced by a waiting one.
    EXPECT_EQ(session->searchRun().state()->summary,
              SearchState::Summary{SearchState::SummaryWaiting{}});
    EXPECT_EQ(summary.requests.size(), 2u);
    EXPECT_EQ(linesStarting(QStringLiteral("search shown")).size(), 2);
}

TEST_F(SearchRoad, ARefreshCarriesTheSelectionByIdOrByPlace) {
    // Without a model the summary stays out of the way and only the selection changes.
    summaryPresent = false;
    ask(question);
    answerWith(meetings({"a", "b", "c", "d", "e"}));
    session->searchRun().select(QStringLiteral("c"));
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("c"));

    refreshWith(meetings({"x", "c", "y"}));
    // "c" went from the third row to the second, so it is the id that is followed and not the
    // place.
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("c"));
    refreshWith(meetings({"a", "b", "c", "d", "e"}));
    // The third of five rows is gone from a two-row answer: the last row takes its place.
    refreshWith(meetings({"p", "q"}));
    // The old place has index 2, the new answer ends at index 1, and the selection is held to that
    // last row.
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("q"));
    refreshWith({});
    EXPECT_EQ(session->searchRun().state()->selection, std::nullopt);
    EXPECT_EQ(session->searchRun().state()->summary,
              SearchState::Summary{SearchState::SummaryNone{}});
}

TEST_F(SearchRoad, ALateSummaryIsLoggedAsStaleAndChangesNothing) {
    ask(question);
    answerWith(meetings({"a"}));
    scheduler.advance(700ms);
    // There is no wait after this call, so the reply is still on its way when the line changes
    // below.
    summary.finish(0, utf8("늦은 요약"));
    // The answer has come back but is taken up only after the line changed.
    session->textChanged(question + u' ', question.size() + 1, false);
    // The cancel is journaled within textChanged() itself, before the pending reply is taken up.
    // One added space is enough to count as a changed line.
    EXPECT_EQ(
        journalOf(QStringLiteral("model.summary.cancel")),
        (std::vector<JournalLine>{
            {{"t", "model.summary.cancel"}, {"surface", "panel"}, {"reason", "inputChanged"}}}));
    testsupport::spinUntil([&] { return !linesStarting(QStringLiteral("summary")).isEmpty(); });
    // The reply had already come back, so the outcome is discardedStale with the 700 ms it took,
    // and not cancelled as in the next test.
    EXPECT_EQ(linesStarting(QStringLiteral("summary")),
              QStringList{QStringLiteral("summary result=discardedStale latencyMs=700")});
    // The new line may have a search state of its own or none yet. Either is fine here, as long as
    // the late text is not in it.
    EXPECT_FALSE(session->searchRun().state() &&
                 session->searchRun().state()->summary == SearchState::Summary{utf8("늦은 요약")});
    EXPECT_TRUE(announcer.announcements.empty());
}

TEST_F(SearchRoad, ATypedChangeCancelsAWaitingSummary) {
    ask(question);
    answerWith(meetings({"a"}));
    scheduler.advance(300ms);
    ask(utf8("다음 주 일정 뭐 있어?"));
    // The request is told to stop as part of the line change, while its outcome reaches the log
    // later, through the event loop.
    EXPECT_TRUE(summary.requests[0]->cancelled);
    testsupport::spinUntil([&] { return !linesStarting(QStringLiteral("summary")).isEmpty(); });
    EXPECT_EQ(linesStarting(QStringLiteral("summary")),
              QStringList{QStringLiteral("summary result=cancelled latencyMs=300")});
    EXPECT_EQ(journalOf(QStringLiteral("model.summary.cancel")).size(), 1u);
}

TEST_F(SearchRoad, ASummaryThatTakesTooLongIsGivenUp) {
    ask(question);
    answerWith(meetings({"a"}));
    // One millisecond short of the limit: 3999 ms still waits, and the next step to 4000 ms gives
    // up.
    scheduler.advance(3999ms);
    testsupport::drainEvents();
    EXPECT_EQ(session->searchRun().state()->summary,
              SearchState::Summary{SearchState::SummaryWaiting{}});
    scheduler.advance(1ms);
    // Advancing the clock cancels the request directly. The state follows through the event loop,
    // so it needs the wait below.
    EXPECT_TRUE(summary.requests[0]->cancelled);
    testsupport::spinUntil([&] {
        return session->searchRun().state()->summary ==
               SearchState::Summary{SearchState::SummaryNone{}};
    });
    EXPECT_EQ(linesStarting(QStringLiteral("summary")),
              QStringList{QStringLiteral("summary result=timeout latencyMs=4000")});
    EXPECT_EQ(journalOf(QStringLiteral("model.summary.cancel")),
              (std::vector<JournalLine>{
                  {{"t", "model.summary.cancel"}, {"surface", "panel"}, {"reason", "timeout"}}}));
}

TEST_F(SearchRoad, AnEmptyOrFailedSummaryLeavesNone) {
    struct Case {
        ModelResult<QString> result;
        const char* line;
    };
    // A null string is a successful reply with nothing in it and is logged as empty. An error is
    // logged under its own name. Both leave the answer without a summary.
    const Case cases[] = {
        {QString(), "summary result=empty latencyMs=0"},
        {SegmentModelError{QStringLiteral("badReply")}, "summary result=badReply latencyMs=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const qsizetype before = linesStarting(QStringLiteral("summary")).size();
        // The number in front makes the lines differ, "0…" and then "1…", so the second case is a
        // real change that starts a new search. The line still ends in "?".
        ask(QString::number(summary.requests.size()) + question);
        answerWith(meetings({"a"}));
        summary.finish(summary.requests.size() - 1, c.result);
        // The log keeps the lines of the earlier case, so the wait is for the number to grow and
        // not for a first line to appear.
        testsupport::spinUntil(
            [&] { return linesStarting(QStringLiteral("summary")).size() > before; });
        EXPECT_EQ(linesStarting(QStringLiteral("summary")).last(), QString::fromUtf8(c.line));
        EXPECT_EQ(session->searchRun().state()->summary,
                  SearchState::Summary{SearchState::SummaryNone{}});
    }
    // Each summary had ended before the next line was typed, so there was nothing left to cancel.
    EXPECT_TRUE(journalOf(QStringLiteral("model.summary.cancel")).empty());
}

// Three reasons in turn: an answer without hits, no model, and a model that reports itself
// unavailable. The added question marks make each line a new one that is still read as a search.
TEST_F(SearchRoad, NoSummaryIsAskedWithoutHitsAModelOrItsAvailability) {
    ask(question);
    answerWith({});
    EXPECT_TRUE(summary.requests.empty());

    summaryPresent = false;
    ask(question + u'?');
    answerWith(meetings({"a"}));
    summaryPresent = true;
    summary.availability = ModelAvailability::unavailable(QStringLiteral("notConfigured"));
    ask(question + QStringLiteral("??"));
    answerWith(meetings({"a"}));
    EXPECT_TRUE(summary.requests.empty());
    EXPECT_EQ(session->searchRun().state()->summary,
              SearchState::Summary{SearchState::SummaryNone{}});
    EXPECT_TRUE(journalOf(QStringLiteral("model.summary.call")).empty());
}

TEST_F(SearchRoad, AFailedFetchShowsFailureAndARetryRunsItAgain) {
    ask(question);
    // answerWith() cannot be used, since it takes events and waits for a journal line that a
    // failed search does not write.
    fetch.answer(0, platform::StoreError{QStringLiteral("POSIX"), 13});
    testsupport::spinUntil([&] { return session->searchRun().state()->phase == failed; });
    EXPECT_EQ(*session->searchRun().state(),
              (SearchState{failed, std::nullopt, SearchState::SummaryNone{}}));
    bool loggedAtErrorLevel = false;
    for (const platform::LogRecord& record : log.records()) {
        // The error of the event store has no kind of its own in the log and comes out as "other".
        // The record is searched for here, not just its text, because level and category matter
        // too.
        if (record.message == QLatin1String("search failed kind=other"))
            loggedAtErrorLevel = record.level == platform::LogLevel::error &&
                                 record.category == QLatin1String("input");
    }
    EXPECT_TRUE(loggedAtErrorLevel);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(summary.requests.empty());

    session->retrySearch();
    // The retry asks for events before it returns, and the phase goes from failed back to loading.
    ASSERT_EQ(fetch.requests.size(), 2u);
    EXPECT_EQ(session->searchRun().state()->phase, loading);
    answerWith(meetings({"a"}));
    EXPECT_TRUE(presentation());
    // Only a failed search is retried.
    session->retrySearch();
    EXPECT_EQ(fetch.requests.size(), 2u);
}

TEST_F(SearchRoad, AFailedCoreSearchLogsItsKind) {
    // Replaces the fixture's script. The fetch succeeds this time and the core search fails, so
    // the log names the core error's kind instead of "other".
    runner->setAnswer([](const SearchQuery&, const std::vector<CalendarEvent>&) {
        return ScriptedSearchRunner::Outcome(CoreError::invalidDateTime(QStringLiteral("x")));
    });
    ask(question);
    fetch.answer(0, meetings({"a"}));
    testsupport::spinUntil([&] { return session->searchRun().state()->phase == failed; });
    EXPECT_EQ(linesStarting(QStringLiteral("search failed")),
              QStringList{QStringLiteral("search failed kind=invalidDateTime")});
}

// ---- the selection ----

TEST_F(SearchRoad, TheSelectionMovesWithinTheRowsAndStopsAtTheEnds) {
    ask(question);
    answerWith(meetings({"a", "b", "c"}));
    // The first row is already selected, and a step up from it stays there instead of wrapping to
    // the last.
    session->searchRun().moveSelection(-1);
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("a"));
    session->searchRun().moveSelection(1);
    session->searchRun().moveSelection(1);
    // Two steps reach "c" from "a"; this third one finds no further row and changes nothing.
    session->searchRun().moveSelection(1);
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("c"));
    // select() ignores an id that no row has. activateSearchRow() differs: it takes such an id as
    // the selection, as the next test shows.
    session->searchRun().select(QStringLiteral("missing"));
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("c"));
    session->searchRun().select(QStringLiteral("b"));
    // The whole event is compared. Building the list with "a" in front gives "b" its 09:00 start
    // again.
    EXPECT_EQ(session->searchRun().selectedEvent(), meetings({"a", "b"})[1]);
}

TEST_F(SearchRoad, ActivatingAnEventRowShowsItsEvent) {
    std::vector<std::pair<QString, QString>> shown;
    session->onShowEvent = [&](const CalendarEvent& event, const QString& id) {
        shown.emplace_back(event.id, id);
    };
    ask(question);
    answerWith(meetings({"a", "b"}));
    // With no id given, the selected row is activated, which is the first one after a fresh
    // answer.
    session->activateSearchRow();
    session->activateSearchRow(QStringLiteral("b"));
    EXPECT_EQ(shown, (std::vector<std::pair<QString, QString>>{{"a", "a"}, {"b", "b"}}));
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("b"));
    // An id the answer lacks is only selected.
    session->activateSearchRow(QStringLiteral("nowhere"));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(session->searchRun().state()->selection, QStringLiteral("nowhere"));
    // The selected id belongs to no event in the answer, so there is a selection but no event
    // behind it.
    EXPECT_FALSE(session->searchRun().selectedEvent());
}

TEST(CarriedSelection, KeepsTheRowOrItsPlace) {
    const auto presentationOf = [](std::initializer_list<const char*> ids) {
        SearchPresentation p;
        for (const char* id : ids) {
            SearchPresentation::EventRow row;
            row.id = QString::fromUtf8(id);
            // A header goes in front of each row, so items holds ten entries for five rows, while
            // rowIDs() lists the rows alone.
            p.items.emplace_back(SearchPresentation::DateHeader{QStringLiteral("header")});
            p.items.emplace_back(row);
        }
        // With no ids there is no front() to take, and initialSelection stays unset, which is what
        // the "gone, no rows" case expects.
        if (!p.items.empty()) p.initialSelection = p.rowIDs().front();
        return p;
    };
    const SearchPresentation five = presentationOf({"a", "b", "c", "d", "e"});
    const SearchState onThird{five, QStringLiteral("c"), SearchState::SummaryNone{}};
    // Has a selected id but no rows to find its place in, unlike onThird, where "c" is known to be
    // third.
    const SearchState loadingOnThird{loading, QStringLiteral("c"), SearchState::SummaryNone{}};
    const SearchState unselected{five, std::nullopt, SearchState::SummaryNone{}};
    struct Case {
        const char* name;
        std::optional<SearchState> state;
        SearchPresentation next;
        std::optional<QString> selection;
    };
    // An id that is still listed wins. If it has gone, its place counts: "c" had index 2, which
    // gives "r" among four rows and is held to index 1, "q", among two. Without an old place to go
    // by, the new answer's first row is taken, and an answer with no rows gives no selection.
    const Case cases[] = {
        {"nothing shown", std::nullopt, presentationOf({"x", "y"}), QStringLiteral("x")},
        {"nothing selected", unselected, presentationOf({"x", "y"}), QStringLiteral("x")},
        {"still there", onThird, presentationOf({"z", "c"}), QStringLiteral("c")},
        {"gone, same place", onThird, presentationOf({"p", "q", "r", "s"}), QStringLiteral("r")},
        {"gone, shorter", onThird, presentationOf({"p", "q"}), QStringLiteral("q")},
        {"gone, no rows", onThird, presentationOf({}), std::nullopt},
        {"not placed while loading", loadingOnThird, presentationOf({"p", "q"}),
         QStringLiteral("p")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchRun::carriedSelection(c.state, c.next), c.selection) << c.name;
    }
}

// ---- the free-slot add ----

class FreeAddTest : public SearchSessionTest {
protected:
    // Runs after the base constructor and replaces both scripts it set. The parser now reads any
    // line as a free-time search, and the runner ignores the fetched events, so tests answer the
    // fetch with an empty list.
    FreeAddTest() {
        SearchQuery query = weekQuery();
        query.kind = SearchQuery::Kind::freeTime;
        // The query is captured by value because the lambda is called long after this constructor
        // has returned.
        parser.answer = [query](const QString&, const ParseRequest&) {
            return Result<ParsedInput, CoreError>(ParsedInput{ParsedIntent::search(query), {}, {}});
        };
        runner->setAnswer([](const SearchQuery& asked, const std::vector<CalendarEvent>&) {
            SearchAnswer::FreeDay day;
            day.day = at(2026, 3, 6, 0);
            day.dayWall = {2026, 3, 6, 0, 0};
            day.window = {0, 1440};
            // One day with two slots gives two rows. Their ids count from 0 within the day, so
            // 14:00 to 16:00 is "free-2026-03-06-1".
            day.freeSlots = {slot(6, 9, 10), slot(6, 14, 16)};
            return ScriptedSearchRunner::Outcome(
                SearchAnswer{asked, SearchAnswer::FreeTime{{day}, false}});
        });
    }
};

// The time row of the added event, read in each clock style.
struct FreeAddClockCase {
    bool uses24Hour;
    const char* afternoonSlot;
    const char* wholeDay;
};

// Runs each test once per clock style. The expected texts come with the parameter, so a test body
// is the same for both styles.
class FreeAddClockTest : public FreeAddTest, public testing::WithParamInterface<FreeAddClockCase> {
protected:
    // Created after the base fixture and before the test body, so the style is in place when a
    // test asks its question.
    const testsupport::ClockStyle style{GetParam().uses24Hour};

    // Call it only while the preview shows an add: std::get throws for another body. A missing
    // time row gives an empty optional, which fails the comparison with the expected text instead
    // of reading past the end.
    [[nodiscard]] std::optional<QString> timeRowValue() const {
        const auto& rows = std::get<InputPreview::Add>(session->preview()->body).rows;
        const auto timeRow = std::find_if(rows.cbegin(), rows.cend(), [](const PreviewRow& row) {
            return row.kind == PreviewRowKind::time;
        });
        if (timeRow == rows.cend()) return std::nullopt;
        return timeRow->value;
    }
};

INSTANTIATE_TEST_SUITE_P(BothClockStyles, FreeAddClockTest,
                         testing::Values(FreeAddClockCase{true, "14:00 – 16:00", "00:00 – 24:00"},
                                         FreeAddClockCase{false, "오후 2:00 – 4:00", "종일"}),
                         [](const testing::TestParamInfo<FreeAddClockCase>& tested) {
                             // Names the two runs. The names must differ and may hold only
                             // letters, digits and underscores, so the slot texts themselves would
                             // not do.
                             return std::string(tested.param.uses24Hour ? "Hour24" : "Hour12");
                         });

TEST_P(FreeAddClockTest, AFreeRowBecomesAnUntitledAddAndEscapeBringsTheAnswerBack) {
    summaryPresent = false;
    ask(question);
    answerWith({});
    session->searchRun().moveSelection(1);
    // A copy, because activating the row clears the search state. It is compared whole after the
    // return, so rows, selection and summary must all come back.
    const SearchState shown = *session->searchRun().state();
    EXPECT_EQ(shown.selection, QStringLiteral("free-2026-03-06-1"));
    const std::optional<ParsedInput> asked = session->result();

    session->activateSearchRow();
    EXPECT_TRUE(session->choice()->isFreeAdd());
    EXPECT_FALSE(session->searchRun().state());
    // The expected event has no title. Its start and its length both count as given, since the
    // slot fixed them.
    ParsedEvent untitled;
    untitled.times = EventTimes::timed(at(2026, 3, 6, 14), at(2026, 3, 6, 16));
    untitled.timeSpecified = true;
    untitled.durationSpecified = true;
    EXPECT_EQ(session->result(), (ParsedInput{ParsedIntent::add(untitled), {}, QString()}));
    // The title is the one thing missing, so its row opens for editing at once, with no text in
    // it.
    EXPECT_EQ(session->rowEditor().editing(), PreviewRowKind::title);
    EXPECT_EQ(session->rowEditor().text(), QString());
    EXPECT_TRUE(session->choice()->userEdited());
    // The time row reads as the slot did in the answer.
    EXPECT_EQ(timeRowValue(), utf8(GetParam().afternoonSlot));

    session->returnFromFreeAdd();
    EXPECT_FALSE(session->choice()->isFreeAdd());
    EXPECT_FALSE(session->rowEditor().editing());
    EXPECT_EQ(session->searchRun().state(), shown);
    // The parsed result returns to the question as well, not just the shown answer.
    EXPECT_EQ(session->result(), asked);
    EXPECT_TRUE(std::holds_alternative<InputPreview::Search>(session->preview()->body));
    // Nothing to go back to any more.
    session->returnFromFreeAdd();
    EXPECT_EQ(session->searchRun().state(), shown);
}

TEST_P(FreeAddClockTest, AWholeDaySlotReadsAsTheAnswerWroteIt) {
    summaryPresent = false;
    // Replaces the two-slot answer set by the fixture. The single slot is the first row and so
    // already selected, which is why no move comes before the activation.
    runner->setAnswer([](const SearchQuery& asked, const std::vector<CalendarEvent>&) {
        SearchAnswer::FreeDay day;
        day.day = at(2026, 3, 6, 0);
        day.dayWall = {2026, 3, 6, 0, 0};
        day.window = {0, 1440};
        // The end is written as 00:00 of 7 March. The 24-hour style shows it as 24:00 of the same
        // day, and the 12-hour style turns the full day into "종일".
        day.freeSlots = {
            {{2026, 3, 6, 0, 0}, {2026, 3, 7, 0, 0}, at(2026, 3, 6, 0), at(2026, 3, 7, 0)}};
        return ScriptedSearchRunner::Outcome(
            SearchAnswer{asked, SearchAnswer::FreeTime{{day}, false}});
    });
    ask(question);
    answerWith({});
    session->activateSearchRow();
    EXPECT_EQ(timeRowValue(), utf8(GetParam().wholeDay));
}

TEST_F(FreeAddTest, TheAnswerIsJournaledWithItsSlots) {
    ask(question);
    answerWith({});
    // The row count is the number of slots, 2, not the number of days, 1.
    EXPECT_EQ(linesStarting(QStringLiteral("search shown")),
              QStringList{QStringLiteral("search shown kind=freeTime rows=2")});
    const std::vector<JournalLine> lines = journalOf(QStringLiteral("search.result"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("free"),
              QStringLiteral("2026-03-06 09:00-10:00;2026-03-06 14:00-16:00"));
    // No summary for free time.
    EXPECT_TRUE(summary.requests.empty());
}

// ---- the journal line ----

TEST(SearchJournalRecord, AFreeTimeAnswerListsEverySlot) {
    SearchQuery query = weekQuery();
    query.kind = SearchQuery::Kind::freeTime;
    query.keywords = QStringList{utf8("회의"), utf8("준비")};
    // The calendar goes into the record by its id "w" and not by its name.
    query.calendar = SearchQuery::CalendarRef{QStringLiteral("w"), utf8("회사"), {}, true};
    SearchAnswer::FreeDay first;
    first.dayWall = {2026, 3, 5, 0, 0};
    first.freeSlots = {slot(5, 9, 10)};
    first.shown = {meeting(QStringLiteral("s1"), 5)};
    SearchAnswer::FreeDay second;
    second.dayWall = {2026, 3, 6, 0, 0};
    // The last slot is built by hand with its instants left empty. The record is written from the
    // wall times, and the end at 00:00 of the next day becomes 22:00-24:00.
    second.freeSlots = {slot(6, 9, 11), {{2026, 3, 6, 22, 0}, {2026, 3, 7, 0, 0}, {}, {}}};
    // Overlapping events are recorded too, but after the shown ones of the same day: the ids read
    // s2, then o1, although o1 is set first here.
    second.overlapping = {meeting(QStringLiteral("o1"), 6)};
    second.shown = {meeting(QStringLiteral("s2"), 6)};
    const JournalLine line =
        SearchRun::journalRecord(SearchAnswer{query, SearchAnswer::FreeTime{{first, second}, true}},
                                 QStringLiteral("spotlight"));
    EXPECT_EQ(line,
              (JournalLine{
                  {"t", "search.result"},
                  {"surface", "spotlight"},
                  {"rangeStart", "2026-03-02T00:00"},
                  {"rangeEnd", "2026-03-09T00:00"},
                  {"keywords", utf8("회의,준비")},
                  {"calendar", "w"},
                  {"kind", "freeTime"},
                  {"ids", "s1,s2,o1"},
                  {"count", "3"},
                  {"free", "2026-03-05 09:00-10:00;2026-03-06 09:00-11:00;2026-03-06 22:00-24:00"},
                  {"truncated", "true"},
              }));
}

TEST(SearchJournalRecord, ACountAnswerListsItsHitsAndNoSlots) {
    const std::vector<SearchAnswer::Hit> hits{{meeting("a"), at(2026, 3, 4, 0)},
                                              {meeting("b"), at(2026, 3, 4, 0)},
                                              {meeting("c"), at(2026, 3, 4, 0)}};
    const JournalLine line = SearchRun::journalRecord(
        SearchAnswer{weekQuery(), SearchAnswer::Count{hits}}, QStringLiteral("panel"));
    // Missing keywords and a missing calendar are still written, as empty strings. The comparison
    // covers the whole line, so a count answer has no "free" field and no "truncated" field.
    EXPECT_EQ(line, (JournalLine{{"t", "search.result"},
                                 {"surface", "panel"},
                                 {"rangeStart", "2026-03-02T00:00"},
                                 {"rangeEnd", "2026-03-09T00:00"},
                                 {"keywords", ""},
                                 {"calendar", ""},
                                 {"kind", "count"},
                                 {"ids", "a,b,c"},
                                 {"count", "3"}}));
    // An answer without hits still records its kind.
    EXPECT_EQ(SearchRun::journalRecord(SearchAnswer{weekQuery(), SearchAnswer::Events{}},
                                       QStringLiteral("panel"))
                  .value("kind"),
              QStringLiteral("events"));
}

TEST(SearchJournalRecord, WallTimesAndSlotsAreWrittenOut) {
    // Month, day, hour and minute are padded to two digits: 5 becomes 05.
    EXPECT_EQ(SearchRun::wallTimeText({2025, 5, 9, 14, 5}), QStringLiteral("2025-05-09T14:05"));
    struct Case {
        WallTime start;
        WallTime end;
        const char* text;
    };
    // An end at 00:00 on the day after the start is written 24:00, across a month or year end as
    // well. The third case ends at 00:00 on the start's own day and keeps 00:00, so the date
    // decides and not the hour alone.
    const Case cases[] = {
        {{2025, 5, 9, 18, 0}, {2025, 5, 10, 0, 0}, "2025-05-09 18:00-24:00"},
        {{2025, 5, 9, 9, 0}, {2025, 5, 9, 10, 30}, "2025-05-09 09:00-10:30"},
        {{2025, 5, 9, 9, 0}, {2025, 5, 9, 0, 0}, "2025-05-09 09:00-00:00"},
        {{2025, 12, 31, 22, 0}, {2026, 1, 1, 0, 0}, "2025-12-31 22:00-24:00"},
    };
    for (const Case& c : cases) {
        // The instants are left empty, so the text can come from the wall times alone.
        EXPECT_EQ(SearchRun::freeSlotText({c.start, c.end, {}, {}}), QString::fromUtf8(c.text));
    }
}

}  // namespace
}  // namespace velmoran
