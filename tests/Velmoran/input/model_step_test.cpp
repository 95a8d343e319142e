// The input session's on-device model step, on fake time: its labels and log lines, the
// indicator, the rows a result changes and their announcement, and the reuse of a split.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "CapturingLogSink.h"
#include "InputSessionDoubles.h"
#include "LoopbackHttpServer.h"
#include "RecordingAnnouncer.h"
#include "SeoulInputSession.h"
#include "SpinUntil.h"
#include "input/InputSession.h"
#include "languagemodel/LocalModelServer.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::fridayAdd;
using testsupport::GatedParser;
using testsupport::RecordingAnnouncer;
using testsupport::SegmentModelDouble;
using testsupport::seoulEnvironment;

// A typed line goes to the parser double, whose reading carries a text for the model. The session
// then asks the model double, and the answer is resolved by the parser on a worker into a second
// reading that may replace the first. The tests stop this chain at different points, by time,
// typing, editing or clearing, and check the log line, the indicator, the rows and whether the
// split is kept for later. Time is fake, so latencies and limits are exact. The last test runs the
// chain with the real parser and a model server stub.
const ModelOutput split{QStringLiteral("add"), QStringLiteral("회의"), QStringLiteral("금요일 3시"),
                        std::nullopt};

// Builds the session at once, unlike a fixture that waits for first use. Tests may still exchange
// the parser's answers and the settings, as these are looked up when a line is read.
class ModelStepTest : public ::testing::Test {
protected:
    ModelStepTest() {
        // The core leaves every line open: the whole line goes to the model.
        parser.answer = [](const QString& text, const ParseRequest&) {
            // The third argument is the text for the model. Leaving it out, as some tests do,
            // gives a reading that asks the model nothing.
            return fridayAdd(text, 9, text);
        };
        // Takes the title from the split and moves the hour from 9 to 15, so a resolved reading
        // differs from the core's in both title and time.
        parser.resolveAnswer = [](const QString&, const ModelOutput& output, const ParseRequest&) {
            return fridayAdd(output.title, 15);
        };
        InputSession::Services services;
        services.parser = parser_;
        services.searchRunner = std::make_shared<CoreSearchRunner>();
        services.fetchEvents = fetch.function();
        services.model = [this]() -> SegmentModel* { return &model; };
        services.summaryModel = [] { return nullptr; };
        services.previewDisabled = [this] { return previewsOff; };
        services.environment = [] { return seoulEnvironment(); };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        session = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
    }

    // Types a line and waits until its reading has asked the model (or decided not to).
    void typeAndWaitForModel(const QString& text) {
        // Read before the change, so the wait is for a revision newer than this one. A fixed
        // number would not do, as some tests type more than one line.
        const qint64 before = session->previewRevision();
        session->textChanged(text, text.size(), false);
        testsupport::spinUntil([&] { return session->previewRevision() > before; });
    }

    // Matches any log line containing "model ", both results and skipped steps. Whole lists are
    // compared in most tests, so an extra line fails them too.
    [[nodiscard]] QStringList modelLines() const {
        return log.messages().filter(QStringLiteral("model "));
    }

    std::shared_ptr<GatedParser> parser_ = std::make_shared<GatedParser>();
    GatedParser& parser = *parser_;
    SegmentModelDouble model;
    testsupport::GatedFetch fetch;  // never answered: a search stays loading
    FakeScheduler scheduler;
    RecordingAnnouncer announcer;
    bool previewsOff = false;
    testsupport::ScopedLogCapture log;
    // Declared last and so destroyed first, while the model, scheduler, announcer and log it works
    // with still exist.
    std::unique_ptr<InputSession> session;
};

