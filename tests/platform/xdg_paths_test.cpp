/*
 * Checks how the XDG base folders are taken from the environment and how a text becomes a file
 * name. Each folder test saves its variable, sets an absolute, a relative and an empty value in
 * turn, and then writes the saved value back, since the environment is shared by the whole
 * process. The name test runs a table of texts through fileNameComponent.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QtGlobal>

#include "ScopedConfigHome.h"
#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

TEST(XdgConfigHome, FollowsTheEnvironmentAndIgnoresRelativePaths) {
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/velmoran-config/");
    // The trailing slash is dropped, so that callers can append "/name" without doubling it.
    EXPECT_EQ(xdgConfigHome(), QStringLiteral("/tmp/velmoran-config"));
    // Relative values are invalid by the base directory rules; so is an empty one.
    for (const char* value : {"relative/config", ""}) {
        qputenv("XDG_CONFIG_HOME", value);
        EXPECT_EQ(xdgConfigHome(), QDir::homePath() + QStringLiteral("/.config")) << value;
    }
    qputenv("XDG_CONFIG_HOME", previous);
}

TEST(XdgDataHome, FollowsTheEnvironmentAndIgnoresRelativePaths) {
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/velmoran-data/");
    EXPECT_EQ(xdgDataHome(), QStringLiteral("/tmp/velmoran-data"));
    for (const char* value : {"relative/data", ""}) {
        qputenv("XDG_DATA_HOME", value);
        // The fallback lies below the home folder, so a relative value is never resolved against
        // the working directory.
        EXPECT_EQ(xdgDataHome(), QDir::homePath() + QStringLiteral("/.local/share")) << value;
    }
    qputenv("XDG_DATA_HOME", previous);
}

TEST(XdgStateHome, FollowsTheEnvironmentAndIgnoresRelativePaths) {
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    // The same three kinds of value as for the other folders, with .local/state as the fallback.
    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        {"/tmp/velmoran-state/", QStringLiteral("/tmp/velmoran-state")},
        {"relative/state", QDir::homePath() + QStringLiteral("/.local/state")},
        {"", QDir::homePath() + QStringLiteral("/.local/state")},
    };
    for (const auto& c : cases) {
        qputenv("XDG_STATE_HOME", c.value);
        EXPECT_EQ(xdgStateHome(), c.expected) << c.value;
    }
    qputenv("XDG_STATE_HOME", previous);
}

TEST(FileNameComponent, KeepsTheNameInsideItsFolder) {
    struct Case {
        QString text;
        QString expected;
    };
    // A reserved character becomes "%" and its two hex digits, so "/" (0x2F) turns into %2F.
    // Spaces, Korean letters and dots inside a name stay as they are. Dots are encoded only when
    // the whole name is "." or "..", which would mean a folder; in "a/../../b" encoding the
    // slashes is enough.
    const Case cases[] = {
        {QStringLiteral("org.velmoran.Velmoran"), QStringLiteral("org.velmoran.Velmoran")},
        {QStringLiteral("org.velmoran.Velmoran.ui 테스트"),
         QStringLiteral("org.velmoran.Velmoran.ui 테스트")},
        {QStringLiteral("a/../../b"), QStringLiteral("a%2F..%2F..%2Fb")},
        {QStringLiteral("back\\slash"), QStringLiteral("back%5Cslash")},
        // "%" is encoded too, so that "a/b" and "a%2Fb" stay two names.
        {QStringLiteral("a%2Fb"), QStringLiteral("a%252Fb")},
        {QStringLiteral("line\nbreak"), QStringLiteral("line%0Abreak")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
        {QStringLiteral("."), QStringLiteral("%2E")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameComponent(c.text), c.expected) << c.text.toStdString();
        // Checked for every case apart from the exact text, because a slash left in the name would
        // split it into a path.
        EXPECT_FALSE(fileNameComponent(c.text).contains(u'/'));
    }
}

}  // namespace
}  // namespace velmoran::platform
