/*
 * Puts one question to the user: Build gives each answer button its own id to end the dialog with,
 * OnInitDialog fills the empty paragraph with the message, and Ask wraps both in one modal call.
 */
#include "blocks/ui/MessageDlg.h"

#include "app/base/FrameServices.h"

void CMessageDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Avvikande fältkod");
    const auto answer = [this](int id, QStringView text) { return Button(id, text, [this, id] { EndDialog(id); }); };
    SetLayout(Column{Paragraph(u"").Id(messageId).MinSize(50, 3), Buttons{answer(Yes, u"&Ja"), answer(YesToAll, u"Ja, &alla"),
                                                                          answer(No, u"&Nej"), answer(NoToAll, u"Nej, &ingen"), Cancel()}});
}

void CMessageDlg::OnInitDialog()
{
    SetItemText(messageId, message);
}

int CMessageDlg::Ask(const QString& message)
{
    // Without a frame there is no main window, and the dialog then runs without a parent.
    CMessageDlg dialog(message, FrameIfAny() ? Frame().MainWindow() : nullptr);
    return dialog.DoModal();
}
