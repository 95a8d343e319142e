// The feedback and bug-report form in QML, offscreen, over a real form model whose sends the
// test answers, and a real application state whose announcer records what is spoken.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include "HeldFeedbackTransport.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "services/FeedbackFormModel.h"
#include "views/feedback/FeedbackFormRules.h"

// Tests the feedback form at two levels: first the pure functions that choose its status line,
// button title, announcement and item names, then the QML form itself, driven by property writes,
// key presses and button signals. Text goes from the editor to the model, which cuts it and hands
// sends to a held transport. The test answers that transport, and the new state comes back to the
// view and the announcer. Time moves only when the test advances the scheduler. The import below
// links in the static QML plugin that the views come from.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = FeedbackSendState::Kind;
using testsupport::RecordingAnnouncer;
using testsupport::spinUntil;

// ---- the rules ----

TEST(FeedbackFormRules, TheStatusLineTakesTheFirstThatApplies) {
    const auto failed = FeedbackSendState::failed(FeedbackFailureKind::timeout);
    struct Case {
        FeedbackKind kind;
        FeedbackSendState state;
        bool hasEndpoint;
        bool clamped;
        const char16_t* line;
    };
    // The rows fix the order of precedence: a failure first, then a missing endpoint, then the
    // cut, then the kind's standing line. The missing endpoint counts for a bug report alone, so
    // the same state with feedback falls through to the cut or the contact line.
    for (const Case& c : {
             Case{FeedbackKind::bug, failed, false, true,
                  u"보내지 못했어요. 인터넷을 확인하고 다시 보내 주세요"},
             Case{FeedbackKind::feedback, failed, true, true,
                  u"보내지 못했어요. 인터넷을 확인하고 다시 보내 주세요"},
             Case{FeedbackKind::bug, {}, false, true, u"이 빌드에는 보낼 곳이 없어요"},
             Case{FeedbackKind::feedback, {}, false, false, u"연락처는 답장에만 써요"},
             Case{FeedbackKind::bug, {}, true, true, u"2000자까지만 들어가요"},
             Case{FeedbackKind::feedback, {}, false, true, u"2000자까지만 들어가요"},
             Case{FeedbackKind::bug,
                  {Kind::sending},
                  true,
                  false,
                  u"입력한 글과 앱 정보·동작 기록이 함께 보내져요"},
             Case{FeedbackKind::feedback, {Kind::sending}, true, false, u"연락처는 답장에만 써요"},
         }) {
        EXPECT_EQ(feedbackStatusText(c.kind, c.state, c.hasEndpoint, c.clamped),
                  QString::fromUtf16(c.line));
    }
}

TEST(FeedbackFormRules, TheSendButtonAndTheAnnouncementFollowTheState) {
    struct Case {
        FeedbackSendState state;
        const char16_t* title;
        std::optional<QString> spoken;
    };
    // Idle has no announcement, which is why going back to idle after a cancelled send stays
    // silent. A cancelled failure is still a failure here: it is spoken and offers another try.
    for (const Case& c : {
             Case{{Kind::idle}, u"보내기", std::nullopt},
             Case{{Kind::sending}, u"보내는 중…", QStringLiteral("보내는 중")},
             Case{{Kind::sent}, u"보내기", QStringLiteral("보냈어요")},
             Case{FeedbackSendState::failed(FeedbackFailureKind::cancelled), u"다시 보내기",
                  QStringLiteral("보내지 못했어요")},
         }) {
        EXPECT_EQ(feedbackSendTitle(c.state), QString::fromUtf16(c.title));
        EXPECT_EQ(feedbackAnnouncement(c.state), c.spoken);
    }
}

// The names are spelled out because the fixture finds its items through makeFeedbackIDs itself, so
// the view tests would not notice if a name changed there.
TEST(FeedbackFormRules, EachKindHasItsOwnIdentifiers) {
    EXPECT_EQ(makeFeedbackIDs(FeedbackKind::feedback),
              (FeedbackFormIds{"feedback-window", "feedback-field", "feedback-counter",
                               "feedback-send", "feedback-status", "feedback-close"}));
    EXPECT_EQ(makeFeedbackIDs(FeedbackKind::bug),
              (FeedbackFormIds{"bugreport-window", "bugreport-field", "bugreport-counter",
                               "bugreport-send", "bugreport-status", "bugreport-close"}));
}

// ---- the view ----

using HeldTransport = testsupport::HeldFeedbackTransport;

// Members are destroyed in reverse order, so the view goes before the model, and the model before
// the transport, state and services it was built with. Keep qml declared after them, or its items
// could outlive the objects they are bound to.
class FeedbackFormView : public ::testing::Test {
protected:
    FeedbackFormView() {
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
    }

