// The panel's state with a panel the test shows or hides: the panel's requests it records.
#pragma once

#include "PanelStateFixture.h"

namespace velmoran::testsupport {

class AppStateCardsFixture : public PanelStateFixture {
protected:
    AppStateCardsFixture() {
        state->installPanelRequests(PanelRequests{[this](const QString& r) { closes.push_back(r); },
                                                  [this] { ++showRequests; },
                                                  {},
                                                  [this] { return panelVisible; },
                                                  {}});
    }

    std::vector<QString> closes;
    int showRequests = 0;
    bool panelVisible = true;
};

}  // namespace velmoran::testsupport
