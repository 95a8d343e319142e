/*
 * Decides, from bytes already in memory, whether a feed offers an update. evaluateSignedFeed runs
 * the steps in order: the signature is checked over the raw bytes before any JSON is parsed, then
 * the items are read and the newest allowed one is picked. A failed step ends the chain with an
 * UpdateError, and noUpdate stays apart from feedUnreadable so that a caller can tell an
 * up-to-date app from a bad feed.
 */
#include "updates/UpdateFeed.h"

#include <sodium.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace velmoran::platform {

namespace {

UpdateError feedError(const QString& description) {
    return {updaterErrorDomain, UpdaterErrorCode::feedUnreadable, description};
}

// Strict Base64 through libsodium: the original alphabet with padding, nothing ignored.
std::optional<QByteArray> decodeBase64(const QByteArray& text, std::size_t maxBytes) {
    // Repeated calls are fine: libsodium returns 1 when it is already initialised, so only a
    // negative result is a failure.
    if (sodium_init() < 0) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(maxBytes), '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first character it cannot use and may still
    // report success, so trailing text is caught by comparing that pointer with the end of the
    // input.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), maxBytes, text.constData(),
                          static_cast<std::size_t>(text.size()), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.constData() + text.size())
        return std::nullopt;
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

}  // namespace

std::optional<QByteArray> decodeUpdatePublicKey(const QString& base64) {
    const std::optional<QByteArray> key =
        decodeBase64(base64.trimmed().toUtf8(), crypto_sign_PUBLICKEYBYTES + 1);
    // The buffer has one spare byte: a 33-byte key decodes and is turned down here, while a longer
    // one already fails in decodeBase64.
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    return key;
}

bool verifyFeedSignature(const QByteArray& message, const QByteArray& signatureBase64,
                         const QByteArray& publicKey) {
    // libsodium takes the key and the signature as bare pointers and reads their fixed lengths, so
    // both sizes must be checked before the call.
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    const std::optional<QByteArray> signature =
        decodeBase64(signatureBase64.trimmed(), crypto_sign_BYTES + 1);
    if (!signature || signature->size() != crypto_sign_BYTES) return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature->constData()),
               reinterpret_cast<const unsigned char*>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

Result<std::vector<FeedItem>, UpdateError> parseUpdateFeed(const QByteArray& json) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A parse failure gives a null document, so this one test covers broken text as well as a
    // top-level array.
    if (!document.isObject()) return feedError(QStringLiteral("feed is not a JSON object"));
    const QJsonValue items = document.object().value(QLatin1String("items"));
    if (!items.isArray()) return feedError(QStringLiteral("feed has no items"));
    std::vector<FeedItem> out;
    for (const QJsonValue& value : items.toArray()) {
        // An entry that is not an object becomes an empty one here and drops out at the version
        // test.
        const QJsonObject item = value.toObject();
        const QJsonValue version = item.value(QLatin1String("version"));
        if (!version.isString()) continue;
        const QString display = item.value(QLatin1String("displayVersion")).toString();
        out.push_back({version.toString(), display.isEmpty() ? version.toString() : display,
                       item.value(QLatin1String("channel")).toString()});
    }
    return out;
}

int compareVersions(const QString& a, const QString& b) {
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // toULongLong() gives 0 on failure, which includes a part too large for 64 bits. For
        // "2.0.1" against "2" the pairs are 2 and 2, 0 and 0, then 1 and 0, so the result is 1.
        const qulonglong l = i < left.size() ? left[i].toULongLong() : 0;
        const qulonglong r = i < right.size() ? right[i].toULongLong() : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

std::optional<FeedItem> newestUpdate(const std::vector<FeedItem>& items,
                                     const QString& currentVersion,
                                     const QSet<QString>& allowedChannels) {
    std::optional<FeedItem> best;
    for (const FeedItem& item : items) {
        if (!item.channel.isEmpty() && !allowedChannels.contains(item.channel)) continue;
        if (compareVersions(item.version, currentVersion) <= 0) continue;
        // The strict comparison keeps the first of several equal versions. From version 14, with
        // items 15 and 16 on "beta", the result is 15 unless "beta" is allowed.
        if (!best || compareVersions(item.version, best->version) > 0) best = item;
    }
    return best;
}

Result<FeedItem, UpdateError> evaluateSignedFeed(const QByteArray& feed,
                                                 const QByteArray& signatureBase64,
                                                 const QByteArray& publicKey,
                                                 const QString& currentVersion,
                                                 const QSet<QString>& allowedChannels) {
    if (!verifyFeedSignature(feed, signatureBase64, publicKey))
        return feedError(QStringLiteral("feed signature does not verify"));
    const Result<std::vector<FeedItem>, UpdateError> items = parseUpdateFeed(feed);
    if (!items.ok()) return items.error();
    if (std::optional<FeedItem> item = newestUpdate(items.value(), currentVersion, allowedChannels))
        return *item;
    return UpdateError{updaterErrorDomain, UpdaterErrorCode::noUpdate,
                       QStringLiteral("no newer version")};
}

}  // namespace velmoran::platform
