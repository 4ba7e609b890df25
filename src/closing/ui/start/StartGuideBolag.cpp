#include "closing/ui/start/StartGuideBolag.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/OrgNumberFault.h"
#include "closing/store/lifecycle/NewClosing.h"

namespace {

enum Control { CompanyList = 2891, OrgNumber = 1264, CompanyName = 1697, TypeList = 2502, Explanation = 9577 };
constexpr int companyTemplate = 203;

} // namespace

CStartGuideBolag::CStartGuideBolag(QWidget* parent) : CStartGuidePage(parent) {}

void CStartGuideBolag::Build()
{
    using namespace ui;
    SetTemplate(companyTemplate, u"Nytt Vallkor - Välj företag");
    RadioGroup choices(choice);
    CPCombo* types = nullptr;
    SetLayout(Column{Info(Explanation, u"SGuideBolag"),
                     choices.Option(ChooseExisting, u"&Välj befintligt företag", ChooseExisting).Into(existing),
                     Indent(Stretch(List(CompanyList, {{"&Företagsnamn", 70}, {"Org nr", 30}}).Into(list).MinSize(60, 10))),
                     choices.Option(CreateNew, u"&Skapa nytt företag", CreateNew),
                     Indent(Form{{u"&Organisationsnummer:", Edit(OrgNumber, orgNumber)},
                                 {u"Före&tagsnamn:", Edit(CompanyName, name).MaxLength(80)},
                                 {u"Företags&form:", DropDown(TypeList, typeIndex).Into(types)}}),
                     GuideButtons(Back::None)});
    const QStringList texts = CompanyTypeTexts();
    for (int index = 0; index < texts.size(); ++index)
        types->AddItemWithCode(texts[index], index);
    list->SetSelectionRequired(false);
    connect(list, &CPList::SelectionChanged, this, [this] { UpdateControls(); });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CStartGuideBolag::OnInitDialog()
{
    companies = ListCompaniesInDataFolder(dataFolder);
    list->ResetContent();
    for (int index = 0; index < companies.size(); ++index)
        list->AddItemWithNumber(companies[index].RowText(), index);
    if (companies.isEmpty()) {
        choice = CreateNew;
    } else if (!rowToSelect.isEmpty()) {
        for (int row = 0; row < list->GetCount(); ++row)
            if (list->GetRowText(row).compare(rowToSelect, Qt::CaseInsensitive) == 0) {
                list->SetCurSel(row);
                break;
            }
    } else {
        for (int index = 0; index < companies.size(); ++index)
            if (companies[index].folderName.compare(lastCompany, Qt::CaseInsensitive) == 0)
                list->SelectByItemNumber(index);
    }
    rowToSelect.clear();
    existing->setEnabled(!companies.isEmpty());
    UpdateControls();
    // The first thing to fill in: the number of a new company, or the company in the list.
    GotoCtrl(IsNewCompany() ? OrgNumber : CompanyList);
}

void CStartGuideBolag::OnCtrlChanged(int id)
{
    CStartGuidePage::OnCtrlChanged(id);
    UpdateControls();
}

void CStartGuideBolag::UpdateControls()
{
    const bool creating = IsNewCompany();
    if (creating && list->GetCurSel() != NoRow)
        list->SetCurSel(NoRow);
    list->setEnabled(!creating);
    existing->setEnabled(!companies.isEmpty());
    for (const int id : {OrgNumber, CompanyName, TypeList})
        EnableItem(id, creating);
    EnableItem(IdOk, creating ? !GetItemText(OrgNumber).trimmed().isEmpty() : list->GetCurSel() != NoRow);
}

void CStartGuideBolag::EndWithOK()
{
    if (!IsNewCompany()) {
        const int index = list->GetCurSel() == NoRow ? -1 : list->GetItemNumber(list->GetCurSel());
        if (index < 0 || index >= companies.size()) {
            PMessageBoxWarning(u"Du måste välja ett företag ur listan eller skapa ett nytt.");
            list->setFocus();
            return;
        }
        companyFolder = companies[index].folderName;
        companyName = companies[index].name;
        companyType = companies[index].type;
    } else {
        companyFolder = GetItemText(OrgNumber).trimmed();
        // Blanks typed around the name would show in every list of companies.
        companyName = QString(name).trimmed();
        companyType = static_cast<CompanyType>(typeIndex.GetValue());
        if (companyType == CompanyType::None) {
            PMessageBoxWarning(u"Du måste välja företagsform.");
            GotoCtrl(TypeList);
            return;
        }
        // The number becomes the company's folder name.
        if (!CheckCompanyFolderName(companyFolder)) {
            GotoCtrl(OrgNumber);
            return;
        }
        // A text longer than a personal number with its century and hyphen cannot be kept even as typed, and the company was made
        // without a number: it is refused, and stands in the field to be mended.
        if (!CPOrgNoEx(companyFolder).HasValue()) {
            PMessageBoxWarning(OrgNumberFault(companyFolder, companyType));
            GotoCtrl(OrgNumber);
            return;
        }
        // A wrong number is named but kept as typed: the closing check repeats it until it is mended. A number that another
        // company has already is refused next, and nothing of it is kept.
        const bool taken = FileExists(AppendPathWithSlash(dataFolder, companyFolder));
        if (const QString fault = OrgNumberFault(companyFolder, companyType); !fault.isEmpty() && !taken)
            PMessageBoxWarning(fault + QStringLiteral(" Numret sparas som du skrev det. Rätta det under Grunduppgifter; vallkorskontrollen "
                                                      "påminner om det tills dess."));
    }
    companyPath = CompanyClosingPath(dataFolder, companyFolder);
    CStartGuidePage::EndWithOK();
}
