// The record of a write that takes more than one file (a series split in two, an item moved
// to another calendar), kept in a hidden file of the root while the write is on its way (or,
// for a root the user may not write, in $XDG_STATE_HOME/velmoran/write-journals/, one file
// per root). A
// writer killed between its files leaves the record behind, and the next store to start
// (or to write) finishes what is finished and takes back the rest: the changed file decides.
// When it still has the text it was read with, the files made new are removed again; when it
// has its new text (or is gone, as it should be), the write was done. A changed file that
// has neither was changed by someone else since: everything stays as it is. The temporary
// files of the named files go in either case. Then the record goes.
//
// The record is locked while its writer lives, so that no other process takes back a write
// that is still on its way.
#pragma once

#include <QByteArray>
#include <array>
#include <optional>
#include <vector>

#include "calendarstore/StoreError.h"

namespace velmoran::platform {

// Paths are relative to the root: "<source>/<calendar>/<name>.ics".
struct WriteIntent {
    struct Made {
        QByteArray path;
        QByteArray text;
    };
    QByteArray changedPath;           // the file replaced or removed
    QByteArray before;                // its text as read
    std::optional<QByteArray> after;  // its new text; none: it is removed
    std::vector<Made> made;           // files that did not exist before
};

class WriteJournal {
public:
    explicit WriteJournal(QByteArray root);
    ~WriteJournal();
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    // Records the intent on disk before the first of its writes; called again, records it
    // anew (a name changed on the way). Takes back first what a killed writer left.
    std::optional<StoreError> begin(const WriteIntent& intent);
    // The write is over, done or not: the record goes.
    void finish();
    // Finishes or takes back what a killed writer left, unless its writer still lives.
    void recover();

private:
    // Opens the record at `path`, locked; whether it holds the lock (false also when there
    // is none).
    bool lock(const QByteArray& path, bool create, bool wait);
    void unlockAndClose();
    // Finishes or takes back the record in the locked file.
    void settle();

    QByteArray root_;
    std::array<QByteArray, 2> places_;  // in the root, and beside the user's state
    QByteArray path_;                   // of the record held
    int fd_ = -1;
};

}  // namespace velmoran::platform
