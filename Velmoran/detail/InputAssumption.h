// The kinds of assumption a reading of typed text can make. The core raises them for a line,
// the date-field reader for one field, and the detail card keeps some of them under its date
// field, which is why they live below both.
#pragma once

#include <array>
#include <utility>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

// The bridge maps the core's kinds to these by name.
enum class InputAssumption {
    meridiemGuessed,
    defaultDuration,
    titleMissing,
    unknownCalendarTag,
    hashtagIgnoredForFreeTime,
    readOnlyCalendarTag,
    pastDateRolledForward,
    dateMissing,
    ambiguousWeek,
    endBeforeStartFixed,
    pastDateKept,
    sameWeekdayNextWeek,
    extraHashtagIgnored,
    unsupportedAlarm,
    unsupportedRecurrence,
    unsupportedSearchKind,
    duplicateCalendarByAccount,
    duplicateCalendarUnresolved,
    fixedDateKept,
    nonexistentTimeShifted,
    ambiguousTimeFirstOccurrence,
    vagueDate,
    vagueTime,
    unsupportedLanguage,
    meridiemFlippedPast,
    weekdayMismatchIgnored,
    inputTruncated
};

template <>
struct EnumCases<InputAssumption> {
    static constexpr std::array<std::pair<InputAssumption, const char*>, 27> cases{{
        {InputAssumption::meridiemGuessed, "meridiemGuessed"},
        {InputAssumption::defaultDuration, "defaultDuration"},
        {InputAssumption::titleMissing, "titleMissing"},
        {InputAssumption::unknownCalendarTag, "unknownCalendarTag"},
        {InputAssumption::hashtagIgnoredForFreeTime, "hashtagIgnoredForFreeTime"},
        {InputAssumption::readOnlyCalendarTag, "readOnlyCalendarTag"},
        {InputAssumption::pastDateRolledForward, "pastDateRolledForward"},
        {InputAssumption::dateMissing, "dateMissing"},
        {InputAssumption::ambiguousWeek, "ambiguousWeek"},
        {InputAssumption::endBeforeStartFixed, "endBeforeStartFixed"},
        {InputAssumption::pastDateKept, "pastDateKept"},
        {InputAssumption::sameWeekdayNextWeek, "sameWeekdayNextWeek"},
        {InputAssumption::extraHashtagIgnored, "extraHashtagIgnored"},
        {InputAssumption::unsupportedAlarm, "unsupportedAlarm"},
        {InputAssumption::unsupportedRecurrence, "unsupportedRecurrence"},
        {InputAssumption::unsupportedSearchKind, "unsupportedSearchKind"},
        {InputAssumption::duplicateCalendarByAccount, "duplicateCalendarByAccount"},
        {InputAssumption::duplicateCalendarUnresolved, "duplicateCalendarUnresolved"},
        {InputAssumption::fixedDateKept, "fixedDateKept"},
        {InputAssumption::nonexistentTimeShifted, "nonexistentTimeShifted"},
        {InputAssumption::ambiguousTimeFirstOccurrence, "ambiguousTimeFirstOccurrence"},
        {InputAssumption::vagueDate, "vagueDate"},
        {InputAssumption::vagueTime, "vagueTime"},
        {InputAssumption::unsupportedLanguage, "unsupportedLanguage"},
        {InputAssumption::meridiemFlippedPast, "meridiemFlippedPast"},
        {InputAssumption::weekdayMismatchIgnored, "weekdayMismatchIgnored"},
        {InputAssumption::inputTruncated, "inputTruncated"},
    }};
};

}  // namespace velmoran
