// The panel's input row, its result line, the overlay under it and the clipboard lines: their
// rules in tables, the result line's hide timer on fake time, and the views in QML, offscreen,
// over a real application state.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "FakeClipboardReader.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/AccessState.h"
#include "foundation/SettingsModel.h"
#include "input/Greeting.h"
#include "input/InputSession.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/panel/MenuBarInputRules.h"
#include "views/panel/MenuBarInputState.h"
#include "views/panel/ResultLineHideTimer.h"

// Runs the rule functions straight from tables, the hide timer on a fake scheduler, and QML
// snippets over an AppState built from test services. The view fixtures share one path: the state
// goes into the QML context as `testState`, a snippet is loaded, a session call or a real key or
// click drives it, and items found by object name are read back. What lands later through
// bindings, focus or the reading is waited for with `spinUntil`; what is checked without a wait
// has to hold at once. Later fixtures build on PanelInputView, so they all reach the session
// through `input()` and the view through `qml`.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using Content = PreviewOverlayContent;
using Kind = ClipboardOffer::Kind;

// ---- the rules ----

TEST(MenuBarInputRules, TheHintWritesTheKeyAsLinuxDoes) {
    // With no key set the hint does not go blank but names Alt+Space. A set key is written with
    // its modifiers first, joined by plus signs.
    EXPECT_EQ(hotKeyHintText(HotKeySetting::none()), u"Alt+Space");
    EXPECT_EQ(hotKeyHintText(HotKeySetting::of(defaultInputHotKey)), u"Ctrl+Alt+Space");
}

TEST(PreviewOverlayRules, ShowsTheFirstThatAppliesInOrder) {
    const PreviewOverlayInputs quiet;
    // Each row starts from fresh default inputs and names just the fields that differ, so nothing
    // set for one row can leak into the next.
    auto with = [](auto change) {
        PreviewOverlayInputs in;
        change(in);
        return in;
    };
    struct Case {
        const char* what;
        PreviewOverlayInputs in;
        Content shown;
    } cases[] = {
        {"nothing", quiet, Content::none},
        {"first run, quiet", with([](auto& in) { in.showsFirstRunLine = true; }),
         Content::firstRun},
        {"first run beats the paste line", with([](auto& in) {
             // Both flags are set here, so the row tests the order of the two and not merely that
             // each can show.
             in.showsFirstRunLine = true;
             in.visibleClipboardLine = Kind::paste;
         }),
         Content::firstRun},
        {"first run with text: the preview", with([](auto& in) {
             // The first-run flag stays set while text is present: the text alone makes that line
             // give way, without anyone clearing the flag.
             in.showsFirstRunLine = true;
             in.textEmpty = false;
             in.previewVisible = true;
         }),
         Content::previewCard},
        {"first run with text, nothing read yet", with([](auto& in) {
             // Between the first key and its reading nothing is shown. Falling back to the
             // first-run line here would make it flash up under a typed line.
             in.showsFirstRunLine = true;
             in.textEmpty = false;
         }),
         Content::none},
        {"paste beats the notice", with([](auto& in) {
             in.visibleClipboardLine = Kind::paste;
             in.clipboardEnabledNotice = true;
         }),
         Content::clipboardPaste},
        {"offer", with([](auto& in) { in.visibleClipboardLine = Kind::enable; }),
         Content::clipboardOffer},
        {"notice, quiet", with([](auto& in) { in.clipboardEnabledNotice = true; }),
         Content::clipboardNotice},
        {"notice under a result line", with([](auto& in) {
             // The notice needs the place to itself: the same input that shows it in the row above
             // gives nothing once a result line is up.
             in.clipboardEnabledNotice = true;
             in.resultLineShown = true;
         }),
         Content::none},
        {"previews off beat the card", with([](auto& in) {
             // A visible preview is set as well, so a rule that asked for the card first would
             // fail this row.
             in.textEmpty = false;
             in.previewSuppressed = true;
             in.previewVisible = true;
         }),
         Content::previewOff},
        {"the card", with([](auto& in) {
             in.textEmpty = false;
             in.previewVisible = true;
         }),
         Content::previewCard},
    };
    // The row's text goes into the failure message, since one loop checks the whole table and the
    // line number alone would not tell which case broke.
    for (const Case& c : cases) EXPECT_EQ(previewOverlayContent(c.in), c.shown) << c.what;
}

// In between, the limit is the panel's height less 334: 500 gives 166. The rows on either side of
// each edge pin the clamp: 434 gives 100 and 435 gives 101, 663 gives 329 and 664 gives 330. NaN
// compares false with everything, so a clamp written without care could hand it on; the table asks
// for 100.
TEST(PreviewOverlayRules, TheSearchListLimitStaysWithin100And330) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double panel;
        double limit;
    } cases[] = {{0, 100},   {400, 100}, {434, 100}, {435, 101}, {500, 166},
                 {663, 329}, {664, 330}, {900, 330}, {-50, 100}, {nan, 100}};
    for (const Case& c : cases) EXPECT_EQ(searchListMaxHeight(c.panel), c.limit) << c.panel;
}

// ---- the hide timer ----

class ResultLineTimer : public ::testing::Test {
protected:
    // A save: a new token, and the line shows under it.
    void save() {
        // The token goes up before the timer is told, so that the key it gets differs from the
        // last one and the timer's own reading of the current token agrees with it.
        ++token;
        shown = true;
        timer.show({token, false});
    }
    // Declared before the timer, as are the token and the flag: the timer takes a reference to the
    // scheduler and its callbacks read the other two, so they must be built first and destroyed
    // last.
    FakeScheduler scheduler;
    qint64 token = 0;
    bool shown = false;
    // The first callback tells the timer which line is current, the second takes the line away.
    // The timer holds no line itself.
    ResultLineHideTimer timer{scheduler, [this] { return token; }, [this] { shown = false; }};
};

TEST_F(ResultLineTimer, GoesAtFourSecondsNotBefore) {
    save();
    // 3900 and 100 milliseconds make up the four seconds, so the pair of checks catches a timer
    // that fires early as well as one that fires late.
    scheduler.advance(3900ms);
    EXPECT_TRUE(shown);
    scheduler.advance(100ms);
    EXPECT_FALSE(shown);
}

