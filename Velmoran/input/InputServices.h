// What an input session is handed at creation and keeps: the core's reader and search, the
// events a search reads, the on-device models, the settings and environment it reads each
// time, the scheduler and the announcer.
#pragma once

#include <functional>
#include <memory>

#include "foundation/Announcer.h"
#include "foundation/Scheduler.h"
#include "input/InputEnvironment.h"
#include "input/InputParser.h"
#include "input/SearchRun.h"
#include "input/SearchRunner.h"
#include "input/SegmentModel.h"
#include "input/SummaryModel.h"

namespace velmoran {

struct InputServices {
    std::shared_ptr<const InputParser> parser;
    std::shared_ptr<const SearchRunner> searchRunner;
    SearchRun::EventFetch fetchEvents;
    std::function<SegmentModel*()> model;
    std::function<SummaryModel*()> summaryModel;
    std::function<bool()> previewDisabled;
    std::function<InputEnvironment()> environment;
    Scheduler* scheduler = nullptr;  // timers and the monotonic clock
    Announcer* announcer = nullptr;  // announcements for assistive technology
};

}  // namespace velmoran
