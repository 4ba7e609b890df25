// The printed ledger specification and its element in the export of appendices. Columns run from 0 to 100 across the page.

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/layout/LayoutTypes.h"
#include "Util/PUtil/print/layout/PrintCommand.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/forms/specification/LedgerSpecification.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/statements/Statements.h"

namespace {

enum Section { TableSection = 0, ActionsSection = 1, CommentSection = 2 };

constexpr int accountColumn = 0;
constexpr int narrowestNameColumn = 8;
constexpr int rowTextEnd = 47;
constexpr int statusColumn = 84;

int Points(int percent)
{
    return std::max(1, GetReportFont().points * percent / 100);
}

QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToString(DateStyle::FullYear, u'-') : QString();
}

// The lines that a row object prints.
int LineCount(const CBlk000RadKonto& row)
{
    return int(row.textRows.size()) + (row.groupSum ? 1 : 0) + (row.grandTotal ? 1 : 0) + (row.GetDifference() ? 1 : 0) +
           (row.heading.isEmpty() ? 0 : 1);
}

} // namespace

bool CBlk000::HasPreviousYear() const
{
    const FiscalYear& previous = GetBooks().closing.PreviousYear();
    return previous.start.HasDate() || previous.end.HasDate();
}

// Two years: this year right at 81 and last year at 99; one year: this year at 99. Specification amounts stand 16 to the left. Where
// last year's amounts are too wide for that, as ten-digit ones are, this year's column moves left so that the two never meet.
int CBlk000::YearColumn(Year year) const
{
    if (!HasPreviousYear())
        return year == Year::Current ? 99 : -1;
    return year == Year::Current ? std::min(81, 99 - previousWidth - yearGap) : 99;
}

int CBlk000::WidestPreviousBalance() const
{
    int widest = 0;
    const auto measure = [&widest, this](const QString& text) {
        if (!text.isEmpty())
            widest = std::max(widest, 100 - GetTextStartColumn(text, 100));
    };
    for (const CBlk000RadKonto& row : rows) {
        measure(row.previousBalanceText);
        for (const auto* sum : {&row.groupSum, &row.grandTotal}) {
            if (sum->has_value())
                measure(ShownNumber((*sum)->lastYear));
        }
    }
    return widest;
}

bool CBlk000::Print(int mode)
{
    if (!GetLinePrint())
        return false;
    printStatus = mode == TableWithStatus || mode == AllWithStatus;
    actionsHeadingPrinted = commentHeadingPrinted = false;
    SetFont(GetReportFontName(), Points(100));
    nameColumn = NameColumn();
    previousWidth = WidestPreviousBalance();
    // Two columns and more, so that in a large report font a digit's width stays between the years' amounts.
    yearGap = std::max(2, 101 - GetTextStartColumn(QStringLiteral("0"), 100));
    printSection = TableSection;
    EnsureLinesFit(100);
    RestartPageNumbering();
    PrintAccountTable();
    if (rows.empty())
        PrintTextAt(0, {}, NewLine::Yes);
    if (mode == TableActionsAndComment || mode == AllWithStatus) {
        printSection = ActionsSection;
        LineFeed();
        PrintActions();
        PrintHorizontalLine(0, 100, NewLine::Yes);
        printSection = CommentSection;
        LineFeed(20);
        PrintComment();
    }
    RestartPageNumbering();
    NewPage();
    return true;
}

// The names begin after the widest account number and a gap as wide as the usual four digits leave, so that a longer number does
// not run into its name, and at least two digits wide, where in a large report font the usual four digits fill their column. Measured
// in the rows' font.
int CBlk000::NameColumn() const
{
    const auto width = [this](const QString& text) { return 100 - GetTextStartColumn(text, 100); };
    int widest = 0;
    for (const CBlk000RadKonto& row : rows)
        widest = std::max(widest, width(QString::number(row.account)));
    const int gap = std::max(narrowestNameColumn - width(QStringLiteral("0000")), 1 + width(QStringLiteral("00")));
    return std::max(narrowestNameColumn, accountColumn + widest + gap);
}

void CBlk000::PrintPageHeader(int /*parameter*/, int page)
{
    const QString face = GetReportFontName();
    const CBaseBokfData& closing = GetBooks().closing;
    LineFeed();
    LineFeed();
    SetFont(face, Points(100), FontStyle::Bold);
    PrintTextRight(100, "Vallkorsbilaga " + GetAppendixNumberText(), NewLine::Yes);
    SetFont(face, Points(140), FontStyle::Bold);
    // A long name breaks at the margin rather than run off the page.
    for (const QString& line : closing.GetCompanyNameLines().split(u'\r'))
        PrintWrappedText(line.trimmed(), 0, 100);
    SetFont(face, Points(100));
    PrintTextAt(0, closing.GetOrgNumber());
    PrintPageNumber(100, page + 1, PositionUnit::Column, PageNumberStyle::Always);
    LineFeed();
    LineFeed();
    LineFeed();
    PrintTextAt(0, "Vallkorsdatum: " + DateText(closing.ThisYear().periodEnd));
    // The status stands at its column, or ends at the margin where a large report font would carry "Status: Ändrad" past it.
    if (printStatus) {
        const QString status = "Status: " + GetStatus().GetText();
        if (GetTextStartColumn(status, 100) < statusColumn)
            PrintTextRight(100, status);
        else
            PrintTextAt(statusColumn, status);
    }
    LineFeed();
    LineFeed();
    LineFeed();
    SetFont(face, Points(100), FontStyle::Bold);
    PrintTextAt(0, InCompanyFormWords(GetBooks().company, GetName()), NewLine::Yes);
    LineFeed();
    PrintSectionHeadings();
}