TEST_F(ResultLineTimer, HoverHoldsItAndLeavingWaitsAfresh) {
    save();
    scheduler.advance(3s);
    // The same token with the hover flag set: the line has not changed, but its wait must end. A
    // minute is far more than the one second that was left.
    timer.show({token, true});
    scheduler.advance(60s);
    EXPECT_TRUE(shown);
    // Leaving counts four full seconds from now. Had the wait merely been paused at three, the
    // line would be gone after one more second and the check at 3900 milliseconds would fail.
    timer.show({token, false});
    scheduler.advance(3900ms);
    EXPECT_TRUE(shown);
    scheduler.advance(100ms);
    EXPECT_FALSE(shown);
}

TEST_F(ResultLineTimer, TheSecondOfTwoSavesStaysAFullFourSeconds) {
    save();
    scheduler.advance(3s);
    // The first wait would end one second from here. The check 3900 milliseconds on, 6.9 seconds
    // after the first save, fails if that old wait still hides the line.
    save();
    scheduler.advance(3900ms);
    EXPECT_TRUE(shown);
    scheduler.advance(100ms);
    EXPECT_FALSE(shown);
}

TEST_F(ResultLineTimer, ALineThatWentAwayIsNotHiddenLater) {
    save();
    // Stopping has to forget the key as well as the wait. The next call passes the same token and
    // hover flag, and would start nothing if the timer still took them for the line it already
    // knows.
    timer.stop();
    EXPECT_FALSE(timer.isWaiting());
    timer.show({token, false});
    EXPECT_TRUE(timer.isWaiting()) << "the same key shows afresh after a stop";
}

// ---- the views over a real application state ----

class PanelInputView : public ::testing::Test {
protected:
    PanelInputView() {
        // The clock is fixed to Thursday, 5 March 2026, 9:00 UTC, so words such as tomorrow read
        // the same on whatever day the tests run.
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        // Set before any snippet is loaded, because the snippets bind to this name as they are
        // created.
        qml.engine().rootContext()->setContextProperty("testState", state.get());
    }
    InputSession& input() const { return state->panelInput(); }
    // The checks here are EXPECT, since ASSERT cannot be used in a function that returns a value.
    // After a failed load the caller gets null back and runs on.
    QQuickItem* load(const QByteArray& snippet) {
        QQuickItem* item = qml.load(snippet);
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(qml.show());
        return item;
    }
    QQuickItem* find(const char* name) { return qml.find(QString::fromLatin1(name)); }
    // An item that was never made counts as not visible, so a test need not care whether a view
    // hides a part or leaves it out. `isVisible` also turns false when a parent is hidden, but it
    // says nothing of opacity: a part faded to zero can still pass.
    bool visible(const char* name) {
        QQuickItem* item = find(name);
        return item != nullptr && item->isVisible();
    }
    // The field's own text input, focused through the session's focus token.
    QQuickItem* focusField() {
        input().focusInput();
        // The named item is a wrapper; the keyboard focus sits on the item its `input` property
        // holds. Focus checks on the wrapper would look at the wrong item.
        auto* field = find("nl-input")->property("input").value<QQuickItem*>();
        testsupport::spinUntil([&] { return field->hasActiveFocus(); });
        return field;
    }

    // The order matters at teardown, which runs backwards: the QML view with its bindings goes
    // first, then the state they read, then the services the state was made from.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
};

TEST_F(PanelInputView, APasteOfThreeLinesShowsTheChipAndTheLabel) {
    load("MenuBarInputField { width: 360; input: MenuBarInputState { appState: testState } }");
    focusField();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc"));
    // Pasted with the real shortcut, so the field's own handling splits the text. The first line
    // stays in the field and the others wait behind the chip.
    QTest::keyClick(&qml.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input().text(), u"a");
    ASSERT_TRUE(visible("paste-chip"));
    // The chip counts the waiting lines alone, two of the three, while the spoken label counts the
    // whole paste and says three.
    EXPECT_EQ(find("paste-chip-count")->property("text").toString(), u"+2줄");
    EXPECT_EQ(find("nl-input")->property("accessibilityLabel").toString(),
              u"일정 입력, 붙인 글 3줄");

    // Without this the lines still waiting from the first paste could keep the chip up and hide
    // what the second paste does.
    input().clear();
    // The second line is a space and the third a tab. Neither counts as a line, so the label drops
    // its count as well as the chip.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\n \n\t"));
    QTest::keyClick(&qml.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(visible("paste-chip")) << "blank extra lines make no chip";
    EXPECT_EQ(find("nl-input")->property("accessibilityLabel").toString(), u"일정 입력");
}

// A key in a line whose card shows tells the views of the card alone; what they read is the
// new reading.
TEST_F(PanelInputView, AKeyTellsOnlyWhatItChanged) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    MenuBarInputState views;
    views.setApp(state.get());
    // Waits until the first row shows the last word of the line. For the first line that is 치과,
    // for the second 치과예약, so a card still holding the earlier reading does not end the wait.
    const auto read = [&](const QString& line) {
        input().textChanged(line, static_cast<int>(line.size()), false);
        testsupport::spinUntil([&] {
            return views.preview().shown && views.preview().rows.size() > 0 &&
                   views.preview().rows.front().value<ShownPreviewRow>().value ==
                       line.section(u' ', -1);
        });
    };
    read(QStringLiteral("내일 오후 3시 치과"));
    // The spies are attached after the first card has settled, so the signals from granting access
    // and from that first reading are not counted.
    QSignalSpy preview(&views, &InputViewState::previewChanged);
    // The order of this array matters: the check at the end picks the overlay's spy by its index,
    // 5.
    QSignalSpy others[] = {QSignalSpy(&views, &InputViewState::pastedCountChanged),
                           QSignalSpy(&views, &InputViewState::fieldLabelChanged),
                           QSignalSpy(&views, &InputViewState::resultLineChanged),
                           QSignalSpy(&views, &InputViewState::rowEditChanged),
                           QSignalSpy(&views, &MenuBarInputState::hotKeyHintChanged),
                           QSignalSpy(&views, &MenuBarInputState::overlayChanged)};
    read(QStringLiteral("내일 오후 3시 치과예약"));
    EXPECT_GE(preview.count(), 1);
    // The overlay's signal is among these too: its content is the preview card both before and
    // after the key, so nothing may be told.
    for (const QSignalSpy& spy : others) EXPECT_EQ(spy.count(), 0) << spy.signal().toStdString();
    EXPECT_EQ(views.overlay(), MenuBarInputState::Overlay::PreviewCard);

    // Cleared, the card and the overlay go, and are told so.
    input().textChanged(QString(), 0, false);
    // Read without a wait: an empty line has no reading to wait for, so the card must go within
    // the call.
    EXPECT_FALSE(views.preview().shown);
    // The count was zero up to here, so this one signal belongs to the clearing, and a second one
    // would be a needless update.
    EXPECT_EQ(others[5].count(), 1) << "the overlay";
}

