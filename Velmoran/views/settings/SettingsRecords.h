// The records the settings views read by name: a page's header, and one option of a row of
// choices (a picture choice or a tray icon).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>

#include "foundation/SettingsSection.h"

namespace velmoran {

// The header of the shown page.
struct SettingsHeaderRecord {
    Q_GADGET
    QML_VALUE_TYPE(settingsHeader)
    /// "캘린더".
    Q_PROPERTY(QString title MEMBER title)
    /// The symbol of the tile.
    Q_PROPERTY(QString symbol MEMBER symbol)
    /// The line under the title; empty when the section has none.
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    /// The section has a subtitle: the tile aligns with the title's top, else its centre.
    Q_PROPERTY(bool hasSubtitle MEMBER hasSubtitle)
    /// The input section names its one-line input feature under the title.
    Q_PROPERTY(bool showsQuaymark MEMBER showsQuaymark)
    /// "settings-page-calendars".
    Q_PROPERTY(QString identifier MEMBER identifier)

public:
    QString title;
    QString symbol;
    QString subtitle;
    bool hasSubtitle = false;
    bool showsQuaymark = false;
    QString identifier;
    bool operator==(const SettingsHeaderRecord&) const = default;
};

SettingsHeaderRecord settingsHeader(SettingsSection section);

// One option of a row of choices.
struct SettingsChoice {
    Q_GADGET
    QML_VALUE_TYPE(settingsChoice)
    /// The value choosing it selects, as the model stores it: "dark".
    Q_PROPERTY(QString value MEMBER value)
    /// The caption under the picture: "다크".
    Q_PROPERTY(QString caption MEMBER caption)
    /// The option's part of its accessibility identifier: "dark".
    Q_PROPERTY(QString identifier MEMBER identifier)

public:
    QString value;
    QString caption;
    QString identifier;
};

// One line of the shortcut list: a key row, or a recorder of a global hot key.
struct SettingsShortcutRecord {
    Q_GADGET
    QML_VALUE_TYPE(settingsShortcut)
    /// "오늘".
    Q_PROPERTY(QString title MEMBER title)
    /// The key text, "Ctrl+T"; empty for a recorder.
    Q_PROPERTY(QString keys MEMBER keys)
    /// The line under the title; empty for most.
    Q_PROPERTY(QString note MEMBER note)
    /// "input" or "app" for a recorder's row, else empty.
    Q_PROPERTY(QString recorderTarget MEMBER recorderTarget)
    /// "shortcut-row-today", or the recorder's identifier.
    Q_PROPERTY(QString identifier MEMBER identifier)

public:
    QString title;
    QString keys;
    QString note;
    QString recorderTarget;
    QString identifier;
};

// The appearance, month-style and tray-icon options, in the order shown, as QML lists.
QVariantList appearanceChoices();
QVariantList monthStyleChoices();
QVariantList menuBarIconChoices();
// The event and free-time lengths, each a settingsChoice whose value is the minutes.
QVariantList lengthChoices();

}  // namespace velmoran
