/*
 * Checks the printf-like Format, the number and text types it accepts, and EscapeXmlText. Format
 * walks the text from left to right and takes the next argument for each conversion; a conversion
 * that does not suit the argument's type gives ### in its place, and the walk goes on. Tables with
 * one argument per format run through ExpectTexts, and cases with several arguments call Format
 * directly. Some mismatches are also logged, which two of the tests tell apart.
 */
#include "Util/PUtil/values/Format.h"

#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/XmlEscape.h"
#include "support/TestFiles.h"

namespace {

struct Case {
    QStringView format;
    CPFContainer argument;
    QStringView text;
};

void ExpectTexts(std::initializer_list<Case> cases)
{
    for (const auto& [format, argument, text] : cases)
        EXPECT_EQ(Format(format, argument), text) << format;
}

} // namespace

TEST(Format, WalksTheFormat)
{
    EXPECT_EQ(Format(u"%s: %d, 100%%", u"a", 5), u"a: 5, 100%");
    // When the arguments run out, the percent sign disappears and the letter stays as text.
    EXPECT_EQ(Format(u"%d %d", 1), u"1 d");
    // A percent sign at the very end is dropped, whereas the unfinished %5 on the next line gives
    // ###.
    EXPECT_EQ(Format(u"%d%", 1, 2), u"1");
    EXPECT_EQ(Format(u"a%5", 1), u"a###");
    // Inserted text is not scanned again, so its %d stays as it is, and the spare argument is
    // ignored.
    EXPECT_EQ(Format(u"%s", u"%d", 1), u"%d");
    // 26 characters between the percent sign and the letter still fit, 27 do not. The exclamation
    // mark shows that the walk goes on after the one refused.
    EXPECT_EQ(Format(u'%' + QString(26, u'0') + QStringLiteral("d!"), 1), u"1!");
    EXPECT_EQ(Format(u'%' + QString(27, u'0') + QStringLiteral("d!"), 1), u"###!");
    // A piece with a conversion takes the argument that follows it, and the next text starts a new
    // piece.
    EXPECT_EQ(FormatPieces(u"%s", u"a", u"\t(%d", 7, u")"), u"a\t(7)");
    EXPECT_EQ(FormatRes(-1, 1), u"");
}

