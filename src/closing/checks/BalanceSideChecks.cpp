#include "closing/checks/BalanceSideChecks.h"

#include "closing/checks/CheckValues.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int wrongSideCheck = 122;
constexpr int wrongSideGroup = 62;
constexpr int wrongSideAdvice = 61842;
constexpr int accountOnWrongSideCheck = 125;
constexpr int accountOnWrongSideAdvice = 61843;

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

QString YearText(Year year)
{
    return year == Year::Current ? u"räkenskapsåret"_s : u"föregående år"_s;
}

// An account of cash and bank in credit is netted against the post's other accounts, a liability against assets (cash in credit is an
// error of the books); an overdrawn bank account that the sheet shows as the credit facility by itself is not. Other posts hold
// accounts whose balance lies on the other side by nature, as accumulated depreciation or the preliminary tax paid, and are left out.
void CheckAccountsOnTheWrongSide(CCheckList& findings, const CBrRrTreeNodePtrList& tree, const StatementRow& post, Side side)
{
    constexpr int cashAndBank = 55; // by row id, which every layout shares
    if (post.id != cashAndBank)
        return;
    for (const Year year : bothYears) {
        const bool postMoved = tree.GetRowsMovedAway()[year].contains(post.id);
        for (const StatementRow& row : tree.Descendants(&post)) {
            if (!row.IsAccountRow() || tree.GetRowsMovedAway()[year].contains(row.id) || !tree.GetAmountForText(row, year))
                continue;
            // The post that the other side shows takes its accounts' balances there with the opposite sign.
            const CNum2& amount = row.amount[year];
            if (!(postMoved ? amount > 0 : amount < 0))
                continue;
            const int number = row.GetAccountNumber();
            // The sheet shows an asset's debit and a liability's credit as positive.
            const CNum2 balance = side == Side::Liabilities ? CNum2(-amount) : amount;
            const QString detail =
                u"Konto %1 har ett %2 på %3 kr för %4 under posten '%5', som visar summan av sina konton. Tillgångar och skulder får "
                u"inte kvittas mot varandra."_s.arg(QString::number(number), balance < 0 ? u"kreditsaldo"_s : u"debetsaldo"_s,
                                                    TrimmedAmountText(balance < 0 ? CNum2(-balance) : balance), YearText(year), post.text);
            findings.AddCheck(
                CBrRrCheck(Severity::Warning, accountOnWrongSideCheck,
                           {u"\tBalansräkningen - konto %1 står på fel sida i posten %2."_s.arg(QString::number(number), post.text), detail,
                            accountOnWrongSideAdvice},
                           wrongSideGroup, post.id));
        }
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
        CheckAccountsOnTheWrongSide(findings, tree, row, side);
        for (const Year year : bothYears) {
            if (!(row.amount[year] < 0))
                continue;
            // What the template has a post for on the other side is shown there; what is left has none.
            const QString detail = u"Posten '%1' visar %2 kr för %3: %4. Mallen har ingen post på andra sidan som kan ta det."_s.arg(
                row.text, TrimmedAmountText(row.amount[year]), YearText(year), KindOf(side));
            CCheck finding = CBrRrCheck(Severity::Warning, wrongSideCheck,
                                        {u"\tBalansräkningen - %1 har ett negativt belopp."_s.arg(row.text), detail, wrongSideAdvice},
                                        wrongSideGroup, row.id);
            findings.AddCheck(std::move(finding));
        }
    }
}
