// Scroll paging, the month picker and ranges (MonthKeyNav.h).
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "layout/MonthKeyNav.h"

namespace velmoran {
namespace {

constexpr double notchBurst = 0.25;  // seconds between notches of one burst
constexpr double pageTravel = 40;    // points of one trackpad gesture before it pages
constexpr int pageYears = 12;

MonthScrollDecision byDirection(bool up) {
    return up ? MonthScrollDecision::previous : MonthScrollDecision::next;
}

// The first year of the twelve-year page holding `year`, with pages counted from `firstYear`:
// `firstYear` + 13 gives `firstYear` + 12. Integer division rounds toward zero, so this holds only
// for years from `firstYear` on.
int pageStartOf(int year) {
    return MonthPickerState::firstYear +
           pageYears * ((year - MonthPickerState::firstYear) / pageYears);
}

}  // namespace

ScrollSample scrollPhase(const QWheelEvent& event) {
    ScrollSample sample;
    switch (event.phase()) {
        case Qt::ScrollBegin:
            sample.phase = ScrollSample::Phase::began;
            break;
        case Qt::ScrollUpdate:
            sample.phase = ScrollSample::Phase::changed;
            break;
        case Qt::ScrollEnd:
            sample.phase = ScrollSample::Phase::ended;
            break;
        case Qt::ScrollMomentum:
            // The phase stays at its default here; `decide` tests `momentum` before it looks at
            // the phase.
            sample.momentum = true;
            break;
        case Qt::NoScrollPhase:
            break;
    }
    // Pixel deltas are used when the device reports them, otherwise the wheel's angle. The units
    // differ, but wheel notches without a phase are judged only by sign and by which axis is
    // larger.
    const QPointF delta =
        event.pixelDelta().isNull() ? QPointF(event.angleDelta()) : QPointF(event.pixelDelta());
    sample.deltaX = delta.x();
    sample.deltaY = delta.y();
    // Qt gives milliseconds; `decide` compares seconds with `notchBurst`.
    sample.timestamp = static_cast<double>(event.timestamp()) / 1000.0;
    return sample;
}

// Wheel notches and trackpad gestures take separate paths. A notch pages at once unless it
// continues a burst, while a gesture adds up its travel across calls and pages at most once
// between `began` and `ended`. The members carry that state, so one decider has to see a gesture's
// events in order.
MonthScrollDecision MonthScrollDecider::decide(ScrollSample::Phase phase, bool momentum,
                                               bool allowed, double deltaX, double deltaY,
                                               double time) {
    using Phase = ScrollSample::Phase;
    if (momentum) return MonthScrollDecision::none;
    // Mainly sideways movement adds nothing to the travel, but does not end the gesture either.
    const double step = std::abs(deltaY) < std::abs(deltaX) ? 0 : deltaY;
    const auto threshold = [this] {
        // Travel must exceed the limit: steps of 15, 15 and 10 reach 40 and do nothing yet, and a
        // further 1 pages. Marking the gesture spent keeps the rest of it from paging again.
        if (std::abs(accumulated) <= pageTravel) return MonthScrollDecision::none;
        gestureSpent = true;
        return byDirection(accumulated > 0);
    };
    switch (phase) {
        case Phase::none: {
            if (std::abs(deltaY) < std::abs(deltaX) || deltaY == 0)
                return MonthScrollDecision::none;
            const bool up = deltaY > 0;
            const bool sameBurst =
                lastNotch && time - lastNotch->time < notchBurst && up == lastNotch->up;
            // Stored even when the notch does not page, so each notch extends the burst: notches
            // at 0.0, 0.2 and 0.4 seconds page once. It also keeps a burst begun while paging was
            // not allowed from paging midway. Turning the other way starts a new burst.
            lastNotch = Notch{time, up};
            if (sameBurst || !allowed) return MonthScrollDecision::none;
            return byDirection(up);
        }
        case Phase::mayBegin:
        case Phase::stationary:
            return MonthScrollDecision::none;
        case Phase::began:
            accumulated = 0;
            gestureSpent = false;
            if (!allowed) {
                // A gesture that meets a moment when paging is not allowed is used up whole, so it
                // cannot page later if that changes under the fingers.
                gestureSpent = true;
                return MonthScrollDecision::none;
            }
            accumulated = step;
            return threshold();
        case Phase::changed:
            if (gestureSpent) return MonthScrollDecision::none;
            if (!allowed) {
                gestureSpent = true;
                return MonthScrollDecision::none;
            }
            accumulated += step;
            return threshold();
        case Phase::ended:
        case Phase::cancelled:
            accumulated = 0;
            gestureSpent = false;
            return MonthScrollDecision::none;
    }
    return MonthScrollDecision::none;
}

MonthPickerState MonthPickerState::opened(const MonthKey& viewed, const MonthKey& today,
                                          bool byKeyboard) {
    MonthPickerState state;
    // Only the year being browsed is clamped; `viewed` keeps the month as given.
    state.year = std::clamp(viewed.year, firstYear, lastYear);
    state.focus = viewed.month;
    state.showsFocus = byKeyboard;
    state.openedByKeyboard = byKeyboard;
    state.viewed = viewed;
    state.today = today;
    return state;
}

// Moves by whole pages and returns false, changing nothing, when no page lies that way. The year
// keeps its place within the page, except that the clamp pulls it back to `lastYear` when the
// final page is shorter.
bool MonthPickerState::clampYear(int pages) {
    const int start = pageStartOf(year);
    if (pages >= 1 && start + pageYears > lastYear) return false;
    if (pages <= 0 && start <= firstYear) return false;
    year = std::clamp(year + pageYears * pages, firstYear, lastYear);
    return true;
}

std::vector<int> MonthPickerState::yearPage() const {
    std::vector<int> years;
    const int start = pageStartOf(year);
    for (int y = std::max(start, firstYear); y <= std::min(start + pageYears - 1, lastYear); ++y) {
        years.push_back(y);
    }
    return years;
}

QString MonthPickerState::cellValue(bool selected, bool current) {
    QStringList parts;
    if (selected) parts.append(QStringLiteral("선택됨"));
    if (current) parts.append(QStringLiteral("이번 달"));
    return parts.join(QStringLiteral(", "));
}

int MonthPickerState::pageStart() const { return pageStartOf(year); }

// Only the sign of `by` counts, and 0 is treated as a step back. In the year list a step is a
// page, otherwise a single year.
bool MonthPickerState::canStep(int by) const {
    if (showsYears) {
        const int start = pageStart();
        return by > 0 ? start + pageYears <= lastYear : start > firstYear;
    }
    const int next = year + (by > 0 ? 1 : -1);
    return next >= firstYear && next <= lastYear;
}

bool MonthPickerState::step(int by) {
    if (!canStep(by)) return false;
    if (showsYears) return clampYear(by > 0 ? 1 : -1);
    year += by > 0 ? 1 : -1;
    return true;
}

void MonthPickerState::moveFocus(int months) {
    // Set before the range check, so a key press at the edge still reveals the focus although year
    // and month stay put.
    showsFocus = true;
    const MonthKey moved = MonthKey{year, focus}.adding(months);
    if (moved.year < firstYear || moved.year > lastYear) return;
    year = moved.year;
    focus = moved.month;
}

// An accepted year returns the picker to its months; a refused one leaves the year list as it was.
bool MonthPickerState::chooseYear(int chosen) {
    if (chosen < firstYear || chosen > lastYear) return false;
    year = chosen;
    showsYears = false;
    return true;
}

QString MonthPickerState::yearButtonText() const {
    if (!showsYears) return QString::number(year);
    const int start = pageStart();
    return QString::number(start) + QChar(0x2013) + QString::number(start + pageYears - 1);
}

MonthRange MonthRange::ordered(const QDateTime& a, const QDateTime& b) {
    // Puts the earlier date first whichever way the range was dragged; `isInMonthRange` would
    // match no day with the ends reversed.
    return b < a ? MonthRange{b, a} : MonthRange{a, b};
}

}  // namespace velmoran
