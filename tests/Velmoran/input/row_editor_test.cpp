// Committing edited preview rows, with the row texts read by the real core bridge: the date
// row unchanged and moved across a daylight-saving change, the title, location, notes,
// recurrence and calendar rows, and a commit that comes back after the line moved on.
#include <gtest/gtest.h>

#include <QPromise>
#include <QTimeZone>
#include <functional>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "ClockStyle.h"
#include "InputSessionDoubles.h"
#include "RecordingAnnouncer.h"
#include "SeoulInputSession.h"
#include "SpinUntil.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using A = InputAssumption;
using testsupport::awaitOnMainThread;
using testsupport::spinUntil;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// Doubles as the key LineParser compares with and as the title of the readings built here, so a
// row text equal to it would get the prepared reading too.
const QString line = utf8("회의");
// Names 30 February. LineParser answers it with an error of its own, so the failure test does not
// depend on how the core treats such a day.
const QString unreadable = utf8("2월 30일");

// The typed line gets the reading the test gives; every other text (a row's) is read by the
// core bridge.
class LineParser final : public InputParser {
public:
    // Takes the reading by value, so a test can still compare the session's result with its own
    // copy afterwards.
    explicit LineParser(ParsedInput reading) : reading_(std::move(reading)) {}
    // The comparison is with the whole text. A changed line such as "회의 다시" therefore goes to the
    // core and gets a different reading, which the test of a late commit relies on.
    [[nodiscard]] Result<ParsedInput, CoreError> parse(const QString& text,
                                                       const ParseRequest& request) const override {
        if (text == line) return reading_;
        if (text == unreadable) return CoreError::invalidDateTime(QStringLiteral("no such day"));
        return CoreBridge::parse(text, request);
    }
    // Passes straight through to the core. The sessions built here have a model service that
    // returns null, so no model output is prepared for it.
    [[nodiscard]] Result<ParsedInput, CoreError> resolve(
        const QString& text, const ModelOutput& output,
        const ParseRequest& request) const override {
        return CoreBridge::resolve(text, output, request);
    }

private:
    // Handed out as a copy on each parse of the line, so reading the same line again gives an
    // equal result.
    ParsedInput reading_;
};

// The model text serves as a marker: a result that still carries it is the typed line's own
// reading, while a committed row edit or a newer line has lost it. The time counts as specified
// even when the times given are all-day.
ParsedInput readingOf(EventTimes times, std::vector<InputAssumption> assumptions = {}) {
    ParsedEvent event;
    event.title = line;
    event.times = std::move(times);
    event.timeSpecified = true;
    return {ParsedIntent::add(event), std::move(assumptions), utf8("model text")};
}

// A wall-clock time in Seoul, always in 2026, so expected values can be written as month, day and
// hour.
QDateTime seoulAt(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone("Asia/Seoul"));
}

// 6 March 2026 is a Friday. The three notes belong to the date row, to the time row and to neither
// of them, so a test can tell from what is left which row was committed.
const ParsedInput fridayMeeting =
    readingOf(EventTimes::timed(seoulAt(3, 6, 9), seoulAt(3, 6, 10, 30)),
              {A::vagueDate, A::meridiemGuessed, A::unsupportedAlarm});

// Holds a live session together with the doubles it uses. The session keeps pointers to the
// scheduler and announcer, and its environment callback captures this object, so the object must
// stay at one address for as long as the session lives.
class RowEditSession {
public:
    // Returns once the typed line has been read, so a test starts with a preview on show. The
    // environment defaults to Seoul; a test passes its own to change the zone, the current time or
    // the calendar access.
    explicit RowEditSession(ParsedInput reading,
                            InputSession::Environment env = testsupport::seoulEnvironment())
        : environment(std::move(env)) {
        InputSession::Services services;
        services.parser = std::make_shared<LineParser>(std::move(reading));
        services.searchRunner = std::make_shared<CoreSearchRunner>();
        services.fetchEvents = fetch.function();
        services.model = [] { return nullptr; };
        services.summaryModel = [] { return nullptr; };
        services.previewDisabled = [] { return false; };
        services.environment = [this] { return environment; };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        // The services have to be complete at this point, since the session takes them when it is
        // constructed.
        session = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
        // Types the line as a user would. The wait that follows is what makes event() and
        // assumptions() usable straight after construction, as both dereference the result.
        session->textChanged(line, line.size(), false);
        spinUntil([&] { return session->result().has_value(); });
    }

