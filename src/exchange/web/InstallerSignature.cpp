#include "exchange/web/InstallerSignature.h"

#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"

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

bool VerifyDetachedSignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyBase64)
{
    const QByteArray der = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1());
    const std::optional<QByteArray> content = ReadWholeFile(filePath);
    const std::optional<QByteArray> signature = signaturePath.isEmpty() ? std::nullopt : ReadWholeFile(signaturePath);
    if (der.isEmpty() || !content || !signature || signature->isEmpty())
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    const std::unique_ptr<EVP_PKEY, KeyFree> key(d2i_PUBKEY(nullptr, &bytes, long(der.size())));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !context)
        return false;
    // Ed25519 signs the message itself; the other kinds its SHA-256 digest.
    const bool pure = EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519;
    if (EVP_DigestVerifyInit(context.get(), nullptr, pure ? nullptr : EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->constData()), size_t(signature->size()),
                            reinterpret_cast<const unsigned char*>(content->constData()), size_t(content->size())) == 1;
}

bool IsInstallerSigned(const QString& filePath, const QString& signaturePath)
{
    return VerifyDetachedSignature(filePath, signaturePath, ReadSettingString(updatePublicKeyKey));
}
