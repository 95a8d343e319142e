// A calendar root folder in a temporary directory, written the way sync tools write it, and
// the standard set of calendars and events the store tests read.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmoran::testsupport {

class CalendarFolderFixture {
public:
    CalendarFolderFixture() : root_(dir_.path() + QStringLiteral("/calendars")) {}
    // In a temporary directory made from `templatePath` (see QTemporaryDir).
    explicit CalendarFolderFixture(const QString& templatePath)
        : dir_(templatePath), root_(dir_.path() + QStringLiteral("/calendars")) {}

    bool isValid() const { return dir_.isValid(); }
    // A folder that does not exist yet.
    const QString& root() const { return root_; }
    QString path(const QString& relative) const { return root_ + u'/' + relative; }
    QString scratch() const { return dir_.path(); }

    void source(const QString& id, const QString& title, const QStringList& addresses) const {
        QDir().mkpath(path(id));
        write(id + QStringLiteral("/displayname"), title.toUtf8());
        write(id + QStringLiteral("/addresses"), addresses.join(u'\n').toUtf8() + '\n');
    }

    // `id` is "<source>/<calendar>"; an empty colour writes no colour file.
    void calendar(const QString& id, const QString& title, const QString& color = QString(),
                  bool readOnly = false) const {
        QDir().mkpath(path(id));
        write(id + QStringLiteral("/displayname"), title.toUtf8());
        if (!color.isEmpty()) write(id + QStringLiteral("/color"), color.toUtf8());
        if (readOnly) write(id + QStringLiteral("/readonly"), QByteArray());
    }

