#include "closing/ui/start/StartGuide0.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/ui/start/CompanyRegister.h"

namespace {

enum Control { ClosingList = 1965, Explanation = 9577 };
constexpr int sourceTemplate = 120;

} // namespace

CStartGuide0::CStartGuide0(QWidget* parent) : CStartGuidePage(parent) {}

void CStartGuide0::Build()
{
    using namespace ui;
    SetTemplate(sourceTemplate, u"Nytt Vallkor - Välj källa för vallkor");
    SetLayout(
        Column{Info(Explanation, u"SGuide0"),
               Radios(choice, {{Empty, u"N&ytt vallkor", Empty}, {FromEarlier, u"Ny&tt vallkor baserat på tidigare vallkor", FromEarlier}}),
               Indent(Stretch(List(ClosingList, {{"Tidigare vallkor", 100}}).Into(list).MinSize(40, 8))), GuideButtons(Back::None)});
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CStartGuide0::OnInitDialog()
{
    // The folder is also the result; a page shown again lists the company's closings anew.
    if (companyFolder.isEmpty() || !IsChosenClosingFolder())
        companyFolder = folder;
    folder = companyFolder;
    list->ResetContent();
    for (const QString& name : ListClosingNames(companyFolder))
        list->AddString(name);
    if (!chosenClosing.isEmpty())
        for (int row = 0; row < list->GetCount(); ++row)
            if (list->GetRowText(row) == chosenClosing)
                list->SetCurSel(row);
    // The one earlier closing is the one to build on, so choosing to build on an earlier closing needs no second choice.
    if (list->GetCurSel() == NoRow && list->GetCount() == 1)
        list->SetCurSel(0);
    OnCtrlChanged(NoCtrlId);
}

bool CStartGuide0::IsChosenClosingFolder() const
{
    return !chosenClosing.isEmpty() && folder == AppendPathWithSlash(companyFolder, chosenClosing);
}

void CStartGuide0::OnCtrlChanged(int id)
{
    CStartGuidePage::OnCtrlChanged(id);
    list->setEnabled(IsBasedOnEarlier());
}

void CStartGuide0::EndWithOK()
{
    if (IsBasedOnEarlier()) {
        if (list->GetCurSel() == NoRow) {
            PMessageBoxWarning(u"Du måste välja ett vallkor ur listan eller skapa ett helt nytt.");
            list->setFocus();
            return;
        }
        // The whole folder name: "2021.1" is a closing of its own, not "2021".
        const QString name = list->GetCurSelText();
        // The new year starts from the files on disk, and what the other program has not yet saved would be missing from it.
        if (IsClosingInUse(AppendPathWithSlash(companyFolder, name))) {
            PMessageBoxWarning(Format(u"Vallkoret '%s' är öppet i ett annat program, och det som inte är sparat där kommer inte med i "
                                      u"det nya vallkoret. Stäng vallkoret där och välj sedan Nästa igen.",
                                      name));
            list->setFocus();
            return;
        }
        chosenClosing = name;
        folder = AppendPathWithSlash(companyFolder, chosenClosing);
    } else {
        chosenClosing.clear();
        folder = companyFolder;
    }
    CStartGuidePage::EndWithOK();
}
