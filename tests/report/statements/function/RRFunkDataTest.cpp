/*
 * Checks the income statement by function: how costs booked by nature reach the functions, where
 * rounding differences go, what is printed and exported, and how the user's entries are saved and
 * read. The entries live in books.closing.functionRows, which CRRFunkData objects built on the
 * same Statements share, so an entry made through one shows in another after its Recalculate.
 * Tests therefore change the books or entries first and then recalculate, print, or build a new
 * object. RRFunkSlots resets, writes and reads those same entries.
 */
#include "report/statements/function/RRFunkData.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/model/fixtures/Section.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/fixtures/TestStatements.h"
#include "report/statements/function/RRFunkSlots.h"
#include "report/statements/print/StatementPrintFlags.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

namespace {

using enum FunctionRowType;
using namespace Qt::StringLiterals;
using testing::Contains;

// Index in the table of rows, which counts the blank row after gross profit; the entry of selling
// in functionRows has index 3.
constexpr int sellingIndex = 4;
constexpr int sellingId = 2'000'000'005;

class ByFunction : public testing::Test {
protected:
    QString Shown(FunctionRowType type) const { return statement.FindByType(type)->GetAmount(Year::Current).ToText(NumberMode::Trimmed); }
    // The version decides by which layout the bytes are read; false means that the section was
    // refused.
    bool ReadSlots(const Section& section, int version)
    {
        return section.ReadBy(version, [this](CPCacheFile& file) { return RRFunkSlots(books.closing).Read(file); });
    }

