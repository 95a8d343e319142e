#include "app/PanelNavigation.h"

#include <QPointer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthKeyNav.h"
#include "layout/SpokenTitle.h"
#include "writing/EventWriter.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

namespace {

QString modeText(DisplayMode mode) {
    return mode == DisplayMode::week ? QStringLiteral("week") : QStringLiteral("month");
}

QString monthText(const MonthKey& key) {
    return QStringLiteral("%1-%2")
        .arg(key.year, 4, 10, QLatin1Char('0'))
        .arg(key.month, 2, 10, QLatin1Char('0'));
}

QString directionText(const NavigationTarget& target) {
    if (std::holds_alternative<MonthKey>(target.value)) return QStringLiteral("jump");
    if (std::holds_alternative<NavigationTarget::Today>(target.value)) {
        return QStringLiteral("today");
    }
    return std::get<NavigationTarget::Shift>(target.value).count < 1 ? QStringLiteral("prev")
                                                                     : QStringLiteral("next");
}

int monthIndex(const MonthKey& key) { return key.year * 12 + key.month; }

bool yearInPickerRange(int year) {
    return year >= MonthPickerState::firstYear && year <= MonthPickerState::lastYear;
}

QString pickerReasonText(PanelNavigation::PickerCloseReason why) {
    switch (why) {
        case PanelNavigation::PickerCloseReason::pick:
            return QStringLiteral("pick");
        case PanelNavigation::PickerCloseReason::esc:
            return QStringLiteral("esc");
        case PanelNavigation::PickerCloseReason::outside:
            return QStringLiteral("outside");
        case PanelNavigation::PickerCloseReason::type:
            return QStringLiteral("type");
        case PanelNavigation::PickerCloseReason::today:
            return QStringLiteral("today");
        case PanelNavigation::PickerCloseReason::other:
            break;
    }
    return QStringLiteral("other");
}

QString legendReasonText(PanelNavigation::LegendCloseReason why) {
    switch (why) {
        case PanelNavigation::LegendCloseReason::outside:
            return QStringLiteral("outside");
        case PanelNavigation::LegendCloseReason::esc:
            return QStringLiteral("esc");
        case PanelNavigation::LegendCloseReason::button:
            return QStringLiteral("button");
        case PanelNavigation::LegendCloseReason::type:
            return QStringLiteral("type");
        case PanelNavigation::LegendCloseReason::other:
            break;
    }
    return QStringLiteral("other");
}

}  // namespace

PanelNavigation::PanelNavigation(AppState& app, QObject* parent) : QObject(parent), app_(app) {}

// ---- month and week navigation ----

bool PanelNavigation::handleNavigationKey(const NavigationTarget& target, const QString& via,
                                          bool fromDrag, bool force) {
    DisplayState& display = app_.display();
    const bool changes = display.wouldChange(target, app_.clock().now());
    if (!changes && !force) return false;
    if (!fromDrag && !clearForNavigation(target, via, force)) return false;
    if (via != u"key") setMonthKeyFocus(false);
    beginMonthChange(via);
    const MonthKey before = display.visibleMonthKey();
    display.show(target, app_.clock().now());
    slideIfMoved(changes, fromDrag, before);
    app_.reloadSchedule(via);
    if (changes) journalNavigation(target, via);
    return true;
}

bool PanelNavigation::clearForNavigation(const NavigationTarget& target, const QString& via,
                                         bool force) {
    if (app_.quickAdd().quickAddHasInput()) return false;
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, target, via, force] {
        if (self) self->handleNavigationKey(target, via, false, force);
    };
    if (!app_.cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate, retry))
        return false;
    app_.panelInput().dismissResultLine();
    app_.writer().cancel();
    return true;
}

void PanelNavigation::slideIfMoved(bool changes, bool fromDrag, const MonthKey& before) {
    const DisplayState& display = app_.display();
    const MonthKey after = display.visibleMonthKey();
    const WindowRequests& motion = app_.windowRequests();
    const bool slides = changes && display.mode() == DisplayMode::month && !fromDrag &&
                        !(motion.reduceMotion && motion.reduceMotion()) && !(after == before);
    if (!slides) {
        setMonthTransition(std::nullopt);
        return;
    }
    ++monthTransitionCount_;
    lastMonthSlide_ = MonthTransition{monthIndex(before) >= monthIndex(after)
                                          ? MonthTransition::Direction::previous
                                          : MonthTransition::Direction::next,
                                      monthTransitionCount_};
    setMonthTransition(lastMonthSlide_);
}