TEST_F(PanelInputView, TheGreetingShowsOnlyOverAnEmptyLine) {
    input().setGreeting(greetingForBucket(2));
    load("MenuBarInputField { width: 360; input: MenuBarInputState { appState: testState } }");
    EXPECT_TRUE(visible("input-greeting"));
    // Compared with what the function gives for the same bucket, so rewording a greeting does not
    // break the test.
    EXPECT_EQ(find("input-greeting")->property("text").toString(), greetingForBucket(2));
    focusField();
    QTest::keyClick(&qml.view(), Qt::Key_X);
    EXPECT_EQ(input().text(), u"x");
    EXPECT_FALSE(visible("input-greeting"));
}

TEST_F(PanelInputView, TheHintShowsOnlyWhenTheKeyIsHeldOrForced) {
    QQuickItem* row =
        load("MenuBarInputField { width: 360; input: MenuBarInputState { appState: testState } }");
    EXPECT_FALSE(visible("input-shortcut")) << "the inert key service holds nothing";
    // The first row leaves the scene before the second is loaded: both carry the same object
    // names, and a lookup must not land on the old one.
    row->setParentItem(nullptr);
    state->shortcutShownForTesting = true;
    load("MenuBarInputField { width: 360; input: MenuBarInputState { appState: testState } }");
    ASSERT_TRUE(visible("input-shortcut"));
    // The text is held by an item inside the chip, so it is read from there. It is compared with
    // the rule's own output for the key in the settings, not with a fixed string.
    EXPECT_EQ(find("input-shortcut")->findChild<QQuickItem*>()->property("text").toString(),
              hotKeyHintText(state->settings().hotKeys()->hotKey()));
}

