/*
 * Checks the ledger specification, CBlk000, an appendix that lists the accounts of its statement
 * rows with headings, specification rows and sums. What the user types under an account is stored
 * as text with that account in the books and the rows are built from it, so a test that changes
 * the books directly refreshes the appendices before it reads the block. The same tree of
 * statement rows serves the ready marks, the search by account, the new year and the export. The
 * print tests read the pages back either as lines of text or as shapes with positions, from which
 * they measure gaps and margins.
 */
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Folders.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/specification/fixtures/SpecificationClosing.h"
#include "closing/model/AtgardHanterare.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <array>
#include <gtest/gtest.h>

namespace {

// Two statement rows of one appendix: receivables with one account, cash and bank with two, and an account at zero.
class LedgerSpecification : public testing::Test, protected SpecificationClosing {
protected:
    LedgerSpecification()
    {
        // The year and the accounts have to be in the books before BuildAppendices, which sets up
        // the appendices whose contents the tests then read.
        books.closing.ThisYear() = {};
        books.closing.ThisYear().periodEnd = CPDate(2025, 12, 31);
        books.AddAccount(1510, 200, 150);
        books.AddAccount(1910, 1000, 800);
        books.AddAccount(1920, 0, 0);
        books.AddAccount(1930, 5000.50_kr, 0);
        BuildAppendices({"0 R Tillgångar|TILLGÅNGSIDA", "1 R Kundfordringar|INTERVALL 1510", "1 R Kassa och bank|INTERVALL 1910..1930",
                         "1 S Summa tillgångar"});
        block = &GetAppendix(0);
        // The second statement row is joined to the first one's appendix. cash holds the row's id,
        // with which it can be removed again.
        cash = JoinRow(*block, u"Kassa och bank");
    }

    // What a row shows, its hidden cells left out.
    QString Row(int r) const
    {
        QStringList shown;
        // The columns are read from left to right, and an empty or hidden cell leaves no
        // separator, so a row with just an amount reads as that amount.
        for (const CellId column :
             {CBlk000::Headings, CBlk000::Accounts, CBlk000::Texts, CBlk000::Amounts, CBlk000::Balances, CBlk000::PreviousBalances}) {
            const CBlkCell& cell = block->Cell(column + r);
            if (cell.GetCellState() != CellState::Hidden && !cell.GetDisplayText().isEmpty())
                shown << cell.GetDisplayText();
        }
        return shown.join(u'|');
    }

    // Reads rows of the first page from the top; count includes the blank ones.
    QStringList Rows(int count) const
    {
        QStringList rows;
        for (int r = 0; r < count; ++r)
            rows << Row(r);
        return rows;
    }

    // The appendix under test, owned by the block collection. One test points it at a reloaded
    // copy for a while, so that Row and Rows read that one.
    CBlk000* block = nullptr;
    int cash = 0;
};

} // namespace

// Each statement row gives a heading, and each account its own row with a blank spare row below
// for typing. The row with two accounts gets a sum of its own; the one with a single account does
// not, as the sum would repeat the balance. An account at zero in both years is left out.
TEST_F(LedgerSpecification, ListsTheAccountsOfItsRowsWithHeadingsAndSums)
{
    // 1910 + 1930 = 1 000 + 5 000,50 = 6 000,50; with 1510 the total is 6 200,50, and last year 150 + 800 + 0 = 950.
    EXPECT_EQ(Rows(11),
              QStringList({"Kundfordringar", "1510|Konto 1510|200,00|150,00", "", "Kassa och bank", "1910|Konto 1910|1_000,00|800,00", "",
                           "1930|Konto 1930|5_000,50|0,00", "", "6_000,50|800,00", "Summa:|6_200,50|950,00", ""})
                  .replaceInStrings("_", QString(QChar(noBreakSpace))));
    EXPECT_TRUE(block->HasAccountRow(1930));
    EXPECT_FALSE(block->HasAccountRow(1920)) << "zero in both years";
    EXPECT_EQ(block->ListAccountNumbers(), "1510,1910,1930");
    EXPECT_EQ(block->GetBlockTotal(), CNum2::FromText(u"6200,50")) << "the balance that the appendix list shows";
}