void PanelNavigation::journalNavigation(const NavigationTarget& target, const QString& via) {
    const DisplayState& display = app_.display();
    const Calendar calendar = display.calendar();
    if (display.mode() == DisplayMode::week) {
        app_.journal(
            {{QStringLiteral("t"), QStringLiteral("week.navigate")},
             {QStringLiteral("via"), via},
             {QStringLiteral("weekStart"), dayKeyString(display.week().days[0], calendar)}});
        app_.monthLink().announceNavigation(spokenTitle(display.week(), calendar));
    } else {
        app_.journal({{QStringLiteral("t"), QStringLiteral("month.navigate")},
                      {QStringLiteral("via"), via},
                      {QStringLiteral("direction"), directionText(target)},
                      {QStringLiteral("month"), monthText(display.visibleMonthKey())}});
        app_.monthLink().announceNavigation(spokenTitle(display.month()));
    }
}

void PanelNavigation::setMonthTransition(std::optional<MonthTransition> transition) {
    assignIfChanged(this, monthTransition_, std::move(transition),
                    &PanelNavigation::monthTransitionChanged);
}

void PanelNavigation::openSettings(const QString& via) {
    settingsReturnMonth.reset();
    if (app_.isPanelVisible() && app_.display().mode() == DisplayMode::month) {
        settingsReturnMonth = app_.display().visibleMonthKey();
    }
    app_.requestClosePanel(QStringLiteral("openSettings"));
    app_.closeSpotlight(QStringLiteral("openSettings"));
    if (app_.windowRequests().openSettings) app_.windowRequests().openSettings(via);
}

void PanelNavigation::returnToSettingsMonth() {
    const std::optional<MonthKey> month = settingsReturnMonth;
    settingsReturnMonth.reset();
    DisplayState& display = app_.display();
    if (!month || display.mode() != DisplayMode::month || display.visibleMonthKey() == *month) {
        return;
    }
    display.show(NavigationTarget::month(*month), app_.clock().now());
    app_.reloadSchedule(QStringLiteral("settingsReturn"));
}

// ---- view mode and selection ----

void PanelNavigation::setViewMode(DisplayMode mode) {
    if (app_.quickAdd().quickAddHasInput()) return;
    const bool same = mode == app_.display().mode();
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, mode] {
        if (self) self->setViewMode(mode);
    };
    if (!app_.cards().dismissDayListAndDetail(
            same ? DetailModel::CloseReason::outside : DetailModel::CloseReason::navigate, retry)) {
        return;
    }
    app_.panelInput().dismissResultLine();
    app_.writer().cancel();
    if (same) return;
    const QString text = modeText(mode);
    beginMonthChange(QStringLiteral("mode-") + text);
    app_.display().setMode(mode);
    app_.preferences().defaults().setString(PreferenceKey::viewMode, text);
    app_.journal(
        {{QStringLiteral("t"), QStringLiteral("viewMode")}, {QStringLiteral("mode"), text}});
    app_.reloadSchedule(QStringLiteral("mode"));
}

void PanelNavigation::selectDate(const QDateTime& day) {
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, day] {
        if (self) self->selectDate(day);
    };
    if (!app_.cards().dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    if (app_.quickAdd().quickAddHasInput()) return;
    app_.panelInput().dismissResultLine();
    app_.writer().cancel();
    if (!app_.quickAdd().savingMonthQuickAdd()) app_.quickAdd().closeMonthQuickAdd();
    app_.panelInput().hidePreview();
    DisplayState& display = app_.display();
    if (display.selectedDate() != std::optional<QDateTime>(day)) setMonthListRow(std::nullopt);
    const Calendar calendar = display.calendar();
    display.setSelectedDate(calendar.startOfDay(day));
    if (display.mode() == DisplayMode::month) setMonthKeyFocus(true);
    app_.journal({{QStringLiteral("t"), QStringLiteral("select")},
                  {QStringLiteral("date"), dayKeyString(day, calendar)}});
}

