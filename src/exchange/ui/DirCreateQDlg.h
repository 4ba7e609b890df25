#pragma once

// "Skapa katalog": asks whether a folder that is missing shall be created. Each button ends the dialog with its own id, so that the
// caller can tell "Ja, alla" from "Ja".

#include "app/base/dialogs/BaseDialog.h"

class CDirCreateQDlg : public CBaseDialog {
public:
    static constexpr int templateId = 206;
    static constexpr int textId = 2706;
    enum Answer { Yes = 6, YesToAll = 8010, No = 7, Cancel = 2 };

    explicit CDirCreateQDlg(QWidget* parent = nullptr) : CBaseDialog(parent) {}

    // Shown above the buttons; set before the dialog runs.
    QString text;

protected:
    void Build() override;
    void OnInitDialog() override;
};
