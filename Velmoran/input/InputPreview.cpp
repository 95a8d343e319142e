/*
 * Turns one reading of the line into the preview card: rows to add an event, a search, a
 * permission box, or a card for text with neither event nor search. forReading() looks at the
 * calendar access first, then at the reading's intent, and hands an event to make(). There
 * collect() sorts the assumptions into notes filed by row and notices for the whole card, rows()
 * builds the rows from the event, and attachNotes() joins the notes to them by row kind. The
 * wording functions at the end supply the sentences.
 */
#include "input/InputPreview.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

#include "calendar/EventTexts.h"
#include "detail/TimePieces.h"
#include "foundation/BundleInfo.h"
#include "input/WriteHelpers.h"

namespace velmoran {
namespace {

using A = InputAssumption;
using Level = PreviewNote::Level;

bool contains(const std::vector<InputAssumption>& list, InputAssumption kind) {
    return std::find(list.cbegin(), list.cend(), kind) != list.cend();
}

// Everything one reading's notes are worded from.
struct NoteContext {
    // These are references, so the context must not outlive the arguments of make(), which builds
    // it as a local.
    const ParsedEvent& event;
    const std::vector<InputAssumption>& assumptions;
    const QString& text;
    CalendarAuthorization authorization;
    const Calendar& calendar;
    const QDateTime& now;
};

// Holds what the assumptions give until the rows exist: notes wait under their row kind, while
// notices keep the order of the assumptions.
struct Collected {
    std::map<PreviewRowKind, std::vector<PreviewNote>> notes;
    std::vector<PreviewNotice> notices;

