// The on-device model's one-sentence summary of a search answer. The input session reaches
// it through `SummaryModel`; `LocalSummaryModel` asks the model server on this machine and
// keeps nothing between requests.
#pragma once

#include <QString>
#include <chrono>

#include "foundation/Scheduler.h"
#include "input/ModelCall.h"
#include "input/SegmentModel.h"

namespace velmoran {

class SummaryModel {
public:
    virtual ~SummaryModel() = default;

    [[nodiscard]] virtual ModelAvailability modelAvailability() const = 0;
    // The summary of the prompt as one line (singleLineSummary); "" when the model wrote none.
    virtual ModelCall respondWithSummary(const QString& prompt, ModelCompletion<QString> done) = 0;
};

// The instructions of every summary session.
const QString& summaryInstructions();

// Line breaks become spaces, the ends are trimmed, and the text is cut to its first 120
// user-perceived characters, with no mark.
QString singleLineSummary(const QString& text);

// The summary raced against `timeout` (see raceModelCall).
ModelCall summarizeSearch(SummaryModel& model, const QString& prompt,
                          std::chrono::milliseconds timeout, Scheduler& scheduler,
                          ModelCompletion<QString> done);

class LocalSummaryModel final : public SummaryModel {
public:
    explicit LocalSummaryModel(platform::LocalModelServer& server) : server_(server) {}

    // The same answer as the segment model's.
    [[nodiscard]] ModelAvailability modelAvailability() const override;
    ModelCall respondWithSummary(const QString& prompt, ModelCompletion<QString> done) override;

private:
    platform::LocalModelServer& server_;
};

}  // namespace velmoran
