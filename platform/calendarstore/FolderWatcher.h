// Tells when the calendar folders change underneath: a file added, removed, renamed (the way
// sync tools and our own writes replace files) or touched in one of the watched folders, or a
// source or calendar folder added or removed. A burst of changes is told once, when the
// folders have been quiet for `coalesceMilliseconds`, or `longestWaitMilliseconds` after its
// first change while it goes on, so that a long sync still shows as it goes. A file
// rewritten in place, without a rename, is not told; the
// store's next full check still finds the new content, since files are known by their times.
//
// Lives on the thread that makes it, whose event loop must run; the handler is called there.
#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace velmoran::platform {

class FolderWatcher final : public QObject {
    Q_OBJECT

public:
    // A sync's temporary file, write and rename come within a few milliseconds; a change
    // must still reach the screen at once.
    static constexpr int coalesceMilliseconds = 30;
    static constexpr int longestWaitMilliseconds = 200;

    // `folders` gives the folders to watch now; it is asked again after every change, so
    // that new calendars are watched too.
    FolderWatcher(std::function<QStringList()> folders, std::function<void()> handler,
                  QObject* parent = nullptr);

    // Asks for the folders again (after the root was created, for instance).
    void refresh();

private:
    void changed();
    void fire();

    std::function<QStringList()> folders_;
    std::function<void()> handler_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
    QElapsedTimer burst_;  // since the first change not yet told
};

}  // namespace velmoran::platform
