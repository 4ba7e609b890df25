#pragma once

// The closing's link to its accounting program: SIE files fetched from Kelvo Torvik or Kelvo Pallas, and the closing transactions
// handed to them. The choice of the program is the dialog layer's, which derives from this class.

#include "closing/store/lifecycle/AccountingLink.h"

class Books;

// Whether the installed Kelvo Torvik's development kit has the extended open; false when there is no program.
bool TorvikKitHasOpenEx2(const Books& books);

class AccountingProgramLink : public IAccountingLink {
public:
    explicit AccountingProgramLink(CBokfData& data);

    bool IsInstalled(AccountingProgram program) const override;
    std::optional<SieFiles> ExportSieFiles(AccountingProgram program, const CPDate& date, const QString& orgNumber) override;
    bool NeedsManualImport(AccountingProgram program) const override;
    bool ImportOrders(AccountingProgram program, const QString& path, int voucherCount) override;

protected:
    CBokfData& data;
};
