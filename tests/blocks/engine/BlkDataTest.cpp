#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "report/statements/fixtures/TestStatements.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Plays both the window factory and the document of a block, since OpenDocument returns the object
// itself. All the blocks opened in a test therefore share one record of redrawn cells, current
// cell and closing.
class RecordingWindows : public IBlockWindows, public IBlockDocument {
public:
    IBlockDocument* OpenDocument(CBlkData&, Visibility) override { return this; }
    // The account a user would pick in the chart; a test that answers Ja to the question about a
    // missing account ends up with this one.
    QString ChooseAccount(const QString&) override { return "1930"; }
    void Activate() override {}
    void Close() override { closed = true; }
    void SetBlock(CBlkData&) override {}
    void InvalidateCell(CellId id) override { redrawn.push_back(id); }
    void InvalidateAllViews() override {}
    void OnLayoutChanged() override {}
    void GoToCell(CellId id) override { current = id; }
    CellId GetCurrentCell() const override { return current; }

    std::vector<CellId> redrawn;
    CellId current = noCell;
    bool closed = false;
};

// A test that wants windows sets the context's windows to this, which works because the fixture is
// itself the recorder.
struct Blocks : testing::Test, RecordingWindows, SampleBlocks {
    using enum BlockKind;
};

TEST(BlockKinds, AreFoundByNumberAndCode)
{
    EXPECT_EQ(BlockKindTable().size(), 135u);
    // The numbers have gaps, also inside the range, so a kind number must be looked up and not
    // used as an index.
    for (const int missing : {-1, 0, 60, 61, 138})
        EXPECT_EQ(FindBlockKind(BlockKind(missing)), nullptr) << missing;
    // A code that is not found gives -1 rather than an exception. The text 01 begins one of the
    // codes above and still finds nothing.
    for (const auto& [code, kind] : {std::pair{u"024gml", 88}, {u"016.Inventarier", 29}, {u"048", 15}, {u"Egen bilaga", 59}, {u"01", -1}})
        EXPECT_EQ(int(FindBlockKindByCode(code)), kind);
    // The templates keep their declared order, which is not by number.
    EXPECT_EQ(FindBlockKind(BlockKind(123))->templateIds, (std::vector{158, 235, 236, 242, 156}));
}

TEST_F(Blocks, CellsParseAndShowByTheirType)
{
    using enum SampleSummary::CellIds;
    auto& block = Create<SampleSummary>();
    // The cases run in order on one block and lean on each other: the refused texts leave the Åsa
    // entered just before them. A refused number shows # instead, and a refused date leaves the
    // cell empty. Whole kronor round half away from zero, so -1,5 gives -2 and ,5 gives 1, while a
    // rate keeps its third decimal.
    const struct {
        CellId id;
        QString typed;
        bool accepted;
        QString shown;
    } cases[] = {{Total, "1234,5", true, "1\u00A0234,50"},
                 {Total, "", true, ""},
                 {Total, "x", false, "#"},
                 {Kronor, "12,6", true, "13"},
                 {Kronor, "412000,60", true, "412\u00A0001"},
                 {Kronor, "-1,5", true, "-2"},
                 {Kronor, ",5", true, "1"},
                 {Kronor, "1 234,50", true, "1\u00A0235"},
                 {Rate, "12,5", true, "12,50"},
                 {Rate, "12,345", true, "12,345"},
                 {Count, "-7", true, "-7"},
                 {Day, "20251231", true, "2025-12-31"},
                 {Day, "2025-13-01", false, ""},
                 {Day, "", true, ""},
                 {Box, "ja", true, "J"},
                 {Box, "", true, "N"},
                 {Words, "Åsa", true, "Åsa"},
                 {Words, "Łódź", false, "Åsa"},
                 {Words, QString(4992, u'x'), false, "Åsa"}};
    for (const auto& [id, typed, accepted, shown] : cases) {
        // Only the start of the text goes into the message, as one case is 4992 characters long.
        EXPECT_EQ(block.SetCellText(id, typed), accepted) << id << ' ' << typed.left(20);
        EXPECT_EQ(block.GetCellValue(id)->text, shown);
    }
    EXPECT_EQ(block.GetCellValue(Count)->width, 4);
    // A limit narrows the field only below the type's own width, which a value without sign has one character less of.
    const std::pair<CellSpec, int> widths[] = {{cell::Int(1, 100), 6},           {cell::Int(1, 100).NarrowEdit(), 5},
                                               {cell::Long(1).NarrowEdit(), 10}, {cell::Amount(1).NarrowEdit(), 12},
                                               {cell::Date(1).NarrowEdit(), 10}, {cell::Check(1).NarrowEdit(), 1}};
    for (const auto& [spec, width] : widths)
        EXPECT_EQ(CBlkCell::Create(spec, nullptr)->GetEditWidth(), width) << int(spec.type);
    // Asking for the value of an unknown id gives nothing back, while asking for a cell as the
    // wrong type throws.
    EXPECT_FALSE(block.GetCellValue(4711));
    EXPECT_THROW(block.Num(Words), std::logic_error);
}

