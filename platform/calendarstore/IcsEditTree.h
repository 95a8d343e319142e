// An item file parsed for editing, and its text written back over the file's own lines.
// Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QString>
#include <vector>

#include "calendarstore/IcsItemData.h"
#include "calendarstore/StoreError.h"

namespace velmoran::platform::icsedit {

// An item file parsed for editing: the event of the item's series and its changed
// occurrences, in a tree that owns them. The edited tree is written over the file's own lines
// (`raw`), `pristine` being the tree before the edit.
struct Tree {
    QByteArray byteOrderMark;  // the file's, written again before its text
    QByteArray raw;
    icsitem::ComponentPtr pristine;
    icsitem::ComponentPtr root;
    icalcomponent* calendar = nullptr;  // holds the item's events
    icalcomponent* master = nullptr;
    std::vector<icalcomponent*> overrides;
    std::vector<icalcomponent*> otherMasters;  // of the same UID, which the reader passes over
};

// `uid` names the item's events in a file of several events; a null one, the file's own item.
StoreResult<Tree> parseTree(const QByteArray& text, const QString& uid);
// The file with the tree's components written over its lines.
QByteArray textOf(const Tree& tree, icalcomponent* root);
// Whether the event has rules or extra dates.
bool repeats(icalcomponent* event);

}  // namespace velmoran::platform::icsedit
