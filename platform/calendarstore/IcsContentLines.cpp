#include "calendarstore/IcsContentLines.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmoran::platform::icsitem {
namespace {

// Names a component's place in the file while libical holds it; never written.
constexpr char tagName[] = "X-VELMORAN-ORIGIN";

// One line of a component, or a component inside it.
struct RawItem {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray name;  // upper case; empty for a line without one
    int child = -1;   // a component: its index in the file's components
};

// A component as the file holds it: its BEGIN line [from, beginTo), its END line
// [endFrom, to) (empty when the file ends first) and what lies between.
struct RawComponent {
    qsizetype from = 0;
    qsizetype beginTo = 0;
    qsizetype endFrom = 0;
    qsizetype to = 0;
    std::vector<RawItem> items;
};

// The file's components: the first is the file itself, component k of the file (the one
// tagged k) comes at k + 1. An END closes the innermost open component, as libical reads it.
std::vector<RawComponent> rawComponents(const QByteArray& text) {
    std::vector<RawComponent> all(1);
    all[0].endFrom = all[0].to = text.size();
    std::vector<int> open{0};
    forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        const QByteArrayView name = lineName(line);
        if (isName(name, "BEGIN")) {
            const int index = int(all.size());
            all[std::size_t(open.back())].items.push_back({from, to, {}, index});
            all.push_back({from, to, text.size(), text.size(), {}});
            open.push_back(index);
        } else if (isName(name, "END") && open.size() > 1) {
            RawComponent& closed = all[std::size_t(open.back())];
            closed.endFrom = from;
            closed.to = to;
            open.pop_back();
        } else {
            all[std::size_t(open.back())].items.push_back(
                {from, to, name.toByteArray().toUpper(), -1});
        }
        return true;
    });
    return all;
}

std::vector<icalcomponent*> childrenOf(icalcomponent* c) {
    std::vector<icalcomponent*> out;
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        out.push_back(child);
    }
    return out;
}

bool isTag(icalproperty* p) {
    const char* name =
        icalproperty_isa(p) == ICAL_X_PROPERTY ? icalproperty_get_x_name(p) : nullptr;
    return name && std::strcmp(name, tagName) == 0;
}

int tagOf(icalcomponent* c);

// The tag of a component, or else the first tag inside it.
int firstTagIn(icalcomponent* c) {
    const int tag = tagOf(c);
    if (tag >= 0) return tag;
    for (icalcomponent* child : childrenOf(c)) {
        const int inside = firstTagIn(child);
        if (inside >= 0) return inside;
    }
    return -1;
}

int tagOf(icalcomponent* c) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        if (!isTag(p)) continue;
        bool ok = false;
        const int tag = QByteArray(icalproperty_get_x(p)).toInt(&ok);
        return ok ? tag : -1;
    }
    return -1;
}

// A component's properties as libical writes them, by name.
struct Properties {
    std::map<QByteArray, std::vector<QByteArray>> byName;
    std::vector<QByteArray> names;  // in the order they first come
};

QByteArray ownedText(char* text) {
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// libical writes the control characters of a parameter's value and the bytes that are never
// UTF-8 as spaces, and a "^" as it stands, which reads back as an escape before "^", "n" or
// "'". A value holding any of them is written here instead, so that it reads back as it was
// read: a TZID copied from the series' start names its zone byte for byte.
bool writtenUnlikeHeld(const char* value) {
    for (const char* c = value; c && *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7f || byte >= 0xf9 ||
            byte == '^') {
            return true;
        }
    }
    return false;
}

// A parameter's value with the escapes for "^", a line feed and a quote, quoted where libical
// quotes one.
QByteArray parameterValue(const char* value) {
    QByteArray out;
    for (const char* c = value; *c; ++c) {
        switch (*c) {
            case '^':
                out += "^^";
                break;
            case '\n':
                out += "^n";
                break;
            case '"':
                out += "^'";
                break;
            default:
                out += *c;
        }
    }
    const bool quoted = std::strpbrk(value, ";:,") != nullptr;
    return quoted ? '"' + out + '"' : out;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// A content line folded at 75 octets, as libical folds, between UTF-8 sequences where they
// are whole and never after a CR of the line's own.
QByteArray folded(QByteArrayView line) {
    constexpr qsizetype width = 75;
    QByteArray out;
    qsizetype from = 0;
    qsizetype room = width;
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        for (qsizetype back = 0; back < 4 && cut - back > from + 1; ++back) {
            const qsizetype at = cut - back;
            if (!isContinuationByte(line[at]) && line[at - 1] != '\r') {
                cut = at;
                break;
            }
        }
        out += line.sliced(from, cut - from);
        out += "\r\n ";
        from = cut;
        room = width - 1;  // after the space that marks a folded line
    }
    out += line.sliced(from);
    return out + "\r\n";
}

