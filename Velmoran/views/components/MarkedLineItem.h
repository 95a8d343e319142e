// One line of text after an optional calendar mark, painted as one picture: the mark centred
// on the line, the text after it cut at the tail to the item's width, or the text alone
// centred in the item. It lays out as a Text of the same font would (its implicit size is the
// paddings, the mark, the spacing and the text's natural width; its height the font's line).
// The month grid shows a few of these in each of its 42 cells, and every frame walks every
// node the panel holds: a mark item and a Text cost six nodes a line, this two.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QString>

#include "views/components/PaintedWhileShown.h"

namespace velmoran {

class MarkedLineItem : public PaintedWhileShownItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarkedLine)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    /// The text's colour.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Whether the mark shows; a hidden mark takes no room.
    Q_PROPERTY(bool markShown READ markShown WRITE setMarkShown NOTIFY markChanged)
    /// A CalendarMarkShape raw value; anything else paints a circle.
    Q_PROPERTY(int markShape READ markShape WRITE setMarkShape NOTIFY markChanged)
    Q_PROPERTY(QColor markColor READ markColor WRITE setMarkColor NOTIFY markChanged)
    /// The side of the mark's square, in points.
    Q_PROPERTY(qreal markSize READ markSize WRITE setMarkSize NOTIFY markChanged)
    /// The room between the mark and the text.
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY markChanged)
    /// Room before the mark, or before the text without one.
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY markChanged)
    /// Room kept after the text where it is cut.
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY markChanged)
    /// The text alone, centred in the item as an item anchored at its centre sits.
    Q_PROPERTY(bool centred READ centred WRITE setCentred NOTIFY markChanged)
    /// Where the text begins: after the padding, the mark and the spacing.
    Q_PROPERTY(qreal textX READ textX NOTIFY markChanged)
    /// The text's natural width.
    Q_PROPERTY(qreal textWidth READ textWidth NOTIFY textWidthChanged)

public:
    explicit MarkedLineItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& text);
    [[nodiscard]] QFont font() const { return font_; }
    void setFont(const QFont& font);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] bool markShown() const { return markShown_; }
    void setMarkShown(bool shown);
    [[nodiscard]] int markShape() const { return markShape_; }
    void setMarkShape(int shape);
    [[nodiscard]] QColor markColor() const { return markColor_; }
    void setMarkColor(const QColor& color);
    [[nodiscard]] qreal markSize() const { return markSize_; }
    void setMarkSize(qreal size);
    [[nodiscard]] qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    [[nodiscard]] qreal leftPadding() const { return leftPadding_; }
    void setLeftPadding(qreal padding);
    [[nodiscard]] qreal rightPadding() const { return rightPadding_; }
    void setRightPadding(qreal padding);
    [[nodiscard]] bool centred() const { return centred_; }
    void setCentred(bool centred);
    [[nodiscard]] qreal textX() const {
        return leftPadding_ + (markShown_ ? markSize_ + spacing_ : 0);
    }
    [[nodiscard]] qreal textWidth() const { return textWidth_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void markChanged();
    void textWidthChanged();

private:
    // The text's natural width and the font's line height.
    void measure();
    // The implicit size from the paddings, the mark and the measured text.
    void relayout();

    QString text_;
    QFont font_;
    QColor color_;
    bool markShown_ = false;
    int markShape_ = 0;
    QColor markColor_;
    qreal markSize_ = 6;
    qreal spacing_ = 4;
    qreal leftPadding_ = 0;
    qreal rightPadding_ = 0;
    bool centred_ = false;
    qreal textWidth_ = 0;
    qreal lineHeight_ = 0;
};

}  // namespace velmoran
