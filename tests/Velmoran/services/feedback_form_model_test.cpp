/*
 * Follows the feedback form from typed text to the end of a send, and checks how an oversized bug
 * report is made smaller. The fixture gives the model a transport that holds a request until the
 * test answers it, a scheduler whose time moves only through advance(), and a journal kept in a
 * vector. A send thus stays in the sending state while a test inspects, cancels or answers it, and
 * after an answer the event loop has to run before the model shows the result. The tests of
 * makeBugReport need no model: they pass in a function that decides whether a report fits.
 */
#include <gtest/gtest.h>

#include <QPromise>
#include <QRegularExpression>
#include <QSignalSpy>
#include <memory>

#include "CapturingLogSink.h"
#include "HeldFeedbackTransport.h"
#include "NoExternalOpener.h"
#include "SpinUntil.h"
#include "services/ActivityLog.h"
#include "services/FeedbackFormModel.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::spinUntil;
using Kind = FeedbackSendState::Kind;

using HeldTransport = testsupport::HeldFeedbackTransport;

using NoOpener = testsupport::NoExternalOpener;

// `records` sets how many activity entries the report starts with, the number that shrinking then
// reduces. The initialiser goes by position, so it depends on the order of the fields in
// DiagnosticsInput.
DiagnosticsInput diagnostics(int records) {
    DiagnosticsInput input{QStringLiteral("0.1.0"),
                           QStringLiteral("1"),
                           QStringLiteral("12"),
                           QStringLiteral("x86_64"),
                           {},
                           CalendarAuthorization::fullAccess,
                           {}};
    for (int i = 0; i < records; ++i) input.activity.push_back({ActivityKind::settingsOpen, i});
    return input;
}

// The number of activity records a bug report's attachment lists.
int recordsIn(const FeedbackRequest& request) {
    static const QRegularExpression count(QStringLiteral("최근 동작 (\\d+)건"));
    // With no attachment, or none that has this heading, nothing is captured and the result is 0.
    return count.match(request.attachments.value(0)).captured(1).toInt();
}

class FeedbackFormModelTest : public ::testing::Test {
protected:
    FeedbackFormModelTest() : actions(opener, CalendarSource::system(), scheduler) {}

    std::unique_ptr<FeedbackFormModel> make(FeedbackKind kind, bool hasEndpoint = true) {
        std::optional<DiagnosticsInput> input;
        // Only a bug report gets diagnostics. The three records made here are the 3 that the test
        // of an empty bug report expects.
        if (kind == FeedbackKind::bug) input = diagnostics(3);
        // The journal function captures the fixture, so a model must not outlive it; the tests
        // keep their models in local variables.
        return std::make_unique<FeedbackFormModel>(
            kind, hasEndpoint, input, transport, actions,
            [this](const JournalLine& line) { journal.push_back(line); }, QStringLiteral("0.1.0+1"),
            QStringLiteral("Debian GNU/Linux 12"), scheduler);
    }

    FakeScheduler scheduler;
    HeldTransport transport;
    NoOpener opener;
    // Built from `opener` and `scheduler`. Members are initialised in the order of declaration, so
    // this one has to stay below both.
    ExternalActions actions;
    std::vector<JournalLine> journal;
};

TEST_F(FeedbackFormModelTest, LongTextIsCutAndMarkedClampedForFiveSecondsFromTheLastCut) {
    auto model = make(FeedbackKind::feedback);
    model->setText(QString(2000, u'가'));
    EXPECT_FALSE(model->clamped()) << "exactly 2000 is not cut";

    model->setText(QString(2500, u'가'));
    EXPECT_EQ(model->text(), QString(2000, u'가'));
    EXPECT_TRUE(model->clamped());
    EXPECT_EQ(model->counterText(), QStringLiteral("2000 / 2000"));
    scheduler.advance(3s);
    model->setText(QString(2100, u'나'));  // a second paste restarts the 5 s
    // The second cut came at 3 s, so the mark lasts until 8 s. At 7.9 s it still stands, although
    // five seconds from the first cut are over, and at 8.0 s it is gone.
    scheduler.advance(4900ms);
    EXPECT_TRUE(model->clamped());
    scheduler.advance(100ms);
    EXPECT_FALSE(model->clamped());

    model->setContact(QString(120, u'a'));
    EXPECT_EQ(model->contact(), QString(100, u'a'));
    EXPECT_FALSE(model->clamped()) << "the contact never marks it";
}

