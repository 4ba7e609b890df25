/*
 * Builds, prints and exports the control balance sheet: the booked balance sheet, the user's
 * adjustments and their sum, side by side, followed by notes and signatures. Three trees filled
 * from the same balance sheet share row positions, so one position gives a row's balance,
 * adjustment and control value. Recalculate must run after a change and before printing, since it
 * is what brings equity and the totals into line with the adjustments. CPrintKBR then lets the
 * parts write in turn to its own output, and its page headings use the columns that the balance
 * sheet part has placed. The checks at the end look for missing details and a booked sheet that
 * does not balance.
 */
#include "closing/checks/ControlBalance.h"

#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Prompt.h"
#include "closing/checks/CheckValues.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"
#include "report/annual/style/ArTextStyle.h"
#include "report/statements/print/RowFormat.h"
#include "report/statements/print/StatementPrinter.h"

#include <QDir>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns of the printout.
constexpr int captionColumn = -10, controlColumn = 100;
constexpr int rightEdge = 100, secondPerson = 50;
// The column headings' size in points.
constexpr int headingPoints = 9;

// These are compared with the row captions, ignoring case. A template that words a total
// differently leaves that total unfound, and the row is then summed like an ordinary sum row.
constexpr QStringView assetTotal = u"SUMMA TILLGÅNGAR";
constexpr QStringView equityAndLiabilitiesTotal = u"SUMMA EGET KAPITAL OCH SKULDER";

void SetTextStyle(CPrintDataRTF& out, TextKind kind)
{
    CArTextStyle style;
    CArTypography::FromSettings().GetTextStyle(style, kind);
    out.SetFont(style.font, style.size, style.GetFontStyles());
}

// A text that the user typed, wrapped in the body's style: on the page an at sign in it, as in "kund@foretag.se", is no code of the
// print engine, and an RTF document takes it as it stands.
void PrintTypedText(CPrintDataRTF& out, const QString& text, const CArTextStyle& body, int left, int right)
{
    out.AddTextCell(out.IsRtf() ? text : EscapeMarkup(text), body.font, body.size, left, right, body.GetFontStyles());
}

// Amounts and column headings use the report font, while captions and running text take their type
// from the annual report's styles.
void SetReportType(CPrintDataRTF& out, int points, FontStyles styles = {})
{
    out.SetFont(GetReportFont().face, points, styles);
}

const StatementTree& BalanceSheetOf(const CBokfData& data)
{
    return data.statements.balanceSheet;
}

} // namespace

// The handler works on trees of its own, filled from the statement, and reads and stores
// adjustments through the closing's control balance data.
CKBBRHandler::CKBBRHandler(CBokfData& closingData)
    : balance(closingData.statements, StatementKind::BalanceSheet), adjustment(closingData.statements, StatementKind::BalanceSheet),
      control(closingData.statements, StatementKind::BalanceSheet), data(closingData)
{
    Init();
}

// Fills the trees and applies the stored adjustments row by row. Totals are not settled here; that
// is left to Recalculate.
void CKBBRHandler::Init()
{
    balance.CopyFrom(BalanceSheetOf(data));
    balance.CalculateAmounts(AmountMode::ReportUnit, UnitChoice::Whole);
    adjustment.CopyFrom(BalanceSheetOf(data));
    control.CopyFrom(BalanceSheetOf(data));
    // The copied amounts are emptied, not set to zero, because later steps test for empty: an
    // adjustment that is not empty makes its row count as marked and brings it into print.
    for (StatementRow& row : adjustment.Nodes()) {
        row.amount.current.SetEmpty();
        row.amount.previous.SetEmpty();
    }
    // Adjustments are stored by row id, so they find their row even if its position has changed.
    // Every position is recalculated, also those without an adjustment, since the control tree
    // gets its current amounts this way.
    for (int position = 0; position < adjustment.GetCount(); ++position) {
        StatementRow& row = *adjustment.GetAt(position);
        if (const std::optional<CNum2> amount = data.controlBalance.GetControlBalanceAdjustment(row.id))
            row.amount.current = *amount;
        RecalcRow(position);
    }
}

