// The panel speaks Korean whatever the system's locale: its month grid, a typed line's preview
// rows, a day's list, an event's card and the week's labels show the same texts, in the same
// order, under C.UTF-8, en_US.UTF-8 and ko_KR.UTF-8. The test runs this binary once per
// locale, as a child with LANG and LC_ALL set (the locales compiled into the build folder where
// the machine lacks them); each child fills the panel and writes every text it shows, which
// the parent compares. The clock's 12 or 24 hours and the first weekday follow the locale on
// purpose, so the children fix both.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QTemporaryDir>

#include "ClockStyle.h"
#include "CompiledTestLocales.h"
#include "PanelViewNames.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "TestEvents.h"
#include "app/AppWindows.h"
#include "app/CardFlow.h"
#include "app/PanelViewModels.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

const char* const textsFileVariable = "VELMORAN_LOCALE_TEXTS";

QDateTime march(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::utc());
}

CalendarEvent event(const char* id, const char* title, const QDateTime& start) {
    return testsupport::makeEvent({.id = QString::fromLatin1(id),
                                   .title = QString::fromUtf8(title),
                                   .start = start,
                                   .end = start.addSecs(5400),
                                   .calendarID = QStringLiteral("home"),
                                   .itemID = QString::fromLatin1(id),
                                   .organizer = true});
}

// Every text a visible item shows and every accessible name, in the order of the item tree.
void collectTexts(QQuickItem* item, QStringList& texts) {
    if (!item->isVisible()) return;
    const QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        texts << item->objectName() + u'=' + text.toString();
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item)) {
        const QString name = face->text(QAccessible::Name);
        if (!name.isEmpty()) texts << item->objectName() + u'@' + name;
    }
    for (QQuickItem* child : item->childItems()) collectTexts(child, texts);
}

// A child's part: the panel filled, each stage's texts under its heading, into the file the
// parent names.
class LocaleTextsChild : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(textsFileVariable))
            GTEST_SKIP() << "run by LocaleTexts.AreTheSameInEveryLocale";
        testsupport::namePanelStates(qml.engine(), *state, models);
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
    }

    void stage(const char* name, const std::function<bool()>& ready) {
        testsupport::spinUntil([&] {
            models.month().refresh();
            models.panel().refresh();
            return ready();
        });
        texts << QStringLiteral("## ") + QString::fromLatin1(name);
        collectTexts(root, texts);
    }
    QQuickItem* item(const char* name) { return qml.find(QString::fromLatin1(name)); }
    // What the stage before left is gone, its fade out too: a snapshot of it would depend on
    // how far a busy machine had drawn it.
    bool gone(const char* name) {
        const QQuickItem* left = item(name);
        return left == nullptr || !left->isVisible();
    }

    const testsupport::ClockStyle twelveHour{false};
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state =
        services.make(AppClock{march(2, 10), false, {}}, services.store,
                      CalendarSource::system(1, QTimeZone::utc()));
    PanelViewModels models{*state};
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
    QStringList texts;
};

TEST_F(LocaleTextsChild, WriteWhatThePanelShows) {
    CalendarInfo home;
    home.id = QStringLiteral("home");
    home.title = QStringLiteral("집");
    home.sourceTitle = QStringLiteral("개인");
    home.color = {0.2, 0.4, 0.8};
    CalendarInfo work = home;
    work.id = QStringLiteral("work");
    work.title = QStringLiteral("Work");
    work.sourceTitle = QStringLiteral("Office");
    // Titles of three scripts at one time, so that their order is the collation's.
    const std::vector<CalendarEvent> events{
        event("meeting", "회의", march(3, 9)), event("zoom", "Zoom 통화", march(3, 9)),
        event("alpha", "alpha 리뷰", march(3, 9)), event("lunch", "점심", march(3, 12, 30))};
    state->reloadSchedule(QStringLiteral("test"));
    const QFuture<void> loaded = state->schedule().loadTask()->finished;
    while (services.store.pendingCalendars() > 0)
        services.store.answerCalendars(std::vector<CalendarInfo>{home, work});
    while (services.store.pendingEvents() > 0) services.store.answerEvents(events);
    testsupport::spinUntil([&] { return loaded.isFinished(); });

    qml.view().resize(640, 694);
    root = qml.load(
        "MenuBarRootView { width: 640; height: 694; appState: testAppState; panel: panelState; "
        "month: monthState; week: weekState; banners: bannerState }");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    stage("month", [&] { return item("grid-slot") != nullptr; });

    state->panelInput().textChanged(QStringLiteral("내일 오후 3시 치과 #집"), 12, false);
    stage("preview", [&] {
        QQuickItem* time = item("input-preview-row-time");
        return time && time->isVisible();
    });
    state->panelInput().textChanged(QString(), 0, false);

    state->cards().openMonthDayList(march(3, 0), QRectF(100, 200, 80, 80));
    stage("day list", [&] { return state->cards().dayList().has_value() && gone("preview-card"); });
    state->cards().closeDayList(DetailModel::CloseReason::outside);

    testsupport::openCard(*state, services.store, events[0]);
    stage("card", [&] { return item("detail-card-layer") != nullptr && gone("month-day-list"); });
    state->detail().closeDetail(DetailModel::CloseReason::outside);

    state->display().setMode(DisplayMode::week);
    stage("week", [&] { return item("week-view") != nullptr && gone("detail-card"); });

    QFile file(qEnvironmentVariable(textsFileVariable));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(texts.join(u'\n').toUtf8());
}

// The locales compiled for the tests (scripts/build-test-locales), or none when the machine
// has no localedef.
QString compiledLocales() {
    return testsupport::compiledTestLocales(QStringLiteral(VELMORAN_TEST_LOCALES_DIR),
                                            QStringLiteral(VELMORAN_BUILD_TEST_LOCALES));
}

TEST(LocaleTexts, AreTheSameInEveryLocale) {
    const QString locales = compiledLocales();
    if (locales.isEmpty()) GTEST_SKIP() << "localedef could not compile ko_KR and en_US";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QString first;
    for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "ko_KR.UTF-8"}) {
        const QString out = scratch.filePath(QString::fromLatin1(locale));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LANG", "LC_ALL"})
            environment.insert(QString::fromLatin1(variable), QString::fromLatin1(locale));
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LOCPATH"), locales);
        environment.insert(QString::fromLatin1(textsFileVariable), out);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=LocaleTextsChild.*")});
        ASSERT_TRUE(child.waitForFinished(50000)) << locale << " did not finish";
        const QByteArray report = child.readAllStandardOutput();
        ASSERT_EQ(child.exitCode(), 0) << locale << "\n" << report.toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << locale << "\n" << report.toStdString();
        const QString shown = QString::fromUtf8(file.readAll());
        for (const char* expected : {"## week", "오후 3:00", "회의", "3월 3일"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << locale << ": " << expected;
        if (first.isEmpty()) {
            first = shown;
            continue;
        }
        const QStringList a = first.split(u'\n');
        const QStringList b = shown.split(u'\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) == b.value(i)) continue;
            ADD_FAILURE() << locale << " line " << i << " shows \"" << b.value(i).toStdString()
                          << "\" where C.UTF-8 shows \"" << a.value(i).toStdString() << "\"";
            break;
        }
    }
}

}  // namespace
}  // namespace velmoran
