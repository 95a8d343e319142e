// One visit of the panel: closing the day list and the detail card, the reset when the panel
// closes, the first-run line, the pin, cards opened from a search answer, and the clipboard
// offer decided at each opening.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "FakeClipboardReader.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "detail/DetailModel.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using Kind = ClipboardOffer::Kind;

class AppStateVisitsTest : public ::testing::Test {
protected:
    AppStateVisitsTest() {
        auto reader = std::make_unique<testsupport::FakeClipboardReader>(clipboard);
        detections = reader->pending();
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}},
            std::move(reader));
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        state->installPanelRequests(PanelRequests{{}, {}, {}, [this] { return panelVisible; }, {}});
    }

    static CalendarEvent ownEvent(const QString& title) { return testsupport::ownEvent(title); }

    void openCard(const CalendarEvent& event, DetailModel::Via via) {
        testsupport::openCard(*state, services.store, event, via);
    }

    void openDayList() {
        DayList list;
        list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        list.header = QStringLiteral("3월 5일 (목)");
        state->setDayList(list);
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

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
        state = services.make(state->clock(), std::move(reader));
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        state->installPanelRequests(PanelRequests{{}, {}, {}, [this] { return panelVisible; }, {}});
    }

    // Closes an open day list while the panel input holds `text`.
    void closeDayListWithText(const QString& text, bool focuses) {
        state->panelInput().replaceText(text);
        openDayList();
        const qint64 focus = state->panelInput().inputFocusToken();
        state->closeDayList(DetailModel::CloseReason::esc);
        EXPECT_FALSE(state->dayList());
        EXPECT_EQ(state->panelInput().inputFocusToken() > focus, focuses) << text.toStdString();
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

// ---- the day list and the detail card ----

TEST_F(AppStateVisitsTest, DismissingKeepsASearchCardAndClosesTheList) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    openDayList();
    EXPECT_TRUE(state->dismissDayListAndDetail(DetailModel::CloseReason::navigate, {}));
    EXPECT_TRUE(state->detail().card());
    EXPECT_FALSE(state->dayList());
    ASSERT_EQ(entries("dayList.close").size(), 1u);
    EXPECT_EQ(entries("dayList.close")[0].value(QStringLiteral("why")), QStringLiteral("navigate"));
}

TEST_F(AppStateVisitsTest, AnEditedCardAsksFirstAndTheRetryRunsAfterDiscarding) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    openDayList();
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("다른 회의"));
    int retries = 0;
    EXPECT_FALSE(
        state->dismissDayListAndDetail(DetailModel::CloseReason::navigate, [&] { ++retries; }));
    EXPECT_TRUE(state->detail().card());
    EXPECT_TRUE(state->dayList());
    EXPECT_EQ(retries, 0);
    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    testsupport::spinUntil([&] { return retries == 1; });
    EXPECT_FALSE(state->detail().card());
}

TEST_F(AppStateVisitsTest, ClosingTheListFocusesOnlyAnEmptyInput) {
    closeDayListWithText(QString(), true);
    closeDayListWithText(QStringLiteral("내일 3시"), false);
    const std::size_t before = journal.size();
    state->closeDayList(DetailModel::CloseReason::esc);  // nothing open: nothing journalled
    EXPECT_EQ(journal.size(), before);
}

// ---- the panel's close ----

TEST_F(AppStateVisitsTest, APanelCloseResetsTheVisit) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::week);
    openDayList();
    state->panelInput().replaceText(QStringLiteral("내일 3시 회의"));
    state->display().setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    state->writer().setBanner(EventWriter::Banner{WriteResult::Kind::readOnly,
                                                  QStringLiteral("회의"),
                                                  EventWriter::Banner::Kind::deleteEvent,
                                                  {}});
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->dayList());
    EXPECT_TRUE(state->panelInput().text().isEmpty());
    EXPECT_FALSE(state->display().selectedDate());
    EXPECT_FALSE(state->writer().banner());
    EXPECT_TRUE(entries("dayList.close").empty());
}

TEST_F(AppStateVisitsTest, ASearchCardSurvivesOnlyWhenTheFloatingInputOpenedIt) {
    const struct {
        std::optional<InputKeys::Surface> surface;
        bool survives;
    } cases[] = {
        {InputKeys::Surface::spotlight, true},
        {InputKeys::Surface::panel, false},
    };
    for (const auto& c : cases) {
        openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
        state->setSearchDetail(
            AppState::SearchDetailState{*c.surface, QStringLiteral("row"), false});
        state->panelDidClose(QStringLiteral("outsideClick"));
        EXPECT_EQ(state->detail().card().has_value(), c.survives);
        state->detail().closeDetail(DetailModel::CloseReason::other);
    }
}

