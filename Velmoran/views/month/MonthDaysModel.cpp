/*
 * Serves the days of a month view to QML, one row per day, with one role for each value a cell
 * shows. update passes the new days to replaceRows together with changedRoles, which tells it what
 * differs between an old and a new day. The set of roles is spelled out in changedRoles, data and
 * roleNames, and the three have to agree.
 */
#include "views/month/MonthDaysModel.h"

#include <utility>

namespace velmoran {
namespace {

using Day = MonthDaysModel::Day;

// The list is built anew at each read of eventsRole, so reporting that role without need costs
// more than reporting a plain value.
QVariantList rowsOf(const std::vector<MonthEventRow>& rows) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const MonthEventRow& row : rows) list.append(QVariant::fromValue(row));
    return list;
}

// The roles whose values differ between the two days.
QList<int> changedRoles(const Day& a, const Day& b) {
    QList<int> roles;
    // A value added to Day needs a check here too, or a change in it alone would yield no role to
    // report.
    const auto check = [&](bool differs, MonthDaysModel::Role role) {
        if (differs) roles.append(role);
    };
    check(a.key != b.key, MonthDaysModel::keyRole);
    check(a.day != b.day, MonthDaysModel::dayRole);
    check(a.month != b.month, MonthDaysModel::monthRole);
    check(a.weekday != b.weekday, MonthDaysModel::weekdayRole);
    check(a.isInMonth != b.isInMonth, MonthDaysModel::isInMonthRole);
    check(a.count != b.count, MonthDaysModel::countRole);
    // Compared apart from the count: if a day gains an event that isn't among its shown rows,
    // countRole is reported and eventsRole is not.
    check(a.shown != b.shown, MonthDaysModel::eventsRole);
    check(a.isSelected != b.isSelected, MonthDaysModel::isSelectedRole);
    check(a.isToday != b.isToday, MonthDaysModel::isTodayRole);
    check(a.isFocusDay != b.isFocusDay, MonthDaysModel::isFocusDayRole);
    check(a.inRange != b.inRange, MonthDaysModel::inRangeRole);
    check(a.isDropTarget != b.isDropTarget, MonthDaysModel::isDropTargetRole);
    check(a.densityLevel != b.densityLevel, MonthDaysModel::densityLevelRole);
    check(a.label != b.label, MonthDaysModel::labelRole);
    check(a.value != b.value, MonthDaysModel::valueRole);
    check(a.miniLabel != b.miniLabel, MonthDaysModel::miniLabelRole);
    return roles;
}

}  // namespace

QVariant MonthDaysModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row, so only the upper end needs a check before days_ is read.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Day& day = days_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case keyRole:
            return day.key;
        case dayRole:
            return day.day;
        case monthRole:
            return day.month;
        case weekdayRole:
            return day.weekday;
        case isInMonthRole:
            return day.isInMonth;
        case countRole:
            return day.count;
        case eventsRole:
            return rowsOf(day.shown);
        case isSelectedRole:
            return day.isSelected;
        case isTodayRole:
            return day.isToday;
        case isFocusDayRole:
            return day.isFocusDay;
        case inRangeRole:
            return day.inRange;
        case isDropTargetRole:
            return day.isDropTarget;
        case densityLevelRole:
            return day.densityLevel;
        case labelRole:
            return day.label;
        case valueRole:
            return day.value;
        case miniLabelRole:
            return day.miniLabel;
        default:
            return {};
    }
}

// Delegates bind to these strings, so a changed name has to be changed in the QML as well. The
// month is the one role whose name differs from its enumerator, cellMonth in place of month.
QHash<int, QByteArray> MonthDaysModel::roleNames() const {
    return {{keyRole, "key"},
            {dayRole, "day"},
            {monthRole, "cellMonth"},
            {weekdayRole, "weekday"},
            {isInMonthRole, "isInMonth"},
            {countRole, "count"},
            {eventsRole, "events"},
            {isSelectedRole, "isSelected"},
            {isTodayRole, "isToday"},
            {isFocusDayRole, "isFocusDay"},
            {inRangeRole, "inRange"},
            {isDropTargetRole, "isDropTarget"},
            {densityLevelRole, "densityLevel"},
            {labelRole, "label"},
            {valueRole, "value"},
            {miniLabelRole, "miniLabel"}};
}

// Searches from the front, so the third day's key gives 2, and a key that no day carries gives -1,
// which callers must check before using it as a row.
int MonthDaysModel::rowOf(const QString& key) const {
    for (std::size_t row = 0; row < days_.size(); ++row) {
        if (days_[row].key == key) return static_cast<int>(row);
    }
    return -1;
}

// days is taken by value and moved on, so a caller that moves its vector in avoids a copy of the
// days and their event rows.
void MonthDaysModel::update(std::vector<Day> days) {
    replaceRows(days_, std::move(days), &changedRoles);
}

}  // namespace velmoran
