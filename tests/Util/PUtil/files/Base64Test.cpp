/*
 * Checks Base64 both ways against fixed pairs and Qt's encoder, pins down what the decoder lets
 * through, and compares an MD5 digest with a known value.
 */
#include "Util/PUtil/files/Base64.h"

#include "Util/PUtil/files/Md5Digest.h"

TEST(Base64, PadsTheLastGroup)
{
    const struct {
        QByteArray bytes, text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foob", "Zm9vYg=="}, {QByteArray("\0\xFB\xFF", 3), "APv/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
        EXPECT_EQ(Base64EncodedLength(bytes.size()), text.size());
    }
}

// Every byte value in every place of a group, and each length of a last group, as Qt's encoder writes them.
TEST(Base64, EncodesAsTheStandardAlphabet)
{
    QByteArray bytes;
    // The factors 1, 3 and 5 are odd, so each round runs through all 256 values, in an order of
    // its own.
    for (int round = 0; round < 3; ++round)
        for (int value = 0; value < 256; ++value)
            bytes += char(value * (round * 2 + 1));
    // 767 leaves a last group of two bytes, and the full 768 ends on a whole group.
    for (const qsizetype length : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(767), bytes.size()})
        EXPECT_EQ(Base64Encode(bytes.first(length)), bytes.first(length).toBase64()) << length;
}

TEST(Base64, ChecksOnlyTheLength)
{
    EXPECT_FALSE(Base64Decode("Zm9vY"));
    // Padding ends its own group only: "f" and "fo" are joined. Below, a character outside the
    // alphabet decodes like '/' instead of failing.
    EXPECT_EQ(Base64Decode("Zg==Zm8="), QByteArray("ffo"));
    EXPECT_EQ(Base64Decode("APv*"), Base64Decode("APv/"));
}

TEST(Md5, DigestsDataGivenInPieces)
{
    CMd5Digest md5;
    md5.HashData("a");
    md5.HashData("bc");
    // Finish closes the digest before its hex text is taken; the split of "abc" must not show in
    // the result.
    md5.Finish();
    EXPECT_EQ(Md5HexDigest(md5), u"900150983cd24fb0d6963f7d28e17f72");
}
