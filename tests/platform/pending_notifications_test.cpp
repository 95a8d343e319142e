/*
 * Checks the file that keeps notifications between runs, using a temporary folder for each test
 * that touches the disk. Some tests save through PendingNotificationFile and read back, while
 * others write raw JSON by hand to see what load makes of damaged or foreign content. Loading is
 * forgiving entry by entry: an entry without a usable identifier or time is skipped, and one with
 * a bad server id stays without that id.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "notifications/PendingNotifications.h"

namespace velmoran::platform {
namespace {

TEST(PendingNotificationFile, KeepsEntriesAcrossReads) {
    QTemporaryDir dir;
    // The folders state/app do not exist yet, so save has to make them before it can write the
    // file.
    const PendingNotificationFile file(dir.filePath("state/app/pending.json"));
    EXPECT_TRUE(file.load().empty()) << "no file yet";
    // The two entries differ in what is optional: the first has user data and no server id, the
    // second an id and a text after it. The comparison below covers both forms.
    const std::vector<PendingNotification> entries = {
        {"a", 1'780'000'000, "제목", "본문", QJsonObject{{"k", 1.5}}, std::nullopt, {}},
        {"b", 1'780'000'060, "", "", QJsonObject{}, 7u, "4f2a/:1.12"},
    };
    ASSERT_TRUE(file.save(entries));
    EXPECT_EQ(file.load(), entries);
}

TEST(PendingNotificationFile, IsCreatedReadableByTheUserAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state/app/pending.json");
    const PendingNotificationFile file(path);
    const auto mode = [&] {
        struct stat info {};
        // The mask drops the file type bits. A failed stat gives 0, which matches no expected
        // mode, so a missing file fails the check.
        return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    ASSERT_TRUE(
        file.save({{"a", 1'780'000'000, "치과 예약", "", QJsonObject{}, std::nullopt, {}}}));
    EXPECT_EQ(mode(), 0600u) << "made by the first save";
    ASSERT_TRUE(file.save({}));
    EXPECT_EQ(mode(), 0600u) << "kept by a later save";
}

TEST(PendingNotificationFile, LeavesOutWhatItCannotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pending.json");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // Each entry after the first breaks one rule, and the rest of the list must survive it.
    // -9.3e18 lies just below the smallest signed 64-bit number, about -9.22e18, and the text "10"
    // is not converted to a number.
    raw.write(R"([{"identifier": "ok", "fireSeconds": 10},
                  {"identifier": "fraction", "fireSeconds": 10.5},
                  {"identifier": "far", "fireSeconds": 1e300},
                  {"identifier": "far back", "fireSeconds": -9.3e18},
                  {"identifier": "past the year 9999", "fireSeconds": 253402300800},
                  {"identifier": "not a number", "fireSeconds": "10"},
                  {"identifier": 3, "fireSeconds": 10},
                  {"fireSeconds": 10}, "text"])");
    raw.close();
    const std::vector<PendingNotification> loaded = PendingNotificationFile(path).load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].identifier, QStringLiteral("ok"));

    ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Valid JSON whose top level is not an array loads as an empty list.
    raw.write("{\"not\": \"a list\"}");
    raw.close();
    EXPECT_TRUE(PendingNotificationFile(path).load().empty());
}

// A server id is a whole number of 32 bits; any other is left out of its entry, which then
// counts as waiting, and told, never wrapped onto another notification's id.
TEST(PendingNotificationFile, LeavesOutAServerIdOutOfRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pending.json");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // 4294967295 is the largest 32-bit value and is kept. Cut to 32 bits, 4294967301 would become
    // 5 and -1 would become 4294967295, the id of the first entry.
    raw.write(R"([{"identifier": "largest", "fireSeconds": 10, "shownId": 4294967295},
                  {"identifier": "zero", "fireSeconds": 10, "shownId": 0},
                  {"identifier": "none", "fireSeconds": 10},
                  {"identifier": "past 32 bits", "fireSeconds": 10, "shownId": 4294967301},
                  {"identifier": "negative", "fireSeconds": 10, "shownId": -1},
                  {"identifier": "fraction", "fireSeconds": 10, "shownId": 7.5},
                  {"identifier": "far", "fireSeconds": 10, "shownId": 1e300},
                  {"identifier": "text", "fireSeconds": 10, "shownId": "7"}])");
    raw.close();
    QStringList dropped;
    const std::vector<PendingNotification> loaded = PendingNotificationFile(path).load(
        [&](const QString& identifier) { dropped.append(identifier); });
    ASSERT_EQ(loaded.size(), 8u) << "every entry stays";
    EXPECT_EQ(loaded[0].shownId, std::optional<quint32>(4294967295u));
    EXPECT_EQ(loaded[1].shownId, std::optional<quint32>(0u));
    for (std::size_t i = 2; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].shownId, std::nullopt) << loaded[i].identifier.toStdString();
    }
    // The callback hears the identifiers in file order. "none" is absent because it had no id to
    // drop.
    EXPECT_EQ(dropped, (QStringList{"past 32 bits", "negative", "fraction", "far", "text"}));
}

TEST(PendingNotificationFile, LivesInTheStateFolder) {
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state-home");
    EXPECT_EQ(PendingNotificationFile::defaultPath("org.velmoran.Velmoran"),
              QStringLiteral("/tmp/state-home/org.velmoran.Velmoran/pending-notifications.json"));
    qputenv("XDG_STATE_HOME", previous);
}

}  // namespace
}  // namespace velmoran::platform
