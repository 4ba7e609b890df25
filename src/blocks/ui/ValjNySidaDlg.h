// The choice of a new page or a new appendix, which the forms show from their new-page button.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

/// "Ny bilaga/sida", which the forms show from their new-page button; they read no answer.
class CValjNySidaDlg : public CBaseDialog {
public:
    static constexpr int templateId = 155;
    enum Control { CarriedPage = 1679, SameAccount = 1683, OtherAccount = 1689, OtherAppendix = 1688 };

    using CBaseDialog::CBaseDialog;

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;

protected:
    void Build() override;
};
