// The analysis glow offscreen, with a pinned clock and a recording announcer.
#include <gtest/gtest.h>

#include <QImage>

#include "QmlTestView.h"
#include "RecordingAnnouncer.h"
#include "TestInstants.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/components/AnalysisGlowItems.h"

namespace velmoran {
namespace {

using Override = AccessibilityEnvironment::Override;

// Loads a small field with the analysis background and border, then checks its properties, its
// pixels and its announcements. The two singletons come from the QML engine, and SetUp gives the
// glow a fixed clock and a recording announcer before a field is loaded. The phase, and with it
// the band's place, follows from that clock unless reduced motion pins it. Tests change the
// environment or the `active` property and read the outcome from the same items, so the bindings
// have to follow live.
class AnalysisGlowView : public testing::Test {
protected:
    void SetUp() override {
        environment = qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment");
        glow = qml.singleton<AnalysisGlow>("AnalysisGlow");
        ASSERT_TRUE(environment && glow);
        // 2001-01-01 + 2.4 s × 1000: the start of a cycle.
        glow->setClock(AppClock{testsupport::utc("2001-01-01T00:40:00Z"), false, {}});
        glow->setAnnouncer(&announcer);
    }

    // A 200 × 40 white field with the glow's background and border.
    QQuickItem* field(bool active) {
        // `active` is written into the source so that it already holds when the items are created,
        // which is not the same as switching it on later. The root's alias sets the background,
        // and the border follows the background, so one property drives both.
        return qml.load(QByteArray(R"(
Rectangle {
    width: 200; height: 40; color: "white"
    property alias active: background.active
    AnalysisFieldBackground { id: background; objectName: "background"; radius: 8; active: )") +
                        (active ? "true" : "false") + R"( }
    AnalysisFieldBorder { objectName: "border"; radius: 8; normalColor: "gray"; active: background.active }
})");
    }

    testsupport::QmlTestView qml;
    testsupport::RecordingAnnouncer announcer;
    AccessibilityEnvironment* environment = nullptr;
    AnalysisGlow* glow = nullptr;
};

TEST_F(AnalysisGlowView, AtTheStartOfACycleTheBandWaitsLeftOfTheField) {
    QQuickItem* root = field(true);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    EXPECT_DOUBLE_EQ(qml.find(QStringLiteral("analysis-band"))->property("phase").toDouble(), 0);
    // 24 samples along the middle row, from x = 4 to x = 188, clear of the outline at either end.
    const QImage frame = qml.view().grabWindow();
    // Inside the outline nothing of the band shows: it lies wholly left of the field.
    for (int x = 4; x < 196; x += 8) EXPECT_EQ(frame.pixelColor(x, 20), QColor(Qt::white)) << x;
}

TEST_F(AnalysisGlowView, ReduceMotionShowsAStillCentredBandAndAPlainOutline) {
    // Set before the field is loaded, so that the first frame already obeys it.
    environment->setSystemReduceMotion(true);
    QQuickItem* root = field(true);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    // The fixed clock alone would give phase 0, as in the test above; 0.5 shows that reduced
    // motion overrides the clock.
    EXPECT_DOUBLE_EQ(qml.find(QStringLiteral("analysis-band"))->property("phase").toDouble(), 0.5);
    QObject* frames = root->findChild<QObject*>(QStringLiteral("analysis-frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_FALSE(frames->property("running").toBool());
    // The field is 200 wide, so x = 100 is its centre, and 0.3 W is 60, which leaves x = 30
    // outside the band.
    const QImage frame = qml.view().grabWindow();
    EXPECT_NE(frame.pixelColor(100, 20), QColor(Qt::white));  // the band, still in the middle
    EXPECT_EQ(frame.pixelColor(30, 20), QColor(Qt::white));   // its fade ends at 0.3 W
    // The band never paints outside the field's rounded corner.
    EXPECT_EQ(frame.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(AnalysisGlowView, BorderWidthFollowsActivityAndContrast) {
    environment->setForceIncreasedContrast(Override::on);
    QQuickItem* root = field(false);
    ASSERT_NE(root, nullptr);
    QQuickItem* border = qml.find(QStringLiteral("border"));
    EXPECT_EQ(border->property("lineWidth").toDouble(), 1);
    root->setProperty("active", true);
    EXPECT_EQ(border->property("lineWidth").toDouble(), 2);
    // The system now asks for more contrast, but the forced value wins over it. The field is still
    // active, so the width falls back to 1 because of contrast alone.
    environment->setSystemIncreasedContrast(true);
    environment->setForceIncreasedContrast(Override::off);
    EXPECT_EQ(border->property("lineWidth").toDouble(), 1);
}

TEST_F(AnalysisGlowView, AnnouncesEachStartButNotAFieldShownActive) {
    // Loaded active, the field never changes from inactive to active, and that change is what gets
    // announced.
    QQuickItem* shownActive = field(true);
    ASSERT_NE(shownActive, nullptr);
    EXPECT_TRUE(announcer.announcements.empty());

    QQuickItem* root = field(false);
    // On, off, on: two starts and so two announcements. Switching off says nothing.
    root->setProperty("active", true);
    root->setProperty("active", false);
    root->setProperty("active", true);
    const testsupport::RecordingAnnouncer::Announcement started{QStringLiteral("분석 중"),
                                                                AnnouncementPriority::high};
    EXPECT_EQ(announcer.announcements, (std::vector{started, started}));
    // The number itself is checked, so giving the priorities other values fails here.
    EXPECT_EQ(int(AnnouncementPriority::high), 90);
}

}  // namespace
}  // namespace velmoran
