#include "exchange/exports/TaxProgramExport.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// The year-end appendix, with the two cells that the tax program takes.
class YearEnd : public CBlkData2 {
public:
    explicit YearEnd(const BlockSetup& setup) : CBlkData2(setup) { DeclareCells({cell::Amount(1350), cell::Amount(1460)}); }
    void Recalculate(CellId) override {}
};

// A form whose own routine gives its codes.
class OwnRoutine : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override
    {
        // One amount for each case. 7754 reaches the file as -500, 7661 loses its minus and
        // becomes 500, 7650 keeps its decimal as 12.5, and the empty 1.6b is dropped already when
        // amounts are collected. Four amounts here therefore give three items.
        return {{"7754", -500}, {"7661", -500}, {"1.6b", CNum2::Empty()}, {"7650", 12.50_kr}};
    }
};

// The company's tax calculation, with the cells whose codes changed with the tax periods.
class CompanyTax : public CBlkData2 {
public:
    explicit CompanyTax(const BlockSetup& setup) : CBlkData2(setup)
    {
        DeclareCells({cell::Amount(11182), cell::Amount(10203), cell::Amount(10211), cell::Amount(10212)});
    }
    // Nothing is computed, so the values a test sets in the cells are the ones the export reads.
    void Recalculate(CellId) override {}
};

class TaxExport : public testing::Test {
protected:
    TaxExport() : yearEnd(FindBlockKind(BlockKind::Blk021)->blockClass), routine(FindBlockKind(BlockKind::Blk072)->blockClass)
    {
        RegisterBlockClass<YearEnd>(BlockKind::Blk021);
        RegisterBlockClass<OwnRoutine>(BlockKind::Blk072);
        // The type matters to every section: a sole trader would get neither appendices nor field
        // codes in the file for other programs.
        data.books.company.KundTyp = CompanyType::LimitedCompany;
        // Only the field codes of the test.
        for (CKonto& account : data.books.accounts.All())
            account.SRU2 = account.SRU2KREDIT = 0;
        // No expected text has 6021, so this balance shows that the code stays out of the field
        // code section.
        SetAccount(1689, 6021, 100);  // a code of the VAT appendix
        SetAccount(2898, 7754, 500);  // always negated
        // This account and 2897 share 7368 and are summed before the sign is dropped: -250 + 50 =
        // -200, written once as 200.00.
        SetAccount(2899, 7368, -250); // made positive
        SetAccount(2897, 7368, 50);
    }
    ~TaxExport() override
    {
        SetBlockKind(BlockKind::Blk021, yearEnd);
        SetBlockKind(BlockKind::Blk072, routine);
    }

    // Adds the account if the chart lacks it and overwrites name, code and balance if it is there.
    // The fields are written directly through the reference, so the results must be invalidated
    // afterwards, or amounts worked out earlier could still be used.
    void SetAccount(int number, int fieldCode, int balance)
    {
        CKonto& account = data.books.accounts.FindOrAddAccount(number);
        account.KONTONAMN = "Konto";
        account.SRU2 = fieldCode;
        account.BOKSALDO = balance;
        data.books.accounts.InvalidateResults();
    }

    // From the first section on, with "|" for each line end.
    QString Sections()
    {
        const QString text = DecodeText(ReadTestFile(GetTaxExportFilePath(data))).replace("\r\n", "|");
        // Starts at #TAXAR if the file has it, otherwise at the previous year's #RAR, and drops
        // that line and the one after it. The lines above, which the tests do not compare, thus
        // need no expected text.
        return text.mid(text.indexOf("#TAXAR") >= 0 ? text.indexOf("#TAXAR") : text.indexOf("#RAR -1")).section(u'|', 2);
    }

    ExampleClosing data;
    BlockFactory yearEnd;
    BlockFactory routine;
};

