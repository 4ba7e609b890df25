// How CRepVisitorPrint begins a rubric: the page break, and then its heading or the document that its name stands for.

#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/compute/FaststellseData.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/annual/print/RubricMarkers.h"
#include "report/annual/print/SpecialSections.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"
#include "report/statements/print/StatementPrinter.h"

#include <QScopedValueRollback>

// What a rubric prints as when it begins. Ordinary and ManagementReport print the rubric's
// heading, Unheaded prints nothing at this point, and the others stand for a document that is
// composed whole.
enum class CRepVisitorPrint::Document {
    Ordinary,
    FrontPage,
    Contents,
    Certificate,
    ManagementReport,
    IncomeStatement,
    AbbreviatedIncomeStatement,
    IncomeStatementByFunction,
    BalanceSheet,
    AbbreviatedBalanceSheet,
    Unheaded,
};

namespace {

// In per cent of a line, whereas the constants below count lines of body text.
constexpr int spaceAboveHeading = 75;
constexpr int noteKeepLines = 8, headingKeepLines = 10, subheadingKeepLines = 5, keepLinesAboveTable = 16;
// The signatures begin on the page where the first of them can be given, with the date and place above them.
constexpr int signingKeepLines = 20;
// Rubrics below this level count as subheadings and may keep fewer lines together.
constexpr int deepestMainLevel = 3;
// A stored choice that puts the overview's unit above its column of captions.
constexpr auto captionAboveRows = OverviewPlacement(0);

// Whether the heading is followed directly by a table: the first rubric under it must stay on the
// same page, and its chosen alternative must begin with a table.
bool LeadsToTable(const CReportRub& rubric)
{
    CReportRub* first = rubric.GetRubricAt(0);
    const CReportAlt* alt = first && !first->pageBreak ? first->GetCurrentAlt() : nullptr;
    return alt && alt->IsTableItem(0);
}

} // namespace

// The rubric's name is looked up first, and the name that belongs to its document id only if the
// whole table has no match for it. A name found in neither way is ordinary, unless it is one of
// the names for the contents of annual accounts.
CRepVisitorPrint::Document CRepVisitorPrint::GetDocumentKind(CReportRub& rubric)
{
    using enum Document;
    const ClosingSettings& closing = rubric.GetContext().books.closing;
    const CReportAlt* alt = rubric.GetCurrentAlt();
    // A table of contents is composed when no alternative is chosen or the chosen one has
    // "automatisk" in its name; with another alternative the rubric prints like an ordinary one.
    const Document contents = !alt || ContainsNoCase(alt->name, u"automatisk") ? Contents : Ordinary;
    // Without digital closing the certificate prints as an ordinary rubric. With it, a manual
    // certificate does so too, unless the closing is submitted digitally.
    const bool composedCertificate = closing.digitalClosing && (closing.digitalSubmission || !IsManualAdoptionCertificate(rubric));
    // The plain name "Resultaträkning" follows the type chosen in the closing, while the names of
    // the abbreviated and by-function statements fix their kind whatever that type is.
    const Document incomeStatement = closing.incomeStatementType == IncomeStatementType::ByFunction    ? IncomeStatementByFunction
                                     : closing.incomeStatementType == IncomeStatementType::Abbreviated ? AbbreviatedIncomeStatement
                                                                                                       : IncomeStatement;
    const Document balanceSheet = closing.balanceSheetType == BalanceSheetType::Abbreviated ? AbbreviatedBalanceSheet : BalanceSheet;
    const std::pair<QStringView, Document> documents[] = {{u"Försättsblad", FrontPage},
                                                          {u"Innehållsförteckning", contents},
                                                          {u"Fastställelseintyg", composedCertificate ? Certificate : Ordinary},
                                                          {u"Förvaltningsberättelse", ManagementReport},
                                                          {u"Resultaträkning", incomeStatement},
                                                          {u"Förkortad resultaträkning", AbbreviatedIncomeStatement},
                                                          {u"Resultaträkning, funktionsindelad", IncomeStatementByFunction},
                                                          {u"Balansräkning", balanceSheet},
                                                          {u"Förkortad balansräkning", AbbreviatedBalanceSheet},
                                                          {u"Resultaträkning - koncernen", Unheaded},
                                                          {u"Balansräkning - koncernen", Unheaded},
                                                          {u"Resultaträkning - moderbolaget", Unheaded},
                                                          {u"Balansräkning - moderbolaget", Unheaded}};
    // The statements are known by their documents' ids too: one that the user renamed in the tree still prints its rows, where it
    // printed its heading alone.
    for (const QStringView known : {QStringView(rubric.name), StatementNameOfDocId(rubric.docId)})
        for (const auto& [name, kind] : documents)
            if (!known.isEmpty() && SameId(name, known))
                return kind;
    return IsAnnualAccountsContentsName(rubric.name) ? contents : Ordinary;
}

