/*
 * Converts a closing whose balance sheet and income statement lay in one tree into two trees with
 * account intervals on their headings. The income statement is split off and the balance sheet
 * moved up one level before side codes are read and intervals rebuilt. For the intervals, the
 * standard templates are read into a CMallLista, which notes under which old headings the accounts
 * of each standard heading used to stand. The old headings then take over the standard intervals,
 * or their own base accounts where several share one standard heading. Account lines are rebuilt
 * last, from the finished headings.
 */
#include "exchange/maintenance/SingleTreeConversion.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/store/BokfData.h"
#include "report/statements/IntervalText.h"
#include "report/statements/StatementFile.h"

namespace {

// Older templates may also say "Vallkorsdispositioner".
constexpr QStringView subHeadingTexts[] = {u"Rörelsens intäkter", u"Rörelsens kostnader", u"Resultat från finansiella poster",
                                           u"Bokslutsdispositioner", u"Vallkorsdispositioner"};

bool IsHeadingKind(const StatementRow& row)
{
    return row.kind == NodeKind::Root || row.kind == NodeKind::Folder;
}

bool SameText(QStringView first, QStringView second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

// Accounts of 9000-9999 were their own base accounts.
int BaseAccountOf(const CKonto& account, bool credit)
{
    // The base account of the wanted side wins when set. Without one, account 9010 gives itself
    // and account 3010 gives 0, which means none.
    const int base = credit ? account.BASKONTOKR : account.BASKONTO;
    if (base != 0)
        return base;
    const int four = FourDigitAccountNumber(account.KONTONR);
    return four >= 9000 && four <= 9999 ? account.KONTONR : 0;
}

void SplitOffIncomeStatement(StatementTree& balanceSheet, StatementTree& incomeStatement)
{
    StatementRow* start = nullptr;
    for (StatementRow& row : balanceSheet.Nodes())
        if (!start && row.kind == NodeKind::Root && SameText(row.text, u"Resultaträkning"))
            start = &row;
    if (!start)
        return;
    start->text = QStringLiteral("RESULTAT");
    StatementRow* row = start;
    // The test stands at the end because the starting row is itself a top row and would stop the
    // loop at once. The move ends before the next top row or the end row, so an end row stays in
    // the balance sheet.
    do {
        // Fetched before the row is taken out, since a removed row no longer has a successor in
        // this tree.
        StatementRow* next = balanceSheet.GetNext(row);
        incomeStatement.AddTail(balanceSheet.RemoveNode(row));
        row = next;
    } while (row && row->kind != NodeKind::Root && row->kind != NodeKind::End);
}

void EnsureEndMarker(StatementTree& tree)
{
    // Looks only at the last row, so a tree that already ends properly is unchanged and an empty
    // one gets its marker.
    if (tree.GetLast() && tree.GetLast()->kind == NodeKind::End)
        return;
    auto end = std::make_unique<StatementRow>(0, QString(), NodeKind::End, 0);
    end->expanded = true;
    tree.AddTail(std::move(end));
}

// The interval field of these old rows holds a side code. "A+" sets the asset side, any other code
// beginning with A or C clears it, and other texts leave it alone; case and outer blanks do not
// matter. The field is then emptied for the real intervals, so this has to run before they are
// built.
void ConvertSideCodes(StatementTree& tree)
{
    for (StatementRow& row : tree.Nodes()) {
        const QString code = row.intervals.trimmed();
        if (code.startsWith(u'A', Qt::CaseInsensitive) || code.startsWith(u'C', Qt::CaseInsensitive))
            row.assetSide = code.startsWith(u"A+", Qt::CaseInsensitive);
        row.intervals.clear();
    }
}

// Adds the base account once: "1910" and 1920 give "1910,1920", and a second 1920 changes nothing.
// Values outside 1000-9999, such as 0 for no base account, are ignored.
void AppendBaseAccount(StatementRow& heading, int base)
{
    if (base >= 1000 && base <= 9999 && !IsAccountInIntervalText(heading.intervals, base))
        heading.intervals = heading.intervals.isEmpty() ? QString::number(base) : heading.intervals + u',' + QString::number(base);
}

// The heading's own account lines, each by the base account of its side.
void AddOwnBaseAccounts(const StatementTree& tree, StatementRow& heading, const CKontoHanterare& chart)
{
    // Rows below the heading are deeper than it, so the first row at its own level or higher ends
    // the walk. Lines under a subheading are passed over, as they belong to that one.
    for (StatementRow* row = tree.GetNext(&heading); row && row->level > heading.level; row = tree.GetNext(row)) {
        if (tree.GetParent(row) != &heading)
            continue;
        if (const CKonto* account = chart.FindAccount(LeadingNumber(row->text)))
            AppendBaseAccount(heading, BaseAccountOf(*account, row->balanceCondition == BalanceSide::Credit));
    }
}

void RebuildIntervalsFromStandard(StatementTree& incomeStatement, StatementTree& balanceSheet, CMallLista& work, CBokfData& data)
{
    const QString ending = data.books.closing.legalBasis == LegalBasis::AnnualReportAct ? QStringLiteral(".Mal") : QStringLiteral("g.mal");
    for (const QString& name : {QStringLiteral("br") + ending, QStringLiteral("rr") + ending}) {
        // A template found by FindTemplateFile goes before the shipped one, which is the fallback.
        const QString found = FindTemplateFile(name);
        ReadTemplateFile(work, found.isEmpty() ? AppendPath(ShippedTemplateFolder(), name) : found);
    }
    for (StatementTree* tree : {&balanceSheet, &incomeStatement})
        for (StatementRow& row : tree->Nodes())
            row.style.subHeading = std::ranges::any_of(subHeadingTexts, [&](QStringView text) { return SameText(row.text, text); });
    // Each account line belongs to the nearest heading above it in its own tree. The heading
    // starts as null for each tree, so lines before the first heading are skipped.
    for (StatementTree* tree : {&balanceSheet, &incomeStatement}) {
        StatementRow* heading = nullptr;
        for (StatementRow& row : tree->Nodes()) {
            if (IsHeadingKind(row))
                heading = &row;
            else if (row.kind == NodeKind::Document && heading)
                work.AddOldHeading(row, *heading);
        }
    }
    for (const StatementRow& standard : work.Nodes()) {
        const std::vector<StatementRow*>& old = work.OldHeadingsOf(standard);
        // One old heading can take the whole standard interval, and one that answers to several
        // standard headings collects them with commas. If the accounts were spread over two or
        // more, the full interval would claim the same accounts twice, so each gets only the base
        // accounts of its own lines. With no old heading nothing happens.
        if (old.size() == 1) {
            QString& intervals = old.front()->intervals;
            intervals = intervals.isEmpty() ? standard.intervals : intervals + u',' + standard.intervals;
        } else {
            for (StatementRow* heading : old)
                AddOwnBaseAccounts(balanceSheet.IndexOf(heading) >= 0 ? balanceSheet : incomeStatement, *heading, data.books.accounts);
        }
    }
}

} // namespace

CMallLista::CMallLista(CBokfData& data) : StatementTree(data.statements, StatementKind::BalanceSheet), data(data) {}

const std::vector<StatementRow*>& CMallLista::OldHeadingsOf(const StatementRow& heading) const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<StatementRow*> none;
    const auto found = oldHeadings.find(&heading);
    return found == oldHeadings.end() ? none : found->second;
}