TEST_F(Blocks, ANumberCellRoundsOrCutsWhatItIsGiven)
{
    CBlkNum& amount = Create<SampleSummary>().Num(SampleSummary::Total);
    // The value lies just under half a cent and still becomes 0,01, which fits a rounding to
    // millionths first, 0,005000, and then to cents.
    amount.SetFromDouble(0.0049996);
    EXPECT_EQ(amount, 0.01_kr);
    // Cutting goes towards zero, where rounding would give -1,24.
    amount.SetTruncatedToCents(-1.239);
    EXPECT_EQ(amount, -1.23_kr);
    amount.AssignRoundedToWhole(-1.50_kr);
    EXPECT_EQ(amount, CNum2(-2));
    // Emptiness survives the rounding and does not turn into a 0.
    amount.AssignRoundedToWhole(CNum2::Empty());
    EXPECT_TRUE(amount.IsEmpty());
}

TEST_F(Blocks, AnOpenBlockRedrawsEachCellThatIsSetAndClosesWhenDeleted)
{
    blocks.context.windows = this;
    auto& block = Create<SampleSummary>();
    ASSERT_TRUE(block.OpenDocument());
    EXPECT_EQ(current, HeaderCell::Account);
    // Assigning one cell to another hands over the value and not the identity: Total is the cell
    // redrawn, and it takes over that Kronor is empty.
    block.Num(SampleSummary::Total) = block.Num(SampleSummary::Kronor);
    block.Int(SampleSummary::Count) = 3;
    block.Date(SampleSummary::Day) = CPDate(2025, 1, 1);
    block.ShowCell(SampleSummary::Box, false);
    // The list is exact, so neither opening the block nor setting a cell may redraw anything more.
    EXPECT_EQ(redrawn, (std::vector<CellId>{SampleSummary::Total, SampleSummary::Count, SampleSummary::Day, SampleSummary::Box}));
    EXPECT_TRUE(block.Num(SampleSummary::Total).IsEmpty());
    // The block must close its document as it goes, or the window would be left showing a block
    // that no longer exists.
    blocks.DeleteBlock(block.GetRef());
    EXPECT_TRUE(closed);
}

TEST_F(Blocks, AnEditStampsTheFooterUnlessItIsOfTheFooter)
{
    // The signature that an edit outside the footer puts in PreparedBy. It replaces what was typed
    // there: Eva stands until the title is changed, and then AB.
    books.company.Signatur = QString("AB");
    auto& block = Create<SampleSummary>();
    EnterCell(block, HeaderCell::PreparedBy, "Eva");
    EXPECT_EQ(block.Text(HeaderCell::PreparedBy).GetText(), "Eva");
    EnterCell(block, HeaderCell::Title, "Kassa");
    EXPECT_EQ(block.Text(HeaderCell::PreparedBy).GetText(), "AB");
    EXPECT_EQ(block.GetName(), "Kassa");
    EXPECT_TRUE(books.closing.IsModified());
    // The text is accepted, but the block's name stays Kassa: an edit marked Unmodified does not
    // carry on into what normally follows from a new title.
    EXPECT_TRUE(block.SetCellText(HeaderCell::Title, "Bank", Edit::Unmodified));
    EXPECT_EQ(block.GetName(), "Kassa");
}

