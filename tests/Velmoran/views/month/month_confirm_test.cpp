// The month move confirmation: its sentence, height estimate and placement, and the card in
// QML, offscreen, over the real writer in its confirming phase.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include "MonthAppFixture.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/month/MonthViewRules.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

using testsupport::monthEvent;
using testsupport::seoulDay;

TEST(MoveConfirmSentence, CutsLongTitlesAndWarnsOfAttendees) {
    const Calendar calendar = testsupport::seoulSundayFirst();
    const QDateTime saturday = seoulDay(3, 14).addSecs(9 * 3600);
    // 14 syllables, 5 digits and one emoji. The emoji with its skin tone is 4 UTF-16 units but
    // counts as one character, so size() would say 23 where the rule says 20.
    const QString twenty =
        QStringLiteral("가나다라마바사아자차카타파하12345👍🏽");  // 20 characters
    // The cases sit on the limit: 20 characters stay whole, and a 21st makes the title its first
    // 20 plus "…". In the last case those 20 end in four blanks, so 16 characters remain before
    // the mark. An empty title is replaced by "제목 없음".
    struct Case {
        QString title;
        bool attendees;
        QString sentence;
    } cases[] = {
        {QStringLiteral("팀 회의"), true,
         QStringLiteral(
             "'팀 회의' 일정을 3월 14일 (토) 자리로 옮겨요. 참석자에게 변경이 알려질 수 있어요.")},
        {QStringLiteral("팀 회의"), false,
         QStringLiteral("'팀 회의' 일정을 3월 14일 (토) 자리로 옮겨요.")},
        {QString(), false, QStringLiteral("'제목 없음' 일정을 3월 14일 (토) 자리로 옮겨요.")},
        {twenty, false, u'\'' + twenty + QStringLiteral("' 일정을 3월 14일 (토) 자리로 옮겨요.")},
        {twenty + QStringLiteral("x"), false,
         u'\'' + twenty + QStringLiteral("…' 일정을 3월 14일 (토) 자리로 옮겨요.")},
        // The cut ends in spaces and a tab, which go before "…".
        {QStringLiteral("가나다라마바사아자차카타파하12 \t  끝"), false,
         QStringLiteral("'가나다라마바사아자차카타파하12…' 일정을 3월 14일 (토) 자리로 옮겨요.")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveConfirmSentence(c.title, saturday, c.attendees, calendar), c.sentence)
            << c.title.toStdString();
    }
}

TEST(MoveConfirmSentence, EstimatesTheCardFromTheSentenceWidth) {
    struct Case {
        double width;
        bool recurring;
        double height;
    } cases[] = {
        {100, true, 176}, {0, true, 176},    {172, true, 176},
        {173, true, 196}, {100, false, 140}, {400, false, 180},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveConfirmCardEstimate(c.width, c.recurring), c.height) << c.width;
    }
}

// The tests bring a real writer to its confirming phase with dropOn(), then look at the
// confirmation twice: as the record `month` gives, and as the card that layer() loads. `month`
// follows the writer through refresh(), so a helper that changes the phase ends with that call.
class MonthConfirmView : public testsupport::MonthAppFixture {
protected:
    MonthConfirmView() { qml.engine().rootContext()->setContextProperty("monthState", &month); }

