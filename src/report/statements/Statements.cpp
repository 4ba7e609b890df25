/*
 * Holds the balance sheet and the income statement of a closing together; a lookup tries the
 * balance sheet first and then the income statement. Account rows are derived from the chart of
 * accounts, of which accountLinks keeps a snapshot: FollowChart compares the two, rebuilds the
 * rows on a difference and signals the headings concerned. Rounding rows are known both by marks
 * on the rows and by ids in the closing, and two methods copy them either way.
 */
#include "report/statements/Statements.h"

#include "Util/PUtil/values/Format.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/statements/function/RRFunkData.h"

#include <QHash>

#include <set>

namespace {

constexpr int firstIncomeAccount = 3000;
enum CompanyFieldIndex { AShares = 8, BShares = 9 };

template <class Key>
StatementRow* FindInBoth(const Statements& statements, StatementRow* (StatementTree::*find)(Key) const, Key key)
{
    StatementRow* row = (statements.balanceSheet.*find)(key);
    return row ? row : (statements.incomeStatement.*find)(key);
}

RoundingRows& RoundingRowsOf(ClosingSettings& closing, Year year)
{
    return year == Year::Current ? closing.roundingRows : closing.roundingRowsPrev;
}

// The last marked row wins; without a mark the answer is RoundingRows::none. The member pointer
// picks which of the two marks is read.
int LastMarkedId(const StatementTree& tree, Year year, bool RoundingMarks::*side)
{
    int id = RoundingRows::none;
    for (const StatementRow& row : tree.Nodes()) {
        if (row.rounding[year].*side)
            id = row.id;
    }
    return id;
}

} // namespace

Statements::Statements(Books& books)
    : books(books), balanceSheet(*this, StatementKind::BalanceSheet), incomeStatement(*this, StatementKind::IncomeStatement)
{
    connect(&books.notices, &BooksNotices::BalancesChanged, this, &Statements::FollowChart);
}

void Statements::Reset()
{
    for (StatementTree* tree : {&balanceSheet, &incomeStatement}) {
        tree->DeleteAll();
        tree->version = 0;
    }
    grossResultStyle = {};
    keyFigures.Forget();
    dataFormatVersion = noFormatVersion;
    emit RowsChanged();
}

void Statements::CalculateAmounts(AmountMode mode, UnitChoice unit)
{
    // The chart is followed first, so that accounts added within a batch are summed too. The
    // balance sheet is calculated in Plain or ReportUnit only, whatever other mode the income
    // statement gets.
    FollowChart();
    balanceSheet.CalculateAmounts(mode == AmountMode::Plain ? mode : AmountMode::ReportUnit, unit);
    incomeStatement.CalculateAmounts(mode, unit);
}

StatementRow* Statements::FindRowById(int id) const
{
    return FindInBoth(*this, &StatementTree::FindRowById, id);
}

StatementRow* Statements::FindRowByText(QStringView text) const
{
    return FindInBoth(*this, &StatementTree::FindRowByText, text);
}

StatementRow* Statements::FindRowByNoteReference(QStringView reference) const
{
    return FindInBoth(*this, &StatementTree::FindRowByNoteReference, reference);
}

StatementRow* Statements::FindRowByElementName(QStringView name) const
{
    return FindInBoth(*this, &StatementTree::FindRowByElementName, name);
}

StatementRow* Statements::FindRowForAccount(int baseAccount) const
{
    return FindInBoth(*this, &StatementTree::FindHeadingForAccount, baseAccount);
}

StatementRow* Statements::FindRowForAccountText(const QString& text) const
{
    return FindRowForAccount(LeadingNumber(text));
}

const StatementTree* Statements::FindTreeOf(const StatementRow* row) const
{
    if (balanceSheet.IndexOf(row) >= 0)
        return &balanceSheet;
    return incomeStatement.IndexOf(row) >= 0 ? &incomeStatement : nullptr;
}

std::vector<Statements::AccountLink> Statements::ListAccountLinks() const
{
    std::vector<AccountLink> links;
    for (const CKonto& account : books.accounts.All())
        links.push_back({account.KONTONR, account.BASKONTO, account.BASKONTOKR, account.SRU1, account.SRU1KREDIT, account.KONTONAMN});
    return links;
}

