// The detail card's rules: placement, heights, the time panel's side, texts, notes and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/detail/DetailViewRules.h"

namespace velmoran {
namespace {

// The container both placement tests share. Its centre lies at x = 320, and its 640 width is
// exactly two cards of 320, so a card beside a point has little room to spare.
const QRectF panel(0, 0, 640, 694);

TEST(DetailViewRules, ACardWithoutAnAnchorLandsRightOfAPointLeftOfTheMiddle) {
    const QRectF frame = detailLayerFrame(std::nullopt, detailCardFirstSize, panel);
    // The expected left edge is 320 - 154 = 166. The 154 is half of the card's 320 width less the
    // same 6-point gap that the next test expects beside an anchor: 160 - 6.
    EXPECT_DOUBLE_EQ(frame.left(), panel.center().x() - 154);
    EXPECT_DOUBLE_EQ(frame.top(), 12);
    // The size is written out instead of being read back from detailCardFirstSize, so a change to
    // that constant shows up here too.
    EXPECT_EQ(frame.size(), QSizeF(320, 220));
}

TEST(DetailViewRules, AnAnchorAtTheRightEdgePutsTheCardToItsLeft) {
    // The anchor spans x 560 to 620. A card on its right would have to reach 620 + 6 + 320 = 946,
    // far past the panel's edge at 640, while on its left it ends at 560 - 6 = 554 and starts at
    // 234.
    const QRectF anchor(560, 100, 60, 20);
    const QRectF frame = detailLayerFrame(anchor, {320, 300}, panel);
    EXPECT_DOUBLE_EQ(frame.right(), anchor.left() - 6);
    EXPECT_DOUBLE_EQ(frame.top(), 100);
}

TEST(DetailViewRules, TheCardsLimitIsTheContainerLess24NeverBelowNothing) {
    // 694 - 24 gives 670, and 24 meets zero exactly. 20 would give -4 and is raised to 0. NaN must
    // also come out as 0: comparisons with NaN are false, so it can slip through a plain clamp and
    // then spoil each height computed from the limit.
    const struct {
        double container;
        double limit;
    } cases[] = {{694, 670}, {24, 0}, {20, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& each : cases)
        EXPECT_DOUBLE_EQ(detailMaxHeight(each.container), each.limit) << each.container;
}

TEST(DetailViewRules, TheBodyTakesWhatIsLeftAtLeast40NeverPastItsContent) {
    // The loop passes 30 and 45 as the fixed parts above and below the body. 400 - 24 - 30 - 45
    // leaves 301, and in a search answer, where the 24 is not taken off, 325. 90 leaves -9, which
    // is raised to the floor of 40. The content height is applied last, so a content of 30 wins
    // over the floor. An unusable limit falls back to the floor.
    const struct {
        double maxHeight;
        bool inSearch;
        double content;
        double height;
    } cases[] = {
        {400, false, 900, 400 - 24 - 30 - 45},  // scrolls
        {400, true, 900, 400 - 30 - 45},        // no allowance in a search answer
        {400, false, 100, 100},                 // as tall as its content
        {90, false, 900, 40},                   // the floor
        {90, false, 30, 30},                    // a short content under the floor
        {std::numeric_limits<double>::quiet_NaN(), false, 900, 40},
    };
    for (const auto& each : cases)
        EXPECT_DOUBLE_EQ(detailBodyHeight(each.maxHeight, each.inSearch, 30, 45, each.content),
                         each.height)
            << each.maxHeight << " " << each.content;
}

TEST(DetailViewRules, TheTimePanelOpensAboveOnlyWhenItFitsThereAndNotBelow) {
    // The first two calls differ by a single point and so pin the boundary itself: with 503 the
    // panel stays below, with 502 it moves above. Changing a comparison from strict to inclusive
    // breaks one of them.
    EXPECT_FALSE(timePanelAbove(300, 503, 0));
    EXPECT_TRUE(timePanelAbove(300, 502, 0));
    EXPECT_FALSE(timePanelAbove(200, 300, 20));
}

TEST(DetailViewRules, TheHintNamesTheKeysOfTheCardsMode) {
    EXPECT_EQ(detailCardHint(true, false), QStringLiteral("↩ 저장, esc 되돌리기"));
    // In a search answer the hint leaves out E as a second key for the title, and esc leads back
    // to the results instead of closing. The strings are compared whole because the card also
    // hands them to a screen reader as its description.
    EXPECT_EQ(detailCardHint(false, true),
              QStringLiteral("↩ 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 결과로"));
    EXPECT_EQ(detailCardHint(false, false),
              QStringLiteral("↩·E 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 닫기"));
}

TEST(DetailViewRules, AnEditBoxStandsInASlotAtLeast40High) {
    // The three heights lie below, on and above the floor: 28 is raised to 40, 40 stays, and 50
    // passes through unchanged.
    EXPECT_DOUBLE_EQ(editBoxSlot(28), 40);
    EXPECT_DOUBLE_EQ(editBoxSlot(40), 40);
    EXPECT_DOUBLE_EQ(editBoxSlot(50), 50);
}

TEST(DetailViewRules, EachEditKeyHasItsAction) {
    // Each row runs through two steps, from a name to an EditKey and from that key to its action,
    // so a mistake in either mapping fails under the row's name.
    const struct {
        const char* name;
        EditKeyAction action;
    } cases[] = {
        {"enter", EditKeyAction::commit},
        {"tab", EditKeyAction::focusForward},
        {"backtab", EditKeyAction::focusBackward},
        {"escape", EditKeyAction::escape},
        {"up", EditKeyAction::stepUp},
        {"down", EditKeyAction::stepDown},
    };
    for (const auto& each : cases) {
        const std::optional<EditKey> key = editKeyFromName(QString::fromLatin1(each.name));
        // The optional has to hold a key before the next line dereferences it, hence ASSERT and
        // not EXPECT.
        ASSERT_TRUE(key) << each.name;
        EXPECT_EQ(editKeyAction(*key), each.action) << each.name;
    }
    // A name outside the mapping gives an empty optional rather than some default key, so such a
    // key press carries no edit action.
    EXPECT_FALSE(editKeyFromName(QStringLiteral("left")));
}

TEST(DetailViewRules, BothPieceWarningsShowOnlyTheEqualOne) {
    DetailDraft draft{DetailDraft::Values{}};
    // Both flags start raised and are then lowered one at a time. This shows the precedence: the
    // equal-times warning hides the unreadable one, which appears once the first is gone, and with
    // neither there is no warning at all.
    draft.pieceWarning = true;
    draft.pieceEqualWarning = true;
    const auto warning = detailTimeWarning(draft);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->text, QStringLiteral("시작과 끝이 같아요."));
    EXPECT_EQ(warning->field, QStringLiteral("time"));
    draft.pieceEqualWarning = false;
    EXPECT_EQ(detailTimeWarning(draft)->text, QStringLiteral("시간을 읽지 못했어요."));
    draft.pieceWarning = false;
    EXPECT_FALSE(detailTimeWarning(draft));
}

TEST(DetailViewRules, ReadingNotesListAssumptionsThenTheAlignmentThenTheNextDayEnd) {
    DetailDraft draft{DetailDraft::Values{}};
    // Two assumptions go in, but only the ignored weekday comes out as a line; the guessed half of
    // the day adds none. With the alignment and the next-day end that makes the three notes
    // counted below.
    draft.dateNotes = {InputAssumption::meridiemGuessed, InputAssumption::weekdayMismatchIgnored};
    draft.alignedStart = QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone::utc());
    draft.endNextDay = true;
    const Calendar calendar = layoutCalendar(1, QTimeZone::utc());
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    const std::vector<DetailLineNote> notes = detailReadingNotes(draft, calendar, now);
    ASSERT_EQ(notes.size(), 3u);
    // The member after the text differs between the notes: true for the ignored weekday, false for
    // the end read as the next day. The last member names the row under which the note belongs.
    EXPECT_EQ(notes[0], (DetailLineNote{QStringLiteral("요일이 날짜와 맞지 않아 날짜대로 봄"), true,
                                        QStringLiteral("date")}));
    // Only the opening words are compared, so the wording of the aligned date that follows them is
    // left free here.
    EXPECT_TRUE(notes[1].text.startsWith(QStringLiteral("반복 요일에 맞춰 ")));
    EXPECT_EQ(notes[1].field, QStringLiteral("date"));
    EXPECT_EQ(notes[2],
              (DetailLineNote{QStringLiteral("끝을 다음 날로 봄"), false, QStringLiteral("time")}));
}

TEST(DetailViewRules, ADetachedOccurrenceReadsAsOneOfARecurringEvent) {
    EventDetail detail;
    const Calendar calendar = layoutCalendar(1, QTimeZone::utc());
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    // An event that does not repeat gives an empty optional, not an empty text, so there is
    // nothing to draw a row for.
    EXPECT_FALSE(detailRecurrenceText(detail, calendar, now));
    detail.event.isRecurring = true;
    EXPECT_EQ(detailRecurrenceText(detail, calendar, now), QStringLiteral("반복 일정"));
    // isRecurring is still set from the step before, so this also shows that the detached wording
    // takes precedence over the plain recurring one.
    detail.event.isDetached = true;
    EXPECT_EQ(detailRecurrenceText(detail, calendar, now), QStringLiteral("반복 일정의 한 회차"));
}

// Builds a card without a draft. The event is stored twice, on its own and inside the detail, so
// that a rule reading either copy sees the same data. Tests that need an open editor add `edit`
// themselves.
DetailModel::Card cardOf(const EventDetail& detail) {
    DetailModel::Card card;
    card.event = detail.event;
    card.detail = detail;
    return card;
}

TEST(DetailViewRules, ABlankFieldHasNoRowAndIsOfferedUnlessItsEditorIsOpen) {
    EventDetail detail;
    // Three spaces count as blank, the same as no location. With the link filled in, the items
    // offered are the remaining empty rows, and the vector comparison also fixes their order.
    detail.location = QStringLiteral("   ");
    detail.url = QUrl(QStringLiteral("https://example.com/"));
    DetailModel::Card card = cardOf(detail);
    EXPECT_FALSE(detailFieldShown(card, DetailRow::location));
    EXPECT_TRUE(detailFieldShown(card, DetailRow::url));
    EXPECT_EQ(detailAddItems(card, {}),
              (std::vector{DetailRow::recurrence, DetailRow::location, DetailRow::note}));
    card.edit = DetailDraft(detail, layoutCalendar(1, QTimeZone::utc()));
    // The focus alone makes the empty note row visible and takes the note out of the offers.
    // Location is just as blank but has no focus, so it stays offered.
    card.edit->focus = DetailRow::note;
    EXPECT_TRUE(detailFieldShown(card, DetailRow::note)) << "an empty open editor";
    EXPECT_EQ(detailAddItems(card, {}), (std::vector{DetailRow::recurrence, DetailRow::location}));
    // The event still has its link at this point. Only the draft's text is empty, and that is
    // enough to offer the link again.
    card.edit->values.url.clear();
    EXPECT_EQ(detailAddItems(card, {}),
              (std::vector{DetailRow::recurrence, DetailRow::location, DetailRow::url}))
        << "the draft's texts, not the event's";
}

TEST(DetailViewRules, RecurrenceIsOfferedOnlyForAnEventWithoutOne) {
    // Looks at the first item only, since recurrence leads the list whenever it is offered. A
    // focus lives in the draft, so a draft is made only for the cases that have one.
    const auto offered = [](const EventDetail& detail, std::set<DetailRow> changed,
                            std::optional<DetailRow> focus) {
        DetailModel::Card card = cardOf(detail);
        if (focus) {
            card.edit = DetailDraft(detail, layoutCalendar(1, QTimeZone::utc()));
            card.edit->focus = focus;
        }
        const auto items = detailAddItems(card, changed);
        return !items.empty() && items.front() == DetailRow::recurrence;
    };
    EventDetail plain;
    EventDetail recurring;
    recurring.event.isRecurring = true;
    EventDetail detached;
    // isRecurring stays false here and for the unrepresentable rule below, so each of the three
    // signs of a repeat must withhold the offer by itself.
    detached.event.isDetached = true;
    EventDetail unrepresentable;
    unrepresentable.recurrence = EventDetail::Recurrence::makeUnrepresentable("FREQ=SECONDLY");
    EXPECT_TRUE(offered(plain, {}, std::nullopt));
    EXPECT_FALSE(offered(recurring, {}, std::nullopt));
    EXPECT_FALSE(offered(detached, {}, std::nullopt));
    EXPECT_FALSE(offered(unrepresentable, {}, std::nullopt));
    // A plain event loses the offer as well while recurrence is among the changed rows or has the
    // focus.
    EXPECT_FALSE(offered(plain, {DetailRow::recurrence}, std::nullopt));
    EXPECT_FALSE(offered(plain, {}, DetailRow::recurrence));
}

TEST(DetailViewRules, TheListShowsEightAttendeesAndCountsTheRest) {
    // Eight is the boundary: 8 attendees fill the list with no remainder, 9 leave one over, and 20
    // leave 20 - 8 = 12.
    const struct {
        int count;
        std::size_t lines;
        std::optional<QString> more;
    } cases[] = {
        {8, 8, std::nullopt}, {9, 8, QStringLiteral("외 1명")}, {20, 8, QStringLiteral("외 12명")}};
    for (const auto& each : cases) {
        // Default attendees are enough, as only their number matters to these two rules.
        std::vector<EventDetail::Attendee> attendees(static_cast<std::size_t>(each.count));
        EXPECT_EQ(detailAttendeeLines(attendees).size(), each.lines) << each.count;
        EXPECT_EQ(detailAttendeesMore(each.count), each.more) << each.count;
    }
}

TEST(DetailViewRules, AnAttendeesMarkAndNameFollowTheirRoleAndStatus) {
    using Status = EventDetail::Attendee::Status;
    // The third member marks the organizer and outranks the status: the first attendee has
    // declined and still reads 주최. The fourth marks the user, whose name gets (나) appended unless
    // the name is already 나. Tentative and pending share one mark.
    const std::vector<EventDetail::Attendee> attendees{
        {QStringLiteral("김"), Status::declined, true, false},
        {QStringLiteral("나"), Status::accepted, false, true},
        {QStringLiteral("이"), Status::tentative, false, true},
        {QStringLiteral("박"), Status::pending, false, false},
        {QStringLiteral("최"), Status::declined, false, false},
    };
    EXPECT_EQ(
        detailAttendeeLines(attendees),
        (std::vector<DetailAttendeeLine>{{QStringLiteral("김"), QStringLiteral("주최")},
                                         {QStringLiteral("나"), QStringLiteral("✓ 수락")},
                                         {QStringLiteral("이 (나)"), QStringLiteral("? 미정")},
                                         {QStringLiteral("박"), QStringLiteral("? 미정")},
                                         {QStringLiteral("최"), QStringLiteral("✕ 거절")}}));
}

TEST(DetailViewRules, OnlyHttpAndHttpsLinksInAnyCaseOpen) {
    // QUrl keeps a scheme in lower case once parsed, so the upper-case link compares like the
    // others. Any scheme besides the two web ones is refused, a local file included.
    const struct {
        const char* link;
        bool web;
    } cases[] = {{"HTTPS://example.com/", true},
                 {"http://example.com", true},
                 {"mailto:a@example.com", false},
                 {"file:///tmp/a", false}};
    for (const auto& each : cases)
        EXPECT_EQ(detailIsWebLink(QUrl(QString::fromLatin1(each.link))), each.web) << each.link;
}

TEST(DetailViewRules, NotesOverflowPastFourLines) {
    // Lines are counted by their breaks: three breaks make four lines and still fit, a fourth
    // break overflows. A null text has nothing to overflow.
    EXPECT_FALSE(detailNotesOverflow(QStringLiteral("하나\n둘\n셋\n넷")));
    EXPECT_TRUE(detailNotesOverflow(QStringLiteral("하나\n둘\n셋\n넷\n다섯")));
    EXPECT_FALSE(detailNotesOverflow(QString()));
}

TEST(DetailViewRules, TheReminderLineFollowsTheEventsChoiceElseTheSettings) {
    // One set of settings serves all rows: reminders on, an hour ahead, and none for events that
    // already carry alarms. The rows then vary only the event, its own choice and the clock style.
    ReminderSettings settings;
    settings.enabled = true;
    settings.leadMinutes = 60;
    settings.skipCalendarAlarms = true;
    CalendarEvent timed;
    CalendarEvent alarmed;
    alarmed.hasAlarms = true;
    CalendarEvent allDay;
    allDay.isAllDay = true;
    // A choice has two independent parts, the switch and the lead. A lead of 15 with no switch
    // changes the shown lead but is still skipped for alarms, while an explicit `true` overrides
    // the skip and clears the last flag. The lead text stays filled in even when the line reads 끔.
    // For an all-day event the 60 minutes are shown as a time on the day itself.
    const struct {
        const char* name;
        CalendarEvent event;
        std::optional<ReminderOverride> choice;
        bool uses24Hour;
        DetailReminderLine line;
    } cases[] = {
        {"settings",
         timed,
         std::nullopt,
         true,
         {true, 60, QStringLiteral("1시간 전"), QStringLiteral("켬, 1시간 전"), false}},
        {"skipped for alarms",
         alarmed,
         std::nullopt,
         true,
         {false, 60, QStringLiteral("1시간 전"), QStringLiteral("끔"), true}},
        {"a lead alone still skips",
         alarmed,
         ReminderOverride{std::nullopt, 15},
         true,
         {false, 15, QStringLiteral("15분 전"), QStringLiteral("끔"), true}},
        {"switched on",
         alarmed,
         ReminderOverride{true, 60},
         true,
         {true, 60, QStringLiteral("1시간 전"), QStringLiteral("켬, 1시간 전"), false}},
        {"all-day",
         allDay,
         std::nullopt,
         true,
         {true, 60, QStringLiteral("당일 09:00"), QStringLiteral("켬, 당일 09:00"), false}},
        {"all-day, 12-hour",
         allDay,
         std::nullopt,
         false,
         {true, 60, QStringLiteral("당일 오전 9:00"), QStringLiteral("켬, 당일 오전 9:00"), false}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(detailReminderLine(settings, each.choice, each.event, each.uses24Hour), each.line)
            << each.name;
}

TEST(DetailViewRules, OnlyTheNoteSavesWithCtrlReturn) {
    EXPECT_EQ(detailSaveKey(DetailRow::note), QStringLiteral("Ctrl+↩"));
    // An absent focus behaves like the one-line fields: plain Return saves.
    for (const auto focus : {std::optional(DetailRow::title), std::optional(DetailRow::location),
                             std::optional<DetailRow>()})
        EXPECT_EQ(detailSaveKey(focus), QStringLiteral("↩"));
}

TEST(DetailViewRules, SaveWaitsForAChangeAndForNoConfirmation) {
    DetailModel::Card card;
    // The second argument tells whether anything has changed. Without a change save stays off even
    // though no question is open.
    EXPECT_FALSE(detailSaveEnabled(card, false));
    EXPECT_TRUE(detailSaveEnabled(card, true));
    // A change is present in each round, so the open question alone must keep save disabled.
    for (const auto confirm :
         {DetailModel::Confirm::attendees, DetailModel::Confirm::recurring,
          DetailModel::Confirm::recurringRule, DetailModel::Confirm::removeRecurrence}) {
        card.confirm = confirm;
        EXPECT_FALSE(detailSaveEnabled(card, true)) << rawValue(confirm).toStdString();
    }
}

TEST(DetailViewRules, AQuotedTitleIsCutAfterTwentyCharacters) {
    // 20 characters pass whole and 21 are cut to 20 plus the ellipsis. In the third title the 20th
    // character is a space, which is dropped before the ellipsis, leaving 19. An empty title still
    // gets its pair of quotes.
    const struct {
        QString title;
        QString quoted;
    } cases[] = {
        {QString(20, u'가'), u'\'' + QString(20, u'가') + u'\''},
        {QString(21, u'가'), u'\'' + QString(20, u'가') + QStringLiteral("…'")},
        {QString(19, u'가') + QStringLiteral(" 나"),
         u'\'' + QString(19, u'가') + QStringLiteral("…'")},
        {QString(), QStringLiteral("''")},
    };
    for (const auto& each : cases)
        EXPECT_EQ(detailQuotedTitle(each.title), each.quoted) << each.title.toStdString();
}

TEST(DetailViewRules, TheFirstOccurrenceLiesUnderASecondFromTheSeriesStart) {
    EventDetail detail;
    detail.event.isRecurring = true;
    detail.event.start = QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc());
    // Being recurring is not enough: without a known series start the occurrence is not taken for
    // the first.
    EXPECT_FALSE(detailFirstOccurrence(detail)) << "no series start";
    const struct {
        qint64 msecs;
        // The distance counts in both directions and the limit is exclusive: 900 ms either way is
        // still the first occurrence, exactly 1000 ms is not.
        bool first;
    } cases[] = {{0, true}, {900, true}, {-900, true}, {1000, false}, {-1000, false}};
    for (const auto& each : cases) {
        detail.seriesStart = detail.event.start.addMSecs(each.msecs);
        EXPECT_EQ(detailFirstOccurrence(detail), each.first) << each.msecs;
    }
}

TEST(DetailViewRules, TheDeleteQuestionNamesWhatGoes) {
    // The body for one event, shared by three of the rows. A later occurrence of a series has the
    // same body as a single event, since the wider choice is carried by its button label; only the
    // first occurrence speaks of the whole series. The last member is empty when there is no wider
    // choice, and attendees append a sentence to the body.
    const QString single = QStringLiteral("'회의' 일정을 지워요. 지운 일정은 되돌릴 수 없어요.");
    const struct {
        bool recurring;
        bool first;
        bool attendees;
        DetailDeleteQuestion question;
    } cases[] = {
        {false, false, false, {QStringLiteral("일정을 지울까요?"), single, QString()}},
        {true,
         false,
         false,
         {QStringLiteral("반복 일정이에요"), single, QStringLiteral("이후 모든 일정")}},
        {true,
         true,
         false,
         {QStringLiteral("반복 일정이에요"),
          QStringLiteral("'회의' 반복 일정을 모두 지워요. 지운 일정은 되돌릴 수 없어요."),
          QStringLiteral("모든 반복 일정")}},
        {false,
         false,
         true,
         {QStringLiteral("일정을 지울까요?"),
          single + QStringLiteral(" 참석자에게 취소가 알려질 수 있어요."), QString()}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(detailDeleteQuestion(QStringLiteral("회의"), each.recurring, each.first,
                                       each.attendees),
                  each.question)
            << each.recurring << each.first << each.attendees;
}

TEST(DetailViewRules, TheSaveConfirmationsQuoteTheTitleAndNameTheFollowingOccurrences) {
    EXPECT_EQ(detailAttendeeConfirmBody(QStringLiteral("회의")),
              QStringLiteral("'회의' 일정을 고쳐요. 참석자에게 변경이 알려질 수 있어요."));
    // The body goes through the same quoting as above, so a title of 21 characters is cut to 20
    // here too.
    EXPECT_EQ(detailAttendeeConfirmBody(QString(21, u'가')),
              u'\'' + QString(20, u'가') +
                  QStringLiteral("…' 일정을 고쳐요. 참석자에게 변경이 알려질 수 있어요."));
    EXPECT_EQ(detailFutureLabel(true), QStringLiteral("모든 반복 일정"));
    EXPECT_EQ(detailFutureLabel(false), QStringLiteral("이후 모든 일정"));
}

TEST(DetailViewRules, EditConfirmationsQuoteTheDraftsTitleElseTheEvents) {
    DetailModel::Card card;
    card.detail.event.title = QStringLiteral("회의");
    // card.event has no title in this test, so the text can only come from the event inside
    // card.detail.
    EXPECT_EQ(detailConfirmTitle(card), QStringLiteral("회의"));
    card.edit = DetailDraft(DetailDraft::Values{});
    card.edit->values.title = QStringLiteral("새 회의");
    EXPECT_EQ(detailConfirmTitle(card), QStringLiteral("새 회의"));
    // Clearing the draft must not bring the event's title back: once a draft exists, its title is
    // used even when blank.
    card.edit->values.title.clear();
    EXPECT_EQ(detailConfirmTitle(card), QString()) << "a blank draft is quoted as it stands";
}

}  // namespace
}  // namespace velmoran
