// Desktop switches on X11: the root window's _NET_CURRENT_DESKTOP, watched over a connection
// of its own. Where the session has no X11 display nothing is reported.
//
//     auto watcher = WorkspaceWatcher::open({});   // $DISPLAY; none without X11
//     QObject::connect(watcher.get(), &WorkspaceWatcher::currentDesktopChanged, act);
//
// Main thread only: changes arrive through the event loop of the thread that opened it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>
#include <optional>

#include "x11/RootConnection.h"

namespace velmoran::platform {

class WorkspaceWatcher final : public QObject {
    Q_OBJECT

public:
    // Opens `display` (empty: $DISPLAY); none when there is no X server to reach.
    static std::unique_ptr<WorkspaceWatcher> open(const QByteArray& display);
    ~WorkspaceWatcher() override;

    // The desktop shown now, as the window manager last announced it.
    [[nodiscard]] std::optional<quint32> currentDesktop() const { return current_; }

Q_SIGNALS:
    void currentDesktopChanged();

private:
    WorkspaceWatcher(std::unique_ptr<RootConnection> x, quint32 atom);
    void readEvents();
    [[nodiscard]] std::optional<quint32> readCurrentDesktop() const;

    std::unique_ptr<RootConnection> x_;
    quint32 atom_;
    std::optional<quint32> current_;
};

}  // namespace velmoran::platform
