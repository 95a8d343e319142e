#include "views/month/MonthViewState.h"

#include <QFontMetricsF>
#include <QUuid>
#include <algorithm>

#include "calendar/AccessState.h"
#include "calendar/EventDetailText.h"
#include "calendar/ScheduleModel.h"
#include "foundation/BundleInfo.h"
#include "foundation/CalendarColors.h"
#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"
#include "layout/DayKey.h"
#include "layout/DayListText.h"
#include "layout/MonthDragModel.h"
#include "views/month/MonthViewRules.h"
#include "writing/MoveConfirm.h"

namespace velmoran {
namespace {

MonthLayout::Day dayOf(const QVariantMap& map) {
    MonthLayout::Day day;
    day.date = map.value(QStringLiteral("date")).toDateTime();
    day.day = map.value(QStringLiteral("day")).toInt();
    day.month = map.value(QStringLiteral("month")).toInt();
    day.weekday = map.value(QStringLiteral("weekday")).toInt();
    day.isInMonth = map.value(QStringLiteral("isInMonth")).toBool();
    return day;
}

QUuid tokenOf(const QString& token) { return QUuid::fromString(token); }

MonthStyle styleOf(const QString& style) {
    if (style == QLatin1String("dotsList")) return MonthStyle::dotsList;
    if (style == QLatin1String("density")) return MonthStyle::density;
    return MonthStyle::grid;
}

}  // namespace

MonthViewState::MonthViewState(MonthAppHooks& app, QObject* parent) : QObject(parent), app_(app) {
    ScheduleModel& schedule = app_.schedule();
    connect(&schedule, &ScheduleModel::eventsChanged, this, &MonthViewState::refreshSoon);
    connect(&schedule, &ScheduleModel::calendarsChanged, this, &MonthViewState::refreshSoon);
    connect(&schedule, &ScheduleModel::palettesChanged, this, &MonthViewState::refreshSoon);
    connect(&schedule, &ScheduleModel::loadFailedChanged, this, &MonthViewState::refreshSoon);
    connect(&app_.access(), &AccessState::authorizationChanged, this, &MonthViewState::refresh);
    MonthDragModel& drag = app_.monthDrag();
    connect(&drag, &MonthDragModel::originEventIDChanged, this, &MonthViewState::refresh);
    connect(&drag, &MonthDragModel::rangeChanged, this, &MonthViewState::refresh);
    for (const auto changed :
         {&MonthDragModel::floatingChanged, &MonthDragModel::edgeChanged,
          &MonthDragModel::pointerOnLeftChanged, &MonthDragModel::gridFrameChanged,
          &MonthDragModel::inputBottomChanged, &MonthDragModel::panelSizeChanged}) {
        connect(&drag, changed, this, &MonthViewState::dragLayerChanged);
    }
    // The strips' labels name the months beside the shown one.
    connect(this, &MonthViewState::monthChanged, this, &MonthViewState::dragLayerChanged);
    refresh();
}

QList<int> MonthViewState::weekdayOrder() const {
    return {layout_.weekdayOrder.begin(), layout_.weekdayOrder.end()};
}

QString MonthViewState::originEventID() const {
    return app_.monthDrag().originEventID().value_or(QString());
}

bool MonthViewState::showsFocusRing() const { return MonthKeyNav(app_).showsMonthKeyFocusRing(); }

QVariantMap MonthViewState::accessCard() const {
    const std::optional<AccessState::Card> card =
        velmoran::accessCard(app_.access().authorization(), app_.schedule().loadFailed());
    if (!card) return {};
    const PermissionCardTexts texts = permissionCardTexts(*card, appDisplayName());
    return {{QStringLiteral("title"), texts.title},
            {QStringLiteral("body"), texts.body},
            {QStringLiteral("button"), texts.button},
            {QStringLiteral("buttonID"), texts.buttonID}};
}

void MonthViewState::openPrivacySettings() { app_.openCalendarPrivacySettings(); }

void MonthViewState::retryLoad() { app_.reloadSchedule(QStringLiteral("retry")); }

double MonthViewState::permissionCardWidth(double available) const {
    return velmoran::permissionCardWidth(available);
}

void MonthViewState::refreshSoon() {
    // A reload changes events, calendars and palettes one after another: the views are
    // asked again once, after the last, but never read what the store replaced.
    shownRead_ = false;
    shown_.clear();
    byID_.clear();
    days_.clear();
    if (refreshPending_) return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &MonthViewState::refresh, Qt::QueuedConnection);
}

