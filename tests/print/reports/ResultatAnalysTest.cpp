/*
 * Builds small sets of books in memory, runs the result analysis over them and compares its
 * numbered lines and its printed rows with expected figures. Balances are booked as in a ledger,
 * revenue negative and costs positive, and the analysis turns the sign. Each test sets up the
 * books and their unit before it constructs the analysis, and direct writes to an account are
 * followed by InvalidateResults. The report font and the margins are shared by the whole program,
 * so the test that changes them also puts them back.
 */
#include "print/reports/ResultatAnalys.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/fixtures/TestStatements.h"

#include <QScopedValueRollback>
#include <gmock/gmock.h>

#include <map>

using testing::Contains;
using namespace Qt::StringLiterals;

namespace {

class Analysed : public TestBooks {
public:
    // Amounts are whole kronor. The reference returned lets a caller overwrite a balance, but
    // InvalidateResults has run by then and must be called again after such a write.
    CKonto& Add(int number, int base, int current, int previous = 0)
    {
        // A previous of 0 gives an empty balance for last year, not a zero one.
        CKonto& account = AddAccount(number, CNum2(current), previous ? CNum2(previous) : CNum2::Empty());
        account.BASKONTO = base;
        accounts.InvalidateResults();
        return account;
    }
};

} // namespace

// The base account decides the line, not the account's own number. 3990 with base 2440 and 1930
// with base 0 add nothing, so value added is 1000 - 300 = 700; had 3990 counted as revenue, it
// would have been 1200.
TEST(ResultatAnalys, CountsAnAccountWhereItsBaseAccountLies)
{
    Analysed books;
    books.Add(3051, 3050, -1000);    // revenue: positive in the analysis
    books.Add(3990, 2440, -500);     // a base account outside every line
    books.Add(4010, 4010, 300, 200); // material costs
    books.Add(1930, 0, -5000);
    const CResultatAnalys analysis(books, false);
    EXPECT_EQ(analysis.GetLine(0).values[0], CNum0(1000));
    EXPECT_EQ(analysis.GetLine(1).values[0], CNum0(0));
    EXPECT_EQ(analysis.GetLine(4).values[0], CNum0(-300));
    EXPECT_EQ(analysis.GetLine(8).values[0], CNum0(700)) << "value added: revenue less the cost of goods";
    EXPECT_EQ(analysis.GetLine(47).values[0], CNum0(700));
    // The change is measured against the size of last year's figure: (-300 + 200) / 200 = -50 %,
    // so a growing cost shows as a minus.
    EXPECT_EQ(analysis.GetLine(7).changeText, "-50,0") << "from -200 to -300";
}

TEST(ResultatAnalys, RoundsEachLineToTheUnitBeforeSumming)
{
    Analysed books;
    books.closing.amountUnit = AmountUnit::Tkr;
    books.Add(3000, 3000, -1499);
    books.Add(3500, 3500, -1500);
    const CResultatAnalys analysis(books, false);
    const ReportUnit unit(books.closing);
    // 1499 rounds down to 1 thousand and 1500 up to 2. A half goes away from zero on the negative
    // side as well, so -1500 gives -2.
    EXPECT_EQ(AmountInUnitText(analysis.GetLine(0).values[0], unit), "1");
    EXPECT_EQ(AmountInUnitText(analysis.GetLine(1).values[0], unit), "2");
    EXPECT_EQ(AmountInUnitText(CNum0(-1500), unit), "-2");
    // Line values stay in kronor even when the unit is thousands. The sum is exactly 3000, from
    // the rounded lines, and not the 2999 that was booked.
    EXPECT_EQ(analysis.GetLine(3).values[0], CNum0(3000)) << "1 000 + 2 000 kronor";
}

// As the income statement rounds each post as a whole: 100,40 and 200,40 kronor of sales are 301, not 300.
TEST(ResultatAnalys, RoundsTheAmountsOfALineTogether)
{
    Analysed books;
    books.Add(3001, 3000, 0).BOKSALDO = CNum2::FromText(u"-100,40");
    books.Add(3002, 3000, 0).BOKSALDO = CNum2::FromText(u"-200,40");
    // Needed again, as the balances with öre were written after Add had invalidated the results.
    books.accounts.InvalidateResults();
    const CResultatAnalys analysis(books, false);
    EXPECT_EQ(analysis.GetLine(0).values[0], CNum0(301));
    EXPECT_EQ(analysis.GetLine(3).values[0], CNum0(301));
}