// Sets the control value of one row, for example a balance of 500 000 and an adjustment of -120
// 000 give 380 000. What it returns is the adjustment row, not the control row just written, or
// null when one of the trees has no row at the position.
StatementRow* CKBBRHandler::RecalcRow(int position)
{
    StatementRow* shown = GetRowAt(balance, position);
    StatementRow* adjusted = GetRowAt(adjustment, position);
    StatementRow* controlled = GetRowAt(control, position);
    if (!shown || !adjusted || !controlled)
        return nullptr;
    controlled->amount.current = shown->amount.current + adjusted->amount.current;
    return adjusted;
}

// Sets the adjustments of equity and the totals so that the sheet still balances. An adjustment on
// the asset side raises equity by the same amount, and one on the other side lowers it. Returns
// the position of the equity total, or noRow when the sheet has none.
int CKBBRHandler::BalanceAdjustments()
{
    CNum2 assets, equity, equityAndLiabilities;
    StatementRow* assetSum = nullptr;
    StatementRow* equityAndLiabilitiesSum = nullptr;
    StatementRow* equitySum = nullptr;
    int equityPosition = noRow;
    const StatementRow* assetHeading = nullptr;
    // The first top-level row on the asset side stands for that whole side. If there is none,
    // every adjustment below counts as belonging to equity and liabilities.
    for (const StatementRow& row : adjustment.Nodes())
        if (row.level <= 1 && row.assetSide) {
            assetHeading = &row;
            break;
        }
    for (int position = 0; position < adjustment.GetCount(); ++position) {
        StatementRow& row = *adjustment.GetAt(position);
        CNum2E& amount = row.amount.current;
        // A folder without intervals has no amount of its own to adjust. Its adjustment is removed
        // from the stored data too, or it would come back the next time the trees are filled;
        // recalculating can thus change what is stored.
        if (row.kind == NodeKind::Folder && row.intervals.isEmpty() && !amount.IsEmpty()) {
            amount.SetEmpty();
            data.controlBalance.SetControlBalanceAdjustment(row.id, amount);
        }
        // The totals are recognised on the way and emptied, so that results from an earlier run
        // are not counted as adjustments. A sum row that has intervals and is none of the three
        // totals keeps its adjustment and is counted.
        if (row.IsSumRow()) {
            StatementRow** total = row.text.compare(assetTotal, Qt::CaseInsensitive) == 0                  ? &assetSum
                                   : row.text.compare(equityAndLiabilitiesTotal, Qt::CaseInsensitive) == 0 ? &equityAndLiabilitiesSum
                                   : row.IsEquityTotal()                                                   ? &equitySum
                                                                                                           : nullptr;
            if (total) {
                *total = &row;
                if (total == &equitySum)
                    equityPosition = position;
            }
            // A sum's adjustment is that of the rows it sums, set below; it is no adjustment of its own to count again.
            if (total || row.intervals.isEmpty())
                amount.SetEmpty();
        }
        if (amount.IsEmpty())
            continue;
        bool assetSide = false;
        // The side is decided by walking up through the parents. The asset heading is compared
        // before the test for the root, so it is recognised even if it is itself the root.
        for (const StatementRow* parent = adjustment.GetParent(&row); parent; parent = adjustment.GetParent(parent)) {
            if (parent == assetHeading) {
                assetSide = true;
                break;
            }
            if (parent->kind == NodeKind::Root || parent->IsEnd())
                break;
        }
        if (assetSide) {
            assets += amount;
            equity += amount;
        } else {
            equityAndLiabilities += amount;
            equity -= amount;
        }
    }
    // Until here the sum holds the adjustments of the liability side alone. With +100 on an asset
    // and +30 on a liability, equity becomes 100 - 30 = 70 and this total 30 + 70 = 100, the same
    // as the assets.
    equityAndLiabilities += equity;
    for (StatementRow& row : adjustment.Nodes())
        if (row.kind == NodeKind::Root)
            SumAdjustments(row, {assetSum, equitySum, equityAndLiabilitiesSum});
    // Each total may be missing from the template, hence the tests for null.
    if (equitySum)
        equitySum->amount.current = equity;
    if (assetSum)
        assetSum->amount.current = assets;
    if (equityAndLiabilitiesSum)
        equityAndLiabilitiesSum->amount.current = equityAndLiabilities;
    return equityPosition;
}

