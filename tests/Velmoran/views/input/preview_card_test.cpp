// The add preview's card in QML, offscreen, over a real application state: its rows and their
// motions, the rows opened into their editors, and the card's pop-ups. What they show comes
// from the panel input's session, and what the user does reaches that session.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/AccessState.h"
#include "calendar/EventTexts.h"
#include "foundation/TimeStyle.h"
#include "input/InputSession.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/input/InputViewRules.h"

namespace velmoran {
namespace {

// Drives the add preview's card with lines put into the panel's input session, then checks the
// loaded QML items and the session's row editor against each other. A line becomes a reading, the
// reading becomes rows, and an opened row edits through the editor; the views follow with a delay,
// so tests wait on a condition before they compare. The fixture owns one application state, which
// both the session and the QML objects use. Two derived fixtures change a single condition, the
// calendar's time zone or reduced motion.
class PreviewCardView : public ::testing::Test {
protected:
    // `zone`: the calendar's, in which lines are read and times shown.
    explicit PreviewCardView(const QTimeZone& zone = QTimeZone::utc()) {
        // The clock stands at 9:00 UTC on 5 March 2026, so "내일" in the typed lines means 6 March
        // on whatever day the tests run.
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}},
            services.store, CalendarSource::system(1, zone));
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
        // Must come before the load below, because the loaded QML binds its appState to the name
        // testState.
        qml.engine().rootContext()->setContextProperty("testState", state.get());
        // With reduced motion the card's changes need no animation to finish, which keeps the
        // exact opacity and size checks free of in-between values. PreviewCardInMotion turns it
        // off again.
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
            ->setSystemReduceMotion(true);
        qml.view().resize(460, 600);
        overlay = qml.load(
            "MenuBarPreviewOverlay { width: 420; panelHeight: 600; appState: testState\n"
            "input: MenuBarInputState { appState: testState }\n"
            "detail: DetailViewState { appState: testState }\n"
            "recurrence: RecurrenceViewState { appState: testState } }");
        // EXPECT and not ASSERT: a fatal assertion returns from the function it stands in, which a
        // constructor does not allow.
        EXPECT_NE(overlay, nullptr);
        EXPECT_TRUE(qml.show());
    }

    InputSession& input() const { return state->panelInput(); }
    RowEditor& editor() const { return input().rowEditor(); }
    QQuickItem* find(const char* name) { return qml.find(QString::fromLatin1(name)); }
    bool visible(const char* name) {
        QQuickItem* item = find(name);
        return item != nullptr && item->isVisible();
    }
    // Types a line and waits for its card's row of `kind`.
    void type(const QString& line, const char* row) {
        // The line goes straight to the session and not through a text field, so no key events or
        // focus are needed.
        input().replaceText(line);
        testsupport::spinUntil([&] { return visible(row); });
    }
    // Opens a row through the editor, without a click. It waits twice, since the session reports
    // the row as edited before the view is sure to show its editor; a test that looked up editor
    // items after the first wait alone could find none.
    void open(PreviewRowKind kind) {
        static_cast<void>(editor().open(kind));
        testsupport::spinUntil([&] { return editor().editing() == kind; });
        testsupport::spinUntil([&] { return visible("input-row-editor"); });
    }
    // Clicks `at` in `item` once the card's container has opened around it.
    void click(QQuickItem* item, QPointF at) {
        // Ends only this helper when the item is missing; the calling test goes on to its next
        // line.
        ASSERT_NE(item, nullptr);
        // Looks up through the parents for the container that clips the card while its height
        // changes. An item without such a parent is clicked at once.
        QQuickItem* mask = item;
        while (mask && mask->objectName() != u"animated-height-mask") mask = mask->parentItem();
        if (mask) {
            // While the container is still opening, the point may lie outside it and the click
            // would miss the item. The point goes to scene coordinates and back into the mask's
            // own, because contains() takes local ones.
            testsupport::spinUntil(
                [&] { return mask->contains(mask->mapFromScene(item->mapToScene(at))); });
        }
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }

    // The order of these members matters: they are destroyed from last to first, so the QML view
    // goes before the state it binds to, and the state before the services it was made from.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
    QQuickItem* overlay = nullptr;
};

