/*
 * Checks how bundle information is read, both the set compiled into the build and sets made by
 * hand from a JSON object. The first test compares the compiled-in values with macros that the
 * build hands to the test. The others build a small BundleInfo for each situation, so that a
 * single key or value decides the result. Text readers are tested for their fallbacks, Boolean
 * readers first through the shared conversion and then through the key each one looks up.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "foundation/BuildFlags.h"
#include "foundation/BundleInfo.h"

namespace velmoran {
namespace {

TEST(BundleInfo, TheBuildFillsTheCompiledInInformation) {
    const BundleInfo& bundle = BundleInfo::main();
    EXPECT_EQ(bundleIdentifier(bundle), QStringLiteral(VELMORAN_TEST_BUNDLE_ID));
    EXPECT_EQ(builtInBundleIdentifier(), QStringLiteral(VELMORAN_TEST_BUNDLE_ID));
    EXPECT_EQ(bundle.value(InfoKey::shortVersion).toString(),
              QStringLiteral(VELMORAN_TEST_SHORT_VERSION));
    // Only the JSON type is checked for these keys, so an empty text would pass here as well.
    for (const char* key : {InfoKey::displayName, InfoKey::buildVersion, InfoKey::updatePublicKey,
                            InfoKey::feedbackURL}) {
        EXPECT_TRUE(bundle.value(key).isString()) << key;
    }
    // These must be real JSON Booleans, although the conversion tested further down would also
    // accept a text such as "yes".
    for (const char* key :
         {InfoKey::updatesEnabled, InfoKey::feedbackEnabled, InfoKey::gitHubLinkEnabled}) {
        EXPECT_TRUE(bundle.value(key).isBool()) << key;
    }
}

TEST(BundleInfo, IdentifierAndDisplayNameFallBackWhenNotAUsableText) {
    const BundleInfo empty;
    EXPECT_EQ(bundleIdentifier(empty), builtInBundleIdentifier());
    EXPECT_EQ(appDisplayName(empty), QStringLiteral("Velmoran"));

    // The empty string has the right type but still has to fall back, so a type check alone would
    // not pass this test.
    const QJsonValue unusable[] = {QJsonValue(QString()), QJsonValue(42), QJsonValue(true),
                                   QJsonValue(QJsonArray{QStringLiteral("x")})};
    for (const QJsonValue& value : unusable) {
        const BundleInfo bundle(
            QJsonObject{{InfoKey::bundleIdentifier, value}, {InfoKey::displayName, value}});
        EXPECT_EQ(bundleIdentifier(bundle), builtInBundleIdentifier());
        EXPECT_EQ(appDisplayName(bundle), QStringLiteral("Velmoran"));
    }

    const BundleInfo named(QJsonObject{{InfoKey::bundleIdentifier, QStringLiteral("com.x")},
                                       {InfoKey::displayName, QStringLiteral("벨모란")}});
    EXPECT_EQ(bundleIdentifier(named), QStringLiteral("com.x"));
    EXPECT_EQ(appDisplayName(named), QStringLiteral("벨모란"));
}

TEST(BuildFlags, InfoValuesReadAsBooleans) {
    struct Case {
        QJsonValue value;
        bool expected;
    };
    // Texts are trimmed and compared without regard to case, so "  YES \n" counts as "yes". A text
    // outside the accepted words, such as "on" or "2", reads as false rather than as an error.
    const Case cases[] = {
        {QJsonValue(QJsonValue::Undefined), false},  // no entry
        {QJsonValue(true), true},
        {QJsonValue(false), false},
        {QJsonValue(QStringLiteral("  YES \n")), true},
        {QJsonValue(QStringLiteral("True")), true},
        {QJsonValue(QStringLiteral("1")), true},
        {QJsonValue(QStringLiteral("no")), false},
        {QJsonValue(QStringLiteral("2")), false},
        {QJsonValue(QStringLiteral("on")), false},
        {QJsonValue(QString()), false},
        {QJsonValue(1), false},  // a number is not a Boolean
        {QJsonValue(QJsonValue::Null), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boolFromInfoValue(c.value), c.expected)
            << c.value.toVariant().toString().toStdString();
    }
}

TEST(BuildFlags, EachReaderReadsItsOwnKey) {
    // Only one key is present in each object, so a reader that looked up the other's key would
    // fail in both halves.
    const BundleInfo updatesOnly(QJsonObject{{InfoKey::updatesEnabled, QStringLiteral("yes")}});
    EXPECT_TRUE(isUpdatesEnabled(updatesOnly));
    EXPECT_FALSE(isGitHubLinkEnabled(updatesOnly));

    const BundleInfo linkOnly(QJsonObject{{InfoKey::gitHubLinkEnabled, true}});
    EXPECT_FALSE(isUpdatesEnabled(linkOnly));
    EXPECT_TRUE(isGitHubLinkEnabled(linkOnly));
}

}  // namespace
}  // namespace velmoran
