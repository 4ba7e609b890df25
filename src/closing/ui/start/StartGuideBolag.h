// The page of the new-closing guide that chooses a company of the data folder, or names a new one.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "closing/model/ClosingKinds.h"
#include "closing/ui/start/CompanyRegister.h"
#include "closing/ui/start/GuidePage.h"

class CPList;
class CPRadio;

/// Chooses a company of the data folder, or names a new one. Standalone only.
class CStartGuideBolag : public CStartGuidePage {
public:
    enum Choice { CreateNew = 2889, ChooseExisting = 2892 };

    explicit CStartGuideBolag(QWidget* parent = nullptr);
    void EndWithOK() override;

    // Set by the command before the page opens.
    QString dataFolder;
    QString rowToSelect; ///< Emptied once used.
    QString lastCompany; ///< The folder name of the company opened last.

    // The results, after IdOk.
    CDInt choice{ChooseExisting};
    QString companyPath;
    QString companyFolder; ///< The organisation number.
    QString companyName;
    CompanyType companyType = CompanyType::None;
    bool IsNewCompany() const { return choice.GetValue() == CreateNew; }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;

private:
    void UpdateControls();

    CDOrgNo orgNumber;
    CDString name;
    CDInt typeIndex{0};
    QList<CompanyEntry> companies;
    CPList* list = nullptr;
    CPRadio* existing = nullptr;
};
