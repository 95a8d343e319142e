// Escape closes the innermost thing open in the panel, in a fixed order; closing the panel
// itself is left to the caller when nothing was closed here.
#include "app/AppState.h"
#include "layout/MonthDragModel.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

bool AppState::handleEscape() {
    if (clipboardLine_->visibleLine() != ClipboardOffer::Kind::none && clipboardLine_->dismiss()) {
        return true;
    }
    if (monthDrag_->cancelRange()) return true;
    if (legendOpen_) {
        closeLegend(LegendCloseReason::esc);
        return true;
    }
    if (picker_) {
        closeMonthPicker(PickerCloseReason::esc);
        return true;
    }
    if (detail_->handleEscape() || escapeDetailCard()) return true;
    if (dayList_) {
        closeDayList(DetailModel::CloseReason::esc);
        return true;
    }
    if (monthQuickAddOpen()) return quickAdd_->form().handleQuickEscape(QuickSurface::month);
    if (writerEditing()) return quickAdd_->form().handleQuickEscape(QuickSurface::week);
    if (monthListRow_) {
        setMonthListRow(std::nullopt);
        return true;
    }
    if (monthKeyFocus_) {
        setMonthKeyFocus(false);
        return true;
    }
    if (!writer_->phase().isIdle()) {
        writer_->cancel();
        return true;
    }
    return false;
}

// The card itself, once it had no confirmation or edit of its own to end.
bool AppState::escapeDetailCard() {
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (!card) {
        if (!detail_->openingEventID()) return false;
        detail_->closeDetail(DetailModel::CloseReason::esc);
        return true;
    }
    if (card->via == DetailModel::Via::search) {
        leaveSearchDetail(DetailModel::CloseReason::esc);
        return true;
    }
    // A card of the day list goes back to the list, which stays open.
    returningToList_ = card->via == DetailModel::Via::more && dayList_ && dayList_->showingDetail;
    detail_->closeDetail(DetailModel::CloseReason::esc);
    returningToList_ = false;
    return true;
}

}  // namespace velmoran
