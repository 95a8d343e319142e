#include "calendarstore/IcsEditTree.h"

#include "calendarstore/IcsContentLines.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsPropertyEdit.h"

namespace velmoran::platform::icsedit {

using icsitem::ComponentPtr;

StoreResult<Tree> parseTree(const QByteArray& text, const QString& uid) {
    icsitem::initialiseLibical();
    Tree tree;
    const QByteArray body = icsitem::withoutByteOrderMark(text);
    tree.byteOrderMark = text.first(text.size() - body.size());
    // The file's lines as the reader reads them, but for the end of a calendar closed by an
    // END of another name; libical reads them as the reader does.
    tree.raw = icsitem::withoutRedundantEnds(body);
    const QByteArray tagged = icsitem::libicalInput(icsitem::taggedText(tree.raw));
    const ComponentPtr parsed(icalparser_parse_string(tagged.constData()));
    if (!parsed) return storeError(StoreErrorCode::changedSinceRead);
    // The edit is written over the lines of the components libical read; a file whose
    // components it cannot match with their lines is shown but never edited.
    if (!icsitem::placesExactly(tree.raw, parsed.get()))
        return storeError(StoreErrorCode::unplaceableFile);
    // libical notes what it could not read as X-LIC-ERROR properties; the file's own lines
    // stay where they were.
    icalcomponent_strip_errors(parsed.get());
    // Both trees are copies: libical writes some values it parsed unlike their copies
    // (escapes), and the two must differ only where the edit changed them.
    tree.pristine.reset(icalcomponent_new_clone(parsed.get()));
    tree.root.reset(icalcomponent_new_clone(parsed.get()));
    if (icalcomponent_isa(tree.root.get()) == ICAL_VEVENT_COMPONENT) {
        // A bare event gets the calendar it should have had, for changed occurrences to join.
        ComponentPtr calendar = newCalendar();
        icalcomponent_add_component(calendar.get(), tree.root.release());
        tree.root = std::move(calendar);
    }
    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    icsitem::collectEvents(tree.root.get(), events, calendars);
    if (events.empty()) return storeError(StoreErrorCode::changedSinceRead);
    const QString itemUid = uid.isNull() ? icsitem::itemUid(events) : uid;
    for (icalcomponent* e : events) {
        if (QString::fromUtf8(icalcomponent_get_uid(e)) != itemUid) continue;
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
            tree.overrides.push_back(e);
        } else if (!tree.master) {
            tree.master = e;
        } else {
            tree.otherMasters.push_back(e);
        }
    }
    // A changed occurrence with two RECURRENCE-IDs is read by its first, but the edit of a
    // series moves each in place and cannot keep which one is first: the file is shown, not
    // edited.
    for (icalcomponent* o : tree.overrides) {
        if (icalcomponent_count_properties(o, ICAL_RECURRENCEID_PROPERTY) > 1)
            return storeError(StoreErrorCode::unplaceableFile);
    }
    if (!tree.master && tree.overrides.empty()) return storeError(StoreErrorCode::changedSinceRead);
    icalcomponent* any = tree.master ? tree.master : tree.overrides.front();
    tree.calendar = icalcomponent_get_parent(any);
    if (!tree.calendar) tree.calendar = tree.root.get();
    return tree;
}

QByteArray textOf(const Tree& tree, icalcomponent* root) {
    const QByteArray merged = icsitem::mergedText(tree.raw, tree.pristine.get(), root);
    return root == tree.root.get() ? tree.byteOrderMark + merged : merged;
}

bool repeats(icalcomponent* event) {
    return event && (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
                     icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY));
}

}  // namespace velmoran::platform::icsedit
