// The add preview's rows opened into their editors, in QML, offscreen, over a real application
// state: what the editor shows comes from the panel input's session, and what the user does
// in it reaches that session.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/AccessState.h"
#include "input/InputSession.h"
#include "views/components/AccessibilityEnvironment.h"

namespace velmoran {
namespace {

// Member order matters for teardown: the QML view is declared after the state and the services, so
// it is destroyed first and its bindings never outlive the state they read.
class PreviewEditorView : public ::testing::Test {
protected:
    PreviewEditorView() {
        QObject::connect(&qml.engine(), &QQmlEngine::warnings, [](const QList<QQmlError>& list) {
            // A QML warning, such as a failed binding, fails the running test even when its own
            // expectations hold.
            for (const QQmlError& warning : list) ADD_FAILURE() << warning.toString().toStdString();
        });
        // The fixed clock gives relative words in the typed lines, such as 내일, the same day on
        // each run.
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
        // The overlay's source text below refers to testState by name, so the property has to
        // exist before the load.
        qml.engine().rootContext()->setContextProperty("testState", state.get());
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
            ->setSystemReduceMotion(true);
        qml.view().resize(460, 600);
        overlay = qml.load(
            "MenuBarPreviewOverlay { width: 420; panelHeight: 600; "
            "appState: testState }");
        // gtest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT here.
        EXPECT_NE(overlay, nullptr);
        EXPECT_TRUE(qml.show());
    }

