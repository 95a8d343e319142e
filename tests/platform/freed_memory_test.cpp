#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "systemevents/FreedMemory.h"

namespace velmoran::platform {
namespace {

// Resident kilobytes of the read-only, executable mappings of `file`, by whichever path it was
// loaded.
qint64 residentCodeKilobytes(const QString& file) {
    const QString wanted = QFileInfo(file).canonicalFilePath();
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return -1;
    qint64 total = 0;
    bool inCode = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && fields[1].size() == 4) {
            inCode = fields[1] == "r-xp" && fields.size() >= 6 &&
                     QFileInfo(QString::fromUtf8(fields[5])).canonicalFilePath() == wanted;
        } else if (inCode && fields.size() >= 2 && fields[0] == "Rss:") {
            total += fields[1].toLongLong();
        }
    }
    return total;
}

// Data the loader relocates at start and then makes read-only: dropped, it would come back from
// the file unrelocated.
const char* const relocatedWords[] = {"하나", "둘", "셋"};
int writtenAtRunTime = 0;

TEST(CodePages, GoBackToTheSystemAndComeBackOnTheNextCall) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &info), 0);
    const QString core = QString::fromUtf8(info.dli_fname);
    // Code of the library that has run, so some of it is resident.
    const QString joined = QStringList{QStringLiteral("a"), QStringLiteral("b")}.join(u',');
    ASSERT_EQ(joined, QStringLiteral("a,b"));
    writtenAtRunTime = 42;
    const qint64 before = residentCodeKilobytes(core);
    ASSERT_GT(before, 0) << core.toStdString() << " holds no resident code";

    returnCodePages();

    EXPECT_LT(residentCodeKilobytes(core), before) << "the library's code pages stayed";
    // What runs next reads the same code and data back.
    EXPECT_STREQ(qVersion(), QT_VERSION_STR);
    EXPECT_EQ(QString::number(1234.5, 'f', 1), QStringLiteral("1234.5"));
    EXPECT_EQ(QStringList({QStringLiteral("x"), QStringLiteral("y")}).join(u'-'),
              QStringLiteral("x-y"));
    EXPECT_STREQ(relocatedWords[1], "둘");
    EXPECT_EQ(writtenAtRunTime, 42);
}

}  // namespace
}  // namespace velmoran::platform
