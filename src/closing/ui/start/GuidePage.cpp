#include "closing/ui/start/GuidePage.h"

#include "app/base/CommandIds.h"

ui::Item GuideButtonRow(CBaseDialog& dialog, GuideBack back, QStringView next)
{
    using namespace ui;
    return Buttons{back == GuideBack::Shown
                       ? Button(Cmd::PreviousPage, u"<< &Föregående", [&dialog] { dialog.EndDialog(Cmd::PreviousPage); })
                       : Item{},
                   Ok(next, IdOk), Cancel(), Help()};
}