TEST_F(FeedbackFormModelTest, CharactersAreWhatTheUserSees) {
    auto model = make(FeedbackKind::feedback);
    EXPECT_EQ(model->counterText(), QStringLiteral("0 / 2000"));
    // 한 as three jamo: one character each.
    const QString decomposed = QStringLiteral("\u1112\u1161\u11ab");
    // The limit counts whole characters: 2000 of these syllables are 6000 UTF-16 units. A cut at
    // 2000 units would keep 666 syllables and a broken one.
    model->setText(decomposed.repeated(2500));
    EXPECT_EQ(model->text(), decomposed.repeated(2000));
    EXPECT_EQ(model->counterText(), QStringLiteral("2000 / 2000"));
    // The thumb and its skin tone take four UTF-16 units but count as one character, and the three
    // syllables make it 4.
    model->setText(QStringLiteral("👍🏽좋아요"));
    EXPECT_EQ(model->counterText(), QStringLiteral("4 / 2000"));
}

TEST_F(FeedbackFormModelTest, WhenSendingIsAllowed) {
    // A bug report needs no text, so the missing endpoint is the only thing that can forbid
    // sending here.
    auto noEndpoint = make(FeedbackKind::bug, false);
    EXPECT_FALSE(noEndpoint->canSend());
    auto feedback = make(FeedbackKind::feedback);
    QSignalSpy changes(feedback.get(), &FeedbackFormModel::canSendChanged);
    feedback->setText(QStringLiteral(" \n\t\u3000"));
    EXPECT_FALSE(feedback->canSend()) << "blanks and line breaks only";
    feedback->setText(QStringLiteral("좋아요"));
    EXPECT_TRUE(feedback->canSend());
    // Two changes of text give one signal: the blank text left the answer at false, and only the
    // second text turned it to true.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(make(FeedbackKind::bug)->canSend()) << "a bug report may be empty";
}

TEST_F(FeedbackFormModelTest, AnEmptyBugReportSendsItsPlaceholderWithoutContact) {
    // The activity log is shared by the whole process and may already hold records from other
    // tests, so the size is compared with this earlier count.
    const std::size_t before = ActivityLog::shared().snapshot().size();
    auto model = make(FeedbackKind::bug);
    model->setContact(QStringLiteral("me@example.org"));
    model->send();
    EXPECT_EQ(model->state().kind, Kind::sending);
    EXPECT_FALSE(model->canSend());
    ASSERT_EQ(transport.requests.size(), 1u);
    const FeedbackRequest& sent = transport.requests[0];
    EXPECT_EQ(sent.type, FeedbackKind::bug);
    EXPECT_EQ(sent.text, QStringLiteral("(내용 없음)"));
    // A contact was typed, but a bug report does not carry it.
    EXPECT_EQ(sent.contact, std::nullopt);
    ASSERT_EQ(sent.attachments.size(), 1);
    EXPECT_EQ(recordsIn(sent), 3);
    EXPECT_EQ(sent.os, QStringLiteral("Debian GNU/Linux 12"));
    const std::vector<ActivityRecord> activity = ActivityLog::shared().snapshot();
    // A full log does not grow, so at capacity the expected size stays the same; the check of the
    // last record below covers that case.
    EXPECT_EQ(activity.size(), std::min(before + 1, ActivityLog::capacity));
    EXPECT_EQ(activity.back(), (ActivityRecord{ActivityKind::sendBugReport, std::nullopt}));

    // No failure means success. The result reaches the model through the event loop, hence the
    // wait that follows.
    transport.answer(std::nullopt);
    spinUntil([&] { return model->state().kind == Kind::sent; });
    EXPECT_TRUE(model->text().isEmpty());
    EXPECT_TRUE(model->contact().isEmpty());
    EXPECT_FALSE(model->canSend()) << "sent is final";
    EXPECT_EQ(
        journal,
        (std::vector<JournalLine>{{{"t", "feedback.send"}, {"type", "bug"}, {"result", "sent"}}}));
}

TEST_F(FeedbackFormModelTest, AFailureIsJournalledLoggedAndAllowsAnotherTry) {
    const testsupport::ScopedLogCapture log;
    auto model = make(FeedbackKind::feedback);
    // The request gets the trimmed text, while the form keeps what was typed, spaces included, as
    // the last check shows.
    model->setText(QStringLiteral("  의견입니다 \n"));
    model->setContact(QStringLiteral("me@example.org"));
    model->send();
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].text, QStringLiteral("의견입니다"));
    EXPECT_EQ(transport.requests[0].contact, QStringLiteral("me@example.org"));

    transport.answer(FeedbackFailure{FeedbackFailureKind::tooLarge, 413});
    spinUntil([&] { return model->state().kind == Kind::failed; });
    EXPECT_EQ(model->state(), FeedbackSendState::failed(FeedbackFailureKind::tooLarge));
    EXPECT_TRUE(model->canSend());
    EXPECT_EQ(journal, (std::vector<JournalLine>{{{"t", "feedback.send"},
                                                  {"type", "feedback"},
                                                  {"result", "failed"},
                                                  {"kind", "tooLarge"},
                                                  {"status", "413"}}}));
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("feedback send type=feedback result=failed kind=tooLarge status=413")));
    EXPECT_EQ(model->text(), QStringLiteral("  의견입니다 \n")) << "kept for another try";
}

