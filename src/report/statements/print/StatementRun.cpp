#include "report/statements/print/StatementRun.h"

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "Util/PUtil/values/Format.h"
#include "closing/model/Books.h"
#include "report/statements/IntervalText.h"
#include "report/statements/StatementGroups.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPrintFlags.h"

using namespace StatementPrint;

namespace {

// Line feeds, in per cent of a line.
constexpr int halfLine = 50;
constexpr int gapAboveResult = 70;
constexpr int gapAboveRule = 15;

// Lines that must fit on the page.
constexpr int linesOfPage = 80;
constexpr int linesOfSide = 21;
constexpr int linesOfSection = 20;
constexpr int linesOfIncomeTop = 4;
constexpr int linesOfAnnualIncomeTop = 2;

constexpr int yearResultAccount = 8999;
// Rows of the digital K3 report.
constexpr int runOnRowId = 198;
constexpr int spacedRowId = 204;

} // namespace

StatementRun::StatementRun(CPrintDataRTF& out, const StatementTree& tree, int flags, const ColumnEdges& edges)
    : out(out), tree(tree), books(tree.GetBooks()), flags(flags), pen(out, tree.GetStatements(), flags, edges), merged(tree, flags),
      sums(books.closing, flags)
{}

StatementRow* StatementRun::FirstRow(YearsShown years) const
{
    const bool skipTop = Has(IncomeStatement) && !tree.IsEmpty() && tree.GetFirst()->level == 0;
    return tree.NextPrintableRow(tree.GetAt(skipTop ? 1 : 0), lastShown, years);
}

StatementRow* StatementRun::RowAfter(const StatementRow* row, YearsShown years) const
{
    return tree.NextPrintableRow(tree.GetNext(row), lastShown, years);
}

bool StatementRun::IsPassedOver(const StatementRow& row, YearsShown years) const
{
    if (row.IsAccountRow())
        return Has(HeadingAmounts) || (!IsYearResultRow(books.accounts, row) && !ShowsUnder(row, OwnPostId(row)));
    const bool zero = row.amount.current.IsZero() && (years == YearsShown::CurrentOnly || row.amount.previous.IsZero());
    return row.hidden || merged.IsMember(row) || (row.style.hideWhenZero && zero);
}

std::vector<std::unique_ptr<StatementRow>> StatementRun::CollectRows()
{
    constexpr YearsShown years = YearsShown::CurrentOnly;
    std::vector<std::unique_ptr<StatementRow>> rows;
    for (const StatementRow* row = FirstRow(years); row; row = RowAfter(row, years)) {
        if (IsPassedOver(*row, years))
            continue;
        rows.push_back(row->Clone());
        rows.back()->hasAmount |= !row->amount.current.IsZero() && !row->intervals.isEmpty();
        lastShown = row;
    }
    return rows;
}

// The sides of a balance sheet print also when empty, but not for books without a balance in either year, where nothing is to be
// said and the caller says why nothing was printed.
bool StatementRun::HasOnlyEmptySides(YearsShown years) const
{
    if (!tree.IsBalanceSheet())
        return false;
    const CKontoHanterare& chart = books.accounts;
    const auto holds = [](const CNum2& amount) { return !amount.IsEmpty() && !amount.IsZero(); };
    if (std::ranges::any_of(
            chart.All(), [&](const CKonto& account) { return holds(chart.GetBalanceWithTransactions(account)) || holds(account.FGSALDO); }))
        return false;
    for (const StatementRow* row = FirstRow(years); row; row = RowAfter(row, years)) {
        const bool holdsAmounts = row->IsHeading() || row->IsAccountRow();
        if (holdsAmounts && !tree.IsSideOfBalanceSheet(*row) && !IsPassedOver(*row, years))
            return false;
    }
    return true;
}

