// An event writer over a calendar store of a folder that does not exist, for benchmarks that
// never wait for the store's answers. Seoul, Monday first.
#pragma once

#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "calendar/IcsCalendarStore.h"
#include "foundation/Scheduler.h"
#include "writing/EventWriter.h"

namespace velmoran {

struct StorelessWriter {
    QTemporaryDir dir;
    IcsCalendarStore store{CalendarSource::system(2, QTimeZone("Asia/Seoul")),
                           IcsCalendarStore::Options{dir.path() + QStringLiteral("/none"), {}}};
    DragHaptics haptics{std::make_shared<platform::RecordingHapticPerformer>()};
    FakeScheduler scheduler;
    EventWriter writer{store, haptics, scheduler};
};

}  // namespace velmoran
