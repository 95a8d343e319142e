/*
 * Follows the facts of the app on their way into the diagnostics text. collectDiagnosticsInput
 * gathers versions, settings, permission and activity into a DiagnosticsInput, diagnosticsLines
 * filters the values and lays them out as two items, and diagnosticsText joins the items into one
 * text. The layout tests start from one hand-made input and change a single value in it. The
 * gathering tests read a real SettingsModel over fresh preferences, with fake hot key services.
 */
#include "services/Diagnostics.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSysInfo>
#include <memory>

#include "FakeHotKeyService.h"
#include "ScopedConfigHome.h"
#include "foundation/HotKeySettings.h"
#include "foundation/LoginItemService.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "foundation/TestHooks.h"

namespace velmoran {
namespace {

using Name = DiagnosticsSettingName;

// The three activities differ in their code: none, zero and negative. Zero is a code like any
// other and must not be taken for a missing one.
DiagnosticsInput sampleInput() {
    return {
        .appVersion = QStringLiteral("1.4.0"),
        .appBuild = QStringLiteral("212"),
        .osVersion = QStringLiteral("12.5"),
        .arch = QStringLiteral("x86_64"),
        .settings = {{Name::previewEnabled, "on"},
                     {Name::monthScrollReversed, "system"},
                     {Name::menuBarIcon, "moonToday"},
                     {Name::clipboardSuggest, "unset"},
                     {Name::hotKey, "set"},
                     {Name::loginItem, "approval"},
                     {Name::defaultCalendar, "unset"}},
        .calendarAuthorization = CalendarAuthorization::fullAccess,
        .activity = {{ActivityKind::settingsOpen, std::nullopt},
                     {ActivityKind::openExternal, 0},
                     {ActivityKind::sendBugReport, -7}},
    };
}

TEST(Diagnostics, GoldenText) {
    // Compared as a whole, so order, blank line and line ends count. The text ends without a
    // newline, and a record without a code shows its kind alone.
    const QString expected = QStringLiteral(
        "[앱 정보]\n"
        "앱 판: 1.4.0 (212)\n"
        "시스템 판: 12.5\n"
        "아키텍처: x86_64\n"
        "설정:\n"
        "- previewEnabled: on\n"
        "- monthScrollReversed: system\n"
        "- menuBarIcon: moonToday\n"
        "- clipboardSuggest: unset\n"
        "- hotKey: set\n"
        "- loginItem: approval\n"
        "- defaultCalendar: unset\n"
        "권한:\n"
        "- calendar: fullAccess\n"
        "\n"
        "[동작 기록]\n"
        "최근 동작 3건(종류와 오류 번호만)\n"
        "1. settingsOpen\n"
        "2. openExternal code=0\n"
        "3. sendBugReport code=-7");
    EXPECT_EQ(diagnosticsText(diagnosticsLines(sampleInput())), expected);
}

TEST(Diagnostics, ItemsAreAppInfoThenJournal) {
    const std::vector<DiagnosticsItem> items = diagnosticsLines(sampleInput());
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].id, DiagnosticsItemID::appInfo);
    EXPECT_EQ(items[1].id, DiagnosticsItemID::journal);
    // The item brings no line end of its own; the blank line between the two parts is added when
    // they are joined.
    EXPECT_FALSE(items[0].text.endsWith(u'\n'));
}

TEST(Diagnostics, AnEmptyJournalIsItsHeaderAlone) {
    DiagnosticsInput input = sampleInput();
    input.activity.clear();
    // The bracketed title is not part of the item's text either, and the count is written even
    // when it is zero.
    EXPECT_EQ(diagnosticsLines(input)[1].text, QStringLiteral("최근 동작 0건(종류와 오류 번호만)"));
}

// One change to the sample input and the line it must lead to. The change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct LineCase {
    const char* name;
    void (*change)(DiagnosticsInput&);
    const char* line;
};

class DiagnosticsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DiagnosticsLine, ShowsTheFilteredValue) {
    DiagnosticsInput input = sampleInput();
    GetParam().change(input);
    const QStringList lines = diagnosticsLines(input)[0].text.split(u'\n');
    // Looks for an entire line and not a part of one, so anything left over before or after the
    // value fails. The message then shows all lines of the item.
    EXPECT_TRUE(lines.contains(QString::fromUtf8(GetParam().line)))
        << lines.join(u'|').toStdString();
}

// Each field has its own set of allowed characters: a plus sign passes in the app version but not
// in the system version, and a dot does not pass in the architecture. Only the bad value is
// replaced, so a bad version still stands beside its build, as in "unknown (212)". A setting
// missing from the input keeps its line, with unknown as its value.
INSTANTIATE_TEST_SUITE_P(
    Values, DiagnosticsLine,
    ::testing::Values(
        LineCase{"plusBeta", [](DiagnosticsInput& i) { i.appVersion = "1.4.0+beta"; },
                 "앱 판: 1.4.0+beta (212)"},
        LineCase{"space", [](DiagnosticsInput& i) { i.appVersion = "1.4 beta"; },
                 "앱 판: unknown (212)"},
        LineCase{"parentheses", [](DiagnosticsInput& i) { i.appVersion = "1.4(beta)"; },
                 "앱 판: unknown (212)"},
        LineCase{"build24", [](DiagnosticsInput& i) { i.appBuild = QString(24, u'7'); },
                 "앱 판: 1.4.0 (777777777777777777777777)"},
        LineCase{"build25", [](DiagnosticsInput& i) { i.appBuild = QString(25, u'7'); },
                 "앱 판: 1.4.0 (unknown)"},
        LineCase{"emptyBuild", [](DiagnosticsInput& i) { i.appBuild.clear(); },
                 "앱 판: 1.4.0 (unknown)"},
        LineCase{"osPlus", [](DiagnosticsInput& i) { i.osVersion = "12.5+1"; },
                 "시스템 판: unknown"},
        LineCase{"archDot", [](DiagnosticsInput& i) { i.arch = "arm.64"; }, "아키텍처: unknown"},
        LineCase{"missingSetting", [](DiagnosticsInput& i) { i.settings.erase(Name::hotKey); },
                 "- hotKey: unknown"},
        LineCase{"nonAsciiSetting", [](DiagnosticsInput& i) { i.settings[Name::loginItem] = "ön"; },
                 "- loginItem: unknown"},
        LineCase{"denied",
                 [](DiagnosticsInput& i) {
                     i.calendarAuthorization = CalendarAuthorization::notDetermined;
                 },
                 "- calendar: notDetermined"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The second text lists characters allowed for this call in addition to the basic ones.
struct SanitizeCase {
    const char16_t* value;
    const char16_t* extra;
    const char16_t* expected;
};

class Sanitize : public ::testing::TestWithParam<SanitizeCase> {};

// A single character that is not allowed turns the entire value into unknown; nothing is cut out
// or shortened. So "1.4.0+beta" passes with ".+" allowed, but with "." alone the plus sign rejects
// all of it.
TEST_P(Sanitize, PassesWholeOrNotAtAll) {
    EXPECT_EQ(sanitizeDiagnosticValue(QString::fromUtf16(GetParam().value),
                                      QString::fromUtf16(GetParam().extra)),
              QString::fromUtf16(GetParam().expected));
}

// Without extras only ASCII letters, digits, hyphen and underscore pass, so Korean letters are
// refused, and a leading space is not trimmed. The limit is 24 characters: a to x passes, a to y
// is one too many. An empty value is unknown too, so a line is not left without a value.
INSTANTIATE_TEST_SUITE_P(
    Table, Sanitize,
    ::testing::Values(SanitizeCase{u"", u"", u"unknown"},
                      SanitizeCase{u"abcXYZ019-_", u"", u"abcXYZ019-_"},
                      SanitizeCase{u"1.4.0+beta", u".+", u"1.4.0+beta"},
                      SanitizeCase{u"1.4.0+beta", u".", u"unknown"},
                      SanitizeCase{u"1.4.0", u"", u"unknown"},
                      SanitizeCase{u" on", u"", u"unknown"}, SanitizeCase{u"켜짐", u"", u"unknown"},
                      SanitizeCase{u"abcdefghijklmnopqrstuvwx", u"", u"abcdefghijklmnopqrstuvwx"},
                      SanitizeCase{u"abcdefghijklmnopqrstuvwxy", u"", u"unknown"}));

// The facts of a real settings model over a fresh preferences file.
class CollectDiagnostics : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops here if there is no temporary config home, before any preferences are made.
        ASSERT_TRUE(home.isValid());
        TestHooks hooks;
        hooks.defaultsSuite = QStringLiteral("diagnostics");
        preferences = makePreferencesDefaults(hooks, QStringLiteral("org.velmoran.test"));
        model = std::make_unique<SettingsModel>(*preferences, inputKeys, loginItems, appKeys);
    }

    testsupport::ScopedConfigHome home;
    std::unique_ptr<Preferences> preferences;
    SystemLoginItemService loginItems;
    std::shared_ptr<testsupport::FakeHotKeyService> inputKeys =
        std::make_shared<testsupport::FakeHotKeyService>();
    std::shared_ptr<testsupport::FakeHotKeyService> appKeys =
        std::make_shared<testsupport::FakeHotKeyService>();
    // Declared last, so it is destroyed before the preferences and services it was built with.
    std::unique_ptr<SettingsModel> model;
};

TEST_F(CollectDiagnostics, ReadsTheBundleTheSystemAndTheSettings) {
    // Preview, clipboard, hot key and default calendar are moved away from what a fresh model
    // reports, so a value that was not read from the model would show.
    model->setPreviewEnabled(false);
    model->setMonthScrollReversed(true);
    model->setMenuBarIcon(MenuBarIconStyle::calendar);
    model->setClipboardSuggest(false, QStringLiteral("settings"));
    model->hotKeys()->clearHotKey(GlobalKeyTarget::input);
    // An empty calendar name is still a choice: it reads as "set", while a model where nothing was
    // chosen reads as "unset".
    model->setDefaultCalendar(QString());
    // The build is a JSON number here and not a text, so it is read as empty and not converted to
    // "31". The filter later writes an empty build as unknown.
    const BundleInfo bundle(
        QJsonObject{{"CFBundleShortVersionString", "2.0"}, {"CFBundleVersion", 31}});
    const std::vector<ActivityRecord> activity{{ActivityKind::openExternal, std::nullopt}};

    const DiagnosticsInput input =
        collectDiagnosticsInput(*model, CalendarAuthorization::denied, activity, bundle);

    EXPECT_EQ(input.appVersion, QStringLiteral("2.0"));
    EXPECT_EQ(input.appBuild, QString());  // not a text
    EXPECT_EQ(input.osVersion, QSysInfo::productVersion());
    EXPECT_EQ(input.arch, QSysInfo::currentCpuArchitecture());
    const std::map<Name, QString> expected{
        {Name::previewEnabled, "off"},   {Name::monthScrollReversed, "reversed"},
        {Name::menuBarIcon, "calendar"}, {Name::clipboardSuggest, "off"},
        {Name::hotKey, "none"},          {Name::loginItem, "off"},
        {Name::defaultCalendar, "set"},
    };
    // Comparing the complete map also catches a setting that is missing or one too many.
    EXPECT_EQ(input.settings, expected);
    EXPECT_EQ(input.calendarAuthorization, CalendarAuthorization::denied);
    EXPECT_EQ(input.activity, activity);
}

TEST_F(CollectDiagnostics, AFreshModelReadsItsDefaults) {
    const DiagnosticsInput input =
        collectDiagnosticsInput(*model, CalendarAuthorization::fullAccess, {}, BundleInfo());
    EXPECT_EQ(input.settings.at(Name::previewEnabled), QStringLiteral("on"));
    // Not the same as "off", which the test above gets after switching it off: nothing has been
    // chosen yet.
    EXPECT_EQ(input.settings.at(Name::clipboardSuggest), QStringLiteral("unset"));
    EXPECT_EQ(input.settings.at(Name::hotKey), QStringLiteral("set"));
    EXPECT_EQ(input.settings.at(Name::defaultCalendar), QStringLiteral("unset"));
}

}  // namespace
}  // namespace velmoran
