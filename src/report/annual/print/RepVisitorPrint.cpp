// The walk over the report, and the page header. How a rubric begins is in RubricHeadings.cpp.

#include "report/annual/print/RepVisitorPrint.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/compute/ChangesInEquity.h"
#include "report/annual/compute/FaststellseData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DividendProposal.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/print/CommentLabels.h"
#include "report/annual/print/Signatures.h"
#include "report/annual/print/TablePrinter.h"
#include "report/statements/Statements.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

constexpr int halfLine = 50;

} // namespace

CRepVisitorPrint::CRepVisitorPrint(CReportCtrl& ctrl, Statements& closingStatements)
    : CRepVisitorPrint(ctrl, closingStatements, CRepTableOfContents(ctrl.GetDataDoc()))
{}

CRepVisitorPrint::CRepVisitorPrint(CReportCtrl& ctrl, Statements& closingStatements, CRepTableOfContents earlier)
    : report(ctrl), statements(closingStatements), closing(ctrl.GetBooks().closing), contents(std::move(earlier))
{
    // This pen serves until Print replaces it. The caller sets the language after construction, so
    // the pass needs a pen made later.
    pen.emplace(*this, report, statements, language);
}

void CRepVisitorPrint::RemoveUnselectedFromContents(const RubricSelection& chosen)
{
    // Takes the rubrics marked false in the argument; the member selection is not consulted. What
    // is left out of the print and out of the contents agrees only if both are given the same
    // choice.
    for (const CReportRub* rubric : chosen.keys(false))
        RemoveFromContents(*rubric);
}

bool CRepVisitorPrint::Print(int)
{
    // The report calculates the closing's statements in its own units; the pages that show them keep theirs.
    const KeepStatementAmounts kept(statements);
    pen.emplace(*this, report, statements, language);
    // Drops the pointers to rubrics, tables and blocks left by an earlier pass, so that the same
    // object can be printed again.
    run = {};
    // There is no layout when the report is written as RTF. The footer's room is given up for the
    // whole pass, and EndPrint takes it back.
    if (CLinePrint* layout = GetLinePrint())
        layout->SetFooterReserve(CLinePrint::FooterReserve::None);
    EnsureLinesFit(wholePage);
    RestartPageNumbering();
    if (singleRubric)
        VisitRub(*singleRubric);
    else
        VisitCtrl(report);
    return true;
}

void CRepVisitorPrint::EndPrint()
{
    if (CLinePrint* layout = GetLinePrint())
        layout->SetFooterReserve(CLinePrint::FooterReserve::Kept);
}

void CRepVisitorPrint::PrintPageHeader(int, int page)
{
    // The name breaks between words short of the page number, room for "999(999)", rather than run over it and off the page.
    constexpr int nameSize = 10, smallSize = 8, pageNumberRightMm = 190, pageNumberRoomMm = 15;
    CLinePrint& layout = *GetLinePrint();
    if (!noPageNumber) {
        pen->SetHeadingFont(smallSize);
        // The page index counts from 0, so the first page prints as 1.
        PrintPageNumber(pageNumberRightMm, page + 1, PositionUnit::Millimetre, PageNumberStyle::Always);
    }
    if (!noCompanyHeader) {
        pen->SetHeadingFont(nameSize, FontStyle::Bold);
        // With a page number the name may run from 22 mm, the default headerXMm, to 175 mm;
        // without one it may go on to 190 mm.
        const int nameRightMm = noPageNumber ? pageNumberRightMm : pageNumberRightMm - pageNumberRoomMm;
        QStringList lines;
        for (const QString& line : SplitTextLines(pen->formulas.ExpandFields("#Företagsnamn#", TextUse::SeveralLines)))
            lines << BreakTextMm(line, headerXMm, nameRightMm);
        for (const QString& line : lines)
            PrintTextAtMm(headerXMm, line, NewLine::Yes);
        // An empty name still takes up a line, so the organisation number stays at the same
        // height.
        if (lines.isEmpty())
            LineFeed();
        pen->SetHeadingFont(smallSize);
        PrintTextAtMm(headerXMm, pen->formulas.ExpandFields("#Orgnr#"), NewLine::Yes);
    }
    if (!noPageNumber || !noCompanyHeader)
        LineFeed();
    if (run.statementHeads) {
        // A short header would leave the statement's heads above the top margin, so they are moved
        // down to it; after a tall header they follow where it ended.
        layout.SetPosition({.y = std::max(layout.PeekPosition().y, layout.GetGeometry().margins.top())});
        PrintStatementHeads(*run.statementHeads);
    }
    // Set only while a table that may break across pages is printing, so it is a page break inside
    // that table that brings its column heads back.
    if (run.continuedTable)
        run.continuedTable->PrintContinuedHeadings();
}