TEST_F(PanelInputView, TheChipsButtonTakesTheStopAndGivesItBack) {
    load("MenuBarInputField { width: 360; input: MenuBarInputState { appState: testState } }");
    QQuickItem* field = focusField();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc"));
    QTest::keyClick(&qml.view(), Qt::Key_V, Qt::ControlModifier);
    QQuickItem* clear = find("paste-chip-clear");
    ASSERT_NE(clear, nullptr);
    // The line's reading has landed: its preview card has a row for Tab.
    testsupport::spinUntil([&] { return input().result().has_value(); });
    // The Tab step further down relies on this: unless the preview is ready to take Tab, leaving
    // the button would have no row to open.
    ASSERT_TRUE(input().previewTakesTab(false));

    // The focus follows the session's stop onto the button; Escape gives it back.
    input().moveTabStop(InputKeys::TabStop::input, false);
    ASSERT_EQ(input().tabStop(), InputKeys::TabStop::chipClear);
    testsupport::spinUntil([&] { return clear->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_Escape);
    // The session's stop changes within the key's handling and is checked at once. The focus
    // follows through the view, so it gets a wait.
    EXPECT_EQ(input().tabStop(), InputKeys::TabStop::input);
    testsupport::spinUntil([&] { return field->hasActiveFocus(); });

    // Shift-Tab goes back to the field.
    input().moveTabStop(InputKeys::TabStop::input, false);
    testsupport::spinUntil([&] { return clear->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_Backtab, Qt::ShiftModifier);
    testsupport::spinUntil([&] { return field->hasActiveFocus(); });
    EXPECT_EQ(input().tabStop(), InputKeys::TabStop::input);

    // Tab advances from the button into the preview card: its first row opens for editing.
    input().moveTabStop(InputKeys::TabStop::input, false);
    testsupport::spinUntil([&] { return clear->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_Tab);
    // Opening a row is not a tab stop of its own: the row editor holds the edit, while the
    // session's stop goes back to the input.
    testsupport::spinUntil([&] { return input().rowEditor().editing().has_value(); });
    EXPECT_EQ(input().tabStop(), InputKeys::TabStop::input);
    EXPECT_FALSE(clear->hasActiveFocus()) << "the button no longer holds the keys";

    // A click on the button drops the waiting lines and refocuses the field.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      clear->mapToScene(QPointF(12, 12)).toPoint());
    // The waiting lines themselves must be gone, not just the chip that shows them; a chip that
    // was only hidden would leave them to turn up later.
    EXPECT_TRUE(input().pastedLines()->rest().isEmpty());
    EXPECT_FALSE(visible("paste-chip"));
    testsupport::spinUntil([&] { return field->hasActiveFocus(); });
}

TEST_F(PanelInputView, AClickInTheFieldClosesTheDayListAndShowsAHiddenPreview) {
    load("MenuBarInputField { width: 360; input: MenuBarInputState { appState: testState } }");
    focusField();
    QTest::keyClick(&qml.view(), Qt::Key_X);
    // The reading lands before the preview is hidden, so there is a real preview for the click to
    // bring back.
    testsupport::spinUntil([&] { return input().result().has_value(); });
    input().hidePreview();
    ASSERT_TRUE(input().isPreviewHidden());
    DayList list;
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    // The open day list and the hidden preview are set up together, because a single click has to
    // undo both.
    state->cards().setDayList(list);
    QQuickItem* field = find("nl-input");
    QQuickItem* text = field->property("input").value<QQuickItem*>();
    // A second item takes the focus away from the field, placed well below it. Without this the
    // field would still be focused from before and the last check would prove nothing.
    qml.load("Item { width: 10; height: 10; y: 200 }")->forceActiveFocus();
    ASSERT_FALSE(text->hasActiveFocus());
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      field->mapToScene(QPointF(20, field->height() / 2)).toPoint());
    EXPECT_FALSE(state->cards().dayList());
    EXPECT_FALSE(input().isPreviewHidden());
    EXPECT_TRUE(text->hasActiveFocus()) << "the field keeps its own handling of the click";
}

class ResultLineLayerView : public PanelInputView {
protected:
    void SetUp() override {
        // The height of 500 and the content's end at 450 leave a band of 50 for the line.
        // `tracksResultLine` is turned on for this layer; the other snippets here leave it unset.
        load(
            "MenuBarResultLineLayer { width: 360; height: 500; contentBottom: 450\n"
            "input: MenuBarInputState { appState: testState; tracksResultLine: true } }");
        // The layer's own input state, kept so that tests can set its hover flag and call its
        // methods by name. It belongs to the loaded snippet and is valid as long as that is.
        layerState = find("result-line-layer")->property("input").value<QObject*>();
    }
    // Hands a line to the session directly, as the end of a save would, without writing an event.
    // Note and tail stay unset, so the line has a single row.
    void save(const QString& head) {
        InputSave::ResultLine line;
        line.head = head;
        line.day = QDateTime(QDate(2026, 3, 6), QTime(9, 0), QTimeZone::utc());
        input().showResultLine(line);
    }
    // Both sides have to agree: the session holds a line and the layer says it is showing it.
    bool shown() {
        return input().resultLine().has_value() &&
               find("result-line-layer")->property("shown").toBool();
    }
    QObject* layerState = nullptr;
};

TEST_F(ResultLineLayerView, GoneAtFourSecondsAndItsFrameWithIt) {
    save(QStringLiteral("금요일 9시에 '리뷰'를 넣었어요"));
    ASSERT_TRUE(shown());
    EXPECT_FALSE(state->navigation().resultLineFrame.isEmpty());
    EXPECT_EQ(state->navigation().resultLineFrame.left(), 16);
    // 459 is 450 plus 9, which puts a line of height 32 in the middle of the band of 50: (50 - 32)
    // / 2 = 9.
    EXPECT_EQ(state->navigation().resultLineFrame.top(), 459) << "in the band under the content";
    services.scheduler.advance(3900ms);
    EXPECT_TRUE(shown());
    services.scheduler.advance(100ms);
    EXPECT_FALSE(input().resultLine());
    // The frame goes back to a null rectangle and not to a stale one, so whoever reads it from the
    // navigation state no longer finds a line there.
    EXPECT_TRUE(state->navigation().resultLineFrame.isNull());
}

TEST_F(ResultLineLayerView, EachLineIsAnnouncedOnceAndShownAsTyped) {
    const auto announced = [&] { return services.announcer.announcements.size(); };
    // Counted from here and not from zero, so anything announced while the layer loaded does not
    // matter.
    const std::size_t before = announced();
    InputSave::ResultLine line;
    // The head carries tags on purpose, as a title typed by the user could.
    line.head = QStringLiteral("'<b>회의</b>' 일정을 추가했어요");
    line.tail = QStringLiteral(" · 3월 6일");
    line.day = QDateTime(QDate(2026, 3, 6), QTime(9, 0), QTimeZone::utc());
    input().showResultLine(line);
    ASSERT_TRUE(shown());
    QQuickItem* view = find("input-result-line");
    ASSERT_EQ(announced(), before + 1);
    // Head and tail are spoken as one sentence in one announcement, though the view lays them out
    // as separate parts.
    EXPECT_EQ(services.announcer.announcements.back().text, line.head + line.tail);
    EXPECT_EQ(services.announcer.announcements.back().priority, AnnouncementPriority::high);
    EXPECT_EQ(view->height(), 32);
    QQuickItem* head = find("input-result-text")->childItems().front();
    EXPECT_EQ(head->property("text").toString(), line.head) << "markup shows as typed";

    services.scheduler.advance(1s);
    EXPECT_EQ(announced(), before + 1) << "once per line, not per change";
    line.note = QStringLiteral("꺼 둔 캘린더라 화면에는 보이지 않아요");
    // Showing the line again with a note counts as a new line, so it is announced a second time
    // even though the spoken words are the same.
    input().showResultLine(line);
    EXPECT_EQ(announced(), before + 2);
    EXPECT_EQ(services.announcer.announcements.back().text, line.head + line.tail)
        << "the note is not spoken";
    // The note takes a second row, 16 more than the 32 of a line without one.
    EXPECT_EQ(view->height(), 48);
}

TEST_F(ResultLineLayerView, HoverHoldsTheLine) {
    save(QStringLiteral("저장했어요"));
    // Set through the property instead of a moving pointer, so the test depends on the rule and
    // not on where the line happens to lie.
    layerState->setProperty("hovering", true);
    services.scheduler.advance(60s);
    EXPECT_TRUE(shown());
    layerState->setProperty("hovering", false);
    services.scheduler.advance(3900ms);
    EXPECT_TRUE(shown());
    services.scheduler.advance(100ms);
    EXPECT_FALSE(input().resultLine());
    EXPECT_FALSE(layerState->property("hovering").toBool()) << "a new line starts unhovered";
}

TEST_F(ResultLineLayerView, OfTwoSavesThreeSecondsApartTheSecondStaysFourSeconds) {
    save(QStringLiteral("첫 일정"));
    services.scheduler.advance(3s);
    save(QStringLiteral("둘째 일정"));
    services.scheduler.advance(3900ms);
    ASSERT_TRUE(shown());
    // The head is checked too: the second line has to replace the first one, not wait behind it.
    EXPECT_EQ(input().resultLine()->head, u"둘째 일정");
    services.scheduler.advance(100ms);
    EXPECT_FALSE(input().resultLine());
}

TEST_F(ResultLineLayerView, ADeniedOpenRaisesTheAutomationNotice) {
    services.scheduler.advance(1s);  // past the calendar program's double-click guard
    services.opener.calendarResult = CalendarOpenResult::denied;
    save(QStringLiteral("저장했어요"));
    QMetaObject::invokeMethod(layerState, "openResultCalendarApp");
    testsupport::spinUntil([&] { return state->access().automationNoticePending(); });

    // Taken down by hand, so that a notice found at the end could only come from the second open.
    state->access().setAutomationNoticePending(false);
    // The double-click guard counts from the previous open, so the clock has to move on again or
    // the second call might be dropped and the check below would pass for nothing.
    services.scheduler.advance(1s);
    services.opener.calendarResult = CalendarOpenResult::moved;
    QMetaObject::invokeMethod(layerState, "openResultCalendarApp");
    // An answer that is still queued gets its turn before the test looks for a notice that must
    // not be there.
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->access().automationNoticePending());
}

class OverlayView : public PanelInputView {
protected:
    void loadOverlay(int width) {
        // The window is 40 wider than the overlay, so a width of 420 gives a window of 460, and
        // its height of 400 leaves room below for a pointer that must be off the line.
        qml.view().resize(width + 40, 400);
        overlay = load("MenuBarPreviewOverlay { width: " + QByteArray::number(width) +
                       "; panelHeight: 600; appState: testState\n"
                       "input: MenuBarInputState { appState: testState }\n"
                       "detail: DetailViewState { appState: testState }\n"
                       "recurrence: RecurrenceViewState { appState: testState } }");
    }
    using Overlay = MenuBarInputState::Overlay;
    // QML hands the enum over as a number, so it is read as an int and cast back.
    Overlay content() const { return static_cast<Overlay>(overlay->property("content").toInt()); }
    // Types `line` and waits until its preview card shows whole; null when no card came.
    QQuickItem* opaqueCard(const QString& line) {
        input().textChanged(line, int(line.size()), false);
        QQuickItem* card = nullptr;
        // Looked up again on each turn, because the first card may be made only once its line has
        // been read; a lookup done once beforehand would stay null.
        testsupport::spinUntil([&] {
            card = find("preview-card");
            return card != nullptr && card->opacity() == 1;
        });
        return card;
    }
    QQuickItem* overlay = nullptr;
};

TEST_F(OverlayView, TheFirstRunLineWinsOverTheOfferAndGivesWayToTyping) {
    loadOverlay(420);
    EXPECT_EQ(content(), Overlay::None);
    state->clipboardLine().check();
    EXPECT_EQ(content(), Overlay::ClipboardOffer);
    EXPECT_TRUE(visible("clipboard-offer-line"));
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    // The offer is still standing when the first-run line is decided, so the next check shows
    // which of the two wins.
    state->visits().decideFirstRunLine();
    EXPECT_EQ(content(), Overlay::FirstRun);
    input().textChanged(QStringLiteral("내일"), 2, false);
    // Just the two lines are ruled out. Whether the card is already up depends on how fast the
    // reading lands, and the test does not wait for it.
    EXPECT_NE(content(), Overlay::FirstRun);
    EXPECT_NE(content(), Overlay::ClipboardOffer);
}

TEST_F(OverlayView, ANarrowOfferTakesTwoLines) {
    loadOverlay(800);
    state->clipboardLine().check();
    QQuickItem* line = find("clipboard-offer-line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->height(), 28);
    // The width changes on the live overlay, without a new load, so the line has to lay itself out
    // again: 28 for one row, 44 for two.
    overlay->setWidth(300);
    EXPECT_EQ(line->height(), 44);
    // The overlay takes its height from the line, so a second row is not cut off.
    EXPECT_EQ(overlay->height(), 44);
    EXPECT_LE(find("clipboard-offer-question")->property("lineCount").toInt(), 2);
}

TEST_F(OverlayView, TabGoesFromTurnOnToLaterAndLeavesFromLater) {
    loadOverlay(520);
    state->clipboardLine().check();
    QQuickItem* enable = find("clipboard-offer-enable");
    QQuickItem* later = find("clipboard-offer-later");
    ASSERT_TRUE(enable && later);
    // With no chip in the way, the stop after the input is the offer's first button. The session
    // is moved directly because this snippet has no input field to press Tab in.
    input().moveTabStop(InputKeys::TabStop::input, false);
    ASSERT_EQ(input().tabStop(), InputKeys::TabStop::offerEnable);
    testsupport::spinUntil([&] { return enable->hasActiveFocus(); });

    QTest::keyClick(&qml.view(), Qt::Key_Tab);
    testsupport::spinUntil([&] { return later->hasActiveFocus(); });
    EXPECT_EQ(input().tabStop(), InputKeys::TabStop::offerLater);

    QTest::keyClick(&qml.view(), Qt::Key_Tab);
    // Waits for the button to lose the focus and not for a field to gain it, since only the
    // overlay is loaded here.
    testsupport::spinUntil([&] { return !later->hasActiveFocus(); });
    EXPECT_EQ(input().tabStop(), InputKeys::TabStop::input) << "the stops are left";
    // Walking past both buttons must not count as an answer: the offer is still pending and its
    // line stays.
    EXPECT_EQ(state->clipboardLine().line(), Kind::enable) << "leaving answers nothing";
}

TEST_F(OverlayView, ShiftTabAndEscapeReturnToTheInputAndTheOfferStays) {
    loadOverlay(520);
    state->clipboardLine().check();
    QQuickItem* enable = find("clipboard-offer-enable");
    input().moveTabStop(InputKeys::TabStop::input, false);
    testsupport::spinUntil([&] { return enable->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_Escape);
    EXPECT_EQ(input().tabStop(), InputKeys::TabStop::input);
    EXPECT_EQ(content(), Overlay::ClipboardOffer);

    // Back onto the button a second time, so that Shift-Tab is tested from the same place as
    // Escape.
    input().moveTabStop(InputKeys::TabStop::input, false);
    testsupport::spinUntil([&] { return enable->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_Backtab, Qt::ShiftModifier);
    testsupport::spinUntil([&] { return input().tabStop() == InputKeys::TabStop::input; });
}

TEST_F(OverlayView, TurningOnShowsTheNoticeUnderTheOffersName) {
    loadOverlay(520);
    state->clipboardLine().check();
    QQuickItem* enable = find("clipboard-offer-enable");
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, enable->mapToScene(QPointF(5, 5)).toPoint());
    EXPECT_EQ(content(), Overlay::ClipboardNotice);
    // The notice takes over the element the offer used, so the object name stays the same while
    // its content changes.
    EXPECT_TRUE(visible("clipboard-offer-line"));
    EXPECT_TRUE(visible("clipboard-notice-text"));
    // One element speaks the sentence; its text is not a second one.
    QAccessibleInterface* line =
        QAccessible::queryAccessibleInterface(find("clipboard-offer-line"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name),
              QStringLiteral("켰어요. 설정 > 입력에서 끌 수 있어요."));
    // No children: if the text were exposed as well, a screen reader would meet the same sentence
    // twice.
    EXPECT_EQ(line->childCount(), 0);
    // The time is taken from the class, so the test keeps up if it changes, and passes on the fake
    // scheduler without real waiting.
    services.scheduler.advance(ClipboardLine::noticeDuration);
    EXPECT_EQ(content(), Overlay::None);
}

TEST_F(OverlayView, ThePointerOverLaterGivesItTheFaintFill) {
    loadOverlay(520);
    state->clipboardLine().check();
    QQuickItem* later = find("clipboard-offer-later");
    QQuickItem* line = find("clipboard-offer-line");
    EXPECT_EQ(later->property("color").value<QColor>().alpha(), 0);
    QTest::mouseMove(&qml.view(), later->mapToScene(QPointF(5, 5)).toPoint());
    // The hover flag lives on the line, not on the button, and reaches it with the next events, so
    // the colour is read only after the flag has turned.
    testsupport::spinUntil([&] { return line->property("laterHover").toBool(); });
    // Any fill will do: asking for an exact shade would tie the test to the theme.
    EXPECT_NE(later->property("color").value<QColor>().alpha(), 0);
    QTest::mouseMove(&qml.view(), QPoint(2, 390));
    testsupport::spinUntil([&] { return !line->property("laterHover").toBool(); });
    EXPECT_EQ(later->property("color").value<QColor>().alpha(), 0);
}

TEST_F(OverlayView, LaterHidesTheLineWithoutANotice) {
    loadOverlay(520);
    state->clipboardLine().check();
    QQuickItem* later = find("clipboard-offer-later");
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, later->mapToScene(QPointF(5, 5)).toPoint());
    // Unlike turning it on, which leaves a notice behind, this answer leaves nothing under the
    // input, and does so at once.
    EXPECT_EQ(content(), Overlay::None);
}

TEST_F(OverlayView, ATypedLinesPreviewShowsWhatWasRead) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    loadOverlay(420);
    input().textChanged(QStringLiteral("내일 오후 3시 치과"), 10, false);
    testsupport::spinUntil([&] { return content() == Overlay::PreviewCard; });
    ASSERT_NE(find("preview-area"), nullptr);
    QString shown;
    testsupport::spinUntil([&] {
        // Emptied on each turn, since the rows appear one after another and a turn that finds one
        // missing gives up halfway; otherwise its pieces would pile up.
        shown.clear();
        for (const char* row :
             {"input-preview-row-title", "input-preview-row-date", "input-preview-row-time"}) {
            QQuickItem* item = find(row);
            if (!item) return false;
            shown += item->findChild<QQuickItem*>("input-row-value")->property("text").toString();
        }
        return shown.contains(QStringLiteral("치과"));
    });
    EXPECT_TRUE(shown.contains(QStringLiteral("치과"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("3"))) << shown.toStdString();
    // The one-row lines of this overlay are 28 high, so a height above 30 has to come from the
    // card.
    testsupport::spinUntil([&] { return overlay->height() > 30; });
    EXPECT_GT(overlay->height(), 30) << "the card makes room for the line";

    // Cleared, the card fades out rather than vanishing, then hides, kept for the next line.
    input().textChanged(QString(), 0, false);
    // The content says none straight away while the card is still on the screen: what is wanted
    // and what is drawn are two things, and the fade runs between them.
    EXPECT_EQ(content(), Overlay::None);
    QQuickItem* card = find("preview-card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible()) << "still fading";
    testsupport::spinUntil([&] { return !card->isVisible(); });
    EXPECT_FALSE(card->isVisible());
    // The very same item, not a new one under the same name.
    EXPECT_EQ(find("preview-card"), card);

    // The next line shows it again.
    input().textChanged(QStringLiteral("내일 오후 4시 치과"), 10, false);
    testsupport::spinUntil([&] { return card->isVisible() && card->opacity() > 0.99; });
    EXPECT_TRUE(card->isVisible());
}

// The frame that shows the line bringing the card draws no card yet: the card fades in from
// the next frame and springs open as it does, its inside solid once it is opaque. Cleared, it
// fades out with the reading it drew while the first-run line comes back under it, and leaves
// nothing of itself on the screen.
TEST_F(OverlayView, TheCardFadesInAfterTheLinesFrameAndLeavesNoTrace) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    state->visits().decideFirstRunLine();
    // A coloured ground the size of the window lies behind the overlay, so that any remains of the
    // half-transparent card stand out in the comparison at the end.
    qml.load("Rectangle { width: 460; height: 400; color: \"#3060c0\" }");
    loadOverlay(420);
    const QString line = QStringLiteral("내일 오후 3시 치과");
    // The first card comes with its line; the one measured is the card kept after it.
    QQuickItem* card = opaqueCard(line);
    ASSERT_NE(card, nullptr);
    input().textChanged(QString(), 0, false);
    testsupport::spinUntil([&] { return !card->isVisible(); });
    ASSERT_FALSE(card->isVisible());

    // What each frame drew, as the window synchronized it.
    struct Drawn {
        // Whether the overlay wanted the card in that frame, which is what marks the line's own
        // frame below.
        bool wanted;
        double opacity;
        double height;
    };
    std::vector<Drawn> frames;
    // The signal comes from the render thread while the GUI thread is held, so a direct connection
    // can read the items exactly as that frame took them. A queued one would run later and see
    // newer values.
    const QMetaObject::Connection recording = QObject::connect(
        &qml.view(), &QQuickWindow::afterSynchronizing, card,
        [&] {
            frames.push_back({content() == Overlay::PreviewCard, card->opacity(), card->height()});
        },
        Qt::DirectConnection);
    input().textChanged(line, int(line.size()), false);
    // Until the card is opaque and its spring has landed where it was going.
    const QQuickItem* spring = find("animated-height-mask")->parentItem();
    testsupport::spinUntil([&] {
        return card->opacity() == 1 &&
               std::abs(card->height() - spring->property("shown").toDouble()) < 0.5;
    });
    // The recorder writes to a local vector by reference, so it has to be cut before the vector is
    // read here and long before it goes out of scope.
    QObject::disconnect(recording);
    const auto wanted =
        std::find_if(frames.begin(), frames.end(), [](const Drawn& d) { return d.wanted; });
    ASSERT_NE(wanted, frames.end());
    EXPECT_EQ(wanted->opacity, 0) << "the line's own frame draws no card";
    const double opened = card->height();
    EXPECT_TRUE(std::any_of(wanted, frames.end(), [&](const Drawn& d) {
        // Looks for a frame that is part-way faded and more than 20 short of the final height:
        // with a card of 200, one below 180. A card that took its full height at once and merely
        // faded would have none.
        return d.opacity > 0 && d.opacity < 1 && d.height < opened - 20;
    })) << "it springs open while it fades in";
    const QQuickItem* background = card->findChild<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->property("solidInside").toBool());

    // Each frame of the fade-out, as synchronized: the card's rows and the line's title.
    struct Fading {
        double opacity;
        bool rows;
        QString title;
    };
    std::vector<Fading> fading;
    // Found before the fade begins, so the recorder does not search the tree in the middle of a
    // frame.
    const QQuickItem* rows = find("input-preview");
    const QQuickItem* title = find("input-preview-row-title");
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(title, nullptr);
    const QMetaObject::Connection fadingOut = QObject::connect(
        &qml.view(), &QQuickWindow::afterSynchronizing, card,
        [&] {
            // The title is read afresh in each frame, because a row bound to the emptied reading
            // would go blank while the card can still be seen.
            fading.push_back(
                {card->opacity(), rows->isVisible(),
                 title->findChild<QQuickItem*>("input-row-value")->property("text").toString()});
        },
        Qt::DirectConnection);
    input().textChanged(QString(), 0, false);
    ASSERT_EQ(content(), Overlay::FirstRun);
    EXPECT_TRUE(card->isVisible());
    testsupport::spinUntil([&] { return !card->isVisible(); });
    ASSERT_FALSE(card->isVisible());
    QObject::disconnect(fadingOut);
    ASSERT_FALSE(fading.empty());
    for (const Fading& frame : fading) {
        // At zero opacity nothing of the card is drawn, so its rows may already be gone.
        if (frame.opacity == 0) continue;
        EXPECT_TRUE(frame.rows) << "the card fades out with its rows, at " << frame.opacity;
        EXPECT_TRUE(frame.title.contains(QStringLiteral("치과"))) << frame.title.toStdString();
    }
    EXPECT_TRUE(visible("first-run-line"));
    QTest::qWait(200);  // frames the window may still draw
    // What the screen holds, drawn frame by frame, against the window drawn afresh.
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(qml.view().winId())
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // This grab renders the whole scene anew, while the screen holds what the frame-by-frame
    // updates left behind. Both are brought to one pixel format, since images are compared pixel
    // by pixel.
    const QImage afresh =
        qml.view().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(screen.size(), afresh.size());
    EXPECT_EQ(screen, afresh);
}

// A fade that the next key interrupts ends at once where that key sends the card: a line typed
// again while the card fades out shows it whole from the frame after the key's own, without
// turning the fade back over more frames.
TEST_F(OverlayView, AFadeInterruptedByTheNextKeyEndsAtOnce) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    loadOverlay(420);
    const QString line = QStringLiteral("내일 오후 3시 치과");
    QQuickItem* card = opaqueCard(line);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->opacity(), 1);
    input().textChanged(QString(), 0, false);
    testsupport::spinUntil([&] { return card->opacity() > 0 && card->opacity() < 1; });
    // The wait may end without catching the fade. Then there would be nothing to interrupt, so the
    // test stops here instead of passing on an empty case.
    ASSERT_GT(card->opacity(), 0) << "the fade-out never started";
    ASSERT_LT(card->opacity(), 1);

    // The frames synchronized once the reading of `text` has reached the card (`shows` turned
    // over), until `done`, in which the card is part-way faded. Frames before the reading lands
    // belong to the fade still running, however long a busy machine takes to read the line; the
    // key's own frame may still show the fade it stopped; none after it.
    const auto partWay = [&](const QString& text, const std::function<bool()>& done) {
        const bool shows = !text.isEmpty();
        int frames = 0;
        const QMetaObject::Connection recording = QObject::connect(
            &qml.view(), &QQuickWindow::afterSynchronizing, card,
            [&] {
                // `shows` is true for a typed line and false for an empty one, so frames in which
                // the card has not yet taken in the new text are left out.
                if (card->property("shows").toBool() != shows) return;
                // Adds one for a frame strictly between hidden and opaque, and nothing otherwise.
                frames += card->opacity() > 0 && card->opacity() < 1;
            },
            Qt::DirectConnection);
        input().textChanged(text, int(text.size()), false);
        testsupport::spinUntil(done);
        QObject::disconnect(recording);
        return frames;
    };
    // One frame is allowed for the key itself. A fade that turned round and ran back would show
    // part-way opacity in frame after frame and go over it.
    EXPECT_LE(partWay(line, [&] { return card->opacity() == 1; }), 1);
    EXPECT_EQ(card->opacity(), 1);

    // Cleared while it fades in, it is gone at once alike.
    input().textChanged(QString(), 0, false);
    // Let the card vanish completely first, so that the next line starts a true fade-in and not
    // another interrupted one.
    testsupport::spinUntil([&] { return !card->isVisible(); });
    input().textChanged(line, int(line.size()), false);
    testsupport::spinUntil([&] { return card->opacity() > 0 && card->opacity() < 1; });
    ASSERT_LT(card->opacity(), 1) << "the fade-in never started";
    EXPECT_LE(partWay(QString(), [&] { return !card->isVisible(); }), 1);
    EXPECT_FALSE(card->isVisible());
}