    // Opens `row`, types `text` into it and commits.
    bool commit(PreviewRowKind row, const QString& text) {
        // A row that refuses to open is reported by the check that follows, not mistaken for a
        // failed commit. Tests that expect a refusal therefore call open() themselves.
        awaitOnMainThread(session->rowEditor().open(row));
        EXPECT_EQ(session->rowEditor().editing(), row);
        session->rowEditor().setText(text);
        return awaitOnMainThread(session->rowEditor().commit());
    }
    // Dereferences both the result and its event, so it may be called only while the session holds
    // a reading that adds an event.
    [[nodiscard]] const ParsedEvent& event() const { return *session->result()->intent.event(); }
    // Refers into the session's current result. Call it again after an edit and do not keep the
    // reference, because a commit may replace that result.
    [[nodiscard]] const std::vector<InputAssumption>& assumptions() const {
        return session->result()->assumptions;
    }

    // Read through the callback each time the session asks, not copied into the session when it is
    // made.
    InputSession::Environment environment;
    testsupport::GatedFetch fetch;
    FakeScheduler scheduler;
    testsupport::RecordingAnnouncer announcer;
    // Declared last so that it is destroyed first, while the scheduler, announcer and environment
    // it refers to still exist.
    std::unique_ptr<InputSession> session;
};

// Committing the date row as shown accepts the day: the times are untouched and vagueDate goes,
// while the notes of the other rows stay.
TEST(InputSessionRowEdit, AnUnchangedDateTextKeepsTheTimesAndDropsTheDateNotes) {
    RowEditSession s(fridayMeeting);
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::date));
    // Copied before the commit, because the editor has no row open afterwards.
    const QString shown = s.session->rowEditor().text();
    EXPECT_EQ(shown, utf8("3월 6일 (금)"));
    EXPECT_TRUE(awaitOnMainThread(s.session->rowEditor().commit()));
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt);
    EXPECT_EQ(s.event().times, fridayMeeting.intent.event()->times);
    EXPECT_EQ(s.assumptions(), (std::vector{A::meridiemGuessed, A::unsupportedAlarm}));
    EXPECT_EQ(s.session->result()->modelText, QString()) << "the model text is not carried over";
}

// The typed text names a day and nothing more, so the clock times must come from the event, and
// they must be set again in the zone's calendar, not shifted by elapsed hours.
TEST(InputSessionRowEdit, AnotherDayKeepsTheWallClockTimesAcrossADaylightSavingChange) {
    const QTimeZone zone("Europe/Berlin");
    InputSession::Environment berlin = testsupport::seoulEnvironment();
    berlin.calendar.timeZone = zone;
    // Lies before both the old and the new day, so neither of them is in the past when the row
    // text is read.
    berlin.now = QDateTime(QDate(2026, 3, 25), QTime(10, 0), zone);
    // The notes are put in by hand: 09:00 exists on the 28th, but a leftover daylight-saving note
    // is needed to see that moving the day removes it.
    const ParsedInput saturday =
        readingOf(EventTimes::timed(QDateTime(QDate(2026, 3, 28), QTime(9, 0), zone),
                                    QDateTime(QDate(2026, 3, 28), QTime(10, 30), zone)),
                  {A::nonexistentTimeShifted, A::pastDateKept, A::fixedDateKept});
    RowEditSession s(saturday, berlin);
    EXPECT_TRUE(s.commit(PreviewRowKind::date, utf8("3월 30일")));
    EXPECT_EQ(s.event().times,
              EventTimes::timed(QDateTime(QDate(2026, 3, 30), QTime(9, 0), zone),
                                QDateTime(QDate(2026, 3, 30), QTime(10, 30), zone)));
    // The date notes and the old daylight-saving note go; the others stay.
    EXPECT_EQ(s.assumptions(), std::vector{A::fixedDateKept});
}

// The row text gives a first day and no length. The event covers the 6th and 7th with an exclusive
// end on the 8th, so starting on the 10th it must end at midnight of the 12th.
TEST(InputSessionRowEdit, AnAllDaySpanKeepsItsDaysWhenMoved) {
    const ParsedInput twoDays =
        readingOf(EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 8, 0)), {A::vagueDate});
    RowEditSession s(twoDays);
    EXPECT_TRUE(s.commit(PreviewRowKind::date, utf8("3월 10일")));
    EXPECT_EQ(s.event().times, EventTimes::allDay(seoulAt(3, 10, 0), seoulAt(3, 12, 0)));
    EXPECT_TRUE(s.assumptions().empty());
}

