// Why an event cannot be moved, the failure sentences of moves and deletes, the month card's
// day texts and where the card goes.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestEvents.h"
#include "ZoneCalendars.h"
#include "writing/MoveConfirm.h"

namespace velmoran {
namespace {

CalendarInfo calendarInfo(const char* id, bool readOnly) {
    return testsupport::makeCalendar({.id = QString::fromLatin1(id), .readOnly = readOnly});
}

CalendarEvent eventIn(const char* calendarID) {
    CalendarEvent event;
    event.id = QStringLiteral("item-1741600000");
    event.itemID = QStringLiteral("item");
    event.calendarID = QString::fromLatin1(calendarID);
    return event;
}

TEST(MoveBlockReason, CheckedInOrder) {
    const std::vector<CalendarInfo> calendars{calendarInfo("home", false),
                                              calendarInfo("holidays", true)};
    const QSet<QString> none;
    EXPECT_EQ(moveBlockReason(eventIn("home"), calendars, none), 0);
    // Being written wins over a read-only calendar; the key is the item id.
    EXPECT_EQ(moveBlockReason(eventIn("holidays"), calendars, {QStringLiteral("item")}), 2);
    EXPECT_EQ(moveBlockReason(eventIn("holidays"), calendars, none), 1);
    EXPECT_EQ(moveBlockReason(eventIn("gone"), calendars, none), 1);
    CalendarEvent invitation = eventIn("home");
    invitation.hasAttendees = true;
    EXPECT_EQ(moveBlockReason(invitation, calendars, none), 3);
    invitation.isOrganizer = true;
    EXPECT_EQ(moveBlockReason(invitation, calendars, none), 0);
    // Without an item id the id is the key.
    CalendarEvent single = eventIn("home");
    single.itemID.clear();
    EXPECT_EQ(moveBlockReason(single, calendars, {single.id}), 2);
}

struct MessageCase {
    WriteResult result;
    const char* move;
    const char* remove;
};

TEST(FailureMessages, EveryResult) {
    const QString title = QStringLiteral("주간 회의");
    const std::vector<MessageCase> cases{
        {WriteResult::Kind::notFound, "'주간 회의' 일정이 다른 곳에서 지워져 옮기지 못했어요.",
         "'주간 회의' 일정을 지우지 못했어요. 잠시 뒤 다시 시도해 주세요."},
        {WriteResult::Kind::changedElsewhere,
         "'주간 회의' 일정이 다른 곳에서 바뀌어 옮기지 않았어요.",
         "'주간 회의' 일정을 지우지 못했어요. 잠시 뒤 다시 시도해 주세요."},
        {WriteResult::Kind::readOnly,
         "'주간 회의' 일정은 바꿀 수 없는 캘린더에 있어 옮기지 못했어요.",
         "'주간 회의' 일정은 바꿀 수 없는 캘린더에 있어 지우지 못했어요."},
        {WriteResult::Kind::noWritableCalendar, "일정을 추가할 수 있는 캘린더가 없어요.",
         "'주간 회의' 일정을 지우지 못했어요. 잠시 뒤 다시 시도해 주세요."},
        {WriteResult::Kind::unauthorized, "캘린더 전체 접근이 꺼져 있어 저장하지 못했어요.",
         "캘린더 전체 접근이 꺼져 있어 저장하지 못했어요."},
        {WriteResult::failed(QStringLiteral("VelmoranUpdate"), 4),
         "'주간 회의' 일정을 옮기지 못했어요. 잠시 뒤 다시 시도해 주세요.",
         "'주간 회의' 일정을 지우지 못했어요. 잠시 뒤 다시 시도해 주세요."},
        // The store's refusals that a retry would not change say why; the same codes of
        // another domain do not.
        {WriteResult::failed(QStringLiteral("VelmoranCalendarStore"), 1005),
         "이 반복은 이 일정부터 나눌 수 없어 옮기지 않았어요.",
         "이 반복은 이 일정부터 나눌 수 없어 지우지 않았어요."},
        {WriteResult::failed(QStringLiteral("VelmoranCalendarStore"), 1006),
         "일정 파일의 형식을 정확히 읽을 수 없어 옮기지 않았어요.",
         "일정 파일의 형식을 정확히 읽을 수 없어 지우지 않았어요."},
        {WriteResult::failed(QStringLiteral("POSIX"), 1006),
         "'주간 회의' 일정을 옮기지 못했어요. 잠시 뒤 다시 시도해 주세요.",
         "'주간 회의' 일정을 지우지 못했어요. 잠시 뒤 다시 시도해 주세요."},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(MoveConfirm::moveFailureMessage(c.result, title), QString::fromUtf8(c.move))
            << c.result.logDescription().toStdString();
        EXPECT_EQ(MoveConfirm::deleteFailureMessage(c.result, title), QString::fromUtf8(c.remove))
            << c.result.logDescription().toStdString();
    }
    EXPECT_EQ(MoveConfirm::moveFailureMessage(WriteResult::Kind::saved, title), std::nullopt);
    EXPECT_EQ(MoveConfirm::deleteFailureMessage(WriteResult::Kind::saved, title), std::nullopt);
}

TEST(FailureMessages, TitlesCutAtTwelveCharacters) {
    const auto part = [](const QString& title) {
        return MoveConfirm::moveFailureMessage(WriteResult::Kind::readOnly, title)
            ->section(QStringLiteral(" 일정은"), 0, 0);
    };
    // Exactly twelve: whole, no ellipsis.
    EXPECT_EQ(part(QStringLiteral("가나다라마바사아자차카타")),
              QStringLiteral("'가나다라마바사아자차카타'"));
    // Nineteen whose twelfth is a space: the cut loses the space before the ellipsis.
    EXPECT_EQ(part(QStringLiteral("가나다라마바사아자차카 타파하가나다라")),
              QStringLiteral("'가나다라마바사아자차카…'"));
    // Characters as the user sees them: a family emoji is one.
    const QString family = QStringLiteral("👨‍👩‍👧");
    EXPECT_EQ(part(family.repeated(12)), u'\'' + family.repeated(12) + u'\'');
    EXPECT_EQ(part(family.repeated(13)), u'\'' + family.repeated(12) + QStringLiteral("…'"));
    // A line break at the cut is kept: only spaces are trimmed.
    EXPECT_EQ(part(QStringLiteral("가나다라마바사아자차카\n타파하")),
              QStringLiteral("'가나다라마바사아자차카\n…'"));
}

TEST(DayTexts, MovedDay) {
    const Calendar seoul = testsupport::seoulSundayFirst();
    // 14 March 2025 is a Friday; 15:00 UTC is already 15 March in Seoul.
    const QDateTime friday(QDate(2025, 3, 14), QTime(3, 0), Qt::UTC);
    const QDateTime reference(QDate(2025, 1, 1), QTime(3, 0), Qt::UTC);
    EXPECT_EQ(movedDayText(friday, reference, seoul), QStringLiteral("3월 14일"));
    EXPECT_EQ(movedDayText(QDateTime(QDate(2026, 12, 31), QTime(15, 0), Qt::UTC), reference, seoul),
              QStringLiteral("2027년 1월 1일"));
}

struct OriginCase {
    const char* name;
    QRectF anchor;
    QRectF container;
    QSizeF card;
    QPointF expected;
};

TEST(ConfirmCardOrigin, PlacesTheCardBesideTheAnchorInsideTheContainer) {
    const QRectF container(0, 0, 400, 300);
    const std::vector<OriginCase> cases{
        {"right", {100, 50, 40, 20}, container, {120, 80}, {148, 50}},
        {"left", {300, 50, 40, 20}, container, {120, 80}, {172, 50}},
        // Room on neither side: against the container's right edge…
        {"neitherRight", {250, 50, 100, 20}, container, {260, 80}, {140, 50}},
        // …or against the anchor's left edge when that lies further left.
        {"neitherAnchor", {20, 50, 360, 20}, container, {300, 80}, {20, 50}},
        // Too tall below the anchor's top: moved up.
        {"up", {100, 250, 40, 20}, container, {120, 80}, {148, 220}},
        // Taller than the container: never above its top.
        {"top", {100, 250, 40, 20}, container, {120, 400}, {148, 0}},
    };
    for (const OriginCase& c : cases) {
        EXPECT_EQ(confirmCardOrigin(c.anchor, c.container, c.card.width(), c.card.height()),
                  c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace velmoran
