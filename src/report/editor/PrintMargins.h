// "Justering av bilageutskrift": moves appendix printouts on the paper of the default printer, in millimetres, right and down when
// positive. The offsets are kept in the settings under the printer's name, as "horizontal,vertical, flag", and the print engine moves
// the appendices' pages by them on that printer's paper.
#pragma once

#include "Util/PUtil/print/job/PrintAdjustment.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"

/// The default printer's name, empty without one.
QString GetDefaultPrinterDevice();

class CPrintMargins : public CBaseDialog {
public:
    enum Control { Horizontal = 9721, Vertical = 9722, TestPage = 9723 };

    explicit CPrintMargins(QWidget* parent = nullptr);

    void OnCtrlChanged(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    bool AreValuesValid() const;

    CDString horizontal, vertical;
    QString device;
    int flag = 0;
};
