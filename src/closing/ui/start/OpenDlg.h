// The dialogs that choose a closing to open: of the client that the bureau product has started the program for (COpenDlg), and, when the
// program runs on its own, of any company in the data folder, with the user's signature (CFOpenDlg).
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/model/UserSettings.h"
#include "closing/ui/start/CompanyField.h"

class CPDialogCombo;
class CPList;

class COpenDlg : public CBaseDialog {
public:
    enum Result { New = 1618 };

    explicit COpenDlg(QWidget* parent = nullptr);
    void EndWithOK() override;

    bool showProgramInfo = false;
    /// In: the folder whose closings are listed. Out, after IdOk: the chosen closing's folder.
    QString closingPath;
    QString companyName;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    CPList* list = nullptr;
};

class CFOpenDlg : public CBaseDialog {
public:
    enum Result { New = 1618 };

    explicit CFOpenDlg(QWidget* parent = nullptr);
    void EndWithOK() override;

    bool showProgramInfo = false;
    /// In: the data folder. After a browse, the one found there.
    QString dataFolder;
    CDString signature;
    /// Where to begin; a browse changes it to the company and closing it passed, if any.
    LastOpened last;

    // After IdOk.
    QString closingFolder;
    QString companyFolderPath;
    QString companyFolderName;
    // After New: the company chosen, if any.
    QString GetSelectedCompanyFolder() const;
    QString GetSelectedCompanyName() const;

    /// The folder where a browse begins to look for companies: the one chosen, or the nearest above that holds no company or
    /// closing files. Tells which company and closing it passed.
    struct FoundFolder {
        QString dataFolder;
        LastOpened last;
    };
    static FoundFolder FindDataFolder(const QString& chosen);

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int id) override;
    void FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    ColumnSpecs GetComboColumns(int id) const override;
    int GetComboTextColumn(int) const override { return ComboDisplayTextColumn; }
    QString GetComboDisplayText(int id, QString rowText) const override;

private:
    bool CheckSignature();
    bool SelectLastOpened();
    void ShowCompany(int index);
    void FillClosings();
    void UpdateOpenButton();
    void Browse();

    CompanyChoice companies;
    int chosenCompany = -1;
    CPDialogCombo* companyField = nullptr;
    CPList* list = nullptr;
};
