// The input session reading the line as it changes: readings off the main thread and their
// generations, composition, pasted lines, saving marks, and what the preview shows.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "CapturingLogSink.h"
#include "InputSessionDoubles.h"
#include "RecordingAnnouncer.h"
#include "SeoulInputSession.h"
#include "SpinUntil.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using testsupport::fridayAdd;
using testsupport::GatedParser;
using testsupport::RecordingAnnouncer;
using testsupport::SegmentModelDouble;
using testsupport::seoulEnvironment;

// Each test plays the input field: it sends text changes into one InputSession, lets a parser
// double answer, and waits until the reading shows up as a result, a preview or a search state.
// Readings come back later than the change that asked for them, so tests wait with spinUntil
// before checking what should happen, and call drainEvents before checking that something did not.
// Where a check follows an edit without a wait, the session has to act within the call itself. The
// parser answers either when a test releases a text by name or at once through parser.answer.
ParsedInput searchReading(const QString& modelText) {
    return {ParsedIntent::search(SearchQuery{}), {}, modelText};
}

// Takes the value of the first row as the title. When there is no preview, or one that is not an
// add, it returns a bracketed marker instead, so a comparison simply stays false while a reading
// is on its way and a failed check prints something readable.
QString previewTitle(const InputSession& session) {
    if (!session.preview()) return QStringLiteral("(none)");
    const auto* add = std::get_if<InputPreview::Add>(&session.preview()->body);
    if (!add || add->rows.empty()) return QStringLiteral("(not an add)");
    return add->rows.front().value;
}

// Holds the doubles and settings one session runs on. Tests reach the session through session(),
// which builds it on first use.
class InputSessionTest : public ::testing::Test {
protected:
    // Building is put off until the first call, so a test can set members such as previewsOff or
    // parser.answer beforehand. Later calls return the same session, and its state carries on
    // through the test.
    InputSession& session() {
        if (!session_) {
            InputSession::Services services;
            services.parser = parser_;
            services.searchRunner = std::make_shared<CoreSearchRunner>();
            services.fetchEvents = fetch.function();
            // The model, the preview switch and the environment are handed over as functions that
            // read the fixture's members when called. A test can therefore change a member halfway
            // and the session sees the new value the next time it asks.
            services.model = [this]() -> SegmentModel* { return modelPresent ? &model : nullptr; };
            services.summaryModel = [] { return nullptr; };
            services.previewDisabled = [this] { return previewsOff; };
            services.environment = [this] { return environment; };
            services.scheduler = &scheduler;
            services.announcer = &announcer;
            session_ = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
        }
        return *session_;
    }

    // Types `text` as one committed change.
    void type(const QString& text) { session().textChanged(text, text.size(), false); }

    // Uses session_ directly, so the session must already exist, normally through type(). It fits
    // parsers that put the typed text into the title. An event without a title shows a placeholder
    // in that row, so waiting for an empty string here would not end in a match.
    void waitForReading(const QString& title) {
        testsupport::spinUntil([&] { return previewTitle(*session_) == title; });
    }

    // Shared because Services takes a shared pointer to the parser. The reference below is for the
    // tests' convenience and must stay declared after the pointer it is made from.
    std::shared_ptr<GatedParser> parser_ = std::make_shared<GatedParser>();
    GatedParser& parser = *parser_;
    SegmentModelDouble model;
    testsupport::GatedFetch fetch;  // never answered: a search stays loading
    bool modelPresent = true;
    // Time moves on this scheduler when a test advances it. No test in this fixture does, so
    // nothing here depends on a time limit running out.
    FakeScheduler scheduler;
    RecordingAnnouncer announcer;
    InputSession::Environment environment = seoulEnvironment();
    testsupport::ScopedLogCapture log;
    bool previewsOff = false;

private:
    // Declared last so that it is destroyed first: the session holds plain pointers to the
    // scheduler and the announcer, and its service functions read other members of the fixture.
    std::unique_ptr<InputSession> session_;
};

