#pragma once

// One row of a voucher. A closing may hold a million, so a row keeps its amounts packed and what most rows lack out of line, in
// details that the rows which repeat them share.

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"
#include "closing/model/PackedDate.h"

#include <QSet>

#include <string>
#include <utility>

class CPCacheFile;
class CPRecordBytes;

// The numbers are stored in the closing. A removed row is shown, but counts in no account's sum.
enum class RowKind { Ordinary = 0, Added = 1, Removed = 2 };

// The texts among a row's details, in the order of RowDetails.
enum class RowText { CostCentre, Project, Employee, SubAccount, ObjectList, Text, Signature };

// A row's details as a value of their own, to make, change or compare; a row holds them packed.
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
    const QString& Text(RowText which) const;
};

// While many rows are read or imported: each object list held once, as a company's books use few of them over and over.
class ObjectListPool {
public:
    // The list that was given first with the same text.
    QString Share(const QString& list);

private:
    QSet<QString> lists;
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

    // A copy, to change and give back to SetDetails.
    RowDetails GetDetails() const;
    // The parts of the details, without a copy of the whole.
    const QString& GetDetailText(RowText which) const;
    const QString& GetText() const { return GetDetailText(RowText::Text); }
    CPDateEx GetDate() const;
    const PackedDate& GetPackedDate() const;
    CNum6E GetQuantity() const;
    void SetDetails(const RowDetails& newDetails);
    void ShareDetailsWith(const CTransRad& other) { details = other.details; }
    // Whether the two hold the very same details, as rows that share them do.
    bool SharesDetailsWith(const CTransRad& other) const { return details.Get() == other.details.Get(); }

    bool Equals(const CTransRad& other) const;
    void CopyFrom(const CTransRad& other) { *this = other; }

    // The bytes that Write gave the details of a row, for the rows after it that share them: a voucher's rows mostly do.
    struct WrittenDetails {
        const void* details = nullptr;
        std::string texts; // the four texts before the amounts
        std::string rest;  // the object list, date, text, quantity and signature after the kind
    };
    // With what was kept, where given, the bytes of details that the row before had are copied, and the row's own kept.
    void Write(CPCacheFile& file, WrittenDetails* kept = nullptr) const;
    // The row's record as Write puts it together, and keeps what it keeps. Incomplete where Write writes the row field by field.
    void Encode(CPRecordBytes& record, WrittenDetails* kept = nullptr) const;
    // Shares the details of the row read before where they are the same, as the import does: most rows of a voucher repeat them.
    // The pool, where given, holds each object list once across the rows read.
    void Read(CPCacheFile& file, const CTransRad* previous = nullptr, ObjectListPool* pool = nullptr);

private:
    // Takes details just read, shared with those of the row before where they are the same.
    void TakeReadDetails(RowDetails& read, const CTransRad* previous, ObjectListPool* pool);

    // Millionths, of which the two lowest counts stand for the states.
    class PackedAmount {
    public:
        CNum2 Get() const
        {
            if (millionths == empty)
                return CNum2::Empty();
            return millionths == invalid ? CNum2::Invalid() : CNum2::FromMillionths(millionths);
        }
        void Set(const CNum& amount);
        // As == of the two numbers, and with both empty or neither.
        bool Matches(const CNum& other) const;
        // As the record's Number of what Get gives, with so many decimals, without making the number.
        void WriteTo(CPRecordBytes& record, int decimals) const;

    private:
        static constexpr qint64 invalid = std::numeric_limits<qint64>::min();
        static constexpr qint64 empty = invalid + 1;
        qint64 millionths = empty;
    };

    // The details that rows share, packed: the date and quantity in a few bytes, and only the texts that are not empty.
    class Details;
    // Counts the rows that hold the details, and frees them with the last. A row without details costs no call.
    class DetailsPointer {
    public:
        DetailsPointer() = default;
        explicit DetailsPointer(Details* adopted) : pointed(adopted) {}
        DetailsPointer(const DetailsPointer& other) : pointed(other.pointed)
        {
            if (pointed)
                Hold(pointed);
        }
        DetailsPointer(DetailsPointer&& other) noexcept : pointed(std::exchange(other.pointed, nullptr)) {}
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): the new one is held before the old one is released.
        DetailsPointer& operator=(const DetailsPointer& other)
        {
            if (other.pointed)
                Hold(other.pointed);
            if (pointed)
                Release(pointed);
            pointed = other.pointed;
            return *this;
        }
        DetailsPointer& operator=(DetailsPointer&& other) noexcept
        {
            Details* const taken = std::exchange(other.pointed, nullptr);
            if (pointed)
                Release(pointed);
            pointed = taken;
            return *this;
        }
        ~DetailsPointer()
        {
            if (pointed)
                Release(pointed);
        }

        const Details* Get() const { return pointed; }

    private:
        static void Hold(const Details* details);
        static void Release(const Details* details);

        Details* pointed = nullptr;
    };

    PackedAmount debit;
    PackedAmount credit;
    PackedAmount balanceAfter;
    DetailsPointer details; // null while all are empty
};

// Unlike ==, this takes two missing dates for the same.
bool IsSameDate(const CPDate& first, const CPDate& second);
