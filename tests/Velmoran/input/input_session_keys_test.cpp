// Key scripts on an input session that reads with the real core bridge: Return and its road to
// the save (with previews off, a calendar choice, a loading search, a free-slot add, an open
// completion), Ctrl+Return between add and search, the Escape ladder on the panel and in the
// floating window, Tab across the paste chip and into the preview card, and the arrows.
#include <gtest/gtest.h>

#include "AwaitOnMainThread.h"
#include "InputSessionDoubles.h"
#include "RecordingAnnouncer.h"
#include "SeoulInputSession.h"
#include "SpinUntil.h"
#include "TestEvents.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using Key = KeyTextField::Key;
using TabStop = InputKeys::TabStop;
using testsupport::awaitOnMainThread;
using testsupport::drainEvents;
using testsupport::spinUntil;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// What one onSave call carried, copied out of the callback's references so that a test can look at
// it after the session has moved on.
struct Saved {
    ParsedEvent event;
    std::vector<InputAssumption> assumptions;
};

// The source string serves as both the source's name and its ID, so calendars with the same title
// but different source strings belong to different sources.
CalendarInfo calendarNamed(const char* id, const char* title, const char* source) {
    return testsupport::makeCalendar({.id = QString::fromUtf8(id),
                                      .title = QString::fromUtf8(title),
                                      .source = QString::fromUtf8(source),
                                      .sourceID = QString::fromUtf8(source)});
}

// No preview counts as false here, so a failed expectation can mean either a missing preview or
// one with another body.
bool isSearchBody(const std::optional<InputPreview>& preview) {
    return preview && std::holds_alternative<InputPreview::Search>(preview->body);
}
bool isAddBody(const std::optional<InputPreview>& preview) {
    return preview && std::holds_alternative<InputPreview::Add>(preview->body);
}

// Owns the session together with its doubles. The services and callbacks hold `this` or the
// address of a member, so the object has to stay at one address, and the session is declared after
// the fetch, scheduler and announcer so that it is destroyed before them.
class KeySession {
public:
    explicit KeySession(
        InputKeys::Surface surface = InputKeys::Surface::panel,
        std::shared_ptr<const InputParser> parser = std::make_shared<CoreInputParser>()) {
        // Two calendars share the title 개인 in different sources, so the tag #개인 cannot settle on
        // one of them. That is what makes the calendar choice tests ask.
        environment.calendars.push_back(calendarNamed("p1", "개인", "집"));
        environment.calendars.push_back(calendarNamed("p2", "개인", "학교"));
        InputSession::Services services;
        services.parser = std::move(parser);
        services.searchRunner = std::make_shared<CoreSearchRunner>();
        // A search stays loading until the test answers its request through `fetch`.
        services.fetchEvents = fetch.function();
        services.model = [] { return nullptr; };
        services.summaryModel = [] { return nullptr; };
        // Read at every call rather than copied, so a test can switch previews off after the
        // session has been built.
        services.previewDisabled = [this] { return previewsOff; };
        // Hands out the current environment at every call, so a calendar pushed by a test before
        // it types is part of the reading.
        services.environment = [this] { return environment; };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        session = std::make_unique<InputSession>(surface, services);
        session->onSave = [this](const ParsedEvent& event,
                                 const std::vector<InputAssumption>& assumptions) {
            saves.push_back({event, assumptions});
        };
        session->onClose = [this] { ++closes; };
        session->onShowEvent = [this](const CalendarEvent& event, const QString&) {
            shown.push_back(event);
        };
    }

