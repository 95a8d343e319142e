// The preview of a reading: rows in order, notes by weight, notices, the calendar row, the
// body for each access level, and the Korean texts.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestEvents.h"
#include "TestInstants.h"
#include "ZoneCalendars.h"
#include "input/InputPreview.h"

namespace velmoran {
namespace {

using A = InputAssumption;
using Level = PreviewNote::Level;

using testsupport::utc;

// The first weekday matters to the note on ambiguous weeks: 1 gives the Sunday wording and 2 the
// Monday wording.
Calendar seoul(int firstWeekday = 1) { return testsupport::seoulPlain(firstWeekday); }

// The current time is handed to the preview as an argument, so texts such as "tomorrow" do not
// depend on the day the tests run.
const QDateTime now = utc("2026-03-04T01:00:00Z");  // Wednesday 4 March 2026, 10:00 in Seoul

CalendarInfo info(const char* id, const char* title, bool isDefault = false, bool readOnly = false,
                  const char* source = "") {
    return testsupport::makeCalendar({.id = QString::fromUtf8(id),
                                      .title = QString::fromUtf8(title),
                                      .source = QString::fromUtf8(source),
                                      .isDefault = isDefault,
                                      .readOnly = readOnly});
}

// 6 March, 15:30–17:00 in Seoul.
ParsedEvent meeting() {
    // Only the title and the times are set. Each test adds the location, tag, calendar or
    // recurrence it is about.
    ParsedEvent event;
    event.title = QStringLiteral("스프린트 리뷰");
    event.times = EventTimes::timed(utc("2026-03-06T06:30:00Z"), utc("2026-03-06T08:00:00Z"));
    return event;
}

// The assumptions are given by hand, so the notes are tested without reading any text. The raw
// text matters only where a note quotes from it, as with extra hashtags. The default calendar list
// has one writable default calendar, which keeps the calendar row filled and the preview ready to
// save.
InputPreview preview(const ParsedEvent& event, const std::vector<A>& assumptions,
                     CalendarAuthorization authorization = CalendarAuthorization::fullAccess,
                     const QString& text = QString(),
                     const std::vector<CalendarInfo>& calendars = {info("w", "회사", true)},
                     const Calendar& calendar = seoul()) {
    return InputPreview::make(event, assumptions, text, calendars, authorization, calendar, now);
}

// The body must be an add card: std::get throws for any other body, which ends the test with an
// exception.
const std::vector<PreviewRow>& rowsOf(const InputPreview& p) {
    return std::get<InputPreview::Add>(p.body).rows;
}

const PreviewRow& rowOf(const InputPreview& p, PreviewRowKind kind) {
    for (const PreviewRow& r : rowsOf(p)) {
        if (r.kind == kind) return r;
    }
    static const PreviewRow none;
    ADD_FAILURE() << "no row " << rawValue(kind).toStdString();
    return none;
}

// Only the main note is read, not the further ones in moreNotes. A missing row is reported by
// rowOf, so it cannot pass for a row without a note.
std::optional<QString> noteText(const InputPreview& p, PreviewRowKind kind) {
    const auto& note = rowOf(p, kind).note;
    return note ? std::optional<QString>(note->text) : std::nullopt;
}

TEST(InputPreview, RowsInTheirOrderAndEmptyTextsGiveNoRow) {
    ParsedEvent event = meeting();
    event.location = QStringLiteral("3층");
    // A default recurrence is enough for a row, because it is set. The notes below are set too,
    // but to an empty text, and so give none.
    event.recurrence = InputRecurrence{};
    event.notes = QString();
    const InputPreview p = preview(event, {});
    std::vector<PreviewRowKind> kinds;
    for (const PreviewRow& r : rowsOf(p)) kinds.push_back(r.kind);
    EXPECT_EQ(kinds,
              (std::vector<PreviewRowKind>{PreviewRowKind::title, PreviewRowKind::date,
                                           PreviewRowKind::time, PreviewRowKind::location,
                                           PreviewRowKind::recurrence, PreviewRowKind::calendar}));
    // The date is read in Seoul, and its weekday follows from the fixed Wednesday: 6 March is two
    // days later, a Friday.
    EXPECT_EQ(rowOf(p, PreviewRowKind::date).value, QStringLiteral("3월 6일 (금)"));
    EXPECT_TRUE(p.canSave);
    EXPECT_EQ(p.firstEditRow, PreviewRowKind::title);
    event.location = QString();
    // Six rows less the location leave title, date, time, recurrence and calendar.
    EXPECT_EQ(rowsOf(preview(event, {})).size(), 5u);
}

TEST(InputPreview, EmptyTitleIsAPlaceholderEvenWithoutTheAssumption) {
    ParsedEvent event = meeting();
    event.title.clear();
    const PreviewRow& title = rowOf(preview(event, {}), PreviewRowKind::title);
    EXPECT_EQ(title.value, QStringLiteral("새 일정"));
    EXPECT_TRUE(title.valueIsPlaceholder);
    // The assumption alone is enough: meeting() has a title, yet the value counts as a
    // placeholder.
    EXPECT_TRUE(
        rowOf(preview(meeting(), {A::titleMissing}), PreviewRowKind::title).valueIsPlaceholder);
    EXPECT_FALSE(rowOf(preview(meeting(), {}), PreviewRowKind::title).valueIsPlaceholder);
}

TEST(InputPreview, NotesSortByWeightAndKeepTheirOrderWithinALevel) {
    // The guess is given first and the warning second, so the warning can only become the main
    // note by its weight.
    InputPreview p = preview(meeting(), {A::vagueDate, A::pastDateKept});
    const PreviewRow& date = rowOf(p, PreviewRowKind::date);
    EXPECT_EQ(date.note, (PreviewNote{Level::warning, QStringLiteral("이미 지난 날짜예요.")}));
    EXPECT_EQ(
        date.moreNotes,
        (std::vector<PreviewNote>{{Level::guess, QStringLiteral("막연한 날짜라 대표 날짜로 봄")}}));

    // The first two notes keep the order given here, and the info note follows them. The
    // assignment replaces the rows that date refers to, so date must not be read after it.
    p = preview(meeting(), {A::vagueTime, A::nonexistentTimeShifted, A::defaultDuration});
    const PreviewRow& time = rowOf(p, PreviewRowKind::time);
    EXPECT_EQ(time.note->text, QStringLiteral("막연한 시간이라 대표 시간으로 봄"));
    // This has to be an ASSERT, because the next lines index into the list.
    ASSERT_EQ(time.moreNotes.size(), 2u);
    EXPECT_EQ(time.moreNotes[0].text, QStringLiteral("서머타임으로 없는 시간이라 뒤로 밂"));
    // The length agrees with meeting(), which runs from 15:30 to 17:00.
    EXPECT_EQ(time.moreNotes[1],
              (PreviewNote{Level::info, QStringLiteral("길이를 말하지 않아 기본 1시간 30분")}));
}

// Each assumption is given alone, so its note must be the main note of the row named in the table.
TEST(InputPreview, NoteTable) {
    struct Case {
        A assumption;
        PreviewRowKind row;
        const char* text;
    };
    // Some texts depend on the fixtures: Sunday comes from the default first weekday, the
    // afternoon from the 15:30 start, and the empty quotes from an event without a calendar tag.
    // Changing meeting() or seoul() changes what is expected here.
    const Case cases[] = {
        {A::titleMissing, PreviewRowKind::title, "제목을 말하지 않음"},
        {A::dateMissing, PreviewRowKind::date, "날짜를 말하지 않아 오늘 종일"},
        {A::ambiguousWeek, PreviewRowKind::date, "일요일에 시작하는 주로 셈"},
        {A::endBeforeStartFixed, PreviewRowKind::time, "끝을 다음 날로 봄"},
        {A::sameWeekdayNextWeek, PreviewRowKind::date, "오늘과 같은 요일이라 다음 주로 봄"},
        {A::ambiguousTimeFirstOccurrence, PreviewRowKind::time,
         "두 번 있는 시간이라 앞의 것으로 봄"},
        {A::weekdayMismatchIgnored, PreviewRowKind::date, "요일이 날짜와 맞지 않아 날짜대로 봄"},
        {A::meridiemGuessed, PreviewRowKind::time, "오전·오후를 말하지 않아 오후로 봄"},
        {A::unknownCalendarTag, PreviewRowKind::calendar, "'' 캘린더가 없어 기본 캘린더에 저장"},
        {A::duplicateCalendarUnresolved, PreviewRowKind::calendar,
         "이름이 같은 캘린더가 둘이에요. 골라 주세요."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noteText(preview(meeting(), {c.assumption}), c.row), QString::fromUtf8(c.text))
            << rawValue(c.assumption).toStdString();
    }
    // The same assumption with a week that starts on Monday: the wording follows the calendar
    // passed in, not a fixed text.
    EXPECT_EQ(noteText(preview(meeting(), {A::ambiguousWeek}, CalendarAuthorization::fullAccess, {},
                               {info("w", "회사", true)}, seoul(2)),
                       PreviewRowKind::date),
              QStringLiteral("월요일에 시작하는 주로 셈"));
    // With a tag set, the note quotes it between the marks that were empty in the table.
    ParsedEvent tagged = meeting();
    tagged.calendarTag = QStringLiteral("동아리");
    EXPECT_EQ(noteText(preview(tagged, {A::unknownCalendarTag}), PreviewRowKind::calendar),
              QStringLiteral("'동아리' 캘린더가 없어 기본 캘린더에 저장"));
    // Assumptions that leave no note.
    const InputPreview quiet = preview(
        meeting(), {A::hashtagIgnoredForFreeTime, A::unsupportedSearchKind, A::fixedDateKept,
                    A::unsupportedLanguage, A::meridiemFlippedPast, A::duplicateCalendarByAccount});
    // Some of these still matter elsewhere: the flipped meridiem rewords the guessed one, the
    // account duplicate adds a suffix to the calendar row, and the unsupported language changes
    // the body when the intent is unknown.
    for (const PreviewRow& r : rowsOf(quiet)) EXPECT_FALSE(r.note.has_value());
    EXPECT_TRUE(std::get<InputPreview::Add>(quiet.body).notices.empty());
}

TEST(InputPreview, MeridiemNotes) {
    // Starts are written in UTC and read in Seoul, so 06:30 is 15:30. With the flag set, the note
    // names the morning time that has passed, 3:30, twelve hours before the start.
    const auto at = [](const char* start) {
        return EventTimes::timed(utc(start), utc(start).addSecs(3600));
    };
    // Seoul is UTC+9.
    EXPECT_EQ(InputPreview::meridiemNote(at("2026-03-06T06:30:00Z"), true, seoul()),
              QStringLiteral("오전 3시 30분이 지나 오후로 봄"));
    // On the full hour the minutes are left out, and the particle changes with the last word: 분이
    // but 시가.
    EXPECT_EQ(InputPreview::meridiemNote(at("2026-03-06T06:00:00Z"), true, seoul()),
              QStringLiteral("오전 3시가 지나 오후로 봄"));
    // Exactly 12:00 has its own word, noon. The next check shows that the flag makes no difference
    // to it.
    EXPECT_EQ(InputPreview::meridiemNote(at("2026-03-06T03:00:00Z"), false, seoul()),
              QStringLiteral("오전·오후를 말하지 않아 정오로 봄"));
    EXPECT_EQ(InputPreview::meridiemNote(at("2026-03-06T03:00:00Z"), true, seoul()),
              QStringLiteral("오전·오후를 말하지 않아 정오로 봄"));
    // One half hour past noon is afternoon again, and 11:59 below is still morning, so noon covers
    // that single minute at most from below and less than half an hour above.
    EXPECT_EQ(InputPreview::meridiemNote(at("2026-03-06T03:30:00Z"), false, seoul()),
              QStringLiteral("오전·오후를 말하지 않아 오후로 봄"));
    EXPECT_EQ(InputPreview::meridiemNote(at("2026-03-06T02:59:00Z"), false, seoul()),
              QStringLiteral("오전·오후를 말하지 않아 오전으로 봄"));
    // An all-day event has no hour to name, so the note says only that a guess was made. The times
    // are midnight to midnight in Seoul.
    EXPECT_EQ(InputPreview::meridiemNote(
                  EventTimes::allDay(utc("2026-03-05T15:00:00Z"), utc("2026-03-06T15:00:00Z")),
                  false, seoul()),
              QStringLiteral("오전·오후를 말하지 않아 짐작함"));
    // Both assumptions together give the flipped wording as the main note. The flipped one alone
    // leaves no note, as NoteTable shows.
    EXPECT_EQ(noteText(preview(meeting(), {A::meridiemGuessed, A::meridiemFlippedPast}),
                       PreviewRowKind::time),
              QStringLiteral("오전 3시 30분이 지나 오후로 봄"));
}

TEST(InputPreview, RolledPastDatesSayWhereTheyWent) {
    struct Case {
        const char* start;
        const char* text;
    };
    // Days are counted in Seoul. The first start is midnight on 5 March there, though still 4
    // March in UTC, and so counts as tomorrow. The third is 01:00 on 6 March, two days on, and
    // gets the next-month wording although the month is the same. A start in another year gets the
    // next-year wording.
    const Case cases[] = {
        {"2026-03-04T15:00:00Z", "이미 지나 내일로"},     // 5 March
        {"2026-04-02T01:00:00Z", "이미 지나 다음 달로"},  // 2 April
        {"2026-03-05T16:00:00Z", "이미 지나 다음 달로"},  // 6 March: not tomorrow
        {"2027-01-03T01:00:00Z", "이미 지나 내년으로"},   // 3 January next year
        {"2027-03-03T01:00:00Z", "이미 지나 내년으로"},
    };
    for (const Case& c : cases) {
        ParsedEvent event = meeting();
        event.times = EventTimes::timed(utc(c.start), utc(c.start).addSecs(3600));
        EXPECT_EQ(noteText(preview(event, {A::pastDateRolledForward}), PreviewRowKind::date),
                  QString::fromUtf8(c.text))
            << c.start;
    }
}

TEST(InputPreview, ExtraHashtagsAreNamed) {
    // The names come from the raw text, since the event holds none of them. The first hashtag is
    // the one in use and is not listed, and the plain word 회의 is no hashtag.
    EXPECT_EQ(
        noteText(preview(meeting(), {A::extraHashtagIgnored}, CalendarAuthorization::fullAccess,
                         QStringLiteral("#회사 #개인 #팀 회의")),
                 PreviewRowKind::calendar),
        QStringLiteral("첫 해시태그만 씀 (안 쓴 것: #개인, #팀)"));
    // The text has no second hashtag to name, so the bracketed part is dropped and the sentence
    // stands alone.
    EXPECT_EQ(noteText(preview(meeting(), {A::extraHashtagIgnored},
                               CalendarAuthorization::fullAccess, QStringLiteral("#회사 회의")),
                       PreviewRowKind::calendar),
              QStringLiteral("첫 해시태그만 씀"));
}

TEST(InputPreview, NoticesInTheirOrderAndWriteOnlyAccess) {
    // The unknown tag is not a notice but a note on the calendar row, so it is missing from the
    // list below. The write-only notice comes from the access level, not from an assumption, and
    // stands last.
    const InputPreview p = preview(meeting(),
                                   {A::inputTruncated, A::unsupportedAlarm, A::unknownCalendarTag,
                                    A::readOnlyCalendarTag, A::unsupportedRecurrence},
                                   CalendarAuthorization::writeOnly);
    EXPECT_EQ(std::get<InputPreview::Add>(p.body).notices,
              (std::vector<PreviewNotice>{
                  PreviewNotice::inputTruncated, PreviewNotice::unsupportedAlarm,
                  PreviewNotice::readOnlyCalendarTag, PreviewNotice::unsupportedRecurrence,
                  PreviewNotice::writeOnlyAccess}));
    // With write-only access the row does not show the calendar from the list, even though one is
    // passed in: it has a placeholder, no id, and not even the note for the unknown tag.
    const PreviewRow& calendar = rowOf(p, PreviewRowKind::calendar);
    EXPECT_EQ(calendar.value, QStringLiteral("기본 캘린더"));
    EXPECT_TRUE(calendar.valueIsPlaceholder);
    EXPECT_FALSE(calendar.calendarID.has_value());
    EXPECT_FALSE(calendar.note.has_value());
    EXPECT_EQ(text(PreviewNotice::inputTruncated), QStringLiteral("긴 글은 앞부분만 읽었어요"));
    EXPECT_EQ(text(PreviewNotice::writeOnlyAccess),
              QStringLiteral("'추가만 허용' 상태라 캘린더를 고를 수 없어요."));
}

TEST(InputPreview, CalendarRow) {
    // The read-only calendar is both the default and the first, so neither mark can win it the
    // place: the fallback has to skip it and take "a".
    const std::vector<CalendarInfo> calendars{info("r", "공휴일", true, true),
                                              info("a", "개인", false, false, "집"),
                                              info("b", "회사", false, false, "회사 계정")};
    ParsedEvent event = meeting();
    event.calendarID = QStringLiteral("b");
    PreviewRow row = rowOf(preview(event, {A::duplicateCalendarByAccount},
                                   CalendarAuthorization::fullAccess, {}, calendars),
                           PreviewRowKind::calendar);
    EXPECT_EQ(row.value, QStringLiteral("회사"));
    EXPECT_EQ(row.calendarID, std::optional<QString>(QStringLiteral("b")));
    // The account name is shown only when the reading chose between calendars of the same name.
    // Further down, "a" has an account as well, but without that assumption there is no suffix.
    EXPECT_EQ(row.accountSuffix, std::optional<QString>(QStringLiteral("회사 계정")));
    EXPECT_FALSE(row.valueIsPlaceholder);

    event.calendarID = QStringLiteral("gone");  // falls back to the first writable calendar
    row = rowOf(preview(event, {}, CalendarAuthorization::fullAccess, {}, calendars),
                PreviewRowKind::calendar);
    EXPECT_EQ(row.calendarID, std::optional<QString>(QStringLiteral("a")));
    EXPECT_FALSE(row.accountSuffix.has_value());

    // The list holds only the read-only calendar, so there is nothing to fall back on and the row
    // keeps the placeholder without an id.
    row = rowOf(preview(event, {}, CalendarAuthorization::fullAccess, {}, {calendars[0]}),
                PreviewRowKind::calendar);
    EXPECT_EQ(row.value, QStringLiteral("기본 캘린더"));
    EXPECT_TRUE(row.valueIsPlaceholder);
    EXPECT_FALSE(row.calendarID.has_value());

    // An unresolved duplicate is not settled by the fallback to "a", although the list would allow
    // it. The row asks for a choice, and saving stays off.
    const InputPreview unresolved = preview(event, {A::duplicateCalendarUnresolved},
                                            CalendarAuthorization::fullAccess, {}, calendars);
    row = rowOf(unresolved, PreviewRowKind::calendar);
    EXPECT_EQ(row.value, QStringLiteral("고르기"));
    EXPECT_TRUE(row.valueIsPlaceholder);
    EXPECT_FALSE(unresolved.canSave);
    EXPECT_TRUE(unresolved.needsCalendarChoice);
}

TEST(InputPreview, SaveAndTabTarget) {
    // Saving needs an access level that allows writing. Write-only is enough, but access not yet
    // decided is not.
    EXPECT_FALSE(preview(meeting(), {}, CalendarAuthorization::notDetermined).canSave);
    EXPECT_TRUE(preview(meeting(), {}, CalendarAuthorization::writeOnly).canSave);
    // A missing date moves the first edit row from the title to the date, which is where forward
    // Tab then starts.
    EXPECT_EQ(preview(meeting(), {A::dateMissing}).firstEditRow, PreviewRowKind::date);
}

TEST(InputPreview, BodyForEachAccessLevel) {
    using Box = InputPreview::PermissionBox;
    using Auth = CalendarAuthorization;
    const ParsedInput add{ParsedIntent::add(meeting()), {}, {}};
    const ParsedInput search{ParsedIntent::search(SearchQuery{}), {}, {}};
    // This reading and the next have the same unknown intent; only the assumption tells a foreign
    // language from a text that was not understood.
    const ParsedInput foreign{ParsedIntent::unknown(), {A::unsupportedLanguage}, {}};
    const ParsedInput unknown{ParsedIntent::unknown(), {}, {}};
    const auto body = [](const std::optional<ParsedInput>& reading, Auth auth) {
        return InputPreview::forReading(reading, {}, {info("w", "회사", true)}, auth, seoul(), now)
            .body;
    };
    const auto box = [](Box b) { return InputPreview::Body{InputPreview::Permission{b}}; };
    // Restricted access gives the same box with or without a reading, and for a search too.
    EXPECT_EQ(body(std::nullopt, Auth::restricted), box(Box::restricted));
    EXPECT_EQ(body(search, Auth::restricted), box(Box::restricted));
    EXPECT_EQ(body(std::nullopt, Auth::denied), box(Box::denied));
    EXPECT_EQ(body(add, Auth::denied), box(Box::denied));
    // A search has its own box for each level below full access except restricted, while an add
    // with denied access gets the general one.
    EXPECT_EQ(body(search, Auth::denied), box(Box::searchDenied));
    EXPECT_EQ(body(search, Auth::notDetermined), box(Box::searchPending));
    EXPECT_EQ(body(search, Auth::writeOnly), box(Box::searchWriteOnly));
    EXPECT_EQ(body(search, Auth::fullAccess), InputPreview::Body{InputPreview::Search{}});
    // No reading at all gives the same body as a reading with unknown intent.
    EXPECT_EQ(body(std::nullopt, Auth::fullAccess), InputPreview::Body{InputPreview::Unknown{}});
    EXPECT_EQ(body(foreign, Auth::fullAccess),
              InputPreview::Body{InputPreview::UnsupportedLanguage{}});
    EXPECT_EQ(body(unknown, Auth::writeOnly), InputPreview::Body{InputPreview::Unknown{}});
    // While access is undecided an add still gets its card and no permission box, so the event can
    // be seen before permission is given. Only saving is held back.
    const InputPreview pending =
        InputPreview::forReading(add, {}, {}, Auth::notDetermined, seoul(), now);
    EXPECT_TRUE(std::holds_alternative<InputPreview::Add>(pending.body));
    EXPECT_FALSE(pending.canSave);
    const InputPreview none =
        InputPreview::forReading(search, {}, {}, Auth::fullAccess, seoul(), now);
    EXPECT_FALSE(none.canSave);
    EXPECT_FALSE(none.firstEditRow.has_value());
}

TEST(InputPreview, PermissionTextsAndTheFieldLabel) {
    EXPECT_EQ(InputPreview::permissionText(InputPreview::PermissionBox::restricted),
              QStringLiteral(
                  "이 컴퓨터의 관리 설정 때문에 캘린더를 쓸 수 없어요. 관리자에게 문의해 주세요."));
    // Only the beginning and the end of the sentence are fixed; the words between them are left
    // open here.
    EXPECT_TRUE(InputPreview::permissionText(InputPreview::PermissionBox::denied)
                    .startsWith(QStringLiteral("일정을 저장하려면 시스템 설정에서 ")));
    EXPECT_TRUE(InputPreview::permissionText(InputPreview::PermissionBox::denied)
                    .endsWith(QStringLiteral("의 캘린더 접근을 켜 주세요.")));
    EXPECT_EQ(InputPreview::permissionText(InputPreview::PermissionBox::searchPending),
              QStringLiteral("권한 창에서 허용하면 바로 찾아 드려요."));
    // One line or none is the plain field, so no count is read out. With three lines the label
    // adds the number.
    EXPECT_EQ(inputFieldAccessibilityLabel(1), QStringLiteral("일정 입력"));
    EXPECT_EQ(inputFieldAccessibilityLabel(0), QStringLiteral("일정 입력"));
    EXPECT_EQ(inputFieldAccessibilityLabel(3), QStringLiteral("일정 입력, 붙인 글 3줄"));
}

TEST(PreviewNote, LevelsFromRawValues) {
    EXPECT_EQ(PreviewNote::levelFromRawValue(0), Level::info);
    EXPECT_EQ(PreviewNote::levelFromRawValue(2), Level::warning);
    // Values outside the range on either side give no level, so a stray number cannot become one
    // by a cast.
    EXPECT_EQ(PreviewNote::levelFromRawValue(3), std::nullopt);
    EXPECT_EQ(PreviewNote::levelFromRawValue(-1), std::nullopt);
    // The notes of a row are sorted by this order, heaviest first. Reordering the levels would
    // change which note is shown as the main one.
    EXPECT_LT(Level::info, Level::guess);
    EXPECT_LT(Level::guess, Level::warning);
    EXPECT_EQ(rawValue(PreviewRowKind::recurrence), QStringLiteral("recurrence"));
}

}  // namespace
}  // namespace velmoran
