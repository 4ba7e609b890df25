#include "report/statements/print/StatementPrinter.h"

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Settings.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "report/statements/fixtures/TestStatements.h"
#include "report/statements/print/TemplatePrinter.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <gmock/gmock.h>

using namespace StatementPrint;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

class StatementPrinting : public testing::Test {
protected:
    StatementPrinting() { LoadStandardStatements(statements); }

    // With a name, the pages are also saved as pictures.
    QStringList Lines(StatementTree& tree, int flags, const QString& pictureName = {})
    {
        StatementPrinter printer(tree);
        if (flags & English)
            printer.printTitle = tree.IsBalanceSheet() ? "Balance Sheet" : "Income Statement";
        else
            printer.printTitle = tree.IsBalanceSheet() ? "Balansräkning" : "Resultaträkning";
        const std::vector<RecordedPage> pages = PrintedPages(printer, flags);
        if (!pictureName.isEmpty())
            SavePagePictures(pages, pictureName);
        QStringList lines;
        for (const RecordedPage& page : pages)
            lines += TextLines(page);
        return lines;
    }

    // The sum of this year's amounts on the lines between two that begin with these texts, leaving out sums.
    static int AddRows(const QStringList& lines, const QString& from, const QString& to)
    {
        const auto begins = [](const QString& text) { return [&text](const QString& line) { return line.startsWith(text); }; };
        int sum = 0;
        const auto first = std::ranges::find_if(lines, begins(from));
        for (const QString& line : std::ranges::subrange(first, std::find_if(first, lines.end(), begins(to)))) {
            const bool isSum = line.startsWith("Summa") || line.startsWith("Rörelseresultat") || line.startsWith("Resultat efter") ||
                               line.startsWith("Resultat före");
            if (!isSum && line.count(u'|') >= 2)
                sum += line.section(u'|', -2, -2).remove(u' ').toInt();
        }
        return sum;
    }

    ExampleBooks books;
    Statements statements{books};
    StatementTree& balanceSheet = statements.balanceSheet;
    StatementTree& incomeStatement = statements.incomeStatement;
};

} // namespace

TEST_F(StatementPrinting, PrintedRowsAddUpInEveryFormAndUnit)
{
    const struct {
        AmountUnit unit;
        int assets, result;
        QString assetsText, resultText;
    } units[] = {{AmountUnit::Kr, 3136370, 464619, "3 136 370 | 2 687 122", "464 619 | 326 004"},
                 {AmountUnit::Tkr, 3136, 465, "3 136 | 2 687", "465 | 326"}};
    for (const auto& [rules, digital] : {std::pair(RuleSet::K2, false), {RuleSet::K2, true}, {RuleSet::K3, false}, {RuleSet::K3, true}}) {
        books.closing.framework = rules;
        books.closing.digitalSubmission = digital;
        LoadStandardStatements(statements);
        for (const auto& expected : units) {
            books.closing.amountUnit = expected.unit;
            const QString name = QString("k%1%2-%3").arg(int(rules)).arg(digital ? "d" : "").arg(UnitDivisor(expected.unit));
            SCOPED_TRACE(name.toStdString());
            for (const int form : {AnnualReport, GroupedBalanceSheet}) {
                const QStringList lines = Lines(balanceSheet, form, name + "-br" + QString::number(form));
                EXPECT_EQ(lines.filter("| " + expected.assetsText).filter("SUMMA", Qt::CaseInsensitive).size(), 2);
                EXPECT_THAT(lines, Contains("Årets resultat | " + expected.resultText));
                EXPECT_EQ(lines.filter("Sida: ").size(), 2);
                EXPECT_EQ(AddRows(lines, "TILLGÅNGAR", "SUMMA TILLGÅNGAR"), expected.assets);
                EXPECT_EQ(AddRows(lines, "EGET KAPITAL OCH", "SUMMA EGET KAPITAL OCH"), expected.assets);
            }
            for (const int form : {AnnualReport, AbbreviatedIncomeStatement}) {
                const QStringList lines = Lines(incomeStatement, form, name + "-rr" + QString::number(form));
                EXPECT_THAT(lines, Contains("Årets resultat | " + expected.resultText));
                EXPECT_EQ(AddRows(lines, "Resultaträkning", "Årets resultat"), expected.result);
            }
        }
    }
}

