// The locales the tests run under, compiled into the build (scripts/build-test-locales) for
// LOCPATH, so that a machine with only C.UTF-8 installed runs them too.
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

namespace velmoran::testsupport {

// The folder for LOCPATH holding ko_KR.UTF-8 and en_US.UTF-8, compiled first when they are
// not there yet; empty when the machine cannot compile them (no localedef).
inline QString compiledTestLocales(const QString& folder, const QString& buildScript) {
    const auto both = [&] {
        return QDir(folder + QStringLiteral("/ko_KR.UTF-8")).exists() &&
               QDir(folder + QStringLiteral("/en_US.UTF-8")).exists();
    };
    if (!both()) QProcess::execute(buildScript, {folder});
    return both() ? folder : QString();
}

}  // namespace velmoran::testsupport
