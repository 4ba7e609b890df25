/*
 * Lets the user edit an element's own text with its meaning and standard text shown beside it. The
 * text found at the start is kept, and OK writes back only when an edit was allowed and the result
 * differs from it. RunChangeTextDialog runs this as one modal call.
 */
#include "report/editor/ChangeTextDlg.h"

#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/MallTexts.h"

CChangeTextDlg::CChangeTextDlg(const QString& name, bool ownTextReadOnly, ArChangeTextInterface::CArChangeTextInterface& changed,
                               QWidget* editorWindow)
    : elementName(name), readOnly(ownTextReadOnly), element(changed), editor(editorWindow)
{}

void CChangeTextDlg::Build()
{
    using namespace ui;
    SetTemplate(229, u"Ändra text på raden");
    // Read-only, not greyed: the user can still reach, scroll and copy the texts, the standard text into the own text for one.
    SetLayout(Column{Labelled(u"Radens innerbörd:", MultiLineEdit(Meaning, meaning, 3).ReadOnly().MinSize(50, 3)),
                     Labelled(u"Standardtext", MultiLineEdit(StandardText, standardText, 3).ReadOnly()),
                     Stretch(Labelled(u"&Egen text", MultiLineEdit(OwnText, ownText, 4).ReadOnly(readOnly))),
                     Buttons{Spring(), Ok(u"&Spara"), Cancel(), Help()}});
}

void CChangeTextDlg::OnInitDialog()
{
    initialText = element.GetText();
    // The element's marker text is the lookup key; the element name steps in only when there is no
    // marker.
    QString key = element.GetMarkerText();
    if (key.isEmpty())
        key = elementName;
    const ::StandardText standard = LookupStandardText(elementName, key);
    standardText = standard.text;
    meaning = standard.meaning;
    ownText = initialText;
}

bool CChangeTextDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (id != OwnText)
        return CBaseDialog::OnCtrlQueryChange(id, kind);
    // Unlocking is tried first, and the element is asked only if that succeeds. A refusal leaves
    // the changed flag as it was.
    if (!Frame().GetBooks().closing.UnlockForEdit(LockScope::AnnualReport) || !element.CanChangeText())
        return false;
    // Stays set even if the user types the old text back, which is why EndWithOK compares the
    // texts as well.
    changed = true;
    return true;
}

// Exactly: a text that differs only in letter case is a change too.
void CChangeTextDlg::EndWithOK()
{
    // Must come before the comparison, so that ownText includes what was just typed in the focused
    // control.
    CommitFocusedCtrl();
    if (changed && ownText != initialText) {
        element.SetText(ownText);
        element.AttachFormatBar(Frame().GetBooks().closing, editor);
    }
    CBaseDialog::EndWithOK();
}

bool RunChangeTextDialog(const QString& elementName, bool ownTextReadOnly, ArChangeTextInterface::CArChangeTextInterface* element,
                         QWidget* editor)
{
    // Without an element no dialog opens, and the answer is the same as after a cancel.
    if (!element)
        return false;
    CChangeTextDlg dialog(elementName, ownTextReadOnly, *element, editor);
    return dialog.DoModal() == IdOk && dialog.IsChanged();
}
