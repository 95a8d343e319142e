// Writing events into item files with libical: the text of a new item, and the text an item
// file takes when one of its events is saved or removed, keeping every other component and
// property of the file as it was. What a span does to a series:
//   this occurrence  a changed occurrence (RECURRENCE-ID) is written, or on removal the
//                    occurrence is left out (EXDATE);
//   future events    the series ends before the occurrence (UNTIL, or COUNT for a counted
//                    rule) and a save starts a new item from it with the rest; at the series'
//                    first occurrence the whole series is saved or removed.
// Internal to the layer; IcsEventStore puts the texts on disk.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "calendarstore/ItemEditContext.h"
#include "calendarstore/StoreError.h"
#include "calendarstore/StoreEvent.h"
#include "calendarstore/StoreWrite.h"

namespace velmoran::platform {

// What a save or removal does to one item file.
struct ItemTextChange {
    std::optional<QByteArray> text;  // the file's new text; none: the file goes
    // A series split at an occurrence: the new item that carries the rest of it.
    struct NewItem {
        QString uid;
        QByteArray text;
    };
    std::optional<NewItem> splitOff;
};

// A new item file holding one event, its times in `context.floatingZone`.
StoreResult<QByteArray> newItemText(const QString& uid, const StoreNewEvent& event,
                                    const ItemEditContext& context);
// `occurrence` was read from `text` (its `item` is that text parsed); `newUid` names a series
// split off.
StoreResult<ItemTextChange> savedItemText(const QByteArray& text, const ItemEditContext& context,
                                          const StoreEvent& occurrence, const StoreEventEdit& edit,
                                          StoreSpan span, const QString& newUid);
StoreResult<ItemTextChange> removedItemText(const QByteArray& text, const ItemEditContext& context,
                                            const StoreEvent& occurrence, StoreSpan span);

}  // namespace velmoran::platform
