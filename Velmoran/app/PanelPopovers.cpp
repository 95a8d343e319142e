/*
 * Keeps the state of the month picker and the legend, and toggling one open closes the other.
 * Changes go through setPickerValue and setLegendOpen, which signal only when the value differs,
 * while the close methods add a journal line with the reason. Opening the picker first clears the
 * cards, the result line, the writer and the preview, and waits with a retry when a card has to
 * ask. Keys and page steps edit a copy of the picker state and write it back whole.
 */
#include "app/PanelPopovers.h"

#include <QPointer>

#include "app/DisplayState.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

namespace {

// Both end years belong to the range.
bool yearInPickerRange(int year) {
    return year >= MonthPickerState::firstYear && year <= MonthPickerState::lastYear;
}

// These texts go to the journal and are also what the text overload of closeMonthPicker compares
// with, so a change here affects both.
QString pickerReasonText(PanelPopovers::PickerCloseReason why) {
    switch (why) {
        case PanelPopovers::PickerCloseReason::pick:
            return QStringLiteral("pick");
        case PanelPopovers::PickerCloseReason::esc:
            return QStringLiteral("esc");
        case PanelPopovers::PickerCloseReason::outside:
            return QStringLiteral("outside");
        case PanelPopovers::PickerCloseReason::type:
            return QStringLiteral("type");
        case PanelPopovers::PickerCloseReason::today:
            return QStringLiteral("today");
        case PanelPopovers::PickerCloseReason::other:
            break;
    }
    return QStringLiteral("other");
}

QString legendReasonText(PanelPopovers::LegendCloseReason why) {
    switch (why) {
        case PanelPopovers::LegendCloseReason::outside:
            return QStringLiteral("outside");
        case PanelPopovers::LegendCloseReason::esc:
            return QStringLiteral("esc");
        case PanelPopovers::LegendCloseReason::button:
            return QStringLiteral("button");
        case PanelPopovers::LegendCloseReason::type:
            return QStringLiteral("type");
        case PanelPopovers::LegendCloseReason::other:
            break;
    }
    return QStringLiteral("other");
}

}  // namespace

