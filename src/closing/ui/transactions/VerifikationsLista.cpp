#include "closing/ui/transactions/VerifikationsLista.h"

#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "print/reports/PrintKinds.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"

#include <algorithm>
#include <utility>

namespace {

// A page holds some fifty lines; a longer voucher than this may begin low on one.
constexpr int maxLinesKeptTogether = 30;
// The blank between a text that is cut to its column and the next column.
constexpr int columnGap = 1;
constexpr QStringView dateAndAccountHeading = u"Datum/Konto";

enum Column {
    Number = 0,
    DateOrAccount = 10,
    Info = 17,
    AccountName = 20,
    Text = 24,
    CostCentre = 54,
    Project = 67,
    SubAccount = 75,
    Debit = 89,
    Credit = 100
};

QString DateText(const CPDateEx& date)
{
    return date.HasDate() ? date.ToString(DateStyle::FullYear, u'-') : QString();
}

// "#" for an amount that did not read, nothing for none.
QString AmountText(const CNum2& amount)
{
    switch (amount.GetState()) {
    case ValueState::Valid: return amount.Format(u"%E");
    case ValueState::Invalid: return QStringLiteral("#");
    default: return {};
    }
}

bool InRange(int number, const CInt& from, const CInt& to)
{
    if (from.IsEmpty() || to.IsEmpty())
        return true;
    return number >= from.GetValue() && number <= to.GetValue();
}

} // namespace

void MarkVoucherRow(CPrintData& printout, RowKind kind, int left, int right)
{
    if (kind == RowKind::Ordinary)
        return;
    const PrintPosition position = printout.GetPosition();
    printout.LineFeed(kind == RowKind::Added ? 100 : 50);
    printout.PrintHorizontalLine(left, right);
    printout.SetPosition(position);
}

void CVerifikationsLista::PrintPageHeader(int, int page)
{
    const CBaseBokfData& closing = books.closing;
    ::PrintPageHeader(*this, closing, settings.importedVouchers ? QStringLiteral("Verifikationslista") : QStringLiteral("Bokföringsorder"),
                      page);
    LineFeed(100);
    PrintTextAt(0, "Verifikationsdatum: " + DateText(closing.ThisYear().periodEnd), NewLine::Yes);
    LineFeed(50);
    PrintTextAt(Number, QStringLiteral("Vernr"));
    PrintTextAt(DateOrAccount, dateAndAccountHeading.toString());
    PrintTextAt(textColumn, QStringLiteral("Text"));
    if (closing.usesCostCentres.GetValue() != 0)
        PrintTextAt(CostCentre, QStringLiteral("Re"));
    if (closing.usesProjects.GetValue() != 0)
        PrintTextAt(Project, QStringLiteral("Projekt"));
    if (closing.usesSubAccounts.GetValue() != 0)
        PrintTextAt(SubAccount, QStringLiteral("Sub"));
    PrintTextRight(Debit, QStringLiteral("Debet"));
    PrintTextRight(Credit, QStringLiteral("Kredit"));
    LineFeed(100);
}

void CVerifikationsLista::PrintPageFooter(int, int)
{
    PrintTextAt(50, QStringLiteral("Attest"));
    PrintTextAt(75, QStringLiteral("Datum"), NewLine::Yes);
}

bool CVerifikationsLista::IsPrinted(const CTrans& voucher) const
{
    if ((!settings.importedVouchers && !voucher.stored) || voucher.IsEmpty())
        return false;
    const bool internal = voucher.status == TransStatus::NotToBeBooked;
    switch (settings.selection) {
    case VoucherListSettings::NotToBeBooked: return internal && InRange(voucher.number, settings.internalFrom, settings.internalTo);
    case VoucherListSettings::ToBeBooked: return !internal && InRange(voucher.number, settings.externalFrom, settings.externalTo);
    default: return true;
    }
}

