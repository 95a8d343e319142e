/*
 * Checks that settings survive a trip through the JSON file of their domain and that missing or
 * unusable values fall back to defaults. Tests open a preferences object on a fresh configuration
 * folder, write through typed setters or straight into the underlying defaults, and read back
 * through the same object or a newly opened one. One large table drives the typed readers by
 * turning their results into text. Later tests cover the exact file contents, suites and their
 * reset, the parsers of two compact text forms, and the key names.
 */
#include "foundation/Preferences.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <functional>

#include "ScopedConfigHome.h"

namespace velmoran {
namespace {

namespace Key = PreferenceKey;
using testsupport::ScopedConfigHome;

// Serves as the name of the standard domain and, with .json added, as its file name.
const QString bundleId = QStringLiteral("org.velmoran.test");

// Gives a new object at each call, on the same domain unless the hooks name a suite. Writing
// through one object and reading through another shows that a value went through the file and did
// not merely stay in memory.
std::unique_ptr<Preferences> open(const TestHooks& hooks = TestHooks::builtIn()) {
    return makePreferencesDefaults(hooks, bundleId);
}

// ---- Readable values, so that one table can compare every reader ----------------------

QString show(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString show(int value) { return QString::number(value); }
// Keeps a third answer apart from false: a clipboard choice never made shows as unset, a stored
// refusal as false.
QString show(const std::optional<bool>& value) {
    return value ? show(*value) : QStringLiteral("unset");
}
// The quotes tell a stored text from a missing one: a cleared app key is stored as the word none
// and shows with quotes, while an absent text shows as none without them.
QString show(const std::optional<QString>& value) {
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("none");
}
// A QSet has no fixed iteration order, so the ids are sorted first; otherwise the expected text
// could differ from run to run.
QString show(const QSet<QString>& ids) {
    QStringList sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    return QLatin1Char('{') + sorted.join(QLatin1Char(',')) + QLatin1Char('}');
}
// The second placeholder follows the count directly, so the word answered brings its own leading
// space. A record of {3, true} comes back as "shown 0 answered", because the stored form of an
// answered offer holds no count.
QString show(const ClipboardOfferRecord& r) {
    return QStringLiteral("shown %1%2").arg(r.shown).arg(r.answered ? " answered" : "");
}
// Prints the two numbers without braces, unlike the stored form: {640, 480} in the file shows as
// 640x480.
QString show(const std::optional<QSizeF>& size) {
    return size ? QStringLiteral("%1x%2").arg(size->width()).arg(size->height())
                : QStringLiteral("none");
}
QString show(const HotKeySetting& setting) { return comboDescription(setting); }
// The constraint admits enums alone, so a reader with another kind of result needs an overload of
// its own above. Enums show by the raw value that is also their stored text.
template <typename E>
QString show(E value) requires std::is_enum_v<E> {
    return rawValue(value);
}

using Store = std::function<void(Preferences&)>;
using Read = std::function<QString(const Preferences&)>;

// The lambda copies the pointer, not the characters, and runs later from the table. Callers must
// therefore pass text that outlives it, as string literals do.
Store text(QLatin1String key, const char* value) {
    return [=](Preferences& p) { p.defaults().setString(key, QString::fromUtf8(value)); };
}
// Writes below the typed setters, so a Boolean can also be put under a key that expects text, as
// the month keys case does.
Store boolean(QLatin1String key, bool value) {
    return [=](Preferences& p) { p.defaults().setBoolean(key, value); };
}
// Takes 64 bits so that a case can store a number too large for an int.
Store integer(QLatin1String key, qint64 value) {
    return [=](Preferences& p) { p.defaults().setInteger(key, value); };
}
Store texts(QLatin1String key, QStringList value) {
    return [=](Preferences& p) { p.defaults().setStringArray(key, value); };
}

// The reader needs a target as its argument, so it cannot go through the read template below,
// which calls members without arguments.
Read hotKeyOf(GlobalKeyTarget target) {
    return [=](const Preferences& p) { return show(p.hotKeySetting(target)); };
}
// Goes through the typed setter, so the text form of a key is tested together with its parser. In
// the table, key 0 with 0x1100 must come back as 0:4352, the same number in decimal; an empty
// setting must be stored as none.
Store hotKeyWritten(GlobalKeyTarget target, HotKeySetting setting) {
    return [=](Preferences& p) { p.setHotKeySetting(target, setting); };
}
// Looks at the raw text under a key instead of the typed reader, which would show none both for a
// cleared app key and for an absent one.
Read storedText(QLatin1String key) {
    return [=](const Preferences& p) { return show(p.defaults().string(key)); };
}

// Stores what stringFromSize makes, so that the reader is checked against this writer, fractions
// included: 520.5 by 700 comes back as 520.5x700.
Store panelSizeText(QSizeF size) {
    return [=](Preferences& p) { p.defaults().setString(Key::panelSize, stringFromSize(size)); };
}

// The member function is a template argument, so the lambda captures nothing, and the type the
// reader returns picks the show overload at compile time.
template <auto reader>
Read read() {
    return [](const Preferences& p) { return show((p.*reader)()); };
}

// One row of the table: an optional write, then a read whose text must equal the expected one. The
// name appears in the failure message, since the rows share one assertion.
struct KeyCase {
    const char* name;
    Store store;  // nothing stored when empty
    Read reader;
    const char* expected;
};

// Every key with a reader: its default, its clamp, a wrong kind of value, and a round trip.
// "Wrong kind" values read as the key's default, like a missing key.
TEST(Preferences, EveryKeyReadsItsDefaultClampAndStoredValue) {
    // Enum texts must match exactly: Dark and dotslist give the defaults. Minutes that are not
    // accepted are not moved to the nearest accepted value: a duration of 45 gives 120 and a lead
    // of 0 gives 10. The case 30 + 2^32 guards against narrowing, since its low 32 bits alone are
    // 30, a valid duration, yet 120 must come back. The fallback belongs to the key: text without
    // a colon gives 49:2304 for the input key, while unreadable text gives none for the app key.
    const KeyCase cases[] = {
        {"appearance absent", {}, read<&Preferences::appearancePreference>(), "system"},
        {"appearance dark", text(Key::appearance, "dark"),
         read<&Preferences::appearancePreference>(), "dark"},
        {"appearance Dark", text(Key::appearance, "Dark"),
         read<&Preferences::appearancePreference>(), "system"},
        {"appearance number", integer(Key::appearance, 2),
         read<&Preferences::appearancePreference>(), "system"},

        {"view mode absent", {}, read<&Preferences::viewMode>(), "month"},
        {"view mode week", text(Key::viewMode, "week"), read<&Preferences::viewMode>(), "week"},
        {"view mode other", text(Key::viewMode, "day"), read<&Preferences::viewMode>(), "month"},

        {"month style absent", {}, read<&Preferences::monthStyle>(), "grid"},
        {"month style dotsList", text(Key::monthStyle, "dotsList"),
         read<&Preferences::monthStyle>(), "dotsList"},
        {"month style density", text(Key::monthStyle, "density"), read<&Preferences::monthStyle>(),
         "density"},
        {"month style dotslist", text(Key::monthStyle, "dotslist"),
         read<&Preferences::monthStyle>(), "grid"},

        {"month keys absent", {}, read<&Preferences::monthKeyMode>(), "arrows"},
        {"month keys vim", text(Key::monthKeyMode, "vim"), read<&Preferences::monthKeyMode>(),
         "vim"},
        {"month keys Boolean", boolean(Key::monthKeyMode, true), read<&Preferences::monthKeyMode>(),
         "arrows"},

        {"icon absent", {}, read<&Preferences::menuBarIcon>(), "moonFull"},
        {"icon by its writer",
         [](Preferences& p) { p.setMenuBarIcon(MenuBarIconStyle::moonToday); },
         read<&Preferences::menuBarIcon>(), "moonToday"},
        {"icon of no style", text(Key::menuBarIcon, "sun"), read<&Preferences::menuBarIcon>(),
         "moonFull"},

        {"preview absent", {}, read<&Preferences::previewEnabled>(), "true"},
        {"preview false", boolean(Key::previewEnabled, false), read<&Preferences::previewEnabled>(),
         "false"},
        {"preview text", text(Key::previewEnabled, "false"), read<&Preferences::previewEnabled>(),
         "true"},
        {"skip alarms absent", {}, read<&Preferences::reminderSkipAlarms>(), "false"},
        {"skip alarms false", boolean(Key::reminderSkipAlarms, false),
         read<&Preferences::reminderSkipAlarms>(), "false"},
        {"skip alarms number", integer(Key::reminderSkipAlarms, 1),
         read<&Preferences::reminderSkipAlarms>(), "false"},
        {"skip alarms true kept", boolean(Key::reminderSkipAlarms, true),
         read<&Preferences::reminderSkipAlarms>(), "true"},
        {"show title absent", {}, read<&Preferences::reminderShowTitle>(), "true"},
        {"show title false", boolean(Key::reminderShowTitle, false),
         read<&Preferences::reminderShowTitle>(), "false"},

        {"scroll reversed absent", {}, read<&Preferences::monthScrollReversed>(), "false"},
        {"scroll reversed", boolean(Key::monthScrollReversed, true),
         read<&Preferences::monthScrollReversed>(), "true"},
        {"scroll reversed text", text(Key::monthScrollReversed, "true"),
         read<&Preferences::monthScrollReversed>(), "false"},
        {"current event", boolean(Key::showCurrentEvent, true),
         read<&Preferences::showCurrentEvent>(), "true"},
        {"current title", boolean(Key::showCurrentTitle, true),
         read<&Preferences::showCurrentTitle>(), "true"},
        {"missing notice", boolean(Key::defaultCalendarMissingNotice, true),
         read<&Preferences::defaultCalendarMissingNotice>(), "true"},
        {"first-run line", boolean(Key::firstRunLineDone, true),
         read<&Preferences::firstRunLineDone>(), "true"},
        {"reminders", boolean(Key::reminderEnabled, true), read<&Preferences::reminderEnabled>(),
         "true"},
        {"reminders absent", {}, read<&Preferences::reminderEnabled>(), "false"},
        {"automation notice", boolean(Key::automationNoticePending, true),
         read<&Preferences::automationNoticePending>(), "true"},
        {"onboarding", boolean(Key::onboardingSeen, true), read<&Preferences::onboardingSeen>(),
         "true"},

        {"duration absent", {}, read<&Preferences::defaultDurationMinutes>(), "120"},
        {"duration 30", integer(Key::defaultDurationMinutes, 30),
         read<&Preferences::defaultDurationMinutes>(), "30"},
        {"duration 90", integer(Key::defaultDurationMinutes, 90),
         read<&Preferences::defaultDurationMinutes>(), "90"},
        {"duration 180", integer(Key::defaultDurationMinutes, 180),
         read<&Preferences::defaultDurationMinutes>(), "180"},
        {"duration 45", integer(Key::defaultDurationMinutes, 45),
         read<&Preferences::defaultDurationMinutes>(), "120"},
        {"duration 0", integer(Key::defaultDurationMinutes, 0),
         read<&Preferences::defaultDurationMinutes>(), "120"},
        {"duration -30", integer(Key::defaultDurationMinutes, -30),
         read<&Preferences::defaultDurationMinutes>(), "120"},
        {"duration 30 + 2^32", integer(Key::defaultDurationMinutes, 30 + (qint64{1} << 32)),
         read<&Preferences::defaultDurationMinutes>(), "120"},
        {"duration text", text(Key::defaultDurationMinutes, "60"),
         read<&Preferences::defaultDurationMinutes>(), "120"},
        {"free absent", {}, read<&Preferences::defaultFreeMinutes>(), "120"},
        {"free 60", integer(Key::defaultFreeMinutes, 60), read<&Preferences::defaultFreeMinutes>(),
         "60"},
        {"free 240", integer(Key::defaultFreeMinutes, 240),
         read<&Preferences::defaultFreeMinutes>(), "120"},

        {"reminder lead absent", {}, read<&Preferences::reminderLead>(), "10"},
        {"reminder lead 15", integer(Key::reminderLead, 15), read<&Preferences::reminderLead>(),
         "15"},
        {"reminder lead 1", integer(Key::reminderLead, 1), read<&Preferences::reminderLead>(), "1"},
        {"reminder lead 0", integer(Key::reminderLead, 0), read<&Preferences::reminderLead>(),
         "10"},
        {"reminder lead -5", integer(Key::reminderLead, -5), read<&Preferences::reminderLead>(),
         "10"},
        {"reminder lead text", text(Key::reminderLead, "15"), read<&Preferences::reminderLead>(),
         "10"},

        {"default calendar absent", {}, read<&Preferences::defaultCalendarID>(), "none"},
        {"default calendar", [](Preferences& p) { p.setDefaultCalendarID(QStringLiteral("c1")); },
         read<&Preferences::defaultCalendarID>(), "\"c1\""},
        {"default calendar empty", text(Key::defaultCalendarID, ""),
         read<&Preferences::defaultCalendarID>(), "none"},
        {"default calendar back to the system's",
         [](Preferences& p) {
             // The first write matters: without it the case would pass even if the nullopt below
             // removed nothing.
             p.setDefaultCalendarID(QStringLiteral("c1"));
             p.setDefaultCalendarID(std::nullopt);
         },
         read<&Preferences::defaultCalendarID>(), "none"},

        {"hidden absent", {}, read<&Preferences::hiddenCalendarIDs>(), "{}"},
        {"hidden by its writer",
         [](Preferences& p) {
             // Written out of order on purpose; a set has no order, so the row only asks that both
             // ids come back.
             p.setHiddenCalendarIDs({QStringLiteral("b"), QStringLiteral("a")});
         },
         read<&Preferences::hiddenCalendarIDs>(), "{a,b}"},
        {"hidden as stored by an earlier run",
         texts(Key::hiddenCalendarIDs, {QStringLiteral("y"), QStringLiteral("x")}),
         read<&Preferences::hiddenCalendarIDs>(), "{x,y}"},
        {"hidden not a list", text(Key::hiddenCalendarIDs, "a"),
         read<&Preferences::hiddenCalendarIDs>(), "{}"},

        {"clipboard absent", {}, read<&Preferences::clipboardSuggest>(), "unset"},
        {"clipboard false", boolean(Key::clipboardSuggest, false),
         read<&Preferences::clipboardSuggest>(), "false"},
        {"clipboard true", boolean(Key::clipboardSuggest, true),
         read<&Preferences::clipboardSuggest>(), "true"},
        {"clipboard text", text(Key::clipboardSuggest, "yes"),
         read<&Preferences::clipboardSuggest>(), "unset"},

        {"offer absent", {}, read<&Preferences::clipboardOffer>(), "shown 0"},
        {"offer shown twice", [](Preferences& p) { p.setClipboardOffer({2, false}); },
         read<&Preferences::clipboardOffer>(), "shown 2"},
        {"offer answered", [](Preferences& p) { p.setClipboardOffer({3, true}); },
         read<&Preferences::clipboardOffer>(), "shown 0 answered"},
        {"offer number", integer(Key::clipboardOffer, 3), read<&Preferences::clipboardOffer>(),
         "shown 0"},

        {"panel size absent", {}, read<&Preferences::panelSizePreference>(), "none"},
        {"panel size", text(Key::panelSize, "{640, 480}"),
         read<&Preferences::panelSizePreference>(), "640x480"},
        {"panel size by its text form", panelSizeText(QSizeF(520.5, 700)),
         read<&Preferences::panelSizePreference>(), "520.5x700"},
        {"panel size zero width", text(Key::panelSize, "{0, 480}"),
         read<&Preferences::panelSizePreference>(), "none"},
        {"panel size negative height", text(Key::panelSize, "{640, -1}"),
         read<&Preferences::panelSizePreference>(), "none"},
        {"panel size not a size", text(Key::panelSize, "640x480"),
         read<&Preferences::panelSizePreference>(), "none"},

        {"input key absent", {}, hotKeyOf(GlobalKeyTarget::input), "49:2304"},
        {"input key none", text(Key::hotKey, "none"), hotKeyOf(GlobalKeyTarget::input), "none"},
        {"input key without a colon", text(Key::hotKey, "49"), hotKeyOf(GlobalKeyTarget::input),
         "49:2304"},
        {"input key number", integer(Key::hotKey, 49), hotKeyOf(GlobalKeyTarget::input), "49:2304"},
        {"input key by its writer", hotKeyWritten(GlobalKeyTarget::input, {{{0, 0x1100}}}),
         hotKeyOf(GlobalKeyTarget::input), "0:4352"},
        {"app key absent", {}, hotKeyOf(GlobalKeyTarget::app), "none"},
        {"app key unreadable", text(Key::appHotKey, "None"), hotKeyOf(GlobalKeyTarget::app),
         "none"},
        {"app key", text(Key::appHotKey, "+35:+256"), hotKeyOf(GlobalKeyTarget::app), "35:256"},
        {"app key cleared by its writer", hotKeyWritten(GlobalKeyTarget::app, {}),
         storedText(Key::appHotKey), "\"none\""},

        {"last seen absent", {}, read<&Preferences::lastSeenVersion>(), "none"},
        {"last seen", text(Key::lastSeenVersion, "1.2.0"), read<&Preferences::lastSeenVersion>(),
         "\"1.2.0\""},
    };
    // Each row gets a configuration folder of its own, so a key stored by one row cannot change
    // the result of the next.
    for (const KeyCase& c : cases) {
        const ScopedConfigHome home;
        // An empty std::function tests as false, and calling it would throw. The temporary object
        // is destroyed at the end of the statement, before the next line opens another to read
        // with.
        if (c.store) c.store(*open());
        EXPECT_EQ(c.reader(*open()), QString::fromUtf8(c.expected)) << c.name;
    }
}

// What the writers leave in the file, as another run would find it.
TEST(Preferences, WritersStoreTheListedForms) {
    // Declared before the preferences object, so the folder outlives it: locals are destroyed in
    // reverse order.
    const ScopedConfigHome home;
    const auto p = open();
    p->setMenuBarIcon(MenuBarIconStyle::calendar);
    p->setDefaultCalendarID(QStringLiteral("cal"));
    p->setHiddenCalendarIDs({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("C")});
    p->setClipboardOffer({2, false});
    // The three entries cover the three states of the optional flag: true, unset and false.
    p->setReminderOverrides({{QStringLiteral("e1"), {true, 15}},
                             {QStringLiteral("e2"), {std::nullopt, 30}},
                             {QStringLiteral("e3"), {false, 5}}});

    // The object that wrote is still alive here, so the setters must have brought their values to
    // the file by now, not on destruction.
    QFile file(p->defaults().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.fileName(), home.filePath(bundleId + QStringLiteral(".json")));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(json.value(Key::menuBarIcon), QJsonValue(QStringLiteral("calendar")));
    EXPECT_EQ(json.value(Key::defaultCalendarID), QJsonValue(QStringLiteral("cal")));
    // The ids are stored sorted by character code, capitals first, which is why C comes before a.
    // The file then does not depend on the order of the set.
    EXPECT_EQ(
        json.value(Key::hiddenCalendarIDs),
        QJsonValue(QJsonArray{QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(json.value(Key::clipboardOffer), QJsonValue(QStringLiteral("2")));
    // An override is stored as flag, colon, minutes, with 1 or 0 for the flag. With no flag the
    // colon goes too: e2 is stored as 30 alone.
    EXPECT_EQ(json.value(Key::reminderOverrides),
              QJsonValue(QJsonObject{{QStringLiteral("e1"), QStringLiteral("1:15")},
                                     {QStringLiteral("e2"), QStringLiteral("30")},
                                     {QStringLiteral("e3"), QStringLiteral("0:5")}}));

    // The answer takes the place of the count under the same key: the text 2 from above becomes
    // answered.
    p->setClipboardOffer({0, true});
    p->setDefaultCalendarID(std::nullopt);
    EXPECT_EQ(p->defaults().string(Key::clipboardOffer), QStringLiteral("answered"));
    // Setting no calendar removes the key altogether; an empty text is not left behind.
    EXPECT_FALSE(p->defaults().object(Key::defaultCalendarID).has_value());
}

TEST(Preferences, ReminderOverridesKeepEveryEntryThatDecodes) {
    const ScopedConfigHome home;
    const auto p = open();
    // Written straight into the defaults, because the typed setter takes decoded overrides and
    // could not store the entries that are meant to fail.
    p->defaults().setDictionary(Key::reminderOverrides,
                                {{QStringLiteral("e1"), QStringLiteral("1:15")},
                                 {QStringLiteral("e2"), QStringLiteral("30")},
                                 {QStringLiteral("e3"), QStringLiteral("x")},
                                 {QStringLiteral("e4"), 20},
                                 {QStringLiteral("e5"), QStringLiteral("0:45")}});
    const QMap<QString, ReminderOverride> expected{
        {QStringLiteral("e1"), {true, 15}},
        {QStringLiteral("e2"), {std::nullopt, 30}},
        {QStringLiteral("e5"), {false, 45}},
    };
    // e3 does not decode and e4 is not a text: each is dropped alone.
    EXPECT_EQ(p->reminderOverrides(), expected);

    // Written by one object and read by a new one, so both the encoder and the parser take part.
    p->setReminderOverrides(expected);
    EXPECT_EQ(open()->reminderOverrides(), expected);

    // A plain text under this key is not read as a single override, although the same text is
    // valid as an entry of the dictionary.
    p->defaults().setString(Key::reminderOverrides, QStringLiteral("1:15"));
    EXPECT_TRUE(p->reminderOverrides().isEmpty());
}

// The table above compares texts; here the same defaults are compared as typed values, all on one
// object with nothing stored.
TEST(Preferences, NoKeysAtAllGiveTheDefaults) {
    const ScopedConfigHome home;
    const auto p = open();
    EXPECT_EQ(p->domainName(), bundleId);
    EXPECT_EQ(p->appearancePreference(), AppearanceSetting::system);
    EXPECT_EQ(p->viewMode(), DisplayMode::month);
    EXPECT_EQ(p->monthStyle(), MonthStyle::grid);
    EXPECT_EQ(p->monthKeyMode(), MonthKeyMode::arrows);
    EXPECT_TRUE(p->previewEnabled());
    EXPECT_EQ(p->defaultDurationMinutes(), 120);
    EXPECT_EQ(p->defaultFreeMinutes(), 120);
    EXPECT_EQ(p->defaultCalendarID(), std::nullopt);
    EXPECT_TRUE(p->hiddenCalendarIDs().isEmpty());
    EXPECT_EQ(p->menuBarIcon(), MenuBarIconStyle::moonFull);
    EXPECT_EQ(p->clipboardSuggest(), std::nullopt);
    // The input key reads as 49:2304 when nothing is stored, but that default lives in the reader.
    // The raw lookup must still find no value, or a default could not be told from a choice.
    EXPECT_FALSE(p->defaults().object(Key::hotKey).has_value());
    EXPECT_FALSE(p->defaults().object(Key::appHotKey).has_value());
    // Reading writes nothing.
    EXPECT_FALSE(QFile::exists(p->defaults().filePath()));
}

TEST(Preferences, ExistingUserIsSeenThroughAnyOfItsKeysEvenAStoredFalse) {
    const ScopedConfigHome home;
    const auto p = open();
    // Asks whether a value is stored, not what it is. A test of the value itself would miss a
    // stored false.
    const auto anyPresent = [&] {
        return std::any_of(
            Key::existingUserKeys.begin(), Key::existingUserKeys.end(),
            [&](QLatin1String key) { return p->defaults().object(key).has_value(); });
    };
    // Checked before the write as well, so that the later success can only come from the key
    // stored in between.
    EXPECT_FALSE(anyPresent());
    p->defaults().setBoolean(Key::previewEnabled, false);
    EXPECT_TRUE(anyPresent());
}

TEST(Preferences, SuiteIsADomainOfItsOwnThatResetEmpties) {
    const ScopedConfigHome home;
    // Stores the opposite of the default, true, so later reads can tell whether this value is
    // seen, hidden or lost.
    open()->defaults().setBoolean(Key::previewEnabled, false);  // the standard domain

    TestHooks suite;
    // The suite name is added to the bundle identifier after a dot, for the domain and its file
    // alike: org.velmoran.test.ui and org.velmoran.test.ui.json.
    suite.defaultsSuite = QStringLiteral("ui");
    {
        const auto p = open(suite);
        EXPECT_EQ(p->domainName(), bundleId + QStringLiteral(".ui"));
        EXPECT_EQ(p->defaults().filePath(), home.filePath(bundleId + QStringLiteral(".ui.json")));
        EXPECT_TRUE(p->previewEnabled());  // the standard domain's value is not seen here
        // Again not the default: 60 against 120, so the read after this block shows that the value
        // was kept, and the one after the reset that it is gone.
        p->defaults().setInteger(Key::defaultDurationMinutes, 60);
        p->setHiddenCalendarIDs({QStringLiteral("x")});
    }
    EXPECT_EQ(open(suite)->defaultDurationMinutes(), 60);  // kept without reset

    // A copy of the suite's hooks, so only the reset flag differs between the opening that keeps
    // the values and the one that drops them.
    TestHooks reset = suite;
    reset.resetState = true;
    const auto p = open(reset);
    EXPECT_EQ(p->domainName(), bundleId + QStringLiteral(".ui"));
    EXPECT_EQ(p->defaultDurationMinutes(), 120);
    EXPECT_TRUE(p->hiddenCalendarIDs().isEmpty());
    // The reset leaves no file at all, not an empty one, and the reads just above did not create
    // it again.
    EXPECT_FALSE(QFile::exists(p->defaults().filePath()));

    // Without a suite, reset does nothing: the standard domain keeps its keys.
    TestHooks resetOnly;
    resetOnly.resetState = true;
    // A domain that had been emptied would give the default, true. False can only be the value
    // stored at the start of the test.
    EXPECT_FALSE(open(resetOnly)->previewEnabled());
}

TEST(Preferences, SuiteNameCannotLeaveTheConfigurationFolder) {
    const ScopedConfigHome home;
    TestHooks hooks;
    // Used as it stands in a path, this name would climb two folders up from the configuration
    // folder.
    hooks.defaultsSuite = QStringLiteral("../../escape");
    // With the reset on, opening also clears the domain of this name, so that path is taken here
    // as well as the write.
    hooks.resetState = true;
    const auto p = open(hooks);
    // The domain keeps its name; only its file name is encoded.
    EXPECT_EQ(p->domainName(), QStringLiteral("org.velmoran.test.../../escape"));
    p->defaults().setBoolean(Key::previewEnabled, false);
    // The file must sit directly in the configuration folder, not in a folder below it. The next
    // check makes sure it was really written there.
    EXPECT_EQ(QFileInfo(p->defaults().filePath()).absolutePath(), home.path());
    EXPECT_TRUE(QFile::exists(p->defaults().filePath()));
}

TEST(ClipboardOfferRecord, ParsesItsStoredText) {
    struct Case {
        // Optional, so that a missing text and an empty one are separate cases; both must read as
        // never shown.
        std::optional<QString> text;
        ClipboardOfferRecord expected;
    };
    // The whole text has to be a number: a sign is accepted, but a leading space or trailing
    // letter gives 0. Negative counts are kept as they are, so -2 stays -2. 99999999999 does not
    // fit a 32-bit int and gives 0, not the largest int. The word answered must match in case.
    const Case cases[] = {
        {std::nullopt, {0, false}},
        {QStringLiteral("answered"), {0, true}},
        {QStringLiteral("Answered"), {0, false}},
        {QStringLiteral("3"), {3, false}},
        {QStringLiteral("+3"), {3, false}},
        {QStringLiteral("-2"), {-2, false}},
        {QStringLiteral(" 3"), {0, false}},
        {QStringLiteral("3x"), {0, false}},
        {QStringLiteral("-"), {0, false}},
        {QString(), {0, false}},
        {QStringLiteral("99999999999"), {0, false}},
    };
    for (const Case& c : cases) {
        const ClipboardOfferRecord r = ClipboardOfferRecord::parse(c.text);
        // A missing text has nothing to print, so the failure message names it in words.
        EXPECT_EQ(r, c.expected) << c.text.value_or(QStringLiteral("(no text)")).toStdString();
    }
}

TEST(ReminderOverride, ParsesOneOrTwoPieces) {
    struct Case {
        const char* text;
        std::optional<ReminderOverride> expected;
    };
    // One piece is the minutes; two are a flag and the minutes. The flag may be any whole number,
    // and all but 0 mean true, so 7:15 and -1:5 are both on. Minutes must be above zero. Empty
    // pieces count as pieces, so 1: lacks its minutes, while 1::15 and 1:15: have three pieces and
    // fail.
    const Case cases[] = {
        {"15", ReminderOverride{std::nullopt, 15}},
        {"+15", ReminderOverride{std::nullopt, 15}},
        {"1:15", ReminderOverride{true, 15}},
        {"0:15", ReminderOverride{false, 15}},
        {"7:15", ReminderOverride{true, 15}},
        {"-1:5", ReminderOverride{true, 5}},
        {"0", std::nullopt},
        {"-15", std::nullopt},
        {"1:0", std::nullopt},
        {"1:", std::nullopt},
        {":15", std::nullopt},
        {"1:15:", std::nullopt},
        {"1::15", std::nullopt},
        {"x", std::nullopt},
        {"on:15", std::nullopt},
        {"", std::nullopt},
        {" 15", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseReminderOverrides(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // Each stored text decodes to what was stored.
    for (const ReminderOverride r : {ReminderOverride{std::nullopt, 15}, ReminderOverride{true, 1},
                                     ReminderOverride{false, 90}}) {
        // Comparing with the original also checks the flag: one left unset must not come back as
        // false.
        EXPECT_EQ(parseReminderOverrides(r.storedText()), r) << r.storedText().toStdString();
    }
}

TEST(PreferenceEnums, RawValuesMatchExactly) {
    // Goes through the listed cases, so a new value in that list is checked here without a change
    // to the loop.
    for (const AppearanceSetting a : allCases<AppearanceSetting>()) {
        EXPECT_EQ(fromRawValue<AppearanceSetting>(rawValue(a)), a);
    }
    // The order is compared too, not just the members.
    EXPECT_EQ(
        allCases<AppearanceSetting>(),
        (std::array{AppearanceSetting::system, AppearanceSetting::light, AppearanceSetting::dark}));
    EXPECT_EQ(fromRawValue<AppearanceSetting>(u"Dark"), std::nullopt);
    EXPECT_EQ(fromRawValue<MenuBarIconStyle>(u"moonToday"), MenuBarIconStyle::moonToday);
    // The trailing space is deliberate: raw values are not trimmed before they are matched.
    EXPECT_EQ(fromRawValue<MenuBarIconStyle>(u"moonFull "), std::nullopt);
    EXPECT_EQ(rawValue(MonthStyle::dotsList), QStringLiteral("dotsList"));
}

// Users' stored files hold these names: a renamed key would lose every user's setting.
TEST(PreferenceKeys, AreTheNamesStoredFilesHold) {
    // The names are written out as literals because the other tests use the constants on both the
    // writing and the reading side, and would still pass if a constant's text changed.
    const std::pair<QLatin1String, const char*> keys[] = {
        {Key::appearance, "VelmoranAppearance"},
        {Key::viewMode, "VelmoranViewMode"},
        {Key::monthStyle, "VelmoranMonthStyle"},
        {Key::monthKeyMode, "VelmoranMonthKeyMode"},
        {Key::monthScrollReversed, "VelmoranMonthScrollReversed"},
        {Key::menuBarIcon, "VelmoranMenuBarIcon"},
        {Key::showCurrentEvent, "VelmoranShowCurrentEvent"},
        {Key::showCurrentTitle, "VelmoranShowCurrentTitle"},
        {Key::previewEnabled, "VelmoranPreviewEnabled"},
        {Key::defaultDurationMinutes, "VelmoranDefaultDurationMinutes"},
        {Key::defaultFreeMinutes, "VelmoranDefaultFreeMinutes"},
        {Key::defaultCalendarID, "VelmoranDefaultCalendarID"},
        {Key::defaultCalendarMissingNotice, "VelmoranDefaultCalendarMissingNotice"},
        {Key::hiddenCalendarIDs, "VelmoranHiddenCalendarIDs"},
        {Key::hotKey, "VelmoranHotKey"},
        {Key::appHotKey, "VelmoranAppHotKey"},
        {Key::clipboardSuggest, "VelmoranClipboardSuggest"},
        {Key::clipboardOffer, "VelmoranClipboardOffer"},
        {Key::firstRunLineDone, "VelmoranFirstRunLineDone"},
        {Key::panelSize, "VelmoranPanelSize"},
        {Key::reminderEnabled, "VelmoranReminderEnabled"},
        {Key::reminderLead, "VelmoranReminderLead"},
        {Key::reminderSkipAlarms, "VelmoranReminderSkipAlarms"},
        {Key::reminderShowTitle, "VelmoranReminderShowTitle"},
        {Key::reminderOverrides, "VelmoranReminderOverrides"},
        {Key::automationNoticePending, "VelmoranAutomationNoticePending"},
        {Key::onboardingSeen, "VelmoranOnboardingSeen"},
        {Key::lastSeenVersion, "VelmoranLastSeenVersion"},
        {Key::updateChannel, "VelmoranUpdateChannel"},
        {Key::debugPreviewOff, "VelmoranDebugPreviewOff"},
    };
    // Both sides become strings first, so a mismatch is reported with the two names.
    for (const auto& [key, name] : keys) EXPECT_EQ(QString(key), QLatin1String(name));
}

}  // namespace
}  // namespace velmoran
