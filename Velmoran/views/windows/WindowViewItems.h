// The C++ parts of the window views: the floating card's rules for QML, and the About
// window's moon, drawn by our own path.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>

namespace velmoran {

// The floating input card's rules, for its view.
class SpotlightRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SpotlightRules(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE qreal cardHeight(qreal previewHeight, qreal previewExtraHeight) const;
    Q_INVOKABLE qreal overflow(qreal previewExtraHeight) const;
    Q_INVOKABLE qreal completionX(qreal textWidthBeforeHash) const;
};

// Today's moon: the lit part filled with the text colour, the outline stroked 1 pt wide in
// the secondary colour; the new moon shows only the outline.
class MoonPhaseItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The phase, 0 (new) to 7.
    Q_PROPERTY(int phase READ phase WRITE setPhase NOTIFY phaseChanged)
    /// The lit part.
    Q_PROPERTY(QColor litColor READ litColor WRITE setLitColor NOTIFY phaseChanged)
    /// The outline.
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY phaseChanged)

public:
    explicit MoonPhaseItem(QQuickItem* parent = nullptr);

    [[nodiscard]] int phase() const { return phase_; }
    void setPhase(int phase);
    [[nodiscard]] QColor litColor() const { return litColor_; }
    void setLitColor(const QColor& color);
    [[nodiscard]] QColor outlineColor() const { return outlineColor_; }
    void setOutlineColor(const QColor& color);
    // The lit part drawn last; empty for the new moon.
    [[nodiscard]] bool drawsLitPart() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void phaseChanged();

private:
    int phase_ = 0;
    QColor litColor_{Qt::black};
    QColor outlineColor_{Qt::gray};
};

}  // namespace velmoran