TEST_F(Blocks, AReadyBlockAsksBeforeItIsEdited)
{
    auto& block = Create<SampleSummary>();
    block.GetStatus().SetDone();
    // No answer is queued, so the question counts as refused, and the block stays ready.
    EXPECT_FALSE(block.ConfirmEdit(SampleSummary::Words));
    EXPECT_EQ(block.Text(HeaderCell::Status).GetText(), "Klar");
    User().Answer(u"OK");
    EXPECT_TRUE(block.ConfirmEdit(SampleSummary::Words));
    EXPECT_TRUE(block.Text(HeaderCell::Status).IsEmpty());
    block.GetStatus().SetDone();
    // Here the mark changes to Ändrad instead of being emptied, and nobody is asked.
    block.ClearReadyAndRecalculate();
    EXPECT_EQ(block.Text(HeaderCell::Status).GetText(), "Ändrad");
}

TEST_F(Blocks, AMissingAccountIsChosenOrEmptiedButLeftAloneWhenOnlyComputing)
{
    blocks.context.windows = this;
    books.AddAccount(1930, 500, 200);
    auto& block = Create<SampleSummary>();
    // Ja belongs to the account in the header, which is then chosen through the window and becomes
    // 1930 with its balance of 500. Nej belongs to the Ledger cell further down, which is emptied.
    User().Answer(u"Ja").Answer(u"Nej");
    EnterCell(block, HeaderCell::Account, "1931");
    EXPECT_EQ(User().LastText(), "Konto '1931' finns inte. Vill du välja/skapa ett konto i kontoplanen?");
    EXPECT_EQ(block.Num(HeaderCell::Balance), CNum2(500));
    EXPECT_EQ(block.Text(HeaderCell::PreviousBalanceCaption).GetText(), "Saldo 2024-12-31");
    // The captions follow a year's end that is changed, in every block.
    books.closing.ThisYear().periodEnd = CPDate(2025, 6, 30);
    books.closing.PreviousYear().periodEnd = CPDate(2024, 6, 30);
    auto& other = Create<SampleSummary>();
    for (CBlkData2* refreshed : {static_cast<CBlkData2*>(&block), static_cast<CBlkData2*>(&other)}) {
        refreshed->RefreshHeader();
        EXPECT_EQ(refreshed->Text(HeaderCell::BalanceCaption).GetText(), "Saldo 2025-06-30");
        EXPECT_EQ(refreshed->Text(HeaderCell::PreviousBalanceCaption).GetText(), "Saldo 2024-06-30");
    }
    books.closing.ThisYear().periodEnd = CPDate(2025, 12, 31);
    books.closing.PreviousYear().periodEnd = CPDate(2024, 12, 31);
    block.RefreshHeader();
    EXPECT_EQ(block.Text(HeaderCell::BalanceCaption).GetText(), "Saldo 2025-12-31");
    EnterCell(block, SampleSummary::Ledger, "1931");
    EXPECT_TRUE(block.Int(SampleSummary::Ledger).IsEmpty());

    // In this mode an unknown account must neither ask nor be emptied, since a recalculation may
    // run with no user there to answer. The count of two boxes shows that no third question came.
    blocks.context.computeOnly = true;
    block.Int(SampleSummary::Ledger) = 1931;
    block.RecalculateAll();
    EXPECT_EQ(block.Int(SampleSummary::Ledger).GetValue(), 1931);
    EXPECT_EQ(User().boxes.size(), 2u);
}

TEST_F(Blocks, RevenueAndTheCreditSideOfTheStatementsAreNegated)
{
    Statements statements(books);
    LoadStandardStatements(statements);
    blocks.context.statements = &statements;
    books.AddAccount(2440, -700);
    books.AddAccount(3010, -900);
    auto& block = Create<SampleList>();
    // Revenue is shown with its sign turned, -900 as 900, even in a block without a link. A
    // liability keeps its sign until a main block says otherwise.
    EXPECT_EQ(block.GetAccountBalance(3010), CNum2(900));
    EXPECT_EQ(block.GetAccountBalance(2440), CNum2(-700));

    // The class of this kind is exchanged just long enough to create one block, and the earlier
    // one is put back at once, since other code that creates a block of the kind would otherwise
    // get the sample class.
    const BlockFactory earlier = SetBlockKind(Blk000, FindBlockKind(SampleSummary::blockKind)->blockClass);
    CBlkData2* main = blocks.CreateBlock(Blk000);
    SetBlockKind(Blk000, earlier);
    block.LinkTo(main->GetRef());
    // The sign follows the statement row of the main block and not the account asked for: the
    // balance of 2440 turns to 700 under a row on the credit side and stays -700 under the row for
    // 1510.
    main->statementRowId = statements.FindRowForAccount(2440)->id;
    EXPECT_EQ(block.GetAccountBalance(2440), CNum2(700));
    main->statementRowId = statements.FindRowForAccount(1510)->id;
    EXPECT_EQ(block.GetAccountBalance(2440), CNum2(-700));

    auto& other = Create<SampleList>();
    // The two blocks now point at each other, and the search for a main block has to end all the
    // same and fall back on the normal sign.
    block.LinkTo(other.GetRef());
    other.LinkTo(block.GetRef());
    EXPECT_TRUE(block.IsNormalSignBlock()) << "links in a circle";
}

