// The colour and font tokens of the app foundations, for the views: one QML singleton that
// resolves each token for the appearance drawn in.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>

namespace velmoran {

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Draw in a dark appearance.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY appearanceChanged)
    /// The primary text colour.
    Q_PROPERTY(QColor ink READ ink NOTIFY appearanceChanged)
    /// Secondary texts.
    Q_PROPERTY(QColor inkSecondary READ inkSecondary NOTIFY appearanceChanged)
    /// The resize grip's strokes.
    Q_PROPERTY(QColor resizeGrip READ resizeGrip NOTIFY appearanceChanged)
    /// Body text.
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    /// The one-line input of the panel.
    Q_PROPERTY(QFont inputFont READ inputFont CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool isDark() const { return dark_; }
    void setDark(bool dark);
    [[nodiscard]] QColor ink() const;
    [[nodiscard]] QColor inkSecondary() const;
    [[nodiscard]] QColor resizeGrip() const;
    [[nodiscard]] QFont bodyFont() const;
    [[nodiscard]] QFont inputFont() const;

Q_SIGNALS:
    void appearanceChanged();

private:
    bool dark_ = false;
};

}  // namespace velmoran