TEST_F(ModelStepTest, ASplitWithinTheLimitIsResolvedAndApplied) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(model.requests[0]->text, QStringLiteral("금욜 세시 회의"));
    EXPECT_TRUE(session->modelStep()->isWaitingForModel());

    // The clock moves before the answer is given, so the logged latency is exactly 1200 ms.
    scheduler.advance(1200ms);
    model.finish(0, split);
    // The answer is not the end of the step: the parser still has to resolve it on a worker, and
    // the session waits until that reading is back.
    testsupport::spinUntil([&] { return !session->modelStep()->isWaitingForModel(); });
    EXPECT_EQ(modelLines(), QStringList{QStringLiteral("model result=ok latencyMs=1200")});
    ASSERT_EQ(parser.resolves().size(), 1u);
    EXPECT_EQ(parser.resolves()[0].text, QStringLiteral("금욜 세시 회의"));
    // The title comes from the split and the hour from the resolving parser, which shows that the
    // second reading replaced the core's.
    EXPECT_EQ(session->result(), fridayAdd(QStringLiteral("회의"), 15));
    ASSERT_TRUE(session->modelStep()->lastModel());
    EXPECT_EQ(session->modelStep()->lastModel()->output, split);
}

TEST_F(ModelStepTest, TheTimeLimitEndsTheStepAndKeepsTheCoresReading) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    const auto coreReading = session->result();
    // One millisecond short of the limit the step is still open; the next one brings it to 4000 ms
    // and ends it.
    scheduler.advance(3999ms);
    EXPECT_TRUE(session->modelStep()->isWaitingForModel());
    scheduler.advance(1ms);
    EXPECT_FALSE(session->modelStep()->isWaitingForModel());
    // The limit cancels the request as well as the waiting, and the reading from before the step
    // stays in place.
    EXPECT_TRUE(model.requests[0]->cancelled);
    EXPECT_EQ(modelLines(), QStringList{QStringLiteral("model result=timeout latencyMs=4000")});
    EXPECT_EQ(session->result(), coreReading);
    // A late answer changes nothing.
    model.finish(0, split);
    testsupport::drainEvents();
    EXPECT_TRUE(parser.resolves().empty());
}

// A split in progress belongs to the old text. Typing cancels its request at once and logs the
// time it had run, 500 ms, before the new text starts a step of its own.
TEST_F(ModelStepTest, TypingDuringTheSplitCancelsIt) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    scheduler.advance(500ms);
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의실"));
    EXPECT_TRUE(model.requests[0]->cancelled);
    EXPECT_EQ(modelLines().first(), QStringLiteral("model result=cancelled latencyMs=500"));
    // The new text's step runs undisturbed.
    ASSERT_EQ(model.requests.size(), 2u);
    EXPECT_TRUE(session->modelStep()->isWaitingForModel());
}

TEST_F(ModelStepTest, TypingDuringTheResolveDiscardsItsReading) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    model.finish(0, split);  // the resolve now runs on a worker
    // Sent straight after the answer, before the worker's reading can be handled. The request
    // itself is already finished, so the step can no longer be cancelled and its reading has to be
    // discarded on arrival.
    session->textChanged(QStringLiteral("x"), 1, false);
    testsupport::spinUntil([&] { return modelLines().size() == 1; });
    // The new text's own step logs nothing while it waits, so this single line is the old one's.
    // The split goes too, since it belongs to a text that is no longer there.
    EXPECT_EQ(modelLines(), QStringList{QStringLiteral("model result=discardedStale latencyMs=0")});
    EXPECT_FALSE(session->modelStep()->lastModel());
}

TEST_F(ModelStepTest, AnEditedPreviewDiscardsTheResultButKeepsTheSplit) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    const auto coreReading = session->result();
    model.finish(0, split);
    // Marks the preview as edited between the answer and the arrival of the resolved reading.
    // Applying that reading now would overwrite what the user changed.
    session->choice()->setUserEdited(true);
    testsupport::spinUntil([&] { return !session->modelStep()->isWaitingForModel(); });
    EXPECT_EQ(modelLines(),
              QStringList{QStringLiteral("model result=discardedEdited latencyMs=0")});
    EXPECT_EQ(session->result(), coreReading);
    // The text is still the same, so the split stays valid for it and can serve a later forced
    // add. This is the difference from a stale result, which keeps nothing.
    ASSERT_TRUE(session->modelStep()->lastModel());
    EXPECT_EQ(session->modelStep()->lastModel()->text, QStringLiteral("금욜 세시 회의"));
}

