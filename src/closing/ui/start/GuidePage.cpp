#include "closing/ui/start/GuidePage.h"

#include "app/base/CommandIds.h"

#include <QFontMetrics>

#include <algorithm>

ui::Item GuideButtonRow(CBaseDialog& dialog, GuideBack back, QStringView next)
{
    using namespace ui;
    return Buttons{back == GuideBack::Shown
                       ? Button(Cmd::PreviousPage, u"<< &Föregående", [&dialog] { dialog.EndDialog(Cmd::PreviousPage); })
                       : Item{},
                   Ok(next, IdOk), Cancel(), Help()};
}

int CStartGuidePage::WholeTitleWidth() const
{
    // The title bar's buttons and icon, and its margins.
    constexpr int titleBarReserve = 160;
    QFont title = font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(windowTitle()) + titleBarReserve;
}

QSize CStartGuidePage::sizeHint() const
{
    // The page is made in this width: widened only as it is shown, it would give the guide's window two sizes one after the other.
    QSize size = CBaseDialog::sizeHint();
    size.setWidth(std::max(size.width(), WholeTitleWidth()));
    return size;
}

void CStartGuidePage::showEvent(QShowEvent* event)
{
    // A title given after the page was sized.
    if (const int wanted = WholeTitleWidth(); width() < wanted && !isMaximized())
        resize(wanted, height());
    CBaseDialog::showEvent(event);
}