void PanelNavigation::setMonthKeyFocus(bool focused) {
    assignIfChanged(this, monthKeyFocus_, focused, &PanelNavigation::monthKeyFocusChanged);
    clearMonthListRow();
}

void PanelNavigation::setMonthListRow(std::optional<int> row) {
    assignIfChanged(this, monthListRow_, row, &PanelNavigation::monthListRowChanged);
}

void PanelNavigation::clearMonthListRow() {
    if (!monthKeyFocus_) setMonthListRow(std::nullopt);
}

// ---- the month-change measurement ----
// The intervals go to the debug log as begin and end lines.

void PanelNavigation::beginMonthChange(const QString& reason) {
    if (monthChange_) {
        Log::calendar().debug(
            QStringLiteral("signpost end monthChange reason=%1").arg(monthChange_->reason));
    }
    Log::calendar().debug(QStringLiteral("signpost begin monthChange reason=%1").arg(reason));
    monthChange_ = MonthChange{app_.viewScheduler().now(), reason};
}

void PanelNavigation::monthChangeRendered() {
    const ScheduleModel& schedule = app_.schedule();
    if (!monthChange_ || schedule.isLoading()) return;
    const MonthChange change = *monthChange_;
    monthChange_.reset();
    Log::calendar().debug(QStringLiteral("signpost end monthChange reason=%1").arg(change.reason));
    const qint64 ms = (app_.viewScheduler().now() - change.start).count();
    Log::calendar().log(QStringLiteral("month change rendered reason=%1 ms=%2 month=%3 events=%4")
                            .arg(change.reason, QString::number(ms), app_.display().visibleID(),
                                 QString::number(schedule.events().size())));
}

// ---- the panel's navigation keys and wheel ----

bool PanelNavigation::isDragActive() const {
    return app_.reloads().writerDragging() || app_.monthDrag().range();
}

bool PanelNavigation::hasOpenOverlay() const {
    const InputSession& input = app_.panelInput();
    return picker_ || legendOpen_ || app_.monthDrag().range() || app_.detail().isActive() ||
           app_.cards().dayList() || app_.quickAdd().monthQuickAdd().has_value() ||
           !app_.writer().phase().isIdle() || input.visiblePreview() || input.completion() ||
           input.previewSuppressed() || app_.reloads().accessCard();
}

PanelNavigation::NavigationBlockers PanelNavigation::navigationBlockers() const {
    const std::optional<DetailModel::Card>& card = app_.detail().card();
    const EventWriter::Phase& phase = app_.writer().phase();
    return {
        picker_.has_value(),
        isDragActive(),
        phase.pendingConfirm() != nullptr,
        card && card->confirm && *card->confirm != DetailModel::Confirm::discard,
        app_.quickAdd().monthQuickAdd().has_value() || phase.editingDraft() != nullptr,
    };
}

bool PanelNavigation::handleNavigationShortcut(AppShortcut shortcut) {
    const NavigationBlockers blockers = navigationBlockers();
    if (blockers.pickerOpen) {
        if (shortcut == AppShortcut::today) {
            closeMonthPicker(PickerCloseReason::today);
            handleNavigationKey(NavigationTarget::today(), QStringLiteral("key"), false, false);
        } else {
            MonthPickerState picker = *picker_;
            const int year = picker.year + (shortcut == AppShortcut::previous ? -1 : 1);
            if (yearInPickerRange(year)) picker.year = year;
            setPickerValue(picker);
        }
        return true;
    }
    if (blockers.dragging || blockers.confirmingMove || blockers.detailConfirming ||
        blockers.editingQuickAdd) {
        Log::calendar().log(QStringLiteral("navigation shortcut ignored"));
        return true;
    }
    const NavigationTarget target = shortcut == AppShortcut::today ? NavigationTarget::today()
                                    : shortcut == AppShortcut::previous
                                        ? NavigationTarget::shift(-1)
                                        : NavigationTarget::shift(1);
    handleNavigationKey(target, QStringLiteral("key"), false, false);
    return true;
}

