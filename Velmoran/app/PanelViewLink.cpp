// The frames the panel's own views report and the handlers only they call.
#include "app/PanelViewLink.h"

#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/PanelVisits.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"

namespace velmoran {

// The members are built in the order the header declares them: context_ takes over the argument
// first, the three links then take their parts from context_, as the argument has been moved from,
// and sources_ comes last because it is tied to the links. Moving a link ahead of context_ in the
// header would make it read a member that does not exist yet.
PanelViewLink::PanelViewLink(Context context)
    : context_(std::move(context)),
      header_(PanelHeaderLink::Parts{
          .display = context_.display,
          .navigation = context_.navigation,
          .popovers = context_.popovers,
          .clockStyle = context_.clockStyle,
      }),
      open_(PanelSurroundingsLink::Parts{
          .visits = context_.visits,
          .popovers = context_.popovers,
          .reloads = context_.reloads,
          .writer = context_.writer,
          .access = context_.access,
          .schedule = context_.schedule,
          .detail = context_.detail,
          .cards = context_.cards,
          .quickAdd = context_.quickAdd,
      }),
      calendars_(context_.schedule, context_.settings),
      sources_{.header = header_,
               .open = open_,
               .calendars = calendars_,
               .input = context_.panelInput,
               .drag = context_.monthDrag} {}

void PanelViewLink::setViewFrame(ViewFrame which, const QRectF& frame) {
    context_.navigation.setViewFrame(which, frame);
}

// The quick add flow treats the click as meant for more than its own form: the cards, the result
// line, the clipboard line and the writer are handled there too.
void PanelViewLink::dismissOnBackgroundTap() { context_.quickAdd.dismissOnBackgroundTap(); }

void PanelViewLink::toggleMonthPicker(bool viaKeyboard) {
    context_.popovers.toggleMonthPicker(viaKeyboard);
}

bool PanelViewLink::handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                        bool quiet, bool force) {
    return context_.navigation.handleNavigationKey(target, reason, quiet, force);
}

void PanelViewLink::setViewMode(DisplayMode mode) { context_.navigation.setViewMode(mode); }

void PanelViewLink::setPinned(bool on, const QString& via) { context_.visits.setPinned(on, via); }

void PanelViewLink::openCalendarAppFromFooter() {
    // The selected day wins over today. With the 14th selected the calendar app opens on the 14th;
    // with nothing selected, as after PanelVisits::panelDidClose(), it opens on today.
    const DisplayState& display = context_.display;
    // Both are day starts already; the day goes out unchanged.
    context_.openCalendarAppOnDay(display.selectedDate().value_or(display.today()),
                                  QStringLiteral("footer"));
}

void PanelViewLink::openSettings(const QString& via) { context_.navigation.openSettings(via); }

void PanelViewLink::toggleLegend() { context_.popovers.toggleLegend(); }

void PanelViewLink::closeLegend(const QString& why) { context_.popovers.closeLegend(why); }

void PanelViewLink::requestDefaultPanelSize() {
    // Looked up at each call through the reference in context_, so a request set after this object
    // was built is still found; an unset one makes the call do nothing.
    if (const auto& request = context_.panelRequests.defaultPanelSize) request();
}

void PanelViewLink::acceptCompletion(int index) {
    (void)context_.panelInput.acceptCompletion(index);
}

void PanelViewLink::monthChangeRendered() { context_.navigation.monthChangeRendered(); }

void PanelViewLink::journal(const JournalLine& line) { context_.journal(line); }

}  // namespace velmoran
