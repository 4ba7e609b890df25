/*
 * Builds the shared parts of a front page and follows its links. A click goes from the button made
 * by LinkItem to FollowLink, which finds the link by its id and passes its page on to OpenPage.
 */
#include "closing/ui/program/StartPageBase.h"

#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"

#include <QLabel>

namespace {

// The ids of the heading's hidden title and of the group's picture, the same on every front page.
constexpr int titleLabel = 1411;
constexpr int groupPicture = 2738;
constexpr int makerLogo = 2739;
constexpr QSize makerLogoSize{99, 20};
constexpr QStringView noClosing = u"Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn";

} // namespace

void CStartPageBase::FollowLink(int id)
{
    // The list is held in a variable because the iterator found below points into it. An unknown
    // id is ignored.
    const QList<FrontPageLink> links = GetLinks();
    if (const auto link = std::ranges::find(links, id, &FrontPageLink::id); link != links.end())
        OpenPage(link->pageId);
}

// After a successful call the page is gone, so callers must not touch its members afterwards.
void CStartPageBase::OpenPage(int pageId)
{
    if (!Frame().IsDocumentOpen())
        PMessageBoxInfo(noClosing);
    else
        Frame().NavigateToPage(pageId); // destroys this page
}

ui::Item CStartPageBase::LinkItem(const FrontPageLink& link) const
{
    using namespace ui;
    // The click needs a non-const page. The id is copied into the handler, since `link` may be
    // gone by the time of the click.
    auto* self = const_cast<CStartPageBase*>(this);
    return Column{Row{TextButton(link.id, link.text, [self, id = link.id] { self->FollowLink(id); }), Spring()},
                  Indent(Paragraph(link.explanation).MinSize(70))};
}

ui::Item CStartPageBase::Heading(QStringView group, QStringView picture) const
{
    using namespace ui;
    return Row{Label(QString("{fss20b:%1}").arg(group)), Label(frontPageTitle).Id(titleLabel).Hidden(), Spring(),
               Picture(picture, 48).Id(groupPicture)};
}

ui::Item CStartPageBase::MakerLogo() const
{
    using namespace ui;
    auto* logo = new QLabel;
    logo->setPixmap(PictureIcon(u"CC_QELTLOGO").pixmap(makerLogoSize));
    logo->setFixedSize(makerLogoSize);
    return Row{Spring(), Widget(makerLogo, logo)};
}
