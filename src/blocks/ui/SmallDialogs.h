// Three small dialogs: the value of a cell of the active appendix by its id, a message with four answers, and the choice of a new page.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

/// "Bilagevärdeshjälp": type a cell id of the active appendix, see its value and jump to it.
class CBlkVerdeHelpDlg : public CBaseDialog {
public:
    static constexpr int templateId = 180;
    static constexpr int command = 33064;
    enum Control { Id = 8001, Value = 8002, Jump = 1000 };

    using CBaseDialog::CBaseDialog;

    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;
};

/// "Avvikande fältkod": a message with the answers Ja, Ja alla, Nej and Nej ingen; DoModal answers the pressed button's id.
class CMessageDlg : public CBaseDialog {
public:
    static constexpr int templateId = 71;
    enum Answer { Yes = 1451, YesToAll = 1452, No = 1453, NoToAll = 1454 };
    static constexpr int messageId = 1487;

    explicit CMessageDlg(QString message = {}, QWidget* parent = nullptr) : CBaseDialog(parent), message(std::move(message)) {}

    QString message;

protected:
    void Build() override;
    void OnInitDialog() override;
};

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
