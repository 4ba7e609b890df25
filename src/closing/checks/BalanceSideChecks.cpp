#include "closing/checks/BalanceSideChecks.h"

#include "closing/checks/CheckValues.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int wrongSideCheck = 122;
constexpr int wrongSideGroup = 62;
constexpr int wrongSideAdvice = 61842;

enum class Side { Neither, Liabilities, Receivables };

// Which posts can lie on the wrong side, by the heading that they stand under ("Kortfristiga skulder", "Långfristiga fordringar").
Side SideOf(const CBrRrTreeNodePtrList& tree, const StatementRow& row)
{
    if (!row.IsHeading() || row.intervals.isEmpty())
        return Side::Neither;
    const StatementRow* group = tree.FindParentRow(row);
    if (!group)
        return Side::Neither;
    if (group->text.contains(u"skulder", Qt::CaseInsensitive))
        return Side::Liabilities;
    if (group->text.contains(u"fordringar", Qt::CaseInsensitive))
        return Side::Receivables;
    return Side::Neither;
}

} // namespace

void CheckPostsOnTheWrongSide(CCheckList& findings, const CBokfData& data)
{
    CBrRrTreeNodePtrList tree(data.statements, StatementKind::BalanceSheet);
    tree.CopyFrom(data.statements.balanceSheet);
    if (!tree.GetFirst() || !tree.CalculateAmounts(AmountMode::Plain))
        return;
    for (const StatementRow& row : tree.Nodes()) {
        const Side side = SideOf(tree, row);
        if (side == Side::Neither)
            continue;
        for (const Year year : bothYears) {
            if (!(row.amount[year] < 0))
                continue;
            const QString kind = side == Side::Liabilities ? u"ett debetsaldo på en skuld, som ska redovisas som en fordran"_s
                                                           : u"ett kreditsaldo på en fordran, som ska redovisas som en skuld"_s;
            const QString detail = u"Posten '%1' visar %2 kr för %3: %4. Mallen har ingen post på andra sidan som kan ta det."_s.arg(
                row.text, TrimmedAmountText(row.amount[year]), year == Year::Current ? u"räkenskapsåret"_s : u"föregående år"_s, kind);
            CCheck finding = CBrRrCheck(Severity::Warning, wrongSideCheck,
                                        {u"\tBalansräkningen - %1 har ett negativt belopp."_s.arg(row.text), detail, wrongSideAdvice},
                                        wrongSideGroup, row.id);
            findings.AddCheck(std::move(finding));
        }
    }
}
