/*
 * Turns the calendar's state into what the month views draw, and their clicks and picker choices
 * into requests to MonthActions. Change signals lead to refresh(), at once or gathered into the
 * next event loop turn. A refresh takes the shown month and the writer's move, brings the event
 * index up to date, builds the days from it, and last compares each record with the copy the views
 * last heard of. That order matters, because the days read the index and the drawn move, and the
 * day list reads the index. Event rows, day texts and the day list are kept between refreshes and
 * remade when what they were made from changes.
 */
#include "views/month/MonthViewState.h"

#include <algorithm>

#include "calendar/AccessState.h"
#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"
#include "foundation/NextTurn.h"
#include "foundation/TimeStyle.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/DayListText.h"
#include "layout/MonthDragModel.h"
#include "views/month/MonthViewRules.h"

namespace velmoran {
namespace {

// The most event lines a grid cell has room for (see monthEventSlots).
constexpr std::size_t maxEventSlots = 3;

// Takes a model day back to the layout's form, which the label rules accept.
MonthLayout::Day layoutDay(const MonthDaysModel::Day& day) {
    return {day.date, day.day, day.month, day.weekday, day.isInMonth};
}

// Whether `day`'s texts say what `before`'s did: the same day, count and marks.
bool sameTexts(const MonthDaysModel::Day& day, const MonthDaysModel::Day& before) {
    // Both isSelected and isFocusDay count, because the grid's label speaks the first and the mini
    // calendar's label the second. The event titles are left out, since the texts give just their
    // number.
    return day.date == before.date && day.isInMonth == before.isInMonth &&
           day.count == before.count && day.isToday == before.isToday &&
           day.isSelected == before.isSelected && day.isFocusDay == before.isFocusDay;
}

// Whether the two colours resolve alike in every appearance.
bool sameColor(const DynamicColor& a, const DynamicColor& b) {
    // Four appearances, each with and without contrast, make up to eight comparisons per colour;
    // the first difference ends them.
    for (const AppearanceName name :
         {AppearanceName::light, AppearanceName::dark, AppearanceName::highContrastLight,
          AppearanceName::highContrastDark}) {
        for (const bool contrast : {false, true}) {
            if (a.resolve({name, contrast}) != b.resolve({name, contrast})) return false;
        }
    }
    return true;
}

// Compares entry by entry in iteration order, the calendar's key included. Palettes of different
// sizes are unequal, so an added or removed calendar counts as a change.
bool samePalettes(const ScheduleModel::Palettes& a, const ScheduleModel::Palettes& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        const CalendarPalette& p = x.second;
        const CalendarPalette& q = y.second;
        return x.first == y.first && sameColor(p.dot, q.dot) &&
               sameColor(p.legendDot, q.legendDot) && sameColor(p.fill, q.fill) &&
               sameColor(p.text, q.text);
    });
}

}  // namespace

// The registry is handed *this during construction; frames_ is declared last, so the other members
// already exist by then. inputEmpty_ starts from the line's present text, so the first textChanged
// is judged against a real value.
MonthViewState::MonthViewState(const MonthSources& reads, MonthActions& actions, QObject* parent)
    : AppViewState(parent),
      reads_(reads),
      actions_(actions),
      inputEmpty_(reads.input.text().isEmpty()),
      frames_(*this, reads.drag) {
    readPalettes();
    begin();
}