void Statements::RebuildAccountRows()
{
    // The snapshot is renewed with the rows, so that FollowChart finds no difference until the
    // chart changes again.
    accountLinks = ListAccountLinks();
    balanceSheet.RebuildAccountLines();
    incomeStatement.RebuildAccountLines();
    emit RowsChanged();
}

void Statements::FollowChart()
{
    std::vector<AccountLink> links = ListAccountLinks();
    if (accountLinks == links)
        return;
    if (accountLinks.empty()) {
        RebuildAccountRows();
        return;
    }
    // The accounts that came, went, were renamed or moved: the headings that they leave and those that they join hold other account
    // rows, and the appendices of those headings list them. A chart holds each number once.
    std::set<int> changed;
    // Notes the accounts of one list that the other lacks or holds differently. It runs both ways:
    // a removed account shows only in the first pass, a new one only in the second, a renamed one
    // in both.
    const auto collect = [&changed](const std::vector<AccountLink>& from, const std::vector<AccountLink>& other) {
        QHash<int, const AccountLink*> byNumber;
        byNumber.reserve(qsizetype(other.size()));
        for (const AccountLink& link : other)
            byNumber.insert(link.number, &link);
        for (const AccountLink& link : from)
            if (const AccountLink* same = byNumber.value(link.number); !same || !(*same == link))
                changed.insert(link.number);
    };
    collect(accountLinks, links);
    collect(links, accountLinks);
    // Headings are looked up before and after the rebuild: an account that moves from heading 12
    // to heading 15 gives 12 now and 15 afterwards, and the set signals each once.
    std::set<int> headings = HeadingsOfAccountRows(changed);
    RebuildAccountRows();
    headings.merge(HeadingsOfAccountRows(changed));
    for (const int id : headings)
        emit LinkedRowChanged(id);
}

// An account can have a debit and a credit row under different headings, so both sides are tried.
// Accounts without a row or a parent add nothing.
std::set<int> Statements::HeadingsOfAccountRows(const std::set<int>& accounts) const
{
    std::set<int> headings;
    for (const int account : accounts)
        for (const BalanceSide side : {BalanceSide::Debit, BalanceSide::Credit})
            if (const StatementRow* row = FindAccountRow(account, side))
                if (const StatementTree* tree = FindTreeOf(row))
                    if (const StatementRow* heading = tree->FindParentRow(*row))
                        headings.insert(heading->id);
    return headings;
}

StatementRow* Statements::FindAccountRow(int account, BalanceSide side) const
{
    // The four-digit form of the number decides the tree: 1930 is sought in the balance sheet,
    // 3010 in the income statement.
    const StatementTree& tree = FourDigitAccountNumber(account) < firstIncomeAccount ? balanceSheet : incomeStatement;
    for (StatementRow& row : tree.Nodes()) {
        const bool sideFits = (row.balanceCondition == BalanceSide::Credit) == (side == BalanceSide::Credit);
        if (row.IsAccountRow() && sideFits && row.GetAccountNumber() == account)
            return &row;
    }
    return nullptr;
}

bool Statements::DeleteAccountRow(const StatementRow* row)
{
    if (!row)
        return false;
    UpdateAccountLinkMarks(row->text, {});
    const StatementRow* heading = balanceSheet.FindParentRow(*row);
    // The rebuild replaces the account rows, so the row passed in must not be used after it; its
    // text and heading are read before.
    RebuildAccountRows();
    if (heading)
        emit LinkedRowChanged(heading->id);
    books.closing.SetModified();
    return true;
}

void Statements::DeleteAccountRows(int account)
{
    // Deleting the first row rebuilds them all, so the second is looked at beforehand.
    const StatementRow* creditRow = FindAccountRow(account, BalanceSide::Credit);
    const StatementRow* creditHeading = creditRow ? balanceSheet.FindParentRow(*creditRow) : nullptr;
    // The first call answers false only for a null row, before any rebuild, so creditRow is still
    // good to pass on.
    if (!DeleteAccountRow(FindAccountRow(account)))
        DeleteAccountRow(creditRow);
    else if (creditHeading)
        emit LinkedRowChanged(creditHeading->id);
}

