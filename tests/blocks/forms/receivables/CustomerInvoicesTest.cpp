/*
 * Checks the customer invoice lists, Blk006 with net, VAT, rounding and gross, and Blk007 with
 * gross amounts alone, from typing and import to the printed page. Cells are addressed by column
 * plus row, and a later page's cells by the same id raised by idsPerPage. On a later page row 0
 * carries the sums of the page before, so its own invoices begin in row 1. The layout tests draw a
 * page into recorded shapes, work out which part of each text is visible and look for overlaps and
 * cut texts there.
 */
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "support/ScriptedUser.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Added to a first-page cell id, it gives the same cell on the second page.
constexpr CellId secondPage = idsPerPage;

// A text as it appears on the page: box is the visible part, and cut tells that the clip took
// something off the text's full extent.
struct DrawnText {
    QString text;
    PageRect box;
    bool cut;
};

// The texts of a page where they can be seen: each within the clip it was drawn in.
std::vector<DrawnText> DrawnTexts(const RecordedPage& page)
{
    std::vector<DrawnText> drawn;
    std::optional<PageRect> clip;
    for (const PageShape& shape : page.shapes) {
        // A clip holds for the texts that come after it until the next clip shape, so the shapes
        // have to be read in drawing order.
        if (const auto* changed = std::get_if<ClipShape>(&shape))
            clip = changed->rect;
        const auto* text = std::get_if<TextShape>(&shape);
        // Blank texts leave no mark on the page and would only give false overlaps.
        if (!text || text->text.trimmed().isEmpty())
            continue;
        // The shape stores only its top left corner, so the extent is measured from the text's own
        // font: its width to the right and the font's height downwards.
        const PageRect whole{text->topLeft.x(), text->topLeft.y(), text->topLeft.x() + TextWidth(*text->font, text->text),
                             text->topLeft.y() + MeasureFont(*text->font).Height()};
        PageRect seen = whole;
        if (clip)
            seen = {std::max(whole.left, clip->left), std::max(whole.top, clip->top), std::min(whole.right, clip->right),
                    std::min(whole.bottom, clip->bottom)};
        // Any difference from the full extent counts as cut, also one in height only.
        drawn.push_back({text->text, seen, seen != whole});
    }
    return drawn;
}

// Two texts of the page that stand over each other, or an empty text.
QString TextOverText(const RecordedPage& page)
{
    const std::vector<DrawnText> drawn = DrawnTexts(page);
    // Each pair is compared once, as b starts after a. The comparisons are strict, so boxes that
    // merely share an edge do not count: one ending at x = 100 and one beginning at x = 100 stand
    // clear of each other.
    for (auto a = drawn.begin(); a != drawn.end(); ++a)
        for (auto b = a + 1; b != drawn.end(); ++b)
            if (a->box.left < b->box.right && b->box.left < a->box.right && a->box.top < b->box.bottom && b->box.top < a->box.bottom)
                return QString("\"%1\" over \"%2\"").arg(a->text, b->text);
    return {};
}

class CustomerInvoices : public FormsTest<RegisterReceivablesForms> {
protected:
    // The cast is unchecked and relies on Blk006 being registered as a CBlk006. Pages are added
    // without asking, so no scripted answer is needed.
    CBlk006& NewList(int pages = 1)
    {
        auto& block = static_cast<CBlk006&>(*blocks.CreateBlock(BlockKind::Blk006));
        while (block.GetPageCount() < pages)
            block.AddPage(Ask::No);
        return block;
    }
};

} // namespace

// Net | VAT | rounding | gross of row 2, and then the page's sums of the four.
TEST_F(CustomerInvoices, SplitAnInvoiceAtTwentyFivePerCent)
{
    // The entries are made in the order given, and the order matters. A net of 100 gives 25 in
    // VAT, and a gross of 125 is divided by 1,25 back to 100. A VAT typed afterwards keeps the net
    // and moves the gross, as 125 with VAT 30 becomes 100 + 30 = 130. In the strings a row cell
    // without an amount is empty, while a sum of nothing shows 0,00.
    const struct {
        std::initializer_list<std::pair<CellId, const char*>> entries;
        const char *row, *sums;
    } cases[] = {
        {{{1302, "100"}}, "100,00|25,00||125,00", "100,00|25,00|0,00|125,00"},
        {{{1502, "125"}}, "100,00|25,00||125,00", "100,00|25,00|0,00|125,00"},
        {{{1502, "0,10"}}, "0,08|0,02||0,10", "0,08|0,02|0,00|0,10"},
        {{{1302, "100"}, {1452, "0,30"}}, "100,00|25,00|0,30|125,30", "100,00|25,00|0,30|125,30"},
        {{{1302, "100"}, {1402, "20"}}, "100,00|20,00||120,00", "100,00|20,00|0,00|120,00"},
        {{{1502, "125"}, {1402, "30"}}, "100,00|30,00||130,00", "100,00|30,00|0,00|130,00"},
        {{{1402, "30"}}, "|30,00||30,00", "0,00|30,00|0,00|30,00"},
    };
    for (const auto& [entries, row, sums] : cases) {
        // A block of its own for each case, so that no amount from the case before enters the
        // sums.
        CBlk006& block = NewList();
        for (const auto& [id, text] : entries)
            EnterCell(block, id, text);
        EXPECT_EQ(ShownCells(block, {1302, 1402, 1452, 1502}), row);
        EXPECT_EQ(ShownCells(block, {1600, 1610, 1615, 1620}), sums);
    }
}

