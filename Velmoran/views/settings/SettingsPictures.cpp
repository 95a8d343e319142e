/*
 * Paints the settings window's small previews. Setters store a value and ask for a repaint when it
 * changed; the later paint call reads the stored fields and resolves the theme colours afresh,
 * with the contrast flag that the base class holds. Backgrounds, the month grid and the density
 * cells stretch with the item, while the text bars and dots sit at fixed coordinates meant for the
 * 96 × 62 size.
 */
#include "views/settings/SettingsPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include "foundation/AssignIfChanged.h"
#include "views/settings/SettingsRules.h"
#include "windows/MenuBarIcon.h"

namespace velmoran {
namespace {

constexpr qreal pictureWidth = 96;
constexpr qreal pictureHeight = 62;

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    // Filling a path uses neither the painter's pen nor its brush, so callers can mix this with
    // drawLine without resetting anything.
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

QColor withOpacity(QColor color, qreal opacity) {
    // Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with an
    // opacity of 0.55 ends at 0.275. Translucent theme colours thus stay lighter than opaque ones.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// Sets a field of a picture, repainting and notifying only on a change.
template <typename Item, typename Field, typename Value>
void setAndRepaint(Item* item, Field& field, Value&& value, void (Item::*notify)()) {
    // update() only schedules a paint, so several setters called in a row can share one.
    if (assignIfChanged(item, field, std::forward<Value>(value), notify)) item->update();
}

}  // namespace

SettingsPicture::SettingsPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Turns on smooth painting, without which the rounded corners and dots would show steps.
    setAntialiasing(true);
}

void SettingsPicture::setIncreasedContrast(bool increased) {
    if (increased == increasedContrast_) return;
    increasedContrast_ = increased;
    Q_EMIT increasedContrastChanged();
    update();
}

QColor SettingsPicture::colorIn(const DynamicColor& color, bool dark) const {
    // The caller names the appearance, so one picture can ask for light and dark colours in the
    // same paint, as the "system" sample does.
    Appearance appearance = plainAppearance(dark);
    appearance.increaseContrastSetting = increasedContrast_;
    return color.resolve(appearance);
}

void SettingsPicture::clipToShape(QPainter& painter, qreal radius) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
    // Replaces any clip set earlier, so this has to come before a clip that narrows the shape.
    painter.setClipPath(shape);
}

AppearancePicture::AppearancePicture(QQuickItem* parent) : SettingsPicture(parent) {
    setImplicitSize(pictureWidth, pictureHeight);
}

void AppearancePicture::setMode(const QString& mode) {
    setAndRepaint(this, mode_, mode, &AppearancePicture::modeChanged);
}

void AppearancePicture::paint(QPainter* painter) {
    clipToShape(*painter, 8);
    // Any mode but "dark" starts with the light sample over the whole picture, "system" included.
    paintSample(*painter, mode_ == u"dark");
    if (mode_ != u"system") return;
    // The dark sample over the right half.
    painter->save();
    // Intersecting keeps the rounded corners on the right; replacing the clip would paint them
    // square. At a width of 96 the dark half covers x from 48 to 96. The restore brings back the
    // full shape.
    painter->setClipRect(QRectF(width() / 2, 0, width() / 2, height()), Qt::IntersectClip);
    paintSample(*painter, true);
    painter->restore();
}

void AppearancePicture::paintSample(QPainter& painter, bool dark) const {
    painter.fillRect(QRectF(0, 0, width(), height()), colorIn(ThemeColors::windowBackground, dark));
    painter.fillRect(QRectF(0, 12, width(), 1), colorIn(ThemeColors::separator, dark));
    const QColor secondary = withOpacity(colorIn(ThemeColors::secondaryText, dark), 0.55);
    // The first bar ends at x 44, left of the split at 48, while the other two end at 72 and 60.
    // In "system" these two therefore cross the split and show both tints.
    fillRounded(painter, QRectF(10, 22, 34, 4), 1.5, colorIn(ThemeColors::primaryText, dark));
    fillRounded(painter, QRectF(10, 32, 62, 4), 1.5, secondary);
    fillRounded(painter, QRectF(10, 42, 50, 4), 1.5, secondary);
}

MonthStylePicture::MonthStylePicture(QQuickItem* parent) : SettingsPicture(parent) {
    setImplicitSize(pictureWidth, pictureHeight);
}

void MonthStylePicture::setStyle(const QString& style) {
    setAndRepaint(this, style_, style, &MonthStylePicture::styleChanged);
}

void MonthStylePicture::setDark(bool dark) {
    setAndRepaint(this, dark_, dark, &MonthStylePicture::darkChanged);
}

void MonthStylePicture::paint(QPainter* painter) {
    clipToShape(*painter, 8);
    painter->fillRect(QRectF(0, 0, width(), height()), colorIn(ThemeColors::cardBackground, dark_));
    if (style_ == u"dotsList") {
        paintDotsList(*painter);
    } else if (style_ == u"density") {
        paintDensity(*painter);
    } else {
        // "grid" and any unknown style end here, so the picture is not left blank.
        paintGrid(*painter);
    }
}