TEST_F(StatementPrinting, AbbreviatedFormsPrintOneRowForEachGroupWithItsNotes)
{
    FixedNotes notes;
    notes.numbers = {{statements.FindRowByText(u"Nettoomsättning")->id, {2}}, {statements.FindRowForAccount(5010)->id, {5, 7}}};
    statements.notes = &notes;

    // 7 285 556,45 lost the most to its rounding, so it takes the year's rounding difference of 1 kr.
    EXPECT_THAT(Lines(incomeStatement, AnnualReport), Contains("Nettoomsättning | 2 | 7 285 557 | 6 734 662"));
    const QStringList abbreviated = Lines(incomeStatement, AbbreviatedIncomeStatement);
    EXPECT_EQ(abbreviated.filter("Bruttoresultat | 2, 5,7 | ").size(), 1);
    EXPECT_TRUE(abbreviated.filter(QRegularExpression("Nettoomsättning|[Rr]örelsekostnader$|Summa rörelse")).isEmpty());

    books.AddAccount(2210, -300_kr);
    books.AddAccount(2220, -40_kr);
    statements.FollowChart();
    const QString grouped = Lines(balanceSheet, GroupedBalanceSheet).join(u'\n');
    EXPECT_THAT(grouped.toStdString(),
                HasSubstr("Obeskattade reserver | 790 000 | 550 000\nAvsättningar | 40 | -\nAvsättningar för pensioner"));
    EXPECT_THAT(grouped.toStdString(), Not(HasSubstr("Kundfordringar")));
    EXPECT_THAT(grouped.toStdString(), Not(HasSubstr("Summa varulager")));
}

TEST_F(StatementPrinting, TheYearsResultKeepsItsAmountWhenItIsMarkedForTheRoundingDifference)
{
    // The year's difference of 1 kr would otherwise make the result 464 620 or 464 618, where the balance sheet prints 464 619; a
    // closing or an imported template may hold that mark, so the difference goes to the post that lost the most to its rounding.
    const StatementRow* result = incomeStatement.FindRowByText(u"Årets resultat");
    ASSERT_NE(result, nullptr);
    books.closing.roundingRows.incomeStatement = result->id;
    statements.ApplyRoundingRowIds();
    for (const int form : {AnnualReport, AbbreviatedIncomeStatement}) {
        const QStringList lines = Lines(incomeStatement, form);
        EXPECT_THAT(lines, Contains("Årets resultat | 464 619 | 326 004")) << form;
        EXPECT_EQ(AddRows(lines, "Resultaträkning", "Årets resultat"), 464619) << form;
    }
    EXPECT_EQ(Lines(incomeStatement, AnnualReport).filter("Nettoomsättning | 7 285 557 |").size(), 1);
}

TEST_F(StatementPrinting, PlainFormListsAccountsUnderBothYearsDates)
{
    CKonto& overdraft = books.AddAccount(1940, -25_kr, 10_kr);
    overdraft.KONTONAMN = "Övrigt konto";
    overdraft.BASKONTOKR = 2480;
    books.AddAccount(3990, -100_kr);
    books.accounts.InvalidateResults();

    const QStringList balance = Lines(balanceSheet, Plain, "plain-br");
    EXPECT_THAT(balance, testing::IsSupersetOf<QString>({"Balansrapport", "Belopp i kr | 2025-12-31 | 2024-12-31",
                                                         "1940 Övrigt konto | Kreditsaldo | 10,00",
                                                         "1940 Övrigt konto | 25,00 | Debetsaldo", "Obokat resultat 100,00 kr"}));
    const QStringList income = Lines(incomeStatement, Plain, "plain-rr");
    EXPECT_THAT(income, Contains("Summa Nettoomsättning | 7 285 556,45 | 6 734 661,63"));
    EXPECT_EQ(income.filter(QRegularExpression("^8999 .* \\| 464 618,53 \\| 326 004,05$")).size(), 1);
}

// The income report of a K2 closing adds "Summa " to the heading of the depreciation, which the shipped templates break after
// "immateriella": at the program's own margins the sum's first line no longer fits, and its text wraps at a word into the second
// line, where a cut would read "immat..." above "anläggningstillgångar".
TEST_F(StatementPrinting, SumOfAHeadingThatTheTemplateBreaksWrapsWhole)
{
    PrintDefaults& defaults = GetPrintDefaults();
    const QMargins saved = defaults.portraitMarginsMm;
    defaults.portraitMarginsMm = {43, 40, 20, 12};
    const auto restore = qScopeGuard([&] { defaults.portraitMarginsMm = saved; });
    books.closing.framework = RuleSet::K2;
    for (const bool digital : {true, false}) {
        books.closing.digitalSubmission = digital;
        LoadStandardStatements(statements);
        const QString income = Lines(incomeStatement, Plain).join(u'\n');
        EXPECT_THAT(income.toStdString(), HasSubstr("Av- och nedskrivningar av materiella och immateriella \nanläggningstillgångar\n"));
        EXPECT_THAT(income.toStdString(), HasSubstr("\nSumma Av- och nedskrivningar av materiella och\n"
                                                    "immateriella anläggningstillgångar | -125 000,00 | -115 000,00\n"))
            << digital;
    }
}