// Two separate reasons not to ask. The first line has a text for the model but previews are off;
// the second has previews on but its reading leaves nothing for the model.
TEST_F(ModelStepTest, NoStepWithPreviewsOffOrWithoutAModelText) {
    previewsOff = true;
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    previewsOff = false;
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    typeAndWaitForModel(QStringLiteral("금요일 9시 회의"));
    EXPECT_TRUE(model.requests.empty());
    EXPECT_FALSE(session->modelStep()->isWaitingForModel());
    EXPECT_TRUE(modelLines().isEmpty());
}

// The step is logged as skipped, with the reason and without a latency, because no request was
// ever made.
TEST_F(ModelStepTest, AnUnavailableModelIsSkippedWithItsReason) {
    model.availability = ModelAvailability::unavailable(QStringLiteral("notConfigured"));
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    EXPECT_TRUE(model.requests.empty());
    EXPECT_FALSE(session->modelStep()->modelAvailable());
    EXPECT_EQ(modelLines(),
              QStringList{QStringLiteral("model skipped reason=unavailable(\"notConfigured\")")});
}

TEST_F(ModelStepTest, TheIndicatorWaitsAThirdOfASecond) {
    // Counts changes of the indicator over both lines, so a brief flash during the quick one would
    // show up.
    QSignalSpy shown(session->modelStep(), &ModelStep::isAnalyzingChanged);
    typeAndWaitForModel(QStringLiteral("빠른 답"));
    // The answer comes after 200 ms, before the indicator is due at 300 ms, so it must never
    // appear. Its timer has to go as well: left alone, it would come due 100 ms into the next
    // line's step.
    scheduler.advance(200ms);
    model.finish(0, split);
    testsupport::spinUntil([&] { return !session->modelStep()->isWaitingForModel(); });
    EXPECT_EQ(shown.count(), 0);

    typeAndWaitForModel(QStringLiteral("느린 답"));
    scheduler.advance(299ms);
    EXPECT_FALSE(session->modelStep()->isAnalyzing());
    scheduler.advance(1ms);
    EXPECT_TRUE(session->modelStep()->isAnalyzing());
    // Brings the step to 2000 ms, well inside the limit of 4000 ms, with the indicator still on.
    scheduler.advance(1700ms);
    EXPECT_TRUE(session->modelStep()->isAnalyzing());
    // Index 1 is the slow line's request; the quick line's was 0.
    model.finish(1, split);
    testsupport::spinUntil([&] { return !session->modelStep()->isWaitingForModel(); });
    EXPECT_FALSE(session->modelStep()->isAnalyzing());
    // One change for showing and one for hiding, both from the slow line.
    EXPECT_EQ(shown.count(), 2);
    // Neither the indicator's timer nor the time limit of either step may be left behind.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(ModelStepTest, ChangedRowsAreHighlightedAndAnnounced) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    model.finish(0, split);  // title and time change
    // The title goes from the whole line to "회의" and the time from 9 to 15, so both rows are
    // highlighted in one go.
    testsupport::spinUntil([&] { return session->previewState()->highlightToken() == 1; });
    EXPECT_EQ(session->previewState()->highlightedRows(),
              (std::vector<PreviewRowKind>{PreviewRowKind::title, PreviewRowKind::time}));
    // One announcement names all changed rows together, in the same order as the highlighted ones.
    ASSERT_EQ(announcer.announcements.size(), 1u);
    EXPECT_EQ(announcer.announcements[0],
              (RecordingAnnouncer::Announcement{QStringLiteral("미리보기가 바뀌었어요: 제목, 시간"),
                                                AnnouncementPriority::medium}));
}

