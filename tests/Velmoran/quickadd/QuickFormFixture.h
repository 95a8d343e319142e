// The form model over the fake application state and a real event writer (its store answers
// when the test says so), Seoul, now Monday 2 March 2026 09:07, the month of March shown.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "FakeCalendarStore.h"
#include "FakeQuickAddApp.h"
#include "QuickFixtures.h"
#include "foundation/Scheduler.h"
#include "layout/DragHaptics.h"
#include "layout/WeekRange.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"

namespace velmoran::testsupport {

class QuickFormFixture : public ::testing::Test {
public:
    static constexpr QuickSurface month = QuickSurface::month;
    static constexpr QuickSurface week = QuickSurface::week;

    QuickFormFixture() {
        app.calendarList = quickCalendars();
        app.shown = DateInterval{march(1), march(31)};  // a grid from Sunday 1 to Monday 30 March
    }

    // A month quick add on the 5th whose line reads as a meeting from 10:00 to 11:00.
    void openTimedMonth(int startHour = 10, int endHour = 11) {
        app.openMonth(march(5));
        app.readMonthLine(
            QStringLiteral("회의"),
            addReading(parsedEvent(QStringLiteral("회의"),
                                   EventTimes::timed(march(5, startHour), march(5, endHour)))));
    }

    // A week create draft on the week of 2 March, the block dragged out on `dayIndex`.
    void openWeekDraft(int dayIndex = 2, int startMinute = 600, int endMinute = 660) {
        writer.beginDraft(WeekCreateRange{dayIndex, startMinute, endMinute}, shownWeek(),
                          app.calendarList);
    }

    [[nodiscard]] WeekRange shownWeek() const {
        return WeekRange::containing(march(2), quickCalendar());
    }

    [[nodiscard]] const QuickFormState& monthForm() const { return app.monthQuickAdd()->form; }
    [[nodiscard]] const EventWriter::Draft& weekDraft() const {
        return *writer.phase().editingDraft();
    }

    // Puts the month form in a state, as earlier edits would have left it.
    void setMonthForm(const QuickFormState& form) {
        std::optional<MonthQuickAdd> quickAdd = app.monthQuickAdd();
        quickAdd->form = form;
        app.setMonthQuickAdd(std::move(quickAdd));
    }

    FakeCalendarStore store;
    FakeScheduler scheduler;
    std::shared_ptr<platform::RecordingHapticPerformer> performer =
        std::make_shared<platform::RecordingHapticPerformer>();
    DragHaptics haptics{performer, DragHaptics::clockOf(scheduler)};
    EventWriter writer{store, haptics, scheduler};
    FakeQuickAddApp app{writer, quickCalendar(), quickNow()};
    QuickFormModel model{app};
};

}  // namespace velmoran::testsupport
