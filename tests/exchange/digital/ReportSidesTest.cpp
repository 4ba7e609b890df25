// A small company of every company type, before and after "Boka årets resultat": each printed side of the balance sheet adds up to
// its printed total, equity's row of the year's result is the income statement's, in the statements, the annual report and the
// digital report alike, and the submission document sends what the paper prints.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/CodePage.h"
#include "closing/mapping/MappingTable.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/statements/print/StatementPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

enum class State { UnbookedEmptyEquity, UnbookedEarlierResult, Booked };

// A company's file: the bank, three current liabilities and the year's costs; equity holds nothing. With an earlier year's result, 2099
// opened the year with last year's profit of 1 000, which the bank still holds.
QString SmallCompanyFile(State state)
{
    const bool earlier = state == State::UnbookedEarlierResult;
    QString file = u"#FLAGGA 0\n#SIETYP 4\n#FNAMN \"Provbolaget\"\n#ORGNR 559999-0016\n#RAR 0 20250101 20251231\n"
                   u"#RAR -1 20240101 20241231\n#KPTYP EUBAS97\n"_s;
    for (const auto& [account, name] : {std::pair{1930, "Bank"},
                                        {2010, "Eget kapital"},
                                        {2019, "Arets resultat"},
                                        {2069, "Arets resultat"},
                                        {2091, "Balanserat resultat"},
                                        {2099, "Arets resultat"},
                                        {2420, "Forskott fran kunder"},
                                        {2440, "Leverantorsskulder"},
                                        {2890, "Ovriga skulder"},
                                        {3041, "Forsaljning"},
                                        {6570, "Bankkostnader"},
                                        {8999, "Arets resultat"}})
        file += u"#KONTO %1 \"%2\"\n"_s.arg(account).arg(QString::fromLatin1(name));
    const auto record = [&](const char* keyword, int year, int account, int amount) {
        file += u"#%1 %2 %3 %4.00\n"_s.arg(QString::fromLatin1(keyword)).arg(year).arg(account).arg(amount);
    };
    record("UB", 0, 1930, earlier ? 3080 : 2080);
    record("UB", 0, 2420, -100);
    record("UB", 0, 2440, -6193);
    record("UB", 0, 2890, -600);
    record("RES", 0, 6570, 4813);
    if (earlier) {
        record("IB", 0, 1930, 1000);
        record("IB", 0, 2099, -1000);
        record("UB", 0, 2099, -1000);
        record("UB", -1, 1930, 1000);
        record("UB", -1, 2099, -1000);
        record("RES", -1, 3041, -1000);
    }
    return file;
}

qint64 AmountOf(const QString& cell)
{
    const QString digits = QString(cell).remove(u' ').remove(QChar(0xA0));
    return digits == u"-" ? 0 : digits.toLongLong();
}

// This year's amount of a printed row "text | note | this year | last year", or of "text | this year" without last year.
qint64 CurrentOf(const QString& line, bool hasPreviousYear)
{
    return AmountOf(line.section(u" | "_s, hasPreviousYear ? -2 : -1, hasPreviousYear ? -2 : -1));
}

bool IsSum(const QString& line)
{
    return line.startsWith(u"Summa"_s, Qt::CaseInsensitive) || line.startsWith(u"Eget kapital vid räkenskapsårets slut"_s);
}

// What a printed balance sheet shows on each side, and on equity's row of the year's result.
struct PrintedSheet {
    qint64 assets = 0, assetRows = 0, equityAndLiabilities = 0, equityAndLiabilityRows = 0, equity = 0, equityRows = 0, yearResult = 0;
    int yearResultRows = 0;
};

