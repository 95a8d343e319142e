/*
 * Moves the calendar in response to keys, the wheel and the views. A navigation target runs
 * through handleNavigationKey, which clears what is open, changes DisplayState, decides on a
 * slide, reloads the schedule and journals the move; changing the mode and selecting a day
 * likewise dismiss the cards before they touch the display. When a card has to ask first, the step
 * stops there and leaves a retry closure that runs it again from the start. A month change is
 * timed from beginMonthChange to the first monthChangeRendered that finds the schedule loaded.
 */
#include "app/PanelNavigation.h"

#include <QPointer>

#include "app/Announcement.h"
#include "app/DisplayState.h"
#include "app/PanelPopovers.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "app/WindowRequests.h"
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
#include "windows/PanelAppHooks.h"
#include "writing/EventWriter.h"

namespace velmoran {

namespace {

// The text is used in the journal and also saved as the view mode preference, so changing it
// changes what is stored.
QString modeText(DisplayMode mode) {
    return mode == DisplayMode::week ? QStringLiteral("week") : QStringLiteral("month");
}

// Pads with zeros to a fixed width: year 2026 and month 3 give "2026-03".
QString monthText(const MonthKey& key) {
    return QStringLiteral("%1-%2")
        .arg(key.year, 4, 10, QLatin1Char('0'))
        .arg(key.month, 2, 10, QLatin1Char('0'));
}

// A jump to a month is not compared with the month shown, so it has no direction. For a shift the
// sign decides: -1 gives "prev", 1 gives "next", and 0 would count as "prev".
QString directionText(const NavigationTarget& target) {
    if (std::holds_alternative<MonthKey>(target.value)) return QStringLiteral("jump");
    if (std::holds_alternative<NavigationTarget::Today>(target.value)) {
        return QStringLiteral("today");
    }
    return std::get<NavigationTarget::Shift>(target.value).count < 1 ? QStringLiteral("prev")
                                                                     : QStringLiteral("next");
}

// Puts months on one scale so that they compare across a year's end: 2025-12 gives 24312 and
// 2026-01 gives 24313.
int monthIndex(const MonthKey& key) { return key.year * 12 + key.month; }

}  // namespace

PanelNavigation::PanelNavigation(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

void PanelNavigation::journal(const JournalLine& line) const {
    if (context_.journal) context_.journal(line);
}

// ---- month and week navigation ----

bool PanelNavigation::handleNavigationKey(const NavigationTarget& target, const QString& via,
                                          bool fromDrag, bool force) {
    DisplayState& display = context_.display;
    // Asked before show(), while the display still has the old state to compare with.
    const bool changes = display.wouldChange(target, context_.clock.now());
    // With `force` an unchanged target still clears, measures and reloads, but it neither slides
    // nor writes a journal line.
    if (!changes && !force) return false;
    // A move made during a drag skips the clearing, which would dismiss the cards and cancel the
    // writer in the middle of the drag.
    if (!fromDrag && !clearForNavigation(target, via, force)) return false;
    // Only navigation by key keeps the grid's focus. Another source, such as "scroll", drops it
    // and the list row with it.
    if (via != u"key") setMonthKeyFocus(false);
    // Started before the display changes, so the measured time includes the change and the reload.
    beginMonthChange(via);
    // Has to be taken before show(), since slideIfMoved compares it with the month visible
    // afterwards.
    const MonthKey before = display.visibleMonthKey();
    display.show(target, context_.clock.now());
    slideIfMoved(changes, fromDrag, before);
    context_.reloads.reloadSchedule(via);
    if (changes) journalNavigation(target, via);
    return true;
}

// Text in the quick add blocks navigation outright, with no retry. After that the cards are asked,
// and the result line and the writer are touched only once the cards have agreed, so a refusal
// leaves both as they were.
bool PanelNavigation::clearForNavigation(const NavigationTarget& target, const QString& via,
                                         bool force) {
    if (context_.quickAdd.quickAddHasInput()) return false;
    // The answer may come after this object is gone, so the closure holds a guarded pointer and
    // its own copies of the target and source. It passes false for `fromDrag` because a drag never
    // gets here.
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, target, via, force] {
        if (self) self->handleNavigationKey(target, via, false, force);
    };
    if (!context_.dismissCards(DetailModel::CloseReason::navigate, retry)) return false;
    context_.panelInput.dismissResultLine();
    context_.writer.cancel();
    return true;
}

void PanelNavigation::slideIfMoved(bool changes, bool fromDrag, const MonthKey& before) {
    const DisplayState& display = context_.display;
    const MonthKey after = display.visibleMonthKey();
    const WindowRequests& motion = context_.windowRequests;
    // A slide needs a real change of the visible month, in month mode, outside a drag and without
    // reduced motion. An uninstalled reduceMotion counts as motion allowed.
    const bool slides = changes && display.mode() == DisplayMode::month && !fromDrag &&
                        !(motion.reduceMotion && motion.reduceMotion()) && !(after == before);
    // Clearing the transition keeps an earlier slide from standing for this move; lastMonthSlide_
    // still holds that earlier one.
    if (!slides) {
        setMonthTransition(std::nullopt);
        return;
    }
    // The count is part of the transition, so two slides in the same direction still differ and
    // the second one is signalled too.
    ++monthTransitionCount_;
    // Equal months were ruled out above, so this tells only earlier from later: 2026-01 to 2025-12
    // compares 24313 with 24312 and slides to the previous month.
    lastMonthSlide_ = MonthTransition{monthIndex(before) >= monthIndex(after)
                                          ? MonthTransition::Direction::previous
                                          : MonthTransition::Direction::next,
                                      monthTransitionCount_};
    setMonthTransition(lastMonthSlide_);
}

// Runs after show(), so both the journal line and the spoken title name the place arrived at. A
// week is journalled by its first day and carries no direction.
void PanelNavigation::journalNavigation(const NavigationTarget& target, const QString& via) {
    const DisplayState& display = context_.display;
    const Calendar calendar = display.calendar();
    if (display.mode() == DisplayMode::week) {
        journal({{QStringLiteral("t"), QStringLiteral("week.navigate")},
                 {QStringLiteral("via"), via},
                 {QStringLiteral("weekStart"), dayKeyString(display.week().days[0], calendar)}});
        postAccessibilityAnnouncement(context_.announcer, spokenTitle(display.week(), calendar));
    } else {
        journal({{QStringLiteral("t"), QStringLiteral("month.navigate")},
                 {QStringLiteral("via"), via},
                 {QStringLiteral("direction"), directionText(target)},
                 {QStringLiteral("month"), monthText(display.visibleMonthKey())}});
        postAccessibilityAnnouncement(context_.announcer, spokenTitle(display.month()));
    }
}

void PanelNavigation::setMonthTransition(std::optional<MonthTransition> transition) {
    assignIfChanged(this, monthTransition_, std::move(transition),
                    &PanelNavigation::monthTransitionChanged);
}

void PanelNavigation::openSettings(const QString& via) {
    // Cleared first, so that opening from a week or with the panel hidden leaves no month from an
    // earlier visit to return to.
    settingsReturnMonth.reset();
    // Visibility and month are read before closePanel below, because afterwards the panel no
    // longer counts as visible.
    if ((context_.panelRequests.isPanelVisible && context_.panelRequests.isPanelVisible()) &&
        context_.display.mode() == DisplayMode::month) {
        settingsReturnMonth = context_.display.visibleMonthKey();
    }
    const QString reason = QStringLiteral("openSettings");
    // The requests are installed later than this object is built, so each one is tested and
    // skipped while empty.
    if (context_.panelRequests.closePanel) context_.panelRequests.closePanel(reason);
    if (context_.windowRequests.closeSpotlight) context_.windowRequests.closeSpotlight(reason);
    if (context_.windowRequests.openSettings) context_.windowRequests.openSettings(via);
}

void PanelNavigation::returnToSettingsMonth() {
    // Taken and cleared at once, so one visit to the settings brings the month back at most once,
    // even when the checks below give up.
    const std::optional<MonthKey> month = settingsReturnMonth;
    settingsReturnMonth.reset();
    DisplayState& display = context_.display;
    if (!month || display.mode() != DisplayMode::month || display.visibleMonthKey() == *month) {
        return;
    }
    // Shows the month directly instead of through handleNavigationKey, so this return dismisses no
    // cards, does not slide and writes no navigation line.
    display.show(NavigationTarget::month(*month), context_.clock.now());
    context_.reloads.reloadSchedule(QStringLiteral("settingsReturn"));
}

// ---- view mode and selection ----

void PanelNavigation::setViewMode(DisplayMode mode) {
    if (context_.quickAdd.quickAddHasInput()) return;
    // Choosing the mode already shown still closes the cards and the result line and cancels the
    // writer; it only gives `outside` as the reason and stops before the display changes.
    const bool same = mode == context_.display.mode();
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, mode] {
        if (self) self->setViewMode(mode);
    };
    if (!context_.dismissCards(
            same ? DetailModel::CloseReason::outside : DetailModel::CloseReason::navigate, retry)) {
        return;
    }
    context_.panelInput.dismissResultLine();
    context_.writer.cancel();
    if (same) return;
    const QString text = modeText(mode);
    // The reason carries the new mode, for example "mode-week".
    beginMonthChange(QStringLiteral("mode-") + text);
    context_.display.setMode(mode);
    context_.preferences.defaults().setString(PreferenceKey::viewMode, text);
    journal({{QStringLiteral("t"), QStringLiteral("viewMode")}, {QStringLiteral("mode"), text}});
    context_.reloads.reloadSchedule(QStringLiteral("mode"));
}

