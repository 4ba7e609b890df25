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
    PrintTextRight(fieldCode1End, QStringLiteral("Fältkod 1"));
    PrintTextRight(fieldCode2End, QStringLiteral("Fältkod 2"));
    PrintTextRight(balanceRight, QStringLiteral("saldo"));
}

// The field codes end where they usually do, or further left where the widest balance or second field code of the printout reaches
// there, as a large company's "-44 836 624 442,61" or the pair "4.3.c/4.5.c" in a larger report font or between wide margins.
void CKopplingPr::PlaceFieldCodes(const FieldCodeTables& fieldCodes)
{
    const auto width = [this](const QString& text) { return 100 - GetTextStartColumn(text, 100); };
    int balances = std::max(width(QStringLiteral("Utgående")), width(QStringLiteral("saldo")));
    int secondCodes = width(QStringLiteral("Fältkod 2"));
    for (const CKonto& account : books.accounts.All()) {
        balances = std::max(balances, width(AmountText(books.accounts.GetBalanceWithTransactions(account))));
        secondCodes = std::max({secondCodes, width(fieldCodes.GetFieldCodeDescription(account.SRU2)),
                                account.BASKONTOKR != 0 ? width(fieldCodes.GetFieldCodeDescription(account.SRU2KREDIT)) : 0});
    }
    fieldCode2End = std::min(fieldCode2Right, balanceRight - balances - gap);
    fieldCode1End = std::min(fieldCode1Right, fieldCode2End - secondCodes - gap);
}

void CKopplingPr::PrintMapping(int baseAccount, const QString& fieldCode1, const QString& fieldCode2)
{
    PrintFittedTextAt(baseAccountLeft, std::min(baseAccountRight, GetTextStartColumn(fieldCode1, fieldCode1End) - gap),
                      BaseAccountText(books, baseAccount));
    PrintTextRight(fieldCode1End, fieldCode1);
    PrintTextRight(fieldCode2End, fieldCode2);
}

bool CKopplingPr::Print(int)
{
    RestartPageNumbering();
    SetReportFont();
    const FieldCodeTables fieldCodes(books);
    PlaceFieldCodes(fieldCodes);
    EnsureLinesFit(wholePage);
    SetReportFont();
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
    PrintTextAt(accountLeft, QStringLiteral("Konto"));
    PrintTextRight(fieldCodeEnd, QStringLiteral("Fältkod"));
    PrintTextRight(balanceEnd, QStringLiteral("Saldo"));
    PrintTextRight(balanceRight, QStringLiteral("Saldo fg år"));
    pageOpened = true;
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

namespace {

// In per cent of the printable width, where the columns of the printout by base account usually lie: the accounts begin at 10, the
// field codes end at 60 and the balances at 80. An account's name ends a blank and more before a field code of the usual width, and
// before a wider one, such as the two fields of a pair, where that begins.
constexpr int usualAccountLeft = 10, usualFieldCodeEnd = 60, usualBalanceEnd = 80, accountRoomBeforeFieldCode = 6, sumRuleLength = 18;
// A group's sums with the space above them.
constexpr int groupTotalLines = 2;

} // namespace

// The columns begin after, and end before, the widest text beside them, where that reaches past where they usually lie: a large
// company's balances, as "-44 836 624 442,61", and the heading "Baskonto", in a larger report font or between wide margins.
void CKopplingPrBasNummer::PlaceColumns(const std::vector<CBasKontoRad>& rows)
{
    const auto width = [this](const QString& text) { return 100 - GetTextStartColumn(text, 100); };
    int baseAccounts = width(QStringLiteral("Baskonto")), balances = width(QStringLiteral("Saldo")),
        previousYears = width(QStringLiteral("Saldo fg år"));
    // The rows come by base account: each base account's sums are added up as its group prints them.
    CNum2 balanceSum = CNum2(0), previousSum = CNum2(0);
    for (size_t at = 0; at < rows.size(); ++at) {
        const CBasKontoRad& row = rows[at];
        baseAccounts = std::max(baseAccounts, width(QString::number(row.baseAccount)));
        balances = std::max(balances, width(AmountText(row.balance)));
        previousYears = std::max(previousYears, width(AmountText(row.previousYear)));
        balanceSum = balanceSum + row.balance;
        previousSum = previousSum + row.previousYear;
        if (at + 1 == rows.size() || rows[at + 1].baseAccount != row.baseAccount) {
            balances = std::max(balances, width(AmountText(balanceSum)));
            previousYears = std::max(previousYears, width(AmountText(previousSum)));
            balanceSum = previousSum = CNum2(0);
        }
    }
    accountLeft = std::max(usualAccountLeft, baseAccounts + gap);
    balanceEnd = std::min(usualBalanceEnd, balanceRight - previousYears - gap);
    fieldCodeEnd = std::min(usualFieldCodeEnd, balanceEnd - balances - gap);
}

bool CKopplingPrBasNummer::Print(int)
{
    RestartPageNumbering();
    SetReportFont();
    const std::vector<CBasKontoRad> rows = BuildRows();
    PlaceColumns(rows);
    EnsureLinesFit(wholePage);
    SetReportFont();
    pageOpened = false;
    GroupTotal group;
    std::optional<int> previousBase;
    for (auto at = rows.begin(); at != rows.end(); ++at) {
        const CBasKontoRad& row = *at;
        if (row.baseAccount != previousBase) {
            if (previousBase && !group.ended)
                PrintGroupTotal(group);
            previousBase = row.baseAccount;
        }
        // A group's sums, which no text names, never open a page: its last row goes with them.
        const bool lastOfGroup = std::next(at) == rows.end() || std::next(at)->baseAccount != row.baseAccount;
        if (lastOfGroup && group.rows > 0)
            EnsureLinesFit(1 + groupTotalLines);
        // The row starts its page first, so that a page that a group runs on to names its base account again.
        EnsureLinesFit(1);
        GetPosition();
        if (std::exchange(pageOpened, false) || group.rows == 0)
            PrintTextAt(0, QString::number(row.baseAccount));
        PrintFittedTextAt(accountLeft,
                          std::min(fieldCodeEnd - accountRoomBeforeFieldCode, GetTextStartColumn(row.fieldCode, fieldCodeEnd) - gap),
                          row.account);
        PrintTextRight(fieldCodeEnd, row.fieldCode);
        PrintTextRight(balanceEnd, AmountText(row.balance));
        PrintTextRight(balanceRight, AmountText(row.previousYear), NewLine::Yes);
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
        PrintHorizontalLine(balanceEnd - sumRuleLength, balanceEnd);
        PrintHorizontalLine(balanceRight - sumRuleLength, balanceRight);
        LineFeed(30);
        PrintTextRight(balanceEnd, AmountText(group.balance));
        PrintTextRight(balanceRight, AmountText(group.previousYear), NewLine::Yes);
    }
    LineFeed(60);
    group = {};
}
