// The panel's and the floating input's keys through the application state: which overlay owns
// a key, what the day list, the card and a card inside a search answer do with it, and what
// the card's keyboard stops stand for.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelStateFixture.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

namespace Key = testsupport::PanelKey;

// Gives the direct handleDetailKey calls and the case tables an explicit empty modifier set; press
// may leave that argument out.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;

// The helpers read the live state on every call and cache nothing, so a value taken before a key
// press has to be stored by the test itself, as the picker test does with the view stop.
class AppStateKeysTest : public testsupport::PanelStateFixture {
protected:
    // Loads the events before the list opens on the 5th. A failed ASSERT leaves only this helper,
    // not the calling test, so the test would go on without a list.
    void openList(std::vector<CalendarEvent> events) {
        load(std::move(events));
        state->cards().openMonthDayList(at(5), std::nullopt);
        ASSERT_TRUE(state->cards().dayList());
    }

    // This member hides the free function of the same name, so the call inside has to stay
    // qualified. The default via is the month grid; search cards must pass their own.
    void openCard(const CalendarEvent& event, DetailModel::Via via = DetailModel::Via::month) {
        testsupport::openCard(*state, services.store, event, via);
    }

    // Index of the selected row, counted from 0. It dereferences the day list, so call it only
    // while a list is open.
    [[nodiscard]] qint64 selection() const { return state->cards().dayList()->selection; }

    // Empty both when no card is open and when the open card asks nothing. A test that needs the
    // card to have survived must check the card separately.
    [[nodiscard]] std::optional<DetailModel::Confirm> confirm() const {
        return state->detail().card() ? state->detail().card()->confirm : std::nullopt;
    }

    // Also false without a card, so a false result alone does not show that a card is still open.
    [[nodiscard]] bool editing() const {
        return state->detail().card() && state->detail().card()->edit;
    }

    // The answers given to the card's confirmations, once their tasks ran.
    std::vector<QString> confirmAnswers() {
        // Answers reach the journal from queued work, so the queue is run before the lines are
        // read. The result holds every answer since the journal was last cleared; comparing it
        // with a single entry therefore also rules out a second answer.
        QCoreApplication::processEvents();
        std::vector<QString> answers;
        for (const JournalLine& line : entries("detail.confirm")) {
            answers.push_back(line.value(QStringLiteral("answer")));
        }
        return answers;
    }
};

// ---- the day list ----

TEST_F(AppStateKeysTest, TheDayListMovesByArrowsAndByVimLettersOnlyInVimMode) {
    // consumed is what press has to return, where false passes the key on. selection is the row
    // expected after that one press.
    struct Case {
        MonthKeyMode mode;
        quint16 code;
        const char* characters;
        bool consumed;
        qint64 selection;
    };
    // Two modes and the keys that differ between them: j moves only in vim mode, the down arrow
    // moves in both, and a letter without a meaning passes through even in vim mode.
    const Case cases[] = {
        {MonthKeyMode::arrows, Key::down, "", true, 1},
        {MonthKeyMode::arrows, Key::j, "j", false, 0},
        {MonthKeyMode::arrows, Key::k, "k", false, 0},
        {MonthKeyMode::vim, Key::j, "j", true, 1},
        {MonthKeyMode::vim, Key::down, "", true, 1},
        {MonthKeyMode::vim, Key::x, "x", false, 0},
    };
    for (const Case& c : cases) {
        // Opening the list again puts the selection back to row 0. Without it the first case would
        // leave 1 behind and the second case, which expects 0, would fail.
        openList({timed("a", at(5, 9), 60), timed("b", at(5, 10), 60)});
        state->settings().setMonthKeyMode(c.mode);
        EXPECT_EQ(press(c.code, QString::fromLatin1(c.characters)), c.consumed)
            << rawValue(c.mode).toStdString() << " " << c.code;
        EXPECT_EQ(selection(), c.selection) << rawValue(c.mode).toStdString() << " " << c.code;
    }
    state->settings().setMonthKeyMode(MonthKeyMode::vim);
    // The last case left the selection at row 0, so k is pressed at the top of the list: it is
    // consumed, and the selection stays at 0 instead of wrapping round to row 1.
    EXPECT_TRUE(press(Key::k, QStringLiteral("k")));
    EXPECT_EQ(selection(), 0);
}