void PanelNavigation::selectDate(const QDateTime& day) {
    const QPointer<PanelNavigation> self(this);
    const auto retry = [self, day] {
        if (self) self->selectDate(day);
    };
    // The cards come before the quick add check here, so with text in the quick add a selection
    // can still close the cards and then leave the date as it was.
    if (!context_.dismissCards(DetailModel::CloseReason::outside, retry)) return;
    if (context_.quickAdd.quickAddHasInput()) return;
    context_.panelInput.dismissResultLine();
    context_.writer.cancel();
    // A month quick add that is being saved stays open until its save is done with it.
    if (!context_.quickAdd.savingMonthQuickAdd()) context_.quickAdd.closeMonthQuickAdd();
    context_.panelInput.hidePreview();
    DisplayState& display = context_.display;
    // Must run before the new date is set. The stored date is a start of day, so the row survives
    // only when `day` is that same instant.
    if (display.selectedDate() != std::optional<QDateTime>(day)) setMonthListRow(std::nullopt);
    const Calendar calendar = display.calendar();
    display.setSelectedDate(calendar.startOfDay(day));
    // Taking the focus does not clear the list row, so a row kept above stays.
    if (display.mode() == DisplayMode::month) setMonthKeyFocus(true);
    journal({{QStringLiteral("t"), QStringLiteral("select")},
             {QStringLiteral("date"), dayKeyString(day, calendar)}});
}

