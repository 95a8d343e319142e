#include "calendarstore/IcsItemShape.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

#include "calendarstore/IcsContentLines.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"

namespace velmoran::platform::icsitem {
namespace {

// Property lines of one file: far above any real item, far below what would make the parsed
// tree a burden.
constexpr int maxPropertyLines = 50000;
// One property line, folded lines joined: long notes fit; libical takes seconds over a line of
// megabytes.
constexpr qsizetype maxLineBytes = 256 * 1024;
// The values libical reads from one RDATE or EXDATE line.
constexpr qsizetype maxValuesPerLine = 500;

// libical refuses a whole RRULE for one part it does not know (an "X-NAME=1", a leftover of
// older rules); the reader leaves such parts out instead.
bool knownRulePart(QByteArrayView part) {
    static const char* const known[] = {"FREQ",       "UNTIL",     "COUNT",    "INTERVAL",
                                        "BYSECOND",   "BYMINUTE",  "BYHOUR",   "BYDAY",
                                        "BYMONTHDAY", "BYYEARDAY", "BYWEEKNO", "BYMONTH",
                                        "BYSETPOS",   "WKST",      "RSCALE",   "SKIP"};
    // Only a part that is one (NAME=value) is left out; anything else stays for libical to
    // refuse.
    if (!part.contains('=')) return true;
    const QByteArrayView name = part.first(part.indexOf('='));
    return std::any_of(std::begin(known), std::end(known), [name](const char* k) {
        return name.trimmed().compare(QByteArrayView(k), Qt::CaseInsensitive) == 0;
    });
}

// An RRULE line with only the parts libical knows, when it has others.
std::optional<QByteArray> withKnownParts(QByteArrayView line, QByteArrayView name) {
    if (!icsitem::isName(name, "RRULE")) return std::nullopt;
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) return std::nullopt;
    QList<QByteArrayView> kept;
    bool dropped = false;
    const QByteArrayView value = line.sliced(colon + 1);
    for (qsizetype from = 0; from <= value.size();) {
        qsizetype end = value.indexOf(';', from);
        if (end < 0) end = value.size();
        const QByteArrayView part = value.sliced(from, end - from);
        if (knownRulePart(part)) kept.append(part);
        dropped = dropped || !knownRulePart(part);
        from = end + 1;
    }
    if (!dropped) return std::nullopt;
    QByteArray out = line.first(colon + 1).toByteArray();
    for (qsizetype i = 0; i < kept.size(); ++i) out += (i ? ";" : "") + kept[i].toByteArray();
    return out + "\r\n";
}

// Where a line's value starts: after the first colon outside quotes, past its name; none
// when there is none.
std::optional<qsizetype> valueColon(QByteArrayView line, qsizetype from) {
    bool quoted = false;
    for (qsizetype pos = from; pos < line.size(); ++pos) {
        if (line[pos] == '"') quoted = !quoted;
        if (line[pos] == ':' && !quoted) return pos;
    }
    return std::nullopt;
}

// The values of a list property line (RDATE, EXDATE) with this name, when it is one: libical
// reads the first 500 of a line and drops the rest without a word.
std::optional<qsizetype> listValues(QByteArrayView line, QByteArrayView name) {
    if (!icsitem::isName(name, "EXDATE") && !icsitem::isName(name, "RDATE")) {
        return std::nullopt;
    }
    const std::optional<qsizetype> colon = valueColon(line, name.size());
    if (!colon) return 0;
    return line.sliced(*colon + 1).count(',') + 1;
}

// libical reads each number of a duration as ten digits at most and counts them in 32 bits, so
// a long reminder offset reads as another ("-PT4294967296S" as the event's start, and
// "-PT10000000000S" as 32 years before it where 317 were written). A TRIGGER with a number of
// ten digits or more is read from its text here: libical is handed the same offset written
// plainly or, for one beyond what the reader takes, an offset it reads beyond that as well,
// which is left out with the others.
constexpr qsizetype digitsReadWhole = 9;
constexpr QByteArrayView offsetOutOfRange = "P99999999W";

// The seconds of a unit letter of a duration, in its date part or its time part; 0 for none.
qint64 durationUnit(char letter, bool inTime) {
    switch (letter) {
        case 'W':
        case 'w':
            return inTime ? 0 : 7 * secondsPerDay;
        case 'D':
        case 'd':
            return inTime ? 0 : secondsPerDay;
        case 'H':
        case 'h':
            return inTime ? 3600 : 0;
        case 'M':
        case 'm':
            return inTime ? 60 : 0;
        case 'S':
        case 's':
            return inTime ? 1 : 0;
        default:
            return 0;
    }
}

// The seconds a duration's text gives ("-P1DT2H", "PT4294967296S"), counted no further than
// one past INT_MAX either way; none when the text is not a duration.
std::optional<qint64> durationSeconds(QByteArrayView text) {
    constexpr qint64 cap = qint64(INT_MAX) + 1;
    const bool negative = text.startsWith('-');
    qsizetype at = negative || text.startsWith('+') ? 1 : 0;
    if (at >= text.size() || (text[at] != 'P' && text[at] != 'p')) return std::nullopt;
    qint64 total = 0;
    bool inTime = false;
    bool read = false;
    for (++at; at < text.size(); ++at) {
        if (!inTime && (text[at] == 'T' || text[at] == 't')) {
            inTime = true;
            continue;
        }
        qint64 number = 0;
        const qsizetype digits = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            number = std::min(cap, number * 10 + (text[at] - '0'));
        }
        const qint64 unit = at < text.size() ? durationUnit(text[at], inTime) : 0;
        if (at == digits || unit == 0) return std::nullopt;
        total = std::min(cap, total + number * unit);
        read = true;
    }
    if (!read) return std::nullopt;
    return negative ? -total : total;
}

