// The session's on-device model step: availability and prewarming, the split of a line the
// rules leave open, its reuse for a forced add, the rows it changed and the indicator shown
// while it runs.
#include <QPointer>
#include <cmath>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/InputSession.h"
#include "input/OffMainThread.h"

namespace velmoran {
namespace {

// The indicator shows from this long into a model step until the step's time limit.
constexpr double indicatorDelaySeconds = 0.3;
constexpr double indicatorEndSeconds = 4.0;
// Clock readings are doubles; a hair's difference must not hold the indicator back.
constexpr double clockTolerance = 1e-9;

const std::vector<PreviewRow>* addRows(const std::optional<InputPreview>& preview) {
    if (!preview) return nullptr;
    const auto* add = std::get_if<InputPreview::Add>(&preview->body);
    return add ? &add->rows : nullptr;
}

std::optional<QString> firstValue(const std::vector<PreviewRow>* rows, PreviewRowKind kind) {
    if (!rows) return std::nullopt;
    for (const PreviewRow& row : *rows) {
        if (row.kind == kind) return row.value;
    }
    return std::nullopt;
}

QString rowName(PreviewRowKind kind) {
    switch (kind) {
        case PreviewRowKind::title:
            return QStringLiteral("제목");
        case PreviewRowKind::date:
            return QStringLiteral("날짜");
        case PreviewRowKind::time:
            return QStringLiteral("시간");
        case PreviewRowKind::recurrence:
            return QStringLiteral("반복");
        case PreviewRowKind::calendar:
            return QStringLiteral("캘린더");
        case PreviewRowKind::location:
            return QStringLiteral("장소");
        case PreviewRowKind::notes:
            return QStringLiteral("메모");
    }
    return {};
}

}  // namespace

// ---- availability ----

void InputSession::updateModelAvailability() {
    SegmentModel* model = services_.model ? services_.model() : nullptr;
    if (!model) {
        assignIfChanged(this, modelAvailable_, false, &InputSession::modelAvailableChanged);
        return;
    }
    assignIfChanged(this, modelAvailable_, model->modelAvailability().isAvailable(),
                    &InputSession::modelAvailableChanged);
    // Look again, and prepare a session once the model is known to answer.
    model->refreshAvailability([self = QPointer<InputSession>(this)] {
        if (self) self->prewarmWhenAvailable();
    });
}

void InputSession::prewarmWhenAvailable() {
    SegmentModel* model = services_.model ? services_.model() : nullptr;
    const bool available = model && model->modelAvailability().isAvailable();
    assignIfChanged(this, modelAvailable_, available, &InputSession::modelAvailableChanged);
    if (available) model->prewarm();
}

// ---- the model step ----

void InputSession::runModel(const QString& whole, const QString& modelText,
                            const ParseRequest& request, qint64 generation) {
    if (services_.previewDisabled()) return;  // with previews off the model is not asked
    if (modelText.isEmpty()) return;
    SegmentModel* model = services_.model ? services_.model() : nullptr;
    if (!model) return;
    const ModelAvailability availability = model->modelAvailability();
    assignIfChanged(this, modelAvailable_, availability.isAvailable(),
                    &InputSession::modelAvailableChanged);
    if (!availability.isAvailable()) {
        Log::input().log(QStringLiteral("model skipped reason=%1").arg(availability.text()));
        return;
    }
    setWaitingForModel(true);
    auto step = std::make_shared<ModelStep>();
    modelTask_ = step;
    const std::chrono::milliseconds started = services_.scheduler->now();
    ModelCall call = segmentInput(*model, modelText, modelTimeLimit, *services_.scheduler,
                                  [self = QPointer<InputSession>(this), step, whole, request,
                                   generation, started](ModelResult<ModelOutput> split) {
                                      if (self)
                                          self->modelSplitFinished(step, std::move(split), whole,
                                                                   request, generation, started);
                                  });
    if (modelTask_ == step) {
        step->call = std::move(call);
    } else {
        call.cancel();
    }
}

void InputSession::cancelModelStep() {
    if (!modelTask_) return;
    const std::shared_ptr<ModelStep> step = std::exchange(modelTask_, nullptr);
    step->cancelled = true;
    step->call.cancel();
}

void InputSession::modelSplitFinished(const std::shared_ptr<ModelStep>& step,
                                      ModelResult<ModelOutput> split, const QString& whole,
                                      const ParseRequest& request, qint64 generation,
                                      std::chrono::milliseconds started) {
    if (!split.ok()) {
        const QString& kind = split.error().kind;
        const QString label = step->cancelled ? QStringLiteral("cancelled") : kind;
        if (generation == generation_) setWaitingForModel(false);
        modelStepEnded(label, started);
        return;
    }
    const ModelOutput output = split.value();
    // The whole input text, not the model text, is read again with the split.
    offMainThread(
        pool_, this,
        [parser = services_.parser, whole, output, request] {
            return parser->resolve(whole, output, request);
        },
        [this, step, output, whole, generation, started](const Result<ParsedInput, CoreError>& r) {
            modelResolveFinished(step, r, output, whole, generation, started);
        });
}

void InputSession::modelResolveFinished(const std::shared_ptr<ModelStep>& step,
                                        const Result<ParsedInput, CoreError>& reading,
                                        const ModelOutput& output, const QString& whole,
                                        qint64 generation, std::chrono::milliseconds started) {
    if (!reading.ok()) {
        const QString label =
            step->cancelled ? QStringLiteral("cancelled") : QString(reading.error().kind());
        if (generation == generation_) setWaitingForModel(false);
        modelStepEnded(label, started);
        return;
    }
    QString label = QStringLiteral("ok");
    if (!step->cancelled && generation == generation_) {
        lastModel_ = LastModel{whole, output};
        setWaitingForModel(false);
        if (userEdited_) {
            label = QStringLiteral("discardedEdited");
        } else {
            applyModelResult(reading.value());
        }
    } else {
        label = QStringLiteral("discardedStale");
    }
    modelStepEnded(label, started);
}

void InputSession::modelStepEnded(const QString& label, std::chrono::milliseconds started) const {
    const auto latency = services_.scheduler->now() - started;
    Log::input().log(
        QStringLiteral("model result=%1 latencyMs=%2").arg(label).arg(latency.count()));
}

void InputSession::startReuseResolve(const QString& whole, const ModelOutput& output,
                                     const ParseRequest& request, qint64 generation) {
    offMainThread(
        pool_, this,
        [parser = services_.parser, whole, output, request] {
            return parser->resolve(whole, output, request);
        },
        [this, generation](const Result<ParsedInput, CoreError>& reading) {
            if (!reading.ok()) {
                Log::input().error(
                    QStringLiteral("reuse resolve failed kind=%1").arg(reading.error().kind()));
                return;
            }
            if (generation == generation_ && !userEdited_) applyModelResult(reading.value());
        });
}

void InputSession::applyModelResult(const ParsedInput& reading) {
    const std::optional<InputPreview> before = preview_;
    result_ = reading;
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::model);
    const std::vector<PreviewRow>* oldRows = addRows(before);
    const std::vector<PreviewRow>* newRows = addRows(preview_);
    std::vector<PreviewRowKind> changed;
    for (const PreviewRowKind kind : {PreviewRowKind::title, PreviewRowKind::date,
                                      PreviewRowKind::time, PreviewRowKind::location}) {
        if (firstValue(oldRows, kind) != firstValue(newRows, kind)) changed.push_back(kind);
    }
    if (changed.empty()) return;
    assignIfChanged(this, highlightedRows_, changed, &InputSession::highlightedRowsChanged);
    ++highlightToken_;
    Q_EMIT highlightTokenChanged();
    QStringList names;
    for (const PreviewRowKind kind : changed) names.append(rowName(kind));
    services_.announcer->announce(
        QStringLiteral("미리보기가 바뀌었어요: ") + names.join(QStringLiteral(", ")),
        AnnouncementPriority::medium);
}