// A failed commit returns false, raises failed(), leaves the row open for correction and writes
// nothing to the result.
TEST(InputSessionRowEdit, UnusableTextsFailAndKeepTheEditorOpen) {
    struct Case {
        const char* name;
        PreviewRowKind row;
        const char* text;
    };
    // The title is blank once trimmed. The other two texts are ordinary words that the core can
    // read without finding a day or a time in them.
    const Case cases[] = {
        {"an empty title", PreviewRowKind::title, " \n "},
        {"a date text that names no day and is not the shown one", PreviewRowKind::date, "회의실"},
        {"a time text without times", PreviewRowKind::time, "회의실"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event is all-day so that its time row opens as plain text; a timed event could be
        // edited by pieces instead.
        ParsedInput allDay = readingOf(EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 7, 0)));
        RowEditSession s(allDay);
        EXPECT_FALSE(s.commit(c.row, utf8(c.text)));
        EXPECT_TRUE(s.session->rowEditor().failed());
        EXPECT_EQ(s.session->rowEditor().editing(), c.row);
        // Compares the whole reading, notes and model text included, so a partly applied edit
        // would show up here.
        EXPECT_EQ(s.session->result(), allDay);
        s.session->rowEditor().setText(utf8("a"));
        EXPECT_FALSE(s.session->rowEditor().failed()) << "typing clears the failure";
    }
}

// A text can be readable and still be wrong for its row: "내일 3시" gives a day and a time but no
// repetition, so the weekly rule has to survive it.
TEST(InputSessionRowEdit, ARecurrenceTextWithoutARecurrenceFails) {
    ParsedInput weekly = fridayMeeting;
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    // std::get throws unless the intent holds an event, which fridayMeeting does.
    std::get<ParsedEvent>(weekly.intent.value).recurrence = rule;
    weekly.assumptions = {A::unsupportedRecurrence};
    RowEditSession s(weekly);
    EXPECT_FALSE(s.commit(PreviewRowKind::recurrence, utf8("내일 3시")));
    EXPECT_TRUE(s.session->rowEditor().failed());
    EXPECT_EQ(s.event().recurrence, rule);

    // No second open() is needed, because the failed commit left the row in editing. This also
    // shows that one failure does not block the next try.
    s.session->rowEditor().setText(utf8("매일"));
    EXPECT_TRUE(awaitOnMainThread(s.session->rowEditor().commit()));
    ASSERT_TRUE(s.event().recurrence);
    EXPECT_EQ(s.event().recurrence->frequency, InputRecurrence::Frequency::daily);
    // unsupportedRecurrence belongs to the recurrence row, so it is settled once a rule has been
    // read from the typed text.
    EXPECT_TRUE(s.assumptions().empty());
}

// Title, location and notes are taken as text and not searched for dates or times. What differs
// between them is how blanks and line breaks are handled.
TEST(InputSessionRowEdit, TextRowsAreTakenAsTyped) {
    RowEditSession s(fridayMeeting);
    // Blanks and the line break at the ends go, while the space between the two words stays.
    EXPECT_TRUE(s.commit(PreviewRowKind::title, utf8("  주간 회의 \n")));
    EXPECT_EQ(s.event().title, utf8("주간 회의"));
    // A location or notes row exists once the event has one.
    ParsedInput placed = fridayMeeting;
    // Set on a copy of the reading before the session starts, so both rows are there to be opened.
    std::get<ParsedEvent>(placed.intent.value).location = utf8("본사");
    std::get<ParsedEvent>(placed.intent.value).notes = utf8("자료");
    RowEditSession p(placed);
    // A location is a single line: the break inside it becomes one space and the blank at the end
    // is dropped.
    EXPECT_TRUE(p.commit(PreviewRowKind::location, utf8("서울\n3층 ")));
    EXPECT_EQ(p.event().location, utf8("서울 3층"));
    // Blank notes are a valid commit that removes the notes, unlike a blank title, which fails.
    // The result is nullopt, not an empty string.
    EXPECT_TRUE(p.commit(PreviewRowKind::notes, utf8("\t \n")));
    EXPECT_EQ(p.event().notes, std::nullopt);
    EXPECT_EQ(p.assumptions(), fridayMeeting.assumptions) << "these rows own no notes";
}

