// The painted parts of the analysis glow, and the one object QML asks for the sweep's phase
// and through which the background announces that analysis started.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>

#include "calendar/AppClock.h"
#include "views/components/PaintedWhileShown.h"

namespace velmoran {

class Announcer;

// The app's clock and announcer for every glow on screen; the application hands them over
// once at launch. Without a clock the system time is read; without an announcer nothing is
// announced.
class AnalysisGlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AnalysisGlow(QObject* parent = nullptr) : QObject(parent) {}

    void setClock(const AppClock& clock) { clock_ = clock; }
    void setAnnouncer(Announcer* announcer) { announcer_ = announcer; }

    // The sweep's phase at the clock's now.
    Q_INVOKABLE double phase() const;
    // "분석 중", at high priority.
    Q_INVOKABLE void announceStart() const;

private:
    AppClock clock_;
    Announcer* announcer_ = nullptr;
};

// A field's outline: `normalColor` at 1 point while inactive; while active a plain
// `outlineColor` with reduced motion, else a gradient (cream, `sweepColor`, cream) turning
// clockwise with the phase; 2 points while active with increased contrast. Drawn inside the
// edge of a rounded rectangle.
class AnalysisFieldBorderItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AnalysisFieldBorderView)
    /// The field's corner radius.
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY radiusChanged)
    /// The outline while no analysis runs.
    Q_PROPERTY(QColor normalColor MEMBER normal_ NOTIFY normalColorChanged)
    /// The plain outline while active with reduced motion.
    Q_PROPERTY(QColor outlineColor MEMBER outline_ NOTIFY outlineColorChanged)
    /// The dark segment of the turning outline.
    Q_PROPERTY(QColor sweepColor MEMBER sweep_ NOTIFY sweepColorChanged)
    /// The field's line is being analysed.
    Q_PROPERTY(bool active MEMBER active_ NOTIFY activeChanged)
    /// Nothing moves.
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY reduceMotionChanged)
    /// Increased contrast is in force.
    Q_PROPERTY(bool increasedContrast MEMBER increasedContrast_ NOTIFY increasedContrastChanged)
    /// The sweep's phase, 0 ≤ phase < 1.
    Q_PROPERTY(qreal phase MEMBER phase_ NOTIFY phaseChanged)
    /// The outline's width as drawn.
    Q_PROPERTY(qreal lineWidth READ lineWidth NOTIFY lineWidthChanged)

public:
    explicit AnalysisFieldBorderItem(QQuickItem* parent = nullptr);
    [[nodiscard]] qreal lineWidth() const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void radiusChanged();
    void normalColorChanged();
    void outlineColorChanged();
    void sweepColorChanged();
    void activeChanged();
    void reduceMotionChanged();
    void increasedContrastChanged();
    void phaseChanged();
    void lineWidthChanged();

private:
    qreal radius_ = 0;
    QColor normal_;
    QColor outline_;
    QColor sweep_;
    bool active_ = false;
    bool reduceMotion_ = false;
    bool increasedContrast_ = false;
    qreal phase_ = 0;
};

// The band that sweeps across a field: a horizontal fade in and out of `tint`, 0.4 × the
// width wide, centred by the phase; clipped to the field's rounded rectangle.
class AnalysisBandItem : public PaintedWhileShownItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AnalysisBand)
    /// The band's position along its sweep.
    Q_PROPERTY(qreal phase MEMBER phase_ NOTIFY phaseChanged)
    /// The band's colour.
    Q_PROPERTY(QColor tint MEMBER tint_ NOTIFY tintChanged)
    /// The corner radius of the field it is clipped to.
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY radiusChanged)

public:
    explicit AnalysisBandItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void phaseChanged();
    void tintChanged();
    void radiusChanged();

private:
    qreal phase_ = 0;
    QColor tint_;
    qreal radius_ = 0;
};

}  // namespace velmoran
