// The drop-down of a date field. A picked date goes into the field at once and closes it; cancelling reports nothing.
#pragma once

#include "Util/PUtil/lists/PBaseComboDialog.h"

class CPKalenderDialog : public CPBaseComboDialog {
    Q_OBJECT
public:
    CPKalenderDialog(CPDialogCombo& field, CPDateControlData& data);

    bool OnKeyDown(const QKeyEvent& event) override;

protected:
    void Build() override;
    bool TakeSelection() override;
    void OnClosed(DropDownEnd end) override;

private:
    CPDateControlData& data;
};
