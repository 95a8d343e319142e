// The shown form of a search answer: header fragments, notices and dated rows, the first
// selected row and the lines a model summary is written from; and the Korean texts that word
// the answer's days, ranges, times and free slots. All pure; the clock style is read where a
// text is made, unless given.
//
//     SearchPresentation::dateText(4 March 2026, calendar, 2026, true)   // "3월 4일(수)"
//     SearchPresentation::dateHeader(2 January 2027, calendar, 2026)     // "2027년 1월 2일 토요일"
//     SearchPresentation::slotTimeText(14:00, 00:00 the next day, false) // "오후 2:00 – 자정"
//     SearchPresentation::keywordsText({"팀", "회의", "준비"})            // "'팀 회의 준비'"
#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/CalendarColors.h"
#include "foundation/TimeStyle.h"
#include "input/SearchAnswer.h"
#include "input/SearchQuery.h"

namespace velmoran {

struct SearchPresentation {
    // One piece of the header line; the view sets the emphasised ones apart.
    struct Fragment {
        QString text;
        bool emphasized = false;
        bool operator==(const Fragment&) const = default;
    };
    struct EventRow {
        QString id;  // unique within one presentation
        CalendarEvent event;
        QString time;
        QString title;                  // "제목 없음" for an untitled event
        std::optional<QString> period;  // the days of a multi-day all-day event
        QString calendarName;           // empty when the calendar is not known
        std::optional<CalendarColors::RGB> color;
        bool operator==(const EventRow&) const = default;
    };
    struct FreeRow {
        QString id;
        SearchAnswer::FreeSlot slot;
        QString time;
        QString length;
        bool operator==(const FreeRow&) const = default;
    };
    struct DateHeader {
        QString text;
        bool operator==(const DateHeader&) const = default;
    };
    struct Subheader {
        QString text;
        bool operator==(const Subheader&) const = default;
    };
    // A day without a free slot long enough.
    struct NoFree {
        QString text;
        bool operator==(const NoFree&) const = default;
    };
    // Only event and free rows can be selected.
    using Item = std::variant<DateHeader, Subheader, EventRow, FreeRow, NoFree>;

    // What a calendar named by the question adds to the header.
    struct CalendarFragment {
        QString text;
        QString name;
        bool several = false;  // a tag that matched several calendars' titles
        int matches = 0;       // how many, when several
        bool operator==(const CalendarFragment&) const = default;
    };

    SearchQuery::Kind kind = SearchQuery::Kind::events;
    std::vector<Fragment> fixed;
    QStringList notices;
    std::vector<Item> items;
    std::optional<QString> emptyMessage;      // shown in place of an empty list
    std::optional<QString> initialSelection;  // the row selected first
    bool callsSummary = false;
    QStringList summaryLines;

    bool operator==(const SearchPresentation&) const = default;

    // The presentation of an answer, with the user's calendars, the calendar all dates are read
    // in, the current instant (its year is left out of dates) and the hidden calendars.
    [[nodiscard]] static SearchPresentation make(const SearchAnswer& answer,
                                                 const std::vector<CalendarInfo>& calendars,
                                                 const Calendar& calendar, const QDateTime& now,
                                                 const QSet<QString>& hiddenCalendarIDs,
                                                 bool uses24Hour = uses24HourClock());

    // The texts of the header fragments joined by " · ".
    [[nodiscard]] QString headline() const;
    // The id of an event or free row; null for the other items.
    [[nodiscard]] static const QString* rowID(const Item& item);
    // The ids of the event and free rows, in list order.
    [[nodiscard]] QStringList rowIDs() const;
    // Whether a row of the answer carries `id`; a selection check that builds no list.
    [[nodiscard]] bool hasRow(const QString& id) const;

    // ---- the calendars ----

