#pragma once

// The exchange of SIE files with an installed accounting program. Without CBokfData::accountingLink none is installed.

#include "closing/store/lifecycle/BalanceImport.h"

#include <optional>

class IAccountingLink {
public:
    virtual ~IAccountingLink() = default;
    virtual bool IsInstalled(AccountingProgram program) const = 0;
    // Lets the user set the closing's accountingProgram; false on a cancel.
    enum class Offer { AllChoices, ProgramsOnly };
    virtual bool ChooseProgram(Offer offer) = 0;
    // Has the program write its two files for the fiscal year that holds the date. They are the caller's to delete.
    virtual std::optional<SieFiles> ExportSieFiles(AccountingProgram program, const CPDate& date, const QString& orgNumber) = 0;
    // Some versions take no file from another program: the user reads it in there.
    virtual bool NeedsManualImport(AccountingProgram program) const = 0;
    virtual bool ImportOrders(AccountingProgram program, const QString& path, int voucherCount) = 0;
};

bool IsAccountingProgramInstalled(const CBokfData& data, AccountingProgram program);

// For a new closing: settles which program it is, and has it write the files.
std::optional<SieFiles> FetchAccountingSieFiles(CBokfData& data, const CPDate& date, const QString& orgNumber);
// Also their folder, once that is empty.
void DeleteExchangeFiles(const SieFiles& files);

// Updates the open closing from its accounting program.
void UpdateFromAccountingProgram(CBokfData& data, IChangedAccountsDialog* dialog);