TEST_F(LedgerSpecification, OffersTheStandardActionsOfTheAccountsUnderItsRows)
{
    // The template is a file in the user's template folder and has to be written before
    // ReadTemplate. Action 8 is offered once, though two of the appendix's accounts fall under it.
    WriteTestFile(UserTemplateFolder() + "BilAtgD.mal",
                  "#ATG\n#NR 7\n#KONTOI 1910-1919\n#SLUT\n#ATG\n#NR 8\n#KONTOI 1510,1920\n#SLUT\n#ATG\n#NR 9\n#KONTOI 2440\n#SLUT\n");
    CBilageAtgardHanterare actions;
    actions.ReadTemplate();
    const int number = block->GetAppendixNumber();
    block->MarkActionsForAccounts(actions, number);
    ASSERT_EQ(actions.GetStandardCountForCode(number), 2) << "1910, and 1510 with 1920 at zero; not 2440";
    EXPECT_EQ(actions.GetStandardPost(number, 0)->number, 7);
    EXPECT_EQ(actions.GetStandardPost(number, 1)->number, 8);
}

TEST_F(LedgerSpecification, SpecifiesAnAccountAndShowsWhatIsLeft)
{
    // Row 2 is the spare row under account 1510. Typing there makes it a record, and a new spare
    // row follows.
    EnterCell(*block, CBlk000::Texts + 2, "Kund A");
    // A record is stored as its text, a line break and its amount, and records are separated by
    // tabs. The line break is there even without an amount.
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), "Kund A\n");
    EXPECT_EQ(Rows(4), QStringList({
                           "Kundfordringar",
                           "1510|Konto 1510|200,00|150,00",
                           "Kund A",
                           "",
                       }));
    EXPECT_TRUE(block->GetLedgerDifference().empty()) << "no amount yet";

    // 200 - 120 = 80 is not specified.
    EnterCell(*block, CBlk000::Amounts + 2, "120");
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), "Kund A\n120,00");
    // The Diff row appears once an amount has been specified and something is left of the balance.
    EXPECT_EQ(Rows(5), QStringList({"Kundfordringar", "1510|Konto 1510|200,00|150,00", "Kund A|120,00", "", "Diff|80,00"}));
    const LedgerDifferences differences = block->GetLedgerDifference();
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].account, 1510);
    EXPECT_EQ(differences[0].amount, CNum2(80));
    EXPECT_EQ(differences[0].side, BalanceSide::Credit);
    EXPECT_EQ(FindingTexts(*block).size(), 1) << "one finding for the appendix";

    // Typed in the spare row, this becomes a record with an empty text, stored as a tab, a line
    // break and 80,00. 120 + 80 = 200 covers the balance, so the Diff row goes.
    EnterCell(*block, CBlk000::Amounts + 3, "80");
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), "Kund A\n120,00\t\n80,00");
    EXPECT_EQ(Rows(6).sliced(2), QStringList({"Kund A|120,00", "80,00", "", "Kassa och bank"})) << "no Diff row";
    EXPECT_TRUE(block->GetLedgerDifference().empty());
}

// The account rows are the statement rows' own: a number typed over one goes back, its specification with it, so that no row shows one
// account's number beside another's name and balances, and the ready marks and the audit export keep to the accounts listed.
TEST_F(LedgerSpecification, PutsBackAnAccountNumberTypedOverARow)
{
    EnterCell(*block, CBlk000::Texts + 2, "Kund A");
    // 1920 is an account of the same statement row group at zero balance, so it exists in the
    // books and still must not take the row over.
    EnterCell(*block, CBlk000::Accounts + 1, "1920");
    EXPECT_EQ(Rows(3), QStringList({"Kundfordringar", "1510|Konto 1510|200,00|150,00", "Kund A"}));
    EXPECT_EQ(block->ListAccountNumbers(), "1510,1910,1930");
    // Setting the status passes the ready mark to the listed accounts, which shows that the
    // appendix still counts 1510 and not 1920 among them.
    block->GetStatus().SetDone();
    EXPECT_TRUE(books.accounts.IsAccountReady(1510));
    EXPECT_FALSE(books.accounts.IsAccountReady(1920));
}