    // Types `text` and waits until its reading has been taken in.
    void type(const QString& text, std::optional<qint64> cursor = std::nullopt) {
        // The revision is noted before the text goes in. Waiting for a preview or a result to
        // exist would not do, since one left from an earlier text would end the wait at once.
        const qint64 before = session->previewRevision();
        session->textChanged(text, cursor.value_or(text.size()), false);
        spinUntil([&] { return session->previewRevision() > before; });
    }
    bool press(Key key) { return session->handleKey(key); }
    // Asks about the week, gets an empty answer and adds an event from 14:00 on Thursday;
    // gives the slot's start.
    QDateTime addInFreeSlot() {
        type(QString::fromUtf8("이번 주 일정 뭐 있어?"));
        // Expects a session that has not searched yet: it waits for exactly one request and
        // answers index 0, so it can be used once per session.
        spinUntil([&] { return fetch.requests.size() == 1; });
        fetch.answer(0, std::vector<CalendarEvent>{});
        // The answer is taken in asynchronously; the slot may be used once the phase holds a
        // presentation instead of the loading state.
        spinUntil([&] {
            return session->searchRun().state() &&
                   std::holds_alternative<SearchPresentation>(session->searchRun().state()->phase);
        });
        // The slot is given twice, as wall-clock fields and as zoned times, and both must name the
        // same hour: 14:00 to 15:00 in Seoul, the end being 3600 seconds after the start.
        const QDateTime start(QDate(2026, 3, 5), QTime(14, 0), QTimeZone("Asia/Seoul"));
        session->startFreeAdd(
            {{2026, 3, 5, 14, 0}, {2026, 3, 5, 15, 0}, start, start.addSecs(3600)});
        return start;
    }
    // Drops the handled flag, for tests that look at what Return leads to later.
    void returnKey() { press(Key::enter(false)); }

    // Filled before the constructor body runs, so p1 and p2 come after the calendars that the
    // Seoul environment already has.
    InputSession::Environment environment = testsupport::seoulEnvironment();
    bool previewsOff = false;
    testsupport::GatedFetch fetch;
    FakeScheduler scheduler;
    testsupport::RecordingAnnouncer announcer;
    std::unique_ptr<InputSession> session;
    std::vector<Saved> saves;
    std::vector<CalendarEvent> shown;
    int closes = 0;
};

// A parser that reads with the core bridge only once the test lets the line through.
class HeldCoreParser final : public InputParser {
public:
    // What the gate returns is thrown away: releasing it decides when the reading arrives, and the
    // core bridge decides what it says.
    [[nodiscard]] Result<ParsedInput, CoreError> parse(const QString& text,
                                                       const ParseRequest& request) const override {
        (void)gate.parse(text, request);  // waits for the test
        return CoreBridge::parse(text, request);
    }
    // Not held by the gate; only parse waits.
    [[nodiscard]] Result<ParsedInput, CoreError> resolve(
        const QString& text, const ModelOutput& output,
        const ParseRequest& request) const override {
        return CoreBridge::resolve(text, output, request);
    }
    // Tests reach in here to see that a call has arrived and to release it by its line's text.
    mutable testsupport::GatedParser gate;
};

// Names no calendar, so a single Return can save it.
const QString meetingLine = utf8("내일 오후 3시 팀 회의");
// The tag matches both p1 and p2, so the reading needs a calendar choice before it can be saved.
const QString choiceLine = utf8("팀 회의 #개인 내일 오후 3시");

// ---- Return ----

TEST(InputSessionKeys, WithPreviewsOffReturnSavesAtOnce) {
    KeySession s;
    s.previewsOff = true;
    // The preview revision rises for a reading even while previews are off, which is why this wait
    // still ends.
    s.type(meetingLine);
    EXPECT_FALSE(s.session->visiblePreview());
    EXPECT_TRUE(s.press(Key::enter(false)));
    spinUntil([&] { return s.saves.size() == 1; });
    EXPECT_EQ(s.saves.front().event.title, utf8("팀 회의"));
}

TEST(InputSessionKeys, WithPreviewsOffAPreviewThatAppearsWhileReturnWaitsIsShownFirst) {
    auto parser = std::make_shared<HeldCoreParser>();
    KeySession s(InputKeys::Surface::panel, parser);
    s.previewsOff = true;
    // Sent directly instead of through type(), which would wait for a reading that the gate is
    // still holding.
    s.session->textChanged(choiceLine, choiceLine.size(), false);
    s.returnKey();  // waits for the reading
    spinUntil([&] { return parser->gate.callCount() == 1; });
    // The empty input is just the key to the gate; HeldCoreParser then reads the line with the
    // core bridge.
    parser->gate.release(choiceLine, ParsedInput{});
    // The preview becomes visible although previewsOff is still true, because the calendar
    // question needs somewhere to be asked.
    spinUntil([&] { return s.session->visiblePreview().has_value(); });
    // Lets queued work run first, so that a save or a row opened by mistake would show up in the
    // checks below.
    drainEvents();
    ASSERT_TRUE(s.session->preview()->needsCalendarChoice);
    EXPECT_TRUE(s.saves.empty());
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt)
        << "the first Return only shows the preview";

    // From here it goes as with previews on: this Return opens the calendar row and the next one
    // saves.
    s.returnKey();
    spinUntil([&] { return s.session->rowEditor().editing() == PreviewRowKind::calendar; });
    s.returnKey();
    spinUntil([&] { return s.saves.size() == 1; });
}

