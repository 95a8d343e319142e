#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "QmlTestView.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "defaults/UserDefaults.h"
#include "views/windows/WindowViewItems.h"
#include "windows/AboutPanel.h"
#include "windows/LicenseWindowController.h"
#include "windows/SpotlightCard.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

class SpotlightRootViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = qml.load(
            "SpotlightRootView { width: 704; height: 600\n"
            "  property var heights: []\n"
            "  onHeightReported: h => heights.push(h) }");
        ASSERT_NE(root, nullptr);
    }

    qreal lastHeight() const {
        const QVariantList heights = root->property("heights").toList();
        return heights.isEmpty() ? -1 : heights.last().toReal();
    }

    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
};

TEST_F(SpotlightRootViewTest, ReportsTheBareCardAtFirstAndTheOverflowAfter) {
    EXPECT_EQ(lastHeight(), 60);
    root->setProperty("previewExtraHeight", 203);
    EXPECT_EQ(lastHeight(), 60 + 137);
    root->setProperty("previewExtraHeight", 66);
    EXPECT_EQ(lastHeight(), 60);
    root->setProperty("previewExtraHeight", 103);
    EXPECT_EQ(lastHeight(), 60 + 37);
}

TEST_F(SpotlightRootViewTest, TheCompletionListFollowsTheHashUpTo398) {
    root->setProperty("completion", QVariantMap{{"candidates", QVariantList{}}});
    EXPECT_EQ(root->property("completionX").toReal(), 51);
    root->setProperty("text", QStringLiteral("회의 #"));
    root->setProperty("completionLocation", 3);
    const qreal near = root->property("completionX").toReal();
    EXPECT_GT(near, 51);
    EXPECT_LT(near, 398);
    root->setProperty("text", QString(80, u'가') + u'#');
    root->setProperty("completionLocation", 80);
    EXPECT_EQ(root->property("completionX").toReal(), 398);
    QQuickItem* list = qml.find(QStringLiteral("spotlight-completion"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->x(), 398);
    EXPECT_EQ(list->y(), 51);
}

TEST_F(SpotlightRootViewTest, TheGreetingShowsOnlyOverAnEmptyLineAndPastedLinesAreCounted) {
    root->setProperty("greeting", QStringLiteral("좋은 아침이에요. 오늘은 어떤 하루예요?"));
    QQuickItem* greeting = qml.find(QStringLiteral("spotlight-greeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_TRUE(greeting->isVisible());
    root->setProperty("text", QStringLiteral("금요일"));
    EXPECT_FALSE(greeting->isVisible());
    root->setProperty("pastedLineCount", 3);
    QQuickItem* field = qml.find(QStringLiteral("spotlight-input"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("accessibilityLabel").toString(), u"일정 입력, 붙인 글 4줄");
    EXPECT_TRUE(qml.find(QStringLiteral("paste-chip"))->isVisible());
}

TEST_F(SpotlightRootViewTest, ASavedLineClosesTheWindowThroughTheAutoClose) {
    FakeScheduler scheduler;
    QStringList closes;
    SpotlightAutoClose autoClose(scheduler, [&](const QString& why) { closes << why; });
    root->setProperty("autoClose", QVariant::fromValue(static_cast<QObject*>(&autoClose)));
    root->setProperty("resultLine", QVariantMap{{"title", QStringLiteral("스프린트 리뷰")}});
    root->setProperty("resultToken", 1);
    EXPECT_TRUE(autoClose.lineShown());
    EXPECT_TRUE(qml.find(QStringLiteral("result-line"))->isVisible());
    root->setProperty("hoveringResult", true);
    scheduler.advance(3s);
    EXPECT_TRUE(closes.isEmpty());
    root->setProperty("hoveringResult", false);
    scheduler.advance(200ms);
    EXPECT_EQ(closes, QStringList{"saved"});
}

TEST(LicenseView, ShowsTheMessageOrTheTextAndTheFindBar) {
    testsupport::QmlTestView qml;
    testsupport::ScopedConfigHome home;
    platform::UserDefaults defaults(QStringLiteral("license.view"));
    QTemporaryDir dir;
    LicenseWindowController controller(defaults);
    controller.frameAutosaveName = std::nullopt;
    controller.fileURL = [&] { return std::optional(dir.filePath("absent.txt")); };
    QQuickItem* view = qml.load("LicenseView { width: 600; height: 520 }");
    view->setProperty("controller", QVariant::fromValue(static_cast<QObject*>(&controller)));
    controller.showLicenseWindow(std::nullopt);
    testsupport::spinUntil([&] { return controller.unavailable(); });
    EXPECT_TRUE(qml.find(QStringLiteral("license-unavailable"))->isVisible());
    EXPECT_FALSE(qml.find(QStringLiteral("license-scroll"))->isVisible());

    controller.closeWindow();
    controller.fileURL = [] { return std::optional(QStringLiteral(":/ThirdPartyNotices.txt")); };
    controller.showLicenseWindow(std::nullopt);
    testsupport::spinUntil([&] { return !controller.text().isEmpty(); });
    EXPECT_TRUE(qml.find(QStringLiteral("license-scroll"))->isVisible());
    EXPECT_EQ(qml.find(QStringLiteral("license-text"))->property("text").toString(),
              controller.text());
    controller.showFindBar();
    EXPECT_TRUE(qml.find(QStringLiteral("license-find-bar"))->isVisible());
    controller.cancelOperation();
    EXPECT_FALSE(qml.find(QStringLiteral("license-find-bar"))->isVisible());
    controller.closeWindow();
}

TEST(AboutView, NewMoonDrawsTheOutlineOnlyAndTheLinkGoesToTheOpenerOnce) {
    testsupport::QmlTestView qml;
    AboutPanel about;
    std::vector<QUrl> opened;
    const QTimeZone seoul("Asia/Seoul");
    about.show(QDateTime(QDate(2000, 1, 7), QTime(9, 0), seoul), seoul, true,
               [&](const QUrl& url) { opened.push_back(url); });
    QQuickItem* view = qml.load("AboutView { width: 300; height: 260 }");
    view->setProperty("about", QVariant::fromValue(static_cast<QObject*>(&about)));
    auto* moon = qobject_cast<MoonPhaseItem*>(qml.find(QStringLiteral("about-moon")));
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->phase(), 0);
    EXPECT_FALSE(moon->drawsLitPart());
    moon->setPhase(4);
    EXPECT_TRUE(moon->drawsLitPart());
    QQuickItem* link = qml.find(QStringLiteral("about-link"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, about.linkURL()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(about.linkURL()));
}

}  // namespace
}  // namespace velmoran