// A row text that the template breaks into lines is meant to wrap, so a line too wide for the text column goes on after its last
// word that fits, also the last line; a text of one line is cut once, with "...". Here a section heading of the annual report's
// balance sheet, larger and bold.
TEST_F(StatementPrinting, LongRowTextWrapsWhereTheTemplateBreaksItAndIsCutOnceWhereNot)
{
    const QString wide = "Fordringar hos koncernföretag, intresseföretag och gemensamt styrda företag";
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {wide, {"Fordringar hos koncernföretag, intresseföretag och ge..."}},
        {"Summa " + wide + " \\nsamt övriga",
         {"Summa Fordringar hos koncernföretag, intresseföretag", "och gemensamt styrda företag samt övriga"}},
        {"Kort \\n" + wide, {"Kort", "Fordringar hos koncernföretag, intresseföretag och", "gemensamt styrda företag"}},
        {"Fordringar hos koncernföretag \\noch intresseföretag", {"Fordringar hos koncernföretag", "och intresseföretag"}},
    };
    for (const auto& [text, expected] : cases) {
        LoadOutline(balanceSheet, {"0 R Tillgångar", "1 R " + text + "|INTERVALL 1930", "1 R Bank|INTERVALL 1940"});
        const QStringList printed = Lines(balanceSheet, AnnualReport);
        QStringList lines;
        for (auto line = std::ranges::find(printed, "Tillgångar") + 1; line < printed.end() && !line->startsWith("Bank"); ++line)
            lines.append(TrimmedRight(line->section(" | ", 0, 0)));
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(StatementPrinting, ColumnHeadingFollowsLanguageUnitAndYears)
{
    books.closing.amountUnit = AmountUnit::Tkr;
    WriteSettingInt(u"KortRRRubrik", 1);
    const QStringList english = Lines(incomeStatement, AnnualReport | English, "english-rr");
    EXPECT_THAT(english, Contains("Amounts in TSEK | Note | 2025 | 2024"));
    EXPECT_TRUE(english.filter("Nettoomsättning").isEmpty());
    EXPECT_THAT(Lines(balanceSheet, AnnualReport | English, "english-br"), Contains("Amounts in TSEK | Note | 2025-12-31 | 2024-12-31"));

    books.closing.PreviousYear() = FiscalYear();
    books.closing.rrHeadingSuffix = QString("(12 mån)");
    EXPECT_THAT(Lines(incomeStatement, AnnualReport, "one-year"),
                testing::IsSupersetOf<QString>({"Belopp i Tkr | Not | 2025-01-01-", "2025-12-31", "(12 mån)", "Årets resultat | 465"}));
}

TEST_F(StatementPrinting, RowHiddenWhenZeroShowsOnlyForAColumnThatIsPrinted)
{
    books.AddAccount(1070, 0, 500_kr);
    LoadOutline(balanceSheet, {"0 R Tillgångar", "1 R Goodwill|INTERVALL 1070|GÖMSALDO0", "1 R Bank|INTERVALL 1930", "1 S Summa"});
    EXPECT_THAT(Lines(balanceSheet, AnnualReport), Contains("Goodwill | - | 500"));

    QStringList collected;
    for (const auto& row : StatementPrinter(balanceSheet).CollectRows(AnnualReport))
        collected.append(row->text);
    EXPECT_EQ(collected, (QStringList{"Tillgångar", "Bank", "Summa"}));

    books.closing.PreviousYear() = FiscalYear();
    EXPECT_TRUE(Lines(balanceSheet, AnnualReport).filter("Goodwill").isEmpty());
}

TEST_F(StatementPrinting, WritesIntoAnRtfDocument)
{
    const TempFolder folder;
    StatementPrinter printer(incomeStatement);
    ASSERT_TRUE(printer.OpenRtf(folder.Path(u"rr.rtf")));
    printer.PrintStatementHeader(AnnualReport, "Rubrik");
    EXPECT_TRUE(printer.Print(AnnualReport));
    ASSERT_TRUE(printer.CloseRtf());
    EXPECT_THAT(folder.Read(u"rr.rtf").toStdString(), testing::AllOf(HasSubstr("Belopp i kr"), HasSubstr("Personalkostnader")));
}

TEST_F(StatementPrinting, TemplateListingShowsIntervalsAndNoAccounts)
{
    TemplatePrinter printer(incomeStatement);
    SavePagePictures(PrintedPages(printer), "template");
    const QStringList lines = PrintedLines(printer)[0];
    EXPECT_THAT(lines, testing::IsSupersetOf<QString>({"Resultaträkningsmall", "Rad | Baskontointervall", "Nettoomsättning | 3000..3799"}));
    EXPECT_TRUE(lines.filter("3011").isEmpty());
}

// The shipped templates' rows with many intervals, as "Av- och nedskrivningar av materiella och immateriella anläggningstillgångar" and
// its "7700..7739,7750..7789,7800..7899", in a larger report font between the program's margins: no text of a line runs into the next,
// the intervals breaking between them where they would reach into the row's text.
TEST_F(StatementPrinting, TemplateListingKeepsTheIntervalsClearOfTheTextsInALargerReportFont)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const ReportFont shippedFont = GetReportFont();
    for (const int points : {12, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        for (StatementTree* tree : {&incomeStatement, &balanceSheet}) {
            TemplatePrinter printer(*tree);
            const std::vector<RecordedPage> pages = PrintedPages(printer);
            SavePagePictures(pages, QString("template-%1-%2pt").arg(tree->IsBalanceSheet() ? "br" : "rr").arg(points));
            EXPECT_GT(ExpectGapsBetweenColumns(pages), 20);
        }
        SetReportFont(shippedFont);
    }
}

TEST_F(StatementPrinting, TemplateListingOfOnlyTheUsedRowsLeavesOutHeadingsWithoutAmounts)
{
    TemplatePrinter printer(balanceSheet);
    const QStringList all = PrintedLines(printer)[0];
    printer.onlyUsedRows = true;
    const QStringList used = PrintedLines(printer)[0];
    EXPECT_THAT(all, Contains("Goodwill | 1070..1079"));
    EXPECT_TRUE(used.filter("Goodwill").isEmpty());
    EXPECT_THAT(used, Contains("Inventarier, verktyg och installationer | 1220..1279"));
}

// Every balance sheet shows both its sides with their totals, also a side that holds nothing (0), for every company type, before and
// after the year's result is booked: a sole trader and an association whose year came out even and whose balance accounts are all
// empty, and a company whose only account is an overdrawn bank (300 kr) that paid a cost, the credit facility on the other side of an
// empty asset side.
TEST(EmptySides, PrintWithTheirTotals)
{
    const struct {
        CompanyType company;
        std::vector<std::pair<int, int>> balances;
        int equityAccount;
    } cases[] = {{CompanyType::SoleTrader, {{3010, -100}, {5010, 100}}, 2019},
                 {CompanyType::LimitedCompany, {{1930, -300}, {5010, 300}}, 2099},
                 {CompanyType::Partnership, {{1930, -300}, {5010, 300}}, 2019},
                 {CompanyType::NonProfit, {{3010, -100}, {5010, 100}}, 2069}};
    for (const auto& [company, balances, equityAccount] : cases) {
        for (const bool booked : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(company) << (booked ? " booked" : " not booked"));
            TestBooks books;
            books.company.KundTyp = company;
            CNum2 result;
            for (const auto& [account, balance] : balances) {
                books.AddAccount(account, CNum2(balance));
                if (account >= 3000)
                    result += CNum2(balance);
            }
            if (booked && !result.IsZero()) {
                books.AddAccount(8999, -result);
                books.AddAccount(equityAccount, result);
            }
            Statements statements{books};
            ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
            StatementPrinter printer(statements.balanceSheet);
            printer.printTitle = "Balansräkning";
            QStringList lines;
            for (const RecordedPage& page : PrintedPages(printer, AnnualReport))
                lines += TextLines(page);
            const auto line = [&](const QString& text) { return lines.filter(QRegularExpression("^" + text + "( \\||$)")); };
            EXPECT_EQ(line("TILLGÅNGAR").size(), 1) << lines.join(u'\n').toStdString();
            EXPECT_EQ(line("EGET KAPITAL OCH SKULDER").size(), 1) << lines.join(u'\n').toStdString();
            const QStringList assets = line("SUMMA TILLGÅNGAR");
            const QStringList other = line("SUMMA EGET KAPITAL OCH SKULDER");
            ASSERT_EQ(assets.size(), 1) << lines.join(u'\n').toStdString();
            ASSERT_EQ(other.size(), 1) << lines.join(u'\n').toStdString();
            EXPECT_EQ(assets.first().section(u'|', 1), other.first().section(u'|', 1));
        }
    }
}