TEST_F(AppStateVisitsTest, LeavingASearchDetailLeavesOtherCardsAlone) {
    state->leaveSearchDetail(DetailModel::CloseReason::esc);  // no card: nothing happens
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    state->leaveSearchDetail(DetailModel::CloseReason::esc);
    EXPECT_TRUE(state->detail().card());
    state->detail().closeDetail(DetailModel::CloseReason::other);
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    state->leaveSearchDetail(DetailModel::CloseReason::button);
    EXPECT_FALSE(state->detail().card());
}

TEST_F(AppStateVisitsTest, OnlyTheUsersOwnCloseCountsDuringAnAccessRequest) {
    state->requestCalendarAccess(true);
    state->panelDidClose(QStringLiteral("outsideClick"));
    EXPECT_FALSE(state->userClosedDuringRequest());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_TRUE(state->userClosedDuringRequest());
    services.store.answerAccess(CalendarAuthorization::fullAccess);
    testsupport::spinUntil([&] { return !state->isAccessRequestRunning(); });
}

TEST_F(AppStateVisitsTest, PinningTwiceJournalsOnce) {
    state->setPinned(true, QStringLiteral("button"));
    state->setPinned(true, QStringLiteral("button"));
    EXPECT_TRUE(state->isPinned());
    ASSERT_EQ(entries("pin.toggle").size(), 1u);
    EXPECT_EQ(entries("pin.toggle")[0].value(QStringLiteral("on")), QStringLiteral("true"));
    state->setPinned(false, QStringLiteral("screenChange"));
    ASSERT_EQ(entries("pin.toggle").size(), 2u);
    EXPECT_EQ(entries("pin.toggle")[1].value(QStringLiteral("on")), QStringLiteral("false"));
    EXPECT_EQ(entries("pin.toggle")[1].value(QStringLiteral("via")),
              QStringLiteral("screenChange"));
}

// ---- the first-run line ----

TEST_F(AppStateVisitsTest, TheFirstRunLineShowsForOneVisitAfterAccessIsDecided) {
    state->access().setAuthorization(CalendarAuthorization::notDetermined);
    state->panelDidOpen();
    EXPECT_FALSE(state->showsFirstRunLine());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(services.preferences.firstRunLineDone());
    EXPECT_TRUE(services.preferences.defaults().object(PreferenceKey::firstRunLineDone));

    state->access().setAuthorization(CalendarAuthorization::denied);
    state->panelDidOpen();
    EXPECT_TRUE(state->showsFirstRunLine());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(state->showsFirstRunLine());
    EXPECT_TRUE(services.preferences.firstRunLineDone());
    state->panelDidOpen();
    EXPECT_FALSE(state->showsFirstRunLine());
}

// ---- the clipboard offer ----

TEST_F(AppStateVisitsTest, TheFirstRunLineBlocksEveryOffer) {
    setSwitch(std::nullopt);
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    state->panelDidOpen();
    ASSERT_TRUE(state->showsFirstRunLine());
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    EXPECT_EQ(state->settings().clipboardOffer().shown, 0);
}

TEST_F(AppStateVisitsTest, TheEnableOfferIsShownAtMostThreeTimes) {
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
        state->checkClipboardOffer();
        EXPECT_EQ(state->clipboardLine(), c.line) << c.before.shown;
        EXPECT_EQ(state->settings().clipboardOffer(), c.after) << c.before.shown;
        // Once answered, the stored text no longer keeps the count.
        EXPECT_EQ(services.preferences.clipboardOffer().answered, c.after.answered)
            << c.before.shown;
    }
}

TEST_F(AppStateVisitsTest, AcceptingTurnsSuggestionsOnAndShowsTheNoticeForTwoSeconds) {
    setSwitch(std::nullopt);
    remake();
    state->checkClipboardOffer();
    ASSERT_EQ(state->visibleClipboardLine(), Kind::enable);
    EXPECT_TRUE(state->panelInput().offerVisible());
    const qint64 focus = state->panelInput().inputFocusToken();
    state->acceptClipboardOffer();
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    EXPECT_EQ(state->settings().clipboardSwitch(), ClipboardSwitch::on);
    EXPECT_TRUE(state->settings().clipboardOffer().answered);
    EXPECT_GT(state->panelInput().inputFocusToken(), focus);
    EXPECT_TRUE(state->clipboardEnabledNotice());
    services.scheduler.advance(std::chrono::milliseconds(1999));
    EXPECT_TRUE(state->clipboardEnabledNotice());
    services.scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(state->clipboardEnabledNotice());

    // A check while the notice shows hides it at once.
    setSwitch(std::nullopt);
    services.preferences.setClipboardOffer({});
    remake();
    state->checkClipboardOffer();
    state->acceptClipboardOffer();
    ASSERT_TRUE(state->clipboardEnabledNotice());
    state->checkClipboardOffer();
    EXPECT_FALSE(state->clipboardEnabledNotice());
}