void MonthViewState::refresh() {
    refreshPending_ = false;
    order_.emplace(app_.calendar());
    shownRead_ = false;
    byID_.clear();
    shown_.clear();
    days_.clear();
    const MonthLayout& shown = app_.shownMonth();
    const bool monthMoved = shown != layout_ || weeks_.isEmpty();
    if (monthMoved) {
        layout_ = shown;
        const Calendar calendar = app_.calendar();
        QVariantList weeks;
        for (const auto& week : layout_.weeks) {
            QVariantList days;
            for (const MonthLayout::Day& day : week) {
                days.append(QVariantMap{{QStringLiteral("date"), day.date},
                                        {QStringLiteral("day"), day.day},
                                        {QStringLiteral("month"), day.month},
                                        {QStringLiteral("weekday"), day.weekday},
                                        {QStringLiteral("isInMonth"), day.isInMonth},
                                        {QStringLiteral("key"), dayKeyString(day.date, calendar)}});
            }
            weeks.append(QVariant(days));
        }
        weeks_ = weeks;
    }
    drawnMove_ = app_.writerMove();
    ++revision_;
    if (monthMoved) Q_EMIT monthChanged();
    Q_EMIT changed();
}

const std::vector<CalendarEvent>& MonthViewState::eventsOn(const QDateTime& day) {
    const qint64 key = day.toMSecsSinceEpoch();
    const auto found = days_.constFind(key);
    if (found != days_.constEnd()) return *found;
    readShown();
    if (!order_) order_.emplace(app_.calendar());
    return *days_.insert(key, eventsOnDay(day, shown_, spans_, app_.calendar(), *order_));
}

void MonthViewState::readShown() {
    if (shownRead_) return;
    shown_ = app_.shownEvents();
    spans_ = eventSpans(shown_);
    shownRead_ = true;
}

const CalendarEvent* MonthViewState::findEvent(const QString& eventID) {
    readShown();
    if (byID_.isEmpty() && !shown_.empty()) {
        byID_.reserve(static_cast<qsizetype>(shown_.size()));
        for (std::size_t i = 0; i < shown_.size(); ++i) byID_.insert(shown_[i].id, i);
    }
    const auto found = byID_.constFind(eventID);
    return found == byID_.constEnd() ? nullptr : &shown_[*found];
}

MonthKey MonthViewState::shownKey() const { return {layout_.year, layout_.month}; }

QVariantList MonthViewState::dayEvents(const QDateTime& day, int limit) {
    return eventMaps(day, limit, false);
}

QVariantList MonthViewState::dayListEvents(const QDateTime& day) {
    return eventMaps(day, -1, true);
}

QVariantList MonthViewState::eventMaps(const QDateTime& day, int limit, bool listTexts) {
    const Calendar calendar = app_.calendar();
    const ScheduleModel& schedule = app_.schedule();
    QVariantList list;
    for (const CalendarEvent& event : eventsOn(day)) {
        if (limit >= 0 && list.size() >= limit) break;
        const QString calendarTitle = schedule.calendarTitle(event.calendarID);
        QVariantMap map{{QStringLiteral("id"), event.id},
                        {QStringLiteral("title"), shownEventTitle(event.title)},
                        {QStringLiteral("isAllDay"), event.isAllDay},
                        {QStringLiteral("calendarID"), event.calendarID},
                        {QStringLiteral("label"), eventRowLabel(event, calendarTitle, calendar)},
                        {QStringLiteral("blockReason"), app_.moveBlockReason(event)}};
        if (listTexts) {
            map.insert(QStringLiteral("time"), dayListRowTime(event, day, calendar, uses24Hour()));
            map.insert(QStringLiteral("tooltip"), dayListRowTooltip(event, calendar));
            map.insert(QStringLiteral("listLabel"),
                       dayListRowLabel(event, calendarTitle, calendar));
        }
        list.append(map);
    }
    return list;
}

int MonthViewState::dayEventCount(const QDateTime& day) {
    return static_cast<int>(eventsOn(day).size());
}

bool MonthViewState::isToday(const QDateTime& day) const {
    const QDateTime today = app_.displayToday();
    return today.isValid() && day == today;
}

bool MonthViewState::isSelected(const QDateTime& day) const {
    const std::optional<QDateTime> selected = app_.selectedDate();
    return selected && *selected == day;
}