// An account's name ends before the first column that its row prints after it: a detail column of the page head, else the debit
// column as wide as its heading or its widest amount makes it. Long names of the chart, such as "Förbrukningsinventarier med en
// livslängd på mer än ett år", would otherwise run over the amount.
int CVerifikationsLista::AccountNameEnd(const CTransHanterare& handler) const
{
    const CBaseBokfData& closing = books.closing;
    for (const auto& [used, column] :
         {std::pair{closing.usesCostCentres.GetValue() != 0, CostCentre}, std::pair{closing.usesProjects.GetValue() != 0, Project},
          std::pair{closing.usesSubAccounts.GetValue() != 0, SubAccount}})
        if (used)
            return column - columnGap;
    int debitStart = GetTextStartColumn(QStringLiteral("Debet"), Debit);
    for (int position = 0; position < handler.GetCount(); ++position)
        if (const CTrans* voucher = handler.GetTransaction(position); voucher && IsPrinted(*voucher))
            for (const CTransRad& row : voucher->rows)
                debitStart = std::min(debitStart, GetTextStartColumn(AmountText(row.GetDebit()), Debit));
    return debitStart - columnGap;
}

// A voucher's date begins after the widest id of the list, and its text after the date and after the heading above dates and
// accounts: a series of ten thousand vouchers has ids such as "A10000", which in a larger report font or between wide margins would
// run into the date at its column, and "Datum/Konto" would run into "Text". An account's name begins after the widest account number,
// as a chart of six-digit accounts has them (the digits are as wide as each other, so the highest number is the widest).
void CVerifikationsLista::PlaceHeadColumns(const CTransHanterare& handler)
{
    const auto width = [this](QStringView text) { return 100 - GetTextStartColumn(text.toString(), 100); };
    int idEnd = Number, dateWidth = 0;
    int highestAccount = 0;
    for (int position = 0; position < handler.GetCount(); ++position)
        if (const CTrans* voucher = handler.GetTransaction(position); voucher && IsPrinted(*voucher)) {
            idEnd = std::max(idEnd, Number + width(voucher->FormatVoucherId()));
            dateWidth = std::max(dateWidth, width(DateText(voucher->date)));
            for (const CTransRad& row : voucher->rows)
                highestAccount = std::max(highestAccount, row.account);
        }
    dateColumn = std::max<int>(DateOrAccount, idEnd + columnGap);
    accountNameColumn = std::max<int>(AccountName, DateOrAccount + width(QString::number(highestAccount) + u' ') + columnGap);
    textColumn = std::max({int(Text), dateColumn + dateWidth + columnGap, DateOrAccount + width(dateAndAccountHeading) + columnGap});
}

bool CVerifikationsLista::Print(int)
{
    RestartPageNumbering();
    const ReportFont font = GetReportFont();
    SetFont(font.face, font.points);
    // The columns are placed before the first page's head prints its headings over them.
    const CTransHanterare& handler = settings.importedVouchers ? books.importedVouchers : books.transactions;
    accountNameEnd = AccountNameEnd(handler);
    PlaceHeadColumns(handler);
    EnsureLinesFit(100);
    SetFont(font.face, font.points);
    for (int position = 0; position < handler.GetCount() && !IsLayoutStopped(); ++position)
        if (const CTrans* voucher = handler.GetTransaction(position); voucher && IsPrinted(*voucher))
            PrintVoucher(*voucher);
    NewPage();
    return true;
}

// A voucher's text and a row's text run from their column to the right margin, on as many lines as they need: a bookkeeping's
// texts are often longer than the line, and the part beyond the margin would be lost from the paper.
QStringList CVerifikationsLista::TextLines(const QString& text, int column) const
{
    const CLinePrint* layout = GetLinePrint();
    if (!layout || text.isEmpty())
        return {text};
    const int width = layout->ColumnToX(Credit) - layout->ColumnToX(column);
    if (TextWidth(layout->GetFont(), text) <= width)
        return {text};
    const QStringList lines = BreakLines(layout->GetFont(), text, width, TextFlag::WordBreak);
    return lines.isEmpty() ? QStringList{text} : lines;
}

