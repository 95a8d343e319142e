// Committing edited preview rows, with the row texts read by the real core bridge: the date
// row unchanged and moved across a daylight-saving change, the title, location, notes,
// recurrence and calendar rows, and a commit that comes back after the line moved on.
#include <gtest/gtest.h>

#include <QPromise>
#include <QTimeZone>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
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

// LineParser compares against this exact text, and readingOf uses it as the title. fridayMeeting
// is built from it during static initialisation, so it has to stay defined above that constant.
const QString line = utf8("회의");
// February has no 30th. LineParser turns this text into an error itself, so the failure test does
// not depend on how the core bridge reads it.
const QString unreadable = utf8("2월 30일");

// The typed line gets the reading the test gives; every other text (a row's) is read by the
// core bridge.
class LineParser final : public InputParser {
public:
    explicit LineParser(ParsedInput reading) : reading_(std::move(reading)) {}
    [[nodiscard]] Result<ParsedInput, CoreError> parse(const QString& text,
                                                       const ParseRequest& request) const override {
        // The match is exact: 회의 다시 already goes to the core bridge, which the test with a late
        // commit relies on.
        if (text == line) return reading_;
        if (text == unreadable) return CoreError::invalidDateTime(QStringLiteral("no such day"));
        return CoreBridge::parse(text, request);
    }
    [[nodiscard]] Result<ParsedInput, CoreError> resolve(
        const QString& text, const ModelOutput& output,
        const ParseRequest& request) const override {
        return CoreBridge::resolve(text, output, request);
    }

private:
    ParsedInput reading_;
};

// The model text is a marker. A committed row leaves it empty and a reading from the bridge does
// not carry it, so tests can tell the first reading from later ones.
ParsedInput readingOf(EventTimes times, std::vector<InputAssumption> assumptions = {}) {
    ParsedEvent event;
    event.title = line;
    event.times = std::move(times);
    event.timeSpecified = true;
    return {ParsedIntent::add(event), std::move(assumptions), utf8("model text")};
}

// The year is fixed to 2026, the year in which the weekdays in these tests hold; 6 March is a
// Friday.
QDateTime seoulAt(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone("Asia/Seoul"));
}

// Lasts 90 minutes, so a lost end time would show. Of its three assumptions the date row owns
// vagueDate; the other two must outlive a date edit.
const ParsedInput fridayMeeting =
    readingOf(EventTimes::timed(seoulAt(3, 6, 9), seoulAt(3, 6, 10, 30)),
              {A::vagueDate, A::meridiemGuessed, A::unsupportedAlarm});

// Builds a session whose line has already been read, so a test can open a row straight away. The
// services point into this object, which therefore must not move while the session lives.
class RowEditSession {
public:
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
        session = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
        session->textChanged(line, line.size(), false);
        // Without this wait the rows would be opened before there is an event to edit.
        spinUntil([&] { return session->result().has_value(); });
    }

    // Opens `row`, types `text` into it and commits.
    bool commit(PreviewRowKind row, const QString& text) {
        // Opening is asynchronous and may be refused, so the row is checked before text goes in;
        // otherwise the text could land in another row or in none.
        awaitOnMainThread(session->openRowEdit(row));
        EXPECT_EQ(session->editing(), row);
        session->setEditText(text);
        return awaitOnMainThread(session->commitRowEdit());
    }
    // Dereferences without a check, so it may be called only while the result holds an event to
    // add.
    [[nodiscard]] const ParsedEvent& event() const { return *session->result()->intent.event(); }
    [[nodiscard]] const std::vector<InputAssumption>& assumptions() const {
        return session->result()->assumptions;
    }

    InputSession::Environment environment;
    testsupport::GatedFetch fetch;
    FakeScheduler scheduler;
    testsupport::RecordingAnnouncer announcer;
    std::unique_ptr<InputSession> session;
};

TEST(InputSessionRowEdit, AnUnchangedDateTextKeepsTheTimesAndDropsTheDateNotes) {
    RowEditSession s(fridayMeeting);
    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::date));
    const QString shown = s.session->editText();
    // The row shows the weekday too, and committing exactly this text counts as unchanged.
    EXPECT_EQ(shown, utf8("3월 6일 (금)"));
    EXPECT_TRUE(awaitOnMainThread(s.session->commitRowEdit()));
    EXPECT_EQ(s.session->editing(), std::nullopt);
    EXPECT_EQ(s.event().times, fridayMeeting.intent.event()->times);
    // Committing the date confirms it even when nothing was altered, so vagueDate goes while the
    // time and alarm assumptions stay in their order.
    EXPECT_EQ(s.assumptions(), (std::vector{A::meridiemGuessed, A::unsupportedAlarm}));
    EXPECT_EQ(s.session->result()->modelText, QString()) << "the model text is not carried over";
}