bool MonthViewState::isInRange(const QDateTime& day) const { return app_.isInMonthRange(day); }

bool MonthViewState::isDropTarget(const QDateTime& day) const {
    return MonthDragModel::isDropTarget(day, app_.writerMove(), app_.calendar());
}

QString MonthViewState::dayKey(const QDateTime& day) const {
    return dayKeyString(day, app_.calendar());
}

QVariantMap MonthViewState::palette(const QString& calendarID, bool dark) const {
    const std::optional<CalendarPalette> palette = app_.schedule().palette(calendarID);
    if (!palette) return {};
    const Appearance appearance = plainAppearance(dark);
    return {{QStringLiteral("dot"), palette->dot.resolve(appearance)},
            {QStringLiteral("fill"), palette->fill.resolve(appearance)},
            {QStringLiteral("text"), palette->text.resolve(appearance)},
            {QStringLiteral("legend"), palette->legendDot.resolve(appearance)}};
}

QString MonthViewState::dayNumberText(const QVariantMap& day) const {
    return velmoran::dayNumberText(dayOf(day));
}

QVariantMap MonthViewState::dayCell(const QVariantMap& day, int slotCount) {
    const MonthLayout::Day value = dayOf(day);
    const int count = dayEventCount(value.date);
    const bool today = isToday(value.date);
    const bool selected = isSelected(value.date);
    return {
        {QStringLiteral("count"), count},
        {QStringLiteral("events"), dayEvents(value.date, std::min(std::max(slotCount, 0), count))},
        {QStringLiteral("isSelected"), selected},
        {QStringLiteral("label"), velmoran::dayCellLabel(value, today, count, selected)},
        {QStringLiteral("value"), velmoran::dayCellValue(today, value.isInMonth)},
        {QStringLiteral("isToday"), today},
        {QStringLiteral("inRange"), isInRange(value.date)}};
}

QString MonthViewState::dayCellLabel(const QVariantMap& day, int count) const {
    const MonthLayout::Day value = dayOf(day);
    return velmoran::dayCellLabel(value, isToday(value.date), count, isSelected(value.date));
}

QString MonthViewState::dayCellValue(const QVariantMap& day) const {
    const MonthLayout::Day value = dayOf(day);
    return velmoran::dayCellValue(isToday(value.date), value.isInMonth);
}

QString MonthViewState::moreText(int hidden, int slotCount) const {
    return moreCountText(hidden, slotCount);
}

QString MonthViewState::moreLabel(const QString& text) const { return moreRowLabel(text); }

QString MonthViewState::weekdayName(int weekday) const { return velmoran::weekdayName(weekday); }

QString MonthViewState::weekdayLabel(int weekday) const { return weekdayColumnLabel(weekday); }

QString MonthViewState::eventTooltip(int blockReason) const {
    return eventRowTooltip(app_.monthDrag().originEventID().has_value(), blockReason);
}

int MonthViewState::eventSlots(double height) const {
    return monthEventSlots(height, static_cast<int>(layout_.weeks.size()));
}

QString MonthViewState::monthStyle() const {
    switch (app_.monthStyle()) {
        case MonthStyle::dotsList:
            return QStringLiteral("dotsList");
        case MonthStyle::density:
            return QStringLiteral("density");
        case MonthStyle::grid:
            break;
    }
    return QStringLiteral("grid");
}

bool MonthViewState::uses24Hour() const { return uses24HourClock(); }

bool MonthViewState::listIsCompact(const QString& style, double height) const {
    const int rows = std::max(static_cast<int>(layout_.weeks.size()), 1);
    return monthListIsCompact(styleOf(style), rows, height);
}

double MonthViewState::listCalendarHeight(const QString& style, bool compact) const {
    const int rows = std::max(static_cast<int>(layout_.weeks.size()), 1);
    return miniCalendarHeight(styleOf(style), rows, compact);
}

QVariantMap MonthViewState::miniRows(const QString& style, bool compact) const {
    const MiniCalendarRows rows = miniCalendarRows(styleOf(style), compact);
    return {{QStringLiteral("rowHeight"), rows.rowHeight},
            {QStringLiteral("rowSpacing"), rows.rowSpacing},
            {QStringLiteral("daySpacing"), rows.daySpacing}};
}

int MonthViewState::densityLevel(const QVariantMap& day, int count) const {
    return miniDensityLevel(dayOf(day).isInMonth, count);
}