void StatementRun::PrintRows()
{
    const YearsShown columns = pen.HasColumn(Year::Previous) ? YearsShown::Both : YearsShown::CurrentOnly;
    if (HasOnlyEmptySides(columns))
        return;
    const bool digitalK2Income = Has(IncomeStatement) && books.closing.digitalSubmission && books.closing.framework == RuleSet::K2;
    // A post that shows accounts of the other side lists them after its own, and the year's result lists what is not yet booked after
    // the account that it is booked on.
    const StatementRow* receiving = nullptr;
    const StatementRow* unbooked = nullptr;
    for (const StatementRow* row = FirstRow(YearsShown::Both); row; row = RowAfter(row, YearsShown::Both)) {
        if (const MergedRows::GroupRow* group = merged.TakeGroupAt(*row))
            PrintGroupRow(*group);
        const bool mereWrapper = digitalK2Income && row->IsHeading() && row->HasText(u"Rörelseresultat");
        if (!IsPassedOver(*row, columns) && !merged.IsLeftOut(*row) && !mereWrapper) {
            PrintGeneratedSum(row);
            if (!row->IsSumRow() || (lastShown && sums.ClaimSumText(row->text)))
                PrintRow(*row);
            if (row->IsHeading() && lastShown == row && ReceivesAccounts(*row))
                receiving = row;
            if (row->IsHeading() && lastShown == row && !Has(HeadingAmounts) && !AreZero(row->unbookedResult))
                unbooked = row;
        }
        const StatementRow* next = RowAfter(row, YearsShown::Both);
        const auto endsAccountsOf = [&](const StatementRow* post) {
            return post && !(next && next->IsAccountRow() && OwnPostId(*next) == post->id);
        };
        if (endsAccountsOf(receiving))
            PrintAccountsFromOtherSide(*std::exchange(receiving, nullptr));
        if (endsAccountsOf(unbooked))
            PrintUnbookedResultRow(*std::exchange(unbooked, nullptr));
    }
    EndSection();
    PrintGeneratedSum(nullptr);
    if (!Has(ReportUnits))
        PrintUnbookedResult();
}

QString StatementRun::DisplayText(const StatementRow& row) const
{
    return tree.GetStatements().InCompanyWords(Has(English) && !row.IsAccountRow() ? row.englishText : row.text);
}

// A post printed with its amount and without its accounts carries the notes linked to those accounts after its own, since a note may
// be linked to an account of the post rather than to the post.
QString StatementRun::NoteNumbers(const StatementRow& row) const
{
    const INoteNumbers* notes = tree.GetStatements().notes;
    if (!Has(ReportUnits) || !notes)
        return {};
    QList<int> numbers = notes->GetNoteNumbersReferencing(row.id);
    if (Has(HeadingAmounts) && row.IsHeading())
        for (const StatementRow& account : tree.Descendants(&row))
            if (account.IsAccountRow() && OwnPostId(account) == row.id)
                for (const int number : notes->GetNoteNumbersReferencing(account.id))
                    if (!numbers.contains(number))
                        numbers.append(number);
    return FormatNoteReferences(numbers, NoteWords::Bare);
}

int StatementRun::OwnPostId(const StatementRow& account) const
{
    const StatementRow* own = tree.FindParentRow(account);
    return own ? own->id : 0;
}

// The sum of a post holds an account's amount in each year where the post counts it: the account's own post, or for a post that the
// balance sheet shows on the other side, the post there that shows it. The account is listed for those years under that post.
bool StatementRun::ShowsUnder(const StatementRow& account, int postId, Year year) const
{
    return !account.amount[year].IsZero() && tree.GetPostCountingAccount(account, year) == postId;
}

bool StatementRun::ShowsUnder(const StatementRow& account, int postId) const
{
    return std::ranges::any_of(bothYears, [&](Year year) { return ShowsUnder(account, postId, year); });
}

bool StatementRun::ReceivesAccounts(const StatementRow& post) const
{
    return !Has(HeadingAmounts) &&
           std::ranges::any_of(bothYears, [&](Year year) { return tree.GetRowsFromOtherSide()[year].contains(post.id); });
}