void Statements::UpdateAccountLinkMarks(const QString& oldLink, const QString& newLink)
{
    if (oldLink == newLink)
        return;
    if (CKonto* account = books.accounts.FindAccount(LeadingNumber(oldLink)))
        account->INGARBRRR = false;
    // The new mark is set last, so that when both texts begin with the same number, as after a
    // change of name, the account ends up marked.
    if (CKonto* account = books.accounts.FindAccount(LeadingNumber(newLink)))
        account->INGARBRRR = true;
}

void Statements::StoreRoundingRowIds()
{
    for (const Year year : bothYears) {
        RoundingRows& ids = RoundingRowsOf(books.closing, year);
        // The income statement by function keeps its row in the closing alone: no row of the tree carries its mark.
        const int income = LastMarkedId(incomeStatement, year, &RoundingMarks::assets);
        // The right side is worked out before ids is overwritten, so the earlier incomeStatement
        // id can still be read. It is kept only when no row is marked and IsRRFunkRowId accepts
        // it.
        ids = {LastMarkedId(balanceSheet, year, &RoundingMarks::assets),
               LastMarkedId(balanceSheet, year, &RoundingMarks::equityAndLiabilities),
               income == RoundingRows::none && IsRRFunkRowId(ids.incomeStatement) ? ids.incomeStatement : income};
    }
}

void Statements::ApplyRoundingRowIds()
{
    for (const Year year : bothYears) {
        const RoundingRows& ids = RoundingRowsOf(books.closing, year);
        for (StatementRow& row : balanceSheet.Nodes())
            row.rounding[year] = {row.IsHeading() && row.id == ids.assets, row.IsHeading() && row.id == ids.equityAndLiabilities};
        for (StatementRow& row : incomeStatement.Nodes())
            row.rounding[year] = {.assets = row.IsHeading() && row.id == ids.incomeStatement};
    }
    balanceSheet.AssignBalanceRoundingRows();
    // A stored id that fits no heading has set no mark. Reading the ids back makes the closing
    // agree with the marks that the rows now carry.
    StoreRoundingRowIds();
}

QString Statements::GetShareCapitalText() const
{
    // An empty field of A shares counts as zero and gives "0 aktier"; 1 gives "1 aktie", and 100
    // with 50 B shares gives "100 A-aktier, 50 B-aktier".
    const CNum2 a = ZeroIfEmpty(CNum2::FromText(books.closing.GetCompanyFieldValue(AShares)));
    const CNum2 b = CNum2::FromText(books.closing.GetCompanyFieldValue(BShares));
    if (!b.IsZero())
        return Format(u"%hN A-aktier, %hN B-aktier", a, b);
    return a == 1 ? Format(u"%hN aktie", a) : Format(u"%hN aktier", a);
}

QString Statements::InCompanyWords(QString text) const
{
    UpdateShareCapitalText(text);
    return IsEconomicAssociation(books.company) ? InAssociationWords(std::move(text)) : text;
}

// With "500 aktier" as the last wording and 1500 shares now, "500 aktier" becomes "xx aktier" and
// then "1500 aktier". An empty last wording is skipped, because replacing an empty string would
// put placeholders between the characters.
QString Statements::UpdateShareCapitalText(QString& text) const
{
    const QString placeholder = QStringLiteral("xx aktier");
    // By way of the placeholder, since the new wording may hold the old one.
    if (const QString& last = books.closing.shareCountText; !last.isEmpty())
        text.replace(last, placeholder);
    if (!text.contains(placeholder))
        return {};
    QString wording = GetShareCapitalText();
    text.replace(placeholder, wording);
    return wording;
}

KeepStatementAmounts::KeepStatementAmounts(Statements& statements)
    : statements(statements), balanceSheet(statements.balanceSheet.GetLastCalculation()),
      incomeStatement(statements.incomeStatement.GetLastCalculation())
{}

KeepStatementAmounts::~KeepStatementAmounts()
{
    // Each tree is calculated directly with its own mode and unit, since
    // Statements::CalculateAmounts takes one pair for both. A tree whose last calculation is
    // unchanged is left alone.
    for (const auto& [tree, before] :
         {std::pair{&statements.balanceSheet, balanceSheet}, std::pair{&statements.incomeStatement, incomeStatement}})
        if (tree->GetLastCalculation() != before)
            tree->CalculateAmounts(before.mode, before.unit);
}
