// The on-device model's step of one input: whether the model answers, the split of a line the
// rules leave open and the reading made with it, the last split kept for a forced add, and the
// indicator shown while a step runs. The input's generation check decides whether a finished
// step still counts; a step is cancelled, never waited for, when the text moves on.
// Main thread only.
//
//     step.run(whole, reading.modelText, request, generation)  // context.apply(reading) later
//     step.cancel()                                            // the text moved on
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Scheduler.h"
#include "input/ClipboardOffer.h"
#include "input/InputParser.h"
#include "input/ModelCall.h"
#include "input/SegmentModel.h"

namespace velmoran {

class ModelStep final : public QObject {
    Q_OBJECT
    /// The on-device model was usable at the last check.
    Q_PROPERTY(bool modelAvailable READ modelAvailable NOTIFY modelAvailableChanged)
    /// A model step is running for the current text.
    Q_PROPERTY(bool isWaitingForModel READ isWaitingForModel NOTIFY isWaitingForModelChanged)
    /// The analysis indicator is shown.
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)

public:
    // The last model split and the whole input text it was made for.
    struct LastModel {
        QString text;
        ModelOutput output;
        bool operator==(const LastModel&) const = default;
    };

    struct Context {
        std::shared_ptr<const InputParser> parser;
        std::function<SegmentModel*()> model;
        std::function<bool()> previewDisabled;
        Scheduler* scheduler = nullptr;
        // The input's generation check: whether a step started at `generation` still counts.
        std::function<bool(qint64)> isCurrent;
        // The user changed the reading through the preview; a split no longer replaces it.
        std::function<bool()> userEdited;
        // Takes in a reading made with a split.
        std::function<void(const ParsedInput&)> apply;
    };

    static constexpr std::chrono::milliseconds timeLimit{4000};

    explicit ModelStep(Context context, QObject* parent = nullptr);
    ~ModelStep() override;

    [[nodiscard]] bool modelAvailable() const { return modelAvailable_; }
    [[nodiscard]] bool isWaitingForModel() const { return isWaitingForModel_; }
    [[nodiscard]] bool isAnalyzing() const { return isAnalyzing_; }
    [[nodiscard]] const AnalysisIndicator& analysis() const { return analysis_; }
    [[nodiscard]] const std::optional<LastModel>& lastModel() const { return lastModel_; }
    // The split kept for `whole`, if the last one was made for that text.
    [[nodiscard]] std::optional<ModelOutput> carriedFor(const QString& whole) const;

    // The clock of the analysis indicator, in seconds; the scheduler's monotonic clock unless
    // replaced.
    std::function<double()> clock;

    void updateAvailability();
    // Splits `modelText` and reads `whole` again with the split, unless previews are off or
    // the model does not answer.
    void run(const QString& whole, const QString& modelText, const ParseRequest& request,
             qint64 generation);
    // Reads `whole` again with a split already made for it.
    void resolveCarried(const QString& whole, const ModelOutput& output,
                        const ParseRequest& request, qint64 generation);
    // Calls off the running step and stops waiting for it.
    void cancel();
    void forgetLastModel() { lastModel_.reset(); }

Q_SIGNALS:
    void modelAvailableChanged();
    void isWaitingForModelChanged();
    void isAnalyzingChanged();

private:
    // The running step; cancelled when the text moves on.
    struct Task {
        bool cancelled = false;
        ModelCall call;
    };
    void prewarmWhenAvailable();
    void setWaiting(bool waiting);
    void updateIndicator();
    void splitFinished(const std::shared_ptr<Task>& task, ModelResult<ModelOutput> split,
                       const QString& whole, const ParseRequest& request, qint64 generation,
                       std::chrono::milliseconds started);
    void resolveFinished(const std::shared_ptr<Task>& task,
                         const Result<ParsedInput, CoreError>& reading, const ModelOutput& output,
                         const QString& whole, qint64 generation,
                         std::chrono::milliseconds started);
    void ended(const QString& label, std::chrono::milliseconds started) const;
    [[nodiscard]] SegmentModel* model() const {
        return context_.model ? context_.model() : nullptr;
    }

    Context context_;
    bool modelAvailable_ = false;
    bool isWaitingForModel_ = false;
    bool isAnalyzing_ = false;
    AnalysisIndicator analysis_;
    ScheduledAction analysisTimer_;
    std::shared_ptr<Task> task_;
    std::optional<LastModel> lastModel_;
    QThreadPool pool_;  // the resolves with a split
};

}  // namespace velmoran