void StatementRun::PrintAccountsFromOtherSide(const StatementRow& post)
{
    for (const StatementRow& row : tree.Nodes())
        if (row.IsAccountRow() && OwnPostId(row) != post.id && ShowsUnder(row, post.id))
            PrintRow(row, post.id);
}

void StatementRun::PrintRow(const StatementRow& row, int postId)
{
    if (EndsSection(row))
        EndSection();
    const RowFormat format = PrepareRowFormat(tree, row, flags, pen.GetFonts());
    pen.SelectFont(format);
    SpaceBefore(row);
    switch (row.kind) {
    case NodeKind::Root:
    case NodeKind::Folder: PrintHeading(row, format); break;
    case NodeKind::Document: PrintAccountRow(row, postId ? postId : OwnPostId(row)); break;
    case NodeKind::Sum: pen.PrintSumLine(DisplayText(row), row.amount, NoteNumbers(row), format); break;
    case NodeKind::Line:
        out.LineFeed(gapAboveRule);
        out.DrawRuleLine(0, StatementColumn::page);
        out.LineFeed();
        break;
    case NodeKind::EmptyRow: out.LineFeed(); break;
    case NodeKind::PageBreak: out.EnsureLinesFit(linesOfPage); break;
    default: break;
    }
    SpaceAfter(row);
    sums.NotePrinted(row);
    lastShown = &row;
}

void StatementRun::SpaceBefore(const StatementRow& row)
{
    if (Has(IncomeStatement) || out.IsRtf())
        return;
    if (row.level == 1 || (row.level == 2 && (row.IsAccountRow() || row.IsSumRow())))
        out.LineFeed(halfLine);
    if (books.closing.digitalSubmission && row.HasElementName(u"EgetKapitalSkulderAbstract"))
        out.EnsureLinesFit(linesOfPage);
}

void StatementRun::SpaceAfter(const StatementRow& row)
{
    const int depth = row.level + (Has(IncomeStatement) ? 2 : 1);
    const bool spacedSum = row.IsSumRow() && (depth == 3 || depth == 4);
    if (out.IsRtf() || row.kind == NodeKind::PageBreak) // a line feed would start the next page, to be left empty by the next break
        return;
    if (depth == 2 || spacedSum || (row.id == spacedRowId && IsDigitalK3(books.closing)))
        out.LineFeed(halfLine);
}

void StatementRun::MakeRoomForHeading(const StatementRow& row)
{
    if (!Has(IncomeStatement)) {
        if (row.level == 0)
            out.EnsureLinesFit(linesOfSide);
        else if (row.level == 1)
            KeepSectionTogether();
        return;
    }
    if (row.kind == NodeKind::Root)
        out.EnsureLinesFit(Has(HeadingAmounts) ? linesOfAnnualIncomeTop : linesOfIncomeTop);
    if (row.HasText(u"Årets resultat") || IsAccountInIntervalText(row.intervals, yearResultAccount)) {
        out.LineFeed(gapAboveResult);
        pen.PrintSumRules();
        pen.SelectBodyFont(FontStyle::Bold);
    }
}

// A section of the balance sheet asks for 20 lines below its heading, as a long one needs them. Where fewer are left, a shorter one
// still stays on the page: it is kept together, and the page break moves it whole to the next page only where it does not fit.
void StatementRun::KeepSectionTogether()
{
    if (out.IsRtf() || out.LinesFit(linesOfSection))
        return;
    section = out.KeepRestTogether();
}

// A section runs to the next heading of its level or above, so that the last one keeps the side's total with it.
bool StatementRun::EndsSection(const StatementRow& row) const
{
    return row.kind == NodeKind::PageBreak || (row.IsHeading() && row.level <= 1);
}

