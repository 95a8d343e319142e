// The clipboard line under the panel's input, over its own context (the rig's panel input, fake
// time and preferences, a clipboard the test sets): the first-run line that blocks it, the
// one-time offer to turn suggestions on and its answers, the notice after accepting, the paste
// offer once per clipboard change with detections dropped when the visit moved on, the paste
// itself, and the line hidden by the input's own text. Last, what reaches the line from the
// panel, through a real application state.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>
#include <vector>

#include "AppPartsRig.h"
#include "FakeClipboardReader.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/ClipboardLine.h"
#include "calendar/AccessState.h"
#include "foundation/HotKeyService.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using Kind = ClipboardOffer::Kind;
using testsupport::FakeClipboardReader;

AppClock pinnedClock() {
    return AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}};
}

// Stores the choice of clipboard suggestions; none: never made.
void storeSwitch(Preferences& preferences, std::optional<bool> on) {
    auto& defaults = preferences.defaults();
    if (on) {
        defaults.setBoolean(PreferenceKey::clipboardSuggest, *on);
    } else {
        defaults.remove(PreferenceKey::clipboardSuggest);
    }
}

// Answers the oldest detection, and lets its answer reach the line.
void answer(FakeClipboardReader::Pending& detections, bool found) {
    FakeClipboardReader::answer(detections, found);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Something that happens while a detection runs.
struct Meanwhile {
    const char* what;
    std::function<void()> happen;
};

// For each case a visit begins (`begin`), the line checks the copied event and the case happens
// before the detection answers: no paste may be offered. A last visit still offers it.
void expectEachDropsTheDetection(ClipboardLine& line, FakeClipboardReader::Pending& detections,
                                 const std::function<void()>& begin,
                                 const std::vector<Meanwhile>& cases) {
    for (const Meanwhile& c : cases) {
        begin();
        line.check();
        c.happen();
        answer(detections, true);
        EXPECT_EQ(line.line(), Kind::none) << c.what;
    }
    begin();
    line.check();
    answer(detections, true);
    EXPECT_EQ(line.line(), Kind::paste);
}

class ClipboardLineTest : public ::testing::Test {
protected:
    ClipboardLineTest() { remake(); }

    [[nodiscard]] ClipboardLine& line() const { return *line_; }
    [[nodiscard]] SettingsModel& settings() const { return *settings_; }
    [[nodiscard]] InputSession& input() { return rig.panelInput; }

    void setSwitch(std::optional<bool> on) { storeSwitch(rig.preferences, on); }

    // A fresh line, over settings that read the clipboard choice and the offer record stored
    // before them.
    void remake() {
        line_.reset();
        settings_ = std::make_unique<SettingsModel>(
            rig.preferences, std::make_shared<InertHotKeyService>(), rig.loginItem, nullptr);
        auto reader = std::make_unique<FakeClipboardReader>(clipboard);
        detections = reader->pending();
        line_ = std::make_unique<ClipboardLine>(
            std::move(reader),
            ClipboardLine::Context{.settings = *settings_,
                                   .panelInput = rig.panelInput,
                                   .scheduler = rig.scheduler,
                                   .panelHidden = [this] { return !panelVisible; },
                                   .showsFirstRunLine = [this] { return showsFirstRunLine; },
                                   .journal = rig.journalling()});
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : rig.journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    void answerDetection(bool found) { answer(*detections, found); }

    testsupport::AppPartsRig rig{pinnedClock()};
    std::shared_ptr<FakeClipboardReader::Contents> clipboard =
        std::make_shared<FakeClipboardReader::Contents>();
    std::shared_ptr<FakeClipboardReader::Pending> detections;
    bool panelVisible = true;
    bool showsFirstRunLine = false;
    std::unique_ptr<SettingsModel> settings_;
    std::unique_ptr<ClipboardLine> line_;
};

TEST_F(ClipboardLineTest, TheFirstRunLineBlocksEveryOffer) {
    showsFirstRunLine = true;
    for (const std::optional<bool> on : {std::optional<bool>(), std::optional<bool>(true)}) {
        setSwitch(on);
        remake();
        clipboard->changeCount = 1;
        line().check();
        EXPECT_EQ(line().line(), Kind::none) << on.has_value();
        EXPECT_TRUE(detections->empty()) << on.has_value();
        EXPECT_EQ(settings().clipboardOffer().shown, 0) << on.has_value();
    }
}

TEST_F(ClipboardLineTest, TheEnableOfferIsShownAtMostThreeTimes) {
    const struct {
        ClipboardOfferRecord before;
        Kind line;
        ClipboardOfferRecord after;
    } cases[] = {
        {{0, false}, Kind::enable, {1, false}},
        {{2, false}, Kind::enable, {3, true}},
        {{3, false}, Kind::none, {3, false}},
        {{0, true}, Kind::none, {0, true}},
    };
    for (const auto& c : cases) {
        setSwitch(std::nullopt);
        rig.preferences.setClipboardOffer(c.before);
        remake();
        line().check();
        EXPECT_EQ(line().line(), c.line) << c.before.shown;
        EXPECT_EQ(settings().clipboardOffer(), c.after) << c.before.shown;
        // Once answered, the stored text no longer keeps the count.
        EXPECT_EQ(rig.preferences.clipboardOffer().answered, c.after.answered) << c.before.shown;
    }
}

TEST_F(ClipboardLineTest, AcceptingTurnsSuggestionsOnAndShowsTheNoticeForTwoSeconds) {
    setSwitch(std::nullopt);
    remake();
    line().check();
    ASSERT_EQ(line().visibleLine(), Kind::enable);
    const qint64 focus = input().inputFocusToken();
    line().accept();
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_EQ(settings().clipboardSwitch(), ClipboardSwitch::on);
    EXPECT_TRUE(settings().clipboardOffer().answered);
    EXPECT_GT(input().inputFocusToken(), focus);
    EXPECT_TRUE(line().enabledNotice());
    rig.scheduler.advance(std::chrono::milliseconds(1999));
    EXPECT_TRUE(line().enabledNotice());
    rig.scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(line().enabledNotice());

    // A check while the notice shows hides it at once.
    setSwitch(std::nullopt);
    rig.preferences.setClipboardOffer({});
    remake();
    line().check();
    line().accept();
    ASSERT_TRUE(line().enabledNotice());
    line().check();
    EXPECT_FALSE(line().enabledNotice());
}

TEST_F(ClipboardLineTest, DecliningEndsTheOfferForGood) {
    setSwitch(std::nullopt);
    remake();
    line().check();
    line().decline();
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_EQ(settings().clipboardSwitch(), ClipboardSwitch::unset);
    EXPECT_EQ(settings().clipboardOffer(), (ClipboardOfferRecord{1, true}));
    line().check();
    EXPECT_EQ(line().line(), Kind::none);
}

TEST_F(ClipboardLineTest, OnePasteOfferPerClipboardChange) {
    setSwitch(true);
    remake();
    clipboard->changeCount = 7;
    line().check();
    answerDetection(true);
    EXPECT_EQ(line().line(), Kind::paste);
    line().check();  // the same contents again
    EXPECT_TRUE(detections->empty());
    EXPECT_EQ(line().line(), Kind::none);
    clipboard->changeCount = 8;
    line().check();
    answerDetection(true);
    EXPECT_EQ(line().line(), Kind::paste);
}

TEST_F(ClipboardLineTest, ADroppedDetectionLeavesTheContentsEligible) {
    setSwitch(true);
    remake();
    expectEachDropsTheDetection(
        line(), *detections,
        [&] {
            clipboard->changeCount = 3;
            panelVisible = true;
            input().clear();
        },
        {
            {"panel closed", [&] { line().panelClosed(); }},
            {"panel hidden", [&] { panelVisible = false; }},
            {"user typed", [&] { input().replaceText(QStringLiteral("회의")); }},
            {"copied again", [&] { clipboard->changeCount = 4; }},
        });
}

TEST_F(ClipboardLineTest, TheSwitchOffOrTypedTextStartsNoDetection) {
    setSwitch(false);
    remake();
    line().check();
    EXPECT_TRUE(detections->empty());
    EXPECT_EQ(line().line(), Kind::none);
    setSwitch(true);
    remake();
    input().replaceText(QStringLiteral("회의"));
    line().check();
    EXPECT_TRUE(detections->empty());
}

TEST_F(ClipboardLineTest, PastingLoadsTheCopiedLinesIntoThePanelInput) {
    setSwitch(true);
    remake();
    clipboard->changeCount = 1;
    clipboard->text = QStringLiteral("금요일 3시 리뷰\n장소: 3층");
    line().check();
    answerDetection(true);
    line().paste(QStringLiteral("link"));
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_EQ(input().text(), QStringLiteral("금요일 3시 리뷰"));
    EXPECT_EQ(input().pastedLines()->rest(), QStringList{QStringLiteral("장소: 3층")});
    ASSERT_EQ(entries("clipboard.paste").size(), 1u);
    EXPECT_EQ(entries("clipboard.paste")[0].value(QStringLiteral("result")), QStringLiteral("ok"));
    EXPECT_EQ(entries("clipboard.paste")[0].value(QStringLiteral("via")), QStringLiteral("link"));

    input().clear();
    clipboard->changeCount = 2;
    clipboard->text.reset();
    line().check();
    answerDetection(true);
    line().paste(QStringLiteral("key"));
    EXPECT_TRUE(input().text().isEmpty());
    ASSERT_EQ(entries("clipboard.paste").size(), 2u);
    EXPECT_EQ(entries("clipboard.paste")[1].value(QStringLiteral("result")),
              QStringLiteral("unavailable"));
}

TEST_F(ClipboardLineTest, TypingHidesTheLineAndItsVisibilityFollowsTheInput) {
    setSwitch(std::nullopt);
    remake();
    line().check();
    ASSERT_EQ(line().line(), Kind::enable);
    input().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_EQ(line().visibleLine(), Kind::none);
    input().clear();
    EXPECT_EQ(line().visibleLine(), Kind::enable);
}

TEST_F(ClipboardLineTest, EachPropertyNotifiesOnlyWhenItChanges) {
    setSwitch(std::nullopt);
    remake();
    QSignalSpy lineChanges(&line(), &ClipboardLine::lineChanged);
    QSignalSpy noticeChanges(&line(), &ClipboardLine::enabledNoticeChanged);
    line().check();
    EXPECT_EQ(lineChanges.count(), 1);
    EXPECT_TRUE(line().dismiss());
    EXPECT_FALSE(line().dismiss());
    EXPECT_EQ(lineChanges.count(), 2);
    EXPECT_EQ(noticeChanges.count(), 0);
    EXPECT_EQ(line().property("line").value<Kind>(), Kind::none);
    EXPECT_FALSE(line().property("enabledNotice").toBool());
}

// The line inside a real application state, for what reaches it from the panel: the first-run
// line the panel's opening decides, the panel's close and visibility, and its input.
class ClipboardLineInTheApp : public ::testing::Test {
protected:
    ClipboardLineInTheApp() { remake(); }

    [[nodiscard]] ClipboardLine& line() const { return state->clipboardLine(); }

    void setSwitch(std::optional<bool> on) { storeSwitch(services.preferences, on); }

    // A fresh state reads the clipboard choice and the offer record stored before it.
    void remake() {
        auto reader = std::make_unique<FakeClipboardReader>(clipboard);
        detections = reader->pending();
        state = services.make(pinnedClock(), std::move(reader));
        state->installPanelRequests(PanelRequests{{}, {}, {}, [this] { return panelVisible; }, {}});
    }

    testsupport::TestAppStateServices services;
    std::shared_ptr<FakeClipboardReader::Contents> clipboard =
        std::make_shared<FakeClipboardReader::Contents>();
    std::shared_ptr<FakeClipboardReader::Pending> detections;
    std::unique_ptr<AppState> state;
    bool panelVisible = true;
};

// The panel's opening decides the first-run line before it checks the clipboard.
TEST_F(ClipboardLineInTheApp, TheFirstRunLineBlocksEveryOffer) {
    setSwitch(std::nullopt);
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    state->panelDidOpen();
    ASSERT_TRUE(state->showsFirstRunLine());
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_EQ(state->settings().clipboardOffer().shown, 0);
}

// The panel's close and its visibility reach the line through the state.
TEST_F(ClipboardLineInTheApp, ADetectionIsDroppedWhenThePanelClosesOrHides) {
    setSwitch(true);
    remake();
    // Each visit sees the same copied event, in a panel on screen.
    const auto visit = [&] {
        clipboard->changeCount = 3;
        panelVisible = true;
    };
    expectEachDropsTheDetection(
        line(), *detections, visit,
        {
            {"panel closed", [&] { state->panelDidClose(QStringLiteral("esc")); }},
            {"panel hidden", [&] { panelVisible = false; }},
        });
}

// The state tells the panel's input whether the offer to turn suggestions on shows.
TEST_F(ClipboardLineInTheApp, ThePanelInputSeesTheEnableOffer) {
    EXPECT_FALSE(state->panelInput().offerVisible());
    line().check();
    ASSERT_EQ(line().visibleLine(), Kind::enable);
    EXPECT_TRUE(state->panelInput().offerVisible());
    line().accept();
    EXPECT_FALSE(state->panelInput().offerVisible());
}

// The state hands the typing in the panel's input to the line, which goes for good.
TEST_F(ClipboardLineInTheApp, TypingInThePanelInputDismissesTheLine) {
    line().check();
    ASSERT_EQ(line().line(), Kind::enable);
    state->panelInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_EQ(line().visibleLine(), Kind::none);
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_FALSE(line().dismiss());
}

}  // namespace
}  // namespace velmoran
