// The detail card's life: opening, closing, refreshing, leaving, Escape and the banner timer.
#include <gtest/gtest.h>

#include "DetailModelFixture.h"

namespace velmoran {
namespace {

using namespace testsupport;
using Reason = DetailModel::CloseReason;
using Via = DetailModel::Via;

// Two events with different ids on different days, so a check on "a" or "b" tells which card is
// meant. gtest builds a new fixture object for each test, so a changed copy in one test cannot
// reach another.
class DetailModelTest : public DetailModelFixture {
public:
    CalendarEvent first = ownEvent("a", at(5, 10), at(5, 11), "첫째");
    CalendarEvent second = ownEvent("b", at(6, 10), at(6, 11), "둘째");
};

TEST_F(DetailModelTest, OfTwoQuickOpensOnlyTheSecondShowsWhateverOrderTheDetailsComeIn) {
    // One pass answers the reads in the order they were asked for, the other answers the newer one
    // first. Either way the later open wins.
    for (const bool firstArrivesLast : {false, true}) {
        // In the second pass b's card from the first is still showing. It is closed first and the
        // journal cleared after, so the count at the end covers this pass alone.
        model.closeDetail(Reason::other);
        journal.clear();
        const QFuture<void> a = model.open(first, Via::month, std::nullopt);
        const QFuture<void> b = model.open(second, Via::week, std::nullopt);
        EXPECT_EQ(model.openingEventID(), QStringLiteral("b"));
        if (firstArrivesLast) {
            // Index 1 is b's read. Once it is answered, a's read is the only one left for the
            // plain `answerDetail` below.
            store.answerDetailAt(1, detailOf(second));
            finish(b);
            store.answerDetail(detailOf(first));
        } else {
            store.answerDetail(detailOf(first));
            store.answerDetail(detailOf(second));
        }
        // The superseded open still has to finish its future, though its detail is dropped.
        finish(a);
        finish(b);
        ASSERT_TRUE(model.card());
        EXPECT_EQ(model.card()->event.id, QStringLiteral("b"));
        EXPECT_EQ(model.card()->via, Via::week);
        EXPECT_FALSE(model.openingEventID());
        EXPECT_EQ(journalKinds(), std::vector<QString>{QStringLiteral("detail.open")});
    }
}

TEST_F(DetailModelTest, ACloseDuringAnOpenWritesNoJournalLineAndCallsNoOnClose) {
    const QFuture<void> opening = model.open(first, Via::month, std::nullopt);
    // The close takes back the pending open at once, before the store has answered, so the late
    // detail has no open left to complete.
    model.closeDetail(Reason::esc);
    EXPECT_FALSE(model.openingEventID());
    store.answerDetail(detailOf(first));
    finish(opening);
    EXPECT_FALSE(model.card());
    // No card was ever shown, so there is nothing to report as opened or closed.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(closes.empty());
}

TEST_F(DetailModelTest, OpeningShowsTheReadDetailsEventAndTheStopByWhoMayEdit) {
    // Same id, different title: the title on the card then shows whether it came from the caller's
    // event or from the detail the store read.
    CalendarEvent changed = first;
    changed.title = QStringLiteral("바뀐 제목");
    const QFuture<void> opening = model.open(first, Via::search, QRectF(1, 2, 3, 4));
    store.answerDetail(detailOf(changed));
    finish(opening);
    ASSERT_TRUE(model.card());
    EXPECT_EQ(model.card()->event.title, QStringLiteral("바뀐 제목"));
    EXPECT_EQ(model.viewStop(), Stop(DetailRow::title));
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].value(QStringLiteral("via")), QStringLiteral("search"));
    EXPECT_EQ(journal[0].value(QStringLiteral("eventId")), QStringLiteral("a"));

    EventDetail invited = detailOf(second);
    // The user's own event puts the stop on its title row; one organized by someone else has the
    // stop on opening the calendar instead.
    invited.event.isOrganizer = false;
    openCard(invited);
    EXPECT_EQ(model.viewStop(), Stop(StopKind::openCalendar));
    // Opening b over a's card closes a, and that close is reported with `Reason::other`.
    EXPECT_EQ(closes.back(), std::make_pair(QStringLiteral("a"), Reason::other));
}

