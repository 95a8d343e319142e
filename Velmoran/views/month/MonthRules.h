// The month views' rules for QML: one singleton over MonthViewRules.h and the month's layout
// rules, so that a view asks them without a state.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velmoran {

class MonthRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MonthRules(QObject* parent = nullptr) : QObject(parent) {}

    // ---- texts ----
    Q_INVOKABLE QString moreText(int hidden, int slotCount) const;
    Q_INVOKABLE QString moreLabel(const QString& text) const;
    Q_INVOKABLE QString weekdayName(int weekday) const;
    Q_INVOKABLE QString weekdayLabel(int weekday) const;
    Q_INVOKABLE QString eventTooltip(bool moving, int blockReason) const;
    // Event lines per cell of a grid `height` points high showing `weeks` weeks.
    Q_INVOKABLE int eventSlots(double height, int weeks) const;

    // ---- the list styles ----
    // `style` is a MonthKinds.Style.
    // Whether the list area of `height` points uses compact rows, showing `weeks` weeks.
    Q_INVOKABLE bool listIsCompact(int style, int weeks, double height) const;
    Q_INVOKABLE double listCalendarHeight(int style, int weeks, bool compact) const;
    // {rowHeight, rowSpacing, daySpacing} of the mini calendar.
    Q_INVOKABLE QVariantMap miniRows(int style, bool compact) const;
    Q_INVOKABLE double densityOpacity(int level, bool dark, bool increasedContrast) const;

    // ---- the permission card ----
    Q_INVOKABLE double permissionCardWidth(double available) const;
};

}  // namespace velmoran
