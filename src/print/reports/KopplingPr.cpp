#include "print/reports/KopplingPr.h"

#include "closing/mapping/FieldCodeTables.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "print/reports/ChartGroups.h"

namespace {

QString AmountText(const CNum& amount)
{
    return amount.ToText(NumberMode::Grouped);
}

// An empty value counts as zero, an invalid one never does.
bool IsZeroOrEmpty(const CNum& amount)
{
    return !amount.IsInvalid() && amount.IsZero();
}

// Per cent of the width: where the account's label ends, and where it ends when "Debet" and "Kredit" stand before the base account.
constexpr int accountRight = 38, sideLabelLeft = 33;
// The base account begins after the side's label, which ends at sideLabelRight. The field codes and the balance stand right-aligned, a
// blank and more apart at their widest: the shipped chart's field code 2 "4.11.b/4.11.a" and a balance of "-999 999 999,99". The base
// account's name ends a few characters before the first code, and before a first code wider than the usual four characters.
constexpr int sideLabelRight = 40, baseAccountLeft = 41, baseAccountRight = 71, fieldCode1Right = 75, fieldCode2Right = 86,
              balanceRight = 100;
// The room between a column's text and the next column.
constexpr int gap = 1;

QString AccountLabel(const CKonto& account)
{
    return QStringLiteral("%1 %2").arg(account.KONTONR).arg(account.KONTONAMN);
}

} // namespace

QString BaseAccountText(const Books& books, int baseAccount)
{
    QString text = QString::number(baseAccount);
    if (books.baseChart)
        if (const auto base = books.baseChart->FindBaseAccount(baseAccount))
            text += u' ' + base->name;
    return text;
}

void CKopplingPr::SetReportFont()
{
    const ReportFont& font = GetReportFont();
    SetFont(font.face, (font.points * 70 + 50) / 100);
}

void CKopplingPr::PrintPageHeader(int, int page)
{
    PrintMappingHead(page);
}

void CKopplingPr::PrintMappingHead(int page)
{
    ::PrintPageHeader(*this, books.closing, QStringLiteral("Kopplingstabell"), page);
    LineFeed();
    SetReportFont();
    PrintColumnHeadings();
    LineFeed();
    PrintHorizontalLine(0, 100);
    LineFeed(50);
}

void CKopplingPr::PrintColumnHeadings()
{
    PrintTextRight(balanceRight, QStringLiteral("Utgående"));
    LineFeed();
    PrintTextAt(0, QStringLiteral("Konto"));
    PrintTextAt(baseAccountLeft, QStringLiteral("Baskonto"));
    PrintTextRight(fieldCode1Right, QStringLiteral("Fältkod 1"));
    PrintTextRight(fieldCode2Right, QStringLiteral("Fältkod 2"));
    PrintTextRight(balanceRight, QStringLiteral("saldo"));
}

void CKopplingPr::PrintMapping(int baseAccount, const QString& fieldCode1, const QString& fieldCode2)
{
    PrintFittedTextAt(baseAccountLeft, std::min(baseAccountRight, GetTextStartColumn(fieldCode1, fieldCode1Right) - gap),
                      BaseAccountText(books, baseAccount));
    PrintTextRight(fieldCode1Right, fieldCode1);
    PrintTextRight(fieldCode2Right, fieldCode2);
}

bool CKopplingPr::Print(int)
{
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    SetReportFont();
    const FieldCodeTables fieldCodes(books);
    int previousGroup = -1;
    for (const CKonto& account : books.accounts.All()) {
        const int group = FourDigitAccountNumber(account.KONTONR) / 1000;
        if (group != previousGroup) {
            if (GetsGroupGap(group, previousGroup)) {
                LineFeed();
                EnsureLinesFit(6);
            }
            previousGroup = group;
        }
        const bool creditSide = account.BASKONTOKR != 0;
        // The side's label stands right-aligned before the base account, and the name ends before it.
        PrintFittedTextAt(0, creditSide ? sideLabelLeft : accountRight, AccountLabel(account));
        if (creditSide)
            PrintTextRight(sideLabelRight, QStringLiteral("Debet"));
        PrintMapping(account.BASKONTO, fieldCodes.GetFieldCodeDescription(account.SRU1), fieldCodes.GetFieldCodeDescription(account.SRU2));
        PrintTextRight(balanceRight, AmountText(books.accounts.GetBalanceWithTransactions(account)), NewLine::Yes);
        if (creditSide) {
            PrintTextRight(sideLabelRight, QStringLiteral("Kredit"));
            PrintMapping(account.BASKONTOKR, fieldCodes.GetFieldCodeDescription(account.SRU1KREDIT),
                         fieldCodes.GetFieldCodeDescription(account.SRU2KREDIT));
            LineFeed();
        }
    }
    NewPage();
    return true;
}

