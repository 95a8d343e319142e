// The feed rules: keys, signatures, items, version order and the channel filter.
#include <gtest/gtest.h>

#include "FeedSigningKey.h"
#include "updates/UpdateFeed.h"

namespace velmoran::platform {
namespace {

using testsupport::FeedSigningKey;

// The highest version is in the beta channel and stands last, and the highest one without a
// channel stands first, so neither position nor version alone gives the right pick.
const QByteArray feed = R"({"items": [
  {"version": "15", "displayVersion": "1.5"},
  {"version": "14", "displayVersion": "1.4"},
  {"version": "16", "displayVersion": "1.6 beta", "channel": "beta"}
]})";

TEST(UpdateFeed, PublicKeysMustBeStrictBase64OfThirtyTwoBytes) {
    const FeedSigningKey key;
    EXPECT_EQ(decodeUpdatePublicKey(key.publicKeyBase64()), key.publicKey());
    EXPECT_EQ(decodeUpdatePublicKey(u' ' + key.publicKeyBase64() + u'\n'), key.publicKey());
    // Keys of 31, 32 and 33 bytes all encode to 44 Base64 characters, so the length of the text
    // cannot tell them apart; the decoded size has to be checked.
    EXPECT_FALSE(decodeUpdatePublicKey(QString::fromLatin1(QByteArray(31, 'a').toBase64())));
    EXPECT_FALSE(decodeUpdatePublicKey(QString::fromLatin1(QByteArray(33, 'a').toBase64())));
    // White space around the key is accepted, but not inside it. Qt's default decoding skips
    // foreign characters, so a lenient decoder would still get the 32 bytes out of this text.
    const QString spaced = key.publicKeyBase64().left(10) + u' ' + key.publicKeyBase64().mid(10);
    EXPECT_FALSE(decodeUpdatePublicKey(spaced));
    EXPECT_FALSE(decodeUpdatePublicKey(QString()));
}

TEST(UpdateFeed, ASignatureCoversEveryByte) {
    const FeedSigningKey key;
    const FeedSigningKey other;
    const QByteArray signature = key.signatureBase64(feed);
    EXPECT_TRUE(verifyFeedSignature(feed, signature, key.publicKey()));
    // A line break after the signature, as a text file ends with, does not spoil it.
    EXPECT_TRUE(verifyFeedSignature(feed, signature + '\n', key.publicKey()));

    QByteArray flipped = feed;
    // Flipping the lowest bit of one byte keeps the length, so only the content differs from what
    // was signed.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x01);
    EXPECT_FALSE(verifyFeedSignature(flipped, signature, key.publicKey()));
    EXPECT_FALSE(verifyFeedSignature(feed, signature, other.publicKey()));
    EXPECT_FALSE(verifyFeedSignature(feed, "not base64", key.publicKey()));
    EXPECT_FALSE(verifyFeedSignature(feed, QByteArray(), key.publicKey()));
}

TEST(UpdateFeed, ReadsItemsAndRefusesOtherShapes) {
    const auto items = parseUpdateFeed(feed);
    ASSERT_TRUE(items.ok());
    ASSERT_EQ(items.value().size(), 3u);
    // Items keep the order of the feed: version 16 is the third entry there and is found at index
    // 2, not sorted to the front.
    EXPECT_EQ(items.value()[2], (FeedItem{"16", "1.6 beta", "beta"}));

    // The second item's version is a number, not a string, so that item is dropped while the feed
    // stays readable. The first has no displayVersion and takes its version "2" for it; its
    // missing channel becomes empty.
    const auto noDisplay = parseUpdateFeed(R"({"items": [{"version": "2"}, {"version": 3}]})");
    ASSERT_TRUE(noDisplay.ok());
    EXPECT_EQ(noDisplay.value(), std::vector<FeedItem>{(FeedItem{"2", "2", ""})});

    // In turn: no object at the top, no items, items that are no array, and no JSON at all.
    for (const QByteArray& bad : {QByteArray("[]"), QByteArray("{}"), QByteArray("{\"items\": 1}"),
                                  QByteArray("not json")}) {
        const auto r = parseUpdateFeed(bad);
        ASSERT_FALSE(r.ok()) << bad.constData();
        EXPECT_TRUE(r.error().isUpdater(UpdaterErrorCode::feedUnreadable));
    }
}

TEST(UpdateFeed, ComparesVersionsNumerically) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "2.0", 0},   {"2.0.1", "2", 1},
        {"15", "15", 0},    {"100", "99", 1},    {"1.x", "1.0", 0}, {"", "0", 0},
    };
    // Parts are compared as numbers, so 1.10 is above 1.9 although it sorts below it as text. A
    // missing part counts as 0 (2 equals 2.0), and so does one that is no number (1.x equals 1.0).
    for (const auto& c : cases) {
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << c.a << " vs " << c.b;
    }
}

TEST(UpdateFeed, PicksTheNewestItemOfAnAllowedChannel) {
    const std::vector<FeedItem> items = parseUpdateFeed(feed).value();
    EXPECT_EQ(newestUpdate(items, "14", {})->displayVersion, QStringLiteral("1.5"));
    // Allowing beta adds to the items without a channel instead of replacing them: from 14 both 15
    // and 16 qualify, and 16 wins.
    EXPECT_EQ(newestUpdate(items, "14", {"beta"})->displayVersion, QStringLiteral("1.6 beta"));
    // Nothing is offered at 15, because an equal version is not newer and 16 belongs to a channel
    // that was not allowed.
    EXPECT_FALSE(newestUpdate(items, "15", {}));
    EXPECT_FALSE(newestUpdate(items, "16", {"beta"}));
}

TEST(UpdateFeed, EvaluatesASignedFeed) {
    const FeedSigningKey key;
    const QByteArray signature = key.signatureBase64(feed);
    const auto newer = evaluateSignedFeed(feed, signature, key.publicKey(), "14", {});
    ASSERT_TRUE(newer.ok());
    EXPECT_EQ(newer.value().displayVersion, QStringLiteral("1.5"));

    const auto equal = evaluateSignedFeed(feed, signature, key.publicKey(), "15", {});
    ASSERT_FALSE(equal.ok());
    // A good feed with nothing newer is also an error result, told from a bad feed by its code
    // alone.
    EXPECT_TRUE(equal.error().isUpdater(UpdaterErrorCode::noUpdate));

    QByteArray flipped = feed;
    flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 0x01);
    const auto tampered = evaluateSignedFeed(flipped, signature, key.publicKey(), "14", {});
    ASSERT_FALSE(tampered.ok());
    // The changed feed must give feedUnreadable, not noUpdate, although it differs from the signed
    // one by a single bit.
    EXPECT_TRUE(tampered.error().isUpdater(UpdaterErrorCode::feedUnreadable));
}

}  // namespace
}  // namespace velmoran::platform