TEST(Format, PrintsPlainValues)
{
    // Width counts the sign, so -7 in %04ld is -007. Under %d an unsigned 32-bit value is read as
    // signed, 4000000000 - 4294967296 = -294967296, while a 64-bit one is kept whole. The modifier
    // m drops the width of a number and escapes texts for XML, trimming %ms at both ends. %3lc and
    // %5ls ignore their width.
    ExpectTexts({{u"%5d", 42, u"   42"},
                 {u"%04ld", -7, u"-007"},
                 {u"%.3d", 7, u"007"},
                 {u"%X", -1, u"FFFFFFFF"},
                 {u"%5md", 7, u"7"},
                 {u"%lu", 4'000'000'000U, u"4000000000"},
                 {u"%d", 4'000'000'000U, u"-294967296"},
                 {u"%d", qint64(5'000'000'000), u"5000000000"},
                 {u"%hx", short(-1), u"ffff"},
                 {u"%d", TypeId::Date, u"6"},
                 {u"%.2f", 2.5, u"2.50"},
                 {u"%g", 0.5, u"0.5"},
                 {u"%c", u'å', u"å"},
                 {u"%c", '\0', u""},
                 {u"%3lc", 'x', u"x"},
                 {u"%mc", '<', u"&lt;"},
                 {u"%d", uchar(0xE5), u"229"},
                 {u"%s", "Örebro", u"Örebro"},
                 {u"%5ls", u"a", u"a"},
                 {u"%ms", u"  a<b  ", u"a&lt;b"}});
}

TEST(Format, PlainConversionsIgnoreTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(Format(u"%.2f|%e|%5d", 1234.5, 0.25, -1234), u"1234.50|2.500000e-01|-1234");
    // The default locale is global, so it is put back before later tests run.
    QLocale::setDefault(before);
}

TEST(Format, RefusesWhatDoesNotFit)
{
    // Pairs of wrong types and of printf features that are not supported. The last one asks for a
    // width of two billion and gets ### rather than a text of that length.
    const std::pair<QStringView, CPFContainer> cases[] = {
        {u"%s", 1},  {u"%d", 1.5}, {u"%d", u"a"}, {u"%-10s", u"a"}, {u"%5ms", u"a"}, {u"%3c", 'x'},       {u"%s", 'x'},
        {u"%qd", 1}, {u"%*d", 1},  {u"%nd", 1},   {u"%1$d", 1},     {u"%.*f", 1.5},  {u"%2000000000d", 1}};
    for (const auto& [format, argument] : cases)
        EXPECT_EQ(Format(format, argument), u"###") << format;
    // These refusals leave nothing in the log, unlike the ones in the next test.
    EXPECT_EQ(LoggedText(), u"");
}

TEST(Format, LogsTellingMismatches)
{
    // The faulty %5% uses up the 3, so the 4 still lands on the right conversion. The last two
    // arguments are printed, but leave messages about a missing h and a character shown as a
    // number.
    EXPECT_EQ(Format(u"%hd %I64d %5% %d %d", 1, 2, 3, short(4), 'A'), u"### ### ### 4 65");
    for (const QStringView message : {u"int/long.", u"I64 stöds ej.", u"Felaktig formatangivelse.", u"'h' saknas", u"skrivas ut som tal!"})
        EXPECT_TRUE(LoggedText().contains(message)) << message;
    LogErrorAtSource("File.cpp", 12, u"Fel", "Read");
    EXPECT_TRUE(LoggedText().contains(u"File.cpp (12, Read):\r\nFel")) << LoggedText();
}

TEST(Format, PrintsNumbers)
{
    const CNum2 amount = 1234.5_kr;
    const CNum2 invalid = CNum2::Invalid();
    const CNum2E empty;
    // A point first in the format makes it the decimal sign and a comma after it the grouping
    // sign; swapped, they give 1.234,50. The modifier h drops trailing zeros, and 2h keeps at
    // least two decimals. With m the text has a point and no grouping, and empty or invalid
    // numbers become 0.
    ExpectTexts({{u"%N", amount, u"1234,50"},
                 {u"%.N", amount, u"1234.50"},
                 {u"%hN", amount, u"1234,5"},
                 {u"%.hN", amount, u"1234.5"},
                 {u"%E", amount, u"1\u00A0234,50"},
                 {u"%hE", amount, u"1\u00A0234,5"},
                 {u"%2hE", 1234_num, u"1\u00A0234,00"},
                 {u"%.,hE", amount, u"1,234.5"},
                 {u"%,.2hE", amount, u"1.234,50"},
                 {u"%mN", amount, u"1234.5"},
                 {u"%mE", amount, u"###"},
                 {u"%d", amount, u"###"},
                 {u"%E", empty, u""},
                 {u"%mN", empty, u"0"},
                 {u"%E", invalid, u"###"},
                 {u"%mN", invalid, u"0"}});
}

TEST(Format, PrintsTypedIntegers)
{
    const CInt invalidInt(ValueState::Invalid);
    CLong invalidLong;
    invalidLong.SetInvalid();
    // CInt goes with %d and CLong with %ld; crossing them gives ###. An invalid CInt prints #, or
    // 0 with m, but an invalid CLong prints ###.
    ExpectTexts({{u"%5d", CInt(42), u"   42"},
                 {u"%d", CIntE(), u"0"},
                 {u"%ld", CInt(42), u"###"},
                 {u"%d", invalidInt, u"#"},
                 {u"%md", invalidInt, u"0"},
                 {u"%ld", CLong(42), u"42"},
                 {u"%md", CLong(42), u"###"},
                 {u"%d", invalidLong, u"###"}});
}

TEST(Format, PrintsBoundTexts)
{
    const CDString name(u"Kelvo");
    // The second argument is passed as its base class and must still be recognised as a text.
    EXPECT_EQ(Format(u"%s %s", name, static_cast<const CPCtrlConnector&>(name)), u"Kelvo Kelvo");
}

TEST(XmlEscape, EscapesMarkupAndDropsControlCharacters)
{
    // The \7 vanishes, as XML 1.0 does not allow that character even as a reference.
    EXPECT_EQ(EscapeXmlText(u"'a\t\r\n&<>\"\7å'"), u"&#x27;a&#x9;&#xD;&#xA;&amp;&lt;&gt;\"å&#x27;");
    // The outer pair of apostrophes stays and the inner one is escaped. € becomes a hexadecimal
    // reference, å a decimal one, and š is left as it is.
    EXPECT_EQ(EscapeXmlText(u"'€\u00A0å'š'", XmlApostrophes::KeepEnclosing, XmlNonAscii::AsEntities), u"'&#x20AC; &#229;&#x27;š'");
    // A single apostrophe encloses nothing, so it is escaped in spite of KeepEnclosing.
    EXPECT_EQ(EscapeXmlText(u"'", XmlApostrophes::KeepEnclosing), u"&#x27;");
}
