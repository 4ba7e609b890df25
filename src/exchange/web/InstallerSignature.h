#pragma once

// Whether a fetched installation file is the one that the maker signed: its detached signature checked against the public key of the
// setting "KelvoUpdatePublicKey" (the key's DER form in Base64, RSA, EC or Ed25519). Without a key no file counts as signed, so that
// nothing downloaded is ever started unchecked.

#include <QString>

inline constexpr QStringView updatePublicKeyKey = u"KelvoUpdatePublicKey";

bool VerifyDetachedSignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyBase64);
// With the key of the settings.
bool IsInstallerSigned(const QString& filePath, const QString& signaturePath);
