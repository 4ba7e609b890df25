#include "closing/ui/finish/DigitalPages.h"

#include "Util/PUtil/controls/Layout.h"

CDigitalServicePage::CDigitalServicePage(int templateId, QStringView title, QStringView introduction, QList<Command> commands)
    : templateId(templateId), title(title), introduction(introduction), commands(std::move(commands))
{
}

void CDigitalServicePage::Build()
{
    using namespace ui;
    SetTemplate(templateId, title);
    QList<Item> buttons;
    for (const Command& command : commands)
        buttons.append(Button(command.id, command.text).Enabled(false));
    buttons.append(Spring());
    SetLayout(Column{Heading(title), Paragraph(introduction), Note(noDigitalService), Row(buttons), Spring()});
}

CDigitalSignDlg::CDigitalSignDlg()
    : CDigitalServicePage(157, u"Signera årsredovisning digitalt", u"Här signerar du årsredovisningen med Kelvo Sign.",
                          {{Sign, u"&Signera ..."}})
{
}

CDigitalInlDlg::CDigitalInlDlg()
    : CDigitalServicePage(170, u"Digital inlämning av årsredovisning", u"Här lämnar du in en digital avskrift av årsredovisningen.",
                          {{Preview, u"&Förhandsgranska ..."}, {Submit, u"Skicka &in ..."}})
{
}