// The typed text has times but no day, so the day comes from the event, and the all-day event
// turns into a timed one.
TEST(InputSessionRowEdit, TheTimeRowOfAnAllDayEventTakesATypedTime) {
    ParsedInput allDay =
        readingOf(EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 7, 0)), {A::vagueTime});
    RowEditSession s(allDay);
    EXPECT_EQ(s.session->rowEditor().timePieces(), std::nullopt)
        << "an all-day row is edited as text";
    // 오후 is said once and covers both ends, so the half past four of the end is 16:30, not 04:30.
    EXPECT_TRUE(s.commit(PreviewRowKind::time, utf8("오후 3시부터 4시 반까지")));
    EXPECT_EQ(s.event().times, EventTimes::timed(seoulAt(3, 6, 15), seoulAt(3, 6, 16, 30)));
    EXPECT_TRUE(s.assumptions().empty());
}

// Moving to another row must not trap the user in one that cannot be committed: the empty title is
// discarded, the old one stays, and the failure does not pass to the row opened next.
TEST(InputSessionRowEdit, OpeningAnotherRowDropsAFailedTitleSilently) {
    RowEditSession s(fridayMeeting);
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::title));
    s.session->rowEditor().setText(QString());
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::date));
    EXPECT_EQ(s.session->rowEditor().editing(), PreviewRowKind::date);
    EXPECT_FALSE(s.session->rowEditor().failed());
    EXPECT_EQ(s.event().title, line);
}

// close() tries to commit and, where commit() would keep the row open as failed, drops the text
// and closes all the same.
TEST(InputSessionRowEdit, ClosingARowThatCannotBeCommittedDropsItsText) {
    RowEditSession s(fridayMeeting);
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::title));
    s.session->rowEditor().setText(QStringLiteral(" "));
    awaitOnMainThread(s.session->rowEditor().close());
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt);
    EXPECT_FALSE(s.session->rowEditor().failed());
    // Equality with the whole reading shows that nothing was committed: a commit would at least
    // have cleared the model text.
    EXPECT_EQ(s.session->result(), fridayMeeting);

    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::title));
    // The same call with a usable text keeps the edit, so closing a row is not a way of cancelling
    // it.
    s.session->rowEditor().setText(utf8("점심"));
    awaitOnMainThread(s.session->rowEditor().close());
    EXPECT_EQ(s.event().title, utf8("점심"));
}

// The refusal is quiet: the future returned by open() still finishes, and no row is in editing
// afterwards.
TEST(InputSessionRowEdit, TheCalendarRowOpensOnlyWithFullAccess) {
    InputSession::Environment writeOnly = testsupport::seoulEnvironment();
    writeOnly.authorization = CalendarAuthorization::writeOnly;
    RowEditSession s(fridayMeeting, writeOnly);
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::calendar));
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt);
}

// Holds a row commit halfway, lets the line get a new reading, then releases the commit and checks
// that it gives way to that reading.
TEST(InputSessionRowEdit, ACommitThatReturnsAfterTheLineChangedChangesNothing) {
    RowEditSession s(fridayMeeting);
    // Shared because the hook keeps a copy of its own and QPromise itself cannot be copied.
    auto gate = std::make_shared<QPromise<void>>();
    gate->start();
    // The commit waits on this future before its row text is read, and goes on only after the gate
    // is finished.
    s.session->beforeRowParse = [gate] { return gate->future(); };
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::date));
    s.session->rowEditor().setText(utf8("3월 9일"));
    // Must not be awaited yet: the gate is still closed, so the wait could not end.
    QFuture<bool> committed = s.session->rowEditor().commit();

    // The line changes while the row text waits to be read: a newer reading takes over.
    const QString newer = utf8("회의 다시");
    s.session->textChanged(newer, newer.size(), false);
    // The old reading may still be on show for a while, so the presence of a result is not enough.
    // Its model text tells it apart from the newer one.
    spinUntil([&] {
        return s.session->result() && s.session->result()->intent.isUnknown() == false &&
               s.session->result()->modelText != utf8("model text");
    });
    // Copied before the gate opens, so that any write by the late commit would show as a
    // difference.
    const std::optional<ParsedInput> newerReading = s.session->result();
    gate->finish();
    // The commit reports false, yet failed() stays clear below: being overtaken is not an error in
    // what the user typed.
    EXPECT_FALSE(awaitOnMainThread(committed));
    EXPECT_EQ(s.session->result(), newerReading);
    EXPECT_FALSE(s.session->rowEditor().failed());
}