// An asterisk stands where a percentage would mislead: no base to compare with, or opposite signs.
// Two zeros give an empty text.
TEST(ResultatAnalys, ShowsChangesAndSharesOnlyWhereTheSignsAllowThem)
{
    const struct {
        int current, previous;
        // From -100 to -50 is +50,0, as the difference of 50 is divided by the size of the base,
        // 100: a smaller loss counts as an improvement.
        QString change;
    } changes[] = {{0, 0, ""}, {100, 0, "*"}, {50, 100, "-50,0"}, {-100, 100, "*"}, {300, 100, "200,0"}, {-50, -100, "50,0"}};
    for (const auto& [current, previous, change] : changes)
        EXPECT_EQ(ChangePercentText(CNum0(current), CNum0(previous)), change) << current << " " << previous;
    EXPECT_EQ(PercentText(CNum0(-20), CNum0(100)), "*");
    EXPECT_EQ(PercentText(CNum0(0), CNum0(0)), "");
    EXPECT_EQ(PercentText(CNum0(5), CNum0(0)), "*");
    EXPECT_EQ(PercentText(CNum0(25), CNum0(200)), "12,50");
    // 200 of 1 would be 20 000 %, which is replaced by a mark instead of printed.
    EXPECT_EQ(PercentText(CNum0(200), CNum0(1)), ">>");
    EXPECT_EQ(AppendPercentSign("-50,0"), "-50,0 %");
    EXPECT_EQ(AppendPercentSign("*"), "*");
}

TEST(ResultatAnalys, PrintsTheSumLinesAlwaysAndTheBudgetOnlyWhenAsked)
{
    Analysed books;
    books.Add(3000, 3000, -1000, -800);
    CResultatAnalys analysis(books, false);
    const PageLines pages = PrintedLines(analysis);
    ASSERT_EQ(pages.size(), 1u);
    // Contains compares whole rows, so this also proves that no budget column follows when it
    // wasn't asked for.
    EXPECT_THAT(pages[0], Contains("Belopp i kr | Utfall 2025 | Förändring % | Utfall 2024"));
    EXPECT_THAT(pages[0], Contains("Intäkter utfört arbete | 1 000 | 800"));
    // (1000 - 800) / 800 = 25 %. The detail row above carries no change, only the sum row does.
    EXPECT_THAT(pages[0], Contains("Summa intäkter | 1 000 | 25,0 % | 800"));
    EXPECT_THAT(pages[0], Contains("Förädlingsvärde (%) | 100,00 % | 100,00 %"));
    EXPECT_THAT(pages[0], Contains("Summa lokalkostnader | 0 | 0"));
    EXPECT_TRUE(pages[0].filter("Materialkostnader").isEmpty()) << "a detail line without amounts is left out";
    CResultatAnalys withBudget(books, true);
    EXPECT_THAT(PrintedLines(withBudget)[0], Contains("Belopp i kr | Utfall 2025 | Förändring % | Utfall 2024 | Budget 2025"));
}

// Two printouts of one closing agree to the krona: the analysis takes the income statement's posts as printed, with the rounding
// difference that the statement put on one of them, in both years and in any unit.
TEST(ResultatAnalys, ShowsTheIncomeStatementsPrintedAmounts)
{
    for (const AmountUnit amountUnit : {AmountUnit::Kr, AmountUnit::Tkr}) {
        ExampleBooks books;
        books.closing.amountUnit = amountUnit;
        Statements statements(books);
        LoadStandardStatements(statements);
        // A second tree, calculated in the report unit, serves as the printed income statement
        // that the analysis is held against.
        StatementTree income(statements, StatementKind::IncomeStatement);
        income.CopyFrom(statements.incomeStatement);
        ASSERT_TRUE(income.CalculateAmounts(AmountMode::ReportUnit));
        const CResultatAnalys analysis(books, false, &statements);
        const ReportUnit unit(books.closing);
        const auto printed = [&](QStringView row, Year year) {
            return income.FindRowByText(row)->amount[year].ToText(NumberMode::GroupedTrimmed);
        };
        for (const Year year : bothYears) {
            // Column 0 of a line holds the current year, column 1 the previous one.
            const size_t column = year == Year::Current ? 0 : 1;
            EXPECT_EQ(AmountInUnitText(analysis.GetLine(3).values[column], unit), printed(u"Nettoomsättning", year));
            EXPECT_EQ(AmountInUnitText(analysis.GetLine(47).values[column], unit), printed(u"Resultat efter finansiella poster", year));
        }
        if (amountUnit == AmountUnit::Kr) {
            EXPECT_EQ(analysis.GetLine(3).values[0], CNum0(7'285'557)) << "7 285 556,45 took the year's difference";
            EXPECT_EQ(analysis.GetLine(3).values[1], CNum0(6'734'662));
            // Without the statements each line is rounded by itself.
            EXPECT_EQ(CResultatAnalys(books, false).GetLine(3).values[0], CNum0(7'285'556));
        }
    }
}

