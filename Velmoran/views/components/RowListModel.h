// The shared part of the views' list models over a vector of row structs they own: the row
// count and the replacement of all rows, told as a reset when the rows'
// number changed and else as dataChanged for the rows that changed.
//
//     class WeekDaysModel : public RowListModel { … std::vector<Day> days_; };
//     int rowCount(const QModelIndex& parent) const override { return countOf(parent, days_); }
//     replaceRows(days_, std::move(days), [](const Day& a, const Day& b) { return … roles; });
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QList>
#include <vector>

namespace velmoran {

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // The number of `rows` for the list's root; none under a row.
    template <typename Row>
    [[nodiscard]] static int countOf(const QModelIndex& parent, const std::vector<Row>& rows) {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    // `rows` becomes `next`: a reset when their number changed, else dataChanged for each row
    // for which `changedRoles(before, after)` names roles; none names the row the same.
    template <typename Row, typename Roles>
    void replaceRows(std::vector<Row>& rows, std::vector<Row> next, Roles changedRoles) {
        if (next.size() != rows.size()) {
            beginResetModel();
            rows = std::move(next);
            endResetModel();
            return;
        }
        for (std::size_t row = 0; row < next.size(); ++row) {
            const QList<int> roles = changedRoles(rows[row], next[row]);
            rows[row] = std::move(next[row]);
            if (roles.isEmpty()) continue;
            const QModelIndex at = index(static_cast<int>(row));
            Q_EMIT dataChanged(at, at, roles);
        }
    }
};

}  // namespace velmoran
