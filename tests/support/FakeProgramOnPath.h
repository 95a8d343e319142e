// A program of the test's own, alone on PATH for the life of the object: a shell script that
// writes each argument it was given on a line of its own, then "END", into a file. PATH comes
// back afterwards.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>
#include <optional>

namespace velmoran::testsupport {

class FakeProgramOnPath {
public:
    // `name` none: PATH holds no program at all.
    explicit FakeProgramOnPath(const std::optional<QString>& name)
        : previousPath_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(dir_.path()));
        if (!name) return;
        QFile script(dir_.filePath(*name));
        if (!script.open(QIODevice::WriteOnly)) return;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" END > '" + QFile::encodeName(outputPath()) +
                     "'\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    ~FakeProgramOnPath() { qputenv("PATH", previousPath_); }
    FakeProgramOnPath(const FakeProgramOnPath&) = delete;
    FakeProgramOnPath& operator=(const FakeProgramOnPath&) = delete;

    [[nodiscard]] bool isValid() const { return dir_.isValid(); }
    [[nodiscard]] QString outputPath() const { return dir_.filePath(QStringLiteral("arguments")); }
    [[nodiscard]] bool ran() const { return QFile::exists(outputPath()); }

    // The arguments of its run, once it has written them all; none when it has not run
    // within the time given (long: a machine busy with the whole suite starts a shell slowly).
    [[nodiscard]] std::optional<QStringList> arguments(int timeoutMilliseconds = 30000) const {
        QStringList lines;
        const bool done = QTest::qWaitFor(
            [&] {
                QFile file(outputPath());
                if (!file.open(QIODevice::ReadOnly)) return false;
                lines = QString::fromUtf8(file.readAll()).split(u'\n');
                return lines.size() >= 2 && lines.at(lines.size() - 2) == QLatin1String("END");
            },
            timeoutMilliseconds);
        if (!done) return std::nullopt;
        return lines.mid(0, lines.size() - 2);
    }

private:
    QByteArray previousPath_;
    QTemporaryDir dir_;
};

}  // namespace velmoran::testsupport
