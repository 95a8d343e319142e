// Where the month views' day cells, event rows and overflow rows are on screen and what they
// show, so that a month drag can ask what lies under the pointer. Each view reports under a
// key it makes once and keeps; frames are in the "panel-content" space (origin top-left, y
// down, points).
//
//     registry.setCellFrame(key, frame);
//     registry.setCell(key, {day, {2026, 3}});
//     registry.cell(point, {2026, 3})   // the cell and its frame, or none
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "layout/MonthKey.h"

namespace velmoran {

// Containment with the minimum edges inside and the maximum edges outside; a rectangle
// without area (the null rectangle of a button never reported) contains nothing.
[[nodiscard]] bool halfOpenContains(const QRectF& rect, const QPointF& point);

class MonthDragRegistry {
public:
    struct Row {
        CalendarEvent event;
        QDateTime day;   // the day of the cell the row sits in
        MonthKey month;  // the month of the grid the row belongs to
        bool operator==(const Row&) const = default;
    };
    // `month` is the grid's month, not the day's: the leading and trailing days carry it, so
    // the two grids of a month transition stay apart.
    struct Cell {
        QDateTime day;
        MonthKey month;
        bool operator==(const Cell&) const = default;
    };
    template <typename T>
    struct Hit {
        T value;
        QRectF frame;
    };

    void setRowFrame(const QUuid& key, const QRectF& frame) { rowFrames[key] = frame; }
    void setRow(const QUuid& key, const Row& row) { rowInfo[key] = row; }
    void setCellFrame(const QUuid& key, const QRectF& frame) { cellFrames[key] = frame; }
    void setCell(const QUuid& key, const Cell& cell) { cellInfo[key] = cell; }
    void setMoreFrame(const QUuid& key, const QRectF& frame) { moreFrames[key] = frame; }
    void removeCell(const QUuid& key);
    void removeRow(const QUuid& key);
    void removeMore(const QUuid& key) { moreFrames.remove(key); }

    // The first row, then cell, of `month` whose frame holds the point, in table order.
    [[nodiscard]] std::optional<Hit<Row>> row(const QPointF& point, const MonthKey& month) const;
    [[nodiscard]] std::optional<Hit<Cell>> cell(const QPointF& point, const MonthKey& month) const;
    // Whether an overflow row of any month holds the point.
    [[nodiscard]] bool hitsMore(const QPointF& point) const;
    // The frame of the first cell of `month` showing exactly `day`; none when that cell has
    // no frame yet.
    [[nodiscard]] std::optional<QRectF> cellFrame(const QDateTime& day,
                                                  const MonthKey& month) const;

    QHash<QUuid, QRectF> rowFrames;
    QHash<QUuid, Row> rowInfo;
    QHash<QUuid, QRectF> cellFrames;
    QHash<QUuid, Cell> cellInfo;
    QHash<QUuid, QRectF> moreFrames;
};

}  // namespace velmoran
