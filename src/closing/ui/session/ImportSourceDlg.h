// Asks where an import takes its data from: a file, or straight from the other program. Template 223 is the fixed-asset register's
// question, 296 that of the balances. It ends with 1 for the file, SecondSource for the program, and IdCancel.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "closing/model/ClosingKinds.h"

class CImportAnlComVilkenDlg : public CPDialog2 {
public:
    static constexpr int registerTemplate = 223;
    static constexpr int accountingTemplate = 296;
    enum Result { FromFile = 1, SecondSource = 2738 };

    explicit CImportAnlComVilkenDlg(int templateId, QWidget* parent = nullptr);

    /// Set when the other program cannot be reached: the fixed-asset register, or for the balances an accounting program whose
    /// update the frame cannot run.
    bool secondSourceUnavailable = false;
    /// For the balances: the program that the closing is set to take them from.
    AccountingProgram accountingProgram = AccountingProgram::SieFiles;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    bool accountingVariant;
};