double MonthViewState::densityOpacity(int level, bool dark, bool increasedContrast) const {
    return velmoran::densityOpacity(level, dark, increasedContrast);
}

QString MonthViewState::miniDayLabel(const QVariantMap& day, int count) const {
    const MonthLayout::Day value = dayOf(day);
    return velmoran::miniDayLabel(value, isToday(value.date), count, isFocusDay(value.date));
}

QString MonthViewState::dayListHeader(const QDateTime& day) const {
    return velmoran::dayListHeader(day, app_.calendar());
}

QVariantMap MonthViewState::picker() const {
    const std::optional<MonthPickerState> picker = app_.monthPicker();
    if (!picker) return {};
    QVariantList years;
    for (const int year : picker->yearPage()) years.append(year);
    return {{QStringLiteral("year"), picker->year},
            {QStringLiteral("focus"), picker->focus},
            {QStringLiteral("showsFocus"), picker->showsFocus},
            {QStringLiteral("showsYears"), picker->showsYears},
            {QStringLiteral("pageYears"), years},
            {QStringLiteral("yearText"), picker->yearButtonText()},
            {QStringLiteral("canPrevious"), picker->canStep(-1)},
            {QStringLiteral("canNext"), picker->canStep(1)}};
}

void MonthViewState::stepPicker(int by) {
    app_.stepMonthPicker(by);
    refresh();
}

void MonthViewState::toggleYears() {
    std::optional<MonthPickerState> picker = app_.monthPicker();
    if (!picker) return;
    picker->showsYears = !picker->showsYears;
    app_.setPicker(*picker);
    refresh();
}

void MonthViewState::chooseYear(int year) {
    std::optional<MonthPickerState> picker = app_.monthPicker();
    if (!picker || !picker->chooseYear(year)) return;
    app_.setPicker(*picker);
    refresh();
}

void MonthViewState::pickMonth(int month) {
    const std::optional<MonthPickerState> picker = app_.monthPicker();
    if (!picker) return;
    app_.pickMonth(picker->year, month);
    refresh();
}

void MonthViewState::closePicker(const QString& why) {
    app_.closeMonthPicker(why);
    refresh();
}

QVariantMap MonthViewState::pickerCell(int month) const {
    const std::optional<MonthPickerState> picker = app_.monthPicker();
    if (!picker) return {};
    const bool current = picker->year == picker->viewed.year && month == picker->viewed.month;
    const bool thisMonth = picker->year == picker->today.year && month == picker->today.month;
    return {{QStringLiteral("current"), current},
            {QStringLiteral("thisMonth"), thisMonth},
            {QStringLiteral("focused"), picker->showsFocus && month == picker->focus},
            {QStringLiteral("label"), QString::number(picker->year) + QStringLiteral("년 ") +
                                          QString::number(month) + u'월'},
            {QStringLiteral("value"), MonthPickerState::cellValue(current, thisMonth)}};
}

void MonthViewState::setVisibleSlots(int slotCount) { app_.monthDrag().visibleSlots = slotCount; }

void MonthViewState::dayClicked(const QDateTime& day, const QRectF& frame, bool doubleClick) {
    if (doubleClick) {
        app_.beginMonthQuickAdd(day, std::nullopt, frame);
    } else {
        app_.selectDate(day);
    }
    refresh();
}

void MonthViewState::selectDate(const QDateTime& day) {
    app_.selectDate(day);
    refresh();
}

void MonthViewState::openDayList(const QDateTime& day, const QRectF& anchor) {
    app_.openMonthDayList(day, anchor.isEmpty() ? std::nullopt : std::optional<QRectF>(anchor));
}

void MonthViewState::openEvent(const QString& eventID) {
    if (const CalendarEvent* event = findEvent(eventID)) app_.openEventDetail(*event);
}

QString MonthViewState::newToken() const { return QUuid::createUuid().toString(); }

void MonthViewState::reportCellFrame(const QString& token, const QRectF& frame) {
    app_.monthDrag().reportCellFrame(tokenOf(token), frame);
}

void MonthViewState::reportCell(const QString& token, const QDateTime& day) {
    app_.monthDrag().reportCell(tokenOf(token), {day, shownKey()});
}

void MonthViewState::removeCell(const QString& token) {
    app_.monthDrag().registry().removeCell(tokenOf(token));
}

void MonthViewState::reportRowFrame(const QString& token, const QRectF& frame) {
    app_.monthDrag().registry().setRowFrame(tokenOf(token), frame);
}

