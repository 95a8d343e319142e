// The desktop's key bindings for a test binary: the schemas of a fixture folder, compiled
// into a folder of the process's own, in place of the machine's, with settings kept in
// memory. Registered as a global environment, so it is in place before GIO first looks.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <utility>

namespace velmoran::testsupport {

class TestKeyBindingSchemas : public ::testing::Environment {
public:
    explicit TestKeyBindingSchemas(QString fixtures) : fixtures_(std::move(fixtures)) {}

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString schemas = dir_.filePath(QStringLiteral("schemas"));
        ASSERT_TRUE(QDir().mkpath(schemas));
        for (const QString& name : QDir(fixtures_).entryList({QStringLiteral("*.xml")})) {
            ASSERT_TRUE(QFile::copy(fixtures_ + u'/' + name, schemas + u'/' + name));
        }
        ASSERT_EQ(QProcess::execute(QStringLiteral("glib-compile-schemas"), {schemas}), 0);
        qputenv("GSETTINGS_SCHEMA_DIR", QFile::encodeName(schemas));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir_.filePath(QStringLiteral("none"))));
        qputenv("GSETTINGS_BACKEND", "memory");
    }

private:
    QString fixtures_;
    QTemporaryDir dir_;
};

}  // namespace velmoran::testsupport