// Six columns and four rows of 1-point lines inside an 8-point margin.
void MonthStylePicture::paintGrid(QPainter& painter) const {
    const QRectF r(8, 8, width() - 16, height() - 16);
    painter.setPen(QPen(colorIn(ThemeColors::separator, dark_), 1));
    // Seven lines bound six columns, hence the inclusive end. At a width of 96 the inner 80 points
    // give x = 8, 21.33 and so on to 88.
    for (int i = 0; i <= 6; ++i) {
        const qreal x = r.left() + r.width() * i / 6;
        painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    // Five lines bound four rows: at a height of 62 they lie at y = 8, 19.5, 31, 42.5 and 54.
    for (int i = 0; i <= 4; ++i) {
        const qreal y = r.top() + r.height() * i / 4;
        painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void MonthStylePicture::paintDotsList(QPainter& painter) const {
    const QColor secondary = colorIn(ThemeColors::secondaryText, dark_);
    for (int i = 0; i < 7; ++i) {
        // Three of the seven dots are drawn strong and the rest at a quarter of that ink. Left
        // edges run from 10 to 82 in steps of 12.
        const bool strong = i == 1 || i == 3 || i == 4;
        QPainterPath dot;
        dot.addEllipse(QRectF(10 + 12 * i, 11, 4, 4));
        painter.fillPath(dot, strong ? secondary : withOpacity(secondary, 0.25));
    }
    painter.setPen(QPen(colorIn(ThemeColors::separator, dark_), 1));
    painter.drawLine(QPointF(8, 26), QPointF(width() - 8, 26));
    const QColor bar = withOpacity(colorIn(ThemeColors::primaryText, dark_), 0.7);
    fillRounded(painter, QRectF(12, 34, 58, 4), 1.5, bar);
    fillRounded(painter, QRectF(12, 44, 42, 4), 1.5, bar);
}

// 3 × 6 cells whose accent fill grows with the fixed level of each.
void MonthStylePicture::paintDensity(QPainter& painter) const {
    // Takes off the two 8-point margins and the 2-point gaps, five between six columns and two
    // between three rows. At 96 × 62 a cell is 70 / 6 = 11.67 wide and 42 / 3 = 14 high.
    const qreal cw = (width() - 16 - 10) / 6;
    const qreal ch = (height() - 16 - 4) / 3;
    const QColor base = withOpacity(colorIn(ThemeColors::separator, dark_), 0.35);
    const QColor accent = colorIn(ThemeColors::accent, dark_);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            const QRectF cell(8 + column * (cw + 2), 8 + row * (ch + 2), cw, ch);
            fillRounded(painter, cell, 2, base);
            // The accent lies over the base fill, so a cell whose opacity is 0 still shows as an
            // empty cell.
            const double opacity = densityFillOpacity(densityPictureLevel(row, column), dark_);
            if (opacity > 0) fillRounded(painter, cell, 2, withOpacity(accent, opacity));
        }
    }
}

MenuBarIconPicture::MenuBarIconPicture(QQuickItem* parent) : SettingsPicture(parent) {
    setImplicitSize(44, 24);
}

void MenuBarIconPicture::setStyle(const QString& style) {
    setAndRepaint(this, style_, style, &MenuBarIconPicture::styleChanged);
}

void MenuBarIconPicture::setDay(int day) {
    setAndRepaint(this, day_, day, &MenuBarIconPicture::dayChanged);
}

void MenuBarIconPicture::setMoonNumber(int moonNumber) {
    setAndRepaint(this, moonNumber_, moonNumber, &MenuBarIconPicture::moonNumberChanged);
}

void MenuBarIconPicture::setSystemDark(bool dark) {
    setAndRepaint(this, systemDark_, dark, &MenuBarIconPicture::systemDarkChanged);
}

void MenuBarIconPicture::paint(QPainter* painter) {
    fillRounded(*painter, QRectF(0, 0, width(), height()), 5,
                colorIn(ThemeColors::hoverBackground, systemDark_));
    // An unknown style name draws as moonFull, which is also the field's initial value; style()
    // still returns the name as it was set.
    const MenuBarIconStyle style =
        fromRawValue<MenuBarIconStyle>(style_).value_or(MenuBarIconStyle::moonFull);
    // An item outside a window has no pixel ratio to ask for, so 1 is used.
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QImage icon = tintedTemplate(menuBarIconImage(style, day_, moonNumber_, scale),
                                       colorIn(ThemeColors::primaryText, systemDark_));
    const QRectF frame((width() - menuBarIconPoints) / 2, (height() - menuBarIconPoints) / 2,
                       menuBarIconPoints, menuBarIconPoints);
    // The frame is in the item's own units, so the icon keeps its size and centre whatever the
    // image's pixel size.
    painter->drawImage(frame, icon);
}

}  // namespace velmoran
