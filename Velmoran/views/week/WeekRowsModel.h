// Repeated records of the week views (blocks, more blocks), one row each, keyed by an id. An
// update with the same ids tells the views only of the rows that changed; other ids rebuild
// the list.
//
//     blocks.update(ids, records);   // records: QVariants of one record type
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <QVariant>
#include <vector>

namespace velmoran {

class WeekRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The week views' state fills its rows")

public:
    enum Role { IDRole = Qt::UserRole + 1, RecordRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // `ids` and `records` have one entry per row.
    void update(std::vector<QString> ids, std::vector<QVariant> records);
    [[nodiscard]] const std::vector<QVariant>& records() const { return records_; }

private:
    std::vector<QString> ids_;
    std::vector<QVariant> records_;
};

}  // namespace velmoran
