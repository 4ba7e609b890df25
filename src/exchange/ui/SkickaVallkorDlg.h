#pragma once

// "Skicka vallkor": which closing goes to the exchange server, and whether to a file or to an e-mail recipient; when the program runs
// by itself, also of which company in the data folder. It only collects the choice; the send command does the sending.

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/ui/start/CompanyField.h"

class CPDialogCombo;
class CPList;

class CSkickaVallkorDlg : public CBaseDialog {
public:
    static constexpr int standaloneTemplate = 207, bureauTemplate = 213;
    enum Control { ToFile = 2896, ToEmail = 1634, Company = 2502, Closings = 2899, Send = 1000 };

    explicit CSkickaVallkorDlg(int templateId, QWidget* parent = nullptr);

    // In: the data folder, with a trailing separator, and the closing opened last.
    QString dataFolder;
    QString lastCompany;
    QString lastClosing;

    // After IdOk.
    QString closingName;
    QString companyFolderName;
    QString companyName;
    bool SendsByEmail() const { return mode.GetValue() == ToEmail; }

    QString GetSelectedCompanyFolder() const;
    QString GetSelectedCompanyName() const;

    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int id) override;
    void FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    ColumnSpecs GetComboColumns(int id) const override;
    int GetComboTextColumn(int) const override { return ComboDisplayTextColumn; }
    QString GetComboDisplayText(int id, QString rowText) const override;

private:
    bool IsStandalone() const { return templateId == standaloneTemplate; }
    void ShowCompany(int index);
    void FillClosings();
    void UpdateSendButton();

    const int templateId;
    CDInt mode{ToFile};
    CompanyChoice companies;
    int chosenCompany = -1;
    CPDialogCombo* companyField = nullptr;
    CPList* list = nullptr;
};
