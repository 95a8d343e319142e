// What the shared components read of the user's accessibility choices: the two overrides
// and the calendar order that the app keeps, beside the desktop's own settings. One QML
// singleton; marks, borders and the glow read it, never write it.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

#include "views/components/CalendarMarks.h"

namespace velmoran {

class AccessibilityEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The user's override of the desktop's increased contrast.
    Q_PROPERTY(Override forceIncreasedContrast READ forceIncreasedContrast WRITE
                   setForceIncreasedContrast NOTIFY changed)
    /// The user's override of the desktop's differentiate-without-colour.
    Q_PROPERTY(Override forceDifferentiate READ forceDifferentiate WRITE setForceDifferentiate
                   NOTIFY changed)
    /// Calendar ids in the app's order; a calendar's place picks its mark's shape.
    Q_PROPERTY(QStringList calendarMarkOrder READ calendarMarkOrder WRITE setCalendarMarkOrder
                   NOTIFY changed)
    /// The desktop asks for increased contrast.
    Q_PROPERTY(bool systemIncreasedContrast READ systemIncreasedContrast WRITE
                   setSystemIncreasedContrast NOTIFY changed)
    /// The desktop asks to differentiate without colour.
    Q_PROPERTY(bool systemDifferentiate READ systemDifferentiate WRITE setSystemDifferentiate NOTIFY
                   changed)
    /// The desktop asks for reduced motion.
    Q_PROPERTY(
        bool systemReduceMotion READ systemReduceMotion WRITE setSystemReduceMotion NOTIFY changed)
    /// Increased contrast in force, overrides applied.
    Q_PROPERTY(bool increasedContrast READ increasedContrast NOTIFY changed)
    /// Differentiation without colour in force, overrides applied.
    Q_PROPERTY(bool differentiate READ differentiate NOTIFY changed)

public:
    enum class Override { system, on, off };
    Q_ENUM(Override)

    explicit AccessibilityEnvironment(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] Override forceIncreasedContrast() const { return forceContrast_; }
    void setForceIncreasedContrast(Override value);
    [[nodiscard]] Override forceDifferentiate() const { return forceDifferentiate_; }
    void setForceDifferentiate(Override value);
    [[nodiscard]] QStringList calendarMarkOrder() const { return order_; }
    void setCalendarMarkOrder(const QStringList& order);
    [[nodiscard]] bool systemIncreasedContrast() const { return systemContrast_; }
    void setSystemIncreasedContrast(bool value);
    [[nodiscard]] bool systemDifferentiate() const { return systemDifferentiate_; }
    void setSystemDifferentiate(bool value);
    [[nodiscard]] bool systemReduceMotion() const { return systemReduceMotion_; }
    void setSystemReduceMotion(bool value);

    [[nodiscard]] bool increasedContrast() const;
    [[nodiscard]] bool differentiate() const;

    // The rules, for QML bindings that pass the values they depend on. The shape of a
    // calendar's mark (a CalendarMarkShape raw value; an undefined id is none), and the
    // opacity of an increased-contrast outline.
    Q_INVOKABLE int markShape(const QVariant& calendarID, bool differentiate,
                              const QStringList& order) const;
    Q_INVOKABLE double borderOpacity(bool enabled, bool increasedContrast) const {
        return contrastBorderOpacity(enabled, increasedContrast);
    }

Q_SIGNALS:
    void changed();

private:
    Override forceContrast_ = Override::system;
    Override forceDifferentiate_ = Override::system;
    QStringList order_;
    bool systemContrast_ = false;
    bool systemDifferentiate_ = false;
    bool systemReduceMotion_ = false;
};

}  // namespace velmoran
