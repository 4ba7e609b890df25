#pragma once

// The chart of accounts of the open closing, with balances and the sums over them.

#include "Util/PUtil/values/Int.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/BooksLinks.h"
#include "closing/model/Konto.h"

#include <QHash>
#include <optional>

#include <map>
#include <memory>
#include <ranges>
#include <span>
#include <vector>

class Books;

struct DebitCredit {
    CNum2E debit{};
    CNum2E credit{};
};

// The closing transactions, as far as balances need them.
class ITransactionSums {
public:
    virtual ~ITransactionSums() = default;
    virtual DebitCredit GetAccountDebitCredit(int account) const = 0;
};

// The numbers are stored in statement templates.
enum class BalanceSide { Any = 0, Debit = 1, Credit = 2 };

enum class ZeroBalance { AsZero, AsEmpty };

struct NameAndBalance {
    QString name;
    CNum2 balance;
};

struct FieldCodeAccounts {
    QList<int> numbers;
    CNum2 sum;
};

class CKontoHanterare {
public:
    explicit CKontoHanterare(Books& books);
    CKontoHanterare(const CKontoHanterare&) = delete;
    CKontoHanterare& operator=(const CKontoHanterare&) = delete;

    const Books& GetBooks() const { return books; }

    // Without them, a balance is the booked balance.
    void UseClosingTransactions(const ITransactionSums* sums) { transactions = sums; }

    // Accounts. A pointer or reference holds until the account is deleted, also across sorting.
    auto All()
    {
        return accounts | std::views::transform([](const auto& account) -> CKonto& { return *account; });
    }
    auto All() const
    {
        return accounts | std::views::transform([](const auto& account) -> const CKonto& { return *account; });
    }
    int GetCount() const { return static_cast<int>(accounts.size()); }
    CKonto* GetAccount(int position);
    const CKonto* GetAccount(int position) const;
    CKonto* FindAccount(int number);
    const CKonto* FindAccount(int number) const;
    bool AccountExists(int number) const;
    // -1 when there is no such account.
    int GetAccountIndex(int number) const;
    QString GetAccountName(int number) const;
    // A new account stands last until the next sort.
    CKonto& FindOrAddAccount(int number);
    void DeleteAccount(int number);
    // Keeps the specification texts.
    void RemoveAll();
    // By the first four digits only, keeping the order within them and the first account of each number.
    void SortAccounts();
    // A snapshot, for a page that may be cancelled.
    void CopyAccountsTo(std::vector<CKonto>& snapshot) const;
    void CopyAccountsFrom(const std::vector<CKonto>& snapshot);
    bool HasLongAccountNumbers() const;
    bool HasFiveDigitAccounts() const;
    bool HasSixDigitAccounts() const;

    // Whoever changes accounts or closing transactions ends with one of these; bulk work also opens a BooksNotices::Batch.
    // Drops the cached sums and sends BalancesChanged.
    void InvalidateResults();
    // Only drops them, so that they are computed again at their next use.
    void DropCachedSums();
    // The same, and takes the ready mark from the account and (by AccountsChanged) from the appendices and rubrics that use it.
    void PropagateAccountChange(int number);

    // Balances. A number without an account has 0.
    // Booked balance + debit - credit of the closing transactions; empty in place of 0.
    CNum2 GetBalanceWithTransactions(const CKonto& account) const;
    // What the year's vouchers and the closing transactions credit the account by, as a positive amount; empty in place of 0, as
    // without vouchers.
    CNum2 GetYearCredits(const CKonto& account) const;
    // What they debit it by, in the same way.
    CNum2 GetYearDebits(const CKonto& account) const;
    // Without a base account that a row of the statements can take: none at all, or a number shorter than four digits, which is
    // its own base account, with a balance this year or last.
    bool LacksBaseAccount(const CKonto& account) const;
    CNum2 GetBalance(int number, ZeroBalance zero = ZeroBalance::AsZero) const;
    CNum2 GetBookedBalance(int number) const;
    // Stays empty in a company's first year.
    CNum2 GetPreviousYearBalance(int number) const;
    // The books hold this year's opening balances as the bookkeeping's file gave them; then an account that the file gave none of
    // opened the year at nothing.
    bool HoldsOpeningBalancesFromFile() const;
    // Of each account's opening balance as the closing carries it and as the bookkeeping's file gives it, the accounts whose two
    // differ for more than the usual moves within the equity: an owner's withdrawals, deposits and result closed into the owner's
    // capital, and a limited company's result moved to the retained earnings, leave the equity of the owner or of the company
    // as it was. The accounts of such a group are named only when the group's totals differ. In the order of the numbers.
    std::vector<int> FindOpeningDifferences(const std::map<int, std::pair<CNum2, CNum2>>& carriedAndFromFile) const;
    CNum2 GetBudget(int number) const;
    NameAndBalance GetNameAndBalance(int number) const;
    // The balance is exactly the amount that the user sees.
    NameAndBalance GetNameAndDisplayedBalance(int number) const;

