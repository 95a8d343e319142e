// Stand-ins for what an input session is handed: a parser whose readings the test releases,
// in any order, segment and summary models whose answers the test gives, an event fetch the
// test answers, and a search runner that answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThread>
#include <QWaitCondition>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "SpinUntil.h"
#include "calendar/DateInterval.h"
#include "calendarstore/StoreError.h"
#include "input/InputParser.h"
#include "input/SearchRunner.h"
#include "input/SegmentModel.h"
#include "input/SummaryModel.h"

namespace velmoran::testsupport {

// How long a double holds a worker at most: a test that never lets it go fails rather than
// hangs at its end, and one that does has long had its own waits time out.
inline constexpr int heldWorkerMilliseconds = 30000;

// Without an `answer`, every parse waits on its worker thread until `release` gives it a
// reading, or fails when none comes. Resolves answer at once through `resolveAnswer`.
class GatedParser final : public InputParser {
public:
    using Reading = Result<ParsedInput, CoreError>;

    struct Call {
        QString text;
        ParseRequest request;
        std::optional<Reading> reading;
    };
    struct ResolveCall {
        QString text;
        ModelOutput output;
    };

    std::function<Reading(const QString&, const ParseRequest&)> answer;
    std::function<Reading(const QString&, const ModelOutput&, const ParseRequest&)> resolveAnswer;

    Reading parse(const QString& text, const ParseRequest& request) const override {
        QMutexLocker lock(&mutex_);
        if (answer) {
            calls_.push_back(std::make_shared<Call>(Call{text, request, std::nullopt}));
            ++returned_;
            return answer(text, request);
        }
        auto call = std::make_shared<Call>(Call{text, request, std::nullopt});
        calls_.push_back(call);
        changed_.wakeAll();
        const QDeadlineTimer deadline(heldWorkerMilliseconds);
        while (!call->reading && !releaseAll_ && changed_.wait(&mutex_, deadline)) {
        }
        if (!call->reading && !releaseAll_) {
            ADD_FAILURE() << "the parse of " << text.toStdString() << " was never released";
            call->reading = CoreError::other("never released");
        }
        ++returned_;
        return call->reading ? *call->reading : releaseAll_(text);
    }

    Reading resolve(const QString& text, const ModelOutput& output,
                    const ParseRequest& request) const override {
        QMutexLocker lock(&mutex_);
        resolves_.push_back({text, output});
        return resolveAnswer(text, output, request);
    }

    // Gives the waiting parse of `text` its reading.
    void release(const QString& text, Reading reading) {
        QMutexLocker lock(&mutex_);
        for (const auto& call : calls_) {
            if (call->text == text && !call->reading) {
                call->reading = std::move(reading);
                changed_.wakeAll();
                return;
            }
        }
        ADD_FAILURE() << "no parse waits for " << text.toStdString();
    }
    // Gives every parse still waiting, and every later one, the reading `reading` makes of its
    // text: a teardown that lets no worker stay held, even one that has not reached the gate.
    void releaseAll(std::function<Reading(const QString&)> reading) {
        QMutexLocker lock(&mutex_);
        releaseAll_ = std::move(reading);
        changed_.wakeAll();
    }
    // The parses of `text` held at the gate now.
    [[nodiscard]] int heldCount(const QString& text) const {
        QMutexLocker lock(&mutex_);
        return static_cast<int>(
            std::count_if(calls_.cbegin(), calls_.cend(),
                          [&](const auto& call) { return call->text == text && !call->reading; }));
    }
    // The texts parsed so far, sorted: workers may start them in any order.
    [[nodiscard]] QStringList texts() const {
        QMutexLocker lock(&mutex_);
        QStringList out;
        for (const auto& call : calls_) out.append(call->text);
        out.sort();
        return out;
    }

    // The texts whose parse still waits for its reading, oldest first.
    [[nodiscard]] QStringList waitingTexts() const {
        QMutexLocker lock(&mutex_);
        QStringList out;
        for (const auto& call : calls_) {
            if (!call->reading) out.append(call->text);
        }
        return out;
    }

    [[nodiscard]] int callCount() const {
        QMutexLocker lock(&mutex_);
        return static_cast<int>(calls_.size());
    }
    [[nodiscard]] int returnedCount() const {
        QMutexLocker lock(&mutex_);
        return returned_;
    }
    [[nodiscard]] std::optional<Call> lastCall() const {
        QMutexLocker lock(&mutex_);
        if (calls_.empty()) return std::nullopt;
        return *calls_.back();
    }
    [[nodiscard]] std::vector<ResolveCall> resolves() const {
        QMutexLocker lock(&mutex_);
        return resolves_;
    }

private:
    mutable QMutex mutex_;
    mutable QWaitCondition changed_;
    mutable std::vector<std::shared_ptr<Call>> calls_;
    mutable std::vector<ResolveCall> resolves_;
    mutable int returned_ = 0;
    std::function<Reading(const QString&)> releaseAll_;
};

// Runs the main thread's events for a while: long enough for a worker that has just returned
// to have posted its result, and for that result to be handled.
inline void drainEvents(int milliseconds = 50) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Every request waits until the test finishes it.
class SegmentModelDouble final : public SegmentModel {
public:
    struct Request {
        QString text;
        ModelCompletion<ModelOutput> done;
        bool cancelled = false;
    };

