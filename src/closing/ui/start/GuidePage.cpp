#include "closing/ui/start/GuidePage.h"

#include "app/base/CommandIds.h"

ui::Item CStartGuidePage::GuideButtons(Back back, QStringView next)
{
    using namespace ui;
    return Buttons{back == Back::Shown ? Button(Cmd::PreviousPage, u"<< &Föregående", [this] { EndDialog(Cmd::PreviousPage); }) : Item{},
                   Ok(next, IdOk), Cancel(), Help()};
}