// Finds the standard heading for one old account line and records the old heading under it. A line
// with a debit or credit condition can also change the account itself, so this is more than a
// lookup.
void CMallLista::AddOldHeading(const StatementRow& accountLine, StatementRow& oldHeading)
{
    const BalanceSide side = accountLine.balanceCondition;
    int base = 0;
    if (side == BalanceSide::Any) {
        base = data.books.accounts.GetBaseAccountOfRow(accountLine.text, side);
    } else {
        const int number = LeadingNumber(accountLine.text);
        CKonto* account = number >= 1000 && number <= 9999 ? data.books.accounts.FindAccount(number) : nullptr;
        const int own = account ? BaseAccountOf(*account, false) : 0;
        CKopplingsTabell& mapping = data.GetMappingTable();
        const std::optional<SplitBaseAccounts> split = own != 0 ? mapping.GetProposedBaseAccounts(own) : std::nullopt;
        // The proposed pair is accepted only if the account's present base is one of its two
        // sides. With base 1630 and a pair of 1630 for debit and 2510 for credit, the account gets
        // both, a debit line goes on with 1630 and a credit line with 2510.
        if (split && (split->debit != -1 || split->credit != -1) && (own == split->debit || own == split->credit)) {
            const FieldCodes debit = mapping.GetBaseAccountFieldCodes(split->debit).value_or(FieldCodes());
            const FieldCodes credit = mapping.GetBaseAccountFieldCodes(split->credit).value_or(FieldCodes());
            account->BASKONTO = split->debit;
            account->SRU1 = debit.first;
            account->SRU2 = debit.second;
            account->BASKONTOKR = split->credit;
            account->SRU1KREDIT = credit.first;
            account->SRU2KREDIT = credit.second;
            base = side == BalanceSide::Debit ? split->debit : split->credit;
        } else {
            // Without a fitting pair the line cannot be placed by side, so its old position is
            // noted in a message and no heading is recorded.
            messages << Format(u"'%s' var placerad under '%s' vid %ssaldo.", accountLine.text, oldHeading.text,
                               side == BalanceSide::Debit ? u"debet" : u"kredit");
            return;
        }
    }
    // The first heading whose interval holds the base account takes the line. If none does,
    // nothing is recorded.
    for (const StatementRow& heading : Nodes()) {
        if (!IsHeadingKind(heading) || heading.intervals.isEmpty() || !IsAccountInIntervalText(heading.intervals, base))
            continue;
        // The key is the heading's address, so the rows of this list must stay in place until
        // OldHeadingsOf has been asked.
        std::vector<StatementRow*>& list = oldHeadings[&heading];
        // Many lines under one old heading lead here, and it must be listed once: the later choice
        // depends on whether the list holds exactly one heading.
        if (std::ranges::find(list, &oldHeading) == list.end())
            list.push_back(&oldHeading);
        return;
    }
}