TEST_F(TaxExport, AppendicesThenFieldCodesThenTheSieFile)
{
    CBlkData2& first = data.AddAppendix(BlockKind::Blk021, 2510, "Bokslut");
    // Typed as a user would, with a space between thousands and a decimal comma. The file gets
    // 1234.5 under code 71: no minus, a point, and no trailing zero. The blank cell 1460 gets no
    // line at all.
    first.SetCellText(1350, "-1 234,50");
    first.SetCellText(1460, "");
    // The quotation marks in the title must come out escaped by backslashes, and a title with a
    // space is itself put in quotation marks, while the single word Bokslut is not.
    data.AddAppendix(BlockKind::Blk072, 2510, "Egen \"rutin\"");
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
    // Amounts of appendices have trimmed decimals (-500), those of field codes always two here
    // (-500.00). The appendix numbers are asked of the blocks, so the test does not depend on how
    // they are numbered.
    EXPECT_EQ(Sections(), "#SEKTION BILAGA Bokslut " + first.GetAppendixNumberText() +
                              "|#SRUSALDO 0 71 1234.5|#SLUT SEKTION|"
                              "#SEKTION BILAGA \"Egen \\\"rutin\\\"\" " +
                              data.blocks.BlocksOfKind(BlockKind::Blk072).front()->GetAppendixNumberText() +
                              "|#SRUSALDO 0 7754 -500|#SRUSALDO 0 7661 500|#SRUSALDO 0 7650 12.5|#SLUT SEKTION|"
                              "#SEKTION SRUHBLK \"SRU/Hblk-kodade uppgifter\"|#SRUSALDO 0 7754 -500.00|#SRUSALDO 0 7368 200.00|"
                              "#SLUT SEKTION|#SEKTION RSCHEMA Räkenskapsschema|#SIEFIL \"Vallkor inför Tax 2026.se\"|#SLUT SEKTION|#SLUT|");
    EXPECT_TRUE(QFileInfo::exists(GetTaxExportSieFilePath(data)));
}

TEST_F(TaxExport, AnEconomicAssociationsAppendixIsNamedInItsOwnWords)
{
    // Only the company's type in words changes; KundTyp is still a limited company, so the
    // appendix is still sent. The word aktiebolag in the title is then replaced in the file.
    data.books.company.FtgTyp = "Ekonomisk förening";
    data.AddAppendix(BlockKind::Blk021, 2510, "Övriga skattemässiga justeringar aktiebolag (dekl)");
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
    EXPECT_TRUE(Sections().startsWith("#SEKTION BILAGA \"Övriga skattemässiga justeringar ekonomisk förening (dekl)\" "))
        << Sections().toStdString();
}

TEST_F(TaxExport, PairedFieldCodesReportEachSideOnItsOwnCode)
{
    // No account has 7653 alone: the pairs' amounts go out all the same, each under the code of its balance's side, and 7754,
    // which one account has alone, once for all its accounts.
    SetAccount(7532, 76537754, 1000);
    // The number holds two four-digit codes, 7653 and then 7754. The balance 1000 goes to 7653.
    // The balance -300 goes to 7754 and is added to the 500 of account 2898, giving 200, which the
    // rule for 7754 writes as -200.00. The zero balance of 8314 changes neither.
    SetAccount(7572, 76537754, -300);
    SetAccount(8314, 76537754, 0);
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
    // Pieces 0 to 4 are the five lines of the first section, from its heading to its #SLUT
    // SEKTION.
    EXPECT_EQ(Sections().section(u'|', 0, 4), "#SEKTION SRUHBLK \"SRU/Hblk-kodade uppgifter\"|#SRUSALDO 0 7754 -200.00|"
                                              "#SRUSALDO 0 7653 1000.00|#SRUSALDO 0 7368 200.00|#SLUT SEKTION");
}

TEST_F(TaxExport, SoleTraderGetsOnlyTheSieFileForOtherPrograms)
{
    data.books.company.KundTyp = CompanyType::SoleTrader;
    data.AddAppendix(BlockKind::Blk072, 2510);
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
    EXPECT_EQ(Sections(), "#SEKTION RSCHEMA Räkenskapsschema|#SIEFIL \"Vallkor inför Tax 2026.se\"|#SLUT SEKTION|#SLUT|");
    // The same data exported to the same path, so what Sections reads now is the second file; the
    // appendix left out above is there.
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::Balances));
    EXPECT_TRUE(Sections().startsWith("#SEKTION BILAGA")) << "the audit basis has everything";
}

// A sole trader takes up no standard income on tax allocation reserves: not even the audit basis sends the form.
TEST_F(TaxExport, SoleTraderSendsNoStandardIncome)
{
    const BlockFactory standardIncome = FindBlockKind(BlockKind::Blk110)->blockClass;
    RegisterBlockClass<OwnRoutine>(BlockKind::Blk110);
    data.books.company.KundTyp = CompanyType::SoleTrader;
    data.AddAppendix(BlockKind::Blk110, 2510);
    SetBlockKind(BlockKind::Blk110, standardIncome);
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::Balances));
    EXPECT_FALSE(Sections().contains("#SEKTION BILAGA")) << Sections().toStdString();
    // The same appendix is sent once the type changes, which proves that it was held back for the
    // sole trader and not for lack of amounts.
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::Balances));
    EXPECT_TRUE(Sections().startsWith("#SEKTION BILAGA")) << Sections().toStdString();
}