// To the user an error from the parser looks like any other unusable text. The log message adds
// the kind of error.
TEST(InputSessionRowEdit, ARowParseFailureIsLoggedAndFailsTheCommit) {
    // Set up before the session so that the capture covers everything the session logs.
    testsupport::ScopedLogCapture log;
    RowEditSession s(fridayMeeting);
    EXPECT_FALSE(s.commit(PreviewRowKind::date, unreadable));
    EXPECT_TRUE(s.session->rowEditor().failed());
    EXPECT_TRUE(log.messages().contains(QStringLiteral("row parse failed kind=invalidDateTime")));
}

// ---- the time row opened into pieces ----

const ParsedInput afternoonMeeting =
    readingOf(EventTimes::timed(seoulAt(3, 6, 15), seoulAt(3, 6, 16)),
              {A::meridiemGuessed, A::unsupportedAlarm});

// Opens the time row of the afternoon meeting at `part` and `piece`.
std::unique_ptr<RowEditSession> openPieces(DetailTimePart part, TimePiece piece) {
    // Made on the heap so that the session's address stays the same when this is returned, as its
    // callback and pointers require.
    auto s = std::make_unique<RowEditSession>(afternoonMeeting);
    awaitOnMainThread(s->session->rowEditor().open(PreviewRowKind::time, part, piece));
    EXPECT_EQ(s->session->rowEditor().editing(), PreviewRowKind::time);
    return s;
}

// The meeting runs from 15:00 to 16:00 and a new end hour is typed. An end before the start moves
// to the next day, an end equal to the start is refused with one warning, and an hour that the
// dial lacks is refused with another.
TEST(InputSessionTimePieces, DigitsTypedIntoTheEndHour) {
    struct Case {
        bool uses24Hour;
        const char* text;
        EventTimes times;
        std::vector<InputAssumption> assumptions;
        bool equalWarning;
        bool warning;
    };
    const EventTimes unchanged = afternoonMeeting.intent.event()->times;
    // 14:00 lies before the 15:00 start, so the end becomes 14:00 on 7 March and the meeting lasts
    // 23 hours.
    const EventTimes nextDay = EventTimes::timed(seoulAt(3, 6, 15), seoulAt(3, 7, 14));
    // The edit settles the time, so meridiemGuessed goes. endBeforeStartFixed is added after the
    // notes that stay, to tell the user about the move to the next day.
    const std::vector<InputAssumption> fixed{A::unsupportedAlarm, A::endBeforeStartFixed};
    // A refused entry leaves the notes alone as well, meridiemGuessed included.
    const std::vector<InputAssumption>& kept = afternoonMeeting.assumptions;
    // The same hours typed on the 12-hour dial are 2 and 3 (오후 carried from the end).
    const Case cases[] = {{true, "14", nextDay, fixed, false, false},
                          {true, "15", unchanged, kept, true, false},
                          {false, "2", nextDay, fixed, false, false},
                          {false, "3", unchanged, kept, true, false},
                          {false, "14", unchanged, kept, false, true}};
    for (const Case& c : cases) {
        // Has to be in place before the row is opened, and it lasts until the end of this pass
        // through the loop.
        const testsupport::ClockStyle style(c.uses24Hour);
        auto s = openPieces(DetailTimePart::end, TimePiece::hour);
        s->session->rowEditor().insertPieceText(utf8(c.text));
        EXPECT_EQ(s->event().times, c.times) << c.text;
        EXPECT_EQ(s->assumptions(), c.assumptions) << c.text;
        // Stops before the dereferences that follow if the pieces are gone. They must still be
        // there, since typing an hour does not close the row.
        ASSERT_TRUE(s->session->rowEditor().timePieces()) << c.text;
        EXPECT_EQ(s->session->rowEditor().timePieces()->equalWarning, c.equalWarning) << c.text;
        EXPECT_EQ(s->session->rowEditor().timePieces()->warning, c.warning) << c.text;
        // Whether accepted or refused, the entry is finished at once and no digit waits for
        // another. A lone 2 on the 12-hour dial needs no wait, because no hour from 20 on exists
        // there.
        EXPECT_TRUE(s->session->rowEditor().timePieces()->entry.digits.isEmpty()) << c.text;
    }
}

