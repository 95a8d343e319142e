// Saving the card, its confirmations, deleting, the recurrence panel and the keyboard stops.
#include <gtest/gtest.h>

#include <QSet>

#include "CapturingLogSink.h"
#include "DetailModelFixture.h"

namespace velmoran {
namespace {

using namespace testsupport;
using F = DetailRow;
using Reason = DetailModel::CloseReason;

// Drives the detail model through a draft's life against a fake store: a card is opened and
// edited, a save or delete is requested, the test answers the pending store call by hand, and the
// card, banner, journal and callback counters are checked. A write may lead to a second store call
// that reads the event again, so the answers must be given in that order, with the queue drained
// between them. The fixture's model, store history and counters live for a whole test, which is
// why the table-driven cases close the card and reset what they count before each round. The later
// tests cover routing of confirmations, deletion, typed recurrence numbers and the order of
// keyboard stops.
class DetailModelSavingTest : public DetailModelFixture {
public:
    // Thursday 5 March, 10:00 to 11:00, and not recurring, so a changed title goes straight to the
    // store without a confirmation.
    CalendarEvent plain = ownEvent("a", at(5, 10), at(5, 11));

    // Opens the detail and changes its title in a draft.
    void retitle(const EventDetail& detail, const QString& title = QStringLiteral("새 제목")) {
        openCard(detail);
        model.beginEdit(F::title);
        model.setTitle(title);
        // Leaves the draft with no field in focus, so the tests start from a changed title and not
        // from an open title field.
        model.setEditFocus(std::nullopt, DetailTimePart::start, TimePiece::hour);
    }

    // Answers the confirmation and waits for its task.
    void answer(Confirm confirm, const char* text) {
        // The answer only starts the work. Draining lets the model reach its next store call, so a
        // caller can look at the store's updates or deletes right after this returns.
        model.answerConfirm(confirm, QString::fromUtf8(text));
        drain();
    }

    // Picks the answered confirmations out of the whole journal by their "t" value, in journal
    // order. An empty result therefore means that no answer was journaled, even if other lines
    // were written.
    [[nodiscard]] std::vector<JournalLine> confirmLines() const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == u"detail.confirm") lines.push_back(line);
        }
        return lines;
    }
};

