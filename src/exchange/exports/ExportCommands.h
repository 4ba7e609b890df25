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
};

// The menu command: saves, asks about closing transactions that do not balance, exports, and says "Exporten är klar".
void ExportToOtherPrograms(CBokfData& data, const QString& path = {}, const ExportWindows& windows = {});
// The export itself, as the page "Lås & Exportera" runs it. True when the XML file was written; then the closing is stamped.
bool ExportToTaxGroupAnalysis(CBokfData& data, TaxSieFile sie, const QString& path = {});

// The audit file must be named "name_x", where x numbers the file.
bool CheckAuditFileName(const QString& path);

// The intermediate files of the export to other programs. Missing files are no error.
void DeleteTaxGroupExportFiles(const CBokfData& data);
