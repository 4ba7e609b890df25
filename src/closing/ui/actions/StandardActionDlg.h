// The one picker of standard actions: ticks standard actions of a template into an action list. The general and annual-report lists
// filter by standard (Reko or Rex) and a search text; an appendix's list offers the actions that cover the appendix's accounts.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/ui/actions/ActionGridData.h"

class CStandardActionDlg : public CVallkorBaseDialog {
public:
    enum Control { Introduction = 8131, Search = 1050, Reko = 8168, Rex = 8169, Actions = 1164 };

    CStandardActionGridData& GridData() { return grid; }
    // Saves the choice of standard at once, and filters.
    void ChooseStandard(ActionStandard standard);
    void SetSearchText(const QString& text);

    void OnCtrlChanged(int id) override;
    bool OnCtrlQueryChange(int, ChangeKind) override { return true; }
    void EndWithOK() override;

protected:
    // A code picks the appendix whose standard actions are offered.
    CStandardActionDlg(ActionList& list, std::optional<int> code);
    void OnInitDialog() override;
    void ApplyFilter();

    ActionList& list;
    std::optional<int> code;
    CStandardActionGridData grid;
    CDString search;
    CDInt standard;
};

// Dialog 173: into the general actions, or those of the annual report.
class CResStandardAtgardsDlg : public CStandardActionDlg {
public:
    CResStandardAtgardsDlg(CStandardAtgardHanterare& list, bool general);

protected:
    void Build() override;

private:
    bool general;
};

// Dialog 142: into the actions of one appendix. Without standard actions for it, the user is told so and it ends at once.
class CStandardAtgardsDlg : public CStandardActionDlg {
public:
    CStandardAtgardsDlg(CBilageAtgardHanterare& list, int appendixNumber);
    // Cancel without a word when the appendix has standard actions; else the message, and Cancel.
    int Run();

protected:
    void Build() override;
};
