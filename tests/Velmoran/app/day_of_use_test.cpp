// A day of use of the whole program, as a new user would live it: on a desktop of its own
// (DayOfUseRig), with a calendar root of two accounts written relative to today, the guide of
// the first launch, lines typed in Korean, a search, a free-time question, a move by drag, a
// quick add in the month grid whose card is then saved and deleted with a click each, one
// dragged out in the week grid, a move in the week grid, the calendar button with no calendar
// program, and Ctrl+Q. Each step waits for what it should leave behind (a log line, a file), takes
// a picture into the build folder's day-of-use, and prints its time; the run fails on a QML
// warning, a binding loop, a crash or an exit code other than 0, and prints the memory held.
#include <gtest/gtest.h>

#include <QDate>
#include <QDirIterator>
#include <QImage>
#include <QPoint>
#include <QSet>
#include <QTimeZone>
#include <cmath>
#include <cstdio>
#include <optional>

#include "CalendarFolderFixture.h"
#include "DayOfUseRig.h"

namespace velmoran {
namespace {

using testsupport::DayOfUseRig;
using testsupport::LoggedFrame;

// The month grid inside the panel, as the panel lays it out: the cells below the header, the
// input line, the first-run line's room (the whole day is the first visit) and the weekday
// row, between the panel's side insets, above the footer.
constexpr int firstRunRoom = 30;
constexpr int gridLeft = 16;
constexpr int gridTop = 137 + firstRunRoom;
constexpr int gridWidth = 608;
constexpr int gridHeight = 506 - firstRunRoom;
// An event's first row in a day cell, below the day's number.
constexpr int firstRowOffset = 34;
// Far enough below a day's number to miss its rows: where a double click finds the day empty.
constexpr int emptyRowOffset = 56;
// The header's month/week tabs.
const QPoint monthTab{561, 32};
const QPoint weekTab{602, 32};
// The week card in the panel: the month's content slot, with the weekday row's 18 and its
// spacing of 10 added to the grid's height. Its timeline starts below the 34-pt day header,
// the all-day row of one band (26) and their dividers and spacer, 70 in all; the 12-hour
// clock of a Korean desktop gives the 52-pt hour gutter.
constexpr int weekCardTop = gridTop - 28;
constexpr int weekCardHeight = gridHeight + 28;
constexpr int weekTimelineTop = 70;
constexpr int weekGutter = 52;
constexpr double weekColumnWidth = (gridWidth - 2 - weekGutter - 7) / 7.0;
// The timeline's content: 36 points an hour below an inset of 8, 880 in all; wheeled to its
// end, its viewport shows the last points of it.
constexpr int weekContentHeight = 880;
constexpr int weekEndTop = weekContentHeight - (weekCardHeight - weekTimelineTop);
// The gear of the panel's footer; the dark choice of the settings' appearance.
const QPoint settingsButton{596, 668};
// The footer's button that opens the calendar program at the shown day.
const QPoint footerCalendarButton{564, 668};
const QPoint darkChoice{513, 244};
const QPoint calendarsSection{62, 127};
// The check box of 팀 on the calendars page scrolled to its end.
const QPoint teamCalendarBox{240, 450};
// The panel's open line, its frame captured.
const QString openLine = QStringLiteral("open frame=(\\{\\{[^}]*\\}, \\{[^}]*\\}\\})");

QByteArray icsTime(const QDate& day, int hour) {
    return day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + 'T' +
           QByteArray::number(hour).rightJustified(2, '0') + "0000";
}

class DayOfUse : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rig.prepare(QStringLiteral(VELMORAN_DAY_OF_USE_DIR))) GTEST_SKIP();
        writeCalendars();
        QProcessEnvironment& environment = rig.environment();
        environment.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Seoul"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("ko_KR.UTF-8"));
        environment.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_TIME"));
        environment.insert(QStringLiteral("VELMORAN_CALENDAR_ROOT"), calendars.root());
        // A new user has no calendar folder until the guide asks for access.
        ASSERT_TRUE(QDir().rename(calendars.root(), laterRoot));
        blank = rig.grab();
        clock.start();
    }

    // The app's log beside the pictures, for reading them with what the app said.
    void TearDown() override {
        QFile file(QStringLiteral(VELMORAN_DAY_OF_USE_DIR "/app.log"));
        if (file.open(QIODevice::WriteOnly)) file.write(rig.log().toUtf8());
    }

    // Two accounts: 개인 with the default calendar 집 and a read-only 공휴일 holding today's
    // holiday, 회사 with 팀 holding a weekly meeting on today's weekday. Tomorrow is taken from
    // 17:00 to 18:00, so that its afternoon leaves three free hours once 15:00 is booked.
    void writeCalendars() {
        calendars.source(QStringLiteral("personal"), QStringLiteral("개인"),
                         {QStringLiteral("me@example.com")});
        calendars.source(QStringLiteral("work"), QStringLiteral("회사"),
                         {QStringLiteral("me@work.example.com")});
        calendars.calendar(QStringLiteral("personal/home"), QStringLiteral("집"),
                           QStringLiteral("#FF8800"));
        calendars.calendar(QStringLiteral("personal/holidays"), QStringLiteral("공휴일"),
                           QStringLiteral("#CC3333"), true);
        calendars.calendar(QStringLiteral("work/team"), QStringLiteral("팀"),
                           QStringLiteral("#3366CC"));
        calendars.write(QStringLiteral("default-calendar"), "personal/home\n");
        calendars.event(QStringLiteral("personal/holidays/holiday"),
                        "BEGIN:VEVENT\nUID:holiday\nDTSTAMP:20250101T000000Z\nDTSTART;VALUE=DATE:" +
                            today.toString(QStringLiteral("yyyyMMdd")).toLatin1() +
                            "\nDTEND;VALUE=DATE:" +
                            today.addDays(1).toString(QStringLiteral("yyyyMMdd")).toLatin1() +
                            "\nSUMMARY:창립기념일\nEND:VEVENT\n");
        calendars.event(QStringLiteral("work/team/weekly"),
                        "BEGIN:VEVENT\nUID:weekly\nDTSTAMP:20250101T000000Z\n"
                        "DTSTART;TZID=Asia/Seoul:" +
                            icsTime(today.addDays(-21), 10) +
                            "\nDTEND;TZID=Asia/Seoul:" + icsTime(today.addDays(-21), 11) +
                            "\nRRULE:FREQ=WEEKLY\nSUMMARY:주간 회의\nEND:VEVENT\n");
        calendars.event(QStringLiteral("personal/home/gym"),
                        "BEGIN:VEVENT\nUID:gym\nDTSTAMP:20250101T000000Z\n"
                        "DTSTART;TZID=Asia/Seoul:" +
                            icsTime(tomorrow, 17) + "\nDTEND;TZID=Asia/Seoul:" +
                            icsTime(tomorrow, 18) + "\nSUMMARY:운동\nEND:VEVENT\n");
    }

    // Ends a step: its picture and its time.
    void done(const char* picture) {
        ASSERT_TRUE(rig.screenshot(QString::fromLatin1(picture)));
        std::printf("%-28s %6lld ms\n", picture, static_cast<long long>(clock.restart()));
        std::fflush(stdout);
    }
    // Types a line as a keyboard would: each letter it has no key for is given a free key
    // code first, so that xdotool finds it on the keyboard and does not swap key maps while
    // the app reads them.
    bool type(const QString& line) {
        QSet<uint> letters;
        for (const char32_t letter : line.toUcs4()) {
            if (letter > 0x7F) letters.insert(letter);
        }
        if (!mapLetters(letters)) return false;
        return rig.xdo(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), line});
    }
    bool mapLetters(const QSet<uint>& letters) {
        QProcess keymap;
        // The key codes free at the start, taken again for each line.
        if (freeKeycodes.isEmpty()) {
            keymap.start(QStringLiteral("xmodmap"),
                         {QStringLiteral("-display"), rig.display(), QStringLiteral("-pke")});
            keymap.waitForFinished(DayOfUseRig::waitMilliseconds);
            for (const QString& line : QString::fromLatin1(keymap.readAll()).split(u'\n')) {
                const QStringList parts = line.simplified().split(u' ');
                if (parts.size() == 3 && parts[2] == u'=') freeKeycodes << parts[1];
            }
        }
        if (freeKeycodes.size() < letters.size()) {
            ADD_FAILURE() << "too few free key codes for " << letters.size() << " letters";
            return false;
        }
        QStringList expressions;
        int next = 0;
        for (const uint letter : letters) {
            const QString keysym = QStringLiteral("U%1").arg(letter, 4, 16, QLatin1Char('0'));
            expressions << QStringLiteral("-e")
                        << QStringLiteral("keycode %1 = %2 %2").arg(freeKeycodes[next++], keysym);
        }
        keymap.start(QStringLiteral("xmodmap"),
                     QStringList{QStringLiteral("-display"), rig.display()} + expressions);
        return keymap.waitForFinished(DayOfUseRig::waitMilliseconds) && keymap.exitCode() == 0;
    }
    bool key(const QString& keys) { return rig.xdo({QStringLiteral("key"), keys}); }

    // The schedule has applied the reload a saved change sets off: its "loaded" line, not the
    // trace line that only starts the load.
    bool reloaded(qsizetype from) {
        return rig.waitForLine(QStringLiteral("loaded range=.* reason=storeChanged"), from)
            .hasMatch();
    }

    // The event files of a calendar folder.
    QStringList eventFiles(const QString& calendar) const {
        QStringList files;
        QDirIterator it(calendars.path(calendar), {QStringLiteral("*.ics")}, QDir::Files);
        while (it.hasNext()) files << it.next();
        files.sort();
        return files;
    }
    // The one file of `after` that `before` does not have, or none.
    static QString added(const QStringList& before, const QStringList& after) {
        QStringList fresh;
        for (const QString& file : after) {
            if (!before.contains(file)) fresh << file;
        }
        return fresh.size() == 1 ? fresh.front() : QString();
    }

    // The top middle of a day's cell in the panel's month grid, or none when the shown month
    // does not hold the day.
    std::optional<QPoint> dayCell(const QDate& day) const {
        const QDate first(today.year(), today.month(), 1);
        // Qt counts Monday as 1; the Korean week starts on Sunday.
        const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7));
        const int index = static_cast<int>(gridStart.daysTo(day));
        const int weeks = static_cast<int>(gridStart.daysTo(first) + first.daysInMonth() + 6) / 7;
        if (index < 0 || index >= weeks * 7) return std::nullopt;
        const double cellWidth = gridWidth / 7.0;
        const double cellHeight = gridHeight / double(weeks);
        return QPoint(panel.x + gridLeft + static_cast<int>(cellWidth * (index % 7 + 0.5)),
                      panel.y + gridTop + static_cast<int>(cellHeight * (index / 7)));
    }

    // A day of the shown month with nothing on it: not on the weekly meeting's weekday, not
    // tomorrow (the gym) nor the dentist's day.
    QDate emptyDay() const {
        for (const int offset : {3, 4, 5, 6, -2, -3, -4, -5, -6}) {
            const QDate day = today.addDays(offset);
            if (day.month() == today.month() && day != tomorrow && day != dentistDay) return day;
        }
        return {};
    }
    // The Sunday that starts a day's week, as the Korean calendar counts weeks.
    static QDate weekStart(const QDate& day) { return day.addDays(-(day.dayOfWeek() % 7)); }
    // A day of the shown week whose evening is free: not the dentist's, not the gym's, not the
    // day the month's quick add filled.
    QDate freeWeekDay() const {
        const QDate first = shownWeek;
        for (int index = 0; index < 7; ++index) {
            const QDate day = first.addDays(index);
            if (day != dentistDay && day != tomorrow && day != emptyDay()) return day;
        }
        return first;
    }
    // The middle of a week column at a minute of the day, the timeline wheeled to its end.
    QPoint weekPoint(int column, int minute) const {
        const double x =
            gridLeft + 1 + weekGutter + 1 + column * (weekColumnWidth + 1) + weekColumnWidth / 2;
        const double contentY = minute * 36 / 60.0 + 8;
        return QPoint(panel.x + static_cast<int>(x),
                      panel.y + weekCardTop + weekTimelineTop +
                          static_cast<int>(std::lround(contentY - weekEndTop)));
    }
    QDateTime seoulNow() const { return QDateTime::currentDateTimeUtc().toTimeZone(seoul); }
    // The quick-add form's default start for a form read at `now`: the next quarter hour,
    // 23:45 at the latest, in minutes of the day.
    static int defaultStartMinute(const QDateTime& now) {
        const QTime time = now.time();
        const int minute = time.hour() * 60 + time.minute() + (time.second() > 0 ? 1 : 0);
        return std::min((minute + 14) / 15 * 15, 23 * 60 + 45);
    }
    static std::string iso(const std::optional<QDateTime>& time) {
        return time ? time->toString(Qt::ISODate).toStdString() : std::string("none");
    }
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A file's "NAME;TZID=Asia/Seoul:" time, or none.
    std::optional<QDateTime> fileTime(const QString& path, const char* name) const {
        const QRegularExpression line(
            QStringLiteral("^%1;TZID=Asia/Seoul:(\\d{8}T\\d{6})\\r?$").arg(QLatin1String(name)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(readAll(path)));
        if (!match.hasMatch()) return std::nullopt;
        const QDateTime wall =
            QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd'T'HHmmss"));
        return QDateTime(wall.date(), wall.time(), seoul);
    }

    // First launch with no calendar folder yet: the guide, Return through its steps; its
    // calendar step's Return grants access (making the folder), which a sync tool then fills;
    // "Velmoran 열기" opens the panel.
    void guide() {
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("onboarding open via=firstRun"), 0).hasMatch());
        QByteArray screen = rig.waitForRedraw(blank);
        done("01-guide");
        for (int step = 0; step < 3; ++step) {
            ASSERT_TRUE(key(QStringLiteral("Return")));
            screen = rig.waitForRedraw(screen);
        }
        qsizetype from = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("Return")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("onboarding permission result=fullAccess"), from)
                        .hasMatch());
        ASSERT_TRUE(fillCalendarRoot());
        ASSERT_TRUE(
            rig.waitForLine(QStringLiteral("loaded range=\\S+ events=\\d+ calendars=3"), from)
                .hasMatch());
        rig.waitForRedraw(screen);
        done("02-guide-calendar-connected");
        from = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("Return")));
        const QRegularExpressionMatch opened = rig.waitForLine(openLine, from);
        ASSERT_TRUE(opened.hasMatch());
        panel = DayOfUseRig::frame(opened.captured(1));
        ASSERT_GT(panel.width, 0) << opened.captured().toStdString();
        rig.waitForRedraw(blank);
        done("03-panel");
    }
    bool fillCalendarRoot() {
        const QDir later(laterRoot);
        for (const QString& entry : later.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!QDir().rename(later.filePath(entry), calendars.path(entry))) return false;
        }
        return true;
    }

    // 「내일 오후 3시 치과」 saved: a new file in the default calendar, tomorrow 15:00 to 17:00.
    void firstLine() {
        const QStringList before = eventFiles(QStringLiteral("personal/home"));
        const QByteArray screen = rig.grab();
        ASSERT_TRUE(type(QStringLiteral("내일 오후 3시 치과")));
        rig.waitForRedraw(screen);
        done("04-typed-line");
        const qsizetype from = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("Return")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.add result=saved"), from).hasMatch());
        dentist = added(before, eventFiles(QStringLiteral("personal/home")));
        ASSERT_FALSE(dentist.isEmpty()) << "no new file in the default calendar";
        ASSERT_TRUE(rig.waitForFile(dentist, "SUMMARY:치과"));
        ASSERT_TRUE(rig.waitForFile(dentist, "DTSTART;TZID=Asia/Seoul:" + icsTime(tomorrow, 15)));
        ASSERT_TRUE(rig.waitForFile(dentist, "DTEND;TZID=Asia/Seoul:" + icsTime(tomorrow, 17)));
        ASSERT_TRUE(reloaded(from));
        done("05-saved");
    }

    // 「이번 주 일정 뭐 있어?」 lists this week's events (the week starts on Sunday); 「내일
    // 오후에 2시간 비어 있어?」 finds one free day.
    void questions() {
        // Today's holiday and meeting, and tomorrow's two when tomorrow is in this week.
        const int thisWeek = today.dayOfWeek() == Qt::Saturday ? 2 : 4;
        qsizetype from = rig.mark();
        ASSERT_TRUE(type(QStringLiteral("이번 주 일정 뭐 있어?")));
        ASSERT_TRUE(
            rig.waitForLine(QStringLiteral("search shown kind=events rows=%1\\b").arg(thisWeek),
                            from)
                .hasMatch());
        done("06-this-week");
        ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(key(QStringLiteral("BackSpace")));
        from = rig.mark();
        ASSERT_TRUE(type(QStringLiteral("내일 오후에 2시간 비어 있어?")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("search shown kind=freeTime rows=1\\b"), from)
                        .hasMatch());
        done("07-free-afternoon");
        ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(key(QStringLiteral("BackSpace")));
    }

    // The dentist's row dragged in the month grid onto the next day: 15:00 kept.
    void monthDrag() {
        const std::optional<QPoint> from = dayCell(tomorrow);
        const std::optional<QPoint> to = dayCell(tomorrow.addDays(1));
        if (!from || !to) {
            std::printf("month drag left out: the shown month ends before %s\n",
                        qPrintable(tomorrow.addDays(1).toString(Qt::ISODate)));
            return;
        }
        // The dentist at 15:00 is the first of tomorrow's two rows.
        const qsizetype mark = rig.mark();
        ASSERT_TRUE(drag(*from + QPoint(0, firstRowOffset), *to + QPoint(0, firstRowOffset)));
        ASSERT_TRUE(release());
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.move result=saved"), mark).hasMatch());
        const QDate next = tomorrow.addDays(1);
        ASSERT_TRUE(rig.waitForFile(dentist, "DTSTART;TZID=Asia/Seoul:" + icsTime(next, 15)));
        ASSERT_TRUE(rig.waitForFile(dentist, "DTEND;TZID=Asia/Seoul:" + icsTime(next, 17)));
        ASSERT_TRUE(reloaded(mark));
        dentistDay = next;
        done("08-moved-a-day-on");
        // The weekly meeting's dots in 팀's colour, before 팀 is hidden.
        EXPECT_GT(teamDots(QStringLiteral("08-moved-a-day-on")), 0);
    }

    // The dentist's card opened from its row and retitled 「치과 검진」; Ctrl+Return saves it.
    void retitle() {
        const std::optional<QPoint> cell = dayCell(dentistDay);
        if (!cell) {
            std::printf("retitle left out: the shown month does not hold %s\n",
                        qPrintable(dentistDay.toString(Qt::ISODate)));
            return;
        }
        QByteArray screen = rig.grab();
        ASSERT_TRUE(click(*cell + QPoint(0, firstRowOffset)));
        screen = rig.waitForRedraw(screen);
        // The card opens with its title as the keyboard's stop; Return edits it.
        ASSERT_TRUE(key(QStringLiteral("Return")));
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(type(QStringLiteral("치과 검진")));
        rig.waitForRedraw(screen);
        done("09-card-retitled");
        const qsizetype mark = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("ctrl+Return")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.update result=saved"), mark).hasMatch());
        ASSERT_TRUE(rig.waitForFile(dentist, "SUMMARY:치과 검진"));
        done("10-card-saved");
    }

    // A double click on an empty day of the month grid opens the quick-add form there; a title
    // typed, Shift+Tab to the calendar's list, Down to 팀 and Return save it in the calendar
    // picked, at the form's default time: the next quarter hour of the moment the form was
    // opened or saved, for the default two hours.
    void monthQuickAdd() {
        const QDate day = emptyDay();
        const std::optional<QPoint> cell = dayCell(day);
        ASSERT_TRUE(cell) << "no cell for " << qPrintable(day.toString(Qt::ISODate));
        const QStringList before = eventFiles(QStringLiteral("work/team"));
        const QStringList homeBefore = eventFiles(QStringLiteral("personal/home"));
        // The dentist's card, still open over the grid, closes first.
        QByteArray screen = rig.grab();
        ASSERT_TRUE(key(QStringLiteral("Escape")));
        screen = rig.waitForRedraw(screen);
        const QDateTime opened = seoulNow();
        ASSERT_TRUE(
            rig.xdo({QStringLiteral("mousemove"), QString::number(cell->x()),
                     QString::number(cell->y() + emptyRowOffset), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")}));
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(type(QStringLiteral("장보기")));
        screen = rig.waitForRedraw(screen);
        done("11-month-quick-add");
        ASSERT_TRUE(key(QStringLiteral("shift+Tab")));
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(key(QStringLiteral("Down")));
        rig.waitForRedraw(screen);
        done("11a-calendar-picked");
        const qsizetype mark = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("Return")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.add result=saved"), mark).hasMatch());
        const QDateTime saved = seoulNow();
        const QString file = added(before, eventFiles(QStringLiteral("work/team")));
        ASSERT_FALSE(file.isEmpty()) << "no new file in the calendar picked from the list";
        EXPECT_EQ(eventFiles(QStringLiteral("personal/home")), homeBefore)
            << "a file in the default calendar too";
        ASSERT_TRUE(rig.waitForFile(file, "SUMMARY:장보기"));
        groceries = file;
        const std::optional<QDateTime> start = fileTime(file, "DTSTART");
        const std::optional<QDateTime> end = fileTime(file, "DTEND");
        ASSERT_TRUE(start && end) << readAll(file).toStdString();
        EXPECT_EQ(iso(start->date().startOfDay(seoul)), iso(day.startOfDay(seoul)));
        const int minute = start->time().hour() * 60 + start->time().minute();
        EXPECT_TRUE(minute % 15 == 0 && defaultStartMinute(opened) <= minute &&
                    minute <= defaultStartMinute(saved))
            << "DTSTART " << qPrintable(start->toString(Qt::ISODate)) << " for a form open from "
            << qPrintable(opened.toString(Qt::ISODate)) << " to "
            << qPrintable(saved.toString(Qt::ISODate));
        EXPECT_EQ(start->secsTo(*end), 2 * 3600);
        ASSERT_TRUE(reloaded(mark));
        done("12-month-quick-added");
    }

    // 장보기's card opened from its row and retitled; a click on 저장 saves it, and a second
    // click, the pointer not moved, lands on 삭제: the saved line comes and goes without
    // moving the card's buttons. Return answers the question and the file goes.
    void saveThenDelete() {
        const std::optional<QPoint> cell = dayCell(emptyDay());
        ASSERT_TRUE(cell && !groceries.isEmpty());
        QByteArray screen = rig.grab();
        ASSERT_TRUE(click(*cell + QPoint(0, firstRowOffset)));
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(key(QStringLiteral("Return")));
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(key(QStringLiteral("End")));
        ASSERT_TRUE(type(QStringLiteral(" 목록")));
        // The button turns dark once the typed text reaches the card, which on a busy machine
        // can be a few redraws after the first.
        std::optional<QPoint> save;
        ASSERT_TRUE(rig.waitFor(QStringLiteral("the 저장 button"), [&] {
            screen = rig.grab();
            save = darkButton(screen);
            return save.has_value();
        })) << "no 저장 button on the screen";
        done("12a-card-edited");
        qsizetype mark = rig.mark();
        ASSERT_TRUE(click(*save));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.update result=saved"), mark).hasMatch());
        ASSERT_TRUE(rig.waitForFile(groceries, "SUMMARY:장보기 목록"));
        rig.waitForRedraw(screen);
        done("12b-card-saved");
        mark = rig.mark();
        screen = rig.grab();
        ASSERT_TRUE(rig.xdo({QStringLiteral("click"), QStringLiteral("1")}));
        screen = rig.waitForRedraw(screen);
        done("12c-delete-asked");
        ASSERT_TRUE(key(QStringLiteral("Return")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.delete result=saved"), mark).hasMatch())
            << "the unmoved pointer's click missed 삭제";
        ASSERT_TRUE(rig.waitFor(QStringLiteral("the file to go"),
                                [&] { return !QFile::exists(groceries); }));
        ASSERT_TRUE(reloaded(mark));
        EXPECT_EQ(rig.log().mid(mark).count(QStringLiteral("close reason=")), 0)
            << "the panel closed";
        rig.waitForRedraw(screen);
        done("12d-card-deleted");
    }

    // The footer's calendar button with no calendar program on the desktop: the panel stays
    // open and shows the notice at once, and the panel grows to hold it, so that the grid
    // keeps its rows. The notice's close button takes it away and the panel shrinks back.
    void calendarProgramMissing() {
        if (desktopHasCalendarProgram()) {
            std::printf("calendar program left out: this machine has a text/calendar handler\n");
            return;
        }
        const qsizetype mark = rig.mark();
        const QByteArray screen = rig.grab();
        ASSERT_TRUE(
            click(QPoint(panel.x + footerCalendarButton.x(), panel.y + footerCalendarButton.y())));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("open calendar app date="), mark).hasMatch());
        const QRegularExpressionMatch room = rig.waitForLine(
            QStringLiteral("banner room=42 frame=(\\{\\{[^}]*\\}, \\{[^}]*\\}\\})"), mark);
        ASSERT_TRUE(room.hasMatch()) << "the panel made no room for the notice";
        const LoggedFrame grown = DayOfUseRig::frame(room.captured(1));
        EXPECT_EQ(grown.height, panel.height + 42);
        EXPECT_EQ(grown.y, panel.y);
        rig.waitForRedraw(screen);
        done("21a-no-calendar-program");
        EXPECT_TRUE(rig.log().mid(mark).contains(QStringLiteral("캘린더 앱을 찾지 못함")));
        EXPECT_FALSE(rig.log().mid(mark).contains(QStringLiteral("close reason=")))
            << "the panel closed without saying why";
    }

    static bool desktopHasCalendarProgram() {
        for (const char* folder : {"/usr/share/applications", "/usr/local/share/applications"}) {
            QDirIterator it(QString::fromLatin1(folder), {QStringLiteral("*.desktop")},
                            QDir::Files);
            while (it.hasNext())
                if (readAll(it.next()).contains("text/calendar")) return true;
        }
        return false;
    }

    // Pages the week grid with a key to the week starting on `first`; the timeline keeps its
    // scroll.
    void pageWeek(const QString& keys, const QDate& first) {
        const QByteArray screen = rig.grab();
        const qsizetype mark = rig.mark();
        ASSERT_TRUE(key(keys));
        ASSERT_TRUE(
            rig.waitForLine(
                   QStringLiteral("loaded range=week-%1 ").arg(first.toString(Qt::ISODate)), mark)
                .hasMatch());
        shownWeek = first;
        rig.waitForRedraw(screen);
    }

    // The header's 주 tab shows the week of the day the month left selected (the quick add's
    // day, in the next week from a Thursday on); the timeline, wheeled to its end, shows the
    // evening. A drag over 19:00 to 20:30 of a free day opens a draft with its quick-add card
    // beside it; a title typed and Return save exactly that range.
    void weekCreate() {
        qsizetype mark = rig.mark();
        QByteArray screen = rig.grab();
        ASSERT_TRUE(click(QPoint(panel.x + weekTab.x(), panel.y + weekTab.y())));
        const QRegularExpressionMatch week =
            rig.waitForLine(QStringLiteral("loaded range=week-(\\d{4}-\\d{2}-\\d{2}) "), mark);
        ASSERT_TRUE(week.hasMatch());
        shownWeek = QDate::fromString(week.captured(1), Qt::ISODate);
        ASSERT_EQ(shownWeek, weekStart(emptyDay())) << "the week of the selected day";
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("month change rendered reason=mode-week"), mark)
                        .hasMatch());
        screen = rig.waitForRedraw(screen);
        const QPoint evening = weekPoint(3, 20 * 60);
        ASSERT_TRUE(
            rig.xdo({QStringLiteral("mousemove"), QString::number(evening.x()),
                     QString::number(evening.y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("30"), QStringLiteral("--delay"),
                     QStringLiteral("10"), QStringLiteral("5")}));
        screen = rig.waitForRedraw(screen);
        done("13-week");
        const QDate day = freeWeekDay();
        const int column = static_cast<int>(shownWeek.daysTo(day));
        const QStringList before = eventFiles(QStringLiteral("personal/home"));
        ASSERT_TRUE(drag(weekPoint(column, 19 * 60), weekPoint(column, 20 * 60 + 30)));
        // Held still until the draft is drawn, so that what changes next is the release's card.
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(release());
        screen = rig.waitForRedraw(screen);
        ASSERT_TRUE(type(QStringLiteral("독서 모임")));
        rig.waitForRedraw(screen);
        done("14-week-draft");
        mark = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("Return")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.add result=saved"), mark).hasMatch());
        const QString file = added(before, eventFiles(QStringLiteral("personal/home")));
        ASSERT_FALSE(file.isEmpty()) << "no new file in the default calendar";
        ASSERT_TRUE(rig.waitForFile(file, "SUMMARY:독서 모임"));
        EXPECT_EQ(iso(fileTime(file, "DTSTART")), iso(QDateTime(day, QTime(19, 0), seoul)));
        EXPECT_EQ(iso(fileTime(file, "DTEND")), iso(QDateTime(day, QTime(20, 30), seoul)));
        ASSERT_TRUE(reloaded(mark));
        done("15-week-created");
    }

    // The dentist's block dragged two hours down in the week grid (its week paged to when it
    // lies in the next one): a single event without attendees moves with no question, its two
    // hours kept. The 월 tab then brings the month back.
    void weekMove() {
        if (weekStart(dentistDay) != shownWeek) {
            const bool later = shownWeek < dentistDay;
            pageWeek(
                later ? QStringLiteral("ctrl+bracketright") : QStringLiteral("ctrl+bracketleft"),
                weekStart(dentistDay));
            if (HasFatalFailure()) return;
        }
        const int column = static_cast<int>(weekStart(dentistDay).daysTo(dentistDay));
        qsizetype mark = rig.mark();
        const QByteArray screen = rig.grab();
        ASSERT_TRUE(drag(weekPoint(column, 16 * 60), weekPoint(column, 18 * 60)));
        // Held at the drop: the lifted block at its new hours over its dimmed origin.
        rig.waitForRedraw(screen);
        done("16-week-moving");
        ASSERT_TRUE(release());
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("store.move result=saved"), mark).hasMatch());
        ASSERT_TRUE(rig.waitForFile(dentist, "DTSTART;TZID=Asia/Seoul:" + icsTime(dentistDay, 17)));
        ASSERT_TRUE(rig.waitForFile(dentist, "DTEND;TZID=Asia/Seoul:" + icsTime(dentistDay, 19)));
        ASSERT_TRUE(reloaded(mark));
        done("17-week-moved");
        mark = rig.mark();
        ASSERT_TRUE(click(QPoint(panel.x + monthTab.x(), panel.y + monthTab.y())));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("month change rendered reason=mode-month"), mark)
                        .hasMatch());
    }

    // Settings from the panel's footer: the dark appearance stored; closed with Ctrl+W, the
    // panel comes back dark; the tray's Activate closes and opens it.
    void darkAppearance() {
        qsizetype from = rig.mark();
        ASSERT_TRUE(click(QPoint(panel.x + settingsButton.x(), panel.y + settingsButton.y())));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("settings open via=button"), from).hasMatch());
        const QByteArray screen = rig.grab();
        const QString geometry = windowGeometry(QStringLiteral("설정"));
        static const QRegularExpression place(QStringLiteral("Position: (\\d+),(\\d+)"));
        const QRegularExpressionMatch at = place.match(geometry);
        ASSERT_TRUE(at.hasMatch()) << geometry.toStdString();
        ASSERT_TRUE(click(QPoint(at.captured(1).toInt(), at.captured(2).toInt()) + darkChoice));
        ASSERT_TRUE(rig.waitForFile(
            rig.folder("XDG_CONFIG_HOME") + QStringLiteral("/org.velmoran.Velmoran.json"),
            "\"VelmoranAppearance\": \"dark\""));
        rig.waitForRedraw(screen);
        done("18-settings-dark");
        const QPoint window(at.captured(1).toInt(), at.captured(2).toInt());
        QByteArray page = rig.grab();
        ASSERT_TRUE(click(window + calendarsSection));
        page = rig.waitForRedraw(page);
        ASSERT_TRUE(
            rig.xdo({QStringLiteral("mousemove"), QString::number(window.x() + 400),
                     QString::number(window.y() + 300), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("12"), QStringLiteral("5")}));
        page = rig.waitForRedraw(page);
        done("19-settings-calendars");
        // 팀, the last calendar of the list, switched off: stored, and gone from the grid.
        ASSERT_TRUE(click(window + teamCalendarBox));
        const QString preferences =
            rig.folder("XDG_CONFIG_HOME") + QStringLiteral("/org.velmoran.Velmoran.json");
        ASSERT_TRUE(rig.waitForFile(preferences, "\"VelmoranHiddenCalendarIDs\""));
        ASSERT_TRUE(rig.waitForFile(preferences, "\"work/team\""));
        rig.waitForRedraw(page);
        done("20-team-hidden");
        from = rig.mark();
        ASSERT_TRUE(key(QStringLiteral("ctrl+w")));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("open frame="), from).hasMatch());
        from = rig.mark();
        ASSERT_TRUE(rig.callItem(QStringLiteral("Activate"), {panel.x + 300, 0}));
        ASSERT_TRUE(rig.waitForLine(QStringLiteral("close reason="), from).hasMatch());
        from = rig.mark();
        ASSERT_TRUE(rig.callItem(QStringLiteral("Activate"), {panel.x + 300, 0}));
        const QRegularExpressionMatch reopened = rig.waitForLine(openLine, from);
        ASSERT_TRUE(reopened.hasMatch());
        panel = DayOfUseRig::frame(reopened.captured(1));
        rig.waitForRedraw(screen);
        done("21-panel-dark");
        EXPECT_LT(meanBrightness(rig.picturePath(QStringLiteral("21-panel-dark"))), 0.3)
            << "the panel is not dark";
        EXPECT_EQ(teamDots(QStringLiteral("21-panel-dark")), 0);
    }

    // Ctrl+Q: the program ends with 0 and its item leaves the bus.
    void quit() {
        const qint64 kilobytes = rig.residentKilobytes();
        ASSERT_TRUE(key(QStringLiteral("ctrl+q")));
        const int code = rig.waitForExit();
        std::printf("resident memory before Ctrl+Q: %.1f MB\n",
                    static_cast<double>(kilobytes) / 1024.0);
        EXPECT_EQ(code, 0) << rig.log().right(3000).toStdString();
        EXPECT_TRUE(rig.waitFor(QStringLiteral("the item to leave the bus"),
                                [&] { return !rig.itemOnBus(); }));
        EXPECT_EQ(rig.qmlWarnings(), QStringList());
    }

    // Presses at `start` and moves to `end` in a few steps, as a hand would; the button stays
    // down until release().
    bool drag(const QPoint& start, const QPoint& end) {
        if (!rig.xdo({QStringLiteral("mousemove"), QString::number(start.x()),
                      QString::number(start.y()), QStringLiteral("mousedown"),
                      QStringLiteral("1")})) {
            return false;
        }
        for (int step = 1; step <= 6; ++step) {
            const QPoint at = start + (end - start) * step / 6;
            if (!rig.xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())})) {
                return false;
            }
        }
        return true;
    }
    bool release() { return rig.xdo({QStringLiteral("mouseup"), QStringLiteral("1")}); }
    // The middle of the widest run of the primary buttons' near-black fill below the panel's
    // header: the card's 저장. A fill is as dark 3 pixels further down, which the selected
    // day's ring, a line of the same colour, is not.
    std::optional<QPoint> darkButton(const QByteArray& picture) const {
        const QImage image = QImage::fromData(picture);
        const auto dark = [&](int x, int y) {
            if (y >= image.height()) return false;
            const QColor c = image.pixelColor(x, y);
            return std::abs(c.red() - 17) + std::abs(c.green() - 19) + std::abs(c.blue() - 24) < 12;
        };
        int bestLength = 0;
        QPoint best;
        for (int y = panel.y + 100; y < std::min(image.height(), panel.y + panel.height); ++y) {
            int run = 0;
            for (int x = panel.x; x < std::min(image.width(), panel.x + panel.width); ++x) {
                run = dark(x, y) && dark(x, y + 3) ? run + 1 : 0;
                if (run > bestLength) {
                    bestLength = run;
                    best = QPoint(x - run / 2, y);
                }
            }
        }
        // A button's fill is wider than any letter's stroke.
        if (bestLength < 30) return std::nullopt;
        return best;
    }
    bool click(const QPoint& at) {
        return rig.xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                        QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    // What xdotool says of the program's visible window of that title.
    QString windowGeometry(const QString& title) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), rig.display());
        tool.setProcessEnvironment(environment);
        tool.start(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(rig.pid()), QStringLiteral("--name"),
             QStringLiteral("^%1$").arg(title), QStringLiteral("getwindowgeometry")});
        tool.waitForFinished(DayOfUseRig::waitMilliseconds);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
    // The pixels of the month grid in 팀's colour (#3366CC), give or take antialiasing.
    int teamDots(const QString& picture) const {
        const QImage image(rig.picturePath(picture));
        const int top = panel.y + gridTop;
        const int left = panel.x + gridLeft;
        int count = 0;
        for (int y = top; y < std::min(image.height(), top + gridHeight); ++y) {
            for (int x = left; x < std::min(image.width(), left + gridWidth); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += std::abs(c.red() - 0x33) + std::abs(c.green() - 0x66) +
                             std::abs(c.blue() - 0xCC) <
                         30;
            }
        }
        return count;
    }
    // The mean grey of a picture, 0 (black) to 1 (white), over the panel.
    double meanBrightness(const QString& path) const {
        QProcess tool;
        tool.start(
            QStringLiteral("convert"),
            {path, QStringLiteral("-crop"),
             QStringLiteral("%1x%2+%3+%4")
                 .arg(panel.width)
                 .arg(panel.height)
                 .arg(panel.x)
                 .arg(panel.y),
             QStringLiteral("-colorspace"), QStringLiteral("Gray"), QStringLiteral("-format"),
             QStringLiteral("%[fx:mean]"), QStringLiteral("info:")});
        tool.waitForFinished(DayOfUseRig::waitMilliseconds);
        return QString::fromLatin1(tool.readAllStandardOutput()).toDouble();
    }

    const QTimeZone seoul{"Asia/Seoul"};
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(seoul).date();
    const QDate tomorrow = today.addDays(1);
    testsupport::CalendarFolderFixture calendars;
    DayOfUseRig rig;
    QElapsedTimer clock;
    LoggedFrame panel;
    QString dentist;              // the file the first line saved
    QString groceries;            // the file the month's quick add saved
    QDate dentistDay = tomorrow;  // its day, as the drags leave it
    QDate shownWeek;              // the first day of the week the week view shows
    const QString laterRoot = calendars.scratch() + QStringLiteral("/synced-later");
    QByteArray blank;  // the screen before the program starts
    QStringList freeKeycodes;
};

TEST_F(DayOfUse, FromTheGuideToCtrlQ) {
    ASSERT_TRUE(rig.start(QStringLiteral(VELMORAN_APP_PATH)));
    ASSERT_TRUE(rig.waitFor(QStringLiteral("the status item"),
                            [&] { return !rig.watcher().items.isEmpty(); }));
    guide();
    if (HasFatalFailure()) return;
    firstLine();
    if (HasFatalFailure()) return;
    questions();
    if (HasFatalFailure()) return;
    monthDrag();
    if (HasFatalFailure()) return;
    retitle();
    if (HasFatalFailure()) return;
    monthQuickAdd();
    if (HasFatalFailure()) return;
    saveThenDelete();
    if (HasFatalFailure()) return;
    weekCreate();
    if (HasFatalFailure()) return;
    weekMove();
    if (HasFatalFailure()) return;
    darkAppearance();
    if (HasFatalFailure()) return;
    calendarProgramMissing();
    if (HasFatalFailure()) return;
    quit();
}

}  // namespace
}  // namespace velmoran
