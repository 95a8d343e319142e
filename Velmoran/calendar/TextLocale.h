// The locale every name is sorted in: Korean, as the interface is, whatever LANG or LC_* say.
// The system's locale gives only the first weekday and the clock's 12 or 24 hours.
#pragma once

#include <QLocale>

namespace velmoran {

inline QLocale textLocale() { return QLocale(QLocale::Korean, QLocale::SouthKorea); }

}  // namespace velmoran
