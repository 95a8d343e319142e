// An Ed25519 key pair made for one test, to sign update feeds as a release would.
#pragma once

#include <sodium.h>

#include <QByteArray>
#include <QString>

namespace velmoran::testsupport {

class FeedSigningKey {
public:
    FeedSigningKey()
        : publicKey_(crypto_sign_PUBLICKEYBYTES, '\0'),
          secretKey_(crypto_sign_SECRETKEYBYTES, '\0') {
        if (sodium_init() < 0) return;
        crypto_sign_keypair(bytes(publicKey_), bytes(secretKey_));
    }

    const QByteArray& publicKey() const { return publicKey_; }
    QString publicKeyBase64() const { return QString::fromLatin1(publicKey_.toBase64()); }

    // The detached signature of the message, in Base64.
    QByteArray signatureBase64(const QByteArray& message) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(bytes(signature), nullptr,
                             reinterpret_cast<const unsigned char*>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char*>(secretKey_.constData()));
        return signature.toBase64();
    }

private:
    static unsigned char* bytes(QByteArray& a) {
        return reinterpret_cast<unsigned char*>(a.data());
    }

    QByteArray publicKey_;
    QByteArray secretKey_;
};

}  // namespace velmoran::testsupport