// Whether a text holds a run of digits longer than libical reads whole.
bool hasLongNumber(QByteArrayView text) {
    qsizetype run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > digitsReadWhole) return true;
    }
    return false;
}

// A TRIGGER line whose offset libical would misread, written as it is to be read.
std::optional<QByteArray> withTriggerRead(QByteArrayView line, QByteArrayView name) {
    if (!icsitem::isName(name, "TRIGGER")) return std::nullopt;
    const std::optional<qsizetype> colon = valueColon(line, name.size());
    if (!colon || !hasLongNumber(line.sliced(*colon + 1))) return std::nullopt;
    // A time, or a value that is no duration: libical reads it as it may.
    const std::optional<qint64> seconds = durationSeconds(line.sliced(*colon + 1).trimmed());
    if (!seconds) return std::nullopt;
    QByteArray written = line.first(*colon + 1).toByteArray();
    if (std::abs(*seconds) > INT_MAX) {
        written += offsetOutOfRange;
    } else {
        written += (*seconds < 0 ? "-PT" : "PT") + QByteArray::number(std::abs(*seconds)) + 'S';
    }
    return written + "\r\n";
}

}  // namespace

Shape shapeOf(const QByteArray& text) {
    const auto refused = [](const char* why) {
        Shape shape;
        shape.problem = QString::fromLatin1(why);
        return shape;
    };
    if (text.contains('\0')) return refused("NUL byte");
    Shape shape;
    int depth = 0;
    int components = 0;
    int properties = 0;
    std::optional<const char*> problem;
    icsitem::forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        if (line.isEmpty()) return true;
        if (++properties > maxPropertyLines) problem = "too many lines";
        const QByteArrayView name = lineName(line);
        if (line.size() > maxLineBytes) {
            // A component's bounds cannot be left out.
            if (icsitem::isName(name, "BEGIN") || icsitem::isName(name, "END")) {
                problem = "line too long";
            }
            shape.longLines.push_back({from, to, {}});
            return !problem;
        }
        if (problem) return false;
        if (icsitem::isName(name, "BEGIN")) {
            if (++depth > maxComponentDepth) problem = "components nested too deep";
            if (++components > maxComponents) problem = "too many components";
        } else if (icsitem::isName(name, "END")) {
            if (depth == 0) shape.strayEnds.push_back({from, to, {}});
            depth = std::max(0, depth - 1);
        } else if (const std::optional<qsizetype> values = listValues(line, name)) {
            if (*values > maxValuesPerLine) problem = "too many dates on one line";
        } else if (std::optional<QByteArray> rule = withKnownParts(line, name)) {
            shape.ruleParts.push_back({from, to, std::move(*rule)});
        } else if (std::optional<QByteArray> trigger = withTriggerRead(line, name)) {
            shape.triggers.push_back({from, to, std::move(*trigger)});
        }
        return !problem;
    });
    if (problem) return refused(*problem);
    return shape;
}

// The text with the given rewrites, which are in order and apart.
QByteArray rewritten(const QByteArray& text, const std::vector<Rewrite>& rewrites) {
    if (rewrites.empty()) return text;
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (const Rewrite& r : rewrites) {
        out.append(text.constData() + from, r.from - from);
        out.append(r.with);
        from = r.to;
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

QByteArray withoutStrayEnds(const QByteArray& text) {
    return rewritten(text, shapeOf(text).strayEnds);
}

QByteArray withoutRedundantEnds(const QByteArray& text) {
    std::vector<Rewrite> dropped;
    std::vector<QByteArray> open;  // the names of the components open, as libical closes them
    bool ended = false;            // the last calendar was closed by its own END
    forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        const QByteArrayView name = lineName(line);
        const QByteArrayView value = line.sliced(std::min(line.size(), name.size() + 1));
        if (isName(name, "BEGIN")) {
            open.push_back(value.trimmed().toByteArray().toUpper());
        } else if (!isName(name, "END")) {
            return true;
        } else if (const bool named =
                       value.trimmed().compare("VCALENDAR", Qt::CaseInsensitive) == 0;
                   !open.empty()) {
            if (open.size() == 1 && open.front() == "VCALENDAR") ended = named;
            open.pop_back();
        } else if (!ended && named) {
            ended = true;  // the end of a calendar no END:VCALENDAR closed, kept
        } else {
            dropped.push_back({from, to, {}});
        }
        return true;
    });
    return rewritten(text, dropped);
}

QByteArray withoutByteOrderMark(const QByteArray& text) {
    return text.startsWith(byteOrderMark) ? text.sliced(byteOrderMark.size()) : text;
}

QByteArray withKnownRuleParts(const QByteArray& text) {
    return rewritten(text, shapeOf(text).ruleParts);
}

QByteArray libicalText(const QByteArray& body, const Shape& shape) {
    std::vector<Rewrite> rewrites;
    for (const std::vector<Rewrite>* some :
         {&shape.strayEnds, &shape.ruleParts, &shape.triggers, &shape.longLines}) {
        rewrites.insert(rewrites.end(), some->begin(), some->end());
    }
    std::sort(rewrites.begin(), rewrites.end(),
              [](const Rewrite& a, const Rewrite& b) { return a.from < b.from; });
    return rewritten(body, rewrites);
}

QByteArray libicalInput(const QByteArray& text) { return libicalText(text, shapeOf(text)); }

}  // namespace velmoran::platform::icsitem
