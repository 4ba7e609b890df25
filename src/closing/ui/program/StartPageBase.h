// What the front pages of the groups share: a link to each page of the group with a few words on it, the heading and the picture of
// the group. A front page is refreshed each time its view becomes the active one.
#pragma once

#include "app/base/dialogs/BaseDialog2.h"

struct FrontPageLink {
    int id;
    QString text;        ///< The link's caption, in the markup of the headings.
    QString explanation; ///< What the page is for.
    int pageId;
};

class CStartPageBase : public CBaseDialog2 {
public:
    /// The links, in the order in which they stand.
    virtual QList<FrontPageLink> GetLinks() const = 0;
    /// Without an open closing, the user is told so and nothing is opened. A page may follow links of its own.
    virtual void FollowLink(int id);
    void OpenPage(int pageId);

    void OnPageActivated() override { RefreshData(); }
    void OnInitDialog() override { RefreshData(); }

protected:
    static constexpr QStringView frontPageTitle = u"Förstasida";

    ui::Item LinkItem(const FrontPageLink& link) const;
    ui::Item Heading(QStringView group, QStringView picture) const;
    /// The maker's logo, at the right end of the page's last line.
    ui::Item MakerLogo() const;
};
