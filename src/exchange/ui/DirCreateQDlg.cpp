/*
 * Builds a question whose answer buttons share one lambda that ends the dialog with the button's
 * id.
 */
#include "exchange/ui/DirCreateQDlg.h"

void CDirCreateQDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Skapa katalog");
    const auto answer = [this](int id, QStringView caption) { return Button(id, caption, [this, id] { EndDialog(id); }); };
    // Cancel needs its ui:: here, since the enumerator Answer::Cancel would otherwise be found
    // first.
    SetLayout(Column{Paragraph(u"").Id(textId).MinSize(50, 3),
                     Buttons{answer(Yes, u"&Ja"), answer(YesToAll, u"Ja, &alla"), answer(No, u"&Nej"), ui::Cancel()}});
}

void CDirCreateQDlg::OnInitDialog()
{
    SetItemText(textId, text);
}
