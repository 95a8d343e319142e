// A fresh, empty $XDG_CONFIG_HOME for the life of the object; the previous value comes back
// afterwards.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace velmoran::testsupport {

class ScopedConfigHome {
public:
    ScopedConfigHome() : previous_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    ~ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", previous_); }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QByteArray previous_;
    QTemporaryDir dir_;
};

}  // namespace velmoran::testsupport
