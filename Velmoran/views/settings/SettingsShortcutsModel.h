// The shortcuts page's cards: one per group of the shortcut list, in order, each with its
// title and its rows. The month keys' mode adds or removes the vim row, which rebuilds it.
//
//     shortcuts.setShowsVim(true);   // the tray window's card gains a row
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>

#include "foundation/AppShortcut.h"
#include "views/settings/SettingsRecords.h"

namespace velmoran {

// The title of a group's card: "어디서나", "트레이 창".
QString shortcutGroupTitle(ShortcutGroup group);
// A shortcut's row as the list shows it; the two global keys are recorders.
SettingsShortcutRecord shortcutRecord(AppShortcut shortcut);

class SettingsShortcutsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings views' state makes the shortcut list")

public:
    enum Role {
        titleRole = Qt::UserRole + 1,
        rowsRole,  // the rows, each a settingsShortcut
    };

    explicit SettingsShortcutsModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setShowsVim(bool showsVim);

private:
    bool showsVim_ = false;
    QList<ShortcutListGroup> groups_ = ShortcutListGroup::groups(false);
};

}  // namespace velmoran
