// The status item and its controller over a panel controller, as the app wires them, on a
// connection of the test's choosing, with preferences of their own domain and fake hooks and
// time. The clock stands at 2026-03-02 10:00 UTC.
#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <memory>

#include "FakePanelAppHooks.h"
#include "foundation/Preferences.h"
#include "statusitem/StatusNotifierItem.h"
#include "windows/PanelController.h"
#include "windows/StatusItemController.h"

namespace velmoran::testsupport {

struct StatusItemRig {
    StatusItemRig(const QDBusConnection& bus, const QString& domain)
        : preferences(std::make_unique<platform::UserDefaults>(domain), domain),
          item(bus, QStringLiteral("velmoran")) {}

    Preferences preferences;
    FakePanelAppHooks state;
    FakeScheduler scheduler;
    PanelController panel{preferences, state, scheduler};
    platform::StatusNotifierItem item;
    StatusItemController controller{
        panel,
        state,
        item,
        preferences,
        AppClock{
            QDateTime::fromString(QStringLiteral("2026-03-02T10:00:00Z"), Qt::ISODate), false, {}},
        CalendarSource::system(1, QTimeZone::utc()),
        scheduler};
};

}  // namespace velmoran::testsupport