bool PanelNavigation::handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                               Qt::KeyboardModifiers modifiers) {
    const std::optional<AppShortcut> shortcut =
        firstMatch(keyCode, characters, modifiers, ShortcutScope::panel);
    if (!shortcut || (*shortcut != AppShortcut::previous && *shortcut != AppShortcut::next &&
                      *shortcut != AppShortcut::today)) {
        return false;
    }
    return handleNavigationShortcut(*shortcut);
}

bool PanelNavigation::handlePanelWheel(const QWheelEvent& event, const QPointF& point) {
    return handleScroll(scrollPhase(event), point);
}

bool PanelNavigation::handleScroll(const ScrollSample& sample, const QPointF& point) {
    const bool allowed = app_.display().mode() == DisplayMode::month &&
                         monthScrollArea.contains(point) && !resultLineFrame.contains(point) &&
                         !hasOpenOverlay() && !app_.reloads().writerDragging();
    // The decider follows every gesture, also one that may not page.
    const MonthScrollDecision decision = scrollDecider.decide(
        sample.phase, sample.momentum, allowed, sample.deltaX, sample.deltaY, sample.timestamp);
    if (decision == MonthScrollDecision::none) return false;
    const bool forward = decision == MonthScrollDecision::next;
    const int step = forward != app_.settings().monthScrollReversed() ? 1 : -1;
    handleNavigationKey(NavigationTarget::shift(step), QStringLiteral("scroll"), false, false);
    return true;
}

void PanelNavigation::setViewFrame(PanelViewHooks::ViewFrame which, const QRectF& frame) {
    switch (which) {
        case PanelViewHooks::ViewFrame::titleButton:
            titleButtonFrame = frame;
            return;
        case PanelViewHooks::ViewFrame::legendButton:
            legendButtonFrame = frame;
            return;
        case PanelViewHooks::ViewFrame::monthScrollArea:
            monthScrollArea = frame;
            return;
    }
}

// ---- the month picker and the legend ----

void PanelNavigation::setPickerValue(std::optional<MonthPickerState> picker) {
    assignIfChanged(this, picker_, std::move(picker), &PanelNavigation::pickerChanged);
}

void PanelNavigation::closeMonthPicker(PickerCloseReason why) {
    if (!picker_) return;
    const bool byKeyboard = picker_->openedByKeyboard;
    setPickerValue(std::nullopt);
    app_.journal({{QStringLiteral("t"), QStringLiteral("picker.close")},
                  {QStringLiteral("why"), pickerReasonText(why)}});
    if (byKeyboard && why != PickerCloseReason::type) {
        ++titleFocusToken_;
        Q_EMIT titleFocusTokenChanged();
    }
}

void PanelNavigation::closeMonthPicker(const QString& why) {
    for (const PickerCloseReason reason :
         {PickerCloseReason::pick, PickerCloseReason::esc, PickerCloseReason::outside,
          PickerCloseReason::type, PickerCloseReason::today}) {
        if (pickerReasonText(reason) == why) {
            closeMonthPicker(reason);
            return;
        }
    }
    closeMonthPicker(PickerCloseReason::other);
}

void PanelNavigation::setPicker(const MonthPickerState& picker) {
    if (picker_) setPickerValue(picker);
}

void PanelNavigation::setLegendOpen(bool open) {
    assignIfChanged(this, legendOpen_, open, &PanelNavigation::legendOpenChanged);
}

void PanelNavigation::closeLegend(LegendCloseReason why) {
    if (!legendOpen_) return;
    setLegendOpen(false);
    app_.journal({{QStringLiteral("t"), QStringLiteral("legend.close")},
                  {QStringLiteral("why"), legendReasonText(why)}});
}

void PanelNavigation::closeLegend(const QString& why) {
    for (const LegendCloseReason reason : {LegendCloseReason::outside, LegendCloseReason::esc,
                                           LegendCloseReason::button, LegendCloseReason::type}) {
        if (legendReasonText(reason) == why) {
            closeLegend(reason);
            return;
        }
    }
    closeLegend(LegendCloseReason::other);
}

