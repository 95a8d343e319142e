#include "xdg/XdgPaths.h"

#include <QDir>
#include <QtGlobal>

namespace velmoran::platform {

QString xdgConfigHome() {
    // Relative paths are invalid as XDG base directories and are to be ignored.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString xdgDataHome() {
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString fileNameComponent(const QString& text) {
    const auto encode = [](const QString& part) {
        QString out;
        for (const char byte : part.toUtf8()) {
            out += QLatin1Char('%');
            out += QString::number(static_cast<unsigned char>(byte), 16)
                       .toUpper()
                       .rightJustified(2, QLatin1Char('0'));
        }
        return out;
    };
    if (text == QLatin1String(".") || text == QLatin1String("..")) return encode(text);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'/' || u == u'\\' || u == u'%' || u < 0x20 || u == 0x7F) {
            out += encode(QString(c));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace velmoran::platform
