// The settings views' test fixture: a real application state and settings model in a
// private configuration folder, its journal recorded, and the views loaded offscreen.
#pragma once

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>
#include <algorithm>

#include "FakeHotKeyService.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "foundation/SettingsModel.h"
#include "views/Theme.h"

namespace velmoran {

// A login-item service whose status the test sets; every call is counted.
class FakeLoginItems final : public LoginItemService {
public:
    // Keeps a pointer and does not own the status, so the status must outlive this object. The
    // test can read or change it after the service has been handed over.
    explicit FakeLoginItems(LoginItemStatus* status) : status_(status) {}
    LoginItemStatus status() const override { return *status_; }
    // Takes effect at once and reports success, so the failing path cannot be reached through this
    // fake.
    bool setEnabled(bool enabled) override {
        *status_ = enabled ? LoginItemStatus::on : LoginItemStatus::off;
        return true;
    }

private:
    LoginItemStatus* status_;
};

// Base for the settings tests. The constructor builds the state, and show() loads the view
// afterwards, so a test can set up the state in between.
class SettingsView : public ::testing::Test {
protected:
    SettingsView() {
        // The fakes go into services before make is called, which builds the state from them. The
        // hot key fakes are shared, so the test keeps its own hold on them.
        services.loginItemService = std::make_unique<FakeLoginItems>(&loginStatus);
        services.hotKeyService = inputKeys;
        services.appHotKeyService = appKeys;
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        state->settings().setJournal([this](const JournalLine& line) { journal.append(line); });
        qml.engine().rootContext()->setContextProperty("testAppState", state.get());
        theme = qml.singleton<Theme>("Theme");
    }
    void show() {
        qml.view().resize(680, 520);
        root = qml.load("SettingsView { width: 680; height: 520; appState: testAppState }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
    }
    SettingsModel& settings() { return state->settings(); }
    QQuickItem* find(const QString& name) { return qml.find(name); }
    bool visible(const QString& name) {
        QQuickItem* item = find(name);
        return item != nullptr && item->isVisible();
    }
    void click(const QString& name) {
        QQuickItem* item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // Scrolling moves the item in the scene, so this has to come before the click point is
        // computed.
        reveal(item);
        const QPointF centre(item->width() / 2, item->height() / 2);
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, item->mapToScene(centre).toPoint());
    }
    // Scrolls the page so that the item is in view: a click lands only on what shows.
    static void reveal(QQuickItem* item) {
        // Walks up to the nearest scrolling ancestor and stops there. An item without one is left
        // where it is.
        for (QQuickItem* page = item->parentItem(); page; page = page->parentItem()) {
            if (!page->inherits("QQuickFlickable")) continue;
            auto* content = page->property("contentItem").value<QQuickItem*>();
            // Measured against the content and not the window, so the result does not depend on
            // how far the page is already scrolled.
            const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal bottom =
                std::max(0.0, page->property("contentHeight").toReal() - page->height());
            // Aims to put the item a third of the way down the page, within the scroll range. With
            // a page of 480 and content of 1000 the range ends at 520: an item at 700 asks for 540
            // and gets 520, one at 100 asks for -60 and gets 0.
            page->setProperty("contentY", std::clamp(top - page->height() / 3, 0.0, bottom));
            return;
        }
    }
    void key(Qt::Key k) { QTest::keyClick(&qml.view(), k); }
    QList<JournalLine> linesOf(const QString& kind) const {
        QList<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == kind) lines.append(line);
        }
        return lines;
    }
    // Focuses an item the way Tab does.
    void focus(const QString& name) {
        QQuickItem* item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The Tab reason matters, as controls can show keyboard focus differently from focus
        // gained by a click.
        item->forceActiveFocus(Qt::TabFocusReason);
        testsupport::spinUntil([&] { return item->hasActiveFocus(); });
    }

    // Declared ahead of services and state, so it is still there while they are destroyed; the
    // fake service points to it.
    LoginItemStatus loginStatus = LoginItemStatus::off;
    std::shared_ptr<testsupport::FakeHotKeyService> inputKeys =
        std::make_shared<testsupport::FakeHotKeyService>();
    std::shared_ptr<testsupport::FakeHotKeyService> appKeys =
        std::make_shared<testsupport::FakeHotKeyService>();
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    QList<JournalLine> journal;
    testsupport::QmlTestView qml;
    Theme* theme = nullptr;
    QQuickItem* root = nullptr;
};

}  // namespace velmoran