// ---- the analysis indicator ----

void InputSession::setWaitingForModel(bool waiting) {
    // Every assignment restarts the wait, also of the value already held.
    analysis_.askedAt = waiting ? std::optional<double>(analysisClock()) : std::nullopt;
    assignIfChanged(this, isWaitingForModel_, waiting, &InputSession::isWaitingForModelChanged);
    updateAnalysisIndicator();
}

void InputSession::updateAnalysisIndicator() {
    analysisTimer_.cancel();
    const double now = analysisClock();
    const std::optional<double> elapsed =
        analysis_.askedAt ? std::optional<double>(now - *analysis_.askedAt) : std::nullopt;
    const bool shown = elapsed && *elapsed + clockTolerance >= indicatorDelaySeconds &&
                       *elapsed < indicatorEndSeconds;
    assignIfChanged(this, isAnalyzing_, shown, &InputSession::isAnalyzingChanged);
    if (!elapsed || *elapsed >= indicatorEndSeconds) return;
    const double delay = shown ? indicatorEndSeconds - *elapsed : indicatorDelaySeconds - *elapsed;
    const auto milliseconds = std::max<std::chrono::milliseconds::rep>(
        1, static_cast<std::chrono::milliseconds::rep>(std::ceil(delay * 1000.0 - 1e-6)));
    analysisTimer_ = services_.scheduler->after(std::chrono::milliseconds(milliseconds),
                                                [self = QPointer<InputSession>(this)] {
                                                    if (self) self->updateAnalysisIndicator();
                                                });
}

}  // namespace velmoran
