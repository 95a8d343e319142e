/*
 * Checks the two things AccessState holds: the calendar authorization, which moves with the
 * reader's results, and a pending notice backed by the preferences. The notice has two setters,
 * one that also stores the value and one that only changes it in memory, and the tests compare
 * signal counts with the stored key to tell them apart. A last table covers accessCard, which
 * picks a card from the authorization and a load failure.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ScopedConfigHome.h"
#include "calendar/AccessState.h"
#include "foundation/Preferences.h"

namespace velmoran {
namespace {

using testsupport::ScopedConfigHome;
using Result = EventReader::Result;

class AccessStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        TestHooks hooks;
        hooks.defaultsSuite = QStringLiteral("access");
        preferences = makePreferencesDefaults(hooks, QStringLiteral("org.velmoran.test"));
    }

    // Declared first, so the temporary configuration home is in place before SetUp makes the
    // preferences and is removed only after they are gone.
    ScopedConfigHome home;
    std::unique_ptr<Preferences> preferences;
};

TEST_F(AccessStateTest, StartsUndeterminedAndWithoutANoticeWhenTheKeyIsAbsent) {
    const AccessState state(*preferences);
    EXPECT_EQ(state.authorization(), CalendarAuthorization::notDetermined);
    EXPECT_FALSE(state.automationNoticePending());
}

TEST_F(AccessStateTest, StartsWithTheStoredNotice) {
    // Stored before the state is built, because the constructor is what picks the value up.
    preferences->defaults().setBoolean(PreferenceKey::automationNoticePending, true);
    const AccessState state(*preferences);
    EXPECT_TRUE(state.automationNoticePending());
}

TEST_F(AccessStateTest, ResultsSetTheAuthorization) {
    AccessState state(*preferences);
    QSignalSpy spy(&state, &AccessState::authorizationChanged);
    state.apply(EventReader::Loaded{});
    EXPECT_EQ(state.authorization(), CalendarAuthorization::fullAccess);
    // A failure says nothing about access: the card then comes from the load failure.
    state.apply(EventReader::Failed{QStringLiteral("POSIX 13")});
    EXPECT_EQ(state.authorization(), CalendarAuthorization::fullAccess);
    state.apply(EventReader::Unauthorized{CalendarAuthorization::writeOnly});
    state.apply(EventReader::Unauthorized{CalendarAuthorization::writeOnly});
    EXPECT_EQ(state.authorization(), CalendarAuthorization::writeOnly);
    // Four results, two signals: notDetermined to fullAccess is the first, the failure changes
    // nothing, writeOnly is the second, and the repeated writeOnly is no change.
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(AccessStateTest, TheStoringSetterAlwaysWritesButNotifiesOnlyOnAChange) {
    AccessState state(*preferences);
    QSignalSpy spy(&state, &AccessState::automationNoticePendingChanged);
    state.setAutomationNoticePending(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(preferences->defaults().boolean(PreferenceKey::automationNoticePending), true);

    // Removes the key behind the state's back. The state still holds true, so setting true again
    // sends no signal, yet the key must be written again.
    preferences->defaults().remove(PreferenceKey::automationNoticePending);
    state.setAutomationNoticePending(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(preferences->defaults().boolean(PreferenceKey::automationNoticePending), true);

    state.setAutomationNoticePending(false);
    EXPECT_EQ(spy.count(), 2);
    // Turning the notice off stores an explicit false; the key is not removed.
    EXPECT_EQ(preferences->defaults().boolean(PreferenceKey::automationNoticePending), false);
}

TEST_F(AccessStateTest, TheDirectSetterLeavesThePreferencesAlone) {
    AccessState state(*preferences);
    QSignalSpy spy(&state, &AccessState::automationNoticePendingChanged);
    state.setAutomationNoticePendingValue(true);
    state.setAutomationNoticePendingValue(true);
    EXPECT_EQ(spy.count(), 1);
    // Reads the raw object, since a boolean read might not tell a key that was never written from
    // a stored false.
    EXPECT_EQ(preferences->defaults().object(PreferenceKey::automationNoticePending), std::nullopt);
}

TEST(AccessCardTest, CardOfEachSituation) {
    using Card = AccessState::Card;
    using A = CalendarAuthorization;
    // Access is judged before the load: restricted keeps its own card even when the load failed,
    // and notDetermined shows none either way. Only with full access does a failed load bring up a
    // card.
    const struct {
        A authorization;
        bool loadFailed;
        std::optional<Card> card;
    } cases[] = {
        {A::denied, false, Card::permissionNeeded}, {A::writeOnly, false, Card::fullAccessNeeded},
        {A::restricted, true, Card::restricted},    {A::fullAccess, true, Card::loadFailed},
        {A::fullAccess, false, std::nullopt},       {A::notDetermined, true, std::nullopt},
        {A::notDetermined, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toText(c.authorization).data());
        EXPECT_EQ(accessCard(c.authorization, c.loadFailed), c.card);
    }
}

}  // namespace
}  // namespace velmoran
