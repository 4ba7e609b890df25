#pragma once

// A set of vouchers with its SIE dimensions and objects: the closing transactions, or the vouchers imported from the bookkeeping.
// Vouchers are stored in the order of their creation; a "position" is one in the sorted index, the order in which they are shown.

#include "closing/model/DataHandler.h"
#include "closing/model/KontoHanterare.h"
#include "closing/model/Trans.h"

#include <concepts>
#include <limits>
#include <memory>

enum class TransKind { Closing, Imported };
enum class TransOrder { ByNumber, ByDate };
enum class Confirmation { Skip, Ask };

struct CSieDim {
    static constexpr int noParent = -1;

    int number = 0;
    int parent = noParent; // none unless above 0
    QString name{};

    bool operator==(const CSieDim&) const = default;
};

struct CSieObjekt {
    int dimension = 0;
    QString code{};
    QString name{};

    bool operator==(const CSieObjekt&) const = default;
};

// What each voucher's rows moved, debit less credit, in the order of the vouchers and their rows; a removed row moves nothing. Each
// account has a place, in the order in which the rows first name it.
struct VoucherRowMoves {
    struct Move {
        static constexpr qint64 invalid = std::numeric_limits<qint64>::min();

        int account = 0;
        int place = 0;         // the account's
        qint64 millionths = 0; // of the amount, or invalid

        CNum2 Amount() const { return millionths == invalid ? CNum2::Invalid() : CNum2::FromMillionths(millionths); }
    };
    std::vector<Move> moves;
    std::vector<int> starts{0}; // of each voucher's moves, and the end
    std::vector<int> accounts;  // by their places
};

// What is amiss among imported vouchers: those that do not balance, and those whose series and number an earlier one has.
struct VoucherFaults {
    std::vector<std::pair<const CTrans*, CNum2>> unbalanced; // with the difference, debit less credit
    std::vector<const CTrans*> repeated;
};

// Something that a reader in a folder above works out of a set's vouchers, as what they moved between accounts, and keeps while the
// set stands: every change of the set forgets it, as it does the set's totals.
class VoucherDigest {
public:
    virtual ~VoucherDigest() = default;
};

class CTransHanterare : public CDataHandler, public ITransactionSums {
public:
    CTransHanterare(Books& books, TransKind kind) : books(books), kind(kind) {}
    Q_DISABLE_COPY_MOVE(CTransHanterare)

    Books& GetBooks() const { return books; }
    TransKind GetKind() const { return kind; }

    // In storage order. A reference holds until the transaction is deleted.
    auto All()
    {
        return transactions | std::views::transform([](const auto& transaction) -> CTrans& { return *transaction; });
    }
    auto All() const
    {
        return transactions | std::views::transform([](const auto& transaction) -> const CTrans& { return *transaction; });
    }
    int GetCount() const override { return static_cast<int>(transactions.size()); }

    // Without a series, number and status are left to the caller.
    CTrans& AddTransaction();
    // The same, dated and signed as given.
    CTrans& AddTransaction(const CPDateEx& date, QString signature);
    // A closing transaction gets the next number of the series and the status that goes with it.
    CTrans& AddTransaction(const QString& series);
    // Closes the gap in the numbers and announces the change.
    bool DeleteTransaction(int position, Confirmation confirmation);
    // The one added last, as a reader does with a voucher that it does not take after all.
    void RemoveLastAdded();
    // Those of the other, after these, as they stand: a reader that reads parts of a file by themselves gathers them so. The other is
    // left without any.
    void AddTransactionsOf(CTransHanterare& other);
    // Keeps the dimensions and objects.
    void RemoveAll();
    void RemoveDimsAndObjekts();
    // These two replace everything, and sort by number. The second leaves the other without transactions.
    void CopyFrom(const CTransHanterare& other);
    void MoveFrom(CTransHanterare& other);

    // Needed after a change of series, number, status or date. Vouchers without a date come first in date order.
    void BuildSortedIndex(TransOrder order = TransOrder::ByNumber);
    // A position outside the index gives the transaction that is stored first; null when there is none.
    CTrans* GetTransaction(int position);
    const CTrans* GetTransaction(int position) const;
    // 0 when not found.
    int FindPosition(const QString& series, int number) const;
    int FindPositionBySignedNumber(int signedNumber) const;

