// Asks for the type of a company and writes it into the company file: in the guide, or when a company's type is missing.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "closing/model/ClosingKinds.h"
#include "closing/ui/start/GuidePage.h"

class CSelectCompanyTypeDlg : public CStartGuidePage {
public:
    enum class Mode { Plain = 0, Guide = 1 };
    /// The company folder is the full path; its name is the organisation number.
    CSelectCompanyTypeDlg(Mode mode, QString companyFolder, QString companyName, QWidget* parent = nullptr);
    void EndWithOK() override;

    /// 1 to 4, as CompanyType.
    CDInt type{1};
    CompanyType GetCompanyType() const { return static_cast<CompanyType>(type.GetValue()); }

protected:
    void Build() override;

private:
    Mode mode;
    QString companyFolder;
    QString companyName;
};