    ModelAvailability availability = ModelAvailability::available();
    int prewarms = 0;
    int refreshes = 0;
    std::vector<std::shared_ptr<Request>> requests;

    [[nodiscard]] ModelAvailability modelAvailability() const override { return availability; }
    void refreshAvailability(std::function<void()> done) override {
        ++refreshes;
        done();
    }
    void prewarm() override { ++prewarms; }
    ModelCall respondWithSegments(const QString& text, ModelCompletion<ModelOutput> done) override {
        auto request = std::make_shared<Request>(Request{text, std::move(done), false});
        requests.push_back(request);
        return ModelCall([request] { request->cancelled = true; });
    }

    void finish(std::size_t index, ModelResult<ModelOutput> result) {
        Request& request = *requests.at(index);
        if (!request.cancelled && request.done) std::exchange(request.done, {})(std::move(result));
    }
};

// Every summary request waits until the test finishes it.
class SummaryModelDouble final : public SummaryModel {
public:
    struct Request {
        QString prompt;
        ModelCompletion<QString> done;
        bool cancelled = false;
    };

    ModelAvailability availability = ModelAvailability::available();
    std::vector<std::shared_ptr<Request>> requests;

    [[nodiscard]] ModelAvailability modelAvailability() const override { return availability; }
    ModelCall respondWithSummary(const QString& prompt, ModelCompletion<QString> done) override {
        auto request = std::make_shared<Request>(Request{prompt, std::move(done), false});
        requests.push_back(request);
        return ModelCall([request] { request->cancelled = true; });
    }

    void finish(std::size_t index, ModelResult<QString> result) {
        Request& request = *requests.at(index);
        if (!request.cancelled && request.done) std::exchange(request.done, {})(std::move(result));
    }
};

// Every fetch of events waits until the test answers it.
class GatedFetch {
public:
    using Events = platform::StoreResult<SharedEvents>;
    struct Request {
        DateInterval window;
        std::shared_ptr<QPromise<Events>> promise;
    };

    // The session's fetch function; the requests are kept here.
    std::function<QFuture<Events>(const DateInterval&)> function() {
        return [this](const DateInterval& window) {
            auto promise = std::make_shared<QPromise<Events>>();
            promise->start();
            requests.push_back({window, promise});
            return promise->future();
        };
    }

    void answer(std::size_t index, platform::StoreResult<std::vector<CalendarEvent>> events) {
        QPromise<Events>& promise = *requests.at(index).promise;
        promise.addResult(events.ok() ? Events(shareEvents(std::move(events).value()))
                                      : events.error());
        promise.finish();
    }

    std::vector<Request> requests;
};

// Answers each search with `answer` (on the worker that runs it); while held, a search waits
// on its worker until `release`, or fails when none comes. The windows are the core bridge's
// own.
class ScriptedSearchRunner final : public SearchRunner {
public:
    using Outcome = Result<SearchAnswer, CoreError>;
    using Answer = std::function<Outcome(const SearchQuery&, const std::vector<CalendarEvent>&)>;

    void setAnswer(Answer answer) {
        QMutexLocker lock(&mutex_);
        answer_ = std::move(answer);
    }
    void hold() {
        QMutexLocker lock(&mutex_);
        held_ = true;
    }
    void release() {
        QMutexLocker lock(&mutex_);
        held_ = false;
        changed_.wakeAll();
    }
    // Searches that have started, held or not.
    [[nodiscard]] int startedCount() const {
        QMutexLocker lock(&mutex_);
        return started_;
    }
    [[nodiscard]] int searchCount() const {
        QMutexLocker lock(&mutex_);
        return searches_;
    }

    [[nodiscard]] DateInterval fetchInterval(const SearchQuery& query,
                                             const Calendar& calendar) const override {
        return CoreBridge::fetchInterval(query, calendar);
    }
    [[nodiscard]] Outcome search(const SearchQuery& query, const CoreBridge::SearchEvents& events,
                                 const QStringList& hidden, const ParseRequest&) const override {
        QMutexLocker lock(&mutex_);
        ++started_;
        const QDeadlineTimer deadline(heldWorkerMilliseconds);
        while (held_ && changed_.wait(&mutex_, deadline)) {
        }
        if (held_) ADD_FAILURE() << "a held search was never released";
        ++searches_;
        lastHidden_ = hidden;
        return answer_(query, *events.events);
    }
    [[nodiscard]] QStringList lastHidden() const {
        QMutexLocker lock(&mutex_);
        return lastHidden_;
    }

private:
    mutable QMutex mutex_;
    mutable QWaitCondition changed_;
    Answer answer_;
    bool held_ = false;
    mutable int started_ = 0;
    mutable int searches_ = 0;
    mutable QStringList lastHidden_;
};

}  // namespace velmoran::testsupport