// Each sum under the heading gets the adjustments of the rows above it, as the control values' sums take them, so that on the page and in
// print a sum's balance and adjustment add up to its control value. The three totals take theirs from the sides of the sheet.
CNum2E CKBBRHandler::SumAdjustments(StatementRow& heading, const std::array<const StatementRow*, 3>& totals)
{
    // A heading with intervals carries its own adjustment, so its amount, possibly empty, is the
    // answer and nothing below it is added.
    if (!heading.intervals.isEmpty())
        return heading.amount.current;
    // The total starts empty and stays so when no row beneath is adjusted, which leaves the sum's
    // adjustment blank in print instead of showing a zero.
    CNum2E total;
    for (StatementRow& row : adjustment.Descendants(&heading)) {
        // The descendants include deeper rows as well. They are reached through the recursion, and
        // taking them here too would count them twice.
        if (row.level != heading.level + 1)
            continue;
        if (row.IsHeading()) {
            if (const CNum2E part = SumAdjustments(row, totals); !part.IsEmpty())
                total += part;
        } else if (row.IsSumRow() && row.intervals.isEmpty() && std::ranges::find(totals, &row) == totals.end()) {
            // A sum takes the running total so far, which is not reset afterwards: adjustments of
            // 40 and 60 give 100 in the first sum, and a further 10 gives 110 in a later sum under
            // the same heading.
            row.amount.current = total;
        }
    }
    return total;
}

// Call with the position of a changed row, or with noRow to settle the whole sheet. The changed
// row comes first, then the adjustments of equity and totals, and last the control tree's
// headings, which build on both.
int CKBBRHandler::Recalculate(int position)
{
    if (position != noRow)
        RecalcRow(position);
    const int equity = BalanceAdjustments();
    // The inner call runs first, so the equity row's control value already contains its new
    // adjustment when the heading totals are computed.
    control.RecalculateHeadingTotals(RecalcRow(equity));
    return equity;
}

// Chooses the rows to print: those that the ordinary statement printout would take from the
// control tree, and besides them the rows with an adjustment or a note, together with their
// headings and closing sums.
std::vector<const StatementRow*> CKBBRHandler::CollectShownRows(int flags)
{
    // Ids are gathered instead of rows, so that the list returned can point into the control tree
    // itself, where the callers look up positions with IndexOf.
    QSet<int> ids;
    for (const std::unique_ptr<StatementRow>& row : StatementPrinter(control).CollectRows(flags))
        ids.insert(row->id);
    // A row with nothing booked can get a control value through its adjustment alone, say 0 + 50
    // 000. PrintRow decides by this flag whether to print the amounts.
    for (StatementRow& row : control.Nodes())
        if (!row.intervals.isEmpty() && IsNonZero(row.amount.current))
            row.hasAmount = true;
    // A note number is enough to mark a row, even without an adjustment.
    const auto marked = [&](int position) {
        const StatementRow& row = *adjustment.GetAt(position);
        return !row.amount.current.IsEmpty() || !data.controlBalance.GetControlBalanceNoteNumber(row.id).isEmpty();
    };
    // The first sum row right below a heading closes it.
    const auto addWithSum = [&](const StatementRow& heading) {
        ids.insert(heading.id);
        // The search ends where the heading's own rows end. Sums at deeper levels belong to
        // subheadings and are passed over.
        for (const StatementRow* next = control.GetNext(&heading); next && !next->IsEnd() && next->level > heading.level;
             next = control.GetNext(next))
            if (next->IsSumRow() && next->level == heading.level + 1) {
                ids.insert(next->id);
                break;
            }
    };
    // A marked row that the ordinary selection left out would stand without context, so every
    // heading above it is added. The row itself needs no id, as the loop below takes marked rows
    // anyway.
    for (int position = 0; position < control.GetCount(); ++position)
        if (!ids.contains(control.GetAt(position)->id) && marked(position))
            for (const StatementRow* parent = control.GetParent(control.GetAt(position)); parent; parent = control.GetParent(parent))
                addWithSum(*parent);
    // Walking the tree once more gives the rows in sheet order, which the set of ids does not
    // keep, and lists no row twice.
    std::vector<const StatementRow*> shown;
    for (int position = 0; position < control.GetCount(); ++position)
        if (ids.contains(control.GetAt(position)->id) || marked(position))
            shown.push_back(control.GetAt(position));
    return shown;
}

