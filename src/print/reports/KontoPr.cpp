#include "print/reports/KontoPr.h"

#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "print/reports/ChartGroups.h"

#include <algorithm>
#include <vector>

namespace {

// The columns at which the texts end; the account label starts at 0 and is cut where it would reach the next column.
struct Layout {
    int labelEnd, opening, importedDebit, importedCredit, beforeClosing, closingDebit, closingCredit, closing, previousYear, ready;
};
// Every amount column is a tenth of the page, wide enough for hundreds of millions with öre in the report font.
constexpr Layout wide{17, 27, 37, 47, 57, 67, 77, 87, 97, 100};
constexpr Layout narrow{33, 66, 0, 0, 76, 0, 0, 86, 96, 100};
// The narrowest step between the ends of two amount columns, in per cent of the page.
constexpr int amountColumnWidth = 10;
// The font is fitted at least to hundreds of millions, negative, with öre, so that the usual printout looks alike whatever its balances.
const QString usualWidestAmount = QStringLiteral("-888\u00A0888\u00A0888,88");
constexpr int smallestFontPercent = 50;

const Layout& LayoutOf(bool debitCreditColumns)
{
    return debitCreditColumns ? wide : narrow;
}

QString AmountText(const CNum& amount)
{
    return amount.ToText(NumberMode::Grouped);
}

bool IsUsed(const CNum& amount)
{
    return !amount.IsInvalid() && !amount.IsEmpty() && !amount.IsZero();
}

QString ReadyText(ReadyState state)
{
    switch (state) {
    case ReadyState::Ready: return QStringLiteral("Klar");
    case ReadyState::Changed: return QStringLiteral("Ändrad");
    case ReadyState::NotReviewed: break;
    }
    return {};
}

} // namespace

struct CKontoPr::RowAmounts {
    CNum2 opening = CNum2::Empty();
    DebitCredit imported;
    CNum2 beforeClosing;
    DebitCredit closingTransactions;
    CNum2 closing, previousYear;
};

CKontoPr::RowAmounts CKontoPr::AmountsOf(const CKonto& account) const
{
    RowAmounts row;
    row.imported = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
    row.closingTransactions = books.transactions.GetAccountDebitCredit(account.KONTONR);
    row.beforeClosing = account.BOKSALDO;
    if (books.importedVouchers.GetCount() > 0 &&
        !(row.beforeClosing.IsEmpty() && row.imported.debit.IsEmpty() && row.imported.credit.IsEmpty()))
        row.opening = row.beforeClosing - row.imported.debit + row.imported.credit;
    row.closing = books.accounts.GetBalanceWithTransactions(account);
    row.previousYear = account.FGSALDO;
    return row;
}

bool CKontoPr::IsPrinted(const RowAmounts& row) const
{
    return !onlyUsedAccounts || IsUsed(row.closing) || IsUsed(row.previousYear);
}

// The longest amount text of the columns printed, as a large company's balances of tens of billions need more than the usual width;
// digits are equally wide in the report fonts, so the longest text is the widest.
QString CKontoPr::WidestAmount() const
{
    QString widest = usualWidestAmount;
    for (const CKonto& account : books.accounts.All()) {
        const RowAmounts row = AmountsOf(account);
        if (!IsPrinted(row))
            continue;
        std::vector<const CNum*> amounts{&row.opening, &row.beforeClosing, &row.closing, &row.previousYear};
        if (debitCreditColumns)
            amounts.insert(amounts.end(),
                           {&row.imported.debit, &row.imported.credit, &row.closingTransactions.debit, &row.closingTransactions.credit});
        for (const CNum* amount : amounts)
            if (const QString text = AmountText(*amount); text.size() > widest.size())
                widest = text;
    }
    return widest;
}

// The report font at 90 %, and smaller where a larger report font would let the widest amount run into the next column.
void CKontoPr::SetReportFont()
{
    const ReportFont& font = GetReportFont();
    for (int percent = 90;; percent -= 5) {
        rowPoints = qMax(1, (font.points * percent + 50) / 100);
        SetFont(font.face, rowPoints);
        if (percent <= smallestFontPercent || 100 - GetTextStartColumn(widestAmount, 100) < amountColumnWidth)
            return;
    }
}

// The ready mark ends at the page's edge, in a column narrower than "Ändrad": a mark that would reach last year's balance, which ends
// where the mark's column begins, is set smaller until a blank of the row's font parts them, where it ran into the balance.
void CKontoPr::PrintReadyMark(const QString& mark)
{
    const Layout& layout = LayoutOf(debitCreditColumns);
    const CLinePrint* lines = GetLinePrint();
    if (!lines || mark.isEmpty())
        return PrintTextRight(layout.ready, mark);
    const int room = lines->ColumnToX(layout.ready) - lines->ColumnToX(layout.previousYear);
    const QString face = GetReportFont().face;
    const int blank = TextWidth(lines->GetFont(), u" ");
    int points = rowPoints;
    while (points > 1 && TextWidth(lines->GetFont(), mark) + blank > room)
        SetFont(face, --points);
    PrintTextRight(layout.ready, mark);
    if (points != rowPoints)
        SetFont(face, rowPoints);
}