TEST_F(DetailModelTest, OpeningTheOpenEventFromTheSamePlaceChangesNothing) {
    openCard(detailOf(first));
    journal.clear();
    (void)model.open(first, Via::month, std::nullopt);
    // The repeated open ends before it asks the store, so there is no read to answer and no second
    // journal line.
    EXPECT_EQ(store.pendingDetails(), 0u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DetailModelTest, AMissingDetailLogsAndOpensNoCard) {
    const QFuture<void> opening = model.open(first, Via::month, std::nullopt);
    // An empty answer still completes the open. `isActive` must be false as well, so that no
    // half-finished opening is left behind.
    store.answerDetail(std::nullopt);
    finish(opening);
    EXPECT_FALSE(model.card());
    EXPECT_FALSE(model.isActive());
}

TEST_F(DetailModelTest, ARefreshMatchesTheOccurrenceWithinASecond) {
    EventDetail opened = weeklyDetail(first, first.start);
    openCard(opened);
    CalendarEvent moved = opened.event;
    moved.id = QStringLiteral("a-moved");
    // 900 ms from the opened occurrence is still the same occurrence, while the 2 s of `far` is
    // not. Matching goes by this date, since the id has changed.
    moved.occurrenceDate = first.start.addMSecs(900);
    CalendarEvent far = opened.event;
    far.id = QStringLiteral("a-far");
    far.occurrenceDate = first.start.addSecs(2);

    (void)model.refreshAfterReload({far, moved});
    // The first request came from `openCard`, the second from the refresh. `far` stands first in
    // the list, so taking the first entry would ask for the wrong id.
    ASSERT_EQ(store.detailRequests().size(), 2u);
    EXPECT_EQ(store.detailRequests().back().id, QStringLiteral("a-moved"));
    EventDetail fresh = opened;
    fresh.location = QStringLiteral("3층");
    store.answerDetail(fresh);
    drain();
    EXPECT_EQ(model.card()->detail.location, QStringLiteral("3층"));

    (void)model.refreshAfterReload({far});
    // `fresh` was copied from the opened detail, so the card has id "a" again. With no occurrence
    // near enough in the list, the refresh reads the card's own id.
    EXPECT_EQ(store.detailRequests().back().id, QStringLiteral("a"));
    store.answerDetail(fresh);
    drain();
}

TEST_F(DetailModelTest, AVanishedEventClosesTheCardAsRemoved) {
    openCard(detailOf(first));
    (void)model.refreshAfterReload({});
    // Absence from the reloaded list does not close the card by itself. The refresh reads the
    // event again, and the empty answer is what counts as removal.
    store.answerDetail(std::nullopt);
    drain();
    EXPECT_FALSE(model.card());
    EXPECT_EQ(closes.back(), std::make_pair(QStringLiteral("a"), Reason::removed));
    ASSERT_EQ(announcer.announcements.size(), 1u);
    EXPECT_EQ(announcer.announcements[0].text, QStringLiteral("일정이 지워져 상세를 닫았어요"));
    EXPECT_EQ(announcer.announcements[0].priority, AnnouncementPriority::high);
    EXPECT_EQ(removedCloses, std::vector<QDateTime>{first.start});
}

TEST_F(DetailModelTest, ARefreshDoesNothingWhileEditingAndDropsAResultForAnotherCard) {
    openCard(detailOf(first));
    model.beginEdit(DetailRow::title);
    (void)model.refreshAfterReload({});
    // While an edit is open the refresh sends no read, so the draft's base cannot change under the
    // user.
    EXPECT_EQ(store.pendingDetails(), 0u);
    model.cancelEdit();

    (void)model.refreshAfterReload({});
    // The refresh of a is already waiting when b is opened. Answers go to the oldest read first,
    // so the empty one belongs to a and must not keep b from opening.
    const QFuture<void> opening = model.open(second, DetailModel::Via::month, std::nullopt);
    store.answerDetail(std::nullopt);  // the refresh of the first card
    store.answerDetail(detailOf(second));
    finish(opening);
    ASSERT_TRUE(model.card());
    EXPECT_EQ(model.card()->event.id, QStringLiteral("b"));
}

TEST_F(DetailModelTest, LeaveWithUnsavedEditsAsksAndDiscardingClosesAndContinues) {
    openCard(detailOf(first));
    model.beginEdit(DetailRow::title);
    model.setTitle(QStringLiteral("새 제목"));
    int continued = 0;
    // False means the card has not been left yet. The callback is held until the confirmation is
    // answered.
    EXPECT_FALSE(model.leaveDetail(Reason::navigate, [&] { ++continued; }));
    EXPECT_EQ(model.card()->confirm, Confirm::discard);
    // Discarding finishes the held leave: the card closes with the reason given to `leaveDetail`,
    // and the callback runs once.
    model.answerConfirm(Confirm::discard, QStringLiteral("discard"));
    EXPECT_FALSE(model.card());
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(closes.back(), std::make_pair(QStringLiteral("a"), Reason::navigate));
    const auto confirmLine = std::find_if(journal.begin(), journal.end(), [](const auto& line) {
        return line.value(QStringLiteral("t")) == u"detail.confirm";
    });
    ASSERT_NE(confirmLine, journal.end());
    EXPECT_EQ(confirmLine->value(QStringLiteral("kind")), QStringLiteral("discard"));
    EXPECT_EQ(confirmLine->value(QStringLiteral("answer")), QStringLiteral("discard"));
}

TEST_F(DetailModelTest, LeaveDismissesADeleteConfirmationOnly) {
    openCard(detailOf(first));
    ASSERT_TRUE(model.requestDelete());
    int continued = 0;
    // This leave is used up by taking the delete confirmation down. Its callback is dropped, not
    // held, so the count is still 0 after the second leave closes the card.
    EXPECT_FALSE(model.leaveDetail(Reason::outside, [&] { ++continued; }));
    ASSERT_TRUE(model.card());
    EXPECT_FALSE(model.card()->confirm);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(model.leaveDetail(Reason::outside));
    EXPECT_FALSE(model.card());
    EXPECT_EQ(continued, 0);
}

TEST_F(DetailModelTest, CancelToTheDiscardConfirmationKeepsTheDraftAndDropsTheLeave) {
    openCard(detailOf(first));
    model.beginEdit(DetailRow::title);
    model.setTitle(QStringLiteral("새 제목"));
    int continued = 0;
    model.leaveDetail(Reason::outside, [&] { ++continued; });
    model.answerConfirm(Confirm::discard, QStringLiteral("cancel"));
    ASSERT_TRUE(model.card());
    EXPECT_TRUE(model.card()->edit);
    EXPECT_FALSE(model.card()->confirm);
    // Ending the edit later must not revive the leave that "cancel" dropped, so the callback count
    // is checked only after this.
    model.cancelEdit();
    EXPECT_EQ(continued, 0);
}

TEST_F(DetailModelTest, EscapeGoesFromTheInnermostStateOutwards) {
    openCard(detailOf(first));
    model.beginEdit(DetailRow::title);
    model.setTitle(QStringLiteral("새 제목"));
    // A focused field loses its focus; the change keeps the draft.
    EXPECT_TRUE(model.handleEscape());
    EXPECT_FALSE(draft().focus);
    // Unsaved changes without focus: the discard confirmation, without a leave.
    EXPECT_TRUE(model.handleEscape());
    EXPECT_EQ(model.card()->confirm, Confirm::discard);
    // The confirmation is answered "cancel".
    EXPECT_TRUE(model.handleEscape());
    EXPECT_FALSE(model.card()->confirm);
    EXPECT_TRUE(model.card()->edit);
    // This is the event's own title, so the draft no longer differs from what was read.
    model.setTitle(QStringLiteral("첫째"));
    EXPECT_FALSE(model.card()->edit);  // nothing left to save ends edit mode
    // With no focus, confirmation or edit left, Escape is not handled here: it returns false and
    // the card stays open.
    EXPECT_FALSE(model.handleEscape());
    EXPECT_TRUE(model.card());

    model.beginEdit(std::nullopt);
    EXPECT_TRUE(model.handleEscape());  // no change, no focus: the edit is cancelled
    EXPECT_FALSE(model.card()->edit);
    EXPECT_EQ(model.viewStop(), Stop(DetailRow::title));
}

TEST_F(DetailModelTest, AnchorsFollowOnlyGridAndNotificationCards) {
    openCard(detailOf(first), Via::more);
    // A card opened through `more` reports its id for anchoring but ignores the rectangle. A
    // `week` card stores it, and a `search` card does not even report an id.
    model.updateAnchor(QStringLiteral("a"), QRectF(0, 0, 10, 10));
    EXPECT_FALSE(model.card()->anchor);
    EXPECT_EQ(model.anchorEventID(), QStringLiteral("a"));
    openCard(detailOf(second), Via::week);
    model.updateAnchor(QStringLiteral("b"), QRectF(0, 0, 10, 10));
    EXPECT_EQ(model.card()->anchor, QRectF(0, 0, 10, 10));
    openCard(detailOf(first), Via::search);
    EXPECT_FALSE(model.anchorEventID());
}

TEST_F(DetailModelTest, RefocusAdvancesTheTokenOnlyWithACard) {
    // Without a card the call has no effect, so the token is still 0 and the first refocus of a
    // real card makes it 1.
    model.refocusCard();
    EXPECT_EQ(model.focusToken(), 0);
    openCard(detailOf(first));
    model.refocusCard();
    EXPECT_EQ(model.focusToken(), 1);
}

// The saved banner lasts `resultLineDuration` on the scheduler's time; a newer banner's timer
// supersedes the older one, and a zero duration keeps it.
TEST_F(DetailModelTest, TheSavedBannerTimerRunsOnTheSchedulersTime) {
    // Runs one whole save. The update is answered first, and `drain` lets the save go on to its
    // follow-up read; only then is there a detail to answer.
    const auto saveTitle = [this](const QString& title) {
        model.beginEdit(DetailRow::title);
        model.setTitle(title);
        const QFuture<bool> saving = model.save(std::nullopt, false);
        store.answerUpdate(WriteResult::Kind::saved);
        drain();
        CalendarEvent renamed = first;
        renamed.title = title;
        store.answerDetail(detailOf(renamed));
        finish(saving);
        ASSERT_TRUE(saving.result());
    };
    openCard(detailOf(first));
    saveTitle(QStringLiteral("하나"));
    ASSERT_TRUE(model.card()->banner);
    EXPECT_EQ(model.card()->banner->kind, Banner::Kind::saved);
    // The default duration is 4000 ms: the banner is still there at 3999 and gone on the next
    // millisecond.
    scheduler.advance(std::chrono::milliseconds(3999));
    EXPECT_TRUE(model.card()->banner);
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(model.card()->banner);

    saveTitle(QStringLiteral("둘"));
    // The third save comes 3000 ms after the second. At 4000 the second's timer runs out without
    // effect; the third's banner ends at 3000 + 4000 = 7000.
    scheduler.advance(std::chrono::milliseconds(3000));
    saveTitle(QStringLiteral("셋"));
    scheduler.advance(std::chrono::milliseconds(1000));
    EXPECT_TRUE(model.card()->banner);  // the older timer no longer counts
    scheduler.advance(std::chrono::milliseconds(3000));
    EXPECT_FALSE(model.card()->banner);

    model.resultLineDuration = std::chrono::milliseconds(0);
    saveTitle(QStringLiteral("넷"));
    scheduler.advance(std::chrono::hours(1));
    EXPECT_TRUE(model.card()->banner);
}

}  // namespace
}  // namespace velmoran
