// The settings window's sections as the sidebar lists them, one row a visible section, in
// order. An update tells the views only of the rows whose selection changed.
//
//     sidebar.select(SettingsSection::calendars);   // two rows change
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>

#include "foundation/SettingsSection.h"

namespace velmoran {

class SettingsSidebarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings views' state makes the sidebar")

public:
    enum Role {
        sectionRole = Qt::UserRole + 1,  // the raw value, "calendars"
        titleRole,
        symbolRole,
        labelRole,  // "캘린더, 7개 중 3번째"
        identifierRole,
        selectedRole,
    };

    explicit SettingsSidebarModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void select(SettingsSection section);
    [[nodiscard]] SettingsSection selected() const { return selected_; }

private:
    SettingsSection selected_ = SettingsSection::general;
};

}  // namespace velmoran