TEST_F(AppStateKeysTest, WithTextInTheInputTheDayListLeavesEveryKeyToIt) {
    openList({timed("a", at(5, 9), 60), timed("b", at(5, 10), 60)});
    state->panelInput().replaceText(QStringLiteral("내일"));
    // With an empty line these keys would move the selection, open the selected row or ask to
    // delete it. Here the return value has to be false for each, or the input line would never get
    // the key.
    for (const quint16 code : {Key::down, Key::up, Key::returnKey, Key::backspace}) {
        EXPECT_FALSE(press(code)) << code;
    }
    EXPECT_EQ(selection(), 0);
    EXPECT_FALSE(state->cards().dayList()->showingDetail);
}

TEST_F(AppStateKeysTest, ModifiedArrowsAndOtherKeysPassTheDayList) {
    openList({timed("a", at(5, 9), 60), timed("b", at(5, 10), 60)});
    // The plain down arrow would move to row 1, so the selection staying at 0 shows that the
    // modifiers are looked at and not just the key code.
    EXPECT_FALSE(press(Key::down, {}, Qt::ShiftModifier));
    EXPECT_FALSE(press(Key::down, {}, Qt::ControlModifier));
    EXPECT_FALSE(press(Key::tab));
    EXPECT_EQ(selection(), 0);
}

TEST_F(AppStateKeysTest, ReturnInTheDayListOpensTheSelectedRowsCard) {
    openList({timed("a", at(5, 9), 60), timed("b", at(5, 10), 60)});
    EXPECT_TRUE(press(Key::down));
    // The keypad's Enter arrives with KeypadModifier set. That modifier must not count as a
    // command modifier, or the key would pass the list like the modified arrows above.
    EXPECT_TRUE(press(Key::keypadEnter, {}, Qt::KeypadModifier));
    // The list switches to its detail as soon as the row is chosen, while the store's answer is
    // still to come. The card is checked only after answerDetail has supplied the event.
    EXPECT_TRUE(state->cards().dayList()->showingDetail);
    answerDetail(timed("b", at(5, 10), 60));
    ASSERT_TRUE(state->detail().card());
    EXPECT_EQ(state->detail().card()->event.id, QStringLiteral("b"));
    // A card opened from the day list is marked as coming from more, not from month, which is the
    // default of the fixture's openCard.
    EXPECT_EQ(state->detail().card()->via, DetailModel::Via::more);
}

TEST_F(AppStateKeysTest, DeleteOnAnInvitedEventIsConsumedWithoutEffect) {
    // Only isOrganizer differs from the events in the other list tests, so it alone decides that
    // the delete keys have no effect.
    CalendarEvent invited = timed("invited", at(5, 9), 60);
    invited.isOrganizer = false;
    openList({invited});
    EXPECT_TRUE(press(Key::backspace));
    EXPECT_TRUE(press(Key::d, QStringLiteral("d"), Qt::ControlModifier));
    // Run the queue before checking that nothing happened; a request made from queued work would
    // otherwise come after the checks and go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.store.detailRequests().empty());
    EXPECT_FALSE(state->cards().dayList()->showingDetail);
    EXPECT_FALSE(state->detail().card());
}

TEST_F(AppStateKeysTest, DeleteInAReadOnlyCalendarIsConsumedWithoutEffect) {
    openList({timed("a", at(5, 9), 60)});
    // Replaces the loaded data under the open list. The fourth argument makes the calendar
    // read-only; the event itself could be deleted, as the next test shows with the same event and
    // no calendar loaded.
    load({timed("a", at(5, 9), 60)}, {testsupport::sampleCalendar("home", "집", true, true)});
    EXPECT_TRUE(press(Key::forwardDelete));
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.store.detailRequests().empty());
}

