// The page of the general actions (12004) or of the annual report's actions (13003): the list itself, edited in place, and its note.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/ui/actions/ActionGridData.h"

class FrameServices;

class CResAtgardsDlg : public CVallkorBaseDialog {
public:
    enum Control { Actions = 1164, Note = 1665, Title = 1411 };

    explicit CResAtgardsDlg(bool general);

    CAtgardsGridData& GridData() { return grid; }
    // Standard actions, through the picker.
    void OnCreate();
    void OnRemove();
    // May offer to unlock; true when the list may be changed.
    bool CheckLocked();

    bool OnCommand(int id) override;
    void RefreshData() override { grid.InvalidateGrid(); }
    HeaderButtons GetHeaderButtons() const override { return HeaderRow::Actions; }

protected:
    void Build() override;

private:
    CStandardAtgardHanterare& list;
    bool general;
    CAtgardsGridData grid;
};

class CGenerellaAtgardsDlg : public CResAtgardsDlg {
public:
    CGenerellaAtgardsDlg() : CResAtgardsDlg(true) {}
};

class CArsredovisningAtgardsDlg : public CResAtgardsDlg {
public:
    CArsredovisningAtgardsDlg() : CResAtgardsDlg(false) {}
    int GetHelpId() const override;
};

void RegisterActionPages(FrameServices& frame);
