// An application state on doubles: a calendar store answering when told, an opener that
// records the days it was asked to show, a recording notification centre and announcer, fake
// time and preferences in a private configuration folder. The services outlive every state
// made from them.
//
//     testsupport::TestAppStateServices services;
//     auto state = services.make(AppClock{pinnedNow, false, {}});
//     auto real = services.make(clock, icsStore, source);   // over another store
#pragma once

#include <QCoreApplication>
#include <memory>

#include "FakeCalendarStore.h"
#include "RecordingAnnouncer.h"
#include "RecordingExternalOpener.h"
#include "RecordingNotificationCenter.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "app/AppState.h"
#include "detail/DetailModel.h"
#include "foundation/LoginItemService.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"

namespace velmoran::testsupport {

struct TestAppStateServices {
    // `clipboard` none: the inert reader.
    std::unique_ptr<AppState> make(const AppClock& clock,
                                   std::unique_ptr<ClipboardReading> clipboard = nullptr) {
        return make(clock, store, CalendarSource::system(1, QTimeZone::utc()),
                    std::move(clipboard));
    }

    // A state over another store, such as a real one on a calendar folder.
    std::unique_ptr<AppState> make(const AppClock& clock, CalendarStore& calendarStore,
                                   const CalendarSource& source,
                                   std::unique_ptr<ClipboardReading> clipboard = nullptr) {
        return std::make_unique<AppState>(AppState::Services{
            .store = calendarStore,
            .opener = opener,
            .preferences = preferences,
            .clock = clock,
            .calendarSource = source,
            .segmentModel = [] { return nullptr; },
            .summaryModel = [] { return nullptr; },
            .hotKeyService = hotKeyService,
            .loginItemService = std::move(loginItemService),
            .updateDriver = nullptr,
            .clipboard = std::move(clipboard),
            .notificationCenter = &center,
            .appHotKeyService = appHotKeyService,
            .scheduler = delays ? *delays : scheduler,
            .announcer = announcer,
        });
    }

    // Handed to the next state made; none: the inert service.
    std::unique_ptr<LoginItemService> loginItemService;
    // The two global keys' services; none: the inert ones.
    std::shared_ptr<HotKeyService> hotKeyService;
    std::shared_ptr<HotKeyService> appHotKeyService;
    ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("state.t")),
                            QStringLiteral("state.t")};
    FakeCalendarStore store;
    RecordingExternalOpener opener;
    RecordingNotificationCenter center;
    FakeScheduler scheduler;
    // The delays of the states made from here on, in place of `scheduler`; none: the fake.
    Scheduler* delays = nullptr;
    RecordingAnnouncer announcer;
};

// The user's own hour-long event "standup" at 14:30 UTC on 5 March 2026, in "home".
inline CalendarEvent ownEvent(const QString& title) {
    CalendarEvent event;
    event.id = QStringLiteral("standup");
    event.itemID = event.id;
    event.title = title;
    event.calendarID = QStringLiteral("home");
    event.start = QDateTime(QDate(2026, 3, 5), QTime(14, 30), QTimeZone::utc());
    event.end = event.start.addSecs(3600);
    event.isOrganizer = true;
    return event;
}

// Opens the event's card through the detail model alone, its detail read at once.
inline void openCard(DetailModel& detail, FakeCalendarStore& store, const CalendarEvent& event,
                     DetailModel::Via via = DetailModel::Via::month) {
    const QFuture<void> opened = detail.open(event, via, std::nullopt);
    EventDetail read;
    read.event = event;
    store.answerDetail(read);
    spinUntil([&] { return opened.isFinished(); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(detail.card());
}

// Opens the event's card through the state's detail model, its detail read at once.
inline void openCard(AppState& state, FakeCalendarStore& store, const CalendarEvent& event,
                     DetailModel::Via via = DetailModel::Via::month) {
    openCard(state.detail(), store, event, via);
}

}  // namespace velmoran::testsupport
