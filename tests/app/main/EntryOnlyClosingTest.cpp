// The forms on which the accountant types every figure, as the appendix list offers them in a closing: filled, saved, opened again,
// printed and carried into the next year.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/tree/BilageNodeInfo.h"
#include "blocks/forms/standardlist/StandardListObject.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// "Ny bilaga" under the main appendix of the statement row that holds the account, with the entry of the form's code ticked.
CBlkData2* CreateFromStandardList(CBokfData& data, QStringView code, int account)
{
    const StatementRow* row = data.statements.FindRowForAccount(account);
    CBilageNodeInfo* parent = row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
    for (const CStandardListObject& entry : ReadStandardAppendixList(data.books))
        if (entry.code == code && entry.ContainsAccount(QString::number(account)) && parent) {
            CBlkData2* block =
                data.appendixTree.AddSubAppendix(*parent, entry.name, FindBlockKindByCode(entry.code), entry.code).GetBlock();
            data.appendixTree.RenumberAppendices();
            data.books.closing.SetModified();
            return block;
        }
    return nullptr;
}

} // namespace

// Each form is offered under the accounts it specifies, where the accountant looks for it.
TEST(EntryOnlyClosing, TheAppendixListOffersEachFormUnderItsAccounts)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const struct {
        const char* code;
        int account;
    } forms[] = {{"035B", 2081}, {"101", 2650}, {"103", 2710},  {"102", 2731},      {"039", 1510}, {"901", 1930},
                 {"902", 6110},  {"903", 2440}, {"L006", 1220}, {"022PLAN2", 1220}, {"050", 1910}, {"050", 1940}};
    const StandardAppendixList list = ReadStandardAppendixList(closing.books);
    for (const auto& [code, account] : forms) {
        const auto offered = std::ranges::find_if(list, [&](const CStandardListObject& entry) {
            return entry.code == QLatin1StringView(code) && entry.ContainsAccount(QString::number(account));
        });
        ASSERT_NE(offered, list.end()) << code;
        EXPECT_TRUE(FindBlockKind(FindBlockKindByCode(offered->code))) << code;
    }
}

// The example's equity of 2025, typed with last year's beside it: 1 000 shares of 100 kronor, a reserve fund of 20 000, the retained
// earnings 674 704,05 less a dividend of 50 000 (last year 512 000 less 30 000) and the result 464 618,53 (last year 192 704,05).
// By hand: restricted 120 000,00 both years, free 624 704,05 + 464 618,53 = 1 089 322,58 (last year 482 000 + 192 704,05 = 674 704,05),
// the whole 1 209 322,58 and 794 704,05. The sums and the typed figures stand after a reopen, on the printed page, and in the next
// year, which keeps every typed figure and moves the year's amounts into last year's column; the tax worksheet's January and the VAT
// worksheet's first period keep theirs.
TEST(EntryOnlyClosing, TheEquityAndTheWorksheetsKeepTheirFiguresThroughASaveAndTheNextYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2* equity = CreateFromStandardList(closing, u"035B", 2081);
    CBlkData2* tax = CreateFromStandardList(closing, u"103", 2710);
    CBlkData2* vat = CreateFromStandardList(closing, u"101", 2650);
    ASSERT_TRUE(equity && tax && vat);
    EnterCells(*equity, {{1000, "2081"},      {1010, "Aktiekapital"}, {1020, "1000"}, {1030, "100"},
                         {1040, "100000"},    {1050, "100000"},       {1220, "2086"}, {1230, "Reservfond"},
                         {1240, "20000"},     {1250, "20000"},        {1780, "2091"}, {1790, "Balanserad vinst"},
                         {1800, "674704,05"}, {1810, "512000"},       {1820, "2098"}, {1830, "Utdelning"},
                         {1840, "-50000"},    {1850, "-30000"},       {1880, "2099"}, {1890, "Årets resultat"},
                         {1900, "464618,53"}, {1910, "192704,05"}});
    EnterCells(*tax, {{1000, "33135"}, {1010, "33000"}, {1040, "2025-02-12"}, {1050, "Betalt 135 kr för lite"}});
    EnterCells(*vat, {{1050, "41516,25"}, {1570, "-12000,50"}, {2480, "2025-02-12"}, {2600, "4711"}});
    const std::initializer_list<CellId> sums = {1180, 1200, 1210, 1340, 1860, 1870, 1960, 1980, 1990, 2000, 2010, 2020, 2030};
    const QString summed = Kronor(u"1 000,00|100 000,00|100 000,00|20 000,00|624 704,05|482 000,00|464 618,53|120 000,00|120 000,00|"
                                  u"1 089 322,58|674 704,05|1 209 322,58|794 704,05"_s);
    // The next year's column of last year holds this year's figures, and this year's stand as they were typed.
    const QString carried = Kronor(u"1 000,00|100 000,00|100 000,00|20 000,00|624 704,05|624 704,05|464 618,53|120 000,00|120 000,00|"
                                   u"1 089 322,58|1 089 322,58|1 209 322,58|1 209 322,58"_s);
    const std::initializer_list<CellId> typed = {1000, 1040, 1840, 1890};
    const QString typedFigures = Kronor(u"2081|100 000,00|-50 000,00|"_s) + u"Årets resultat"_s;
    const auto expect = [&](const char* when, const QString& totals) {
        CBlkData2* form = closing.blocks.GetBlock(BlockKind::Blk035B);
        ASSERT_TRUE(form) << when;
        EXPECT_EQ(ShownCells(*form, sums), totals) << when;
        EXPECT_EQ(ShownCells(*form, typed), typedFigures) << when;
        ASSERT_TRUE(closing.blocks.GetBlock(BlockKind::Blk103) && closing.blocks.GetBlock(BlockKind::Blk101)) << when;
        EXPECT_EQ(ShownCells(*closing.blocks.GetBlock(BlockKind::Blk103), {1000, 1010, 1020, 1040, 1050}),
                  Kronor(u"33 135,00|33 000,00||2025-02-12|"_s) + u"Betalt 135 kr för lite"_s)
            << when;
        EXPECT_EQ(ShownCells(*closing.blocks.GetBlock(BlockKind::Blk101), {1050, 1570, 1700, 2480, 2600}),
                  Kronor(u"41 516,25|-12 000,50||2025-02-12|4711"_s))
            << when;
    };
    expect("2025", summed);

    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    expect("reopened", summed);
    QStringList printed;
    for (const QStringList& page : PrintedLines(*closing.blocks.GetBlock(BlockKind::Blk035B)))
        printed << page;
    for (const QString& line :
         {u"Summa bundet eget kapital | 120 000,00 | 120 000,00"_s, u"Summa fritt eget kapital | 1 089 322,58 | 674 704,05"_s,
          u"Summa eget kapital | 1 209 322,58 | 794 704,05"_s})
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.join(u'\n').toStdString();

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));
    expect("2026", carried);
    EXPECT_EQ(ShownCells(*closing.blocks.GetBlock(BlockKind::Blk035B), {1050, 1810, 1850, 1910}),
              Kronor(u"100 000,00|674 704,05|-50 000,00|464 618,53"_s));
}