TEST_F(CustomerInvoices, ApplyTheRowRuleOnTheChangedPageOnly)
{
    CBlk006& block = NewList(2);
    // The same row is filled on both pages, so a rule that mixed up the pages would overwrite one
    // row with the other's amounts.
    EnterCell(block, secondPage + 1305, "200");
    EnterCell(block, 1305, "80");
    // A gross of 100 splits into 80 and 20, the amounts that the row already holds. The entry is
    // there to run the gross rule on page 1 while page 2 has a filled row 5.
    EnterCell(block, 1505, "100");
    EXPECT_EQ(ShownCells(block, {secondPage + 1305, secondPage + 1405, secondPage + 1505}), "200,00|50,00|250,00");
    EXPECT_EQ(ShownCells(block, {secondPage + 1300, secondPage + 1400, secondPage + 1500}), "80,00|20,00|100,00");
    // The second page's sums include what it carries over: 80 + 200 = 280 net, 20 + 50 = 70 VAT
    // and 100 + 250 = 350 gross. The block's total is therefore the last page's gross sum, not the
    // sum of the pages' sums.
    EXPECT_EQ(ShownCells(block, {secondPage + 1600, secondPage + 1610, secondPage + 1620}), "280,00|70,00|350,00");
    EXPECT_EQ(block.GetBlockTotal(), 350);
}

// Moving rows sets the cells without a change of its own; the engine then recalculates the customer column.
TEST_F(CustomerInvoices, ResumEveryColumnAfterRowsHaveMoved)
{
    CBlk006& block = NewList(2);
    EnterCell(block, 1301, "100");
    EnterCell(block, secondPage + 1301, "40");
    // Written straight to the cells, past EnterCell, so neither the row rule nor the sums run and
    // the old totals stand until Recalculate. The invoice moves from row 1 to row 2, and the
    // second page's only invoice goes.
    block.Num(1301).SetEmpty();
    block.Num(1401).SetEmpty();
    block.Num(1501).SetEmpty();
    block.Num(1302) = 100;
    block.Num(1402) = 25;
    block.Num(1502) = 125;
    block.Num(secondPage + 1301).SetEmpty();
    block.Num(secondPage + 1401).SetEmpty();
    block.Num(secondPage + 1501).SetEmpty();
    // Given a cell of the customer column, which holds no amount, the block still has to sum net,
    // VAT and gross, and on both pages.
    block.Recalculate(1000);
    EXPECT_EQ(ShownCells(block, {1600, 1610, 1620}), "100,00|25,00|125,00");
    // With no invoice of its own left, the second page shows just the 100, 25 and 125 carried
    // over.
    EXPECT_EQ(ShownCells(block, {secondPage + 1600, secondPage + 1610, secondPage + 1620}), "100,00|25,00|125,00");
}

