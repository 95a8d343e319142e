// A real application state over the fake store, with a loaded week of March 2026 in UTC, its
// journal recorded, and the X11 key codes the panel hands to the state's key handlers.
//
//     load({timed("a", at(5, 9), 60)});
//     state->cards().openMonthDayList(at(5), std::nullopt);
//     press(PanelKey::down);
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"

namespace velmoran::testsupport {

// X11 key codes, as QKeyEvent::nativeScanCode() reports them.
namespace PanelKey {
inline constexpr quint16 escape = 9;
inline constexpr quint16 backspace = 22;
inline constexpr quint16 tab = 23;
inline constexpr quint16 e = 26;
inline constexpr quint16 returnKey = 36;
inline constexpr quint16 d = 40;
inline constexpr quint16 j = 44;
inline constexpr quint16 k = 45;
inline constexpr quint16 x = 53;
inline constexpr quint16 space = 65;
inline constexpr quint16 keypadEnter = 104;
inline constexpr quint16 up = 111;
inline constexpr quint16 down = 116;
inline constexpr quint16 forwardDelete = 119;
}  // namespace PanelKey

class PanelStateFixture : public ::testing::Test {
protected:
    PanelStateFixture() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    // A day of March 2026 at a time, in UTC.
    static QDateTime at(int day, int hour = 0, int minute = 0) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::utc());
    }

    // The user's own event in "home".
    static CalendarEvent timed(const char* id, const QDateTime& start, int minutes) {
        CalendarEvent event = ownEvent(QString::fromUtf8(id));
        event.id = QString::fromUtf8(id);
        event.itemID = event.id;
        event.start = start;
        event.end = start.addSecs(minutes * 60LL);
        return event;
    }

    static CalendarEvent allDay(const char* id, int day) {
        CalendarEvent event = timed(id, at(day), 24 * 60);
        event.isAllDay = true;
        return event;
    }

    void load(std::vector<CalendarEvent> events,
              std::vector<CalendarInfo> calendars = {sampleCalendar("home", "집", true)}) {
        state->schedule().apply(
            EventReader::Result{EventReader::Loaded{std::move(calendars), std::move(events)}},
            DateInterval{at(1), at(31)}, QStringLiteral("3월"), QStringLiteral("test"));
    }

    // The store answers the oldest detail read with the event, then the card lands.
    void answerDetail(const std::optional<CalendarEvent>& event) {
        spinUntil([&] { return services.store.pendingDetails() > 0; });
        std::optional<EventDetail> detail;
        if (event) {
            detail = EventDetail{};
            detail->event = *event;
        }
        services.store.answerDetail(detail);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    bool press(quint16 code, const QString& characters = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return state->keys().handlePanelKey(code, characters, modifiers, true);
    }

    [[nodiscard]] std::vector<QString> kinds() const {
        std::vector<QString> steps;
        for (const JournalLine& line : journal) steps.push_back(line.value(QStringLiteral("t")));
        return steps;
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

}  // namespace velmoran::testsupport
