/*
 * Turns the strings QML items report into the drag model's types: a token becomes a QUuid, a day
 * key a date looked up through the month state. Cell reports go to the drag model itself; removals
 * and the row and "more" reports go to its registry. Frame and content arrive in separate calls,
 * joined by the token alone.
 */
#include "views/month/MonthFrameRegistry.h"

#include <QUuid>

#include "layout/MonthDragModel.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

// Text that is no UUID gives the null QUuid, so tokens should come from newToken to stay distinct.
QUuid tokenOf(const QString& token) { return QUuid::fromString(token); }

}  // namespace

MonthFrameRegistry::MonthFrameRegistry(MonthViewState& month, MonthDragModel& drag, QObject* parent)
    : QObject(parent), month_(month), drag_(drag) {}

QString MonthFrameRegistry::newToken() const { return QUuid::createUuid().toString(); }

void MonthFrameRegistry::reportCellFrame(const QString& token, const QRectF& frame) {
    drag_.reportCellFrame(tokenOf(token), frame);
}

void MonthFrameRegistry::reportCell(const QString& token, const QString& dayKey) {
    // The shown month's key goes along with the date, since one day can appear in two months'
    // grids.
    drag_.reportCell(tokenOf(token), {month_.dateOf(dayKey), month_.shownKey()});
}

void MonthFrameRegistry::removeCell(const QString& token) {
    drag_.registry().removeCell(tokenOf(token));
}

void MonthFrameRegistry::reportRowFrame(const QString& token, const QRectF& frame) {
    drag_.registry().setRowFrame(tokenOf(token), frame);
}

void MonthFrameRegistry::reportRow(const QString& token, const QString& eventID,
                                   const QString& dayKey) {
    const QDateTime day = month_.dateOf(dayKey);
    // An event the state does not show on that day is not reported to the registry.
    if (const CalendarEvent* event = month_.shownEvent(eventID, day)) {
        drag_.registry().setRow(tokenOf(token), {*event, day, month_.shownKey()});
    }
}

void MonthFrameRegistry::removeRow(const QString& token) {
    drag_.registry().removeRow(tokenOf(token));
}

void MonthFrameRegistry::reportMoreFrame(const QString& token, const QRectF& frame) {
    drag_.registry().setMoreFrame(tokenOf(token), frame);
}

void MonthFrameRegistry::removeMore(const QString& token) {
    drag_.registry().removeMore(tokenOf(token));
}

}  // namespace velmoran
