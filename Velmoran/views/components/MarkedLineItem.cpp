#include "views/components/MarkedLineItem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "foundation/AssignIfChanged.h"
#include "views/components/CalendarMarks.h"

namespace velmoran {

MarkedLineItem::MarkedLineItem(QQuickItem* parent) : PaintedWhileShownItem(parent) {
    setAntialiasing(true);
    measure();
    relayout();
    // Every property shows in the picture; the text is measured again only when it or its font
    // changes, and the room the line takes follows its text and its mark's place.
    const auto remeasured = [this] {
        measure();
        relayout();
        update();
    };
    connect(this, &MarkedLineItem::textChanged, this, remeasured);
    connect(this, &MarkedLineItem::fontChanged, this, remeasured);
    connect(this, &MarkedLineItem::markChanged, this, [this] {
        relayout();
        update();
    });
    connect(this, &MarkedLineItem::colorChanged, this, [this] { update(); });
}

void MarkedLineItem::setText(const QString& text) {
    assignIfChanged(this, text_, text, &MarkedLineItem::textChanged);
}
void MarkedLineItem::setFont(const QFont& font) {
    assignIfChanged(this, font_, font, &MarkedLineItem::fontChanged);
}
void MarkedLineItem::setColor(const QColor& color) {
    assignIfChanged(this, color_, color, &MarkedLineItem::colorChanged);
}
void MarkedLineItem::setMarkShown(bool shown) {
    assignIfChanged(this, markShown_, shown, &MarkedLineItem::markChanged);
}
void MarkedLineItem::setMarkShape(int shape) {
    assignIfChanged(this, markShape_, shape, &MarkedLineItem::markChanged);
}
void MarkedLineItem::setMarkColor(const QColor& color) {
    assignIfChanged(this, markColor_, color, &MarkedLineItem::markChanged);
}
void MarkedLineItem::setMarkSize(qreal size) {
    assignIfChanged(this, markSize_, size, &MarkedLineItem::markChanged);
}
void MarkedLineItem::setSpacing(qreal spacing) {
    assignIfChanged(this, spacing_, spacing, &MarkedLineItem::markChanged);
}

void MarkedLineItem::setLeftPadding(qreal padding) {
    assignIfChanged(this, leftPadding_, padding, &MarkedLineItem::markChanged);
}
void MarkedLineItem::setRightPadding(qreal padding) {
    assignIfChanged(this, rightPadding_, padding, &MarkedLineItem::markChanged);
}
void MarkedLineItem::setCentred(bool centred) {
    assignIfChanged(this, centred_, centred, &MarkedLineItem::markChanged);
}

void MarkedLineItem::measure() {
    // A Text's natural size: its line's advance and the font's line height, rounded up.
    const QFontMetricsF metrics(font_);
    lineHeight_ = std::ceil(metrics.height());
    assignIfChanged(this, textWidth_, metrics.horizontalAdvance(text_),
                    &MarkedLineItem::textWidthChanged);
}

void MarkedLineItem::relayout() {
    setImplicitSize(textX() + textWidth_ + rightPadding_,
                    std::max(markShown_ ? markSize_ : 0, lineHeight_));
}

namespace {

// Half a side, rounded as anchors round a centred item's: an odd side's centre falls on the
// pixel below, so that a centred mark or line lands on whole pixels as the laid-out items did.
qreal centreOf(qreal side) { return int(side) % 2 == 1 ? (side + 1) / 2 : side / 2; }

}  // namespace

void MarkedLineItem::paint(QPainter* painter) {
    const qreal x = centred_ ? centreOf(width()) - centreOf(textWidth_) : textX();
    if (markShown_ && !centred_) {
        painter->save();
        painter->translate(leftPadding_, centreOf(height()) - centreOf(markSize_));
        paintCalendarMark(*painter, markShape_, markColor_, markSize_);
        painter->restore();
    }
    const qreal room = width() - rightPadding_ - x;
    if ((room <= 0 && !centred_) || text_.isEmpty()) return;
    const QFontMetricsF metrics(font_);
    painter->setFont(font_);
    painter->setPen(color_);
    // The line sits centred as a Text's would, its baseline the font's ascent below its top;
    // centred text is whole (its item is sized to it), the rest is cut at the tail.
    const qreal top = centreOf(height()) - centreOf(lineHeight_);
    painter->drawText(QPointF(x, top + metrics.ascent()),
                      centred_ ? text_ : metrics.elidedText(text_, Qt::ElideRight, room));
}

}  // namespace velmoran
