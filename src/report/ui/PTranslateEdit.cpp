/*
 * Takes the translation dialog's texts into a heading field, Swedish into the edit itself and
 * English into a member, and reports the field to its window.
 */
#include "report/ui/PTranslateEdit.h"

#include "app/base/dialogs/VallkorBaseDialog.h"

bool CPTranslateEdit::SetText(const QString& swedish)
{
    CPEditCtrl::SetText(swedish);
    return true;
}

bool CPTranslateEdit::SetOtherText(const QString& english)
{
    englishText = english;
    return true;
}

void CPTranslateEdit::AttachFormatBar(CBaseBokfData&, QObject* window)
{
    // A window that is no CtrlHost gets no notice.
    if (auto* host = dynamic_cast<CtrlHost*>(window)) {
        host->OnCtrlChanged(GetCtrlId());
        host->OnCtrlCommitted(GetCtrlId());
    }
}

bool CPTranslateEdit::CanChangeText()
{
    return owner.CheckLocked();
}
