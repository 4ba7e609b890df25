// The choice of a balance file and a voucher file, each from the list of the SIE files of a folder.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/ui/session/SieFileChoice.h"
#include "closing/ui/session/SieFileListDlg.h"

class CSelectSieFilesDlg : public CBaseDialog {
public:
    static constexpr int commandTemplate = 227;

    /// Outside the guide, a balance file alone asks before the vouchers that were read earlier are lost.
    CSelectSieFilesDlg(ChoicePlace place, bool hasImportedVouchers, QWidget* parent = nullptr);

    QString folder;
    CDString balanceFile;
    CDString voucherFile;

    void EndWithOK() override;

protected:
    void Build() override;

private:
    void ChooseFile(WantedSieType wanted);

    ChoicePlace place;
    bool hasImportedVouchers;
};
