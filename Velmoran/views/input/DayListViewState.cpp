/*
 * Keeps a snapshot of the open day list for QML and forwards pointer actions to the application's
 * hooks. attach must set hooks_ before follow can register refresh on it; refresh then replaces
 * the snapshot, rebuilds the row model and emits what changed. The property getters and
 * scrollOffset read the stored state, so a hover or a choice shows only once refresh has fetched
 * new facts.
 */
#include "views/input/DayListViewState.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "calendar/ScheduleModel.h"
#include "foundation/ThemeColors.h"
#include "foundation/ThemeFonts.h"
#include "views/input/DayListViewRules.h"

namespace velmoran {

QVariant DayListRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case EventIDRole:
            return row.eventID;
        case TimeRole:
            return row.time;
        case TitleRole:
            return row.title;
        case CalendarIDRole:
            return row.calendarID;
        case LabelRole:
            return row.label;
        default:
            return {};
    }
}

QHash<int, QByteArray> DayListRowsModel::roleNames() const {
    return {{EventIDRole, "eventID"},
            {TimeRole, "time"},
            {TitleRole, "title"},
            {CalendarIDRole, "calendarID"},
            {LabelRole, "label"}};
}

void DayListRowsModel::setRows(std::vector<Row> rows) {
    // A reset makes attached views rebuild their delegates, so equal rows, as after a mere change
    // of selection, skip it.
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

DayListViewState::DayListViewState(QObject* parent) : AppViewState(parent) {}

DayListViewState::~DayListViewState() = default;

void DayListViewState::attach(AppStateObject* app) {
    hooks_ = app ? app->viewHooks().dayList : nullptr;
}

void DayListViewState::follow() {
    if (hooks_) hooks_->onDayListChange(this, [this] { refresh(); });
}

void DayListViewState::refresh() {
    // Without an application or hooks the facts are empty, which turns shown() false and clears
    // the rows.
    std::optional<DayListFacts> facts =
        app() && hooks_ ? hooks_->dayListFacts() : std::optional<DayListFacts>();
    const bool uses24Hour = app() && hooks_ && hooks_->uses24Hour();
    // Read before facts_ is replaced, since both getters look at it.
    const bool wasShown = shown();
    const qint64 oldSelection = selection();
    // The selection is left out because it has its own signal. The calendar titles in the row
    // labels come from the schedule and are compared in setRows, on the built rows. With no list
    // before or after, this is false.
    const bool listSame = facts_ && facts && facts_->month == facts->month &&
                          facts_->header == facts->header && facts_->rows == facts->rows &&
                          facts_->anchor == facts->anchor && uses24Hour == uses24Hour_;
    std::vector<DayListRowsModel::Row> rows;
    const QFontMetricsF times(ThemeFonts::timeDigits.font());
    widestTime_ = 0;
    if (facts) {
        // facts holds a value only if hooks_ was non-null above.
        const ScheduleModel& schedule = hooks_->schedule();
        for (const DayListFacts::Row& row : facts->rows) {
            // A width of 46.2 counts as 47; timeWidth adds 6, and the resulting 53 exceeds the
            // 24-hour minimum of 52.
            widestTime_ = std::max(widestTime_, std::ceil(times.horizontalAdvance(row.time)));
            rows.push_back({row.event.id, row.time, dayListRowTitle(row.event.title),
                            row.event.calendarID,
                            dayListRowLabel(row.time, row.event.title,
                                            schedule.calendarTitle(row.event.calendarID))});
        }
    }
    // The new state is stored before this class's signals go out, so a slot reading any property
    // gets the new list. shownChanged comes last, when an opening card's rows are already filled.
    facts_ = std::move(facts);
    uses24Hour_ = uses24Hour;
    rows_.setRows(std::move(rows));
    if (!listSame) Q_EMIT listChanged();
    if (selection() != oldSelection) Q_EMIT selectionChanged();
    if (shown() != wasShown) Q_EMIT shownChanged();
}

QString DayListViewState::label() const {
    return facts_ ? dayListCardLabel(facts_->header, static_cast<qsizetype>(facts_->rows.size()))
                  : QString();
}

double DayListViewState::timeWidth() const { return dayListTimeWidth(uses24Hour_, widestTime_); }

QVariant DayListViewState::anchor() const {
    // An invalid QVariant reads as undefined in QML, and cardOrigin maps it back to no anchor.
    return facts_ && facts_->anchor ? QVariant(*facts_->anchor) : QVariant();
}

QPointF DayListViewState::cardOrigin(const QVariant& anchor, const QSizeF& size,
                                     const QRectF& container) const {
    return dayListCardOrigin(anchor.isValid() ? std::optional(anchor.toRectF()) : std::nullopt,
                             size, container);
}

double DayListViewState::maxHeight(double containerHeight) const {
    return dayListMaxHeight(containerHeight);
}

double DayListViewState::rowsAreaHeight(double maxHeight, double rowsHeight) const {
    return dayListRowsAreaHeight(maxHeight, rowsHeight);
}

double DayListViewState::scrollOffset(double offset, double viewHeight) const {
    if (!facts_) return offset;
    return dayListScrollOffset(facts_->selection, static_cast<qint64>(facts_->rows.size()), offset,
                               viewHeight);
}

QVariant DayListViewState::dotColor(const QString& calendarID, bool dark) const {
    if (!hooks_ || !app()) return {};
    const std::optional<CalendarPalette> palette = hooks_->schedule().palette(calendarID);
    if (!palette) return {};
    return palette->dot.resolve(plainAppearance(dark));
}

void DayListViewState::hover(qint64 index) {
    if (app() && hooks_) hooks_->selectDayListRow(index);
}

void DayListViewState::choose(qint64 index) {
    if (app() && hooks_) hooks_->chooseDayListRow(index);
}

}  // namespace velmoran