// The columns end where they usually do, or further left where the widest amount or heading of the column after reaches there, as a
// large company's adjustment of "12 345 678 901" or a larger report font between wide margins would, so that each ends a blank and
// more before the next begins; the captions end a blank before the widest balance.
void CKBBRHandler::PlaceColumns(const std::vector<const StatementRow*>& shown)
{
    const Columns usual;
    // Measures a text with a blank after it as if it ended at column 100. A start at column 88
    // gives 101 - 88 = 13 columns. Empty text takes no room.
    const auto width = [this](const QString& text) { return text.isEmpty() ? 0 : 101 - GetTextStartColumn(text + u' ', 100); };
    // Widths depend on the font in use, so the heading type is set before the headings are
    // measured and the amount type before the amounts.
    SetReportType(*this, headingPoints, FontStyle::Italic);
    int balances = width(u"Balansräkning"_s), adjustments = width(u"Justering"_s), notes = width(u"Not"_s),
        controls = std::max(width(u"Kontroll-"_s), width(u"balansräkning"_s));
    SetReportType(*this, GetReportFont().points);
    // The widest balance amount is kept apart from the heading's width, because the rule above a
    // sum is to span the amounts and not the heading.
    int balanceAmounts = 0;
    for (const StatementRow* row : shown) {
        const int position = control.IndexOf(row);
        balanceAmounts = std::max(balanceAmounts, width(TrimmedAmountText(balance.GetAt(position)->amount.current)));
        balances = std::max(balances, balanceAmounts);
        adjustments = std::max(adjustments, width(TrimmedAmountText(adjustment.GetAt(position)->amount.current)));
        notes = std::max(notes, width(data.controlBalance.GetControlBalanceNoteNumber(row->id)));
        controls = std::max(controls, width(TrimmedAmountText(row->amount.current)));
    }
    // Columns are placed from right to left, as each limit depends on the column just placed. If
    // the control values need 20 columns, the notes end at 100 - 20 = 80 or earlier; if the notes
    // need 8, the adjustments end at 72 or earlier.
    columns.note = std::min(usual.note, controlColumn - controls);
    columns.adjustment = std::min(usual.adjustment, columns.note - notes);
    columns.balance = std::min(usual.balance, columns.adjustment - adjustments);
    columns.caption = std::min(usual.caption, columns.balance - balances);
    // A sum's rule reaches over the widest balance, as the control column's does.
    columns.balanceRule = std::min(usual.balanceRule - (usual.balance - columns.balance), columns.balance - balanceAmounts);
    // The control column stays at its fixed edge, so this rule can grow to the left but has no
    // shift to follow, unlike the balance rule.
    columns.controlRule = std::min(usual.controlRule, controlColumn - controls);
}

// A caption's line that is too long to end before the balances, where wide amounts have moved them left, goes on on a further line,
// broken between words; a word longer than the room is cut as before. What moves on joins the caption's next line, as the template's
// own breaks were placed for the wider room of the balance sheet, so that no word is left on a line of its own.
QStringList CKBBRHandler::CaptionLines(const QStringList& lines) const
{
    // Without a layout there is nothing to measure against, and the lines stay as they are.
    const CLinePrint* layout = GetLinePrint();
    if (!layout)
        return lines;
    const int width = layout->ColumnToX(columns.caption) - layout->ColumnToX(captionColumn);
    QStringList broken;
    QString carried;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Words left over from the line before are put first, and the joined line is measured
        // again as a whole, so it may in turn be broken.
        const QString line = carried.isEmpty() ? lines[index] : carried + u' ' + lines[index].trimmed();
        carried.clear();
        if (TextWidth(layout->GetFont(), line) <= width) {
            broken << line;
            continue;
        }
        QStringList pieces = BreakLines(layout->GetFont(), line, width, TextFlag::WordBreak);
        // Should breaking give nothing, the line is kept whole so that no part of the caption is
        // lost.
        if (pieces.isEmpty())
            pieces = {line};
        // The last piece moves on only when there is a next line to receive it. Three pieces with
        // a line following print two and carry the third; on the caption's final line all three
        // are printed here.
        if (pieces.size() > 1 && index + 1 < lines.size())
            carried = pieces.takeLast().trimmed();
        broken << pieces;
    }
    return broken;
}