TEST(InputSessionRowEdit, AnotherDayKeepsTheWallClockTimesAcrossADaylightSavingChange) {
    const QTimeZone zone("Europe/Berlin");
    InputSession::Environment berlin = testsupport::seoulEnvironment();
    // Both the calendar's zone and the current time are moved to Berlin, so that the typed date is
    // read in the same zone as the event.
    berlin.calendar.timeZone = zone;
    berlin.now = QDateTime(QDate(2026, 3, 25), QTime(10, 0), zone);
    // The clocks go forward on 29 March 2026, between the old day and the new one. 9:00 is 8:00
    // UTC on the 28th but 7:00 UTC on the 30th, so adding 48 hours would give 10:00 on the wall
    // clock.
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

TEST(InputSessionRowEdit, AnAllDaySpanKeepsItsDaysWhenMoved) {
    // The end is the midnight after the last day: 6 March to 8 March covers the 6th and the 7th.
    const ParsedInput twoDays =
        readingOf(EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 8, 0)), {A::vagueDate});
    RowEditSession s(twoDays);
    EXPECT_TRUE(s.commit(PreviewRowKind::date, utf8("3월 10일")));
    // Start and end both move by four days, so the span still covers two days.
    EXPECT_EQ(s.event().times, EventTimes::allDay(seoulAt(3, 10, 0), seoulAt(3, 12, 0)));
    EXPECT_TRUE(s.assumptions().empty());
}

TEST(InputSessionRowEdit, UnusableTextsFailAndKeepTheEditorOpen) {
    struct Case {
        const char* name;
        PreviewRowKind row;
        const char* text;
    };
    // Each text fails for its own reason: the title is blank once trimmed, and 회의실 holds neither a
    // day nor a time.
    const Case cases[] = {
        {"an empty title", PreviewRowKind::title, " \n "},
        {"a date text that names no day and is not the shown one", PreviewRowKind::date, "회의실"},
        {"a time text without times", PreviewRowKind::time, "회의실"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An all-day event is used because its time row takes free text. A fresh session per case
        // keeps one failure from reaching the next.
        ParsedInput allDay = readingOf(EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 7, 0)));
        RowEditSession s(allDay);
        EXPECT_FALSE(s.commit(c.row, utf8(c.text)));
        EXPECT_TRUE(s.session->editFailed());
        EXPECT_EQ(s.session->editing(), c.row);
        // The whole reading is compared, so a failed commit may not drop an assumption or the
        // model text either.
        EXPECT_EQ(s.session->result(), allDay);
        s.session->setEditText(utf8("a"));
        EXPECT_FALSE(s.session->editFailed()) << "typing clears the failure";
    }
}

TEST(InputSessionRowEdit, ARecurrenceTextWithoutARecurrenceFails) {
    ParsedInput weekly = fridayMeeting;
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    std::get<ParsedEvent>(weekly.intent.value).recurrence = rule;
    weekly.assumptions = {A::unsupportedRecurrence};
    RowEditSession s(weekly);
    // This text reads well as a day and a time, but it holds no recurrence, so the row refuses it
    // and keeps the weekly rule.
    EXPECT_FALSE(s.commit(PreviewRowKind::recurrence, utf8("내일 3시")));
    EXPECT_TRUE(s.session->editFailed());
    EXPECT_EQ(s.event().recurrence, rule);

    // The failed commit left the editor open, so the new text goes into the same row without
    // opening it again.
    s.session->setEditText(utf8("매일"));
    EXPECT_TRUE(awaitOnMainThread(s.session->commitRowEdit()));
    ASSERT_TRUE(s.event().recurrence);
    EXPECT_EQ(s.event().recurrence->frequency, InputRecurrence::Frequency::daily);
    // The new rule replaces the one the assumption was about, so unsupportedRecurrence goes with
    // it.
    EXPECT_TRUE(s.assumptions().empty());
}

TEST(InputSessionRowEdit, TextRowsAreTakenAsTyped) {
    RowEditSession s(fridayMeeting);
    EXPECT_TRUE(s.commit(PreviewRowKind::title, utf8("  주간 회의 \n")));
    // Spaces and line breaks at both ends are trimmed, and the space between the words stays.
    EXPECT_EQ(s.event().title, utf8("주간 회의"));
    // A location or notes row exists once the event has one.
    ParsedInput placed = fridayMeeting;
    std::get<ParsedEvent>(placed.intent.value).location = utf8("본사");
    std::get<ParsedEvent>(placed.intent.value).notes = utf8("자료");
    RowEditSession p(placed);
    EXPECT_TRUE(p.commit(PreviewRowKind::location, utf8("서울\n3층 ")));
    // A location is a single line: the inner line break becomes a space and the trailing space is
    // dropped.
    EXPECT_EQ(p.event().location, utf8("서울 3층"));
    // Blank notes commit successfully and remove the notes, whereas a blank title is refused.
    EXPECT_TRUE(p.commit(PreviewRowKind::notes, utf8("\t \n")));
    EXPECT_EQ(p.event().notes, std::nullopt);
    EXPECT_EQ(p.assumptions(), fridayMeeting.assumptions) << "these rows own no notes";
}

