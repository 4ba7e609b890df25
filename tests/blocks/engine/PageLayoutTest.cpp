/*
 * Follows a page from stored template to print: decoding the bytes, hiding, closing up and
 * repeating elements, finding cells on the laid-out pages and printing the result. The template
 * tests work on small hand-made elements whose positions can be worked out by hand. The BlockPages
 * tests use whole sample blocks and compare printed lines, and some also save pictures of the
 * pages.
 */
#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/TemplateLayout.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct BlockPages : testing::Test, SampleBlocks {};

TEST(BlkTemplate, HasItsStatedBytes)
{
    // The length is passed because the text contains zero bytes, at which the constructor would
    // otherwise stop. The pool is 16 + 7 = 23 bytes, the 1700 just before it, and "Datum" begins
    // at offset 16, found as 1000 in the element.
    const QByteArray pool = QByteArray(16, 0) + QByteArray("Datum\0\0", 7);
    const QByteArray bytes = QByteArray::fromHex("0000 0100 0000000000000000 1700") + pool +
                             QByteArray::fromHex("0100 8E20053B17263C3C7F414800000080840110001600");
    const BlkTemplate expected{.onCurrentPage = true,
                               .elements = {{.rect = {8334, 15109, 9751, 15420},
                                             .tag = 127,
                                             .font = 18,
                                             .alignX = AlignX::Right,
                                             .alignY = AlignY::Bottom,
                                             .text = "Datum"}}};
    EXPECT_EQ(DecodeTemplate(bytes), expected);
    // Compares templates and not bytes, so the encoder is free to arrange its pool differently
    // from the sample above.
    EXPECT_EQ(DecodeTemplate(EncodeTemplate(expected).value()), expected);
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeTemplate(bytes.first(length))) << length;
    // An id that the stored form cannot hold makes the encoding fail as a whole, instead of being
    // written as another id.
    EXPECT_FALSE(EncodeTemplate({.elements = {{.cellId = 40000}}}));
}

TEST(TemplateLayout, AHiddenGroupClosesItsGapOnlyUpToTheNextTag)
{
    BlkTemplate source;
    // Eight elements, each 100 high, stacked without gaps: the size before each insertion gives
    // the tops 0, 100 and so on up to 700.
    for (const int tag : {65, 66, 70, 90, 91, 0, 101, 102})
        source.elements.push_back({.rect = PageRect{0, 0, 100, 100}.Moved(0, 100 * int(source.elements.size())), .tag = tag});
    const struct {
        char hidden;
        int lastTop;
    } cases[] = {{65, 600}, {70, 700}, {90, 500}, {101, 700}, {64, 700}};
    // The last element shows how much room was closed: 600 means that it moved up by one height,
    // 500 by two, and 700 that it stayed where it was.
    for (const auto& [hidden, lastTop] : cases)
        EXPECT_EQ(PrepareTemplate(source, {.hiddenTags = QByteArray(1, hidden)}).elements.back().rect.top, lastTop) << int(hidden);
}

TEST(TemplateLayout, AClosedUpGroupTakesNoRoomAndShrinksWhatEnclosesIt)
{
    // Rows of 100 from 0: 0 | 150, 150 (two cells of the group, one row) | 150 (the group's second row, 200 to 300) | 0 at 350.
    std::vector<CBlkPageElement> elements{{.rect = {0, 0, 50, 100}},
                                          {.rect = {0, 100, 50, 200}, .tag = 150},
                                          {.rect = {50, 100, 90, 200}, .tag = 150},
                                          {.rect = {0, 200, 50, 300}, .tag = 150},
                                          {.rect = {0, 350, 50, 450}, .cellId = 1440},
                                          {.rect = {0, 0, 100, 450}, .elementClass = ElementClass::Frame}};
    // The group begins at 100 and the next row at 350, so what follows moves up by 250, not by the
    // group's own 200: the empty space below the group goes too. The cell lands at 100 to 200, and
    // the frame around it shrinks from 450 to 200.
    CloseUpGroup(elements, 150);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].rect, (PageRect{0, 0, 50, 100}));
    EXPECT_EQ(elements[1].rect, (PageRect{0, 100, 50, 200})) << "the next row moves up to where the group began";
    EXPECT_EQ(elements[2].rect, (PageRect{0, 0, 100, 200}));

    // A group at the end leaves nothing to move; one that is not there changes nothing.
    elements.push_back({.rect = {0, 200, 50, 300}, .tag = 151});
    // A copy without the element just added, which is what must remain when its group is taken
    // away.
    const auto before = std::vector(elements.begin(), elements.end() - 1);
    CloseUpGroup(elements, 151);
    EXPECT_EQ(elements, before);
    CloseUpGroup(elements, 152);
    EXPECT_EQ(elements, before);
}