TEST(InputSessionKeys, ACalendarChoiceTakesTwoReturns) {
    KeySession s;
    s.type(choiceLine);
    ASSERT_TRUE(s.session->preview()->needsCalendarChoice);
    // The first Return opens the calendar row instead of saving.
    s.returnKey();
    spinUntil([&] { return s.session->rowEditor().editing() == PreviewRowKind::calendar; });
    drainEvents();
    EXPECT_TRUE(s.saves.empty());
    // The offered calendars are the writable ones, in order; Down picks the second.
    ASSERT_EQ(s.session->rowEditor().calendarChoices().size(), 3U);
    // Three choices have the indexes 0 to 2, so three presses reach the end from any starting
    // point. The press that can go no further is still handled and does not fall through to the
    // field.
    EXPECT_TRUE(s.press(Key::down()));
    EXPECT_TRUE(s.press(Key::down()));
    EXPECT_TRUE(s.press(Key::down()));
    EXPECT_EQ(s.session->rowEditor().calendarChoice(), 2) << "Down stops at the last choice";
    s.returnKey();
    spinUntil([&] { return s.saves.size() == 1; });
    // Index 2 is p2, because the constructor adds p1 and p2 last and in that order.
    EXPECT_EQ(s.saves.front().event.calendarID, QStringLiteral("p2"));
    // Confirming a calendar settles the doubt, so the saved event must no longer carry the
    // assumption about duplicate calendars.
    EXPECT_EQ(std::count(s.saves.front().assumptions.cbegin(), s.saves.front().assumptions.cend(),
                         InputAssumption::duplicateCalendarUnresolved),
              0);
}

TEST(InputSessionKeys, ReturnOnALoadingSearchWaitsThenShowsTheSelectedEvent) {
    KeySession s;
    const QString question = utf8("이번 주 일정 뭐 있어?");
    s.type(question);
    ASSERT_TRUE(isSearchBody(s.session->preview()));
    // The request is out but unanswered, so the Return below meets a search that is still loading.
    spinUntil([&] { return s.fetch.requests.size() == 1; });
    s.returnKey();
    drainEvents();
    EXPECT_TRUE(s.shown.empty()) << "Return waits for the answer";

    CalendarEvent event;
    event.id = QStringLiteral("e1");
    event.title = utf8("주간 회의");
    event.calendarID = QStringLiteral("w");
    event.start = QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone("Asia/Seoul"));
    event.end = event.start.addSecs(3600);
    // The answer holds one event, so it is the selected one, and the waiting Return goes on to
    // onShowEvent and not to onSave.
    s.fetch.answer(0, std::vector{event});
    spinUntil([&] { return s.shown.size() == 1; });
    EXPECT_EQ(s.shown.front().id, QStringLiteral("e1"));
    EXPECT_TRUE(s.saves.empty());
}

TEST(InputSessionKeys, AFreeSlotAddWithAnEmptyTitleSavesAsANewEvent) {
    KeySession s;
    const QDateTime start = s.addInFreeSlot();
    ASSERT_EQ(s.session->rowEditor().editing(), PreviewRowKind::title);
    // The title row opens empty, and saving fills in 새 일정. A blank title is thus accepted on this
    // path, while committing one on a typed line's title row fails.
    EXPECT_EQ(s.session->rowEditor().text(), QString());
    s.returnKey();
    spinUntil([&] { return s.saves.size() == 1; });
    EXPECT_EQ(s.saves.front().event.title, utf8("새 일정"));
    EXPECT_EQ(s.saves.front().event.times.start, start);
}

