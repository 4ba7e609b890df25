#pragma once

// Evaluates account terms against a snapshot of the balances, taken at the first question. Make a new buffer for each computation.
//
//     K1910..1939,2440   accounts; B for base accounts; KF and BF for the previous year
//     KFI1220, BFI1220   the previous year's opening balance; empty while the books do not know it
//     KC1220, BC1220     what the year's vouchers and closing transactions credit the accounts by, as a positive amount; 0
//                        without vouchers
//     K!3000..3999       as booked; K-3000..3999 negated. Without either, one interval in class 2 negates the whole term,
//                        and each balance in classes 3 to 8 counts by its magnitude.
//     =K1930+1940-BF2440 a formula: single intervals of full numbers, as booked; empty when it takes an opening balance that
//                        the books do not know
//     =B1220-BF1220+{B7832|1229,1239}
//                        a group counts only while no base account of the intervals after its bar has an amount in either
//                        year: depreciation that no depreciation account received was booked against the cost
//     =B1220-BF1220+{B7832?B1220-BF1220|1229}
//                        a group counts only where the formula after its question mark adds up to other than zero, or takes
//                        an opening balance that the books do not know: nothing was booked against a cost that did not move
//     =BT(2090..2099>2080..2084)
//                        what the year's vouchers moved from the accounts before ">" to those after it (KT for accounts): in
//                        each voucher the smaller of the first ones' net debit and the others' net credit, as a bonus issue
//                        raises the share capital out of retained earnings; nothing for a file of balances without vouchers
//     =BD(1110..1117>2085)
//                        what the year's vouchers debit the accounts before ">" by where they credit those after it (KD for
//                        accounts): in each voucher with a net credit on the others, the first ones' whole net debit, as a
//                        revaluation raises a building's cost against the revaluation reserve, whatever part of it goes to the
//                        deferred tax in the same voucher.
//     =BFT(7800..7899>1219)
//                        last year's balances of the accounts before ">" in the share of this year's balance of each that this
//                        year's vouchers moved to the accounts after it (KFT for accounts): a depreciation account that the
//                        vouchers book against the machines' accumulated depreciation was theirs last year too. In a voucher
//                        that moves several of the first ones, an account's move is its amount where the others' credit is
//                        that amount, in all or on one of them
//     ={BFI1220;[Utgående anskaffningsvärden]-[Årets anskaffningar]}
//                        the terms before the semicolon where the books know last year's opening balances, or know nothing
//                        of last year; otherwise those after it, as the remainder of last year's closing and its movements
//     =B1220+{FG[Utgående anskaffningsvärden]-B1220|1229}
//                        a table's cell: what the row of that caption shows in the column of the year before (FG[...]) or in
//                        the same column ([...]); unknown outside a table, or where the table has no such row or column

#include "closing/model/AccountNumbers.h"
#include "report/statements/IntervalText.h"
#include "report/statements/PerYear.h"
#include "report/statements/VoucherMoves.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CKontoHanterare;

enum class SignFilter { CreditOnly = -1, All = 0, DebitOnly = 1 };

// The account groups, by the first two digits of a four-digit number, that a transfer's vouchers are gathered by.
using AccountGroups = std::bitset<100>;

// An account that a term has looked at. The names are left for the one who shows them.
struct CARSparaKontoInfo {
    CNum2E amount{}; // empty when the sign filter left it out
    int account = 0;
    QString accountName{};
    int baseAccount = 0;
    QString baseAccountName{};
};

// How a term was read, and the accounts behind its amount.
struct AccountTermTrace {
    bool previousYear = false;
    bool noSignRules = false;
    bool negate = false;
    bool baseAccounts = false;
    QList<CARSparaKontoInfo> accounts;
};

struct CKontoBufEntry2 {
    int number = 0;
    int baseAccount = -1;
    int creditBaseAccount = -1; // 0 when the account has none of its own
    YearAmounts amount{};
    CNum2E previousOpening{};
    CNum2E credits{}; // the year's
};

class CKontoBuf {
public:
    explicit CKontoBuf(const CKontoHanterare& chart) : chart(chart) {}

    // Takes a new snapshot.
    void Load();

    // False for a text that is no term. The amount is empty when no account matches.
    bool GetAmount(QStringView term, CNum& amount, SignFilter filter = SignFilter::All, AccountTermTrace* trace = nullptr);
    bool GetAmountRounded(QStringView term, CNum2& amount, SignFilter filter = SignFilter::All, AccountTermTrace* trace = nullptr);
    bool GetAmountWhole(QStringView term, CNum0& amount, SignFilter filter = SignFilter::All);
    // Whether some account of a formula ("=B2087-BF2087") that counts has an amount other than zero.
    bool HasFormulaAmounts(QStringView formula);
    bool EvaluateFormula(QStringView formula, CNum& amount);
    // Whether a base account in the intervals has an amount in either year.
    bool HasBaseAccountAmounts(QStringView intervals);
    // Whether a term ("BFI1220") takes last year's opening balances while the books know none: its amount is not known, where
    // another term's empty amount is that its accounts hold nothing.
    bool TakesUnknownOpening(QStringView term);

    // The amount of a cell that a formula refers to, in kronor, or none where there is no such cell: its row's caption, and
    // whether it is the column of the year before. Set by the one who computes a table.
    std::function<std::optional<CNum2>(QStringView caption, bool previousYear)> cellAmount;

private:
    struct Term;
    struct FormulaSum;
    // A transfer's sides, read from its text, and the account groups of their base accounts.
    struct TransferSides {
        TermIntervals from, to;
        bool byBaseAccount = false;
        bool previousYear = false;
        bool wholeDebit = false;
        AccountGroups groups{};
    };

    void EnsureLoaded();
    // Adds terms up to the end or to what is no sign; false for a text that is no formula.
    bool AddFormulaTerms(QStringView& formula, FormulaSum& sum);
    void AddInterval(const Term& term, AccountInterval interval, CNum& sum) const;
    void TraceInterval(const Term& term, AccountInterval interval, AccountTermTrace& trace) const;
    // False for a text that is no cell reference.
    bool AddCellReference(QStringView& formula, bool subtract, FormulaSum& sum) const;
    // False for a text that is no transfer ("BT(2091>2081)", "BD(1110>2085)", "BFT(7832>1219)").
    bool AddTransfer(QStringView& formula, bool subtract, FormulaSum& sum);
    // What the imported vouchers and the closing transactions moved by the transfer: the imported vouchers' part as they keep it.
    VoucherMoves::Transfer GetTransfer(const QString& text, const TransferSides& sides);
    VoucherMoves::Transfer ComputeTransfer(const VoucherMoves& moves, const TransferSides& sides) const;

    const CKontoHanterare& chart;
    std::vector<CKontoBufEntry2> accounts;
    std::vector<CKontoBufEntry2> baseAccounts;
    // Taken at the first transfer: the vouchers' moves, the chart's base accounts that the imported ones' transfers are kept for,
    // and what each transfer of the buffer came to, by its text.
    std::shared_ptr<const VoucherMoves> importedMoves, closingMoves;
    std::vector<std::pair<int, int>> chartBaseAccounts;
    QHash<QString, VoucherMoves::Transfer> transfers;
    bool hasPreviousOpening = false; // some account holds one
    bool hasPreviousClosing = false; // some account holds last year's closing balance
    bool loaded = false;
};