// Emptying the line and typing it again makes and destroys nothing:
// the first-run line, the card's key caps and its notices stay, hidden while not shown.
TEST_F(OverlayView, EmptyingTheLineAndTypingAgainKeepsEveryItem) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    state->visits().decideFirstRunLine();
    loadOverlay(420);
    ASSERT_EQ(content(), Overlay::FirstRun);
    // A QPointer turns null when its item is destroyed, so a replacement under the same name, or
    // even at the same address, would not pass for the original.
    const QPointer<QQuickItem> firstRun = find("first-run-line");
    ASSERT_FALSE(firstRun.isNull());
    // The key caps and notices in the window's tree, as drawn.
    const auto kept = [&] {
        QList<QPointer<QQuickItem>> items;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            const QString name = item->objectName();
            if (name.startsWith(u"key-hint-") || name == u"input-notice") items << item;
            // Walks the visual children and not the QObject ones, since items made by a view's
            // delegates need not be QObject children of the item that shows them.
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(overlay);
        return items;
    };
    // An alarm is not kept: the card says so in a notice.
    const QString line = QStringLiteral("내일 오후 3시 치과 10분 전 알림");
    input().textChanged(line, int(line.size()), false);
    testsupport::spinUntil([&] { return visible("input-notice") && visible("key-hint-esc"); });
    const QList<QPointer<QQuickItem>> shown = kept();
    // At least the cap and the notice just waited for; an empty list would make the checks in the
    // loop pass without testing anything.
    ASSERT_GE(shown.size(), 2);

    // Twice, to catch an item that survives the first emptying but is dropped or doubled on the
    // next.
    for (int round = 0; round < 2; ++round) {
        input().textChanged(QString(), 0, false);
        ASSERT_EQ(content(), Overlay::FirstRun);
        testsupport::spinUntil([&] { return firstRun && firstRun->isVisible(); });
        EXPECT_TRUE(firstRun && firstRun->isVisible()) << "the same line shows again";
        input().textChanged(line, int(line.size()), false);
        testsupport::spinUntil(
            [&] { return content() == Overlay::PreviewCard && visible("input-notice"); });
        EXPECT_TRUE(firstRun && !firstRun->isVisible());
        // A view's replaced delegates go by deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QQuickItem>& item : shown) EXPECT_FALSE(item.isNull());
        // The first check finds items that were destroyed; this one also finds new ones added
        // beside them and any change of order.
        EXPECT_EQ(kept(), shown);
    }
}

