#pragma once

// The check of a detached signature behind VerifyDetachedSignature. It lives in a module of its own (module/SignatureCheck.cpp), so
// that the cryptography library is loaded when an update's installer is checked, not at every start of the program.

#include <QByteArray>
#include <QString>

// Whether `signature` is the signature of `content` by the holder of the public key (its DER form).
using SignatureCheckFunction = bool(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);

inline const QString signatureModuleName = QStringLiteral("libvallkorcrypto.so");
inline constexpr char signatureCheckEntry[] = "VallkorCheckSignature";
