/*
 * Lists the visible settings sections and marks the selected one. The rows come from a fixed
 * table, so the selection is the model's whole changing state. When select moves it, the old and
 * the new row are announced with the selected role alone, and views re-read just that.
 */
#include "views/settings/SettingsSidebarModel.h"

#include "views/settings/SettingsRules.h"

namespace velmoran {
namespace {

constexpr int sectionCount = static_cast<int>(visibleSettingsSections.size());

int rowOf(SettingsSection section) {
    for (int row = 0; row < sectionCount; ++row) {
        if (visibleSettingsSections[static_cast<size_t>(row)] == section) return row;
    }
    // A section outside the visible table has no row; select can still hold it, and then no row
    // reads as selected.
    return -1;
}

}  // namespace

SettingsSidebarModel::SettingsSidebarModel(QObject* parent) : QAbstractListModel(parent) {}

int SettingsSidebarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sectionCount;
}

QVariant SettingsSidebarModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= sectionCount) return {};
    const SettingsSection section = visibleSettingsSections[static_cast<size_t>(index.row())];
    switch (role) {
        case sectionRole:
            return rawValue(section);
        case titleRole:
            return sectionTitle(section);
        case symbolRole:
            return sectionSymbol(section);
        case labelRole:
            // Rows count from 0 and the spoken place from 1: row 2 of 7 is read as the third.
            return sidebarRowLabel(sectionTitle(section), sectionCount, index.row() + 1);
        case identifierRole:
            return sidebarIdentifier(section);
        case selectedRole:
            return section == selected_;
        default:
            return {};
    }
}

QHash<int, QByteArray> SettingsSidebarModel::roleNames() const {
    return {{sectionRole, "section"}, {titleRole, "title"},           {symbolRole, "symbol"},
            {labelRole, "label"},     {identifierRole, "identifier"}, {selectedRole, "selected"}};
}

void SettingsSidebarModel::select(SettingsSection section) {
    if (section == selected_) return;
    // The old row is looked up before the field is overwritten, and the field is set before the
    // signals, since views may call data while handling them.
    const int before = rowOf(selected_);
    selected_ = section;
    for (const int row : {before, rowOf(section)}) {
        if (row < 0) continue;
        Q_EMIT dataChanged(index(row), index(row), {selectedRole});
    }
}

}  // namespace velmoran
