#pragma once

#include <QByteArray>

namespace lumaro {

// Checks Ed25519 signatures (RFC 8032) with OpenSSL.
class Ed25519Verifier {
public:
    // True only for a 64-byte signature of exactly `message` by the raw 32-byte `publicKey`.
    static bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);
};

}  // namespace lumaro