TEST(TemplateLayout, ARepeatMovesWhatFollowsAndStretchesWhatEnclosesIt)
{
    // The text of the start marker is the number of copies. The cell is 300 high, so three copies
    // need 600 more than one: the element below moves from 400 to 1000, and the enclosing one
    // grows from 700 to 1300.
    const BlkTemplate source{.elements = {{.elementClass = ElementClass::RepeatStart, .text = "3"},
                                          {.rect = {0, 100, 50, 400}, .cellId = 1000},
                                          {.elementClass = ElementClass::RepeatEnd},
                                          {.rect = {0, 400, 50, 700}},
                                          {.rect = {0, 0, 50, 700}}}};
    const auto elements = PrepareTemplate(source, {}).elements;
    // Five again, but not the same five: the two markers are gone and two copies have been added.
    ASSERT_EQ(elements.size(), 5u);
    // Each copy takes the next cell id, so the third copy of 1000 is 1002.
    EXPECT_EQ(elements[2].cellId, 1002);
    EXPECT_EQ(elements[2].rect, (PageRect{0, 700, 50, 1000}));
    EXPECT_EQ(elements[3].rect, (PageRect{0, 1000, 50, 1300}));
    EXPECT_EQ(elements[4].rect, (PageRect{0, 0, 50, 1300}));
}

TEST(TemplateLayout, OneRunOfFlagsHoldsForAllTemplatesAndSeveralForOneEach)
{
    ReplaceTemplate(9100, BlkTemplate{.elements = {{.tag = 101, .text = "a"}}});
    // 0x65 is tag 101, and ff ends a run. "65ff" is a single run and hides the element in all
    // three templates. "ff65ffff" is an empty run, one with the tag and another empty one, so just
    // the middle template loses its element.
    for (const auto& [flags, left] : {std::pair{"65ff", 0u}, {"ff65ffff", 2u}, {"", 3u}}) {
        CBlkDescr descr(Medium::Screen);
        ASSERT_TRUE(descr.Load({.templateIds = {9100, 9100, 9100}, .elementFlags = QByteArray::fromHex(flags)}, nullptr));
        EXPECT_EQ(descr.GetPageRecord().elements.size(), left) << flags;
    }
    // One unknown template id fails the whole load, even though the other one exists.
    EXPECT_FALSE(CBlkDescr(Medium::Screen).Load({.templateIds = {9100, 9999}}, nullptr));
}

TEST_F(BlockPages, TheFocusPassesLockedCellsAndStaysAtTheEnds)
{
    auto& list = Create<SampleList>();
    list.AddPage(Ask::No);
    const CBlkDescr& descr = list.GetDescr();
    // 101001 is cell 1001 on page 2, so the search goes on across the page break. Going back from
    // the title has nowhere to go and returns the title itself.
    EXPECT_EQ(descr.FindCell(&list, SampleList::Unlocked, CellSearch::Next), 101001);
    EXPECT_EQ(descr.FindCell(&list, HeaderCell::Title, CellSearch::Previous), HeaderCell::Title);
    EXPECT_EQ(descr.FindCell(&list, noCell, CellSearch::Last), 101102);
    const PageRect rect = descr.FindElement(101001)->rect;
    EXPECT_GT(rect.top, descr.GetPageTop(2));
    // The point lies slightly inside the rectangle, in page coordinates that run on from one page
    // to the next.
    EXPECT_EQ(descr.HitTestCell({rect.left + 50, rect.top + 50}), 101001);

    CCanvas canvas;
    descr.DrawPage(canvas, list);
    SavePagePictures({canvas.Page()}, "sample-list-screen");
}

TEST_F(BlockPages, PrintsEachPageOrOnlyItsValues)
{
    auto& list = Create<SampleList>();
    EnterCell(list, HeaderCell::Title, "Hyror");
    EnterCell(list, SampleList::Texts, "Januari");
    EnterCell(list, SampleList::Amounts, "1200");
    EnterCell(list, SampleList::Unlocked, "J");
    list.AddPage(Ask::No);
    SavePagePictures(PrintedPages(list, 1), "sample-list");
    // The total of page 1 is carried over to page 2, which has no rows of its own, and ends up as
    // the sum there.
    EXPECT_EQ(PrintedLines(list, 1),
              (PageLines{{"Hyror | 1", "Text för", "beskattningsår 2025", "Januari | 1 200,00", "TRANSPORTSUMMA | 1 200,00", "Datum"},
                         {"Hyror | 2", "Text för", "beskattningsår 2025", "TRANSPORTSUMMA | 1 200,00", "SUMMA | 1 200,00", "Datum"}}));
    // Gives page 2 alone. The title and the words around the values are gone, with "SUMMA | 1
    // 200,00" reduced to its amount, but the carried total keeps its label.
    EXPECT_EQ(PrintedLines(list, 102), (PageLines{{"2", "TRANSPORTSUMMA | 1 200,00", "1 200,00"}}));

    blocks.context.hideFooterDate = true;
    list.ShowCell(SampleList::Texts, false);
    // Skips the three heading lines. The hidden text leaves its amount alone on the row, and the
    // date line at the foot is gone.
    EXPECT_EQ(PrintedLines(list, 1)[0].mid(3), (QStringList{"1 200,00", "TRANSPORTSUMMA | 1 200,00"}));
}

TEST_F(BlockPages, ANumberThatIsTooWideLosesItsGrouping)
{
    auto& block = Create<SampleSummary>();
    // With grouping this would print as "1 234 567,00". The spaces are given up so that all digits
    // still fit in the cell.
    block.Num(SampleSummary::Total) = 1234567;
    EXPECT_EQ(PrintedLines(block, 1)[0][1], "1234567,00");
}

} // namespace
