/*
 * Turns typed characters, steps and Tab moves into new event times for one row of time pieces.
 * TimePieceEntry reads one character at a time, holds the digit still waiting for a second one,
 * and answers with an Outcome; it never sees the event. TimePieceEditor carries that outcome out:
 * it applies the clock time, moves the active piece and sets the warnings. Typed values reach the
 * event through applyClockTime, steps through TimePieceMath. The event times are not stored here,
 * so the caller must keep the returned ones and pass them to the next call.
 */
#include "detail/TimePieceEditor.h"

#include <QChar>
#include <QList>
#include <algorithm>

#include "detail/TimePieces.h"

namespace velmoran {
namespace {

using Outcome = TimePieceEntry::Outcome;

// Both arrays have static storage, so the spans timePieceOrder returns stay valid after the call.
constexpr std::array<TimePiece, 2> order24{TimePiece::hour, TimePiece::minute};
constexpr std::array<TimePiece, 3> order12{TimePiece::period, TimePiece::hour, TimePiece::minute};

// The single character typed, as one code point; none for an empty or longer text.
std::optional<char32_t> codePoint(QStringView character) {
    // Counting code points rather than QChars lets a digit stored as a surrogate pair pass as one
    // character.
    const QList<uint> points = character.toUcs4();
    if (points.size() != 1) return std::nullopt;
    return static_cast<char32_t>(points.front());
}

// The digit a character stands for, full-width and other scripts' digits included.
std::optional<int> digitOf(char32_t c) {
    const int value = QChar::digitValue(c);
    if (value < 0 || value > 9) return std::nullopt;
    return value;
}

// The same wall time one calendar day later; the instant itself when no such day can be made.
QDateTime nextDay(const QDateTime& instant, const Calendar& calendar) {
    // Adding a day in the calendar's zone keeps the wall time across a change of offset, where
    // adding 24 hours would shift it by the change.
    const QDateTime later = instant.toTimeZone(calendar.timeZone).addDays(1);
    return later.isValid() ? later : instant;
}

// None for the period piece in 24-hour style, which can still be active if the style changes
// between calls.
std::optional<int> pieceIndex(TimePiece piece, bool uses24Hour) {
    const std::span<const TimePiece> order = timePieceOrder(uses24Hour);
    const auto it = std::find(order.begin(), order.end(), piece);
    if (it == order.end()) return std::nullopt;
    return static_cast<int>(it - order.begin());
}

bool isColon(char32_t c) { return c == U':' || c == U'\uFF1A'; }

// 오전 or 오후 from the typed letter; none for any other character.
std::optional<Outcome> periodOutcome(char32_t c, int hour, int minute) {
    // U+3147 is ㅇ, which begins 오전, and U+314E is ㅎ, which begins the second syllable of 오후. The
    // remainder drops the old period first: 15 becomes 3 here, and 0 becomes 12 in the branch
    // below.
    if (c == U'a' || c == U'A' || c == U'\u3147') return Outcome::applyHere(hour % 12, minute);
    if (c == U'p' || c == U'P' || c == U'\u314E') {
        return Outcome::applyHere(hour % 12 + 12, minute);
    }
    return std::nullopt;
}

// An hour on the 12-hour dial (1-12) in the period of the current hour.
int inCurrentPeriod(int dial, int currentHour) { return dial % 12 + (currentHour >= 12 ? 12 : 0); }

// Two digits: pending × 10 + d.
Outcome secondDigit(int value, TimePiece piece, int hour, int minute, bool uses24Hour) {
    if (piece == TimePiece::minute) {
        // A first digit of 6 to 9 still waits for a second, and the pair is refused here: 7 then 5
        // gives 75.
        return value < 60 ? Outcome::applyHere(hour, value) : Outcome::rejected();
    }
    if (uses24Hour)
        return value < 24 ? Outcome::applyThenMinute(value, minute) : Outcome::rejected();
    // Refuses 00 and 13 to 19. With the current hour at 15, 05 becomes 17 and 12 stays 12, noon.
    if (value >= 1 && value <= 12) {
        return Outcome::applyThenMinute(inCurrentPeriod(value, hour), minute);
    }
    return Outcome::rejected();
}

}  // namespace

std::span<const TimePiece> timePieceOrder(bool uses24Hour) {
    if (uses24Hour) return order24;
    return order12;
}

Outcome TimePieceEntry::accept(QStringView character, TimePiece piece, int hour, int minute,
                               bool uses24Hour) {
    const std::optional<char32_t> c = codePoint(character);
    if (!c) return Outcome::waitForDigit();
    if (piece == TimePiece::period) {
        return periodOutcome(*c, hour, minute).value_or(Outcome::waitForDigit());
    }
    // A colon ends the hour early. On the minute piece it is ignored and a pending digit stays.
    if (isColon(*c)) {
        if (piece != TimePiece::hour) return Outcome::waitForDigit();
        // Must run before the entry is cleared, since it reads the pending digit. At 15:20 in
        // 12-hour style a pending 1 gives 13:20, while a pending 0 has no place on the dial and
        // only moves on.
        const std::optional<ClockTime> resolved = resolve(piece, hour, minute, uses24Hour);
        digits.clear();
        if (!resolved) return Outcome::moveToMinute();
        return Outcome::applyThenMinute(resolved->hour, minute);
    }
    const std::optional<int> d = digitOf(*c);
    if (!d) return Outcome::waitForDigit();
    if (!digits.isEmpty()) {
        bool ok = false;
        int pending = digits.toInt(&ok);
        if (!ok) pending = 0;
        // Emptied before the value is judged, so a rejected pair leaves nothing behind and the
        // next digit starts afresh.
        digits.clear();
        return secondDigit(pending * 10 + *d, piece, hour, minute, uses24Hour);
    }
    // These digits cannot begin a valid two-digit hour: 3 and up in 24-hour style, 2 and up on the
    // 12-hour dial. A 0 waits in both styles.
    const bool completesHour = piece == TimePiece::hour && *d >= (uses24Hour ? 3 : 2);
    if (completesHour) {
        return Outcome::applyThenMinute(uses24Hour ? *d : inCurrentPeriod(*d, hour), minute);
    }
    // Stored as an ASCII digit whatever script was typed, which is the form resolve accepts.
    digits = QString::number(*d);
    return Outcome::waitForDigit();
}

std::optional<ClockTime> TimePieceEntry::resolve(TimePiece piece, int hour, int minute,
                                                 bool uses24Hour) const {
    if (digits.isEmpty()) return std::nullopt;
    // toInt alone would also take a sign or surrounding spaces.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok) return std::nullopt;
    switch (piece) {
        case TimePiece::period:
            return std::nullopt;
        case TimePiece::minute:
            // Relies on accept holding a single digit: 0 to 9 is in range for a minute and a
            // 24-hour hour, so only the 12-hour dial below needs a check.
            return ClockTime{hour, n};
        case TimePiece::hour:
            if (uses24Hour) return ClockTime{n, minute};
            if (n >= 1 && n <= 12) return ClockTime{inCurrentPeriod(n, hour), minute};
            return std::nullopt;
    }
    return std::nullopt;
}

EventTimes TimePieceEditor::applyClockTime(ClockTime time, const EventTimes& times,
                                           const Calendar& calendar) {
    const QDateTime at = dateWithHourMinute(times.start, calendar, time.hour, time.minute);
    if (part == DetailTimePart::start) {
        // Moves the end by the same amount: 10:00 to 11:30 with 14:00 typed becomes 14:00 to
        // 15:30.
        return EventTimes::timed(at, at.addSecs(times.start.secsTo(times.end)));
    }
    if (at == times.start) {
        equalWarning = true;
        return times;
    }
    // The end is placed from the start's day, not its own: with a start at 22:00, typing 1:00
    // gives 1:00 the next day.
    return EventTimes::timed(times.start, at < times.start ? nextDay(at, calendar) : at);
}

std::optional<EventTimes> TimePieceEditor::applyEntry(const EventTimes& times,
                                                      const Calendar& calendar, bool uses24Hour) {
    if (entry.digits.isEmpty() || times.isAllDay()) {
        entry.digits.clear();
        return std::nullopt;
    }
    // The dereference depends on the all-day check above, as partHourMinute gives none for all-day
    // times.
    const ClockTime at = *partHourMinute(times, calendar, part);
    const std::optional<ClockTime> resolved = entry.resolve(piece, at.hour, at.minute, uses24Hour);
    entry.digits.clear();
    if (!resolved) return std::nullopt;
    return applyClockTime(*resolved, times, calendar);
}

EventTimes TimePieceEditor::insert(QStringView text, const EventTimes& times,
                                   const Calendar& calendar, bool uses24Hour) {
    EventTimes current = times;
    for (const uint point : text.toUcs4()) {
        if (current.isAllDay()) break;
        const char32_t c = point;
        // Read again for each character, so later digits build on earlier ones. At 15:20 on the
        // 12-hour dial, 745 first gives 19:20, then 4 waits and 5 makes 19:45.
        const ClockTime at = *partHourMinute(current, calendar, part);
        const Outcome outcome = entry.accept(QStringView(QString::fromUcs4(&c, 1)), piece, at.hour,
                                             at.minute, uses24Hour);
        switch (outcome.kind) {
            case Outcome::Kind::waitForDigit:
                break;
            case Outcome::Kind::moveToMinute:
                warning = equalWarning = false;
                piece = TimePiece::minute;
                break;
            case Outcome::Kind::rejected:
                warning = true;
                break;
            case Outcome::Kind::applyHere:
            case Outcome::Kind::applyThenMinute:
                // Cleared before applying, because applyClockTime may raise equalWarning again.
                warning = equalWarning = false;
                current = applyClockTime(outcome.time, current, calendar);
                if (outcome.kind == Outcome::Kind::applyThenMinute) piece = TimePiece::minute;
                break;
        }
    }
    return current;
}

std::optional<EventTimes> TimePieceEditor::step(const EventTimes& times, const Calendar& calendar,
                                                int n, bool uses24Hour) {
    // Returns before the commit, so a pending digit survives a step of zero.
    if (n == 0) return std::nullopt;
    const std::optional<EventTimes> committed = applyEntry(times, calendar, uses24Hour);
    const EventTimes& base = committed ? *committed : times;
    // Follows the commit, so an equalWarning the commit raised is cleared too.
    warning = equalWarning = false;
    if (base.isAllDay()) return committed;
    if (part == DetailTimePart::end) {
        const std::optional<QDateTime> end = TimePieceMath::steppedEnd(piece, base, calendar, n);
        // No end, or the same end (an even number of steps on the period): nothing to step.
        if (!end || *end == base.end) return committed;
        return EventTimes::timed(base.start, *end);
    }
    // The start steps in wall-clock minutes within its day, while the end above steps in elapsed
    // time and may cross midnight.
    const std::optional<int> t =
        TimePieceMath::steppedStart(piece, hourMinute(base.start, calendar), n);
    if (!t) return committed;
    const QDateTime start = dateWithHourMinute(base.start, calendar, *t / 60, *t % 60);
    return EventTimes::timed(start, start.addSecs(base.start.secsTo(base.end)));
}

// Drops a pending digit without applying it; applyEntry has to run first if the digit should
// count.
void TimePieceEditor::moveTo(DetailTimePart toPart, TimePiece toPiece) {
    part = toPart;
    piece = toPiece;
    entry.digits.clear();
    warning = equalWarning = false;
}

void TimePieceEditor::movePiece(bool forward, bool uses24Hour) {
    const std::optional<int> index = pieceIndex(piece, uses24Hour);
    if (!index) return;
    const std::span<const TimePiece> order = timePieceOrder(uses24Hour);
    const int target = *index + (forward ? 1 : -1);
    // At either edge nothing changes, and the pending digit and warnings stay.
    if (target < 0 || target >= static_cast<int>(order.size())) return;
    moveTo(part, order[static_cast<size_t>(target)]);
}

bool TimePieceEditor::tab(bool forward, bool uses24Hour) {
    const std::span<const TimePiece> order = timePieceOrder(uses24Hour);
    const std::optional<int> index = pieceIndex(piece, uses24Hour);
    if (index) {
        const int target = *index + (forward ? 1 : -1);
        if (target >= 0 && target < static_cast<int>(order.size())) {
            moveTo(part, order[static_cast<size_t>(target)]);
            return false;
        }
    }
    // Also reached when the piece is not in the current order. Going forward lands on the end's
    // hour even in 12-hour style; its period is reached by going back.
    if (forward && part == DetailTimePart::start) {
        moveTo(DetailTimePart::end, TimePiece::hour);
        return false;
    }
    if (!forward && part == DetailTimePart::end) {
        moveTo(DetailTimePart::start, TimePiece::minute);
        return false;
    }
    // Leaves the editor as it was, pending digit included.
    return true;
}

}  // namespace velmoran
