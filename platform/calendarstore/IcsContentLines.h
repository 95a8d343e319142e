// Item files at the level of their content lines, so that a save rewrites only the lines it
// changes. The text libical parses for an edit carries a line after each BEGIN naming the
// component's place in the file; the edited tree is then written over the file's own lines:
// a component the edit kept keeps its lines byte for byte, except the properties whose value
// the edit changed, which are written as libical writes them (folded, in the file's line
// ends). A component libical did not read is kept as it is.
// Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <functional>

namespace velmoran::platform::icsitem {

// A content line's name as libical reads it: what comes before its parameters or its value,
// without the white space after it ("END :X" ends a component). A line with neither has no
// name (libical takes it for an error line, never for a BEGIN or an END).
QByteArrayView lineName(QByteArrayView line);

// Whether a line's name is `wanted`, in any case, as libical reads names. Names of another
// length are told apart without a comparison: every line of every file is asked this.
template <std::size_t N>
bool isName(QByteArrayView name, const char (&wanted)[N]) {
    constexpr qsizetype size = qsizetype(N) - 1;
    return name.size() == size &&
           name.compare(QByteArrayView(wanted, size), Qt::CaseInsensitive) == 0;
}

// Calls `visit(from, to, line)` for each logical line of `text`: its bytes [from, to) with
// the folded lines after it and its line end, and the line unfolded, without its line end.
// Stops early when `visit` returns false.
void forEachContentLine(const QByteArray& text,
                        const std::function<bool(qsizetype, qsizetype, QByteArrayView)>& visit);

// `text` with a line after each BEGIN naming the component (its number in file order).
QByteArray taggedText(const QByteArray& text);

// Whether each component of `parsed` (read from `text` tagged) stands for the BEGIN line its
// tag names, of its kind, in a text that starts with a BEGIN: only then is an edited tree
// written over the right lines.
bool placesExactly(const QByteArray& text, icalcomponent* parsed);

// `text` (untagged) with the components of `edited` written over it. `pristine` is the tree
// libical read from the tagged text before the edit; both trees carry the tags.
QByteArray mergedText(const QByteArray& text, icalcomponent* pristine, icalcomponent* edited);

}  // namespace velmoran::platform::icsitem