TEST_F(PreviewCardView, AClickOnAValueOpensItsFieldInPlaceAndTypingReachesTheSession) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-title");
    QQuickItem* value = find("input-preview-row-title-value");
    click(value, QPointF(10, value->height() / 2));
    testsupport::spinUntil([&] { return visible("input-row-edit"); });
    EXPECT_EQ(editor().editing(), PreviewRowKind::title);
    QQuickItem* field = find("input-row-edit");
    ASSERT_NE(field, nullptr);
    // The field holds the title alone; the day and the time in the line were read into rows of
    // their own.
    EXPECT_EQ(field->property("text").toString(), u"치과");
    EXPECT_EQ(field->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_EQ(find("input-row-edit-line")->height(), 28);
    EXPECT_EQ(field->property("accessibilityLabel").toString(), u"제목 고치기");

    auto* text = field->property("input").value<QQuickItem*>();
    // A key sent to the window goes to the item with active focus, so typing before this would
    // lose the letter.
    testsupport::spinUntil([&] { return text->hasActiveFocus(); });
    QTest::keyClick(&qml.view(), Qt::Key_X);
    // The x lands behind the existing text, which shows that the field opened with its cursor at
    // the end.
    EXPECT_EQ(editor().text(), u"치과x");

    // Moves straight from the title to the date without closing the editor first; the same field
    // name then carries the date row's lighter weight.
    open(PreviewRowKind::date);
    EXPECT_EQ(find("input-row-edit")->property("font").value<QFont>().weight(), QFont::Medium);
}

TEST_F(PreviewCardView, WithoutACursorTheFieldStandsAfterAnEmojisTwoUnits) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-title");
    open(PreviewRowKind::title);
    // Text set from code leaves the editor without a cursor, so the field has to choose a place
    // itself. QString counts UTF-16 units: two syllables, a space and two units for the emoji make
    // 5, the end of the text. A count of characters would give 4 and split the emoji.
    editor().setText(QStringLiteral("회의 😀"));
    ASSERT_FALSE(editor().cursor().has_value());
    EXPECT_EQ(find("input-row-edit")->property("cursor").toInt(), 5);
}

TEST_F(PreviewCardView, TheNotesFieldIsThreeToEightLinesHigh) {
    type(QStringLiteral("내일 오후 3시 치과\n보험증 챙기기"), "input-preview-row-notes");
    open(PreviewRowKind::notes);
    QQuickItem* box = find("input-row-edit-notes");
    ASSERT_NE(box, nullptr);
    auto* field = find("input-row-edit");
    const QFontMetricsF metrics(field->property("font").value<QFont>());
    // One line's height, rounded up to whole pixels, taken from the field's own font so that the
    // check holds for whichever font is installed.
    const double line = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    // Empty text still gets the minimum of three lines; the 10 is added to the lines whatever
    // their number.
    editor().setText(QString());
    EXPECT_DOUBLE_EQ(box->height(), 3 * line + 10);
    // Twelve lines are more than the limit, so the box stops at eight.
    editor().setText(QStringList(12, QStringLiteral("줄")).join(u'\n'));
    EXPECT_DOUBLE_EQ(box->height(), 8 * line + 10);
    QQuickItem* row = find("input-preview-row-notes");
    // The row has to grow with its editor, by at least 12 more than the box; it may do so after
    // the box has its height, hence the wait.
    testsupport::spinUntil([&] { return row->height() >= box->height() + 12; });
}

TEST_F(PreviewCardView, BothWarningsShowTheEqualEndFirstThenTheUnreadableNote) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    ASSERT_TRUE(editor().timePieces().has_value());
    EXPECT_TRUE(visible("input-row-edit-start-hour")) << "the pieces, at the start's hour";
    EXPECT_FALSE(visible("input-row-edit-line"));
    // The pieces are changed in a copy and handed back whole. Setting both flags and the failure
    // by hand brings up the two messages together, without having to find input that causes both.
    TimePieceEditor pieces = *editor().timePieces();
    pieces.warning = true;
    pieces.equalWarning = true;
    editor().setTimePieces(pieces);
    editor().setFailed(true);
    QQuickItem* warning = find("preview-time-warning");
    QQuickItem* unreadable = find("input-row-unreadable");
    ASSERT_TRUE(warning->isVisible() && unreadable->isVisible());
    // Both items can be visible before the layout has placed them, so their order is waited for.
    testsupport::spinUntil([&] { return warning->x() < unreadable->x(); });
    EXPECT_EQ(warning->property("text").toString(), u"시작과 끝이 같아요.");
    EXPECT_EQ(unreadable->property("text").toString(), u"읽지 못했어요");
    EXPECT_TRUE(
        find("input-preview-row-time")->findChild<QQuickItem*>("input-row-warning")->isVisible());
}