// ---- readings and their generations ----

TEST_F(InputSessionTest, OfTwoQuickEditsOnlyTheLaterReadingApplies) {
    // Both orders of arrival are tried, because a session that simply kept whatever came in last
    // would pass with one order and fail with the other.
    for (const bool laterReturnsFirst : {false, true}) {
        SCOPED_TRACE(laterReturnsFirst ? "later returns first" : "earlier returns first");
        const auto gatedParser = std::make_shared<GatedParser>();
        GatedParser& gated = *gatedParser;
        // Each round has its own parser and session, so the call count and the preview revision
        // start from zero. There is no search runner or fetch, as both readings are adds, and no
        // model that could change the title afterwards.
        InputSession::Services services;
        services.parser = gatedParser;
        services.model = [] { return nullptr; };
        services.previewDisabled = [] { return false; };
        services.environment = [this] { return environment; };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        InputSession s(InputKeys::Surface::panel, services);

        s.textChanged(QStringLiteral("금"), 1, false);
        s.textChanged(QStringLiteral("금요"), 2, false);
        // Both readings have to be inside the parser before either is released. Otherwise the
        // first could finish before the second edit's reading began, and the two would never
        // overlap.
        testsupport::spinUntil([&] { return gated.callCount() == 2; });
        EXPECT_EQ(gated.texts(), (QStringList{QStringLiteral("금"), QStringLiteral("금요")}));

        // The two conditions around the middle release produce the orders: later then earlier when
        // the flag is true, earlier then later when it is false.
        if (laterReturnsFirst) gated.release(QStringLiteral("금요"), fridayAdd("later", 10));
        gated.release(QStringLiteral("금"), fridayAdd("earlier", 9));
        if (!laterReturnsFirst) gated.release(QStringLiteral("금요"), fridayAdd("later", 10));
        // The later reading reaches the session; the earlier one, returned too, is dropped on
        // its way or after it.
        testsupport::spinUntil([&] {
            return gated.returnedCount() == 2 && s.result() &&
                   s.result()->intent.event()->title == QStringLiteral("later");
        });
        // The parser counts a reading as returned before the session has necessarily handled it.
        // Draining gives a late delivery of the earlier reading the chance to do its damage before
        // the checks.
        testsupport::drainEvents();
        ASSERT_TRUE(s.result());
        EXPECT_EQ(s.result()->intent.event()->title, QStringLiteral("later"));
        EXPECT_EQ(s.previewRevision(), 1);  // the earlier reading never reached the preview
    }
}

TEST_F(InputSessionTest, AStaleFailureIsDroppedWithoutALogLineAndACurrentOneIsLogged) {
    type(QStringLiteral("a"));
    type(QStringLiteral("ab"));
    testsupport::spinUntil([&] { return parser.callCount() == 2; });
    // The newer text is answered first and shown. The failure released next belongs to "a", which
    // the field no longer holds, so it must neither remove the result nor be logged.
    parser.release(QStringLiteral("ab"), fridayAdd("ab", 9));
    waitForReading(QStringLiteral("ab"));
    parser.release(QStringLiteral("a"), CoreError::invalidDateTime(QStringLiteral("no such time")));
    testsupport::spinUntil([&] { return parser.returnedCount() == 2; });
    testsupport::drainEvents();
    EXPECT_TRUE(session().result());
    EXPECT_FALSE(log.messages().join('\n').contains(QStringLiteral("parse failed")));

    type(QStringLiteral("abc"));
    // The third call, since "a" and "ab" were the first two. This one reads the text the field
    // still holds, so its failure counts.
    testsupport::spinUntil([&] { return parser.callCount() == 3; });
    parser.release(QStringLiteral("abc"),
                   CoreError::invalidDateTime(QStringLiteral("no such time")));
    // A current failure replaces the earlier good result with none. The log is checked straight
    // afterwards, so the line has to be written by the time the result is gone.
    testsupport::spinUntil([&] { return !session().result(); });
    EXPECT_TRUE(log.messages().contains(QStringLiteral("parse failed kind=invalidDateTime")));
    // The absent reading still becomes a preview: the body without rows.
    ASSERT_TRUE(session().preview());
    EXPECT_TRUE(std::holds_alternative<InputPreview::Unknown>(session().preview()->body));
}

