// The checks that keep libical's input bounded, and the repairs the reader makes to a file's
// text before libical sees it. Internal to the layer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace velmoran::platform::icsitem {

// Bytes [from, to) of a text that libical is given as `with` instead.
struct Rewrite {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray with;
};

struct Shape {
    std::optional<QString> problem;  // why the text is refused
    // END lines that close nothing. libical skips them too, but says so on stderr, where no
    // one reads it; they are taken out before it sees the text.
    std::vector<Rewrite> strayEnds;
    std::vector<Rewrite> ruleParts;  // RRULE lines without the parts libical does not know
    std::vector<Rewrite> triggers;   // TRIGGER lines as they are to be read
    // Property lines too long to hand libical (an inline attachment of some 200 kB): left out
    // of what is read, and kept in the file as they are.
    std::vector<Rewrite> longLines;
};

// The checks that keep libical's input bounded. Lines are checked as libical reads them, with
// folded lines joined.
Shape shapeOf(const QByteArray& text);
// The text with the given rewrites, which are in order and apart.
QByteArray rewritten(const QByteArray& text, const std::vector<Rewrite>& rewrites);
// The text libical is handed for a file of that shape: the file with all its rewrites.
QByteArray libicalText(const QByteArray& body, const Shape& shape);

}  // namespace velmoran::platform::icsitem
