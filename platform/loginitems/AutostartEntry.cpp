/*
 * Manages a program's autostart entry, one desktop file in the autostart folder under
 * xdgConfigHome(). registerEntry() builds the text and puts it in place with a rename,
 * unregisterEntry() unlinks it, and status() reads the file back and judges its switches and its
 * TryExec program. Nothing is cached: the file holds the registration, so a change made from
 * outside shows up at the next status(). The TryExec path is written through escapeString() and
 * read back through unescapeString(), so the two must stay in step.
 */
#include "loginitems/AutostartEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

// Escapes of a desktop-entry string value: backslash, line breaks, tab and a leading space.
QString escapeString(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (c == u' ' && i == 0) {
            // readFields() trims the blanks after "=", so a plain leading space would be lost;
            // later spaces need no escape.
            out += QLatin1String("\\s");
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeString(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept. An unknown escape gives
        // just its second character.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == u's') {
            out += u' ';
        } else if (next == u'n') {
            out += u'\n';
        } else if (next == u't') {
            out += u'\t';
        } else if (next == u'r') {
            out += u'\r';
        } else {
            out += next;
        }
    }
    return out;
}

// The program as the one argument of Exec: quoted, with the characters that are special
// inside quotes escaped, "%" doubled (field codes), then escaped as a string value.
QString execValue(const QString& program) {
    // Two layers, in this order: /opt/a$b%c is first quoted as "/opt/a\$b%%c", then string
    // escaping doubles the backslash to "/opt/a\\$b%%c". A backslash in the path itself thus ends
    // up as four.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return escapeString(quoted);
}

AutostartError errnoError(int code, const QString& what, const QString& path) {
    return {QString::fromLatin1(AutostartEntry::errorDomain), code,
            QStringLiteral("%1 %2: %3")
                .arg(what, path, QString::fromStdString(std::generic_category().message(code)))};
}

// Writes the file in one step: a temporary file beside it, flushed, renamed over it.
std::optional<AutostartError> writeAtomically(const QString& path, const QByteArray& bytes) {
    // The temporary file lies in the same folder because rename() cannot cross file systems.
    // mkostemp() writes the real name over the X's in this buffer, which the later calls use.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return errnoError(errno, QStringLiteral("cannot create"), path);
    const auto fail = [&](const char* what) {
        // Saved first, since close() and unlink() may change errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        return errnoError(code, QString::fromLatin1(what), path);
    };
    qsizetype written = 0;
    // write() may take only part of the bytes, so the loop goes on from where it stopped, and a
    // call interrupted by a signal is repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written,
                                  static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write");
        written += n;
    }
    // mkostemp() creates the file with mode 0600; fchmod() sets 0644 whatever the umask.
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the mode of");
    // Flushed before the rename, so that a crash does not leave the final name on a file whose
    // contents never reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // Not through fail(): the descriptor must not be closed twice, even when close() reports an
    // error.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return errnoError(code, QStringLiteral("cannot close"), path);
    }
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return errnoError(code, QStringLiteral("cannot replace"), path);
    }
    return std::nullopt;
}

// The values of the [Desktop Entry] group that decide the status.
struct EntryFields {
    bool hidden = false;
    bool autostartDisabled = false;
    std::optional<QString> tryExec;
};

EntryFields readFields(const QByteArray& text) {
    EntryFields fields;
    bool inMainGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            // Keys count only inside this group, and another header ends it. For a repeated key
            // the last line wins.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Hidden")) {
            fields.hidden = value == QLatin1String("true");
        } else if (key == QLatin1String("X-GNOME-Autostart-enabled")) {
            fields.autostartDisabled = value == QLatin1String("false");
        } else if (key == QLatin1String("TryExec")) {
            fields.tryExec = unescapeString(value);
        }
    }
    return fields;
}

bool programExists(const QString& program) {
    // An empty "TryExec=" ends here and status() reports notFound, while an entry without the key
    // skips the test.
    if (program.isEmpty()) return false;
    if (!QFileInfo(program).isAbsolute()) {
        return !QStandardPaths::findExecutable(program).isEmpty();
    }
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

}  // namespace

AutostartEntry::AutostartEntry(QString appId, QString displayName, QString executablePath)
    : appId_(std::move(appId)),
      displayName_(std::move(displayName)),
      executablePath_(std::move(executablePath)) {}

QString AutostartEntry::folderPath() { return xdgConfigHome() + QStringLiteral("/autostart"); }

QString AutostartEntry::filePath() const {
    return folderPath() + QLatin1Char('/') + fileNameComponent(appId_) + QStringLiteral(".desktop");
}

AutostartEntry::Status AutostartEntry::status() const {
    const QFileInfo info(filePath());
    // exists() follows links, so a dangling link needs the second test; it counts as present and
    // then fails isFile() below, giving notFound.
    if (!info.exists() && !info.isSymLink()) return Status::notRegistered;
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return Status::notFound;
    const EntryFields fields = readFields(file.readAll());
    // The session skips an entry whose TryExec program is missing, switched off or not.
    if (fields.tryExec && !programExists(*fields.tryExec)) return Status::notFound;
    if (fields.hidden || fields.autostartDisabled) return Status::requiresApproval;
    return Status::enabled;
}

QByteArray AutostartEntry::entryText() const {
    // TryExec is a plain path, without quotes or doubled percent signs: for /opt/a%b, Exec gets
    // "/opt/a%%b" and TryExec gets /opt/a%b. The values go in together, so a %2 in the display
    // name stays as it is.
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "Exec=%2\n"
                             "TryExec=%3\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(escapeString(displayName_), execValue(executablePath_),
                                  escapeString(executablePath_));
    return text.toUtf8();
}

std::optional<AutostartError> AutostartEntry::registerEntry() const {
    const QString folder = folderPath();
    const QFileInfo folderInfo(folder);
    if (folderInfo.exists() && !folderInfo.isDir()) {
        return AutostartError{QString::fromLatin1(errorDomain), ENOTDIR,
                              QStringLiteral("%1 is not a folder").arg(folder)};
    }
    std::error_code error;
    // This overload reports through error instead of throwing; missing parents are created, and a
    // folder that already exists is no error.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) return errnoError(error.value(), QStringLiteral("cannot create the folder"), folder);
    // Replaces an entry that is already there, so one that was switched off loses its Hidden or
    // disabled line.
    return writeAtomically(filePath(), entryText());
}

std::optional<AutostartError> AutostartEntry::unregisterEntry() const {
    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return std::nullopt;
    if (::unlink(QFile::encodeName(path).constData()) == 0) return std::nullopt;
    const int code = errno;
    if (code == ENOENT) return std::nullopt;  // removed meanwhile: what was asked
    return errnoError(code, QStringLiteral("cannot remove"), path);
}

}  // namespace velmoran::platform
