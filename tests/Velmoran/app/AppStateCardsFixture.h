// A state at 10:00 UTC on 2 March 2026 whose journal is kept, with a panel the test shows or
// hides, and the steps the card tests share: opening a card through the state with the
// store's answer, editing it, and reading what the journal and the card say.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "detail/DetailModel.h"

namespace velmoran::testsupport {

class AppStateCardsFixture : public ::testing::Test {
protected:
    AppStateCardsFixture() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        state->installPanelRequests(PanelRequests{[this](const QString& r) { closes.push_back(r); },
                                                  [this] { ++showRequests; },
                                                  {},
                                                  [this] { return panelVisible; },
                                                  {}});
    }

    // "standup" at 14:30 on 5 March under another id.
    static CalendarEvent event(const QString& id) {
        CalendarEvent event = ownEvent(id);
        event.id = id;
        event.itemID = id;
        return event;
    }

    // Lets the store answer every pending detail read with the event it asked for.
    void answerDetails(bool found = true) {
        while (services.store.pendingDetails() > 0) {
            const std::vector<CalendarEvent>& asked = services.store.detailRequests();
            const CalendarEvent& last = asked[asked.size() - services.store.pendingDetails()];
            std::optional<EventDetail> detail;
            if (found) {
                detail.emplace();
                detail->event = last;
            }
            services.store.answerDetail(detail);
        }
        QCoreApplication::processEvents();
    }

    // Runs `opened` to its end, answering the detail reads on the way.
    void settle(const QFuture<void>& opened, bool found = true) {
        spinUntil([&] {
            answerDetails(found);
            return opened.isFinished();
        });
        QCoreApplication::processEvents();
    }

    void openSearchCard(const CalendarEvent& shown, const QString& row, InputSession& session,
                        bool found = true) {
        settle(state->cards().openSearchDetail(shown, row, session), found);
    }

    void openCard(const CalendarEvent& shown, DetailModel::Via via) {
        settle(state->cards().openDetail(shown, via));
    }

    // The open card gets a changed title, so leaving it asks first.
    void editCard() {
        state->detail().beginEdit(std::nullopt);
        state->detail().setTitle(QStringLiteral("다른 회의"));
    }

    [[nodiscard]] QString openID() const {
        const std::optional<DetailModel::Card>& card = state->detail().card();
        return card ? card->event.id : QString();
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    [[nodiscard]] bool announced(const QString& text) const {
        const auto& said = services.announcer.announcements;
        return std::any_of(said.begin(), said.end(), [&](const auto& a) { return a.text == text; });
    }

    void showDayList(bool showingDetail) {
        DayList list;
        list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        list.header = QStringLiteral("3월 5일 (목)");
        list.showingDetail = showingDetail;
        state->cards().setDayList(list);
    }

    TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
    std::vector<QString> closes;
    int showRequests = 0;
    bool panelVisible = true;
};

}  // namespace velmoran::testsupport