// Signals that can arrive in bursts go through refreshSoon. Authorization and the drag's origin
// and range refresh at once, while the floating copy and the strips skip the refresh and just
// notify, as their records are read afresh.
void MonthViewState::follow() {
    keep(connect(&reads_.display, &MonthDisplay::displayChanged, this,
                 &MonthViewState::refreshSoon));
    keep(connect(&reads_.writing, &MonthWriting::writingChanged, this,
                 &MonthViewState::refreshSoon));
    keep(
        connect(&reads_.open, &MonthSurroundings::openChanged, this, &MonthViewState::refreshSoon));
    keep(connect(&reads_.focus, &MonthFocus::focusChanged, this, &MonthViewState::refreshSoon));
    // The focus ring shows only over an empty line; nothing else of the month follows it.
    keep(connect(reads_.input.field(), &InputField::textChanged, this, [this] {
        // Typing matters here just when the line turns empty or stops being empty: from "a" to
        // "ab" returns early, from "a" to "" reads the ring again.
        const bool empty = reads_.input.text().isEmpty();
        if (empty == inputEmpty_) return;
        inputEmpty_ = empty;
        readFocusRing();
    }));
    ScheduleModel& schedule = reads_.schedule;
    keep(connect(&schedule, &ScheduleModel::eventsChanged, this, &MonthViewState::refreshSoon));
    keep(connect(&schedule, &ScheduleModel::calendarsChanged, this, [this] {
        // The rows name their calendars and say whether they can move.
        rows_.clear();
        // The day list decides whether to keep its rows by comparing events, and a renamed
        // calendar leaves those equal, so it has to be told.
        dayListDirty_ = true;
        refreshSoon();
    }));
    // The day and row records carry no colours, so new palettes need no refresh of the days.
    keep(connect(&schedule, &ScheduleModel::palettesChanged, this, &MonthViewState::readPalettes));
    keep(connect(&schedule, &ScheduleModel::loadFailedChanged, this, &MonthViewState::refreshSoon));
    keep(connect(&reads_.access, &AccessState::authorizationChanged, this,
                 &MonthViewState::refresh));
    MonthDragModel& drag = reads_.drag;
    keep(connect(&drag, &MonthDragModel::originEventIDChanged, this, &MonthViewState::refresh));
    keep(connect(&drag, &MonthDragModel::rangeChanged, this, &MonthViewState::refresh));
    keep(connect(&drag, &MonthDragModel::floatingChanged, this, &MonthViewState::floatingChanged));
    // The list holds member pointers, so each signal in it must have the same signature for the
    // loop to compile.
    for (const auto changed :
         {&MonthDragModel::edgeChanged, &MonthDragModel::pointerOnLeftChanged,
          &MonthDragModel::gridFrameChanged, &MonthDragModel::inputBottomChanged,
          &MonthDragModel::panelSizeChanged}) {
        keep(connect(&drag, changed, this, &MonthViewState::stripsChanged));
    }
    // The strips' labels name the months beside the shown one.
    keep(connect(this, &MonthViewState::monthChanged, this, &MonthViewState::stripsChanged));
}

QList<int> MonthViewState::weekdayOrder() const {
    return {layout_.weekdayOrder.begin(), layout_.weekdayOrder.end()};
}

void MonthViewState::openPrivacySettings() { actions_.openCalendarPrivacySettings(); }

void MonthViewState::retryLoad() { actions_.reloadSchedule(QStringLiteral("retry")); }

void MonthViewState::refreshSoon() {
    // A reload changes events, calendars and palettes one after another: the views follow
    // once, after the last. Until then they read the events they were indexed from, which
    // the index keeps alive.
    if (refreshPending_) return;
    // Set before queuing, so ten signals in one turn lead to one queued refresh.
    refreshPending_ = true;
    onNextTurn(this, [this] { refresh(); });
}

void MonthViewState::refresh() {
    // Cleared first, so that a change signalled while this refresh runs can queue another one.
    refreshPending_ = false;
    const MonthLayout& shown = reads_.display.shownMonth();
    // laidOut_ makes the first pass count as a moved month even if the shown month equals the
    // default layout_. readShown relies on this to build its first index.
    const bool monthMoved = !laidOut_ || shown != layout_;
    if (monthMoved) {
        layout_ = shown;
        laidOut_ = true;
    }
    // Taken before the days are built, because shownDays marks the drop targets from drawnMove_.
    drawnMove_ = reads_.writing.writerMove();
    readShown(monthMoved);
    // The rows are replaced before monthChanged, so a view that reads weekCount on the signal
    // finds the days that belong to it.
    days_.update(shownDays());
    if (monthMoved) Q_EMIT monthChanged();
    readRecords();
}

