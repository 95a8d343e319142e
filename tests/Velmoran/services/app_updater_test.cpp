// The real updater against a signed feed on a loopback HTTPS server, seen through the status
// model as the settings page sees it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QJsonObject>
#include <QTimeZone>

#include "FeedSigningKey.h"
#include "LoopbackHttpServer.h"
#include "RecordingAnnouncer.h"
#include "RunLoopUntil.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "defaults/UserDefaults.h"
#include "foundation/Scheduler.h"
#include "services/AppUpdater.h"
#include "services/UpdateStatusModel.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using Kind = UpdateStatusModel::State::Kind;

// The version numbers are compared, the display version is shown. The highest item is in the beta
// channel, so an app on the normal channel must be offered 15 and not 16.
const QByteArray feed = R"({"items": [
  {"version": "15", "displayVersion": "1.5"},
  {"version": "16", "displayVersion": "1.6 beta", "channel": "beta"}
]})";

// Fixed and in UTC, so the dates kept by a check can be compared exactly.
const QDateTime clockNow(QDate(2026, 3, 9), QTime(14, 5), QTimeZone::utc());

class AppUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isValid()) << "no loopback HTTPS server (openssl?)";
        server.status = 404;  // a path the test did not serve is missing
        server.serve("/feed.json", feed);
        // The signature lies beside the feed, under the same path with .sig added, and covers the
        // exact bytes of the body.
        server.serve("/feed.json.sig", key.signatureBase64(feed));
    }

    // The status model over an AppUpdater for an app of this build version and feed address.
    std::unique_ptr<UpdateStatusModel> makeModel(const QString& buildVersion, const QUrl& feedURL) {
        // Filled in before the updater is built from it. The public key belongs to the key that
        // signs the feeds here, so a feed signed in SetUp is accepted.
        bundle = BundleInfo(QJsonObject{{"UpdateFeedURL", feedURL.toString()},
                                        {"UpdatePublicKey", key.publicKeyBase64()},
                                        {"CFBundleVersion", buildVersion}});
        auto driver = std::make_unique<AppUpdater>(
            defaults, AppUpdater::Environment{scheduler, wallNow(), bundle, server.clientTls()});
        auto model = std::make_unique<UpdateStatusModel>(std::move(driver), wallNow(), announcer);
        // The function refers to the fixture, which is fine as each test holds its model in a
        // local variable that is gone before the fixture's members are.
        model->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        return model;
    }

    // The wall clock moves with the fake scheduler's time.
    std::function<QDateTime()> wallNow() {
        return [this] { return clockNow.addMSecs(scheduler.now().count()); };
    }

    // Runs the event loop until the model has left `checking` (or ten seconds, a failure).
    static void awaitCycleEnd(UpdateStatusModel& model) {
        QEventLoop loop;
        // The loop is also the context object, so the connection ends with it and the captured
        // references are not used after this function returns.
        QObject::connect(&model, &UpdateStatusModel::stateChanged, &loop, [&] {
            if (model.state().kind != Kind::checking) loop.quit();
        });
        const testsupport::Deadline deadline(loop, 10000);
        // A cycle that ended before this call sends no further signal, so the loop is entered only
        // while the check is still running.
        if (model.state().kind == Kind::checking) loop.exec();
        EXPECT_NE(model.state().kind, Kind::checking) << "the cycle did not end";
    }

    // Declared before the defaults, so the temporary config home is in place when they are built
    // and still there when they are destroyed.
    testsupport::ScopedConfigHome home;
    platform::UserDefaults defaults{QStringLiteral("updater-test")};
    FakeScheduler scheduler;
    testsupport::RecordingAnnouncer announcer;
    testsupport::FeedSigningKey key;
    testsupport::LoopbackHttpsServer server;
    BundleInfo bundle;
    std::vector<JournalLine> journal;
};

TEST_F(AppUpdaterTest, ANewerSignedVersionIsOffered) {
    auto model = makeModel("14", server.url("/feed.json"));
    model->check(UpdateCheckVia::manual);
    awaitCycleEnd(*model);
    EXPECT_EQ(model->statusText(), QStringLiteral("새 버전이 나왔어요 (1.5)."));
    // The fake scheduler has not moved, so the time of the check is still the starting time.
    EXPECT_EQ(model->lastCheck(), clockNow);
    EXPECT_EQ(model->driver().lastUpdateCheckDate(), clockNow) << "kept by the updater";
}

// Build 15 equals the newest item outside the beta channel. Item 16 is higher, but must not count
// as an update here.
TEST_F(AppUpdaterTest, TheSameVersionIsUpToDate) {
    auto model = makeModel("15", server.url("/feed.json"));
    model->check(UpdateCheckVia::menu);
    awaitCycleEnd(*model);
    EXPECT_EQ(model->state().kind, Kind::upToDate);
    EXPECT_EQ(journal.back(), (JournalLine{{"t", "update.result"}, {"state", "none"}}));
}