// A property's line as libical writes it, but for the parameters it would not write as they
// are held, which are written here in their own place.
QByteArray propertyText(icalproperty* p) {
    QByteArray text = ownedText(icalproperty_as_ical_string_r(p));
    bool unlike = false;
    for (icalparameter* a = icalproperty_get_first_parameter(p, ICAL_ANY_PARAMETER); a;
         a = icalproperty_get_next_parameter(p, ICAL_ANY_PARAMETER)) {
        unlike = unlike || writtenUnlikeHeld(icalparameter_get_xvalue(a));
    }
    if (!unlike) return text;
    // libical writes each parameter as icalparameter_as_ical_string_r does, in order.
    QByteArray line = QByteArray(text).replace("\r\n ", "").chopped(2);
    qsizetype at = 0;
    for (icalparameter* a = icalproperty_get_first_parameter(p, ICAL_ANY_PARAMETER); a;
         a = icalproperty_get_next_parameter(p, ICAL_ANY_PARAMETER)) {
        char* own = icalparameter_isa(a) == ICAL_VALUE_PARAMETER
                        ? nullptr
                        : icalparameter_as_ical_string_r(a);
        if (!own) continue;  // not written
        const QByteArray written = ';' + ownedText(own);
        const qsizetype found = line.indexOf(written, at);
        if (found < 0) return text;
        const char* value = icalparameter_get_xvalue(a);
        if (!writtenUnlikeHeld(value)) {
            at = found + written.size();
            continue;
        }
        const QByteArray held = written.first(written.indexOf('=') + 1) + parameterValue(value);
        line.replace(found, written.size(), held);
        at = found + held.size();
    }
    return folded(line);
}

class Merger {
public:
    Merger(const QByteArray& text, icalcomponent* pristine)
        : text_(text), raw_(rawComponents(text)), eol_(lineEndOf(text)) {
        index(pristine);
    }

    QByteArray text(icalcomponent* edited) {
        const std::vector<icalcomponent*> top = icalcomponent_isa(edited) == ICAL_XROOT_COMPONENT
                                                    ? childrenOf(edited)
                                                    : std::vector<icalcomponent*>{edited};
        writeBody(raw_[0], nullptr, nullptr, top);
        return out_;
    }

private:
    static QByteArray lineEndOf(const QByteArray& text) {
        const qsizetype end = text.indexOf('\n');
        return end == 0 || (end > 0 && text[end - 1] != '\r') ? QByteArray("\n")
                                                              : QByteArray("\r\n");
    }

    void index(icalcomponent* c) {
        const int tag = tagOf(c);
        if (tag >= 0) pristine_[tag] = c;
        for (icalcomponent* child : childrenOf(c)) index(child);
    }

    // Text that starts a line of its own.
    void appendLines(QByteArrayView bytes) {
        // A last line that ended in CR alone is completed, not given a second CR.
        if (out_.endsWith('\r') && eol_ == "\r\n") {
            out_ += '\n';
        } else if (!out_.isEmpty() && !out_.endsWith('\n')) {
            out_ += eol_;
        }
        out_ += bytes;
    }
    void appendRaw(qsizetype from, qsizetype to) {
        appendLines(QByteArrayView(text_).sliced(from, to - from));
    }

    QByteArray serialized(icalproperty* p) const {
        QByteArray out = propertyText(p);
        if (eol_ == "\n") out.replace("\r\n", "\n");
        return out;
    }