// Tries the cheapest way first: the same list object, then an equal list, then a list the index
// can adopt, and last a new index. A moved month goes straight to the last, since the index is
// built for particular days.
void MonthViewState::readShown(bool monthMoved) {
    SharedEvents events = reads_.writing.shownEvents();
    if (!monthMoved && events == index_.events()) return;
    // Dereferencing the index's list relies on an index having been built, which the first pass
    // ensures by coming with monthMoved true.
    if (!monthMoved && *events == *index_.events()) {
        // Equal contents under a new pointer: the index takes the new list, and the rows made from
        // the old one still hold.
        index_.share(std::move(events));
        return;
    }
    // A reload that changed what some events say keeps the other events' rows.
    if (const auto changed = monthMoved ? std::nullopt : index_.adopt(events)) {
        // Just the rows of the changed events go; gridRow makes them again when a day next asks.
        for (const std::uint32_t i : *changed) rows_.remove(i);
        return;
    }
    std::vector<QDateTime> days;
    for (const auto& week : layout_.weeks) {
        for (const MonthLayout::Day& day : week) days.push_back(day.date);
    }
    // The list is moved from here, so nothing below may use `events`.
    index_ = MonthDayIndex(std::move(events), days, reads_.display.calendar());
    // Rows are keyed by event index, and a number may mean a different event in the new index.
    // Keeping them would show one event's title on another's line.
    rows_.clear();
}

// An event that spans several days shares one row, made for the first day that asks. That works
// because eventRow uses `day` just for the list texts, which are not asked for here.
const MonthEventRow& MonthViewState::gridRow(std::uint32_t index, const QDateTime& day,
                                             const Calendar& calendar) {
    auto found = rows_.find(index);
    if (found == rows_.end())
        found = rows_.insert(index, eventRow(index_.event(index), day, calendar, false));
    // The reference points into rows_, and a later insert can move the entries, so callers must
    // copy the row before asking for another.
    return *found;
}

// Builds the days in layout order, week by week, reusing texts from the model's present rows.
// `before` refers into days_, so the model must not be updated until this has returned; refresh()
// does so afterwards.
std::vector<MonthDaysModel::Day> MonthViewState::shownDays() {
    const Calendar calendar = reads_.display.calendar();
    const QDateTime today = reads_.display.displayToday();
    const std::optional<QDateTime> selected = reads_.display.selectedDate();
    const QDateTime focus = reads_.display.selectDay();
    const std::vector<MonthDaysModel::Day>& before = days_.days();
    std::vector<MonthDaysModel::Day> days;
    days.reserve(before.size());
    for (const auto& week : layout_.weeks) {
        for (const MonthLayout::Day& shown : week) {
            const std::size_t row = days.size();
            // Pairs a day with the row at the same position. On the first pass there are no rows
            // and this is null; after a month change the dates at a position usually differ, and
            // then nothing is reused.
            const MonthDaysModel::Day* old = row < before.size() ? &before[row] : nullptr;
            MonthDaysModel::Day& day = days.emplace_back();
            day.date = shown.date;
            // A key depends on the date, so it is kept while the date at this position stays the
            // same.
            day.key =
                old && old->date == shown.date ? old->key : dayKeyString(shown.date, calendar);
            day.day = shown.day;
            day.month = shown.month;
            day.weekday = shown.weekday;
            day.isInMonth = shown.isInMonth;
            const std::span<const std::uint32_t> listed = index_.on(shown.date);
            day.count = static_cast<int>(listed.size());
            // The count covers all the day's events but rows are made for three at most: a day
            // with 5 events has count 5 and 3 rows, a day with 2 has 2 of each.
            for (const std::uint32_t i : listed.first(std::min(listed.size(), maxEventSlots))) {
                // A copy, because the cached row keeps the block reason it was made with, while
                // the writer's answer is asked for again at each refresh.
                MonthEventRow event = gridRow(i, shown.date, calendar);
                event.blockReason = reads_.writing.moveBlockReason(index_.event(i));
                day.shown.push_back(std::move(event));
            }
            day.isToday = today.isValid() && shown.date == today;
            day.isSelected = selected && *selected == shown.date;
            day.isFocusDay = shown.date == focus;
            day.inRange = isInMonthRange(reads_, shown.date);
            day.isDropTarget = MonthDragModel::isDropTarget(shown.date, drawnMove_, calendar);
            day.densityLevel = miniDensityLevel(day.isInMonth, day.count);
            // Has to come after the count and the marks are set, since it compares them with the
            // old day's and writes them into the texts.
            writeTexts(day, old);
        }
    }
    return days;
}

