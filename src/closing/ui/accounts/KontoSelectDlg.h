// "Välj konto": picks an account from the chart by its number or a part of its name, or creates one, and hands the choice back in its
// number field. The mapping page passes its own rows and template 225, which cannot create accounts.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "closing/mapping/KontoplanKontoInfo.h"

class CKontoHanterare;
class CPList;

class CKontoSelectDlg : public CBaseDialog {
public:
    static constexpr int chooserTemplate = 159;
    static constexpr int mappingTemplate = 225;
    enum Control { Number = 1820, Name = 1821, Accounts = 9714, Transfer = 1000, Create = 9710 };

    explicit CKontoSelectDlg(int templateId = chooserTemplate, QWidget* parent = nullptr, const QList<CKontoplanKontoInfo>* rows = nullptr);

    /// Preset before the run; after OK its leading number is the chosen account.
    QString number;
    /// Nothing can be handed back. Also set when no closing is open or it is locked.
    bool readOnly = false;

    void EndWithOK() override;
    void OnCtrlChanged(int id) override;
    void OnListSelChange();
    void OnListDoubleClick();
    void OnCreateAccount();

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillList();
    void EnableTransfer(bool withSelection);

    int templateId;
    const QList<CKontoplanKontoInfo>* rows;
    CPList* list = nullptr;
    bool filling = false;
};

/// Every account but 0, as its number, one blank and its name.
QStringList AccountLines(const CKontoHanterare& accounts);
