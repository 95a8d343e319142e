// The status item's four icons, drawn as 18 × 18-point templates: black with coverage in the
// alpha channel, for the status item to draw in one colour over a rim of another.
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

// The width of the rim around the tray icon's marks, as scripts/gen-tray-icons draws it.
inline constexpr qreal trayRimPoints = 1.5;

// A template that reads on any bar, light or dark, whatever the host says of its colours:
// the marks in `shape` over a rim of `rim` trayRimPoints wide around them (the image's device
// pixel ratio gives the point), as resources/tray's icons are drawn.
QImage legibleTemplate(const QImage& image, const QColor& shape, const QColor& rim);

// The rim that stands apart from `shape`: white around a dark shape, near-black around a
// light one.
QColor trayRimColor(const QColor& shape);

}  // namespace velmoran
