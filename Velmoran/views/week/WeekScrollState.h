// What part of the week timeline is visible: the top of the viewport in content points, the
// viewport's height and whether the user is scrolling. Each week card makes its own; every
// field notifies only its own readers and only on a change, since the top moves with every
// scrolled point.
//
//     WeekScrollState scroll;
//     scroll.setVisibleTop(120);    // visibleTopChanged
//     scroll.setVisibleTop(120);    // nothing
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace velmoran {

class WeekScrollState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Content y at the top edge of the viewport.
    Q_PROPERTY(double visibleTop READ visibleTop WRITE setVisibleTop NOTIFY visibleTopChanged)
    /// Height of the visible part of the timeline.
    Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY
                   viewportHeightChanged)
    /// The timeline is being dragged, flicked or animated.
    Q_PROPERTY(bool isScrolling READ isScrolling WRITE setScrolling NOTIFY isScrollingChanged)

public:
    using QObject::QObject;

    [[nodiscard]] double visibleTop() const { return visibleTop_; }
    [[nodiscard]] double viewportHeight() const { return viewportHeight_; }
    [[nodiscard]] bool isScrolling() const { return isScrolling_; }
    void setVisibleTop(double top);
    void setViewportHeight(double height);
    void setScrolling(bool scrolling);

    // The scroll-back token this card last applied; −1 before the first, so that a card
    // made anew scrolls back once its viewport is measured.
    [[nodiscard]] qint64 appliedResetToken() const { return appliedResetToken_; }
    void setAppliedResetToken(qint64 token) { appliedResetToken_ = token; }

Q_SIGNALS:
    void visibleTopChanged();
    void viewportHeightChanged();
    void isScrollingChanged();

private:
    double visibleTop_ = 0;
    double viewportHeight_ = 0;
    bool isScrolling_ = false;
    qint64 appliedResetToken_ = -1;
};

}  // namespace velmoran
