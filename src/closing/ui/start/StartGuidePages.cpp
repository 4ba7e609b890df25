/*
 * Lays out the pages of the guide that creates a closing, and turns what the user picks into
 * public fields for the command that runs them. The command sets a page's inputs before it opens;
 * Build makes the controls, OnInitDialog, where a page has one, brings them up to date, and the
 * two pages with a list check the choice in EndWithOK before they end. The button pages differ:
 * they work on the accounts in the frame's books and leave the tables themselves to commands.
 */
#include "closing/ui/start/StartGuidePages.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "closing/store/lifecycle/NewClosing.h"

namespace {

// The radio options are not listed here: their ids are the Choice values in the header, which also
// serve as the stored values. Explanation is used on all the pages, as each one builds a layout of
// its own.
enum Control {
    // The company page.
    CompanyList = 2891,
    OrgNumber = 1264,
    CompanyName = 1697,
    TypeList = 2502,
    // The source page.
    ClosingList = 1965,
    // The base-chart page.
    ProposeAccounts = 8130,
    // The button pages.
    TableButton = 2659,
    Explanation = 9577,
};

constexpr int companyTemplate = 203;
constexpr int sourceTemplate = 120;
constexpr int chartSourceTemplate = 122;

// An amount that is invalid, empty or zero is no balance, so an account with 0 in both its amounts
// does not call for a base account.
bool HasValue(const CNum2E& value)
{
    return !value.IsInvalid() && !value.IsEmpty() && !value.IsZero();
}

} // namespace

// The company page.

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
    // The code of a row is its index in CompanyTypeTexts, and EndWithOK casts typeIndex straight
    // to CompanyType. The order of the texts must therefore follow the values of that enum.
    for (int index = 0; index < texts.size(); ++index)
        types->AddItemWithCode(texts[index], index);
    // The list must be able to stand without a selected row, as UpdateControls clears it while a
    // new company is entered.
    list->SetSelectionRequired(false);
    connect(list, &CPList::SelectionChanged, this, [this] { UpdateControls(); });
    // A double click goes straight to EndWithOK without passing the OK button, which is why
    // EndWithOK checks the selection itself.
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

// Settles what is chosen when the page opens. Without companies the choice becomes CreateNew.
// Otherwise rowToSelect goes before lastCompany, and when no row matches it, lastCompany is not
// tried and this method selects nothing.
void CStartGuideBolag::OnInitDialog()
{
    companies = ListCompaniesInDataFolder(dataFolder);
    list->ResetContent();
    // The item number ties a row to its index in companies, so that later lookups do not depend on
    // the order of the rows.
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
    // Used once: when the page is shown again, lastCompany decides.
    rowToSelect.clear();
    existing->setEnabled(!companies.isEmpty());
    UpdateControls();
}

void CStartGuideBolag::OnCtrlChanged(int id)
{
    CStartGuidePage::OnCtrlChanged(id);
    UpdateControls();
}

// Brings the controls in line with the choice. It is called after each change of a control or of
// the selected row, so it must be possible to run it at any time and any number of times.
void CStartGuideBolag::UpdateControls()
{
    const bool creating = IsNewCompany();
    // The test also ends the recursion: should clearing the row raise SelectionChanged, the nested
    // call finds NoRow and leaves the list alone.
    if (creating && list->GetCurSel() != NoRow)
        list->SetCurSel(NoRow);
    list->setEnabled(!creating);
    existing->setEnabled(!companies.isEmpty());
    for (const int id : {OrgNumber, CompanyName, TypeList})
        EnableItem(id, creating);
    // A new company needs an organisation number that is more than blanks; an existing one needs a
    // selected row. The company form is not checked until EndWithOK.
    EnableItem(IdOk, creating ? !GetItemText(OrgNumber).trimmed().isEmpty() : list->GetCurSel() != NoRow);
}

