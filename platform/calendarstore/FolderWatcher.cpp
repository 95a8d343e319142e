/*
 * Keeps a directory watcher in step with a list from a callback. Its signals restart a one-shot
 * timer, whose timeout updates the watched set and then calls the handler.
 */
#include "calendarstore/FolderWatcher.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace velmoran::platform {

FolderWatcher::FolderWatcher(std::function<QStringList()> folders, std::function<void()> handler,
                             QObject* parent)
    : QObject(parent), folders_(std::move(folders)), handler_(std::move(handler)) {
    timer_.setSingleShot(true);
    timer_.setInterval(coalesceMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &FolderWatcher::fire);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::changed);
    refresh();
}

// Applies only the differences, so folders that stay wanted are watched without a gap.
void FolderWatcher::refresh() {
    const QStringList wanted = folders_();
    const QSet<QString> wantedSet(wanted.begin(), wanted.end());
    QStringList gone;
    for (const QString& path : watcher_.directories()) {
        if (!wantedSet.contains(path)) gone.append(path);
    }
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    const QStringList watched = watcher_.directories();
    QStringList added;
    for (const QString& path : wanted) {
        if (!watched.contains(path)) added.append(path);
    }
    if (!added.isEmpty()) watcher_.addPaths(added);
}

void FolderWatcher::changed() {
    // Each change of a burst waits for quiet again, up to the longest wait from its first.
    if (!timer_.isActive()) burst_.start();
    const qint64 left = longestWaitMilliseconds - burst_.elapsed();
    // A change 180 ms into a burst gets 20 ms, not 30; past 200 ms it gets 0 and fires once the
    // event loop runs again.
    timer_.start(int(std::clamp<qint64>(left, 0, coalesceMilliseconds)));
}

void FolderWatcher::fire() {
    burst_.invalidate();
    // Qt stops watching a directory deleted from disk; if it is back and still wanted, this adds
    // it again.
    refresh();
    if (handler_) handler_();
}

}  // namespace velmoran::platform
