/*
 * Exercises SettingsModel and its HotKeySettings against a real preferences store and recording
 * fakes for the hot keys. The fixture builds the model on the first model() call, so a test that
 * wants stored values read at the start must write them before that. A setter then compares, emits
 * its change signal, writes the key and reports through callbacks and the journal, and the fixture
 * logs these steps in one shared trace. Watching a key before the change lets that trace also tell
 * whether a step saw the key already written. Section texts and identifiers are checked at the end
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>
#include <memory>

#include "CapturingLogSink.h"
#include "FakeHotKeyService.h"
#include "ScopedConfigHome.h"
#include "foundation/BundleInfo.h"
#include "foundation/SettingsModel.h"

namespace velmoran {
namespace {

namespace Key = PreferenceKey;
using testsupport::FakeHotKeyService;
using testsupport::ScopedConfigHome;
using testsupport::ScopedLogCapture;

constexpr GlobalKeyTarget input = GlobalKeyTarget::input;
constexpr GlobalKeyTarget app = GlobalKeyTarget::app;
// Appears as "40:768" in the preferences, the journal and the fake's call list: the first field, a
// colon, then the combined modifier bits as one number.
constexpr GlobalHotKeyCombo ctrlShiftK{40, HotKeyModifier::ctrl | HotKeyModifier::shift};
constexpr GlobalHotKeyCombo shiftF5{96, HotKeyModifier::shift};

// Sorts the field names so that expected lines don't depend on the order keys() gives. A change
// therefore reads key, t, value, via, as in "key=appearance t=settings.change value=dark
// via=settings". Values aren't escaped, which is why hiding calendar b gives "value=b=off".
QString line(const JournalLine& l) {
    QStringList keys = l.keys();
    keys.sort();
    QStringList parts;
    for (const QString& k : keys) parts.append(k + u'=' + l.value(k));
    return parts.join(u' ');
}

// A model over a fresh preferences file, the real login-item service on a private
// configuration folder, fake hot-key services, and a trace of what happened in which order:
// "notify", "write" (seen as the stored value at the time of the next step), "callback", "journal".
class SettingsModelTest : public ::testing::Test {
protected:
    // Leaves the model unbuilt, so each test can still seed the preferences.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        TestHooks hooks;
        hooks.defaultsSuite = QStringLiteral("settings");
        preferences = makePreferencesDefaults(hooks, QStringLiteral("org.velmoran.test"));
    }

    // Builds the model on first use and returns the same one until model_ is reset; the next call
    // then builds a new one from the stored keys and attaches the callbacks again. Even creating a
    // QSignalSpy on model() counts as first use, so seeding has to come before it.
    SettingsModel& model() {
        if (!model_) {
            model_ = std::make_unique<SettingsModel>(*preferences, inputKeys, loginItems, appKeys);
            // Each journal line lands in two lists: trace keeps its place among the other steps,
            // journal keeps its text.
            model_->setJournal([this](const JournalLine& l) {
                trace.append(QStringLiteral("journal"));
                journal.append(line(l));
            });
            model_->setOnCalendarSettingsChange([this] { step(QStringLiteral("calendars")); });
            model_->setOnCurrentEventSettingsChange(
                [this] { step(QStringLiteral("currentEvent")); });
            model_->setOnAppearanceChange(
                [this](AppearanceSetting a) { step(QStringLiteral("appearance:") + rawValue(a)); });
            model_->setOnMenuBarIconChange(
                [this](MenuBarIconStyle s) { step(QStringLiteral("menuBarIcon:") + rawValue(s)); });
        }
        return *model_;
    }

    // A callback records itself with whether the key was already written.
    void step(const QString& name) {
        trace.append(name + (watchedKeyWritten() ? QStringLiteral(" after write")
                                                 : QStringLiteral(" before write")));
    }
    // Compares presence, not value: a key counts as written once it has appeared or vanished since
    // watch(). Overwriting a key that was already there would still read as "before write". With
    // no key watched the answer is true, so callbacks are then labelled "after write" whatever
    // happened.
    bool watchedKeyWritten() const {
        return watchedKey.isEmpty() ||
               preferences->defaults().object(watchedKey).has_value() != watchedKeyPresentBefore;
    }
    // Has to run before the change under test, since it takes the presence that
    // watchedKeyWritten() compares with.
    void watch(QLatin1String key) {
        watchedKey = key;
        watchedKeyPresentBefore = preferences->defaults().object(key).has_value();
    }
    template <typename Signal>
    void traceNotify(Signal signal) {
        // The connection lasts as long as the current model. After model_.reset() a test has to
        // call this again to see "notify" in the trace.
        QObject::connect(&model(), signal, [this] {
            trace.append(watchedKeyWritten() ? QStringLiteral("notify after write")
                                             : QStringLiteral("notify"));
        });
    }

    ScopedConfigHome home;
    std::unique_ptr<Preferences> preferences;
    SystemLoginItemService loginItems;
    std::shared_ptr<FakeHotKeyService> inputKeys = std::make_shared<FakeHotKeyService>();
    std::shared_ptr<FakeHotKeyService> appKeys = std::make_shared<FakeHotKeyService>();
    // Declared after the preferences, the login-item service and the fakes that its constructor
    // receives, so it is destroyed before them.
    std::unique_ptr<SettingsModel> model_;
    QStringList trace;
    QStringList journal;
    QString watchedKey;
    bool watchedKeyPresentBefore = false;
};

TEST_F(SettingsModelTest, StartsFromTheStoredKeys) {
    // Mixes values the model accepts with two it doesn't, 45 minutes and the icon "sun", to show
    // that a bad stored value falls back to the default instead of failing.
    auto& d = preferences->defaults();
    d.setBoolean(Key::previewEnabled, false);
    d.setString(Key::defaultCalendarID, QStringLiteral("work/team"));
    d.setStringArray(Key::hiddenCalendarIDs, {QStringLiteral("a"), QStringLiteral("b")});
    d.setString(Key::monthKeyMode, QStringLiteral("vim"));
    d.setInteger(Key::defaultDurationMinutes, 45);
    d.setString(Key::menuBarIcon, QStringLiteral("sun"));
    d.setBoolean(Key::clipboardSuggest, false);
    d.setString(Key::clipboardOffer, QStringLiteral("2"));
    d.setBoolean(Key::showCurrentEvent, true);
    d.setString(Key::appearance, QStringLiteral("dark"));

    const SettingsModel& m = model();
    EXPECT_FALSE(m.previewEnabled());
    EXPECT_EQ(m.defaultCalendarID(), QStringLiteral("work/team"));
    EXPECT_EQ(m.hiddenCalendarIDs(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(m.monthKeyMode(), MonthKeyMode::vim);
    // The stored 45 is not one of the accepted choices and reads as 120, the same result the
    // setter gives for 45.
    EXPECT_EQ(m.defaultDurationMinutes(), 120);
    // No key was stored for this one, so 120 is also the default for an absent key.
    EXPECT_EQ(m.defaultFreeMinutes(), 120);
    EXPECT_EQ(m.menuBarIcon(), MenuBarIconStyle::moonFull);
    EXPECT_EQ(m.clipboardSwitch(), ClipboardSwitch::off);
    // A plain number in the store becomes the record's first field with the second one false. The
    // other stored form, "answered", appears in ClipboardSwitchAndOffer.
    EXPECT_EQ(m.clipboardOffer(), (ClipboardOfferRecord{2, false}));
    EXPECT_TRUE(m.showCurrentEvent());
    EXPECT_FALSE(m.showCurrentTitle());
    EXPECT_EQ(m.appearance(), AppearanceSetting::dark);
    EXPECT_EQ(m.loginItem(), LoginItemStatus::off);
    EXPECT_EQ(m.section(), SettingsSection::general);
    EXPECT_FALSE(m.showsDefaultCalendarMissing());
    // The values are properties that observers can follow; the hot keys' are followed on the
    // one object that holds them for the model's whole life.
    EXPECT_EQ(m.property("monthKeyMode").value<MonthKeyMode>(), MonthKeyMode::vim);
    EXPECT_EQ(m.property("hotKeys").value<HotKeySettings*>(), m.hotKeys());
    for (const QMetaObject* meta : {&SettingsModel::staticMetaObject, m.hotKeys()->metaObject()}) {
        // Starting at propertyOffset() skips what is inherited from QObject, whose objectName is
        // writable and would fail the check below.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            EXPECT_TRUE(property.hasNotifySignal() || property.isConstant()) << property.name();
            // Values can't be set through the property system, so a change has to go through a
            // setter, which also does the writing and journaling.
            EXPECT_FALSE(property.isWritable()) << property.name();
        }
    }
}

TEST_F(SettingsModelTest, HotKeysStartFromTheirKeysAndAskNoServiceUntilLaunch) {
    preferences->defaults().setString(Key::appHotKey, QStringLiteral("40:768"));
    HotKeySettings& keys = *model().hotKeys();
    EXPECT_EQ(keys.hotKey(), HotKeySetting::of(defaultInputHotKey));  // absent: Ctrl+Alt+Space
    EXPECT_EQ(keys.appHotKey(), HotKeySetting::of(ctrlShiftK));
    // Building the model only reads the two settings. The combinations are claimed in
    // registerHotKeys(), so launch code has to call it.
    EXPECT_TRUE(inputKeys->calls.isEmpty());
    EXPECT_TRUE(appKeys->calls.isEmpty());

    keys.registerHotKeys();
    EXPECT_EQ(inputKeys->active, defaultInputHotKey);
    EXPECT_EQ(appKeys->active, ctrlShiftK);
    EXPECT_TRUE(keys.hotKeyRegistered());
    EXPECT_TRUE(keys.appHotKeyRegistered());

    // Without a panel-key service the panel key has an inert one and stays unregistered.
    SettingsModel withoutAppKeys(*preferences, inputKeys, loginItems);
    // Shares the input fake and the preferences with the first model; only the panel key's service
    // differs.
    withoutAppKeys.hotKeys()->registerHotKeys();
    EXPECT_FALSE(withoutAppKeys.hotKeys()->service(app).canRegister());
    EXPECT_FALSE(withoutAppKeys.hotKeys()->appHotKeyRegistered());
    // A service that can't register is not treated as a refusal, so no notice is raised, unlike
    // the taken combination in the next test.
    EXPECT_EQ(withoutAppKeys.hotKeys()->appHotKeyNotice(), std::nullopt);
}

TEST_F(SettingsModelTest, RecordedHotKeysReachTheServiceWithOneNoticeAndOneJournalLine) {
    HotKeySettings& keys = *model().hotKeys();
    keys.registerHotKeys();
    // Drops the registration made at launch, so the list below holds the recording's calls alone.
    inputKeys->calls.clear();
    // Makes the fake turn this combination down, standing in for a system where it is already
    // held.
    appKeys->refused.insert(shiftF5);
    QSignalSpy inputSetting(&keys, &HotKeySettings::hotKeyChanged);
    QSignalSpy appNotice(&keys, &HotKeySettings::appHotKeyNoticeChanged);

    keys.beginHotKeyRecording(input);
    keys.recordHotKey(ctrlShiftK, input);
    keys.endHotKeyRecording();
    // The old combination is released and the new one registered once. Ending the recording adds
    // no second registration and doesn't bring the old one back.
    EXPECT_EQ(inputKeys->calls, (QStringList{"unregister", "register 40:768"}));
    EXPECT_EQ(inputKeys->active, ctrlShiftK);
    EXPECT_EQ(preferences->defaults().string(Key::hotKey), QStringLiteral("40:768"));
    EXPECT_EQ(inputSetting.count(), 1);

    // Another program holds the combination: the notice says so once and outlives the end.
    keys.beginHotKeyRecording(app);
    keys.recordHotKey(shiftF5, app);
    keys.endHotKeyRecording();
    EXPECT_EQ(keys.appHotKeyNotice(), HotKeyNotice::taken);
    EXPECT_EQ(appNotice.count(), 1);
    // The refused combination isn't kept as the setting, so the journal below has a start and an
    // end for this recording but no settings.change line between them.
    EXPECT_EQ(keys.appHotKey(), HotKeySetting::none());

    EXPECT_EQ(journal, (QStringList{"t=settings.hotkey.recording value=true",
                                    "key=hotKey t=settings.change value=40:768",
                                    "t=settings.hotkey.recording value=false",
                                    "t=settings.hotkey.recording value=true",
                                    "t=settings.hotkey.recording value=false"}));
}

// Closing has a fixed order: the missing-calendar notice goes first, then the recording ends and
// the suspended hot key is registered again. Code that reacts to the end of a recording can count
// on the notice being hidden already.
TEST_F(SettingsModelTest, ClosingTheWindowHidesItsNoticeThenEndsTheRecording) {
    HotKeySettings& keys = *model().hotKeys();
    keys.registerHotKeys();
    // Sets up the notice in the steps it needs: a default calendar, a check that resets it and
    // stores the notice, then a window opening that shows it.
    model().setDefaultCalendar(QStringLiteral("gone"));
    model().checkDefaultCalendar();
    model().settingsWindowDidOpen();
    keys.beginHotKeyRecording(input);
    ASSERT_TRUE(keys.suspendedForRecording());
    // Starting a recording releases the active combination, and it stays released until the
    // recording ends.
    ASSERT_EQ(inputKeys->active, std::nullopt);
    journal.clear();
    // Optional so that three outcomes stay apart: empty if the signal never came, true if the
    // notice was still showing, false if it was already hidden.
    std::optional<bool> noticeWhenTheRecordingEnded;
    QObject::connect(&keys, &HotKeySettings::isRecordingHotKeyChanged,
                     [&] { noticeWhenTheRecordingEnded = model().showsDefaultCalendarMissing(); });

    model().settingsWindowWillClose();
    EXPECT_EQ(noticeWhenTheRecordingEnded, false);
    EXPECT_FALSE(keys.isRecordingHotKey());
    EXPECT_FALSE(keys.suspendedForRecording());
    EXPECT_EQ(inputKeys->active, defaultInputHotKey);
    EXPECT_TRUE(keys.hotKeyRegistered());
    // A second close has no recording to end.
    model().settingsWindowWillClose();
    EXPECT_EQ(journal, QStringList{"t=settings.hotkey.recording value=false"});
}

TEST_F(SettingsModelTest, ChangeRunsSetWriteCallbackJournalInOrder) {
    QSignalSpy spy(&model(), &SettingsModel::appearanceChanged);
    // The key is absent at this point, so its appearance marks the write for the steps that
    // follow.
    watch(Key::appearance);
    traceNotify(&SettingsModel::appearanceChanged);

    model().setAppearance(AppearanceSetting::dark, QStringLiteral("settings"));

    EXPECT_EQ(spy.count(), 1);
    // "notify" without "after write" means the signal came while the key was still absent. An
    // observer of the signal should therefore read the model, not the preferences. The appearance
    // callback runs after the write and before the journal line; the callbacks in the table of
    // EachOperationWritesItsKeyAndJournalsItsLine come after theirs.
    EXPECT_EQ(trace,
              (QStringList{QStringLiteral("notify"), QStringLiteral("appearance:dark after write"),
                           QStringLiteral("journal")}));
    EXPECT_EQ(
        journal,
        QStringList{QStringLiteral("key=appearance t=settings.change value=dark via=settings")});
    EXPECT_EQ(preferences->appearancePreference(), AppearanceSetting::dark);
}

// Each argument equals what a model over empty preferences starts with, so the equality test in
// each setter has to stop the call before it signals, writes or journals. Changing a default means
// changing its line here too.
TEST_F(SettingsModelTest, EqualValueDoesNothing) {
    QSignalSpy spy(&model(), &SettingsModel::appearanceChanged);
    QSignalSpy previewSpy(&model(), &SettingsModel::previewEnabledChanged);
    model().setAppearance(AppearanceSetting::system, QStringLiteral("settings"));
    model().setPreviewEnabled(true);
    model().setMonthStyle(MonthStyle::grid);
    model().setMenuBarIcon(MenuBarIconStyle::moonFull);
    model().setShowCurrentEvent(false);
    model().setDefaultCalendar(std::nullopt);
    // Calendars are stored by what is hidden, so an identifier the model has never seen already
    // counts as visible.
    model().setCalendarVisible(QStringLiteral("a"), true);
    model().setDefaultFreeMinutes(120);

    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(previewSpy.count(), 0);
    EXPECT_TRUE(trace.isEmpty()) << trace.join(u',').toStdString();
    EXPECT_TRUE(journal.isEmpty());
    // Nothing was written: the domain has no file.
    EXPECT_FALSE(QFile::exists(preferences->defaults().filePath()));
}

// The journal line and the callback of every user-facing operation, and where each lands.
TEST_F(SettingsModelTest, EachOperationWritesItsKeyAndJournalsItsLine) {
    // One row per setter. The change is applied twice, first to see its effects and then to see
    // that repeating it has none.
    struct Case {
        std::function<void(SettingsModel&)> change;
        QLatin1String key;
        // The signal itself is not recorded in this test because traceNotify() is not called, so
        // the lists start with the journal line.
        QStringList trace;  // after "notify"
        QString journal;
    };
    const QString j = QStringLiteral("journal");
    // The rows use different keys, and must: the preferences persist from row to row, and a key
    // left by an earlier row would make watch() find it present and the callback report "before
    // write". Each value also has to differ from the default, or the setter would do nothing.
    const std::vector<Case> cases{
        {[](SettingsModel& m) { m.setMonthStyle(MonthStyle::dotsList); },
         Key::monthStyle,
         {j},
         QStringLiteral("key=monthStyle t=settings.change value=dotsList")},
        {[](SettingsModel& m) { m.setMonthScrollReversed(true); },
         Key::monthScrollReversed,
         {j},
         QStringLiteral("key=monthScrollReversed t=settings.change value=reversed")},
        {[](SettingsModel& m) { m.setMonthKeyMode(MonthKeyMode::vim); },
         Key::monthKeyMode,
         {j},
         QStringLiteral("key=monthKeyMode t=settings.change value=vim")},
        {[](SettingsModel& m) { m.setMenuBarIcon(MenuBarIconStyle::moonToday); },
         Key::menuBarIcon,
         {j, QStringLiteral("menuBarIcon:moonToday after write")},
         QStringLiteral("key=menuBarIcon t=settings.change value=moonToday")},
        {[](SettingsModel& m) { m.setShowCurrentEvent(true); },
         Key::showCurrentEvent,
         {j, QStringLiteral("currentEvent after write")},
         QStringLiteral("key=showCurrent t=settings.change value=on")},
        {[](SettingsModel& m) { m.setShowCurrentTitle(true); },
         Key::showCurrentTitle,
         {j, QStringLiteral("currentEvent after write")},
         QStringLiteral("key=showTitle t=settings.change value=on")},
        {[](SettingsModel& m) { m.setPreviewEnabled(false); },
         Key::previewEnabled,
         {j},
         QStringLiteral("key=preview t=settings.change value=off")},
        {[](SettingsModel& m) { m.setDefaultDurationMinutes(60); },
         Key::defaultDurationMinutes,
         {j},
         QStringLiteral("key=defaultDuration t=settings.change value=60")},
        {[](SettingsModel& m) { m.setDefaultFreeMinutes(30); },
         Key::defaultFreeMinutes,
         {j},
         QStringLiteral("key=defaultFree t=settings.change value=30")},
        {[](SettingsModel& m) { m.setDefaultCalendar(QStringLiteral("work/team")); },
         Key::defaultCalendarID,
         {j, QStringLiteral("calendars after write")},
         QStringLiteral("key=defaultCalendar t=settings.change value=work/team")},
        {[](SettingsModel& m) { m.setCalendarVisible(QStringLiteral("b"), false); },
         Key::hiddenCalendarIDs,
         {j, QStringLiteral("calendars after write")},
         QStringLiteral("key=calendarVisible t=settings.change value=b=off")},
        {[](SettingsModel& m) { m.setClipboardSuggest(false, QStringLiteral("onboarding")); },
         Key::clipboardSuggest,
         {j},
         QStringLiteral("key=clipboardSuggest t=settings.change value=off via=onboarding")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.data());
        // The next model() call reads the preferences again, so each row starts from a model that
        // has loaded what earlier rows stored.
        model_.reset();
        trace.clear();
        journal.clear();
        // Placed before the change, and after the reset so that nothing of the previous row's
        // watch is left.
        watch(c.key);
        c.change(model());
        EXPECT_TRUE(preferences->defaults().object(c.key).has_value());
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(journal, QStringList{c.journal});
        // A second, equal request adds nothing.
        c.change(model());
        // Counts journal lines only; the same model is used for both calls, so the second compares
        // with the value the first one set.
        EXPECT_EQ(journal.size(), 1);
    }
}

// The setter maps its argument to an accepted choice first and compares afterwards. That is why 45
// does nothing while the value is 120 but counts as a change while it is 60.
TEST_F(SettingsModelTest, MinutesGoThroughTheMinuteChoice) {
    QSignalSpy spy(&model(), &SettingsModel::defaultDurationMinutesChanged);
    model().setDefaultDurationMinutes(45);  // 120 already: nothing
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(journal.isEmpty());

    model().setDefaultDurationMinutes(60);
    model().setDefaultDurationMinutes(45);  // becomes 120, a change from 60
    // One signal for 120 to 60 and one for 60 back to 120; the first call gave none.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(model().defaultDurationMinutes(), 120);
    // The mapped value is stored, not the 45 that was asked for, and going back to the default
    // doesn't remove the key.
    EXPECT_EQ(preferences->defaults().integer(Key::defaultDurationMinutes), 120);
    EXPECT_EQ(journal.last(), QStringLiteral("key=defaultDuration t=settings.change value=120"));
}

// No default calendar is stored as an absent key rather than an empty string, so a later start
// reads it as nullopt. The journal still needs a value and writes "(system)".
TEST_F(SettingsModelTest, DefaultCalendarNoneRemovesTheKey) {
    model().setDefaultCalendar(QStringLiteral("home"));
    model().setDefaultCalendar(std::nullopt);
    EXPECT_FALSE(preferences->defaults().object(Key::defaultCalendarID).has_value());
    EXPECT_EQ(model().defaultCalendarID(), std::nullopt);
    EXPECT_EQ(journal.last(),
              QStringLiteral("key=defaultCalendar t=settings.change value=(system)"));
}

TEST_F(SettingsModelTest, HiddenCalendarsAreStoredSortedAndShownAgain) {
    model().setCalendarVisible(QStringLiteral("b"), false);
    model().setCalendarVisible(QStringLiteral("a"), false);
    // Hidden in the order b, a but stored as a, b. The model holds them in a QSet, whose iteration
    // order is not defined, so sorting is what keeps the stored list the same for the same set.
    EXPECT_EQ(preferences->defaults().stringArray(Key::hiddenCalendarIDs),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    model().setCalendarVisible(QStringLiteral("b"), true);
    EXPECT_EQ(model().hiddenCalendarIDs(), QSet<QString>{QStringLiteral("a")});
    EXPECT_EQ(journal.last(), QStringLiteral("key=calendarVisible t=settings.change value=b=on"));
    // Visible already: nothing.
    model().setCalendarVisible(QStringLiteral("c"), true);
    // Hide b, hide a, show b: three changes and three lines.
    EXPECT_EQ(journal.size(), 3);
}

// The switch has an unset state besides on and off. Turning it on also marks the offer as
// answered, while turning it off leaves the offer as it was.
TEST_F(SettingsModelTest, ClipboardSwitchAndOffer) {
    // Written before the spy below builds the model, which then starts with the record {2, false}.
    preferences->defaults().setString(Key::clipboardOffer, QStringLiteral("2"));
    QSignalSpy offers(&model(), &SettingsModel::clipboardOfferChanged);

    // Off from unset is a change and leaves the offer alone.
    model().setClipboardSuggest(false, QStringLiteral("settings"));
    EXPECT_EQ(model().clipboardSwitch(), ClipboardSwitch::off);
    EXPECT_EQ(preferences->clipboardSuggest(), false);
    EXPECT_EQ(offers.count(), 0);
    EXPECT_EQ(preferences->defaults().string(Key::clipboardOffer), QStringLiteral("2"));

    // On answers the offer.
    model().setClipboardSuggest(true, QStringLiteral("offerLine"));
    // The count of 2 stays in the model's record, but the store keeps just "answered", so the
    // number is not there for a later start.
    EXPECT_EQ(model().clipboardOffer(), (ClipboardOfferRecord{2, true}));
    EXPECT_EQ(preferences->defaults().string(Key::clipboardOffer), QStringLiteral("answered"));
    EXPECT_EQ(journal.last(),
              QStringLiteral("key=clipboardSuggest t=settings.change value=on via=offerLine"));

    // Saving the same record again writes nothing and journals nothing.
    preferences->defaults().remove(Key::clipboardOffer);
    model().saveClipboardOffer({2, true});
    EXPECT_FALSE(preferences->defaults().object(Key::clipboardOffer).has_value());
    // Differs from {2, true} in the count alone, which is enough to be saved and signalled even
    // though the stored text comes out the same.
    model().saveClipboardOffer({3, true});
    EXPECT_EQ(preferences->defaults().string(Key::clipboardOffer), QStringLiteral("answered"));
    // One signal from switching on and one from saving {3, true}.
    EXPECT_EQ(offers.count(), 2);
    // Both lines come from the switch; changes to the offer are not journaled.
    EXPECT_EQ(journal.size(), 2);
}

// The notice passes through two places. The check resets the default and leaves a flag in the
// preferences; opening the window turns the flag into showsDefaultCalendarMissing and clears it;
// closing hides it again. A second opening finds no flag, so the user sees the notice once.
TEST_F(SettingsModelTest, VanishedDefaultCalendarIsResetAndNoticedOnce) {
    ScopedLogCapture capture;
    model().checkDefaultCalendar();  // no default calendar: not even a log line
    EXPECT_TRUE(capture.records().empty());
    EXPECT_TRUE(trace.isEmpty());

    model().setDefaultCalendar(QStringLiteral("gone"));
    // Clears the traces of choosing the calendar, so what follows belongs to the check.
    trace.clear();
    journal.clear();
    QSignalSpy notice(&model(), &SettingsModel::showsDefaultCalendarMissingChanged);
    model().checkDefaultCalendar();
    EXPECT_EQ(model().defaultCalendarID(), std::nullopt);
    EXPECT_FALSE(preferences->defaults().object(Key::defaultCalendarID).has_value());
    EXPECT_TRUE(preferences->defaultCalendarMissingNotice());
    EXPECT_EQ(trace.size(), 1);  // the calendar callback, no journal line
    EXPECT_TRUE(journal.isEmpty());
    // The check by itself doesn't change the visible property; that waits for the window to open.
    EXPECT_EQ(notice.count(), 0);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].message,
              QStringLiteral("default calendar missing, reset to system default"));
    EXPECT_EQ(capture.records()[0].category, QStringLiteral("app"));

    model().settingsWindowDidOpen();
    EXPECT_TRUE(model().showsDefaultCalendarMissing());
    EXPECT_FALSE(preferences->defaultCalendarMissingNotice());
    model().settingsWindowWillClose();
    EXPECT_FALSE(model().showsDefaultCalendarMissing());
    model().settingsWindowDidOpen();
    EXPECT_FALSE(model().showsDefaultCalendarMissing());
    // Shown at the first opening and hidden at the close; the second opening adds no signal.
    EXPECT_EQ(notice.count(), 2);
}

TEST_F(SettingsModelTest, SectionsSelectAndMoveWithoutWrapping) {
    QSignalSpy spy(&model(), &SettingsModel::sectionChanged);
    // This section can't be selected, so the call returns false and journals nothing, just like
    // choosing the current section or moving up from the first one.
    EXPECT_FALSE(model().selectSection(SettingsSection::integrations, QStringLiteral("click")));
    EXPECT_FALSE(model().selectSection(SettingsSection::general, QStringLiteral("click")));
    EXPECT_FALSE(model().moveSection(-1));
    EXPECT_TRUE(journal.isEmpty());

    EXPECT_TRUE(model().selectSection(SettingsSection::shortcuts, QStringLiteral("key")));
    EXPECT_TRUE(model().moveSection(1));
    EXPECT_EQ(model().section(), SettingsSection::about);
    // Already at the last section: the move is refused rather than carried round to the first.
    EXPECT_FALSE(model().moveSection(1));
    // A move of several sections is a single change, with one signal and one journal line, not one
    // for each section passed.
    EXPECT_TRUE(model().moveSection(-6));
    EXPECT_EQ(model().section(), SettingsSection::general);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("name=shortcuts t=settings.section via=key"),
                                    QStringLiteral("name=about t=settings.section via=arrow"),
                                    QStringLiteral("name=general t=settings.section via=arrow")}));
}

// In these lines value is what was asked for, while ok and status are what came of it. They can
// disagree, as in the refused case below, so the model's state has to follow status and not the
// request.
TEST_F(SettingsModelTest, LaunchAtLoginJournalsWhatTheSystemAnswered) {
    QSignalSpy spy(&model(), &SettingsModel::loginItemChanged);
    model().setLaunchAtLogin(true);
    EXPECT_EQ(model().loginItem(), LoginItemStatus::on);
    EXPECT_EQ(journal.last(),
              QStringLiteral("key=loginItem ok=1 status=on t=settings.change value=on"));
    // No equality test: asking again journals again.
    model().setLaunchAtLogin(true);
    EXPECT_EQ(journal.size(), 2);
    // The second request is journaled, but the status stays on, so there is no second signal.
    EXPECT_EQ(spy.count(), 1);

    // The system refuses: the entry's folder is taken by a file.
    model().setLaunchAtLogin(false);
    QFile blocker(home.filePath(QStringLiteral("autostart")));
    // The folder has to go before a file can take its name. With a plain file called autostart in
    // its place, the entry can't be created inside it, and enabling fails on the real service
    // without a fake.
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("autostart"))).removeRecursively());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedLogCapture capture;
    model().setLaunchAtLogin(true);
    EXPECT_EQ(model().loginItem(), LoginItemStatus::off);
    EXPECT_EQ(journal.last(),
              QStringLiteral("key=loginItem ok=0 status=off t=settings.change value=on"));
}

// The login item can change without the model being told, so the model asks again at set moments
// and shows its last known status in between.
TEST_F(SettingsModelTest, LoginItemIsReadOnRefreshAndWhenTheWindowOpens) {
    QSignalSpy spy(&model(), &SettingsModel::loginItemChanged);
    // Goes straight to the service. The spy above has already built the model, which keeps its
    // earlier status until the refresh.
    ASSERT_TRUE(loginItems.setEnabled(true));
    EXPECT_EQ(model().loginItem(), LoginItemStatus::off);  // nothing read at construction
    model().refreshLoginItem();
    EXPECT_EQ(model().loginItem(), LoginItemStatus::on);
    ASSERT_TRUE(loginItems.setEnabled(false));
    model().settingsWindowDidOpen();
    EXPECT_EQ(model().loginItem(), LoginItemStatus::off);
    EXPECT_EQ(spy.count(), 2);
    // Picking up a status is not a change the user made here, so neither the refresh nor the
    // opening is journaled, although both signal.
    EXPECT_TRUE(journal.isEmpty());
}

TEST(SettingsSectionTest, TextsAndIdentifiers) {
    EXPECT_EQ(sectionTitle(SettingsSection::menubar), QStringLiteral("트레이"));
    EXPECT_EQ(sectionSymbol(SettingsSection::about), QStringLiteral("info.circle"));
    EXPECT_EQ(sectionSubtitle(SettingsSection::general), std::nullopt);
    // The display name given here is placed into the subtitles that mention the app, as the two
    // checks below show.
    const BundleInfo named(QJsonObject{{QString::fromLatin1(InfoKey::displayName), "벨모란"}});
    EXPECT_EQ(sectionSubtitle(SettingsSection::notifications, named),
              QStringLiteral("일정이 시작되기 전에 벨모란가 알려 줘요."));
    EXPECT_EQ(sectionSubtitle(SettingsSection::shortcuts, named),
              QStringLiteral("어디서나 여는 키와 벨모란 창에서 쓰는 키예요."));
    // Identifiers are a fixed prefix plus the section's raw value, so renaming a raw value also
    // changes what looks these elements up.
    EXPECT_EQ(sidebarIdentifier(SettingsSection::calendars),
              QStringLiteral("settings-sidebar-calendars"));
    EXPECT_EQ(pageIdentifier(SettingsSection::input), QStringLiteral("settings-page-input"));
    EXPECT_EQ(fromRawValue<SettingsSection>(u"about"), SettingsSection::about);
    // Raw values are matched with their case, and an unknown text gives nullopt rather than a
    // default section.
    EXPECT_EQ(fromRawValue<SettingsSection>(u"About"), std::nullopt);
}

}  // namespace
}  // namespace velmoran
