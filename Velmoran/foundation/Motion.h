// The app's animation choices: the month view's slide, the input preview's motions, and the
// short fade with which the panel and the floating input window appear. Reduced motion, as
// the desktop's accessibility settings ask for it, turns the fade off.
#pragma once

#include <QtGlobal>

class QWindow;

namespace velmoran {

// One month change, for the month view's slide. The token tells consecutive changes apart,
// so two changes in the same direction still count as two.
struct MonthTransition {
    enum class Direction { next, previous };

    Direction direction = Direction::next;
    qint64 token = 0;

    friend bool operator==(const MonthTransition&, const MonthTransition&) = default;
};

namespace PreviewMotion {
// Which preview animations run; the views still honour reduced motion themselves.
struct Features {
    bool rollsNumbers = false;       // digits of a changed value roll
    bool flashesChangedRow = false;  // a changed row flashes
    bool springsHeight = false;      // a change of the preview's height springs

    friend bool operator==(const Features&, const Features&) = default;
};
}  // namespace PreviewMotion

// The fade's length in milliseconds.
inline constexpr int windowFadeMilliseconds = 120;

// Shows the window in front of the others. A hidden window fades in over 0.12 s, easing out;
// with reduced motion, or when the window is already visible, it is shown fully opaque at
// once, so a visible window never turns transparent, even for a moment. Main thread.
void fadeInWindow(QWindow& window, bool reduceMotion);

}  // namespace velmoran