TEST_F(AppStateKeysTest, DeleteOnTheUsersOwnEventOpensItsCardAsking) {
    // Its calendar is not among the loaded ones: organising it is enough.
    openList({timed("a", at(5, 9), 60)});
    // The second load takes every calendar away while the day list stays open.
    load({timed("a", at(5, 9), 60)}, {});
    EXPECT_TRUE(press(Key::backspace));
    // Deleting from the list goes through the card: the detail request is answered first, and the
    // queued work then puts the question on the card that has opened.
    answerDetail(timed("a", at(5, 9), 60));
    QCoreApplication::processEvents();
    ASSERT_TRUE(state->detail().card());
    EXPECT_EQ(confirm(), DetailModel::Confirm::deletion);
}

// ---- which overlay owns the key ----

TEST_F(AppStateKeysTest, TheOpenPickerTakesEveryKeyEvenOverACard) {
    state->popovers().toggleMonthPicker(true);
    ASSERT_TRUE(state->popovers().picker());
    openCard(timed("a", at(5, 9), 60));
    // Kept for comparison, because a Tab that reached the card would move this stop.
    const std::optional<DetailViewStop> stop = state->detail().viewStop();
    // The picker has no use for these keys and returns false, but they must not fall through to
    // the card below: there Tab would move the stop and E would begin an edit.
    EXPECT_FALSE(press(Key::tab));
    EXPECT_FALSE(press(Key::e, QStringLiteral("e")));
    EXPECT_FALSE(press(Key::returnKey, {}, Qt::ShiftModifier));
    EXPECT_EQ(state->detail().viewStop(), stop);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(press(Key::down));
    EXPECT_TRUE(state->popovers().picker()->showsFocus);
    // Escape closes only the topmost overlay. The picker goes and the card under it stays open.
    EXPECT_TRUE(press(Key::escape));
    EXPECT_FALSE(state->popovers().picker());
    EXPECT_TRUE(state->detail().card());
}

TEST_F(AppStateKeysTest, WithNothingOpenTheMonthGridTakesTheKeys) {
    state->navigation().setViewMode(DisplayMode::month);
    ASSERT_FALSE(state->navigation().monthKeyFocus());
    // Tab first gives the grid the key focus; the arrow below is pressed only once the grid has
    // it.
    EXPECT_TRUE(press(Key::tab));
    EXPECT_TRUE(state->navigation().monthKeyFocus());
    const std::optional<QDateTime> day = state->display().selectedDate();
    ASSERT_TRUE(day);
    // A row of the grid is one week, so the down arrow adds 7 days: from the 5th it would go to
    // the 12th.
    EXPECT_TRUE(press(Key::down));
    EXPECT_EQ(state->display().selectedDate(), std::optional<QDateTime>(day->addDays(7)));
}

TEST_F(AppStateKeysTest, ASearchCardOfTheFloatingInputTakesNoPanelKeys) {
    openCard(timed("a", at(5, 9), 60), DetailModel::Via::search);
    // The surface says which input shows the card. With spotlight the panel's key handling has to
    // leave the card alone, although it is the same card in the same detail model.
    state->cards().setSearchDetail(
        CardFlow::SearchDetailState{InputKeys::Surface::spotlight, QStringLiteral("row"), false});
    // The same key begins an edit through the floating input's handler just below, so it is the
    // surface and not the card that turns it down here.
    EXPECT_FALSE(press(Key::returnKey));
    EXPECT_FALSE(editing());
    // The floating input's own key handler does.
    EXPECT_TRUE(state->windowLink().handleDetailKey(Key::returnKey, {}, none));
    EXPECT_TRUE(editing());
}

TEST_F(AppStateKeysTest, ADayListShowingACardPassesKeysToTheCard) {
    openList({timed("a", at(5, 9), 60), timed("b", at(5, 10), 60)});
    (void)state->cards().chooseDayListRow(0);
    answerDetail(timed("a", at(5, 9), 60));
    ASSERT_TRUE(state->detail().card());
    EXPECT_TRUE(press(Key::tab));
    EXPECT_TRUE(state->detail().viewStop());
    // The card does not use the down arrow, and the key must not fall through to the list behind
    // it: the selection would then go from 0 to 1.
    EXPECT_TRUE(press(Key::down) == false);
    EXPECT_EQ(selection(), 0);
}

