// The month grid's keys and the spoken title of the shown period (MonthKeyNav.h).
#include "layout/MonthKeyNav.h"

#include <QKeyEvent>
#include <QLocale>
#include <array>
#include <utility>

#include "hotkeys/KeyTable.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/MonthActions.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthSources.h"

namespace velmoran {
namespace {

namespace Code = MonthKeyCode;

// X11 key codes (evdev's plus 8) of the keys the month keys know, and their US positions.
constexpr std::array<std::pair<quint32, quint16>, 63> scanCodes{{
    {9, 53},    {10, 18},   {11, 19},   {12, 20},   {13, 21},   {14, 23},   {15, 22},   {16, 26},
    {17, 28},   {18, 25},   {19, 29},   {20, 27},   {21, 24},   {22, 51},   {23, 48},   {24, 12},
    {25, 13},   {26, 14},   {27, 15},   {28, 17},   {29, 16},   {30, 32},   {31, 34},   {32, 31},
    {33, 35},   {34, 33},   {35, 30},   {36, 36},   {38, 0},    {39, 1},    {40, 2},    {41, 3},
    {42, 5},    {43, 4},    {44, 38},   {45, 40},   {46, 37},   {47, 41},   {48, 39},   {49, 50},
    {51, 42},   {52, 6},    {53, 7},    {54, 8},    {55, 9},    {56, 11},   {57, 45},   {58, 46},
    {59, 43},   {60, 47},   {61, 44},   {65, 49},   {94, 10},   {104, 76},  {111, 126}, {113, 123},
    {114, 124}, {116, 125}, {119, 117}, {110, 115}, {115, 119}, {112, 116}, {117, 121},
}};

// Qt keys that are no characters, for events without a scan code.
constexpr std::array<std::pair<int, quint16>, 11> namedKeys{{
    {Qt::Key_Return, Code::returnKey},
    {Qt::Key_Enter, Code::keypadEnter},
    {Qt::Key_Tab, Code::tab},
    {Qt::Key_Backtab, Code::tab},
    {Qt::Key_Escape, Code::escape},
    {Qt::Key_Backspace, Code::backspace},
    {Qt::Key_Delete, Code::forwardDelete},
    {Qt::Key_Left, Code::left},
    {Qt::Key_Right, Code::right},
    {Qt::Key_Down, Code::down},
    {Qt::Key_Up, Code::up},
}};

// A nonzero scan code decides alone: a key missing from scanCodes is unknown even if namedKeys has
// its Qt key. The Qt key is read only when the scan code is 0, first by name, then as a character.
quint16 positionOf(const QKeyEvent& event) {
    if (const quint32 scan = event.nativeScanCode(); scan != 0) return monthKeyCode(scan);
    for (const auto& [key, code] : namedKeys) {
        if (key == event.key()) return code;
    }
    // Qt's keys for Latin-1 characters are those characters' keysyms.
    if (event.key() >= 0x20 && event.key() <= 0x7e) {
        if (const auto code = platform::keyCodeForKeysym(static_cast<quint32>(event.key()))) {
            return static_cast<quint16>(*code);
        }
    }
    return Code::unknown;
}

// Shift is in this set but not in typingModifiers. Shift with a letter is therefore passed by
// monthKeyAction(), yet still counts as typing in handleMonthKey() and takes the keyboard out of
// the grid.
constexpr Qt::KeyboardModifiers commandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr Qt::KeyboardModifiers typingModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Whether the characters are text typed into a field: not a control character and not one
// of the function-key characters U+F700 to U+F8FF.
bool typesText(const QString& characters) {
    if (characters.isEmpty()) return false;
    // Only the first character is judged. Converting to UCS-4 reads a surrogate pair as one code
    // point instead of two halves.
    const char32_t first = characters.toUcs4().value(0);
    if (first < 0x20 || (first >= 0x7f && first < 0xa0)) return false;
    return first < 0xf700 || first > 0xf8ff;
}

// Reached only while the grid is focused. Typing keys without a meaning are swallowed, so a stray
// letter or digit does not end up in the input field; other keys, arrows among them, pass.
MonthKeyAction vimAction(quint16 code) {
    switch (code) {
        case Code::h:
            return MonthKeyAction::move(-1);
        case Code::l:
            return MonthKeyAction::move(1);
        case Code::j:
            return MonthKeyAction::move(7);
        case Code::k:
            return MonthKeyAction::move(-7);
        case Code::i:
            // Handled is true so that the "i" itself is consumed and not typed into the field.
            return MonthKeyAction::leave(true);
        default:
            return MonthKeyAction::of(isTypingKey(code) ? MonthKeyAction::Kind::swallow
                                                        : MonthKeyAction::Kind::pass);
    }
}

// Left and right step one day, up and down one week. Letters pass, which lets handleMonthKey()
// treat them as typing.
MonthKeyAction arrowAction(quint16 code) {
    switch (code) {
        case Code::left:
            return MonthKeyAction::move(-1);
        case Code::right:
            return MonthKeyAction::move(1);
        case Code::down:
            return MonthKeyAction::move(7);
        case Code::up:
            return MonthKeyAction::move(-7);
        default:
            return MonthKeyAction::of(MonthKeyAction::Kind::pass);
    }
}

QString titleOf(const CalendarEvent& event) {
    return event.title.isEmpty() ? QStringLiteral("제목 없음") : event.title;
}

}  // namespace

// X11 code 43 gives 4, which is Code::h, whatever letter the layout puts on that key.
quint16 monthKeyCode(quint32 scanCode) {
    for (const auto& [x11, code] : scanCodes) {
        if (x11 == scanCode) return code;
    }
    return Code::unknown;
}

// The keypad flag is dropped because monthKeyAction() compares the flags with Shift for equality,
// which an extra bit would break.
MonthKeyPress monthKeyPress(const QKeyEvent& event) {
    return {positionOf(event), event.text(), event.modifiers() & ~Qt::KeypadModifier};
}

// The gaps at 36 and 48 are Return and Tab, which have meanings of their own.
bool isTypingKey(quint16 code) {
    return code <= 9 || (code >= 11 && code <= 35) || (code >= 37 && code <= 47) || code == 49;
}

// Decides from its arguments alone and changes nothing; handleMonthKey() carries the answer out.
// The order of the checks matters, as the first that fits wins.
MonthKeyAction monthKeyAction(quint16 code, Qt::KeyboardModifiers flags, MonthKeyMode mode,
                              bool focused) {
    using Kind = MonthKeyAction::Kind;
    // The grid holds the keyboard just after the input field: Shift+Tab gives it back there.
    if (code == Code::tab && focused && flags == Qt::ShiftModifier)
        return MonthKeyAction::leave(true);
    // Must follow the Shift+Tab check: Shift is one of these modifiers, so Shift+Tab would
    // otherwise pass here.
    if (flags & commandModifiers) return MonthKeyAction::of(Kind::pass);
    // The first Tab brings the keyboard into the grid and is consumed. The next one leaves
    // unhandled, so the key press can go on to whatever follows the grid.
    if (code == Code::tab)
        return focused ? MonthKeyAction::leave(false) : MonthKeyAction::of(Kind::focus);
    if (code == Code::returnKey || code == Code::keypadEnter) {
        return MonthKeyAction::of(focused ? Kind::choose : Kind::pass);
    }
    // Stands before the focus check, so in arrows mode the arrow keys work even while the grid is
    // unfocused; moveMonthKeyDay() then focuses it. Vim letters need the focus first, since
    // otherwise they are text for the field.
    if (mode == MonthKeyMode::arrows) return arrowAction(code);
    if (!focused) return MonthKeyAction::of(Kind::pass);
    return vimAction(code);
}

// Every condition must hold: the month is shown, nothing is open over it or being edited, and the
// input field is empty. With text in the field, the keys are left to it.
bool MonthKeyNav::monthKeysAvailable() const {
    const InputSession& input = reads_.input;
    return reads_.display.displayMode() == DisplayMode::month && !reads_.open.pickerOpen() &&
           !reads_.open.detailCardOpen() && !reads_.open.dayListOpen() &&
           !reads_.open.searchDetailShown() && !reads_.open.monthQuickAddOpen() &&
           !reads_.writing.writerEditing() && !reads_.open.legendOpen() && input.text().isEmpty() &&
           !input.rowEditor().editing();
}

// Runs in stages: availability, who holds the keyboard, the chosen list row, then the grid. A
// false result means the key press was not consumed, though the focus may still have changed.
bool MonthKeyNav::handleMonthKey(const MonthKeyPress& key, bool keysFree) {
    using Kind = MonthKeyAction::Kind;
    if (!monthKeysAvailable()) return false;
    // When another control holds the keyboard, the keys count only if the grid itself has the
    // focus.
    if (!keysFree && !reads_.focus.monthKeyFocus()) return false;
    if (reads_.focus.monthListRow()) {
        // An empty answer means the list has no use for the key, so it falls through to the grid
        // keys; an answer of false ends the handling here.
        if (const auto answer = handleMonthListKey(key.code, key.flags)) return *answer;
    }
    const MonthKeyAction action = monthKeyAction(key.code, key.flags, reads_.display.monthKeyMode(),
                                                 reads_.focus.monthKeyFocus());
    switch (action.kind) {
        case Kind::move:
            moveMonthKeyDay(action.days);
            return true;
        case Kind::leave:
            actions_.setMonthKeyFocus(false);
            // True for Shift+Tab and vim "i", false for a plain Tab.
            return action.handled;
        case Kind::choose:
            chooseMonthKeyDay();
            return true;
        case Kind::focus:
            focusGrid();
            return true;
        case Kind::swallow:
            return true;
        case Kind::pass:
            // Typing leaves the grid; the characters go on to the input field.
            if (reads_.focus.monthKeyFocus() && !(key.flags & typingModifiers) &&
                typesText(key.characters)) {
                actions_.setMonthKeyFocus(false);
            }
            return false;
    }
    return false;
}

// False when the grid already has the focus or its keys are unavailable; nothing is changed then.
bool MonthKeyNav::takeKeysFromBehind() {
    if (!monthKeysAvailable() || reads_.focus.monthKeyFocus()) return false;
    focusGrid();
    return true;
}

void MonthKeyNav::focusGrid() {
    actions_.setMonthKeyFocus(true);
    // An existing selection is kept. In the other month styles nothing is selected here, and
    // keyboardDay() supplies the day to start from.
    if (!reads_.display.selectedDate() && reads_.display.monthStyle() == MonthStyle::grid) {
        actions_.selectDate(keyboardDay());
    }
    journal(QStringLiteral("focus"));
}

// With a row chosen, the list gets each key before the grid does. Keys that mean nothing to it
// give up the row and return none, so in arrows mode Left drops the row and then moves to the day
// before.
std::optional<bool> MonthKeyNav::handleMonthListKey(quint16 code, Qt::KeyboardModifiers flags) {
    if (flags & commandModifiers) {
        actions_.setMonthListRow(std::nullopt);
        return std::nullopt;
    }
    const std::optional<int> row = reads_.focus.monthListRow();
    if (!row) return std::nullopt;
    const std::vector<CalendarEvent> events = dayEvents(keyboardDay());
    const bool vim = reads_.display.monthKeyMode() == MonthKeyMode::vim;
    switch (code) {
        case Code::returnKey:
        case Code::keypadEnter:
            // The events are fetched again at each key press, so the row may lie past the end if
            // the day's list has shrunk since it was chosen. The key is still consumed, and no
            // event is opened.
            if (*row < 0 || *row >= static_cast<int>(events.size())) {
                actions_.setMonthListRow(std::nullopt);
                return true;
            }
            journal(QStringLiteral("listChoose"), QStringLiteral("row"), QString::number(*row));
            actions_.openEventDetail(events[static_cast<std::size_t>(*row)]);
            return true;
        case Code::down:
            return moveMonthListRow(1, *row, events);
        case Code::up:
            return moveMonthListRow(-1, *row, events);
        case Code::j:
        case Code::k:
            if (vim) return moveMonthListRow(code == Code::j ? 1 : -1, *row, events);
            actions_.setMonthListRow(std::nullopt);
            return std::nullopt;
        case Code::tab:
            actions_.setMonthKeyFocus(false);
            // False rather than none: the grid keys must not see this Tab, because with the focus
            // just given up they could read it as a request to focus the grid again.
            return false;
        case Code::escape:
            // The row stays chosen, and the grid keys pass Escape on unconsumed.
            return std::nullopt;
        default:
            actions_.setMonthListRow(std::nullopt);
            return std::nullopt;
    }
}

// Works out the target day, pages the month if needed, and only then selects, journals and speaks
// the day.
void MonthKeyNav::moveMonthKeyDay(int days) {
    const QDateTime from = keyboardDay();
    actions_.setMonthKeyFocus(true);
    const Calendar calendar = reads_.display.calendar();
    // Adds days to the calendar date and takes the start of that day afterwards, so a day of 23 or
    // 25 hours at a clock change cannot shift the result.
    const QDate day = calendar.date(from).addDays(days);
    const QDateTime target = calendar.startOfDay(day);
    if (!target.isValid()) return;
    const MonthKey targetMonth{day.year(), day.month()};
    // From 30 March, a step of 7 gives 6 April: the month differs from the visible one, so it
    // pages forward by one.
    if (!(targetMonth == reads_.display.visibleMonthKey())) {
        actions_.handleNavigationKey(NavigationTarget::shift(target > from ? 1 : -1),
                                     QStringLiteral("key"), false, false);
    }
    // The visible month is read again, because the navigation may not have reached the target. In
    // that case the selection stays where it was, and nothing is journaled or spoken.
    if (!(targetMonth == reads_.display.visibleMonthKey())) return;
    actions_.selectDate(target);
    journal(QStringLiteral("move"), QStringLiteral("date"), dayKeyString(target, calendar));
    announceMonthDay(target);
}

// Three outcomes: outside the grid style, a day with events gets its first list row chosen, and
// later keys go to handleMonthListKey(). In the grid style such a day opens its list. A day
// without events starts a quick add in every style.
void MonthKeyNav::chooseMonthKeyDay() {
    const QDateTime day = keyboardDay();
    const Calendar calendar = reads_.display.calendar();
    const std::optional<QRectF> cell =
        reads_.drag.registry().cellFrame(day, reads_.display.visibleMonthKey());
    const std::vector<CalendarEvent> events = dayEvents(day);
    if (reads_.display.monthStyle() != MonthStyle::grid && !events.empty()) {
        actions_.setMonthListRow(0);
        actions_.announceNavigation(titleOf(events.front()));
        journal(QStringLiteral("listFocus"), QStringLiteral("date"), dayKeyString(day, calendar));
        return;
    }
    if (!events.empty()) {
        // A missing frame and a null one are treated alike: the day list is opened without an
        // anchor.
        const bool anchored = cell && *cell != QRectF();
        actions_.openMonthDayList(day, anchored ? cell : std::nullopt);
    } else {
        actions_.beginMonthQuickAdd(day, std::nullopt, cell.value_or(QRectF()));
    }
    journal(QStringLiteral("choose"), QStringLiteral("date"), dayKeyString(day, calendar));
}

// The row stops at both ends instead of wrapping: with 3 events, row 2 plus 1 gives 3, cut back to
// 2. With no events the row is cleared and the journal gets 0. The result is true even when the
// row did not move, so the key stays consumed.
bool MonthKeyNav::moveMonthListRow(int delta, int row, const std::vector<CalendarEvent>& events) {
    int target = std::max(row + delta, 0);
    if (!events.empty()) target = std::min(target, static_cast<int>(events.size()) - 1);
    actions_.setMonthListRow(events.empty() ? std::nullopt : std::optional<int>(target));
    if (!events.empty())
        actions_.announceNavigation(titleOf(events[static_cast<std::size_t>(target)]));
    journal(QStringLiteral("listMove"), QStringLiteral("row"),
            QString::number(events.empty() ? 0 : target));
    return true;
}

// Speaks the date and the number of events, as in "3월 5일 (목), 일정 2개". The locale is fixed because
// the month and weekday names come from it and must match the Korean text around them.
void MonthKeyNav::announceMonthDay(const QDateTime& day) {
    const Calendar calendar = reads_.display.calendar();
    // The Korean form of the "MMMMdEEE" template.
    const QString date = QLocale(QStringLiteral("ko_KR"))
                             .toString(calendar.date(day), QStringLiteral("MMMM d일 (ddd)"));
    const auto count = dayEvents(day).size();
    const QString events =
        count > 0 ? QStringLiteral("일정 %1개").arg(count) : QStringLiteral("일정 없음");
    actions_.announceNavigation(date + QStringLiteral(", ") + events);
}

// Hidden while a list row is chosen, as the keys then act on that row, and while the field holds
// text, as the grid keys are then unavailable.
bool MonthKeyNav::showsMonthKeyFocusRing() const {
    return reads_.focus.monthKeyFocus() && !reads_.focus.monthListRow() &&
           reads_.display.displayMode() == DisplayMode::month && reads_.input.text().isEmpty();
}

// The starting point of moves, choices and list rows: the selected date, or selectDay() when none
// is selected.
QDateTime MonthKeyNav::keyboardDay() const {
    return reads_.display.selectedDate().value_or(reads_.display.selectDay());
}

// Row numbers of the day list index this result, so choosing and moving must both read the events
// through here.
std::vector<CalendarEvent> MonthKeyNav::dayEvents(const QDateTime& day) const {
    return eventsOnDay(day, *reads_.writing.shownEvents(), reads_.display.calendar());
}

void MonthKeyNav::journal(const QString& key, const QString& field, const QString& value) {
    JournalLine line{{QStringLiteral("t"), QStringLiteral("month.key")},
                     {QStringLiteral("key"), key}};
    // Entries without a detail, such as "focus", leave the field out.
    if (!field.isEmpty()) line.insert(field, value);
    actions_.journal(line);
}

}  // namespace velmoran
