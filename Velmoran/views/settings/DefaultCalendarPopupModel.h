// The calendar pop-up's menu, top to bottom: choosable items (an id, a title and an optional
// coloured dot), disabled group headings and separator lines. It knows nothing of calendars:
// its owner hands it the entries, and the menu is rebuilt only when they differ from the last.
//
//     model.setEntries({Entry::item("", "시스템 캘린더 기본값 따르기"), Entry::separator()});
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "views/components/RowListModel.h"

namespace velmoran {

// An entry's kind, by name in QML (DefaultCalendarKinds.Entry.Separator), so that a misspelt one
// is no silent string. Capitalised: QML reads only such names.
namespace DefaultCalendarKinds {
Q_NAMESPACE
QML_ELEMENT
enum class Entry { Item, Header, Separator };
Q_ENUM_NS(Entry)
}  // namespace DefaultCalendarKinds

struct DefaultCalendarPopupEntry {
    using Kind = DefaultCalendarKinds::Entry;

    Kind kind = Kind::Separator;
    QString id;     // what a pick reports; the empty string is an id like any other
    QString title;  // the item's or the heading's text
    std::optional<QColor> dot;

    static DefaultCalendarPopupEntry item(QString id, QString title,
                                          std::optional<QColor> dot = std::nullopt);
    static DefaultCalendarPopupEntry header(QString title);
    static DefaultCalendarPopupEntry separator() { return {}; }

    bool operator==(const DefaultCalendarPopupEntry&) const = default;
};

class DefaultCalendarPopupModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The calendar pop-up's owner fills its menu")

public:
    using Entry = DefaultCalendarPopupEntry;

    enum Role {
        kindRole = Qt::UserRole + 1,  // a DefaultCalendarKinds::Entry, as a number
        keyRole,                      // "item", "header" or "separator": part of its name
        entryIdRole,
        titleRole,
        hasDotRole,
        dotRole,
    };

    explicit DefaultCalendarPopupModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return countOf(parent, entries_);
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Rebuilds the menu when the entries differ from the last ones; true when it did.
    bool setEntries(std::vector<Entry> entries);
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    // The row of the first item carrying the id; −1 when none does.
    [[nodiscard]] Q_INVOKABLE int indexOf(const QString& id) const;
    // The title and dot of the row, for the button's face: empty and transparent for no row.
    [[nodiscard]] Q_INVOKABLE QString titleAt(int row) const;
    [[nodiscard]] Q_INVOKABLE QColor dotAt(int row) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace velmoran
