// Calendar marks that do not rely on colour, and the outline drawn when more contrast is
// wanted: the rules that pick a mark's shape, draw it and decide whether an outline shows.
//
//     calendarMarkShape(true, "b", {"a", "b", "c"})  // square: "b" is second
//     ringLineWidth(4)                                // 1.2: never thinner
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace velmoran {

// The user's override of an accessibility setting of the system.
enum class AccessibilityOverride { system, on, off };

// The setting in force: the system's unless the user overrides it.
bool effectiveSetting(AccessibilityOverride forced, bool systemSetting);

enum class CalendarMarkShape { circle = 0, square = 1, triangle = 2, diamond = 3, ring = 4 };

// The shape of a raw value 0…4; none otherwise.
std::optional<CalendarMarkShape> calendarMarkShapeFromRawValue(int raw);

// A calendar's shape from its first place in the app's calendar order, cycling through the
// five shapes; a circle when not differentiating, without an id, or for an id not listed.
CalendarMarkShape calendarMarkShape(bool differentiate, const std::optional<QString>& calendarID,
                                    const QStringList& order);

// The line of a ring mark: a fifth of its size, never under 1.2 points.
double ringLineWidth(double size);

// The filled outline of a shape centred in a size × size square (y grows downward); for the
// ring, the circle whose line is drawn inside the edge with ringLineWidth.
QPainterPath calendarMarkPath(CalendarMarkShape shape, double size);

// Paints a mark of a raw shape value (anything unknown a circle) in the size × size square at
// the painter's origin, antialiased.
void paintCalendarMark(QPainter& painter, int rawShape, const QColor& color, double size);

// The opacity of an increased-contrast outline: shown only while enabled and in force.
double contrastBorderOpacity(bool enabled, bool increasedContrast);

}  // namespace velmoran
