// An external opener that opens nothing: the calendar program fails (or answers what the test
// sets), automation is allowed.
#pragma once

#include "services/ExternalOpener.h"

namespace velmoran::testsupport {

class NoExternalOpener final : public ExternalOpener {
public:
    QFuture<CalendarOpenResult> openCalendarApp(const QDateTime&) override {
        return QtFuture::makeReadyFuture(calendarAppResult);
    }
    QFuture<AutomationPermission> automationPermission() override {
        return QtFuture::makeReadyFuture(AutomationPermission::allowed);
    }
    void open(const ExternalTarget&) override {}

    CalendarOpenResult calendarAppResult = CalendarOpenResult::failed;
};

}  // namespace velmoran::testsupport