    Properties propertiesOf(icalcomponent* c) const {
        Properties out;
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
            if (isTag(p)) continue;
            const QByteArray name = QByteArray(icalproperty_get_property_name(p)).toUpper();
            std::vector<QByteArray>& values = out.byName[name];
            if (values.empty()) out.names.push_back(name);
            values.push_back(serialized(p));
        }
        return out;
    }

    void write(icalcomponent* c) {
        const int tag = tagOf(c);
        const auto known = pristine_.find(tag);
        if (known == pristine_.end() || std::size_t(tag) + 1 >= raw_.size()) {
            writeNew(c);
            return;
        }
        const RawComponent& raw = raw_[std::size_t(tag) + 1];
        appendRaw(raw.from, raw.beginTo);
        const Properties before = propertiesOf(known->second);
        const Properties after = propertiesOf(c);
        writeBody(raw, &before, &after, childrenOf(c));
        if (raw.endFrom < raw.to) {
            appendRaw(raw.endFrom, raw.to);
        } else {
            appendLines("END:" + QByteArray(icalcomponent_kind_to_string(icalcomponent_isa(c))) +
                        eol_);
        }
    }

    // A component the file did not have, as libical writes it.
    void writeNew(icalcomponent* c) {
        const QByteArray kind = icalcomponent_kind_to_string(icalcomponent_isa(c));
        appendLines("BEGIN:" + kind + eol_);
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
            if (!isTag(p)) appendLines(serialized(p));
        }
        for (icalcomponent* child : childrenOf(c)) write(child);
        appendLines("END:" + kind + eol_);
    }

    // The lines between BEGIN and END: the file's own where the edit kept the value, the
    // edited properties in place of theirs, the components in the file's order.
    void writeBody(const RawComponent& raw, const Properties* before, const Properties* after,
                   const std::vector<icalcomponent*>& children) {
        PropertyMerge merge(text_, raw, before, after);
        // A component takes the place of the file's component it stands for; a new one that
        // holds one of the file's (a calendar made for a bare event) takes that one's place.
        std::map<int, icalcomponent*> claimed;
        for (icalcomponent* child : children) claimed.try_emplace(firstTagIn(child), child);
        std::set<icalcomponent*> written;
        bool addedWritten = false;
        for (std::size_t i = 0; i < raw.items.size(); ++i) {
            const RawItem& item = raw.items[i];
            if (item.child < 0) {
                for (const QByteArray& line : merge.linesFor(i)) appendLines(line);
                continue;
            }
            if (!addedWritten) writeAdded(merge, addedWritten);
            const int tag = item.child - 1;
            const RawComponent& kept = raw_[std::size_t(item.child)];
            if (const auto c = claimed.find(tag); c != claimed.end()) {
                if (!written.contains(c->second)) write(c->second);
                written.insert(c->second);
            } else if (!pristine_.contains(tag)) {
                // A component of the file's own that the file ends inside holds every line
                // after it: the edit's components go before it, to stand beside it.
                if (kept.endFrom == kept.to) writeUnwritten(children, written);
                appendRaw(kept.from, kept.to);
            }
        }
        if (!addedWritten) writeAdded(merge, addedWritten);
        writeUnwritten(children, written);
    }

    void writeUnwritten(const std::vector<icalcomponent*>& children,
                        std::set<icalcomponent*>& written) {
        for (icalcomponent* child : children) {
            if (written.insert(child).second) write(child);
        }
    }

    // How the property lines of one component are written.
    class PropertyMerge {
    public:
        PropertyMerge(const QByteArray& text, const RawComponent& raw, const Properties* before,
                      const Properties* after)
            : text_(text), raw_(raw) {
            if (!before || !after) return;
            std::map<QByteArray, std::vector<std::size_t>> lines;
            for (std::size_t i = 0; i < raw.items.size(); ++i) {
                if (raw.items[i].child < 0) lines[raw.items[i].name].push_back(i);
            }
            std::set<QByteArray> names(before->names.begin(), before->names.end());
            names.insert(after->names.begin(), after->names.end());
            for (const QByteArray& name : names) {
                const std::vector<QByteArray> old = valuesOf(*before, name);
                std::vector<QByteArray> now = valuesOf(*after, name);
                if (old == now) continue;
                const std::vector<std::size_t>& at = lines[name];
                Change& change = changes_[name];
                change.keepsMatching = at.size() == old.size() && !at.empty();
                change.old = old;
                if (now.size() == old.size()) change.inPlace = now;
                change.remaining = std::move(now);
                if (at.empty()) continue;
                change.first = at.front();
                change.last = at.back();
            }
            // A property the component did not have goes before the next one libical has
            // after it that the file has a line for, or else before the components inside.
            for (auto name = after->names.begin(); name != after->names.end(); ++name) {
                const auto c = changes_.find(*name);
                if (c == changes_.end() || c->second.first) continue;
                const auto anchor = std::find_if(name + 1, after->names.end(),
                                                 [&](auto& next) { return !lines[next].empty(); });
                if (anchor == after->names.end()) {
                    added_.push_back(*name);
                } else {
                    const std::vector<QByteArray>& values = c->second.remaining;
                    std::vector<QByteArray>& at = before_[lines[*anchor].front()];
                    at.insert(at.end(), values.begin(), values.end());
                }
            }
        }

        // What goes in place of the file's line at `i`.
        std::vector<QByteArray> linesFor(std::size_t i) {
            const RawItem& item = raw_.items[i];
            std::vector<QByteArray> out;
            if (const auto added = before_.find(i); added != before_.end()) out = added->second;
            const auto c = changes_.find(item.name);
            if (c == changes_.end()) {
                out.push_back(raw(item));
                return out;
            }
            Change& change = c->second;
            if (change.keepsMatching) {
                const std::size_t k = change.seen++;
                const QByteArray& old = change.old[k];
                auto same = std::find(change.remaining.begin(), change.remaining.end(), old);
                if (same != change.remaining.end()) {
                    out.push_back(raw(item));
                    change.remaining.erase(same);
                } else if (const QByteArray* value = change.replacing(k)) {
                    out.push_back(*value);
                }
                if (i != change.last) return out;
            } else if (i != change.first) {
                return out;
            }
            out.insert(out.end(), change.remaining.begin(), change.remaining.end());
            change.remaining.clear();
            return out;
        }

        // Properties the component did not have.
        std::vector<QByteArray> added() const {
            std::vector<QByteArray> out;
            for (const QByteArray& name : added_) {
                const std::vector<QByteArray>& values = changes_.at(name).remaining;
                out.insert(out.end(), values.begin(), values.end());
            }
            return out;
        }

    private:
        struct Change {
            bool keepsMatching = false;  // one line of the file for each value libical read
            std::vector<QByteArray> old;
            std::vector<QByteArray> remaining;  // values not yet written
            std::optional<std::size_t> first;
            std::size_t last = 0;
            std::size_t seen = 0;
            // The values in the file's order when their count holds: an edit of one of
            // several lines (a SEQUENCE among copies) changes that line where it stands, for
            // the first one to stay the one readers take.
            std::vector<QByteArray> inPlace;

            // The new value the line at `k` takes in place, when it is one the file did not
            // have (a value it had keeps its own line) and not yet written.
            const QByteArray* replacing(std::size_t k) {
                if (k >= inPlace.size()) return nullptr;
                if (std::find(old.begin(), old.end(), inPlace[k]) != old.end()) return nullptr;
                const auto at = std::find(remaining.begin(), remaining.end(), inPlace[k]);
                if (at == remaining.end()) return nullptr;
                remaining.erase(at);
                return &inPlace[k];
            }
        };

        static std::vector<QByteArray> valuesOf(const Properties& p, const QByteArray& name) {
            const auto found = p.byName.find(name);
            return found == p.byName.end() ? std::vector<QByteArray>{} : found->second;
        }

        QByteArray raw(const RawItem& item) const {
            return text_.mid(item.from, item.to - item.from);
        }

        const QByteArray& text_;
        const RawComponent& raw_;
        std::map<QByteArray, Change> changes_;
        std::map<std::size_t, std::vector<QByteArray>> before_;  // added before a line
        std::vector<QByteArray> added_;                          // added before the components
    };

    void writeAdded(PropertyMerge& merge, bool& done) {
        for (const QByteArray& line : merge.added()) appendLines(line);
        done = true;
    }

    const QByteArray& text_;
    std::vector<RawComponent> raw_;
    QByteArray eol_;
    std::map<int, icalcomponent*> pristine_;
    QByteArray out_;
};

}  // namespace

