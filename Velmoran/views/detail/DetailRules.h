// The detail card's rules for QML: one singleton over DetailViewRules.h.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

namespace velmoran {

class DetailRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DetailRules(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString hint(bool inSearch, bool hasChanges) const;
    // The card's frame for a measured `size`; `anchor` a rect, or undefined for none.
    Q_INVOKABLE QRectF layerFrame(const QVariant& anchor, const QSizeF& size,
                                  const QRectF& container) const;
    // The placed card's frame for a new `size`, its top kept.
    Q_INVOKABLE QRectF keptFrame(const QRectF& placed, const QSizeF& size,
                                 const QRectF& container) const;
    Q_INVOKABLE double maxHeight(double containerHeight) const;
    Q_INVOKABLE double bodyHeight(double maxHeight, bool inSearch, double header, double footer,
                                  double content) const;
    Q_INVOKABLE bool timePanelAbove(double timeRowBottom, double bottomLimit, double topRoom) const;
    Q_INVOKABLE double editBoxSlot(double height) const;
    Q_INVOKABLE double labelWidth(bool inSearch) const;
    // The save confirmations' texts.
    Q_INVOKABLE QString attendeeBody(const QString& title) const;
    Q_INVOKABLE QString recurringBody(const QString& title, bool withAttendees) const;
    Q_INVOKABLE QString futureLabel(bool firstOccurrence) const;
};

}  // namespace velmoran
