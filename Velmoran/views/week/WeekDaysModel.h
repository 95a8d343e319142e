// The seven days of the shown week as the header reads them, in the week's order. An update
// tells the views only of the rows that changed, so a new today redraws two cells.
//
//     days.update(std::move(rows));   // rows: one Day per day of the week
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <vector>

#include "views/components/RowListModel.h"

namespace velmoran {

class WeekDaysModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The week views' state fills the days")

public:
    struct Day {
        QString key;   // "2026-03-09"
        QString name;  // "월"
        int number = 1;
        int tone = 0;  // WeekdayTone: 0 ink, 1 Sunday, 2 Saturday
        bool isToday = false;
        QString label;  // "3월 9일 월요일, 오늘"
        bool operator==(const Day&) const = default;
    };
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        NumberRole,
        ToneRole,
        IsTodayRole,
        LabelRole
    };

    using RowListModel::RowListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return countOf(parent, days_);
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Takes `days`: a reset when their number changed, else dataChanged for each changed row.
    void update(std::vector<Day> days);
    [[nodiscard]] const std::vector<Day>& rows() const { return days_; }

private:
    std::vector<Day> days_;
};

}  // namespace velmoran