void CRepVisitorPrint::BeginHeadingOnlyRubric(CReportRub& rubric)
{
    // A table right below needs 16 lines kept with the heading instead of 10, but only if there is
    // a heading text to part from it.
    BeginRubric(rubric, LeadsToTable(rubric) && !GetHeadingText(rubric).isEmpty() ? keepLinesAboveTable : headingKeepLines);
}

void CRepVisitorPrint::BeginPendingRubric(int keepLines)
{
    // The pending rubric is cleared before it is begun, so it is begun once even if this is called
    // again, and a call with none pending does nothing.
    if (CReportRub* rubric = std::exchange(run.pendingHeading, nullptr))
        BeginRubric(*rubric, keepLines);
}

// Settles page numbering, page break and room before anything is printed, then marks the place and
// prints what the rubric stands for. The mark has to come after the breaks, or it could land on
// the page before the heading.
void CRepVisitorPrint::BeginRubric(CReportRub& rubric, int keepLines)
{
    const Document kind = GetDocumentKind(rubric);
    if (rubric.level == 1)
        BeginTopLevelRubric(rubric);
    // Outside RTF a page break is asked for as room for a whole page. RTF gets an explicit new
    // page, except for the first rubric seen, which falls through to the spacing below instead.
    if (rubric.pageBreak && !IsRtf())
        EnsureLinesFit(wholePage);
    else if (rubric.pageBreak && run.rubricsSeen > 1)
        NewPage();
    else if (!rubric.isNote && kind != Document::FrontPage)
        pen->Space(spaceAboveHeading);

    // Notes keep at least 8 lines and a signing section at least 20. A rubric at level 4 or deeper
    // that asks for 10 gets 5, but one that asks for 16 because of a table keeps its 16.
    if (rubric.isNote)
        keepLines = std::max(keepLines, noteKeepLines);
    else if (rubric.level == 1 && IsSigningSectionDocId(rubric.docId, closing))
        keepLines = std::max(keepLines, signingKeepLines);
    else if (rubric.level > deepestMainLevel && keepLines < keepLinesAboveTable)
        keepLines = subheadingKeepLines;
    // The lines to keep are counted in body text, so its font is set before the room is checked.
    pen->SetFont(pen->GetStyle(TextKind::Body));
    // A heading's line is taller than these, and one of the top level has an empty line below it.
    EnsureLinesFit(std::max(keepLines, rubric.level == 1 ? 4 : 3));
    if (kind == Document::Ordinary || kind == Document::ManagementReport)
        OpenTableBlock();
    // Cleared for each rubric, so that a value set during an earlier one does not carry over.
    run.keepTableWhole = false;
    MarkRubricStart(rubric);
    PrintDocument(rubric, kind);
}

