// An application state on doubles: a calendar store answering when told, an opener that
// opens nothing, a recording notification centre and announcer, fake time and preferences in
// a private configuration folder. The services outlive every state made from them.
//
//     testsupport::TestAppStateServices services;
//     auto state = services.make(AppClock{pinnedNow, false, {}});
#pragma once

#include <memory>

#include "FakeCalendarStore.h"
#include "NoExternalOpener.h"
#include "RecordingAnnouncer.h"
#include "RecordingNotificationCenter.h"
#include "ScopedConfigHome.h"
#include "app/AppState.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"

namespace velmoran::testsupport {

struct TestAppStateServices {
    std::unique_ptr<AppState> make(const AppClock& clock) {
        return std::make_unique<AppState>(AppState::Services{
            store,
            opener,
            preferences,
            clock,
            CalendarSource::system(1, QTimeZone::utc()),
            [] { return nullptr; },
            [] { return nullptr; },
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            &center,
            nullptr,
            scheduler,
            announcer,
        });
    }

    ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("state.t")),
                            QStringLiteral("state.t")};
    FakeCalendarStore store;
    NoExternalOpener opener;
    RecordingNotificationCenter center;
    FakeScheduler scheduler;
    RecordingAnnouncer announcer;
};

}  // namespace velmoran::testsupport