// While an input method is composing, the field's text and composing flag are kept up to date but
// the parser is not called. Half-built syllables such as "ㄱ" would otherwise be read as if they
// were the line.
TEST_F(InputSessionTest, NothingIsReadWhileComposingAndItsEndReadsTheSameText) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    session().textChanged(QStringLiteral("ㄱ"), 1, true);
    session().textChanged(QStringLiteral("가"), 1, true);
    testsupport::drainEvents();
    EXPECT_EQ(parser.callCount(), 0);
    EXPECT_TRUE(session().field()->isComposing());
    EXPECT_EQ(session().text(), QStringLiteral("가"));

    // The text equals the last composed one and only the composing flag differs. Comparing texts
    // alone would take this for no change and the finished syllable would never be read.
    session().textChanged(QStringLiteral("가"), 1, false);
    waitForReading(QStringLiteral("가"));
    EXPECT_EQ(parser.callCount(), 1);

    // A cursor move alone reads nothing.
    session().textChanged(QStringLiteral("가"), 0, false);
    testsupport::drainEvents();
    EXPECT_EQ(parser.callCount(), 1);
    EXPECT_EQ(session().field()->cursor(), 0);
}

// A field of white space counts as empty. The reading goes away within the change itself, as the
// checks follow without a wait, and the parser is not asked: its count stays at the one call for
// "회의".
TEST_F(InputSessionTest, AFieldOfSpacesClearsTheReading) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    type(QStringLiteral("회의"));
    waitForReading(QStringLiteral("회의"));
    type(QStringLiteral("   "));
    EXPECT_FALSE(session().preview());
    EXPECT_FALSE(session().result());
    EXPECT_FALSE(session().searchRun().state());
    testsupport::drainEvents();
    EXPECT_EQ(parser.callCount(), 1);
}

// ---- pasted lines ----

TEST_F(InputSessionTest, AMultiLinePasteKeepsItsFurtherLinesThroughItsOwnChange) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    // The same paste with both kinds of line ending must give the same lines. The blank line in
    // the middle is kept as an empty entry, while the last line of two spaces is dropped.
    for (const char* pasted : {"회의 준비\r\n\r\n자료 정리\r\n  ", "회의 준비\n\n자료 정리\n  "}) {
        SCOPED_TRACE(pasted);
        // The second round must start from an empty field, because paste is given the field's
        // present text along with the pasted one.
        session().clear();
        const std::optional<QString> inserted =
            session().pastedLines()->paste(QString::fromUtf8(pasted), session().text());
        ASSERT_TRUE(inserted);
        EXPECT_EQ(*inserted, QStringLiteral("회의 준비"));
        // paste hands back the first line for the field to insert, and that insertion then arrives
        // as an ordinary text change. The further lines must survive exactly this change, and the
        // parser then gets first line and rest joined by line feeds.
        type(*inserted);
        EXPECT_EQ(session().pastedLines()->rest(),
                  (QStringList{QString(), QStringLiteral("자료 정리")}));
        testsupport::spinUntil(
            [&] { return parser.texts().contains(QStringLiteral("회의 준비\n\n자료 정리")); });
    }
}

// The text typed before is replaced, not added to. Of "첫 줄\n둘째 줄\n" the first line goes into the
// field, with the cursor at its end (position 3), the second becomes the one further line, and the
// closing line break adds no empty entry.
TEST_F(InputSessionTest, ReplaceTextLoadsALineAsIfPastedIntoAnEmptyInput) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    type(QStringLiteral("지울 글"));
    session().replaceText(QStringLiteral("첫 줄\n둘째 줄\n"));
    EXPECT_EQ(session().text(), QStringLiteral("첫 줄"));
    EXPECT_EQ(session().field()->cursor(), 3);
    EXPECT_EQ(session().pastedLines()->rest(), QStringList{QStringLiteral("둘째 줄")});
    testsupport::spinUntil(
        [&] { return parser.texts().contains(QStringLiteral("첫 줄\n둘째 줄")); });
}