// When the selection moves from the 7th to the 8th, those two days get new texts and the others,
// if otherwise unchanged, keep theirs.
void MonthViewState::writeTexts(MonthDaysModel::Day& day, const MonthDaysModel::Day* before) {
    if (before && sameTexts(day, *before)) {
        day.label = before->label;
        day.value = before->value;
        day.miniLabel = before->miniLabel;
        return;
    }
    const MonthLayout::Day shown = layoutDay(day);
    day.label = dayCellLabel(shown, day.isToday, day.count, day.isSelected);
    day.value = dayCellValue(day.isToday, day.isInMonth);
    // The mini calendar speaks the focus day as selected, which can be set when selectedDate() is
    // empty; the grid's label uses isSelected.
    day.miniLabel = miniDayLabel(shown, day.isToday, day.count, day.isFocusDay);
}

// The grid and the day list share this. `listTexts` adds the time, tooltip and list label, which
// the grid's rows leave empty and so do not pay for.
MonthEventRow MonthViewState::eventRow(const CalendarEvent& event, const QDateTime& day,
                                       const Calendar& calendar, bool listTexts) const {
    const QString calendarTitle = reads_.schedule.calendarTitle(event.calendarID);
    MonthEventRow row;
    row.id = event.id;
    row.title = shownEventTitle(event.title);
    row.isAllDay = event.isAllDay;
    row.calendarID = event.calendarID;
    row.label = eventRowLabel(event, calendarTitle, calendar);
    row.blockReason = reads_.writing.moveBlockReason(event);
    if (listTexts) {
        row.time = dayListRowTime(event, day, calendar, uses24Hour());
        row.tooltip = dayListRowTooltip(event, calendar);
        row.listLabel = dayListRowLabel(event, calendarTitle, calendar);
    }
    return row;
}

// Compares the events by value and in order, not by index, because a new index may number the same
// events differently. A different number of events is a difference too.
bool MonthViewState::listsSameEvents(const QDateTime& focus) {
    const std::span<const std::uint32_t> listed = index_.on(focus);
    return std::equal(
        listed.begin(), listed.end(), dayListEvents_.begin(), dayListEvents_.end(),
        [this](std::uint32_t i, const CalendarEvent& event) { return index_.event(i) == event; });
}

MonthDayListRecord MonthViewState::readDayList() {
    const QDateTime focus = reads_.display.selectDay();
    const QDateTime today = reads_.display.displayToday();
    // All three must hold: no calendar or style change since, the same day, and equal events.
    // Otherwise the rows are made again.
    if (!dayListDirty_ && focus == dayListDay_ && listsSameEvents(focus)) {
        MonthDayListRecord list = dayList_;
        // Today can change while the day and its events stay the same, so this mark is set anew
        // even on the kept list.
        list.isToday = today.isValid() && focus == today;
        return list;
    }
    dayListDirty_ = false;
    dayListDay_ = focus;
    dayListEvents_.clear();
    // Copies, so the next comparison still has the old events after the index has moved on to a
    // new list.
    for (const std::uint32_t i : index_.on(focus)) dayListEvents_.push_back(index_.event(i));
    MonthDayListRecord list;
    // Read once: each reading checks the system's time zone.
    const Calendar calendar = reads_.display.calendar();
    list.key = dayKeyString(focus, calendar);
    list.header = dayListHeader(focus, calendar);
    list.isToday = today.isValid() && focus == today;
    for (const std::uint32_t i : index_.on(focus))
        list.events.append(QVariant::fromValue(eventRow(index_.event(i), focus, calendar, true)));
    return list;
}