// One save per written result, with the follow-up read where the result asks for one.
TEST_F(DetailModelSavingTest, EachWriteResultSettlesTheCard) {
    // What the store would return after the write: the same event with the drafted title.
    CalendarEvent renamed = plain;
    renamed.title = QStringLiteral("새 제목");
    using Follow = std::optional<std::optional<EventDetail>>;
    // followUp has two levels. An empty outer optional means the model reads nothing after the
    // write, an empty inner one means it reads and the event is gone. Follow(std::in_place) builds
    // the second; std::nullopt in its place would give the first, and the read would stay
    // unanswered.
    struct Case {
        const char* name;
        WriteResult result;
        Follow followUp;
        bool open;
        bool draftStays;
        std::optional<Banner::Kind> banner;
        bool removed;
        int savedCalls;
        bool returned;
    };
    // This one failure is followed by a read like a successful write: the draft goes and the
    // reload is counted, but the banner is failed and save returns false. The other failure in the
    // table, with another domain and code, keeps the draft and reads nothing.
    const WriteResult verification = WriteResult::failed(QStringLiteral("VelmoranUpdate"), 3);
    const std::vector<Case> cases{
        {"saved", WriteResult::Kind::saved, Follow(detailOf(renamed)), true, false,
         Banner::Kind::saved, false, 1, true},
        {"saved, not refound", WriteResult::Kind::saved, Follow(std::in_place), false, false,
         std::nullopt, false, 1, true},
        {"notFound", WriteResult::Kind::notFound, std::nullopt, true, false,
         Banner::Kind::removedElsewhere, true, 1, false},
        {"changedElsewhere", WriteResult::Kind::changedElsewhere, Follow(detailOf(renamed)), true,
         false, Banner::Kind::changedElsewhere, false, 1, false},
        {"changedElsewhere, gone", WriteResult::Kind::changedElsewhere, Follow(std::in_place), true,
         false, Banner::Kind::removedElsewhere, true, 1, false},
        {"readOnly", WriteResult::Kind::readOnly, std::nullopt, true, true, Banner::Kind::failed,
         false, 0, false},
        {"unauthorized", WriteResult::Kind::unauthorized, std::nullopt, true, true,
         Banner::Kind::failed, false, 0, false},
        {"failed", WriteResult::failed(QStringLiteral("NSCocoaErrorDomain"), 9), std::nullopt, true,
         true, Banner::Kind::failed, false, 0, false},
        {"code 3", verification, Follow(detailOf(renamed)), true, false, Banner::Kind::failed,
         false, 1, false},
        {"code 3, not refound", verification, Follow(std::in_place), false, false, std::nullopt,
         false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round reuses the same model, so the card and banner of the previous case must go
        // first, and the counter restarts at zero.
        model.closeDetail(Reason::other);
        savedCalls = 0;
        retitle(detailOf(plain));
        const QFuture<bool> saving = model.save(std::nullopt, false);
        // Guards the answer below: it needs exactly one waiting write.
        ASSERT_EQ(store.pendingUpdates(), 1u);
        // The store keeps updates from all rounds, so only the last one belongs to this case.
        EXPECT_EQ(store.updates().back().title, QStringLiteral("새 제목"));
        store.answerUpdate(c.result);
        drain();
        // The read is requested only once the write's answer has been handled, so the drain above
        // must come first.
        if (c.followUp) store.answerDetail(*c.followUp);
        finish(saving);
        EXPECT_EQ(saving.result(), c.returned);
        EXPECT_EQ(savedCalls, c.savedCalls);
        ASSERT_EQ(model.card().has_value(), c.open);
        // When the read finds nothing after a written change, the card closes itself with the
        // reason other, and there is no draft or banner left to check.
        if (!c.open) {
            EXPECT_EQ(closes.back().second, Reason::other);
            continue;
        }
        EXPECT_EQ(model.card()->edit.has_value(), c.draftStays);
        // Reduces the banner to its kind while keeping "no banner" distinct, so one comparison
        // covers both the cases with a banner and those without.
        EXPECT_EQ(model.card()->banner ? std::optional(model.card()->banner->kind) : std::nullopt,
                  c.banner);
        EXPECT_EQ(model.card()->removed, c.removed);
    }
}

// A refusal of the store that a retry would not change (a series it cannot split there, a
// file it cannot place) keeps its reason on the failed banner; any other failure has none.
TEST_F(DetailModelSavingTest, AStoreRefusalKeepsItsReasonOnTheBanner) {
    const QString domain = QStringLiteral("VelmoranCalendarStore");
    // Codes 1005 and 1006 of the store's domain carry a reason. Code 1004 of the same domain and a
    // plain readOnly result give an empty text, so the domain alone does not decide it.
    const std::vector<std::pair<WriteResult, QString>> cases{
        {WriteResult::failed(domain, 1005), QStringLiteral("이 반복은 이 일정부터 나눌 수 없어")},
        {WriteResult::failed(domain, 1006),
         QStringLiteral("일정 파일의 형식을 정확히 읽을 수 없어")},
        {WriteResult::failed(domain, 1004), QString()},
        {WriteResult::Kind::readOnly, QString()},
    };
    for (const auto& [result, reason] : cases) {
        SCOPED_TRACE(result.logDescription().toStdString());
        model.closeDetail(Reason::other);
        retitle(detailOf(plain));
        const QFuture<bool> saving = model.save(std::nullopt, false);
        ASSERT_EQ(store.pendingUpdates(), 1u);
        store.answerUpdate(result);
        drain();
        finish(saving);
        // No follow-up read is answered here: a refusal leaves the card open with its banner as
        // soon as the write settles.
        ASSERT_TRUE(model.card() && model.card()->banner);
        EXPECT_EQ(model.card()->banner->kind, Banner::Kind::failed);
        EXPECT_EQ(model.card()->banner->text, reason);
    }
}

// The limit counts characters of the title, without the quotes and the ellipsis. Exactly 20 stay
// whole, and 21 become the first 20 plus an ellipsis. In the third title the 20th character is a
// space, which is dropped before the ellipsis, so 19 characters remain in front of it.
TEST_F(DetailModelSavingTest, TheSavedBannerNamesTheTitleCutAtTwentyCharacters) {
    const QString twenty = QStringLiteral("가나다라마바사아자차카타파하 가나다라마");
    ASSERT_EQ(twenty.size(), 20);
    struct Case {
        QString title;
        QString banner;
    };
    const std::vector<Case> cases{
        {twenty, u'\'' + twenty + QStringLiteral("' 일정을 고쳤어요")},
        {twenty + QStringLiteral("바"),
         QStringLiteral("'가나다라마바사아자차카타파하 가나다라마…' 일정을 고쳤어요")},
        {QStringLiteral("가나다라마바사아자차카타파하 가나다라 긴 제목"),
         QStringLiteral("'가나다라마바사아자차카타파하 가나다라…' 일정을 고쳤어요")},
    };
    for (const Case& c : cases) {
        model.closeDetail(Reason::other);
        retitle(detailOf(plain), c.title);
        const QFuture<bool> saving = model.save(std::nullopt, false);
        store.answerUpdate(WriteResult::Kind::saved);
        drain();
        // The read returns the event with its old title, yet the banner must show the drafted one:
        // its text comes from what was saved, not from what was read back.
        store.answerDetail(detailOf(plain));
        finish(saving);
        ASSERT_TRUE(model.card()->banner);
        EXPECT_EQ(model.card()->banner->text, c.banner);
    }
    // With true as the second argument the text also warns that attendees may be told of the
    // change.
    EXPECT_EQ(DetailModel::recurringEditConfirmText(QStringLiteral("회의"), true),
              QStringLiteral("'회의' 일정을 고쳐요. 참석자에게 변경이 알려질 수 있어요."));
}

// With nothing changed, save returns a future that is already finished with false, so no store
// answer is needed. The attempt is still recorded in the draft.
TEST_F(DetailModelSavingTest, ASaveWithoutChangesOnlyMarksTheAttempt) {
    openCard(detailOf(plain));
    model.beginEdit(F::title);
    const QFuture<bool> saving = model.save(std::nullopt, false);
    EXPECT_TRUE(saving.isFinished());
    EXPECT_FALSE(saving.result());
    EXPECT_TRUE(draft().attemptedSave);
    EXPECT_TRUE(store.updates().empty());

    // A title of spaces is a change, but not one that can be saved: save moves the focus to the
    // title and the store again receives nothing.
    model.setTitle(QStringLiteral("  "));
    (void)model.save(std::nullopt, false);
    EXPECT_EQ(draft().focus, F::title);
    EXPECT_TRUE(store.updates().empty());
}

// The caller asks for future events with confirmation already given, but the event has no series,
// so the span is reduced to this event before it reaches the store.
TEST_F(DetailModelSavingTest, ASpanOnAPlainEventIsIgnored) {
    retitle(detailOf(plain));
    (void)model.save(MoveSpan::futureEvents, true);
    ASSERT_EQ(store.updates().size(), 1u);
    EXPECT_EQ(store.updates()[0].span, MoveSpan::thisEvent);
    // Settles the write that is still waiting, so the test does not end with a save in flight. The
    // result itself does not matter here.
    store.answerUpdate(WriteResult::Kind::readOnly);
    drain();
}

// Weekdays are numbered with Monday as 2 and Thursday as 5. Weekly starts with the event's own
// Thursday selected, so the first toggle adds Monday and the second takes Thursday away. The start
// then no longer fits the rule and moves forward to the next Monday, keeping its hour.
TEST_F(DetailModelSavingTest, TheFirstSaveAfterAnAlignmentOnlyClearsTheNote) {
    openCard(detailOf(plain));  // Thursday 5 March
    model.beginEdit(std::nullopt);
    model.setRecurrenceChoice(RecurrenceEditor::Choice::weekly);
    model.toggleRecurrenceWeekday(2);  // Monday and Thursday: the start fits
    EXPECT_FALSE(draft().alignmentUnseen);
    model.toggleRecurrenceWeekday(5);  // Monday only: the start moves to 9 March
    ASSERT_TRUE(draft().alignmentUnseen);
    EXPECT_EQ(draft().values.times.start, at(9, 10));
    // The model moved the start by itself, so the first save is spent on letting the user see
    // that: it returns false, writes nothing and clears the flag. Only the second one writes, and
    // it carries the rule change.
    EXPECT_FALSE(model.save(std::nullopt, false).result());
    EXPECT_TRUE(store.updates().empty());
    EXPECT_FALSE(draft().alignmentUnseen);
    (void)model.save(std::nullopt, false);
    ASSERT_EQ(store.updates().size(), 1u);
    EXPECT_TRUE(store.updates()[0].ruleChange);
    store.answerUpdate(WriteResult::Kind::notFound);
    drain();
}

TEST_F(DetailModelSavingTest, TheFourConfirmationsComeBeforeAnyWrite) {
    const EventDetail series = weeklyDetail(plain, at(5, 10));
    struct Case {
        const char* name;
        EventDetail detail;
        // Run after beginEdit, since the setters work on an open draft. Each edit makes the one
        // kind of change that leads to its question.
        std::function<void()> edit;
        Confirm asked;
        const char* answer;
        MoveSpan span;
    };
    // A plain event with a second person on it. Changing its time raises the attendees question
    // although there is no series to ask about.
    EventDetail withAttendees = detailOf(plain);
    withAttendees.attendees.push_back({QStringLiteral("나"), {}, true, true});
    withAttendees.attendees.push_back({QStringLiteral("친구"), {}, false, false});
    const std::vector<Case> cases{
        {"recurring", series, [this] { model.setTitle(QStringLiteral("새 제목")); },
         Confirm::recurring, "this", MoveSpan::thisEvent},
        {"rule", series, [this] { model.setRecurrenceChoice(RecurrenceEditor::Choice::daily); },
         Confirm::recurringRule, "future", MoveSpan::futureEvents},
        {"no rule", series, [this] { model.setRecurrenceChoice(RecurrenceEditor::Choice::none); },
         Confirm::removeRecurrence, "remove", MoveSpan::futureEvents},
        {"attendees", withAttendees,
         [this] {
             // Steps the start minute once. commitTimeRow puts the stepped value into the draft
             // before save compares it with the event.
             model.focusEditField(F::time, DetailTimePart::start, TimePiece::minute);
             model.stepTimePiece(1);
             model.commitTimeRow();
         },
         Confirm::attendees, "save", MoveSpan::thisEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.closeDetail(Reason::other);
        openCard(c.detail);
        model.beginEdit(std::nullopt);
        c.edit();
        // Updates pile up over the rounds, so each case compares with the count taken just before
        // its save.
        const std::size_t before = store.updates().size();
        EXPECT_FALSE(model.save(std::nullopt, false).result());
        EXPECT_EQ(model.card()->confirm, c.asked);
        EXPECT_EQ(store.updates().size(), before);
        EXPECT_FALSE(model.save(std::nullopt, true).result());  // a confirmation is showing
        // The answer chooses the span: "this" writes this event only, while "future" and "remove"
        // write the future events. "save" on the attendees question has no series to split and
        // stays with this event.
        answer(c.asked, c.answer);
        ASSERT_EQ(store.updates().size(), before + 1);
        EXPECT_EQ(store.updates().back().span, c.span);
        EXPECT_FALSE(model.card()->confirm);
        // Ends this round's write before the next one closes the card. A readOnly answer needs no
        // follow-up read.
        store.answerUpdate(WriteResult::Kind::readOnly);
        drain();
    }
}

// A plain event that gains a rule may come back under another id, so the model does not read the
// old id again. It searches the events around the saved time, picks one and then reads the detail
// of that one.
TEST_F(DetailModelSavingTest, RefindPrefersTheEventWithTheSameKey) {
    openCard(detailOf(plain));
    model.beginEdit(std::nullopt);
    model.setRecurrenceChoice(RecurrenceEditor::Choice::daily);
    const QFuture<bool> saving = model.save(std::nullopt, false);
    store.answerUpdate(WriteResult::Kind::saved);
    drain();
    // The search window reaches one day to either side of the event: 5 March 10:00 to 11:00 gives
    // 4 March 10:00 to 6 March 11:00.
    EXPECT_EQ(store.lastEventsStart(), at(4, 10));
    EXPECT_EQ(store.lastEventsEnd(), at(6, 11));
    CalendarEvent other = plain;
    other.id = other.itemID = QStringLiteral("z");
    other.isRecurring = true;
    CalendarEvent same = other;
    same.id = QStringLiteral("a-occurrence");
    same.itemID = QStringLiteral("a");
    CalendarEvent notRecurring = plain;
    // The order matters. The first event does not recur and the second recurs but belongs to item
    // "z", so taking the first entry, or the first recurring one, would fail. The third recurs and
    // has item "a".
    store.answerEvents(std::vector<CalendarEvent>{notRecurring, other, same});
    drain();
    ASSERT_FALSE(store.detailRequests().empty());
    EXPECT_EQ(store.detailRequests().back().id, QStringLiteral("a-occurrence"));
    store.answerDetail(detailOf(same));
    finish(saving);
    EXPECT_TRUE(saving.result());
    EXPECT_EQ(model.card()->event.id, QStringLiteral("a-occurrence"));
}

// An edit made while the write is in flight is not dropped with the written draft.
TEST_F(DetailModelSavingTest, AnEditDuringTheWriteIsKept) {
    for (const WriteResult& result : {WriteResult(WriteResult::Kind::saved),
                                      WriteResult::failed(QStringLiteral("VelmoranUpdate"), 3)}) {
        model.closeDetail(Reason::other);
        retitle(detailOf(plain));
        const QFuture<bool> saving = model.save(std::nullopt, false);
        // The write is still waiting here, and the draft must go on accepting edits. The title was
        // already sent, the location was not.
        model.focusEditField(F::location, DetailTimePart::start, TimePiece::hour);
        model.setLocation(QStringLiteral("회의실"));
        store.answerUpdate(result);
        drain();
        CalendarEvent renamed = plain;
        renamed.title = QStringLiteral("새 제목");
        store.answerDetail(detailOf(renamed));
        finish(saving);
        ASSERT_TRUE(model.card());
        ASSERT_TRUE(model.card()->edit);
        EXPECT_EQ(draft().values.location, QStringLiteral("회의실"));
        // The card takes over the event as it was read back, and the newer draft is then compared
        // with that. Keeping the old event as the base would report the title as changed again.
        EXPECT_EQ(model.card()->detail.event.title, QStringLiteral("새 제목"));
        // What is left to save is the edit made meanwhile, not the title already written.
        EXPECT_EQ(model.changedFields(), std::set<F>{F::location});
        ASSERT_TRUE(model.card()->banner);
    }
}

// A refused write keeps both the draft and its failed banner. The banner speaks of that draft, so
// cancelling the edit must remove the two together.
TEST_F(DetailModelSavingTest, CancellingAfterARefusedWriteRemovesTheFailedBanner) {
    retitle(detailOf(plain));
    const QFuture<bool> saving = model.save(std::nullopt, false);
    store.answerUpdate(WriteResult::Kind::readOnly);
    finish(saving);
    ASSERT_TRUE(model.card()->banner);
    model.cancelEdit();
    EXPECT_FALSE(model.card()->banner);
    EXPECT_FALSE(model.card()->edit);
}

// ensureEditing opens a draft on a card that is only being viewed, so the chosen calendar has
// somewhere to go. The calendar is then the only changed field, which shows that opening the draft
// changes nothing by itself.
TEST_F(DetailModelSavingTest, ACalendarChosenWhileViewingBeginsEditingFirst) {
    calendars = {calendarInfo("home"), calendarInfo("work")};
    openCard(detailOf(plain));
    ASSERT_EQ(model.calendarChoices().size(), 2u);
    model.ensureEditing();
    model.setCalendar(QStringLiteral("work"));
    EXPECT_EQ(model.changedFields(), std::set<F>{F::calendar});
}

// A rule that the editor cannot represent gives a draft without a recurrence editor. Asking for
// the recurrence field still begins editing, but nothing gets the focus and the keyboard stop
// falls to the title.
TEST_F(DetailModelSavingTest, RecurrenceFocusWithoutAnEditorLeavesNoFocus) {
    EventDetail unrepresentable = weeklyDetail(plain, at(5, 10));
    unrepresentable.recurrence =
        EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("RRULE:X"));
    openCard(unrepresentable);
    model.beginEdit(F::recurrence);
    ASSERT_TRUE(model.card()->edit);
    EXPECT_FALSE(draft().focus);
    EXPECT_EQ(model.viewStop(), Stop(F::title));
    model.setTitle(QStringLiteral("새 제목"));  // keeps the draft while the panel types
    model.openPanelField(RecurrencePanelField::count);
    EXPECT_FALSE(draft().panelField);
    // The typed text is kept in the draft, but without an editor there is no rule to put the
    // number into, and none is created for it.
    model.typeRecurrenceText(QStringLiteral("5"), RecurrencePanelField::count);
    EXPECT_EQ(draft().countText, QStringLiteral("5"));
    EXPECT_FALSE(draft().recurrence);
    EXPECT_EQ(model.recurrenceSummary(), QStringLiteral("안 함"));
}

// The write cannot be called back once it is sent. Its result still reaches the caller of save,
// but with the card gone the model reads no detail and does not call the saved callback.
TEST_F(DetailModelSavingTest, ClosingDuringTheWriteLeavesNoBannerButTellsTheResult) {
    retitle(detailOf(plain));
    const QFuture<bool> saving = model.save(std::nullopt, false);
    model.closeDetail(Reason::esc);
    store.answerUpdate(WriteResult::Kind::saved);
    finish(saving);
    EXPECT_TRUE(saving.result());
    EXPECT_EQ(store.pendingDetails(), 0u);
    EXPECT_EQ(savedCalls, 0);
}

// ---- confirmations ----

TEST_F(DetailModelSavingTest, TheRoutingOfAnswers) {
    // The mismatched answer has to come first, while the question is still showing, because a
    // matching one hides it.
    const EventDetail series = weeklyDetail(plain, at(5, 10));
    openCard(series);
    model.beginEdit(std::nullopt);
    model.setRecurrenceChoice(RecurrenceEditor::Choice::daily);
    (void)model.save(std::nullopt, false);
    ASSERT_EQ(model.card()->confirm, Confirm::recurringRule);
    // An answer to another confirmation does nothing.
    answer(Confirm::recurring, "this");
    EXPECT_EQ(model.card()->confirm, Confirm::recurringRule);
    EXPECT_TRUE(confirmLines().empty());
    // "this" to the rule change hides it, is journaled, and saves nothing.
    answer(Confirm::recurringRule, "this");
    EXPECT_FALSE(model.card()->confirm);
    EXPECT_TRUE(store.updates().empty());
    ASSERT_EQ(confirmLines().size(), 1u);
    EXPECT_EQ(confirmLines()[0].value(QStringLiteral("kind")), QStringLiteral("recurringRule"));
    EXPECT_EQ(confirmLines()[0].value(QStringLiteral("answer")), QStringLiteral("this"));
    EXPECT_EQ(confirmLines()[0].value(QStringLiteral("eventId")), QStringLiteral("a"));
}

TEST_F(DetailModelSavingTest, ABlockedFutureAnswerStaysUnjournaled) {
    // The occurrence of 12 March lies a week into a series from 5 March. The rule cannot be
    // represented and ends by count, and together these block a change to the future events.
    EventDetail blocked = weeklyDetail(ownEvent("a", at(12, 10), at(12, 11)), at(5, 10));
    blocked.recurrence = EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("RRULE:X"));
    blocked.endsByCount = true;
    ASSERT_TRUE(EventDetail::futureSpanBlocked(blocked));
    retitle(blocked);
    (void)model.save(std::nullopt, false);
    ASSERT_EQ(model.card()->confirm, Confirm::recurring);
    // The blocked answer is ignored as a whole: the question stays up, so the user can still
    // choose another answer, and neither the journal nor the store hears of it.
    answer(Confirm::recurring, "future");
    EXPECT_EQ(model.card()->confirm, Confirm::recurring);
    EXPECT_TRUE(confirmLines().empty());
    EXPECT_TRUE(store.updates().empty());
}

