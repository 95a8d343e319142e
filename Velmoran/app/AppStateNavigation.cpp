// Changing what the panel's calendar shows: month and week navigation with its slide, journal
// line and spoken title, the view mode, the selected day, the measurement of a month change
// until the panel has laid it out, the way to the settings window and back, and the panel's
// navigation keys, wheel paging, month picker and legend.
#include <QPointer>

#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Log.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthKeyNav.h"
#include "layout/SpokenTitle.h"

namespace velmoran {

namespace {

// Shortcuts, the wheel and the month picker turn their input into a navigation target and pass it
// to handleNavigationKey, which closes what is in the way, moves the display, reloads the schedule
// and reports the change. Quick-add input refuses such a request, and an open list or card that
// does not close at once is given a closure that repeats the call. A change of month or mode
// starts a measurement that lasts until monthChangeRendered finds the schedule loaded. The picker
// and the legend keep their own state, and opening either closes the other.
QString modeText(DisplayMode mode) {
    return mode == DisplayMode::week ? QStringLiteral("week") : QStringLiteral("month");
}

// Pads with zeros, so year 2026 and month 3 give 2026-03.
QString monthText(const MonthKey& key) {
    return QStringLiteral("%1-%2")
        .arg(key.year, 4, 10, QLatin1Char('0'))
        .arg(key.month, 2, 10, QLatin1Char('0'));
}

// The order of the tests matters: the last line takes the target for a shift, and std::get would
// throw on another alternative.
QString directionText(const NavigationTarget& target) {
    if (std::holds_alternative<MonthKey>(target.value)) return QStringLiteral("jump");
    if (std::holds_alternative<NavigationTarget::Today>(target.value)) {
        return QStringLiteral("today");
    }
    return std::get<NavigationTarget::Shift>(target.value).count < 1 ? QStringLiteral("prev")
                                                                     : QStringLiteral("next");
}

// Puts months on one scale, so December 2025 (24312) comes directly before January 2026 (24313)
// and a comparison works across years.
int monthIndex(const MonthKey& key) { return key.year * 12 + key.month; }

bool yearInPickerRange(int year) {
    return year >= MonthPickerState::firstYear && year <= MonthPickerState::lastYear;
}

QString pickerReasonText(AppState::PickerCloseReason why) {
    switch (why) {
        case AppState::PickerCloseReason::pick:
            return QStringLiteral("pick");
        case AppState::PickerCloseReason::esc:
            return QStringLiteral("esc");
        case AppState::PickerCloseReason::outside:
            return QStringLiteral("outside");
        case AppState::PickerCloseReason::type:
            return QStringLiteral("type");
        case AppState::PickerCloseReason::today:
            return QStringLiteral("today");
        case AppState::PickerCloseReason::other:
            break;
    }
    return QStringLiteral("other");
}

QString legendReasonText(AppState::LegendCloseReason why) {
    switch (why) {
        case AppState::LegendCloseReason::outside:
            return QStringLiteral("outside");
        case AppState::LegendCloseReason::esc:
            return QStringLiteral("esc");
        case AppState::LegendCloseReason::button:
            return QStringLiteral("button");
        case AppState::LegendCloseReason::type:
            return QStringLiteral("type");
        case AppState::LegendCloseReason::other:
            break;
    }
    return QStringLiteral("other");
}

}  // namespace

// ---- month and week navigation ----

bool AppState::handleNavigationKey(const NavigationTarget& target, const QString& via,
                                   bool fromDrag, bool force) {
    // Asked before anything is closed: a request that would show the same thing returns here and
    // leaves the panel as it is, unless force asks for a reload.
    const bool changes = display_->wouldChange(target, clock_.now());
    if (!changes && !force) return false;
    // A navigation made during a drag skips the closing below, so the writer is not cancelled
    // under it.
    if (!fromDrag) {
        if (quickAddHasInput()) return false;
        const QPointer<AppState> self(this);
        // Carries the same arguments, so a repeated call passes through the checks again from the
        // start. It can pass false for fromDrag because a drag never gets here.
        const auto retry = [self, target, via, force] {
            if (self) self->handleNavigationKey(target, via, false, force);
        };
        if (!dismissDayListAndDetail(DetailModel::CloseReason::navigate, retry)) return false;
        panelInput_->dismissResultLine();
        writer_->cancel();
    }
    if (via != u"key") setMonthKeyFocus(false);
    // Started before show() so that the measured time includes the move and the reload.
    beginMonthChange(via);
    const MonthKey before = display_->visibleMonthKey();
    display_->show(target, clock_.now());
    const MonthKey after = display_->visibleMonthKey();
    // A slide needs a real change of month in month mode, outside a drag and without reduced
    // motion. An unset reduceMotion hook counts as motion allowed, and a target within the month
    // already shown does not slide.
    const bool slides = changes && display_->mode() == DisplayMode::month && !fromDrag &&
                        !(windowRequests_.reduceMotion && windowRequests_.reduceMotion()) &&
                        !(after == before);
    if (slides) {
        ++monthTransitionCount_;
        // The count gives each slide its own number, so two slides in the same direction still
        // differ. From March to May the index rises by two and the direction is next.
        monthTransition_ = MonthTransition{monthIndex(before) >= monthIndex(after)
                                               ? MonthTransition::Direction::previous
                                               : MonthTransition::Direction::next,
                                           monthTransitionCount_};
        lastMonthSlide_ = *monthTransition_;
    } else {
        monthTransition_.reset();
    }
    reloadSchedule(via);
    // A forced call that changed nothing has reloaded by now, and it writes no journal line and
    // speaks no title.
    if (!changes) return true;
    const Calendar calendar = display_->calendar();
    if (display_->mode() == DisplayMode::week) {
        journal({{QStringLiteral("t"), QStringLiteral("week.navigate")},
                 {QStringLiteral("via"), via},
                 {QStringLiteral("weekStart"), dayKeyString(display_->week().days[0], calendar)}});
        announceNavigation(spokenTitle(display_->week(), calendar));
    } else {
        journal({{QStringLiteral("t"), QStringLiteral("month.navigate")},
                 {QStringLiteral("via"), via},
                 {QStringLiteral("direction"), directionText(target)},
                 {QStringLiteral("month"), monthText(display_->visibleMonthKey())}});
        announceNavigation(spokenTitle(display_->month()));
    }
    return true;
}

void AppState::openSettings(const QString& via) {
    // Cleared first so that a month from an earlier opening cannot return. The month is read
    // before the panel is asked to close, since it is kept only for a visible panel.
    settingsReturnMonth.reset();
    if (isPanelVisible() && display_->mode() == DisplayMode::month) {
        settingsReturnMonth = display_->visibleMonthKey();
    }
    requestClosePanel(QStringLiteral("openSettings"));
    closeSpotlight(QStringLiteral("openSettings"));
    if (windowRequests_.openSettings) windowRequests_.openSettings(via);
}

// The settings window closed: a panel that showed a month shows it again.
void AppState::returnToSettingsMonth() {
    // Copied and cleared before the tests, so the month is used at most once even when nothing
    // needs to be shown.
    const std::optional<MonthKey> month = settingsReturnMonth;
    settingsReturnMonth.reset();
    if (!month || display_->mode() != DisplayMode::month || display_->visibleMonthKey() == *month) {
        return;
    }
    display_->show(NavigationTarget::month(*month), clock_.now());
    reloadSchedule(QStringLiteral("settingsReturn"));
}

// ---- view mode and selection ----

void AppState::setViewMode(DisplayMode mode) {
    if (quickAddHasInput()) return;
    // Choosing the mode already shown still closes an open list or card, the result line and the
    // writer's work, as a click outside would, but it saves and reloads nothing.
    const bool same = mode == display_->mode();
    const QPointer<AppState> self(this);
    const auto retry = [self, mode] {
        if (self) self->setViewMode(mode);
    };
    if (!dismissDayListAndDetail(
            same ? DetailModel::CloseReason::outside : DetailModel::CloseReason::navigate, retry)) {
        return;
    }
    panelInput_->dismissResultLine();
    writer_->cancel();
    if (same) return;
    const QString text = modeText(mode);
    beginMonthChange(QStringLiteral("mode-") + text);
    display_->setMode(mode);
    preferences_.defaults().setString(PreferenceKey::viewMode, text);
    journal({{QStringLiteral("t"), QStringLiteral("viewMode")}, {QStringLiteral("mode"), text}});
    reloadSchedule(QStringLiteral("mode"));
}

void AppState::selectDate(const QDateTime& day) {
    const QPointer<AppState> self(this);
    const auto retry = [self, day] {
        if (self) self->selectDate(day);
    };
    if (!dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    if (quickAddHasInput()) return;
    panelInput_->dismissResultLine();
    writer_->cancel();
    if (!savingMonthQuickAdd()) closeMonthQuickAdd();
    panelInput_->hidePreview();
    // Tested before the new selection is stored; afterwards the old day would be gone and a row
    // chosen in another day's list could not be recognised.
    if (display_->selectedDate() != std::optional<QDateTime>(day))
        setMonthListRowValue(std::nullopt);
    const Calendar calendar = display_->calendar();
    display_->setSelectedDate(calendar.startOfDay(day));
    if (display_->mode() == DisplayMode::month) setMonthKeyFocus(true);
    journal({{QStringLiteral("t"), QStringLiteral("select")},
             {QStringLiteral("date"), dayKeyString(day, calendar)}});
}

void AppState::setMonthKeyFocus(bool focused) {
    monthKeyFocus_ = focused;
    // Losing the focus drops the list row as well; gaining it leaves the row alone, because
    // clearMonthListRow tests the value just stored.
    clearMonthListRow();
}

void AppState::setMonthListRow(std::optional<int> row) { setMonthListRowValue(row); }

void AppState::setMonthListRowValue(std::optional<int> row) { monthListRow_ = row; }

void AppState::clearMonthListRow() {
    if (!monthKeyFocus_) setMonthListRowValue(std::nullopt);
}

// ---- the month-change measurement ----
// The intervals go to the debug log as begin and end lines.

void AppState::beginMonthChange(const QString& reason) {
    // A change that starts before the last one was rendered ends that one's log interval first, so
    // begin and end lines stay paired; its duration is not logged.
    if (monthChange_) {
        Log::calendar().debug(
            QStringLiteral("signpost end monthChange reason=%1").arg(monthChange_->reason));
    }
    Log::calendar().debug(QStringLiteral("signpost begin monthChange reason=%1").arg(reason));
    monthChange_ = MonthChange{scheduler_.now(), reason};
}

void AppState::monthChangeRendered() {
    // While the schedule loads, the measurement stays open for a later call. Ending it here would
    // leave the load out of the time and count the events too early.
    if (!monthChange_ || schedule_->isLoading()) return;
    const MonthChange change = *monthChange_;
    monthChange_.reset();
    Log::calendar().debug(QStringLiteral("signpost end monthChange reason=%1").arg(change.reason));
    const qint64 ms = (scheduler_.now() - change.start).count();
    Log::calendar().log(QStringLiteral("month change rendered reason=%1 ms=%2 month=%3 events=%4")
                            .arg(change.reason, QString::number(ms), display_->visibleID(),
                                 QString::number(schedule_->events().size())));
}

// ---- the panel's navigation keys and wheel ----

bool AppState::isDragActive() const { return writerDragging() || monthDrag_->range(); }

bool AppState::hasOpenOverlay() const {
    const InputSession& input = *panelInput_;
    return picker_ || legendOpen_ || monthDrag_->range() || detail_->isActive() || dayList_ ||
           monthQuickAddOpen() || !writer_->phase().isIdle() || input.visiblePreview() ||
           input.completion() || input.previewSuppressed() || accessCard();
}

// A card asking whether to discard an edit does not count as confirming, so a shortcut goes on to
// handleNavigationKey and reaches dismissDayListAndDetail there. The card's other confirmations
// block the shortcut outright.
AppState::NavigationBlockers AppState::navigationBlockers() const {
    const std::optional<DetailModel::Card>& card = detail_->card();
    return {
        picker_.has_value(),
        isDragActive(),
        writer_->phase().pendingConfirm() != nullptr,
        card && card->confirm && *card->confirm != DetailModel::Confirm::discard,
        monthQuickAddOpen() || writer_->phase().editingDraft() != nullptr,
    };
}

bool AppState::handleNavigationShortcut(AppShortcut shortcut) {
    const NavigationBlockers blockers = navigationBlockers();
    // An open picker takes the keys for itself: previous and next turn its year and stop at the
    // ends of the range, while today closes it and then moves the calendar.
    if (blockers.pickerOpen) {
        if (shortcut == AppShortcut::today) {
            closeMonthPicker(PickerCloseReason::today);
            handleNavigationKey(NavigationTarget::today(), QStringLiteral("key"), false, false);
        } else {
            const int year = picker_->year + (shortcut == AppShortcut::previous ? -1 : 1);
            if (yearInPickerRange(year)) picker_->year = year;
        }
        return true;
    }
    if (blockers.dragging || blockers.confirmingMove || blockers.detailConfirming ||
        blockers.editingQuickAdd) {
        Log::calendar().log(QStringLiteral("navigation shortcut ignored"));
        // Returning true still reports the key as handled, though nothing moved.
        return true;
    }
    const NavigationTarget target = shortcut == AppShortcut::today ? NavigationTarget::today()
                                    : shortcut == AppShortcut::previous
                                        ? NavigationTarget::shift(-1)
                                        : NavigationTarget::shift(1);
    handleNavigationKey(target, QStringLiteral("key"), false, false);
    return true;
}

bool AppState::handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                        Qt::KeyboardModifiers modifiers) {
    const std::optional<AppShortcut> shortcut =
        firstMatch(keyCode, characters, modifiers, ShortcutScope::panel);
    if (!shortcut || (*shortcut != AppShortcut::previous && *shortcut != AppShortcut::next &&
                      *shortcut != AppShortcut::today)) {
        return false;
    }
    return handleNavigationShortcut(*shortcut);
}

bool AppState::handlePanelWheel(const QWheelEvent& event, const QPointF& point) {
    return handleScroll(scrollPhase(event), point);
}

bool AppState::handleScroll(const ScrollSample& sample, const QPointF& point) {
    const bool allowed = display_->mode() == DisplayMode::month &&
                         monthScrollArea.contains(point) && !resultLineFrame.contains(point) &&
                         !hasOpenOverlay() && !writerDragging();
    // The decider follows every gesture, also one that may not page.
    const MonthScrollDecision decision = scrollDecider.decide(
        sample.phase, sample.momentum, allowed, sample.deltaX, sample.deltaY, sample.timestamp);
    if (decision == MonthScrollDecision::none) return false;
    const bool forward = decision == MonthScrollDecision::next;
    // The setting flips the direction: next gives 1 normally and -1 when reversed, and previous
    // gives the opposite.
    const int step = forward != settings_->monthScrollReversed() ? 1 : -1;
    handleNavigationKey(NavigationTarget::shift(step), QStringLiteral("scroll"), false, false);
    return true;
}

// ---- the month picker and the legend ----

void AppState::closeMonthPicker(PickerCloseReason why) {
    if (!picker_) return;
    // Copied before reset() destroys the picker, because the token at the end is raised only for a
    // picker opened by keyboard and not closed by typing.
    const bool byKeyboard = picker_->openedByKeyboard;
    picker_.reset();
    journal({{QStringLiteral("t"), QStringLiteral("picker.close")},
             {QStringLiteral("why"), pickerReasonText(why)}});
    if (byKeyboard && why != PickerCloseReason::type) ++titleFocusToken_;
}

// Finds the reason by comparing with pickerReasonText, so both directions share one set of texts.
// A text that matches none closes as other.
void AppState::closeMonthPicker(const QString& why) {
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

// Replaces the state of an open picker only; a late update cannot open one that has closed.
void AppState::setPicker(const MonthPickerState& picker) {
    if (picker_) picker_ = picker;
}

QDateTime AppState::displayToday() const { return display_->today(); }

bool AppState::isInMonthRange(const QDateTime& day) const {
    if (monthDrag_->range()) return MonthAppHooks::isInMonthRange(day);
    const std::optional<MonthQuickAdd>& form = quickAdd_->monthQuickAdd();
    if (!form || form->day == form->endDay) return false;
    if (const std::optional<QuickDays>& shown = form->shownDays) {
        return shown->first <= day && day <= shown->last;
    }
    const Calendar calendar = this->calendar();
    const QDateTime a = calendar.startOfDay(form->day);
    const QDateTime b = calendar.startOfDay(form->endDay);
    return std::min(a, b) <= day && day <= std::max(a, b);
}

void AppState::closeLegend(LegendCloseReason why) {
    // A second close does nothing, so each opening gets at most one close line.
    if (!legendOpen_) return;
    legendOpen_ = false;
    journal({{QStringLiteral("t"), QStringLiteral("legend.close")},
             {QStringLiteral("why"), legendReasonText(why)}});
}

void AppState::closeLegend(const QString& why) {
    for (const LegendCloseReason reason : {LegendCloseReason::outside, LegendCloseReason::esc,
                                           LegendCloseReason::button, LegendCloseReason::type}) {
        if (legendReasonText(reason) == why) {
            closeLegend(reason);
            return;
        }
    }
    closeLegend(LegendCloseReason::other);
}

void AppState::toggleLegend() {
    if (legendOpen_) {
        closeLegend(LegendCloseReason::button);
        return;
    }
    // Comes after the closing branch, so an open legend can still be closed during a drag or when
    // the calendars are gone.
    if (isDragActive() || schedule_->calendars().empty()) return;
    closeMonthPicker(PickerCloseReason::other);
    panelInput_->dismissResultLine();
    legendOpen_ = true;
    journal({{QStringLiteral("t"), QStringLiteral("legend.open")}});
}

void AppState::toggleMonthPicker(bool viaKeyboard) {
    if (picker_) {
        closeMonthPicker(PickerCloseReason::other);
        return;
    }
    if (isDragActive() || quickAddHasInput()) return;
    const QPointer<AppState> self(this);
    const auto retry = [self, viaKeyboard] {
        if (self) self->toggleMonthPicker(viaKeyboard);
    };
    // Must succeed before the rest is closed: on a refusal this method leaves the legend, the
    // result line and the writer untouched, and retry can run it again.
    if (!dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    closeLegend(LegendCloseReason::other);
    panelInput_->dismissResultLine();
    writer_->cancel();
    if (!savingMonthQuickAdd()) closeMonthQuickAdd();
    panelInput_->hidePreview();
    const MonthKey shown = display_->visibleMonthKey();
    picker_ = MonthPickerState::opened(shown, display_->todayMonthKey(), viaKeyboard);
    if (!viaKeyboard) panelInput_->focusInput();
    journal({{QStringLiteral("t"), QStringLiteral("picker.open")},
             {QStringLiteral("via"),
              viaKeyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse")},
             {QStringLiteral("year"), QString::number(shown.year)}});
}

void AppState::stepMonthPicker(int pages) {
    if (!picker_) return;
    if (picker_->showsYears) {
        (void)picker_->clampYear(pages);
        return;
    }
    // A step that would leave the range is ignored, not shortened: from one year before the last,
    // a step of 2 does nothing.
    if (yearInPickerRange(picker_->year + pages)) picker_->year += pages;
}

void AppState::pickMonth(int year, int month) {
    if (!picker_) return;
    // Closed before the navigation, so the journal has the picker's close line ahead of the
    // month's, and the picker is gone even if quick-add input refuses the move.
    closeMonthPicker(PickerCloseReason::pick);
    handleNavigationKey(NavigationTarget::month(MonthKey{year, month}), QStringLiteral("picker"),
                        false, false);
}

bool AppState::handlePickerKey(quint16 keyCode, Qt::KeyboardModifiers modifiers) {
    constexpr Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Keys with a modifier are left to the caller. Qt's keypad flag is not in the mask, so the
    // keypad's Enter still picks the month.
    if (!picker_ || (modifiers & held)) return false;
    int months = 0;
    switch (keyCode) {
        case MonthKeyCode::returnKey:
        case MonthKeyCode::keypadEnter:
            pickMonth(picker_->year, picker_->focus);
            return true;
        case MonthKeyCode::escape:
            // Escape leaves the year view first, and a second press closes the picker.
            if (picker_->showsYears) {
                picker_->showsYears = false;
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
            // Up and down move by a quarter: from May, down goes to August and up to February.
            months = 3;
            break;
        case MonthKeyCode::up:
            months = -3;
            break;
        default:
            return false;
    }
    const MonthKey moved = MonthKey{picker_->year, picker_->focus}.adding(months);
    // A move past the ends of the range keeps the old year and month, yet the key counts as
    // handled and the focus is shown.
    if (yearInPickerRange(moved.year)) {
        picker_->year = moved.year;
        picker_->focus = moved.month;
    }
    picker_->showsFocus = true;
    return true;
}

}  // namespace velmoran
