// Paging and keys of the month view: wheel and trackpad scrolling that pages once per
// gesture, the month picker's state, the run of days of a range, the navigation target, the
// spoken title of the shown month, and the keyboard day moved with arrow or vim keys.
//
//     const MonthScrollDecision d = app.scrollDecider.decide(…);  // per scroll event
//     MonthKeyNav keys(reads, actions);
//     keys.handleMonthKey(monthKeyPress(event), keysFree);     // per key press the panel leaves
//
// Keys are told apart by position (the key's place on a US keyboard, as a stored key code),
// not by the character they type, so H, J, K and L keep their places under any layout.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKey.h"
#include "layout/MonthLayout.h"

class QKeyEvent;
class QWheelEvent;

namespace velmoran {

class MonthActions;
struct MonthSources;

// ---- scrolling ----

// What the month pager reads of one scroll event.
struct ScrollSample {
    enum class Phase { none, mayBegin, began, changed, stationary, ended, cancelled };
    Phase phase = Phase::none;
    bool momentum = false;  // the coasting part after the fingers lifted
    double deltaX = 0;
    double deltaY = 0;     // positive when scrolling up
    double timestamp = 0;  // seconds
};

// A touchpad's begin, update and end as began, changed and ended; its coasting as momentum;
// a wheel notch (and an X11 touchpad, which reports no phases) as none. Pixel deltas when the
// device gives them, else the wheel's angle.
[[nodiscard]] ScrollSample scrollPhase(const QWheelEvent& event);

enum class MonthScrollDecision { none, previous, next };

// At most one page per trackpad gesture (after 40 points of mostly vertical travel) or per
// burst of wheel notches (each within 0.25 s of the last, the same way).
struct MonthScrollDecider {
    struct Notch {
        double time = 0;
        bool up = false;
        bool operator==(const Notch&) const = default;
    };

    double accumulated = 0;
    bool gestureSpent = false;
    std::optional<Notch> lastNotch;

    // `allowed`: whether the month may page now.
    MonthScrollDecision decide(ScrollSample::Phase phase, bool momentum, bool allowed,
                               double deltaX, double deltaY, double time);
    bool operator==(const MonthScrollDecider&) const = default;
};

// ---- the month picker ----

struct MonthPickerState {
    static constexpr int firstYear = 1900;
    static constexpr int lastYear = 2100;

    int year = 0;   // within 1900 to 2100
    int focus = 1;  // the keyboard-focused month cell
    bool showsFocus = false;
    bool openedByKeyboard = false;
    bool showsYears = false;
    MonthKey viewed;  // shown when the picker opened
    MonthKey today;   // today's month when the picker opened

    // The picker as it opens over the `viewed` month.
    [[nodiscard]] static MonthPickerState opened(const MonthKey& viewed, const MonthKey& today,
                                                 bool byKeyboard);
    // Steps the year grid by whole pages of 12 years; whether it stepped.
    bool clampYear(int pages);
    // The years of the page holding `year`: 1900–1911 … 2080–2091, then 2092–2100.
    [[nodiscard]] std::vector<int> yearPage() const;
    // The accessibility value of a month cell: "선택됨", "이번 달", both, or empty.
    [[nodiscard]] static QString cellValue(bool selected, bool current);

    // The first year of the 12-year page holding `year`: 1900, 1912, … 2092.
    [[nodiscard]] int pageStart() const;
    // Whether a step back or forward would be taken: by a year in the month grid, by a page
    // in the year grid.
    [[nodiscard]] bool canStep(int by) const;
    // Steps by a year in the month grid, by a page in the year grid; whether it stepped.
    bool step(int by);
    // Moves the keyboard month by `months` across years, shown from now on; it stays when
    // the month lies outside 1900 to 2100.
    void moveFocus(int months);
    // Shows the month grid of `year`; whether the year lies in 1900 to 2100.
    bool chooseYear(int year);
    // The year button: "2025" in the month grid, "2016–2027" in the year grid (always twelve
    // years, even on the last page).
    [[nodiscard]] QString yearButtonText() const;

    bool operator==(const MonthPickerState&) const = default;
};

// ---- ranges and navigation ----

// An inclusive run of days, both starts of days; `first` never after `last`.
struct MonthRange {
    QDateTime first;
    QDateTime last;

    // The run between two days given in either order.
    [[nodiscard]] static MonthRange ordered(const QDateTime& a, const QDateTime& b);
    bool operator==(const MonthRange&) const = default;
};

// Where a navigation goes: a number of months (or weeks) away, one month, or today.
struct NavigationTarget {
    struct Shift {
        int count = 0;
        bool operator==(const Shift&) const = default;
    };
    struct Today {
        bool operator==(const Today&) const = default;
    };
    std::variant<Shift, MonthKey, Today> value;

