/*
 * Asks through three radio buttons how a new note or document is to be made and keeps the answer
 * in `choice` as one of the option constants.
 */
#include "report/editor/NewDokumentDlg.h"

#include "Util/PUtil/controls/PRadio.h"

CARNewDokumentDlg::CARNewDokumentDlg(QWidget* parent) : CBaseDialog(parent) {}

void CARNewDokumentDlg::Build()
{
    using namespace ui;
    RadioGroup group(choice);
    SetTemplate(804, u"Skapa ny not/dokument");
    SetLayout(Column{Label(u"Välj från mall:"), Indent(group.Option(FromTemplate, u"&Not/dokument", FromTemplate)),
                     Label(u"Skapa egen not/dokument:"),
                     Indent(Column{group.Option(OwnNote, u"Egen not", OwnNote), group.Option(OwnDocument, u"Eget dokument", OwnDocument)}),
                     Buttons{Spring(), Ok(u"&OK", IdOk), Cancel(), Help()}});
}

void CARNewDokumentDlg::OnInitDialog()
{
    // Preselects the template, so OK without a click means FromTemplate.
    choice = FromTemplate;
}