TEST_F(PreviewCardView, AClickOnAPieceAppliesTheTypedDigitsFirst) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    // Kept to compare with after the click; the line puts it at 3 in the afternoon.
    const QDateTime start = editor().timePieceTimes()->start;
    // A 1 may be the whole hour or the first digit of 10, 11 or 12, so the editor holds it as an
    // entry and does not apply it yet.
    editor().insertPieceText(QStringLiteral("1"));
    ASSERT_EQ(editor().timePieces()->entry.digits, u"1") << "waits for a second digit";
    ASSERT_NE(find("input-row-edit-end-minute"), nullptr);
    // What a click on the end's minute piece asks of the views' state.
    auto* views = overlay->property("input").value<QObject*>();
    QMetaObject::invokeMethod(views, "selectTimePiece", Q_ARG(QString, QStringLiteral("end")),
                              Q_ARG(QString, QStringLiteral("minute")));
    testsupport::spinUntil([&] { return editor().timePieces()->part == DetailTimePart::end; });
    EXPECT_EQ(editor().timePieces()->piece, TimePiece::minute);
    // The pending digit must not travel along: the end's minute starts with an empty entry.
    EXPECT_TRUE(editor().timePieces()->entry.digits.isEmpty());
    // The hour was 3 in the afternoon, so a 1 that is applied has to change the start; had the
    // digit been dropped, the two times would be equal.
    EXPECT_NE(editor().timePieceTimes()->start, start) << "the 1 went to the start's hour";
}

// A calendar in Seoul on a machine in UTC: the pieces show the hours the line said.
class PreviewCardInSeoul : public PreviewCardView {
protected:
    // Seoul is nine hours ahead of UTC: 15:00 there is 06:00 UTC, so pieces shown in the wrong
    // zone would read 6 and not 3 or 15.
    PreviewCardInSeoul() : PreviewCardView(QTimeZone("Asia/Seoul")) {}
};

TEST_F(PreviewCardInSeoul, TheTimePiecesShowTheCalendarsHours) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    testsupport::spinUntil([&] { return find("input-row-edit-start-hour") != nullptr; });
    EXPECT_EQ(find("input-row-edit-start-hour")->property("shown").toString(),
              state->uses24Hour() ? u"15" : u"3");
}

// ---- the rows ----

TEST_F(PreviewCardView, AClickOnTheEndHourOpensTheTimeRowThere) {
    // A range with different hours, 3:00 to 4:30, so that the value has a start and an end to tell
    // apart.
    type(QStringLiteral("내일 오후 3시부터 4시 30분까지 치과"), "input-preview-row-time");
    QQuickItem* value = find("input-preview-row-time")->findChild<QQuickItem*>("input-row-value");
    const QString shown = value->property("text").toString();
    ASSERT_TRUE(shown.contains(QStringLiteral(" – "))) << shown.toStdString();
    double endHour = -1;
    // Walks along the value pixel by pixel and asks the view's own rule which piece lies there,
    // since the place depends on font and clock style. endHour keeps the first hit; if there is
    // none it stays -1 and the assertion below stops the test.
    for (double x = 0; x < value->width() && endHour < 0; x += 1) {
        if (timeValuePieceAt(shown, x) == std::pair(DetailTimePart::end, TimePiece::hour))
            endHour = x;
    }
    ASSERT_GE(endHour, 0);
    // One pixel past the first hit, so that rounding to whole window pixels does not put the click
    // on the separator before it.
    click(value, QPointF(endHour + 1, value->height() / 2));
    testsupport::spinUntil([&] { return editor().editing() == PreviewRowKind::time; });
    ASSERT_TRUE(editor().timePieces().has_value());
    EXPECT_EQ(editor().timePieces()->part, DetailTimePart::end);
    EXPECT_EQ(editor().timePieces()->piece, TimePiece::hour);
}

