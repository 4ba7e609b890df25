/*
 * Fills a statement row from a template line or a stored record, compares its texts and decides
 * whether it is in use. Both readers let CNodeInfo take its part first and then split one
 * specification text into intervals and note reference. IsInUse looks up an account row's balances
 * in the chart, but asks the tree's last calculation about a heading, so amounts must be
 * calculated before it is asked.
 */
#include "report/statements/BrRrMallNodeInfo.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/statements/BrRrTreeNodePtrList.h"

namespace {

// "1510..1519@41" holds the intervals and the note reference.
void TakeIntervalSpecification(StatementRowData& row, const QString& specification)
{
    // Everything after the first @ is the reference, so "1510..1519@41" gives the intervals
    // "1510..1519" and the reference "@41". Without an @, or with nothing after it, the reference
    // is empty.
    const QString reference = specification.section(u'@', 1);
    row.intervals = specification.section(u'@', 0, 0);
    row.noteReference = reference.isEmpty() ? QString() : u'@' + reference;
}

} // namespace

CBrRrMallNodeInfo::CBrRrMallNodeInfo() = default;

CBrRrMallNodeInfo::CBrRrMallNodeInfo(int level, const QString& text, NodeKind kind, int id) : CNodeInfo(level, text, kind, true, id) {}

CBrRrMallNodeInfo::~CBrRrMallNodeInfo() = default;

void CBrRrMallNodeInfo::CopyFrom(const CBrRrMallNodeInfo& other)
{
    CNodeInfo::CopyFrom(other);
    // The assignment takes the whole data part, including the amounts and flags of the last
    // calculation.
    StatementRowData::operator=(other);
    if (subList && other.subList)
        subList->CopyFrom(*other.subList);
}

std::unique_ptr<CBrRrMallNodeInfo> CBrRrMallNodeInfo::Clone() const
{
    // The new row has no subList, so CopyFrom skips it and a clone comes without one even when
    // this row has one.
    auto copy = std::make_unique<CBrRrMallNodeInfo>();
    copy->CopyFrom(*this);
    return copy;
}

bool CBrRrMallNodeInfo::HasText(QStringView wanted) const
{
    // Only the row's own text is trimmed, so `wanted` must come without trailing blanks.
    return TrimmedRight(text).compare(wanted, Qt::CaseInsensitive) == 0;
}

bool CBrRrMallNodeInfo::HasAnyText(std::span<const QStringView> wanted) const
{
    return std::ranges::any_of(wanted, [this](QStringView candidate) { return HasText(candidate); });
}

bool CBrRrMallNodeInfo::HasElementName(QStringView wanted) const
{
    return elementName.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool CBrRrMallNodeInfo::IsEquityTotal() const
{
    constexpr QStringView totals[] = {u"Summa eget kapital", u"Eget kapital vid räkenskapsårets slut"};
    // The test for a sum row comes first, so a heading with the same text or element name does not
    // pass.
    return IsSumRow() && (HasElementName(u"EgetKapital") || HasAnyText(totals));
}

void CBrRrMallNodeInfo::InitFromLine(CSieFile& file, const QString& line)
{
    CNodeInfo::InitFromLine(file, line);
    TakeIntervalSpecification(*this, SieGetField(line, 3));
    balanceCondition = BalanceSide::Any;
}

bool CBrRrMallNodeInfo::Read(CPCacheFile& file)
{
    if (!CNodeInfo::Read(file))
        return false;
    // The record holds the specification before the balance side, and the reads must keep that
    // order.
    TakeIntervalSpecification(*this, file.ReadString16());
    balanceCondition = static_cast<BalanceSide>(file.ReadInt32());
    return file.IsOk();
}

bool CBrRrMallNodeInfo::IsInUse(const CTreeNodePtrList* list, UseScope scope)
{
    const auto* tree = dynamic_cast<const StatementTree*>(list);
    // The cast gives null both for no list and for a list of another type, and the row then counts
    // as in use.
    if (!tree || scope == UseScope::All || marked || IsSubheadingOrHeadingRow())
        return true;
    // A row is used where the statements put an amount: an account split by the side of its balance on the row of that side alone,
    // and a post also where no account of its own reaches it, as a tax liability that the payments exceed shown as a receivable.
    if (IsAccountRow()) {
        const CKontoHanterare& chart = tree->GetBooks().accounts;
        const YearAmounts balances{chart.GetBalance(GetAccountNumber()), chart.GetPreviousYearBalance(GetAccountNumber())};
        // One year is enough. An account with 500 in debit this year and 200 in credit last year
        // keeps both its debit row and its credit row in use.
        return std::ranges::any_of(bothYears, [&](Year year) { return !balances[year].IsZero() && tree->GetAmountForText(*this, year); });
    }
    if (!IsHeading())
        return true;
    // The last test keeps the heading whose subtree ends the list: at index 10 with 5 rows, itself
    // included, in a list of 15.
    return tree->HasOwnAmount(*this) ||
           std::ranges::any_of(tree->Descendants(this), [=](StatementRow& row) { return row.IsInUse(tree, scope); }) ||
           tree->IndexOf(this) + tree->CountSubtree(this) == tree->GetCount();
}

int CBrRrMallNodeInfo::GetIcon(IconUse use) const
{
    return IsAccountRow() ? NoIcon : CNodeInfo::GetIcon(use);
}

bool CBrRrMallNodeInfo::SetText(const QString& swedish)
{
    text = swedish;
    return true;
}

bool CBrRrMallNodeInfo::SetOtherText(const QString& english)
{
    englishText = english;
    return true;
}

void CBrRrMallNodeInfo::AttachFormatBar(CBaseBokfData& closing, QObject*)
{
    // SetText and SetOtherText change only the row, so the closing is marked as modified here,
    // when the format bar is attached.
    closing.SetModified();
}