// Reads the first balance sheet of the printed lines: the rows between each side's heading and its total, and those of equity up to
// its sum. Rows of headings without amounts and rows of sums are not added.
PrintedSheet ReadSheet(const QStringList& lines, bool hasPreviousYear)
{
    PrintedSheet sheet;
    enum class Part { Before, Assets, EquityAndLiabilities, After } part = Part::Before;
    bool inEquity = false;
    for (const QString& line : lines) {
        const bool hasAmount = line.count(u" | "_s) >= (hasPreviousYear ? 2 : 1);
        if (part == Part::Before && line == u"TILLGÅNGAR"_s) {
            part = Part::Assets;
        } else if (part == Part::Assets && line.startsWith(u"SUMMA TILLGÅNGAR |"_s)) {
            sheet.assets = CurrentOf(line, hasPreviousYear);
        } else if (part == Part::Assets && line == u"EGET KAPITAL OCH SKULDER"_s) {
            part = Part::EquityAndLiabilities;
        } else if (part == Part::EquityAndLiabilities && line.startsWith(u"SUMMA EGET KAPITAL OCH SKULDER |"_s)) {
            sheet.equityAndLiabilities = CurrentOf(line, hasPreviousYear);
            part = Part::After;
        } else if (part == Part::EquityAndLiabilities && line == u"Eget kapital"_s) {
            inEquity = true;
        } else if (inEquity &&
                   (line.startsWith(u"Summa eget kapital |"_s) || line.startsWith(u"Eget kapital vid räkenskapsårets slut |"_s))) {
            sheet.equity = CurrentOf(line, hasPreviousYear);
            inEquity = false;
        } else if (hasAmount && !IsSum(line) && (part == Part::Assets || part == Part::EquityAndLiabilities)) {
            const qint64 amount = CurrentOf(line, hasPreviousYear);
            (part == Part::Assets ? sheet.assetRows : sheet.equityAndLiabilityRows) += amount;
            if (inEquity)
                sheet.equityRows += amount;
            if (inEquity && line.startsWith(u"Årets resultat |"_s)) {
                sheet.yearResult = amount;
                ++sheet.yearResultRows;
            }
        }
    }
    return sheet;
}

// The income statement's year's result: its last row of that name before the balance sheet, in a report after "Resultaträkning".
qint64 IncomeStatementResult(const QStringList& lines, bool hasPreviousYear)
{
    const auto start = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith(u"Resultaträkning"_s); });
    const auto found = std::find_if(start, lines.end(), [](const QString& line) { return line.startsWith(u"Årets resultat |"_s); });
    return found == lines.end() ? -1 : CurrentOf(*found, hasPreviousYear);
}

QStringList StatementLines(StatementTree& tree)
{
    StatementPrinter printer(tree);
    QStringList lines;
    for (const RecordedPage& page : PrintedPages(printer, StatementPrint::AnnualReport))
        lines << TextLines(page);
    return lines;
}

QStringList ReportLines(ExampleClosing& data)
{
    CRepVisitorPrint printout(data.GetReport(), data.statements);
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    EXPECT_TRUE(job.Print());
    QStringList lines;
    for (const QStringList& page : PrintedLines(job))
        lines << page;
    return lines;
}

void SelectAll(CRepDiffRub& row)
{
    row.selected = true;
    for (CRepDiffRub& child : row.children.All())
        SelectAll(child);
}

struct Expected {
    qint64 assets, equity, yearResult;
};

void ExpectSheet(const QStringList& lines, const Expected& expected, bool hasPreviousYear, const char* where)
{
    SCOPED_TRACE(where);
    const PrintedSheet sheet = ReadSheet(lines, hasPreviousYear);
    const std::string text = lines.join(u'\n').toStdString();
    EXPECT_EQ(sheet.assets, expected.assets) << text;
    EXPECT_EQ(sheet.assetRows, sheet.assets) << text;
    EXPECT_EQ(sheet.equityAndLiabilities, expected.assets) << text;
    EXPECT_EQ(sheet.equityAndLiabilityRows, sheet.equityAndLiabilities) << text;
    EXPECT_EQ(sheet.equity, expected.equity) << text;
    EXPECT_EQ(sheet.equityRows, sheet.equity) << text;
    EXPECT_EQ(sheet.yearResultRows, 1) << text;
    EXPECT_EQ(sheet.yearResult, expected.yearResult) << text;
    EXPECT_EQ(IncomeStatementResult(lines, hasPreviousYear), expected.yearResult) << text;
}

} // namespace

