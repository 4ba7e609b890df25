// "Skapa ny not/dokument": whether a new document of the report comes from the template, or is an own note or an own document.
// The editor window runs it and takes the next step from `choice`; in a digital report it goes to the template's documents at once.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog.h"

class CARNewDokumentDlg : public CBaseDialog {
public:
    enum Control { FromTemplate = 9518, OwnNote = 1007, OwnDocument = 9519, ChangeCurrent = 9520, DeleteCurrent = 9521 };

    explicit CARNewDokumentDlg(QWidget* parent = nullptr);

    CDInt choice{FromTemplate}; ///< The id of the chosen button.

protected:
    void Build() override;
    void OnInitDialog() override;
};
