/*
 * Passes QML's questions on to the free functions that hold the rules, and converts at the border:
 * a style arrives as an int and becomes a MonthStyle, and a struct goes back as a map. The object
 * keeps no state.
 */
#include "views/month/MonthRules.h"

#include <algorithm>

#include "calendar/EventTexts.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthLayout.h"
#include "views/month/MonthViewRules.h"

namespace velmoran {
namespace {

// A number outside MonthKinds::Style ends as the grid style, because monthStyleOf falls back to it
// after its switch.
MonthStyle styleOf(int style) { return monthStyleOf(static_cast<MonthKinds::Style>(style)); }

}  // namespace

QString MonthRules::moreText(int hidden, int slotCount) const {
    return moreCountText(hidden, slotCount);
}

QString MonthRules::moreLabel(const QString& text) const { return moreRowLabel(text); }

// The namespace is needed: unqualified, the name would find this method and call it without end.
QString MonthRules::weekdayName(int weekday) const { return velmoran::weekdayName(weekday); }

QString MonthRules::weekdayLabel(int weekday) const { return weekdayColumnLabel(weekday); }

QString MonthRules::eventTooltip(bool moving, int blockReason) const {
    return eventRowTooltip(moving, blockReason);
}

int MonthRules::eventSlots(double height, int weeks) const {
    // Passed on as it is, since monthEventSlots itself counts fewer than one week as one.
    return monthEventSlots(height, weeks);
}

bool MonthRules::listIsCompact(int style, int weeks, double height) const {
    // A week count of 0 or less is asked as 1, here and in listCalendarHeight.
    return monthListIsCompact(styleOf(style), std::max(weeks, 1), height);
}

double MonthRules::listCalendarHeight(int style, int weeks, bool compact) const {
    return miniCalendarHeight(styleOf(style), std::max(weeks, 1), compact);
}

QVariantMap MonthRules::miniRows(int style, bool compact) const {
    const MiniCalendarRows rows = miniCalendarRows(styleOf(style), compact);
    return {{QStringLiteral("rowHeight"), rows.rowHeight},
            {QStringLiteral("rowSpacing"), rows.rowSpacing},
            {QStringLiteral("daySpacing"), rows.daySpacing}};
}

double MonthRules::densityOpacity(int level, bool dark, bool increasedContrast) const {
    return velmoran::densityOpacity(level, dark, increasedContrast);
}

double MonthRules::permissionCardWidth(double available) const {
    return velmoran::permissionCardWidth(available);
}

}  // namespace velmoran
