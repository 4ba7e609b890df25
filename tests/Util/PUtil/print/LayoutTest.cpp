/*
 * Prints small pieces of content through CPrintData and checks the pages that come out, either as
 * lines of text or as recorded shapes with positions in twips. Pages and Lines wrap a callback in
 * a Printable and hand back what was recorded; the callback drives the layout with print, font and
 * page calls. Expected positions are worked out from A4 paper, 11906 by 16838 twips, with a margin
 * of 1417. Two CPrintData subclasses override footer and drawing hooks that a callback does not
 * reach. Rows are numbered, so that an expected line tells where a page break fell.
 */
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "support/Printers.h"
#include "support/TestFiles.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Margins of 1417 twips leave 14004, which is 58 lines of 240.
constexpr int margin = 1417, linesPerPage = 58;

using Content = std::function<void(CPrintData&)>;

std::vector<RecordedPage> Pages(Content content)
{
    Printable item(std::move(content));
    return PrintedPages(item);
}

PageLines Lines(Content content)
{
    Printable item(std::move(content));
    return PrintedLines(item);
}

void PrintRows(CPrintData& out, int count, const QString& prefix = "rad ")
{
    for (int row = 1; row <= count; ++row)
        out.PrintTextAt(0, prefix + QString::number(row), NewLine::Yes);
}

TEST(LinePrint, TurnsColumnsIntoTwips)
{
    const CLinePrint layout;
    // The width between the margins is 11906 - 2 * 1417 = 9072, so column 50 is 1417 + 4536 =
    // 5953. Columns outside 0 to 100 run through the margins: -50 lies half a margin out, at 709,
    // and 150 half a margin past 10489, at 11198. Below -100 and above 200 the answer is 0.
    const std::pair<int, int> cases[] = {{0, margin},  {50, 5953},   {100, 10489}, {-50, 709},
                                         {150, 11198}, {200, 11906}, {250, 0},     {-101, 0}};
    for (const auto& [column, x] : cases)
        EXPECT_EQ(layout.ColumnToX(column), x) << column;
}

TEST(LinePrint, StartsAPageOnlyWhenSomethingLandsOnIt)
{
    // Setting a font puts nothing on paper and so gives no page at all. In the next check it is
    // row 59 that opens the second page.
    EXPECT_THAT(Lines([](CPrintData& out) { out.SetStandardFont(); }), SizeIs(0));
    EXPECT_THAT(Lines([](CPrintData& out) { PrintRows(out, linesPerPage + 1); }), ElementsAre(SizeIs(linesPerPage), SizeIs(1)));
    // NewPage on an untouched page has no effect, so the first call and the second of two in a row
    // are lost, and the last one adds no page because nothing follows it. ForceNewPage is what
    // leaves the empty page between "b" and "c".
    EXPECT_EQ(Lines([](CPrintData& out) {
                  out.NewPage();
                  out.PrintText("a");
                  out.NewPage();
                  out.NewPage();
                  out.PrintText("b");
                  out.ForceNewPage();
                  out.PrintText("c");
                  out.NewPage();
              }),
              (PageLines{{"a"}, {"b"}, {}, {"c"}}));
}

TEST(LinePrint, TurnsThePaperAtOnceOnlyAtTheTop)
{
    // The turn to landscape comes before any text and applies to the first page. The turn back
    // finds "bred" already printed and has to start a second page, since a page has one size.
    const auto pages = Pages([](CPrintData& out) {
        out.SetOrientation(Orientation::Landscape);
        out.PrintTextAt(100, "bred");
        out.SetOrientation(Orientation::Portrait);
        out.PrintTextAt(100, "smal");
    });
    ASSERT_THAT(pages, SizeIs(2));
    EXPECT_EQ(pages[0].size, QSize(16838, 11906));
    // Column 100 is the right margin of the paper as it lies at that moment: 16838 - 1417 = 15421
    // here and 11906 - 1417 = 10489 on the next page.
    EXPECT_EQ(FindText(pages[0], "bred").topLeft.x(), 16838 - margin);
    EXPECT_EQ(FindText(pages[1], "smal").topLeft.x(), 11906 - margin);
}