TEST(InputSessionKeys, ReturnWithTheCompletionOpenInsertsTheNameAndSavesNothing) {
    KeySession s;
    // The cursor stands right after the unfinished tag, which is what opens the completion.
    s.type(utf8("회의 #회"));
    ASSERT_TRUE(s.session->completion());
    s.returnKey();
    // Return replaces the partial tag with the whole name and adds a space. Being used up by the
    // completion, it must not go on to save.
    spinUntil([&] { return s.session->text() == utf8("회의 #회사 "); });
    drainEvents();
    EXPECT_FALSE(s.session->completion());
    EXPECT_TRUE(s.saves.empty());
}

TEST(InputSessionKeys, CtrlReturnSwitchesBetweenAddAndSearchAndSavesFromTheNotes) {
    KeySession s;
    s.type(meetingLine);
    ASSERT_TRUE(isAddBody(s.session->preview()));
    // Noted before the key is pressed: the choice flips at once, but the preview follows only when
    // the line has been read again.
    qint64 before = s.session->previewRevision();
    EXPECT_TRUE(s.press(Key::enter(true)));
    EXPECT_TRUE(s.session->choice()->forcedSearch());
    spinUntil([&] { return s.session->previewRevision() > before; });
    EXPECT_TRUE(isSearchBody(s.session->preview()));

    before = s.session->previewRevision();
    EXPECT_TRUE(s.press(Key::enter(true)));
    // The second press forces the add outright; it does not merely take back the forced search.
    EXPECT_TRUE(s.session->choice()->forcedAdd());
    EXPECT_FALSE(s.session->choice()->forcedSearch());
    spinUntil([&] { return s.session->previewRevision() > before; });
    EXPECT_TRUE(isAddBody(s.session->preview()));
    EXPECT_TRUE(s.saves.empty());

    // In the notes Ctrl+Return saves what the row holds.
    s.session->replaceText(meetingLine + utf8("\n자료 챙기기"));
    spinUntil([&] { return s.session->result().has_value(); });
    // A notes row can be opened because the second line gave the event notes.
    awaitOnMainThread(s.session->rowEditor().open(PreviewRowKind::notes));
    ASSERT_EQ(s.session->rowEditor().editing(), PreviewRowKind::notes);
    // The text is set but not committed, so the saved notes show that Ctrl+Return commits the open
    // row before it saves.
    s.session->rowEditor().setText(utf8("자료 챙기기, 노트북"));
    s.press(Key::enter(true));
    spinUntil([&] { return s.saves.size() == 1; });
    EXPECT_EQ(s.saves.front().event.notes, utf8("자료 챙기기, 노트북"));
    // The same key on the line would have switched to search; in the notes it leaves the choice
    // alone.
    EXPECT_FALSE(s.session->choice()->forcedSearch());
}

// ---- Escape ----

TEST(InputSessionKeys, EscapeStepsBackOneLevelAtATimeOnThePanel) {
    // The order checked here is completion, open row, application, line, panel. Each Escape takes
    // one step, and a later step is reached only when the earlier ones have nothing to undo.
    KeySession s;
    s.type(utf8("회의 #회"));
    ASSERT_TRUE(s.session->completion());
    // The result is empty unless the line was cleared, so closing the completion leaves the typed
    // text as it was.
    EXPECT_EQ(s.session->handleEscape(), std::nullopt);
    EXPECT_FALSE(s.session->completion());
    EXPECT_EQ(s.session->text(), utf8("회의 #회"));

    const QString title = s.session->result()->intent.event()->title;
    s.session->rowEditor().begin(PreviewRowKind::title);
    ASSERT_EQ(s.session->rowEditor().editing(), PreviewRowKind::title);
    s.session->rowEditor().setText(utf8("버려질 제목"));
    EXPECT_TRUE(s.press(Key::escape()));
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt);
    EXPECT_EQ(s.session->result()->intent.event()->title, title)
        << "the open row's text is dropped";

    // The application may take Escape first; it is asked once and the line stays.
    int asked = 0;
    // Says yes to the first call and no to the second, so the first Escape ends with the
    // application and the second goes on to the line.
    s.session->appEscape = [&] { return ++asked == 1; };
    EXPECT_EQ(s.session->handleEscape(), std::nullopt);
    EXPECT_EQ(s.session->text(), utf8("회의 #회"));
    // Clearing the line gives an empty string, which differs from nullopt: the optional has a
    // value here.
    EXPECT_EQ(s.session->handleEscape(), QString());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(s.session->text().isEmpty());
    EXPECT_EQ(s.closes, 0) << "the panel stays after the line is cleared";
    // With the line already empty the next Escape closes the panel through onClose.
    EXPECT_EQ(s.session->handleEscape(), std::nullopt);
    EXPECT_EQ(s.closes, 1);
}