void PanelNavigation::setMonthKeyFocus(bool focused) {
    assignIfChanged(this, monthKeyFocus_, focused, &PanelNavigation::monthKeyFocusChanged);
    // Runs after the assignment because it reads the new focus: losing the focus drops the row,
    // gaining it does not.
    clearMonthListRow();
}

void PanelNavigation::setMonthListRow(std::optional<int> row) {
    assignIfChanged(this, monthListRow_, row, &PanelNavigation::monthListRowChanged);
}

void PanelNavigation::clearMonthListRow() {
    if (!monthKeyFocus_) setMonthListRow(std::nullopt);
}

bool PanelNavigation::handleEscape() {
    // The row goes first, so with a row selected it takes two presses to leave the grid.
    if (monthListRow_) {
        setMonthListRow(std::nullopt);
        return true;
    }
    if (!monthKeyFocus_) return false;
    setMonthKeyFocus(false);
    return true;
}

// ---- the month-change measurement ----
// The intervals go to the debug log as begin and end lines.

void PanelNavigation::beginMonthChange(const QString& reason) {
    // A change that starts before the last one was rendered ends that one in the debug log, so
    // begin and end lines stay paired. The replaced change gets no line with its time.
    if (monthChange_) {
        Log::calendar().debug(
            QStringLiteral("signpost end monthChange reason=%1").arg(monthChange_->reason));
    }
    Log::calendar().debug(QStringLiteral("signpost begin monthChange reason=%1").arg(reason));
    monthChange_ = MonthChange{context_.scheduler.now(), reason};
}

void PanelNavigation::monthChangeRendered() {
    const ScheduleModel& schedule = context_.schedule;
    // Layout passes while events are still loading are passed over, so the time runs until the
    // loaded month has been laid out.
    if (!monthChange_ || schedule.isLoading()) return;
    // Copied and cleared before logging, so later layout passes find nothing in flight and do not
    // log the same change again.
    const MonthChange change = *monthChange_;
    monthChange_.reset();
    Log::calendar().debug(QStringLiteral("signpost end monthChange reason=%1").arg(change.reason));
    const qint64 ms = (context_.scheduler.now() - change.start).count();
    Log::calendar().log(QStringLiteral("month change rendered reason=%1 ms=%2 month=%3 events=%4")
                            .arg(change.reason, QString::number(ms), context_.display.visibleID(),
                                 QString::number(schedule.events().size())));
}

// ---- the panel's navigation keys and wheel ----

bool PanelNavigation::isDragActive() const {
    return context_.reloads.writerDragging() || context_.monthDrag.range();
}

