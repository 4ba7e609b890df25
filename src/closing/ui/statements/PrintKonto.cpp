#include "closing/ui/statements/PrintKonto.h"

#include "Util/PUtil/print/ReportFont.h"
#include "closing/model/KontoHanterare.h"
#include "closing/model/PageHeader.h"
#include "report/statements/function/AmountText.h"
#include "report/statements/function/FordData.h"

namespace {

constexpr int balanceColumn = 40;
// Where the rule under a key's accounts begins: its names and its sum's text end before the balances.
constexpr int amountsStart = 28;
constexpr int titlePoints = 6;
constexpr int functionColumns[] = {55, 70, 85, 100};
constexpr QStringView functionTitles[] = {u"Kostnad sålda varor", u"Försäljn. kostnader", u"Administr. kostnader", u"Övriga kostnader"};

} // namespace

void PrintKeyPageHeader(CPrintData& printout, const CBaseBokfData& closing, int page)
{
    ::PrintPageHeader(printout, closing, "Fördelningsnycklar", page);
    // In the size of the amounts below them: in the header's size the four titles run into one another.
    printout.SetFont(GetReportFontName(), titlePoints);
    for (size_t index = 0; index < std::size(functionColumns); ++index)
        printout.PrintTextRight(functionColumns[index], functionTitles[index].toString());
    printout.LineFeed();
}

// Two lines a key: its heading with the balance and the four parts, then its interval with the four percentages under the parts.
// In the grid's own columns the amounts of a company of some size run into one another.
void PrintKeyGrid(CPrintData& printout, const CFordData& rows)
{
    const QString face = GetReportFontName();
    const auto text = [&](int row, KeyColumn column) { return rows.GetCellText(row, column); };
    const KeyColumn amounts[] = {KeyColumn::Goods, KeyColumn::Selling, KeyColumn::Administration, KeyColumn::Other};
    const KeyColumn percentages[] = {KeyColumn::GoodsPercent, KeyColumn::SellingPercent, KeyColumn::AdministrationPercent,
                                     KeyColumn::OtherPercent};
    printout.LineFeed(200);
    const int count = static_cast<int>(rows.rows.size());
    for (int row = 0; row <= count; ++row) {
        const bool total = row == count;
        printout.EnsureLinesFit(2);
        if (total)
            printout.PrintHorizontalLine(amountsStart, 100, NewLine::Yes);
        printout.SetFont(face, 7, total ? FontStyle::Bold : FontStyle::Regular);
        printout.PrintTextAt(0, total ? QString("Summa") : printout.FitText(rows.rows[row]->heading, 0, amountsStart));
        printout.PrintTextRight(balanceColumn, text(row, KeyColumn::Total));
        for (size_t function = 0; function < std::size(functionColumns); ++function)
            printout.PrintTextRight(functionColumns[function], text(row, amounts[function]));
        printout.LineFeed();
        if (total)
            break;
        printout.SetFont(face, 6);
        printout.PrintTextAt(3, printout.FitText(rows.rows[row]->GetInterval(), 3, amountsStart));
        for (size_t function = 0; function < std::size(functionColumns); ++function)
            if (!rows.rows[row]->GetPercentages()[function].IsEmpty())
                printout.PrintTextRight(functionColumns[function], text(row, percentages[function]));
        printout.LineFeed(150);
    }
}

CPrintKonto::CPrintKonto(CFordData& rows, const CKontoHanterare& chart, const CBaseBokfData& closing)
    : rows(rows), chart(chart), closing(closing)
{}

void CPrintKonto::PrintPageHeader(int, int page)
{
    PrintKeyPageHeader(*this, closing, page);
}

bool CPrintKonto::Print(int)
{
    const QString face = GetReportFontName();
    LineFeed(200);
    for (const auto& row : rows.rows) {
        if (row->assignedAccounts.isEmpty())
            continue;
        const int count = static_cast<int>(row->assignedAccounts.size());
        EnsureLinesFit(count >= 5 ? 7 : 3);
        SetFont(face, 7, FontStyle::Bold);
        PrintTextAt(0, row->heading, NewLine::Yes);
        SetFont(face, 6);
        const FunctionShares percent = row->GetPercentages();
        CNum2 total;
        std::array<CNum2, 4> sums{};
        for (int index = 0; index < count; ++index) {
            const CKonto& account = *row->assignedAccounts[index];
            const CNum2 balance = chart.GetBalanceWithTransactions(account);
            PrintTextAt(3, FitText(QString("%1 %2").arg(account.KONTONR).arg(account.KONTONAMN), 3, amountsStart));
            PrintTextRight(balanceColumn, FormatAmountText(balance));
            total += balance;
            // As the statement books them: the öre that rounding loses stay with the account, so that its parts add up to its balance.
            const FunctionShares parts = row->Spread(balance);
            for (size_t function = 0; function < sums.size(); ++function) {
                PrintTextRight(functionColumns[function], percent[function].IsEmpty() ? QString() : FormatAmountText(parts[function]));
                sums[function] += parts[function];
            }
            LineFeed();
            if (count >= 4 && count - index - 1 <= 1)
                EnsureLinesFit(4);
        }
        PrintHorizontalLine(amountsStart, 100, NewLine::Yes);
        PrintTextAt(0, FitText("Summa " + row->heading, 0, amountsStart));
        PrintTextRight(balanceColumn, FormatAmountText(total));
        for (size_t function = 0; function < sums.size(); ++function)
            PrintTextRight(functionColumns[function], FormatAmountText(sums[function]));
        LineFeed(200);
    }
    return true;
}
