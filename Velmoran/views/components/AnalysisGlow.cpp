#include "views/components/AnalysisGlow.h"

#include <QtGlobal>

namespace velmoran {
namespace {

// 2001-01-01 00:00 UTC, in milliseconds since the Unix epoch.
constexpr qint64 referenceMSecs = 978'307'200'000;

}  // namespace

double analysisPhase(const QDateTime& now) {
    // In whole milliseconds, so that a multiple of the cycle is exactly phase 0.
    const qint64 cycle = qRound64(analysisCycleSeconds * 1000);
    const qint64 into = ((now.toMSecsSinceEpoch() - referenceMSecs) % cycle + cycle) % cycle;
    return double(into) / double(cycle);
}

double analysisBorderWidth(bool active, bool increasedContrast) {
    return active && increasedContrast ? 2 : 1;
}

double analysisBandWidth(double fieldWidth) { return 0.4 * fieldWidth; }

double analysisBandCentre(double phase, double fieldWidth) {
    return phase * (fieldWidth + analysisBandWidth(fieldWidth)) - 0.2 * fieldWidth;
}

}  // namespace velmoran