void PanelNavigation::toggleLegend() {
    if (legendOpen_) {
        closeLegend(LegendCloseReason::button);
        return;
    }
    if (isDragActive() || app_.schedule().calendars().empty()) return;
    closeMonthPicker(PickerCloseReason::other);
    app_.panelInput().dismissResultLine();
    setLegendOpen(true);
    app_.journal({{QStringLiteral("t"), QStringLiteral("legend.open")}});
}

void PanelNavigation::panelClosed() {
    setPickerValue(std::nullopt);
    setLegendOpen(false);
}

void PanelNavigation::toggleMonthPicker(bool viaKeyboard) {
    if (picker_) {
        closeMonthPicker(PickerCloseReason::other);
        return;
    }
    if (isDragActive() || app_.quickAdd().quickAddHasInput()) return;
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, viaKeyboard] {
        if (self) self->toggleMonthPicker(viaKeyboard);
    };
    if (!app_.cards().dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    closeLegend(LegendCloseReason::other);
    InputSession& input = app_.panelInput();
    input.dismissResultLine();
    app_.writer().cancel();
    if (!app_.quickAdd().savingMonthQuickAdd()) app_.quickAdd().closeMonthQuickAdd();
    input.hidePreview();
    const MonthKey shown = app_.display().visibleMonthKey();
    setPickerValue(MonthPickerState::opened(shown, app_.display().todayMonthKey(), viaKeyboard));
    if (!viaKeyboard) input.focusInput();
    app_.journal({{QStringLiteral("t"), QStringLiteral("picker.open")},
                  {QStringLiteral("via"),
                   viaKeyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse")},
                  {QStringLiteral("year"), QString::number(shown.year)}});
}

void PanelNavigation::stepMonthPicker(int pages) {
    if (!picker_) return;
    MonthPickerState picker = *picker_;
    if (picker.showsYears) {
        (void)picker.clampYear(pages);
    } else if (yearInPickerRange(picker.year + pages)) {
        picker.year += pages;
    }
    setPickerValue(picker);
}

void PanelNavigation::pickMonth(int year, int month) {
    if (!picker_) return;
    closeMonthPicker(PickerCloseReason::pick);
    handleNavigationKey(NavigationTarget::month(MonthKey{year, month}), QStringLiteral("picker"),
                        false, false);
}

bool PanelNavigation::handlePickerKey(quint16 keyCode, Qt::KeyboardModifiers modifiers) {
    constexpr Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!picker_ || (modifiers & held)) return false;
    int months = 0;
    switch (keyCode) {
        case MonthKeyCode::returnKey:
        case MonthKeyCode::keypadEnter:
            pickMonth(picker_->year, picker_->focus);
            return true;
        case MonthKeyCode::escape:
            if (picker_->showsYears) {
                MonthPickerState picker = *picker_;
                picker.showsYears = false;
                setPickerValue(picker);
            } else {
                closeMonthPicker(PickerCloseReason::esc);
            }
            return true;
        case MonthKeyCode::left:
            months = -1;
            break;
        case MonthKeyCode::right:
            months = 1;
            break;
        case MonthKeyCode::down:
            months = 3;
            break;
        case MonthKeyCode::up:
            months = -3;
            break;
        default:
            return false;
    }
    MonthPickerState picker = *picker_;
    const MonthKey moved = MonthKey{picker.year, picker.focus}.adding(months);
    if (yearInPickerRange(moved.year)) {
        picker.year = moved.year;
        picker.focus = moved.month;
    }
    picker.showsFocus = true;
    setPickerValue(picker);
    return true;
}

// ---- the month grid's move of an event ----
// The drag model checks the block before it grabs, so the grab hands the writer no reason of
// its own.

int PanelNavigation::moveBlockReason(const CalendarEvent& event) const {
    return velmoran::moveBlockReason(event, app_.schedule().calendars(), app_.writer().savingIDs());
}

bool PanelNavigation::grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                                    const Calendar& calendar) {
    return app_.writer().beginMonthMove(event, day, 0, calendar);
}

void PanelNavigation::retargetMonthMove(const std::optional<QDateTime>& day,
                                        const Calendar& calendar) {
    app_.writer().updateMonthMove(day, calendar);
}

void PanelNavigation::cancelMove(const QString& eventID) { app_.writer().cancelMove(eventID); }

}  // namespace velmoran
