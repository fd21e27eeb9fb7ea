/*
 * Wraps OpenSSL's one-shot Ed25519 check; a wrong length, a failed setup and a mismatch all come
 * back as a plain false.
 */
#include "Services/Updates/Ed25519Verifier.h"

#include <openssl/evp.h>

#include <memory>

namespace lumaro {

bool Ed25519Verifier::verify(
    const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
    // The key and signature lengths are fixed by Ed25519, so other sizes never reach OpenSSL.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
            reinterpret_cast<const unsigned char*>(publicKey.constData()), publicKey.size()),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest stays null because Ed25519 does its own hashing.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match; an error can be negative, so a test for non-zero would accept it.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
               signature.size(), reinterpret_cast<const unsigned char*>(message.constData()), message.size())
        == 1;
}

}  // namespace lumaro
