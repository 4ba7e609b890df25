#include "exchange/web/InstallerSignature.h"

#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/SignatureModule.h"

namespace {

ProgramModule& CheckModule()
{
    static ProgramModule module(signatureModuleName, signatureCheckEntry,
                                QStringLiteral("Kontrollen av installationsprogrammets signatur"));
    return module;
}

} // namespace

bool VerifyDetachedSignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyBase64)
{
    const QByteArray der = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1());
    const std::optional<QByteArray> content = ReadWholeFile(filePath);
    const std::optional<QByteArray> signature = signaturePath.isEmpty() ? std::nullopt : ReadWholeFile(signaturePath);
    if (der.isEmpty() || !content || !signature || signature->isEmpty())
        return false;
    const auto check = CheckModule().Entry<SignatureCheckFunction>();
    return check && check(*content, *signature, der);
}

bool IsInstallerSigned(const QString& filePath, const QString& signaturePath)
{
    return VerifyDetachedSignature(filePath, signaturePath, ReadSettingString(updatePublicKeyKey));
}

QString SignatureCheckUnavailableText()
{
    return CheckModule().ErrorText();
}