// Stepping the start moves the end with it and keeps the length. A step that would break a bound
// changes nothing.
TEST(InputSessionTimePieces, ArrowsStepThePiecesWithinTheirBounds) {
    using Key = TimePieceField::Key;
    struct Case {
        const char* name;
        EventTimes times;
        DetailTimePart part;
        TimePiece piece;
        std::vector<Key> keys;
        EventTimes expected;
    };
    // Lasts 90 minutes, which the cases that move its start must preserve: 09:00 to 21:00 takes
    // the end from 10:30 to 22:30.
    const EventTimes nine = EventTimes::timed(seoulAt(3, 6, 9), seoulAt(3, 6, 10, 30));
    // The start is near the end of its day. One more step would carry it into 7 March, and
    // stepping may not change the date.
    const EventTimes late = EventTimes::timed(seoulAt(3, 6, 23, 55), seoulAt(3, 7, 0, 30));
    // Already at the shortest length allowed, so the end cannot come any nearer to the start.
    const EventTimes short5 = EventTimes::timed(seoulAt(3, 6, 9), seoulAt(3, 6, 9, 5));
    const Case cases[] = {
        {"period up",
         nine,
         DetailTimePart::start,
         TimePiece::period,
         {Key::up},
         EventTimes::timed(seoulAt(3, 6, 21), seoulAt(3, 6, 22, 30))},
        {"period up and down",
         nine,
         DetailTimePart::start,
         TimePiece::period,
         {Key::up, Key::down},
         nine},
        {"start hour up",
         nine,
         DetailTimePart::start,
         TimePiece::hour,
         {Key::up},
         EventTimes::timed(seoulAt(3, 6, 10), seoulAt(3, 6, 11, 30))},
        {"start past 23:55", late, DetailTimePart::start, TimePiece::minute, {Key::up}, late},
        {"end under 5 minutes",
         short5,
         DetailTimePart::end,
         TimePiece::minute,
         {Key::down},
         short5},
    };
    for (const Case& c : cases) {
        RowEditSession s(readingOf(c.times));
        awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::time, c.part, c.piece));
        // The key counts as handled even when a bound stops the step. It must not fall through to
        // the text field.
        for (const Key key : c.keys)
            EXPECT_TRUE(s.session->rowEditor().handlePieceKey(key)) << c.name;
        EXPECT_EQ(s.event().times, c.expected) << c.name;
        // The steps take effect at once in the event while the row stays open for more.
        EXPECT_EQ(s.session->rowEditor().editing(), PreviewRowKind::time) << c.name;
    }
}

// The switch acts without a commit: turning it on replaces the times with the whole day on which
// the meeting starts and closes the row.
TEST(InputSessionTimePieces, TheAllDaySwitchGivesThatDayAndClosesTheRow) {
    auto s = openPieces(DetailTimePart::start, TimePiece::hour);
    s->session->rowEditor().setAllDay(false);
    EXPECT_EQ(s->session->rowEditor().editing(), PreviewRowKind::time)
        << "switching off does nothing";
    s->session->rowEditor().setAllDay(true);
    EXPECT_EQ(s->event().times, EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 7, 0)));
    EXPECT_EQ(s->session->rowEditor().editing(), std::nullopt);
    EXPECT_FALSE(s->session->rowEditor().failed());
}

