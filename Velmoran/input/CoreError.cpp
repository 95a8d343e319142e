/*
 * Builds the error value from a core parse error, from a plain description or from the detail of a
 * bad civil date, and names its kind for the log.
 */
#include "input/CoreError.h"

namespace velmoran {

CoreError CoreError::parse(const velmoran_core::ParseError& error) {
    return {error, QString::fromStdString(error.errorDescription())};
}

CoreError CoreError::other(const char* what) { return {std::nullopt, QString::fromUtf8(what)}; }

CoreError CoreError::invalidDateTime(const QString& detail) {
    return parse({velmoran_core::ParseError::Kind::InvalidDateTime, detail.toStdString()});
}

QLatin1String CoreError::kind() const {
    // An error built by other() carries no parse error and is named here, before the pointer-like
    // access below would read an empty optional.
    if (!parseError) return QLatin1String("other");
    switch (parseError->kind()) {
        case velmoran_core::ParseError::Kind::InvalidDateTime:
            return QLatin1String("invalidDateTime");
        case velmoran_core::ParseError::Kind::InvalidContext:
            return QLatin1String("invalidContext");
        case velmoran_core::ParseError::Kind::DateOutOfRange:
            return QLatin1String("dateOutOfRange");
    }
    return QLatin1String("other");
}

}  // namespace velmoran