TEST_F(InputSessionTest, ClearingThePastedLinesReadsTheFieldAlone) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    const auto inserted = session().pastedLines()->paste(QStringLiteral("회의\n자료"), QString());
    type(*inserted);
    testsupport::spinUntil([&] { return parser.texts().contains(QStringLiteral("회의\n자료")); });
    // Taken before the clearing, so the check below can ask for a larger token without fixing its
    // value.
    const qint64 focus = session().inputFocusToken();
    int edited = 0;
    session().onTextEdited = [&] { ++edited; };

    // Dropping the lines changes what is read although the field's text stays the same. It
    // therefore counts as one edit, brings the focus back to the input and starts a new reading.
    session().clearPastedLines();
    EXPECT_TRUE(session().pastedLines()->rest().isEmpty());
    EXPECT_EQ(edited, 1);
    EXPECT_GT(session().inputFocusToken(), focus);
    EXPECT_EQ(session().tabStop(), InputKeys::TabStop::input);
    // The match is on the whole text. The earlier reading was "회의\n자료", so a single entry of plain
    // "회의" has to come from the clearing.
    testsupport::spinUntil([&] { return parser.texts().count(QStringLiteral("회의")) == 1; });
    // With no pasted lines left, the chip's button does nothing.
    session().clearPastedLines();
    EXPECT_EQ(edited, 1);
}

// Two ways to read the same text again are compared. refreshAnalysis gives way to a running save,
// reanalyze does not, and an open row editor stops both, as a new reading would replace the rows
// being edited.
TEST_F(InputSessionTest, OutsideChangesReadAgainOnlyWhenNothingHoldsTheLine) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    type(QStringLiteral("회의"));
    testsupport::spinUntil([&] { return parser.callCount() == 1; });

    session().beginSaving();
    session().refreshAnalysis();  // not while saving
    testsupport::drainEvents();
    EXPECT_EQ(parser.callCount(), 1);
    session().reanalyze();  // access changed: read again even while saving
    testsupport::spinUntil([&] { return parser.callCount() == 2; });

    // Opens the editor by setting its state directly, past the checks that begin() makes against
    // the preview.
    session().rowEditor().setEditing(PreviewRowKind::title);
    session().reanalyze();
    session().refreshAnalysis();
    testsupport::drainEvents();
    EXPECT_EQ(parser.callCount(), 2);
}

// ---- saving marks ----

TEST_F(InputSessionTest, FinishSavingClearsOnlyAnUnchangedText) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    InputSave::ResultLine line;
    line.head = QStringLiteral("'회의' 일정을 추가했어요");

    type(QStringLiteral("회의"));
    session().beginSaving();
    EXPECT_TRUE(session().isSaving());
    session().finishSaving(line);
    EXPECT_EQ(session().text(), QString());
    EXPECT_FALSE(session().isSaving());
    EXPECT_EQ(session().resultLine(), line);
    EXPECT_EQ(session().resultToken(), 1);

    type(QStringLiteral("점심"));
    session().beginSaving();
    // Changes the line between beginSaving and finishSaving, as a user does who types on while the
    // save is running.
    type(QStringLiteral("점심 약속"));
    session().finishSaving(line);
    EXPECT_EQ(session().text(), QStringLiteral("점심 약속"));
    EXPECT_FALSE(session().isSaving());
    // The token moves on although the result line equals the previous one, so two saves with the
    // same wording can still be told apart.
    EXPECT_EQ(session().resultToken(), 2);
}

// ---- the preview ----

