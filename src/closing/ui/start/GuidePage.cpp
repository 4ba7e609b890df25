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

void CStartGuidePage::showEvent(QShowEvent* event)
{
    // The title bar's buttons and icon, and its margins.
    constexpr int titleBarReserve = 160;
    QFont title = font();
    title.setBold(true);
    const int wanted = QFontMetrics(title).horizontalAdvance(windowTitle()) + titleBarReserve;
    if (width() < wanted && !isMaximized())
        resize(wanted, height());
    CBaseDialog::showEvent(event);
}
