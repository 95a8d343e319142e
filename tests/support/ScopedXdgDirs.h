// The XDG base folders of a test's own: config and data, home and system, each an empty
// temporary folder, and a current desktop of the test's choosing, for the life of the object.
// The environment comes back afterwards.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace velmoran::testsupport {

class ScopedXdgDirs {
public:
    explicit ScopedXdgDirs(const QByteArray& currentDesktop = {}) {
        set("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        set("XDG_CONFIG_DIRS", QFile::encodeName(path("etc-xdg")));
        set("XDG_DATA_HOME", QFile::encodeName(path("data")));
        set("XDG_DATA_DIRS", QFile::encodeName(path("share")));
        set("XDG_CURRENT_DESKTOP", currentDesktop);
    }
    ~ScopedXdgDirs() {
        for (const auto& [name, value] : previous_) {
            if (value.isNull()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }
    ScopedXdgDirs(const ScopedXdgDirs&) = delete;
    ScopedXdgDirs& operator=(const ScopedXdgDirs&) = delete;

    bool isValid() const { return dir_.isValid(); }
    // A path under the folders: "config", "etc-xdg", "data" or "share", then the rest.
    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Writes the text to the file under the folders, making its folders; false on failure.
    bool write(const QString& relative, const QByteArray& text) const {
        const QString file = path(relative);
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
    }

private:
    void set(const char* name, const QByteArray& value) {
        previous_.emplace_back(name,
                               qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value);
    }

    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> previous_;
};

}  // namespace velmoran::testsupport