TEST_F(Blocks, ATargetTotalsItsLinkedBlocksAndRefusesMoreThanItHasRowsFor)
{
    auto& summary = Create<SampleSummary>();
    SampleList* lists[] = {&Create<SampleList>(), &Create<SampleList>(), &Create<SampleList>()};
    EXPECT_TRUE(lists[0]->LinkTo(summary.GetRef()));
    EXPECT_TRUE(lists[1]->LinkTo(summary.GetRef()));
    // The summary has rows for two lists, so the third is turned away and its LinkTo answers
    // false.
    EXPECT_FALSE(lists[2]->LinkTo(summary.GetRef()));
    // Linking alone does not count as a change to the target; the amounts entered below do.
    EXPECT_FALSE(summary.IsModified());
    EnterCell(*lists[0], SampleList::Amounts, "10");
    EnterCell(*lists[1], SampleList::Amounts, "5");
    EXPECT_EQ(summary.Num(SampleSummary::Total), CNum2(15));
    EXPECT_TRUE(summary.IsModified());

    blocks.DeleteBlock(lists[1]->GetRef());
    // An index of -1 in a notice tells the target that a block of that kind has left, as its old
    // place no longer means anything.
    EXPECT_EQ(summary.notices.back(), (BlockRef{SampleList::blockKind, -1}));
    EXPECT_EQ(summary.Num(SampleSummary::Total), CNum2(10));
    // The row of the deleted list is free again, so the list refused earlier now fits.
    EXPECT_TRUE(lists[2]->LinkTo(summary.GetRef()));
}

// What a link answers is whether a target was told: moving a block from one target to another tells both, in that order, and an
// unlink or a place where no block stands tells nobody new.
TEST_F(Blocks, ALinkAnswersWhetherATargetWasTold)
{
    auto& first = Create<SampleSummary>();
    auto& second = Create<SampleSummary>();
    auto& list = Create<SampleList>();
    EXPECT_FALSE(list.LinkTo({})) << "unlinked already";
    EXPECT_TRUE(list.LinkTo(first.GetRef()));
    EXPECT_TRUE(list.LinkTo(second.GetRef()));
    // The old target hears of the departure with index -1, and the new one gets the list's own
    // reference.
    EXPECT_EQ(first.notices.back(), (BlockRef{SampleList::blockKind, -1}));
    EXPECT_EQ(second.notices.back(), list.GetRef());
    EXPECT_FALSE(list.LinkTo({}));
    EXPECT_EQ(second.notices.back(), (BlockRef{SampleList::blockKind, -1}));
    EXPECT_EQ(list.GetLinkedBlock(), nullptr);
    // The answer is false as no block stands at place 5, yet the reference is stored, so a link
    // can name a block that GetLinkedBlock does not find.
    EXPECT_FALSE(list.LinkTo({SampleSummary::blockKind, 5}));
    EXPECT_EQ(list.GetLink(), (BlockRef{SampleSummary::blockKind, 5}));
}

