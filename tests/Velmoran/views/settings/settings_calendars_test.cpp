// The calendars page: its rules in tables (week start, grouping, the default-calendar
// pop-up's entries and selection), and the page in QML over a real settings model.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>

#include "SettingsViewFixture.h"
#include "calendar/AccessState.h"
#include "calendar/EventReader.h"
#include "calendar/ScheduleModel.h"
#include "views/settings/SettingsCalendarRules.h"

namespace velmoran {
namespace {

// The source text serves as both the account's id and its title, so two calendars made with the
// same source belong to one account, and an empty source gives an empty id as well.
CalendarInfo calendar(const char* id, const char* title, const char* source,
                      bool readOnly = false) {
    CalendarInfo info;
    info.id = QString::fromUtf8(id);
    info.title = QString::fromUtf8(title);
    info.sourceTitle = QString::fromUtf8(source);
    info.sourceID = info.sourceTitle;
    info.isReadOnly = readOnly;
    return info;
}

// Flattens a menu to one string per entry so that its content and order can be checked in a single
// comparison. A separator becomes a dash; headings and items both give their bare title, so this
// list does not tell those two apart.
QStringList titles(const std::vector<DefaultCalendarPopupEntry>& entries) {
    QStringList list;
    for (const DefaultCalendarPopupEntry& entry : entries) {
        list.append(entry.kind == DefaultCalendarPopupEntry::Kind::Separator ? QStringLiteral("—")
                                                                             : entry.title);
    }
    return list;
}

// The rules ask for a dot colour by calendar id. The tests here compare titles, so one colour for
// all ids is enough.
const CalendarDot grey = [](const QString&) { return QColor(Qt::gray); };

TEST(SettingsCalendarRules, TheWeekStartIsNamedWithinTheWeek) {
    struct Case {
        int firstWeekday;
        const char16_t* name;
    };
    // Weekdays count from 1 for Sunday to 7 for Saturday. A number outside that range is held at
    // the nearer end: 0 gives Sunday and 8 gives Saturday, where wrapping round would give the
    // reverse.
    for (const Case& c : {Case{0, u"일요일"}, Case{1, u"일요일"}, Case{2, u"월요일"},
                          Case{7, u"토요일"}, Case{8, u"토요일"}}) {
        EXPECT_EQ(firstWeekdayName(c.firstWeekday), QString::fromUtf16(c.name)) << c.firstWeekday;
    }
    EXPECT_EQ(timeStyleName(true), u"24시간제");
    // The example time puts the style in use first: 15:00 leads when the argument is true, 오후 3:00
    // when it is false.
    EXPECT_EQ(timeStyleFootnote(true), u"시간 표기는 시스템 설정을 따라요. 예: 15:00 / 오후 3:00");
    EXPECT_EQ(timeStyleFootnote(false), u"시간 표기는 시스템 설정을 따라요. 예: 오후 3:00 / 15:00");
}

TEST(SettingsCalendarRules, GroupsKeepTheOrderTheirAccountsFirstAppear) {
    // The sources come in as B, A, B. B is met first and so stays ahead of A, and the third
    // calendar joins the group already there, which gives B with a and c, then A with b.
    const std::vector<CalendarGroups::Group> groups = CalendarGroups::make(
        {calendar("a", "1", "B"), calendar("b", "2", "A"), calendar("c", "3", "B")});
    // Fatal on purpose: the lines below index into the groups and would read past the end if there
    // were fewer.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].source, u"B");
    ASSERT_EQ(groups[0].calendars.size(), 2u);
    EXPECT_EQ(groups[0].calendars[1].id, u"c");
    EXPECT_EQ(groups[1].source, u"A");
}

TEST(SettingsCalendarRules, OneAccountHasNoHeadingInThePopup) {
    const std::vector<CalendarInfo> loaded{calendar("w", "업무", "A"), calendar("h", "집", "A")};
    // Both calendars share account A, so no "A" heading comes between the separator and the items.
    EXPECT_EQ(titles(defaultCalendarEntries(loaded, {}, std::nullopt, grey)),
              QStringList({"시스템 캘린더 기본값 따르기", "—", "업무", "집"}));
    // With a system default passed in, the first entry adds that calendar's title in brackets;
    // with nullopt above, it stands without one.
    EXPECT_EQ(titles(defaultCalendarEntries(loaded, {}, loaded[1], grey))[0],
              u"시스템 캘린더 기본값 따르기 (집)");
}

TEST(SettingsCalendarRules, SharedTitlesNameTheirAccountsAndAReadOnlyTwinCounts) {
    // Two kinds of twin are set up: a and b share a title across accounts, while d and e share one
    // inside account B, where e is read-only. Calendar c has no account name at all.
    const std::vector<CalendarInfo> loaded{calendar("a", "업무", "A"), calendar("b", "업무", "B"),
                                           calendar("c", "집", ""), calendar("d", "공휴일", "B"),
                                           calendar("e", "공휴일", "B", true)};
    // Traced: a and b get their account added, and b, being in the hidden set, also gets the 꺼 둠
    // suffix after it. The read-only e is not listed, yet it still makes d's title a shared one,
    // so d reads "공휴일 · B". The nameless account is headed 캘린더, and c's title is unique, so it
    // stays bare.
    EXPECT_EQ(titles(defaultCalendarEntries(loaded, {QStringLiteral("b")}, std::nullopt, grey)),
              QStringList({"시스템 캘린더 기본값 따르기", "—", "A", "업무 · A", "B",
                           "업무 · B (꺼 둠)", "공휴일 · B", "캘린더", "집"}));
}

TEST(SettingsCalendarRules, OnlyAWritableLoadedCalendarIsSelected) {
    const std::vector<CalendarInfo> loaded{calendar("w", "업무", "A"),
                                           calendar("r", "공휴일", "A", true)};
    // An id comes back just for a calendar that is loaded and writable. Read-only, unknown and
    // unset ids all become the empty id, which is the one the "follow the system" entry carries in
    // the pop-up, so the menu still has something to select.
    EXPECT_EQ(defaultCalendarSelectedID(loaded, QStringLiteral("w")), u"w");
    EXPECT_EQ(defaultCalendarSelectedID(loaded, QStringLiteral("r")), u"");
    EXPECT_EQ(defaultCalendarSelectedID(loaded, QStringLiteral("gone")), u"");
    EXPECT_EQ(defaultCalendarSelectedID(loaded, std::nullopt), u"");
    EXPECT_EQ(calendarRowLabel(QStringLiteral("업무"), false), u"업무, 숨김");
}

// Puts calendars straight into the schedule model and opens the page on the calendars section, so
// the QML is driven by real model state without a calendar store being read.
class SettingsCalendarsPage : public SettingsView {
protected:
    // Hands the schedule a finished read result for a fixed month in UTC, so the outcome does not
    // depend on today's date or the machine's time zone. The authorization is set after the result
    // is applied, so the value asked for is the one in force when the page is checked.
    void load(std::vector<CalendarInfo> calendars,
              CalendarAuthorization authorization = CalendarAuthorization::fullAccess) {
        state->schedule().apply(
            EventReader::Result{EventReader::Loaded{std::move(calendars), {}}},
            DateInterval{QDateTime(QDate(2026, 3, 1), QTime(), QTimeZone::utc()),
                         QDateTime(QDate(2026, 4, 1), QTime(), QTimeZone::utc())},
            QStringLiteral("3월"), QStringLiteral("test"));
        state->access().setAuthorization(authorization);
    }
    // The section is selected before the page is shown, so the calendars page is already the
    // chosen one when the view appears.
    void showCalendars() {
        settings().selectSection(SettingsSection::calendars, QStringLiteral("key"));
        show();
    }
};

TEST_F(SettingsCalendarsPage, TheLastVisibleCalendarOffShowsTheNotice) {
    // The second calendar is read-only, yet its row can be switched like the other: read-only
    // limits writing to a calendar, not showing it.
    load({calendar("w", "업무", "A"), calendar("h", "집", "A", true)});
    showCalendars();
    EXPECT_TRUE(visible(QStringLiteral("settings-calendars-footnote")));
    click(QStringLiteral("settings-calendar-w"));
    EXPECT_TRUE(settings().hiddenCalendarIDs().contains(QStringLiteral("w")));
    EXPECT_FALSE(find(QStringLiteral("settings-calendar-w"))->property("checked").toBool());
    // With w already off, this click leaves no visible calendar, and the notice takes the place of
    // the ordinary footnote.
    click(QStringLiteral("settings-calendar-h"));
    EXPECT_TRUE(visible(QStringLiteral("settings-calendars-all-off")));
    EXPECT_FALSE(visible(QStringLiteral("settings-calendars-footnote")));
    // The read-only mark follows the calendar and not its switch: both are off at this point and h
    // alone carries it.
    EXPECT_TRUE(visible(QStringLiteral("settings-calendar-h-readonly")));
    EXPECT_FALSE(visible(QStringLiteral("settings-calendar-w-readonly")));
    // One calendar turned back on is enough to bring the ordinary footnote back.
    click(QStringLiteral("settings-calendar-h"));
    EXPECT_TRUE(visible(QStringLiteral("settings-calendars-footnote")));
    const QList<JournalLine> lines = linesOf(QStringLiteral("settings.change"));
    // One line for each of the three clicks: w off, h off, h on. The value joins the calendar's id
    // and its new state, as in "w=off".
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].value(QStringLiteral("value")), u"w=off");
}

