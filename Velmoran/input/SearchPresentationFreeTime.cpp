// The presentation of a free-time answer: the range and result fragments, its notices, and a
// section per day with events that do not block time, overlaps, free slots and no-free lines.
#include <algorithm>

#include "detail/TimePieces.h"
#include "foundation/WallTime.h"
#include "input/SearchPresentation.h"

namespace velmoran {
namespace {

// A minimum up to this long is the default one: the header names no length for it.
constexpr int defaultMinimumMinutes = 30;

// What the question asks, worked out once for every day.
struct Question {
    SearchQuery::MinuteWindow window;
    int minimum = defaultMinimumMinutes;
    bool windowQuestion = false;  // a yes-or-no question about one stretch of the day
    qsizetype total = 0;          // free slots over all days
    bool anyOverlap = false;

    [[nodiscard]] bool wholeDay() const { return window.start == 0 && window.end >= minutesPerDay; }
    // "30분" for the default minimum, else its length text.
    [[nodiscard]] QString minimumText() const {
        return minimum <= defaultMinimumMinutes ? QStringLiteral("30분") : durationText(minimum);
    }
};

Question question(const SearchQuery& query, const SearchAnswer::FreeTime& body) {
    Question q;
    q.window = query.freeWindow.value_or(SearchQuery::MinuteWindow{0, minutesPerDay});
    q.minimum = query.freeMinMinutes.value_or(defaultMinimumMinutes);
    // A part of the day becomes a yes-or-no question once the wanted length fills it. From 14:00
    // to 15:00 is 840 to 900, so a minimum of 60 asks whether that hour is free, while the default
    // 30 leaves room for slots to be listed.
    q.windowQuestion = !q.wholeDay() && q.minimum >= q.window.end - q.window.start;
    for (const SearchAnswer::FreeDay& day : body.days) {
        q.total += static_cast<qsizetype>(day.freeSlots.size());
        // Overlaps with hidden calendars count as well, so a window taken only by a hidden event
        // is not reported as free.
        if (!day.overlapping.empty() || day.hiddenOverlap > 0) q.anyOverlap = true;
    }
    return q;
}

QStringList freeTimeNotices(const SearchQuery& query, const SearchAnswer::FreeTime& body,
                            const Calendar& calendar, int currentYear) {
    QStringList out;
    // The empty check must come first, as back() on an empty vector is undefined. The notice names
    // the last day in the body, not the end of the query's range.
    if (body.truncated && !body.days.empty()) {
        out.append(QStringLiteral("빈 시간은 ") +
                   SearchPresentation::dateText(body.days.back().day, calendar, currentYear, true) +
                   QStringLiteral("까지 62일만 찾았어요."));
    }
    if (query.calendarTag) {
        out.append(QStringLiteral("빈 시간은 모든 캘린더로 계산해 '#") + *query.calendarTag +
                   QStringLiteral("' 해시태그는 쓰지 않았어요."));
    }
    return out;
}

QString rangeFragment(const SearchQuery& query, const SearchAnswer::FreeTime& body,
                      const Question& q, const Calendar& calendar, int currentYear,
                      bool uses24Hour) {
    // The span comes from the days in the body, so a truncated answer shows the days it holds; the
    // query's own range is used only when there are none.
    QString text = body.days.empty()
                       ? SearchPresentation::rangeText(query, calendar, currentYear)
                       : SearchPresentation::daySpanText(
                             body.days.front().day, body.days.back().day, calendar, currentYear);
    if (!q.wholeDay())
        text += u' ' + formatMinuteRangeText(q.window.start, q.window.end, uses24Hour);
    return text;
}

QString resultFragment(const Question& q) {
    // A window question gets a yes or no in place of a number. One overlap on any day, or no slot
    // at all, makes the answer "일정 있음".
    if (q.windowQuestion) {
        return q.total > 0 && !q.anyOverlap ? QStringLiteral("비어 있음")
                                            : QStringLiteral("일정 있음");
    }
    const QString length = q.minimum > defaultMinimumMinutes
                               ? durationText(q.minimum) + QStringLiteral(" 이상 ")
                               : QString();
    const QString count = q.total > 0
                              ? QStringLiteral("빈 시간 ") + QString::number(q.total) + u'곳'
                              : QStringLiteral("빈 시간 없음");
    return length + count;
}

QString dayKey(const WallTime& day) {
    // Padded to fixed widths, 4 March 2026 gives "2026-03-04". The key goes into the row ids so
    // that one event listed on two days gets two different ids. The casts match %lld whatever
    // integer type WallTime uses.
    return QString::asprintf("%04lld-%02lld-%02lld", static_cast<long long>(day.year),
                             static_cast<long long>(day.month), static_cast<long long>(day.day));
}

// The rows of one day; the ids of its overlap rows and first free row are kept for the
// selection.
struct DaySection {
    std::vector<SearchPresentation::Item> items;
    std::optional<QString> firstOverlapID;
};

// Carries what the section of a day needs. It holds references, so the Question, the calendar and
// both maps must outlive it; freeTime() keeps it as a local that ends with the call.
struct Layout {
    const Question& q;
    const Calendar& calendar;
    int currentYear;
    const QHash<QString, QString>& names;
    const QHash<QString, CalendarColors::RGB>& colors;
    bool uses24Hour;
    bool severalDays;