// Fills the result fields and ends the page if the choice holds. The fields are written before the
// checks of a new company, so after a warning they may contain a rejected entry; they count as
// results only once the page has ended with OK.
void CStartGuideBolag::EndWithOK()
{
    if (!IsNewCompany()) {
        const int index = list->GetCurSel() == NoRow ? -1 : list->GetItemNumber(list->GetCurSel());
        // -1 stands for no selected row, and the range check keeps the index within companies
        // before it is used.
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
        companyName = name;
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
    }
    // Both branches have set companyFolder by now, so the path is derived in one place for new and
    // existing companies.
    companyPath = CompanyClosingPath(dataFolder, companyFolder);
    CStartGuidePage::EndWithOK();
}

// The source page.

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

// Since folder is both input and result, the page must tell a company folder from its own earlier
// result. Example: the company folder is A and the user chose 2021, so folder became 2021 under A.
// When the page is shown again, IsChosenClosingFolder recognises that, companyFolder stays A and
// folder is set back to A. If the command has put in another company folder B meanwhile, the test
// fails and B is taken over.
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
    // No control has changed; the call sets the enabled state of the list from the present choice.
    OnCtrlChanged(NoCtrlId);
}

// Rebuilds the path just as EndWithOK does. The two must stay alike, or a page shown again would
// take the closing's folder for the company's.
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
        chosenClosing = list->GetCurSelText();
        folder = AppendPathWithSlash(companyFolder, chosenClosing);
    } else {
        // Without a name, the next opening takes folder as the company folder, which is what it
        // holds here.
        chosenClosing.clear();
        folder = companyFolder;
    }
    CStartGuidePage::EndWithOK();
}

// The source of the chart of accounts.

CStartGuide2::CStartGuide2(QWidget* parent) : CStartGuidePage(parent) {}

// Both availability flags are read while the layout is made, so they must be set before that.
void CStartGuide2::Build()
{
    using namespace ui;
    SetTemplate(chartSourceTemplate, u"Nytt Vallkor - steg 2: Kontoplan enligt bokföringen");
    RadioGroup choices(choice);
    SetLayout(Column{Info(Explanation, u"SGuide2"),
                     // The bureau product hands over no chart of its own to this program.
                     choices.Option(FromBureau, u"Import från Kelvo Kontorsnav", FromBureau).Hidden().Enabled(false),
                     choices.Option(FromSie, u"Import från &SIE-fil", FromSie),
                     choices.Option(FromAccountingProgram, u"Import från Kelvo ekonomip&rogram", FromAccountingProgram)
                         .Enabled(accountingProgramInstalled),
                     choices.Option(Manual, u"Manuell &inmatning", Manual).Enabled(manualEntryAvailable), Stretch(Spring()),
                     GuideButtons(Back::Shown)});
    // A stored choice may name an option that is now disabled. With accountingProgramInstalled
    // false, FromAccountingProgram becomes FromSie, so that the page does not open on something
    // the user could not have picked.
    if ((!accountingProgramInstalled && choice.GetValue() == FromAccountingProgram) ||
        (!manualEntryAvailable && choice.GetValue() == Manual))
        choice = FromSie;
}

// The base chart.

CStartGuideBPL::CStartGuideBPL(int templateId, QWidget* parent) : CStartGuidePage(parent), templateId(templateId) {}

// Types without an option of their own fall back to Bas, so a round trip need not give the same
// value: ChartType::None set here comes back from GetChartType as EuBas.
void CStartGuideBPL::SetChartType(ChartType type)
{
    choice = type == ChartType::Bas95 ? Bas95 : type == ChartType::Ne2007 ? Ne : Bas;
}

ChartType CStartGuideBPL::GetChartType() const
{
    switch (choice.GetValue()) {
    case Bas95: return ChartType::Bas95;
    case Ne: return ChartType::Ne2007;
    default: return ChartType::EuBas;
    }
}

void CStartGuideBPL::Build()
{
    using namespace ui;
    const bool manual = templateId == manualTemplate;
    SetTemplate(templateId, manual ? u"Nytt Vallkor - steg 3: Ange baskontoplan" : u"Nytt Vallkor - Ange baskontoplan");
    SetLayout(Column{
        Info(Explanation, manual ? u"SGuide3" : u"SGuideBPL"),
        Group(u"Baskontoplan", Radios(choice, {{Bas95, u"&BAS 95/96", Bas95}, {Bas, u"B&AS 2021", Bas}, {Ne, u"&NE 2019 (K1)", Ne}})),
        manual ? Check(ProposeAccounts, u"F&öreslå konto", proposeAccounts) : Item{}, Stretch(Spring()), GuideButtons(Back::Shown)});
}

