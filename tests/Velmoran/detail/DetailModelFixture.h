// A detail card model over a calendar store that answers when the test says so, a scripted
// date-field reader, a captured journal, recorded announcements, fake time and a fixed
// clock style. Seoul, Thursday 5 March 2026 at 09:00.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <deque>
#include <vector>

#include "FakeCalendarStore.h"
#include "RecordingAnnouncer.h"
#include "SpinUntil.h"
#include "ZoneCalendars.h"
#include "detail/DetailModel.h"
#include "foundation/Scheduler.h"

namespace velmoran::testsupport {

using Card = DetailModel::Card;
using Confirm = DetailModel::Confirm;
using Banner = DetailModel::Banner;
using Stop = DetailViewStop;
using StopKind = DetailViewStop::Kind;

// An event of the user's own writable calendar "home", its own item.
inline CalendarEvent ownEvent(const char* id, const QDateTime& start, const QDateTime& end,
                              const char* title = "회의") {
    CalendarEvent event;
    event.id = QString::fromUtf8(id);
    // The item id equals the event id, so tests can use one string for both.
    event.itemID = event.id;
    event.title = QString::fromUtf8(title);
    // Matches the one calendar the fixture lists by default.
    event.calendarID = QStringLiteral("home");
    event.start = start;
    event.end = end;
    event.isOrganizer = true;
    return event;
}

// Fills in the event alone. Recurrence and series start stay at their defaults until a caller such
// as weeklyDetail sets them.
inline EventDetail detailOf(const CalendarEvent& event) {
    EventDetail detail;
    detail.event = event;
    return detail;
}

// The id doubles as the title and is read as Latin-1, unlike event titles, which are UTF-8.
// Calendars made with the default source share one source.
inline CalendarInfo calendarInfo(const char* id, const char* source = "local") {
    CalendarInfo info;
    info.id = QString::fromLatin1(id);
    info.title = info.id;
    info.sourceID = QString::fromLatin1(source);
    return info;
}

// A weekly series on Thursdays from 5 March 2026, opened at its occurrence of `start`.
inline EventDetail weeklyDetail(const CalendarEvent& occurrence, const QDateTime& seriesStart) {
    EventDetail detail = detailOf(occurrence);
    detail.event.isRecurring = true;
    // Tells which occurrence was opened. It differs from the series start unless the first one is
    // opened.
    detail.event.occurrenceDate = occurrence.start;
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    rule.interval = 1;
    // Day 5 is Thursday, so the numbering starts with Sunday as 1. The rule does not follow the
    // occurrence passed in, so callers should pass a Thursday.
    rule.weekdays = {5};
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    detail.seriesStart = seriesStart;
    return detail;
}

// Tests drive the real model through its public calls and answer its requests through the store.
// The hooks append what the model reports to the vectors below, which tests then compare.
class DetailModelFixture : public ::testing::Test {
public:
    using Reading = Result<std::optional<DateFieldReading>, DateFieldReadError>;

    // The context, calendar and clock hooks read the fixture's members at each call, so a test can
    // change the time, the calendar list or the clock style after the model is built.
    DetailModelFixture() {
        model.journal = [this](const JournalLine& line) { journal.push_back(line); };
        model.context = [this] { return DetailModel::Context{.calendar = calendar, .now = now}; };
        model.calendars = [this] { return calendars; };
        model.uses24Hour = [this] { return clock24; };
        model.onClose = [this](const Card& card, DetailModel::CloseReason reason) {
            closes.emplace_back(card.event.id, reason);
        };
        model.onSaved = [this] { ++savedCalls; };
        model.onRemovedClose = [this](const QDateTime& start) { removedCloses.push_back(start); };
        model.onDeleted = [this](const CalendarEvent&, const QString& message) {
            deletedMessages.push_back(message);
        };
        model.onDeleteFailed = [this](const WriteResult& result, const QString& title) {
            deleteFailures.emplace_back(result, title);
        };
    }

    // Lets queued continuations and tasks run.
    static void drain() {
        // One pass may run a handler that posts more work for the next. Five passes carry a short
        // chain of such steps to its end; a longer chain would need more.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // A finished future may still have continuations waiting in the event queue, hence the drain
    // after the wait.
    template <typename T>
    static void finish(const QFuture<T>& future) {
        spinUntil([&] { return future.isFinished(); });
        drain();
    }

    QDateTime at(int day, int hour, int minute = 0) const {
        return wallAt(calendar, 2026, 3, day, hour, minute);
    }

    // Opens the card of the detail, read at once.
    void openCard(const EventDetail& detail, DetailModel::Via via = DetailModel::Via::month) {
        // The order matters: opening leaves a detail request waiting, the store then answers it,
        // and only after that can the future finish.
        const QFuture<void> opened = model.open(detail.event, via, std::nullopt);
        store.answerDetail(detail);
        finish(opened);
        // A failed assertion returns from this helper only, not from the calling test.
        ASSERT_TRUE(model.card());
    }

    // Card and edit draft are both dereferenced without a test, so call this only while an open
    // card is being edited.
    [[nodiscard]] const DetailDraft& draft() const { return *model.card()->edit; }

    // Keeps the order in which lines were written, so a test can compare a whole sequence.
    [[nodiscard]] std::vector<QString> journalKinds() const {
        std::vector<QString> kinds;
        for (const JournalLine& line : journal) kinds.push_back(line.value(QStringLiteral("t")));
        return kinds;
    }

    Calendar calendar = seoulZone();
    QDateTime now = wallAt(seoulZone(), 2026, 3, 5, 9);
    bool clock24 = true;
    std::vector<CalendarInfo> calendars{calendarInfo("home")};
    // Store, scheduler and announcer are declared before the model because its constructor
    // receives them. They also outlive it, since members are destroyed in reverse order.
    FakeCalendarStore store;
    FakeScheduler scheduler;
    RecordingAnnouncer announcer;
    std::vector<QString> readTexts;
    std::deque<Reading> readings;  // scripted answers; none left reads as "nothing found"
    DateFieldReader reader;        // when set, reads instead of the scripted answers
    DetailModel model{
        store, scheduler,
        [this](const QString& text, const QDateTime& when, const Calendar& in) -> Reading {
            // Recorded before any answer is chosen, so tests see every text whichever source
            // replies. A set reader leaves the scripted queue untouched.
            readTexts.push_back(text);
            if (reader) return reader(text, when, in);
            if (readings.empty()) return std::optional<DateFieldReading>{};
            // Copied out first, because pop_front destroys the element.
            Reading next = readings.front();
            readings.pop_front();
            return next;
        },
        announcer};
    std::vector<JournalLine> journal;
    std::vector<std::pair<QString, DetailModel::CloseReason>> closes;
    int savedCalls = 0;
    std::vector<QDateTime> removedCloses;
    std::vector<QString> deletedMessages;
    std::vector<std::pair<WriteResult, QString>> deleteFailures;
};

}  // namespace velmoran::testsupport