void CBlk000::PrintSectionHeadings()
{
    const QString face = GetReportFontName();
    SetFont(face, Points(80));
    if (printSection == TableSection) {
        const CBaseBokfData& closing = GetBooks().closing;
        QString thisYear = DateText(closing.ThisYear().periodEnd);
        QString lastYear = DateText(closing.PreviousYear().periodEnd);
        if (thisYear.isEmpty() || (lastYear.isEmpty() && HasPreviousYear())) {
            thisYear = QStringLiteral("Saldo");
            lastYear = QStringLiteral("Saldo fg år");
        }
        PrintTextAt(accountColumn, QStringLiteral("Konto"));
        PrintTextAt(nameColumn, QStringLiteral("Benämning"));
        PrintTextRight(YearColumn(Year::Current), thisYear);
        if (HasPreviousYear())
            PrintTextRight(YearColumn(Year::Previous), lastYear);
    } else if (printSection == ActionsSection) {
        PrintTextAt(0, QStringLiteral("Kontroller/avstämningar i vallkorsarbetet"));
        PrintTextAt(40, QStringLiteral("Status"));
        PrintTextAt(60, QStringLiteral("Kommentar"));
        PrintTextAt(80, QStringLiteral("Hänvisning"));
        actionsHeadingPrinted = true;
    } else {
        PrintTextAt(0, QStringLiteral("Kommentar hela balans- och resultatposten"));
        commentHeadingPrinted = true;
    }
    LineFeed();
    PrintHorizontalLine(0, 100, NewLine::Yes);
    LineFeed(50);
    SetFont(face, Points(100));
}

void CBlk000::PrintPageFooter(int /*parameter*/, int /*page*/)
{
    const QString preparedBy = Text(HeaderCell::PreparedBy).GetText();
    const QString date = DateText(Date(HeaderCell::PreparedDate));
    // The print centre can leave out the signature and date, as it does on the pages of the other appendices.
    if ((preparedBy.isEmpty() && date.isEmpty()) || GetContext().hideFooterDate)
        return;
    SetFont(GetReportFontName(), Points(100));
    PrintTextAt(50, "Upprättad av " + preparedBy);
    PrintTextRight(100, "Datum " + date, NewLine::Yes);
}

// A group is kept together from its heading down to its sums.
void CBlk000::PrintAccountTable()
{
    SetFont(GetReportFontName(), Points(100));
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        const CPCBlock* group = nullptr;
        if (!row->heading.isEmpty()) {
            int lines = 0;
            for (auto member = row; member != rows.end(); ++member) {
                lines += LineCount(*member);
                if (member->groupSum)
                    break;
            }
            group = BeginKeepTogether(LinesToKeepTogether(lines));
        }
        PrintRowObject(*row);
        if (group)
            EndKeepTogether(group);
    }
}

void CBlk000::PrintSumRules()
{
    if (HasPreviousYear()) {
        const int thisYear = YearColumn(Year::Current);
        PrintHorizontalLine(thisYear - 16, thisYear);
        PrintHorizontalLine(std::min(86, 99 - previousWidth), 99);
    } else {
        PrintHorizontalLine(83, 99);
    }
    LineFeed(20);
}

