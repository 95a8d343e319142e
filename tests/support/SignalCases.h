// A table of changes to one object, each of which must emit its signal exactly once:
//
//     testsupport::expectEachSignalsOnce<PanelPopovers>(popovers, {
//         {"legend opens", [&] { popovers.toggleLegend(); }, &PanelPopovers::legendOpenChanged},
//     });
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <vector>

namespace velmoran::testsupport {

template <typename Object>
struct SignalCase {
    const char* name;
    std::function<void()> change;
    void (Object::*signal)();
};

// The cases run in order, each after the one before.
template <typename Object>
void expectEachSignalsOnce(Object& object, const std::vector<SignalCase<Object>>& cases) {
    for (const SignalCase<Object>& c : cases) {
        QSignalSpy spy(&object, c.signal);
        c.change();
        EXPECT_EQ(spy.count(), 1) << c.name;
    }
}

}  // namespace velmoran::testsupport
