// The glow of an input field whose line is being analysed: a band sweeping across the field
// and an outline whose dark segment circles it, both placed by the clock so that every glow
// on screen is in step.
//
//     analysisPhase(reference + 3.6 s)  // 0.5: half a 2.4-second cycle
//     analysisBandCentre(0, 100)        // −20: the band waits left of the field
#pragma once

#include <QDateTime>

namespace velmoran {

// Seconds of one sweep.
inline constexpr double analysisCycleSeconds = 2.4;

// The sweep's position 0 ≤ phase < 1 at an instant: seconds since 2001-01-01 00:00 UTC,
// modulo the cycle.
double analysisPhase(const QDateTime& now);

// The outline's width: 1 point while inactive; while active 2 points when increased
// contrast is in force, else 1.
double analysisBorderWidth(bool active, bool increasedContrast);

// The band is 0.4 × the field's width; its centre at a phase, from the field's left edge.
double analysisBandWidth(double fieldWidth);
double analysisBandCentre(double phase, double fieldWidth);

}  // namespace velmoran
