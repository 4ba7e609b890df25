/*
 * The base converter forwards to the attached field and does nothing without one. The translating
 * converter adds the English text, which it merely keeps, and reports changes to the window on the
 * field's behalf.
 */
#include "report/ui/RichEditTxtConverter.h"

#include "Util/PUtil/controls/PDialog.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "report/ui/PRichEditCtrl.h"

namespace {
// The id that a converter reports for a field without one of its own.
constexpr int bodyTextCtrlId = 9828;
} // namespace

QString CRichEditTxtConverter::GetReportText() const
{
    return control ? control->GetReportText() : QString();
}

void CRichEditTxtConverter::SetReportText(const QString& text)
{
    if (!control)
        return;
    control->SetReportText(text);
    // The state is set anew with each text, so it follows the closing that is open now; without a
    // frame the field keeps the state it had.
    if (const FrameServices* frame = FrameIfAny()) {
        const CBaseBokfData& closing = frame->GetBooks().closing;
        control->setReadOnly(!closing.isOpen || closing.IsReadOnly());
    }
}

void CRichEditTxtConverter::ToggleSelectionEffect(Effect effect)
{
    if (!control)
        return;
    switch (effect) {
    case Effect::Bold: control->ToggleBold(); break;
    case Effect::Italic: control->ToggleItalic(); break;
    case Effect::Underline: control->ToggleUnderline(); break;
    case Effect::Superscript: control->ToggleSuperscript(); break;
    }
}

bool CTranslateRichEditTxtConverter::SetText(const QString& swedish)
{
    SetReportText(swedish);
    return true;
}

bool CTranslateRichEditTxtConverter::SetOtherText(const QString& english)
{
    englishText = english;
    return true;
}

void CTranslateRichEditTxtConverter::AttachFormatBar(CBaseBokfData&, QObject* window)
{
    auto* host = dynamic_cast<CtrlHost*>(window);
    if (!host || !GetControl())
        return;
    // The window gets the change before the commit, under the field's own id when it has one; a
    // window that is no CtrlHost is told nothing.
    const int id = CtrlIdOf(*GetControl()) != NoCtrlId ? CtrlIdOf(*GetControl()) : bodyTextCtrlId;
    host->OnCtrlChanged(id);
    host->OnCtrlCommitted(id);
}

bool CTranslateRichEditTxtConverter::CanChangeText()
{
    return !owner || owner->OnCtrlQueryChange(NoCtrlId, ChangeKind::Editing);
}
