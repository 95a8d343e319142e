// The application state as the settings, what's-new, feedback and guide windows see it: a
// real settings model over a fresh preferences file, recording external actions, a transport
// that holds each send until the test answers, access reads and requests the test completes,
// and every other call recorded as a step.
#pragma once

#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <memory>
#include <vector>

#include "FakeHotKeyService.h"
#include "calendar/CalendarSource.h"
#include "foundation/LoginItemService.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/SettingsModel.h"
#include "foundation/TestHooks.h"
#include "services/ExternalActions.h"
#include "services/FeedbackTransport.h"
#include "windows/WindowAppHooks.h"

namespace velmoran::testsupport {

// Answers without waiting: the two calendar calls return futures that have already finished, with
// `moved` and `allowed`, and `open` reports success after keeping its target.
class RecordingExternalOpener final : public ExternalOpener {
public:
    QFuture<CalendarOpenResult> openCalendarApp(const QDateTime&) override {
        return QtFuture::makeReadyFuture(CalendarOpenResult::moved);
    }
    QFuture<AutomationPermission> automationPermission() override {
        return QtFuture::makeReadyFuture(AutomationPermission::allowed);
    }
    bool open(const ExternalTarget& target) override {
        targets.push_back(target);
        return true;
    }

    std::vector<ExternalTarget> targets;
};

// Each send waits until the test answers it, or forever.
class HeldFeedbackTransport final : public FeedbackTransport {
public:
    QFuture<FeedbackOutcome> sendFeedback(const FeedbackRequest&) override {
        // Replaces the promise of the send before. Unless the test kept its own pointer, that
        // promise is destroyed unfinished and Qt cancels its future, so a test with two sends must
        // take the first pointer before the second send.
        promise = std::make_shared<QPromise<FeedbackOutcome>>();
        promise->start();
        return promise->future();
    }
    std::shared_ptr<QPromise<FeedbackOutcome>> promise;
};

// An access read or request the test completes when it likes.
class HeldAuthorization {
public:
    // Each call gets its own promise at the back of `pending`, so overlapping calls stay apart:
    // after two calls, the first `answer` completes the first future and the next completes the
    // second.
    QFuture<CalendarAuthorization> start() {
        auto promise = std::make_shared<QPromise<CalendarAuthorization>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }
    // Completes the oldest pending one.
    void answer(CalendarAuthorization value) {
        // Something must be pending: `front` on an empty vector is undefined.
        auto promise = pending.front();
        // Taken out of the list before it finishes, because finishing can run a continuation that
        // calls `start` again and adds to `pending`. The local pointer keeps the promise alive
        // until then.
        pending.erase(pending.begin());
        promise->addResult(value);
        promise->finish();
    }
    std::vector<std::shared_ptr<QPromise<CalendarAuthorization>>> pending;
};

// One object stands behind all four window interfaces, so windows opened on it in the same test
// share its settings model, steps and journal.
class FakeWindowAppHooks final : public SettingsWindowHooks,
                                 public WhatsNewWindowHooks,
                                 public FeedbackWindowHooks,
                                 public OnboardingWindowHooks {
public:
    // Call with a ScopedConfigHome in place.
    explicit FakeWindowAppHooks(const QString& suite)
        : preferences(makeDefaults(suite)),
          model(*preferences, inputKeys, loginItems, appKeys),
          externalActions(opener, CalendarSource::system(), scheduler) {}

    Journal journal() const override {
        if (!journalSet) return {};
        // Holds the address of `lines`, not a copy, so the journal must not be called after this
        // object is gone. Clearing `journalSet` affects later calls of `journal()`; one already
        // handed out goes on recording.
        return [lines = &lines](const JournalLine& line) { lines->push_back(line); };
    }
    SettingsModel& settings() override { return model; }
    bool isPanelVisible() const override { return panelVisible; }
    void requestShowPanel() override {
        steps << QStringLiteral("showPanel");
        // Later calls of `isPanelVisible` answer true, as if the panel had come up at once.
        panelVisible = true;
    }
    void returnToSettingsMonth() override { steps << QStringLiteral("returnToMonth"); }
    void clearSettingsReturnMonth() override { steps << QStringLiteral("clearMonth"); }
    void refreshReminderAuthorization() override { steps << QStringLiteral("reminderAuth"); }

    ExternalActions& actions() override { return externalActions; }
    bool updatesEnabled() const override { return updates; }

    // Answers from the field alone. Completing a held read or request does not change it, so a
    // test that needs both to agree sets `authorization` too.
    CalendarAuthorization calendarAuthorization() const override { return authorization; }
    std::optional<QUrl> feedbackURL() const override { return endpoint; }
    FeedbackTransport& feedbackTransport() override { return transport; }

    QFuture<CalendarAuthorization> readCalendarAuthorization() override { return reads.start(); }
    QFuture<CalendarAuthorization> requestCalendarAccessAndWait() override {
        return requests.start();
    }
    void openCalendarPrivacySettings() override { steps << QStringLiteral("privacySettings"); }

    // The journal's "t" values in order.
    QStringList kinds() const {
        QStringList out;
        for (const JournalLine& line : lines) out << line.value(QStringLiteral("t"));
        return out;
    }

    FakeScheduler scheduler;
    std::unique_ptr<Preferences> preferences;
    InertLoginItemService loginItems;
    std::shared_ptr<FakeHotKeyService> inputKeys = std::make_shared<FakeHotKeyService>();
    std::shared_ptr<FakeHotKeyService> appKeys = std::make_shared<FakeHotKeyService>();
    // Must stay below the preferences, login items and key services: members are built in
    // declaration order, and the model's constructor is given all four.
    SettingsModel model;
    RecordingExternalOpener opener;
    // Must stay below `opener` and `scheduler`, which its constructor is given.
    ExternalActions externalActions;
    HeldFeedbackTransport transport;
    HeldAuthorization reads;
    HeldAuthorization requests;
    bool journalSet = true;
    // Mutable because `journal()` is const yet hands out a pointer that writes here.
    mutable std::vector<JournalLine> lines;
    QStringList steps;
    bool panelVisible = false;
    bool updates = false;
    CalendarAuthorization authorization = CalendarAuthorization::fullAccess;
    std::optional<QUrl> endpoint;

private:
    static std::unique_ptr<Preferences> makeDefaults(const QString& suite) {
        TestHooks hooks;
        hooks.defaultsSuite = suite;
        return makePreferencesDefaults(hooks, QStringLiteral("org.velmoran.test"));
    }
};

}  // namespace velmoran::testsupport
