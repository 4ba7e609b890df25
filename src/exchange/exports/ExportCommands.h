#pragma once

// The commands that hand the finished closing to the maker's other programs. They call the writers of this folder in their order,
// hand the result on, delete the intermediate files, and stamp who exported and when into the closing, only once the export is made.

#include "closing/store/lifecycle/SieExport.h"
#include "exchange/exports/TaxProgramExport.h"

#include <QString>

class CBokfData;

// What the commands ask of the windows; without them nothing is saved first and the closing check is not offered.
struct ExportWindows {
    // Closes the pages and saves the open closing; false stops the export.
    std::function<bool()> saveOpenClosing{};
    std::function<void()> showClosingCheck{};
    // Closes the pages, so that what they hold is in the closing; false stops the export.
    std::function<bool()> closePages{};
};

// The menu command: saves, asks about closing transactions that do not balance, exports, and says "Exporten är klar".
void ExportToOtherPrograms(CBokfData& data, const QString& path = {}, const ExportWindows& windows = {});
// The export itself, as the page "Lås & Exportera" runs it. True when the XML file was written; then the closing is stamped.
bool ExportToTaxGroupAnalysis(CBokfData& data, TaxSieFile sie, const QString& path = {});

enum class AuditExportRun {
    // Standalone, the user chooses where the packed file goes, and is told when it is there.
    Interactive,
    // No file dialog and no closing message; a failure is still told.
    Quiet,
};

// The audit basis, packed by the exchange server into one audit file "*.KTR". With a path, the packed file is moved there in one
// step. True, and the closing stamped, only when the packed file is in its place.
bool ExportAuditBasis(CBokfData& data, AuditExportRun run, const QString& path = {}, const ExportWindows& windows = {});
// Hands the export folder's audit files to the exchange server. True when it packed them; `folder` then names the folder that holds
// the packed file, which becomes the next proposal of a send or backup unless `folder` named one. False, without a message, when there
// is no server or it packed nothing.
bool SendAuditBasisToExchangeServer(const CBokfData& data, QString& folder);
// "559999-0016_1.KTR": the name that the exchange server gives the packed file, by the customer number under the bureau product.
QString GetPackedAuditFileName(const CBokfData& data);
// The audit file must be named "name_x", where x numbers the file.
bool CheckAuditFileName(const QString& path);

// The intermediate files of the export to other programs. Missing files are no error.
void DeleteTaxGroupExportFiles(const CBokfData& data);
// Those of the audit export, the emptied export folder, and the data that the audit program left in the data folder's "DVXData",
// unless another program holds that folder's lock.
void DeleteAuditExportFiles(const CBokfData& data);