bool CRepVisitorPrint::IsSkipped(const CReportRub& rubric) const
{
    // This holds even for a rubric that the selection includes.
    if (report.GetDataDoc() && IsDividendStatementWithoutDividend(*report.GetDataDoc(), rubric.docId))
        return true;
    return !selection.value(&rubric, true) || (closing.digitalSubmission && printingForSubmission && SameId(rubric.docId, u"S1900"));
}

void CRepVisitorPrint::VisitRub(CReportRub& rubric)
{
    // Returning here also leaves out the rubrics below this one, since the base class is never
    // asked to walk them.
    if (IsSkipped(rubric))
        return;
    ++run.rubricsSeen;
    if (rubric.level == 1)
        run.firstPage.reset();
    // A rubric with no items has nothing that could begin it later, so its heading is printed at
    // once.
    const CReportAlt* alt = rubric.GetCurrentAlt();
    run.pendingHeading = alt && alt->GetItemCount() > 0 ? &rubric : nullptr;
    if (!run.pendingHeading)
        BeginHeadingOnlyRubric(rubric);

    // The items read these values while they print, so they are set before the walk. A rubric
    // visited inside this one sets its own and, on leaving, clears docId and puts the unit back to
    // Report; do not count on this rubric's values after such a visit.
    FormulaContext& formulas = pen->formulas;
    formulas.docId = rubric.docId;
    formulas.rubric = &rubric;
    formulas.unit = GetUnitOf(rubric.docId, closing);
    formulas.noteTotals.BeginNoteTotals(closing, rubric.docId, rubric.level);
    // This note repeats the proposal of the management report.
    if (pen->IsDigitalK3() && pen->IsAt({u"Resultatdisposition_Not"}) && report.GetDataDoc())
        if (CReportRub* proposal = report.GetDataDoc()->FindRubricByDocId(u"Resultatdisposition_Forvaltningsberattelse"))
            CRepVisitorAllData::VisitRub(*proposal);
    // The base class is called directly for the proposal above as well. Its items therefore print
    // under this note's id, and the first of them to print begins this note's heading instead of
    // one for the proposal.
    CRepVisitorAllData::VisitRub(rubric);
    formulas.unit = UnitChoice::Report;
    formulas.docId.clear();

    if (rubric.isNote)
        pen->Space(halfLine);
    // By now the rubrics below have been printed too, so the current page is the last one of this
    // rubric. Without a layout there are no pages to report.
    if (run.firstPage && GetLinePrint())
        contents.SetPageRange(rubric, *run.firstPage, GetLinePrint()->GetPageNumber());
}

void CRepVisitorPrint::VisitAlt(CReportAlt& alt)
{
    // The rollback restores the outer alternative on the way out. The test below compares
    // alternatives because a note may first walk the items of the proposal: if those print
    // nothing, the heading waits for the note's own.
    const QScopedValueRollback current(run.currentAlt, &alt);
    CRepVisitorAllData::VisitAlt(alt);
    // A note whose texts and tables printed nothing keeps its number, which the statements print: its heading stands all the same.
    if (run.pendingHeading && run.pendingHeading->isNote && run.pendingHeading->GetCurrentAlt() == &alt)
        BeginPendingRubric(0);
}

void CRepVisitorPrint::VisitTable(CRepTabell& table)
{
    // The total is meant for this table alone. Clearing it here, and not in PrintAnyTable, covers
    // the early returns there as well.
    PrepareChangesInEquityTotal(pen->formulas, table);
    PrintAnyTable(table);
    ClearChangesInEquityTotal(pen->formulas);
}

void CRepVisitorPrint::PrintAnyTable(CRepTabell& table)
{
    constexpr int signingKeepLines = 9;
    // The signing section and the signature blocks leave before the recalculation and the rounding
    // notes, which belong to tables of amounts.
    if (closing.digitalClosing && IsSigningSectionDocId(pen->formulas.docId, closing)) {
        BeginPendingRubric(signingKeepLines);
        return PrintSigningSection(*pen, table, run.currentAlt);
    }
    if (pen->IsAt({u"S4307", u"S4308"}))
        return PrintSignatureBlocks(*pen, table, pen->IsAt({u"S4307"}) ? SignatureBlock::Auditors : SignatureBlock::BoardAndAuditors);
    // The amounts are brought up to date before the layout examines the table to decide on a
    // split.
    table.Recalculate(pen->formulas);
    if (const std::optional<int> splitColumn = TableLayout(table, pen->formulas).GetEquitySplitColumn())
        PrintSplitTable(table, *splitColumn);
    else
        PrintTable(table);
    PrintRoundingNotes();
}