    [[nodiscard]] static NavigationTarget shift(int count) { return {Shift{count}}; }
    [[nodiscard]] static NavigationTarget month(const MonthKey& key) { return {key}; }
    [[nodiscard]] static NavigationTarget today() { return {Today{}}; }
    bool operator==(const NavigationTarget&) const = default;
};

// ---- keys ----

// Key codes by position on a US keyboard.
namespace MonthKeyCode {
inline constexpr quint16 h = 4;
inline constexpr quint16 i = 34;
inline constexpr quint16 l = 37;
inline constexpr quint16 j = 38;
inline constexpr quint16 k = 40;
inline constexpr quint16 returnKey = 36;
inline constexpr quint16 tab = 48;
inline constexpr quint16 space = 49;
inline constexpr quint16 backspace = 51;
inline constexpr quint16 escape = 53;
inline constexpr quint16 keypadEnter = 76;
inline constexpr quint16 forwardDelete = 117;
inline constexpr quint16 left = 123;
inline constexpr quint16 right = 124;
inline constexpr quint16 down = 125;
inline constexpr quint16 up = 126;
inline constexpr quint16 unknown = 0xffff;
}  // namespace MonthKeyCode

// One key press as the month keys read it.
struct MonthKeyPress {
    quint16 code = MonthKeyCode::unknown;
    QString characters;  // what the key types; empty for function keys
    Qt::KeyboardModifiers flags;
};

// The key's position from its X11 scan code, or from its Qt key when there is none (the
// offscreen platform); Ctrl stands for Command, Alt for Option, Super for Control.
[[nodiscard]] MonthKeyPress monthKeyPress(const QKeyEvent& event);
// The position of an X11 key code (what QKeyEvent::nativeScanCode() gives); unknown for a key
// that has none here.
[[nodiscard]] quint16 monthKeyCode(quint32 scanCode);

// The meaning of one key press for the month grid.
struct MonthKeyAction {
    enum class Kind { move, leave, choose, focus, swallow, pass };
    Kind kind = Kind::pass;
    int days = 0;          // move: by how many days
    bool handled = false;  // leave: the key press is consumed

    [[nodiscard]] static MonthKeyAction move(int days) { return {Kind::move, days, false}; }
    [[nodiscard]] static MonthKeyAction leave(bool handled) { return {Kind::leave, 0, handled}; }
    [[nodiscard]] static MonthKeyAction of(Kind kind) { return {kind, 0, false}; }
    bool operator==(const MonthKeyAction&) const = default;
};

[[nodiscard]] MonthKeyAction monthKeyAction(quint16 code, Qt::KeyboardModifiers flags,
                                            MonthKeyMode mode, bool focused);
// Letters, digits, punctuation and Space.
[[nodiscard]] bool isTypingKey(quint16 code);

// The keyboard day of the month grid and the chosen row of its day list, driven from the
// application state's key handling. Journals under "month.key" and speaks each move.
class MonthKeyNav {
public:
    // `reads` and `actions` outlive the object.
    MonthKeyNav(const MonthSources& reads, MonthActions& actions)
        : reads_(reads), actions_(actions) {}

    // Whether the key press was consumed; `keysFree`: no control other than the input field
    // holds the keyboard.
    bool handleMonthKey(const MonthKeyPress& key, bool keysFree);
    // Shift+Tab came back to the input field from the stop after the grid: the grid, which
    // Tab reaches just after the field, takes the keyboard on the way back too. Whether it did.
    bool takeKeysFromBehind();
    [[nodiscard]] bool monthKeysAvailable() const;
    // Consumed, not consumed, or none: go on with the grid keys.
    std::optional<bool> handleMonthListKey(quint16 code, Qt::KeyboardModifiers flags);
    void moveMonthKeyDay(int days);
    void chooseMonthKeyDay();
    bool moveMonthListRow(int delta, int row, const std::vector<CalendarEvent>& events);
    void announceMonthDay(const QDateTime& day);
    [[nodiscard]] bool showsMonthKeyFocusRing() const;

private:
    [[nodiscard]] QDateTime keyboardDay() const;
    // The grid takes the keyboard, on the selected day or, in the grid style, the keyboard day.
    void focusGrid();
    [[nodiscard]] std::vector<CalendarEvent> dayEvents(const QDateTime& day) const;
    void journal(const QString& key, const QString& field = {}, const QString& value = {});

    const MonthSources& reads_;
    MonthActions& actions_;
};

}  // namespace velmoran
