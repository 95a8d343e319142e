#include "calendarapp/DesktopHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

using Group = QHash<QString, QString>;

// Programs whose command line takes a day, with the arguments that say which. GNOME's calendar
// reads the day by its locale's date format only, so it is written in that order.
const QHash<QString, QStringList> datedArguments{
    {QStringLiteral("gnome-calendar"), {QStringLiteral("--date"), QStringLiteral("{localeDate}")}},
};

QStringList searchPath(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    QStringList dirs;
    for (const QString& dir : (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) dirs << dir;
    return dirs;
}

QStringList applicationDirs() {
    QStringList dirs{xdgDataHome() + QStringLiteral("/applications")};
    for (const QString& dir :
         searchPath("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        dirs << dir + QStringLiteral("/applications");
    return dirs;
}

QStringList mimeappsLists() {
    QStringList desktops;
    for (const QString& d :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList dirs{xdgConfigHome()};
    dirs << searchPath("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")) << applicationDirs();
    QStringList files;
    for (const QString& dir : dirs) {
        for (const QString& desktop : desktops)
            files << dir + u'/' + desktop + QStringLiteral("-mimeapps.list");
        files << dir + QStringLiteral("/mimeapps.list");
    }
    return files;
}

// The keys of one group of a key file, values as written; locale variants are left out.
Group readGroup(const QString& path, const QString& name) {
    QFile file(path);
    Group group;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return group;
    QTextStream in(&file);
    bool inside = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inside = line == u'[' + name + u']';
        } else if (inside && !line.startsWith(u'#')) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                group.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return group;
}

// The string escapes of a key file's values: \s \n \t \r \\.
QString unescapeValue(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        out += next == u's'   ? QChar(u' ')
               : next == u'n' ? QChar(u'\n')
               : next == u't' ? QChar(u'\t')
               : next == u'r' ? QChar(u'\r')
                              : next;
    }
    return out;
}

std::optional<CalendarAppCommand> commandOfEntry(const QString& path) {
    const Group entry = readGroup(path, QStringLiteral("Desktop Entry"));
    if (entry.value(QStringLiteral("Hidden")) == u"true" || !entry.contains(QStringLiteral("Exec")))
        return std::nullopt;
    const std::optional<QStringList> arguments =
        execArguments(unescapeValue(entry.value(QStringLiteral("Exec"))),
                      unescapeValue(entry.value(QStringLiteral("Name"))),
                      unescapeValue(entry.value(QStringLiteral("Icon"))), path);
    if (!arguments || arguments->isEmpty()) return std::nullopt;
    CalendarAppCommand command{arguments->first(), arguments->mid(1)};
    command.arguments << datedArguments.value(QFileInfo(command.program).fileName());
    return command;
}

std::optional<CalendarAppCommand> installedEntry(const QString& id) {
    for (const QString& dir : applicationDirs()) {
        const QString path = dir + u'/' + id;
        if (QFileInfo(path).isFile()) return commandOfEntry(path);
    }
    return std::nullopt;
}

// The words of an Exec line: quoted words keep their spaces, and a backslash in quotes
// escapes the next character. None for an unclosed quote.
std::optional<QStringList> execWords(const QString& exec) {
    // Split first: quoted arguments keep their spaces, and a backslash in quotes escapes the
    // next character.
    QStringList words;
    QString word;
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == u'\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && c.isSpace()) {
            if (started) words << word;
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    if (quoted) return std::nullopt;
    if (started) words << word;

    return words;
}

}  // namespace

std::optional<CalendarAppCommand> defaultHandlerCommand(const QString& mimeType) {
    for (const QString& list : mimeappsLists()) {
        const QString ids = readGroup(list, QStringLiteral("Default Applications")).value(mimeType);
        for (const QString& id : ids.split(u';', Qt::SkipEmptyParts)) {
            // An id names a file inside the applications folders, never a path out of them.
            if (id.contains(u'/') || id.startsWith(u'.')) continue;
            if (std::optional<CalendarAppCommand> command = installedEntry(id)) return command;
        }
    }
    return std::nullopt;
}

std::optional<QStringList> execArguments(const QString& exec, const QString& name,
                                         const QString& icon, const QString& entryPath) {
    const std::optional<QStringList> words = execWords(exec);
    if (!words) return std::nullopt;
    QStringList arguments;
    for (const QString& w : *words) {
        if (w == u"%i") {
            if (!icon.isEmpty()) arguments << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (w[i] != u'%' || i + 1 == w.size()) {
                expanded += w[i];
                continue;
            }
            const QChar code = w[++i];
            if (code == u'%')
                expanded += u'%';
            else if (code == u'c')
                expanded += name;
            else if (code == u'k')
                expanded += entryPath;
        }
        // An argument that was only a document code is left out altogether.
        if (!expanded.isEmpty() || w.isEmpty()) arguments << expanded;
    }
    return arguments;
}

}  // namespace velmoran::platform
