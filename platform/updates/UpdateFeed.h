// The update feed and its checks, without any I/O: the feed is a JSON object whose "items"
// each name a "version" (compared with the app's build version), a "displayVersion" (shown to
// the user) and, for a pre-release, a "channel". A detached Ed25519 signature over the
// feed's exact bytes, in Base64, vouches for it.
//
//     {"items": [{"version": "15", "displayVersion": "1.5"},
//                {"version": "16", "displayVersion": "1.6 beta", "channel": "beta"}]}
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "result/Result.h"
#include "updates/UpdateError.h"

namespace velmoran::platform {

struct FeedItem {
    QString version;
    QString displayVersion;
    QString channel;  // empty: the default channel

    friend bool operator==(const FeedItem&, const FeedItem&) = default;
};

// The 32 bytes of a strict Base64 public key (trimmed); none for anything else.
std::optional<QByteArray> decodeUpdatePublicKey(const QString& base64);

// True when `signatureBase64` (trimmed) is a valid signature of `message` under `publicKey`.
bool verifyFeedSignature(const QByteArray& message, const QByteArray& signatureBase64,
                         const QByteArray& publicKey);

// The items of a feed; an item without a text "version" is left out. A feed that is not such
// an object is feedUnreadable.
Result<std::vector<FeedItem>, UpdateError> parseUpdateFeed(const QByteArray& json);

// Dot-separated numbers compared one by one, a missing one counting as 0 ("1.10" > "1.9",
// "2" == "2.0"); a part that is not a number counts as 0. Negative, zero or positive.
int compareVersions(const QString& a, const QString& b);

// The newest item of an allowed channel that is newer than `currentVersion`; none when the
// app is up to date.
std::optional<FeedItem> newestUpdate(const std::vector<FeedItem>& items,
                                     const QString& currentVersion,
                                     const QSet<QString>& allowedChannels);

// The whole check of a fetched feed: signature, then contents, then versions. An unsigned or
// unreadable feed is feedUnreadable; nothing newer is noUpdate.
Result<FeedItem, UpdateError> evaluateSignedFeed(const QByteArray& feed,
                                                 const QByteArray& signatureBase64,
                                                 const QByteArray& publicKey,
                                                 const QString& currentVersion,
                                                 const QSet<QString>& allowedChannels);

}  // namespace velmoran::platform
