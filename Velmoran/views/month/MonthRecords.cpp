/*
 * Computes two values when they are read: a calendar's colours for a light or dark appearance, and
 * the access card's button name, which follows from its step.
 */
#include "views/month/MonthRecords.h"

#include "foundation/ThemeColors.h"

namespace velmoran {

QVariantMap MonthCalendarColors::of(const QString& calendarID, bool dark) const {
    // A default-made record has no palettes; that and an unknown calendar both give an empty map.
    if (!palettes) return {};
    const auto found = palettes->find(calendarID);
    if (found == palettes->end()) return {};
    const CalendarPalette& palette = found->second;
    const Appearance appearance = plainAppearance(dark);
    return {{QStringLiteral("dot"), palette.dot.resolve(appearance)},
            {QStringLiteral("fill"), palette.fill.resolve(appearance)},
            {QStringLiteral("text"), palette.text.resolve(appearance)},
            {QStringLiteral("legend"), palette.legendDot.resolve(appearance)}};
}

QString MonthAccessCardRecord::buttonID() const {
    switch (step) {
        case MonthKinds::CardStep::OpenSettings:
            return QStringLiteral("permission-open-settings");
        case MonthKinds::CardStep::Retry:
            return QStringLiteral("permission-retry");
        // None leaves the switch for the empty string below, as a card without a button needs.
        case MonthKinds::CardStep::None:
            break;
    }
    return {};
}

}  // namespace velmoran