// A large company's goods cost hundreds of billions: each figure stands clear of the next and of its whole label, within the page and
// in no less than 7 points, in the shipped report font and in larger ones between the program's wide margins.
TEST(ResultatAnalys, KeepsALargeCompanysFiguresApart)
{
    Analysed books;
    books.Add(3000, 3000, -1000, -800);
    // Booked directly, as this amount has öre and exceeds the int that Add takes; the base account
    // and the invalidation must then be set by hand.
    CKonto& goods = books.AddAccount(4010, CNum2::FromText(u"202 940 235 117,60"), CNum2::FromText(u"195 795 059 740,40"));
    goods.BASKONTO = 4010;
    CKonto& rent = books.AddAccount(5220, CNum2::FromText(u"565 246 911"), CNum2::FromText(u"627 805 299"));
    rent.BASKONTO = 5220;
    books.accounts.InvalidateResults();
    const ReportFont shippedFont = GetReportFont();
    // QMargins takes left, top, right, bottom, so the right margin is the 20 mm used for
    // pageRight. The rollback restores the old margins however the test ends.
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const int pageRight = a4Size.width() - MmToTwips(20);
    constexpr int clear = 60; // twips, three points
    for (const bool budget : {false, true})
        for (const int points : {shippedFont.points, 12, 14}) {
            SCOPED_TRACE(std::to_string(points) + " points" + (budget ? ", with the budget" : ""));
            SetReportFont({shippedFont.face, points});
            CResultatAnalys analysis(books, budget);
            const std::vector<RecordedPage> pages = PrintedPages(analysis);
            // Restored before the assertion below, which leaves the test when it fails and would
            // otherwise pass the larger font on to later tests.
            SetReportFont(shippedFont);
            ASSERT_FALSE(pages.empty());
            SavePagePictures({pages.front()}, u"result-analysis-large-%1%2"_s.arg(points).arg(budget ? u"-budget"_s : QString()));
            // Groups the page's texts into rows by their exact top edge. The pointers refer to
            // shapes in pages, which must outlive the map.
            std::map<int, std::vector<const TextShape*>> lines;
            for (const PageShape& shape : pages.front().shapes)
                if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
                    lines[text->topLeft.y()].push_back(text);
            int checked = 0;
            for (auto& [height, line] : lines) {
                // Sorted by left edge, so that the next element is the neighbour to the right
                // whatever order the texts were drawn in.
                std::ranges::sort(line, {}, [](const TextShape* text) { return text->topLeft.x(); });
                QStringList texts;
                for (const TextShape* text : line) {
                    texts << text->text;
                    EXPECT_FALSE(text->text.endsWith(u"...")) << text->text.toStdString() << " is cut";
                    EXPECT_GE(text->font->height, PointsToTwips(7)) << text->text.toStdString();
                }
                // Only rows with digits of last year's goods or rent are measured for spacing; the
                // checks for cut text and font size above cover every row.
                if (!texts.join(u' ').contains(u"195") && !texts.join(u' ').contains(u"627"))
                    continue;
                for (size_t at = 0; at < line.size(); ++at) {
                    const int end = line[at]->topLeft.x() + TextWidth(*line[at]->font, line[at]->text);
                    // Each text must end at least 60 twips before the next begins: one ending at
                    // 5000 needs its neighbour at 5060 or later. The last may reach the right
                    // margin itself.
                    EXPECT_LE(end + (at + 1 < line.size() ? clear : 0), at + 1 < line.size() ? line[at + 1]->topLeft.x() : pageRight)
                        << texts.join(u" | ").toStdString();
                }
                ++checked;
            }
            // Without a minimum, the spacing checks would pass unnoticed if no row matched the
            // digits.
            EXPECT_GE(checked, 4);
        }
}
