// Pictures of the guide, the feedback and bug-report forms and the release notes, for a person
// to look at: each window's view on a virtual X server of the process's own, over a real
// application state at a fixed clock, drawn at its window's size into a picture that is not
// blank and written under the build folder; nothing else is judged here.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPromise>
#include <QQmlContext>
#include <QTest>
#include <QTimeZone>

#include "HeldFeedbackTransport.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "services/FeedbackFormModel.h"
#include "services/ReleaseNotes.h"
#include "views/whatsnew/WhatsNewRules.h"
#include "windows/OnboardingModel.h"
#include "windows/WhatsNewWindowController.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

class WindowPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "no Xvfb on this machine";
        }
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        qml.engine().rootContext()->setContextProperty("testAppState", state.get());
        ASSERT_TRUE(QDir().mkpath(screenshots.path()));
    }

    // The view of `type`, with `more` of its properties, alone in a window of `size`.
    QQuickItem* show(const QByteArray& type, QSize size, const QByteArray& more = {}) {
        qml.view().resize(size);
        QQuickItem* view =
            qml.load(type + " { width: " + QByteArray::number(size.width()) +
                     "; height: " + QByteArray::number(size.height()) + "; " + more + " }");
        EXPECT_NE(view, nullptr) << type.constData();
        if (view) view->setProperty("appState", QVariant::fromValue(state.get()));
        return view;
    }
    bool expose() { return qml.show(); }
    // Lets queued work, bindings and a frame run.
    static void settle() {
        QCoreApplication::processEvents();
        QTest::qWait(50);
    }

    // Writes the window as it is drawn now to "<name>.png".
    void picture(const char* name) {
        settle();
        // At rest: a picture taken among a fade's or a spring's frames would show a moment of
        // them, earlier or later with the machine's load.
        (void)qml.waitUntilAtRest();
        const QImage image = qml.view().grabWindow();
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), qml.view().size() * image.devicePixelRatio()) << name;
        EXPECT_GT(image.convertToFormat(QImage::Format_Indexed8).colorCount(), 1)
            << name << " is one colour";
        EXPECT_TRUE(image.save(screenshots.filePath(QString::fromLatin1(name) + ".png"))) << name;
    }

    const QDir screenshots{QStringLiteral(VELMORAN_SCREENSHOT_DIR)};
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
};

TEST_F(WindowPictures, OfTheGuidesSteps) {
    OnboardingModel model;
    QPromise<CalendarAuthorization> answer;
    answer.start();
    model.requestAccess = [&] { return answer.future(); };
    QQuickItem* view = show("OnboardingView", {640, 480}, "reduceMotion: true");
    ASSERT_NE(view, nullptr);
    view->setProperty("model", QVariant::fromValue(&model));
    ASSERT_TRUE(expose());
    model.open(OnboardingModel::Via::firstRun);
    picture("guide-1-welcome");
    model.go(OnboardingStep::howItWorks);
    picture("guide-2-how");
    model.go(OnboardingStep::makeItYours);
    picture("guide-3-yours");
    model.go(OnboardingStep::calendar);
    picture("guide-4-calendar");
    model.performPrimary();
    answer.addResult(CalendarAuthorization::fullAccess);
    answer.finish();
    testsupport::spinUntil(
        [&] { return model.authorization() == CalendarAuthorization::fullAccess; });
    ASSERT_EQ(model.authorization(), CalendarAuthorization::fullAccess);
    picture("guide-4-connected");
}

TEST_F(WindowPictures, OfTheFeedbackForms) {
    testsupport::HeldFeedbackTransport transport;
    // Both forms live to the end: a view set aside still reads its model.
    std::vector<std::unique_ptr<FeedbackFormModel>> models;
    for (const FeedbackKind kind : {FeedbackKind::feedback, FeedbackKind::bug}) {
        const bool bug = kind == FeedbackKind::bug;
        std::optional<DiagnosticsInput> input;
        if (bug) input = DiagnosticsInput{};
        FeedbackFormModel& model = *models.emplace_back(
            std::make_unique<FeedbackFormModel>(kind, true, input, transport, state->actions(),
                                                nullptr, "0.1.0", "Linux", services.scheduler));
        QQuickItem* view = show("FeedbackFormView", {440, bug ? 270 : 280});
        ASSERT_NE(view, nullptr);
        view->setProperty("model", QVariant::fromValue(&model));
        ASSERT_TRUE(expose());
        picture(bug ? "bug-report-empty" : "feedback-empty");
        model.setText(QStringLiteral("월간 보기에서 주 번호도 보여 주면 좋겠어요."));
        picture(bug ? "bug-report-typed" : "feedback-typed");
        view->setParentItem(nullptr);
    }
}

TEST_F(WindowPictures, OfTheReleaseNotes) {
    const std::optional<ReleaseNotes> shipped = ReleaseNotes::bundled();
    ASSERT_TRUE(shipped.has_value());
    std::vector<ReleaseNotes::Release> three = shipped->releases;
    const ReleaseNotes::Section news{
        QStringLiteral("새로 생긴 것"),
        {QStringLiteral("*꼭* 필요한 것만 [살펴보기](https://example.org/a)"),
         QStringLiteral("**주간 보기**가 더 빨라졌어요.")}};
    three.push_back({QStringLiteral("0.0.9"), QStringLiteral("2026-11-01"), {news}});
    three.push_back({QStringLiteral("0.0.8"), QStringLiteral("2026-10-01"), {news, news}});
    for (const auto& [releases, name] :
         {std::pair{shipped->releases, "whats-new"}, std::pair{three, "whats-new-three"}}) {
        qml.engine().rootContext()->setContextProperty(
            "testNotes", QVariant::fromValue(whatsNewNotes(releases, true)));
        QQuickItem* measured = qml.load("WhatsNewMeasureView { notes: testNotes }", false);
        ASSERT_NE(measured, nullptr);
        const int height = static_cast<int>(whatsNewViewHeight(measured->implicitHeight()));
        qml.view().resize(440, height);
        QQuickItem* view = qml.load(
            "WhatsNewView { notes: testNotes; contentHeight: " + QByteArray::number(height) + " }");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(expose());
        picture(name);
        view->setParentItem(nullptr);
    }
}

}  // namespace
}  // namespace velmoran
