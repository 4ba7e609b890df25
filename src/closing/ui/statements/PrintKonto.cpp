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
            for (size_t function = 0; function < sums.size(); ++function) {
                const CNum2 part = PercentOfAmount(balance, percent[function]);
                PrintTextRight(functionColumns[function], percent[function].IsEmpty() ? QString() : FormatAmountText(part));
                sums[function] += part;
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
