// What the launch hands the application state. Optional services left empty get their inert
// variants.
#pragma once

#include <functional>
#include <memory>

#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "foundation/LoginItemService.h"
#include "services/UpdateDriver.h"

namespace velmoran {

class Announcer;
class CalendarStore;
class ClipboardReading;
class ExternalOpener;
class HotKeyService;
class NotificationCenterProviding;
class Preferences;
class Scheduler;
class SegmentModel;
class SummaryModel;

struct AppServices {
    CalendarStore& store;
    ExternalOpener& opener;
    Preferences& preferences;
    AppClock clock;
    CalendarSource calendarSource;
    std::function<SegmentModel*()> segmentModel;
    std::function<SummaryModel*()> summaryModel;
    std::shared_ptr<HotKeyService> hotKeyService;  // the floating input's key
    std::unique_ptr<LoginItemService> loginItemService;
    std::unique_ptr<UpdateDriver> updateDriver;
    std::unique_ptr<ClipboardReading> clipboard;
    NotificationCenterProviding* notificationCenter = nullptr;  // outlives the state
    std::shared_ptr<HotKeyService> appHotKeyService;            // the panel's key
    Scheduler& scheduler;
    Announcer& announcer;
};

}  // namespace velmoran