bool CKBBRHandler::Print(int flags)
{
    const std::vector<const StatementRow*> shown = CollectShownRows(flags);
    // Must come before the rows are printed, since both the breaking of captions and the amounts
    // use the columns placed here.
    PlaceColumns(shown);
    EnsureLinesFit(10);
    for (const StatementRow* row : shown) {
        const int position = control.IndexOf(row);
        // The next row in the tree, shown or not, tells whether this one has rows beneath it. The
        // last row has no next one, hence the test for null.
        const StatementRow* next = control.GetAt(position + 1);
        PrintRow(*row, position, next && next->level > row->level, flags);
    }
    return true;
}

// Prints one row with its caption, balance, adjustment, note number and control value. The
// position must be that of the row in the control tree, as it is used to look up the other two
// trees.
void CKBBRHandler::PrintRow(const StatementRow& row, int position, bool hasChildren, int flags)
{
    const StatementRow& adjusted = *adjustment.GetAt(position);
    const StatementRow& shown = *balance.GetAt(position);
    const QString note = data.controlBalance.GetControlBalanceNoteNumber(row.id);
    const bool marked = !adjusted.amount.current.IsEmpty() || !note.isEmpty();
    // Room is asked for before anything is printed, so that a top-level heading is not left alone
    // at the foot of a page. In a digital closing the heading of equity and liabilities asks for
    // as much as a page-break row.
    if ((data.books.closing.digitalClosing && row.elementName.compare(u"EgetKapitalSkulderAbstract", Qt::CaseInsensitive) == 0) ||
        row.kind == NodeKind::PageBreak)
        EnsureLinesFit(80);
    else if (!row.IsSumRow() && row.kind != NodeKind::Line && row.level <= 1)
        EnsureLinesFit(row.level == 0 ? 21 : 20);
    if (row.kind == NodeKind::Line) {
        LineFeed(115);
        DrawRuleLine(captionColumn, rightEdge);
        LineFeed(100);
    }
    // An adjustment or a note is enough for the amount columns to be printed. A row with neither
    // amounts nor rows beneath it prints no caption.
    const bool withAmounts = row.hasAmount || row.IsSumRow() || marked;
    if (!withAmounts && !hasChildren)
        return;
    // A caption in the type that the balance sheet gives its row, and that the row's own settings in the template change.
    const RowFormat format = PrepareRowFormat(control, row, flags, data.statements.fonts());
    SetFont(format.face, format.look.points, format.look.Style());
    // Captions break at the carriage return. Line feeds are removed first, so a break stored as
    // both characters gives two lines without a stray character in the second.
    const QStringList lines = CaptionLines(InCompanyFormWords(data.books.company, row.text).remove(u'\n').split(u'\r'));
    EnsureLinesFit(int(lines.size()));
    for (int line = 0; line < lines.size(); ++line) {
        // The feed comes between the lines and not after the last, so the amounts end up beside
        // the caption's last line.
        if (line > 0)
            LineFeed(100);
        PrintTextAt(captionColumn, FitText(lines[line], captionColumn, columns.caption));
    }
    // Back to the type that the amounts were measured in when the columns were placed; in the
    // caption's type their widths could differ.
    SetReportType(*this, GetReportFont().points);
    if (withAmounts) {
        PrintTextRight(columns.balance, TrimmedAmountText(shown.amount.current));
        if (row.IsSumRow() && !IsRtf())
            DrawRuleLine(columns.balanceRule, columns.balance);
        PrintTextRight(columns.adjustment, TrimmedAmountText(adjusted.amount.current));
        PrintTextRight(columns.note, note);
        if (row.IsSumRow() && !IsRtf())
            DrawRuleLine(columns.controlRule, controlColumn);
        PrintTextRight(controlColumn, TrimmedAmountText(row.amount.current));
    } else {
        // A heading without amounts asks for some lines more, to keep it together with the first
        // rows under it.
        EnsureLinesFit(row.level == 0 ? 7 : 3);
        if (row.level <= 1)
            LineFeed(50);
    }
    if (row.IsSumRow())
        LineFeed(50);
    LineFeed(100);
}