namespace {

// What the report's amounts are rounded to: "hela tusental kronor" in Tkr.
QString RoundedTo(const ReportUnit& unit, Language language)
{
    // The currency only affects thousands and whole units: hundreds are worded in euros and
    // millions in kronor. Thousands of euros in English give "whole thousands of euros".
    const bool euro = unit.IsEuroCurrency();
    const bool swedish = language == Language::Swedish;
    if (unit.IsAmountUnitHundreds())
        return swedish ? u"hela hundratal euro"_s : u"whole hundreds of euros"_s;
    if (unit.IsAmountUnitThousands())
        return swedish ? (euro ? u"hela tusental euro"_s : u"hela tusental kronor"_s)
                       : (euro ? u"whole thousands of euros"_s : u"whole thousands of kronor"_s);
    if (unit.IsAmountUnitMillions())
        return swedish ? u"hela miljoner kronor"_s : u"whole millions of kronor"_s;
    return swedish ? (euro ? u"hela euro"_s : u"hela kronor"_s) : (euro ? u"whole euros"_s : u"whole kronor"_s);
}

} // namespace

// Says where the table had to put a unit of rounding to close on the balance sheet, and why, in the report's unit: "1 Tkr" in thousands.
void CRepVisitorPrint::PrintRoundingNotes()
{
    const ReportUnit unit = pen->formulas.GetReportUnit();
    // The exchange empties the list as it is read, so the notes of this table are not printed
    // again under the next one.
    for (const FormulaContext::RoundingNote& note : std::exchange(pen->formulas.roundingNotes, {})) {
        const QString amount = note.amount.ToText(NumberMode::GroupedTrimmed);
        // The strings go into a single arg call, which replaces the markers in one pass, so a
        // caption that itself contains "%2" stays as written. In whole units the English sentence
        // gives the bare amount, while the Swedish one always names the unit.
        const QString text =
            language == Language::Swedish
                ? u"Raden %1 visar %2 %3 avrundning i kolumnen %4, så att tabellen slutar på balansräkningens belopp, som avrundas var för sig till %5."_s
                      .arg(note.row.swedish, amount, unit.GetAmountUnitText(language), note.column.swedish, RoundedTo(unit, language))
                : u"The row %1 shows %2 of rounding in the column %3, so that the table ends at the balance sheet's amounts, each of which is rounded to %4."_s
                      .arg(note.row.english, unit.IsAmountUnitOne() ? amount : amount + u' ' + unit.GetAmountUnitText(language),
                           note.column.english, RoundedTo(unit, language));
        // Captions of rows and columns go into the text, and characters in them must not be read
        // as markup.
        pen->PrintParagraph(EscapeMarkup(text), pen->GetStyle(TextKind::Body));
    }
}

// Both halves begin with the column of captions.
void CRepVisitorPrint::PrintSplitTable(const CRepTabell& table, int splitColumn)
{
    CRepTabell first(table), second(table);
    // Both copies are calculated while they still have all their columns, and only then cut.
    first.Recalculate(pen->formulas);
    second.Recalculate(pen->formulas);
    while (first.GetColumnCount() > splitColumn)
        first.DeleteColumn(splitColumn);
    // Index 1 is deleted each time because the rest move left. With seven columns and a split at
    // 4, the first half keeps columns 0 to 3, and the second 0, 4, 5 and 6.
    for (int column = 1; column < splitColumn; ++column)
        second.DeleteColumn(1);
    second.xbrlPeriod.clear();
    PrintTable(first);
    PrintTable(second);
}