    // Writes "<itemID>.ics" with lines given as "\n"-separated text, sent with CRLF.
    void item(const QString& itemID, const QByteArray& lines) const {
        write(itemID + QStringLiteral(".ics"), crlf(lines));
    }
    // The lines wrapped in a VCALENDAR.
    void event(const QString& itemID, const QByteArray& lines) const {
        item(itemID,
             "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + lines + "END:VCALENDAR\n");
    }

    void write(const QString& relative, const QByteArray& bytes) const {
        QSaveFile file(path(relative));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    }

    // The bytes of a file, or none when it cannot be read.
    static QByteArray bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray crlf(QByteArray lines) {
        lines.replace("\r\n", "\n");
        lines.replace("\n", "\r\n");
        return lines;
    }

    // Two sources, three calendars and the events the store tests read (calendar zone
    // Asia/Seoul, March 2025):
    //   personal/home      "집"     #FF8800   daily stand-up series, a three-day trip,
    //                                          an invitation from someone else, a broken file
    //   personal/holidays  "공휴일"  no colour, read-only
    //   work/team          "팀"     #3366CC   a "last Friday" retro, planning the user
    //                                          organises, a weekly Berlin call across DST
    void writeStandard() const {
        source(QStringLiteral("personal"), QStringLiteral("개인"),
               {QStringLiteral("me@example.com")});
        source(QStringLiteral("work"), QStringLiteral("회사"),
               {QStringLiteral("mailto:Me.Work@Example.com")});
        calendar(QStringLiteral("personal/home"), QStringLiteral("집"), QStringLiteral("#FF8800"));
        calendar(QStringLiteral("personal/holidays"), QStringLiteral("공휴일"), QString(), true);
        calendar(QStringLiteral("work/team"), QStringLiteral("팀"), QStringLiteral("#3366CC"));
        write(QStringLiteral("default-calendar"), "work/team\n");

        // 09:00-09:30 Seoul for 10 days from 3 March; 5 March cancelled; 6 March moved to
        // 14:00.
        event(QStringLiteral("personal/home/standup"),
              "BEGIN:VEVENT\nUID:standup\nDTSTAMP:20250101T000000Z\n"
              "DTSTART;TZID=Asia/Seoul:20250303T090000\nDTEND;TZID=Asia/Seoul:20250303T093000\n"
              "RRULE:FREQ=DAILY;COUNT=10\nEXDATE;TZID=Asia/Seoul:20250305T090000\n"
              "SUMMARY:스탠드업\nEND:VEVENT\n"
              "BEGIN:VEVENT\nUID:standup\nDTSTAMP:20250101T000000Z\n"
              "RECURRENCE-ID;TZID=Asia/Seoul:20250306T090000\n"
              "DTSTART;TZID=Asia/Seoul:20250306T140000\nDTEND;TZID=Asia/Seoul:20250306T143000\n"
              "SUMMARY:옮긴 스탠드업\nEND:VEVENT\n");
        // 10 to 12 March, all day.
        event(QStringLiteral("personal/home/trip"),
              "BEGIN:VEVENT\nUID:trip\nDTSTAMP:20250101T000000Z\n"
              "DTSTART;VALUE=DATE:20250310\nDTEND;VALUE=DATE:20250313\nSUMMARY:제주 여행\n"
              "TRANSP:TRANSPARENT\nEND:VEVENT\n");
        // Someone else organises; the user has not answered.
        event(QStringLiteral("personal/home/invite"),
              "BEGIN:VEVENT\nUID:invite\nDTSTAMP:20250101T000000Z\n"
              "DTSTART:20250320T010000Z\nDTEND:20250320T020000Z\nSUMMARY:분기 리뷰\n"
              "LOCATION:본사 3층\nGEO:37.5;127.0\nURL:https://example.com/review\n"
              "DESCRIPTION:자료 준비\\n두 장\nSTATUS:TENTATIVE\n"
              "ORGANIZER;CN=Boss:mailto:boss@example.com\n"
              "ATTENDEE;CN=Boss;PARTSTAT=ACCEPTED:mailto:boss@example.com\n"
              "ATTENDEE;PARTSTAT=NEEDS-ACTION:mailto:ME@example.com\n"
              "ATTENDEE;CN=Park;PARTSTAT=COMPLETED:mailto:park@example.com\n"
              "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT15M\nEND:VALARM\n"
              "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;VALUE=DATE-TIME:20250319T230000Z\n"
              "END:VALARM\nEND:VEVENT\n");
        event(QStringLiteral("personal/home/broken"),
              "BEGIN:VEVENT\nUID:broken\nDTSTART:2025-03-20 10:00\nSUMMARY:x\nEND:VEVENT\n");
        // Last Friday of every month, 17:00-18:00 Seoul.
        event(QStringLiteral("work/team/retro"),
              "BEGIN:VEVENT\nUID:retro\nDTSTAMP:20250101T000000Z\n"
              "DTSTART;TZID=Asia/Seoul:20250131T170000\nDTEND;TZID=Asia/Seoul:20250131T180000\n"
              "RRULE:FREQ=MONTHLY;BYDAY=-1FR\nSUMMARY:회고\nEND:VEVENT\n");
        // The user organises (and is listed as an attendee too).
        event(QStringLiteral("work/team/planning"),
              "BEGIN:VEVENT\nUID:planning\nDTSTAMP:20250101T000000Z\n"
              "DTSTART;TZID=Asia/Seoul:20250312T100000\nDTEND;TZID=Asia/Seoul:20250312T113000\n"
              "SUMMARY:기획 회의\nORGANIZER;CN=나:MAILTO:me.work@example.com\n"
              "ATTENDEE;CN=나;PARTSTAT=ACCEPTED:mailto:me.work@example.com\n"
              "ATTENDEE;CN=Kim;PARTSTAT=DECLINED:mailto:kim@example.com\n"
              "ATTENDEE;PARTSTAT=TENTATIVE:mailto:lee@example.com\nEND:VEVENT\n");
        // Mondays 09:00 Berlin, three times: 24 March (CET) and 31 March, 7 April (CEST).
        event(QStringLiteral("work/team/berlin"),
              "BEGIN:VEVENT\nUID:berlin\nDTSTAMP:20250101T000000Z\n"
              "DTSTART;TZID=Europe/Berlin:20250324T090000\n"
              "DTEND;TZID=Europe/Berlin:20250324T100000\n"
              "RRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Berlin call\nEND:VEVENT\n");
    }

    // Rewrites the file at `relative` in place through a second name outside the root, which
    // no change notice of the root tells of, and returns whether it could. Its times move on,
    // so that a full check finds the change.
    bool rewriteUnannounced(const QString& relative, const QByteArray& bytes) const {
        const QByteArray other = QFile::encodeName(scratch() + QStringLiteral("/unannounced"));
        ::unlink(other.constData());
        if (::link(QFile::encodeName(path(relative)).constData(), other.constData()) != 0)
            return false;
        const int fd = ::open(other.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        const timespec later[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
        const bool stamped = ::futimens(fd, later) == 0;
        ::close(fd);
        ::unlink(other.constData());
        return written && stamped;
    }

    // Makes and removes hidden files in the folder at `relative`, which no reader takes for
    // events, until the kernel's change queue of a watch on it must have overflowed (three
    // changes a file, half again the queue's size). False when the size is not known.
    bool overflowChangeQueue(const QString& relative) const {
        QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
        if (!limit.open(QIODevice::ReadOnly)) return false;
        const int queued = limit.readAll().trimmed().toInt();
        if (queued <= 0 || queued > 1 << 20) return false;
        const QByteArray folder = QFile::encodeName(path(relative));
        for (int i = 0; i < queued / 2; ++i) {
            const QByteArray name = folder + "/.flood-" + QByteArray::number(i % 64);
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            if (fd < 0) return false;
            ::close(fd);
            ::unlink(name.constData());
        }
        return true;
    }

private:
    QTemporaryDir dir_;
    QString root_;
};

}  // namespace velmoran::testsupport
