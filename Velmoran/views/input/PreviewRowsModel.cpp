/*
 * Merges a fresh list of rows into the shown one in a single walk, matching by kind. Rows are
 * removed, inserted or changed in place instead of resetting the model, so a view can keep its
 * items for the kinds that stay. Insertions and removals are bracketed by the begin and end calls
 * that Qt's item models require.
 */
#include "views/input/PreviewRowsModel.h"

#include <algorithm>

namespace velmoran {

int PreviewRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PreviewRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ShownPreviewRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == KindRole) return row.kind;
    if (role == RowRole) return QVariant::fromValue(row);
    return {};
}

QHash<int, QByteArray> PreviewRowsModel::roleNames() const {
    return {{KindRole, "kind"}, {RowRole, "row"}};
}

void PreviewRowsModel::remove(int row) {
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

// From title, date, time to title, time, notes: title stays, date is removed, time stays, notes is
// inserted. A kind that moves forward is inserted at its new place, and its old copy is removed
// later in the walk.
void PreviewRowsModel::update(const std::vector<ShownPreviewRow>& rows) {
    const auto kept = [&rows](const QString& kind) {
        return std::any_of(rows.cbegin(), rows.cend(),
                           [&kind](const ShownPreviewRow& r) { return r.kind == kind; });
    };
    const auto shownAt = [this](int i) -> ShownPreviewRow& {
        return rows_[static_cast<size_t>(i)];
    };
    int at = 0;
    for (const ShownPreviewRow& row : rows) {
        while (at < rowCount() && !kept(shownAt(at).kind)) remove(at);
        if (at < rowCount() && shownAt(at).kind == row.kind) {
            // An equal row emits nothing, so its view is not disturbed.
            if (!(shownAt(at) == row)) {
                shownAt(at) = row;
                Q_EMIT dataChanged(index(at), index(at), {RowRole});
            }
        } else {
            beginInsertRows({}, at, at);
            rows_.insert(rows_.begin() + at, row);
            endInsertRows();
        }
        ++at;
    }
    while (at < rowCount()) remove(at);
}

}  // namespace velmoran