// The two settings made at the end are touched for level 1 only, so the rubrics below a top-level
// one go by its choice.
void CRepVisitorPrint::BeginTopLevelRubric(const CReportRub& rubric)
{
    // In a K2 report the income statement restarts the numbering if nothing has done so before it.
    const bool firstStatement =
        !run.numberingRestarted && closing.framework == RuleSet::K2AnnualAccounts && SameId(rubric.name, u"Resultaträkning");
    // The cover and the contents carry no number. Where no certificate begins the numbering after them, as in a sole trader's or a
    // partnership's report, the first document that shows its number is page 1, as in an aktiebolag's.
    const bool firstNumbered = !run.numberingRestarted && rubric.showPageNumber == true;
    // A rubric that itself starts the numbering does so every time; the other two reasons hold
    // only until the first restart.
    if (rubric.StartsPageNumbering() || firstStatement || firstNumbered) {
        RestartPageNumbering();
        run.numberingRestarted = true;
    }
    noPageNumber = rubric.showPageNumber != true;
    noCompanyHeader = !rubric.ShowsPageHeader();
}

void CRepVisitorPrint::MarkRubricStart(CReportRub& rubric)
{
    // Marks belong to laid-out pages, which RTF and an output without a layout do not have.
    if (IsRtf() || !GetLinePrint())
        return;
    // The command keeps a pointer to the rubric, so the rubric has to outlive the pages and the
    // markers collected from them.
    AddPlaceHolder(std::make_unique<CRepPrintPlaceHolderPrintCommand>(rubric), rubric.name);
    if (!run.firstPage)
        run.firstPage = GetLinePrint()->GetPageNumber();
}

void CRepVisitorPrint::PrintDocument(CReportRub& rubric, Document kind)
{
    // The printer is passed twice: as the statement to print, and as the one that can fit the
    // column edges to its amounts. A balance sheet is headed by dates, an income statement by
    // periods.
    const auto printTree = [&](StatementTree& tree, int flags) {
        StatementPrinter printer(tree);
        PrintStatement(rubric, printer, flags, tree.IsBalanceSheet() ? PeriodTexts::BalanceDates : PeriodTexts::WithExtraTexts, &printer);
    };
    switch (kind) {
    case Document::Ordinary:
    case Document::ManagementReport:
        PrintRubricHeading(rubric);
        if (kind == Document::ManagementReport && closing.digitalClosing)
            PrintManagementReportIntro(*pen, rubric);
        return;
    // The restart after the cover leaves run.numberingRestarted alone, so a later top-level rubric
    // can still restart the numbering.
    case Document::FrontPage: PrintFrontPage(*pen); return RestartPageNumbering();
    case Document::Contents: return contents.Print(*pen, CRepTableOfContents::Heading::Printed);
    case Document::Certificate: return PrintAdoptionCertificate(*pen, rubric);
    // The full and the abbreviated form print the same tree and differ only in the flags.
    case Document::IncomeStatement: return printTree(statements.incomeStatement, StatementPrint::AnnualReport);
    case Document::AbbreviatedIncomeStatement: return printTree(statements.incomeStatement, StatementPrint::AbbreviatedIncomeStatement);
    case Document::BalanceSheet: return printTree(statements.balanceSheet, StatementPrint::AnnualReport);
    case Document::AbbreviatedBalanceSheet: return printTree(statements.balanceSheet, StatementPrint::GroupedBalanceSheet);
    case Document::IncomeStatementByFunction: {
        // This statement is passed without a fitted printer, so its heads get default column
        // edges.
        CRRFunkData byFunction(statements, AmountSigns::Statement);
        byFunction.language = language;
        return PrintStatement(rubric, byFunction, StatementPrint::ReportUnits, PeriodTexts::WithExtraTexts);
    }
    case Document::Unheaded: return;
    }
}