bool CKBNoterHandler::Print(int)
{
    // Without any note text the whole section is left out, its title included.
    if (!data.ControlBalanceHasNoteText())
        return true;
    SetTextStyle(*this, TextKind::Rubric1);
    LineFeed(300);
    EnsureLinesFit(10);
    PrintTextAt(captionColumn, u"Noter"_s);
    CArTextStyle heading;
    // The note headings have a fixed look of their own, while the text beneath follows the body
    // style from the settings.
    heading.bold = true;
    heading.size = 13;
    heading.placement = u"VÄNSTER"_s;
    CArTextStyle body;
    CArTypography::FromSettings().GetTextStyle(body, TextKind::Body);
    EnsureLinesFit(10);
    LineFeed(170);
    for (const CNot& note : data.notes) {
        // An entry without heading and text is skipped, but the others keep their own numbers,
        // which the balance sheet's note column refers to.
        if (note.heading.isEmpty() && note.text.isEmpty())
            continue;
        EnsureLinesFit(4);
        heading.PrintText(*this, Format(u"Not %s %s", note.number, note.heading), captionColumn, rightEdge, HorizontalAlign::Left);
        LineFeed(110);
        PrintTypedText(*this, note.text, body, captionColumn, rightEdge);
        LineFeed(200);
    }
    return true;
}

// Common layout of both signature sections: a title, then the closing text and the persons, which
// the derived handlers supply.
bool CKBUnderSkriftHandlerBASE::Print(int)
{
    SetTextStyle(*this, TextKind::Rubric1);
    LineFeed(300);
    EnsureLinesFit(10);
    PrintTextAt(captionColumn, GetTitle());
    LineFeed(200);
    SetTextStyle(*this, TextKind::Body);
    PrintClosingText();
    LineFeed(300);
    const QList<CKontrollBalansStyrelseKontakt>& persons = GetPersonList();
    // Two to a row, the names on one line and the roles on the next, so that an RTF document has them side by side as the page does.
    for (int index = 0; index < persons.size(); index += 2) {
        // With an odd number of persons the last row holds one: three persons give the rows 0-1
        // and 2.
        const int last = std::min(index + 2, int(persons.size()));
        EnsureLinesFit(3);
        for (const auto field : {&CKontrollBalansStyrelseKontakt::name, &CKontrollBalansStyrelseKontakt::role}) {
            for (int person = index; person < last; ++person)
                PrintTextAt(person == index ? captionColumn : secondPerson, persons[person].*field);
            LineFeed(100);
        }
        LineFeed(500);
    }
    LineFeed(100);
    return true;
}

void CKBUnderSkriftHandler::PrintClosingText()
{
    LineFeed(50);
    // A missing date leaves its place blank, and the line is printed all the same.
    PrintTextAt(captionColumn, Format(u"%s %s", data.place, data.signatureDate.HasDate() ? data.signatureDate.ToString() : QString()));
}

const QList<CKontrollBalansStyrelseKontakt>& CKBUnderSkriftHandler::GetPersonList() const
{
    return data.boardSignatories;
}

CKBRevisionsHandler::CKBRevisionsHandler(CBokfData& closing) : CKBUnderSkriftHandlerBASE(closing.controlBalance)
{
    // For a digital closing with a chosen audit firm, that firm's name replaces the one held here.
    // This happens when the handler is created, so a firm chosen afterwards needs a new handler.
    if (closing.books.closing.digitalClosing && closing.books.closing.IsAuditFirmChosen())
        data.firmName = closing.books.closing.auditFirmName;
}