    [[nodiscard]] SearchPresentation::Item eventItem(const QString& key,
                                                     const CalendarEvent& event) const {
        return SearchPresentation::eventRow(key + u'/' + event.id, event, calendar, names, colors,
                                            uses24Hour);
    }

    [[nodiscard]] DaySection section(const SearchAnswer::FreeDay& day) const {
        const QString key = dayKey(day.dayWall);
        const bool overlapRows = q.windowQuestion && !day.overlapping.empty();
        // The line for a day without slots appears only when another day has some. If no day has
        // any, a window question is answered in the header and other questions get emptyMessage,
        // so a line per day would repeat it.
        const bool noFree = severalDays && day.freeSlots.empty() && q.total > 0;
        // Hidden overlaps are mentioned only when the day has no visible overlap to list, so a day
        // shows overlap rows or this note, never both.
        const bool hiddenNote = q.windowQuestion && !overlapRows && day.hiddenOverlap > 0;
        DaySection out;
        // This has to test everything the code below can add, or a day could lose its rows or show
        // a bare date. A new kind of line needs its own condition here.
        if (day.shown.empty() && !overlapRows && day.freeSlots.empty() && !noFree && !hiddenNote)
            return out;
        out.items.emplace_back(SearchPresentation::DateHeader{
            SearchPresentation::dateHeader(day.day, calendar, currentYear)});
        if (!day.shown.empty()) {
            out.items.emplace_back(
                SearchPresentation::Subheader{QStringLiteral("시간을 막지 않는 일정")});
            for (const CalendarEvent& event : day.shown) out.items.push_back(eventItem(key, event));
        }
        if (overlapRows) {
            out.items.emplace_back(SearchPresentation::Subheader{QStringLiteral("겹치는 일정")});
            // Must be built just as eventItem() builds the id, or the first selection would name
            // no row.
            out.firstOverlapID = key + u'/' + day.overlapping.front().id;
            for (const CalendarEvent& event : day.overlapping)
                out.items.push_back(eventItem(key, event));
        } else if (hiddenNote) {
            out.items.emplace_back(
                SearchPresentation::Subheader{QStringLiteral("꺼 둔 캘린더의 일정과 겹쳐요.")});
        }
        // The index keeps ids apart within the day: the second slot of 4 March 2026 is
        // "free-2026-03-04-1". The prefix keeps them apart from event rows, whose ids start with
        // the day itself.
        for (std::size_t i = 0; i < day.freeSlots.size(); ++i) {
            const SearchAnswer::FreeSlot& slot = day.freeSlots[i];
            out.items.emplace_back(SearchPresentation::FreeRow{
                QStringLiteral("free-") + key + u'-' + QString::number(i), slot,
                SearchPresentation::slotTimeText(slot.startWall, slot.endWall, uses24Hour),
                SearchPresentation::slotLengthText(slot.startWall, slot.endWall, uses24Hour)});
        }
        if (noFree) {
            out.items.emplace_back(
                SearchPresentation::NoFree{q.minimumText() + QStringLiteral(" 이상 빈 시간 없음")});
        }
        return out;
    }
};

std::optional<QString> firstRowID(const std::vector<SearchPresentation::Item>& items,
                                  bool freeOnly) {
    for (const SearchPresentation::Item& item : items) {
        // A free row qualifies in both modes, an event row only when `freeOnly` is false; the
        // first match in list order is returned.
        if (const auto* row = std::get_if<SearchPresentation::FreeRow>(&item)) return row->id;
        if (const auto* row = std::get_if<SearchPresentation::EventRow>(&item); row && !freeOnly)
            return row->id;
    }
    return std::nullopt;
}

std::optional<QString> firstSelection(const SearchAnswer::FreeTime& body, const Question& q,
                                      const std::optional<QString>& firstOverlapID,
                                      const std::vector<SearchPresentation::Item>& items) {
    // Only a window question looks at overlaps. A visible one is selected first, even when another
    // day has free slots; with neither visible nor hidden overlaps the ordinary choice below
    // applies.
    if (q.windowQuestion && !body.days.empty()) {
        const auto overlaps = [](const SearchAnswer::FreeDay& day) {
            return !day.overlapping.empty();
        };
        const auto hidden = [](const SearchAnswer::FreeDay& day) { return day.hiddenOverlap > 0; };
        const bool anyOverlapping = std::any_of(body.days.cbegin(), body.days.cend(), overlaps);
        // Only hidden calendars are in the way: nothing shown can be selected for it.
        if (!anyOverlapping && std::any_of(body.days.cbegin(), body.days.cend(), hidden))
            return std::nullopt;
        if (firstOverlapID) return firstOverlapID;
    }
    // Two passes are needed because events that do not block time come before the free slots of
    // their day; a single pass would select such an event although a free slot follows.
    if (auto free = firstRowID(items, true)) return free;
    return firstRowID(items, false);
}

}  // namespace

SearchPresentation SearchPresentation::freeTime(const SearchAnswer& answer,
                                                const SearchAnswer::FreeTime& body,
                                                const Calendar& calendar, int currentYear,
                                                const QHash<QString, QString>& names,
                                                const QHash<QString, CalendarColors::RGB>& colors,
                                                bool uses24Hour) {
    const SearchQuery& query = answer.query;
    const Question q = question(query, body);
    SearchPresentation out;
    out.kind = SearchQuery::Kind::freeTime;
    out.notices = freeTimeNotices(query, body, calendar, currentYear);
    out.fixed = {{rangeFragment(query, body, q, calendar, currentYear, uses24Hour), false},
                 {resultFragment(q), false}};

    const Layout layout{q, calendar, currentYear, names, colors, uses24Hour, body.days.size() > 1};
    std::optional<QString> firstOverlapID;
    for (const SearchAnswer::FreeDay& day : body.days) {
        DaySection section = layout.section(day);
        if (!firstOverlapID) firstOverlapID = section.firstOverlapID;
        std::move(section.items.begin(), section.items.end(), std::back_inserter(out.items));
    }
    // A window question skips this, as its header fragment already says whether the time is free.
    if (q.total == 0 && !q.windowQuestion) {
        out.emptyMessage = QStringLiteral("이 기간에는 ") + q.minimumText() +
                           QStringLiteral(" 이상 빈 시간이 없어요.");
    }
    out.initialSelection = firstSelection(body, q, firstOverlapID, out.items);
    return out;
}

}  // namespace velmoran
