/*
 * Checks that text converts between single-byte code pages and Unicode without loss, and that
 * characters a page lacks are reported.
 */
#include "Util/Platform/CodePage.h"

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    for (const CodePage page : {CodePage::Windows1252, CodePage::Oem437})
        EXPECT_EQ(EncodeText(DecodeText(bytes, page), page), bytes);
}

TEST(CodePage, KnowsWhatEachPageHolds)
{
    EXPECT_EQ(DecodeText("\xE5\xE4\xF6\x80\x96"), u"åäö€–");
    EXPECT_EQ(EncodeText(u"åäöÅÄÖé\u00A0", CodePage::Oem437), QByteArray("\x86\x84\x94\x8F\x8E\x99\x82\xFF"));
    // The default page has the euro sign, at byte 0x80 as decoded above.
    EXPECT_TRUE(CanEncodeText(u"€"));
    EXPECT_FALSE(CanEncodeText(u"€", CodePage::Oem437));
    EXPECT_FALSE(CanEncodeText(u"Łukasz"));
}