TEST_F(CustomerInvoices, FillPagesFromTheLedgerAndAskBeforeTheyAreChanged)
{
    CBlk006& block = NewList();
    // k is the running row position over all pages. The call returns how many positions it had to
    // pass over besides the one it filled, and the caller adds both. Without that, the first
    // invoice of the second page would be followed by one aimed at the same row.
    int k = 0;
    for (int invoice = 1; invoice <= 40; ++invoice) {
        const ImportedInvoice row{.customer = QString("Kund %1").arg(invoice),
                                  .number = CNum0(invoice),
                                  .invoiceDate = "2026-11-30",
                                  .dueDate = "2026-12-30",
                                  .net = 80,
                                  .vat = 20,
                                  .rounding = 0,
                                  .gross = 100};
        k += 1 + block.PutImportedInvoiceRow(k, row);
    }
    // The flag comes before the refresh, which puts the note of the import on the pages.
    block.SetImportedFlag(true);
    block.RefreshImportState();
    EXPECT_EQ(block.GetPageCount(), 2);
    // Rows 0 to 34 of the first page take 35 invoices. Number 36 goes to row 1 of the second page,
    // below the carried sums, and number 40 to row 5, which leaves row 6 empty.
    EXPECT_EQ(ShownCells(block, {1034, 1134, 1234, secondPage + 1001, secondPage + 1005, secondPage + 1006}),
              "Kund 35|35|2026-11-30|Kund 36|Kund 40|");
    EXPECT_EQ(ShownCells(block, {secondPage + 1620, secondPage + 16010}), "4\u00A0000,00|Bilagan är uppdaterad från Kelvo Torvik/Pallas");
    EXPECT_TRUE(block.CanImportFromAccounting());

    // The account in the header is not imported content, so it may be changed without a question.
    EXPECT_TRUE(block.ConfirmEdit(HeaderCell::Account));
    EXPECT_TRUE(User().boxes.empty());
    // Each answer is queued before the call that asks for it. A refusal keeps both the edit out
    // and the import mark on.
    User().Answer(u"Avbryt");
    EXPECT_FALSE(block.ConfirmEdit(1300));
    EXPECT_TRUE(block.CanImportFromAccounting());
    User().Answer(u"OK");
    // Consent on one page clears the mark for the whole block: the note is hidden, and the later
    // edit on page 1 raises no further question. That is why the count of boxes ends at two, one
    // refused and one accepted.
    EXPECT_TRUE(block.ConfirmEdit(secondPage + 1300));
    EXPECT_FALSE(block.CanImportFromAccounting());
    EXPECT_EQ(block.Cell(secondPage + 16010).GetCellState(), CellState::Hidden);
    EXPECT_TRUE(block.ConfirmEdit(1300));
    EXPECT_EQ(User().boxes.size(), 2u);
    EXPECT_THAT(User().LastText().toStdString(), testing::StartsWith("Innehållet på bilagan är importerad"));
}

TEST_F(CustomerInvoices, StartTheNewYearEmptyButKeepTheImportNote)
{
    CBlk006& block = NewList(2);
    block.PutImportedInvoiceRow(0, {.customer = "Kund", .net = 80, .vat = 20, .gross = 100});
    block.SetImportedFlag(true);
    block.ClearForNewYear();
    // The rows and the first page's sum are emptied, but the second page keeps the label and the
    // zero amount of its carried row.
    EXPECT_EQ(ShownCells(block, {1000, 1300, 1500, 1620, secondPage + 1000, secondPage + 1500}), "|||0,00|TRANSPORTSUMMA|0,00");
    EXPECT_TRUE(block.CanImportFromAccounting());
    EXPECT_EQ(block.Cell(16010).GetCellState(), CellState::Normal);
}

TEST_F(CustomerInvoices, ListGrossAmountsOnly)
{
    books.AddAccount(1510, 500, 0);
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk007);
    block.SetName("Kundfordringar");
    block.SetAppendixNumberText("4");
    block.AddPage(Ask::No);
    EnterCell(block, HeaderCell::Account, "1510");
    // The ledger has 500 and the list 300 + 150 = 450, so the closing check reports 50. The second
    // page's amount is typed in row 1, since row 0 carries the 300.
    EnterCell(block, 1300, "300");
    EnterCell(block, secondPage + 1301, "150");
    EXPECT_EQ(ShownCells(block, {secondPage + 1000, secondPage + 1300, secondPage + 1400}), "TRANSPORTSUMMA|300,00|450,00");
    CCheckList findings;
    block.CheckClosing(findings);
    ASSERT_EQ(findings.AllFindings().size(), 1u);
    EXPECT_EQ(findings.AllFindings().front()->detailText, "4 Kundfordringar. Differens 50,00");
}

// The page header is every appendix's: each of its cells at its longest stays clear of the others, on the screen and on paper,
// and a long appendix number is shown whole.
TEST_F(CustomerInvoices, ShowTheLongestHeaderTextsWithoutTextOverText)
{
    const QString longest = QString(80, u'M');
    books.AddAccount(1510, 500, 0);
    // The numbers range from very wide letters to two digits and a text with a blank, as the room
    // that the number takes affects the texts beside it.
    for (const char* number : {"12345678901234567890", "WWWWWWWWWWWWWWWWWWWW", "12", "7.1 Kundfordringar"}) {
        CBlk006& block = NewList();
        EnterCell(block, HeaderCell::AppendixNumber, number);
        EnterCell(block, HeaderCell::Title, longest);
        EnterCell(block, HeaderCell::Account, "1510");
        EnterCell(block, HeaderCell::PreparedBy, longest);
        // These cells are filled directly instead of through EnterCell, so that they get their
        // longest content whatever the books hold.
        block.Text(HeaderCell::Company) = longest;
        block.Text(HeaderCell::Status) = "Ändrad";
        block.Num(HeaderCell::Balance).SetFromDouble(-99999999999.99);
        block.Num(HeaderCell::PreviousBalance).SetFromDouble(-99999999999.99);
        CCanvas screen;
        block.GetDescr().DrawPage(screen, block);
        SavePagePictures({screen.Page(), PrintedPages(block, 1).front()}, QString("long-header-%1").arg(number).remove(u' '));
        for (const RecordedPage& page : {screen.Page(), PrintedPages(block, 1).front()}) {
            EXPECT_EQ(TextOverText(page), "") << number;
            const std::vector<DrawnText> drawn = DrawnTexts(page);
            // The text has to be found as one piece equal to the number; one shortened or split
            // over lines would not match.
            const auto shown = std::ranges::find(drawn, QString(number), &DrawnText::text);
            ASSERT_NE(shown, drawn.end()) << number;
            EXPECT_FALSE(shown->cut) << number;
        }
    }
}

