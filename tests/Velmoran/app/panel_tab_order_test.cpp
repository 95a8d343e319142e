// Tab and Shift+Tab over the real panel window with its root view, offscreen: every control in
// reading order, around and back to the input, with and without the clipboard offer. Keys go
// to the window as X11 delivers them, scan code included, so the panel's own key handling
// sees them first as it does on a desktop.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PanelWindowFixture.h"
#include "app/ClipboardLine.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

const QString gridStop = QStringLiteral("month-grid");

class PanelTabOrderTest : public testsupport::PanelWindowFixture {
protected:
    // Where each press of Tab (or Shift+Tab) lands, from the input, until it is back in the
    // input or has taken `limit` steps.
    std::vector<QString> walk(bool backward, std::size_t limit) {
        std::vector<QString> stops{where()};
        while (stops.size() < limit) {
            pressTab(backward);
            stops.push_back(where());
            if (stops.back() == u"nl-input") break;
        }
        return stops;
    }
};

std::vector<QString> names(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* name : list) out.push_back(QString::fromUtf8(name));
    return out;
}

// The stops as one line, "nl-input → month-grid → …", for a readable failure.
std::string line(const std::vector<QString>& stops) {
    QStringList names(stops.begin(), stops.end());
    return names.join(QStringLiteral(" → ")).toStdString();
}

std::vector<QString> reversed(std::vector<QString> list) {
    std::reverse(list.begin(), list.end());
    return list;
}

// One row of the table: whether the clipboard offer shows, and the input's own stops after
// the field, which Shift+Tab walks the other way.
struct TabOrderCase {
    const char* name;
    bool offer;
    std::vector<QString> ownStops;
};

void PrintTo(const TabOrderCase& c, std::ostream* out) { *out << c.name; }

class PanelTabOrder : public PanelTabOrderTest,
                      public ::testing::WithParamInterface<TabOrderCase> {};

TEST_P(PanelTabOrder, WalksEveryControlInReadingOrderAndBackToTheInput) {
    const TabOrderCase& c = GetParam();
    // After the input's own stops, to the end, then from the top down to the input.
    const std::vector<QString> around =
        names({"legend-button", "pin-button", "footer-open-calendar", "footer-settings",
               "month-title-button", "nav-prev", "nav-today", "nav-next", "view-tab-month",
               "view-tab-week"});
    open();
    if (!c.offer) (void)state->clipboardLine().dismiss();
    QCoreApplication::processEvents();
    ASSERT_EQ(findItemNamed(root.get(), QStringLiteral("clipboard-offer-enable")) != nullptr,
              c.offer);

    std::vector<QString> forward{QStringLiteral("nl-input")};
    forward.insert(forward.end(), c.ownStops.begin(), c.ownStops.end());
    forward.insert(forward.end(), around.begin(), around.end());
    forward.push_back(QStringLiteral("nl-input"));
    EXPECT_EQ(line(walk(false, forward.size() * 2)), line(forward));

    std::vector<QString> backward{QStringLiteral("nl-input")};
    const std::vector<QString> aroundBack = reversed(around);
    backward.insert(backward.end(), aroundBack.begin(), aroundBack.end());
    const std::vector<QString> ownBack = reversed(c.ownStops);
    backward.insert(backward.end(), ownBack.begin(), ownBack.end());
    backward.push_back(QStringLiteral("nl-input"));
    EXPECT_EQ(line(walk(true, backward.size() * 2)), line(backward));
}

// Tab from the empty field first gives the month grid the keyboard (its arrows move the day),
// then goes on; Shift+Tab goes the other way, through the grid too.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelTabOrder,
    ::testing::Values(TabOrderCase{"without the clipboard offer", false, {gridStop}},
                      TabOrderCase{"with the clipboard offer",
                                   true,
                                   {gridStop, QStringLiteral("clipboard-offer-enable"),
                                    QStringLiteral("clipboard-offer-later")}}));

// A notice banner's buttons are stops too, after the grid and before the footer, both ways.
TEST_F(PanelTabOrderTest, ABannersButtonsAreStopsAfterTheGrid) {
    open();
    (void)state->clipboardLine().dismiss();
    state->access().setAutomationNoticePending(true);
    models.panel().refresh();
    QCoreApplication::processEvents();
    ASSERT_NE(findItemNamed(root.get(), QStringLiteral("notice-close")), nullptr);
    const std::vector<QString> stops =
        names({"nl-input", "month-grid", "notice-open-settings", "notice-close", "legend-button"});
    EXPECT_EQ(line(walk(false, stops.size())), line(stops));
    EXPECT_EQ(line(walk(true, stops.size())), line(reversed(stops)));
}

// Shift+Tab in the month grid gives the keyboard back to the field.
TEST_F(PanelTabOrderTest, ShiftTabFromTheGridReturnsToTheInput) {
    open();
    (void)state->clipboardLine().dismiss();
    pressTab(false);
    ASSERT_EQ(where(), gridStop);
    pressTab(true);
    EXPECT_EQ(where(), QStringLiteral("nl-input"));
}

}  // namespace
}  // namespace velmoran
