// A walk through every window and view of the app, made as the app makes them over one engine:
// the panel with its month, week, card and repeat editor, every settings section, the floating
// input, the guide, feedback, what's new, about and the notices. Qt's log stays free of
// warnings all along: a type's registration (two enum values of one name), a binding loop or an
// unknown property speaks through that log, where a test listening to its engine does not hear
// every one of them.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTimeZone>

#include "AwaitOnMainThread.h"
#include "RunLoopUntil.h"
#include "TestAppState.h"
#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/PanelViewModels.h"
#include "calendar/ScheduleModel.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "views/components/SymbolImageProvider.h"
#include "windows/FeedbackWindowController.h"
#include "windows/LicenseWindowController.h"
#include "windows/OnboardingWindowController.h"
#include "windows/PanelController.h"
#include "windows/SettingsWindowController.h"
#include "windows/SpotlightController.h"
#include "windows/SpotlightPanel.h"
#include "windows/VelmoranPanel.h"
#include "windows/WhatsNewWindowController.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

// Whether a line of Qt's log comes from QML: its engine's categories, a place in a view, or its
// registration of types (where a clash of two enums' values speaks in the default category).
// The offscreen platform's own lines ("does not support raise()") are not.
bool fromQml(const QMessageLogContext& context, const QString& message) {
    const QLatin1String category(context.category ? context.category : "");
    if (category.startsWith(QLatin1String("qt.qml")) || category.startsWith(QLatin1String("qml")) ||
        category.startsWith(QLatin1String("js")))
        return true;
    for (const char* mark :
         {".qml", "qrc:", "QML", "Binding loop", "registered", "TypeError", "ReferenceError"}) {
        if (message.contains(QLatin1String(mark))) return true;
    }
    return false;
}

// Every QML warning Qt logs while the object lives, whoever logs it.
class LoggedWarnings {
public:
    LoggedWarnings() {
        said().clear();
        before_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (type != QtDebugMsg && type != QtInfoMsg && fromQml(context, message))
                    said().append(message);
            });
    }
    ~LoggedWarnings() { qInstallMessageHandler(before_); }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;

    [[nodiscard]] static QStringList& said() {
        static QStringList lines;
        return lines;
    }

private:
    QtMessageHandler before_ = nullptr;
};

CalendarInfo home() {
    return testsupport::makeCalendar({.id = QStringLiteral("home"),
                                      .title = QStringLiteral("집"),
                                      .source = QStringLiteral("local")});
}

// The user's own weekly meeting on 5 March, as its card reads it.
EventDetail weeklyMeeting() {
    EventDetail detail;
    detail.event = testsupport::ownEvent(QStringLiteral("회의"));
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    rule.weekdays = {5};
    detail.event.isRecurring = true;
    detail.event.occurrenceDate = detail.event.start;
    detail.seriesStart = detail.event.start;
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    return detail;
}

class ViewsWalk : public ::testing::Test {
protected:
    ViewsWalk() {
        engine.addImportPath(QStringLiteral("qrc:/"));
        installSymbolProvider(engine);  // as the app's engine has
        panel.makeContent = [this](VelmoranPanel& window) {
            makePanelRootView(engine, window, *state, views);
        };
        windows.engine = &engine;
        windows.wireSpotlight(false);
        windows.wireWindowControllers(true);
        windows.wireOnboarding();
        windows.wireWhatsNew(QStringLiteral("1.0"));
    }

    // The schedule over "집", every read the store was asked for answered.
    void loadSchedule() {
        state->reloadSchedule(QStringLiteral("test"));
        const QFuture<void> finished = state->schedule().loadTask()->finished;
        while (services.store.pendingCalendars() > 0)
            services.store.answerCalendars(std::vector<CalendarInfo>{home()});
        while (services.store.pendingEvents() > 0)
            services.store.answerEvents(std::vector<CalendarEvent>{weeklyMeeting().event});
        testsupport::awaitOnMainThread(finished);
    }

    // Lets the views bind, lay out and draw a frame of each shown window.
    static void settle(QQuickWindow* window) {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        if (window && window->isVisible()) (void)window->grabWindow();
        QCoreApplication::processEvents();
    }

    // The repeat editor of the meeting's card in the panel.
    void openRepeatEditor() {
        const EventDetail detail = weeklyMeeting();
        const QFuture<void> opened =
            state->detail().open(detail.event, DetailModel::Via::month, {});
        services.store.answerDetail(detail);
        testsupport::runLoopUntil([&] { return opened.isFinished(); }, 10000);
        ASSERT_TRUE(state->detail().card()) << "the card did not open";
        state->detail().beginEdit(DetailRow::recurrence);
        settle(&panel.panel());
    }

    // Each section of the settings window, shown in turn.
    void walkSettings() {
        state->windowRequests().openSettings(QStringLiteral("panel"));
        QQuickWindow* window = windows.settingsController()->window();
        ASSERT_NE(window, nullptr);
        QQuickItem* root = findItemNamed(window->contentItem(), QStringLiteral("settings-root"));
        ASSERT_NE(root, nullptr);
        QObject* sections = root->property("settings").value<QObject*>();
        ASSERT_NE(sections, nullptr);
        for (const char* section : {"general", "menubar", "calendars", "input", "notifications",
                                    "shortcuts", "integrations", "about"}) {
            QMetaObject::invokeMethod(sections, "selectSection",
                                      Q_ARG(QString, QString::fromLatin1(section)),
                                      Q_ARG(QString, QStringLiteral("click")));
            settle(window);
        }
    }

    LoggedWarnings warnings;
    testsupport::TestAppStateServices services;
    const std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    PanelController panel{services.preferences, state->panelLink(), services.scheduler};
    QQmlEngine engine;
    PanelViewModels views{*state};
    const std::optional<ReleaseNotes> notes =
        ReleaseNotes{{{QStringLiteral("1.0"),
                       QStringLiteral("2025-7-1"),
                       {{QStringLiteral("나아진 것"), {QStringLiteral("더 빨라졌어요")}}}}}};
    AppWindows windows{*state, panel, services.scheduler, notes};
};

TEST_F(ViewsWalk, EveryWindowAndViewLogsNoWarning) {
    loadSchedule();
    panel.openPanel();
    settle(&panel.panel());
    ASSERT_NE(findItemNamed(panel.panel().contentItem(), QStringLiteral("panel-root")), nullptr);
    openRepeatEditor();
    state->display().setMode(DisplayMode::week);
    settle(&panel.panel());
    state->detail().closeDetail(DetailModel::CloseReason::outside);
    state->display().setMode(DisplayMode::month);
    settle(&panel.panel());

    walkSettings();
    state->windowRequests().openFeedback(QStringLiteral("menu"));
    settle(windows.feedbackController()->window());
    state->windowRequests().openOnboarding(OnboardingModel::Via::statusMenu);
    settle(windows.onboardingController()->window());
    state->windowRequests().openWhatsNew();
    settle(windows.whatsNewController()->window());
    state->windowRequests().openLicenses();
    settle(nullptr);
    state->windowRequests().openAbout();
    settle(nullptr);
    state->settings().hotKeys()->service(GlobalKeyTarget::input).onPress()();
    settle(&windows.spotlightController()->panel());

    EXPECT_TRUE(LoggedWarnings::said().isEmpty())
        << LoggedWarnings::said().join(u'\n').toStdString();
}

}  // namespace
}  // namespace velmoran