QByteArrayView lineName(QByteArrayView line) {
    qsizetype nameEnd = 0;
    while (nameEnd < line.size() && line[nameEnd] != ';' && line[nameEnd] != ':') ++nameEnd;
    if (nameEnd == line.size()) return QByteArrayView();
    while (nameEnd > 0 && std::strchr(" \t\n\v\f\r", line[nameEnd - 1])) --nameEnd;
    return line.first(nameEnd);
}

void forEachContentLine(const QByteArray& text,
                        const std::function<bool(qsizetype, qsizetype, QByteArrayView)>& visit) {
    QByteArray joined;  // a folded line's parts; its room stays from one such line to the next
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A physical line and the ones after it that begin with a space or a tab, without
        // that first character and without line ends. A line that is not folded, nearly
        // every one, is seen where it is.
        const qsizetype lineStart = pos;
        QByteArrayView line;
        bool first = true;
        bool folded = false;
        do {
            qsizetype end = text.indexOf('\n', pos);
            if (end < 0) end = text.size();
            const qsizetype from = first ? pos : pos + 1;
            const qsizetype stop = end > from && text[end - 1] == '\r' ? end - 1 : end;
            const QByteArrayView part(text.constData() + from, stop - from);
            if (first) {
                line = part;
            } else {
                if (!std::exchange(folded, true)) {
                    joined.resize(0);
                    joined.append(line);
                }
                joined.append(part);
                line = joined;
            }
            pos = end + 1;
            first = false;
        } while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'));
        if (!visit(lineStart, std::min(pos, text.size()), line)) return;
    }
}