TEST(InputSessionKeys, EscapeInTheFloatingWindowClearsAndClosesAtOnce) {
    KeySession s(InputKeys::Surface::spotlight);
    s.type(meetingLine);
    // One key does what takes two on the panel, and here the result is nullopt even though the
    // line was cleared.
    EXPECT_EQ(s.session->handleEscape(), std::nullopt);
    EXPECT_TRUE(s.session->text().isEmpty());
    EXPECT_EQ(s.closes, 1);
}

TEST(InputSessionKeys, EscapeInAFreeSlotAddGoesBackToTheAnswer) {
    KeySession s;
    s.addInFreeSlot();
    // The title row is open at this point, yet one Escape leaves the whole free-slot add; the
    // question and its search state are still there to go back to.
    s.press(Key::escape());
    EXPECT_FALSE(s.session->choice()->isFreeAdd());
    EXPECT_TRUE(s.session->searchRun().state());
    EXPECT_FALSE(s.session->text().isEmpty());
}

// ---- Tab ----

TEST(InputSessionKeys, TabGoesFromTheLineToTheChipAndOnIntoThePreview) {
    KeySession s;
    // The pasted second line brings up the chip, which adds a stop between the line and the card.
    s.session->replaceText(meetingLine + utf8("\n자료 챙기기"));
    spinUntil([&] { return s.session->result().has_value(); });
    EXPECT_TRUE(s.press(Key::tab()));
    // The key is reported as handled at once, but the stop moves later, hence the wait.
    spinUntil([&] { return s.session->tabStop() == TabStop::chipClear; });
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt);

    // The flag is the direction: false goes forward, true goes back.
    EXPECT_FALSE(s.session->tabLeavesStops(TabStop::chipClear, false));
    awaitOnMainThread(s.session->advanceTabStop(TabStop::chipClear, false));
    // Inside the card the open row marks the position, so the tab stop itself is back at the
    // input.
    EXPECT_EQ(s.session->tabStop(), TabStop::input);
    EXPECT_EQ(s.session->rowEditor().editing(), s.session->preview()->firstEditRow);

    // Tab walks the rows; past the last it returns to the line.
    for (int i = 0; i < 10 && s.session->rowEditor().editing(); ++i)
        awaitOnMainThread(s.session->handleTab(Key::tab()));
    // The loop gives up after ten passes, so a walk that went round the rows for ever would still
    // have a row open here.
    EXPECT_EQ(s.session->rowEditor().editing(), std::nullopt);
}

TEST(InputSessionKeys, ShiftTabOpensTheLastTargetOrLeavesWhenTheCardHasNone) {
    KeySession s;
    EXPECT_FALSE(s.press(Key::backtab())) << "no preview: the focus leaves the input's stops";
    s.type(meetingLine);
    EXPECT_TRUE(s.press(Key::backtab()));
    spinUntil([&] { return s.session->rowEditor().editing().has_value(); });
    // Going backwards enters the card at its end, and the calendar row is the last one for this
    // line.
    EXPECT_EQ(s.session->rowEditor().editing(), PreviewRowKind::calendar);

    // The floating window keeps Tab for itself.
    KeySession floating(InputKeys::Surface::spotlight);
    // The same empty line let the focus go on the panel; here the key is handled even with nowhere
    // to move.
    EXPECT_FALSE(floating.session->tabLeavesStops(TabStop::input, true));
    EXPECT_TRUE(floating.press(Key::backtab()));
}