void CBlk000::PrintRowObject(const CBlk000RadKonto& row)
{
    const QString face = GetReportFontName();
    const int amountColumn = YearColumn(Year::Current) - 16;
    const CPCBlock* own = BeginKeepTogether(LinesToKeepTogether(LineCount(row)));
    EnsureLinesFit(2);
    if (!row.heading.isEmpty()) {
        SetFont(face, Points(100), FontStyle::Bold);
        LineFeed(20);
        PrintTextAt(0, row.heading);
        SetFont(face, Points(100));
        LineFeed();
    }
    PrintTextAt(accountColumn, QString::number(row.account));
    PrintTextRight(YearColumn(Year::Current), row.balanceText);
    if (HasPreviousYear())
        PrintTextRight(YearColumn(Year::Previous), row.previousBalanceText);
    // An account line has no specified amount: its name may run up to where this year's balance begins, a blank before one wider than
    // the specified amounts' column, as a large company's billions are, on further lines if need be.
    const int nameEnd = row.balanceText.isEmpty()
                            ? amountColumn
                            : std::min(amountColumn, GetTextStartColumn(u' ' + row.balanceText, YearColumn(Year::Current)));
    if (FitText(row.name, nameColumn, nameEnd) == row.name) {
        PrintTextAt(nameColumn, row.name);
        LineFeed();
    } else {
        PrintMultiLineText(EscapeMarkup(row.name), face, Points(100), nameColumn, nameEnd);
    }
    const int count = int(row.textRows.size());
    for (int index = 0; index < count; ++index) {
        const CBlk000RadText& text = row.textRows[size_t(index)];
        const QString amount = ShownNumber(text.amount);
        if (text.text.isEmpty() && amount.isEmpty())
            continue;
        if (index < count - 2)
            EnsureLinesFit(3);
        const bool difference = text.kind == CBlk000RadText::Kind::Difference;
        SetFont(face, Points(100), difference ? FontStyles(FontStyle::Bold) : FontStyles());
        PrintFittedTextAt(nameColumn, rowTextEnd, text.text);
        PrintTextRight(amountColumn, amount, NewLine::Yes);
        if (difference) {
            SetFont(face, Points(100));
            LineFeed();
        }
    }
    const auto printSums = [&](const CBlk000RadSumma& sum) {
        PrintSumRules();
        PrintTextRight(YearColumn(Year::Current), ShownNumber(sum.thisYear));
        if (HasPreviousYear())
            PrintTextRight(YearColumn(Year::Previous), ShownNumber(sum.lastYear));
    };
    if (row.groupSum) {
        printSums(*row.groupSum);
        LineFeed();
        LineFeed();
    }
    if (row.grandTotal) {
        SetFont(face, Points(100), FontStyle::Bold);
        PrintTextAt(0, row.grandTotal->label);
        printSums(*row.grandTotal);
        SetFont(face, Points(100));
        LineFeed();
        LineFeed();
    }
    EndKeepTogether(own);
}

void CBlk000::PrintActions()
{
    const QString face = GetReportFontName();
    EnsureLinesFit(3);
    SetFont(face, Points(80));
    PrintTextAt(0, QStringLiteral(" "));
    if (!actionsHeadingPrinted)
        PrintSectionHeadings();
    const CBilageAtgardHanterare& actions = GetBooks().appendixActions;
    const int code = GetAppendixNumber();
    for (int index = 0; index < actions.GetCountForCode(code); ++index) {
        const CAtgardPost& action = *actions.GetPost(code, index);
        LineFeed(10);
        const PrintPosition start = GetPosition();
        PrintPosition furthest = start;
        // What the user typed prints as typed: an at sign in an address, as "kund@foretag.se", is no code of the print engine.
        const auto column = [&](const QString& text, int left, int right) {
            SetPosition(start);
            PrintMultiLineText(text, QStringLiteral("Arial"), 10, left, right);
            UpdateMaxPosition(furthest);
        };
        column(EscapeMarkup(action.text), 0, 39);
        if (action.IsDone())
            column(EscapeMarkup("Klar " + action.signature + u' ' + DateText(action.date)), 40, 59);
        if (!action.comment.isEmpty())
            column(EscapeMarkup(action.comment), 60, 79);
        if (!action.reference.isEmpty())
            column("@k" + EscapeMarkup(action.reference) + "@n", 80, 100);
        SetPosition(furthest);
    }
    LineFeed(50);
}

void CBlk000::PrintComment()
{
    EnsureLinesFit(3);
    SetFont(GetReportFontName(), Points(80));
    PrintTextAt(0, QStringLiteral(" "));
    if (!commentHeadingPrinted)
        PrintSectionHeadings();
    PrintMultiLineText(EscapeMarkup(extraText), QStringLiteral("Arial"), 10, 0, 100);
}

// The export of appendices

void CBlk000::WriteXml(CPXMLWriter& xml) const
{
    const CBilageAtgardHanterare& actions = GetBooks().appendixActions;
    const int code = GetAppendixNumber();
    const CBilageNodeInfo* node = FindOwnNode();
    if (!node || actions.GetCountForCode(code) == 0)
        return;
    xml.BeginElement(u"Bilaga");
    xml.EndStartTag();
    xml.WriteElement(u"Namn", GetName());
    for (const CBlk000RadKonto& row : rows)
        xml.WriteElementInt(u"Konto", row.account);
    if (const Statements* statements = GetContext().statements) {
        for (const int id : node->rowIds) {
            if (id == CBilageNodeInfo::noRow)
                continue;
            const StatementRow* line = statements->balanceSheet.FindById(id);
            if (!line)
                line = statements->incomeStatement.FindById(id);
            if (line)
                xml.WriteElement(u"BasKontoIntervall", line->text);
        }
    }
    for (int index = 0; index < actions.GetCountForCode(code); ++index)
        WriteActionElement(xml, *actions.GetPost(code, index));
    xml.WriteElement(u"Kommentar", extraText);
    xml.EndElement(u"Bilaga");
}

void CBlk000::WriteXmlExport(QString& xml) const
{
    CPXMLWriter writer;
    WriteXml(writer);
    xml += writer.text;
}
