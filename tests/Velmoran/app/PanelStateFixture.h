// A real application state at 10:00 UTC on 2 March 2026 over the fake store, its journal
// recorded, with the card steps going through the state's cards, keys and models.
//
//     load({timed("a", at(5, 9), 60)});
//     state->cards().openMonthDayList(at(5), std::nullopt);
//     press(PanelKey::down);
#pragma once

#include <gtest/gtest.h>

#include "CardSteps.h"
#include "TestAppState.h"
#include "app/AppState.h"

namespace velmoran::testsupport {

class PanelStateFixture : public CardSteps {
protected:
    PanelStateFixture() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    [[nodiscard]] CardFlow& cards() override { return state->cards(); }
    [[nodiscard]] PanelKeys& keys() override { return state->keys(); }
    [[nodiscard]] DetailModel& detail() override { return state->detail(); }
    [[nodiscard]] ScheduleModel& schedule() override { return state->schedule(); }
    [[nodiscard]] FakeCalendarStore& store() override { return services.store; }
    [[nodiscard]] const RecordingAnnouncer& announcer() const override {
        return services.announcer;
    }
    [[nodiscard]] const std::vector<JournalLine>& journalLines() const override { return journal; }

    TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

}  // namespace velmoran::testsupport
