// The help that shows the value of a cell of the active appendix by its id, and jumps to that cell.
#pragma once

#include "app/base/CommandIds.h"
#include "app/base/dialogs/BaseDialog.h"

/// "Bilagevärdeshjälp": type a cell id of the active appendix, see its value and jump to it.
class CBlkVerdeHelpDlg : public CBaseDialog {
public:
    static constexpr int templateId = 180;
    static constexpr int command = Cmd::AppendixValueHelp;
    enum Control { Id = 8001, Value = 8002, Jump = 1000 };

    using CBaseDialog::CBaseDialog;

    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;
};