    // `event` dragged from its day to `target` and dropped there.
    void dropOn(const CalendarEvent& event, const QDateTime& target) {
        // The grid must be loaded and reported before this. An ASSERT that fails here leaves the
        // helper but not the calling test, which goes on to its own checks.
        ASSERT_TRUE(writer.beginMonthMove(event, calendar.startOfDay(event.start), 0, calendar));
        writer.updateMonthMove(target, calendar);
        // The return value is dropped because the phase tells what matters: the writer must now be
        // waiting for a confirmation, not already moving the event.
        static_cast<void>(writer.drop(schedule));
        ASSERT_NE(writer.phase().pendingConfirm(), nullptr);
        month.refresh();
    }
    // Ends the series check: blocked or free.
    void answerSeriesCheck(const CalendarEvent& event, bool blocked) {
        // A recurrence that cannot be represented and ends by count blocks the following
        // occurrences; an empty answer leaves them free.
        if (blocked) {
            EventDetail detail;
            detail.event = event;
            detail.recurrence =
                EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("RRULE:…"));
            detail.endsByCount = true;
            store.answerDetail(detail);
        } else {
            store.answerDetail(std::nullopt);
        }
        // The check ends asynchronously, so the writer is polled. The confirmation must still be
        // open, since pendingConfirm() is dereferenced on each turn.
        testsupport::spinUntil([&] { return !writer.phase().pendingConfirm()->futurePending; });
        month.refresh();
    }
    QQuickItem* layer() {
        // The window gets the same size as the layer, so the card's scene positions match the
        // coordinates used for the grid. A failed load returns null for the caller to assert on.
        qml.view().resize(700, 680);
        QQuickItem* item =
            qml.load("MonthConfirmLayer { month: monthState; width: 700; height: 680 }");
        if (item != nullptr) {
            EXPECT_TRUE(qml.show());
        }
        return item;
    }
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }

    // isRecurring leads to the recurrence card, where a plain event with attendees gets the
    // attendee card. The 10 March start is also the day the calendar must later be opened on.
    CalendarEvent series = [] {
        CalendarEvent e = monthEvent("series", seoulDay(3, 10).addSecs(9 * 3600));
        e.title = QStringLiteral("주간 회의");
        e.occurrenceDate = e.start;
        e.isRecurring = true;
        return e;
    }();
    MonthViewState month{app->sources(), *app};
    // Declared after `month`, so the loaded card is destroyed before the object its properties
    // read.
    testsupport::QmlTestView qml;
};

TEST_F(MonthConfirmView, TheCardStandsLeftOfARightEdgeCellEstimatedThenMeasured) {
    load({series});
    reportGrid();
    dropOn(series, seoulDay(3, 14));  // Saturday: the grid's right column
    const MonthConfirmRecord confirm = month.confirm();
    EXPECT_EQ(confirm.kind, ConfirmKinds::Reason::Recurring);
    EXPECT_EQ(confirm.body, QStringLiteral("'주간 회의' 일정을 3월 14일 (토) 자리로 옮겨요."));
    EXPECT_TRUE(confirm.futurePending);
    // The container's right edge is 684 and its bottom 668. A card 196 wide placed 8 right of the
    // cell would end at 904, so it goes left instead: 600 - 8 - 196 = 396.
    const QRectF container(16, 12, 668, 656);
    // The cell is (600, 200, 100, 100): no room right of it, so 8 points left of it.
    EXPECT_EQ(month.confirmOrigin(container, 0), QPointF(396, 200));
    // The last row's cell: the card's bottom rests on the container's, first by the estimate.
    writer.cancel();
    dropOn(series, seoulDay(4, 4));
    // A measured height of 0 means not measured yet, so the estimate is used: at its least, 176,
    // the card's top is 668 - 176 = 492. With 150 measured, 668 - 150 = 518 lies below the cell's
    // top, so the card starts at 500.
    const double estimate = month.confirm().estimate;
    EXPECT_GE(estimate, 176);
    EXPECT_EQ(month.confirmOrigin(container, 0), QPointF(396, 668 - estimate));
    EXPECT_EQ(month.confirmOrigin(container, 150), QPointF(396, 500));

    QQuickItem* item = layer();
    ASSERT_NE(item, nullptr);
    QQuickItem* card = qml.find(QStringLiteral("recurrence-card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 196);
    // The layer reports the card's real height, which then replaces the estimate in the placement.
    // The y below follows the same rule, the smaller of the cell's top and 668 minus the height.
    EXPECT_EQ(item->property("measuredHeight").toDouble(), card->height());
    EXPECT_EQ(card->y(), std::min(500.0, 668 - card->height()));
}

TEST_F(MonthConfirmView, APendingCheckHoldsBackTheFollowingOccurrences) {
    load({series});
    reportGrid();
    // No answer to the series check is given yet, so the card is loaded while futurePending still
    // holds.
    dropOn(series, seoulDay(3, 18));
    ASSERT_NE(layer(), nullptr);
    QQuickItem* following = qml.find(QStringLiteral("recurrence-following"));
    ASSERT_NE(following, nullptr);
    EXPECT_FALSE(following->isEnabled());
    EXPECT_DOUBLE_EQ(following->opacity(), 0.4);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(following));
    EXPECT_TRUE(app->answers.empty());
    // A click on the card's text reaches nothing under it.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      centre(qml.find(QStringLiteral("recurrence-body"))));
    EXPECT_TRUE(app->answers.empty());
    EXPECT_FALSE(app->selected);

    // The card is already on screen, so the same button must become enabled through its bindings,
    // without a reload.
    answerSeriesCheck(series, false);
    EXPECT_TRUE(following->isEnabled());
    EXPECT_DOUBLE_EQ(following->opacity(), 1);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(following));
    // Choice 1 is the following occurrences. One answer and one stored move also show that the
    // earlier click on the disabled button was not kept for later.
    EXPECT_EQ(app->answers, std::vector<int>{1});
    EXPECT_EQ(store.moves().size(), 1u);
}

