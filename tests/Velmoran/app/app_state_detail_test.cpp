// The detail card inside the application state: what it asks the state, what it reports
// back, and what it is left with once the state is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/SettingsModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Checks the callbacks between the detail card and the state in both directions. The card asks for
// its duration, context and calendars, and reports saves, deletions and closings. The state turns
// those reports into journal lines, announcements, a selected day or a writer banner. Cards are
// opened and deletions run through helpers that answer the store's reads and writes at once. One
// test keeps copies of the callbacks past the state's end to see what they fall back to.
class AppStateDetailTest : public ::testing::Test {
protected:
    AppStateDetailTest() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    static CalendarEvent ownEvent(const QString& title) { return testsupport::ownEvent(title); }

    void openCard(const CalendarEvent& event) {
        testsupport::openCard(*state, services.store, event);
    }

    // Deletes the open card's event and lets the store answer.
    void deleteAnswered(const WriteResult& result) {
        // The deletion is started first and stays pending until the store is given its result, so
        // the answer has to follow the call.
        const QFuture<bool> deleted = state->detail().deleteEvent(false);
        services.store.answerDelete(result);
        testsupport::spinUntil([&] { return deleted.isFinished(); });
        QCoreApplication::processEvents();
    }

    // Takes the "t" field of each line in order, so that a test can compare the whole sequence of
    // happenings.
    [[nodiscard]] std::vector<QString> journalKinds() const {
        std::vector<QString> kinds;
        for (const JournalLine& line : journal) kinds.push_back(line.value(QStringLiteral("t")));
        return kinds;
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

TEST_F(AppStateDetailTest, TheCardAsksTheStateAndFallsBackOnceItIsGone) {
    // Differs from the 120 expected after the state is gone, so the two sources of the value
    // cannot be mistaken for each other.
    state->settings().setDefaultDurationMinutes(90);
    DetailModel& detail = state->detail();
    // Copies of the callables, not references into the model: they are called again after the
    // state, and the model it owns, have been destroyed.
    const auto duration = detail.defaultDurationMinutes;
    const auto context = detail.context;
    const auto calendars = detail.calendars;
    EXPECT_EQ(duration(), 90);
    EXPECT_EQ(context().now, state->clock().now());
    EXPECT_EQ(context().calendar.timeZone, state->display().calendar().timeZone);
    EXPECT_EQ(calendars(), state->schedule().calendars());

    const auto onSaved = detail.onSaved;
    const auto onDeleted = detail.onDeleted;
    const auto onDeleteFailed = detail.onDeleteFailed;
    const auto onClose = detail.onClose;
    const auto onRemovedClose = detail.onRemovedClose;
    // Emptied before the state goes, so that the last check sees only what is written from here
    // on.
    journal.clear();
    // Ends the life of the model too, so the detail reference above must not be used after this
    // line.
    state.reset();

    EXPECT_EQ(duration(), 120);
    EXPECT_TRUE(calendars().empty());
    const DetailModel::Context detached = context();
    EXPECT_EQ(detached.calendar.timeZone, CalendarSource::system().calendar().timeZone);
    // The fallback reads the running clock, so an exact match is impossible; five seconds of
    // difference are allowed in either direction.
    EXPECT_LE(qAbs(detached.now.secsTo(QDateTime::currentDateTimeUtc())), 5)
        << "the real time, not the state's pinned clock";
    // The reports of a card that outlived the state go nowhere.
    const CalendarEvent event = ownEvent(QStringLiteral("회의"));
    // Every report is called once without a state behind it. Each must return normally and add no
    // journal line.
    onSaved();
    onDeleted(event, QStringLiteral("'회의' 일정을 지웠어요"));
    onDeleteFailed(WriteResult::Kind::readOnly, event.title);
    DetailModel::Card card;
    card.event = event;
    onClose(card, DetailModel::CloseReason::esc);
    onRemovedClose(event.start);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AppStateDetailTest, TheCardsJournalLinesReachTheStatesJournal) {
    openCard(ownEvent(QStringLiteral("회의")));
    state->detail().closeDetail(DetailModel::CloseReason::button);
    ASSERT_EQ(journalKinds(), (std::vector<QString>{QStringLiteral("detail.open"),
                                                    QStringLiteral("detail.close")}));
    EXPECT_EQ(journal.front().value(QStringLiteral("via")), QStringLiteral("month"));
    EXPECT_EQ(journal.front().value(QStringLiteral("eventId")), QStringLiteral("standup"));
    EXPECT_EQ(journal.back().value(QStringLiteral("why")), QStringLiteral("button"));
}

TEST_F(AppStateDetailTest, DetailCardOpenFollowsTheModel) {
    EXPECT_FALSE(state->detailCardOpen());
    // Calls the model directly instead of the helper, because the helper would answer the read and
    // skip the moment being tested.
    const QFuture<void> opening = state->detail().open(ownEvent(QStringLiteral("회의")),
                                                       DetailModel::Via::month, std::nullopt);
    EXPECT_FALSE(state->detailCardOpen()) << "no card while its detail is being read";
    // The store answers that there is no such event; the opening finishes all the same, but
    // without a card.
    services.store.answerDetail(std::nullopt);
    testsupport::spinUntil([&] { return opening.isFinished(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->detailCardOpen()) << "an event that could not be read shows no card";

    openCard(ownEvent(QStringLiteral("회의")));
    EXPECT_TRUE(state->detailCardOpen());
    state->detail().closeDetail(DetailModel::CloseReason::esc);
    EXPECT_FALSE(state->detailCardOpen());
}

TEST_F(AppStateDetailTest, AnEventGoneElsewhereIsSpokenAndItsDaySelected) {
    openCard(ownEvent(QStringLiteral("회의")));
    // The event was already gone from the store, so this is not treated as a failure: the card
    // closes, the loss is announced and no second try is offered.
    deleteAnswered(WriteResult::Kind::notFound);
    EXPECT_FALSE(state->detailCardOpen());
    using Announcement = testsupport::RecordingAnnouncer::Announcement;
    EXPECT_EQ(services.announcer.announcements,
              (std::vector<Announcement>{
                  {QStringLiteral("일정이 지워져 상세를 닫았어요"), AnnouncementPriority::high}}));
    // The selected day is the event's own, cut to midnight, not the 2 March of the state's clock.
    EXPECT_EQ(state->display().selectedDate(),
              QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(AppStateDetailTest, AFailedDeleteShowsTheWritersDeleteBanner) {
    // Two kinds of failure and two kinds of title: the second case has an empty title, for which
    // the banner shows the words for "no title".
    const struct {
        const char* title;
        WriteResult result;
        const char* bannerTitle;
    } cases[] = {
        {"회의", WriteResult::Kind::readOnly, "회의"},
        {"", WriteResult::failed(QStringLiteral("store"), 5), "제목 없음"},
    };
    for (const auto& c : cases) {
        openCard(ownEvent(QString::fromUtf8(c.title)));
        deleteAnswered(c.result);
        EXPECT_TRUE(state->detailCardOpen()) << "the card stays for another try";
        EXPECT_EQ(state->writer().banner(),
                  (EventWriter::Banner{c.result, QString::fromUtf8(c.bannerTitle),
                                       EventWriter::Banner::Kind::deleteEvent, std::nullopt}))
            << c.bannerTitle;
        // The card survives a failed deletion, so it is closed here to let the next case start
        // without one.
        state->detail().closeDetail(DetailModel::CloseReason::other);
    }
}

}  // namespace
}  // namespace velmoran