PanelPopovers::PanelPopovers(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

void PanelPopovers::journal(const JournalLine& line) const {
    if (context_.journal) context_.journal(line);
}

bool PanelPopovers::isDragActive() const {
    return context_.reloads.writerDragging() || context_.monthDrag.range();
}

// ---- the month picker and the legend ----

void PanelPopovers::setPickerValue(std::optional<MonthPickerState> picker) {
    assignIfChanged(this, picker_, std::move(picker), &PanelPopovers::pickerChanged);
}

void PanelPopovers::closeMonthPicker(PickerCloseReason why) {
    if (!picker_) return;
    // Read before the state is cleared, since the picker is gone on the next line.
    const bool byKeyboard = picker_->openedByKeyboard;
    setPickerValue(std::nullopt);
    journal({{QStringLiteral("t"), QStringLiteral("picker.close")},
             {QStringLiteral("why"), pickerReasonText(why)}});
    // A picker opened by keyboard asks for the focus to go back to the title, except when typing
    // closed it. The token counts up, so each request is a new value even if the last one was the
    // same.
    if (byKeyboard && why != PickerCloseReason::type) {
        ++titleFocusToken_;
        Q_EMIT titleFocusTokenChanged();
    }
}

void PanelPopovers::closeMonthPicker(const QString& why) {
    // `other` is left out of the list because it is the fallback: a text that matches none of
    // these closes the picker with that reason.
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

void PanelPopovers::setPicker(const MonthPickerState& picker) {
    // A state that arrives after the picker was closed is dropped, so this cannot open it again.
    if (picker_) setPickerValue(picker);
}

void PanelPopovers::setLegendOpen(bool open) {
    assignIfChanged(this, legendOpen_, open, &PanelPopovers::legendOpenChanged);
}

void PanelPopovers::closeLegend(LegendCloseReason why) {
    // Closing a closed legend writes no journal line.
    if (!legendOpen_) return;
    setLegendOpen(false);
    journal({{QStringLiteral("t"), QStringLiteral("legend.close")},
             {QStringLiteral("why"), legendReasonText(why)}});
}

void PanelPopovers::closeLegend(const QString& why) {
    for (const LegendCloseReason reason : {LegendCloseReason::outside, LegendCloseReason::esc,
                                           LegendCloseReason::button, LegendCloseReason::type}) {
        if (legendReasonText(reason) == why) {
            closeLegend(reason);
            return;
        }
    }
    closeLegend(LegendCloseReason::other);
}

void PanelPopovers::toggleLegend() {
    if (legendOpen_) {
        closeLegend(LegendCloseReason::button);
        return;
    }
    // With no calendars there is nothing to list, and during a drag the legend stays shut.
    if (isDragActive() || context_.schedule.calendars().empty()) return;
    closeMonthPicker(PickerCloseReason::other);
    context_.panelInput.dismissResultLine();
    setLegendOpen(true);
    journal({{QStringLiteral("t"), QStringLiteral("legend.open")}});
}

bool PanelPopovers::handleEscape() {
    // One press closes one popover, the legend before the picker.
    if (legendOpen_) {
        closeLegend(LegendCloseReason::esc);
        return true;
    }
    if (!picker_) return false;
    closeMonthPicker(PickerCloseReason::esc);
    return true;
}

// Clears both directly, without the journal lines and the request for title focus that the close
// methods would add.
void PanelPopovers::panelClosed() {
    setPickerValue(std::nullopt);
    setLegendOpen(false);
}

void PanelPopovers::toggleMonthPicker(bool viaKeyboard) {
    if (picker_) {
        closeMonthPicker(PickerCloseReason::other);
        return;
    }
    // Checked only for opening; an open picker can be closed even during a drag.
    if (isDragActive() || context_.quickAdd.quickAddHasInput()) return;
    const QPointer<PanelPopovers> self(this);
    const auto retry = [self, viaKeyboard] {
        if (self) self->toggleMonthPicker(viaKeyboard);
    };
    // The legend and the rest are touched only after the cards have agreed, so a refusal leaves
    // them as they were. The retry runs the whole toggle again, with its checks.
    if (!context_.dismissCards(DetailModel::CloseReason::outside, retry)) return;
    closeLegend(LegendCloseReason::other);
    InputSession& input = context_.panelInput;
    input.dismissResultLine();
    context_.writer.cancel();
    // A quick add in the middle of saving is left open.
    if (!context_.quickAdd.savingMonthQuickAdd()) context_.quickAdd.closeMonthQuickAdd();
    input.hidePreview();
    const MonthKey shown = context_.display.visibleMonthKey();
    setPickerValue(MonthPickerState::opened(shown, context_.display.todayMonthKey(), viaKeyboard));
    // Opened by mouse, the picker leaves the keyboard with the input field; opened by keyboard,
    // the focus is not moved there.
    if (!viaKeyboard) input.focusInput();
    journal({{QStringLiteral("t"), QStringLiteral("picker.open")},
             {QStringLiteral("via"),
              viaKeyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse")},
             {QStringLiteral("year"), QString::number(shown.year)}});
}

void PanelPopovers::shiftPickerYear(int years) {
    if (!picker_) return;
    MonthPickerState picker = *picker_;
    const int year = picker.year + years;
    // A year outside the range is ignored. At the last year a shift of 1 leaves the copy equal to
    // the current state, so no signal goes out.
    if (yearInPickerRange(year)) picker.year = year;
    setPickerValue(picker);
}

void PanelPopovers::stepMonthPicker(int pages) {
    if (!picker_) return;
    MonthPickerState picker = *picker_;
    // While the years are shown the pages go to clampYear, which works on the copy; its result is
    // not needed because the copy is written back either way.
    if (picker.showsYears) {
        (void)picker.clampYear(pages);
    } else if (yearInPickerRange(picker.year + pages)) {
        picker.year += pages;
    }
    setPickerValue(picker);
}

void PanelPopovers::pickMonth(int year, int month) {
    if (!picker_) return;
    // Closed before the month is shown, so the navigation that follows no longer finds an open
    // picker.
    closeMonthPicker(PickerCloseReason::pick);
    if (context_.showMonth) context_.showMonth(MonthKey{year, month});
}

bool PanelPopovers::handlePickerKey(quint16 keyCode, Qt::KeyboardModifiers modifiers) {
    // The keypad modifier is not in this set, so the keypad's Enter can still pick a month.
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
            // In the list of years Escape only goes back to the months; a second press closes the
            // picker.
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
            // Down and up move by three months, left and right by one.
            months = 3;
            break;
        case MonthKeyCode::up:
            months = -3;
            break;
        default:
            return false;
    }
    MonthPickerState picker = *picker_;
    // The step carries over the year's end: month 11 of 2025 plus 3 becomes month 2 of 2026.
    const MonthKey moved = MonthKey{picker.year, picker.focus}.adding(months);
    // Year and focus change together or not at all, so a step past the range leaves both in place.
    if (yearInPickerRange(moved.year)) {
        picker.year = moved.year;
        picker.focus = moved.month;
    }
    // Set even when the step was refused, so the first arrow key makes the focus visible in either
    // case.
    picker.showsFocus = true;
    setPickerValue(picker);
    return true;
}

}  // namespace velmoran
