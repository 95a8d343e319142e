// The iCalendar fixtures: item files kept as `<name>.ics` in one folder, each with the reading
// the store layer must make of it beside it (`<name>.expected`, see IcsReadingDump.h). A test
// binary that uses them is given the folder as VELMORAN_ICS_FIXTURES by its CMakeLists.txt.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velmoran::testsupport {

inline QString icsFixturePath(const QString& name) {
    return QStringLiteral(VELMORAN_ICS_FIXTURES "/") + name + QStringLiteral(".ics");
}

// The file's bytes as they are (iCalendar's CRLF line ends included); empty when it is missing.
inline QByteArray icsFixture(const QString& name) {
    QFile file(icsFixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace velmoran::testsupport