void CRepVisitorPrint::PrintStatement(const CReportRub& rubric, CPrintDataRTF& statement, int flags, PeriodTexts texts,
                                      StatementPrinter* fitted)
{
    // Must precede the heads, which store the flags and have their column edges fitted by them.
    if (language == Language::English)
        flags |= StatementPrint::English;
    const StatementHeads heads{flags, texts, GetHeadingText(rubric), fitted ? fitted->FittedEdges(*this, flags) : ColumnEdges{}};
    PrintStatementHeads(heads);
    // The heads are kept in the run only while the rows print, where they can be found for
    // printing again; leaving the function restores the earlier value.
    const QScopedValueRollback repeated(run.statementHeads, std::optional(heads));
    // The statement is a print output of its own that writes through this one, so it is attached
    // before its font is set and its rows are printed, and detached afterwards.
    statement.AttachOutput(*this);
    const CArTextStyle body = pen->GetStyle(TextKind::Body);
    statement.SetFont(body.font, body.size, body.GetFontStyles());
    statement.Print(flags);
    statement.DetachOutput();
}

void CRepVisitorPrint::PrintStatementHeads(const StatementHeads& heads)
{
    // Fetched at the first statement and reused for every later set of heads in the run.
    if (!run.statementFonts)
        run.statementFonts = statements.fonts();
    PrintStatementColumnHeading(*this, statements, *run.statementFonts, heads.flags, heads.texts, heads.title, UnitChoice::Report,
                                heads.edges);
    LineFeed();
}

QString CRepVisitorPrint::GetHeadingText(const CReportRub& rubric)
{
    // Trailing blanks go after the fields are expanded, since a field with no value can leave some
    // behind. A note's heading is still built when its text is empty.
    const QString text =
        IsUnheadedNoteSection(rubric, closing) ? QString() : TrimmedRight(pen->formulas.ExpandFields(rubric.heading.In(language)));
    return rubric.isNote ? rubric.GetNoteHeading(text, language) : text;
}

CArTextStyle CRepVisitorPrint::GetHeadingStyle(const CReportRub& rubric) const
{
    // Levels from 3 down share one style, and the rubric's own properties are applied last so that
    // they win.
    CArTextStyle style = pen->GetStyle(rubric.level == 1 ? TextKind::Rubric1 : rubric.level == 2 ? TextKind::Rubric2 : TextKind::Rubric3);
    style.ApplyRubricProperties(rubric);
    return style;
}

// A heading of one line that is wider than the page goes on over the next lines, each broken after its last word that fits, as a
// row of the statements does, so that a long name such as a K3 note's is not cut at the margin; a word wider than the page stays
// whole. A text that has line breaks of its own keeps them, a centred or right-aligned heading stays one line, and RTF breaks its
// lines itself.
QString CRepVisitorPrint::BreakToPageWidth(const CArTextStyle& style, const QString& text)
{
    if (IsRtf() || text.contains(u'\r') || style.GetAlignment(HorizontalAlign::Left) != HorizontalAlign::Left)
        return text;
    // FitText measures in the current font, so the heading's font has to be set first.
    SetFont(style.font, style.size, style.GetFontStyles());
    // A text fits when FitText gives it back unchanged.
    const auto fits = [this](const QString& line) { return FitText(line, 0, ReportPen::fullWidth) == line; };
    QStringList lines;
    QString rest = text;
    // If "Ställda säkerheter och ansvarsförbindelser" is too wide, the last blank is tried first;
    // if "Ställda säkerheter och" fits, it becomes a line and "ansvarsförbindelser" is tested
    // next. Each pass shortens the rest, so the loop ends.
    while (!fits(rest)) {
        qsizetype blank = rest.lastIndexOf(u' ');
        // The search stops at 0, because a start position of -1 would make lastIndexOf begin again
        // from the end.
        while (blank > 0 && !fits(rest.left(blank)))
            blank = rest.lastIndexOf(u' ', blank - 1);
        if (blank <= 0)
            break;
        lines << TrimmedRight(rest.left(blank));
        rest = TrimmedLeft(QStringView(rest).sliced(blank));
    }
    lines << rest;
    // The carriage return also tells PrintRubricHeading to print the text as several lines.
    return lines.join(u"\r\n");
}