TEST_F(LedgerSpecification, InsertsAndDeletesRowsUnderAnAccountOnly)
{
    books.accounts.SetSpecificationText("Kund A\n120,00", 1510);
    tree.RefreshAllAppendices();
    // Judged by what they do here, IsRowCellLinked2 inserts a record above the given row and
    // IsRowCellLinked deletes the row's record. The return value tells whether the row belongs to
    // an account, not whether something changed: the account's own row gives true and leaves the
    // text alone.
    EXPECT_FALSE(block->IsRowCellLinked2(CBlk000::Texts + 0)) << "no account above the heading";
    EXPECT_TRUE(block->IsRowCellLinked2(CBlk000::Texts + 1)) << "handled, but nothing moves";
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), "Kund A\n120,00");

    EXPECT_TRUE(block->IsRowCellLinked2(CBlk000::Texts + 2));
    // The inserted record has a single blank as its text, so that it is kept as a row of its own
    // and not taken for the spare one.
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), " \n\tKund A\n120,00");
    EXPECT_EQ(Rows(6), QStringList({"Kundfordringar", "1510|Konto 1510|200,00|150,00", " ", "Kund A|120,00", "", "Diff|80,00"}));

    // Row 3 is now the record that stood in row 2 before the insertion. With it goes the only
    // amount, and so the Diff row.
    EXPECT_TRUE(block->IsRowCellLinked(CBlk000::Amounts + 3));
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), " \n");
    // Row 3 is the spare row at this point, so the deletion is accepted but has no record to
    // remove.
    EXPECT_TRUE(block->IsRowCellLinked(CBlk000::Texts + 3)) << "the spare row comes back";
    EXPECT_EQ(Rows(5), QStringList({"Kundfordringar", "1510|Konto 1510|200,00|150,00", " ", "", "Kassa och bank"}));
}

// The rows that the appendix deletes itself ask first where they hold a text or an amount, stored or being typed.
TEST_F(LedgerSpecification, NamesTheRowsWhoseDeletionMustBeAsked)
{
    books.accounts.SetSpecificationText("Kund A\n120,00", 1510);
    tree.RefreshAllAppendices();
    // typed is the text still being edited, which the books do not have yet. A heading, an account
    // row and an empty spare row count as not filled. In the spare row "Kund B" makes the
    // difference, while a lone blank does not.
    const struct {
        CellId cell;
        const char* typed;
        bool filled;
    } cases[] = {{CBlk000::Texts + 0, "", false},   {CBlk000::Texts + 1, "", false}, {CBlk000::Amounts + 2, "", true},
                 {CBlk000::Texts + 2, "", true},    {CBlk000::Texts + 3, "", false}, {CBlk000::Texts + 3, "Kund B", true},
                 {CBlk000::Amounts + 3, " ", false}};
    for (const auto& [cell, typed, filled] : cases)
        EXPECT_EQ(block->IsRowCellFilled(cell, QString::fromUtf8(typed)), filled) << cell << " " << typed;
}

TEST_F(LedgerSpecification, PassesReadyMarksBothWays)
{
    block->GetStatus().SetDone();
    for (const int account : {1510, 1910, 1930})
        EXPECT_TRUE(books.accounts.IsAccountReady(account)) << account;
    EXPECT_EQ(block->Text(CBlk000::StatusText).GetText(), "Klar");

    block->GetStatus().SetNone();
    // One account that is not ready is enough to hold the appendix back.
    books.accounts.FindAccount(1930)->KLAR = ReadyState::NotReviewed;
    block->MarkReadyIfAccountsAreReady();
    EXPECT_FALSE(block->IsReady());
    // Marking 1930 alone is enough, so 1510 and 1910 have kept their marks although the appendix's
    // own status was taken away.
    books.accounts.MarkAccountReady(1930);
    block->MarkReadyIfAccountsAreReady();
    EXPECT_TRUE(block->IsReady());
}

