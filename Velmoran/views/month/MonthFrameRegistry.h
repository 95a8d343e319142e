// Where the month's day cells, event rows and "more" rows lie, as the views report them: each
// item takes a token once and reports its frame and what it shows under it, and the month
// drag model finds the cell or row under the pointer from these reports.
//
//     const QString token = frames.newToken();
//     frames.reportCell(token, "2025-03-07");
//     frames.reportCellFrame(token, {0, 80, 86, 98});
//     frames.removeCell(token);   // the cell went away
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>
#include <QString>

namespace velmoran {

class MonthDragModel;
class MonthViewState;

class MonthFrameRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The month views' state makes its frame registry")

public:
    // `month` reads the days and events the keys name; both outlive the object.
    MonthFrameRegistry(MonthViewState& month, MonthDragModel& drag, QObject* parent = nullptr);

    Q_INVOKABLE QString newToken() const;
    Q_INVOKABLE void reportCellFrame(const QString& token, const QRectF& frame);
    Q_INVOKABLE void reportCell(const QString& token, const QString& dayKey);
    Q_INVOKABLE void removeCell(const QString& token);
    Q_INVOKABLE void reportRowFrame(const QString& token, const QRectF& frame);
    Q_INVOKABLE void reportRow(const QString& token, const QString& eventID, const QString& dayKey);
    Q_INVOKABLE void removeRow(const QString& token);
    Q_INVOKABLE void reportMoreFrame(const QString& token, const QRectF& frame);
    Q_INVOKABLE void removeMore(const QString& token);

private:
    MonthViewState& month_;
    MonthDragModel& drag_;
};

}  // namespace velmoran
