/*
 * Checks UserDefaults against the JSON file that backs each domain, from both sides: values set
 * through the store are read back from the raw file, and files written by hand are read through
 * the store. The tests work in the configuration folder that the fixture's ScopedConfigHome
 * provides. They cover file naming, the kinds of values, permissions, damaged files and the
 * removal of a domain.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <utility>

#include "ScopedConfigHome.h"
#include "defaults/UserDefaults.h"

namespace velmoran::platform {
namespace {

using testsupport::ScopedConfigHome;

// Reads the file without going through UserDefaults, so that a value held only in memory cannot
// pass for a written one. A file that is missing or is no JSON object gives an empty object.
QJsonObject fileContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Returns void because the ASSERT macros need that. A failure here ends this helper only, not the
// test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own home, and
// SetUp stops the test before its body when that home is not valid.
class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    ScopedConfigHome home;
};

TEST_F(UserDefaultsTest, DomainIsOneJsonFileInTheConfigurationFolder) {
    const UserDefaults store(QStringLiteral("org.velmoran.Velmoran.ui"));
    EXPECT_EQ(store.filePath(), home.filePath(QStringLiteral("org.velmoran.Velmoran.ui.json")));
    // A name from outside cannot leave the folder.
    EXPECT_EQ(UserDefaults::filePath(QStringLiteral("x/../../etc/y")),
              home.filePath(QStringLiteral("x%2F..%2F..%2Fetc%2Fy.json")));
}

TEST_F(UserDefaultsTest, WritesReachTheFileWithTheirKinds) {
    UserDefaults store(QStringLiteral("domain"));
    // Constructing a store does not create its file; the first write does.
    EXPECT_FALSE(QFile::exists(store.filePath()));
    store.setBoolean("flag", false);
    store.setInteger("count", 60);
    store.setString("text", QStringLiteral("달력"));
    store.setStringArray("list", {QStringLiteral("a"), QStringLiteral("b")});
    store.setDictionary("map", {{QStringLiteral("e1"), QStringLiteral("1:15")}});

    // No flush or sync call comes between the setters and this read: each value must be in the
    // file once its setter has returned, even a stored false.
    const QJsonObject json = fileContents(store.filePath());
    EXPECT_EQ(json.value(QLatin1String("flag")), QJsonValue(false));
    EXPECT_EQ(json.value(QLatin1String("count")), QJsonValue(60));
    EXPECT_EQ(json.value(QLatin1String("text")), QJsonValue(QStringLiteral("달력")));
    EXPECT_EQ(json.value(QLatin1String("list")).toVariant(), QVariantList({"a", "b"}));
    EXPECT_EQ(json.value(QLatin1String("map")).toObject().value(QLatin1String("e1")),
              QJsonValue(QStringLiteral("1:15")));

    store.remove("text");
    // The key must be gone from the file as well as from the store's own view.
    EXPECT_FALSE(fileContents(store.filePath()).contains(QLatin1String("text")));
    EXPECT_FALSE(store.object("text").has_value());
}

// A file written by an earlier run: every reader gives the value only for its own kind.
TEST_F(UserDefaultsTest, TheFileIsCreatedReadableByTheUserAlone) {
    UserDefaults store(QStringLiteral("private"));
    store.setString("name", QStringLiteral("값"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(store.filePath()).constData(), &info), 0);
    // The mask keeps only the permission bits, since st_mode also holds the file type. 0600 is
    // reading and writing for the owner and nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "made by the first write";
    store.setInteger("count", 2);
    ASSERT_EQ(stat(QFile::encodeName(store.filePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "kept by a later write";
    EXPECT_EQ(store.string("name"), QStringLiteral("값"));
}

// A file found open to others (an older version's) is the user's alone after the next write,
// whichever it is, with what it held.
TEST_F(UserDefaultsTest, AFileFoundOpenToOthersIsMadePrivateByTheNextWrite) {
    // Setting and removing are tried separately, because each must tighten the permissions by
    // itself.
    const std::pair<const char*, std::function<void(UserDefaults&)>> writes[] = {
        {"set", [](UserDefaults& store) { store.setInteger("count", 2); }},
        {"remove", [](UserDefaults& store) { store.remove("gone"); }},
    };
    for (const auto& [what, write] : writes) {
        // Each write gets a domain of its own, so the file made private by the first cannot hide a
        // failure of the second.
        const QString domain = QStringLiteral("open-") + QLatin1String(what);
        const QString path = UserDefaults::filePath(domain);
        writeFile(path, R"({"name": "값", "gone": 1})");
        // Set explicitly, because the mode of a newly made file depends on the process's umask.
        // The store is constructed afterwards and so finds the file already open to others.
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);
        UserDefaults store(domain);
        write(store);
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << what;
        // The name was in the file before and is touched by neither write, so it shows that the
        // old contents are carried over.
        EXPECT_EQ(store.string("name"), QStringLiteral("값")) << what;
    }
}

TEST_F(UserDefaultsTest, ReadersTellTheKindsOfAFileApart) {
    // The values are chosen to tempt a conversion, such as a number given as text, a whole number
    // written as 30.0, and a list and a map of mixed kinds.
    writeFile(UserDefaults::filePath(QStringLiteral("d")), R"({
        "bool": true, "int": 180, "wholeDouble": 30.0, "fraction": 30.5, "negative": -30,
        "text": "60", "list": ["b", "a"], "mixedList": ["a", 1], "map": {"k": "v", "n": 2},
        "null": null
    })");
    const UserDefaults store(QStringLiteral("d"));

    EXPECT_EQ(store.boolean("bool"), true);
    EXPECT_EQ(store.boolean("int"), std::nullopt);
    EXPECT_EQ(store.boolean("text"), std::nullopt);

    EXPECT_EQ(store.integer("int"), 180);
    // JSON has one number type, so what counts is the value: 30.0 is a whole number and reads as
    // 30, while 30.5 is refused instead of rounded.
    EXPECT_EQ(store.integer("wholeDouble"), 30);
    EXPECT_EQ(store.integer("negative"), -30);
    EXPECT_EQ(store.integer("fraction"), std::nullopt);
    EXPECT_EQ(store.integer("text"), std::nullopt);
    // QVariant would turn true into 1 and the text "60" into 60; the reader must do neither.
    EXPECT_EQ(store.integer("bool"), std::nullopt);

    EXPECT_EQ(store.string("text"), QStringLiteral("60"));
    EXPECT_EQ(store.string("int"), std::nullopt);

    EXPECT_EQ(store.stringArray("list"), QStringList({"b", "a"}));
    // One element that is no string refuses the whole list; the strings in it are not handed out
    // alone.
    EXPECT_EQ(store.stringArray("mixedList"), std::nullopt);
    EXPECT_EQ(store.stringArray("text"), std::nullopt);

    // A dictionary, unlike a string array, may mix kinds: the map also holds the number n and is
    // still given.
    const std::optional<QVariantMap> map = store.dictionary("map");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->value(QStringLiteral("k")), QVariant(QStringLiteral("v")));
    EXPECT_EQ(store.dictionary("list"), std::nullopt);

    // Presence counts any value, a stored false included; null and missing keys are absent.
    EXPECT_TRUE(store.object("mixedList").has_value());
    EXPECT_FALSE(store.object("null").has_value());
    EXPECT_FALSE(store.object("missing").has_value());
}

TEST_F(UserDefaultsTest, UnreadableFileReadsEmptyAndTheNextWriteReplacesIt) {
    const QString path = UserDefaults::filePath(QStringLiteral("broken"));
    writeFile(path, "{ not json");
    UserDefaults store(QStringLiteral("broken"));
    EXPECT_FALSE(store.object("anything").has_value());
    store.setBoolean("flag", true);
    // The whole object is compared, so the file must again be valid JSON and hold the new key and
    // nothing else.
    EXPECT_EQ(fileContents(path), QJsonObject({{QStringLiteral("flag"), true}}));
}

TEST_F(UserDefaultsTest, RemovingADomainDeletesOnlyItsFile) {
    {
        // One domain name is the beginning of the other, so a removal that matched by prefix would
        // show. The block ends both stores before the file is deleted.
        UserDefaults suite(QStringLiteral("app.ui"));
        suite.setInteger("n", 1);
        UserDefaults standard(QStringLiteral("app"));
        standard.setInteger("n", 2);
    }
    EXPECT_TRUE(UserDefaults::removeDomain(QStringLiteral("app.ui")));
    EXPECT_FALSE(QFile::exists(UserDefaults::filePath(QStringLiteral("app.ui"))));
    EXPECT_TRUE(UserDefaults::removeDomain(QStringLiteral("app.ui")));  // nothing left: fine

    // New stores are made here, so the answers come from what is on disk and not from what an
    // earlier store remembered.
    EXPECT_FALSE(UserDefaults(QStringLiteral("app.ui")).object("n").has_value());
    EXPECT_EQ(UserDefaults(QStringLiteral("app")).integer("n"), 2);
}

}  // namespace
}  // namespace velmoran::platform
