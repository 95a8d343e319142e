// The quick-add form views' hooks of the application state.
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {

// Ties the quick-add form views to the state: one callback runs on changes of the form, the
// writer, the calendars, the access or the hour format, while edits, cancels and taps go to the
// surface they name. The callback does not say what changed, so the view must read the state
// again. Qt drops the connections when the receiver is destroyed.
void AppState::followQuickForms(QObject* receiver, const std::function<void()>& changed) {
    connect(quickAdd_.get(), &QuickAddFlow::monthQuickAddChanged, receiver, changed);
    connect(writer_.get(), &EventWriter::phaseChanged, receiver, changed);
    connect(schedule_.get(), &ScheduleModel::calendarsChanged, receiver, changed);
    connect(schedule_.get(), &ScheduleModel::palettesChanged, receiver, changed);
    connect(access_.get(), &AccessState::authorizationChanged, receiver, changed);
    connect(this, &AppState::uses24HourChanged, receiver, changed);
}

void AppState::setQuickText(QuickSurface surface, const QString& text) {
    if (surface == QuickSurface::month)
        quickAdd_->setMonthQuickText(text);
    else
        quickAdd_->setWeekQuickText(text);
}

void AppState::cancelQuickForm(QuickSurface surface) {
    if (surface == QuickSurface::week) return quickAdd_->weekHome().cancel();
    // A form being saved stays open, because the outcome of the save is still to be shown on it.
    if (!quickAdd_->savingMonthQuickAdd()) quickAdd_->closeMonthQuickAdd();
}

void AppState::quickFormTapped(QuickSurface surface) {
    quickAdd_->form().finishQuickPieces(surface);
}

}  // namespace velmoran