    // -1 when the series has no voucher.
    int GetLastNumberInSeries(const QString& series) const;
    // The same of two series, in one pass.
    std::pair<int, int> GetLastNumbersInSeries(const QString& first, const QString& second) const;
    int GetNextNumberInSeries(const QString& series) const;
    // Closing transactions only: series by status, and numbers in storage order after the imported vouchers of the series.
    void SetSeriesNames();
    void RenumberTransactions();

    void RecalculateAll();
    // A zero sum is empty. Imported vouchers are summed once, for all accounts; replace them rather than change their rows.
    DebitCredit GetAccountDebitCredit(int account) const override;
    // The accounts that the rows of imported vouchers name, in ascending order.
    std::vector<int> GetImportedRowAccounts() const;
    // Worked out once, in the same pass as the sums; removed rows and rows without an amount do not count.
    const VoucherFaults& GetVoucherFaults() const;
    // Imported vouchers only, in the same pass: the closing transactions' rows are read where they are.
    std::shared_ptr<const VoucherRowMoves> GetRowMoves() const;
    bool HasTransactionsToBook() const;
    // The digest of the imported vouchers that a reader keeps, made from them at the first question after a change of the set. The
    // closing transactions are few and edited in place, so theirs is made anew each time.
    template <std::derived_from<VoucherDigest> Digest>
    std::shared_ptr<const Digest> GetDigest() const
    {
        if (kind == TransKind::Imported)
            if (auto kept = std::dynamic_pointer_cast<const Digest>(digest))
                return kept;
        auto made = std::make_shared<const Digest>(*this);
        if (kind == TransKind::Imported)
            digest = made;
        return made;
    }
    void MarkAllExported();

    // Sorted; what is there already is kept.
    void AddSieDim(int number, int parent, const QString& name);
    void AddSieObjekt(int dimension, const QString& code, const QString& name);
    const std::vector<CSieDim>& GetSieDims() const { return dimensions; }
    const std::vector<CSieObjekt>& GetSieObjekts() const { return objects; }
    void CopySieDims(const CTransHanterare& other) { dimensions = other.dimensions; }
    void CopySieObjekts(const CTransHanterare& other) { objects = other.objects; }
    // The SIE records, joined by CR LF.
    QString FormatSieDims() const;
    QString FormatSieObjekts() const;

    // Storage. Reading appends the transactions; it answers false, and changes nothing, when the section is cut or damaged.
    bool Write(CPCacheFile& file) const;
    // How many parts of a large set's vouchers are put together at once, each on a worker thread, as the set is written: 0, as at
    // first, for the processors that the program may run on, at most four; 1 for none, the writing thread putting them together.
    static void SetWriteThreads(int threads);
    bool Read(CPCacheFile& file);
    // Replaces the closing transactions by those of the tables in an old closing's folder.
    void ImportLegacyVoucherFiles();
    // For the closing transactions, once the whole file has been read: sees to it that the two series have names that differ.
    void CheckSeriesAfterReading(int formatVersion);

private:
    int FindPositionIf(const std::function<bool(const CTrans&)>& matches) const;
    CTrans& Add(std::unique_ptr<CTrans> added);
    int FirstClosingNumber(const QString& series, int startNumber) const;
    // After the last number of the series among the imported vouchers, else the start number.
    static int FirstClosingNumberAfter(int lastImported, int startNumber);
    // What is worked out of the vouchers in one pass, once for a set of them: every change of the set forgets it, and a voucher or row
    // is changed only before the set is taken over, or by making it anew.
    struct Totals {
        QHash<int, DebitCredit> sums; // of each account that a row names
        VoucherFaults faults;
        std::shared_ptr<VoucherRowMoves> rowMoves; // made with the totals
    };
    const Totals& GetTotals() const;
    const QHash<int, DebitCredit>& GetImportedSums() const;
    void ForgetTotals();
    void ImportLegacyVouchers();
    void ImportLegacyRows();

    Books& books;
    TransKind kind;
    std::vector<CSieDim> dimensions;
    std::vector<CSieObjekt> objects;
    std::vector<std::unique_ptr<CTrans>> transactions;
    std::vector<int> index; // empty when it has not been built
    mutable std::optional<Totals> totals;
    mutable std::shared_ptr<const VoucherDigest> digest; // forgotten with the totals
};
