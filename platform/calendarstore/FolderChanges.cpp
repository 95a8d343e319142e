/*
 * Collects inotify events and turns them into a per-folder summary of what changed. watch and
 * keepOnly maintain two hashes that mirror each other, descriptor to folder and folder to
 * descriptor, and take drains the queue and uses the first to put a path to each event. Whatever
 * adds or drops a watch must update both hashes, or events would be put down to the wrong folder
 * or lost.
 */
#include "calendarstore/FolderChanges.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSet>
#include <cerrno>
#include <cstring>

namespace velmoran::platform {
namespace {

// IN_ONLYDIR is a condition, not an event: adding a watch fails when the path is no folder.
constexpr uint32_t watchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR;

}  // namespace

FolderChanges::FolderChanges() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderChanges::~FolderChanges() {
    if (fd_ >= 0) close(fd_);
}

// False also when the kernel refuses the watch; `watching` then tells the two cases apart.
bool FolderChanges::watch(const QByteArray& folder) {
    if (fd_ < 0 || watches_.contains(folder)) return false;
    const int wd = inotify_add_watch(fd_, folder.constData(), watchedEvents);
    if (wd < 0) return false;
    // The same folder under two names shares one descriptor; the newer name is kept.
    if (const auto old = folders_.constFind(wd); old != folders_.constEnd()) {
        // Left in place, the older name would still map to this descriptor, and keepOnly dropping
        // it would end the watch of the newer one.
        watches_.remove(old.value());
    }
    folders_.insert(wd, folder);
    watches_.insert(folder, wd);
    return true;
}

void FolderChanges::keepOnly(const std::vector<QByteArray>& folders) {
    const QSet<QByteArray> wanted(folders.begin(), folders.end());
    for (auto it = watches_.begin(); it != watches_.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        // The kernel answers with IN_IGNORED, which take passes over because the descriptor is no
        // longer known.
        inotify_rm_watch(fd_, it.value());
        folders_.remove(it.value());
        it = watches_.erase(it);
    }
}

void FolderChanges::forget(int wd) {
    const auto folder = folders_.constFind(wd);
    if (folder == folders_.constEnd()) return;
    watches_.remove(folder.value());
    folders_.erase(folder);
}

FolderChanges::Taken FolderChanges::take() {
    Taken taken;
    if (fd_ < 0) return taken;
    QHash<QByteArray, std::size_t> at;  // each folder's place in `taken.folders`
    QSet<QByteArray> named;             // "<folder>/<name>" once told
    // A read returns whole events only, so none is split between two rounds.
    alignas(inotify_event) char buffer[16 * 1024];
    while (true) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // EAGAIN: the queue is empty
        for (ssize_t next = 0; next + ssize_t(sizeof(inotify_event)) <= got;) {
            inotify_event event;
            std::memcpy(&event, buffer + next, sizeof event);
            const char* name = buffer + next + sizeof(inotify_event);
            next += ssize_t(sizeof(inotify_event)) + event.len;
            // This event carries descriptor -1, which no folder has, so the flag is set before the
            // lookup skips it.
            if (event.mask & IN_Q_OVERFLOW) taken.overflowed = true;
            const auto watched = folders_.constFind(event.wd);
            if (watched == folders_.constEnd()) continue;
            const QByteArray path = watched.value();
            auto place = at.constFind(path);
            if (place == at.constEnd()) {
                // An index, since push_back may move the folders already gathered.
                place = at.insert(path, taken.folders.size());
                taken.folders.push_back({path, false, {}});
            }
            Folder& folder = taken.folders[place.value()];
            // The name is padded with zeros to its length; none for the folder's own changes.
            const QByteArray file = event.len > 0 ? QByteArray(name) : QByteArray();
            if (file.isEmpty()) {
                folder.whole = true;
            } else if (!folder.whole && !named.contains(path + '/' + file)) {
                // A file created, written and closed gives several events but one name.
                named.insert(path + '/' + file);
                folder.names.push_back(file);
                // The 257th name turns the folder whole, and it stays so for the rest of this
                // call.
                if (folder.names.size() > maxNamesPerFolder) folder.whole = true;
            }
            if (folder.whole) folder.names.clear();
            // Gone, or moved away: another folder may take the path, and is watched anew.
            if (event.mask & IN_IGNORED) forget(event.wd);
            // A watch follows the folder itself, not its path, so after a move it would report
            // changes under the old path.
            if (event.mask & IN_MOVE_SELF) {
                inotify_rm_watch(fd_, event.wd);
                forget(event.wd);
            }
        }
    }
    return taken;
}

}  // namespace velmoran::platform
