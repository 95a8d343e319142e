// The enumerations that preferences store as the text of their case name, with one table
// per enumeration that gives its cases in order and their raw texts.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace velmoran {

// The light/dark choice of the app ("VelmoranAppearance").
enum class AppearanceSetting { system, light, dark };

// Which view the panel shows; the display state's mode ("VelmoranViewMode").
enum class DisplayMode { month, week };

// Look of the month view ("VelmoranMonthStyle").
enum class MonthStyle { grid, dotsList, density };

// Keys that move the day in the month view ("VelmoranMonthKeyMode").
enum class MonthKeyMode { arrows, vim };

// Style of the status-item icon ("VelmoranMenuBarIcon").
enum class MenuBarIconStyle { moonFull, moon, moonToday, calendar };

template <typename E>
struct EnumCases;  // `cases`: every case in order, with its raw text

template <>
struct EnumCases<AppearanceSetting> {
    static constexpr std::array<std::pair<AppearanceSetting, const char*>, 3> cases{{
        {AppearanceSetting::system, "system"},
        {AppearanceSetting::light, "light"},
        {AppearanceSetting::dark, "dark"},
    }};
};

template <>
struct EnumCases<DisplayMode> {
    static constexpr std::array<std::pair<DisplayMode, const char*>, 2> cases{{
        {DisplayMode::month, "month"},
        {DisplayMode::week, "week"},
    }};
};

template <>
struct EnumCases<MonthStyle> {
    static constexpr std::array<std::pair<MonthStyle, const char*>, 3> cases{{
        {MonthStyle::grid, "grid"},
        {MonthStyle::dotsList, "dotsList"},
        {MonthStyle::density, "density"},
    }};
};

template <>
struct EnumCases<MonthKeyMode> {
    static constexpr std::array<std::pair<MonthKeyMode, const char*>, 2> cases{{
        {MonthKeyMode::arrows, "arrows"},
        {MonthKeyMode::vim, "vim"},
    }};
};

template <>
struct EnumCases<MenuBarIconStyle> {
    static constexpr std::array<std::pair<MenuBarIconStyle, const char*>, 4> cases{{
        {MenuBarIconStyle::moonFull, "moonFull"},
        {MenuBarIconStyle::moon, "moon"},
        {MenuBarIconStyle::moonToday, "moonToday"},
        {MenuBarIconStyle::calendar, "calendar"},
    }};
};

// Every case, in order.
template <typename E>
constexpr auto allCases() {
    constexpr auto& table = EnumCases<E>::cases;
    std::array<E, table.size()> cases{};
    for (std::size_t i = 0; i < table.size(); ++i) cases[i] = table[i].first;
    return cases;
}

// The case name.
template <typename E>
QString rawValue(E value) {
    for (const auto& [entry, raw] : EnumCases<E>::cases) {
        if (entry == value) return QLatin1String(raw);
    }
    return {};
}

// The case whose name equals the text exactly (letter case included); none for other text.
template <typename E>
std::optional<E> fromRawValue(QStringView text) {
    for (const auto& [entry, raw] : EnumCases<E>::cases) {
        if (text == QLatin1String(raw)) return entry;
    }
    return std::nullopt;
}

}  // namespace velmoran
