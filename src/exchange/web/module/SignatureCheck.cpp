// The module that checks detached signatures with libcrypto. Loaded by VerifyDetachedSignature when it is first asked (see
// SignatureModule.h).
#include "exchange/web/SignatureModule.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

extern "C" Q_DECL_EXPORT bool VallkorCheckSignature(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(publicKey.constData());
    const std::unique_ptr<EVP_PKEY, KeyFree> key(d2i_PUBKEY(nullptr, &bytes, long(publicKey.size())));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !context)
        return false;
    // Ed25519 signs the message itself; the other kinds its SHA-256 digest.
    const bool pure = EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519;
    if (EVP_DigestVerifyInit(context.get(), nullptr, pure ? nullptr : EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(content.constData()), size_t(content.size())) == 1;
}
