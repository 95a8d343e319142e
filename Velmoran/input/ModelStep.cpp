/*
 * Runs one model request at a time through two stages: the model splits the text, then a worker
 * thread reads the whole input again with that split, and the reading is handed to the context on
 * the main thread. Each stage carries its task and generation along, so a late result can be
 * recognised and dropped without disturbing a newer step. The waiting state is set when a request
 * starts and cleared when the current one ends or is cancelled, and it alone drives the timed
 * indicator.
 */
#include "input/ModelStep.h"

#include <QPointer>
#include <cmath>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/OffMainThread.h"

namespace velmoran {
namespace {

// The indicator shows from this long into a model step until the step's time limit.
constexpr double indicatorDelaySeconds = 0.3;
constexpr double indicatorEndSeconds = 4.0;
// Clock readings are doubles; a hair's difference must not hold the indicator back.
constexpr double clockTolerance = 1e-9;

}  // namespace

ModelStep::ModelStep(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {
    // Scheduler milliseconds become seconds, so 1500 reads as 1.5.
    clock = [this] { return static_cast<double>(context_.scheduler->now().count()) / 1000.0; };
}

ModelStep::~ModelStep() {
    // A resolve still running posts its result to this object; wait for it first.
    pool_.waitForDone();
}

// The text must match exactly; one added space means there is no split to reuse.
std::optional<ModelOutput> ModelStep::carriedFor(const QString& whole) const {
    if (lastModel_ && lastModel_->text == whole) return lastModel_->output;
    return std::nullopt;
}

// ---- availability ----

void ModelStep::updateAvailability() {
    SegmentModel* segmenter = model();
    if (!segmenter) {
        assignIfChanged(this, modelAvailable_, false, &ModelStep::modelAvailableChanged);
        return;
    }
    // Publishes what is known now, since the refresh below may answer later.
    assignIfChanged(this, modelAvailable_, segmenter->modelAvailability().isAvailable(),
                    &ModelStep::modelAvailableChanged);
    // Look again, and prepare a session once the model is known to answer.
    segmenter->refreshAvailability([self = QPointer<ModelStep>(this)] {
        if (self) self->prewarmWhenAvailable();
    });
}

// Asks for the model afresh, because it may have gone or changed its answer by the time the
// refresh calls back.
void ModelStep::prewarmWhenAvailable() {
    SegmentModel* segmenter = model();
    const bool available = segmenter && segmenter->modelAvailability().isAvailable();
    assignIfChanged(this, modelAvailable_, available, &ModelStep::modelAvailableChanged);
    if (available) segmenter->prewarm();
}

// ---- the step ----

void ModelStep::run(const QString& whole, const QString& modelText, const ParseRequest& request,
                    qint64 generation) {
    // All these early returns come before setWaiting, so a skipped step never starts the
    // indicator. An earlier step is not called off here; that is left to cancel().
    if (context_.previewDisabled()) return;  // with previews off the model is not asked
    if (modelText.isEmpty()) return;
    SegmentModel* segmenter = model();
    if (!segmenter) return;
    const ModelAvailability availability = segmenter->modelAvailability();
    assignIfChanged(this, modelAvailable_, availability.isAvailable(),
                    &ModelStep::modelAvailableChanged);
    if (!availability.isAvailable()) {
        Log::input().log(QStringLiteral("model skipped reason=%1").arg(availability.text()));
        return;
    }
    setWaiting(true);
    auto task = std::make_shared<Task>();
    // Stored before the request starts, because the request may complete or be cancelled before
    // segmentInput returns.
    task_ = task;
    const std::chrono::milliseconds started = context_.scheduler->now();
    ModelCall call = segmentInput(*segmenter, modelText, timeLimit, *context_.scheduler,
                                  [self = QPointer<ModelStep>(this), task, whole, request,
                                   generation, started](ModelResult<ModelOutput> split) {
                                      if (self)
                                          self->splitFinished(task, std::move(split), whole,
                                                              request, generation, started);
                                  });
    // If the task was replaced or cancelled during the start, cancel() had no call to stop yet, so
    // the returned one is stopped here.
    if (task_ == task) {
        task->call = std::move(call);
    } else {
        call.cancel();
    }
}

// Also fine with no step running. The task is detached and flagged before its call is cancelled,
// since cancelling can run splitFinished on the spot, which reads the flag for its log label.
void ModelStep::cancel() {
    if (task_) {
        const std::shared_ptr<Task> task = std::exchange(task_, nullptr);
        task->cancelled = true;
        task->call.cancel();
    }
    setWaiting(false);
}

void ModelStep::splitFinished(const std::shared_ptr<Task>& task, ModelResult<ModelOutput> split,
                              const QString& whole, const ParseRequest& request, qint64 generation,
                              std::chrono::milliseconds started) {
    if (!split.ok()) {
        const QString& kind = split.error().kind;
        const QString label = task->cancelled ? QStringLiteral("cancelled") : kind;
        // An outdated step must not end the wait of the newer one that now owns it.
        if (context_.isCurrent(generation)) setWaiting(false);
        ended(label, started);
        return;
    }
    // Copied, since the worker reads it and resolveFinished later keeps it.
    const ModelOutput output = split.value();
    // The whole input text, not the model text, is read again with the split.
    offMainThread(
        pool_, this,
        [parser = context_.parser, whole, output, request] {
            return parser->resolve(whole, output, request);
        },
        [this, task, output, whole, generation, started](const Result<ParsedInput, CoreError>& r) {
            resolveFinished(task, r, output, whole, generation, started);
        });
}

// Last stage, back on the main thread. Cancelling cannot stop a resolve already on the worker, so
// the task's flag is checked here along with the generation.
void ModelStep::resolveFinished(const std::shared_ptr<Task>& task,
                                const Result<ParsedInput, CoreError>& reading,
                                const ModelOutput& output, const QString& whole, qint64 generation,
                                std::chrono::milliseconds started) {
    if (!reading.ok()) {
        const QString label =
            task->cancelled ? QStringLiteral("cancelled") : QString(reading.error().kind());
        if (context_.isCurrent(generation)) setWaiting(false);
        ended(label, started);
        return;
    }
    QString label = QStringLiteral("ok");
    if (!task->cancelled && context_.isCurrent(generation)) {
        // Kept even when the user's edits discard the reading, so carriedFor() can still offer the
        // split for this text.
        lastModel_ = LastModel{whole, output};
        setWaiting(false);
        if (context_.userEdited()) {
            label = QStringLiteral("discardedEdited");
        } else {
            context_.apply(reading.value());
        }
    } else {
        // The waiting state is left alone, as it may belong to a newer step.
        label = QStringLiteral("discardedStale");
    }
    ended(label, started);
}

// Latency covers the split and, where reached, the resolve: started at 1000 and ended at 1850 logs
// 850.
void ModelStep::ended(const QString& label, std::chrono::milliseconds started) const {
    const auto latency = context_.scheduler->now() - started;
    Log::input().log(
        QStringLiteral("model result=%1 latencyMs=%2").arg(label).arg(latency.count()));
}

// Has no task and shows no waiting, so cancel() does not reach it; only the generation and the
// user's edits can hold its reading back. A failure is logged and leaves the present reading in
// place.
void ModelStep::resolveCarried(const QString& whole, const ModelOutput& output,
                               const ParseRequest& request, qint64 generation) {
    offMainThread(
        pool_, this,
        [parser = context_.parser, whole, output, request] {
            return parser->resolve(whole, output, request);
        },
        [this, generation](const Result<ParsedInput, CoreError>& reading) {
            if (!reading.ok()) {
                Log::input().error(
                    QStringLiteral("reuse resolve failed kind=%1").arg(reading.error().kind()));
                return;
            }
            if (context_.isCurrent(generation) && !context_.userEdited())
                context_.apply(reading.value());
        });
}

// ---- the analysis indicator ----

void ModelStep::setWaiting(bool waiting) {
    // Every assignment restarts the wait, also of the value already held.
    analysis_.askedAt = waiting ? std::optional<double>(clock()) : std::nullopt;
    assignIfChanged(this, isWaitingForModel_, waiting, &ModelStep::isWaitingForModelChanged);
    updateIndicator();
}

// Works out the indicator from the elapsed time and sets one timer for the next change. Asked at
// 10.0, it is hidden with a 300 ms timer; at 10.3 it shows with 3700 ms left; at 14.0 it hides and
// no timer follows, even if the step is still waiting.
void ModelStep::updateIndicator() {
    analysisTimer_.cancel();
    const double now = clock();
    const std::optional<double> elapsed =
        analysis_.askedAt ? std::optional<double>(now - *analysis_.askedAt) : std::nullopt;
    const bool shown = elapsed && *elapsed + clockTolerance >= indicatorDelaySeconds &&
                       *elapsed < indicatorEndSeconds;
    assignIfChanged(this, isAnalyzing_, shown, &ModelStep::isAnalyzingChanged);
    if (!elapsed || *elapsed >= indicatorEndSeconds) return;
    const double delay = shown ? indicatorEndSeconds - *elapsed : indicatorDelaySeconds - *elapsed;
    // Rounded up so the timer does not fire just short of the threshold; the small subtraction
    // keeps 300.0000001 from becoming 301. At least 1 ms avoids an immediate repeat.
    const auto milliseconds = std::max<std::chrono::milliseconds::rep>(
        1, static_cast<std::chrono::milliseconds::rep>(std::ceil(delay * 1000.0 - 1e-6)));
    analysisTimer_ = context_.scheduler->after(std::chrono::milliseconds(milliseconds),
                                               [self = QPointer<ModelStep>(this)] {
                                                   if (self) self->updateIndicator();
                                               });
}

}  // namespace velmoran