TEST_F(Blocks, DeletingABlockUnlinksItsOwnAndKeepsOtherLinksOnTarget)
{
    auto& first = Create<SampleSummary>();
    auto& second = Create<SampleSummary>();
    auto& underFirst = Create<SampleList>();
    auto& underSecond = Create<SampleList>();
    underFirst.LinkTo(first.GetRef());
    underSecond.LinkTo(second.GetRef());
    EXPECT_TRUE(blocks.DeleteBlock(first.GetRef()));
    // Deleting the first block moves the second from index 1 to 0. Links are held as kind and
    // index, so those to the second must be renumbered along with it, or underSecond would point
    // at an empty place.
    EXPECT_EQ(second.GetIndex(), 0);
    EXPECT_EQ(underFirst.GetLinkedBlock(), nullptr);
    EXPECT_EQ(underSecond.GetLinkedBlock(), &second);

    // The block is replaced by a new object, so the old reference must not be used after this;
    // links find the new one through its place.
    CBlkData2* renewed = second.RecreateAsKindClass();
    EXPECT_EQ(underSecond.GetLinkedBlock(), renewed);
    EXPECT_EQ(renewed->GetAppendixNumber(), 3);
}

TEST_F(Blocks, LaterPagesCarryTheSumAndShowALockedCopyOfTheHeader)
{
    auto& list = Create<SampleList>();
    EnterCell(list, SampleList::Amounts + 2, "100");
    ASSERT_TRUE(list.OnCellButton(addPageButton));
    // Cells of the second page have 100000 added to their ids: 101101 is cell 1101 there.
    EnterCell(list, 101101, "20");
    EnterCell(list, HeaderCell::AppendixNumber, "B 7");
    EnterCell(list, SampleList::Unlocked, "J");
    const CBlkVariabler last = list.GetLastPage();
    // The total takes in both pages, 100 + 20, and the caption tells which sum is meant: the first
    // page's becomes a sum carried over, and only the last page says SUMMA.
    EXPECT_EQ(list.GetBlockTotal(), CNum2(120));
    EXPECT_EQ(list.Text(SampleList::Caption).GetText(), "TRANSPORTSUMMA");
    EXPECT_EQ(last.Text(SampleList::Caption).GetText(), "SUMMA");
    EXPECT_EQ(last.Text(HeaderCell::AppendixNumber).GetText(), "B 7");
    EXPECT_EQ(last.Int(HeaderCell::PageNumber).GetValue(), 2);
    EXPECT_TRUE(last.Check(SampleList::Unlocked));
    EXPECT_EQ(last.Cell(HeaderCell::Title).GetCellState(), CellState::ReadOnly);
    // The order goes across each row before the next. The later page starts at 101001, as its
    // first row is not open for entry.
    EXPECT_EQ(list.GetTabOrder(1000, 1102), (std::vector{1000, 1100, 1001, 1101, 1002, 1102, 101001, 101101, 101002, 101102}));

    // With no answer queued the removal is refused and both pages stay; the Ja queued below lets
    // the second try through.
    list.RemoveLastPage(Ask::Yes);
    EXPECT_EQ(list.GetPageCount(), 2);
    User().Answer(u"Ja");
    list.RemoveLastPage(Ask::Yes);
    // The page's cells are gone here, so the page object taken earlier must not be read any more.
    EXPECT_EQ(list.FindCell(101101), nullptr);
    EXPECT_EQ(list.Text(SampleList::Caption).GetText(), "SUMMA");
    EXPECT_EQ(list.GetDescr().GetPageCount(), 1);
}

// A name given over two lines for the reports, as a long one is, keeps a blank between its lines in the header's one line, where
// their words ran together.
TEST_F(Blocks, TheHeaderJoinsTheLinesOfTheCompanyNameWithABlank)
{
    auto& list = Create<SampleList>();
    books.company.PrintedName = u"Ekeskogs Mekaniska Verkstäder\r\ni Södra Lidmårdens Härad Aktiebolag";
    // The name was changed after the block was created, so the header has to be brought up to date
    // before it is read.
    list.UpdateHeaderFromClosing();
    EXPECT_EQ(list.Text(HeaderCell::Company).GetText(), "Ekeskogs Mekaniska Verkstäder i Södra Lidmårdens Härad Aktiebolag");
}

TEST_F(Blocks, ThereAreAtMost61Pages)
{
    auto& list = Create<SampleList>();
    list.SetPageCount(1000);
    EXPECT_FALSE(list.OfferNewPage());
    EXPECT_FALSE(list.AddPage(Ask::Yes));
    // Both calls answer false, but the message is shown once, so one of them refuses in silence.
    EXPECT_EQ(User().Texts(), QStringList{"Bilagan kan inte ha mer än 61 sidor"});
}

