// The driver rules: which public key starts the updater, which channel is allowed, how aborts
// and cycle ends are read, and what the inert driver answers.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QJsonValue>
#include <vector>

#include "CapturingLogSink.h"
#include "ScopedConfigHome.h"
#include "defaults/UserDefaults.h"
#include "services/UpdateDriver.h"

namespace velmoran {
namespace {

using platform::UpdateError;

// Feeds raw values to the update rules and compares their verdicts, then drives the inert driver
// and collects what it sends and logs. Key tests pass JSON values directly or inside a BundleInfo,
// channel tests store a preference and read it back through the rule, and cycle tests build errors
// from a domain and a code. The inert driver reports through its handler before checkForUpdates
// returns, so its events are compared straight after the call, with no event loop.
QString base64OfBytes(int count) {
    return QString::fromLatin1(QByteArray(count, '\x5a').toBase64());
}

// The entry is a QJsonValue, not a string, so that an absent entry and a number fit in the same
// table as the texts.
struct KeyCase {
    const char* name;
    QJsonValue entry;
    UpdatePublicKeyState expected;
};

TEST(UpdatePublicKey, ReadsMissingMalformedAndValidKeys) {
    // 32 bytes give 44 characters: ten groups of three bytes make 40, and the last two bytes make
    // three characters and one "=". 31 and 33 bytes also encode to 44 characters, so the length of
    // the text cannot tell them apart; the decoded length must.
    const QString key32 = base64OfBytes(32);
    // Missing means there is no text to read: no entry, not a string, or nothing left after
    // trimming. Malformed means there is text, but it is not strict base64 of 32 bytes. White
    // space is forgiven around the key, not inside it.
    const std::vector<KeyCase> cases = {
        {"32 bytes", key32, UpdatePublicKeyState::valid},
        {"32 bytes with spaces and a newline around",
         QStringLiteral("  ") + key32 + QStringLiteral(" \n"), UpdatePublicKeyState::valid},
        {"31 bytes", base64OfBytes(31), UpdatePublicKeyState::malformed},
        {"33 bytes", base64OfBytes(33), UpdatePublicKeyState::malformed},
        {"a space inside", key32.left(20) + u' ' + key32.mid(20), UpdatePublicKeyState::malformed},
        {"a newline inside", key32.left(20) + u'\n' + key32.mid(20),
         UpdatePublicKeyState::malformed},
        {"padding left off", key32.chopped(1), UpdatePublicKeyState::malformed},
        {"a character outside the alphabet", key32.left(42) + u'*',
         UpdatePublicKeyState::malformed},
        {"URL-safe alphabet", QString(key32).replace(u'+', u'-').replace(u'/', u'_') + u'-',
         UpdatePublicKeyState::malformed},
        {"empty", QStringLiteral(""), UpdatePublicKeyState::missing},
        {"white space only", QStringLiteral(" \n\t "), UpdatePublicKeyState::missing},
        {"absent", QJsonValue(QJsonValue::Undefined), UpdatePublicKeyState::missing},
        {"a number", QJsonValue(32), UpdatePublicKeyState::missing},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(updatePublicKeyState(c.entry), c.expected) << c.name;
    }
}

TEST(UpdatePublicKey, IsReadFromTheBundleEntry) {
    EXPECT_EQ(hasUpdatePublicKey(BundleInfo(QJsonObject{{"UpdatePublicKey", base64OfBytes(32)}})),
              UpdatePublicKeyState::valid);
    // An object without the entry must give the same answer as the undefined value in the table
    // above.
    EXPECT_EQ(hasUpdatePublicKey(BundleInfo(QJsonObject{})), UpdatePublicKeyState::missing);
}

TEST(UpdateChannel, OnlyTheExactWordBetaAllowsBeta) {
    // Declared before the defaults, so it is in place when they are built and is destroyed after
    // them.
    const testsupport::ScopedConfigHome home;
    platform::UserDefaults defaults(QStringLiteral("channel-test"));
    EXPECT_TRUE(allowedUpdateChannels(defaults).isEmpty()) << "unset";

    defaults.setString("VelmoranUpdateChannel", QStringLiteral("beta"));
    EXPECT_EQ(allowedUpdateChannels(defaults), QSet<QString>{QStringLiteral("beta")});

    // The stored "beta" is overwritten here, so an answer remembered from the call above would
    // fail. Case and a trailing space count: the value is compared as it stands, without the
    // trimming that keys get.
    for (const QString& other : {QStringLiteral("Beta"), QStringLiteral("beta "),
                                 QStringLiteral("stable"), QStringLiteral("")}) {
        defaults.setString("VelmoranUpdateChannel", other);
        EXPECT_TRUE(allowedUpdateChannels(defaults).isEmpty()) << other.toStdString();
    }
    // The same entry now holds a boolean, which must read as no channel and not as some text.
    defaults.setBoolean("VelmoranUpdateChannel", true);
    EXPECT_TRUE(allowedUpdateChannels(defaults).isEmpty()) << "not a text";
}

UpdateError updaterError(int code) { return {platform::updaterErrorDomain, code, {}}; }

// No error means finished. The codes 1001, 4007 and 4008 have their special meaning in the
// updater's domain; 1001 from another domain is a plain failure, so the domain has to be compared
// as well as the code.
TEST(UpdateCycle, ClassifiesTheEndOfACycle) {
    EXPECT_EQ(classifyUpdateCycle(std::nullopt), UpdateCycleOutcome::finished);
    EXPECT_EQ(classifyUpdateCycle(updaterError(1001)), UpdateCycleOutcome::noUpdate);
    EXPECT_EQ(classifyUpdateCycle(updaterError(4007)), UpdateCycleOutcome::canceled);
    EXPECT_EQ(classifyUpdateCycle(updaterError(4008)), UpdateCycleOutcome::canceled);
    EXPECT_EQ(classifyUpdateCycle(updaterError(1002)), UpdateCycleOutcome::failure);
    EXPECT_EQ(classifyUpdateCycle(UpdateError{QStringLiteral("OtherDomain"), 1001, {}}),
              UpdateCycleOutcome::failure);
}

// Matches the classification above: codes that end a cycle as noUpdate or canceled give no failed
// result, and the others tried here do.
TEST(UpdateCycle, OnlyRealFailuresOfAnAbortReportAFailedResult) {
    EXPECT_FALSE(abortReportsFailure(updaterError(1001)));
    EXPECT_FALSE(abortReportsFailure(updaterError(4007)));
    EXPECT_FALSE(abortReportsFailure(updaterError(4008)));
    EXPECT_TRUE(abortReportsFailure(updaterError(1002)));
    EXPECT_TRUE(abortReportsFailure(UpdateError{platform::networkErrorDomain, 1001, {}}));
}

TEST(InertUpdateDriver, FailsEveryCheckInOrder) {
    const testsupport::ScopedLogCapture log;
    InertUpdateDriver driver(QStringLiteral("noPublicKey"));
    std::vector<UpdateEvent> events;
    driver.setOnEvent([&](const UpdateEvent& e) { events.push_back(e); });
    driver.start();
    EXPECT_TRUE(events.empty()) << "start does nothing";

    driver.checkForUpdates();
    // The order matters to the status model: the start moves it to checking, the failed result
    // sets the state, and the cycle end closes the check.
    const std::vector<UpdateEvent> expected = {
        UpdateEvent::checkStarted(true), UpdateEvent::result(UpdateResult::failed()),
        UpdateEvent::cycleFinished(UpdateCycleOutcome::failure)};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(log.messages(),
              QStringList{"update check skipped: updater not started (noPublicKey)"});
    // A failed check leaves no date behind, even though its cycle ended.
    EXPECT_FALSE(driver.lastUpdateCheckDate().has_value());
}

// No handler is set here, so the driver has to test for one before it sends an event. The log line
// does not depend on it.
TEST(InertUpdateDriver, WithoutAHandlerOnlyLogs) {
    const testsupport::ScopedLogCapture log;
    InertUpdateDriver driver(QStringLiteral("updatesDisabled"));
    driver.checkForUpdates();
    EXPECT_EQ(log.messages().size(), 1);
}

TEST(InertUpdateDriver, ReadsTheHandlerAgainBeforeEachEvent) {
    InertUpdateDriver driver(QStringLiteral("none"));
    int calls = 0;
    // The handler removes itself during the first of the three events, so the other two must find
    // none and the count stays at 1. A driver that copied the handler once per check would reach
    // 3. The count is raised before the replacement, because that may destroy the closure that is
    // still running.
    driver.setOnEvent([&](const UpdateEvent&) {
        ++calls;
        driver.setOnEvent({});
    });
    driver.checkForUpdates();
    EXPECT_EQ(calls, 1);
}

TEST(InertUpdateDriver, KeepsItsSwitchAndReason) {
    InertUpdateDriver driver(QStringLiteral("malformedPublicKey"));
    EXPECT_TRUE(driver.automaticallyChecksForUpdates());
    driver.setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(driver.automaticallyChecksForUpdates());
    EXPECT_EQ(driver.reason(), QStringLiteral("malformedPublicKey"));
}

}  // namespace
}  // namespace velmoran
