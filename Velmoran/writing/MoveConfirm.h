// Why an event may not be moved, what a dropped move asks the user, the failure texts of
// moves and deletes, the day text of a finished move and the placement of the month view's
// move card.
//
//     moveBlockReason(invitation, calendars, {})              // 3
//     MoveConfirm::moveFailureMessage(WriteResult::Kind::readOnly, "주간 회의")
//         // "'주간 회의' 일정은 바꿀 수 없는 캘린더에 있어 옮기지 못했어요."
#pragma once

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/WriteResult.h"

namespace velmoran {

struct MoveConfirm {
    // Why a dropped move must be confirmed.
    struct Kind {
        struct Recurring {
            bool withAttendees = false;
            bool operator==(const Recurring&) const = default;
        };
        struct Attendees {
            bool operator==(const Attendees&) const = default;
        };
        static Kind recurring(bool withAttendees) { return {Recurring{withAttendees}}; }
        static Kind attendees() { return {Attendees{}}; }

        std::variant<Recurring, Attendees> value = Attendees{};
        bool operator==(const Kind&) const = default;
    };

    // The answer on the confirmation card.
    enum class Choice {
        thisEvent,     // this occurrence only
        futureEvents,  // this occurrence and the following ones
        move,          // no span to choose: this occurrence
        cancel,
    };

    // The card's answers in display order: this occurrence, the following ones (unless
    // blocked) and cancel for a recurring event; move and cancel for one with attendees.
    static std::vector<Choice> choices(const Kind& kind, bool futureBlocked);

    // The banner text of a failed move or delete; none for `saved`.
    static std::optional<QString> moveFailureMessage(const WriteResult& result,
                                                     const QString& title);
    static std::optional<QString> deleteFailureMessage(const WriteResult& result,
                                                       const QString& title);
};

// 0: the event may be moved; 1: its calendar is read-only or unknown; 2: a move of it is being
// written (its key is among `savingKeys`); 3: the user was invited to it. Checked 2, 1, 3.
int moveBlockReason(const CalendarEvent& event, const std::vector<CalendarInfo>& calendars,
                    const QSet<QString>& savingKeys);

// "3월 14일"; "2027년 1월 2일" when the year is not the reference's.
QString movedDayText(const QDateTime& date, const QDateTime& reference, const Calendar& calendar);

// The card's top-left: 8 points right of the anchor, else 8 left of it, else against the
// container's right edge (or the anchor's left, further left); level with the anchor's top,
// moved up to stay inside the container but never above its top.
QPointF confirmCardOrigin(const QRectF& anchor, const QRectF& container, double width,
                          double height);

}  // namespace velmoran
