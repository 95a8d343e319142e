/*
 * Builds the panel views' states over the application state's links; the week link is made here
 * and must stay declared before the week state that reads it.
 */
#include "app/PanelViewModels.h"

#include "app/AppState.h"
#include "app/AppStateWiring.h"

namespace velmoran {

PanelViewModels::PanelViewModels(AppState& state, QObject* parent)
    : QObject(parent),
      month_(state.monthLink().sources(), state.monthLink()),
      weekLink_(weekLinkContext(state)),
      week_(weekLink_.sources(), weekLink_),
      panel_(state.panelViewLink().sources(), state.panelViewLink()),
      banners_(bannerServices(state)) {}

}  // namespace velmoran