TEST_F(SettingsCalendarsPage, ReversedTwiceJournalsOnce) {
    load({calendar("w", "업무", "A")});
    showCalendars();
    click(QStringLiteral("settings-scroll-direction-reversed"));
    // The option is already chosen, so the second click changes nothing and must add no journal
    // line. The count is taken before the key-mode click below, which is a different setting.
    click(QStringLiteral("settings-scroll-direction-reversed"));
    EXPECT_TRUE(settings().monthScrollReversed());
    EXPECT_EQ(linesOf(QStringLiteral("settings.change")).size(), 1);
    click(QStringLiteral("settings-month-key-mode-vim"));
    EXPECT_EQ(settings().monthKeyMode(), MonthKeyMode::vim);
}

// A 「시스템 설정 열기」 that finds no settings program says so under the button clicked, and
// aloud, until a button of the page opens one. No desktop has a page for calendar privacy.
TEST_F(SettingsCalendarsPage, AButtonThatOpensNoSettingsSaysSoUnderItself) {
    const QString notice = QStringLiteral("설정 프로그램을 찾지 못했어요.");
    // True when the row's notice exists, is visible and has the expected text both on screen and
    // as its accessible name, so a screen reader finds the same words. A line that is missing or
    // hidden counts as not shown.
    const auto shown = [&](const char* row) {
        QQuickItem* line = find(QString::fromLatin1(row) + QStringLiteral("-notice"));
        return line && line->isVisible() && line->property("text").toString() == notice &&
               QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name) == notice;
    };
    load({calendar("w", "업무", "A")});
    showCalendars();
    EXPECT_FALSE(shown("settings-week-start-row"));

    // From here the test opener reports failure, which is what brings up the notice.
    services.opener.opens = false;
    click(QStringLiteral("settings-week-start-open"));
    EXPECT_TRUE(shown("settings-week-start-row"));
    EXPECT_FALSE(shown("settings-time-style-row"));
    // Fatal because back() on an empty container is undefined.
    ASSERT_FALSE(services.announcer.announcements.empty());
    EXPECT_EQ(services.announcer.announcements.back().text, notice);

    // A second failing button takes the notice over: it leaves the week-start row and appears
    // under the time-style row, so the two never show it together here.
    click(QStringLiteral("settings-time-style-open"));
    EXPECT_FALSE(shown("settings-week-start-row"));
    EXPECT_TRUE(shown("settings-time-style-row"));

    // An open that works clears the notice left by the earlier failure of the same button.
    services.opener.opens = true;
    click(QStringLiteral("settings-time-style-open"));
    EXPECT_FALSE(shown("settings-time-style-row"));
    // The opener records the request even when it fails: two failed clicks and one that worked
    // make 3.
    EXPECT_EQ(services.opener.opened.size(), 3u);

    // Denied access brings up the access row and its button. The opener would still succeed here,
    // so this notice comes from there being no page to ask for rather than from a failed open.
    state->access().setAuthorization(CalendarAuthorization::denied);
    click(QStringLiteral("settings-calendar-access-open"));
    EXPECT_TRUE(shown("settings-calendar-access"));
}

