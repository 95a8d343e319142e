// A click on a reminder, through the card flow over its own context: the panel comes up, the
// event is looked up on its start day, the display moves there and the card opens; what is not
// found leaves the panel as it was.
#include <gtest/gtest.h>

#include "CardFlowFixture.h"
#include "input/InputSession.h"
#include "services/NotificationCenter.h"

namespace velmoran {
namespace {

// Drives reminder clicks through the card flow with a store that answers only when the test tells
// it to. A click asks for the panel, then requests the events of the start day; the test supplies
// that list, and a match moves the display and opens the card. The journal's reminder.tap entries
// tell whether the event was found. The panel starts hidden, so a request to show it can be
// counted, and the display starts in March 2026, so a move to April is visible.
class CardFlowRemindersTest : public testsupport::CardFlowFixture {
protected:
    CardFlowRemindersTest() { parts.panelVisible = false; }

    // "review" at 09:00 UTC on 20 April 2026.
    static CalendarEvent april() {
        CalendarEvent april = event(QStringLiteral("review"));
        april.start = QDateTime(QDate(2026, 4, 20), QTime(9, 0), QTimeZone::utc());
        // 3600 seconds make it end at 10:00 on the same day.
        april.end = april.start.addSecs(3600);
        return april;
    }

    // Clicks the reminder of `tapped`; the store lists `onDay` for its start day.
    void click(const ReminderTap& tap, std::vector<CalendarEvent> onDay) {
        const QFuture<void> done = cards().openReminder(tap);
        // A lookup starts only when the tap carries both an id and a start. Without either there
        // is no pending request to answer, and onDay goes unused.
        if (tap.eventID && tap.eventStart) {
            // A failed ASSERT leaves only this helper, not the test that called it, so the test's
            // own expectations still run.
            ASSERT_EQ(rig.store.pendingEvents(), 1u);
            rig.store.answerEvents(std::move(onDay));
        }
        settle(done);
    }