void CRepVisitorPrint::PrintTable(const CRepTabell& table)
{
    constexpr int linesOfHeading = 2;
    TablePrinter printer(*pen, table);
    // An empty table leaves the heading pending, so the next item, or the end of a note's
    // alternative, can still begin the rubric.
    if (printer.IsEmpty())
        return;
    const CReportRub* heading = run.pendingHeading;
    const int headingLines = heading && !IsBlank(heading->heading.In(language)) ? linesOfHeading : 0;
    // The font of the rows is set before the lines are measured against the page.
    pen->SetFont(pen->GetStyle(TextKind::TableRow));
    EnsureLinesFit(printer.GetKeepLines(headingLines));
    // Rows parted from their heading and column heads could not be told apart from those of the note before.
    run.keepTableWhole = FitsOnAPage(printer.GetLineCount() + headingLines);
    // Read before the rubric begins, because that is what sets the first page.
    const bool firstOfTopLevelRubric = !run.firstPage;
    BeginPendingRubric(linesOfHeading);
    // Does nothing if the heading has already opened the block, since opening it uses up
    // keepTableWhole.
    OpenTableBlock();
    // A table kept on one page moves whole, column heads and all, to the next one.
    const QScopedValueRollback continued(run.continuedTable, run.tableBlock ? nullptr : &printer);
    printer.Print();
    CloseTableBlock(firstOfTopLevelRubric && run.firstPage);
    // Only the table that began the cover's rubric has a heading here, so a second table on the
    // cover does not print the contents again.
    if (heading && pen->IsDigitalK3() && SameId(heading->name, u"Försättsblad årsredovisning"))
        contents.Print(*pen, CRepTableOfContents::Heading::Omitted);
}

bool CRepVisitorPrint::FitsOnAPage(int lines)
{
    CLinePrint* layout = GetLinePrint();
    if (!layout || IsRtf())
        return false;
    // The lines must take less than the whole body of the page: with a height of 40 and a body of
    // 2000, 49 lines fit and 50 do not.
    return lines * layout->GetLineHeight() < layout->GetGeometry().PrintableArea().bottom - layout->CurrentPageList().bodyTop;
}

// Where the block does not fit, the page break moves all of it on to the next page.
void CRepVisitorPrint::OpenTableBlock()
{
    if (!std::exchange(run.keepTableWhole, false))
        return;
    run.tableBlock = KeepRestTogether();
    // Remembered so that CloseTableBlock can tell how many pages the block has moved.
    run.tableBlockPage = GetLinePrint()->PeekPosition().page;
}

void CRepVisitorPrint::CloseTableBlock(bool beginsTopLevelRubric)
{
    const CPCBlock* block = std::exchange(run.tableBlock, nullptr);
    if (!block)
        return;
    EndKeepTogether(block);
    if (!beginsTopLevelRubric)
        return;
    // The contents give the page that the heading moved to. A block moves from the page before, or the one before that.
    CLinePrint& layout = *GetLinePrint();
    // The block is now on the page whose commands include it. If it was opened on page index 4 and
    // is found on 5, the first page goes up by one; if no later page holds it, it has not moved
    // and the number stands.
    const int current = layout.PeekPosition().page;
    for (int page = current; page > run.tableBlockPage && page >= current - 2; --page) {
        const CPrintCommandList::Commands& commands = layout.GetPageList(page).GetCommands();
        if (std::ranges::find(commands, block, &std::unique_ptr<CPrintCommand>::get) != commands.end()) {
            *run.firstPage += page - run.tableBlockPage;
            return;
        }
    }
}

void CRepVisitorPrint::VisitText(CRepText& text)
{
    constexpr int textKeepLines = 2;
    // Read before the rubric begins, which uses up the pending heading. In the test below it marks
    // the text that opened the rubric: of a certificate written by the user, only that text is
    // printed, and not when the closing is submitted digitally.
    CReportRub* const heading = run.pendingHeading;
    BeginPendingRubric(textKeepLines);
    // The certificate of a digital report words itself, unless the user has chosen to write it.
    if (closing.digitalClosing && IsAdoptionCertificateDocId(pen->formulas.docId, closing) &&
        !(heading && !closing.digitalSubmission && IsManualAdoptionCertificate(*heading)))
        return;
    const QString& body = text.text.In(language);
    // The heading is already printed by now, so a rubric whose text is empty in the chosen
    // language still shows its heading.
    if (body.isEmpty())
        return;
    CArTextStyle style;
    pen->typography.GetBodyTextStyle(style, text);
    PrintCommentLabel(text, style);
    pen->PrintParagraph(pen->formulas.ExpandBodyText(body), style);
    pen->Space();
}

void CRepVisitorPrint::PrintCommentLabel(const CRepText& text, CArTextStyle style)
{
    if (!pen->IsDigitalK3() || !run.currentAlt)
        return;
    // The style is a copy, so the body text printed after the label does not turn bold.
    style.bold = true;
    if (const QString label = GetCommentLabel(pen->formulas.docId, *run.currentAlt, text).In(language); !label.isEmpty())
        pen->PrintParagraph(label, style);
}