void MonthViewState::reportRow(const QString& token, const QString& eventID, const QDateTime& day) {
    if (const CalendarEvent* event = findEvent(eventID)) {
        app_.monthDrag().registry().setRow(tokenOf(token), {*event, day, shownKey()});
    }
}

void MonthViewState::removeRow(const QString& token) {
    app_.monthDrag().registry().removeRow(tokenOf(token));
}

void MonthViewState::reportMoreFrame(const QString& token, const QRectF& frame) {
    app_.monthDrag().registry().setMoreFrame(tokenOf(token), frame);
}

void MonthViewState::removeMore(const QString& token) {
    app_.monthDrag().registry().removeMore(tokenOf(token));
}

}  // namespace velmoran

namespace velmoran {

namespace {

// The writer's confirmation of a month move, while the month shows it.
struct MonthConfirm {
    MonthWriterMove move;
    MonthMoveAsk ask;
};
std::optional<MonthConfirm> monthConfirm(const MonthAppHooks& app) {
    std::optional<MonthWriterMove> move = app.writerMove();
    std::optional<MonthMoveAsk> ask = app.moveAsk();
    if (!move || !ask || !move->confirming || !move->onMonth || !move->target ||
        app.displayMode() != DisplayMode::month) {
        return std::nullopt;
    }
    return MonthConfirm{*move, *ask};
}

QString confirmSentence(const MonthConfirm& confirm, const Calendar& calendar) {
    const bool attendees = !confirm.ask.recurring || confirm.ask.withAttendees;
    return moveConfirmSentence(confirm.move.event.title, confirm.move.target->start, attendees,
                               calendar);
}

}  // namespace

QVariantMap MonthViewState::confirm() const {
    const std::optional<MonthConfirm> move = monthConfirm(app_);
    if (!move) return {};
    const QString body = confirmSentence(*move, app_.calendar());
    const MoveConfirm::Kind kind = move->ask.recurring
                                       ? MoveConfirm::Kind::recurring(move->ask.withAttendees)
                                       : MoveConfirm::Kind::attendees();
    QVariantList choices;
    for (const MoveConfirm::Choice choice : MoveConfirm::choices(kind, move->ask.futureBlocked)) {
        choices.append(static_cast<int>(choice));
    }
    const double width = QFontMetricsF(ThemeFonts::small.font()).horizontalAdvance(body);
    return {{QStringLiteral("kind"),
             move->ask.recurring ? QStringLiteral("recurring") : QStringLiteral("attendees")},
            {QStringLiteral("body"), body},
            {QStringLiteral("choices"), choices},
            {QStringLiteral("futureBlocked"), move->ask.futureBlocked},
            {QStringLiteral("futurePending"), move->ask.futurePending},
            {QStringLiteral("estimate"), moveConfirmCardEstimate(width, move->ask.recurring)}};
}

QPointF MonthViewState::confirmOrigin(const QRectF& container, double height) const {
    const std::optional<MonthConfirm> move = monthConfirm(app_);
    if (!move) return container.center();
    const Calendar calendar = app_.calendar();
    if (height <= 0) height = confirm().value(QStringLiteral("estimate")).toDouble();
    const MonthDragModel& drag = app_.monthDrag();
    std::optional<QRectF> anchor =
        drag.registry().cellFrame(calendar.startOfDay(move->move.target->start), shownKey());
    if (!anchor && drag.floating()) anchor = QRectF(drag.floating()->origin, drag.floating()->size);
    if (!anchor) anchor = QRectF(container.center(), QSizeF());
    return confirmCardOrigin(*anchor, container, 196, height);
}

void MonthViewState::answerConfirm(int choice) { app_.answerMoveConfirm(choice); }

void MonthViewState::openConfirmCalendarApp() {
    if (const std::optional<MonthConfirm> move = monthConfirm(app_)) {
        app_.openCalendarApp(move->move.event.start, QStringLiteral("moveConfirm"));
    }
}

QVariantMap MonthViewState::quickAdd() const {
    const std::optional<QRectF> cell = app_.monthQuickAddCell();
    if (!cell) return {};
    return {{QStringLiteral("cell"), *cell}};
}

QPointF MonthViewState::quickAddOrigin(const QRectF& cell, const QRectF& grid, const QRectF& inner,
                                       const QSizeF& size) const {
    return monthQuickAddOrigin(cell, grid, inner, size);
}

}  // namespace velmoran