TEST_F(SettingsCalendarsPage, WithoutAccessTheListGivesWayToTheAccessRow) {
    // Here button tells whether the access row is expected to offer its "open settings" button.
    struct Case {
        CalendarAuthorization authorization;
        bool button;
    };
    // Write-only access is treated like a refusal: calendars cannot be read, so the list goes and
    // the button is offered. An undecided authorization shows the row without the button.
    for (const Case& c : {Case{CalendarAuthorization::notDetermined, false},
                          Case{CalendarAuthorization::denied, true},
                          Case{CalendarAuthorization::writeOnly, true}}) {
        // The page is built on the first pass and kept, so the later cases also prove that a live
        // page follows a change of authorization.
        if (!root) showCalendars();  // the first load may report its own authorization
        state->access().setAuthorization(c.authorization);
        EXPECT_TRUE(visible(QStringLiteral("settings-calendar-access")));
        EXPECT_FALSE(visible(QStringLiteral("settings-calendar-list")));
        EXPECT_EQ(visible(QStringLiteral("settings-calendar-access-open")), c.button);
    }
    // Access is granted but load() was not called in this test, so there are no calendars and the
    // page shows its empty state.
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    EXPECT_TRUE(visible(QStringLiteral("settings-calendars-empty")));
}

TEST_F(SettingsCalendarsPage, ThePopupListsHiddenCalendarsAndStoresAPick) {
    load({calendar("w", "업무", "A"), calendar("h", "집", "B")});
    // Hidden before the page is shown: the calendar must remain selectable as the default, marked
    // with the 꺼 둠 suffix.
    settings().setCalendarVisible(QStringLiteral("h"), false);
    showCalendars();
    QQuickItem* popup = find(QStringLiteral("settings-default-calendar"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->property("currentTitle").toString(), u"시스템 캘린더 기본값 따르기");
    // The setting is changed in the model and not through the pop-up, so the new title shows that
    // the pop-up follows the model.
    settings().setDefaultCalendar(QStringLiteral("h"));
    EXPECT_EQ(popup->property("currentTitle").toString(), u"집 (꺼 둠)");
    // Drops the lines written by the two changes above, so the count below covers the picks alone.
    journal.clear();
    // Invoking a signal by name emits it, just as a pick in the menu would. The empty id means
    // "follow the system" and is stored as no default calendar.
    QMetaObject::invokeMethod(popup, "picked", Q_ARG(QString, QString()));
    EXPECT_EQ(settings().defaultCalendarID(), std::nullopt);
    // The default is already unset, so this repeat must write nothing; the journal holds one line
    // for two picks.
    QMetaObject::invokeMethod(popup, "picked", Q_ARG(QString, QString()));
    const QList<JournalLine> lines = linesOf(QStringLiteral("settings.change"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("key")), u"defaultCalendar");
}

TEST_F(SettingsCalendarsPage, TheLengthMenuStoresItsChoice) {
    showCalendars();
    QQuickItem* picker = find(QStringLiteral("settings-default-duration"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("caption").toString(), u"2시간");
    // The menu reports its choice in minutes. 90 is stored as it is and the caption spells it as
    // one hour and thirty minutes.
    QMetaObject::invokeMethod(picker, "chose", Q_ARG(int, 90));
    EXPECT_EQ(settings().defaultDurationMinutes(), 90);
    EXPECT_EQ(picker->property("caption").toString(), u"1시간 30분");
    EXPECT_EQ(find(QStringLiteral("settings-week-start"))->property("value").toString(), u"일요일");
}

}  // namespace
}  // namespace velmoran