TEST_F(PreviewCardView, AHighlightLightsOnlyItsRowsAndWithReducedMotionHoldsForAThirdSecond) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-title");
    const auto lit = [&](const char* row) {
        return find(row)->findChild<QQuickItem*>("input-row-highlight")->opacity();
    };
    EXPECT_EQ(lit("input-preview-row-title"), 0) << "token 0 lights nothing";
    // Asks for the highlight directly, with no new reading, so only the title may light up.
    input().previewState()->highlight({PreviewRowKind::title});
    testsupport::spinUntil([&] { return lit("input-preview-row-title") == 1; });
    EXPECT_EQ(lit("input-preview-row-date"), 0);
    EXPECT_EQ(find("input-preview-row-title")->findChild<QQuickItem*>("input-row-flash")->opacity(),
              0)
        << "no flash with reduced motion";
    // Time passes only when the test moves the scheduler. At 299 ms the row is still fully lit,
    // and the one millisecond more, 300 in all, puts it out; the two checks together fix the
    // length exactly.
    services.scheduler.advance(std::chrono::milliseconds(299));
    EXPECT_EQ(lit("input-preview-row-title"), 1);
    services.scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(lit("input-preview-row-title"), 0) << "out at once, no ease";
}

TEST_F(PreviewCardView, ARowKeepsItsPlaceAsTheReadingChanges) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-title");
    // The item's address is kept as its identity: a row that was destroyed and built again would
    // fail the comparison at the end.
    QQuickItem* title = find("input-preview-row-title");
    const auto time = [&] {
        return find("input-preview-row-time")
            ->findChild<QQuickItem*>("input-row-value")
            ->property("text")
            .toString();
    };
    const QString before = time();
    // The second line comes through textChanged, as an edit under a card that is already up.
    input().textChanged(QStringLiteral("내일 오후 4시 치과"), 10, false);
    // Without this wait the comparison below would pass trivially, before the new reading had
    // reached the rows.
    testsupport::spinUntil([&] { return time() != before; });
    EXPECT_EQ(find("input-preview-row-title"), title) << "updated in place, not made anew";
}

TEST_F(PreviewCardView, ATypedTimeRollsItsDigitsAndFlashesItsRow) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    // Reads the row's property afresh on each call, because the value it returns is a copy and
    // does not follow later readings.
    const auto row = [&] {
        return find("input-preview-row-time")->property("row").value<ShownPreviewRow>();
    };
    EXPECT_EQ(row().motion, InputKinds::Motion::None) << "a new card's rows hold still";
    input().textChanged(QStringLiteral("내일 오후 4시 치과"), 10, false);
    // The token rises above 0 when the value changes, so it marks the moment at which motion and
    // flash describe the new reading.
    testsupport::spinUntil([&] { return row().valueToken > 0; });
    EXPECT_EQ(row().motion, InputKinds::Motion::Roll);
    // From 3 to 4 the hour goes up, so the digits do not roll downwards.
    EXPECT_FALSE(row().countsDown);
    EXPECT_EQ(row().flash, InputKinds::Flash::Start);
    EXPECT_EQ(find("input-preview-row-date")->property("row").value<ShownPreviewRow>().motion,
              InputKinds::Motion::None)
        << "the unchanged date";
}

TEST_F(PreviewCardView, TheHoveredValueShowsThePencilAndNoneWhileEdited) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-date");
    QQuickItem* value = find("input-preview-row-date-value");
    QQuickItem* pencil = value->findChild<QQuickItem*>("input-row-pencil");
    EXPECT_FALSE(pencil->isVisible());
    // A real pointer move through the window, so that the item's own hover handling is tested.
    QTest::mouseMove(&qml.view(), value->mapToScene(QPointF(10, 10)).toPoint());
    testsupport::spinUntil([&] { return pencil->isVisible(); });
    open(PreviewRowKind::date);
    // The pointer has not moved since, so it is the editing that hides the pencil and not the end
    // of the hover.
    EXPECT_FALSE(pencil->isVisible());
}