    void note(PreviewRowKind row, Level level, QString text) {
        notes[row].push_back({level, std::move(text)});
    }
};

QString defaultDurationNote(const EventTimes& times) {
    // The length is measured from the event's own times and rounded below to whole minutes:
    // 3,600,000 ms gives 60.
    const double minutes = static_cast<double>(times.start.msecsTo(times.end)) / 60000.0;
    return QStringLiteral("길이를 말하지 않아 기본 ") +
           durationText(static_cast<int>(std::lround(minutes)));
}

// The core rolls a past date to tomorrow, to a later day of this year (next month) or into
// the next year; the note says which.
QString rolledForwardNote(const NoteContext& c) {
    // Tomorrow is tested before the year, because it can lie in the next one: on 31 December, a
    // start on 1 January is worded as tomorrow.
    if (daysBetween(c.now, c.event.times.start, c.calendar) == 1) {
        return QStringLiteral("이미 지나 내일로");
    }
    if (c.calendar.date(c.event.times.start).year() == c.calendar.date(c.now).year()) {
        return QStringLiteral("이미 지나 다음 달로");
    }
    return QStringLiteral("이미 지나 내년으로");
}

// The assumptions told by a notice under the preview rather than a note on a row.
std::optional<PreviewNotice> noticeOf(InputAssumption kind) {
    switch (kind) {
        case A::readOnlyCalendarTag:
            return PreviewNotice::readOnlyCalendarTag;
        case A::unsupportedAlarm:
            return PreviewNotice::unsupportedAlarm;
        case A::unsupportedRecurrence:
            return PreviewNotice::unsupportedRecurrence;
        case A::inputTruncated:
            return PreviewNotice::inputTruncated;
        default:
            return std::nullopt;
    }
}

// The notes whose words never change.
struct FixedNote {
    PreviewRowKind row;
    Level level;
    const char* text;  // UTF-8
};

// An empty result means that the words are not fixed, and collect() goes on to the notes that need
// the event or the line.
std::optional<FixedNote> fixedNoteOf(InputAssumption kind) {
    using R = PreviewRowKind;
    switch (kind) {
        case A::titleMissing:
            return FixedNote{R::title, Level::guess, "제목을 말하지 않음"};
        case A::dateMissing:
            return FixedNote{R::date, Level::guess, "날짜를 말하지 않아 오늘 종일"};
        case A::pastDateKept:
            return FixedNote{R::date, Level::warning, "이미 지난 날짜예요."};
        case A::sameWeekdayNextWeek:
            return FixedNote{R::date, Level::guess, "오늘과 같은 요일이라 다음 주로 봄"};
        case A::duplicateCalendarUnresolved:
            return FixedNote{R::calendar, Level::warning,
                             "이름이 같은 캘린더가 둘이에요. 골라 주세요."};
        case A::nonexistentTimeShifted:
            return FixedNote{R::time, Level::guess, "서머타임으로 없는 시간이라 뒤로 밂"};
        case A::ambiguousTimeFirstOccurrence:
            return FixedNote{R::time, Level::guess, "두 번 있는 시간이라 앞의 것으로 봄"};
        case A::vagueDate:
            return FixedNote{R::date, Level::guess, "막연한 날짜라 대표 날짜로 봄"};
        case A::weekdayMismatchIgnored:
            return FixedNote{R::date, Level::guess, "요일이 날짜와 맞지 않아 날짜대로 봄"};
        default:
            return std::nullopt;
    }
}

void collect(InputAssumption kind, const NoteContext& c, Collected& out) {
    using R = PreviewRowKind;
    // The first match wins: a notice, then a fixed note, then the switch below. A kind answered by
    // an earlier step never reaches a later one, so a case added to the switch has no effect if
    // noticeOf() or fixedNoteOf() already knows the kind.
    if (const std::optional<PreviewNotice> notice = noticeOf(kind)) {
        out.notices.push_back(*notice);
        return;
    }
    if (const std::optional<FixedNote> fixed = fixedNoteOf(kind)) {
        out.note(fixed->row, fixed->level, QString::fromUtf8(fixed->text));
        return;
    }
    switch (kind) {
        // meridiemFlippedPast gives no note of its own here; it only changes the words of this
        // one, and so counts only beside meridiemGuessed.
        case A::meridiemGuessed:
            out.note(
                R::time, Level::guess,
                InputPreview::meridiemNote(
                    c.event.times, contains(c.assumptions, A::meridiemFlippedPast), c.calendar));
            break;
        case A::defaultDuration:
            out.note(R::time, Level::info, defaultDurationNote(c.event.times));
            break;
        case A::unknownCalendarTag:
            // With write-only access the calendar row is a placeholder and make() adds a notice
            // that no calendar can be chosen, so a note about the tag is left out.
            if (c.authorization == CalendarAuthorization::writeOnly) break;
            out.note(R::calendar, Level::guess,
                     PreviewNoteText::unknownCalendarTag(c.event.calendarTag.value_or(QString())));
            break;
        case A::pastDateRolledForward:
            out.note(R::date, Level::guess, rolledForwardNote(c));
            break;
        case A::ambiguousWeek:
            // The value 2 stands for a week starting on Monday; every other value takes the Sunday
            // wording.
            out.note(R::date, Level::guess,
                     c.calendar.firstWeekday == 2 ? QStringLiteral("월요일에 시작하는 주로 셈")
                                                  : QStringLiteral("일요일에 시작하는 주로 셈"));
            break;
        case A::endBeforeStartFixed:
            out.note(R::time, Level::info, PreviewNoteText::endBeforeStartFixed());
            break;
        case A::extraHashtagIgnored:
            // The line itself is passed, since the event holds a single calendarTag and the unused
            // tags have to be read from the text again.
            out.note(R::calendar, Level::guess, PreviewNoteText::extraHashtag(c.text));
            break;
        case A::vagueTime:
            out.note(R::time, Level::guess, PreviewNoteText::vagueTime());
            break;
        default:  // the rest are told elsewhere, or not at all
            break;
    }
}

PreviewRow row(PreviewRowKind kind, QString value, bool placeholder = false) {
    PreviewRow r;
    r.kind = kind;
    r.value = std::move(value);
    r.valueIsPlaceholder = placeholder;
    return r;
}

// Settles the calendar in a fixed order: a placeholder if access is write-only or the choice
// between equal names is open, then the event's calendar, then the default writable one, and a
// placeholder again if there is none. A row without a calendarID therefore names no actual
// calendar.
PreviewRow calendarRow(const NoteContext& c, const std::vector<CalendarInfo>& calendars) {
    const QString fallback = QStringLiteral("기본 캘린더");
    if (c.authorization == CalendarAuthorization::writeOnly) {
        return row(PreviewRowKind::calendar, fallback, true);
    }
    if (contains(c.assumptions, A::duplicateCalendarUnresolved)) {
        return row(PreviewRowKind::calendar, QStringLiteral("고르기"), true);
    }
    std::optional<CalendarInfo> chosen;
    if (c.event.calendarID) {
        const auto named =
            std::find_if(calendars.cbegin(), calendars.cend(),
                         [&](const CalendarInfo& i) { return i.id == *c.event.calendarID; });
        // An ID that is not in the list leaves the choice empty, and the default calendar is tried
        // next.
        if (named != calendars.cend()) chosen = *named;
    }
    if (!chosen) chosen = defaultWritableCalendar(calendars);
    if (!chosen) return row(PreviewRowKind::calendar, fallback, true);
    PreviewRow r = row(PreviewRowKind::calendar, chosen->title);
    r.calendarID = chosen->id;
    // The account is added only if the assumption says so and the source has a title; otherwise
    // the calendar's title stands alone.
    if (contains(c.assumptions, A::duplicateCalendarByAccount) && !chosen->sourceTitle.isEmpty()) {
        r.accountSuffix = chosen->sourceTitle;
    }
    return r;
}

// Title, date, time and calendar are in every list, while location, recurrence and notes appear
// only when the event has them. The order matters beyond the display, because tabTarget() steps
// through the rows as they stand here.
std::vector<PreviewRow> rows(const NoteContext& c, const std::vector<CalendarInfo>& calendars) {
    const ParsedEvent& event = c.event;
    const int currentYear = c.calendar.date(c.now).year();
    std::vector<PreviewRow> list;
    // A title that is present is still marked as a placeholder when titleMissing was assumed.
    list.push_back(row(PreviewRowKind::title,
                       event.title.isEmpty() ? QStringLiteral("새 일정") : event.title,
                       event.title.isEmpty() || contains(c.assumptions, A::titleMissing)));
    list.push_back(row(PreviewRowKind::date, dateRangeText(event.times, c.calendar, currentYear)));
    list.push_back(row(PreviewRowKind::time, clockText(event.times, c.calendar)));
    if (event.location && !event.location->isEmpty()) {
        list.push_back(row(PreviewRowKind::location, *event.location));
    }
    if (event.recurrence) {
        list.push_back(
            row(PreviewRowKind::recurrence,
                recurrenceText(*event.recurrence, event.times.start, c.calendar, currentYear)));
    }
    list.push_back(calendarRow(c, calendars));
    if (event.notes && !event.notes->isEmpty())
        list.push_back(row(PreviewRowKind::notes, *event.notes));
    return list;
}

void attachNotes(std::vector<PreviewRow>& list, Collected& collected) {
    for (PreviewRow& r : list) {
        // Notes are filed only under title, date, time and calendar, the rows that rows() always
        // adds, so each finds its row. A note filed under an optional row would be lost whenever
        // that row is absent.
        std::vector<PreviewNote>& notes = collected.notes[r.kind];
        // The highest level comes first and becomes the row's visible note. The sort is stable, so
        // equal levels keep the order of the assumptions: levels 0, 1, 1 show the first 1 and
        // leave the other 1 and the 0, in that order, for moreNotes.
        std::stable_sort(
            notes.begin(), notes.end(),
            [](const PreviewNote& a, const PreviewNote& b) { return a.level > b.level; });
        if (notes.empty()) continue;
        r.note = notes.front();
        r.moreNotes.assign(std::next(notes.begin()), notes.end());
    }
}

InputPreview withBody(InputPreview::Body body) {
    InputPreview preview;
    preview.body = std::move(body);
    return preview;
}

InputPreview permission(InputPreview::PermissionBox box) {
    return withBody(InputPreview::Permission{box});
}

}  // namespace

std::optional<PreviewNote::Level> PreviewNote::levelFromRawValue(int raw) {
    // A number outside 0 to 2 gives none instead of being cast; a further level would need a
    // higher bound.
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<Level>(raw);
}

InputPreview InputPreview::make(const ParsedEvent& event,
                                const std::vector<InputAssumption>& assumptions,
                                const QString& text, const std::vector<CalendarInfo>& calendars,
                                CalendarAuthorization authorization, const Calendar& calendar,
                                const QDateTime& now) {
    const NoteContext context{event, assumptions, text, authorization, calendar, now};
    Collected collected;
    for (const InputAssumption kind : assumptions) collect(kind, context, collected);
    // This notice comes from the access and not from an assumption, and it follows those already
    // collected.
    if (authorization == CalendarAuthorization::writeOnly) {
        collected.notices.push_back(PreviewNotice::writeOnlyAccess);
    }
    std::vector<PreviewRow> list = rows(context, calendars);
    attachNotes(list, collected);

    const bool unresolved = contains(assumptions, A::duplicateCalendarUnresolved);
    InputPreview preview;
    preview.body = Add{std::move(list), std::move(collected.notices)};
    // Saving needs a decided access and a settled calendar. Write-only access is enough, as adding
    // does not require reading.
    preview.canSave = authorization != CalendarAuthorization::notDetermined && !unresolved;
    preview.needsCalendarChoice = unresolved;
    // This is where the first forward Tab goes: to the date if it was only assumed, otherwise to
    // the title.
    preview.firstEditRow =
        contains(assumptions, A::dateMissing) ? PreviewRowKind::date : PreviewRowKind::title;
    return preview;
}

InputPreview InputPreview::forReading(const std::optional<ParsedInput>& reading,
                                      const QString& text,
                                      const std::vector<CalendarInfo>& calendars,
                                      CalendarAuthorization authorization, const Calendar& calendar,
                                      const QDateTime& now) {
    // Worked out before the switch, because the same access leads to different boxes for a search
    // and for an event. No reading counts as no search, so denied access then shows the general
    // box even for an empty result.
    const bool isSearch = reading && reading->intent.query() != nullptr;
    switch (authorization) {
        case CalendarAuthorization::restricted:
            return permission(PermissionBox::restricted);
        case CalendarAuthorization::denied:
            return permission(isSearch ? PermissionBox::searchDenied : PermissionBox::denied);
        case CalendarAuthorization::notDetermined:
            // A search has to read events and cannot start before the access is decided. An event
            // still gets its card, with canSave false from make().
            if (isSearch) return permission(PermissionBox::searchPending);
            break;
        case CalendarAuthorization::writeOnly:
            if (isSearch) return permission(PermissionBox::searchWriteOnly);
            break;
        case CalendarAuthorization::fullAccess:
            break;
    }
    if (!reading) return withBody(Unknown{});
    if (const ParsedEvent* event = reading->intent.event()) {
        return make(*event, reading->assumptions, text, calendars, authorization, calendar, now);
    }
    if (isSearch) return withBody(Search{});
    // The language is looked at only when the reading holds neither an event nor a query; with
    // either of them, that card is shown instead.
    if (contains(reading->assumptions, A::unsupportedLanguage)) {
        return withBody(UnsupportedLanguage{});
    }
    return withBody(Unknown{});
}

QString InputPreview::meridiemNote(const EventTimes& times, bool flipped,
                                   const Calendar& calendar) {
    if (times.isAllDay()) return QStringLiteral("오전·오후를 말하지 않아 짐작함");
    const QTime start = times.start.toTimeZone(calendar.timeZone).time();
    // An invalid time counts as 0:00 and so ends in the morning wording.
    const int hour = start.isValid() ? start.hour() : 0;
    const int minute = start.isValid() ? start.minute() : 0;
    // A flipped 15:30 is told as the morning time that had passed, 15 - 12 = 3, so "오전 3시 30분".
    // The bound of 13 keeps noon out, which would give hour 0.
    if (flipped && hour >= 13) {
        const QString morning = QStringLiteral("오전 ") + QString::number(hour - 12);
        if (minute != 0) {
            return morning + QStringLiteral("시 ") + QString::number(minute) +
                   QStringLiteral("분이 지나 오후로 봄");
        }
        return morning + QStringLiteral("시가 지나 오후로 봄");
    }
    // Only 12:00 exactly is noon; 12:30 passes neither test and is worded as the afternoon.
    return PreviewNoteText::meridiemGuessed(hour == 12 && minute == 0, hour <= 11);
}

QString InputPreview::permissionText(PermissionBox box) {
    switch (box) {
        case PermissionBox::denied:
            return QStringLiteral("일정을 저장하려면 시스템 설정에서 ") + appDisplayName() +
                   QStringLiteral("의 캘린더 접근을 켜 주세요.");
        case PermissionBox::restricted:
            return QStringLiteral(
                "이 컴퓨터의 관리 설정 때문에 캘린더를 쓸 수 없어요. 관리자에게 문의해 주세요.");
        case PermissionBox::searchDenied:
            return QStringLiteral("일정을 찾으려면 시스템 설정에서 ") + appDisplayName() +
                   QStringLiteral("의 캘린더 접근을 켜 주세요.");
        case PermissionBox::searchWriteOnly:
            return QStringLiteral(
                "지금은 '추가만 허용'으로 설정돼 있어 일정을 찾을 수 없어요. 시스템 설정에서 "
                "'전체 접근'으로 바꿔 주세요.");
        case PermissionBox::searchPending:
            return QStringLiteral("권한 창에서 허용하면 바로 찾아 드려요.");
    }
    // Reached only by a value outside the cases. The switch has no default, so a compiler that
    // warns about unhandled enum values can point to a box without a sentence.
    return {};
}

QString text(PreviewNotice notice) {
    switch (notice) {
        case PreviewNotice::unsupportedAlarm:
            return QStringLiteral("알림은 아직 지원하지 않아 빼고 저장해요.");
        case PreviewNotice::unsupportedRecurrence:
            return QStringLiteral("이런 반복은 아직 지원하지 않아 첫 일정만 저장해요.");
        case PreviewNotice::readOnlyCalendarTag:
            return QStringLiteral("읽기 전용 캘린더라 기본 캘린더에 저장해요.");
        case PreviewNotice::writeOnlyAccess:
            return QStringLiteral("'추가만 허용' 상태라 캘린더를 고를 수 없어요.");
        case PreviewNotice::inputTruncated:
            return QStringLiteral("긴 글은 앞부분만 읽었어요");
    }
    return {};
}

namespace PreviewNoteText {

QString unknownCalendarTag(const QString& tag) {
    return u'\'' + tag + QStringLiteral("' 캘린더가 없어 기본 캘린더에 저장");
}

QString extraHashtag(const QString& text) {
    QStringList names = hashtagNames(text);
    // The first name is the one in use, so work, home and gym leave "#home, #gym" in the brackets.
    // The check is needed because removeFirst() requires a list that is not empty.
    if (!names.isEmpty()) names.removeFirst();
    for (QString& name : names) name.prepend(u'#');
    const QString unused = names.join(QStringLiteral(", "));
    // With one name or none, nothing is left to list and the sentence goes without brackets.
    if (unused.isEmpty()) return QStringLiteral("첫 해시태그만 씀");
    return QStringLiteral("첫 해시태그만 씀 (안 쓴 것: ") + unused + u')';
}

QString endBeforeStartFixed() { return QStringLiteral("끝을 다음 날로 봄"); }

QString vagueTime() { return QStringLiteral("막연한 시간이라 대표 시간으로 봄"); }

QString meridiemGuessed(bool noon, bool morning) {
    const QString prefix = QStringLiteral("오전·오후를 말하지 않아 ");
    if (noon) return prefix + QStringLiteral("정오로 봄");
    if (morning) return prefix + QStringLiteral("오전으로 봄");
    return prefix + QStringLiteral("오후로 봄");
}

}  // namespace PreviewNoteText

QString inputFieldAccessibilityLabel(int lineCount) {
    // Any count below 2, zero and negative ones included, gets the plain label; 3 adds "붙인 글 3줄".
    if (lineCount < 2) return QStringLiteral("일정 입력");
    return QStringLiteral("일정 입력, 붙인 글 ") + QString::number(lineCount) +
           QStringLiteral("줄");
}

}  // namespace velmoran