QByteArray taggedText(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    int components = 0;
    forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        out.append(text.constData() + from, to - from);
        if (isName(lineName(line), "BEGIN")) {
            if (!out.endsWith('\n')) out += "\r\n";
            out += tagName + (':' + QByteArray::number(components++)) + "\r\n";
        }
        return true;
    });
    return out;
}

namespace {

// Whether `c` and the components inside it each carry a tag of their own that names a BEGIN
// line of their kind.
bool placed(icalcomponent* c, const std::vector<QByteArray>& begins, std::set<int>& seen) {
    if (icalcomponent_isa(c) != ICAL_XROOT_COMPONENT) {
        const int tag = tagOf(c);
        if (tag < 0 || std::size_t(tag) >= begins.size() || !seen.insert(tag).second) return false;
        const icalcomponent_kind kind = icalcomponent_isa(c);
        const icalcomponent_kind written =
            icalcomponent_string_to_kind(begins[std::size_t(tag)].constData());
        const auto known = [](icalcomponent_kind k) {
            return k != ICAL_X_COMPONENT && k != ICAL_NO_COMPONENT &&
                   k != ICAL_XLICINVALID_COMPONENT;
        };
        if ((known(kind) || known(written)) && kind != written) return false;
    }
    for (icalcomponent* child : childrenOf(c)) {
        if (!placed(child, begins, seen)) return false;
    }
    return true;
}

}  // namespace

bool placesExactly(const QByteArray& text, icalcomponent* parsed) {
    std::vector<QByteArray> begins;
    bool startsWell = true;  // the first line with anything on it is a BEGIN
    forEachContentLine(text, [&](qsizetype, qsizetype, QByteArrayView line) {
        const QByteArrayView name = lineName(line);
        if (begins.empty() && !line.trimmed().isEmpty() && !isName(name, "BEGIN")) {
            startsWell = false;
        }
        if (isName(name, "BEGIN")) {
            const qsizetype colon = line.indexOf(':');
            begins.push_back(colon < 0 ? QByteArray()
                                       : line.sliced(colon + 1).trimmed().toByteArray().toUpper());
        }
        return true;
    });
    std::set<int> seen;
    return startsWell && placed(parsed, begins, seen);
}

QByteArray mergedText(const QByteArray& text, icalcomponent* pristine, icalcomponent* edited) {
    return Merger(text, pristine).text(edited);
}

}  // namespace velmoran::platform::icsitem
