// The shown month's days as the grid and the mini calendar read them, one row a day, top-left
// first. MonthViewState fills it; an update tells the views only of the rows and roles that
// changed, so a new selection redraws two cells, not the month.
//
//     days.update(std::move(rows));   // rows: one Day per shown day
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

#include "views/components/RowListModel.h"
#include "views/month/MonthRecords.h"

namespace velmoran {

class MonthDaysModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The month views' state makes the days")

public:
    struct Day {
        QDateTime date;  // start of the day; C++ reads it, QML passes `key` instead
        QString key;     // "2026-03-07"
        int day = 0;
        int month = 0;
        int weekday = 0;  // 1 Sunday … 7 Saturday
        bool isInMonth = false;
        int count = 0;                     // the day's events
        std::vector<MonthEventRow> shown;  // its first events, as many as a cell can show
        bool isSelected = false;
        bool isToday = false;
        bool isFocusDay = false;  // the day the list styles show
        bool inRange = false;
        bool isDropTarget = false;
        int densityLevel = 0;
        QString label;      // the grid cell's spoken text
        QString value;      // the grid cell's spoken state
        QString miniLabel;  // the mini calendar cell's spoken text
        bool operator==(const Day&) const = default;
    };

    enum Role {
        keyRole = Qt::UserRole + 1,
        dayRole,
        monthRole,
        weekdayRole,
        isInMonthRole,
        countRole,
        eventsRole,
        isSelectedRole,
        isTodayRole,
        isFocusDayRole,
        inRangeRole,
        isDropTargetRole,
        densityLevelRole,
        labelRole,
        valueRole,
        miniLabelRole,
    };

    using RowListModel::RowListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return countOf(parent, days_);
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const std::vector<Day>& days() const { return days_; }
    // The row of the day with that key; −1 when none shows it.
    [[nodiscard]] int rowOf(const QString& key) const;
    // Takes `days`: a reset when their number changed, else dataChanged for each changed row
    // with the roles that changed in it.
    void update(std::vector<Day> days);

private:
    std::vector<Day> days_;
};

}  // namespace velmoran