// A first digit that could still grow is held back. Leaving the row through Return or commit()
// must apply it, not lose it.
TEST(InputSessionTimePieces, ReturnAppliesPendingDigitsAndClosesTheRow) {
    // The same outcome is expected from both routes, so each runs against a fresh session.
    const std::function<void(RowEditSession&)> closers[] = {
        [](RowEditSession& s) {
            // Nothing is awaited on this route, so the row must be closed by the time the call
            // returns.
            EXPECT_TRUE(s.session->rowEditor().handlePieceKey(TimePieceField::Key::enter));
        },
        [](RowEditSession& s) { EXPECT_TRUE(awaitOnMainThread(s.session->rowEditor().commit())); },
    };
    for (const auto& close : closers) {
        auto s = openPieces(DetailTimePart::start, TimePiece::minute);
        // A 4 may be minute 4 or the start of 40 to 49, so it waits for a second digit and the
        // event keeps its times.
        s->session->rowEditor().insertPieceText(utf8("4"));
        EXPECT_EQ(s->event().times, afternoonMeeting.intent.event()->times) << "4 waits";
        close(*s);
        // The digit is taken as minute 04, and the end moves by the same four minutes, so the
        // meeting still lasts an hour.
        EXPECT_EQ(s->event().times, EventTimes::timed(seoulAt(3, 6, 15, 4), seoulAt(3, 6, 16, 4)));
        EXPECT_EQ(s->session->rowEditor().editing(), std::nullopt);
        EXPECT_FALSE(s->session->rowEditor().failed());
    }
}

// Piece edits reach the event before any commit, so Escape has to put back what was there when the
// row was opened, the notes along with the times.
TEST(InputSessionTimePieces, EscapeRestoresTheTimesAndNotes) {
    auto s = openPieces(DetailTimePart::start, TimePiece::hour);
    EXPECT_TRUE(s->session->rowEditor().handlePieceKey(TimePieceField::Key::up));
    // Without a real change in between, the checks after Escape would pass even if it restored
    // nothing.
    ASSERT_NE(s->event().times, afternoonMeeting.intent.event()->times);
    EXPECT_TRUE(s->session->rowEditor().handlePieceKey(TimePieceField::Key::escape));
    EXPECT_EQ(s->event().times, afternoonMeeting.intent.event()->times);
    EXPECT_EQ(s->assumptions(), afternoonMeeting.assumptions);
}

// No row is open here. The false return tells the caller that the key was not used, so the text
// field may have it.
TEST(InputSessionTimePieces, WithoutPiecesTheArrowsGoToTheField) {
    RowEditSession s(afternoonMeeting);
    EXPECT_FALSE(s.session->rowEditor().stepPiece(+1));
    EXPECT_EQ(s.session->result(), afternoonMeeting);
}

// The right arrow stays inside one time, while Tab goes on from the start to the end and finally
// out of the row.
TEST(InputSessionTimePieces, TabMovesAcrossThePiecesThenLeavesTheRow) {
    auto s = openPieces(DetailTimePart::start, TimePiece::minute);
    // The minute is the last piece of the start, so the arrow has nowhere to go, but the key still
    // counts as handled.
    EXPECT_TRUE(s->session->rowEditor().handlePieceKey(TimePieceField::Key::right));
    EXPECT_EQ(s->session->rowEditor().timePieces()->piece, TimePiece::minute) << "no wrap-around";
    EXPECT_TRUE(s->session->rowEditor().handlePieceKey(TimePieceField::Key::tab));
    EXPECT_EQ(s->session->rowEditor().timePieces()->part, DetailTimePart::end);
    EXPECT_EQ(s->session->rowEditor().timePieces()->piece, TimePiece::hour);

    struct Case {
        bool uses24Hour;
        TimePieceField::Key key;
        DetailTimePart part;
        TimePiece piece;
    };
    // The last stop for Tab is the end's minute in both clock styles. For Backtab it is the first
    // piece of the start, which depends on the style, so it is taken from timePieceOrder.
    const Case lastStops[] = {
        {true, TimePieceField::Key::tab, DetailTimePart::end, TimePiece::minute},
        {false, TimePieceField::Key::tab, DetailTimePart::end, TimePiece::minute},
        {true, TimePieceField::Key::backtab, DetailTimePart::start, timePieceOrder(true).front()},
        {false, TimePieceField::Key::backtab, DetailTimePart::start, timePieceOrder(false).front()},
    };
    for (const Case& c : lastStops) {
        const testsupport::ClockStyle style(c.uses24Hour);
        auto last = openPieces(c.part, c.piece);
        EXPECT_TRUE(last->session->rowEditor().handlePieceKey(c.key));
        // The row is left on a later turn of the main loop.
        EXPECT_EQ(last->session->rowEditor().editing(), PreviewRowKind::time);
        // The row left behind is all that is checked, not which row, if any, is opened next.
        spinUntil([&] { return last->session->rowEditor().editing() != PreviewRowKind::time; });
    }
}

}  // namespace
}  // namespace velmoran