// The card as most users see it, with motion.
class PreviewCardInMotion : public PreviewCardView {
protected:
    // Runs after the base constructor, so the card is already loaded when motion comes on; the
    // lines are typed only later and so are shown with motion.
    PreviewCardInMotion() {
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
            ->setSystemReduceMotion(false);
    }
    QQuickItem* part(const char* row, const char* name) {
        return find(row)->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    QString value(const char* row) {
        return part(row, "input-row-value")->property("text").toString();
    }
};

// A typed change lights its own row alone. The lit flash holds without drawing frames, and
// the next reading, which changes another row, ends its fade-out at once.
TEST_F(PreviewCardInMotion, OnlyTheChangedRowFlashesAndTheNextReadingEndsItsFadeAtOnce) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    // Lets the new card's own motions finish first, so that the flash seen below can only come
    // from the edit.
    ASSERT_TRUE(qml.waitUntilAtRest());
    QQuickItem* flash = part("input-preview-row-time", "input-row-flash");
    input().textChanged(QStringLiteral("내일 오후 4시 치과"), 10, false);
    testsupport::spinUntil([&] { return flash->opacity() == 1; });
    // The title and the date read the same as before, so neither may flash, appear anew or fade
    // its value.
    for (const char* still : {"input-preview-row-title", "input-preview-row-date"}) {
        EXPECT_EQ(part(still, "input-row-flash")->opacity(), 0) << still;
        EXPECT_EQ(part(still, "input-row-appear-flash")->opacity(), 0) << still;
        EXPECT_EQ(part(still, "input-row-value")->parentItem()->opacity(), 1) << still;
    }
    ASSERT_TRUE(qml.waitUntilAtRest()) << "the hold waits on the clock, not on frames";
    EXPECT_EQ(flash->opacity(), 1);

    // Ends the hold by the scheduler's clock; the fade that follows is drawn in frames, so it is
    // waited for and caught partway, below full opacity.
    services.scheduler.advance(std::chrono::milliseconds(100));
    testsupport::spinUntil([&] { return flash->opacity() < 1; });
    // Adds to the title and leaves the time alone, so the time row has no new flash that could
    // hide what became of the old one.
    input().textChanged(QStringLiteral("내일 오후 4시 치과 진료"), 15, false);
    testsupport::spinUntil([&] { return value("input-preview-row-title") == u"치과 진료"; });
    EXPECT_EQ(flash->opacity(), 0) << "out at once, not eased on";
}

// ---- the card ----

TEST_F(PreviewCardView, OnlyRowsAfterTheFirstHaveAHairline) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    const auto divided = [&](const char* row) {
        // The hairline is a sibling of the row, not its child, so it is looked for among the items
        // of the row's parent. A missing hairline counts the same as a hidden one.
        const QList<QQuickItem*> siblings = find(row)->parentItem()->childItems();
        for (QQuickItem* item : siblings)
            if (item->objectName() == u"input-row-divider") return item->isVisible();
        return false;
    };
    EXPECT_FALSE(divided("input-preview-row-title"));
    EXPECT_TRUE(divided("input-preview-row-date"));
    EXPECT_TRUE(divided("input-preview-row-time"));
}

TEST_F(PreviewCardView, TheTimePickerOpensByTheActivePieceWithTheRowsItsRoomHolds) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    QQuickItem* picker = find("input-time-picker");
    ASSERT_NE(picker, nullptr);
    testsupport::spinUntil([&] { return picker->isVisible(); });
    QQuickItem* hour = find("input-row-edit-start-hour");
    QQuickItem* card = find("preview-rows-card");
    // The picker's x and y are compared with this, so the piece is mapped into the card's
    // coordinates first.
    const QRectF piece = hour->mapRectToItem(card, QRectF(0, 0, hour->width(), hour->height()));
    EXPECT_DOUBLE_EQ(picker->x(), piece.left());
    EXPECT_DOUBLE_EQ(picker->y(), piece.bottom() + 4) << "below, with the room for seven";
    // Each row takes 24 and the rest 31: seven rows give 7 × 24 + 31 = 199, and the three rows
    // further down 3 × 24 + 31 = 103.
    EXPECT_DOUBLE_EQ(picker->height(), 199);
    EXPECT_EQ(picker->property("rows").toList().size(), 7);
    QQuickItem* allDay = picker->findChild<QQuickItem*>("input-time-allday");
    ASSERT_NE(allDay, nullptr);
    EXPECT_TRUE(allDay->isVisible());

    // A window that leaves little room either way: the larger room, three rows.
    const double pieceBottom = hour->mapToScene(QPointF(0, hour->height())).y();
    // Leaves 122 below the piece: the gap of 4, 110 for the picker and 8 beyond it. Three rows
    // need 103 and fit; five would need 151.
    qml.view().resize(460, static_cast<int>(pieceBottom + 4 + 110 + 8));
    testsupport::spinUntil([&] { return picker->height() == 103; });
    EXPECT_EQ(picker->property("rows").toList().size(), 3);

    const QDateTime start = editor().timePieceTimes()->start;
    // The centre of the third row, 2 × 24 + 12 = 60 down. With three rows the current hour is in
    // the middle, so this one is an hour later, the 3600 seconds checked below.
    click(picker, QPointF(66, 2 * 24 + 12));
    testsupport::spinUntil([&] { return editor().timePieceTimes()->start != start; });
    EXPECT_EQ(editor().timePieceTimes()->start, start.addSecs(3600)) << "a row below steps on";
}

