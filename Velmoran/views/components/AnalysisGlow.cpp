#include "views/components/AnalysisGlow.h"

#include <cmath>

namespace velmoran {
namespace {

// 2001-01-01 00:00 UTC, in milliseconds since the Unix epoch.
constexpr qint64 referenceMSecs = 978'307'200'000;

}  // namespace

double analysisPhase(const QDateTime& now) {
    const double seconds = double(now.toMSecsSinceEpoch() - referenceMSecs) / 1000.0;
    double phase = std::fmod(seconds, analysisCycleSeconds) / analysisCycleSeconds;
    if (phase < 0) phase += 1;
    return phase >= 1 ? 0 : phase;
}

double analysisBorderWidth(bool active, bool increasedContrast) {
    return active && increasedContrast ? 2 : 1;
}

double analysisBandWidth(double fieldWidth) { return 0.4 * fieldWidth; }

double analysisBandCentre(double phase, double fieldWidth) {
    return phase * (fieldWidth + analysisBandWidth(fieldWidth)) - 0.2 * fieldWidth;
}

}  // namespace velmoran
