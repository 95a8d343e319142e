// The steps the card tests share, over the cards, keys and models of whatever holds them (a
// whole application state, or the card flow on its own context) and the store that answers
// their reads: March 2026 in UTC and the user's events in it, a loaded schedule, cards opened
// with the store's answer and edited, keys as the panel hands them on, and what the journal and
// the card say. The X11 key codes are those QKeyEvent::nativeScanCode() reports.
//
//     load({timed("a", at(5, 9), 60)});
//     cards().openMonthDayList(at(5), std::nullopt);
//     press(PanelKey::down);
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimeZone>
#include <algorithm>
#include <optional>
#include <vector>

#include "FakeCalendarStore.h"
#include "RecordingAnnouncer.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/CardFlow.h"
#include "app/PanelKeys.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"

namespace velmoran::testsupport {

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

class CardSteps : public ::testing::Test {
protected:
    // What the steps go through.
    [[nodiscard]] virtual CardFlow& cards() = 0;
    [[nodiscard]] virtual PanelKeys& keys() = 0;
    [[nodiscard]] virtual DetailModel& detail() = 0;
    [[nodiscard]] virtual ScheduleModel& schedule() = 0;
    [[nodiscard]] virtual FakeCalendarStore& store() = 0;
    [[nodiscard]] virtual const RecordingAnnouncer& announcer() const = 0;
    [[nodiscard]] virtual const std::vector<JournalLine>& journalLines() const = 0;

    // ---- March 2026 and its events ----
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

    // "standup" at 14:30 on 5 March under another id.
    static CalendarEvent event(const QString& id) {
        CalendarEvent event = ownEvent(id);
        event.id = id;
        event.itemID = id;
        return event;
    }

    void load(std::vector<CalendarEvent> events,
              std::vector<CalendarInfo> calendars = {sampleCalendar("home", "집", true)}) {
        schedule().apply(
            EventReader::Result{EventReader::Loaded{std::move(calendars), std::move(events)}},
            DateInterval{at(1), at(31)}, QStringLiteral("3월"), QStringLiteral("test"));
    }

    // ---- the detail card ----
    // The store answers the oldest detail read with the event, then the card lands.
    void answerDetail(const std::optional<CalendarEvent>& event) {
        spinUntil([&] { return store().pendingDetails() > 0; });
        std::optional<EventDetail> detail;
        if (event) {
            detail = EventDetail{};
            detail->event = *event;
        }
        store().answerDetail(detail);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Lets the store answer every pending detail read with the event it asked for.
    void answerDetails(bool found = true) {
        while (store().pendingDetails() > 0) {
            const std::vector<CalendarEvent>& asked = store().detailRequests();
            const CalendarEvent& last = asked[asked.size() - store().pendingDetails()];
            std::optional<EventDetail> detail;
            if (found) {
                detail.emplace();
                detail->event = last;
            }
            store().answerDetail(detail);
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
        settle(cards().openSearchDetail(shown, row, session), found);
    }

    void openCard(const CalendarEvent& shown, DetailModel::Via via) {
        settle(cards().openDetail(shown, via));
    }

    // The open card gets a changed title, so leaving it asks first.
    void editCard() {
        detail().beginEdit(std::nullopt);
        detail().setTitle(QStringLiteral("다른 회의"));
    }

    [[nodiscard]] QString openID() {
        const std::optional<DetailModel::Card>& card = detail().card();
        return card ? card->event.id : QString();
    }

    // ---- the day list ----
    void showDayList(bool showingDetail) {
        DayList list;
        list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        list.header = QStringLiteral("3월 5일 (목)");
        list.showingDetail = showingDetail;
        cards().setDayList(list);
    }

    bool press(quint16 code, const QString& characters = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return keys().handlePanelKey(code, characters, modifiers, true);
    }

    // ---- what the journal and the announcer say ----
    [[nodiscard]] std::vector<QString> kinds() const {
        std::vector<QString> steps;
        for (const JournalLine& line : journalLines()) {
            steps.push_back(line.value(QStringLiteral("t")));
        }
        return steps;
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journalLines()) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    [[nodiscard]] bool announced(const QString& text) const {
        const auto& said = announcer().announcements;
        return std::any_of(said.begin(), said.end(), [&](const auto& a) { return a.text == text; });
    }
};

}  // namespace velmoran::testsupport
