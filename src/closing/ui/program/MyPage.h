// "Min sida": the maker's page of news and help for the user's programs and services. The page checks first whether the online service
// answers within the time-out; when it does, the portal opens in the user's web browser, and otherwise the page says that the program
// is not connected. Without service settings that is known at once.
#pragma once

#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/views/DialogView.h"

#include <functional>

/// The maker's portal, while none is connected.
class CInfoLineDlg : public CBaseDialog2 {
public:
    enum Control { Explanation = 2590, EmailState = 1634, Settings = 33057, Search = 8126, Portal = 1416 };

    /// What the view hands on to the portal.
    struct Parameters {
        QString product = QStringLiteral("VALK");
        QString companyGuid;
        QString email;
        QString version;
        bool bureau = false;
        bool connected = false; // the online service answered the connection check
    };
    void SetMyPageParams(const Parameters& given);
    const Parameters& GetParameters() const { return parameters; }

    void RefreshData() override;

protected:
    void Build() override;

private:
    // The portal page in the user's web browser, logged in through a fresh single-use link when user and company are known.
    void OpenPortal() const;
    Parameters parameters;
};

/// The view of page 46000.
class CInfolineDialogView : public CDialogView {
public:
    CInfolineDialogView() : CDialogView(PageView::MyPage) {}

    /// The maker's lookup of the company's id on "Min sida" by the user's e-mail address, which start-up sets; it answers an empty text
    /// when it finds none.
    static std::function<QString(const QString& email)>& CompanyGuidLookup();

    bool OpenPath(const CNavigatePath& wanted) override;
    void OnActivateView(bool active) override;
    /// The e-mail address may have changed in the program settings; the connection is not checked again.
    void OnRefresh() override;

private:
    void PreparePage(CInfoLineDlg& page) const;
};
