#pragma once

// Bringing balances and vouchers from SIE files into the open closing, and the checks and questions that all routes share.

#include "closing/model/ClosingKinds.h"

#include <QString>

class Books;
class CBokfData;
class CImportSIEKonto;
struct FiscalYear;
class CPDate;
class IChangedAccountsDialog;

// Either may be empty, and both may be the same file.
struct SieFiles {
    QString balances{};
    QString vouchers{};

    // For ClosingSettings::sieSources.
    QString GetSourceText() const;
};

// Files from the accounting program are refused where the user would be asked about chosen ones.
enum class SieOrigin { ChosenFile, AccountingProgram };

// False when a file is refused or the user cancels; the closing is then unchanged.
bool UpdateBalancesFromSie(CBokfData& data, const SieFiles& files, SieOrigin origin, IChangedAccountsDialog* dialog);

// The update from files that the user chose: records where the balances came from, and the folder for the next choice.
bool UpdateFromSieFiles(CBokfData& data, const SieFiles& files, IChangedAccountsDialog* dialog);
// The files that the bureau product has stored for the client's fiscal year, then its mapping table. Asks for the file when there
// are several.
bool UpdateFromBureau(CBokfData& data, IChangedAccountsDialog* dialog);
// Asked before an update, when closing transactions have already been exported to the bookkeeping, which may count them twice.
bool AcceptUpdateAfterOrdersExport(const Books& books, SieOrigin origin);

// Whether the import may go on. The text is that of CImportSIEKonto::GetFiscalYearText. Where the file names no year, the import's
// vouchers may show which one it is: the question then proposes it.
bool CheckSieFiscalYear(const Books& books, const CPDate& closingStart, const QString& fiscalYearText, SieOrigin origin,
                        const CImportSIEKonto* import = nullptr);
// The fiscal year of the closing's months, moved by whole years, that holds the dates of all the import's vouchers, where they lie
// outside the closing's own: "2018-01-01 - 2018-12-31". Empty otherwise.
QString ProposeFiscalYearOfVouchers(const FiscalYear& year, const CImportSIEKonto& import);

enum class SieFilesMatch { Refused, BalancesOnly, BalancesAndVouchers };
SieFilesMatch CheckSieFilesMatch(const CImportSIEKonto& balances, const CImportSIEKonto& vouchers);

enum class ChartQuestion { None, AnnounceRemoval, Remove, RemoveAndReimport };
enum class ChartAnswer { Cleared = 1, Kept, Cancelled };
// Removes the accounts, the closing transactions and the imported vouchers. An empty chart counts as cleared.
ChartAnswer ClearChartForImport(Books& books, ChartQuestion question);

// Both are empty for SIE files.
QString GetAccountingProgramName(AccountingProgram program);
QString GetAccountingImportSourceText(AccountingProgram program);

// The SIE folder then opens in the folder of that file.
void RememberSieFolder(const QString& sieFile);

// Full paths of free exchange files, "imp1.se" and on: in the folder, in its "SIE-Lager" (without a folder, in the SIE folder), and in
// that of the open closing.
QString NextImportFileName(const QString& folder);
QString GetImportFilePath(const Books& books, const QString& folder);
QString NewSieFileName(const Books& books);