TEST(ReportSides, AddUpAndShowTheIncomeStatementsResultForEveryCompanyTypeBeforeAndAfterTheBooking)
{
    const struct {
        const char* name;
        CompanyType type;
        int equityAccount; // where "Boka årets resultat" books the result
    } companies[] = {{"aktiebolag", CompanyType::LimitedCompany, 2099},
                     {"enskild firma", CompanyType::SoleTrader, 2019},
                     {"handelsbolag", CompanyType::Partnership, 2019},
                     {"ideell förening", CompanyType::NonProfit, 2069}};
    // By hand: assets 2 080 (3 080 with last year's 1 000 still in the bank), liabilities 6 893, the year's loss 4 813, equity -4 813
    // (-3 813 with last year's profit, which is opening equity).
    const struct {
        State state;
        Expected expected;
    } states[] = {{State::UnbookedEmptyEquity, {2080, -4813, -4813}},
                  {State::UnbookedEarlierResult, {3080, -3813, -4813}},
                  {State::Booked, {2080, -4813, -4813}}};
    for (const auto& company : companies) {
        for (const auto& [state, expected] : states) {
            for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
                SCOPED_TRACE(testing::Message() << company.name << ", state " << int(state) << ", K" << int(rules));
                const TempFolder folder;
                const QString path = folder.Write(u"small.se", EncodeText(SmallCompanyFile(state)));
                ExampleClosing data(rules, {.sieFile = path, .name = u"Provbolaget"_s, .orgNumber = u"559999-0016"_s});
                Books& books = data.books;
                books.company.KundTyp = company.type;
                if (state == State::Booked) {
                    const CNum2 result = books.accounts.GetYearResult();
                    ASSERT_EQ(result, CNum2(-4813));
                    books.accounts.FindAccount(8999)->BOKSALDO = result;
                    books.accounts.FindAccount(company.equityAccount)->BOKSALDO = -result;
                    books.accounts.InvalidateResults();
                    ASSERT_EQ(books.accounts.GetUnbookedYearResult(), CNum2(0));
                }
                ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));

                // The statements: each side's rows, and the income statement's result.
                QStringList statements = StatementLines(data.statements.incomeStatement);
                statements.prepend(u"Resultaträkning"_s);
                statements << StatementLines(data.statements.balanceSheet);
                ExpectSheet(statements, expected, true, "statements");

                // The annual report on paper.
                ASSERT_TRUE(data.GetReport().Open());
                ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
                ExpectSheet(ReportLines(data), expected, true, "annual report");

                // The digital report, whose submission document sends the figures that it prints.
                if (company.type == CompanyType::SoleTrader)
                    continue; // a sole trader submits no annual report
                books.closing.SetDigitalClosing(true);
                books.closing.digitalSubmission = true;
                ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
                CReportCtrl& report = data.GetReport();
                report.DeleteData();
                ASSERT_TRUE(report.Open());
                ASSERT_TRUE(report.GetTemplateDoc());
                report.CreateDataFromTemplate();
                for (CRepDiffRub& row : report.Compare().Rows())
                    SelectAll(row);
                report.SyncWithTemplate();
                const QStringList digital = ReportLines(data);
                ExpectSheet(digital, expected, true, "digital report");
                const PrintedSheet paper = ReadSheet(digital, true);
                CVisitorGetData visitor(data, false, false, nullptr, true);
                visitor.VisitDoc(*report.GetDataDoc());
                QStringList sent;
                for (const CDocumentValues& value : visitor.GetDocumentValues())
                    if (value.documentId == u"BalansrakningAbstract"_s && value.yearId == 0)
                        sent << value.key + u'=' + value.value;
                for (const QString& value :
                     {u"Tillgangar=%1"_s.arg(paper.assets), u"EgetKapitalSkulder=%1"_s.arg(paper.equityAndLiabilities),
                      u"AretsResultatEgetKapital=%1"_s.arg(paper.yearResult)})
                    EXPECT_TRUE(sent.contains(value)) << value.toStdString() << "\n" << sent.join(u'\n').toStdString();
            }
        }
    }
}
