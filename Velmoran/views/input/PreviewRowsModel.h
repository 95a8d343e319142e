// The add preview's rows, one per row kind, as the card repeats them. An update keeps each
// kind's place: a row whose kind stays is changed in place (its view keeps its hover, its
// expanded notes and its running flashes), a new kind is inserted, a gone kind removed.
//
//     rows.update(shownRows);   // title, date, time … in the preview's order
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <vector>

#include "views/input/InputRecords.h"

namespace velmoran {

class PreviewRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An input's views state fills its preview rows")

public:
    enum Role { KindRole = Qt::UserRole + 1, RowRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // `rows` in the preview's order, each kind at most once.
    void update(const std::vector<ShownPreviewRow>& rows);
    [[nodiscard]] const std::vector<ShownPreviewRow>& rows() const { return rows_; }

private:
    void remove(int row);

    std::vector<ShownPreviewRow> rows_;
};

}  // namespace velmoran
