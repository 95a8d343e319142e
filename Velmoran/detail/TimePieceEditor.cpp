#include "detail/TimePieceEditor.h"

#include <QChar>
#include <QList>

namespace velmoran {
namespace {

using Outcome = TimePieceEntry::Outcome;

constexpr std::array<TimePiece, 2> order24{TimePiece::hour, TimePiece::minute};
constexpr std::array<TimePiece, 3> order12{TimePiece::period, TimePiece::hour, TimePiece::minute};

// The single character typed, as one code point; none for an empty or longer text.
std::optional<char32_t> codePoint(QStringView character) {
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

bool isColon(char32_t c) { return c == U':' || c == U'\uFF1A'; }

// 오전 or 오후 from the typed letter; none for any other character.
std::optional<Outcome> periodOutcome(char32_t c, int hour, int minute) {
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
        return value < 60 ? Outcome::applyHere(hour, value) : Outcome::rejected();
    }
    if (uses24Hour)
        return value < 24 ? Outcome::applyThenMinute(value, minute) : Outcome::rejected();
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
    if (isColon(*c)) {
        if (piece != TimePiece::hour) return Outcome::waitForDigit();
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
        digits.clear();
        return secondDigit(pending * 10 + *d, piece, hour, minute, uses24Hour);
    }
    const bool completesHour = piece == TimePiece::hour && *d >= (uses24Hour ? 3 : 2);
    if (completesHour) {
        return Outcome::applyThenMinute(uses24Hour ? *d : inCurrentPeriod(*d, hour), minute);
    }
    digits = QString::number(*d);
    return Outcome::waitForDigit();
}

std::optional<ClockTime> TimePieceEntry::resolve(TimePiece piece, int hour, int minute,
                                                 bool uses24Hour) const {
    if (digits.isEmpty()) return std::nullopt;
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
            return ClockTime{hour, n};
        case TimePiece::hour:
            if (uses24Hour) return ClockTime{n, minute};
            if (n >= 1 && n <= 12) return ClockTime{inCurrentPeriod(n, hour), minute};
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velmoran