// Wider than navigationBlockers: a plain open card, the legend or a visible preview is enough to
// stop the wheel, while the navigation keys still work with them.
bool PanelNavigation::hasOpenOverlay() const {
    const InputSession& input = context_.panelInput;
    return context_.popovers.picker() || context_.popovers.legendOpen() ||
           context_.monthDrag.range() || context_.detail.isActive() || context_.dayListOpen() ||
           context_.quickAdd.monthQuickAdd().has_value() || !context_.writer.phase().isIdle() ||
           input.visiblePreview() || input.completion() || input.previewSuppressed() ||
           context_.reloads.accessCard();
}

PanelNavigation::NavigationBlockers PanelNavigation::navigationBlockers() const {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    const EventWriter::Phase& phase = context_.writer.phase();
    // The values are positional and must keep the field order of NavigationBlockers. A card asking
    // whether to discard does not block here; that question is left to dismissCards in the
    // navigation itself.
    return {
        context_.popovers.picker().has_value(),
        isDragActive(),
        phase.pendingConfirm() != nullptr,
        card && card->confirm && *card->confirm != DetailModel::Confirm::discard,
        context_.quickAdd.monthQuickAdd().has_value() || phase.editingDraft() != nullptr,
    };
}

bool PanelNavigation::handleNavigationShortcut(AppShortcut shortcut) {
    const NavigationBlockers blockers = navigationBlockers();
    // With the picker open, previous and next turn its year and leave the calendar alone. Today
    // closes the picker first and then navigates.
    if (blockers.pickerOpen) {
        if (shortcut == AppShortcut::today) {
            context_.popovers.closeMonthPicker(PanelPopovers::PickerCloseReason::today);
            handleNavigationKey(NavigationTarget::today(), QStringLiteral("key"), false, false);
        } else {
            context_.popovers.shiftPickerYear(shortcut == AppShortcut::previous ? -1 : 1);
        }
        return true;
    }
    // An ignored shortcut still counts as used, so the key is not passed on to something else
    // during a drag or an open question.
    if (blockers.dragging || blockers.confirmingMove || blockers.detailConfirming ||
        blockers.editingQuickAdd) {
        Log::calendar().log(QStringLiteral("navigation shortcut ignored"));
        return true;
    }
    const NavigationTarget target = shortcut == AppShortcut::today ? NavigationTarget::today()
                                    : shortcut == AppShortcut::previous
                                        ? NavigationTarget::shift(-1)
                                        : NavigationTarget::shift(1);
    // The result is dropped on purpose of the return below: the shortcut is used even when today
    // is already showing and nothing moves.
    handleNavigationKey(target, QStringLiteral("key"), false, false);
    return true;
}

bool PanelNavigation::handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                               Qt::KeyboardModifiers modifiers) {
    const std::optional<AppShortcut> shortcut =
        firstMatch(keyCode, characters, modifiers, ShortcutScope::panel);
    // A match with another panel shortcut is turned down here, so its own handler can still take
    // it.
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
    // A drag by the writer is checked separately, because hasOpenOverlay sees only the range of a
    // month drag.
    const bool allowed = context_.display.mode() == DisplayMode::month &&
                         monthScrollArea.contains(point) && !resultLineFrame.contains(point) &&
                         !hasOpenOverlay() && !context_.reloads.writerDragging();
    // The decider follows every gesture, also one that may not page.
    const MonthScrollDecision decision = scrollDecider.decide(
        sample.phase, sample.momentum, allowed, sample.deltaX, sample.deltaY, sample.timestamp);
    if (decision == MonthScrollDecision::none) return false;
    const bool forward = decision == MonthScrollDecision::next;
    // The reversal setting flips the step: `next` gives 1 normally, but with reversal on true !=
    // true is false and gives -1.
    const int step = forward != context_.settings.monthScrollReversed() ? 1 : -1;
    handleNavigationKey(NavigationTarget::shift(step), QStringLiteral("scroll"), false, false);
    return true;
}

// Only these three frames arrive this way; resultLineFrame, which handleScroll also reads, has no
// case here.
void PanelNavigation::setViewFrame(PanelActions::ViewFrame which, const QRectF& frame) {
    switch (which) {
        case PanelActions::ViewFrame::titleButton:
            titleButtonFrame = frame;
            return;
        case PanelActions::ViewFrame::legendButton:
            legendButtonFrame = frame;
            return;
        case PanelActions::ViewFrame::monthScrollArea:
            monthScrollArea = frame;
            return;
    }
}

}  // namespace velmoran