// The add's column: no notices block without notices or failure, a failure alone in it, the
// hint line while previews are on, and the key row with the save key; the same content key
// updates in place.
TEST_F(OverlayView, AnAddShowsItsCardTheFailureAloneAndTheKeyRow) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    loadOverlay(420);
    input().textChanged(QStringLiteral("내일 오후 3시 치과"), 10, false);
    testsupport::spinUntil([&] { return visible("input-preview-row-title"); });
    EXPECT_FALSE(visible("input-notices")) << "not an empty block";
    EXPECT_TRUE(visible("input-preview-hint"));
    EXPECT_TRUE(visible("input-save"));
    EXPECT_FALSE(visible("input-judgement"));
    EXPECT_FALSE(visible("input-permission"));

    // The failure is reported to the session directly, so no calendar has to refuse a save.
    input().stopSaving(QStringLiteral("저장하지 못했어요"));
    testsupport::spinUntil([&] { return visible("input-save-failure"); });
    EXPECT_TRUE(visible("input-notices"));
    EXPECT_FALSE(visible("input-notice")) << "the failure alone";

    // The parent of the preview's rows is what fades when one kind of content replaces another, so
    // its opacity is the one to watch.
    QQuickItem* content = find("input-preview")->parentItem();
    const auto time = [&] {
        QQuickItem* row = find("input-preview-row-time");
        // A row that is missing gives an empty string. The wait below asks for a time that is both
        // present and different, so a row gone for a moment is not taken for the new time.
        return row ? row->findChild<QQuickItem*>("input-row-value")->property("text").toString()
                   : QString();
    };
    const QString three = time();
    testsupport::spinUntil([&] { return content->opacity() == 1; });  // the first fade ends
    input().textChanged(QStringLiteral("내일 오후 4시 치과"), 10, false);
    testsupport::spinUntil([&] { return !time().isEmpty() && time() != three; });
    // Read as soon as the new time is there: a fade started by the second line would still have
    // the opacity below 1.
    EXPECT_EQ(content->opacity(), 1) << "a second add updates in place, no fade";
}

