// The actions of one balance-sheet or income-statement post: a copy of the appendix list, of which this appendix's actions are shown
// and edited; OK writes the whole copy back, Cancel drops it.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/ui/actions/ActionGridData.h"

class CBlkData2;

class CAtgardsDlg : public CVallkorBaseDialog {
public:
    enum Control { Actions = 1164, Note = 1665, More = 1952, Remove = 1667, PrintButton = 1004 };

    explicit CAtgardsDlg(int appendixNumber);

    CBilageAtgardHanterare& WorkingCopy() { return working; }
    CAtgardsGridData& GridData() { return grid; }
    // Runs the picker at once for an appendix without actions; its Cancel is this dialog's too.
    int Run();
    void OnMore();
    void OnRemove();
    // The appendix's actions as they stand in the dialog, with the note as typed.
    void OnPrint();
    // Never offers to unlock.
    bool CanEdit() const;

    bool OnCommand(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind) override { return id == Actions || CanEdit(); }
    void EndWithOK() override;

protected:
    void Build() override;

private:
    static void TellLocked();

    int appendixNumber;
    CBilageAtgardHanterare working;
    CAtgardsGridData grid;
    // The main appendix of the post, whose comment the note is; null when it cannot be found.
    CBlkData2* mainAppendix;
    CDString note;
};