TEST(LinePrint, GoesBackToAnEarlierPageWithoutLosingLaterOnes)
{
    // On five pages the first one is settled, and recorded, before the printout goes back to it.
    for (const int pageCount : {2, 5}) {
        const PageLines pages = Lines([=](CPrintData& out) {
            const PrintPosition start = out.GetPosition();
            // One row more than pageCount - 1 full pages: 59 rows for two pages, 233 for five.
            PrintRows(out, (pageCount - 1) * linesPerPage + 1);
            // Page 7 has not been printed. Asking for it must neither add pages nor spoil the
            // return to the start, which the page count below confirms.
            out.SetPosition({.page = 7});
            out.SetPosition(start);
            out.PrintTextAt(50, "höger");
        });
        ASSERT_THAT(pages, SizeIs(pageCount));
        EXPECT_EQ(pages[0][0], "rad 1 | höger");
    }
}

TEST(LinePrint, MovesAKeptBlockWholeAndInItsOwnFont)
{
    // Handed over by address, so it has to live until Pages has returned.
    const QString page = "7";
    const auto pages = Pages([&](CPrintData& out) {
        out.SetPageTitle("Noter");
        // 56 rows leave room for two lines, one too few for the block of three, so the whole block
        // moves to the next page.
        PrintRows(out, linesPerPage - 2);
        out.BeginKeepTogether(3);
        out.PrintStringRef(100, &page);
        PrintRows(out, 2, "block ");
        // Bold is set after two of the block's lines. The check on "block 1" shows that moved
        // lines keep the font they were printed in and do not take the latest one.
        out.SetStandardFont(StandardFont::Bold);
        out.PrintText("summa", NewLine::Yes);
    });
    ASSERT_THAT(pages, SizeIs(2));
    EXPECT_THAT(TextLines(pages[1]), ElementsAre("Noter, forts.", "block 1 | 7", "block 2", "summa"));
    // The repeated title takes no room from the rows: it stands above the margin, and the block
    // starts right at it.
    EXPECT_EQ(FindText(pages[1], "block 1").topLeft.y(), margin);
    EXPECT_EQ(FindText(pages[1], "block 1").font->style, FontStyles());
}

TEST(LinePrint, LeavesNoEmptyPageForABlockLongerThanAPage)
{
    const PageLines pages = Lines([](CPrintData& out) {
        // The kept part is 60 rows and fits on no page. It is split after 58, without an empty
        // page in front of it.
        out.KeepRestTogether();
        PrintRows(out, linesPerPage + 2);
    });
    EXPECT_THAT(pages, ElementsAre(SizeIs(linesPerPage), SizeIs(2)));
}

TEST(LinePrint, PullsLinesBackSoThatFewNeverStandAlone)
{
    const auto secondPage = [](int rowsOver) {
        return Lines([=](CPrintData& out) {
            // With one row over, page two would hold just "rad 59" and the kept line, so two rows
            // are brought down from page one to make three. With four over, rows 59 to 62 are
            // enough and nothing moves.
            PrintRows(out, linesPerPage + rowsOver);
            out.KeepWithPrevious();
            out.PrintText("underskrift");
        })[1];
    };
    EXPECT_THAT(secondPage(1), ElementsAre("rad 57", "rad 58", "rad 59", "underskrift"));
    EXPECT_EQ(secondPage(4).first(), "rad 59");
}

TEST(LinePrint, FlowsMultiLineTextOverPagesWithItsStyle)
{
    QStringList words;
    for (int word = 0; word < 2000; ++word)
        words << QString("ord%1").arg(word);
    const auto pages = Pages([&](CPrintData& out) {
        PrintRows(out, 30);
        out.PrintMultiLineText("@k" + words.join(u' ') + "@Rslut", {}, 10, 0, 100);
        out.PrintTextAt(0, "efter");
    });
    ASSERT_GE(pages.size(), 3U);
    QStringList lines;
    for (const RecordedPage& page : pages)
        lines += TextLines(page);
    // The first 30 lines are the plain rows. The rest is joined and its white space collapsed, so
    // the check finds words lost, doubled or misplaced at a page break but does not depend on
    // where lines wrap.
    EXPECT_EQ(lines.mid(30).join(u' ').simplified(), words.join(u' ') + " slut efter");
    // The style set at the start of the text lasts over the page breaks and past @R to the last
    // word.
    EXPECT_EQ(FindText(pages.back(), "slut").font->style, FontStyles(FontStyle::Italic));
}

