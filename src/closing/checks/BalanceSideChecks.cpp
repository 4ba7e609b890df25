#include "closing/checks/BalanceSideChecks.h"

#include "closing/checks/CheckValues.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int wrongSideCheck = 122;
constexpr int wrongSideGroup = 62;
constexpr int wrongSideAdvice = 61842;

enum class Side { Neither, Assets, Receivables, Liabilities };

// Which posts should not be negative: every post of the assets, and every post outside equity on the other side. A post of equity may
// well be negative.
Side SideOf(const CBrRrTreeNodePtrList& tree, const StatementRow& row, const StatementRow* assets)
{
    if (!row.IsHeading() || row.intervals.isEmpty())
        return Side::Neither;
    const StatementRow* group = tree.FindParentRow(row);
    for (const StatementRow* above = group; above; above = tree.FindParentRow(*above)) {
        if (above == assets)
            return group && group->text.contains(u"fordringar", Qt::CaseInsensitive) ? Side::Receivables : Side::Assets;
        if (above->HasElementName(u"EgetKapitalAbstract") || above->HasText(u"Eget kapital"))
            return Side::Neither;
    }
    return Side::Liabilities;
}

QString KindOf(Side side)
{
    switch (side) {
    case Side::Liabilities: return u"ett debetsaldo på en skuld, som ska redovisas som en fordran"_s;
    case Side::Receivables: return u"ett kreditsaldo på en fordran, som ska redovisas som en skuld"_s;
    default: return u"ett kreditsaldo på en tillgång"_s;
    }
}

} // namespace

void CheckPostsOnTheWrongSide(CCheckList& findings, const CBokfData& data)
{
    CBrRrTreeNodePtrList tree(data.statements, StatementKind::BalanceSheet);
    tree.CopyFrom(data.statements.balanceSheet);
    if (!tree.GetFirst() || !tree.CalculateAmounts(AmountMode::Plain))
        return;
    const StatementRow* assets = tree.FindAssetHeading();
    for (const StatementRow& row : tree.Nodes()) {
        const Side side = SideOf(tree, row, assets);
        if (side == Side::Neither)
            continue;
        for (const Year year : bothYears) {
            if (!(row.amount[year] < 0))
                continue;
            // What the template has a post for on the other side is shown there; what is left has none.
            const QString detail = u"Posten '%1' visar %2 kr för %3: %4. Mallen har ingen post på andra sidan som kan ta det."_s.arg(
                row.text, TrimmedAmountText(row.amount[year]), year == Year::Current ? u"räkenskapsåret"_s : u"föregående år"_s,
                KindOf(side));
            CCheck finding = CBrRrCheck(Severity::Warning, wrongSideCheck,
                                        {u"\tBalansräkningen - %1 har ett negativt belopp."_s.arg(row.text), detail, wrongSideAdvice},
                                        wrongSideGroup, row.id);
            findings.AddCheck(std::move(finding));
        }
    }
}