    // Sums and result accounts. A profit is positive in the year's result.
    CNum2 GetYearResult() const;
    // What the balance accounts (1000-2999) add up to; zero when they hold the year's result already.
    CNum2 SumOfBalanceAccounts(Year year) const;
    // The year's result that the balance accounts hold already, as a file taken after the bookkeeping's year-end entry does without a
    // booking on 8999: its balance accounts add up to zero while its result accounts do not. 0 when they do not hold it.
    CNum2 GetResultInBalances() const;
    bool IsYearResultInBalances() const;
    // The year's result that is still to be booked to equity: 0 when it is booked, on 8999 or in the balances; what the closing
    // transactions changed in it after that.
    CNum2 GetUnbookedYearResult() const;
    // Last year's result as its balances hold it, booked to equity or not; 0 without a previous year.
    CNum2 GetPreviousYearResult() const;
    // Last year's result as last year's income statement shows it, before any booking of it on 8990-8999 (a profit is positive);
    // none when no account of the income statement has a balance of last year, as when a file gives no #RES -1.
    std::optional<CNum2> GetPreviousIncomeStatementResult() const;
    // Last year's closing balances often hold last year's result in the retained earnings already (2091, or the owner's 2010), with
    // nothing on the equity account of the result. Where the file gave last year's result accounts, the result is known: this says
    // which base account holds it, and how much (a profit is positive), so that last year's column can show it on its own row.
    struct RetainedLastYearsResult {
        int holder = 0;        // the base account that holds it
        int resultAccount = 0; // the base account of equity where it belongs
        CNum2 amount;
    };
    std::optional<RetainedLastYearsResult> GetLastYearsResultInRetained() const;
    // A closing carried over before its result was booked leaves last year's result out of last year's closing balances: it stands on
    // the income statement's accounts alone, and the balances lack exactly that amount. This says how much (a profit is positive) and
    // the base account of equity where it belongs.
    struct UnbookedLastYearsResult {
        int resultAccount = 0;
        CNum2 amount;
    };
    std::optional<UnbookedLastYearsResult> GetLastYearsUnbookedResult() const;
    CNum2 GetClass9Sum() const;
    // What stands on the base accounts 8990 and 8999; invalid when no account is mapped to them.
    CNum2 GetBookedResult(Year year) const;
    // Empty when the chart has none.
    CInt GetResultAccount() const;
    CInt GetEquityResultAccount() const;
    // The equity account that the year's result goes to, padded to the chart's width; 0 when the company type has none.
    int GetEquityResultStartAccount() const;
    // A limited company's 2091, padded to the chart's width; empty when the chart has none.
    CInt GetRetainedEarningsAccount() const;
    // What the equity accounts of the year's result (2099, an association's 2069, an owner's 2019 to 2049) hold beside this year's
    // result, booked or not: an earlier year's result, standing there since the year began, that was never moved to the opening
    // equity. As a balance (a profit is negative); 0 when there is none.
    CNum2 GetEarlierResultOnEquity() const;
    // The same with the account that holds it and the base account of opening equity where it belongs: a company's 2091, an
    // association's 2067, an owner's 2010 (2020 for 2029, and so on).
    struct EarlierResultOnEquity {
        int holder = 0; // the account
        int target = 0; // a base account
        CNum2 amount;
    };
    std::optional<EarlierResultOnEquity> FindEarlierResultOnEquity() const;
    // The account of the chart for a four-digit number, padded to the chart's width; empty when the chart has none.
    CInt FindAccountInChartWidth(int fourDigitNumber) const { return FindInChartWidth(fourDigitNumber); }
    // The number padded with zeros to the chart's width, as the account would be created: 2010 is 201000 in a six-digit chart, and
    // 2010 in a chart of four digits with a sub-account of five, 65701 under 6570.
    int GetNumberInChartWidth(int fourDigitNumber) const;
    // The number that the program gives an account it adds for a base account: in the chart's width where most of its accounts
    // are wider than four digits (168800 for 1688), else the four digits, as a chart of four digits with a few longer sub-accounts
    // such as 65701 numbers its own.
    int GetNumberOfNewAccount(int fourDigitNumber) const;

