#pragma once

// One row of a voucher. A closing may hold a million, so a row keeps its amounts packed and what most rows lack out of line.

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"

#include <memory>

class CPCacheFile;

// The numbers are stored in the closing. A removed row is shown, but counts in no account's sum.
enum class RowKind { Ordinary = 0, Added = 1, Removed = 2 };

struct RowDetails {
    QString costCentre{};
    QString project{};
    QString employee{};
    QString subAccount{};
    QString objectList{}; // as a SIE file wrote it, without the braces
    CPDateEx date{};
    QString text{};
    CNum6E quantity{};
    QString signature{};

    bool operator==(const RowDetails& other) const;
};

class CTransRad {
public:
    int voucherNumber = 0;
    int rowNumber = 0;
    int account = 0; // 0 is none
    RowKind kind = RowKind::Ordinary;

    CNum2 GetDebit() const { return debit.Get(); }
    CNum2 GetCredit() const { return credit.Get(); }
    // The account's balance after this row; see CTrans::RecalculateBalances.
    CNum2 GetBalanceAfter() const { return balanceAfter.Get(); }
    CNum2 GetBalanceBefore() const { return GetBalanceAfter() - GetAmount(); }
    // Debit less credit.
    CNum2 GetAmount() const { return GetDebit() - GetCredit(); }
    void SetDebit(const CNum& amount) { debit.Set(amount); }
    void SetCredit(const CNum& amount) { credit.Set(amount); }
    void SetBalanceAfter(const CNum& amount) { balanceAfter.Set(amount); }
    // A negative amount becomes a credit and any other a debit; the other side is emptied.
    void SetAmount(const CNum2& amount);

    const RowDetails& GetDetails() const;
    void SetDetails(const RowDetails& newDetails);
    void ShareDetailsWith(const CTransRad& other) { details = other.details; }

    bool Equals(const CTransRad& other) const;
    void CopyFrom(const CTransRad& other) { *this = other; }

    void Write(CPCacheFile& file) const;
    // Shares the details of the row read before where they are the same, as the import does: most rows of a voucher repeat them.
    void Read(CPCacheFile& file, const CTransRad* previous = nullptr);

private:
    // Millionths, of which the two lowest counts stand for the states.
    class PackedAmount {
    public:
        CNum2 Get() const;
        void Set(const CNum& amount);

    private:
        static constexpr qint64 invalid = std::numeric_limits<qint64>::min();
        static constexpr qint64 empty = invalid + 1;
        qint64 millionths = empty;
    };

    PackedAmount debit;
    PackedAmount credit;
    PackedAmount balanceAfter;
    std::shared_ptr<const RowDetails> details; // null while all are empty
};

// Unlike ==, this takes two missing dates for the same.
bool IsSameDate(const CPDate& first, const CPDate& second);