// Ends the line, and each further line of a text that needs more than one.
void CVerifikationsLista::PrintLines(int column, const QStringList& lines)
{
    for (const QString& line : lines) {
        PrintTextAt(column, line);
        LineFeed(100);
    }
}

void CVerifikationsLista::PrintVoucher(const CTrans& voucher)
{
    const CBaseBokfData& closing = books.closing;
    const ReportFont font = GetReportFont();
    // A voucher stands on one page, with its number above its rows, unless it is longer than a good part of a page.
    const QStringList textLines = TextLines(voucher.text, textColumn);
    int lines = 3 + int(textLines.size()) + int(voucher.rows.size()) + (voucher.comment.isEmpty() ? 0 : 2);
    for (const CTransRad& row : voucher.rows)
        lines += row.GetText().isEmpty() ? 0 : int(TextLines(row.GetText(), Info).size());
    EnsureLinesFit(settings.onePerPage ? wholePage : lines <= maxLinesKeptTogether ? lines : 6);
    PrintHorizontalLine(0, 100);
    LineFeed(100);
    PrintTextAt(Number, voucher.FormatVoucherId());
    PrintTextAt(dateColumn, DateText(voucher.date));
    PrintLines(textColumn, textLines);
    for (const CTransRad& row : voucher.rows) {
        MarkVoucherRow(*this, row.kind, DateOrAccount, 100);
        PrintTextAt(DateOrAccount, QString::number(row.account));
        PrintFittedTextAt(accountNameColumn, accountNameEnd, books.accounts.GetAccountName(row.account));
        if (closing.usesCostCentres.GetValue() != 0)
            PrintTextAt(CostCentre, row.GetDetailText(RowText::CostCentre));
        if (closing.usesProjects.GetValue() != 0)
            PrintTextAt(Project, row.GetDetailText(RowText::Project));
        if (closing.usesSubAccounts.GetValue() != 0)
            PrintTextAt(SubAccount, row.GetDetailText(RowText::SubAccount));
        PrintTextRight(Debit, AmountText(row.GetDebit()));
        PrintTextRight(Credit, AmountText(row.GetCredit()));
        if (!row.GetText().isEmpty()) {
            LineFeed(100);
            SetFont(font.face, font.points, FontStyle::Italic);
            PrintLines(Info, TextLines(row.GetText(), Info));
            SetFont(font.face, font.points);
        } else {
            LineFeed(100);
        }
    }
    if (!voucher.comment.isEmpty()) {
        LineFeed(100);
        PrintMultiLineText(EscapeMarkup(voucher.comment), font.face, font.points, 0, 100);
    }
    LineFeed(100);
}

namespace {

void QueueBookkeepingOrder(PrintRun& run)
{
    const CBokForPrintInfoData& record = run.list.closingTransactions;
    VoucherListSettings settings;
    settings.selection = record[CBokForPrintInfoData::Selection].GetValue();
    settings.onePerPage = record[CBokForPrintInfoData::OnePerPage].GetValue() != 0;
    settings.internalFrom = record[CBokForPrintInfoData::InternalFrom];
    settings.internalTo = record[CBokForPrintInfoData::InternalTo];
    settings.externalFrom = record[CBokForPrintInfoData::ExternalFrom];
    settings.externalTo = record[CBokForPrintInfoData::ExternalTo];
    run.Queue(std::make_unique<CVerifikationsLista>(run.books, settings));
    run.FlushPart(QStringLiteral("Vallkorstransaktioner"));
}

void QueueVoucherList(PrintRun& run)
{
    run.Queue(std::make_unique<CVerifikationsLista>(run.books, VoucherListSettings{.importedVouchers = true}));
    run.FlushPart(QStringLiteral("Verifikationslista"));
}

} // namespace

void QueueVoucherPrintouts()
{
    SetPrintoutQueue(PrintKind::ClosingTransactions, &QueueBookkeepingOrder);
    SetPrintoutQueue(PrintKind::VoucherList, &QueueVoucherList);
}