void StatementRun::EndSection()
{
    if (const CPCBlock* block = std::exchange(section, nullptr))
        out.EndKeepTogether(block);
}

void StatementRun::PrintHeading(const StatementRow& row, const RowFormat& format)
{
    MakeRoomForHeading(row);
    pen.PrintRowTextAndNotes(DisplayText(row), NoteNumbers(row));
    if (Has(HeadingAmounts)) {
        if (row.hasAmount || row.style.subHeading)
            pen.PrintAmounts(row.amount, row.style);
        else if (const YearAmounts children = tree.SumChildren(row); !AreZero(children))
            pen.PrintAmounts(children, {});
    }
    if (row.id != runOnRowId || !IsDigitalK3(books.closing))
        out.LineFeed(format.look.lineHeight);
}

void StatementRun::PrintAccountRow(const StatementRow& row, int postId)
{
    const bool yearResult = IsYearResultRow(books.accounts, row);
    const BalanceSide otherSide = row.balanceCondition == BalanceSide::Debit ? BalanceSide::Credit : BalanceSide::Debit;
    // Each side shows its own kind of balance as positive.
    const bool fromOtherSide = postId != OwnPostId(row);
    pen.PrintRowText(row.text);
    for (const Year year : bothYears) {
        if (!yearResult && !ShowsUnder(row, postId, year))
            continue;
        if (fromOtherSide)
            pen.PrintAmount(year, -row.amount[year]);
        else if (tree.GetAmountForText(row, year))
            pen.PrintAmount(year, yearResult ? -row.amount[year] : CNum2(row.amount[year]));
        else
            pen.PrintInColumn(year, GetBalanceSideText(otherSide, LanguageOf(flags)));
    }
    out.LineFeed();
}

// The year's result that the books have not yet booked on the equity account, which the sums hold, as a row of its own under the
// heading of the year's result, so that the rows printed add up to them.
void StatementRun::PrintUnbookedResultRow(const StatementRow& post)
{
    pen.SelectBodyFont();
    pen.PrintRowText(Has(English) ? QStringLiteral("Unbooked result for the year") : QStringLiteral("Årets obokade resultat"));
    for (const Year year : bothYears)
        if (const CNum2E& amount = post.unbookedResult[year]; !amount.IsEmpty() && !amount.IsZero())
            pen.PrintAmount(year, amount);
    out.LineFeed();
}

void StatementRun::PrintGroupRow(const MergedRows::GroupRow& group)
{
    const StatementRow& row = *group.row;
    pen.SelectFont(PrepareRowFormat(tree, row, flags, pen.GetFonts()));
    pen.PrintRowTextAndNotes(DisplayText(row), group.noteNumbers);
    pen.PrintAmounts(row.amount, row.style);
    out.LineFeed();
    lastShown = &row;
}

void StatementRun::PrintGeneratedSum(const StatementRow* next)
{
    const StatementRow* heading = sums.TakeHeadingToSum(next);
    if (!heading)
        return;
    const StatementRow sum(heading->level + 1, "Summa " + heading->text, NodeKind::Sum);
    if (!sums.ClaimSumText(sum.text))
        return;
    pen.PrintSumLine(sum.text, heading->amount, {}, PrepareRowFormat(tree, sum, flags, pen.GetFonts()));
    if (!out.IsRtf())
        out.LineFeed(halfLine);
}

void StatementRun::PrintUnbookedResult()
{
    const CNum2 result = books.accounts.GetUnbookedYearResult();
    if (result.IsZero())
        return;
    const QString currency = AmountUnitText(AmountUnit::Kr, books.closing.amountUnit, LanguageOf(flags));
    const QString amount = result.ToText(NumberMode::Grouped);
    pen.SelectBodyFont();
    out.LineFeed();
    out.PrintTextAt(0,
                    Has(English) ? Format(u"Unbooked result %s %s", currency, amount) : Format(u"Obokat resultat %s %s", amount, currency),
                    NewLine::Yes);
}