void CKBRevisionsHandler::PrintClosingText()
{
    CArTextStyle body;
    CArTypography::FromSettings().GetTextStyle(body, TextKind::Body);
    LineFeed(50);
    // The statement and the firm name are both free text, so they go through the function that
    // handles the print engine's codes.
    PrintTypedText(*this, data.statement, body, captionColumn, rightEdge);
    LineFeed(100);
    PrintTypedText(*this, data.firmName, body, captionColumn, rightEdge);
}

const QList<CKontrollBalansStyrelseKontakt>& CKBRevisionsHandler::GetPersonList() const
{
    return data.auditors;
}

CPrintKBR::CPrintKBR(CBokfData& closing, CKBBRHandler& balanceSheetPart, CKBNoterHandler& notesPart, CKBUnderSkriftHandler& boardPart,
                     CKBRevisionsHandler& auditorsPart)
    : data(closing), balanceSheet(balanceSheetPart), notes(notesPart), board(boardPart), auditors(auditorsPart)
{}

bool CPrintKBR::Print(int flags)
{
    const auto printPart = [&](CPrintDataRTF& part, int parameter) {
        // While attached, a part writes to this printout, so the parts follow one another on the
        // same pages under a common page header.
        part.AttachOutput(*this, flags);
        part.Print(parameter);
        part.DetachOutput();
    };
    // It starts on a page of its own, under its own title, also where it follows another printout in one print job that left room
    // on its last page: its first rows would otherwise stand under that printout's head.
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    // While this is set, new pages repeat the column headings. It is cleared right after the
    // balance sheet, so that pages with notes and signatures go without them.
    printColumnHeadings = true;
    // The page header leaves the column headings out of an RTF document, so they are printed here,
    // once, ahead of the rows.
    if (IsRtf())
        PrintColumnHeadings(0);
    // This part gets a fixed value instead of the caller's flags, since its parameter governs the
    // choice and format of rows. The notes and signature parts ignore theirs.
    printPart(balanceSheet, StatementPrint::AnnualReport);
    printColumnHeadings = false;
    printPart(notes, flags);
    printPart(board, flags);
    if (data.controlBalance.ControlBalanceHasAuditors())
        printPart(auditors, flags);
    return true;
}

void CPrintKBR::PrintPageHeader(int, int page)
{
    // A long name breaks between words at the right edge of the statement rather than run off the page.
    constexpr int headerMm = 14, headerRightMm = 190;
    SetReportType(*this, 10, FontStyle::Bold);
    for (const QString& line : data.books.closing.GetCompanyNameLines().split(u"\r\n"_s))
        for (const QString& part : BreakTextMm(line, headerMm, headerRightMm))
            PrintTextAtMm(headerMm, part, NewLine::Yes);
    SetReportType(*this, 8);
    PrintTextAtMm(headerMm, data.books.closing.GetOrgNumber(), NewLine::Yes);
    LineFeed(100);
    if (printColumnHeadings && !IsRtf())
        PrintColumnHeadings(page);
}

void CPrintKBR::PrintColumnHeadings(int page)
{
    SetTextStyle(*this, TextKind::Rubric1);
    // The title with the date stands on the first page, numbered 0, while the following pages
    // repeat just the column headings.
    if (page == 0 || IsRtf()) {
        LineFeed(25);
        const CDDate& date = data.controlBalance.date;
        PrintTextAt(captionColumn, Format(u"Kontrollbalansräkning %s", date.HasDate() ? date.ToString() : QString()));
        LineFeed(125);
    }
    const CKBBRHandler::Columns& columns = balanceSheet.GetColumns();
    SetReportType(*this, headingPoints, FontStyle::Italic);
    DrawRuleLine(captionColumn, rightEdge, NewLine::Yes);
    PrintTextAt(captionColumn, u"Belopp i kr"_s);
    PrintTextRight(columns.balance, u"Balansräkning"_s);
    PrintTextRight(columns.adjustment, u"Justering"_s);
    PrintTextRight(columns.note, u"Not"_s);
    PrintTextRight(controlColumn, u"Kontroll-"_s, NewLine::Yes);
    PrintTextRight(columns.balance, data.controlBalance.ControlBalanceHasNoteText() ? u"Not 1"_s : u" "_s);
    PrintTextRight(controlColumn, u"balansräkning"_s);
    LineFeed(100);
    DrawRuleLine(captionColumn, rightEdge, NewLine::Yes);
    SetReportType(*this, 8);
    LineFeed(100);
}

