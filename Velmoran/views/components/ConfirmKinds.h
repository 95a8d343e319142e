// Why a dropped move or a save asks first, by name in QML (ConfirmKinds.Reason.Attendees), so
// that a misspelt one is no silent string. Shared by the month's and the week's move cards and
// the detail card's save question. Capitalised: QML reads only such names.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace velmoran {
namespace ConfirmKinds {
Q_NAMESPACE
QML_ELEMENT
// None while nothing is asked.
enum class Reason { None, Recurring, Attendees };
Q_ENUM_NS(Reason)
}  // namespace ConfirmKinds
}  // namespace velmoran