// ---- the card ----

TEST_F(AppStateKeysTest, TabWalksTheCardsStopsOnlyWithoutCommandModifiers) {
    openCard(timed("a", at(5, 9), 60));
    // The stops are taken from the card itself, so the test depends on their order only as far as
    // one stop following another.
    const std::vector<DetailViewStop> stops = state->detail().visibleViewStops();
    ASSERT_TRUE(state->detail().viewStop());
    // This local name hides the fixture's at() for the rest of the test, which is why the event
    // has to be built above it.
    const auto at = std::find(stops.begin(), stops.end(), *state->detail().viewStop());
    ASSERT_NE(at, stops.end());
    // The opened stop must not be the last one, since the stop after it is dereferenced below.
    ASSERT_NE(at + 1, stops.end());
    const DetailViewStop opened = *at;
    const DetailViewStop next = *(at + 1);
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool consumed;
    };
    // The last row shows that Shift does not lift the block when a command modifier is held with
    // it.
    const Case cases[] = {
        {Qt::ControlModifier, false},
        {Qt::AltModifier, false},
        {Qt::MetaModifier, false},
        {Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(press(Key::tab, {}, c.modifiers), c.consumed) << c.modifiers.toInt();
        EXPECT_EQ(state->detail().viewStop(), std::optional<DetailViewStop>(opened));
    }
    EXPECT_TRUE(press(Key::tab));
    EXPECT_EQ(state->detail().viewStop(), std::optional<DetailViewStop>(next));
    // Shift alone only turns the direction round: one Tab forward and one back end on the stop the
    // card opened with.
    EXPECT_TRUE(press(Key::tab, {}, Qt::ShiftModifier));
    EXPECT_EQ(state->detail().viewStop(), std::optional<DetailViewStop>(opened));
    EXPECT_TRUE(state->detail().keyboardMode());
}

