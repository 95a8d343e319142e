// The calendars page's list of calendars: per account a heading (none for an account without
// a title), then a check-box row per calendar. When only the check states or colours change,
// just those rows are told; a new set of calendars rebuilds the list.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <vector>

#include "views/components/RowListModel.h"
#include "views/settings/SettingsCalendarRules.h"

namespace velmoran {

class SettingsCalendarListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The calendars page's state makes its list")

public:
    enum Role {
        isHeaderRole = Qt::UserRole + 1,
        calendarIdRole,
        titleRole,  // the calendar's or the account's
        dotRole,
        readOnlyRole,
        shownRole,  // the check box is on
        labelRole,  // "업무, 보임"
        identifierRole,
    };

    struct Row {
        bool isHeader = false;
        QString id;
        QString title;
        QColor dot;
        bool readOnly = false;
        bool shown = true;
        bool operator==(const Row&) const = default;
    };

    explicit SettingsCalendarListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return countOf(parent, rows_);
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<Row> rows);
    // The rows of the calendars grouped by account.
    static std::vector<Row> rowsOf(const std::vector<CalendarInfo>& calendars,
                                   const QSet<QString>& hidden, const CalendarDot& dot);

private:
    std::vector<Row> rows_;
};

}  // namespace velmoran