    TestBooks books;
    ClosingFunctionRows& entered = books.closing.functionRows;
    Statements statements{books};
    // Turns the signs of the books, where income is negative: here income shows as positive and
    // costs as negative. It is built before a test adds its accounts, so Recalculate must come
    // before amounts are read from it.
    CRRFunkData statement{statements, AmountSigns::Statement};
};

TEST_F(ByFunction, CostsByNatureWaitUntilTheyAreDistributed)
{
    books.AddAccount(3001, -5000);
    books.AddAccount(5910, 200);
    books.AddAccount(7450, 1000, 300);
    // Built after the accounts, so its first figures include them. 5910 belongs to selling by its
    // number, while 7450 is a cost by nature that waits for distribution.
    CRRFunkData dialog(statements);
    EXPECT_EQ(dialog.GetLeftToDistribute().current, 1000);

    // Distribution is the column the user fills in; Balance refuses a text.
    EXPECT_TRUE(dialog.SetCellText(sellingIndex, FunctionColumn::Distribution, "1000"));
    EXPECT_FALSE(dialog.SetCellText(sellingIndex, FunctionColumn::Balance, "1"));
    dialog.Recalculate(FunctionMode::Entry);
    EXPECT_EQ(dialog.GetLeftToDistribute().current, 0);
    // The entry was made for this year, so last year's 300 are still left.
    EXPECT_EQ(dialog.GetLeftToDistribute().previous, 300);
    // The 200 of account 5910 and the 1000 just distributed.
    EXPECT_EQ(dialog.GetCellText(sellingIndex, FunctionColumn::Distributed), "1\u00a0200,00");
    // In the signs of the books: -5000 + 200 + 1000 = -3800, a profit. The other object shows it
    // as 3800.
    EXPECT_EQ(dialog.GetAmountOfDefaultText("Årets resultat", Year::Current), -3800);

    statement.Recalculate(FunctionMode::Rounded);
    EXPECT_EQ(statement.GetAmountOfType(Selling, Year::Current), -1200);
    EXPECT_EQ(Shown(GrossProfit), "5000");
    EXPECT_EQ(Shown(NetProfit), "3800");
}

TEST_F(ByFunction, KeysReplaceThisYearsDistributions)
{
    books.AddAccount(5010, 400);
    books.AddAccount(7010, 1000);
    books.closing.distributionKeysUsed = 1;
    books.distributionKeys[1].goods = 70; // personnel
    books.distributionKeys[1].selling = 30;
    books.distributionKeys[2].administration = 100; // rent, which by its account is a cost of goods sold
    // This year's 55 must give way to the keys: selling becomes 30 % of 1000, which is 300 and not
    // 355. Last year's 55 stays.
    entered[3].Distribution = entered[3].DistributionPrev = 55;

    // Run twice, because a second run must replace the amounts of the first and not add to them.
    statement.Recalculate(FunctionMode::Exact);
    statement.Recalculate(FunctionMode::Exact);
    EXPECT_EQ((QStringList{Shown(CostOfGoodsSold), Shown(Selling), Shown(Administration)}), (QStringList{"-700", "-300", "-400"}));
    EXPECT_EQ(entered[3].DistributionPrev, 55);
    EXPECT_EQ(statement.GetLeftToDistribute().current, 0);
}

// As in the statement by nature, an account whose mapping splits by side stands each year on the row of that year's side.
TEST_F(ByFunction, AnAccountTakesItsRowByTheBaseAccountOfItsBalancesSide)
{
    CKonto& exchangeRates = books.AddAccount(3960, -400, 300); // a gain this year, a loss last year
    // BASKONTO places a debit balance and BASKONTOKR a credit balance, so the -400 goes to
    // operating income and last year's 300 to operating expenses.
    exchangeRates.BASKONTO = 7960;
    exchangeRates.BASKONTOKR = 3960;
    statement.Recalculate(FunctionMode::Rounded);
    EXPECT_EQ(statement.GetAmountOfType(OtherOperatingIncome, Year::Current), 400);
    EXPECT_TRUE(statement.GetAmountOfType(OtherOperatingIncome, Year::Previous).IsZero());
    EXPECT_TRUE(statement.GetAmountOfType(OtherOperatingExpenses, Year::Current).IsZero());
    EXPECT_EQ(statement.GetAmountOfType(OtherOperatingExpenses, Year::Previous), -300);
    EXPECT_EQ(Shown(NetProfit), "400");
}

TEST_F(ByFunction, TheNewerLayoutSplitsParticipations)
{
    EXPECT_EQ(statement.GetRowCount(), 26);
    EXPECT_EQ(statement.FindRowByAccount(8113)->Type, ParticipatingInterests);
    books.closing.functionTemplateIndex = 0;
    // The rows already exist, so the other template takes effect when they are created anew. It
    // has one row fewer, and 8113 falls among the associated companies.
    statement.CreateDefaultRows();
    EXPECT_EQ(statement.GetRowCount(), 25);
    EXPECT_EQ(statement.FindRowByAccount(8113)->Type, AssociatedCompanies);
}

TEST_F(ByFunction, PlacesTheRoundingDifference)
{
    // Each row of 0,40 rounds to 0, but together they make 1,20, which rounds to 1: one unit has
    // to be placed on some row.
    for (const int account : {3001, 3910, 8310})
        books.AddAccount(account, -0.40_kr);
    const struct {
        int rowId;
        QStringList sellingAndAdministration;
    } cases[] = {{sellingId, {"1", "0"}}, {410, {"0", "1"}}, {RoundingRows::none, {"0", "0"}}};
    for (const auto& [rowId, expected] : cases) {
        books.closing.roundingRows.incomeStatement = rowId;
        statement.Recalculate(FunctionMode::Rounded);
        EXPECT_EQ((QStringList{Shown(Selling), Shown(Administration)}), expected) << rowId;
        EXPECT_EQ(Shown(NetProfit), "1");
    }

    // -0,50 rounds to -1 and the total 0,70 to 1, so the row takes 2.
    books.AddAccount(5910, 0.50_kr);
    books.closing.roundingRows.incomeStatement = sellingId;
    statement.Recalculate(FunctionMode::Rounded);
    EXPECT_EQ(Shown(ProfitBeforeTax), "1");
    // Selling is the third row in the list to choose from.
    EXPECT_TRUE(ListRRFunkRoundingRows(statements, Year::Current)[2].isChosen);
}

// Four rows of 0,40 make 1,60, which rounds to 2, where each row rounds to 0: without a chosen row the first two take one each, and no
// row shows 2 for its 0,40.
TEST_F(ByFunction, SpreadsADifferenceOfSeveralUnitsOverTheRows)
{
    for (const int account : {3001, 3910, 8010, 8310})
        books.AddAccount(account, -0.40_kr);
    statement.Recalculate(FunctionMode::Rounded);
    EXPECT_EQ((QStringList{Shown(NetSales), Shown(OtherOperatingIncome)}), (QStringList{"1", "1"}));
    EXPECT_EQ(Shown(NetProfit), "2");
}

TEST_F(ByFunction, PrintsTheRowsThatHaveAmounts)
{
    books.AddAccount(3001, -1'234'500, -900'000);
    books.AddAccount(5910, 20'000.50_kr);
    books.AddAccount(8210, -3'000);
    books.AddAccount(8410, 1'000);
    // Slot 5 is research and development. The mark makes it print with dashes, whereas
    // administration, which has no amount either, is left out.
    entered[5].ShowZero = true;
    FixedNotes notes;
    notes.numbers[sellingId] = {1, 2};
    // Statements holds a pointer, so notes must live until the last print below.
    statements.notes = &notes;
    SavePagePictures(PrintedPages(statement), "by-function");
    const QStringList plain = PrintedLines(statement).at(0);
    // Trailing zero decimals are left out.
    EXPECT_THAT(plain, Contains("Försäljningskostnader | -20 000,5 | -"));
    EXPECT_THAT(plain, Contains("Forsknings- och utvecklingskostnader | - | -"));
    EXPECT_THAT(plain, Contains("Årets resultat | 1 216 499,5 | 900 000"));
    EXPECT_THAT(plain.filter("Administration"), testing::IsEmpty());

    books.closing.amountUnit = AmountUnit::Tkr;
    CRRFunkData english(statements);
    english.language = Language::English;
    // The annual report has a column for the notes, here 1,2, which the plain print above lacks.
    const QStringList report = PrintedLines(english, StatementPrint::AnnualReport | StatementPrint::English).at(0);
    EXPECT_THAT(report, Contains("Selling expenses | 1,2 | -20 | -"));
    EXPECT_THAT(report, Contains("Net profit for the year | 1 217 | 900"));
}

TEST_F(ByFunction, BreaksLongTextsInRtf)
{
    const TempFolder folder;
    // Gives an amount to the row with the long text. The line is broken after "fordringar", so
    // "och fordringar" is found in one piece and "fordringar som" is not.
    books.AddAccount(8210, -3'000);
    ASSERT_EQ(statement.ExportRtf(folder.Path(u"rr.rtf"), "Provbolaget AB", "559999-0016"), CPrintDataRTF::RtfResult::Written);
    const QByteArray rtf = folder.Read(u"rr.rtf");
    EXPECT_TRUE(rtf.contains("och fordringar"));
    EXPECT_FALSE(rtf.contains("fordringar som"));
}

TEST_F(ByFunction, WritesItsTemplateForOtherPrograms)
{
    const TempFolder folder;
    entered[3].Distribution = 1234.50_kr;
    books.closing.roundingRows.incomeStatement = sellingId;
    ASSERT_TRUE(WriteDefaultRRFunkTemplate(statements, folder.Path(u"rr.bin")));
    // Line ends become bars, so that a passage of several lines can be compared as one string.
    const QString text = QString::fromLatin1(folder.Read(u"rr.bin")).replace("\r\n", "|");
    EXPECT_TRUE(text.contains("|#SUMMA \"Bruttoresultat^^Gross profit\"|#NIVÅ  1|#SLUT||#TOMRAD |#NIVÅ  1|#SLUT||"
                              "#RUBRIK \"Försäljningskostnader^^Selling expenses\"|#NIVÅ  1|#INTERVALL  5700-6099|#TILLÄGG 0 1234.50|"
                              "#TILLÄGG -1 |#VISA0SALDO 0|#AVRUNDNINGDIFF 0|#ID 4|#SLUT||"))
        << text;
    // The mark for the rounding difference is written for the chosen row alone.
    EXPECT_EQ(text.count("AVRUNDNINGDIFF"), 1);
    EXPECT_TRUE(text.endsWith("||#FILSLUT|"));

    // Whichever step fails, the file written by the successful call must stay as it was; its
    // contents are compared after the loop.
    for (const FileStep failing : {FileStep::Write, FileStep::Close, FileStep::Rename}) {
        SetFileFaultHook([=](FileStep step, const QString&) { return step == failing; });
        EXPECT_FALSE(WriteDefaultRRFunkTemplate(statements, folder.Path(u"rr.bin")));
    }
    // Without this the fault at Rename would stay in force for the file work that follows.
    SetFileFaultHook({});
    EXPECT_TRUE(text.endsWith("||#FILSLUT|"));
    EXPECT_EQ(QString::fromLatin1(folder.Read(u"rr.bin")).replace("\r\n", "|"), text);

    // Latin-1 has no such letter, so the template cannot be written and the call must say so.
    entered[0].Text = "Ω";
    EXPECT_FALSE(WriteDefaultRRFunkTemplate(statements, folder.Path(u"rr.bin")));
}

TEST_F(ByFunction, SlotsSurviveSavingAndADamagedSectionChangesNothing)
{
    // The fields are this year's distribution, last year's, ShowZero and the text. The empty
    // amount is there to show that empty comes back as empty and not as zero.
    entered[23] = {12.50_kr, CNum2::Empty(), true, "Egen rad"};
    Section saved = Section::WrittenBy([this](CPCacheFile& file) { return RRFunkSlots(books.closing).Write(file); }).value();
    // Clears the slot first, so that values read can be told from values left over.
    RRFunkSlots(books.closing).Reset();
    // The bytes end three short, so the fault shows late in the reading. Slots read before it must
    // not be kept, which ShowZero, still false, proves.
    EXPECT_FALSE(ReadSlots({saved.bytes.chopped(3)}, 200));
    EXPECT_FALSE(entered[23].ShowZero);
    ASSERT_TRUE(ReadSlots(saved, 200));
    EXPECT_EQ(entered[23].Distribution, 12.50_kr);
    EXPECT_TRUE(entered[23].ShowZero && entered[23].DistributionPrev.IsEmpty() && entered[23].Text == "Egen rad");

    // Read as 191, a section has its count first, then two amounts and a flag for each slot, and
    // the texts after them. The slot's number serves as its amount, so slot 23 must end up with 23
    // although the section holds more slots than are kept.
    Section excess = Section().Ints({25});
    for (int slot = 0; slot < 25; ++slot)
        excess.Texts({QString::number(slot), ""}).Ints({0});
    ASSERT_TRUE(ReadSlots(excess.Texts(QStringList(25, "Rad")), 191));
    EXPECT_EQ(entered[23].Distribution, 23);
    // No slots follow this count, so the read must fail on it.
    EXPECT_FALSE(ReadSlots(Section().Ints({2'000'000'000}), 191));
}

TEST_F(ByFunction, ReadsTheSlotsOfOlderClosings)
{
    // Ten amounts and no row texts: the first lands in slot 1 and the last in slot 6.
    ASSERT_TRUE(ReadSlots(Section().Texts({"1,50", "2"}).Texts(QStringList(6, "")).Texts({"3", "4"}), 30));
    EXPECT_EQ(entered[1].Distribution, 1.50_kr);
    EXPECT_EQ(entered[6].DistributionPrev, 4);

    // Read as 120, a section has 22 slots, hence 44 amounts, and none for the result before tax.
    // Slot 19 is filled with that row's default and no distribution, and the last of the old texts
    // moves from 21 to 22.
    QStringList texts(22, "Egen");
    // A default text in capitals comes back in its present form, with the English text after ^^.
    texts[0] = "NETTOOMSÄTTNING";
    texts[14] = "Övriga ränteintäkter och liknande resultatposter^^Other interest income and similar profit items";
    books.closing.framework = RuleSet::K3;
    ASSERT_TRUE(ReadSlots(Section().Texts(QStringList(44, "1.00")).Texts(texts), 120));
    EXPECT_EQ(entered[0].Text, "Nettoomsättning^^Net sales");
    EXPECT_EQ(entered[14].Text, "Övriga ränteintäkter och liknande resultatposter^^Other interest income and similar profit items");
    EXPECT_TRUE(entered[19].Distribution.IsEmpty() && entered[19].Text.startsWith("Resultat före skatt"));
    EXPECT_EQ(entered[22].Text, "Egen");
    // The user's text Egen has no part after ^^ and so no translation.
    EXPECT_FALSE(statement.IsTranslatedAt(statement.GetRowCount() - 1));

    // A K3 closing was given the interest income without "Övriga"; the law's layout has it, and a text of the user's own stays.
    for (const QString& saved : {u"Ränteintäkter och liknande resultatposter^^Interest income and similar profit items"_s,
                                 u"Ränteintäkter från banken^^Bank interest"_s}) {
        // The defaults are set both before saving and before reading, so that the text checked
        // afterwards can only come from the section or its conversion.
        entered = DefaultFunctionRows();
        entered[14].Text = saved;
        const Section section = Section::WrittenBy([this](CPCacheFile& file) { return RRFunkSlots(books.closing).Write(file); }).value();
        entered = DefaultFunctionRows();
        ASSERT_TRUE(ReadSlots(section, 200));
        EXPECT_EQ(entered[14].Text,
                  saved.startsWith(u"Ränteintäkter och")
                      ? u"Övriga ränteintäkter och liknande resultatposter^^Other interest income and similar profit items"_s
                      : saved);
    }
}

// The law's layout by function is the same under K2 and K3, and a partnership and a sole trader, taxed through their owners, have
// no result before tax.
TEST_F(ByFunction, FollowsTheLawsLayoutForEveryRuleSetAndCompanyType)
{
    books.AddAccount(3001, -10'000);
    books.AddAccount(8310, -500);
    books.AddAccount(8810, 1'000);
    books.AddAccount(8910, 2'000);
    const struct {
        RuleSet rules;
        CompanyType company;
        bool beforeTax;
    } cases[] = {{RuleSet::K2, CompanyType::LimitedCompany, true}, {RuleSet::K3, CompanyType::LimitedCompany, true},
                 {RuleSet::K2, CompanyType::Partnership, false},   {RuleSet::K3, CompanyType::Partnership, false},
                 {RuleSet::K2, CompanyType::SoleTrader, false},    {RuleSet::K3, CompanyType::SoleTrader, false}};
    for (const auto& [rules, company, beforeTax] : cases) {
        SCOPED_TRACE(testing::Message() << int(rules) << " " << int(company));
        books.closing.framework = rules;
        books.company.KundTyp = company;
        // Comes after the rule set and company type, by which the default rows are chosen, and
        // before the statement is built from them.
        RRFunkSlots(books.closing).Reset();
        CRRFunkData printed(statements, AmountSigns::Statement);
        const QStringList lines = PrintedLines(printed).at(0);
        EXPECT_THAT(lines, Contains("Övriga ränteintäkter och liknande resultatposter | 500 | -"));
        // 10 000 + 500 - 1 000 = 9 500 before tax, and the tax of 2 000 leaves 7 500. Counting the
        // lines lets one check prove both that the row is there and that it is absent.
        EXPECT_EQ(lines.filter(QRegularExpression("^Resultat före skatt \\| 9 500 ")).size(), beforeTax ? 1 : 0) << lines.join(u'\n');
        EXPECT_THAT(lines, Contains("Årets resultat | 7 500 | -"));
    }
}

// The example company has personnel costs and depreciation (accounts 7000 to 7899) that nobody has distributed to functions yet.
class ExampleByFunction : public testing::Test {
protected:
    // Builds a new statement on each call, so that changes a test makes to the closing in between
    // take effect.
    QStringList Lines(int flags = 0)
    {
        CRRFunkData statement(statements, AmountSigns::Statement);
        return PrintedLines(statement, flags).at(0);
    }

    ExampleBooks books;
    Statements statements{books};
};

TEST_F(ExampleByFunction, CostsLeftToDistributeKeepTheYearsResult)
{
    QStringList lines = Lines();
    EXPECT_THAT(lines, Contains("Kvar att fördela på funktioner | -2 533 343 | -2 434 518"));
    EXPECT_THAT(lines, Contains("Rörelseresultat | 846 778,9 | 628 210,93"));
    EXPECT_THAT(lines, Contains("Årets resultat | 464 618,53 | 326 004,05"));

    books.closing.amountUnit = AmountUnit::Tkr;
    EXPECT_THAT(Lines(StatementPrint::AnnualReport), Contains("Årets resultat | 465 | 326"));
    CRRFunkData inReport(statements, AmountSigns::Statement);
    SavePagePictures(PrintedPages(inReport, StatementPrint::AnnualReport), "by-function-example");
    inReport.Recalculate(FunctionMode::Rounded);
    EXPECT_EQ(inReport.GetAmountOfType(NetProfit, Year::Current), 465);

    // Once all is distributed the row goes, and the result stays.
    books.closing.functionRows[4].Distribution = 2'533'343;
    books.closing.functionRows[4].DistributionPrev = 2'434'518;
    books.closing.amountUnit = AmountUnit::Kr;
    lines = Lines();
    EXPECT_TRUE(lines.filter("Kvar att fördela").isEmpty());
    EXPECT_THAT(lines, Contains("Administrationskostnader | -2 684 472,28 | -2 581 576,15"));
    EXPECT_THAT(lines, Contains("Årets resultat | 464 618,53 | 326 004,05"));
}

// Kronor and öre without the zero decimals, as 5 000 and 1 234,5; whole units in the report.
TEST_F(ExampleByFunction, PrintsAmountsWithoutTrailingZeroDecimals)
{
    // Group 2 is the decimals with their comma, empty for whole amounts. The bar after an amount
    // is only looked at, not consumed, because the next match starts with it. A lone dash does not
    // match.
    const QRegularExpression amount(R"(\| (-?[\d ]+(,\d+)?)(?= \||$))");
    for (const int flags : {0, int(StatementPrint::AnnualReport)}) {
        int amounts = 0, withOre = 0;
        for (const QString& line : Lines(flags))
            for (const QRegularExpressionMatch& match : amount.globalMatch(line)) {
                EXPECT_FALSE(match.captured(2).endsWith(u'0')) << line.toStdString();
                EXPECT_TRUE(flags == 0 || match.captured(2).isEmpty()) << line.toStdString();
                withOre += !match.captured(2).isEmpty();
                ++amounts;
            }
        // Guards against a pattern that finds nothing, with which the checks in the loop would
        // pass unnoticed.
        EXPECT_GT(amounts, 20) << flags;
        EXPECT_EQ(withOre > 0, flags == 0);
    }
    EXPECT_THAT(Lines(), Contains("Försäljningskostnader | -166 582,93 | -159 524,5"));
    EXPECT_THAT(Lines(StatementPrint::AnnualReport), Contains("Räntekostnader och liknande resultatposter | -22 437 | -28 513"));
}

// Kronor and öre of seven digits fit both columns with a clear gap, also in a larger body font: the amounts of the page then share
// a smaller size, and the texts keep theirs.
TEST_F(ExampleByFunction, KeepsTheYearColumnsApart)
{
    for (const int points : {10, 12, 14}) {
        // The function stays in statements after the round has ended, so it captures points by
        // value.
        statements.fonts = [points] {
            StatementFonts fonts;
            fonts.bodyPoints = points;
            return fonts;
        };
        CRRFunkData statement(statements, AmountSigns::Statement);
        const std::vector<RecordedPage> pages = PrintedPages(statement);
        SavePagePictures(pages, QStringLiteral("by-function-%1pt").arg(points));
        const TextShape current = FindText(pages.at(0), u"-3\u00a0587\u00a0722,34"_qs);
        const TextShape previous = FindText(pages.at(0), u"-3\u00a0365\u00a0350,05"_qs);
        // Equal heights show that both texts stand on the same line; otherwise the gap below would
        // mean nothing.
        EXPECT_EQ(current.topLeft.y(), previous.topLeft.y());
        // From the right edge of this year's amount to the left edge of last year's, measured in
        // the font the amount was printed with.
        const int gap = previous.topLeft.x() - (current.topLeft.x() + TextWidth(*current.font, current.text));
        EXPECT_GE(gap, 2 * TextWidth(*current.font, u"0")) << points;
        EXPECT_EQ(FindText(pages.at(0), u"Nettoomsättning"_qs).font->height, PointsToTwips(points));
        // A short amount would fit in the full size, but it must follow the long ones.
        EXPECT_EQ(FindText(pages.at(0), u"-22\u00a0437"_qs).font->height, current.font->height);
    }
}

} // namespace
