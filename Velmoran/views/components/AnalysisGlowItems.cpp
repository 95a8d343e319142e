/*
 * Paints the outline and the sweeping band of a field under analysis, and answers QML's calls for
 * the phase and the announcement. The painted items never read the clock: they draw from the phase
 * property they are given, so the motion depends on that property being updated. Each change of
 * their own notifying properties requests a repaint, wired once in the constructor.
 */
#include "views/components/AnalysisGlowItems.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>

#include "foundation/Announcer.h"
#include "views/components/AnalysisGlow.h"

namespace velmoran {
namespace {

const QColor cream(239, 230, 210);

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Every property's change repaints the item.
void repaintOnEveryChange(QQuickPaintedItem* item) {
    const QMetaObject* meta = item->metaObject();
    const QMetaMethod repaint = meta->method(meta->indexOfSlot("update()"));
    // Starting at propertyOffset() skips inherited properties. Called from a constructor,
    // metaObject() is that of the class being built, so a new property there repaints the item
    // once it has a NOTIFY signal.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            QObject::connect(item, property.notifySignal(), item, repaint);
    }
}

}  // namespace

// Read afresh on each call, with no change signal behind it, so a QML binding does not follow the
// time by itself.
double AnalysisGlow::phase() const { return analysisPhase(clock_.now()); }

void AnalysisGlow::announceStart() const {
    if (announcer_) announcer_->announce(QStringLiteral("분석 중"), AnnouncementPriority::high);
}

AnalysisFieldBorderItem::AnalysisFieldBorderItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    repaintOnEveryChange(this);
    // lineWidth is computed, not stored, so its signal has to be raised from the two inputs it
    // depends on.
    connect(this, &AnalysisFieldBorderItem::activeChanged, this,
            &AnalysisFieldBorderItem::lineWidthChanged);
    connect(this, &AnalysisFieldBorderItem::increasedContrastChanged, this,
            &AnalysisFieldBorderItem::lineWidthChanged);
}

qreal AnalysisFieldBorderItem::lineWidth() const {
    return analysisBorderWidth(active_, increasedContrast_);
}

void AnalysisFieldBorderItem::paint(QPainter* painter) {
    const qreal line = lineWidth();
    QBrush brush(normal_);
    // Reduced motion is tested first, so the phase then has no effect on the picture.
    if (active_ && reduceMotion_) {
        brush = QBrush(outline_);
    } else if (active_) {
        // Qt's conical gradient turns counter-clockwise from its start angle; starting at
        // −phase turns and running the symmetric stops backwards keeps the sweep clockwise.
        QConicalGradient turning(QRectF(0, 0, width(), height()).center(), -phase_ * 360);
        // Equal colours at 0 and 1 close the circle without a seam, and the dark stop lies
        // opposite the start angle: at 9 o'clock for phase 0, at 12 o'clock for 0.25.
        turning.setColorAt(0, cream);
        turning.setColorAt(0.5, sweep_);
        turning.setColorAt(1, cream);
        brush = QBrush(turning);
    }
    QPen pen(brush, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen straddles its path, so the rectangle and radius shrink by half the line to keep the
    // stroke inside the item. A 2-point line in a 100 × 30 field of radius 8 follows (1, 1, 98,
    // 28) with radius 7.
    const QRectF inside(line / 2, line / 2, width() - line, height() - line);
    painter->drawRoundedRect(inside, std::max<qreal>(radius_ - line / 2, 0),
                             std::max<qreal>(radius_ - line / 2, 0));
}

AnalysisBandItem::AnalysisBandItem(QQuickItem* parent) : PaintedWhileShownItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    repaintOnEveryChange(this);
}

void AnalysisBandItem::paint(QPainter* painter) {
    const qreal w = width();
    const qreal bandWidth = analysisBandWidth(w);
    // For a width of 100 the band is 40 wide: its left edge is at −40 for phase 0, at 30 for 0.5
    // and nears 100 towards 1. It is out of sight at both ends, so the wrap to 0 does not show.
    const qreal left = analysisBandCentre(phase_, w) - bandWidth / 2;
    QLinearGradient band(left, 0, left + bandWidth, 0);
    QColor clear = tint_;
    clear.setAlphaF(0);
    band.setColorAt(0, clear);
    band.setColorAt(0.5, tint_);
    band.setColorAt(1, clear);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(roundedPath(QRectF(0, 0, w, height()), radius_));
    painter->fillRect(QRectF(left, 0, bandWidth, height()), band);
}

}  // namespace velmoran