TEST_F(MonthConfirmView, ABlockedSeriesOffersThisOneCancelAndTheCalendar) {
    load({series});
    reportGrid();
    dropOn(series, seoulDay(3, 18));
    // The check is answered before the card is loaded, so the card is built for a blocked series
    // from the start.
    answerSeriesCheck(series, true);
    ASSERT_NE(layer(), nullptr);
    // 0 moves this occurrence and 3 cancels. Choice 1, the following occurrences, is missing
    // because the series is blocked.
    EXPECT_EQ(month.confirm().choices, (QList<int>{0, 3}));
    QQuickItem* following = qml.find(QStringLiteral("recurrence-following"));
    // Either way of leaving the button out is accepted, not made at all or made and hidden.
    EXPECT_TRUE(following == nullptr || !following->isVisible());
    QQuickItem* cancel = qml.find(QStringLiteral("recurrence-cancel"));
    QQuickItem* open = qml.find(QStringLiteral("confirm-open-calendar"));
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isVisible());
    EXPECT_GT(open->mapToScene({0, 0}).y(), cancel->mapToScene({0, cancel->height()}).y());
    auto* target = open->findChild<QQuickItem*>(QStringLiteral("text-button-hit-area"));
    ASSERT_NE(target, nullptr);
    EXPECT_GE(target->height(), 24);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(open));
    ASSERT_EQ(app->calendarAppOpens.size(), 1u);
    // The day the event started on, not the drop target.
    EXPECT_EQ(app->calendarAppOpens[0].first, series.start);
    // Opening the calendar does not answer the confirmation: the card stays, and the choice for
    // this occurrence can still be clicked next.
    EXPECT_EQ(app->calendarAppOpens[0].second, QStringLiteral("moveConfirm"));

    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      centre(qml.find(QStringLiteral("recurrence-this"))));
    EXPECT_EQ(app->answers, std::vector<int>{0});
    EXPECT_TRUE(writer.phase().isIdle());
    // The writer is idle at once, but the record that `month` gives is read again only after a
    // refresh.
    month.refresh();
    EXPECT_FALSE(month.confirm().shown);
}

// The event does not recur, so its attendees alone bring up the confirmation, with a card of its
// own and the warning at the end of the sentence.
TEST_F(MonthConfirmView, AnEventWithAttendeesAsksToMoveOrCancel) {
    CalendarEvent meeting = monthEvent("meeting", seoulDay(3, 10).addSecs(9 * 3600));
    meeting.hasAttendees = true;
    meeting.isOrganizer = true;
    load({meeting});
    reportGrid();
    dropOn(meeting, seoulDay(3, 18));
    EXPECT_TRUE(
        month.confirm().body.endsWith(QStringLiteral(" 참석자에게 변경이 알려질 수 있어요.")));
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(qml.find(QStringLiteral("attendee-card")), nullptr);
    EXPECT_NE(qml.find(QStringLiteral("attendee-move")), nullptr);
    QQuickItem* cancel = qml.find(QStringLiteral("attendee-cancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(cancel));
    // Cancelling gives 3 here too, the same value as on the series card, and returns the writer to
    // idle.
    EXPECT_EQ(app->answers, std::vector<int>{3});
    EXPECT_TRUE(writer.phase().isIdle());
}

}  // namespace
}  // namespace velmoran