TEST_F(AppStateVisitsTest, DecliningEndsTheOfferForGood) {
    setSwitch(std::nullopt);
    remake();
    state->checkClipboardOffer();
    state->declineClipboardOffer();
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    EXPECT_EQ(state->settings().clipboardSwitch(), ClipboardSwitch::unset);
    EXPECT_EQ(state->settings().clipboardOffer(), (ClipboardOfferRecord{1, true}));
    state->checkClipboardOffer();
    EXPECT_EQ(state->clipboardLine(), Kind::none);
}

TEST_F(AppStateVisitsTest, OnePasteOfferPerClipboardChange) {
    setSwitch(true);
    remake();
    clipboard->changeCount = 7;
    state->checkClipboardOffer();
    answerDetection(true);
    EXPECT_EQ(state->clipboardLine(), Kind::paste);
    state->checkClipboardOffer();  // the same contents again
    EXPECT_TRUE(detections->empty());
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    clipboard->changeCount = 8;
    state->checkClipboardOffer();
    answerDetection(true);
    EXPECT_EQ(state->clipboardLine(), Kind::paste);
}

TEST_F(AppStateVisitsTest, ADroppedDetectionLeavesTheContentsEligible) {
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
        state->checkClipboardOffer();
        c.meanwhile();
        answerDetection(true);
        EXPECT_EQ(state->clipboardLine(), Kind::none) << c.what;
    }
    clipboard->changeCount = 3;
    panelVisible = true;
    state->panelInput().clear();
    state->checkClipboardOffer();
    answerDetection(true);
    EXPECT_EQ(state->clipboardLine(), Kind::paste);
}

TEST_F(AppStateVisitsTest, TheSwitchOffOrTypedTextStartsNoDetection) {
    setSwitch(false);
    remake();
    state->checkClipboardOffer();
    EXPECT_TRUE(detections->empty());
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    setSwitch(true);
    remake();
    state->panelInput().replaceText(QStringLiteral("회의"));
    state->checkClipboardOffer();
    EXPECT_TRUE(detections->empty());
}

TEST_F(AppStateVisitsTest, PastingLoadsTheCopiedLinesIntoThePanelInput) {
    setSwitch(true);
    remake();
    clipboard->changeCount = 1;
    clipboard->text = QStringLiteral("금요일 3시 리뷰\n장소: 3층");
    state->checkClipboardOffer();
    answerDetection(true);
    state->pasteClipboard(QStringLiteral("link"));
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    EXPECT_EQ(state->panelInput().text(), QStringLiteral("금요일 3시 리뷰"));
    EXPECT_EQ(state->panelInput().pastedRest(), QStringList{QStringLiteral("장소: 3층")});
    ASSERT_EQ(entries("clipboard.paste").size(), 1u);
    EXPECT_EQ(entries("clipboard.paste")[0].value(QStringLiteral("result")), QStringLiteral("ok"));
    EXPECT_EQ(entries("clipboard.paste")[0].value(QStringLiteral("via")), QStringLiteral("link"));

    state->panelInput().clear();
    clipboard->changeCount = 2;
    clipboard->text.reset();
    state->checkClipboardOffer();
    answerDetection(true);
    state->pasteClipboard(QStringLiteral("key"));
    EXPECT_TRUE(state->panelInput().text().isEmpty());
    ASSERT_EQ(entries("clipboard.paste").size(), 2u);
    EXPECT_EQ(entries("clipboard.paste")[1].value(QStringLiteral("result")),
              QStringLiteral("unavailable"));
}

TEST_F(AppStateVisitsTest, TypingHidesTheLineAndItsVisibilityFollowsTheInput) {
    setSwitch(std::nullopt);
    remake();
    state->checkClipboardOffer();
    ASSERT_EQ(state->clipboardLine(), Kind::enable);
    state->panelInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_EQ(state->visibleClipboardLine(), Kind::none);
    EXPECT_EQ(state->clipboardLine(), Kind::none);
    EXPECT_FALSE(state->dismissClipboardLine());
}

}  // namespace
}  // namespace velmoran