    InputSession& input() const { return state->panelInput(); }
    RowEditor& editor() const { return input().rowEditor(); }
    QQuickItem* find(const char* name) { return qml.find(QString::fromLatin1(name)); }
    bool visible(const char* name) {
        QQuickItem* item = find(name);
        // A missing item counts as not visible, so this can be polled before QML has created the
        // row.
        return item != nullptr && item->isVisible();
    }
    // Types a line and waits for its card's row of `kind`.
    void type(const QString& line, const char* row) {
        input().replaceText(line);
        testsupport::spinUntil([&] { return visible(row); });
    }
    void open(PreviewRowKind kind) {
        static_cast<void>(editor().open(kind));
        // The session is waited for first and the QML editor second, so a test that goes on from
        // here can rely on both.
        testsupport::spinUntil([&] { return editor().editing() == kind; });
        testsupport::spinUntil([&] { return visible("input-row-editor"); });
    }
    // Clicks `at` in `item` once the card's container has opened around it.
    void click(QQuickItem* item, QPointF at) {
        ASSERT_NE(item, nullptr);
        QQuickItem* mask = item;
        while (mask && mask->objectName() != u"animated-height-mask") mask = mask->parentItem();
        if (mask) {
            testsupport::spinUntil(
                [&] { return mask->contains(mask->mapFromScene(item->mapToScene(at))); });
        }
        // The point is mapped again after the wait, because the item may have moved while the
        // container opened.
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
    QQuickItem* overlay = nullptr;
};

TEST_F(PreviewEditorView, AClickOnAValueOpensItsFieldInPlaceAndTypingReachesTheSession) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-title");
    QQuickItem* value = find("input-preview-row-title-value");
    click(value, QPointF(10, value->height() / 2));
    testsupport::spinUntil([&] { return visible("input-row-edit"); });
    EXPECT_EQ(editor().editing(), PreviewRowKind::title);
    QQuickItem* field = find("input-row-edit");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), u"치과");
    EXPECT_EQ(field->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_EQ(find("input-row-edit-line")->height(), 28);
    EXPECT_EQ(field->property("accessibilityLabel").toString(), u"제목 고치기");

    auto* text = field->property("input").value<QQuickItem*>();
    // Key events sent to the window go to the item with active focus, so the key must wait for it.
    // The x then lands after 치과, which shows that the cursor starts at the end.
    testsupport::spinUntil([&] { return text->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_X);
    EXPECT_EQ(editor().text(), u"치과x");

    // Opens the date while the title is still being edited, so the same field name now belongs to
    // another row, with a lighter font than the title's.
    open(PreviewRowKind::date);
    EXPECT_EQ(find("input-row-edit")->property("font").value<QFont>().weight(), QFont::Medium);
}

TEST_F(PreviewEditorView, WithoutACursorTheFieldStandsAfterAnEmojisTwoUnits) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-title");
    open(PreviewRowKind::title);
    editor().setText(QStringLiteral("회의 😀"));
    ASSERT_FALSE(editor().cursor().has_value());
    // Positions count UTF-16 units: two syllables and a space make 3, and the emoji's surrogate
    // pair makes 5. With no cursor in the session, the field falls back to the text's end.
    EXPECT_EQ(find("input-row-edit")->property("cursor").toInt(), 5);
}

TEST_F(PreviewEditorView, TheNotesFieldIsThreeToEightLinesHigh) {
    type(QStringLiteral("내일 오후 3시 치과\n보험증 챙기기"), "input-preview-row-notes");
    open(PreviewRowKind::notes);
    QQuickItem* box = find("input-row-edit-notes");
    ASSERT_NE(box, nullptr);
    auto* field = find("input-row-edit");
    const QFontMetricsF metrics(field->property("font").value<QFont>());
    // The line height is rounded up to a whole number before it is multiplied. If it came to 20,
    // the box would run from 3 * 20 + 10 = 70 to 8 * 20 + 10 = 170.
    const double line = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    editor().setText(QString());
    EXPECT_DOUBLE_EQ(box->height(), 3 * line + 10);
    // Twelve lines exceed the limit of eight, just as the empty text above falls short of three,
    // so both ends of the clamp are tested.
    editor().setText(QStringList(12, QStringLiteral("줄")).join(u'\n'));
    EXPECT_DOUBLE_EQ(box->height(), 8 * line + 10);
    QQuickItem* row = find("input-preview-row-notes");
    testsupport::spinUntil([&] { return row->height() >= box->height() + 12; });
}

TEST_F(PreviewEditorView, BothWarningsShowTheEqualEndFirstThenTheUnreadableNote) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    ASSERT_TRUE(editor().timePieces().has_value());
    EXPECT_TRUE(visible("input-row-edit-start-hour")) << "the pieces, at the start's hour";
    EXPECT_FALSE(visible("input-row-edit-line"));
    // The pieces are copied, changed and handed back through the setter, which lets the test raise
    // both flags without typing a time that causes them.
    TimePieceEditor pieces = *editor().timePieces();
    pieces.warning = true;
    pieces.equalWarning = true;
    editor().setTimePieces(pieces);
    editor().setFailed(true);
    QQuickItem* warning = find("preview-time-warning");
    QQuickItem* unreadable = find("input-row-unreadable");
    ASSERT_TRUE(warning->isVisible() && unreadable->isVisible());
    // Waits on the positions, since visible items may not have been laid out yet.
    testsupport::spinUntil([&] { return warning->x() < unreadable->x(); });
    EXPECT_EQ(warning->property("text").toString(), u"시작과 끝이 같아요.");
    EXPECT_EQ(unreadable->property("text").toString(), u"읽지 못했어요");
    EXPECT_TRUE(
        find("input-preview-row-time")->findChild<QQuickItem*>("input-row-warning")->isVisible());
}

TEST_F(PreviewEditorView, AClickOnAPieceAppliesTheTypedDigitsFirst) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    const QDateTime start = editor().timePieceTimes()->start;
    editor().insertPieceText(QStringLiteral("1"));
    // A 1 could still become 10, 11 or 12, so it stays in the entry and is not applied yet. The
    // click below needs this pending digit to have something to apply.
    ASSERT_EQ(editor().timePieces()->entry.digits, u"1") << "waits for a second digit";
    ASSERT_NE(find("input-row-edit-end-minute"), nullptr);
    // What a click on the end's minute piece asks of the views' state.
    auto* views = overlay->property("input").value<QObject*>();
    QMetaObject::invokeMethod(views, "selectTimePiece", Q_ARG(QString, QStringLiteral("end")),
                              Q_ARG(QString, QStringLiteral("minute")));
    testsupport::spinUntil([&] { return editor().timePieces()->part == DetailTimePart::end; });
    EXPECT_EQ(editor().timePieces()->piece, TimePiece::minute);
    EXPECT_TRUE(editor().timePieces()->entry.digits.isEmpty());
    // Moving to another piece must not drop the digit: the entry is empty again, and the start
    // differs from the one saved before typing.
    EXPECT_NE(editor().timePieceTimes()->start, start) << "the 1 went to the start's hour";
}

}  // namespace
}  // namespace velmoran