TEST_F(AppStateKeysTest, TheEditKeysBeginAnEditOnTheTitle) {
    struct Case {
        quint16 code;
        const char* characters;
        Qt::KeyboardModifiers modifiers;
        bool edits;
    };
    // Shift and the keypad modifier do not stop an edit, Control does. The row with x shows that
    // not just any letter begins one.
    const Case cases[] = {
        {Key::returnKey, "\r", none, true},
        {Key::keypadEnter, "\r", Qt::KeypadModifier, true},
        {Key::e, "e", none, true},
        {Key::e, "E", Qt::ShiftModifier, true},
        {Key::e, "", Qt::ControlModifier, false},
        {Key::x, "x", none, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh card, as an edit left open by the case before would make
        // editing() true whatever the key does. In the first round there is no card to close yet.
        state->detail().closeDetail(DetailModel::CloseReason::other);
        openCard(timed("a", at(5, 9), 60));
        EXPECT_EQ(press(c.code, QString::fromLatin1(c.characters), c.modifiers), c.edits)
            << c.code << " " << c.characters;
        EXPECT_EQ(editing(), c.edits) << c.code << " " << c.characters;
        // The focus can be read only while an edit exists; in the other cases edit is empty and
        // must not be dereferenced.
        if (c.edits) {
            EXPECT_EQ(state->detail().card()->edit->focus, DetailRow::title);
            EXPECT_TRUE(state->detail().keyboardMode());
        }
    }
}

TEST_F(AppStateKeysTest, AnInvitedCardNeitherEditsNorAsksToDelete) {
    CalendarEvent invited = timed("a", at(5, 9), 60);
    invited.isOrganizer = false;
    openCard(invited);
    // With a stop selected, Return would activate that stop. Clearing it makes sure the key is
    // tried as the edit key.
    state->detail().setViewStop(std::nullopt);
    EXPECT_FALSE(press(Key::returnKey));
    // Unlike the day list, which swallows delete on an invited event, the card lets the key pass.
    EXPECT_FALSE(press(Key::backspace));
    EXPECT_FALSE(editing());
    EXPECT_FALSE(confirm());
}

TEST_F(AppStateKeysTest, TextInThePanelInputKeepsTheKeysFromACardOfTheGrid) {
    // The card comes from the month grid, so typed text takes precedence over it. A card inside
    // the panel's search answer behaves the other way round, see below.
    openCard(timed("a", at(5, 9), 60));
    state->panelInput().replaceText(QStringLiteral("회의"));
    EXPECT_FALSE(press(Key::tab));
    EXPECT_FALSE(press(Key::backspace));
    EXPECT_FALSE(confirm());
}

TEST_F(AppStateKeysTest, ReturnOnTheDeleteConfirmationDeletesThisOccurrence) {
    struct Case {
        bool recurring;
        const char* answer;
    };
    for (const Case c : {Case{false, "delete"}, Case{true, "this"}}) {
        // Clears the answers of the round before, so that confirmAnswers sees only this round's.
        journal.clear();
        state->detail().closeDetail(DetailModel::CloseReason::other);
        CalendarEvent event = timed("a", at(5, 9), 60);
        // A recurring event changes the journalled answer from delete to this; the span sent to
        // the store is thisEvent in both rounds, so Return never removes a whole series.
        event.isRecurring = c.recurring;
        openCard(event);
        EXPECT_TRUE(press(Key::backspace));
        ASSERT_EQ(confirm(), DetailModel::Confirm::deletion);
        // Other keys belong to the confirmation's buttons; delete keys change nothing.
        EXPECT_FALSE(press(Key::tab));
        EXPECT_TRUE(press(Key::backspace));
        EXPECT_TRUE(press(Key::forwardDelete));
        // Shift+Return is consumed but gives no answer; only the plain key confirms.
        EXPECT_TRUE(press(Key::returnKey, {}, Qt::ShiftModifier));
        EXPECT_TRUE(confirmAnswers().empty());

        EXPECT_TRUE(press(Key::returnKey));
        EXPECT_EQ(confirmAnswers(), std::vector<QString>{QString::fromLatin1(c.answer)});
        // The delete reaches the store some time after the answer. Reading deletes().back() before
        // that would read from an empty list in the first round.
        testsupport::spinUntil([&] { return services.store.pendingDeletes() > 0; });
        EXPECT_EQ(services.store.deletes().back().span, MoveSpan::thisEvent);
        // Answer the write before the next round. A delete still pending would satisfy that
        // round's wait at once, and the check would read the old entry.
        services.store.answerDelete(WriteResult::Kind::saved);
        QCoreApplication::processEvents();
    }
}

TEST_F(AppStateKeysTest, AnotherConfirmationKeepsItsKeys) {
    openCard(timed("a", at(5, 9), 60));
    state->detail().beginEdit(DetailRow::title);
    // A changed title gives the edit something to lose, so asking to discard it puts up the
    // question.
    state->detail().setTitle(QStringLiteral("다른 제목"));
    state->detail().requestDiscard({});
    ASSERT_EQ(confirm(), DetailModel::Confirm::discard);
    // Return and delete are handled here for the deletion question only. The discard question
    // stays open, so no key press throws the edit away by itself.
    EXPECT_FALSE(press(Key::returnKey));
    EXPECT_FALSE(press(Key::backspace));
    EXPECT_EQ(confirm(), DetailModel::Confirm::discard);
}

TEST_F(AppStateKeysTest, AFocusedFieldKeepsItsKeysAndTheRecurrenceFieldTabsWithin) {
    openCard(timed("a", at(5, 9), 60));
    state->detail().beginEdit(DetailRow::title);
    // While the title field has the focus, Tab and Return are passed on, and the state neither
    // moves the focus nor ends the edit.
    EXPECT_FALSE(press(Key::tab));
    EXPECT_FALSE(press(Key::returnKey));
    EXPECT_EQ(state->detail().card()->edit->focus, DetailRow::title);

    state->detail().setEditFocus(DetailRow::recurrence, DetailTimePart::start, TimePiece::hour);
    ASSERT_EQ(state->detail().card()->edit->focus, DetailRow::recurrence);
    // The recurrence row is the exception: the state handles Tab itself and moves the focus. The
    // check below asks only that the focus has left the row, not where it went.
    EXPECT_TRUE(press(Key::tab));
    EXPECT_NE(state->detail().card()->edit->focus, std::optional<DetailRow>(DetailRow::recurrence));
}

// ---- a card inside a search answer ----

TEST_F(AppStateKeysTest, ASearchCardOfThePanelAnswersItsOwnKeys) {
    // The line holds the search text, and still the answer's card takes these keys.
    state->panelInput().replaceText(QStringLiteral("회의"));
    openCard(timed("a", at(5, 9), 60), DetailModel::Via::search);
    state->cards().setSearchDetail(
        CardFlow::SearchDetailState{InputKeys::Surface::panel, QStringLiteral("row"), false});
    // The arrows are consumed although the line holds text; a letter the card has no use for still
    // passes to the line.
    EXPECT_TRUE(press(Key::up));
    EXPECT_TRUE(press(Key::down));
    EXPECT_FALSE(press(Key::x, QStringLiteral("x")));
    EXPECT_TRUE(press(Key::tab));
    EXPECT_TRUE(state->detail().viewStop());
    // Return would otherwise activate the stop that Tab has just selected instead of beginning an
    // edit on the title.
    state->detail().setViewStop(std::nullopt);
    EXPECT_TRUE(press(Key::returnKey));
    ASSERT_TRUE(editing());
    EXPECT_EQ(state->detail().card()->edit->focus, DetailRow::title);
}

TEST_F(AppStateKeysTest, ReturnOnASearchCardThatCannotBeEditedIsStillConsumed) {
    CalendarEvent invited = timed("a", at(5, 9), 60);
    invited.isOrganizer = false;
    openCard(invited, DetailModel::Via::search);
    state->cards().setSearchDetail(
        CardFlow::SearchDetailState{InputKeys::Surface::panel, QStringLiteral("row"), false});
    // On a card of the grid the same key on an invited event is passed on; inside a search answer
    // it is consumed even though nothing happens.
    EXPECT_TRUE(press(Key::returnKey));
    EXPECT_FALSE(editing());
}

TEST_F(AppStateKeysTest, DeleteOnASearchCardAsksAndTheConfirmationTakesReturn) {
    openCard(timed("a", at(5, 9), 60), DetailModel::Via::search);
    state->cards().setSearchDetail(
        CardFlow::SearchDetailState{InputKeys::Surface::spotlight, QStringLiteral("row"), false});
    // The whole exchange goes through the floating input's handler: delete puts the question on
    // the card, and Return, sent the same way, then goes to the question and not to the edit.
    EXPECT_TRUE(state->windowLink().handleDetailKey(Key::backspace, {}, none));
    ASSERT_EQ(confirm(), DetailModel::Confirm::deletion);
    EXPECT_TRUE(state->windowLink().handleDetailKey(Key::returnKey, {}, none));
    EXPECT_EQ(confirmAnswers(), std::vector<QString>{QStringLiteral("delete")});
}

TEST_F(AppStateKeysTest, OpenInCalendarOnASearchCardOpensItsEvent) {
    openCard(timed("a", at(5, 9), 60), DetailModel::Via::search);
    state->cards().setSearchDetail(
        CardFlow::SearchDetailState{InputKeys::Surface::spotlight, QStringLiteral("row"), false});
    std::vector<QString> shown;
    // Stands in for the real opening and records the event ids. It captures shown by reference, so
    // the vector has to outlive every key sent below.
    state->spotlightInput().onOpenEvent = [&](const CalendarEvent& event) {
        shown.push_back(event.id);
    };
    constexpr quint16 o = 32;
    EXPECT_TRUE(state->windowLink().handleDetailKey(o, QStringLiteral("o"), Qt::ControlModifier));
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("a")});
    // Not while an edit is open.
    state->detail().beginEdit(DetailRow::title);
    state->detail().setTitle(QStringLiteral("바뀐 제목"));
    // The key is passed on and the callback is not called again, so the count stays at 1 and the
    // changed title is not lost.
    EXPECT_FALSE(state->windowLink().handleDetailKey(o, QStringLiteral("o"), Qt::ControlModifier));
    EXPECT_EQ(shown.size(), 1U);
}

