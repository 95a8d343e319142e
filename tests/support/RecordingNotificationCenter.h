// A notification centre that keeps what the system would and records every call in order.
// Its answers are latched: each call answers with the values the test has set at that moment
// (`status`, `pending`), and scheduling and removing change `pending` as the system would. A
// prompt may be held open until the test answers it.
#pragma once

#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "services/NotificationCenter.h"

namespace velmoran::testsupport {

class RecordingNotificationCenter final : public NotificationCenterProviding {
public:
    NotificationAuthorization status = NotificationAuthorization::authorized;
    // The status a prompt leaves behind when it is shown (only while not determined).
    NotificationAuthorization promptAnswer = NotificationAuthorization::authorized;
    // The prompt's answer waits for answerPrompt().
    bool holdPrompt = false;
    // Everything pending, other apps' requests included; pendingReminders() gives the app's.
    std::vector<ReminderRequest> pending;
    // The next pendingReminders() answers with a cancelled future, as a centre that went away.
    bool cancelNextPendingList = false;

    // "status", "prompt", "pending", "remove", "add", in call order.
    QStringList calls;
    std::vector<QStringList> removed;
    std::vector<std::vector<ReminderRequest>> added;
    int prompts = 0;

    QFuture<NotificationAuthorization> authorizationStatus() override {
        calls.append(QStringLiteral("status"));
        return QtFuture::makeReadyFuture(status);
    }

    QFuture<NotificationAuthorization> requestAuthorization() override {
        calls.append(QStringLiteral("prompt"));
        if (status == NotificationAuthorization::notDetermined) {
            ++prompts;
            status = promptAnswer;
        }
        if (!holdPrompt) return QtFuture::makeReadyFuture(status);
        prompt_ = std::make_shared<QPromise<NotificationAuthorization>>();
        prompt_->start();
        return prompt_->future();
    }

    void answerPrompt() {
        if (!prompt_) return;
        prompt_->addResult(status);
        prompt_->finish();
        prompt_.reset();
    }

    QFuture<std::vector<ReminderRequest>> pendingReminders() override {
        calls.append(QStringLiteral("pending"));
        if (cancelNextPendingList) {
            cancelNextPendingList = false;
            return {};  // an empty future is a cancelled one
        }
        std::vector<ReminderRequest> ours;
        std::copy_if(pending.begin(), pending.end(), std::back_inserter(ours),
                     [](const ReminderRequest& r) {
                         return r.identifier.startsWith(QLatin1String(reminderIdentifierPrefix));
                     });
        return QtFuture::makeReadyFuture(ours);
    }

    QFuture<void> schedule(const std::vector<ReminderRequest>& requests) override {
        calls.append(QStringLiteral("add"));
        added.push_back(requests);
        for (const ReminderRequest& r : requests) {
            std::erase_if(pending,
                          [&](const ReminderRequest& p) { return p.identifier == r.identifier; });
            pending.push_back(r);
        }
        return QtFuture::makeReadyFuture();
    }

    QFuture<void> removePending(const QStringList& identifiers) override {
        calls.append(QStringLiteral("remove"));
        removed.push_back(identifiers);
        std::erase_if(pending,
                      [&](const ReminderRequest& p) { return identifiers.contains(p.identifier); });
        return QtFuture::makeReadyFuture();
    }

    // The identifiers pending now, in order.
    QStringList pendingIdentifiers() const {
        QStringList out;
        for (const ReminderRequest& r : pending) out.append(r.identifier);
        return out;
    }

private:
    std::shared_ptr<QPromise<NotificationAuthorization>> prompt_;
};

}  // namespace velmoran::testsupport