TEST_F(AppUpdaterTest, OneFlippedByteFails) {
    QByteArray tampered = feed;
    tampered[30] = static_cast<char>(tampered[30] ^ 0x01);
    // Takes the place of the feed from SetUp, while the signature served is still that of the
    // unchanged bytes.
    server.serve("/feed.json", tampered);
    auto model = makeModel("14", server.url("/feed.json"));
    model->check(UpdateCheckVia::manual);
    awaitCycleEnd(*model);
    EXPECT_EQ(model->state().kind, Kind::failed);
    // A failed cycle does not count as a check, so no date is kept.
    EXPECT_FALSE(model->lastCheck().has_value());
}

TEST_F(AppUpdaterTest, AMissingSignatureFails) {
    // Only the feed is served under this name; the request for /other.json.sig gets the 404 set in
    // SetUp.
    server.serve("/other.json", feed);
    auto model = makeModel("14", server.url("/other.json"));
    model->check(UpdateCheckVia::manual);
    awaitCycleEnd(*model);
    EXPECT_EQ(model->state().kind, Kind::failed);
}

TEST_F(AppUpdaterTest, AnOversizedFeedIsNotReadToItsEnd) {
    QByteArray huge = feed;
    // Two mebibytes of trailing spaces leave the JSON valid, and the signature below covers them
    // too, so only the size sets this feed apart from one that is accepted.
    huge.append(QByteArray(2 << 20, ' '));
    server.serve("/huge.json", huge);
    server.serve("/huge.json.sig", key.signatureBase64(huge));
    auto model = makeModel("14", server.url("/huge.json"));
    model->check(UpdateCheckVia::manual);
    awaitCycleEnd(*model);
    EXPECT_EQ(model->state().kind, Kind::failed);
}

TEST_F(AppUpdaterTest, TheBetaChannelIsOfferedOnlyWhenChosen) {
    // Written before the model is made. With the channel chosen, both items count and the higher
    // one, 16, wins over 15.
    defaults.setString("VelmoranUpdateChannel", QStringLiteral("beta"));
    auto model = makeModel("14", server.url("/feed.json"));
    model->check(UpdateCheckVia::manual);
    awaitCycleEnd(*model);
    EXPECT_EQ(model->statusText(), QStringLiteral("새 버전이 나왔어요 (1.6 beta)."));
}

TEST_F(AppUpdaterTest, ACycleEndsWithinThirtySeconds) {
    server.hold("/feed.json");
    auto model = makeModel("14", server.url("/feed.json"));
    model->check(UpdateCheckVia::manual);
    // Waits until the request has reached the server, so the time limit is tested on a fetch that
    // is really under way.
    testsupport::spinUntil([&] { return server.requestCount() == 1; });
    EXPECT_EQ(model->state().kind, Kind::checking);
    // The limit runs on the fake scheduler, so no real time passes: at 29 seconds the check is
    // still running, at 30 it has failed.
    scheduler.advance(29s);
    EXPECT_EQ(model->state().kind, Kind::checking);
    scheduler.advance(1s);
    EXPECT_EQ(model->state().kind, Kind::failed);
}

TEST_F(AppUpdaterTest, AnAddressThatIsNotHttpsIsNeverFetched) {
    QUrl plain = server.url("/feed.json");
    plain.setScheme("http");
    auto model = makeModel("14", plain);
    model->check(UpdateCheckVia::manual);
    // No event loop runs between the call and this line, so the address must be refused within
    // check() itself.
    EXPECT_EQ(model->state().kind, Kind::failed);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(AppUpdaterTest, ChecksDailyInTheBackgroundWhenSwitchedOn) {
    auto model = makeModel("14", server.url("/feed.json"));
    EXPECT_TRUE(model->automaticChecks()) << "on until switched off";
    model->driver().start();
    // Moving by nothing runs the work that is already due, here the first check after start().
    scheduler.advance(0ms);
    EXPECT_EQ(journal.front(), (JournalLine{{"t", "update.check"}, {"via", "auto"}}));
    awaitCycleEnd(*model);
    EXPECT_EQ(server.requestCount(), 2) << "the feed and its signature";

    // This also goes far past the thirty seconds of the finished cycle, whose limit must no longer
    // turn the state to failed.
    scheduler.advance(24h - 1s);
    EXPECT_EQ(model->state().kind, Kind::available) << "not due yet";
    model->setAutomaticChecks(false);
    // Passes the daily time by one second: 24 h - 1 s + 2 s. With checks switched off, the due
    // check must not run.
    scheduler.advance(2s);
    EXPECT_EQ(server.requestCount(), 2) << "switched off";

    model->setAutomaticChecks(true);
    scheduler.advance(0ms);
    EXPECT_EQ(model->state().kind, Kind::checking) << "overdue: checks at once";
    // Lets the last cycle finish, so that no fetch is left running when the model and the server
    // are destroyed.
    awaitCycleEnd(*model);
}

}  // namespace
}  // namespace velmoran