namespace {

// A printed line of a balance report: its text, and the amount in each year's column (by where it ends), in kronor.
struct ReportLine {
    QString text;
    PerYear<std::optional<double>> amounts;
};

std::vector<ReportLine> ReportLines(const std::vector<RecordedPage>& pages)
{
    std::vector<ReportLine> lines;
    for (const RecordedPage& page : pages) {
        std::vector<const TextShape*> texts;
        for (const PageShape& shape : page.shapes)
            if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
                texts.push_back(text);
        const auto end = [](const TextShape* text) { return text->topLeft.x() + TextWidth(*text->font, text->text); };
        const auto dated = [&](const QString& date) {
            const auto found = std::ranges::find_if(texts, [&](const TextShape* text) { return text->text == date; });
            return found != texts.end() ? end(*found) : 0;
        };
        const PerYear<int> columns{dated("2025-12-31"), dated("2024-12-31")};
        std::ranges::stable_sort(texts, {}, [](const TextShape* text) { return std::pair(text->topLeft.y(), text->topLeft.x()); });
        for (const TextShape* text : texts) {
            QString digits = text->text;
            digits.remove(QChar::Nbsp).remove(u' ').replace(u',', u'.');
            bool number = false;
            const double amount = digits.toDouble(&number);
            if (number && !lines.empty() && text->topLeft.x() > 0 && columns.current > 0) {
                const bool previous = std::abs(end(text) - columns.previous) < std::abs(end(text) - columns.current);
                lines.back().amounts[previous ? Year::Previous : Year::Current] = amount;
            } else {
                lines.push_back({text->text, {}});
            }
        }
    }
    return lines;
}

// Each "Summa" line of a plain balance report is the sum of the rows printed since its heading, leaving out the sums between. The
// sums by their texts in lower case.
std::map<QString, PerYear<double>> ExpectSumsOfPrintedRows(const std::vector<ReportLine>& lines)
{
    std::map<QString, PerYear<double>> sums;
    const auto isSum = [](const ReportLine& line) { return line.text.startsWith("Summa ", Qt::CaseInsensitive); };
    for (auto sum = lines.begin(); sum != lines.end(); ++sum) {
        if (!isSum(*sum))
            continue;
        const QString heading = sum->text.mid(6);
        const auto from = std::find_if(std::make_reverse_iterator(sum), lines.rend(),
                                       [&](const ReportLine& line) { return line.text.compare(heading, Qt::CaseInsensitive) == 0; });
        EXPECT_NE(from, lines.rend()) << sum->text;
        if (from == lines.rend())
            continue;
        for (const Year year : bothYears) {
            double listed = 0;
            for (auto line = from.base(); line != sum; ++line)
                listed += isSum(*line) ? 0 : line->amounts[year].value_or(0);
            EXPECT_DOUBLE_EQ(sum->amounts[year].value_or(0), listed) << sum->text << (year == Year::Current ? " this year" : " last year");
            sums[sum->text.toLower()][year] = sum->amounts[year].value_or(0);
        }
    }
    return sums;
}

QString Listing(const std::vector<ReportLine>& lines)
{
    QString printed;
    for (const ReportLine& line : lines)
        printed += line.text + " | " + QString::number(line.amounts.current.value_or(0), 'f', 2) + " | " +
                   QString::number(line.amounts.previous.value_or(0), 'f', 2) + "\n";
    return printed;
}

} // namespace