TEST(InputSessionKeys, OfferButtonsJoinTheTabOrder) {
    KeySession s;
    bool offer = true;
    s.session->offerVisible = [&] { return offer; };
    // No text has been pasted, so the chip is missing from the order.
    EXPECT_EQ(s.session->tabStopOrder(),
              (std::vector{TabStop::input, TabStop::offerEnable, TabStop::offerLater}));
    s.session->moveTabStop(TabStop::input, false);
    EXPECT_EQ(s.session->tabStop(), TabStop::offerEnable);
    EXPECT_FALSE(s.session->tabLeavesStops(TabStop::offerEnable, false));
    // Forward from the last stop leaves the input, while forward from offerEnable still has
    // offerLater to go to.
    EXPECT_TRUE(s.session->tabLeavesStops(TabStop::offerLater, false));
    awaitOnMainThread(s.session->advanceTabStop(TabStop::offerEnable, true));
    EXPECT_EQ(s.session->tabStop(), TabStop::input);
    s.session->moveTabStop(TabStop::input, false);
    // Clearing a stop that is not the current one does nothing; clearing the current one falls
    // back to the input.
    s.session->clearTabStop(TabStop::offerLater);
    EXPECT_EQ(s.session->tabStop(), TabStop::offerEnable);
    s.session->clearTabStop(TabStop::offerEnable);
    EXPECT_EQ(s.session->tabStop(), TabStop::input);
}

// ---- arrows and the completion ----

TEST(InputSessionKeys, ArrowsStopAtTheEndsOfTheCompletionList) {
    KeySession s;
    // Added before typing, so that #회 matches both 회사 and 회식.
    s.environment.calendars.push_back(calendarNamed("h", "회식", "집"));
    s.type(utf8("회의 #회"));
    ASSERT_EQ(s.session->completion()->candidates.size(), 2U);
    // Already at index 0, Up stays there but is still handled. The two Downs then go from 0 to 1
    // and stay at 1.
    EXPECT_TRUE(s.press(Key::up()));
    EXPECT_EQ(s.session->completion()->selected, 0);
    EXPECT_TRUE(s.press(Key::down()));
    EXPECT_TRUE(s.press(Key::down()));
    EXPECT_EQ(s.session->completion()->selected, 1);

    // A click on a list that has shrunk since it was drawn takes nothing.
    EXPECT_EQ(s.session->acceptCompletion(2), std::nullopt);
    EXPECT_EQ(s.session->acceptCompletion(-1), std::nullopt);
    EXPECT_EQ(s.session->text(), utf8("회의 #회"));
    // Index 1 is selected, yet 회사 at index 0 is inserted: the argument decides, not the selection.
    const auto taken = s.session->acceptCompletion(0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->text, utf8("회의 #회사 "));
    EXPECT_EQ(s.session->text(), taken->text);
}

TEST(InputSessionKeys, ArrowsOnTheLineAndOnTextRows) {
    KeySession s;
    s.type(meetingLine);
    EXPECT_FALSE(s.press(Key::up())) << "no search and no row: the field moves its cursor";
    s.session->rowEditor().begin(PreviewRowKind::title);
    // A text row leaves the arrows to its field, while the date row below uses them to change the
    // day.
    EXPECT_FALSE(s.press(Key::down()));
    s.session->rowEditor().begin(PreviewRowKind::date);
    const QDateTime start = s.session->result()->intent.event()->times.start;
    EXPECT_TRUE(s.press(Key::up()));
    EXPECT_EQ(s.session->result()->intent.event()->times.start, start.addDays(1))
        << "Up moves the date one day later";
    // Index 1 is the date row, and its open editor must show the moved day just as the card does.
    // The fallback to an empty string avoids reading a missing preview and makes the check fail
    // instead.
    EXPECT_EQ(s.session->rowEditor().text(),
              s.session->preview()
                  ? std::get<InputPreview::Add>(s.session->preview()->body).rows[1].value
                  : QString());
    EXPECT_TRUE(s.press(Key::down()));
    EXPECT_EQ(s.session->result()->intent.event()->times.start, start);
}

}  // namespace
}  // namespace velmoran