void CKopplingPrBasNummer::PrintColumnHeadings()
{
    PrintTextAt(0, QStringLiteral("Baskonto"));
    PrintTextAt(10, QStringLiteral("Konto"));
    PrintTextRight(60, QStringLiteral("Fältkod"));
    PrintTextRight(80, QStringLiteral("Saldo"));
    PrintTextRight(100, QStringLiteral("Saldo fg år"));
}

std::vector<CKopplingPrBasNummer::CBasKontoRad> CKopplingPrBasNummer::BuildRows() const
{
    const FieldCodeTables fieldCodes(books);
    std::vector<CBasKontoRad> rows;
    for (const CKonto& account : books.accounts.All()) {
        const CNum2 balance = books.accounts.GetBalanceWithTransactions(account);
        const CNum2 previousYear = account.FGSALDO;
        if (IsZeroOrEmpty(balance) && IsZeroOrEmpty(previousYear))
            continue;
        const bool credit = account.BASKONTOKR != 0 && !balance.IsInvalid() && balance < 0;
        // The row stands under the base account of its balance's side, and so does its field code: a reserve reversed in credit on
        // 8810 is listed under 8819 with the reversal's field, as the field-code report takes it.
        CBasKontoRad row{credit ? account.BASKONTOKR : account.BASKONTO, AccountLabel(account),
                         fieldCodes.GetFieldCodeDescription(credit ? account.SRU1KREDIT : account.SRU1), balance, previousYear};
        const auto after = std::ranges::upper_bound(rows, row.baseAccount, {}, &CBasKontoRad::baseAccount);
        rows.insert(after, std::move(row));
    }
    return rows;
}

bool CKopplingPrBasNummer::Print(int)
{
    // The account's name ends a blank and more before a field code of the usual width that stands right-aligned at 60, and before a
    // wider one, such as the two fields of a pair, where that begins.
    constexpr int accountRightOfBase = 54, fieldCodeRight = 60;
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    SetReportFont();
    const std::vector<CBasKontoRad> rows = BuildRows();
    GroupTotal group;
    std::optional<int> previousBase;
    for (const CBasKontoRad& row : rows) {
        if (row.baseAccount != previousBase) {
            if (previousBase && !group.ended)
                PrintGroupTotal(group);
            PrintTextAt(0, QString::number(row.baseAccount));
            previousBase = row.baseAccount;
        }
        PrintFittedTextAt(10, std::min(accountRightOfBase, GetTextStartColumn(row.fieldCode, fieldCodeRight) - gap), row.account);
        PrintTextRight(fieldCodeRight, row.fieldCode);
        PrintTextRight(80, AmountText(row.balance));
        PrintTextRight(100, AmountText(row.previousYear), NewLine::Yes);
        group.balance = group.balance + row.balance;
        group.previousYear = group.previousYear + row.previousYear;
        group.ended = false;
        ++group.rows;
    }
    if (rows.size() >= 2)
        PrintGroupTotal(group);
    NewPage();
    return true;
}

void CKopplingPrBasNummer::PrintGroupTotal(GroupTotal& group)
{
    if (group.rows > 1) {
        LineFeed(30);
        PrintHorizontalLine(62, 80);
        PrintHorizontalLine(82, 100);
        LineFeed(30);
        PrintTextRight(80, AmountText(group.balance));
        PrintTextRight(100, AmountText(group.previousYear), NewLine::Yes);
    }
    LineFeed(60);
    group = {};
}