// A sole trader's depreciation plan of equipment documents no building: the tax program gets no empty appendix of it.
TEST_F(TaxExport, OnlyAPlanOfBuildingsHasASection)
{
    RegisterAssetsForms();
    data.books.company.KundTyp = CompanyType::SoleTrader;
    // Cell 1025 takes the account of the plan, 1220 for equipment and 1110 for buildings. The
    // titles are there only to tell the two appendices apart in the file.
    data.AddAppendix(BlockKind::Blk022DPlan, 1220, "Inventarier").SetCellText(1025, "1220");
    data.AddAppendix(BlockKind::Blk022DPlan, 1110, "Byggnader").SetCellText(1025, "1110");
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::Balances));
    const QString sections = Sections();
    EXPECT_FALSE(sections.contains("Inventarier")) << sections.toStdString();
    EXPECT_TRUE(sections.startsWith("#SEKTION BILAGA Byggnader ")) << sections.toStdString();
    // A zero is an amount and gets its line, unlike an empty value, which is left out.
    EXPECT_TRUE(sections.contains("#SRUSALDO 0 726 0|#SLUT SEKTION|")) << sections.toStdString();
}

// The inventory valuation of a partnership or a sole trader hands the tax program its total acquisition value, 1 000 000 with 30 000 of
// it added and 5 000 deducted, not the stock value after obsolescence; a limited company's sends nothing.
TEST_F(TaxExport, AnInventoryValuationSendsItsAcquisitionValueForAPartnershipOrASoleTrader)
{
    RegisterAssetsForms();
    CBlkData2& valuation = data.AddAppendix(BlockKind::Blk024, 1460, "Lagervärdering");
    // The first pair is spelled out to fix the element type for the braces after it. CellChanged
    // follows where SetCellText returns true, so the form can react to each value before amounts
    // are collected.
    for (const auto& [cell, text] : {std::pair{1210, "1000000"}, {1350, "990000"}, {1440, "30000"}, {1452, "30000"}, {1500, "5000"}})
        if (valuation.SetCellText(cell, text))
            valuation.CellChanged(cell);
    // Collects straight from the data, without a file. The result is empty when no item has code
    // 891, and a code sent twice would show as two numbers. The company type stays set after the
    // call.
    const auto sent = [this](CompanyType type) {
        data.books.company.KundTyp = type;
        QStringList found;
        for (const TaxExportItem& item : CollectTaxExportItems(data))
            if (item.fieldCode == "891")
                found << item.amount.ToText(NumberMode::Trimmed, u'.');
        return found.join(' ');
    };
    EXPECT_EQ(sent(CompanyType::LimitedCompany), "");
    EXPECT_EQ(sent(CompanyType::Partnership), "1025000");
    EXPECT_EQ(sent(CompanyType::SoleTrader), "1025000");
}

TEST_F(TaxExport, AmountTextsFollowTheSignRules)
{
    CNum2 invalid;
    invalid.SetInvalid();
    // Appendix codes are texts, as a code may be 1.6b. 7754 and 48 keep their minus, 7661 loses
    // it, 0.10 is trimmed to 0.1, and an invalid number becomes # instead of a figure.
    for (const auto& [code, amount, text] : {std::tuple{"7754", CNum2(-500), "-500"},
                                             {"48", CNum2(-3), "-3"},
                                             {"7661", CNum2(-500), "500"},
                                             {"7661", 0.10_kr, "0.1"},
                                             {"7661", invalid, "#"}})
        EXPECT_EQ(AppendixAmountText(QString::fromLatin1(code), amount), text) << code;
    // Field codes are numbers and their amounts have two decimals. For 7754 a balance of 500 turns
    // into -500.00, 7652 keeps its minus, and 7368 drops it. An empty amount gives an empty text,
    // an invalid one #.
    for (const auto& [code, amount, text] : {std::tuple{7754, CNum2(500), "-500.00"},
                                             {7652, CNum2(-2), "-2.00"},
                                             {7368, CNum2(-2), "2.00"},
                                             {7368, CNum2::Empty(), ""},
                                             {7368, invalid, "#"}})
        EXPECT_EQ(FieldCodeAmountText(code, amount), text) << code;
}

