#pragma once

// One voucher: a closing transaction, or a voucher imported from the bookkeeping. Its values are plain, since a closing may hold
// hundreds of thousands; a dialog binds its controls to values of its own.

#include "Util/PUtil/values/Int.h"
#include "closing/model/TransRad.h"

#include <QHash>
#include <QList>

#include <string>
#include <vector>

class Books;
class CTransHanterare;

// The numbers are stored in the closing.
enum class TransStatus { ToBeBooked = 0, NotToBeBooked = 1, Exported = 2 };

class CTrans {
public:
    // Dated at the end of the closing period, and signed by the user.
    explicit CTrans(CTransHanterare& owner);
    // Dated and signed as given, as a voucher read from a file is: the import's reading threads, one a processor, would otherwise
    // all count references to the user's one signature, a voucher at a time.
    CTrans(CTransHanterare& owner, const CPDateEx& date, QString signature);

    QString series;
    int number = 0;
    PackedDate date;
    QString signature;
    PackedDate savedDate;
    PackedDate exportedDate;
    QString comment;
    QString text;
    TransStatus status = TransStatus::ToBeBooked;
    bool stored = false; // read from the closing's files
    std::vector<CTransRad> rows;
    CNum2 imbalance; // debit less credit, as of the last RecalculateBalances
    // The stored transaction that this copy edits, or none: its balances begin where that one stands among the owner's transactions,
    // also after a click on another status has given the copy the number of the other series. Kept by CopyFrom.
    const CTrans* original = nullptr;

    CTransHanterare& GetOwner() const { return *owner; }
    // Keeps series, number, signature and saved date.
    void Clear();
    bool IsEmpty() const;
    bool Equals(const CTrans& other) const;
    // Everything but the owner.
    void CopyFrom(const CTrans& other);

    // Negative when it is not to be booked; empty for an imported voucher.
    CInt GetSignedNumber() const;
    // "A12", or "3 12" in a numeric series.
    QString FormatVoucherId() const;

    // Sets the imbalance and each row's balance after, which counts the owner's transactions that were stored before this one.
    void RecalculateBalances();
    // Adds the account's rows to the sums. True when any row, even a removed one, is on the account.
    bool SumAccount(int account, CNum& debit, CNum& credit, CNum& balance) const;
    void RemoveRowsWithoutAccount();
    void NotifyRowAccounts() const;

    void Write(CPCacheFile& file) const;
    // The records that Write writes, appended with each one's end, as a worker thread puts them together for the writing one. False,
    // with nothing appended, where Write writes a record field by field, so that the file refuses a text as ever.
    bool AppendRecords(std::string& bytes, std::vector<quint32>& ends) const;
    // Shares the texts that it repeats of the voucher read before it, as the import does, and the object lists of the pool.
    void Read(CPCacheFile& file, const CTrans* before = nullptr, ObjectListPool* pool = nullptr);

private:
    friend class CTransHanterare;
    // Debit less credit for each account.
    using Movements = QHash<int, CNum2>;
    void RecalculateAfter(Movements& movements);
    // The head as one record, incomplete where it is to be written field by field.
    void EncodeHead(CPRecordBytes& record) const;
    // The head field by field, so that the file refuses a text as it writes it.
    void WriteHeadFields(CPCacheFile& file) const;

    CTransHanterare* owner;
};

// Each account once, in the order of the rows.
QList<int> CollectTransactionAccounts(const CTrans& transaction);
// Whoever has changed closing transactions tells the books so with these two.
void NotifyAccountsChanged(Books& books, const QList<int>& accounts);
void RefreshAfterTransactionChange(Books& books);

struct VoucherId {
    QString series;
    int number = 0;

    bool operator==(const VoucherId&) const = default;
};

// As CTrans::FormatVoucherId, for a voucher that is not there.
QString FormatVoucherId(const QString& series, int number);
// The reverse of CTrans::FormatVoucherId.
VoucherId SplitVoucherId(const QString& text);
