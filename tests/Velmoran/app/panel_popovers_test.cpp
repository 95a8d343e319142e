// The panel's month picker and legend over their own context: real models and the quick adds and
// reloads they ask, a store that answers when told and fake time. The month a pick shows and
// the cards' dismissal are closures the test records.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppPartsRig.h"
#include "SignalCases.h"
#include "app/PanelPopovers.h"

namespace velmoran {
namespace {

// Drives PanelPopovers through its public calls and checks what comes out: its own state, its
// change signals, the rig's journal and the months handed to the show closure. Each test gets a
// fresh fixture, so state carries over only between the steps inside one test. Those steps lean on
// each other: a picker or legend has to be opened before a key, a step or a close can change it.
class PanelPopoversTest : public ::testing::Test {
protected:
    // Fixed time makes March 2026 the month the picker starts from. The rig comes first because
    // the members below borrow from it while they are constructed.
    testsupport::AppPartsRig rig{
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}}};
    std::vector<JournalLine>& journal = rig.journal;
    // The months the picker's picks asked to show.
    std::vector<MonthKey> shown;
    // The closure writes to `shown` through `this`, so `shown` is declared earlier and outlives
    // `popovers`.
    PanelPopovers popovers{
        rig.popoversContext([this](const MonthKey& month) { shown.push_back(month); })};
};

TEST_F(PanelPopoversTest, APickerOpenedIn1899ShowsTheFirstYearAndJournalsTheShownOne) {
    // May 1899 lies before the picker's first year: the picker opens on 1900, while the journal
    // keeps the year the panel was showing.
    rig.display.show(NavigationTarget::month({1899, 5}), rig.clock.now());
    popovers.toggleMonthPicker(false);
    ASSERT_TRUE(popovers.picker().has_value());
    EXPECT_EQ(popovers.picker()->year, 1900);
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("picker.open")},
                                           {QStringLiteral("via"), QStringLiteral("mouse")},
                                           {QStringLiteral("year"), QStringLiteral("1899")}}));
}

TEST_F(PanelPopoversTest, PickerKeys) {
    popovers.toggleMonthPicker(true);
    EXPECT_FALSE(popovers.handlePickerKey(126, Qt::AltModifier)) << "⌥ + arrow";
    EXPECT_TRUE(popovers.handlePickerKey(123, Qt::KeypadModifier));
    EXPECT_EQ(popovers.picker()->focus, 2);
    // From month 2 of 2026 this key goes back three months, past January: 2 - 3 = -1, which lands
    // on month 11 of 2025.
    EXPECT_TRUE(popovers.handlePickerKey(126, {}));
    EXPECT_EQ(popovers.picker()->year, 2025);
    EXPECT_EQ(popovers.picker()->focus, 11);
    // Kept before the close, so the checks below measure the change in the token and not its
    // absolute value.
    const qint64 token = popovers.titleFocusToken();
    EXPECT_TRUE(popovers.handlePickerKey(53, {}));
    EXPECT_FALSE(popovers.picker().has_value());
    EXPECT_EQ(popovers.titleFocusToken(), token + 1);

    popovers.toggleMonthPicker(true);
    popovers.closeMonthPicker(PanelPopovers::PickerCloseReason::type);
    EXPECT_EQ(popovers.titleFocusToken(), token + 1) << "typing keeps the focus in the line";

    popovers.toggleMonthPicker(true);
    EXPECT_TRUE(popovers.handlePickerKey(36, {}));
    // Equality with a single entry also proves that the two earlier closes showed no month. The
    // reopened picker starts at March 2026 again, not at the month reached before. The inner
    // parentheses keep the comma in `2026, 3` from splitting the macro's arguments.
    EXPECT_EQ(shown, std::vector<MonthKey>{(MonthKey{2026, 3})});
    EXPECT_EQ(journal.back().value(QStringLiteral("t")), QStringLiteral("picker.close"));
}

TEST_F(PanelPopoversTest, TheLegendNeedsCalendars) {
    popovers.toggleLegend();
    EXPECT_FALSE(popovers.legendOpen());
    EXPECT_TRUE(journal.empty());
}

// Each state the views read says when it changed, and only then.
TEST_F(PanelPopoversTest, EveryStateTheViewsReadSignalsItsChange) {
    // One calendar with no events is enough to let the legend open; without it the toggle would do
    // nothing.
    rig.schedule.apply(EventReader::Result{EventReader::Loaded{
                           {testsupport::sampleCalendar("work", "회사", true)}, {}}},
                       {QDateTime(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc()),
                        QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc())},
                       QStringLiteral("3월"), QStringLiteral("test"));
    // The rows act on one object, so their order matters: each close needs the open before it.
    testsupport::expectEachSignalsOnce<PanelPopovers>(
        popovers,
        {
            {"legend opens", [&] { popovers.toggleLegend(); }, &PanelPopovers::legendOpenChanged},
            {"legend closes", [&] { popovers.toggleLegend(); }, &PanelPopovers::legendOpenChanged},
            {"picker opens", [&] { popovers.toggleMonthPicker(true); },
             &PanelPopovers::pickerChanged},
            {"picker steps", [&] { popovers.stepMonthPicker(1); }, &PanelPopovers::pickerChanged},
            {"picker key", [&] { (void)popovers.handlePickerKey(124, {}); },
             &PanelPopovers::pickerChanged},
            {"picker closes by key", [&] { (void)popovers.handlePickerKey(53, {}); },
             &PanelPopovers::pickerChanged},
            {"the title takes the focus back", [&] { popovers.toggleMonthPicker(true); },
             &PanelPopovers::pickerChanged},
            {"…when it closes", [&] { popovers.closeMonthPicker(QStringLiteral("esc")); },
             &PanelPopovers::titleFocusTokenChanged},
        });

    // A repeated value is no change.
    QSignalSpy legend(&popovers, &PanelPopovers::legendOpenChanged);
    // Both spies start after the table, with legend and picker closed, so its signals are not
    // counted.
    QSignalSpy picker(&popovers, &PanelPopovers::pickerChanged);
    popovers.closeLegend(QStringLiteral("esc"));
    popovers.closeMonthPicker(QStringLiteral("esc"));
    EXPECT_EQ(legend.count() + picker.count(), 0);

    // Closing the panel drops the open legend and picker, each with its signal.
    popovers.toggleLegend();
    popovers.panelClosed();
    // One signal for the opening and one for the drop; the repeated close above added none.
    EXPECT_EQ(legend.count(), 2);
    EXPECT_FALSE(popovers.legendOpen());
    popovers.toggleMonthPicker(false);
    popovers.panelClosed();
    EXPECT_EQ(picker.count(), 2);
    EXPECT_FALSE(popovers.picker().has_value());
}

}  // namespace
}  // namespace velmoran