// Each member here holds what the views last heard; assignIfChanged compares it with a fresh
// reading and signals a difference. Getters that read afresh may therefore be ahead of the signal
// until the next refresh.
void MonthViewState::readRecords() {
    assignIfChanged(this, originEventID_, originEventID(), &MonthViewState::originEventIDChanged);
    readFocusRing();
    assignIfChanged(this, accessCard_, accessCard(), &MonthViewState::accessCardChanged);
    // Only the list styles show the day's list; under the grid it is made when it shows.
    if (reads_.display.monthStyle() != MonthStyle::grid) {
        assignIfChanged(this, dayList_, readDayList(), &MonthViewState::dayListChanged);
    } else {
        // Marks the list for remaking when a list style returns and drops the event copies.
        // dayList_ itself keeps its last contents meanwhile.
        dayListDirty_ = true;
        dayListEvents_.clear();
    }
    assignIfChanged(this, monthStyle_, monthStyle(), &MonthViewState::monthStyleChanged);
    assignIfChanged(this, listRow_, listRow(), &MonthViewState::listRowChanged);
    assignIfChanged(this, picker_, picker(), &MonthViewState::pickerChanged);
    assignIfChanged(this, confirm_, confirm(), &MonthViewState::confirmChanged);
    assignIfChanged(this, quickAdd_, quickAdd(), &MonthViewState::quickAddChanged);
}

QString MonthViewState::originEventID() const {
    return reads_.drag.originEventID().value_or(QString());
}

void MonthViewState::readFocusRing() {
    assignIfChanged(this, showsFocusRing_, showsFocusRing(),
                    &MonthViewState::showsFocusRingChanged);
}

bool MonthViewState::showsFocusRing() const {
    return MonthKeyNav(reads_, actions_).showsMonthKeyFocusRing();
}

MonthQuickAddRecord MonthViewState::quickAdd() const {
    const std::optional<QRectF> cell = reads_.open.monthQuickAddCell();
    return {cell.has_value(), cell.value_or(QRectF())};
}

MonthAccessCardRecord MonthViewState::accessCard() const {
    // The namespace is needed: inside the class, plain accessCard names the member function and
    // hides the free one.
    const std::optional<AccessState::Card> card =
        velmoran::accessCard(reads_.access.authorization(), reads_.schedule.loadFailed());
    if (!card) return {};
    const PermissionCardTexts texts = permissionCardTexts(*card, appDisplayName());
    return {.shown = true,
            .title = texts.title,
            .body = texts.body,
            .button = texts.button,
            .step = texts.step};
}

void MonthViewState::readPalettes() {
    // A reload assigns the colours again; every event row reads them, so equal ones are kept.
    const ScheduleModel::Palettes& palettes = reads_.schedule.palettes();
    // Nothing is held before the first read, so that one always stores the palettes and signals.
    if (palettes_.palettes && samePalettes(*palettes_.palettes, palettes)) return;
    // A new shared copy instead of a change in place: a value handed out earlier by palettes()
    // keeps the colours it was given.
    palettes_.palettes = std::make_shared<const MonthCalendarColors::Palettes>(palettes);
    Q_EMIT palettesChanged();
}

// Looks among the shown days first and otherwise reads the key as an ISO date, so "2025-03-07"
// also works for a day outside the shown weeks.
QDateTime MonthViewState::dateOf(const QString& dayKey) const {
    if (const int row = days_.rowOf(dayKey); row >= 0)
        return days_.days()[static_cast<std::size_t>(row)].date;
    return reads_.display.calendar().startOfDay(QDate::fromString(dayKey, Qt::ISODate));
}

MonthKey MonthViewState::shownKey() const { return {layout_.year, layout_.month}; }

int MonthViewState::monthStyle() const {
    return static_cast<int>(monthStyleKind(reads_.display.monthStyle()));
}