    // Builds the model for one kind, loads the form, then hands it the state and the model as
    // properties. Diagnostics input goes with a bug report alone. Call it once at the start of a
    // test, since ids, model and root are not set before it.
    void open(FeedbackKind kind, bool hasEndpoint = true) {
        std::optional<DiagnosticsInput> input;
        if (kind == FeedbackKind::bug) input = DiagnosticsInput{};
        model = std::make_unique<FeedbackFormModel>(kind, hasEndpoint, input, transport,
                                                    state->actions(), nullptr, "0.1.0", "Linux",
                                                    services.scheduler);
        ids = makeFeedbackIDs(kind);
        qml.view().resize(440, 280);
        root = qml.load("FeedbackFormView {}");
        ASSERT_NE(root, nullptr);
        root->setProperty("appState", QVariant::fromValue(state.get()));
        root->setProperty("model", QVariant::fromValue(model.get()));
        ASSERT_TRUE(qml.show());
        // Key clicks go to the window, which passes them to the item with focus, so typing has to
        // wait until the field holds it.
        spinUntil([&] { return item(ids.field) && item(ids.field)->hasActiveFocus(); });
    }

    // Looks the item up anew on each call, because some items, such as the close button, exist
    // only in certain states. The result is null when there is none.
    QQuickItem* item(const QString& name) { return qml.find(name); }
    QQuickItem* editor() { return item(ids.field); }
    QString status() { return item(ids.status)->property("text").toString(); }
    bool sendEnabled() { return item(ids.send)->isEnabled(); }
    QString typed(int characters) { return QString(characters, QLatin1Char('a')); }
    std::vector<QString> spoken() {
        std::vector<QString> texts;
        for (const auto& a : services.announcer.announcements) texts.push_back(a.text);
        return texts;
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    HeldTransport transport;
    std::unique_ptr<FeedbackFormModel> model;
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
    FeedbackFormIds ids;
};

// Looks through the direct children alone and matches on the shown text, so a changed placeholder
// wording gives null here.
QQuickItem* placeholderOf(QQuickItem* area, const QString& text) {
    for (QQuickItem* child : area->childItems()) {
        if (child->property("text").toString() == text) return child;
    }
    return nullptr;
}

TEST_F(FeedbackFormView, AnEmptyFeedbackShowsThePlaceholderAndCannotBeSent) {
    open(FeedbackKind::feedback);
    // The third ancestor of the editor is the box that holds the placeholder and that dims while
    // sending. Another wrapper in the QML would shift this count.
    QQuickItem* area = editor()->parentItem()->parentItem()->parentItem();
    QQuickItem* placeholder = placeholderOf(area, QStringLiteral("어떤 점이 좋거나 아쉬웠나요?"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(status(), QStringLiteral("연락처는 답장에만 써요"));

    // Two rules part here: the placeholder follows the raw text, while sending needs something
    // other than blanks.
    editor()->setProperty("text", QStringLiteral("  \n  "));
    EXPECT_FALSE(placeholder->isVisible()) << "the text is not empty";
    EXPECT_FALSE(sendEnabled()) << "blanks are nothing to send";
    editor()->setProperty("text", QStringLiteral("좋아요"));
    EXPECT_TRUE(sendEnabled());
    EXPECT_EQ(root->implicitHeight(), 280);
    EXPECT_NE(item("feedback-contact"), nullptr);
    // The crash folder button exists in both kinds and is merely hidden here, whereas the contact
    // field is not created at all for a bug report. Hence one check on visibility and one on null.
    EXPECT_FALSE(item("bugreport-open-crash-folder")->isVisible());
}

TEST_F(FeedbackFormView, AnEmptyBugReportCanBeSentWhereThereIsAnEndpoint) {
    open(FeedbackKind::bug);
    EXPECT_TRUE(sendEnabled());
    EXPECT_EQ(root->implicitHeight(), 270);
    EXPECT_EQ(item("feedback-contact"), nullptr);
    EXPECT_TRUE(item("bugreport-open-crash-folder")->isVisible());
    EXPECT_EQ(status(), QStringLiteral("입력한 글과 앱 정보·동작 기록이 함께 보내져요"));
}

TEST_F(FeedbackFormView, ABugReportWithoutAnEndpointSaysSo) {
    open(FeedbackKind::bug, false);
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(status(), QStringLiteral("이 빌드에는 보낼 곳이 없어요"));
}

TEST_F(FeedbackFormView, TheCounterShowsFromSixteenHundredCharacters) {
    open(FeedbackKind::feedback);
    QQuickItem* counter = item(ids.counter);
    editor()->setProperty("text", typed(1599));
    // The counter is hidden by opacity and stays in the tree, so the pointer taken above is still
    // good after the text changes.
    EXPECT_EQ(counter->opacity(), 0.0);
    editor()->setProperty("text", typed(1600));
    EXPECT_EQ(counter->opacity(), 1.0);
    EXPECT_EQ(counter->property("text").toString(), QStringLiteral("1600 / 2000"));
}

TEST_F(FeedbackFormView, ALongPasteIsCutAndSaysSoForFiveSeconds) {
    open(FeedbackKind::feedback);
    editor()->setProperty("text", typed(2500));
    // The model holds the limit, and the editor has to be written back from it: 2500 characters go
    // in and both end with 2000.
    EXPECT_EQ(model->text().size(), 2000);
    EXPECT_EQ(editor()->property("text").toString().size(), 2000);
    EXPECT_EQ(item(ids.counter)->property("text").toString(), QStringLiteral("2000 / 2000"));
    EXPECT_EQ(status(), QStringLiteral("2000자까지만 들어가요"));
    // Another paste at the limit cuts again, and the editor still shows the model's text.
    editor()->setProperty("text", typed(2010));
    // The cut gives the same 2000 letters the model already held, so its text has not changed in
    // value and the editor must be corrected all the same.
    EXPECT_EQ(editor()->property("text").toString().size(), 2000);
    // Moves the test scheduler on by the whole time the message stays, without a real wait.
    services.scheduler.advance(5s);
    EXPECT_EQ(status(), QStringLiteral("연락처는 답장에만 써요"));

    // Cuts once more, and the scheduler is not advanced after it, so the cut is still in force
    // when the failure arrives.
    editor()->setProperty("text", typed(2100));
    QTest::keyClick(&qml.view(), Qt::Key_Return, Qt::ControlModifier);
    transport.answer(FeedbackFailure{FeedbackFailureKind::network, {}});
    spinUntil([&] { return model->state().kind == Kind::failed; });
    EXPECT_TRUE(model->clamped());
    EXPECT_EQ(status(), QStringLiteral("보내지 못했어요. 인터넷을 확인하고 다시 보내 주세요"))
        << "the failure wins over the cut";
    EXPECT_EQ(item(ids.send)->property("text").toString(), QStringLiteral("다시 보내기"));
}

TEST_F(FeedbackFormView, ReturnBreaksTheLineAndCtrlReturnSendsOnlyWhenAllowed) {
    open(FeedbackKind::feedback);
    QTest::keyClick(&qml.view(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(transport.requests.empty());
    EXPECT_TRUE(model->text().isEmpty()) << "a disabled Ctrl+Return does nothing";
    QTest::keyClick(&qml.view(), Qt::Key_H);
    QTest::keyClick(&qml.view(), Qt::Key_I);
    // A plain Return goes into the text as a line break and sends nothing.
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    EXPECT_EQ(model->text(), QStringLiteral("hi\n"));
    EXPECT_TRUE(transport.requests.empty());
    QTest::keyClick(&qml.view(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(transport.requests.size(), 1u);
    // The model keeps "hi" with its line break, but the request carries the text without it.
    EXPECT_EQ(transport.requests[0].text, QStringLiteral("hi"));
}

TEST_F(FeedbackFormView, SendingDimsTheFieldsAndEachOutcomeIsSpoken) {
    open(FeedbackKind::feedback);
    editor()->setProperty("text", QStringLiteral("의견"));
    EXPECT_TRUE(spoken().empty()) << "nothing is spoken as the view is built";
    // Emits the button's signal directly, so no pointer position or focus is involved.
    QMetaObject::invokeMethod(item(ids.send), "clicked");
    EXPECT_FALSE(editor()->isEnabled());
    EXPECT_EQ(editor()->parentItem()->parentItem()->parentItem()->opacity(), 0.4);
    EXPECT_FALSE(item("feedback-contact")->isEnabled());
    EXPECT_EQ(item("feedback-contact")->opacity(), 0.4);
    EXPECT_TRUE(item("feedback-spinner")->isVisible());
    EXPECT_EQ(item(ids.send)->property("text").toString(), QStringLiteral("보내는 중…"));
    EXPECT_FALSE(sendEnabled());

    transport.answer(FeedbackFailure{FeedbackFailureKind::server, 500});
    spinUntil([&] { return model->state().kind == Kind::failed; });
    // From the failed state the same button starts a second send.
    QMetaObject::invokeMethod(item(ids.send), "clicked");
    model->cancelPending();  // the window closes while sending: idle, not spoken
    QMetaObject::invokeMethod(item(ids.send), "clicked");
    transport.answer(std::nullopt);
    // The close button appears once the send has succeeded, so its presence marks the sent form.
    spinUntil([&] { return item(ids.close) != nullptr; });
    // Three sends were started, so the sending text is there three times. The second has no
    // outcome after it because it was cancelled.
    EXPECT_EQ(spoken(), (std::vector<QString>{"보내는 중", "보내지 못했어요", "보내는 중",
                                              "보내는 중", "보냈어요"}));
    EXPECT_EQ(status(), QStringLiteral("보냈어요. 고마워요."));

    // The signal is declared in QML and has no C++ member to point to, so the spy takes it by its
    // text signature.
    QSignalSpy closed(root, SIGNAL(close()));
    // Focus has to reach the close button before the key press, or Return would go elsewhere.
    spinUntil([&] { return item(ids.close)->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    EXPECT_EQ(closed.count(), 1) << "Return presses 닫기";
}

}  // namespace
}  // namespace velmoran