ControlBalanceParts::ControlBalanceParts(CBokfData& data)
    : balanceSheet(data), notes(data.controlBalance), board(data.controlBalance), auditors(data),
      whole(data, balanceSheet, notes, board, auditors)
{}

void CKontrollBalansChecks::Run()
{
    const CKontrollBalansData& control = data.controlBalance;
    // Clearing first lets the check be run again without doubling its findings. All the tests are
    // then made, so one missing detail does not hide another.
    Clear();
    if (control.date.IsEmpty())
        Add(u"- Datum saknas för när Kontrollbalansräkning är upprättad."_s);
    if (control.place.isEmpty())
        Add(u"- Ort saknas."_s);
    if (control.signatureDate.IsEmpty())
        Add(u"- Datum för underskrifter saknas."_s);
    if (control.boardSignatories.isEmpty())
        Add(u"- Underskrift av styrelse saknas."_s);
    StatementTree copy(data.statements, StatementKind::BalanceSheet);
    copy.CopyFrom(BalanceSheetOf(data));
    const BalanceRoundingTotals totals = copy.GetBalanceRoundingTotals();
    // The booked sheet is compared without the adjustments, which add the same amount to both
    // totals and so can neither cause nor cure a difference.
    if (Differ(totals.assets.exact.current, totals.equityAndLiabilities.exact.current))
        Add(u"- Summa tillgångar överensstämmer inte med summa eget kapital och skulder."_s);
}

std::unique_ptr<CPrintHandler> MakeControlBalancePrintJob(ControlBalanceParts& parts)
{
    auto job = std::make_unique<CPrintHandler>();
    // The same object is both page header and content, because the header depends on the flag that
    // its Print sets to show or leave out the column headings.
    job->AddHeaderProvider(parts.whole);
    job->AddPrintData(parts.whole);
    return job;
}

bool ExportControlBalanceRtf(CBokfData& data, ControlBalanceParts& parts)
{
    const QString folder = data.books.settings.GetDataFolderParent() + u"Dokument/"_s;
    // The folder is made before the dialog opens, so that the suggested path exists; it remains
    // even if the user cancels, which returns false without a message.
    QDir().mkpath(folder);
    const QString path = ChooseFileToSave(u"Export av kontrollbalalansräkning", u"RTF-filer (*.rtf)|*.rtf|Alla filer (*.*)|*.*",
                                          folder + u"Kontrollbalalansräkning.rtf"_s, u"rtf");
    if (path.isEmpty())
        return false;
    const CBaseBokfData& closing = data.books.closing;
    // The company and its number head every page: the document has no cover page of its own to name them.
    switch (parts.whole.ExportRtf(path, closing.GetCompanyNameLines(), closing.GetOrgNumber(), CPrintDataRTF::RtfHeader::OnEveryPage)) {
    case CPrintDataRTF::RtfResult::CannotCreate: PMessageBoxWarning(Format(u"Kan ej skapa '%s'.", path)); return false;
    case CPrintDataRTF::RtfResult::WriteFailed: PMessageBoxWarning(Format(u"Kan ej skriva '%s'.", path)); return false;
    case CPrintDataRTF::RtfResult::Written: break;
    }
    PMessageBoxInfo(u"Export av kontrollbalansräkning är klar.");
    return true;
}

bool ExportControlBalanceSheet(CBokfData& data)
{
    ControlBalanceParts parts(data);
    // Needed before the export, which does not recalculate: creating the parts fills in the single
    // rows but leaves equity and the totals unsettled.
    parts.balanceSheet.Recalculate();
    return ExportControlBalanceRtf(data, parts);
}