// The balance report lists each account under the post whose amount counts it: the accounts of a post that the sheet shows on the
// other side stand, for that year, under the post there, with that side's sign, so that the rows under each heading add up to its sum.
// By hand, this year: the tax account 2510 (21 000 in credit) and the F-tax paid on 2518 (144 000) are a receivable of 123 000, and
// the bank account 1930 overdrawn by 5 000 is the credit facility: the receivables 100 000 + 123 000, cash 2 000, the current
// liabilities 30 000 + 5 000. Last year: 2510 stays among the liabilities, 1510's customer credit of 3 000 is another liability: cash
// 2 000 + 50 000, the current liabilities 30 000 + 21 000 + 3 000.
TEST(BalanceReport, ListsEachAccountUnderThePostThatCountsIt)
{
    const std::tuple<int, int, int> balances[] = {{1510, 100'000, -3'000},  {1910, 2'000, 2'000},     {1930, -5'000, 50'000},
                                                  {2081, -50'000, -50'000}, {2091, -140'000, 52'000}, {2440, -30'000, -30'000},
                                                  {2510, -21'000, -21'000}, {2518, 144'000, 0}};
    const struct {
        RuleSet rules;
        QString taxReceivable, taxLiabilities, otherLiabilities;
    } frameworks[] = {{RuleSet::K2, "Övriga fordringar", "Skatteskulder", "Övriga skulder"},
                      {RuleSet::K3, "Aktuell skattefordran", "Aktuella skatteskulder", "Övriga kortfristiga skulder"}};
    for (const auto& [rules, taxReceivable, taxLiabilities, otherLiabilities] : frameworks) {
        SCOPED_TRACE(int(rules));
        TestBooks books;
        books.closing.framework = rules;
        for (const auto& [number, current, previous] : balances)
            books.AddAccount(number, CNum2(current), CNum2(previous));
        Statements statements{books};
        LoadStandardStatements(statements);
        StatementPrinter printer(statements.balanceSheet);
        const std::vector<RecordedPage> pages = PrintedPages(printer, Plain);
        SavePagePictures(pages, QString("balance-report-moves-k%1").arg(int(rules)));
        const std::vector<ReportLine> lines = ReportLines(pages);
        SCOPED_TRACE(Listing(lines).toStdString());

        const auto isAccount = [](const ReportLine& line) { return line.text.front().isDigit(); };
        // The post under which an account stands with an amount in that year.
        const auto postOf = [&](int account, Year year) {
            QString post;
            for (const ReportLine& line : lines) {
                if (!isAccount(line))
                    post = line.text;
                else if (line.text.startsWith(QString::number(account) + ' ') && line.amounts[year])
                    return post;
            }
            return QString();
        };
        const std::tuple<int, Year, QString> posts[] = {
            {2510, Year::Current, taxReceivable},         {2518, Year::Current, taxReceivable},     {2510, Year::Previous, taxLiabilities},
            {1930, Year::Current, "Checkräkningskredit"}, {1930, Year::Previous, "Kassa och bank"}, {1510, Year::Current, "Kundfordringar"},
            {1510, Year::Previous, otherLiabilities}};
        for (const auto& [account, year, post] : posts)
            EXPECT_EQ(postOf(account, year), post) << account << (year == Year::Current ? " this year" : " last year");

        // Each sum is that of the rows listed since its heading.
        std::map<QString, PerYear<double>> sums = ExpectSumsOfPrintedRows(lines);
        const std::pair<QString, PerYear<double>> expected[] = {{"summa kortfristiga fordringar", {223'000, 0}},
                                                                {"summa kassa och bank", {2'000, 52'000}},
                                                                {"summa kortfristiga skulder", {35'000, 54'000}},
                                                                {"summa tillgångar", {225'000, 52'000}},
                                                                {"summa eget kapital och skulder", {225'000, 52'000}}};
        for (const auto& [text, amounts] : expected) {
            ASSERT_TRUE(sums.contains(text)) << text;
            EXPECT_EQ(sums[text].current, amounts.current) << text;
            EXPECT_EQ(sums[text].previous, amounts.previous) << text;
        }
    }
}

// Before the year-end entry the sums of equity hold the year's result, which no account of the balance sheet holds yet: the report
// lists it under the year's result as a row of its own, in each year whose result is not booked, so that the rows add up to the sums.
// By hand: a profit of 220 000 this year and 120 000 last year, neither booked, so that 2099 is empty; booked, 2099 holds it.
TEST(BalanceReport, ListsTheUnbookedResultUnderTheYearsResult)
{
    const std::tuple<int, int, int> balances[] = {{1930, 400'000, 300'000}, {2081, -100'000, -100'000},   {2091, -50'000, -50'000},
                                                  {2440, -30'000, -30'000}, {3010, -1'000'000, -900'000}, {5010, 780'000, 780'000}};
    for (const bool booked : {false, true}) {
        for (const int language : {int(Plain), int(English)}) {
            SCOPED_TRACE(testing::Message() << (booked ? "booked" : "not booked") << (language ? " English" : ""));
            TestBooks books;
            for (const auto& [number, current, previous] : balances)
                books.AddAccount(number, CNum2(current), CNum2(previous));
            books.AddAccount(2099, booked ? -220'000_kr : 0_kr, booked ? -120'000_kr : 0_kr).KONTONAMN = "Årets resultat";
            if (booked)
                books.AddAccount(8999, 220'000_kr, 120'000_kr);
            Statements statements{books};
            LoadStandardStatements(statements);
            StatementPrinter printer(statements.balanceSheet);
            const std::vector<RecordedPage> pages = PrintedPages(printer, Plain | language);
            SavePagePictures(pages, QString("balance-report-unbooked-%1%2").arg(booked ? "booked" : "open").arg(language ? "-en" : ""));
            const std::vector<ReportLine> lines = ReportLines(pages);
            SCOPED_TRACE(Listing(lines).toStdString());

            ExpectSumsOfPrintedRows(lines);
            const QString rowText = language ? "Unbooked result for the year" : "Årets obokade resultat";
            const auto row = std::ranges::find(lines, rowText, &ReportLine::text);
            if (booked) {
                EXPECT_EQ(row, lines.end());
                continue;
            }
            ASSERT_NE(row, lines.end());
            EXPECT_EQ(row->amounts.current, 220'000);
            EXPECT_EQ(row->amounts.previous, 120'000);
            // It stands under the year's result, after any account of it.
            const auto heading = std::find_if(std::make_reverse_iterator(row), lines.rend(),
                                              [](const ReportLine& line) { return !line.text.front().isDigit(); });
            ASSERT_NE(heading, lines.rend());
            EXPECT_EQ(heading->text, language ? "Profit/loss for the year" : "Årets resultat");
            // The rows of the side add up to its total, which stays that of the assets.
            const auto side = std::ranges::find(lines, language ? "EQUITY AND LIABILITIES" : "EGET KAPITAL OCH SKULDER", &ReportLine::text);
            const auto total = std::find_if(side, lines.end(), [](const ReportLine& line) {
                return line.text.startsWith("SUMMA EGET KAPITAL OCH") || line.text.startsWith("TOTAL EQUITY AND");
            });
            ASSERT_NE(total, lines.end());
            for (const Year year : bothYears) {
                double listed = 0;
                for (auto line = side; line != total; ++line)
                    if (!line->text.startsWith("Summa") && !line->text.startsWith("Total"))
                        listed += line->amounts[year].value_or(0);
                EXPECT_EQ(listed, year == Year::Current ? 400'000 : 300'000);
                EXPECT_EQ(total->amounts[year], year == Year::Current ? 400'000 : 300'000);
            }
            EXPECT_EQ(QString(lines.back().text).replace(QChar::Nbsp, u' '),
                      language ? "Unbooked result SEK 220 000,00" : "Obokat resultat 220 000,00 kr");
        }
    }
}

namespace {

// Texts of a page that run into each other on one line: "a | b" for each pair, with the gap that a text keeps to the next.
QStringList RunTogether(const RecordedPage& page)
{
    std::vector<const TextShape*> texts;
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
            texts.push_back(text);
    QStringList found;
    for (const TextShape* left : texts)
        for (const TextShape* right : texts) {
            const int height = MeasureFont(*left->font).Height();
            const bool sameLine = std::abs(left->topLeft.y() - right->topLeft.y()) < height / 2;
            const int end = left->topLeft.x() + TextWidth(*left->font, left->text) + TextWidth(*left->font, u" ");
            if (left != right && sameLine && left->topLeft.x() <= right->topLeft.x() && end > right->topLeft.x())
                found << left->text + " | " + right->text;
        }
    return found;
}

// The right edge of each text that ends where one of these does, by the text.
std::map<QString, int> RightEdges(const RecordedPage& page)
{
    std::map<QString, int> edges;
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape))
            edges[QString(text->text).replace(QChar::Nbsp, u' ')] = text->topLeft.x() + TextWidth(*text->font, text->text);
    return edges;
}

} // namespace

// A holding company's shares in an associated company, an advance on intangible assets and the income of its other financial assets
// have the K2 templates' widest texts of one line, with a note each in the annual report at the program's margins: each text stands
// clear of its note number, the one that does not fit beside it goes on to a line of its own, and none is cut.
TEST(StatementReports, RowTextsStandClearOfTheirNoteNumbers)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    ExampleBooks books;
    books.closing.framework = RuleSet::K2;
    books.AddAccount(1331, 350'000_kr);
    books.AddAccount(1088, 40'000_kr);
    books.AddAccount(8212, -90'000_kr, -90'000_kr);
    Statements statements{books};
    LoadStandardStatements(statements);
    const QString texts[] = {"Andelar i intresseföretag och gemensamt styrda företag",
                             "Förskott avseende immateriella anläggningstillgångar",
                             "Resultat från övriga finansiella anläggningstillgångar"};
    FixedNotes notes;
    for (int number = 6; const QString& text : texts) {
        const StatementRow* row = statements.FindRowByText(text);
        ASSERT_NE(row, nullptr) << text.toStdString();
        notes.numbers[row->id] = {number++, 12};
    }
    statements.notes = &notes;
    QString printed;
    for (StatementTree* tree : {&statements.balanceSheet, &statements.incomeStatement}) {
        StatementPrinter printer(*tree);
        const std::vector<RecordedPage> pages = PrintedPages(printer, AnnualReport);
        SavePagePictures(pages, tree->IsBalanceSheet() ? "notes-beside-texts-br" : "notes-beside-texts-rr");
        for (const RecordedPage& page : pages) {
            EXPECT_THAT(RunTogether(page), testing::IsEmpty());
            printed += TextLines(page).join(u'\n') + u'\n';
        }
    }
    EXPECT_THAT(printed.toStdString(), HasSubstr("Andelar i intresseföretag och gemensamt styrda\nföretag | 6,12 | 350 000 | -\n"));
    for (const QString& text : texts) {
        EXPECT_THAT(QString(printed).replace(u'\n', u' ').toStdString(), HasSubstr(text.toStdString())) << "whole, not cut";
        EXPECT_THAT(printed.toStdString(), Not(HasSubstr("...")));
    }
}

// A wholesaler's turnover of nine digits, kronor and öre, with a minus and bold in the sums, stands clear of last year's and of the row
// texts in every form that the print centre prints, and the headings of the years stand above their amounts; the example's amounts of
// seven digits keep the usual columns.
TEST(StatementReports, NineDigitAmountsStandClearOfEachOther)
{
    // The program's margins, as a new user has them.
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    TestBooks books;
    const std::tuple<int, CNum2, CNum2> balances[] = {
        {1510, 286'528'388.27_kr, 270'643'932.26_kr}, {2440, -157'163'230.65_kr, -150'988'766.29_kr},
        {3001, -48'608'009.19_kr, -47'137'346.16_kr}, {3002, -237'126'197.18_kr, -222'711'987.37_kr},
        {4010, 157'163'230.65_kr, 150'988'766.29_kr}, {5211, 50'168.19_kr, 118'434.53_kr}};
    for (const auto& [number, current, previous] : balances)
        books.AddAccount(number, current, previous);
    books.accounts.FindAccount(5211)->KONTONAMN = "Korttidshyra av maskiner och andra tekniska anläggningar";
    Statements statements{books};
    LoadStandardStatements(statements);
    ExampleBooks example;
    Statements usual{example};
    LoadStandardStatements(usual);
    for (const int form : {int(Plain), int(HeadingAmounts), int(English), English | HeadingAmounts}) {
        for (StatementTree* tree : {&statements.balanceSheet, &statements.incomeStatement}) {
            SCOPED_TRACE(testing::Message() << form << (tree->IsBalanceSheet() ? " balance" : " income"));
            StatementPrinter printer(*tree);
            const std::vector<RecordedPage> pages = PrintedPages(printer, form);
            SavePagePictures(pages, QString("nine-digits-%1-%2").arg(tree->IsBalanceSheet() ? "br" : "rr").arg(form));
            ASSERT_FALSE(pages.empty());
            for (const RecordedPage& page : pages) {
                EXPECT_THAT(RunTogether(page), testing::IsEmpty());
                std::map<QString, int> edges = RightEdges(page);
                int found = 0;
                for (const QString amount : {"237 126 197,18", "-237 126 197,18"}) {
                    if (edges.contains(amount) && ++found) {
                        EXPECT_EQ(edges[amount], edges["2025-12-31"]);
                    }
                }
                EXPECT_EQ(found, tree->IsBalanceSheet() || (form & HeadingAmounts) ? 0 : 1);
            }
        }
        for (StatementTree* tree : {&usual.balanceSheet, &usual.incomeStatement}) {
            // The annual report's columns stay where they are.
            const auto headingEdge = [&](int flags) {
                StatementPrinter printer(*tree);
                const std::vector<RecordedPage> pages = PrintedPages(printer, flags);
                for (const RecordedPage& page : pages)
                    EXPECT_THAT(RunTogether(page), testing::IsEmpty());
                return pages.empty() ? 0 : RightEdges(pages.front())["2025-12-31"];
            };
            EXPECT_EQ(headingEdge(form), headingEdge(AnnualReport));
        }
    }
}

// A group's parent prints its annual report in whole kronor: twelve-digit amounts with a minus, bold in the sums, stand clear of last
// year's, of the note numbers and of the row texts, which wrap where they no longer fit, and this year's heading stays above its
// amounts.
TEST(StatementReports, TwelveDigitKronorStandClearInTheAnnualReport)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    TestBooks books;
    const std::tuple<int, CNum2, CNum2> balances[] = {
        {1510, 286'769'671'458.00_kr, 270'869'330'992.00_kr},   {2091, -44'836'624'442.61_kr, -41'316'275'000.00_kr},
        {2440, -241'933'145'016.39_kr, -229'553'055'992.00_kr}, {3002, -237'363'323'377.18_kr, -222'934'699'357.37_kr},
        {4010, 205'472'840'253.29_kr, 195'945'859'730.81_kr},   {5211, 50'218'358.19_kr, 118'552'964.53_kr}};
    for (const auto& [number, current, previous] : balances)
        books.AddAccount(number, current, previous);
    Statements statements{books};
    LoadStandardStatements(statements);
    FixedNotes notes;
    notes.numbers = {{statements.FindRowForAccount(3002)->id, {2}},
                     {statements.FindRowForAccount(4010)->id, {3}},
                     {statements.FindRowForAccount(2440)->id, {4}}};
    statements.notes = &notes;
    for (StatementTree* tree : {&statements.balanceSheet, &statements.incomeStatement}) {
        SCOPED_TRACE(tree->IsBalanceSheet() ? "balance" : "income");
        StatementPrinter printer(*tree);
        const std::vector<RecordedPage> pages = PrintedPages(printer, AnnualReport);
        SavePagePictures(pages, QString("twelve-digits-%1").arg(tree->IsBalanceSheet() ? "br" : "rr"));
        ASSERT_FALSE(pages.empty());
        int found = 0;
        for (const RecordedPage& page : pages) {
            EXPECT_THAT(RunTogether(page), testing::IsEmpty());
            std::map<QString, int> edges = RightEdges(page);
            // A sum's text that the usual column holds wraps rather than being cut.
            for (const auto& [text, right] : edges)
                EXPECT_FALSE(text.endsWith(u"...")) << text;
            for (const QString amount : {"237 363 323 377", "-237 363 323 377"}) {
                if (edges.contains(amount) && ++found) {
                    EXPECT_EQ(edges[amount], edges["2025-12-31"]);
                }
            }
        }
        EXPECT_EQ(found, tree->IsBalanceSheet() ? 0 : 1);
    }
}

// The annual report's income statement prints a post without its accounts, and a note can be linked only to an account of a post
// there: the post carries the numbers of the notes of its accounts after its own, each once.
TEST_F(StatementPrinting, APostOfTheIncomeStatementCarriesTheNotesOfItsAccounts)
{
    const auto accountRow = [&](int number) {
        const auto rows = incomeStatement.Nodes();
        const auto found = std::ranges::find_if(
            rows, [&](const StatementRow& row) { return row.IsAccountRow() && row.text.startsWith(QString::number(number) + u' '); });
        return found == rows.end() ? nullptr : &*found;
    };
    const StatementRow* rent = accountRow(5010);
    const StatementRow* electricity = accountRow(5020);
    ASSERT_NE(rent, nullptr);
    ASSERT_NE(electricity, nullptr);
    const StatementRow* post = incomeStatement.FindParentRow(*rent);
    ASSERT_NE(post, nullptr);
    FixedNotes notes;
    notes.numbers = {{post->id, {3}}, {rent->id, {5, 7}}, {electricity->id, {7}}};
    statements.notes = &notes;
    const QStringList lines = Lines(incomeStatement, AnnualReport);
    EXPECT_EQ(lines.filter(QRegularExpression("^" + post->text + " \\| 3,5,7 \\| ")).size(), 1) << lines.join(u'\n').toStdString();
}
