/*
 * Serves a vector of menu entries to QML as rows with named roles. A new vector replaces the old
 * one whole, inside a model reset, and an equal one is dropped so that an open view is not rebuilt
 * for nothing. The title and dot lookups go through data, so its range check covers them too.
 */
#include "views/settings/DefaultCalendarPopupModel.h"

namespace velmoran {

DefaultCalendarPopupEntry DefaultCalendarPopupEntry::item(QString id, QString title,
                                                          std::optional<QColor> dot) {
    return {Kind::Item, std::move(id), std::move(title), std::move(dot)};
}

DefaultCalendarPopupEntry DefaultCalendarPopupEntry::header(QString title) {
    return {Kind::Header, {}, std::move(title), std::nullopt};
}

DefaultCalendarPopupModel::DefaultCalendarPopupModel(QObject* parent) : RowListModel(parent) {}

QVariant DefaultCalendarPopupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case kindRole:
            return static_cast<int>(entry.kind);
        case keyRole:
            switch (entry.kind) {
                case Entry::Kind::Item:
                    return QStringLiteral("item");
                case Entry::Kind::Header:
                    return QStringLiteral("header");
                case Entry::Kind::Separator:
                    return QStringLiteral("separator");
            }
            return {};
        case entryIdRole:
            return entry.id;
        case titleRole:
            return entry.title;
        case hasDotRole:
            // Asked separately because the dot role yields a colour even for an entry without one:
            // transparent.
            return entry.dot.has_value();
        case dotRole:
            return entry.dot.value_or(QColor(Qt::transparent));
        default:
            return {};
    }
}

QHash<int, QByteArray> DefaultCalendarPopupModel::roleNames() const {
    return {{kindRole, "kind"},   {keyRole, "key"},       {entryIdRole, "entryId"},
            {titleRole, "title"}, {hasDotRole, "hasDot"}, {dotRole, "dot"}};
}

bool DefaultCalendarPopupModel::setEntries(std::vector<Entry> entries) {
    // Entries compare by all their fields, so a changed dot colour alone is enough for a reset.
    if (entries == entries_) return false;
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
    return true;
}

int DefaultCalendarPopupModel::indexOf(const QString& id) const {
    for (size_t row = 0; row < entries_.size(); ++row) {
        const Entry& entry = entries_[row];
        // The kind is tested as well because headings and separators carry an empty id: with a
        // separator in row 0 and the item "" in row 1, looking up "" gives 1.
        if (entry.kind == Entry::Kind::Item && entry.id == id) return static_cast<int>(row);
    }
    return -1;
}

QString DefaultCalendarPopupModel::titleAt(int row) const {
    return data(index(row), titleRole).toString();
}

QColor DefaultCalendarPopupModel::dotAt(int row) const {
    const QVariant dot = data(index(row), dotRole);
    // A row out of range yields an invalid value, which is turned into the same transparent colour
    // as a missing dot.
    return dot.isValid() ? dot.value<QColor>() : QColor(Qt::transparent);
}

}  // namespace velmoran
