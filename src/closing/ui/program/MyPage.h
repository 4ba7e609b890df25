// "Min sida": the maker's page of news and help for the user's programs and services. Until the program is connected to the maker's
// web services, its view shows at once a page of its own that says what the portal holds and how to reach it.
#pragma once

#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/views/DialogView.h"

#include <functional>

/// The maker's portal, while none is connected.
class CInfoLineDlg : public CBaseDialog2 {
public:
    enum Control { Explanation = 2590, EmailState = 1634, Settings = 33057, Search = 8126 };

    /// What the view hands on to the portal.
    struct Parameters {
        QString product = QStringLiteral("VALK");
        QString companyGuid;
        QString email;
        QString version;
        bool bureau = false;
    };
    void SetParameters(const Parameters& given);
    const Parameters& GetParameters() const { return parameters; }

    void RefreshData() override;

protected:
    void Build() override;

private:
    Parameters parameters;
};

/// The view of page 46000.
class CInfolineDialogView : public CDialogView {
public:
    CInfolineDialogView() : CDialogView(PageView::MyPage) {}

    /// The maker's lookup of the company's id on "Min sida" by the user's e-mail address. Empty while the web services are not connected;
    /// it answers an empty text when it finds none.
    static std::function<QString(const QString& email)>& CompanyGuidLookup();

    bool OpenPath(const CNavigatePath& wanted) override;
    void OnActivateView(bool active) override;

private:
    void PreparePage(CInfoLineDlg& page) const;
};
