/*
 * Checks how text is measured, broken and placed, and how recorded pages become pixels. The
 * multi-line text is drawn on a canvas, and its runs are then looked up in the recorded page, so
 * neither a printer nor an image is needed. Most of the expected places follow from the
 * fixed-width font below. The last test instead renders a page and looks at single pixels.
 */
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "support/Printers.h"

namespace {

// Every character is 120 twips wide, and a line 227 high.
const PrintFont mono{"Courier New", 200};
constexpr int monoLine = 227;

// The height of 10000 leaves ample room, so the width alone decides where the lines break.
RecordedPage SetText(const QString& text, int width, CMLDC::Mode mode = CMLDC::Mode::Printer)
{
    CCanvas canvas;
    CMLDC(mono).DrawML(&canvas, mode, text, {0, 0, width, 10000});
    return canvas.TakePage();
}

TEST(TextMeasurer, GivesArialsPublishedWidthsWithoutKerning)
{
    // At a size of 2048, the units of Arial's em square, widths come out as the font's own numbers
    // without rounding. Kerning would make "AV" narrower than two times 1366.
    const PrintFont arial{"Arial", 2048};
    EXPECT_EQ(TextWidth(arial, u"0"), 1139);
    EXPECT_EQ(TextWidth(arial, u"AV"), 2 * 1366);
    EXPECT_EQ(MeasureFont(arial).Height(), 1854 + 434);
    EXPECT_EQ(TextWidth({"Finns Inte", 2048}, u"0"), 1139);
    EXPECT_EQ(TextWidth({"times new roman", 2048, FontStyle::Bold}, u"0"), 1024);
}

// The font dialogs took their faces from Qt's list, which names a family that two foundries install with the foundry, and reports
// keep such names: they print in the family.
TEST(TextMeasurer, SetsAFaceNamedWithItsFoundryInItsFamily)
{
    // An "i" is narrow in Arial but as wide as any letter in a fixed-width face, so a fall back to
    // Arial shows at once.
    const int arialWidth = TextWidth({"Arial", 2048}, u"i");
    EXPECT_EQ(TextWidth({"Liberation Mono [1ASC]", 2048}, u"i"), TextWidth({"Liberation Mono", 2048}, u"i"));
    EXPECT_NE(TextWidth({"Liberation Mono", 2048}, u"i"), arialWidth);
    EXPECT_EQ(TextWidth({"Courier New [Monotype]", 2048}, u"i"), TextWidth({"Courier New", 2048}, u"i"));
    EXPECT_EQ(TextWidth({"Finns Inte [urw]", 2048}, u"i"), arialWidth);
}

TEST(TextMeasurer, WrapsAtBlanksAndKeepsLongWordsWhole)
{
    // 605 twips hold five characters: "aa bb" takes 600. The word of eight takes 960 and still
    // stays whole.
    EXPECT_EQ(BreakLines(mono, "aa bb cc\r\n\r\ndddddddd e", 605, TextFlag::WordBreak), (QStringList{"aa bb", "cc", "", "dddddddd", "e"}));
}

TEST(MultiLineText, BreaksLinesAndObeysItsCodes)
{
    // A width of 1210 holds ten characters, and here a longer word is split. The position 50 is
    // half the width, 605, so the shortened text gets five characters, dots included.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"a@@b @fc@n d@", {"a@b c d"}},
        {"ett två tre fyra", {"ett två", "tre fyra"}},
        {"abcdefghijklm", {"abcdefghij", "klm"}},
        {"abcdefg@fhijkl", {"abcdefg", "hijkl"}},
        {"a\r\nb\n\rc@Rd@Qe", {"a", "b", "c", "de"}},
        {"@j00abcdefghijkl@50@v70x", {"ab... | x"}},
        {"a@pb", {"a"}},
        {"@Sab", {"αβ"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(TextLines(SetText(text, 1210)), lines) << text;
}

TEST(MultiLineText, PlacesAndStylesItsRuns)
{
    const RecordedPage page = SetText("@fSumma:@n@h123@50@R@v50@Aaaaaaa bbbbbb\r\nc", 2400, CMLDC::Mode::Screen);
    EXPECT_EQ(FindText(page, "Summa:").font->style, FontStyles(FontStyle::Bold));
    EXPECT_EQ(*FindText(page, "123").font, mono);
    // The run ends at half of 2400, and its three characters take 360, so it starts at 840.
    EXPECT_EQ(FindText(page, "123").topLeft, QPoint(1200 - 360, 0));
    EXPECT_EQ(FindText(page, "bbbbbb").topLeft, QPoint(1200, 2 * monoLine));
    EXPECT_EQ(FindText(page, "c").topLeft.x(), 0);
    EXPECT_EQ(FindText(page, "c").color, Qt::red);

    const RecordedPage printed = SetText("@H@Ax", 2400);
    EXPECT_EQ(printed.shapes.size(), 1U);
    EXPECT_EQ(FindText(printed, "x").color, Qt::black);
}

// As an account's long name before its amount in the account trace: the amount and what follows it go to the next line, in their columns.
TEST(MultiLineText, ARightAlignedRunThatWouldCoverTheTextBeforeItGoesToTheNextLine)
{
    // The 14 characters reach 1680, but "123" would start at 912, so it moves down. "ab" ends at
    // 240 and leaves room for "456" on its own line.
    const RecordedPage page = SetText("abcdefghijklmn@h123@53@v55x@Rab@h456@53", 2400);
    EXPECT_EQ(FindText(page, "123").topLeft, QPoint(1272 - 360, monoLine));
    EXPECT_EQ(FindText(page, "x").topLeft, QPoint(1320, monoLine));
    EXPECT_EQ(FindText(page, "456").topLeft, QPoint(1272 - 360, 2 * monoLine));
    // Without a canvas nothing is drawn, but the height returned counts the added line.
    EXPECT_EQ(CMLDC(mono).DrawML(nullptr, CMLDC::Mode::Printer, u"abcdefghijklmn@h123@53", {0, 0, 2400, 10000}), 2 * monoLine);
}

TEST(MultiLineText, StopsAtTheBottomAndAlwaysMakesProgress)
{
    CMLDC setter(mono);
    EXPECT_EQ(setter.DrawML(nullptr, CMLDC::Mode::Printer, u"a\nb\nc", {0, 0, 1000, 500}), 2 * monoLine);
    // Two lines take 454 of the 500, and a third would need 681. Index 4 is the "c", where the
    // next page goes on.
    EXPECT_EQ(setter.GetStopPosition(), 4);
    // Even with a negative width one character is set per line, so the loop ends.
    EXPECT_EQ(setter.DrawML(nullptr, CMLDC::Mode::Printer, u"abc", {0, 0, -5, 0}, TextFlag::NoClip), 3 * monoLine);
}

TEST(PagePlayer, DrawsOffsetScaledClippedAndDottedShapes)
{
    // At 96 dots per inch a pixel is 15 twips, so the page is 100 pixels square.
    CCanvas canvas({1500, 1500});
    canvas.Save();
    canvas.Translate(150, 150);
    canvas.Scale(2);
    // The clip is scaled and moved too: 150 becomes 300 from 150 on, which is pixels 10 to 30.
    canvas.ClipTo({0, 0, 150, 150});
    canvas.FillRect({0, 0, 600, 600}, Qt::red);
    canvas.Restore();
    canvas.DrawLine({0, 900}, {1500, 900}, {LineStyle::Dotted});
    canvas.DrawEllipse({0, 0, 0, 0});
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    canvas.DrawImage({900, 1050, 1200, 1350}, blue);

    const QImage image = RenderPage(canvas.Page(), 96);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(28, 28), Qt::red);
    EXPECT_EQ(image.pixelColor(32, 28), Qt::white);
    EXPECT_EQ(image.pixelColor(8, 8), Qt::white);
    EXPECT_EQ(image.pixelColor(3, 60), Qt::black);
    EXPECT_EQ(image.pixelColor(4, 60), Qt::white);
    EXPECT_EQ(image.pixelColor(70, 80), Qt::blue);
    // Rendering a part must give the same pixels as cutting it from the whole page.
    EXPECT_EQ(RenderPage(canvas.Page(), 96, {20, 20, 30, 30}), image.copy(20, 20, 30, 30));
}

} // namespace
