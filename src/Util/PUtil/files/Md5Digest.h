#pragma once

// An MD5 digest: add the data, finish, and take the text with Md5HexDigest.

#include <QCryptographicHash>
#include <QString>

class CMd5Digest {
public:
    void HashData(QByteArrayView bytes) { hash.addData(bytes); }
    void Finish() { digest = hash.result(); }
    // Empty until finished.
    const QByteArray& GetDigest() const { return digest; }

private:
    QCryptographicHash hash{QCryptographicHash::Md5};
    QByteArray digest;
};

// 32 lower-case hexadecimal digits.
inline QString Md5HexDigest(const CMd5Digest& md5)
{
    return QString::fromLatin1(md5.GetDigest().toHex());
}
