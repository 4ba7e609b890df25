/*
 * Prints a statement in steps that build on each other: the tree's amounts are calculated in the
 * mode that the flags give, the column edges are fitted to those amounts, and a StatementRun lays
 * out the rows between the edges. The edges and the title stay in members, because the page header
 * callback draws the column heading from them. WithKind corrects the flags before they choose
 * amounts or rows, so the tree decides which kind of statement it is, not the caller.
 */
#include "report/statements/print/StatementPrinter.h"

#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPen.h"
#include "report/statements/print/StatementRun.h"

using namespace StatementPrint;

namespace {

constexpr int gapBelowColumnHeading = 30;

// Abbreviated counts only together with ReportUnits: 8 alone gives Plain, 4 gives ReportUnit and 4
// + 8 gives Abbreviated.
AmountMode AmountModeOf(int flags)
{
    if (!(flags & ReportUnits))
        return AmountMode::Plain;
    return flags & Abbreviated ? AmountMode::Abbreviated : AmountMode::ReportUnit;
}

} // namespace

const StatementFonts& StatementPrinter::GetFonts()
{
    if (!fonts)
        fonts = tree.GetStatements().fonts();
    return *fonts;
}

// The form 14 (2 + 4 + 8) becomes 15 for an income statement, and 6 for a balance sheet, which has
// no abbreviated form here.
int StatementPrinter::WithKind(int flags) const
{
    return tree.IsBalanceSheet() ? flags & ~(IncomeStatement | Abbreviated) : flags | IncomeStatement;
}

bool StatementPrinter::Print(int flags)
{
    return tree.CalculateAmounts(AmountModeOf(WithKind(flags)), unit) && PrintStatement(flags);
}

bool StatementPrinter::PrintStatement(int flags)
{
    if (tree.IsEmpty())
        return false;
    const bool ownPages = !(flags & ReportUnits);
    // A report starts on a page of its own, under its own head, also where it follows a printout in one print job that left room
    // on its last page.
    if (ownPages) {
        RestartPageNumbering();
        EnsureLinesFit(wholePage);
    }
    // The rows look up their note numbers while they print, so the notes are renumbered first.
    if (INoteNumbers* notes = tree.GetStatements().notes)
        notes->Renumber();
    edges = FitColumnEdges(*this, tree, GetFonts(), WithKind(flags));
    StatementRun(*this, tree, WithKind(flags), edges).PrintRows();
    if (ownPages)
        NewPage();
    return true;
}

ColumnEdges StatementPrinter::FittedEdges(CPrintDataRTF& out, int flags)
{
    // This recalculates the tree, so its rows afterwards hold amounts for these flags. If that
    // fails, the edges are default ones, not fitted.
    if (!tree.CalculateAmounts(AmountModeOf(WithKind(flags)), unit))
        return {};
    return FitColumnEdges(out, tree, GetFonts(), WithKind(flags));
}

std::vector<std::unique_ptr<StatementRow>> StatementPrinter::CollectRows(int flags)
{
    return StatementRun(*this, tree, WithKind(flags)).CollectRows();
}

void StatementPrinter::PrintPageHeader(int flags, int page)
{
    const bool annualReport = flags & ReportUnits;
    QString title;
    if (!annualReport && (flags & English))
        title = tree.IsBalanceSheet() ? "Balance Sheet" : "Income Statement";
    else if (!annualReport)
        title = tree.IsBalanceSheet() ? "Balansrapport" : "Resultatrapport";
    ::PrintPageHeader(*this, tree.GetBooks().closing, title, page, LanguageOf(flags));
    if (annualReport)
        LineFeed();
    // PrintStatementHeader stores the title it gets. The annual report therefore passes the kept
    // one back, while other prints clear it.
    PrintStatementHeader(flags, annualReport ? printTitle : QString());
}

void StatementPrinter::PrintStatementHeader(int flags, const QString& title)
{
    printTitle = title;
    const PeriodTexts texts = tree.IsBalanceSheet() ? PeriodTexts::BalanceDates : PeriodTexts::WithExtraTexts;
    PrintStatementColumnHeading(*this, tree.GetStatements(), GetFonts(), flags, texts, title, unit, edges);
    if (!IsRtf())
        LineFeed(gapBelowColumnHeading);
}

QString NothingToPrintText(const StatementTree& tree)
{
    const QString name = tree.IsBalanceSheet() ? QStringLiteral("Balansräkningen") : QStringLiteral("Resultaträkningen");
    if (tree.IsEmpty())
        return QStringLiteral("%1 har inga rader, så ingenting skrevs ut.").arg(name);
    return QStringLiteral("%1 har inga belopp, så ingenting skrevs ut: inget av dess konton har något saldo i vallkoret.").arg(name);
}