bool MonthViewState::uses24Hour() const { return uses24HourClock(); }

MonthPickerRecord MonthViewState::picker() const {
    const std::optional<MonthPickerState> picker = reads_.open.monthPicker();
    if (!picker) return {};
    // Filled by position, so the order must match the record's fields. The two empty lists, the
    // page's years and the month cells, are filled below.
    MonthPickerRecord record{true,
                             picker->year,
                             picker->focus,
                             picker->showsFocus,
                             picker->showsYears,
                             {},
                             picker->yearButtonText(),
                             picker->canStep(-1),
                             picker->canStep(1),
                             {}};
    for (const int year : picker->yearPage()) record.pageYears.append(year);
    for (int month = 1; month <= 12; ++month) {
        // The year has to match as well: with March 2025 viewed and the picker turned to 2026, no
        // cell is marked as current.
        const bool current = picker->year == picker->viewed.year && month == picker->viewed.month;
        const bool thisMonth = picker->year == picker->today.year && month == picker->today.month;
        record.cells.append(QVariant::fromValue(MonthPickerCell{
            current, thisMonth, picker->showsFocus && month == picker->focus,
            QString::number(picker->year) + QStringLiteral("년 ") + QString::number(month) + u'월',
            MonthPickerState::cellValue(current, thisMonth)}));
    }
    return record;
}

// Like the other picker operations, refreshes at once after the action, so the views hear of the
// result within the same call.
void MonthViewState::stepPicker(int by) {
    actions_.stepMonthPicker(by);
    refresh();
}

void MonthViewState::toggleYears() {
    // A copy of the picker's state; the change takes effect when setPicker hands it back.
    std::optional<MonthPickerState> picker = reads_.open.monthPicker();
    if (!picker) return;
    picker->showsYears = !picker->showsYears;
    actions_.setPicker(*picker);
    refresh();
}

void MonthViewState::chooseYear(int year) {
    std::optional<MonthPickerState> picker = reads_.open.monthPicker();
    // A year the picker refuses ends here, with nothing handed back and no refresh.
    if (!picker || !picker->chooseYear(year)) return;
    actions_.setPicker(*picker);
    refresh();
}

void MonthViewState::pickMonth(int month) {
    const std::optional<MonthPickerState> picker = reads_.open.monthPicker();
    if (!picker) return;
    actions_.pickMonth(picker->year, month);
    refresh();
}

void MonthViewState::closePicker(const QString& why) {
    actions_.closeMonthPicker(why);
    refresh();
}

// Goes straight into the drag model without a refresh, as the days are built with up to three rows
// whatever the number of visible slots.
void MonthViewState::setVisibleSlots(int slotCount) { reads_.drag.visibleSlots = slotCount; }

void MonthViewState::dayClicked(const QString& dayKey, const QRectF& frame, bool doubleClick) {
    const QDateTime day = dateOf(dayKey);
    if (doubleClick) {
        actions_.beginMonthQuickAdd(day, std::nullopt, frame);
    } else {
        actions_.selectDate(day);
    }
    refresh();
}

void MonthViewState::selectDate(const QString& dayKey) {
    actions_.selectDate(dateOf(dayKey));
    refresh();
}

void MonthViewState::openDayList(const QString& dayKey, const QRectF& anchor) {
    // A rectangle without width or height counts as empty and is passed on as no anchor.
    actions_.openMonthDayList(dateOf(dayKey),
                              anchor.isEmpty() ? std::nullopt : std::optional<QRectF>(anchor));
}

void MonthViewState::openEvent(const QString& eventID) {
    // An id the index does not find is ignored, for instance when the event left the shown days
    // before the click arrived.
    if (const CalendarEvent* event = index_.find(eventID)) actions_.openEventDetail(*event);
}

// Use the result at once: a later refresh may replace the index it was found in.
const CalendarEvent* MonthViewState::shownEvent(const QString& eventID, const QDateTime& day) {
    return index_.find(eventID, day);
}

}  // namespace velmoran