    // Returns one value per reminder.tap entry, in journal order. Comparing the whole list
    // therefore checks the number of entries as well as the outcome.
    [[nodiscard]] std::vector<QString> found() const {
        std::vector<QString> values;
        for (const JournalLine& line : entries("reminder.tap")) {
            values.push_back(line.value(QStringLiteral("found")));
        }
        return values;
    }
};

TEST_F(CardFlowRemindersTest, WithThePanelClosedItOpensOnTheEventsDayWithItsCard) {
    const CalendarEvent shown = april();
    const QFuture<void> done =
        cards().openReminder(ReminderTap{shown.id, shown.start.addSecs(15 * 60)});
    EXPECT_EQ(parts.showRequests, 1) << "the panel comes up before the lookup";
    // The lookup covers the whole day of the tapped start: 09:15 on 20 April gives midnight to the
    // next midnight.
    EXPECT_EQ(rig.store.lastEventsStart(),
              QDateTime(QDate(2026, 4, 20), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(rig.store.lastEventsEnd(),
              QDateTime(QDate(2026, 4, 21), QTime(0, 0), QTimeZone::utc()));
    // The wanted event comes second, so taking the first of the list would open the wrong card.
    rig.store.answerEvents(std::vector<CalendarEvent>{event(QStringLiteral("other")), shown});
    settle(done);

    EXPECT_EQ(found(), std::vector<QString>{QStringLiteral("1")});
    EXPECT_EQ(rig.display.visibleMonthKey(), (MonthKey{2026, 4}));
    EXPECT_EQ(rig.display.selectedDate(),
              QDateTime(QDate(2026, 4, 20), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(openID(), QStringLiteral("review"));
    EXPECT_EQ(detail().card()->via, DetailModel::Via::notification);
}

TEST_F(CardFlowRemindersTest, AnEventNotFoundOnItsDayOpensOnlyThePanel) {
    const CalendarEvent shown = april();
    const struct {
        const char* name;
        ReminderTap tap;
        std::vector<CalendarEvent> onDay;
    } cases[] = {
        {"deleted", {shown.id, shown.start}, {event(QStringLiteral("other"))}},
        {"no id", {std::nullopt, shown.start}, {shown}},
        {"no start", {shown.id, std::nullopt}, {shown}},
    };
    // An open day list gives the rows something to lose: a tap that finds nothing must leave it in
    // place.
    showDayList(false);
    for (const auto& c : cases) {
        // Entries would otherwise add up, and the second row would read two values instead of one.
        journal.clear();
        click(c.tap, c.onDay);
        EXPECT_EQ(found(), std::vector<QString>{QStringLiteral("0")}) << c.name;
        EXPECT_FALSE(detail().card()) << c.name;
        EXPECT_TRUE(cards().dayList()) << c.name;
        EXPECT_EQ(rig.display.visibleMonthKey(), (MonthKey{2026, 3})) << c.name;
    }
    // One request per row, so the panel is asked for even when the tap is incomplete and nothing
    // can be looked up.
    EXPECT_EQ(parts.showRequests, 3);
}

TEST_F(CardFlowRemindersTest, AStoreThatCannotAnswerCountsAsNotFound) {
    const CalendarEvent shown = april();
    const QFuture<void> done = cards().openReminder(ReminderTap{shown.id, shown.start});
    // The store reports an error in place of a list; the flow journals it as "0", the same as for
    // a deleted event.
    rig.store.answerEvents(platform::StoreError{QStringLiteral("unreadable"), 0});
    settle(done);
    EXPECT_EQ(found(), std::vector<QString>{QStringLiteral("0")});
    EXPECT_FALSE(detail().card());
}

TEST_F(CardFlowRemindersTest, AnEditedCardAsksFirstAndTheEventOpensAfterDiscarding) {
    parts.panelVisible = true;
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    editCard();
    const CalendarEvent shown = april();
    click(ReminderTap{shown.id, shown.start}, {shown});
    // The panel is already up, so the click does not ask for it again.
    EXPECT_EQ(parts.showRequests, 0);
    EXPECT_EQ(openID(), QStringLiteral("a"));
    ASSERT_TRUE(detail().card()->confirm) << "the edits are not dropped silently";

    detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // The card changes only after some turns of the event loop. Details are answered on every pass
    // because the request for them may appear only during the wait.
    testsupport::spinUntil([&] {
        answerDetails();
        return openID() == QStringLiteral("review");
    });
    EXPECT_EQ(detail().card()->via, DetailModel::Via::notification);
    EXPECT_EQ(rig.display.visibleMonthKey(), (MonthKey{2026, 4}));
    EXPECT_EQ(found(), std::vector<QString>{QStringLiteral("1")}) << "one click, one entry";
}

TEST_F(CardFlowRemindersTest, TypedQuickAddTextBlocksAGridClickButNotAReminder) {
    MonthQuickAdd typed;
    typed.day = QDateTime(QDate(2026, 3, 4), QTime(0, 0), QTimeZone::utc());
    typed.endDay = typed.day;
    typed.text = QStringLiteral("점심");
    rig.quickAdd.setMonthQuickAdd(typed);
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    // The click on the month grid opens nothing while the typed text is there; this shows the
    // block is in force before the reminder gets past it.
    EXPECT_FALSE(detail().card());

    const CalendarEvent shown = april();
    click(ReminderTap{shown.id, shown.start}, {shown});
    EXPECT_EQ(openID(), QStringLiteral("review"));
}

TEST_F(CardFlowRemindersTest, TheNotificationCentresClickReachesTheCards) {
    const CalendarEvent shown = april();
    parts.center.onTap()(ReminderTap{shown.id, shown.start});
    // The handler is called directly and gives the test no future to wait on, so the test waits
    // for the lookup to reach the store before answering it.
    testsupport::spinUntil([&] { return rig.store.pendingEvents() > 0; });
    rig.store.answerEvents(std::vector<CalendarEvent>{shown});
    testsupport::spinUntil([&] {
        answerDetails();
        return openID() == QStringLiteral("review");
    });
    EXPECT_EQ(found(), std::vector<QString>{QStringLiteral("1")});
}

}  // namespace
}  // namespace velmoran
