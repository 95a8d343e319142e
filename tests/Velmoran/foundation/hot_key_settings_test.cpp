/*
 * Checks the model that holds two global hot keys, one for the input and one for the app window,
 * from stored text to registration. Fake services record each call and can be told to refuse a
 * combination, while a journal collects the lines the model reports. Stored texts are read when
 * the model is built, and registerHotKeys then asks the services for the keys. A recording
 * releases the key in question, tries new combinations, and at its end brings back a key that is
 * still suspended. The tests compare service calls, store, notices and journal, since each can
 * change without the others.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <memory>
#include <vector>

#include "FakeHotKeyService.h"
#include "ScopedConfigHome.h"
#include "foundation/HotKeySettings.h"

namespace velmoran {
namespace {

namespace Key = PreferenceKey;
using testsupport::FakeHotKeyService;
using testsupport::ScopedConfigHome;

constexpr GlobalKeyTarget input = GlobalKeyTarget::input;
constexpr GlobalKeyTarget app = GlobalKeyTarget::app;
constexpr GlobalHotKeyCombo ctrlAltSpace = defaultInputHotKey;
// The stored form is key code, colon, modifier bits. Ctrl is 256 and shift is 512, so this
// combination is written "40:768" in the tests below.
constexpr GlobalHotKeyCombo ctrlShiftK{40, HotKeyModifier::ctrl | HotKeyModifier::shift};
constexpr GlobalHotKeyCombo shiftF5{96, HotKeyModifier::shift};
constexpr GlobalHotKeyCombo superL{37, HotKeyModifier::super};

using Line = QHash<QString, QString>;

// Tests compare whole journal lines, so a field added to or missing from the model's line makes
// them fail.
Line change(const char* key, const char* value) {
    return {{"t", "settings.change"}, {"key", key}, {"value", value}};
}
Line recording(const char* value) { return {{"t", "settings.hotkey.recording"}, {"value", value}}; }

// Members are built in the order they are declared and destroyed in reverse. The configuration
// home therefore exists before the preferences are created, and the model goes away before the
// preferences and services it uses.
class HotKeySettingsTest : public ::testing::Test {
protected:
    // Stores the given texts first, then builds the model over a fresh store.
    void make(std::optional<QString> inputText = {}, std::optional<QString> appText = {}) {
        // Leaving an argument out keeps the key absent from the store, which is not the same as
        // storing "none": an absent input key means the default combination, "none" means no key.
        if (inputText) preferences->defaults().setString(Key::hotKey, *inputText);
        if (appText) preferences->defaults().setString(Key::appHotKey, *appText);
        settings = std::make_unique<HotKeySettings>(*preferences, inputKeys, appKeys);
        // The journal is attached after construction, so the lines collected start with what
        // happens from here on.
        settings->setJournal([this](const Line& line) { journal.push_back(line); });
    }
    // A model whose stored keys were registered at launch, with nothing written down yet.
    void launch(std::optional<QString> inputText = {}, std::optional<QString> appText = {}) {
        make(std::move(inputText), std::move(appText));
        settings->registerHotKeys();
        // Dropping the calls made at launch lets a test list only the calls it causes itself. The
        // registered combination stays active in the fake.
        inputKeys->calls.clear();
        appKeys->calls.clear();
    }
    // Reads the raw text past the model, so a default that was never written (no value) can be
    // told from the same combination stored on purpose.
    std::optional<QString> stored(QLatin1String key) const {
        return preferences->defaults().string(key);
    }

    ScopedConfigHome home;
    std::unique_ptr<Preferences> preferences =
        makePreferencesDefaults(TestHooks::builtIn(), QStringLiteral("org.velmoran.test"));
    // The fixture shares ownership of the services with the model, so a test can change what they
    // refuse, or read their calls, while the model is using them.
    std::shared_ptr<FakeHotKeyService> inputKeys = std::make_shared<FakeHotKeyService>();
    std::shared_ptr<FakeHotKeyService> appKeys = std::make_shared<FakeHotKeyService>();
    std::unique_ptr<HotKeySettings> settings;
    std::vector<Line> journal;
};

TEST(HotKeyText, StoredFormReadsAndWritesBack) {
    struct Case {
        const char* text;
        const char* read;  // the description of the result, or "invalid"
    };
    // These cases fit one rule: the text is split at colons, parts that are not unsigned 32-bit
    // numbers drop out, and exactly two numbers must remain. "x:49:2048" keeps two and is read,
    // "49:2048:1" keeps three and "49 :2048" only one, so both are invalid. The word "none" must
    // match exactly, without spaces or capitals.
    const Case cases[] = {
        {"49:2048", "49:2048"},
        {"none", "none"},
        {"", "invalid"},
        {"None", "invalid"},
        {"49", "invalid"},
        {"49:2048:1", "invalid"},
        {"49::2048", "49:2048"},
        {":49:2048", "49:2048"},
        {"x:49:2048", "49:2048"},
        {"+49:2048", "49:2048"},
        {" none", "invalid"},
        {"49:-2048", "invalid"},
        {"0:4294967295", "0:4294967295"},
        {"0:4294967296", "invalid"},
        {"+:49:2048", "49:2048"},
        {"049:02048", "49:2048"},
        {"49 :2048", "invalid"},
    };
    for (const Case& c : cases) {
        const std::optional<HotKeySetting> setting = parseHotKeySetting(QString::fromUtf8(c.text));
        // Writing the parsed value back shows its normal form, so leading zeros disappear:
        // "049:02048" becomes "49:2048".
        EXPECT_EQ(setting ? comboDescription(*setting) : QStringLiteral("invalid"),
                  QString::fromUtf8(c.read))
            << c.text;
    }
    // Alt is 2048. The default combination adds ctrl, 2048 + 256 = 2304.
    EXPECT_EQ(parseHotKeySetting(u"49:2048"), HotKeySetting::of({49, HotKeyModifier::alt}));
    EXPECT_EQ(comboDescription(HotKeySetting::of(ctrlAltSpace)), QStringLiteral("49:2304"));
}

TEST(HotKeyText, EveryNoticeAndDescriptionHasItsSentence) {
    EXPECT_EQ(hotKeyNoticeText(HotKeyNotice::noModifier),
              QStringLiteral("Ctrl, Alt, Super, Shift 중 하나 이상과 함께 눌러 주세요."));
    EXPECT_EQ(hotKeyNoticeText(HotKeyNotice::system),
              QStringLiteral("시스템이 쓰는 단축키예요. 다른 조합을 골라 주세요."));
    EXPECT_EQ(hotKeyNoticeText(HotKeyNotice::taken),
              QStringLiteral("다른 앱이 쓰고 있어 등록하지 못했어요. 다른 조합을 골라 주세요."));
    // The two notices share a sentence but stay separate values, because the start of a recording
    // clears one and keeps the other.
    EXPECT_EQ(hotKeyNoticeText(HotKeyNotice::failedAtLaunch),
              hotKeyNoticeText(HotKeyNotice::taken));
    EXPECT_EQ(hotKeyNoticeText(HotKeyNotice::duplicate),
              QStringLiteral("다른 단축키와 같은 조합이에요. 다른 조합을 골라 주세요."));

    // The name appears only in the sentence for an app key that is set. The other three sentences
    // ignore it.
    const QString name = QStringLiteral("Velmoran");
    const HotKeySetting set = HotKeySetting::of(ctrlAltSpace);
    EXPECT_EQ(hotKeyDescription(input, set, name),
              QStringLiteral("어느 앱에서나 이 키로 입력창을 열어요."));
    EXPECT_EQ(hotKeyDescription(input, HotKeySetting::none(), name),
              QStringLiteral("단축키 없이 트레이 창의 입력란만 써요."));
    EXPECT_EQ(hotKeyDescription(app, set, name),
              QStringLiteral("어느 앱에서나 이 키로 Velmoran 창을 열어요."));
    EXPECT_EQ(hotKeyDescription(app, HotKeySetting::none(), name),
              QStringLiteral("단축키 없이 트레이 아이콘으로만 열어요."));
}

TEST_F(HotKeySettingsTest, FirstLaunchRegistersOnlyTheDefaultInputKey) {
    make();
    EXPECT_EQ(settings->hotKey(), HotKeySetting::of(ctrlAltSpace));
    EXPECT_EQ(settings->appHotKey(), HotKeySetting::none());
    // Construction asks no service anything.
    EXPECT_TRUE(inputKeys->calls.isEmpty());
    // A setting and its registration are separate states: the default combination is already
    // chosen here but not yet held by the service.
    EXPECT_FALSE(settings->hotKeyRegistered());

    settings->registerHotKeys();
    EXPECT_EQ(inputKeys->calls, QStringList{"register 49:2304"});
    EXPECT_TRUE(appKeys->calls.isEmpty());
    EXPECT_TRUE(settings->hotKeyRegistered());
    EXPECT_FALSE(settings->appHotKeyRegistered());
    EXPECT_EQ(settings->hotKeyNotice(), std::nullopt);
    EXPECT_EQ(settings->appHotKeyNotice(), std::nullopt);
    EXPECT_TRUE(journal.empty());
    // Reading is not writing: the default stays a default.
    EXPECT_EQ(stored(Key::hotKey), std::nullopt);
}

TEST_F(HotKeySettingsTest, LaunchReadsTheStoredKeysAndReportsARefusal) {
    // The refusal has to be in place before registerHotKeys runs, because that is when the service
    // is asked.
    inputKeys->refused.insert(superL);
    make(QStringLiteral("37:4096"), QStringLiteral("40:768"));
    settings->registerHotKeys();
    EXPECT_FALSE(settings->hotKeyRegistered());
    EXPECT_EQ(settings->hotKeyNotice(), HotKeyNotice::failedAtLaunch);
    // The keys are registered independently, so the refused input key does not keep the app key
    // from being registered.
    EXPECT_TRUE(settings->appHotKeyRegistered());
    EXPECT_EQ(appKeys->active, ctrlShiftK);

    // A stored "none" is no key, and an unreadable text falls back to the default.
    const ScopedConfigHome other;
    preferences =
        makePreferencesDefaults(TestHooks::builtIn(), QStringLiteral("org.velmoran.test"));
    inputKeys->calls.clear();
    // "49" has no modifier part and cannot be parsed. The input key therefore becomes 49:2304
    // again, as it would with nothing stored.
    make(QStringLiteral("49"), QStringLiteral("none"));
    EXPECT_EQ(settings->hotKey(), HotKeySetting::of(ctrlAltSpace));
    settings->registerHotKeys();
    EXPECT_EQ(inputKeys->calls, QStringList{"register 49:2304"});
}

TEST_F(HotKeySettingsTest, InertServicesRegisterNothingAndShowNoNotice) {
    // A service that cannot register is left alone: no call, no registration and no notice, even
    // though both targets have a combination set. A session without global keys, tested next, does
    // show a notice.
    inputKeys->available = false;
    appKeys->available = false;
    make(std::nullopt, QStringLiteral("40:768"));
    settings->registerHotKeys();
    EXPECT_TRUE(inputKeys->calls.isEmpty());
    EXPECT_TRUE(appKeys->calls.isEmpty());
    EXPECT_FALSE(settings->hotKeyRegistered());
    EXPECT_FALSE(settings->appHotKeyRegistered());
    EXPECT_EQ(settings->hotKeyNotice(), std::nullopt);
    EXPECT_EQ(settings->appHotKeyNotice(), std::nullopt);

    // Without a panel-key service the model makes an inert one of its own.
    HotKeySettings withoutAppService(*preferences, std::make_shared<InertHotKeyService>());
    EXPECT_FALSE(withoutAppService.service(app).canRegister());
    withoutAppService.registerHotKeys();
    EXPECT_FALSE(withoutAppService.appHotKeyRegistered());
}

TEST_F(HotKeySettingsTest, ASessionWithoutGlobalKeysSaysSoAndNeverShowsAKeyAsSet) {
    // In this state both targets report no key, including the input target that would otherwise
    // show its default, and both carry the unavailable notice from launch on.
    inputKeys->unavailableHere = true;
    appKeys->unavailableHere = true;
    launch(std::nullopt, QStringLiteral("40:768"));
    for (const GlobalKeyTarget target : allCases<GlobalKeyTarget>()) {
        EXPECT_EQ(settings->setting(target), HotKeySetting::none()) << static_cast<int>(target);
        EXPECT_FALSE(settings->registered(target));
        EXPECT_EQ(settings->notice(target), HotKeyNotice::unavailable);
    }
    EXPECT_EQ(hotKeyNoticeText(HotKeyNotice::unavailable),
              QStringLiteral("이 데스크톱에서는 전역 단축키를 쓸 수 없어요."));

    // A full recording must have no effect here: the service gets no call, the setting stays
    // empty, and the notice is not replaced by one about the attempted key.
    settings->beginHotKeyRecording(app);
    settings->recordHotKey({38, HotKeyModifier::ctrl}, app);
    settings->endHotKeyRecording();
    EXPECT_EQ(settings->appHotKey(), HotKeySetting::none());
    EXPECT_EQ(settings->appHotKeyNotice(), HotKeyNotice::unavailable);
    EXPECT_TRUE(appKeys->calls.isEmpty());
    EXPECT_EQ(stored(Key::appHotKey), QStringLiteral("40:768")) << "kept for a session with keys";
    // Clearing must not remove the notice either, since its cause lies in the session and not in
    // the chosen key.
    settings->clearHotKey(app);
    EXPECT_EQ(settings->appHotKeyNotice(), HotKeyNotice::unavailable);
}

TEST_F(HotKeySettingsTest, RecordingSuspendsTheKeyAndAcceptsANewOne) {
    launch();
    QSignalSpy recordingSpy(settings.get(), &HotKeySettings::isRecordingHotKeyChanged);
    QSignalSpy registeredSpy(settings.get(), &HotKeySettings::hotKeyRegisteredChanged);

    // The key is released for the length of the recording so that pressing the current combination
    // does not trigger it. The model remembers the suspension in order to undo it later.
    settings->beginHotKeyRecording(input);
    EXPECT_EQ(inputKeys->calls, QStringList{"unregister"});
    EXPECT_TRUE(settings->isRecordingHotKey());
    EXPECT_TRUE(settings->suspendedForRecording());
    EXPECT_TRUE(settings->hotKeyRegistered());  // suspended still counts as registered
    // A second begin for the same key releases nothing more and journals nothing more.
    settings->beginHotKeyRecording(input);
    EXPECT_EQ(inputKeys->calls, QStringList{"unregister"});
    EXPECT_EQ(recordingSpy.count(), 1);

    settings->recordHotKey(ctrlShiftK, input);
    // No second "unregister" appears, because the old key was already released when the recording
    // began.
    EXPECT_EQ(inputKeys->calls, (QStringList{"unregister", "register 40:768"}));
    EXPECT_EQ(inputKeys->active, ctrlShiftK);
    EXPECT_FALSE(settings->suspendedForRecording());
    EXPECT_EQ(settings->hotKey(), HotKeySetting::of(ctrlShiftK));
    EXPECT_EQ(stored(Key::hotKey), QStringLiteral("40:768"));
    EXPECT_EQ(registeredSpy.count(), 0);  // it never stopped being registered

    // The new key is not suspended, so ending the recording registers nothing again.
    settings->endHotKeyRecording();
    EXPECT_EQ(inputKeys->calls.size(), 2);
    EXPECT_FALSE(settings->isRecordingHotKey());
    // The change is journalled between the start and end of the recording, at the moment the key
    // is accepted and not when the recording closes. The repeated begin left no line.
    EXPECT_EQ(journal, (std::vector<Line>{recording("true"), change("hotKey", "40:768"),
                                          recording("false")}));
    EXPECT_EQ(recordingSpy.count(), 2);
}

TEST_F(HotKeySettingsTest, KeyWithoutModifierIsRefusedAndTheKeyStaysSuspended) {
    launch();
    settings->beginHotKeyRecording(input);
    settings->recordHotKey({0, 0}, input);
    settings->recordHotKey({0, 0x20000}, input);  // bits outside the four count for nothing
    EXPECT_EQ(settings->hotKeyNotice(), HotKeyNotice::noModifier);
    // The modifier check comes before the service is asked, so neither attempt adds a call to the
    // one made at the start.
    EXPECT_EQ(inputKeys->calls, QStringList{"unregister"});
    EXPECT_TRUE(settings->suspendedForRecording());
    EXPECT_EQ(settings->hotKey(), HotKeySetting::of(ctrlAltSpace));

    // Shift alone is a modifier.
    settings->recordHotKey(shiftF5, input);
    EXPECT_EQ(settings->hotKeyNotice(), std::nullopt);
    EXPECT_EQ(inputKeys->active, shiftF5);
}

// Each refusal names its cause, and the key that was there before keeps working.
TEST_F(HotKeySettingsTest, RefusalsInTheirOrderKeepTheOldKey) {
    struct Case {
        const char* name;
        GlobalHotKeyCombo combo;
        HotKeyNotice notice;
        QStringList appCalls;  // after the app key was suspended by the recording
    };
    // The checks run in a fixed order: same as the other key, then reserved by the system, then
    // the attempt to register. The default input combination is also reserved in the fake and
    // still reports duplicate. Only the last case gets as far as a register call.
    const Case cases[] = {
        // The same as the input key: the app service is not even asked.
        {"duplicate", ctrlAltSpace, HotKeyNotice::duplicate, {}},
        {"system", superL, HotKeyNotice::system, {}},
        {"taken", shiftF5, HotKeyNotice::taken, {"register 96:512"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh app service, so calls and the active key do not carry over. The
        // preferences do carry over, which is harmless because launch stores "40:768" again.
        appKeys = std::make_shared<FakeHotKeyService>();
        appKeys->reserved.insert(superL);
        appKeys->reserved.insert(ctrlAltSpace);  // duplicate is checked before reserved
        appKeys->refused.insert(shiftF5);
        journal.clear();
        launch(std::nullopt, QStringLiteral("40:768"));
        ASSERT_TRUE(settings->appHotKeyRegistered());

        settings->beginHotKeyRecording(app);
        settings->recordHotKey(c.combo, app);
        EXPECT_EQ(settings->appHotKeyNotice(), c.notice);
        // After "taken" no "register 40:768" follows yet: the old key was suspended by the
        // recording and returns only when that ends.
        EXPECT_EQ(appKeys->calls, QStringList{"unregister"} + c.appCalls);
        EXPECT_EQ(settings->appHotKey(), HotKeySetting::of(ctrlShiftK));
        EXPECT_EQ(stored(Key::appHotKey), QStringLiteral("40:768"));  // as it was
        // The input key was never touched.
        EXPECT_TRUE(inputKeys->calls.isEmpty());
        EXPECT_EQ(inputKeys->active, ctrlAltSpace);

        // Ending the recording brings the old app key back; the notice stays.
        settings->endHotKeyRecording();
        EXPECT_EQ(appKeys->active, ctrlShiftK);
        EXPECT_TRUE(settings->appHotKeyRegistered());
        EXPECT_EQ(settings->appHotKeyNotice(), c.notice);
        EXPECT_EQ(journal, (std::vector<Line>{recording("true"), recording("false")}));
        // Only a refusal at launch outlives the start of the next recording.
        settings->beginHotKeyRecording(app);
        EXPECT_EQ(settings->appHotKeyNotice(), std::nullopt);
        settings->endHotKeyRecording();
    }
}

TEST_F(HotKeySettingsTest, RefusalAfterAnAcceptedKeyRestoresTheAcceptedOne) {
    // Differs from the refusals above in that the recording has already accepted a key. That key
    // is live again, so a later refusal has to bring it back at once instead of at the end.
    inputKeys->refused.insert(shiftF5);
    launch();
    settings->beginHotKeyRecording(input);
    settings->recordHotKey(ctrlShiftK, input);  // accepted, no longer suspended
    settings->recordHotKey(shiftF5, input);     // refused, and the service released the key
    EXPECT_EQ(settings->hotKeyNotice(), HotKeyNotice::taken);
    // The last call is the restoration: 96:512 was refused, so the accepted 40:768 is registered
    // again.
    EXPECT_EQ(inputKeys->calls,
              (QStringList{"unregister", "register 40:768", "register 96:512", "register 40:768"}));
    EXPECT_EQ(inputKeys->active, ctrlShiftK);
    EXPECT_TRUE(settings->hotKeyRegistered());

    // When even the old key is refused now, it counts as not registered.
    inputKeys->refused.insert(ctrlShiftK);
    settings->recordHotKey(shiftF5, input);
    EXPECT_FALSE(settings->hotKeyRegistered());
    inputKeys->calls.clear();
    settings->restoreHotKey(input);  // nothing registered, nothing to bring back
    EXPECT_TRUE(inputKeys->calls.isEmpty());
}

TEST_F(HotKeySettingsTest, LaunchRefusalSurvivesTheStartOfARecordingOtherNoticesDoNot) {
    // The launch notice explains why the key does not work, so it is still shown when the user
    // opens the recorder to choose another.
    inputKeys->refused.insert(ctrlAltSpace);
    launch();
    ASSERT_EQ(settings->hotKeyNotice(), HotKeyNotice::failedAtLaunch);
    settings->beginHotKeyRecording(input);
    EXPECT_EQ(settings->hotKeyNotice(), HotKeyNotice::failedAtLaunch);
    // Not registered, so nothing was released.
    EXPECT_TRUE(inputKeys->calls.isEmpty());
    EXPECT_FALSE(settings->suspendedForRecording());

    // A new attempt replaces the launch notice with its own. From then on it is an ordinary
    // notice, which the next begin clears.
    settings->recordHotKey({40, 0}, input);
    EXPECT_EQ(settings->hotKeyNotice(), HotKeyNotice::noModifier);
    settings->endHotKeyRecording();
    settings->beginHotKeyRecording(input);
    EXPECT_EQ(settings->hotKeyNotice(), std::nullopt);
    // Ending without a suspended key registers nothing.
    settings->endHotKeyRecording();
    EXPECT_TRUE(inputKeys->calls.isEmpty());
}

TEST_F(HotKeySettingsTest, SuspendedKeyThatIsRefusedAtTheEndStaysOffWithoutANotice) {
    launch();
    settings->beginHotKeyRecording(input);
    // The refusal is added while the key is suspended, as if another program had taken the
    // combination in the meantime. Ending the recording tries to register it and fails.
    inputKeys->refused.insert(ctrlAltSpace);
    settings->endHotKeyRecording();
    EXPECT_FALSE(settings->hotKeyRegistered());
    EXPECT_FALSE(settings->suspendedForRecording());
    // The failure shows only in the registered flag, so a caller that needs to know must read that
    // and not the notice.
    EXPECT_EQ(settings->hotKeyNotice(), std::nullopt);
}

TEST_F(HotKeySettingsTest, ClearingStoresNoneEvenDuringARecording) {
    launch(std::nullopt, QStringLiteral("40:768"));
    settings->beginHotKeyRecording(app);
    settings->clearHotKey(app);
    // The first call comes from beginning the recording, the second from clearing, which releases
    // the key even though it is already suspended.
    EXPECT_EQ(appKeys->calls, (QStringList{"unregister", "unregister"}));
    EXPECT_EQ(settings->appHotKey(), HotKeySetting::none());
    EXPECT_EQ(stored(Key::appHotKey), QStringLiteral("none"));
    EXPECT_FALSE(settings->appHotKeyRegistered());
    EXPECT_FALSE(settings->suspendedForRecording());
    // The recording ends without bringing the cleared key back.
    settings->endHotKeyRecording();
    EXPECT_EQ(appKeys->calls.size(), 2);
    EXPECT_EQ(journal, (std::vector<Line>{recording("true"), change("appHotKey", "none"),
                                          recording("false")}));

    // No equality test: clearing an absent key still writes and journals.
    journal.clear();
    settings->clearHotKey(app);
    EXPECT_EQ(journal, std::vector<Line>{change("appHotKey", "none")});

    // A cleared input key stays cleared at the next launch.
    settings->clearHotKey(input);
    // A second model over the same preferences stands for the next launch. Reading the setting
    // needs no registration, so building it is enough.
    HotKeySettings nextLaunch(*preferences, inputKeys, appKeys);
    EXPECT_EQ(nextLaunch.hotKey(), HotKeySetting::none());
}

TEST_F(HotKeySettingsTest, PlainSettersNotifyOnlyOnAChange) {
    make();
    QSignalSpy noticeSpy(settings.get(), &HotKeySettings::appHotKeyNoticeChanged);
    QSignalSpy settingSpy(settings.get(), &HotKeySettings::hotKeyChanged);
    // Three calls give two signals: none to taken, then taken again without a signal, then back to
    // none.
    settings->setHotKeyNotice(HotKeyNotice::taken, app);
    settings->setHotKeyNotice(HotKeyNotice::taken, app);
    settings->setHotKeyNotice(std::nullopt, app);
    EXPECT_EQ(noticeSpy.count(), 2);

    // Storing the same setting notifies nothing but still writes the key.
    settings->storeHotKey(HotKeySetting::of(ctrlAltSpace), input);
    EXPECT_EQ(settingSpy.count(), 0);
    EXPECT_EQ(stored(Key::hotKey), QStringLiteral("49:2304"));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace velmoran
