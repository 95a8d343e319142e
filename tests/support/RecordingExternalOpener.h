// An external opener that keeps each day the calendar program was asked to show and answers
// as told: by default the program fails to open and automation is allowed, as with an opener
// that opens nothing.
#pragma once

#include <vector>

#include "services/ExternalOpener.h"

namespace velmoran::testsupport {

class RecordingExternalOpener final : public ExternalOpener {
public:
    QFuture<CalendarOpenResult> openCalendarApp(const QDateTime& date) override {
        calendarDays.push_back(date);
        return QtFuture::makeReadyFuture(calendarResult);
    }
    QFuture<AutomationPermission> automationPermission() override {
        return QtFuture::makeReadyFuture(permission);
    }
    [[nodiscard]] bool hasCalendarApp() const override { return calendarAppFound; }
    bool open(const ExternalTarget& target) override {
        opened.push_back(target);
        return opens;
    }

    std::vector<QDateTime> calendarDays;
    std::vector<ExternalTarget> opened;
    CalendarOpenResult calendarResult = CalendarOpenResult::failed;
    AutomationPermission permission = AutomationPermission::allowed;
    bool calendarAppFound = true;
    bool opens = true;  // what open answers
};

}  // namespace velmoran::testsupport
