// The diagnostics journal as models see it: one call per line, a dictionary of texts whose
// key "t" names the kind of line ("settings.change", "settings.section", ...).
#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace velmoran {

using JournalLine = QHash<QString, QString>;
using Journal = std::function<void(const JournalLine&)>;

}  // namespace velmoran