void CStartGuideBPL::OnInitDialog()
{
    if (templateId == manualTemplate) {
        // Ticked anew at each opening, whatever was left there before. For a closing carried over
        // the box is disabled, but its value is still 1.
        proposeAccounts = 1;
        EnableItem(ProposeAccounts, !basedOnEarlier);
    }
    // Works because each option's control id equals its Choice value; give them different numbers
    // and the focus goes astray.
    GotoCtrl(choice.GetValue());
}

// The button pages.

CStartGuideKnapp::CStartGuideKnapp(int templateId, QWidget* parent) : CStartGuidePage(parent), templateId(templateId) {}

// One of the two amounts is enough. An account with BASKONTO 0, BOKSALDO 0 and FGSALDO 500 gives
// true; with BASKONTO set it is passed over. A chart without accounts gives false.
bool CStartGuideKnapp::HasUnmappedBalances(const CKontoHanterare& accounts)
{
    for (const CKonto& account : accounts.All())
        if (account.BASKONTO == 0 && (HasValue(account.BOKSALDO) || HasValue(account.FGSALDO)))
            return true;
    return false;
}

void CStartGuideKnapp::Build()
{
    using namespace ui;
    switch (templateId) {
    case chartTemplate:
        SetTemplate(templateId, u"Nytt Vallkor - steg 4: Kontrollera kontoplan");
        SetLayout(Column{Info(Explanation, u"SGuide4"), Row{Button(TableButton, u"&Kontoplan ...", [this] { OpenTable(); }), Spring()},
                         Stretch(Spring()), GuideButtons(Back::Shown)});
        break;
    case mappingTemplate:
        SetTemplate(templateId, u"Nytt Vallkor - steg 5: Kopplingstabell");
        SetLayout(Column{Info(Explanation, u"SGuide5"),
                         Row{Button(TableButton, u"K&opplingstabell ...", [this] { OpenTable(); }), Spring()}, Stretch(Spring()),
                         GuideButtons(Back::Shown)});
        break;
    // The last page has no table button, only the text and an OK button with a caption of its own.
    default:
        SetTemplate(templateId, u"Nytt Vallkor - steg 6: Slutför");
        SetLayout(Column{Info(Explanation, u"SGuide6"), Stretch(Spring()), GuideButtons(Back::Shown, u"&Slutför")});
        break;
    }
}

void CStartGuideKnapp::OnInitDialog()
{
    FrameServices* frame = FrameIfAny();
    // The button is of use only when something in the program serves the command behind it;
    // without a frame it is disabled too.
    const bool tableAvailable = frame && frame->commands.Serves(templateId == chartTemplate ? Cmd::GuideChart : Cmd::GuideMappingTable);
    EnableItem(TableButton, tableAvailable);
    if (!frame)
        return;
    CKontoHanterare& accounts = frame->GetBooks().accounts;
    // The call is queued, so the table opens from the event loop after this method has returned,
    // not on top of a half-opened page. By then the accounts have been sorted below. With this as
    // context, Qt drops the call if the page is destroyed first.
    if (templateId == mappingTemplate && tableAvailable && frame->GetBooks().closing.chartVersion != ChartType::None &&
        HasUnmappedBalances(accounts))
        QMetaObject::invokeMethod(
            this, [this] { OpenTable(); }, Qt::QueuedConnection);
    accounts.SortAccounts();
}

// The chart's answer is not used. For the mapping table, a true answer clears mappingUnchecked,
// and a later false one does not set it again.
void CStartGuideKnapp::OpenTable()
{
    FrameServices* frame = FrameIfAny();
    if (!frame)
        return;
    if (templateId == chartTemplate)
        frame->commands.Request(Cmd::GuideChart, tables);
    else if (frame->commands.Request(Cmd::GuideMappingTable, tables))
        mappingUnchecked = false;
}
