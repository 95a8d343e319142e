// The card's writes over a context of their own: a plain card and generation the test changes
// by hand, as no card model could, to reach each way a card moves on while a write's
// follow-up read is out.
#include <gtest/gtest.h>

#include "DetailModelFixture.h"
#include "detail/DetailWrites.h"

namespace velmoran {
namespace {

using namespace testsupport;
using Reason = DetailModel::CloseReason;

class DetailWritesTest : public ::testing::Test {
public:
    static void drain() { DetailModelFixture::drain(); }

    QDateTime at(int day, int hour) const { return wallAt(calendar, 2026, 3, day, hour); }

    // The card of `event`, read as it is, with a draft that renames it when `editing`.
    Card cardOf(const CalendarEvent& event, bool editing) const {
        Card opened;
        opened.event = event;
        opened.detail = detailOf(event);
        if (editing) {
            opened.edit = DetailDraft(opened.detail, calendar);
            opened.edit->values.title = QStringLiteral("새 제목");
        }
        return opened;
    }

    Calendar calendar = seoulZone();
    FakeCalendarStore store;
    std::optional<Card> card;
    qint64 generation = 1;
    std::vector<Reason> closes;
    int savedCalls = 0;
    DetailWrites writes{DetailWrites::Context{
        .store = store,
        .card = [this]() -> const std::optional<Card>& { return card; },
        .setCard = [this](const std::optional<Card>& changed) { card = changed; },
        .generation = [this] { return generation; },
        .closeCard = [this](Reason reason) { closes.push_back(reason); },
        .now = [this] { return DetailModel::Context{.calendar = calendar, .now = at(5, 9)}; },
        .saved = [this] { ++savedCalls; },
    }};
};

// A write's follow-up read that comes back after the card moved on changes nothing on the
// card that now shows, and still answers the caller: whether the card closed, was opened again
// on the same event (a new generation, the same id) or shows another event.
TEST_F(DetailWritesTest, AFollowUpReadForACardThatMovedOnIsIgnored) {
    const CalendarEvent plain = ownEvent("a", at(5, 10), at(5, 11));
    CalendarEvent renamed = plain;
    renamed.title = QStringLiteral("새 제목");
    const Card other = cardOf(ownEvent("b", at(6, 10), at(6, 11), "점심"), false);
    struct Write {
        const char* name;
        bool save;
        WriteResult result;
        bool returned;
    };
    const std::vector<Write> writeCases{
        {"save, saved", true, WriteResult::Kind::saved, true},
        {"save, changed elsewhere", true, WriteResult::Kind::changedElsewhere, false},
        {"delete, changed elsewhere", false, WriteResult::Kind::changedElsewhere, false},
    };
    struct MoveOn {
        const char* name;
        std::function<void(DetailWritesTest&)> apply;
    };
    const std::vector<MoveOn> moves{
        {"closed",
         [](DetailWritesTest& t) {
             t.card.reset();
             ++t.generation;
         }},
        {"opened again", [](DetailWritesTest& t) { t.generation += 2; }},
        {"another event", [other](DetailWritesTest& t) { t.card = other; }},
    };
    for (const Write& write : writeCases) {
        for (const MoveOn& move : moves) {
            SCOPED_TRACE(std::string(write.name) + " / " + move.name);
            card = cardOf(plain, write.save);
            closes.clear();
            const QFuture<bool> written =
                write.save ? writes.save(std::nullopt, false) : writes.deleteEvent(false);
            if (write.save) {
                ASSERT_EQ(store.pendingUpdates(), 1u);
                store.answerUpdate(write.result);
            } else {
                ASSERT_EQ(store.pendingDeletes(), 1u);
                store.answerDelete(write.result);
            }
            drain();
            ASSERT_EQ(store.pendingDetails(), 1u) << "the follow-up read";
            move.apply(*this);
            const std::optional<Card> movedOn = card;
            store.answerDetail(detailOf(renamed));
            DetailModelFixture::finish(written);
            EXPECT_EQ(written.result(), write.returned);
            EXPECT_EQ(card, movedOn);
            EXPECT_TRUE(closes.empty());
        }
    }
}

// The same follow-up for the card still showing lands on it, so the table above ignores the
// results for having moved on, not for never landing.
TEST_F(DetailWritesTest, AFollowUpReadForTheSameCardLandsOnIt) {
    const CalendarEvent plain = ownEvent("a", at(5, 10), at(5, 11));
    CalendarEvent renamed = plain;
    renamed.title = QStringLiteral("새 제목");
    card = cardOf(plain, true);
    const QFuture<bool> written = writes.save(std::nullopt, false);
    store.answerUpdate(WriteResult::Kind::saved);
    drain();
    store.answerDetail(detailOf(renamed));
    DetailModelFixture::finish(written);
    EXPECT_TRUE(written.result());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->event.title, QStringLiteral("새 제목"));
    EXPECT_FALSE(card->edit);
    ASSERT_TRUE(card->banner);
    EXPECT_EQ(card->banner->kind, Banner::Kind::saved);
    EXPECT_EQ(savedCalls, 1);
}

}  // namespace
}  // namespace velmoran