TEST_F(InputSessionTest, APreviewIsAssignedOnEveryReadingAndASearchStartsLoading) {
    // A question mark at the end makes the line a search, anything else an add titled with the
    // text. Neither carries a text for the model, so no model step alters these previews.
    parser.answer = [](const QString& text, const ParseRequest&) {
        return text.endsWith('?') ? Result<ParsedInput, CoreError>(searchReading({}))
                                  : fridayAdd(text, 9);
    };
    type(QStringLiteral("회의"));
    waitForReading(QStringLiteral("회의"));
    EXPECT_EQ(session().previewRevision(), 1);
    EXPECT_FALSE(session().previewState()->rowMotions().empty());
    EXPECT_FALSE(session().searchRun().state());

    type(QStringLiteral("회의 있어?"));
    // The search state appears with the reading. It then stays in its loading phase, because the
    // fetch double never answers.
    testsupport::spinUntil([&] { return session().searchRun().state().has_value(); });
    EXPECT_EQ(session().searchRun().state()->phase,
              InputSession::SearchState::Phase{InputSession::SearchState::Loading{}});
    EXPECT_EQ(session().previewRevision(), 2);

    // Without access to read, a search is a permission box and no search is shown.
    environment.authorization = CalendarAuthorization::notDetermined;
    // The text has not changed, only the access in the environment, so the session must be told to
    // read the line again for the new access to take effect.
    session().reanalyze();
    testsupport::spinUntil([&] { return !session().searchRun().state(); });
    EXPECT_EQ(
        session().preview()->body,
        InputPreview::Body{InputPreview::Permission{InputPreview::PermissionBox::searchPending}});
}

// The switch hides the preview but does not stop the reading: preview() still holds it, which is
// why waitForReading works here, while visiblePreview() is empty.
TEST_F(InputSessionTest, WithPreviewsOffAnOrdinaryAddIsNotShown) {
    parser.answer = [](const QString& text, const ParseRequest&) { return fridayAdd(text, 9); };
    previewsOff = true;
    type(QStringLiteral("회의"));
    waitForReading(QStringLiteral("회의"));
    EXPECT_FALSE(session().visiblePreview());
    EXPECT_TRUE(session().previewSuppressed());

    // The second reading had to assume both a title and a date. Such a preview is shown even with
    // previews off. The answer is exchanged after the first reading has arrived, so it applies to
    // the next line alone.
    parser.answer = [](const QString& text, const ParseRequest&) {
        ParsedInput reading = fridayAdd(text, 9);
        reading.assumptions = {InputAssumption::titleMissing, InputAssumption::dateMissing};
        return reading;
    };
    type(QStringLiteral("음"));
    waitForReading(QStringLiteral("음"));
    EXPECT_TRUE(session().visiblePreview());
    EXPECT_FALSE(session().previewSuppressed());
}