// Amounts of eleven digits and öre, and sums of twelve, are printed whole in the form's columns, each clear of the next.
TEST_F(CustomerInvoices, PrintElevenDigitAmountsAndTheirSumsWhole)
{
    CBlk006& block = NewList();
    // Each gross splits into 9 876 543 120,98 net, rounded from 120,984, and the remaining 2 469
    // 135 780,25 in VAT.
    for (int row = 0; row < 9; ++row)
        EnterCell(block, 1500 + row, "-12345678901,23");
    const RecordedPage page = PrintedPages(block, 1).front();
    EXPECT_EQ(TextOverText(page), "");
    const std::vector<DrawnText> drawn = DrawnTexts(page);
    // 9 x 12 345 678 901,23 = 111 111 110 111,07 gross, of which 9 x 9 876 543 120,98 net and 9 x 2 469 135 780,25 VAT.
    for (const char* amount :
         {"-9876543120,98", "-2469135780,25", "-12345678901,23", "-88888888088,82", "-22222222022,25", "-111111110111,07"}) {
        const auto shown = std::ranges::find(drawn, QString(amount), &DrawnText::text);
        ASSERT_NE(shown, drawn.end()) << amount;
        EXPECT_FALSE(shown->cut) << amount;
    }
}

// A long name in a row, or as the company in the page header, is printed whole, on two lines where one is too short; a name too
// long for two lines ends in "..." so that the cut shows. The screen, where a text set so small could not be read, keeps the size of
// the others and ends each of them in "...".
TEST_F(CustomerInvoices, PrintLongNamesWholeOrWithASignOfTheCut)
{
    const QString company = "Ekeskogs Mekaniska Verkstäder och Industriservice i Bergslagen AB";
    const QString longestCompany = "Föreningen för Bevarande av Ekeskogs Mekaniska Verkstäder och Bruksmiljö i Bergsl";
    const QString customer = "Kunden med ett mycket långt namn som inte ryms i sin kolumn på sidan";
    // The lines that the name is printed on.
    const struct {
        // lines is the number of printed lines the whole name needs; 0 marks a name too long even
        // for two, where the cut has to show.
        CellId cell;
        QString name;
        int lines;
    } cases[] = {
        {HeaderCell::Company, company, 1},
        {HeaderCell::Company, longestCompany, 2},
        {1000, customer, 2},
        {1000, customer + " " + customer + " " + customer, 0},
    };
    // Collects the drawn pieces of a name: a text that occurs in it, or a shortened one whose
    // beginning, without its last three characters, begins the name. Texts of eight characters or
    // fewer are passed over, as they could occur in the name by chance. No piece may be cut by the
    // clip, since a shortening has to show in the text itself.
    const auto shownParts = [](const RecordedPage& page, const QString& name) {
        QStringList parts;
        for (const DrawnText& text : DrawnTexts(page))
            if (text.text.size() > 8 && (name.contains(text.text) || name.startsWith(text.text.chopped(3)))) {
                EXPECT_FALSE(text.cut) << text.text;
                parts << text.text;
            }
        return parts;
    };
    for (const auto& [cell, name, lines] : cases) {
        CBlk006& block = NewList();
        if (cell == HeaderCell::Company)
            block.Text(cell) = name;
        else
            EnterCell(block, cell, name);
        const RecordedPage page = PrintedPages(block, 1).front();
        EXPECT_EQ(TextOverText(page), "") << name;
        const QStringList printed = shownParts(page, name);
        if (lines == 0) {
            ASSERT_EQ(printed.size(), 1) << name;
            EXPECT_TRUE(printed.front().endsWith("...")) << printed.front();
        } else {
            EXPECT_EQ(printed.size(), lines) << name;
            // Joined with a blank the lines give the name back, so it was broken between words and
            // nothing was lost.
            EXPECT_EQ(printed.join(u' '), name);
        }

        CCanvas screen;
        block.GetDescr().DrawPage(screen, block);
        const QStringList shown = shownParts(screen.Page(), name);
        // On the screen this holds for the shorter company name too, which paper takes on one
        // line.
        ASSERT_EQ(shown.size(), 1) << name;
        EXPECT_TRUE(shown.front().endsWith("...")) << shown.front();
    }
}