// The order of the steps matters, as each one works on levels, kinds or intervals that the step
// before has left. The work list must belong to the same closing as the trees, since accounts and
// mapping are taken from its data.
void ConvertSingleTreeStatements(StatementTree& balanceSheet, StatementTree& incomeStatement, CMallLista& work)
{
    SplitOffIncomeStatement(balanceSheet, incomeStatement);
    balanceSheet.DeleteIf([&](const CNodeInfo& node) { return node.kind == NodeKind::Line && node.level == 1; });
    EnsureEndMarker(balanceSheet);
    EnsureEndMarker(incomeStatement);
    // The top row goes because its folders become the top rows in the loop below.
    if (const StatementRow* first = balanceSheet.GetFirst(); first && first->kind == NodeKind::Root)
        balanceSheet.RemoveNode(first);
    // A folder at level 1 becomes a top row at level 0, and an account line at level 2 moves to 1.
    // Sums at level 0 or 1 keep their level, and no row goes below 0.
    for (StatementRow& row : balanceSheet.Nodes()) {
        if (row.kind == NodeKind::Folder && row.level == 1)
            row.kind = NodeKind::Root;
        if (!(row.kind == NodeKind::Sum && row.level <= 1) && row.level > 0)
            --row.level;
    }
    ConvertSideCodes(balanceSheet);
    ConvertSideCodes(incomeStatement);
    RebuildIntervalsFromStandard(incomeStatement, balanceSheet, work, work.Data());
    // Comes last because the intervals must be complete in both trees before account lines are
    // rebuilt.
    balanceSheet.RebuildAccountLines();
    incomeStatement.RebuildAccountLines();
}