TEST(InputSessionRowEdit, TheTimeRowOfAnAllDayEventTakesATypedTime) {
    ParsedInput allDay =
        readingOf(EventTimes::allDay(seoulAt(3, 6, 0), seoulAt(3, 7, 0)), {A::vagueTime});
    RowEditSession s(allDay);
    EXPECT_EQ(s.session->timePieces(), std::nullopt) << "an all-day row is edited as text";
    EXPECT_TRUE(s.commit(PreviewRowKind::time, utf8("오후 3시부터 4시 반까지")));
    // The text names no day, so the event stays on 6 March. The afternoon carries over to the end
    // time, which gives 15:00 to 16:30.
    EXPECT_EQ(s.event().times, EventTimes::timed(seoulAt(3, 6, 15), seoulAt(3, 6, 16, 30)));
    EXPECT_TRUE(s.assumptions().empty());
}

TEST(InputSessionRowEdit, OpeningAnotherRowDropsAFailedTitleSilently) {
    RowEditSession s(fridayMeeting);
    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::title));
    // An empty title cannot be committed, yet it must not keep the next row from opening.
    s.session->setEditText(QString());
    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::date));
    EXPECT_EQ(s.session->editing(), PreviewRowKind::date);
    EXPECT_FALSE(s.session->editFailed());
    // The earlier title is back in force, and the failure is not shown on the date row.
    EXPECT_EQ(s.event().title, line);
}

TEST(InputSessionRowEdit, ClosingARowThatCannotBeCommittedDropsItsText) {
    RowEditSession s(fridayMeeting);
    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::title));
    s.session->setEditText(QStringLiteral(" "));
    awaitOnMainThread(s.session->closeRowEdit());
    EXPECT_EQ(s.session->editing(), std::nullopt);
    EXPECT_FALSE(s.session->editFailed());
    // The blank text is dropped and the reading is untouched, model text included.
    EXPECT_EQ(s.session->result(), fridayMeeting);

    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::title));
    s.session->setEditText(utf8("점심"));
    // A usable text is committed on closing, so closing a row is not the same as cancelling it.
    awaitOnMainThread(s.session->closeRowEdit());
    EXPECT_EQ(s.event().title, utf8("점심"));
}

TEST(InputSessionRowEdit, TheCalendarRowOpensOnlyWithFullAccess) {
    InputSession::Environment writeOnly = testsupport::seoulEnvironment();
    writeOnly.authorization = CalendarAuthorization::writeOnly;
    RowEditSession s(fridayMeeting, writeOnly);
    // Called directly because the commit helper expects the row to open. The future still
    // finishes; the row simply stays closed.
    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::calendar));
    EXPECT_EQ(s.session->editing(), std::nullopt);
}

TEST(InputSessionRowEdit, ACommitThatReturnsAfterTheLineChangedChangesNothing) {
    RowEditSession s(fridayMeeting);
    // Shared because the hook below is copied into a callable, and a QPromise can be moved but not
    // copied.
    auto gate = std::make_shared<QPromise<void>>();
    gate->start();
    // The commit waits on this future before it reads the row text, which holds it halfway until
    // the test finishes the promise.
    s.session->beforeRowParse = [gate] { return gate->future(); };
    awaitOnMainThread(s.session->openRowEdit(PreviewRowKind::date));
    s.session->setEditText(utf8("3월 9일"));
    // Not awaited here, since it cannot finish before the gate does.
    QFuture<bool> committed = s.session->commitRowEdit();

    // The line changes while the row text waits to be read: a newer reading takes over.
    const QString newer = utf8("회의 다시");
    s.session->textChanged(newer, newer.size(), false);
    // The old result may still be in place for a while, so the wait also asks for a model text
    // other than the marker.
    spinUntil([&] {
        return s.session->result() && s.session->result()->intent.isUnknown() == false &&
               s.session->result()->modelText != utf8("model text");
    });
    const std::optional<ParsedInput> newerReading = s.session->result();
    // Released only once the newer reading is in, so the commit comes back to a line that is no
    // longer its own.
    gate->finish();
    EXPECT_FALSE(awaitOnMainThread(committed));
    EXPECT_EQ(s.session->result(), newerReading);
    // 3월 9일 is a usable date, so false here means that the edit was outdated and not that its text
    // was wrong; no failure is shown.
    EXPECT_FALSE(s.session->editFailed());
}

TEST(InputSessionRowEdit, ARowParseFailureIsLoggedAndFailsTheCommit) {
    // Set up before the session, so that it is already capturing when the commit logs.
    testsupport::ScopedLogCapture log;
    RowEditSession s(fridayMeeting);
    EXPECT_FALSE(s.commit(PreviewRowKind::date, unreadable));
    EXPECT_TRUE(s.session->editFailed());
    // The message names the kind of error and leaves out what was typed.
    EXPECT_TRUE(log.messages().contains(QStringLiteral("row parse failed kind=invalidDateTime")));
}

}  // namespace
}  // namespace velmoran