void CRepVisitorPrint::PrintRubricHeading(const CReportRub& rubric)
{
    const QString heading = GetHeadingText(rubric);
    const UnitChoice unit = pen->formulas.unit;
    // A rubric without heading text still goes on if its table has a unit of its own, since the
    // caption needs a line.
    if (heading.isEmpty() && unit == UnitChoice::Report)
        return;
    const CArTextStyle style = GetHeadingStyle(rubric);
    const QString text = BreakToPageWidth(style, heading);
    style.PrintText(*this, text, 0, ReportPen::fullWidth, HorizontalAlign::Left,
                    text.contains(u'\r') ? CArTextStyle::Lines::Multiple : CArTextStyle::Lines::Single);
    if (pen->IsDigitalK3() && SameId(rubric.docId, u"NoterAbstract"))
        PrintAmountUnitNotice(style);
    // In a digital closing the proposed disposition's own rubric gets no caption here, while other
    // rubrics with the disposition's unit do; on paper they all do.
    const bool dispositionCaption =
        unit == UnitChoice::Disposition && (!closing.digitalClosing || !pen->IsAt({u"ForslagDispositionAbstract"}));
    // The caption ends the heading's line, and the line feed in the else branch below then adds an
    // empty one. The overview and the paper report get the caption alone.
    if (dispositionCaption && closing.digitalClosing)
        PrintAmountColumnCaption(style);
    if (unit == UnitChoice::Overview || (dispositionCaption && !closing.digitalClosing))
        PrintAmountColumnCaption(style);
    else
        LineFeed();
    if (rubric.level == 1 && !rubric.name.contains(u"Ställda säkerheter och ansvarsförbindelser"))
        pen->Space();
}

void CRepVisitorPrint::PrintAmountUnitNotice(const CArTextStyle& headingStyle)
{
    constexpr int spaceAbove = 200, spaceBelow = 50;
    const QString notice = pen->Choose("Belopp i %1 om inget annat anges.", "Amounts in %1 unless otherwise stated.");
    CArTextStyle style = pen->GetStyle(TextKind::Body);
    style.placement = headingStyle.placement;
    // The heading's line is still open here, so two lines' feed ends it and leaves one line empty.
    LineFeed(spaceAbove);
    style.PrintText(*this, notice.arg(ReportUnit(closing).GetAmountUnitText(language)), 0, ReportPen::fullWidth, HorizontalAlign::Left);
    LineFeed(spaceBelow);
    // The caller goes on with the heading's line feeds and caption, so its font is put back.
    pen->SetFont(headingStyle);
}

// Follows the heading on its line, and ends that line.
void CRepVisitorPrint::PrintAmountColumnCaption(const CArTextStyle& headingStyle)
{
    // The stored placement applies to the overview only; a disposition always has its caption at
    // the standard place.
    const OverviewPlacement placement =
        pen->formulas.unit == UnitChoice::Overview ? closing.overviewPlacement : OverviewPlacement::Standard;
    const QString caption =
        FormatAmountUnitCaption(pen->Choose("Belopp", "Amounts"), pen->formulas.GetAmountUnit(), closing.amountUnit, language);
    const CArTextStyle style = pen->GetStyle(TextKind::TableHeading);
    // Standard puts the caption at the right on the heading's line, and captionAboveRows puts it
    // at the left on the next line. With any other placement only the line is ended.
    if (placement == OverviewPlacement::Standard) {
        style.PrintText(*this, caption, 0, StatementColumn::lastAmount, HorizontalAlign::Right);
        pen->SetFont(headingStyle);
    }
    LineFeed();
    if (placement != captionAboveRows)
        return;
    // On a page, the table's first line of headings goes on beside it.
    style.PrintText(*this, caption, 0, StatementColumn::lastAmount, HorizontalAlign::Left);
    FlushLine();
}