TEST_F(FeedbackFormModelTest, ABugReportThatCannotFitFailsAsTooLargeWithoutSending) {
    const testsupport::ScopedLogCapture log;
    auto model = make(FeedbackKind::bug);
    // Must be replaced before send(), which asks it. Since it refuses even the smallest report,
    // the model has nothing it could hand to the transport.
    model->fits = [](const FeedbackRequest&) { return false; };
    model->setText(QStringLiteral("짧은 설명"));
    model->send();
    EXPECT_TRUE(transport.requests.empty());
    EXPECT_EQ(model->state(), FeedbackSendState::failed(FeedbackFailureKind::tooLarge));
    EXPECT_TRUE(model->canSend()) << "another try is allowed, as after any failure";
    // The failure was found before any transfer, so there is no HTTP status: the journal line
    // leaves the key out, and the log line ends with an empty status=.
    EXPECT_EQ(journal, (std::vector<JournalLine>{{{"t", "feedback.send"},
                                                  {"type", "bug"},
                                                  {"result", "failed"},
                                                  {"kind", "tooLarge"}}}));
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("feedback send type=bug result=failed kind=tooLarge status=")));
}

TEST_F(FeedbackFormModelTest, CancellingGivesIdleAndDropsTheLateResult) {
    const testsupport::ScopedLogCapture log;
    auto model = make(FeedbackKind::feedback);
    model->setText(QStringLiteral("안녕하세요"));
    model->send();
    // Taken before the cancel, so that the promise of this send can still be examined afterwards.
    auto held = transport.promise;
    model->cancelPending();
    EXPECT_EQ(model->state().kind, Kind::idle);
    EXPECT_TRUE(held->future().isCanceled()) << "the transfer is abandoned";
    transport.answer(FeedbackFailure{FeedbackFailureKind::server, 500});
    // Gives a late result the chance to be delivered. Without this the checks below would pass
    // even if the model were still listening.
    QCoreApplication::processEvents();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.messages().filter(QStringLiteral("feedback send")).isEmpty());
    EXPECT_EQ(model->state().kind, Kind::idle);

    // A model closed and gone while sending drops its result too.
    model->send();
    model.reset();
    transport.answer(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(journal.empty());
}

TEST(BugReport, ShrinksTheJournalFirstThenTheMessage) {
    std::vector<int> records;
    // The function notes what each proposed report holds before it judges it, so `records` lists
    // the attempts in order.
    const auto fitsAt18 = [&](const FeedbackRequest& request) {
        records.push_back(recordsIn(request));
        return records.back() <= 18;
    };
    const std::optional<FeedbackRequest> report =
        makeBugReport(QStringLiteral("x"), diagnostics(40), {}, {}, fitsAt18);
    ASSERT_TRUE(report.has_value());
    // The steps match dropping a quarter, rounded down: 40 loses 10, 30 loses 7, 23 loses 5, and
    // 18 fits.
    EXPECT_EQ(records, (std::vector<int>{40, 30, 23, 18}));

    std::vector<qsizetype> lengths;
    const auto fitsAt421 = [&](const FeedbackRequest& request) {
        lengths.push_back(characterCount(request.text));
        return lengths.back() <= 421;
    };
    // With no records to drop, the message is cut at once. Three quarters are kept, rounded down:
    // 750 becomes 562, and 562 becomes 421.
    ASSERT_TRUE(makeBugReport(QString(1000, u'가'), diagnostics(0), {}, {}, fitsAt421));
    EXPECT_EQ(lengths, (std::vector<qsizetype>{1000, 750, 562, 421}));

    lengths.clear();
    const auto neverFits = [&](const FeedbackRequest& request) {
        lengths.push_back(characterCount(request.text));
        return false;
    };
    EXPECT_EQ(makeBugReport(QString(100, u'가'), diagnostics(2), {}, {}, neverFits), std::nullopt);
    // The first three attempts keep the whole message while the records go from 2 to 1 to 0. Then
    // the text shrinks as far as 31; the next step would be 23, but it is not tried and there is
    // no report.
    EXPECT_EQ(lengths, (std::vector<qsizetype>{100, 100, 100, 75, 56, 42, 31}));
}

TEST(BugReport, RealLimitsCountTheAttachmentsBytes) {
    FeedbackRequest request{
        FeedbackKind::bug, QStringLiteral("x"), {}, {QString(16384, u'가')}, {}, {}};
    EXPECT_TRUE(fitsFeedbackLimits(request)) << "49,152 bytes of UTF-8";
    // 가 takes three bytes in UTF-8, so one more character makes 49,155 bytes, which no longer
    // fits.
    request.attachments = {QString(16385, u'가')};
    EXPECT_FALSE(fitsFeedbackLimits(request));
}

}  // namespace
}  // namespace velmoran