    // Base accounts. 0 is none; the credit side does not fall back on the debit side.
    int GetBaseAccount(int number, BalanceSide side = BalanceSide::Any) const;
    // For a statement row whose text begins with an account number.
    int GetBaseAccountOfRow(const QString& rowText, BalanceSide side) const;
    // The base account itself when no account is mapped to it.
    int GetFirstAccountOfBaseAccount(int base) const;
    QList<int> ListAccountsOfBaseAccount(int base) const;
    // Sets an integer cell when exactly one account is mapped to the base account.
    template <class Cell>
    void FillUniqueAccountOfBaseAccount(Cell& cell, int base) const
    {
        if (const QList<int> numbers = ListAccountsOfBaseAccount(base); numbers.size() == 1)
            cell.SetValue(numbers.first());
    }

    // Field codes 2. An account with a pair of codes counts under the one that fits the sign of its balance.
    CNum2 SumBalanceByFieldCode2(int code) const;
    FieldCodeAccounts ListAccountsOfFieldCode2(int code) const;
    // Whether an account carries the code, alone or as either half of a pair, whatever its balance.
    bool HasAccountOfFieldCode2(int code) const;
    // The distinct codes in use, pairs unsplit.
    QList<int> ListFieldCodes2() const;
    // Field code 1, that of the tax return's balance sheet, by the side that the balance is on; an account that the balance sheet
    // shows on the other side goes to the field of the post where it is shown: the caller gives what GetFieldCode1Moves answered.
    int GetFieldCode1(const CKonto& account, const FieldCode1Moves& moves) const;
    // The accounts that the balance sheet shows on the other side, by this year's balances, and the field of the company type's tax
    // return where they then go: those of a liability post that together are a debit, such as the tax liabilities (2.49 of a limited
    // company) or the trade payables (2.45), to the post's other side (2.21, the other receivables), those of a receivable post in
    // credit to the liabilities, and each bank account in credit to the credit facility (2.40). A line of the tax return with a
    // field for each sign of its net (3.15 of a limited company, "+" 7416 and "-" 7520) takes its accounts together: the line's net
    // chooses the field, debit the (-) one and credit the (+) one, whichever field an account's own code names. The caller gives the
    // company's lines (FieldCodeTables::ListSignedLines); without them no line is netted.
    FieldCode1Moves GetFieldCode1Moves(std::span<const FieldCodePair> signedLines = {}) const;

    // Ready marks, the change of year, and the rows that the ledger specification keeps for each account.
    CKonto* MarkAccountReady(int number);
    bool IsAccountReady(int number) const;
    void CarryForwardToNewYear();
    QString GetSpecificationText(int number) const;
    void SetSpecificationText(const QString& text, int number);
    void ClearSpecificationText(int number);
    void RemoveAllSpecificationTexts();

    // Creating and changing accounts.
    // Creates the account of a base account that nothing is mapped to, or shortens its overlong name. True when it is in order.
    bool EnsureBaseChartAccount(int base);
    // The accounts that the tax and pension appendices book on.
    void EnsureRequiredBaseChartAccounts();
    NewAccountAnswer RunCreateAccountDialog(const NewAccountPresets& presets);
    bool RunNewAccountDialog();
    // True when the account is still there and has other data.
    bool RunChangeAccountDialog(int number);

    // Storage. False when the section cannot be written whole, or is cut or damaged; a failed read changes nothing.
    bool Write(CPCacheFile& file) const;
    bool Read(CPCacheFile& file);
    // Replaces the accounts by those of the table in an old closing's folder.
    void ReadKontoDbf();

private:
    int FindPosition(int number) const;
    bool HasAccountIn(AccountInterval numbers) const;
    CNum2 SumOfBaseAccounts(AccountInterval bases) const;
    CNum2 ComputeYearResult() const;
    CNum2 ComputeClass9Sum() const;
    CInt FindInChartWidth(int fourDigitNumber) const;
    enum class Sorting { Now, Later };
    bool EnsureBaseChartAccount(int base, Sorting sorting);
    bool AddFromBaseChart(int base, Sorting sorting);
    bool ShortenNameFromBaseChart(int base);

    Books& books;
    const ITransactionSums* transactions = nullptr;
    std::vector<std::unique_ptr<CKonto>> accounts;
    std::map<QString, QString> specificationTexts;
    // Callers may renumber an account in place, so every entry is verified before it is used.
    mutable QHash<int, int> positions;
    mutable std::optional<CNum2> yearResult;
    mutable std::optional<CNum2> class9Sum;
};