    // Calendar id → title, with " · " and the account's title where two or more calendars
    // share the title and the account has one. A later calendar of the same id wins.
    [[nodiscard]] static QHash<QString, QString> calendarNames(
        const std::vector<CalendarInfo>& calendars);
    // Calendar id → colour; the first calendar of an id wins.
    [[nodiscard]] static QHash<QString, CalendarColors::RGB> calendarColors(
        const std::vector<CalendarInfo>& calendars);
    [[nodiscard]] static std::optional<CalendarFragment> calendarFragment(
        const SearchQuery& query, const std::vector<CalendarInfo>& calendars);

    // ---- the texts ----

    // "3월 4일(수)"; "4일(수)" without the month; "2027년 1월 2일(토)" in another year.
    [[nodiscard]] static QString dateText(const QDateTime& date, const Calendar& calendar,
                                          int currentYear, bool showMonth);
    // "3월 4일 수요일"; "2027년 1월 2일 토요일".
    [[nodiscard]] static QString dateHeader(const QDateTime& date, const Calendar& calendar,
                                            int currentYear);
    // "3월", "3월 2일(월) – 8일(일)", "12월 28일(월) – 2027년 1월 3일(일)".
    [[nodiscard]] static QString rangeText(const SearchQuery& query, const Calendar& calendar,
                                           int currentYear);
    // "종일"; "09:00 – 10:30"; "오전 9:00 – 10:30", "오전 11:00 – 오후 1:00".
    [[nodiscard]] static QString eventTimeText(const CalendarEvent& event, const Calendar& calendar,
                                               bool uses24Hour = uses24HourClock());
    // "3월 4일 – 6일" for an all-day event over several days; none otherwise.
    [[nodiscard]] static std::optional<QString> periodText(const CalendarEvent& event,
                                                           const Calendar& calendar);
    // "14:00 – 24:00"; "오후 2:00 – 자정", and "종일" for a whole day.
    [[nodiscard]] static QString slotTimeText(const WallTime& start, const WallTime& end,
                                              bool uses24Hour = uses24HourClock());
    // "3시간 30분"; a whole day is "하루 종일" with the 24-hour clock and "" without.
    [[nodiscard]] static QString slotLengthText(const WallTime& start, const WallTime& end,
                                                bool uses24Hour = uses24HourClock());
    // The keywords quoted, cut at 12 characters: "'팀 회의 준비'"; none without words.
    [[nodiscard]] static std::optional<QString> keywordsText(const QStringList& keywords);

    // ---- the summary ----

    // "- 3월 4일(수) 09:00–10:00 · 병원 · 개인" for each of the first 20 events, then
    // "- 외 5개" for the rest; times always on the 24-hour clock.
    [[nodiscard]] static QStringList eventSummaryLines(const std::vector<CalendarEvent>& events,
                                                       const QHash<QString, QString>& plainTitles,
                                                       const Calendar& calendar, int currentYear);
    // The question, the header line and the event lines, as the model reads them.
    [[nodiscard]] static QString summaryPrompt(const QString& question, const QString& headline,
                                               const QStringList& lines);

    // ---- the parts the layouts share ----

    // `first`'s date text with the month, and when `last` is another day, " – " and its date
    // text, with the month where the year or the month changes.
    [[nodiscard]] static QString daySpanText(const QDateTime& first, const QDateTime& last,
                                             const Calendar& calendar, int currentYear);
    // An answer's event as a row.
    [[nodiscard]] static EventRow eventRow(const QString& id, const CalendarEvent& event,
                                           const Calendar& calendar,
                                           const QHash<QString, QString>& names,
                                           const QHash<QString, CalendarColors::RGB>& colors,
                                           bool uses24Hour);
    // A free-time answer laid out.
    [[nodiscard]] static SearchPresentation freeTime(
        const SearchAnswer& answer, const SearchAnswer::FreeTime& body, const Calendar& calendar,
        int currentYear, const QHash<QString, QString>& names,
        const QHash<QString, CalendarColors::RGB>& colors, bool uses24Hour);
};

}  // namespace velmoran