// The resolved reading has the same title and hour as the core's and adds a recurrence. The
// preview is replaced, but none of the rows that are highlighted and announced has changed.
TEST_F(ModelStepTest, ARecurrenceOnlyChangeIsShownButNotAnnounced) {
    parser.resolveAnswer = [](const QString& text, const ModelOutput&, const ParseRequest&) {
        ParsedInput reading = fridayAdd(text, 9, text);
        std::get<ParsedEvent>(reading.intent.value).recurrence = InputRecurrence{};
        return reading;
    };
    typeAndWaitForModel(QStringLiteral("매일 9시"));
    const qint64 before = session->previewRevision();
    model.finish(0, split);
    testsupport::spinUntil([&] { return session->previewRevision() > before; });
    EXPECT_TRUE(session->result()->intent.event()->recurrence);
    EXPECT_EQ(session->previewState()->highlightToken(), 0);
    EXPECT_TRUE(session->previewState()->highlightedRows().empty());
    EXPECT_TRUE(announcer.announcements.empty());
}

TEST_F(ModelStepTest, AForcedAddReusesTheStoredSplit) {
    // The core reads the line as a search; the model's split is stored with it.
    parser.answer = [](const QString& text, const ParseRequest& request) {
        // The scope of the request decides: an add when the session insists on one, otherwise a
        // search that still carries a text for the model, so the first reading leads to a split.
        if (std::holds_alternative<ParseScope::AddOnly>(request.scope.value))
            return Result<ParsedInput, CoreError>(fridayAdd(text, 9));
        return Result<ParsedInput, CoreError>(
            ParsedInput{ParsedIntent::search(SearchQuery{}), {}, text});
    };
    parser.resolveAnswer = [](const QString& text, const ModelOutput& output,
                              const ParseRequest& request) {
        if (std::holds_alternative<ParseScope::AddOnly>(request.scope.value))
            return fridayAdd(output.title, 15);
        return ParsedInput{ParsedIntent::search(SearchQuery{}), {}, text};
    };
    // The split answers a line read as a search and resolves to a search again, so nothing is
    // highlighted yet. It is stored with the text, which the forced add relies on.
    typeAndWaitForModel(QStringLiteral("회의 언제야"));
    model.finish(0, split);
    testsupport::spinUntil([&] { return !session->modelStep()->isWaitingForModel(); });
    ASSERT_TRUE(session->modelStep()->lastModel());
    ASSERT_TRUE(session->searchRun().state());
    const int linesBefore = static_cast<int>(modelLines().size());

    // Created after the first step has ended, so it counts changes caused by forceAdd() alone.
    QSignalSpy waiting(session->modelStep(), &ModelStep::isWaitingForModelChanged);
    session->forceAdd();
    EXPECT_TRUE(session->choice()->forcedAdd());
    // The first highlight in this test comes from resolving the stored split as an add, which
    // yields the title "회의" at 15.
    testsupport::spinUntil([&] { return session->previewState()->highlightToken() == 1; });
    EXPECT_EQ(session->result(), fridayAdd(QStringLiteral("회의"), 15));
    ASSERT_TRUE(parser.lastCall());
    EXPECT_TRUE(
        std::holds_alternative<ParseScope::AddOnly>(parser.lastCall()->request.scope.value));
    EXPECT_EQ(parser.resolves().back().output, split);
    // Still the one request from before: the split is taken from the store, so there is no
    // waiting, no indicator and no new log line.
    EXPECT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(waiting.count(), 0);
    EXPECT_FALSE(session->modelStep()->isAnalyzing());
    EXPECT_EQ(modelLines().size(), linesBefore);
    EXPECT_FALSE(session->searchRun().state());
}

// Clearing ends the step inside the call. The checks follow without a wait: the request is
// cancelled, its line is logged with no time passed, and the preview is gone.
TEST_F(ModelStepTest, ClearDuringAStepLeavesItsLateResultUnused) {
    typeAndWaitForModel(QStringLiteral("금욜 세시 회의"));
    session->clear();
    EXPECT_FALSE(session->modelStep()->isWaitingForModel());
    EXPECT_TRUE(model.requests[0]->cancelled);
    EXPECT_EQ(modelLines(), QStringList{QStringLiteral("model result=cancelled latencyMs=0")});
    EXPECT_FALSE(session->preview());
}

