// The add preview as an input method types into the panel: the field and the overlay in one
// window with motion on, the line committed syllable by syllable through the window, and what
// the window draws looked at: each row's value is visible at full opacity and its pixels show
// ink, once and again after a value changed under a card that was already up.
#include <gtest/gtest.h>

#include <QImage>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QTest>

#include "QmlTestView.h"
#include "RunLoopUntil.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/AccessState.h"
#include "input/InputSession.h"
#include "views/components/AccessibilityEnvironment.h"

namespace velmoran {
namespace {

class PreviewTyping : public ::testing::Test {
protected:
    PreviewTyping() {
        state = services.make(
            AppClock{QDateTime(QDate(2026, 12, 15), QTime(1, 0), QTimeZone::utc()), false, {}},
            services.store, CalendarSource::system(1, QTimeZone::utc()));
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
        qml.engine().rootContext()->setContextProperty("testState", state.get());
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
            ->setSystemReduceMotion(false);
        qml.view().resize(460, 520);
        QQuickItem* root = qml.load(R"(Rectangle {
    width: 460; height: 520; color: Theme.windowBackground
    MenuBarInputState { id: inputState; appState: testState }
    DetailViewState { id: detailState; appState: testState }
    RecurrenceViewState { id: recurrenceState; appState: testState }
    MenuBarInputField { id: field; x: 20; y: 14; width: 420; input: inputState
        MenuBarPreviewOverlay { y: 44; width: field.width; panelHeight: 600; appState: testState
                                input: inputState; detail: detailState
                                recurrence: recurrenceState }
    }
})");
        EXPECT_NE(root, nullptr);
        EXPECT_TRUE(qml.show());
        state->panelInput().focusInput();
        field = qml.find(QStringLiteral("nl-input"))->property("input").value<QQuickItem*>();
        testsupport::spinUntil([&] { return field && field->hasActiveFocus(); });
    }

    // One syllable as ibus-hangul or fcitx5-hangul hands it over: a preedit, then its commit,
    // sent to the window, which gives it to the focused field; then a typist's pause.
    void commit(const QString& syllable) {
        QInputMethodEvent preedit(syllable, {});
        QCoreApplication::sendEvent(&qml.view(), &preedit);
        QInputMethodEvent done;
        done.setCommitString(syllable);
        QCoreApplication::sendEvent(&qml.view(), &done);
        testsupport::runLoopUntil([] { return false; }, 60);
    }
    void type(const QString& line) {
        for (const QChar syllable : line) commit(QString(syllable));
    }

    QQuickItem* value(const char* row) {
        QQuickItem* item = qml.find(QString::fromLatin1(row));
        return item ? item->findChild<QQuickItem*>(QStringLiteral("input-row-value")) : nullptr;
    }
    // The opacity the item is drawn with: its own times every parent's; 0 when hidden.
    static double drawnOpacity(const QQuickItem* item) {
        double opacity = 1;
        for (; item; item = item->parentItem()) {
            if (!item->isVisible()) return 0;
            opacity *= item->opacity();
        }
        return opacity;
    }
    // No clipping parent cuts the item's frame off.
    static bool unclipped(const QQuickItem* item) {
        const QRectF frame = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (!parent->clip()) continue;
            const QRectF shown =
                parent->mapRectToScene(QRectF(0, 0, parent->width(), parent->height()));
            if (!shown.contains(frame)) return false;
        }
        return true;
    }
    // Pixels of the text's frame in the window's picture that are drawn in ink, not paper.
    int inkPixels(QQuickItem* text) {
        const QImage picture = qml.view().grabWindow();
        const QRectF frame = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const QRect area = frame.toAlignedRect().intersected(picture.rect());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(picture.pixel(x, y)) < 110) ++ink;
            }
        }
        return ink;
    }
    // The row's value is drawn: fully opaque, with room, showing `expected`, and inked.
    void expectDrawn(const char* row, const QString& expected) {
        QQuickItem* text = nullptr;
        const bool settled = testsupport::runLoopUntil(
            [&] {
                text = value(row);
                return text && text->property("text").toString() == expected &&
                       drawnOpacity(text) > 0.999 && text->width() > 10 && text->height() > 5 &&
                       unclipped(text);
            },
            5000);
        ASSERT_NE(text, nullptr) << row << " never came";
        EXPECT_TRUE(settled) << row << " shows \""
                             << text->property("text").toString().toStdString() << "\" at opacity "
                             << drawnOpacity(text) << ", width " << text->width()
                             << (unclipped(text) ? "" : ", cut off");
        EXPECT_GT(inkPixels(text), 20) << row << " is not drawn";
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
    QQuickItem* field = nullptr;
};

TEST_F(PreviewTyping, RowsTypedSyllableBySyllableAreDrawn) {
    type(QStringLiteral("내일 3시 회의"));
    expectDrawn("input-preview-row-title", QStringLiteral("회의"));
    expectDrawn("input-preview-row-date", QStringLiteral("12월 16일 (수)"));
    const QString time =
        state->uses24Hour() ? QStringLiteral("15:00 – 17:00") : QStringLiteral("오후 3:00 – 5:00");
    expectDrawn("input-preview-row-time", time);
}

TEST_F(PreviewTyping, AValueChangedUnderAShownCardIsDrawn) {
    type(QStringLiteral("3시 회의"));
    ASSERT_NO_FATAL_FAILURE(
        expectDrawn("input-preview-row-date", QStringLiteral("12월 15일 (화)")));
    // The date said afterwards, before the rest: the card stays, its date changes.
    QTest::keyClick(&qml.view(), Qt::Key_Home);
    type(QStringLiteral("내일 "));
    expectDrawn("input-preview-row-date", QStringLiteral("12월 16일 (수)"));
    expectDrawn("input-preview-row-title", QStringLiteral("회의"));
}

}  // namespace
}  // namespace velmoran
