#pragma once

// Writes the closing as a SIE file. It changes nothing in the closing.

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/PDate.h"
#include "closing/model/AccountNumbers.h"

#include <optional>
#include <string>
#include <vector>

class Books;
class CTrans;
class CTransHanterare;
class CTransRad;
struct RowDetails;
struct CKonto;

enum class SieExportKind {
    Balances,            // SIE 1
    BalancesAndVouchers, // SIE 4, with the imported vouchers and the closing transactions
    TransactionsToBook   // SIE 4 for the bookkeeping, with the closing transactions that have not been exported
};

// The closing transactions that are not to be booked.
enum class UnbookedTransactions { Include, LeaveOut };

class CExpSIE {
public:
    explicit CExpSIE(Books& books) : books(books) {}

    // The counter, when given, gets the number of vouchers written. A failure leaves an old file as it was.
    bool WriteFile(const QString& path, SieExportKind kind, int* voucherCount = nullptr,
                   UnbookedTransactions unbooked = UnbookedTransactions::Include);
    // Whether the last file was begun: one that could not be is told of here, a failure after that by the caller, which knows what
    // the file is for.
    bool BeganFile() const { return began; }

private:
    template <class... Values>
    void Write(QStringView format, const Values&... values);
    void WriteHeader(SieExportKind kind);
    void WriteAccount(const CKonto& account);
    void WriteBalances(const CKonto& account);
    // The vouchers to write, in their order, without a copy; their dimensions and objects go into the handler given.
    std::vector<const CTrans*> GatherVouchers(CTransHanterare& objects, SieExportKind kind, UnbookedTransactions unbooked) const;
    int WriteVouchers(const std::vector<const CTrans*>& vouchers);
    // The bytes of a row's details, kept for the next rows that share them.
    struct SharedDetails {
        CPDateEx voucherDate; // the date of a row that has none of its own but a text
        const CTransRad* row = nullptr;
        std::string objects;
        std::string tail;
    };
    void WriteRow(const CTransRad& row, std::string& line, SharedDetails& shared);
    void AppendRowTail(const RowDetails& details, const CPDateEx& voucherDate, std::string& bytes);

    Books& books;
    CSieFile file{SieEncoding::Oem};
    FieldCode1Moves fieldCode1Moves; // for one file, read from the balances once
    bool openingsFromFile = false;   // likewise
    bool began = false;
};

bool HasExportedClosingTransactions(const Books& books);
// "2026.1".
QString GetProgramVersionWord();
