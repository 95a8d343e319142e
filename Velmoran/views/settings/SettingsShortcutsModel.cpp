/*
 * Builds the shortcut page's cards from groups of shortcuts. The model stores the groups alone;
 * data makes the title and the row records anew on each read, so no text can go stale here. The
 * vim switch is the one input: a change replaces the groups inside a model reset, after which the
 * views read the cards again.
 */
#include "views/settings/SettingsShortcutsModel.h"

namespace velmoran {

QString shortcutGroupTitle(ShortcutGroup group) {
    switch (group) {
        case ShortcutGroup::global:
            return QStringLiteral("어디서나");
        case ShortcutGroup::panel:
            return QStringLiteral("트레이 창");
        case ShortcutGroup::search:
            return QStringLiteral("검색 결과·상세");
        case ShortcutGroup::detail:
            return QStringLiteral("상세 카드");
        case ShortcutGroup::settings:
            return QStringLiteral("설정 창");
        case ShortcutGroup::onboarding:
            return QStringLiteral("처음 안내");
    }
    // The switch has no default, so a compiler can warn about a group added without a title. This
    // line serves a value outside the enumerators.
    return {};
}

namespace {

// The second line of the four shortcuts that have one.
QString shortcutNote(AppShortcut shortcut) {
    switch (shortcut) {
        case AppShortcut::previous:
            return QStringLiteral("주간에서는 이전 주, 달 고르기에서는 이전 해");
        case AppShortcut::next:
            return QStringLiteral("주간에서는 다음 주, 달 고르기에서는 다음 해");
        case AppShortcut::monthMoveArrows:
            return QStringLiteral("⇥로 달력에 들어가 방향키로 옮기고, ↩로 그날을 열어요");
        case AppShortcut::monthMoveVim:
            return QStringLiteral("방향키 대신 h 왼쪽 · j 아래 · k 위 · l 오른쪽");
        default:
            return {};
    }
}

}  // namespace

SettingsShortcutRecord shortcutRecord(AppShortcut shortcut) {
    // The braces fill the record by field order: title, keys, note, recorderTarget, identifier. As
    // the five are strings, reordering the struct's fields would still compile and put texts in
    // the wrong places.
    SettingsShortcutRecord record{title(shortcut),
                                  glyphs(shortcut),
                                  shortcutNote(shortcut),
                                  {},
                                  QStringLiteral("shortcut-row-") + rawValue(shortcut)};
    // The two global hot keys get a target, which marks the row as a recorder, and an identifier
    // of their own in place of the "shortcut-row-" one.
    if (shortcut == AppShortcut::globalHotKey) {
        record.recorderTarget = QStringLiteral("input");
        record.identifier = QStringLiteral("settings-hotkey-recorder");
    } else if (shortcut == AppShortcut::appHotKey) {
        record.recorderTarget = QStringLiteral("app");
        record.identifier = QStringLiteral("settings-app-hotkey-recorder");
    }
    return record;
}

SettingsShortcutsModel::SettingsShortcutsModel(QObject* parent) : QAbstractListModel(parent) {}

int SettingsShortcutsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: an item has no children, so a valid parent counts 0 rows.
    return parent.isValid() ? 0 : static_cast<int>(groups_.size());
}

QVariant SettingsShortcutsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ShortcutListGroup& group = groups_[index.row()];
    switch (role) {
        case titleRole:
            return shortcutGroupTitle(group.group);
        case rowsRole: {
            QVariantList rows;
            for (const AppShortcut shortcut : group.rows) {
                // Wrapped as a variant of the gadget type, so QML can read the record's properties
                // by name.
                rows.append(QVariant::fromValue(shortcutRecord(shortcut)));
            }
            return rows;
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> SettingsShortcutsModel::roleNames() const {
    return {{titleRole, "cardTitle"}, {rowsRole, "rows"}};
}

void SettingsShortcutsModel::setShowsVim(bool showsVim) {
    // The settings state calls this on each refresh, so an unchanged mode must not reset the list.
    // The initial false agrees with the groups the field starts with.
    if (showsVim == showsVim_) return;
    showsVim_ = showsVim;
    beginResetModel();
    // The swap has to sit between the begin and end calls, as the number of rows and their
    // contents may both change.
    groups_ = ShortcutListGroup::groups(showsVim);
    endResetModel();
}

}  // namespace velmoran
