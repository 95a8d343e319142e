#include "calendarstore/IcsItemShape.h"

#include <algorithm>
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

// The values of a list property line (RDATE, EXDATE) with this name, when it is one: libical
// reads the first 500 of a line and drops the rest without a word.
std::optional<qsizetype> listValues(QByteArrayView line, QByteArrayView name) {
    if (!icsitem::isName(name, "EXDATE") && !icsitem::isName(name, "RDATE")) {
        return std::nullopt;
    }
    bool quoted = false;
    qsizetype pos = name.size();
    for (; pos < line.size(); ++pos) {
        if (line[pos] == '"') quoted = !quoted;
        if (line[pos] == ':' && !quoted) break;
    }
    if (pos >= line.size()) return 0;
    return line.sliced(pos + 1).count(',') + 1;
}

}  // namespace

Shape shapeOf(const QByteArray& text) {
    const auto refused = [](const char* why) { return Shape{QString::fromLatin1(why), {}, {}}; };
    if (text.contains('\0')) return refused("NUL byte");
    Shape shape;
    int depth = 0;
    int components = 0;
    int properties = 0;
    std::optional<const char*> problem;
    icsitem::forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        if (line.size() > maxLineBytes) problem = "line too long";
        if (line.isEmpty() || problem) return !problem;
        if (++properties > maxPropertyLines) problem = "too many lines";
        const QByteArrayView name = lineName(line);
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

}  // namespace velmoran::platform::icsitem