TEST_F(LedgerSpecification, KeepsItsCreationMarkAndNoRowsOfItsOwn)
{
    block->creationMark = 1;
    CBlkCollection loaded(books);
    loaded.context.computeOnly = true;
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    // The reloaded collection has its own block under the same reference, so the pointer must be
    // fetched anew; the cast also makes sure that the type survived.
    const auto* copy = dynamic_cast<const CBlk000*>(loaded.GetBlock(block->GetRef()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->creationMark, 1);
    EXPECT_TRUE(copy->IsCreatedByUser());
}

// A new appendix's pages are empty until it is first bound; one read back from the closing's file holds the rows that it was saved
// with, and a binding that lists fewer empties the rest.
TEST_F(LedgerSpecification, EmptiesTheRowsReadBackThatItsBindingNoLongerLists)
{
    CBlkCollection loaded(books);
    // The copy needs the statements to be bound to one of their rows further down.
    loaded.context.statements = &statements;
    loaded.context.computeOnly = true;
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    auto* copy = dynamic_cast<CBlk000*>(loaded.GetBlock(block->GetRef()));
    ASSERT_TRUE(copy);
    // Row and Rows read through the member, so it points at the copy until the end of the test,
    // also when an assertion leaves early.
    const QScopedValueRollback reading(block, copy);
    ASSERT_EQ(Row(4), "Konto 1910") << "as saved";

    const int receivables = statements.balanceSheet.FindRowByText(u"Kundfordringar")->id;
    ASSERT_TRUE(copy->BindToTreeNode(std::array{receivables}));
    // Bound to a single statement row, the appendix shows no heading and the account moves up to
    // row 0. The later rows, filled when the copy was read, have to come out blank.
    EXPECT_EQ(Rows(8), QStringList({"1510|Konto 1510|200,00|150,00", "", "", "", "", "", "", ""}));
}

TEST_F(LedgerSpecification, WritesItsActionsToTheExport)
{
    QString xml;
    block->WriteXmlExport(xml);
    // An appendix without actions writes nothing at all, not even an empty element.
    EXPECT_EQ(xml, "") << "without actions";

    block->SetName("Kundfordringar & kassa");
    block->extraText = "Avstämt";
    AddAction(*block, "Saldo mot reskontra", "AB", "Bil 4");
    block->WriteXmlExport(xml);
    // The accounts are the listed ones, so 1920 is missing, and the joined statement rows follow
    // by name. The ampersand in the name is escaped, and fields without a value are written as
    // empty elements.
    EXPECT_EQ(xml, "<Bilaga>\r\n<Namn>Kundfordringar &amp; kassa</Namn>\r\n<Konto>1510</Konto>\r\n<Konto>1910</Konto>\r\n"
                   "<Konto>1930</Konto>\r\n<BasKontoIntervall>Kundfordringar</BasKontoIntervall>\r\n"
                   "<BasKontoIntervall>Kassa och bank</BasKontoIntervall>\r\n<Atgard>\r\n<Kontroll>Saldo mot reskontra</Kontroll>\r\n"
                   "<Klar>Ja</Klar>\r\n<Datum>2026-02-03</Datum>\r\n<Sign>AB</Sign>\r\n<Hanvisning>Bil 4</Hanvisning>\r\n"
                   "<Anmarkning></Anmarkning>\r\n<HanvisningFgAr></HanvisningFgAr>\r\n<AnmarkningFgAr></AnmarkningFgAr>\r\n"
                   "</Atgard>\r\n<Kommentar>Avstämt</Kommentar>\r\n</Bilaga>\r\n");
}

TEST_F(LedgerSpecification, KeepsLinesTogetherAsTheReportAsks)
{
    // Up to ten lines are kept whole. 12 gives 7 and 14 gives 9, five fewer than the lines, and
    // from 15 on the result stays at 10.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {10, 10}, {12, 7}, {14, 9}, {15, 10}, {20, 10}};
    for (const auto& [lines, kept] : cases)
        EXPECT_EQ(LinesToKeepTogether(lines), kept) << lines;
}

TEST_F(LedgerSpecification, TakesTheNewRowsOfShortTermLiabilitiesOnceAtTheNewYear)
{
    const struct {
        RuleSet rules;
        QList<int> rows;
    } cases[] = {{RuleSet::K2, {47, 155}}, {RuleSet::K3, {146, 147}}};
    for (const auto& [rules, rows] : cases) {
        books.closing.framework = rules;
        // Reset for each rule set, since the first relinking sets it and would keep the second
        // case from running.
        books.closing.newYearDone = false;
        CBilageNodeInfo& node = *tree.FindNode(*block);
        node.ClearRowIds();
        node.AddRowId(CBlk000::OldShortTermLiabilities);
        const QScopedValueRollback relinking(blocks.context.relinkAtNewYear, true);
        block->ClearForNewYear();
        // The single old row id is replaced by two new ones, and which two depends on the rule
        // set.
        EXPECT_EQ(QList<int>(node.rowIds.begin(), node.rowIds.begin() + 2), rows);
        EXPECT_TRUE(books.closing.newYearDone) << "no further appendix is relinked";

        node.ClearRowIds();
        node.AddRowId(CBlk000::OldShortTermLiabilities);
        // The old id is put back, but newYearDone is now set, so this call leaves the node with
        // one row and the second place empty.
        block->ClearForNewYear();
        EXPECT_EQ(node.rowIds[1], CBilageNodeInfo::noRow);
    }
}

TEST_F(LedgerSpecification, IsFoundByTheAccountsOfItsRows)
{
    const CBilageNodeInfo* own = tree.FindNode(*block);
    EXPECT_EQ(FindAppendixNodeForAccount(blocks.context, 1510), own);
    // The search goes by the accounts' intervals and not by the listed rows, so it finds the
    // appendix of an account that has no row there.
    EXPECT_EQ(FindAppendixNodeForAccount(blocks.context, 1920), own) << "by the intervals, also at zero";
    EXPECT_EQ(FindAppendixNodeForAccount(blocks.context, 2440), nullptr);
    EXPECT_TRUE(block->ListsTemplateLine(cash));
    block->RemoveTemplateLine(cash);
    EXPECT_FALSE(block->ListsTemplateLine(cash));
    EXPECT_EQ(block->ListAccountNumbers(), "1510");
    // The receivables row is still linked, so the appendix is not empty after one of its two rows
    // has gone.
    EXPECT_FALSE(block->IsEmptyLeaf());
}

TEST_F(LedgerSpecification, PrintsTheTableWithStatusOrWithActionsAndComment)
{
    books.accounts.SetSpecificationText("Kund A\n120,00", 1510);
    tree.RefreshAllAppendices();
    block->GetStatus().SetDone();
    // PrintedLines gives a list of lines for each page, with the texts of a line joined by " | ",
    // so these checks cover the columns' order as well.
    const QStringList table = PrintedLines(*block, CBlk000::TableWithStatus).at(0);
    EXPECT_TRUE(table.contains("Vallkorsdatum: 2025-12-31 | Status: Klar")) << table.join(u'\n').toStdString();
    EXPECT_TRUE(table.contains("Konto | Benämning | 2025-12-31 | 2024-12-31"));
    EXPECT_TRUE(table.contains("1510 | Konto 1510 | 200,00 | 150,00"));
    EXPECT_TRUE(table.contains("Kund A | 120,00"));
    EXPECT_TRUE(table.contains("Diff | 80,00"));
    EXPECT_FALSE(table.contains("Kontroller/avstämningar i vallkorsarbetet | Status | Kommentar | Hänvisning"));

    block->extraText = "Avstämt";
    const QStringList all = PrintedLines(*block, CBlk000::TableActionsAndComment).at(0);
    // In this print the date stands alone, while the table above shows the status on the same
    // line.
    EXPECT_TRUE(all.contains("Vallkorsdatum: 2025-12-31"));
    EXPECT_TRUE(all.contains("Kontroller/avstämningar i vallkorsarbetet | Status | Kommentar | Hänvisning"));
    EXPECT_TRUE(all.contains("Kommentar hela balans- och resultatposten"));
    EXPECT_TRUE(all.contains("Avstämt"));

    // With no previous year the last column goes from the heading, the accounts and the sum alike.
    books.closing.PreviousYear() = {};
    const QStringList oneYear = PrintedLines(*block, CBlk000::TableWithStatus).at(0);
    EXPECT_TRUE(oneYear.contains("Konto | Benämning | 2025-12-31"));
    EXPECT_TRUE(oneYear.contains("1510 | Konto 1510 | 200,00"));
    EXPECT_TRUE(oneYear.contains("Summa: | 6 200,50"));
}

TEST_F(LedgerSpecification, PrintsTheWholeNameOfAnAccountWhereItFitsBeforeTheBalance)
{
    const QString longName = "Ackumulerade avskrivningar på inventarier och verktyg";
    books.accounts.FindAccount(1510)->KONTONAMN = longName;
    tree.RefreshAllAppendices();
    const QStringList table = PrintedLines(*block, CBlk000::TableWithStatus).at(0);
    EXPECT_TRUE(table.contains("1510 | " + longName + " | 200,00 | 150,00")) << table.join(u'\n').toStdString();

    // A name that does not fit goes on over the next line, under itself.
    books.accounts.FindAccount(1510)->KONTONAMN = longName + " och ännu mer text som inte ryms före saldot";
    tree.RefreshAllAppendices();
    const QStringList wrapped = PrintedLines(*block, CBlk000::TableWithStatus).at(0);
    // The balances stay on the name's first line, and the rest of the name has the next line to
    // itself.
    const qsizetype first = wrapped.indexOf(QRegularExpression("^1510 \\| Ackumulerade .* \\| 200,00 \\| 150,00$"));
    ASSERT_GE(first, 0) << wrapped.join(u'\n').toStdString();
    EXPECT_FALSE(wrapped[first].contains("...")) << wrapped[first].toStdString();
    // value gives an empty string past the end, so a missing second line fails the check instead
    // of breaking off the test.
    EXPECT_TRUE(wrapped.value(first + 1).endsWith("före saldot")) << wrapped.value(first + 1).toStdString();
}

TEST_F(LedgerSpecification, KeepsALongAccountNumberClearOfItsName)
{
    // Measured on a fresh print, and called before the wide account is added, so that the two
    // layouts can be compared.
    const auto nameStart = [this] {
        const std::vector<RecordedPage> pages = PrintedPages(*block, CBlk000::TableWithStatus);
        return FindText(pages.at(0), "Konto 1510").topLeft.x();
    };
    const int fourDigits = nameStart();
    // A file may number its accounts with six digits: the names begin after the widest number, the usual ones where they were.
    books.AddAccount(191001, 300, 200).BASKONTO = 1910;
    // BASKONTO is what places 191001 under the cash and bank row, as its own number lies outside
    // the interval.
    tree.RefreshAllAppendices();
    const std::vector<RecordedPage> pages = PrintedPages(*block, CBlk000::TableWithStatus);
    SavePagePictures(pages, "specification-six-digits");
    const TextShape number = FindText(pages.at(0), "191001");
    const TextShape name = FindText(pages.at(0), "Konto 191001");
    // The gap from the end of the widest number to its name is at least two digits wide.
    EXPECT_GE(name.topLeft.x() - (number.topLeft.x() + TextWidth(*number.font, number.text)), TextWidth(*number.font, u"00"));
    EXPECT_EQ(FindText(pages.at(0), "Benämning").topLeft.x(), name.topLeft.x());
    // The column moves as a whole: the heading and the four-digit accounts follow the widest
    // number.
    EXPECT_EQ(FindText(pages.at(0), "Konto 1510").topLeft.x(), name.topLeft.x());
    EXPECT_GT(name.topLeft.x(), fourDigits);
}

// A large company's balances run to ten digits and more: this year's column ends before last year's begins, its sum rule under it,
// and a long name ends a blank before this year's balance, where its end ran into the minus.
TEST_F(LedgerSpecification, KeepsTenDigitBalancesOfTheTwoYearsApart)
{
    // Account 1920 is at zero in the fixture and not listed; these balances bring it into the
    // table.
    books.accounts.FindAccount(1920)->BOKSALDO = -1234567890.99_kr;
    books.accounts.FindAccount(1920)->FGSALDO = 4512345678.12_kr;
    books.accounts.FindAccount(1920)->KONTONAMN = "Ackumulerade avskrivningar på inventarier och verktyg";
    tree.RefreshAllAppendices();
    const std::vector<RecordedPage> pages = PrintedPages(*block, CBlk000::TableWithStatus);
    SavePagePictures(pages, "specification-ten-digits");
    const TextShape thisYear = FindText(pages.at(0), "-1\u00A0234\u00A0567\u00A0890,99");
    const TextShape lastYear = FindText(pages.at(0), "4\u00A0512\u00A0345\u00A0678,12");
    // The gap is counted from the measured end of this year's amount to the start of last year's,
    // and must be at least one digit wide.
    EXPECT_GE(lastYear.topLeft.x() - (thisYear.topLeft.x() + TextWidth(*thisYear.font, thisYear.text)), TextWidth(*thisYear.font, u"0"));
    for (const PageShape& shape : pages.at(0).shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && text->text.startsWith(u"Ackumulerade")) {
            EXPECT_GE(thisYear.topLeft.x() - (text->topLeft.x() + TextWidth(*text->font, text->text)), TextWidth(*text->font, u" "))
                << text->text.toStdString();
        }
}

// A six-digit account and ten-digit balances of both years beside a long name, in a larger report font between the program's margins,
// where the usual four digits fill the names' column and two columns the gap between the years: every text of a line ends a blank
// before the next one begins, this year's amount a digit's width before last year's, and the status within the margin.
TEST_F(LedgerSpecification, KeepsItsColumnsApartInALargerReportFont)
{
    books.AddAccount(191001, 300, 200).BASKONTO = 1910;
    books.accounts.FindAccount(1920)->BOKSALDO = -1234567890.99_kr;
    books.accounts.FindAccount(1920)->FGSALDO = 4512345678.12_kr;
    books.accounts.FindAccount(1920)->KONTONAMN = "Ackumulerade avskrivningar på inventarier och verktyg";
    tree.RefreshAllAppendices();
    block->GetStatus().SetChanged();
    // Margins and font are program-wide settings, so both are put back: the margins when the test
    // ends, the font right after each print.
    const QScopedValueRollback wideMargins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const ReportFont shippedFont = GetReportFont();
    for (const int points : {12, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        const std::vector<RecordedPage> pages = PrintedPages(*block, CBlk000::TableWithStatus);
        SetReportFont(shippedFont);
        SavePagePictures(pages, QString("specification-large-%1pt").arg(points));
        // The helper returns how many gaps it compared, and the lower limit makes sure that it
        // really found the columns.
        EXPECT_GT(ExpectGapsBetweenColumns(pages), 15);
        const TextShape thisYear = FindText(pages.at(0), "-1\u00A0234\u00A0567\u00A0890,99");
        const TextShape lastYear = FindText(pages.at(0), "4\u00A0512\u00A0345\u00A0678,12");
        EXPECT_GE(lastYear.topLeft.x() - (thisYear.topLeft.x() + TextWidth(*thisYear.font, thisYear.text)),
                  TextWidth(*thisYear.font, u"0"));
        const TextShape status = FindText(pages.at(0), "Status: Ändrad"), pageNumber = FindText(pages.at(0), "1(1)");
        // The page number's right edge is taken as the margin that the status must keep within.
        EXPECT_LE(status.topLeft.x() + TextWidth(*status.font, status.text),
                  pageNumber.topLeft.x() + TextWidth(*pageNumber.font, pageNumber.text))
            << "the status runs past the margin";
    }
}

TEST_F(LedgerSpecification, InsertsOnAFullPageWithoutLosingARow)
{
    // Heading, account, then records 1-98 on rows 2-99 of the first page and record 99 on the second.
    QStringList records;
    // Records with a text but no amount, so no Diff row takes up space on the page.
    for (int record = 1; record <= 99; ++record)
        records << QString("rad %1\n").arg(record);
    books.accounts.SetSpecificationText(records.join(u'\t'), 1510);
    tree.RefreshAllAppendices();
    ASSERT_EQ(block->GetPageCount(), 2);
    EXPECT_EQ(block->Text(ToPageCellId(1, CBlk000::Texts)).GetText(), "rad 99");

    EXPECT_TRUE(block->IsRowCellLinked2(CBlk000::Texts + 50));
    // Row 50 holds record 49, at index 48, because the heading and the account take the first two
    // rows.
    records.insert(48, " \n");
    EXPECT_EQ(books.accounts.GetSpecificationText(1510), records.join(u'\t'));
    // The last row of the full page is pushed over to the next one instead of being lost, so
    // record 98 now comes before 99 there.
    EXPECT_EQ(block->Text(ToPageCellId(1, CBlk000::Texts)).GetText(), "rad 98");
}

TEST(LedgerSpecificationSides, RefersToTheAppendixOfTheOtherSide)
{
    SpecificationClosing closing;
    closing.books.AddAccount(1910, 300, 200);
    // The account changes side between the years: -500 now and 700 last year. BASKONTO places it
    // among the assets while it is in debit, BASKONTOKR among the liabilities while it is in
    // credit.
    CKonto& bank = closing.books.AddAccount(1940, -500, 700);
    bank.BASKONTO = 1940;
    bank.BASKONTOKR = 2330;
    closing.BuildAppendices({"0 R Tillgångar|TILLGÅNGSIDA", "1 R Kassa och bank|INTERVALL 1910..1940", "1 S Summa tillgångar",
                             "0 R Skulder", "1 R Checkräkningskredit|INTERVALL 2330", "1 S Summa skulder"});
    CBlk000* cash = &closing.GetAppendix(0);
    CBlk000* credit = &closing.GetAppendix(1);
    // The number is set before the refresh, because the refresh writes it into the reference on
    // the other appendix.
    credit->SetAppendixNumberText("3.1");
    closing.tree.RefreshAllAppendices();

    // The bank's debit row shows last year's 700; this year's credit balance belongs to the credit line.
    EXPECT_EQ(ShownCells(*cash, {CBlk000::Accounts + 2, CBlk000::Balances + 2, CBlk000::PreviousBalances + 2}),
              "1940|Se bilaga 3.1|700,00");
    // A reference stands in place of an amount and counts as nothing: 300 + 0 this year, 200 + 700
    // = 900 last year.
    EXPECT_EQ(ShownCells(*cash, {CBlk000::Balances + 4, CBlk000::PreviousBalances + 4}), "300,00|900,00") << "the sums take 0";
    EXPECT_EQ(ShownCells(*credit, {CBlk000::Accounts, CBlk000::Balances, CBlk000::PreviousBalances}), "1940|500,00|Se annan bil.");
}

// An at sign that the user typed prints as typed, where it once read as a code of the print engine: "@f" set the rest in bold
// without its "f", "@k" in italics without its "k".
TEST_F(LedgerSpecification, PrintsAnAtSignInItsActionsAndCommentAsTyped)
{
    // The addresses are spread over the action's signature, reference and comment and the
    // appendix's own comment, as each is printed as a separate text.
    AddAction(*block, "Saldo mot reskontra", "anna@byran", "ekonomi@kund.se");
    books.appendixActions.GetPost(block->GetAppendixNumber(), 0)->comment = CDString(u"Mejl från kund@foretag.se");
    block->extraText = "Frågor till revisor@firma.se";
    const PageLines pages = PrintedLines(*block, CBlk000::TableActionsAndComment);
    ASSERT_EQ(pages.size(), 1u);
    const QString text = pages[0].join(u'\n');
    for (const QString& typed : QStringList{"anna@byran", "kund@foretag.se", "ekonomi@kund.se", "revisor@firma.se"})
        EXPECT_TRUE(text.contains(typed)) << typed.toStdString() << "\n" << text.toStdString();
}

// A long name for reports breaks at the margin, each of its lines below the last, where it ran off the page's edge.
TEST_F(LedgerSpecification, BreaksALongCompanyNameAtTheMargin)
{
    const QString name = "Ekeskogs Mekaniska Verkstäder och Fastighetsförvaltning i Södra Lidmårdens Härad Aktiebolag";
    books.company.PrintedName = name + "\r\nAvdelning Öst";
    const std::vector<RecordedPage> pages = PrintedPages(*block, CBlk000::TableWithStatus);
    SavePagePictures(pages, "specification-long-company-name");
    const TextShape number = FindText(pages.at(0), "Vallkorsbilaga " + block->GetAppendixNumberText());
    // The right edge of the appendix number serves as the margin, so the test needs no page
    // measurements.
    const int margin = number.topLeft.x() + TextWidth(*number.font, number.text);
    const int below = FindText(pages.at(0), "Vallkorsdatum: 2025-12-31").topLeft.y();
    QStringList lines;
    // Starting from the appendix number's height, each line of the name must lie below the one
    // before, the first one included.
    int lowest = number.topLeft.y();
    for (const PageShape& shape : pages.at(0).shapes)
        if (const auto* text = std::get_if<TextShape>(&shape);
            text && text->font->height > number.font->height && text->topLeft.y() < below) {
            EXPECT_LE(text->topLeft.x() + TextWidth(*text->font, text->text), margin) << text->text.toStdString();
            EXPECT_GT(text->topLeft.y(), lowest) << text->text.toStdString();
            lowest = text->topLeft.y();
            lines << text->text.trimmed();
        }
    // The name itself takes at least two lines, and the department after the typed line break one
    // more.
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.join(u' '), name + " Avdelning Öst");
}