TEST(LinePrint, ShortensTextsToFit)
{
    CLinePrint layout;
    layout.SetFont({"Courier New", 200}); // ten columns hold 7.56 characters
    // Seven whole characters fit. The dots take three of them, which leaves four for the text.
    EXPECT_EQ(layout.FitText("abcdefghij", 0, 10), "abcd...");
    EXPECT_EQ(layout.FitText("abcdefghij", 0, 10, CutAt::Start), "...ghij");
    EXPECT_EQ(layout.FitText("abcdefg", 0, 10), "abcdefg");
    // Start and end are the same column, so there is no width to fit into and the text comes back
    // uncut.
    EXPECT_EQ(layout.FitText("abcdefghij", 10, 10), "abcdefghij");
    // Dropping one character at a time and measuring the rest never ended on a text as long as this.
    const QString longName = "abcd" + QString(200'000, u'x');
    EXPECT_EQ(layout.FitText(longName, 0, 10), "abcd...");
    EXPECT_EQ(layout.FitText(longName, 0, 10, CutAt::Start), "...xxxx");
}

TEST(LinePrint, KeepsBoxedTextInsideItsFrame)
{
    const auto pages = Pages([](CPrintData& out) {
        out.GetLinePrint()->SetLineSpacing(260); // 520 twips
        out.PrintBoxedText(0, 10, "första andra");
        out.PrintBoxedText(10, 20, "1", {.format = TextFlag::Right});
    });
    // The text stands on the bottom of the 520 twip box, 25 in from its side. "första andra" wraps
    // to two lines of 223, so it starts 520 - 446 = 74 below the margin.
    EXPECT_EQ(FindText(pages[0], "första").topLeft, QPoint(margin + 25, margin + 520 - 2 * 223));
    // Column 20 lies 1814 from the margin. Less the inset of 25 and the text's width of 111, the
    // digit starts at 1678, and its single line has its top at 520 - 223 = 297.
    EXPECT_EQ(FindText(pages[0], "1").topLeft, QPoint(margin + 1814 - 25 - 111, margin + 520 - 223));
}

// Six pages in sections of three, two and one. The restart is called while pages 3 and 5 are being
// printed and takes effect on the page after.
class NumberedPages : public CPrintData {
    bool Print(int) override
    {
        for (int page = 1; page <= 6; ++page) {
            PrintText("text");
            if (page == 3 || page == 5)
                RestartPageNumbering();
            NewPage();
        }
        return true;
    }

    void PrintPageFooter(int, int page) override
    {
        // The page index starts at 0, hence the + 1. The total in "1(3)" is not known until page 3
        // has called the restart, so the first footer depends on pages printed after it. A section
        // of one page gets no number, which is why the last page holds its text alone.
        PrintPageNumber(100, page + 1, PositionUnit::Column, PageNumberStyle::NotOnSinglePage);
        LineFeed();
    }
};

TEST(LinePrint, NumbersEachSectionWithItsOwnTotal)
{
    NumberedPages item;
    EXPECT_EQ(PrintedLines(item),
              (PageLines{{"text", "1(3)"}, {"text", "2(3)"}, {"text", "3(3)"}, {"text", "1(2)"}, {"text", "2(2)"}, {"text"}}));
    // The defaults outlive this test, so they are reset at its end; otherwise later tests would
    // get "2/3" where they expect "2(3)".
    GetPrintDefaults().slashPageNumbers = [] { return true; };
    EXPECT_EQ(PrintedLines(item)[1][1], "2/3");
    GetPrintDefaults() = {};
}

// Content drawn by overrides instead of text calls. AddBlockPage leads to PrintPart with page 1,
// and PrintObjectById to MeasureObjectPart and DrawObjectPart with id 9.
class SelfDrawn : public CPrintData {
    bool Print(int) override
    {
        PrintText("före", NewLine::Yes);
        AddBlockPage(*this, 1, 0);
        PrintObjectById(9);
        PrintText("efter");
        return true;
    }

    QPoint GetPrintOffset() const override { return {10, 0}; }
    void PrintPart(CCanvas& canvas, int page, int) override { canvas.DrawRun({}, QString("blad %1").arg(page)); }
    // Part 0 measures 500, so part 1 is drawn from offset 500 and prints 9 + 500 = 509. The 0 for
    // part 1 tells that no further part follows.
    std::optional<int> MeasureObjectPart(const ObjectPart& part) override { return part.part == 0 ? 500 : 0; }
    void DrawObjectPart(CCanvas& canvas, const ObjectPart& part) override { canvas.DrawRun({}, QString::number(part.id + part.offset)); }
};

TEST(LinePrint, GivesBlocksAndObjectsPagesOfTheirOwn)
{
    SelfDrawn item;
    EXPECT_EQ(PrintedLines(item), (PageLines{{"före"}, {"blad 1"}, {"9"}, {"509"}, {"efter"}}));
    // The offset is in millimetres, and 10 of them are 567 twips. It counts from the edge of the
    // paper, not from the margin.
    EXPECT_EQ(FindText(PrintedPages(item)[1], "blad 1").topLeft, QPoint(567, 0));
}

TEST(LinePrint, SetsAReportUnderTheStandardHeader)
{
    // The callback reads the logo by its path during printing, so the folder has to outlive
    // job.Print().
    const TempFolder folder;
    QImage logo(1600, 400, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    logo.save(folder.Path(u"logo.png"));
    Printable<> report([&](CPrintData& out) {
        out.SetPageTitle("Kundfordringar");
        out.SetColumn(0, 0, TextFlag::Left, "Konto");
        out.SetColumn(1, 15, TextFlag::Left, "Benämning");
        out.SetColumn(2, 85, TextFlag::Right, "Utgående balans");
        out.PrintColumnHeadings(100, 2);
        out.PrintColumnCell(0, "1510");
        out.PrintColumnCell(1, "Åkerö Säteri", Qt::lightGray);
        out.PrintColumnCell(2, "12\u00A0500");
        out.LineFeed(200);
        out.PrintCellText(0, 50, 500, 250, "Prickad ram", TextFlag::Center | TextFlag::Bottom,
                          {LineStyle::Dotted, LineStyle::None, LineStyle::Dotted, LineStyle::Dotted});
        out.MoveDown(700);
        out.PrintMultiLineText("@UYta@n 12 m@u2@n, CO@d2@n, @sstruken@n@R@l000-050", "Times New Roman", 11, 0, 100);
        out.PrintPictureOnPage(folder.Path(u"logo.png"), HorizontalAlign::Right, Advance::Yes, 50);
        out.PrintPictureOnPage(folder.Path(u"saknas.png"), HorizontalAlign::Left, Advance::No, 50);
    });
    CPrintHandler job;
    // The header is given the report's address. The report is declared before the job and so lives
    // longer than it.
    job.AddHeader({"Björkängen AB", "Kelvo Vallkor", "Utkast", true, true, &report});
    job.AddPrintData(report);
    ASSERT_TRUE(job.Print());

    const RecordedPage& page = job.GetPages().GetPage(0)->drawing;
    SavePagePictures({page}, "report");
    // Other lines may occur on the page. The last heading is too wide for the columns from 85 to
    // 100 and leaves "balans" on a second line.
    EXPECT_THAT(TextLines(page),
                testing::IsSupersetOf({"Björkängen AB | Sida 1", "Kundfordringar", "Konto | Benämning | Utgående", "balans",
                                       "1510 | Åkerö Säteri | 12 500", "Utkast", "Kelvo Vallkor | 2026-03-16 10.00"}));
    EXPECT_EQ(FindText(page, "Björkängen AB").topLeft, QPoint(720, margin / 4));
    const auto isImage = [](const PageShape& shape) { return std::holds_alternative<ImageShape>(shape); };
    // The picture whose file does not exist draws nothing and does not stop the print, so one
    // image remains.
    ASSERT_EQ(std::ranges::count_if(page.shapes, isImage), 1);
    const PageRect picture = std::get<ImageShape>(*std::ranges::find_if(page.shapes, isImage)).rect;
    EXPECT_EQ(picture.right, 11906 - margin);
    // The logo is four times as wide as it is high, and a width of 2279 twips must keep that
    // shape.
    EXPECT_NEAR(picture.Height(), 2279.0 / 4, 1);
}

} // namespace
