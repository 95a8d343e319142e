// Reading one item file of the layout with libical: an event and the occurrences that were
// changed apart from its series (RECURRENCE-ID). The item read is opaque outside the layer;
// IcsOccurrences expands it and IcsRuleReading gives its rules.
//
// libical is only ever handed bounded input: at most `maxItemFileBytes` bytes, no NUL byte,
// components nested at most `maxComponentDepth` deep and at most `maxComponents` of them, and
// VTIMEZONEs whose rules are yearly. Anything else is refused before parsing. Rules libical
// would search second by second (below a day, picking days) are refused too.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// 4 MiB: room for an event with long notes and many attendees, or a long series with a few
// hundred changed occurrences; no calendar item of ordinary use comes near it.
inline constexpr qint64 maxItemFileBytes = 4 * 1024 * 1024;
inline constexpr int maxComponentDepth = 4;  // VCALENDAR > VEVENT > VALARM, VTIMEZONE > rule
inline constexpr int maxComponents = 5000;

// Why a file was not read as an event.
enum class ItemProblem {
    none,
    notAnEvent,  // no VEVENT (a task or journal file): skipped without a word
    tooLarge,
    malformed,
};

struct ParsedItem {
    std::shared_ptr<const IcsItem> item;  // null unless problem is none
    ItemProblem problem = ItemProblem::none;
    // What was wrong, for the log; never the file's content. With an item, what it was read
    // without (a zone the file defines that was not taken).
    QString detail;
    // Of a file of several events, the UIDs whose events were left out as unreadable.
    QStringList uidsNotRead;
};

// `myAddresses` are the source's own addresses, normalised (lower case, no "mailto:").
ParsedItem parseIcsItem(const QByteArray& text, SystemZones& zones, const QStringList& myAddresses);

}  // namespace velmoran::platform
