// The quick-add form's rules: the rows box's height, the status line, each row's notes and
// warm fill, the time texts and clicks on them, and where the two pop-ups go in the card.
#include <gtest/gtest.h>

#include "views/quickadd/QuickFormRules.h"

namespace velmoran {
namespace {

using Level = PreviewNote::Level;

// The first number is the height the host allows, the second what the rows need. The three results
// fit max(80, min(rows, host - 120)): 500 leaves 380, so the rows get their full 300; 300 leaves
// 180, which caps them; 150 leaves 30, which the floor lifts to 80.
TEST(QuickFormRules, TheRowsBoxIsAsTallAsItsRowsUpToWhatTheHostLeaves) {
    EXPECT_EQ(quickRowsBoxHeight(150, 300), 80) << "never under 80; the rows scroll";
    EXPECT_EQ(quickRowsBoxHeight(500, 300), 300);
    EXPECT_EQ(quickRowsBoxHeight(300, 300), 180);
}

// The failure is looked at first, and the repeat text fills the line only when there is none.
// Kind::saved counts as no failure, so a result left over from a good save does not hide the
// repeat.
TEST(QuickFormRules, TheStatusLineTellsASavesFailureElseTheRepeat) {
    using Kind = WriteResult::Kind;
    const QString repeat = QStringLiteral("매주 반복");
    // Read-only, no writable calendar and lost access each have their own text. The store's
    // failure, notFound and changedElsewhere share the one that asks for another press.
    const std::pair<std::optional<WriteResult>, QuickStatusLine> cases[] = {
        {std::nullopt, {QuickStatusLine::Kind::footer, repeat}},
        {Kind::saved, {QuickStatusLine::Kind::footer, repeat}},
        {Kind::readOnly,
         {QuickStatusLine::Kind::error, QStringLiteral("이 캘린더에는 일정을 추가할 수 없어요.")}},
        {Kind::noWritableCalendar,
         {QuickStatusLine::Kind::error, QStringLiteral("일정을 추가할 수 있는 캘린더가 없어요.")}},
        {Kind::unauthorized,
         {QuickStatusLine::Kind::error,
          QStringLiteral("캘린더 전체 접근이 꺼져 있어 저장하지 못했어요.")}},
        {WriteResult::failed(QStringLiteral("store"), 3),
         {QuickStatusLine::Kind::error, QStringLiteral("저장하지 못했어요. 다시 눌러 주세요.")}},
        {Kind::notFound,
         {QuickStatusLine::Kind::error, QStringLiteral("저장하지 못했어요. 다시 눌러 주세요.")}},
        {Kind::changedElsewhere,
         {QuickStatusLine::Kind::error, QStringLiteral("저장하지 못했어요. 다시 눌러 주세요.")}},
    };
    for (const auto& [failure, line] : cases)
        EXPECT_EQ(quickStatusLine(failure, repeat), line)
            << (failure ? failure->logDescription() : QStringLiteral("none")).toStdString();
    // With neither a failure nor a repeat the result equals a default-made line, which the card
    // shows as empty.
    EXPECT_EQ(quickStatusLine(WriteResult::Kind::saved, std::nullopt), QuickStatusLine{});
}

// Either source of input is enough alone: a lock on a field or typed text. The text is not
// trimmed, so a single space already counts.
TEST(QuickFormRules, TheFormHasInputWithTextOrALock) {
    QuickSnapshot snapshot;
    EXPECT_FALSE(quickHasInput(snapshot));
    snapshot.form.locks.calendarID = QStringLiteral("home");
    EXPECT_TRUE(quickHasInput(snapshot)) << "one lock and no text";
    // The lock is taken away first, so that the text alone must account for the next true.
    snapshot.form.locks = {};
    snapshot.text = QStringLiteral(" ");
    EXPECT_TRUE(quickHasInput(snapshot));
}

// A title of spaces only counts as blank. The rule waits for attemptedSave, so a form just opened
// does not complain about a title nobody has had the chance to type. The fill and the note are
// checked side by side because both must change at the same moment.
TEST(QuickFormRules, ABlankTitleAfterASaveAttemptIsAnErrorOfTheTitleRow) {
    QuickSnapshot snapshot;
    snapshot.values.title = QStringLiteral("   ");
    EXPECT_FALSE(quickRowHasError(snapshot, QuickRow::title)) << "before any save attempt";
    EXPECT_TRUE(quickShownNotes(snapshot, QuickRow::title).empty());
    snapshot.form.attemptedSave = true;
    EXPECT_TRUE(quickRowHasError(snapshot, QuickRow::title));
    EXPECT_EQ(quickShownNotes(snapshot, QuickRow::title),
              (std::vector<PreviewNote>{{Level::warning, QStringLiteral("제목을 입력해 주세요")}}));
    // The missing title stays with its own row; a failed save attempt does not mark the others.
    EXPECT_FALSE(quickRowHasError(snapshot, QuickRow::date));
}

// editFailed is one flag for the whole form, and the focus says whose failure it is. Both ends of
// the date map to the date row, and the all-day switch belongs to the time row. The typed line has
// no row, so a failure there marks none.
TEST(QuickFormRules, AnUnreadableEditMarksTheRowThatHasTheFocus) {
    const std::pair<QuickFocus, std::optional<QuickRow>> cases[] = {
        {QuickFocus::dateEnd, QuickRow::date}, {QuickFocus::dateStart, QuickRow::date},
        {QuickFocus::timeEnd, QuickRow::time}, {QuickFocus::allDay, QuickRow::time},
        {QuickFocus::title, QuickRow::title},  {QuickFocus::calendar, QuickRow::calendar},
        {QuickFocus::text, std::nullopt},
    };
    for (const auto& [focus, marked] : cases) {
        QuickSnapshot snapshot;
        snapshot.values.title = QStringLiteral("회의");
        snapshot.form.focus = focus;
        snapshot.form.editFailed = true;
        for (const QuickRow row :
             {QuickRow::title, QuickRow::date, QuickRow::time, QuickRow::calendar}) {
            // An empty optional equals no row, so with the focus on the text all four rows are
            // expected to be clear.
            const bool expected = marked == row;
            EXPECT_EQ(quickRowHasError(snapshot, row), expected) << int(focus) << int(row);
            EXPECT_EQ(quickShownNotes(snapshot, row).size(), expected ? 1U : 0U);
        }
    }
}

// Three sources add to the date row in a fixed order: notes from the reading, then the note for a
// day outside the screen, then the failed edit. A change of that order fails here, since the
// vectors are compared item by item.
TEST(QuickFormRules, TheReadingsNotesComeFirstThenTheFormsOwn) {
    QuickSnapshot snapshot;
    snapshot.outsideScreen = true;
    snapshot.form.focus = QuickFocus::dateStart;
    snapshot.form.editFailed = true;
    snapshot.values.rowNotes[QuickRow::date] = {{Level::guess, QStringLiteral("다음 주로 봄")}};
    EXPECT_EQ(quickShownNotes(snapshot, QuickRow::date),
              (std::vector<PreviewNote>{{Level::guess, QStringLiteral("다음 주로 봄")},
                                        {Level::info, QStringLiteral("이 화면 밖이에요")},
                                        {Level::warning, QStringLiteral("읽지 못했어요")}}));
    EXPECT_FALSE(quickRowHasError(QuickSnapshot{}, QuickRow::date)) << "outside: no warm fill";
}

// Times are minutes from the start day's midnight, so 1440 is the midnight that closes the day and
// 1441 is 00:01 of the next. The note needs all three: a locked time row, a clock that is not all
// day, and an end past 1440.
TEST(QuickFormRules, ALockedEndOnTheNextDayIsToldOnlyPast1440) {
    const std::tuple<bool, bool, int, bool> cases[] = {
        // locked, all day, end, told
        {true, false, 1441, true},
        {true, false, 1440, false},
        {true, true, 1500, false},
        {false, false, 1500, false},
    };
    for (const auto& [locked, allDay, end, told] : cases) {
        QuickSnapshot snapshot;
        if (locked) snapshot.values.locked.insert(QuickRow::time);
        snapshot.values.clock = {allDay, 600, end};
        const std::vector<PreviewNote> notes = quickShownNotes(snapshot, QuickRow::time);
        // Only the last note is compared, as other notes may stand before it; the check for empty
        // comes first because back() on an empty vector is undefined.
        EXPECT_EQ(!notes.empty() && notes.back().text == QStringLiteral("끝을 다음 날로 봄"), told)
            << locked << allDay << end;
    }
}

// Minutes past 1440 wrap to the next day's clock: 1500 - 1440 = 60, shown as 01:00. The flag picks
// the 24-hour form; without it 900 minutes, 15:00, reads as three in the afternoon.
TEST(QuickFormRules, ClockTextsShowTheTimeOfTheirOwnDay) {
    EXPECT_EQ(quickClockText(1500, true), QStringLiteral("01:00"));
    EXPECT_EQ(quickClockText(540, true), QStringLiteral("09:00"));
    EXPECT_EQ(quickClockText(540, false), QStringLiteral("오전 9:00"));
    EXPECT_EQ(quickClockText(900, false), QStringLiteral("오후 3:00"));
}

// The first argument is the x of the click within the text. A click far past the end, at 200,
// still falls to the last piece, the minute. A text without a period word starts with the hour,
// and one that holds no time at all gives the hour as well.
TEST(QuickFormRules, AClickOnATimeTextPicksThePieceUnderIt) {
    const QString text = QStringLiteral("오후 3:00");
    EXPECT_EQ(quickFormTimeTap(2, text), TimePiece::period);
    EXPECT_EQ(quickFormTimeTap(200, text), TimePiece::minute);
    // The hour digit stands right after the period word and its space.
    const TimePiece hour = quickFormTimeTap(0, QStringLiteral("3:00"));
    EXPECT_EQ(hour, TimePiece::hour);
    EXPECT_EQ(quickFormTimeTap(5, QStringLiteral("종일")), TimePiece::hour) << "no time";
}

TEST(QuickFormRules, TheCalendarListStandsBelowTheRowElseAbove) {
    const QRectF row(1, 200, 272, 40);
    const QRectF card(0, 0, 300, 400);
    // A window this large never limits the list, so the first two cases depend on the card alone.
    const QRectF noWindow(-10000, -10000, 20000, 20000);
    // The row ends at 200 + 40 = 240, and a list of 133 from there ends at 373, inside the card's
    // 400.
    const CalendarPopupPlacement below = quickCalendarListPlacement(row, 3, card, noWindow);
    EXPECT_EQ(below, (CalendarPopupPlacement{71, 240, 133, false}));
    // Moved down by 100 the row ends at 340, and 340 + 133 = 473 is past the card. The list turns
    // over and ends at the row's top: 300 - 133 = 167.
    const CalendarPopupPlacement above =
        quickCalendarListPlacement(row.translated(0, 100), 3, card, noWindow);
    EXPECT_EQ(above, (CalendarPopupPlacement{71, 167, 133, true}));
    const CalendarPopupPlacement window =
        quickCalendarListPlacement({1, 60, 272, 40}, 8, {0, 0, 300, 200}, {0, -100, 300, 600});
    EXPECT_FALSE(window.above) << "neither side fits the card; below fits the window";
    EXPECT_EQ(window.top, 100);
}

// A row is 24 high, so five take 120 and three take 72. The picker keeps 4 from the piece and 8
// from the layer's edges. Five rows are tried below, then above, before three are tried in the
// same order: a piece ending at 220 leaves only 68 below, so five go above at 200 - 4 - 120 = 76.
TEST(QuickFormRules, ThePickerTakesFiveRowsWhereTheyFitElseThree) {
    const QSizeF layer(300, 300);
    struct Case {
        const char* what;
        QRectF piece;
        TimePopupPlacement placement;
    };
    const Case cases[] = {
        {"130 below", {100, 150, 18, 8}, {100, 162, 5, 120}},
        {"100 below, 60 above", {100, 72, 18, 116}, {100, 192, 3, 72}},
        {"50 below, 90 above", {100, 102, 18, 136}, {100, 26, 3, 72}},
        {"minX 2", {2, 10, 18, 20}, {8, 34, 5, 120}},
        {"five above", {100, 200, 18, 20}, {100, 76, 5, 120}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quickTimePickerPlacement(c.piece, layer), c.placement) << c.what;
    // Near the right edge the picker is moved left, from the piece's 150 to 60, to stay inside a
    // layer 200 wide.
    EXPECT_EQ(quickTimePickerPlacement({150, 10, 18, 20}, {200, 300}).x, 60);
}

}  // namespace
}  // namespace velmoran
