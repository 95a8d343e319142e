// The status item's four icons, drawn as 18 × 18-point templates: black with coverage in the
// alpha channel, for the status item to tint in the panel's foreground colour.
//
//     menuBarIconImage(MenuBarIconStyle::calendar, 31, 0, 2)  // 36 × 36 pixels, ratio 2
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

inline constexpr int menuBarIconPoints = 18;

// The icon of `style` at `scale` pixels per point; `moonNumber` (clamped to 0…29) picks
// today's moon picture and matters for moonToday only, which draws moonFull without it.
QImage menuBarIconImage(MenuBarIconStyle style, int day, int moonNumber, qreal scale = 1);

// The symbolic icon (resources/tray, beside the binary as icons/) a host recolours for its
// panel, for the styles drawn as templates alone; empty for the calendar's day and today's
// moon picture, which only the pixmap carries.
QString menuBarSymbolicIconName(MenuBarIconStyle style, int moonNumber);

// A template in one colour: every pixel `color`, with the template's alpha.
QImage tintedTemplate(const QImage& image, const QColor& color);

}  // namespace velmoran
