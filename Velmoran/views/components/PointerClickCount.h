// The click count of the application's current left-button event, for the views that tell a
// double click from a click at mouse up. A second press inside the double-click interval and
// distance reaches the application as Qt's double-click event; the release after it ends
// the pair, so a handler that runs at that release sees a count of 2.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace velmoran {

class PointerClickCount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Watches the application's events from now on.
    explicit PointerClickCount(QObject* parent = nullptr);

    // 1 after a press and its release, 2 from the double-click event to the next press; 0
    // before any left-button event.
    [[nodiscard]] Q_INVOKABLE int current() const { return count_; }
    [[nodiscard]] Q_INVOKABLE bool isDoubleClick() const { return count_ >= 2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

}  // namespace velmoran
