#pragma once

// Whether a fetched installation file is the one that the maker signed: its detached signature checked against the public key of the
// setting "KelvoUpdatePublicKey" (the key's DER form in Base64, RSA, EC or Ed25519). Without a key no file counts as signed, so that
// nothing downloaded is ever started unchecked. The check itself lies in a module that is loaded when it is first needed
// (SignatureModule.h).

#include <QString>

inline constexpr QStringView updatePublicKeyKey = u"KelvoUpdatePublicKey";

bool VerifyDetachedSignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyBase64);
// With the key of the settings.
bool IsInstallerSigned(const QString& filePath, const QString& signaturePath);
// Why no signature can be checked, in Swedish for the user, once a check has failed because its module is missing; empty otherwise.
QString SignatureCheckUnavailableText();
