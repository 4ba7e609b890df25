// Page 13001, the front page of the annual report group: links to the editor and to the actions of the annual report, and to the
// report templates of two professional associations, whose addresses are settings.
#pragma once

#include "closing/ui/program/StartPageBase.h"

class CArsredoStartSidaDlg : public CStartPageBase {
public:
    enum Control { Title = 1411, Editor = 8132, Actions = 8133, FarTemplates = 8134, SrfTemplates = 8136 };

    QList<FrontPageLink> GetLinks() const override;
    void FollowLink(int id) override;

protected:
    void Build() override;
};