// Each check refreshes the model's availability, and an available model is then prewarmed. When
// the second check finds it unreachable, the number of prewarms stays at 1.
TEST_F(ModelStepTest, AvailabilityIsCheckedAgainAndPrewarmsWhenAvailable) {
    session->updateModelAvailability();
    EXPECT_EQ(model.refreshes, 1);
    EXPECT_EQ(model.prewarms, 1);
    EXPECT_TRUE(session->modelStep()->modelAvailable());

    model.availability = ModelAvailability::unavailable(QStringLiteral("unreachable"));
    session->updateModelAvailability();
    EXPECT_EQ(model.prewarms, 1);
    EXPECT_FALSE(session->modelStep()->modelAvailable());
}

}  // namespace
}  // namespace velmoran

namespace velmoran {
namespace {

// The whole road: the core's reading, the model server's split over loopback HTTP, the
// core's resolve, on the system scheduler.
TEST(ModelStepOverTheServer, ALineIsSplitByTheLocalModelAndReadAgain) {
    testsupport::LoopbackHttpServer stub;
    stub.serve("/v1/models", R"({"data":[{"id":"m"}]})");
    const QJsonObject message{
        {"role", "assistant"},
        {"content",
         R"({"intent":"add","title":"스프린트 리뷰","dateText":"금요일 3시","location":""})"}};
    // The stub gives the same split to every chat request, including the warm-up that comes before
    // the real one.
    stub.serve(
        "/v1/chat/completions",
        QJsonDocument(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}})
            .toJson(QJsonDocument::Compact));
    platform::LocalModelServer server({stub.url(QString(), QStringLiteral("http")), QString()});
    LocalSegmentModel model(server);
    SystemScheduler scheduler;
    testsupport::RecordingAnnouncer announcer;
    testsupport::ScopedLogCapture log;

    // No search runner and no fetch are set, as the line and the split are both an add.
    InputSession::Services services;
    services.parser = std::make_shared<CoreInputParser>();
    services.model = [&model]() -> SegmentModel* { return &model; };
    services.summaryModel = [] { return nullptr; };
    services.previewDisabled = [] { return false; };
    services.environment = [] { return testsupport::seoulEnvironment(); };
    services.scheduler = &scheduler;
    services.announcer = &announcer;
    InputSession session(InputKeys::Surface::spotlight, services);

    session.updateModelAvailability();
    // The line is typed after the model has become available; an earlier step would be skipped
    // with a reason and leave no split to wait for.
    testsupport::spinUntil([&] { return session.modelStep()->modelAvailable(); });
    session.textChanged(QStringLiteral("금요일 3시 스프린트 리뷰"), 15, false);
    testsupport::spinUntil([&] { return session.modelStep()->lastModel().has_value(); });
    EXPECT_EQ(session.modelStep()->lastModel()->output.title, QStringLiteral("스프린트 리뷰"));
    EXPECT_FALSE(session.modelStep()->isWaitingForModel());
    // The split took the session prepared when the model became available.
    EXPECT_EQ(model.sessionsMade(), 1);
    EXPECT_FALSE(model.preparedSession());
    ASSERT_TRUE(session.result() && session.result()->intent.event());
    // Just the start of the line is matched, since the latency on the real clock differs from run
    // to run.
    EXPECT_TRUE(log.messages().filter(QStringLiteral("model result=ok")).size() == 1)
        << log.messages().join('\n').toStdString();
    // The last request is the split and not the warm-up, and it carries the line exactly as typed.
    const QJsonObject request = QJsonDocument::fromJson(stub.requests.last().body).object();
    EXPECT_EQ(request.value("messages").toArray().last().toObject().value("content").toString(),
              QStringLiteral("금요일 3시 스프린트 리뷰"));
}

}  // namespace
}  // namespace velmoran
