// An external opener that opens nothing: the calendar program fails, automation is allowed,
// no target opens.
#pragma once

#include "services/ExternalOpener.h"

namespace velmoran::testsupport {

class NoExternalOpener final : public ExternalOpener {
public:
    QFuture<CalendarOpenResult> openCalendarApp(const QDateTime&) override {
        return QtFuture::makeReadyFuture(CalendarOpenResult::failed);
    }
    QFuture<AutomationPermission> automationPermission() override {
        return QtFuture::makeReadyFuture(AutomationPermission::allowed);
    }
    bool open(const ExternalTarget&) override { return false; }
};

}  // namespace velmoran::testsupport