TEST_F(PreviewCardView, TheAllDaySwitchUnderThePickerShowsOffAndMakesTheEventAllDay) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    testsupport::spinUntil([&] { return visible("input-time-allday"); });
    QQuickItem* toggle = find("input-time-allday");
    EXPECT_FALSE(toggle->property("checked").toBool());
    click(toggle, QPointF(toggle->width() / 2, toggle->height() / 2));
    // The switch acts at once: it ends the editing and so also takes the picker away.
    testsupport::spinUntil([&] { return !editor().editing().has_value(); });
    EXPECT_FALSE(toggle->property("checked").toBool()) << "it never shows on";
    EXPECT_FALSE(visible("input-time-picker"));
    QQuickItem* value = find("input-preview-row-time")->findChild<QQuickItem*>("input-row-value");
    testsupport::spinUntil([&] { return value->property("text").toString() == allDayText(); });
}

// A late start offers no row past midnight: those slots stay empty, as a click there is refused.
TEST_F(PreviewCardView, ALateStartsPickerOffersNoRowPastMidnight) {
    // The start, 22:30, stands in the middle of seven hourly rows, at index 3. Index 4 is 23:30,
    // and index 5 would be 00:30 on the next day.
    type(QStringLiteral("내일 오후 10시 30분 점검"), "input-preview-row-time");
    open(PreviewRowKind::time);
    QQuickItem* picker = find("input-time-picker");
    ASSERT_NE(picker, nullptr);
    testsupport::spinUntil([&] { return picker->isVisible() && picker->height() == 199; });
    const QVariantList rows = picker->property("rows").toList();
    // The list keeps all seven entries, so the rows that are offered stay in their places.
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        QQuickItem* text = findItemNamed(picker, QStringLiteral("time-picker-row-%1").arg(i));
        ASSERT_NE(text, nullptr);
        const bool offered = i < 5;
        // The text's parent is the row itself, and it is the row that is hidden.
        EXPECT_EQ(text->parentItem()->isVisible(), offered) << "row " << i;
        if (offered) {
            EXPECT_FALSE(text->property("text").toString().isEmpty()) << "row " << i;
        }
    }
    // The last offered row is the latest full hour's step before midnight, in the clock style the
    // state uses.
    EXPECT_EQ(
        findItemNamed(picker, QStringLiteral("time-picker-row-4"))->property("text").toString(),
        formatClockTime(23, 30, state->uses24Hour()));
}

TEST_F(PreviewCardView, OnThePeriodPieceNoTimePickerOpens) {
    type(QStringLiteral("내일 오후 3시 치과"), "input-preview-row-time");
    open(PreviewRowKind::time);
    // The picker has to be seen open first; otherwise its absence at the end would prove nothing.
    testsupport::spinUntil([&] { return visible("input-time-picker"); });
    auto* views = overlay->property("input").value<QObject*>();
    // Chooses the piece through the view state's own method, with the names it takes as strings.
    QMetaObject::invokeMethod(views, "selectTimePiece", Q_ARG(QString, QStringLiteral("start")),
                              Q_ARG(QString, QStringLiteral("period")));
    testsupport::spinUntil([&] { return editor().timePieces()->piece == TimePiece::period; });
    testsupport::spinUntil([&] { return !visible("input-time-picker"); });
    EXPECT_FALSE(editor().isEditingTimeNumber());
}

}  // namespace
}  // namespace velmoran
