/*
 * Finds the base folders for per-user files, encodes text into file names and creates files with
 * owner-only access. The folder functions share one lookup that reads the environment and falls
 * back to the home folder. Nothing is cached between calls, and joining folder and name is left to
 * the caller.
 */
#include "xdg/XdgPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cerrno>

namespace velmoran::platform {

namespace {

// The variable's folder, or the one under the home folder. Relative paths are invalid as XDG
// base directories and are to be ignored.
QString baseDirectory(const char* variable, const QString& underHome) {
    const QString configured = qEnvironmentVariable(variable);
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + underHome;
}

}  // namespace

QString xdgConfigHome() { return baseDirectory("XDG_CONFIG_HOME", QStringLiteral("/.config")); }

QString xdgDataHome() { return baseDirectory("XDG_DATA_HOME", QStringLiteral("/.local/share")); }

QString xdgStateHome() { return baseDirectory("XDG_STATE_HOME", QStringLiteral("/.local/state")); }

QString fileNameComponent(const QString& text) {
    const auto encode = [](const QString& part) {
        QString out;
        for (const char byte : part.toUtf8()) {
            out += QLatin1Char('%');
            // Padding keeps each escape two digits wide: a newline, 0x0A, gives "A" and ends as
            // "%0A".
            out += QString::number(static_cast<unsigned char>(byte), 16)
                       .toUpper()
                       .rightJustified(2, QLatin1Char('0'));
        }
        return out;
    };
    // The loop below lets dots through, so ".." would still name the parent folder; here it
    // becomes "%2E%2E".
    if (text == QLatin1String(".") || text == QLatin1String("..")) return encode(text);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Escaping "%" itself keeps names distinct: "/" becomes "%2F", while a literal "%2F"
        // becomes "%252F".
        if (u == u'/' || u == u'\\' || u == u'%' || u < 0x20 || u == 0x7F) {
            out += encode(QString(c));
        } else {
            out += c;
        }
    }
    return out;
}

bool ensurePrivateFile(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // O_EXCL makes the check and the creation one step, so a file already there fails with EEXIST
    // and keeps its contents.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return ::close(fd) == 0;
    if (errno != EEXIST) return false;
    // One found open to others (written by an older version, or copied in) is the user's
    // alone from now on.
    const int found =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (found < 0) return true;
    struct stat info {};
    // With mode 0644 the test gives 044, so the file is set to 0600. Working on the descriptor
    // means the file examined is the one changed.
    if (fstat(found, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0) {
        fchmod(found, info.st_mode & 0700);
    }
    ::close(found);
    return true;
}

}  // namespace velmoran::platform