TEST_F(Blocks, TheNewYearTreatsEachCellAsDeclared)
{
    auto& list = Create<SampleList>();
    list.AddPage(Ask::No);
    EnterCell(list, 101001, "Hyra");
    EnterCell(list, 101101, "20");
    list.GetStatus().SetDone();
    // The mark is cleared first, so that the last check shows that the change of year does not
    // itself leave the block modified.
    list.ClearModified();
    list.ClearForNewYear();
    EXPECT_EQ(list.Text(101001).GetText(), "Hyra");
    EXPECT_TRUE(list.Num(101101).IsEmpty());
    // The amount has moved to another column of the same row, from 1101 to 1401 on page two, as
    // last year's figure, which leaves this year's total at 0. The text stays where it was.
    EXPECT_EQ(list.Num(101401), CNum2(20));
    EXPECT_EQ(list.GetBlockTotal(), CNum2(0));
    EXPECT_FALSE(list.IsReady() || list.IsModified());
}

TEST_F(Blocks, PlaceholdersFollowTheFiscalYear)
{
    const auto& block = Create<SampleSummary>();
    const QString text = "#Taxår#: #taxeringsår+år#, #kalenderåringång# #okänd# nr #";
    books.SetYear(0, u"2012-01-01", u"2012-12-31");
    // A year that ends in 2012 gives 2013, the year after, under the older wording. An unknown
    // placeholder loses its marks but keeps its word, and a single # is left alone.
    EXPECT_EQ(ResolvePlaceholders(text, block), "Taxår: taxeringsår 2013, 2012-01-01 okänd nr #");
    books.SetYear(0, u"2013-07-01", u"2014-06-30");
    // For a year that ends in 2014 the wording is the newer one and the year itself is given,
    // without adding one. The start of the calendar year is taken from the year in which the
    // fiscal year begins: 1 July 2013 gives 2013-01-01.
    EXPECT_EQ(ResolvePlaceholders(text, block), "Besk år: beskattningsår 2014, 2013-01-01 okänd nr #");
}

TEST_F(Blocks, TheScaleOfAKindWinsAndABadOneIsIgnored)
{
    WriteIniString(u"PrAdj", u"Scale*", u"x250", SettingsFilePath());
    WriteIniString(u"PrAdj", u"Scale49", u"x90", SettingsFilePath());
    // The entry for the list's own kind wins over the starred one. The summary has only the
    // starred 250 to go by, which is not accepted, so it stays at 100.
    EXPECT_EQ(Create<SampleList>().GetScalePercent(Medium::Printer), 90);
    EXPECT_EQ(Create<SampleSummary>().GetScalePercent(Medium::Printer), 100);
}

TEST(BlkRowInfo, PassesOverHolesAndShiftsPastEveryCarryOverRow)
{
    constexpr auto kind = BlockKind::Blk001;
    CBlkRowInfo info;
    info.SetSize(8);
    for (int number = 10; number < 16; ++number)
        info.AssignNextFreeRow(kind, number);
    // The numbers 10 to 15 took rows 0 to 5, so releasing 11 leaves a hole at row 1.
    info.Release(kind, 11);
    EXPECT_EQ(info.FindFreeRow(), 1);
    info.MarkManual(6);
    // Number 12 keeps its row 2, while those after it move on by two: 13 from 3 to 5 and 15 from 5
    // to 7.
    info.ShiftRows(1, RowChange::Inserted, 2);
    EXPECT_EQ(info.Find(kind, 12), 2);
    EXPECT_EQ(info.Find(kind, 13), 5);
    EXPECT_EQ(info.Find(kind, 15), 7);
    // With 15 on row 7, the last of the eight, there is no next row, and the number is refused
    // rather than put in a hole further up.
    EXPECT_FALSE(info.AssignNextFreeRow(kind, 16));
    info.ShiftRows(1, RowChange::Deleted, 2);
    EXPECT_EQ(info.Find(kind, 15), 5);
    // After the deletion 15 is back on row 5, and the new number lands on 7, past row 6 that was
    // marked as manual.
    EXPECT_TRUE(info.AssignNextFreeRow(kind, 16));
    EXPECT_EQ(info.Find(kind, 16), 7);
}

} // namespace