// ---- keyboard stops ----

TEST_F(AppStateKeysTest, StopsDoWhatTheyStandFor) {
    using K = DetailViewStop::Kind;
    openCard(timed("a", at(5, 9), 60));
    // This stop toggles: the first activation expands the attendees and the second folds them
    // again.
    EXPECT_TRUE(state->keys().activateViewStop(DetailRow::attendees));
    EXPECT_TRUE(state->detail().keyboardMode());
    EXPECT_TRUE(state->detail().card()->attendeesExpanded);
    EXPECT_TRUE(state->keys().activateViewStop(DetailRow::attendees));
    EXPECT_FALSE(state->detail().card()->attendeesExpanded);

    // A stop of an editable row begins an edit with the focus on that row, not on the title as the
    // edit keys do.
    EXPECT_TRUE(state->keys().activateViewStop(DetailRow::location));
    ASSERT_TRUE(editing());
    EXPECT_EQ(state->detail().card()->edit->focus, DetailRow::location);
    EXPECT_TRUE(state->keys().activateViewStop(K::cancel));
    EXPECT_FALSE(editing());

    // An add stop also leads into an edit, with the focus on the field to be filled in.
    EXPECT_TRUE(state->keys().activateViewStop(DetailViewStop::add(DetailRow::url)));
    ASSERT_TRUE(editing());
    EXPECT_EQ(state->detail().card()->edit->focus, DetailRow::url);
    state->detail().cancelEdit();

    // One calendar to choose from: the field itself takes the focus.
    EXPECT_TRUE(state->keys().activateViewStop(DetailRow::calendar));
    // The token counts requests to open the calendar menu; 0 means the menu was never asked for.
    EXPECT_EQ(state->detail().calendarMenuToken(), 0);

    state->detail().cancelEdit();
    EXPECT_TRUE(state->keys().activateViewStop(K::deletion));
    EXPECT_EQ(confirm(), DetailModel::Confirm::deletion);
    // Answering cancel keeps the event and the card, so the close stop below still has a card to
    // close.
    state->detail().answerConfirm(DetailModel::Confirm::deletion, QStringLiteral("cancel"));
    QCoreApplication::processEvents();

    EXPECT_TRUE(state->keys().activateViewStop(K::close));
    EXPECT_FALSE(state->detail().card());
}

