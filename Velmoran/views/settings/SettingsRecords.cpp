/*
 * Builds the value records that the settings pages show: a section's header and the lists of
 * choices. Each choice carries its stored value in the first and last fields, with the caption
 * between them.
 */
#include "views/settings/SettingsRecords.h"

#include <initializer_list>

#include "detail/TimePieces.h"
#include "views/settings/SettingsCalendarRules.h"

namespace velmoran {
namespace {

QVariantList choices(std::initializer_list<std::pair<const char*, const char*>> rows) {
    QVariantList list;
    for (const auto& [value, caption] : rows) {
        // The values are plain ASCII names, but the captions are Korean and would be garbled if
        // read as Latin-1.
        const QString name = QString::fromLatin1(value);
        list.append(QVariant::fromValue(SettingsChoice{name, QString::fromUtf8(caption), name}));
    }
    return list;
}

}  // namespace

SettingsHeaderRecord settingsHeader(SettingsSection section) {
    const std::optional<QString> subtitle = sectionSubtitle(section);
    // A section without a subtitle gets an empty text and a false flag, so the page need not judge
    // by the text.
    return {sectionTitle(section),
            sectionSymbol(section),
            subtitle.value_or(QString()),
            subtitle.has_value(),
            section == SettingsSection::input,
            pageIdentifier(section)};
}

QVariantList appearanceChoices() {
    // AppearancePicture compares its mode with these exact values, so both change together.
    return choices({{"system", "시스템"}, {"light", "라이트"}, {"dark", "다크"}});
}

QVariantList monthStyleChoices() {
    return choices({{"grid", "격자"}, {"dotsList", "점과 목록"}, {"density", "농도"}});
}

QVariantList menuBarIconChoices() {
    return choices(
        {{"moonFull", "한 달"}, {"moon", "달"}, {"moonToday", "오늘의 달"}, {"calendar", "달력"}});
}

QVariantList lengthChoices() {
    QVariantList list;
    // The minutes become text, as in the lead-time choices: 30 would give "30" around its caption.
    for (const int minutes : lengthMinutes) {
        const QString value = QString::number(minutes);
        list.append(QVariant::fromValue(SettingsChoice{value, durationText(minutes), value}));
    }
    return list;
}

}  // namespace velmoran
