/*
 * Holds the rules and texts around moving an event, as functions without state of their own.
 * moveBlockReason() decides before a drag whether it may begin, choices() lists what a dropped
 * move offers, and the two message functions turn a write's result into banner text. The last two
 * functions word a date and place the confirmation card.
 */
#include "writing/MoveConfirm.h"

#include <algorithm>

#include "calendar/EventTexts.h"
#include "foundation/Graphemes.h"

namespace velmoran {
namespace {

constexpr qsizetype titleLimit = 12;
constexpr double cardGap = 8;

// The quoted title is followed by a fixed noun, so the particle the callers append (이, 은 or 을)
// fits that noun whatever the title ends in.
QString titlePart(const QString& title) {
    return u'\'' + cutTitle(title, titleLimit) + QStringLiteral("' 일정");
}

const QString& unauthorizedMessage() {
    static const QString text = QStringLiteral("캘린더 전체 접근이 꺼져 있어 저장하지 못했어요.");
    return text;
}

}  // namespace

std::vector<MoveConfirm::Choice> MoveConfirm::choices(const Kind& kind, bool futureBlocked) {
    // Moving an event that does not recur involves no series, so `futureBlocked` plays no part
    // here.
    if (std::holds_alternative<Kind::Attendees>(kind.value)) return {Choice::move, Choice::cancel};
    if (futureBlocked) return {Choice::thisEvent, Choice::cancel};
    return {Choice::thisEvent, Choice::futureEvents, Choice::cancel};
}

std::optional<QString> MoveConfirm::moveFailureMessage(const WriteResult& result,
                                                       const QString& title) {
    switch (result.kind()) {
        case WriteResult::Kind::saved:
            return std::nullopt;
        case WriteResult::Kind::notFound:
            return titlePart(title) + QStringLiteral("이 다른 곳에서 지워져 옮기지 못했어요.");
        case WriteResult::Kind::changedElsewhere:
            return titlePart(title) + QStringLiteral("이 다른 곳에서 바뀌어 옮기지 않았어요.");
        case WriteResult::Kind::readOnly:
            return titlePart(title) +
                   QStringLiteral("은 바꿀 수 없는 캘린더에 있어 옮기지 못했어요.");
        case WriteResult::Kind::noWritableCalendar:
            return QStringLiteral("일정을 추가할 수 있는 캘린더가 없어요.");
        case WriteResult::Kind::unauthorized:
            return unauthorizedMessage();
        case WriteResult::Kind::failed:
            // A stated reason comes first and is followed by a sentence saying that nothing was
            // moved; the text appended starts with the space between the two. Without a reason the
            // general message below is used.
            if (std::optional<QString> reason = result.refusalReason()) {
                return *reason + QStringLiteral(" 옮기지 않았어요.");
            }
            break;
    }
    return titlePart(title) + QStringLiteral("을 옮기지 못했어요. 잠시 뒤 다시 시도해 주세요.");
}

std::optional<QString> MoveConfirm::deleteFailureMessage(const WriteResult& result,
                                                         const QString& title) {
    switch (result.kind()) {
        case WriteResult::Kind::saved:
            return std::nullopt;
        case WriteResult::Kind::unauthorized:
            return unauthorizedMessage();
        case WriteResult::Kind::readOnly:
            return titlePart(title) +
                   QStringLiteral("은 바꿀 수 없는 캘린더에 있어 지우지 못했어요.");
        // Unlike for a move, an event that is gone or was changed elsewhere has no text of its own
        // here and gets the refusal reason or the general message.
        default:
            if (std::optional<QString> reason = result.refusalReason()) {
                return *reason + QStringLiteral(" 지우지 않았어요.");
            }
            break;
    }
    return titlePart(title) + QStringLiteral("을 지우지 못했어요. 잠시 뒤 다시 시도해 주세요.");
}

int moveBlockReason(const CalendarEvent& event, const std::vector<CalendarInfo>& calendars,
                    const QSet<QString>& savingKeys) {
    // Tested before the calendar lookup, so an event being written reports 2 even if its calendar
    // is missing from the list.
    if (savingKeys.contains(eventKey(event))) return 2;
    const auto calendar =
        std::find_if(calendars.cbegin(), calendars.cend(),
                     [&](const CalendarInfo& c) { return c.id == event.calendarID; });
    // A calendar that is not in the list counts as read-only, because nothing shows that it can be
    // written to.
    if (calendar == calendars.cend() || calendar->isReadOnly) return 1;
    // An organizer may move an event with attendees; drop() then asks for confirmation.
    if (event.hasAttendees && !event.isOrganizer) return 3;
    return 0;
}

QString movedDayText(const QDateTime& date, const QDateTime& reference, const Calendar& calendar) {
    const QDate day = calendar.date(date);
    const QString text = QStringLiteral("%1월 %2일").arg(day.month()).arg(day.day());
    // Both years are read in the given calendar, so an instant near New Year is judged by its
    // local date.
    if (day.year() == calendar.date(reference).year()) return text;
    return QStringLiteral("%1년 ").arg(day.year()) + text;
}

QPointF confirmCardOrigin(const QRectF& anchor, const QRectF& container, double width,
                          double height) {
    double x = 0;
    // With a container from 0 to 700, an anchor from 300 to 500 and a card 200 wide, the right
    // side needs 500 + 8 + 200 = 708 and does not fit. The left side gives 300 - 8 - 200 = 92,
    // which does.
    if (anchor.right() + cardGap + width <= container.right()) {
        x = anchor.right() + cardGap;
    } else if (anchor.left() - cardGap - width >= container.left()) {
        x = anchor.left() - cardGap - width;
    } else {
        // The right edge has the last word: a card wider than the container sticks out on the
        // left.
        x = std::min(container.right() - width, std::max(anchor.left(), container.left()));
    }
    // The top has the last word here, so a card taller than the container sticks out at the
    // bottom. In a container from 0 to 400, a card 150 high with its anchor at 300 moves up to
    // 250.
    const double y = std::max(container.top(), std::min(anchor.top(), container.bottom() - height));
    return {x, y};
}

}  // namespace velmoran