TEST_F(InputSessionTest, BeginRowEditOpensARowOfTheAddPreviewWithItsValue) {
    parser.answer = [](const QString& text, const ParseRequest&) {
        return text.endsWith('?')
                   ? Result<ParsedInput, CoreError>(searchReading({}))
                   : fridayAdd(text == QStringLiteral("제목 없이") ? QString() : text, 9);
    };
    type(QStringLiteral("회의 #회"));
    waitForReading(QStringLiteral("회의 #회"));
    ASSERT_TRUE(session().completion());  // the hashtag at the cursor offers "회사"
    // Made before begin(), so the count covers the single focus request that opening the row
    // should cause.
    QSignalSpy focus(&session().rowEditor(), &RowEditor::focusTokenChanged);

    // Opening a row takes its value from the preview and marks the choice as edited by the user.
    // It also closes the completion list left by the hashtag.
    session().rowEditor().begin(PreviewRowKind::title);
    EXPECT_EQ(session().rowEditor().editing(), PreviewRowKind::title);
    EXPECT_EQ(session().rowEditor().text(), QStringLiteral("회의 #회"));
    EXPECT_TRUE(session().choice()->userEdited());
    EXPECT_FALSE(session().rowEditor().failed());
    EXPECT_FALSE(session().completion());
    EXPECT_FALSE(session().rowEditor().cursor());
    EXPECT_EQ(focus.count(), 1);

    session().rowEditor().begin(PreviewRowKind::time);
    EXPECT_EQ(session().rowEditor().editing(), PreviewRowKind::time);
    // A reference into the present preview. A new reading may replace those rows, so it is used up
    // before the next line is typed.
    const auto& rows = std::get<InputPreview::Add>(session().preview()->body).rows;
    // Looks the row up by its kind, so the test does not depend on where the time row stands.
    const auto timeRow = std::find_if(rows.cbegin(), rows.cend(), [](const PreviewRow& row) {
        return row.kind == PreviewRowKind::time;
    });
    ASSERT_NE(timeRow, rows.cend());
    EXPECT_EQ(session().rowEditor().text(), timeRow->value);

    // A row the preview does not have opens nothing.
    session().rowEditor().begin(PreviewRowKind::location);
    // The request for a missing row is ignored as a whole: the time editor opened before stays as
    // it was.
    EXPECT_EQ(session().rowEditor().editing(), PreviewRowKind::time);

    // An untitled event's title editor starts empty, not with the placeholder.
    type(QStringLiteral("제목 없이"));
    // Waits on the event itself, because the title row of an untitled event shows a placeholder
    // and not an empty string.
    testsupport::spinUntil([&] {
        return session().result() && session().result()->intent.event() &&
               session().result()->intent.event()->title.isEmpty();
    });
    session().rowEditor().begin(PreviewRowKind::title);
    EXPECT_EQ(session().rowEditor().editing(), PreviewRowKind::title);
    EXPECT_EQ(session().rowEditor().text(), QString());

    // A search preview has no rows to open.
    type(QStringLiteral("회의 있어?"));
    testsupport::spinUntil([&] { return session().searchRun().state().has_value(); });
    session().rowEditor().begin(PreviewRowKind::title);
    // The title editor was open until this line was typed, so this also shows that it does not
    // stay open over a search preview.
    EXPECT_FALSE(session().rowEditor().editing());
}

// The preview needs extra room for some editors. The editor's state is set directly here and no
// line is typed, so the height depends on the open row and its pieces, not on a reading.
TEST_F(InputSessionTest, PreviewExtraHeightFollowsTheOpenEditor) {
    QSignalSpy changes(&session(), &InputSession::previewExtraHeightChanged);
    CalendarInfo calendar;
    // The choices alone open nothing. With the calendar row open, the three of them account for a
    // height of 137.
    session().rowEditor().setCalendarChoices({calendar, calendar, calendar});
    session().rowEditor().setEditing(PreviewRowKind::calendar);
    EXPECT_DOUBLE_EQ(session().previewExtraHeight(), 137);

    // The time row opens without pieces, so the height of the calendar list goes before the minute
    // piece brings 203. These are two separate changes in the count at the end.
    session().rowEditor().setEditing(PreviewRowKind::time);
    TimePieceEditor pieces;
    pieces.piece = TimePiece::minute;
    session().rowEditor().setTimePieces(pieces);
    EXPECT_DOUBLE_EQ(session().previewExtraHeight(), 203);

    pieces.piece = TimePiece::period;
    session().rowEditor().setTimePieces(pieces);
    EXPECT_DOUBLE_EQ(session().previewExtraHeight(), 0);

    // Leaving the time row drops its pieces.
    session().rowEditor().setEditing(std::nullopt);
    EXPECT_FALSE(session().rowEditor().timePieces());
    // The four are 137, the time row without pieces, 203 and the return to 0. Closing the editor
    // leaves the height at 0 and so adds no fifth.
    EXPECT_EQ(changes.count(), 4) << "once per new height, not per signal of the editor";
}

}  // namespace
}  // namespace velmoran
