// The status model on a scripted driver: each event sequence, its journal lines, its
// announcements and the last-check date.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimeZone>
#include <vector>

#include "CapturingLogSink.h"
#include "RecordingAnnouncer.h"
#include "services/UpdateStatusModel.h"

namespace velmoran {
namespace {

using Kind = UpdateStatusModel::State::Kind;
using State = UpdateStatusModel::State;

// A driver whose events the test plays; it counts the checks it is asked for.
class ScriptedDriver final : public UpdateDriver {
public:
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override {
        // With refuseSwitch set the request is dropped without notice, so a caller learns the real
        // value only by reading it back.
        automatic = refuseSwitch ? automatic : on;
    }
    std::optional<QDateTime> lastUpdateCheckDate() const override { return lastCheck; }
    const UpdateEventHandler& onEvent() const override { return handler; }
    void setOnEvent(UpdateEventHandler h) override { handler = std::move(h); }
    void start() override {}
    void checkForUpdates() override { ++checks; }

    // Calls the handler directly, so the model has handled the events when play returns. The model
    // installs the handler when it is built; before that there is nothing to call.
    void play(const std::vector<UpdateEvent>& events) const {
        for (const UpdateEvent& e : events) handler(e);
    }

    bool automatic = true;
    bool refuseSwitch = false;
    // Stays as the test set it: playing events does not move this date, so the model's own clock
    // can be told apart from the driver's date.
    std::optional<QDateTime> lastCheck;
    UpdateEventHandler handler;
    int checks = 0;
};

// A fixed time, so that dates taken from the clock can be compared exactly. It lives at namespace
// scope, which lets the clock lambdas use it without a capture.
const QDateTime clockNow(QDate(2026, 3, 9), QTime(14, 5), QTimeZone::utc());

// Builds a model on a scripted driver and records its journal and announcements. The journal
// lambda holds `this`, so a fixture must stay where it was built.
struct Fixture {
    explicit Fixture(std::optional<QDateTime> driverLastCheck = std::nullopt) {
        auto d = std::make_unique<ScriptedDriver>();
        // Set before the model is built, because the model takes its first state and date from the
        // driver during construction.
        d->lastCheck = driverLastCheck;
        // The plain pointer is taken before ownership moves into the model; it is good for as long
        // as the model keeps the driver.
        driver = d.get();
        model = std::make_unique<UpdateStatusModel>(
            std::move(d), [] { return clockNow; }, announcer);
        model->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }
    // The journal and the announcer are declared before the model, so they are destroyed after it
    // and the model never outlives what it writes to.
    std::vector<JournalLine> journal;
    testsupport::RecordingAnnouncer announcer;
    ScriptedDriver* driver = nullptr;
    std::unique_ptr<UpdateStatusModel> model;
};

// The flag tells who began the check. The model writes a "via auto" line for a background start
// and none for a user's start, which check() has journalled already.
const UpdateEvent startedByUser = UpdateEvent::checkStarted(true);
const UpdateEvent startedInBackground = UpdateEvent::checkStarted(false);
UpdateEvent finished(UpdateCycleOutcome o) { return UpdateEvent::cycleFinished(o); }
UpdateEvent result(UpdateResult r) { return UpdateEvent::result(std::move(r)); }
// Covers the results without a version; an available result has a third entry and is written out
// in its test.
JournalLine resultLine(const QString& state) { return {{"t", "update.result"}, {"state", state}}; }

TEST(UpdateStatusModel, StartsFromWhatTheDriverKnows) {
    Fixture never;
    EXPECT_EQ(never.model->state().kind, Kind::never);
    EXPECT_EQ(never.model->statusText(), QStringLiteral("아직 확인하지 않았어요."));
    EXPECT_TRUE(never.model->automaticChecks());

    // A date known to the driver is enough to start as up to date, without any check. This first
    // state is not announced, since nothing has changed yet.
    const QDateTime earlier = clockNow.addDays(-2);
    Fixture known(earlier);
    EXPECT_EQ(known.model->state().kind, Kind::upToDate);
    EXPECT_EQ(known.model->lastCheck(), earlier);
    EXPECT_TRUE(known.model->showsLastCheck());
    EXPECT_TRUE(known.announcer.announcements.empty());
}

TEST(UpdateStatusModel, StatusTexts) {
    EXPECT_EQ(UpdateStatusModel::statusText({Kind::upToDate, {}}),
              QStringLiteral("최신 버전을 쓰고 있어요."));
    EXPECT_EQ(UpdateStatusModel::statusText({Kind::checking, {}}),
              QStringLiteral("확인하는 중\u2026"));
    EXPECT_EQ(UpdateStatusModel::statusText({Kind::failed, {}}),
              QStringLiteral("업데이트를 확인하지 못했어요."));
    // The available state carries its version along, and the text shows it in brackets.
    EXPECT_EQ(UpdateStatusModel::statusText(State::available(QStringLiteral("1.5"))),
              QStringLiteral("새 버전이 나왔어요 (1.5)."));
}

TEST(UpdateStatusModel, ACheckJournalsLogsAndAsksTheDriver) {
    const testsupport::ScopedLogCapture log;
    Fixture f;
    // The scripted driver counts the request but sends no event, so this shows what check() does
    // by itself: one journal line, one log line with the same via word, one call to the driver.
    f.model->check(UpdateCheckVia::menu);
    EXPECT_EQ(f.driver->checks, 1);
    EXPECT_EQ(f.journal, (std::vector<JournalLine>{{{"t", "update.check"}, {"via", "menu"}}}));
    EXPECT_EQ(log.messages(), QStringList{"update check via=menu"});
    EXPECT_EQ(f.model->state().kind, Kind::never) << "only events move the state";
}

TEST(UpdateStatusModel, ACheckWhileCheckingDoesNothing) {
    const testsupport::ScopedLogCapture log;
    Fixture f;
    // The start event alone puts the model in checking. The check after it must return before it
    // journals, logs or reaches the driver.
    f.driver->play({startedByUser});
    f.model->check(UpdateCheckVia::manual);
    EXPECT_EQ(f.driver->checks, 0);
    EXPECT_TRUE(f.journal.empty());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(UpdateStatusModel, ANewVersionIsAnnouncedAndJournalled) {
    Fixture f;
    // The start gives the first announcement and the result gives the second together with the
    // journal line. The end of the cycle adds neither, keeps the new version and sets the date.
    f.driver->play({startedByUser, result(UpdateResult::available(QStringLiteral("1.5"))),
                    finished(UpdateCycleOutcome::finished)});
    EXPECT_EQ(f.model->state(), State::available(QStringLiteral("1.5")));
    EXPECT_EQ(f.journal,
              (std::vector<JournalLine>{
                  {{"t", "update.result"}, {"state", "available"}, {"version", "1.5"}}}));
    using A = testsupport::RecordingAnnouncer::Announcement;
    EXPECT_EQ(f.announcer.announcements,
              (std::vector<A>{
                  {QStringLiteral("확인하는 중\u2026"), AnnouncementPriority::medium},
                  {QStringLiteral("새 버전이 나왔어요 (1.5)."), AnnouncementPriority::medium}}));
    EXPECT_EQ(f.model->lastCheck(), clockNow) << "the clock, when the driver has no date";
}

TEST(UpdateStatusModel, ABackgroundCheckJournalsAutoOnce) {
    Fixture f;
    // Both the none result and the noUpdate end say that nothing was found, yet just one "none"
    // line may be written. The next test leaves the result out, and there the cycle end has to
    // write that line itself.
    f.driver->play({startedInBackground, result(UpdateResult::none()),
                    finished(UpdateCycleOutcome::noUpdate)});
    EXPECT_EQ(f.journal, (std::vector<JournalLine>{{{"t", "update.check"}, {"via", "auto"}},
                                                   resultLine("none")}));
    EXPECT_EQ(f.model->state().kind, Kind::upToDate);
    EXPECT_EQ(f.model->lastCheck(), clockNow);
}

TEST(UpdateStatusModel, NoUpdateAloneWritesOneLine) {
    Fixture f;
    f.driver->play({startedByUser, finished(UpdateCycleOutcome::noUpdate)});
    EXPECT_EQ(f.journal, std::vector<JournalLine>{resultLine("none")});
    EXPECT_EQ(f.model->state().kind, Kind::upToDate);
}

TEST(UpdateStatusModel, AFailureKeepsTheLastCheck) {
    const QDateTime earlier = clockNow.addDays(-1);
    Fixture f(earlier);
    // The failed result and the failure end also share one line. The date stays a day before the
    // clock's time, because a failed check does not count as a last check.
    f.driver->play(
        {startedByUser, result(UpdateResult::failed()), finished(UpdateCycleOutcome::failure)});
    EXPECT_EQ(f.model->state().kind, Kind::failed);
    EXPECT_EQ(f.journal, std::vector<JournalLine>{resultLine("failed")});
    EXPECT_EQ(f.model->lastCheck(), earlier);
}

TEST(UpdateStatusModel, TheInertDriverShowsCheckingThenFailed) {
    testsupport::RecordingAnnouncer announcer;
    std::vector<JournalLine> journal;
    // Uses the real inert driver, which sends its events inside check(). The "update.check" line
    // can come first only if the model journals before it calls the driver.
    UpdateStatusModel model(
        std::make_unique<InertUpdateDriver>(QStringLiteral("none")), [] { return clockNow; },
        announcer);
    model.setJournal([&](const JournalLine& l) { journal.push_back(l); });
    model.check(UpdateCheckVia::manual);
    EXPECT_EQ(model.state().kind, Kind::failed);
    EXPECT_EQ(journal, (std::vector<JournalLine>{{{"t", "update.check"}, {"via", "manual"}},
                                                 resultLine("failed")}));
    // Asserted, not expected, so that the index below cannot run past the end.
    ASSERT_EQ(announcer.announcements.size(), 2u);
    EXPECT_EQ(announcer.announcements[0].text, QStringLiteral("확인하는 중\u2026"));
    // Neither the driver nor the clock supplies a date after a failure.
    EXPECT_FALSE(model.lastCheck().has_value());
}

TEST(UpdateStatusModel, AFinishedCycleWithoutResultRestoresTheSavedState) {
    Fixture fromNever;
    // The state saved at the start is never. Restoring it would deny that a check was completed,
    // so this one case moves on to up to date; no result came, so nothing is journalled.
    fromNever.driver->play({startedByUser, finished(UpdateCycleOutcome::finished)});
    EXPECT_EQ(fromNever.model->state().kind, Kind::upToDate) << "never becomes up to date";
    EXPECT_TRUE(fromNever.journal.empty());

    Fixture fromFailed;
    fromFailed.driver->play(
        {startedByUser, result(UpdateResult::failed()), finished(UpdateCycleOutcome::failure)});
    // The second start arrives while the model is checking. If it saved the state again, the saved
    // state would be checking, and the cancel would leave the model there for good. The first
    // save, failed, has to survive.
    fromFailed.driver->play({startedByUser, startedByUser, finished(UpdateCycleOutcome::canceled)});
    EXPECT_EQ(fromFailed.model->state().kind, Kind::failed) << "a repeated start keeps the first";
}

TEST(UpdateStatusModel, ACancelledInstallationLeavesTheNewVersion) {
    Fixture f;
    // The saved state is never, but a result has arrived since, so the cancel must not bring it
    // back.
    f.driver->play({startedByUser, result(UpdateResult::available(QStringLiteral("2.0"))),
                    finished(UpdateCycleOutcome::canceled)});
    EXPECT_EQ(f.model->state(), State::available(QStringLiteral("2.0")));
}

TEST(UpdateStatusModel, TheLastCheckLineHidesWhileChecking) {
    Fixture f(clockNow.addDays(-1));
    // Made after the fixture, so it counts changes from here on: one when the check hides the line
    // and one when its end shows it again.
    QSignalSpy shows(f.model.get(), &UpdateStatusModel::showsLastCheckChanged);
    f.driver->play({startedByUser});
    EXPECT_FALSE(f.model->showsLastCheck());
    f.driver->play({finished(UpdateCycleOutcome::finished)});
    EXPECT_TRUE(f.model->showsLastCheck());
    EXPECT_EQ(shows.count(), 2);
}

TEST(UpdateStatusModel, UnchangedAssignmentsNotifyNobody) {
    Fixture f(clockNow);
    // The driver's date and the clock now both equal the date the model already has, so whichever
    // it reads, the assignment changes nothing.
    f.driver->lastCheck = clockNow;
    QSignalSpy state(f.model.get(), &UpdateStatusModel::stateChanged);
    QSignalSpy last(f.model.get(), &UpdateStatusModel::lastCheckChanged);
    f.driver->play({result(UpdateResult::none())});  // up to date already
    f.driver->play({finished(UpdateCycleOutcome::noUpdate)});
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(last.count(), 0);
    EXPECT_TRUE(f.announcer.announcements.empty());
}

TEST(UpdateStatusModel, TheSwitchJournalsTheRequestedValue) {
    Fixture f;
    QSignalSpy spy(f.model.get(), &UpdateStatusModel::automaticChecksChanged);
    f.model->setAutomaticChecks(true);  // already on: journalled all the same
    EXPECT_EQ(spy.count(), 0);
    // The journal keeps what was asked for, "off", while the model shows what the driver kept, on.
    // The two are meant to differ when the driver refuses.
    f.driver->refuseSwitch = true;
    f.model->setAutomaticChecks(false);
    EXPECT_TRUE(f.model->automaticChecks()) << "read back from the driver";
    const JournalLine on{{"t", "settings.change"}, {"key", "autoCheck"}, {"value", "on"}};
    const JournalLine off{{"t", "settings.change"}, {"key", "autoCheck"}, {"value", "off"}};
    EXPECT_EQ(f.journal, (std::vector<JournalLine>{on, off}));
}

TEST(UpdateStatusModel, TheDriverDoesNotKeepTheModel) {
    auto driver = std::make_unique<ScriptedDriver>();
    ScriptedDriver* raw = driver.get();
    testsupport::RecordingAnnouncer announcer;
    UpdateEventHandler handler;
    {
        UpdateStatusModel model(
            std::move(driver), [] { return clockNow; }, announcer);
        // Copied out while the model lives. The driver was moved into the model, so `raw` must not
        // be used after this block.
        handler = raw->handler;
    }
    // The copy outlives the model, so it may hold no more than a link that notices the model's
    // end; a plain pointer would reach a destroyed object here.
    handler(startedByUser);  // the model is gone: nothing happens
    EXPECT_TRUE(announcer.announcements.empty());
}

// `date` carries its own time zone, which may differ from the calendar's.
struct LastCheckCase {
    QDateTime date;
    bool uses24Hour;
    const char* expected;
};

TEST(UpdateStatusModel, LastCheckLine) {
    const QTimeZone seoul("Asia/Seoul");
    const Calendar calendar{seoul, 1, 1, QLocale(QLocale::Korean)};
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), seoul);
    // Seen from June 2026, dates of 2026 leave the year out and the one of 2025 shows it. 00:07
    // reads as 12:07 in the morning on the 12-hour clock. 08:00 UTC becomes 17:00 in Seoul, nine
    // hours ahead, so the time is converted to the calendar's zone before it is written.
    const std::vector<LastCheckCase> cases = {
        {QDateTime(QDate(2026, 3, 9), QTime(14, 5), seoul), false,
         "마지막 확인: 3월 9일 오후 2:05"},
        {QDateTime(QDate(2026, 3, 9), QTime(14, 5), seoul), true, "마지막 확인: 3월 9일 14:05"},
        {QDateTime(QDate(2025, 12, 31), QTime(0, 7), seoul), false,
         "마지막 확인: 2025년 12월 31일 오전 12:07"},
        {QDateTime(QDate(2026, 1, 1), QTime(8, 0), QTimeZone::utc()), true,
         "마지막 확인: 1월 1일 17:00"},
    };
    for (const LastCheckCase& c : cases) {
        EXPECT_EQ(UpdateStatusModel::lastCheckText(c.date, now, calendar, c.uses24Hour),
                  QString::fromUtf8(c.expected));
    }
}

}  // namespace
}  // namespace velmoran
