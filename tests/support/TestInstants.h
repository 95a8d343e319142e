// Instants in test tables: written and shown as ISO 8601 text in UTC.
#pragma once

#include <QDateTime>
#include <QString>
#include <string>

namespace velmoran::testsupport {

// "2025-03-01T00:00:00Z" as an instant.
inline QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The instant as ISO 8601 text in UTC, for comparing in tables.
inline std::string iso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

}  // namespace velmoran::testsupport
