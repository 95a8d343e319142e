/*
 * Computes the calendars page's names, groups and pop-up entries from the arguments alone, keeping
 * no state. The list model and the pop-up share the grouping by account, but the pop-up first
 * drops read-only calendars. The selection applies the same writable test as the entries, so a
 * calendar id it returns is one the pop-up offers.
 */
#include "views/settings/SettingsCalendarRules.h"

#include <QHash>
#include <algorithm>

namespace velmoran {

QString firstWeekdayName(int firstWeekday) {
    static const char16_t* const names[] = {u"일요일", u"월요일", u"화요일", u"수요일",
                                            u"목요일", u"금요일", u"토요일"};
    // Weekdays count from 1 and the array from 0, so 2 reads index 1, "월요일". The clamp keeps other
    // values inside the array: 0 gives Sunday and 9 gives Saturday.
    return QString::fromUtf16(names[std::clamp(firstWeekday - 1, 0, 6)]);
}

QString timeStyleName(bool uses24Hour) {
    return uses24Hour ? QStringLiteral("24시간제") : QStringLiteral("12시간제");
}

QString timeStyleFootnote(bool uses24Hour) {
    return uses24Hour ? QStringLiteral("시간 표기는 시스템 설정을 따라요. 예: 15:00 / 오후 3:00")
                      : QStringLiteral("시간 표기는 시스템 설정을 따라요. 예: 오후 3:00 / 15:00");
}

std::vector<CalendarGroups::Group> CalendarGroups::make(
    const std::vector<CalendarInfo>& calendars) {
    std::vector<Group> groups;
    for (const CalendarInfo& calendar : calendars) {
        // Searching the groups made so far keeps the order of first appearance: calendars of
        // accounts A, B, A give the groups A and B, with the third calendar added to A. Two
        // accounts with the same title share one group.
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.source == calendar.sourceTitle;
        });
        if (group != groups.end()) {
            group->calendars.push_back(calendar);
        } else {
            groups.push_back({calendar.sourceTitle, {calendar}});
        }
    }
    return groups;
}

namespace {

// How many loaded calendars carry each title; read-only ones count too.
QHash<QString, int> titleCounts(const std::vector<CalendarInfo>& loaded) {
    QHash<QString, int> counts;
    counts.reserve(static_cast<qsizetype>(loaded.size()));
    // A title not seen before starts at 0, so its first calendar makes the count 1.
    for (const CalendarInfo& calendar : loaded) ++counts[calendar.title];
    return counts;
}

// The title, its account's when another loaded calendar shares it, and " (꺼 둠)" if hidden.
QString entryTitle(const CalendarInfo& calendar, const QHash<QString, int>& titles,
                   const QSet<QString>& hidden) {
    QString title = calendar.title;
    // Two calendars named "업무" are told apart by their accounts, and the hidden mark comes last:
    // "업무 · 회사 (꺼 둠)". An empty account title adds nothing, so no separator is left dangling.
    if (titles.value(calendar.title) > 1 && !calendar.sourceTitle.isEmpty())
        title += QStringLiteral(" · ") + calendar.sourceTitle;
    if (hidden.contains(calendar.id)) title += QStringLiteral(" (꺼 둠)");
    return title;
}

std::vector<CalendarInfo> writable(const std::vector<CalendarInfo>& loaded) {
    std::vector<CalendarInfo> calendars;
    // The copy keeps the loaded order, on which the order of the pop-up's groups rests.
    std::copy_if(loaded.begin(), loaded.end(), std::back_inserter(calendars),
                 [](const CalendarInfo& c) { return !c.isReadOnly; });
    return calendars;
}

}  // namespace

std::vector<DefaultCalendarPopupEntry> defaultCalendarEntries(
    const std::vector<CalendarInfo>& loaded, const QSet<QString>& hidden,
    const std::optional<CalendarInfo>& systemDefault, const CalendarDot& dot) {
    using Entry = DefaultCalendarPopupEntry;
    QString followTitle = QStringLiteral("시스템 캘린더 기본값 따르기");
    if (systemDefault) followTitle += QStringLiteral(" (") + systemDefault->title + u')';
    // The first entry has an empty id, the same value defaultCalendarSelectedID returns for the
    // system default; the two must stay equal for the pop-up to select it.
    std::vector<Entry> entries{Entry::item({}, followTitle), Entry::separator()};
    const std::vector<CalendarGroups::Group> groups = CalendarGroups::make(writable(loaded));
    // Titles are counted over all loaded calendars, not just the offered ones: a writable "업무"
    // gets its account's name even when the other "업무" is read-only.
    const QHash<QString, int> titles = titleCounts(loaded);
    for (const CalendarGroups::Group& group : groups) {
        // Only groups with a writable calendar count here, so an account with nothing but
        // read-only calendars does not bring in headings.
        if (groups.size() > 1) {
            entries.push_back(
                Entry::header(group.source.isEmpty() ? QStringLiteral("캘린더") : group.source));
        }
        for (const CalendarInfo& calendar : group.calendars) {
            entries.push_back(
                Entry::item(calendar.id, entryTitle(calendar, titles, hidden), dot(calendar.id)));
        }
    }
    return entries;
}

QString defaultCalendarSelectedID(const std::vector<CalendarInfo>& loaded,
                                  const std::optional<QString>& stored) {
    if (!stored) return {};
    // A stored calendar that is no longer loaded, or has become read-only, is not offered, and the
    // selection falls back to the system default. The stored value itself is left alone.
    const bool offered = std::any_of(loaded.begin(), loaded.end(), [&](const CalendarInfo& c) {
        return !c.isReadOnly && c.id == *stored;
    });
    return offered ? *stored : QString();
}

QString calendarRowLabel(const QString& title, bool visible) {
    return title + QStringLiteral(", ") +
           (visible ? QStringLiteral("보임") : QStringLiteral("숨김"));
}

}  // namespace velmoran