// A heading wider than its amount column would run into the heading before it, as "Saldo f. vallk.tr." does in a face with wide
// letters; it stands on two lines, broken at the blank nearest its middle.
std::pair<QString, QString> CKontoPr::HeadingLines(const QString& heading, int right) const
{
    if (right - GetTextStartColumn(heading, right) < amountColumnWidth)
        return {{}, heading};
    qsizetype split = -1;
    for (qsizetype blank = heading.indexOf(u' '); blank >= 0; blank = heading.indexOf(u' ', blank + 1))
        if (split < 0 || std::abs(2 * blank - heading.size()) < std::abs(2 * split - heading.size()))
            split = blank;
    if (split < 0)
        return {{}, heading};
    return {heading.left(split), heading.mid(split + 1)};
}

void CKontoPr::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, books.closing, QStringLiteral("Kontosammanställning"), page);
    LineFeed();
    SetReportFont();
    const Layout& layout = LayoutOf(debitCreditColumns);
    std::vector<std::pair<int, QString>> headings{{layout.opening, QStringLiteral("Ing saldo")}};
    if (debitCreditColumns)
        headings.insert(headings.end(),
                        {{layout.importedDebit, QStringLiteral("Debet")}, {layout.importedCredit, QStringLiteral("Kredit")}});
    headings.emplace_back(layout.beforeClosing, QStringLiteral("Saldo f. vallk.tr."));
    if (debitCreditColumns)
        headings.insert(headings.end(), {{layout.closingDebit, QStringLiteral("Debet")}, {layout.closingCredit, QStringLiteral("Kredit")}});
    headings.insert(headings.end(), {{layout.closing, QStringLiteral("Utg saldo")}, {layout.previousYear, QStringLiteral("Utg saldo fg")}});

    std::vector<std::pair<QString, QString>> lines;
    lines.reserve(headings.size());
    for (const auto& [right, heading] : headings)
        lines.push_back(HeadingLines(heading, right));
    if (std::ranges::any_of(lines, [](const auto& line) { return !line.first.isEmpty(); })) {
        for (size_t i = 0; i < headings.size(); ++i)
            if (!lines[i].first.isEmpty())
                PrintTextRight(headings[i].first, lines[i].first);
        LineFeed();
    }
    PrintTextAt(0, QStringLiteral("Konto"));
    for (size_t i = 0; i < headings.size(); ++i)
        PrintTextRight(headings[i].first, lines[i].second);
    PrintTextRight(layout.ready, QStringLiteral("Klar"));
    LineFeed();
    PrintHorizontalLine(0, 100);
    LineFeed(50);
}

bool CKontoPr::Print(int)
{
    SetOrientation(Orientation::Landscape);
    widestAmount = WidestAmount();
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    // The font is fitted to the landscape page's width: after an upright printout in one print job, the page turns only when it
    // starts, so it is started first.
    GetPosition();
    SetReportFont();
    const Layout& layout = LayoutOf(debitCreditColumns);
    int previousGroup = -1;
    for (const CKonto& account : books.accounts.All()) {
        const int group = account.KONTONR / 1000;
        if (previousGroup != 0 && group != previousGroup) {
            if (GetsGroupGap(group, previousGroup)) {
                LineFeed();
                EnsureLinesFit(6);
            }
            previousGroup = group;
        }
        const RowAmounts row = AmountsOf(account);
        if (!IsPrinted(row))
            continue;
        const auto& [opening, imported, beforeClosing, closingTransactions, closing, previousYear] = row;
        PrintFittedTextAt(0, layout.labelEnd, QStringLiteral("%1 %2").arg(account.KONTONR).arg(account.KONTONAMN));
        PrintTextRight(layout.opening, AmountText(opening));
        if (debitCreditColumns) {
            PrintTextRight(layout.importedDebit, AmountText(imported.debit));
            PrintTextRight(layout.importedCredit, AmountText(imported.credit));
        }
        PrintTextRight(layout.beforeClosing, AmountText(beforeClosing));
        if (debitCreditColumns) {
            PrintTextRight(layout.closingDebit, AmountText(closingTransactions.debit));
            PrintTextRight(layout.closingCredit, AmountText(closingTransactions.credit));
        }
        PrintTextRight(layout.closing, AmountText(closing));
        PrintTextRight(layout.previousYear, AmountText(previousYear));
        PrintReadyMark(ReadyText(account.KLAR));
        LineFeed();
    }
    const CNum2 result = books.accounts.GetUnbookedYearResult();
    if (!result.IsInvalid() && !result.IsZero()) {
        LineFeed();
        PrintTextAt(0, QStringLiteral("Obokat resultat %1 kr").arg(result.ToText(NumberMode::Grouped)));
    }
    NewPage();
    return true;
}