TEST_F(TaxExport, CompanyTaxCodesFollowTheTaxPeriod)
{
    const BlockFactory earlier = FindBlockKind(BlockKind::Blk064)->blockClass;
    RegisterBlockClass<CompanyTax>(BlockKind::Blk064);
    CBlkData2& tax = data.AddAppendix(BlockKind::Blk064, 2510);
    // The block keeps the class it was created with, so the registry can be restored at once,
    // before anything is checked that might end the test early.
    SetBlockKind(BlockKind::Blk064, earlier);
    tax.SetCellText(11182, "1");
    tax.SetCellText(10203, "2");
    tax.SetCellText(10211, "4");
    tax.SetCellText(10212, "3");
    // Sets the financial year and lists every collected item as code=amount in the order of
    // collection, so a missing, extra or moved code shows as well as a wrong amount.
    const auto codes = [this](QStringView start, QStringView end) {
        data.books.closing.ThisYear().start = CPDate(start);
        data.books.closing.ThisYear().end = CPDate(end);
        QStringList found;
        for (const TaxExportItem& item : CollectTaxExportItems(data))
            found << item.fieldCode + "=" + item.amount.ToText(NumberMode::Trimmed, u'.');
        return found.join(' ');
    };
    EXPECT_EQ(codes(u"2017-09-01", u"2018-08-31"), "7667=1 7665=2");
    // The year lies one month later than the one above, and that alone moves 7665 from 2 to 3.
    EXPECT_EQ(codes(u"2017-10-01", u"2018-09-30"), "7667=1 7665=3");
    // From 2019:4 both rows printed as 4.6 e go out as one 7665, and the addition on the reversed reserve alone as 7673 (4.6 d).
    EXPECT_EQ(codes(u"2018-10-01", u"2019-09-30"), "7665=3 7673=4");
}

TEST_F(TaxExport, CollectingWritesNothing)
{
    data.AddAppendix(BlockKind::Blk072, 2510, "Egen");
    const std::vector<TaxExportItem> items = CollectTaxExportItems(data);
    // Only the amounts of appendices are collected; the field codes of the fixture's accounts are
    // not among them. The size is asserted because the lines below index into the list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].fieldCode, "7661");
    EXPECT_EQ(items[1].amount, CNum2(-500)) << "before the sign rule";
    EXPECT_FALSE(QFileInfo::exists(GetTaxExportFilePath(data)));
}

TEST_F(TaxExport, CompleteSchemaHasEveryAccountWithItsBalances)
{
    // Gives one account a previous-year balance that cannot be written as a number.
    data.books.accounts.FindOrAddAccount(2898).FGSALDO.SetInvalid();
    const QString path = GetTaxExportFilePath(data);
    ASSERT_TRUE(WriteCompleteSchemaFile(data, path));
    const QStringList lines = DecodeText(ReadTestFile(path)).split("\r\n", Qt::SkipEmptyParts);
    // Two lines more than there are accounts, the section's start and end. Empty parts are skipped
    // when splitting, or the last line end would add one.
    ASSERT_EQ(lines.size(), data.books.accounts.All().size() + 2);
    EXPECT_EQ(lines.front(), "#SEKTION RSCHEMAKOMPL Räkenskapsschema/komplett");
    // Balances are written as booked here: 7754 has 500.00, without the minus it gets in the field
    // code section. 7369 comes from a field that the fixture does not clear.
    EXPECT_TRUE(lines.contains("#KONTO 2898 Konto 7369 7754 500.00 #")) << "an invalid balance is #";
    EXPECT_TRUE(lines.contains("#KONTO 2897 Konto 0 7368 50.00 0")) << "a missing field code and an empty balance are 0";
    EXPECT_EQ(lines.back(), "#SLUT SEKTION");
}

TEST_F(TaxExport, FileThatCannotBeWrittenIsAFailure)
{
    // The tax file, and the SIE file beside it; the folder is the program's own, so the user learns what the disk said.
    for (const QString& failing : {GetTaxExportFilePath(data), GetTaxExportSieFilePath(data)}) {
        // Fails the write of this one file and lets others through. The path is captured by value,
        // as the hook is kept after the call that sets it.
        SetFileFaultHook([failing](FileStep step, const QString& target) { return step == FileStep::Write && target == failing; });
        EXPECT_FALSE(ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::Balances)) << failing;
        // The hook applies until it is replaced, so it is cleared before the next round sets its
        // own.
        SetFileFaultHook({});
        EXPECT_EQ(User().LastText(), "Kan ej spara '" + failing + "'.\n\nDet finns inte tillräckligt med utrymme på disken.");
        // Holds in the second round too: when only the SIE file fails, no tax file is left without
        // it.
        EXPECT_FALSE(QFileInfo::exists(GetTaxExportFilePath(data)));
    }
}

} // namespace