TEST_F(OverlayView, WithPreviewsOffATypedLineShowsTheOffLineWhoseButtonOpensTheSettings) {
    QStringList opened;
    WindowRequests requests;
    // Stands in for opening the window and records which place asked for it.
    requests.openSettings = [&](const QString& via) { opened << via; };
    state->installWindowRequests(requests);
    // Turned off before the overlay is loaded, so the card never has a chance to show first.
    state->settings().setPreviewEnabled(false);
    loadOverlay(420);
    input().textChanged(QStringLiteral("내일 오후 3시 치과"), 10, false);
    testsupport::spinUntil([&] { return content() == Overlay::PreviewOff; });
    QQuickItem* line = find("input-preview-off-line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(overlay->height(), 28);
    QQuickItem* button = find("preview-off-settings");
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      button->mapToScene(QPointF(5, button->height() / 2)).toPoint());
    // Exactly one request, with the name the line gives for itself; a click handled twice would
    // leave two entries.
    EXPECT_EQ(opened, QStringList{"previewLine"});
}

// The clipboard switch on, and a clipboard holding an event.
class ClipboardPasteView : public OverlayView {
protected:
    ClipboardPasteView() {
        // The base constructor has already made a state from the old preferences. The switch is
        // set first and the state then made anew, so that the new one starts with suggestions on.
        services.preferences.defaults().setBoolean(PreferenceKey::clipboardSuggest, true);
        auto reader = std::make_unique<testsupport::FakeClipboardReader>(clipboard);
        // Taken before the reader is moved into the state; afterwards the test has no other way to
        // answer its questions.
        detections = reader->pending();
        state = services.make(state->clock(), std::move(reader));
        // The context still points at the first state, which the assignment above destroyed, so
        // the name has to be set again before any snippet is loaded.
        qml.engine().rootContext()->setContextProperty("testState", state.get());
        clipboard->changeCount = 1;
        clipboard->text = QStringLiteral("내일 3시 회의");
    }
    void offerPaste() {
        state->clipboardLine().check();
        // The check leaves a question open with the fake reader, and this answers it with yes.
        // Without an answer the paste line would not come.
        testsupport::FakeClipboardReader::answer(*detections, true);
        QCoreApplication::processEvents();
        // A second round, so that an event posted while the first was being handled gets delivered
        // too.
        QCoreApplication::processEvents();
    }
    // Shared with the reader, so the test can still change the contents after handing the reader
    // over. The initializer runs before the constructor's body, which already needs it.
    std::shared_ptr<testsupport::FakeClipboardReader::Contents> clipboard =
        std::make_shared<testsupport::FakeClipboardReader::Contents>();
    std::shared_ptr<testsupport::FakeClipboardReader::Pending> detections;
};