TEST_F(AppStateKeysTest, TheCalendarStopOpensTheMenuWhenThereIsAChoice) {
    // Two calendars make a choice, so the token goes from 0 to 1 and, unlike with a single
    // calendar, no edit begins.
    load({}, {testsupport::sampleCalendar("home", "집", true),
              testsupport::sampleCalendar("work", "회사")});
    openCard(timed("a", at(5, 9), 60));
    EXPECT_TRUE(state->keys().activateViewStop(DetailRow::calendar));
    EXPECT_EQ(state->detail().calendarMenuToken(), 1);
    EXPECT_FALSE(editing());
}

TEST_F(AppStateKeysTest, ReturnAndSpaceActivateTheSelectedStop) {
    openCard(timed("a", at(5, 9), 60));
    // The attendees stop is handy here because it toggles: Space expands, Return folds again, so
    // each key is shown to have acted once.
    state->detail().setViewStop(DetailRow::attendees);
    EXPECT_TRUE(press(Key::space, QStringLiteral(" ")));
    EXPECT_TRUE(state->detail().card()->attendeesExpanded);
    EXPECT_TRUE(press(Key::returnKey));
    EXPECT_FALSE(state->detail().card()->attendeesExpanded);
    // The selected stop comes before the edit key: Return has activated it and begun no edit.
    EXPECT_FALSE(editing());
}

}  // namespace
}  // namespace velmoran
