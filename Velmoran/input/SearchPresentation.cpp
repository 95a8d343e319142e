// The presentation of an events or count answer, the calendar maps every answer uses, and
// what is read off a presentation.
#include "input/SearchPresentation.h"

#include <algorithm>

namespace velmoran {
namespace {

const QString fragmentSeparator = QStringLiteral(" · ");

QString countText(qsizetype n) { return QString::number(n) + u'개'; }

// The result fragment of an events or count answer.
SearchPresentation::Fragment resultFragment(bool counts, const std::optional<QString>& keywords,
                                            qsizetype n) {
    // A count answer puts the keywords and the number in one emphasised fragment, so make() does
    // not add the keywords on their own as well. Three hits for 병원 read "'병원' 일정 3개".
    if (counts) {
        const QString what =
            keywords ? *keywords + QStringLiteral(" 일정") : QStringLiteral("일정");
        return {what + u' ' + countText(n), true};
    }
    return {n > 0 ? QStringLiteral("일정 ") + countText(n) : QStringLiteral("일정 없음"), false};
}

QString emptyMessageText(const std::optional<QString>& keywords,
                         const std::optional<SearchPresentation::CalendarFragment>& fragment) {
    // Keywords come before the calendar, so a question with both gets the keyword text and the
    // calendar goes unmentioned. `keywords` arrives already quoted by keywordsText(), while the
    // calendar name is quoted here.
    if (keywords)
        return QStringLiteral("제목에 ") + *keywords + QStringLiteral(" 낱말이 든 일정이 없어요.");
    if (fragment)
        return u'\'' + fragment->name + QStringLiteral("' 캘린더에 이 기간 일정이 없어요.");
    return QStringLiteral("이 기간에는 일정이 없어요.");
}

QStringList calendarNotices(const SearchQuery& query,
                            const std::optional<SearchPresentation::CalendarFragment>& fragment,
                            const QSet<QString>& hiddenCalendarIDs) {
    QStringList notices;
    if (fragment && fragment->several) {
        notices.append(QStringLiteral("이름이 같은 캘린더 ") + countText(fragment->matches) +
                       QStringLiteral("를 모두 찾았어요."));
    }
    // Only a calendar the query holds by id is checked; a tag that matched several titles gives no
    // notice about hidden ones.
    if (query.calendar && hiddenCalendarIDs.contains(query.calendar->id)) {
        notices.append(QStringLiteral("꺼 둔 캘린더의 일정이에요."));
    }
    return notices;
}

// Calendar id → title; the first calendar of an id wins.
QHash<QString, QString> plainTitles(const std::vector<CalendarInfo>& calendars) {
    QHash<QString, QString> titles;
    for (const CalendarInfo& info : calendars) {
        if (!titles.contains(info.id)) titles.insert(info.id, info.title);
    }
    return titles;
}

}  // namespace

QHash<QString, QString> SearchPresentation::calendarNames(
    const std::vector<CalendarInfo>& calendars) {
    // Titles are counted over the whole list first, since a calendar can share its title with one
    // that comes later.
    QHash<QString, int> titleCounts;
    for (const CalendarInfo& info : calendars) ++titleCounts[info.title];
    QHash<QString, QString> names;
    for (const CalendarInfo& info : calendars) {
        const bool shared = titleCounts.value(info.title) >= 2 && !info.sourceTitle.isEmpty();
        names.insert(info.id,
                     shared ? info.title + fragmentSeparator + info.sourceTitle : info.title);
    }
    return names;
}

QHash<QString, CalendarColors::RGB> SearchPresentation::calendarColors(
    const std::vector<CalendarInfo>& calendars) {
    QHash<QString, CalendarColors::RGB> colors;
    for (const CalendarInfo& info : calendars) {
        if (!colors.contains(info.id)) colors.insert(info.id, info.color);
    }
    return colors;
}

std::optional<SearchPresentation::CalendarFragment> SearchPresentation::calendarFragment(
    const SearchQuery& query, const std::vector<CalendarInfo>& calendars) {
    if (query.calendar) {
        return CalendarFragment{query.calendar->name + QStringLiteral(" 캘린더"),
                                query.calendar->name, false, 0};
    }
    if (!query.calendarTag) return std::nullopt;
    // Both sides are brought to NFC, since a Hangul syllable can be stored as one code point or as
    // separate jamo and QString compares code units. Without it two titles that look the same
    // could fail to match. The comparison is still case-sensitive.
    const QString tag = query.calendarTag->normalized(QString::NormalizationForm_C);
    int matches = 0;
    for (const CalendarInfo& info : calendars) {
        if (info.title.normalized(QString::NormalizationForm_C) == tag) ++matches;
    }
    // One match or none adds nothing to the header; two titles equal to the tag 팀 give "팀 캘린더 2개".
    if (matches < 2) return std::nullopt;
    return CalendarFragment{*query.calendarTag + QStringLiteral(" 캘린더 ") + countText(matches),
                            *query.calendarTag, true, matches};
}

SearchPresentation::EventRow SearchPresentation::eventRow(
    const QString& id, const CalendarEvent& event, const Calendar& calendar,
    const QHash<QString, QString>& names, const QHash<QString, CalendarColors::RGB>& colors,
    bool uses24Hour) {
    // The iterator tells an unknown calendar, which gets no colour, from a known one; value()
    // would hand back a default colour instead. For the name an empty string is enough.
    const auto color = colors.constFind(event.calendarID);
    return {id,
            event,
            eventTimeText(event, calendar, uses24Hour),
            event.title.isEmpty() ? QStringLiteral("제목 없음") : event.title,
            periodText(event, calendar),
            names.value(event.calendarID),
            color == colors.cend() ? std::nullopt : std::optional(*color)};
}

SearchPresentation SearchPresentation::make(const SearchAnswer& answer,
                                            const std::vector<CalendarInfo>& calendars,
                                            const Calendar& calendar, const QDateTime& now,
                                            const QSet<QString>& hiddenCalendarIDs,
                                            bool uses24Hour) {
    // The year is read through the calendar, as in the date texts, so both sides of their year
    // comparison use the same day boundaries.
    const int currentYear = calendar.date(now).year();
    const QHash<QString, QString> names = calendarNames(calendars);
    const QHash<QString, CalendarColors::RGB> colors = calendarColors(calendars);
    // Free time returns here, which leaves Count and Events for the code below; std::get there
    // would throw on any other alternative.
    if (const auto* free = std::get_if<SearchAnswer::FreeTime>(&answer.body)) {
        return freeTime(answer, *free, calendar, currentYear, names, colors, uses24Hour);
    }

    const SearchQuery& query = answer.query;
    const auto* counted = std::get_if<SearchAnswer::Count>(&answer.body);
    // An Events body is still worded as a count when the query asks for one, so the body's type
    // alone does not decide the header.
    const bool counts = counted || query.kind == SearchQuery::Kind::count;
    // Both branches are lvalues, so `hits` refers into `answer` without a copy and previousDay can
    // point into it during the loop.
    const std::vector<SearchAnswer::Hit>& hits =
        counted ? counted->hits : std::get<SearchAnswer::Events>(answer.body).hits;
    const auto n = static_cast<qsizetype>(hits.size());
    const std::optional<CalendarFragment> fragment = calendarFragment(query, calendars);
    const std::optional<QString> keywords = keywordsText(query.keywords);

    SearchPresentation out;
    out.kind = counts ? SearchQuery::Kind::count : SearchQuery::Kind::events;
    // headline() keeps this order: calendar, keywords, range, result. An events answer for 병원 over
    // March of the current year reads "'병원' · 3월 · 일정 2개".
    if (fragment) out.fixed.push_back({fragment->text, false});
    if (!counts && keywords) out.fixed.push_back({*keywords, false});
    out.fixed.push_back({rangeText(query, calendar, currentYear), false});
    out.fixed.push_back(resultFragment(counts, keywords, n));
    out.notices = calendarNotices(query, fragment, hiddenCalendarIDs);

    std::vector<CalendarEvent> events;
    events.reserve(hits.size());
    out.items.reserve(hits.size() * 2);
    const QDateTime* previousDay = nullptr;
    for (const SearchAnswer::Hit& hit : hits) {
        // A header is added when the day differs from that of the hit before, so the hits must
        // come grouped by day. Days 4, 4, 5 give two headers, while 4, 5, 4 would give three.
        if (!previousDay || hit.displayDay != *previousDay) {
            out.items.emplace_back(DateHeader{dateHeader(hit.displayDay, calendar, currentYear)});
        }
        previousDay = &hit.displayDay;
        out.items.emplace_back(
            eventRow(hit.event.id, hit.event, calendar, names, colors, uses24Hour));
        events.push_back(hit.event);
    }
    if (n == 0) out.emptyMessage = emptyMessageText(keywords, fragment);
    // Read once the rows are in place. Date headers carry no id, so the first event row is
    // selected, and nothing is when there are no hits.
    const QStringList ids = out.rowIDs();
    if (!ids.isEmpty()) out.initialSelection = ids.front();
    out.callsSummary = n > 0;
    if (n > 0) {
        out.summaryLines = eventSummaryLines(events, plainTitles(calendars), calendar, currentYear);
    }
    return out;
}

QString SearchPresentation::headline() const {
    QStringList texts;
    for (const Fragment& fragment : fixed) texts.append(fragment.text);
    return texts.join(fragmentSeparator);
}

const QString* SearchPresentation::rowID(const Item& item) {
    // The pointer refers to the id inside `item`, so it is valid only while that item lives and is
    // not moved or replaced.
    if (const auto* row = std::get_if<EventRow>(&item)) return &row->id;
    if (const auto* row = std::get_if<FreeRow>(&item)) return &row->id;
    return nullptr;
}

QStringList SearchPresentation::rowIDs() const {
    QStringList ids;
    for (const Item& item : items) {
        if (const QString* id = rowID(item)) ids.append(*id);
    }
    return ids;
}

bool SearchPresentation::hasRow(const QString& id) const {
    return std::any_of(items.begin(), items.end(), [&](const Item& item) {
        const QString* row = rowID(item);
        return row != nullptr && *row == id;
    });
}

}  // namespace velmoran