TEST_F(ClipboardPasteView, WithReducedMotionShowsAtOnceAndTheLinkPastes) {
    // Set before the overlay is loaded, so the line's first appearance already follows it.
    qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
        ->setSystemReduceMotion(true);
    loadOverlay(520);
    offerPaste();
    ASSERT_EQ(content(), Overlay::ClipboardPaste);
    // Read without a wait: with reduced motion the line has to be opaque from the start.
    EXPECT_EQ(find("clipboard-paste-line")->opacity(), 1);
    QQuickItem* link = find("clipboard-paste-link");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->role(), QAccessible::Button);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint());
    EXPECT_EQ(input().text(), u"내일 3시 회의");
    // Pasting uses the offer up, so the line does not invite the user to paste the same text
    // again.
    EXPECT_EQ(state->clipboardLine().line(), Kind::none);
}

TEST(KeyCapView, DrawsItsTextOnAKeyFace) {
    testsupport::QmlTestView qml;
    QQuickItem* cap = qml.load("KeyCap { text: \"Ctrl+V\" }");
    ASSERT_NE(cap, nullptr);
    QQuickItem* empty = qml.load("KeyCap { text: \"\" }");
    // Without text just the padding of the face is left, 12 wide, and the height does not collapse
    // either. The labelled cap has to be wider than that.
    EXPECT_EQ(empty->width(), 12);
    EXPECT_GT(empty->height(), 4);
    EXPECT_GT(cap->width(), empty->width());
}

}  // namespace
}  // namespace velmoran
