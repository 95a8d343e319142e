// A series split at an occurrence into two items, and the checks that the split (or a switch
// between all-day and timed) moved no occurrence the user did not touch. Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

#include "calendarstore/IcsEditTree.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsSeriesEditor.h"
#include "calendarstore/ItemEditContext.h"

namespace velmoran::platform::icsedit {

// Whether a rule of the series names its own hours, minutes or seconds (BYHOUR=9,17): those
// stay where they are when the series' start moves to another time of day.
bool rulesNameTimes(icalcomponent* master);
// The rest of a series from the occurrence at `at` on, as a new item: the series' event from
// `start` (that slot, or the series' next) with its own times, its rules keeping their days
// and counted ones what is left of their count, the EXDATEs, RDATEs and changed occurrences
// from there on (taken out of the old item), `picked` among them (of the changed occurrences
// of the slot at `at`, the one the reader takes; the others go).
icsitem::ComponentPtr splitOff(Tree& tree, SeriesEditor& editor, const QString& uid, qint64 at,
                               qint64 start, icalcomponent* picked = nullptr);
// The longest of the series' rules' periods (its interval in its own unit), after which each
// rule has shown its days from a given start; at most a few centuries.
qint64 longestRulePeriod(icalcomponent* master);
// A text to read again, and the UID of the item read from it (null: the file's own).
struct ItemText {
    QByteArray text;
    QString uid;
};

// Whether the items `texts` (a series split in two) have between them the occurrences `before`
// had from `at` on, as the reader reads them, for some years ahead and a whole period of each
// rule (`period`, the longest). A split must move no occurrence the user did not touch, so one
// whose read was cut before a period of every rule is refused.
bool keepsOccurrences(const ItemEditContext& context, const IcsItem& before,
                      const std::vector<ItemText>& texts, qint64 at, qint64 period);
// Whether `after` (the rest of a split series switched between all-day and timed) has its
// occurrences on the days `before` (the same rest unswitched) had them, moved by as many days
// as the edit moved the occurrence at `at` from `was` to `now`, for some years ahead. A rule whose
// days follow its start (an interval, a weekday) would take other days from a start the rules do
// not make itself: refused rather than moved.
bool keepsDays(const ItemEditContext& context, const ItemText& before, const ItemText& after,
               qint64 at, const QDateTime& from, const QDateTime& to, qint64 period);

}  // namespace velmoran::platform::icsedit
