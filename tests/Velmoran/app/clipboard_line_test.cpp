// The clipboard line under the panel's input, driven through a real state: the one-time offer
// to turn suggestions on and its answers, the notice after accepting, the paste offer once per
// clipboard change with detections dropped when the visit moved on, the paste itself, and the
// line hidden by the input's own text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "FakeClipboardReader.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/ClipboardLine.h"
#include "calendar/AccessState.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using Kind = ClipboardOffer::Kind;

class ClipboardLineTest : public ::testing::Test {
protected:
    ClipboardLineTest() { remake(); }

    [[nodiscard]] ClipboardLine& line() const { return state->clipboardLine(); }

    void setSwitch(std::optional<bool> on) {
        auto& defaults = services.preferences.defaults();
        if (on) {
            defaults.setBoolean(PreferenceKey::clipboardSuggest, *on);
        } else {
            defaults.remove(PreferenceKey::clipboardSuggest);
        }
    }

    // A fresh state reads the clipboard choice and the offer record stored before it.
    void remake() {
        auto reader = std::make_unique<testsupport::FakeClipboardReader>(clipboard);
        detections = reader->pending();
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}},
            std::move(reader));
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        state->installPanelRequests(PanelRequests{{}, {}, {}, [this] { return panelVisible; }, {}});
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    void answerDetection(bool found) {
        testsupport::FakeClipboardReader::answer(*detections, found);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    testsupport::TestAppStateServices services;
    std::shared_ptr<testsupport::FakeClipboardReader::Contents> clipboard =
        std::make_shared<testsupport::FakeClipboardReader::Contents>();
    std::shared_ptr<testsupport::FakeClipboardReader::Pending> detections;
    std::unique_ptr<AppState> state;
    std::vector<JournalLine> journal;
    bool panelVisible = true;
};

TEST_F(ClipboardLineTest, TheFirstRunLineBlocksEveryOffer) {
    setSwitch(std::nullopt);
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    state->panelDidOpen();
    ASSERT_TRUE(state->showsFirstRunLine());
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_EQ(state->settings().clipboardOffer().shown, 0);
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
        services.preferences.setClipboardOffer(c.before);
        remake();
        line().check();
        EXPECT_EQ(line().line(), c.line) << c.before.shown;
        EXPECT_EQ(state->settings().clipboardOffer(), c.after) << c.before.shown;
        // Once answered, the stored text no longer keeps the count.
        EXPECT_EQ(services.preferences.clipboardOffer().answered, c.after.answered)
            << c.before.shown;
    }
}

TEST_F(ClipboardLineTest, AcceptingTurnsSuggestionsOnAndShowsTheNoticeForTwoSeconds) {
    setSwitch(std::nullopt);
    remake();
    line().check();
    ASSERT_EQ(line().visibleLine(), Kind::enable);
    EXPECT_TRUE(state->panelInput().offerVisible());
    const qint64 focus = state->panelInput().inputFocusToken();
    line().accept();
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_EQ(state->settings().clipboardSwitch(), ClipboardSwitch::on);
    EXPECT_TRUE(state->settings().clipboardOffer().answered);
    EXPECT_GT(state->panelInput().inputFocusToken(), focus);
    EXPECT_TRUE(line().enabledNotice());
    services.scheduler.advance(std::chrono::milliseconds(1999));
    EXPECT_TRUE(line().enabledNotice());
    services.scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(line().enabledNotice());

    // A check while the notice shows hides it at once.
    setSwitch(std::nullopt);
    services.preferences.setClipboardOffer({});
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
    EXPECT_EQ(state->settings().clipboardSwitch(), ClipboardSwitch::unset);
    EXPECT_EQ(state->settings().clipboardOffer(), (ClipboardOfferRecord{1, true}));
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
    clipboard->changeCount = 3;
    const struct {
        const char* what;
        std::function<void()> meanwhile;
    } cases[] = {
        {"panel closed", [&] { state->panelDidClose(QStringLiteral("esc")); }},
        {"panel hidden", [&] { panelVisible = false; }},
        {"user typed", [&] { state->panelInput().replaceText(QStringLiteral("회의")); }},
        {"copied again", [&] { clipboard->changeCount = 4; }},
    };
    for (const auto& c : cases) {
        clipboard->changeCount = 3;
        panelVisible = true;
        state->panelInput().clear();
        line().check();
        c.meanwhile();
        answerDetection(true);
        EXPECT_EQ(line().line(), Kind::none) << c.what;
    }
    clipboard->changeCount = 3;
    panelVisible = true;
    state->panelInput().clear();
    line().check();
    answerDetection(true);
    EXPECT_EQ(line().line(), Kind::paste);
}

TEST_F(ClipboardLineTest, TheSwitchOffOrTypedTextStartsNoDetection) {
    setSwitch(false);
    remake();
    line().check();
    EXPECT_TRUE(detections->empty());
    EXPECT_EQ(line().line(), Kind::none);
    setSwitch(true);
    remake();
    state->panelInput().replaceText(QStringLiteral("회의"));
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
    EXPECT_EQ(state->panelInput().text(), QStringLiteral("금요일 3시 리뷰"));
    EXPECT_EQ(state->panelInput().pastedLines()->rest(), QStringList{QStringLiteral("장소: 3층")});
    ASSERT_EQ(entries("clipboard.paste").size(), 1u);
    EXPECT_EQ(entries("clipboard.paste")[0].value(QStringLiteral("result")), QStringLiteral("ok"));
    EXPECT_EQ(entries("clipboard.paste")[0].value(QStringLiteral("via")), QStringLiteral("link"));

    state->panelInput().clear();
    clipboard->changeCount = 2;
    clipboard->text.reset();
    line().check();
    answerDetection(true);
    line().paste(QStringLiteral("key"));
    EXPECT_TRUE(state->panelInput().text().isEmpty());
    ASSERT_EQ(entries("clipboard.paste").size(), 2u);
    EXPECT_EQ(entries("clipboard.paste")[1].value(QStringLiteral("result")),
              QStringLiteral("unavailable"));
}

TEST_F(ClipboardLineTest, TypingHidesTheLineAndItsVisibilityFollowsTheInput) {
    setSwitch(std::nullopt);
    remake();
    line().check();
    ASSERT_EQ(line().line(), Kind::enable);
    state->panelInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_EQ(line().visibleLine(), Kind::none);
    EXPECT_EQ(line().line(), Kind::none);
    EXPECT_FALSE(line().dismiss());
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

}  // namespace
}  // namespace velmoran