TEST_F(DetailModelSavingTest, SaveToTheDiscardConfirmationOfASeriesAsksAgainAndDropsTheLeave) {
    retitle(weeklyDetail(plain, at(5, 10)));
    int continued = 0;
    // Leaving with a changed draft is held back: false means the callback has not run and the
    // discard question is showing.
    EXPECT_FALSE(model.leaveDetail(Reason::outside, [&] { ++continued; }));
    // Saving from the discard question still has to ask which events of the series are meant. That
    // second question drops the pending leave, so cancelling it keeps the card open and the
    // callback is not called.
    answer(Confirm::discard, "save");
    EXPECT_EQ(model.card()->confirm, Confirm::recurring);
    answer(Confirm::recurring, "cancel");
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(model.card());
}

// ---- deleting ----

TEST_F(DetailModelSavingTest, TheDeleteOutcomes) {
    using Follow = std::optional<std::optional<EventDetail>>;
    // closed holds the reason the card closes with, and an empty one means it stays open. followUp
    // has the same two levels as in the save cases.
    struct Case {
        const char* name;
        WriteResult result;
        Follow followUp;
        std::optional<Reason> closed;
        std::optional<Banner::Kind> banner;
        int savedCalls;
        bool returned;
    };
    const std::vector<Case> cases{
        {"saved", WriteResult::Kind::saved, std::nullopt, Reason::deleted, std::nullopt, 1, true},
        {"notFound", WriteResult::Kind::notFound, std::nullopt, Reason::removed, std::nullopt, 1,
         false},
        {"changedElsewhere", WriteResult::Kind::changedElsewhere, Follow(detailOf(plain)),
         std::nullopt, Banner::Kind::deleteChangedElsewhere, 1, false},
        {"changedElsewhere, gone", WriteResult::Kind::changedElsewhere, Follow(std::in_place),
         Reason::removed, std::nullopt, 1, false},
        {"readOnly", WriteResult::Kind::readOnly, std::nullopt, std::nullopt, std::nullopt, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.closeDetail(Reason::other);
        // Closing at the start of the round records a reason of its own, so the list is emptied
        // after that and not before.
        closes.clear();
        savedCalls = 0;
        openCard(detailOf(plain));
        ASSERT_TRUE(model.requestDelete());
        answer(Confirm::deletion, "delete");
        ASSERT_EQ(store.pendingDeletes(), 1u);
        store.answerDelete(c.result);
        // The first drain lets the model handle the delete result and ask for the event again. The
        // second one handles the answer to that read.
        drain();
        if (c.followUp) store.answerDetail(*c.followUp);
        drain();
        EXPECT_EQ(savedCalls, c.savedCalls);
        EXPECT_EQ(model.card().has_value(), !c.closed);
        if (c.closed) {
            EXPECT_EQ(closes.back().second, *c.closed);
        }
        if (model.card()) {
            EXPECT_EQ(
                model.card()->banner ? std::optional(model.card()->banner->kind) : std::nullopt,
                c.banner);
        }
    }
    // These lists are not reset between rounds, so they count for the whole table: only "saved"
    // reports a deleted event, and only "readOnly" reports a failure.
    EXPECT_EQ(deletedMessages, std::vector<QString>{QStringLiteral("'회의' 일정을 지웠어요")});
    ASSERT_EQ(deleteFailures.size(), 1u);
    EXPECT_EQ(deleteFailures[0].second, QStringLiteral("회의"));
    EXPECT_EQ(announcer.announcements.size(), 2u);
}

// The failure message needs a name for the event, so an empty title is replaced by the untitled
// text instead of being passed on empty.
TEST_F(DetailModelSavingTest, AFailedDeleteOfAnUntitledEventNamesItUntitled) {
    openCard(detailOf(ownEvent("a", at(5, 10), at(5, 11), "")));
    model.requestDelete();
    answer(Confirm::deletion, "delete");
    store.answerDelete(WriteResult::Kind::unauthorized);
    drain();
    ASSERT_EQ(deleteFailures.size(), 1u);
    EXPECT_EQ(deleteFailures[0].second, QStringLiteral("제목 없음"));
}

TEST_F(DetailModelSavingTest, FutureOnAPlainEventDeletesThisOneAndLogsSo) {
    // Must exist before the delete runs, or the log line checked at the end would not be captured.
    ScopedLogCapture log;
    openCard(detailOf(plain));
    model.requestDelete();
    answer(Confirm::deletion, "future");
    ASSERT_EQ(store.deletes().size(), 1u);
    // There is no series to cut, so the span becomes this event. The log names the span that was
    // used, not the answer that was given.
    EXPECT_EQ(store.deletes()[0].span, MoveSpan::thisEvent);
    store.answerDelete(WriteResult::Kind::saved);
    drain();
    EXPECT_TRUE(log.messages().contains(QStringLiteral("detail delete result=saved span=this")));
}

// Another card is opened while the delete is waiting. The calendar did change, so the saved
// callback still runs, but the result no longer belongs to the card on screen: "b" stays open and
// no deleted message is sent.
TEST_F(DetailModelSavingTest, AStaleSavedDeleteStillReloads) {
    openCard(detailOf(plain));
    model.requestDelete();
    answer(Confirm::deletion, "this");
    openCard(detailOf(ownEvent("b", at(6, 10), at(6, 11))));
    store.answerDelete(WriteResult::Kind::saved);
    drain();
    EXPECT_EQ(savedCalls, 1);
    ASSERT_TRUE(model.card());
    EXPECT_EQ(model.card()->event.id, QStringLiteral("b"));
    EXPECT_TRUE(deletedMessages.empty());
}

// Three states refuse a deletion before the store is asked: an open draft, a read-only calendar
// and a confirmation that is already showing. The first two are also tried through deleteEvent
// directly, so the check does not rest on requestDelete alone.
TEST_F(DetailModelSavingTest, DeletionIsRefusedWithoutTheStore) {
    openCard(detailOf(plain));
    model.beginEdit(F::title);
    EXPECT_FALSE(model.deleteEvent(false).result());
    EXPECT_FALSE(model.requestDelete());
    model.cancelEdit();
    EventDetail readOnly = detailOf(ownEvent("b", at(6, 10), at(6, 11)));
    readOnly.calendarIsReadOnly = true;
    openCard(readOnly);
    EXPECT_FALSE(model.deleteEvent(false).result());
    EXPECT_TRUE(store.deletes().empty());
    openCard(detailOf(plain));
    model.requestDelete();
    EXPECT_FALSE(model.canDelete());  // not while a confirmation shows
}

// ---- the recurrence panel ----

TEST_F(DetailModelSavingTest, TypedPanelNumbersKeepDigitsWithinTheirLimits) {
    openCard(detailOf(plain));
    // While viewing, an event without a rule has an empty summary. Only a draft spells out that
    // there is none.
    EXPECT_EQ(model.recurrenceSummary(), QString());
    model.beginEdit(std::nullopt);
    EXPECT_EQ(model.recurrenceSummary(), QStringLiteral("안 함"));
    model.setRecurrenceChoice(RecurrenceEditor::Choice::custom);
    model.openPanelField(RecurrencePanelField::interval);
    // Letters are dropped first and the digits are then cut to two: "a1b2c3" gives "123" and then
    // "12". "100" becomes "10" in the same way, so a long number is shortened and not lowered to
    // the largest allowed one.
    model.typeRecurrenceText(QStringLiteral("a1b2c3"), RecurrencePanelField::interval);
    EXPECT_EQ(draft().intervalText, QStringLiteral("12"));
    EXPECT_EQ(draft().recurrence->interval, 12);
    model.typeRecurrenceText(QStringLiteral("100"), RecurrencePanelField::interval);
    EXPECT_EQ(draft().intervalText, QStringLiteral("10"));
    EXPECT_EQ(draft().recurrence->interval, 10);

    model.setRecurrenceEndKind(RecurrenceEditor::EndKind::count);
    // Choosing an end by count starts at 10 before any count has been typed.
    EXPECT_EQ(draft().recurrence->end, RecurrenceEditor::End::afterCount(10));
    model.typeRecurrenceText(QStringLiteral("a1b2c3"), RecurrencePanelField::count);
    EXPECT_EQ(draft().countText, QStringLiteral("123"));
    EXPECT_EQ(draft().recurrence->end, RecurrenceEditor::End::afterCount(123));
    const RecurrenceEditor before = *draft().recurrence;
    // Zero is shown as typed, but it is no valid count, so the rule keeps its last good end of
    // 123. Text and rule may differ while the user is typing.
    model.typeRecurrenceText(QStringLiteral("0"), RecurrencePanelField::count);
    EXPECT_EQ(draft().countText, QStringLiteral("0"));
    EXPECT_EQ(*draft().recurrence, before);

    model.setRecurrenceChoice(RecurrenceEditor::Choice::none);
    EXPECT_EQ(model.recurrenceSummary(), QStringLiteral("안 함"));
    // The pair holds the rule before and after. The event had none and the draft is back to none,
    // so both sides read the same.
    EXPECT_EQ(model.ruleChangeTexts(),
              std::make_pair(QStringLiteral("안 함"), QStringLiteral("안 함")));
}

// ---- keyboard stops ----

TEST_F(DetailModelSavingTest, TheStopsOfACard) {
    using K = StopKind;
    openCard(detailOf(plain));
    // Fields with a value come first, then the add stops for the empty ones, then the actions. An
    // empty recurrence is thus reached after the time, but as an add stop.
    const std::vector<Stop> plainStops{F::calendar,
                                       F::title,
                                       F::date,
                                       F::time,
                                       Stop::add(F::recurrence),
                                       Stop::add(F::location),
                                       Stop::add(F::url),
                                       Stop::add(F::note),
                                       K::openCalendar,
                                       K::deletion};
    EXPECT_EQ(model.visibleViewStops(), plainStops);

    EventDetail full = weeklyDetail(ownEvent("b", at(5, 10), at(5, 11)), at(5, 10));
    // Only spaces, which counts as empty: the location appears below as an add stop, behind the
    // filled note.
    full.location = QStringLiteral("   ");
    full.notes = QStringLiteral("메모");
    full.attendees.push_back({QStringLiteral("친구"), {}, false, false});
    openCard(full);
    EXPECT_EQ(model.visibleViewStops(),
              (std::vector<Stop>{F::calendar, F::title, F::date, F::time, F::recurrence,
                                 F::attendees, F::note, Stop::add(F::location), Stop::add(F::url),
                                 K::openCalendar, K::deletion}));
    model.beginEdit(std::nullopt);
    model.setTitle(QStringLiteral("새 제목"));
    const std::vector<Stop> editing = model.visibleViewStops();
    // Only the end of the list is compared: with a changed draft, cancel and save are the last two
    // stops.
    EXPECT_EQ(std::vector<Stop>(editing.end() - 2, editing.end()),
              (std::vector<Stop>{K::cancel, K::save}));

    EventDetail invited = detailOf(ownEvent("c", at(5, 10), at(5, 11)));
    // Someone else's event cannot be edited or deleted here, so opening the calendar is the only
    // stop left.
    invited.event.isOrganizer = false;
    openCard(invited);
    EXPECT_EQ(model.visibleViewStops(), std::vector<Stop>{K::openCalendar});
    // Sets the state directly, without a write that finds the event gone. A removed card can only
    // be closed, and with a single stop, moving on wraps back to that same stop.
    model.changeCard([](Card& card) { card.removed = true; });
    EXPECT_EQ(model.visibleViewStops(), std::vector<Stop>{K::close});
    EXPECT_TRUE(model.moveViewStop(true));
    EXPECT_EQ(model.viewStop(), Stop(K::close));
    EXPECT_TRUE(model.moveViewStop(true));
    EXPECT_EQ(model.viewStop(), Stop(K::close));
}

TEST_F(DetailModelSavingTest, TabWrapsAroundTheStopsAndJournalsTheRing) {
    using K = StopKind;
    openCard(detailOf(plain));
    // Without a current stop, moving back enters the ring at its last stop. From there one step
    // forward wraps to the first, and one step back wraps to the last again.
    model.setViewStop(std::nullopt);
    EXPECT_TRUE(model.moveViewStop(false));
    EXPECT_EQ(model.viewStop(), Stop(K::deletion));
    EXPECT_TRUE(model.keyboardMode());
    EXPECT_TRUE(model.moveViewStop(true));
    EXPECT_EQ(model.viewStop(), Stop(F::calendar));
    EXPECT_TRUE(model.moveViewStop(false));
    EXPECT_EQ(model.viewStop(), Stop(K::deletion));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().value(QStringLiteral("t")), QStringLiteral("detail.stop"));
    EXPECT_EQ(journal.back().value(QStringLiteral("stop")), QStringLiteral("delete"));
    EXPECT_EQ(journal.back().value(QStringLiteral("ring")), QStringLiteral("yes"));
    EXPECT_EQ(Stop::add(F::location).journalName(), QStringLiteral("add-location"));

    model.requestDelete();
    // Tab is not taken by the ring while a confirmation is showing, nor, further down, while the
    // title is being edited. False tells the caller that the stop did not move.
    EXPECT_FALSE(model.moveViewStop(true));
    answer(Confirm::deletion, "cancel");
    model.beginEdit(F::title);
    EXPECT_FALSE(model.moveViewStop(true));
    // The add stop of a field and the field itself are different keys, while two equal add stops
    // are one: four entries leave three. Equality and hash must both take the add flag into
    // account.
    EXPECT_EQ(QSet<Stop>({Stop::add(F::url), Stop::add(F::note), F::url, Stop::add(F::url)}).size(),
              3);
    // All day has no stop of its own and leads to the time row it belongs to.
    EXPECT_EQ(Stop::forField(F::allDay), Stop(F::time));
    EXPECT_EQ(Stop::forField(std::nullopt), std::nullopt);
    // The event's alarms show in a row without a stop of its own.
    EXPECT_EQ(Stop::forField(F::alert), std::nullopt);
    EXPECT_EQ(Stop(F::url).journalName(), QStringLiteral("url"));
}

}  // namespace
}  // namespace velmoran
