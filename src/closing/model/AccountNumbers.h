#pragma once

// The conventions of account numbers and field codes, and lists of account intervals.

#include "closing/model/ClosingKinds.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

constexpr int highestFourDigitAccount = 9999;
constexpr int lowestFourDigitAccount = 1000;

// The number that a text begins with, after any blanks and a sign; 0 when it begins with none.
int LeadingNumber(QStringView text);

// The first four digits, which decide an account's class: 19101 gives 1910.
int FourDigitAccountNumber(int number);
bool FourDigitInRange(int low, int number, int high);

// Accounts below 1000 and those of class 9 need no base account: they are their own.
bool IsSelfBasedAccount(int number);

// Both ends belong to the interval.
struct AccountInterval {
    int low = 0;
    int high = 0;

    constexpr bool Contains(int number) const { return low <= number && number <= high; }
    bool operator==(const AccountInterval&) const = default;
};

// Four-digit account numbers, written as "1910,1920-1922,3000..3001".
class AccountIntervals {
public:
    // Whatever lies outside 0-9999 is left out.
    void Add(AccountInterval interval);
    void AddAccountNumber(int number) { Add({number, number}); }

    // 0 means no account and is in no list.
    bool Contains(int number) const;
    bool IsEmpty() const { return intervals.isEmpty(); }
    const QList<AccountInterval>& Intervals() const { return intervals; }
    // Every number, in the order written.
    QList<int> Numbers() const;

    bool operator==(const AccountIntervals&) const = default;

private:
    QList<AccountInterval> intervals;
};

// An empty item ends the list; an item that runs backwards is left out.
AccountIntervals ParseAccountIntervals(const QString& text);
// One item, "1910" or "1920-1922"; nothing when it is empty or does not run upwards.
std::optional<AccountInterval> ParseAccountInterval(const QString& item);

// A field code of more than five digits holds one code for a debit balance and one for a credit balance.
struct FieldCodePair {
    int debit = 0;
    int credit = 0;
};

std::optional<FieldCodePair> SplitFieldCodePair(int code);

// For field code 1, the accounts whose balance the balance sheet shows on the other side, each with the field it then goes to.
using FieldCode1Moves = QHash<int, int>;
bool IsFieldCodePair(int code);

// The field code 1 that an account of an older closing has on the tax forms from period 2017:4 on.
int AdjustOldFieldCode1(int account, int code, CompanyType companyType, int taxPeriodCode);
