// What the day-list card reads of the application state and the calls it makes: the
// application state implements it, the day-list views' state finds it there.
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "views/input/InputViewHooks.h"

namespace velmoran {

// The open day list as its card shows it.
struct DayListFacts {
    struct Row {
        CalendarEvent event;
        QString time;  // shown before the title
        bool operator==(const Row&) const = default;
    };

    bool month = false;  // a month day's list, which ends in the add row
    QString header;
    std::vector<Row> rows;
    std::optional<QRectF> anchor;  // in "panel-content"
    qint64 selection = 0;          // rows.size() stands for a month list's add row

    bool operator==(const DayListFacts&) const = default;
};

class DayListViewHooks : public virtual InputViewHooks {
public:
    // The open list; none while no list is open.
    [[nodiscard]] virtual std::optional<DayListFacts> dayListFacts() const = 0;
    [[nodiscard]] virtual bool uses24Hour() const = 0;
    // `changed` runs after each change of the open list or of the clock style, while `context`
    // lives.
    virtual void onDayListChange(QObject* context, std::function<void()> changed) = 0;
    // The row under the pointer; the state ignores what it does not take.
    virtual void selectDayListRow(qint64 index) = 0;
    // Starts opening the row at `index` (a month list's add row at rows.size()) and returns.
    virtual void chooseDayListRow(qint64 index) = 0;
};

}  // namespace velmoran
