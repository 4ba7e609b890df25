/*
 * Lets the user pick a closing's folder from a list and hands its path back to the caller. One
 * dialog lists the closings of a single given folder; the other takes a signature and a company
 * first, and the company decides which folder is listed. In both, the list is filled when the
 * dialog opens and the selected row's text becomes the last part of the path. In the second dialog
 * the chosen company, the company field and the list must stay in step: a change of company has to
 * refill the list, and the open button is then set from the new selection.
 */
#include "closing/ui/start/OpenDlg.h"

#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/CommandIds.h"
#include "app/base/help/HelpSystem.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/ui/start/AppInfoHeader.h"
#include "closing/ui/start/WelcomeDlg.h"

namespace {

enum Control { ClosingsLabel = 2651, Closings = 9714, Open = 1000, Workflow = 8012, Signature = 2844, Company = 2654, BrowseButton = 2741 };
constexpr int openTemplate = 117;
constexpr int standaloneOpenTemplate = 202;

ui::Item WorkflowButton()
{
    return ui::Button(Workflow, u"&Arbetsgång", [] { ShowHelpContext(HelpContext::Workflow); });
}

} // namespace

// The bureau's open dialog.

COpenDlg::COpenDlg(QWidget* parent) : CBaseDialog(parent) {}

void COpenDlg::Build()
{
    using namespace ui;
    // "Skapa nytt" ends the dialog without passing EndWithOK, so closingPath is then still the
    // listed folder and not a closing's.
    SetTemplate(openTemplate, u"Kelvo Vallkor - Öppna");
    // The bureau's data folder is the one whose closings are listed.
    SetLayout(Column{showProgramInfo ? AppInfoHeader() : Item{}, showProgramInfo ? DataFolderLine(closingPath) : Item{},
                     Label(QString("&Vallkor tillhörande %1").arg(EscapeMnemonics(companyName))).Id(ClosingsLabel),
                     Stretch(List(Closings, {{"Vallkor", 100}}).Into(list).MinSize(40, 10)),
                     Buttons{WorkflowButton(), Spring(), Ok(u"&Öppna", IdOk),
                             Button(COpenDlg::New, u"Skapa &nytt ...", [this] { EndDialog(New); }), Cancel(), Help()}});
    connect(list, &CPList::SelectionChanged, this, [this] { EnableItem(IdOk, list->GetCurSel() != NoRow); });
    // A double click does not go through the Open button, which is why EndWithOK tests the
    // selection itself.
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void COpenDlg::OnInitDialog()
{
    // As the list's buddy, the label gives it the keyboard on Alt+V.
    if (auto* label = GetItem<QLabel>(ClosingsLabel))
        label->setBuddy(list);
    FillClosingList(*list, closingPath);
    // Sets the button's first state; SelectionChanged only takes care of later changes.
    EnableItem(IdOk, list->GetCurSel() != NoRow);
}

void COpenDlg::EndWithOK()
{
    if (list->GetCurSel() == NoRow)
        return;
    // The same member is input and result, so from here on it no longer names the folder that was
    // listed.
    closingPath = AppendPathWithSlash(closingPath, list->GetCurSelText());
    CBaseDialog::EndWithOK();
}

// The standalone open dialog.

CFOpenDlg::CFOpenDlg(QWidget* parent) : CBaseDialog(parent) {}

void CFOpenDlg::Build()
{
    using namespace ui;
    SetTemplate(standaloneOpenTemplate, u"Kelvo Vallkor - Öppna");
    SetLayout(Column{showProgramInfo ? AppInfoHeader() : Item{}, DataFolderLine(dataFolder),
                     Form{{u"&Signatur:", Edit(Signature, signature).MaxLength(11).Width(12)},
                          {u"&Välj företag", DialogCombo(Company).Into(companyField).Width(50)}},
                     Labelled(u"Va&llkor ", Stretch(List(Closings, {{"Vallkor", 100}}).Into(list).MinSize(50, 10))),
                     Buttons{WorkflowButton(), Button(BrowseButton, u"Blä&ddra...", [this] { Browse(); }), Spring(), Ok(u"&Öppna", IdOk),
                             Button(CFOpenDlg::New, u"&Nytt vallkor/företag ...",
                                    [this] {
                                        // New does not pass EndWithOK, so the signature is checked
                                        // here as well. The caller then reads the company through
                                        // the GetSelected methods; closingFolder and its
                                        // companions are not set.
                                        if (CheckSignature())
                                            EndDialog(New);
                                    }),
                             Cancel(), Help()}});
    connect(list, &CPList::SelectionChanged, this, [this] { UpdateOpenButton(); });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CFOpenDlg::OnInitDialog()
{
    // The companies must be read first, since SelectLastOpened looks up the last company among
    // them.
    companies.Read(dataFolder);
    const bool found = SelectLastOpened();
    UpdateOpenButton();
    // With the last closing already selected, the keyboard goes straight to Open.
    if (found)
        GotoCtrl(IdOk);
}

// Returns true only when the last closing has a row in the list. The company stays shown even if
// its closing is not found, and the names are compared without regard to case.
bool CFOpenDlg::SelectLastOpened()
{
    ShowCompany(companies.FindFolder(last.company));
    FillClosings();
    for (int row = 0; row < list->GetCount(); ++row)
        if (list->GetRowText(row).compare(last.closing, Qt::CaseInsensitive) == 0) {
            list->SetCurSel(row);
            return true;
        }
    return false;
}

// A negative index means no company and empties the text. The list is not refilled here; the
// caller does that with FillClosings.
void CFOpenDlg::ShowCompany(int index)
{
    chosenCompany = index;
    companyField->SetKeyNumber(index);
    companyField->SetTextValue(index < 0 ? QString() : companies.Text(index));
}

void CFOpenDlg::FillClosings()
{
    // Without a company the list shows the closings that lie directly in the data folder.
    FillClosingList(*list, chosenCompany < 0 ? dataFolder : AppendPathWithSlash(dataFolder, companies.FolderName(chosenCompany)));
}

void CFOpenDlg::UpdateOpenButton()
{
    EnableItem(IdOk, list->GetCurSel() != NoRow);
}

QString CFOpenDlg::GetSelectedCompanyFolder() const
{
    return companies.FolderName(chosenCompany);
}

QString CFOpenDlg::GetSelectedCompanyName() const
{
    return companies.Name(chosenCompany);
}

// Only the company field has rows to offer; for another id the rows are left as they came.
void CFOpenDlg::FillComboList(int id, CPComboDialogList& rows, const QString& filter, ComboFill fill)
{
    if (id == Company)
        companies.FillComboList(rows, filter, fill);
}

ColumnSpecs CFOpenDlg::GetComboColumns(int id) const
{
    return id == Company ? CompanyChoice::Columns() : ColumnSpecs();
}

QString CFOpenDlg::GetComboDisplayText(int /*id*/, QString rowText) const
{
    return CompanyChoice::DisplayText(rowText);
}

void CFOpenDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    if (id == Company) {
        // Text that matches no company gives a negative index: it is left as typed, and the list
        // falls back to the closings directly in the data folder.
        const int index = companies.IndexOfKey(companyField->GetKey());
        if (index >= 0)
            companyField->SetTextValue(companies.Text(index));
        // The list is refilled only for another company, so a commit without a change keeps the
        // selected closing.
        if (index != chosenCompany) {
            chosenCompany = index;
            FillClosings();
        }
    }
    UpdateOpenButton();
}

// Besides checking, this stores the data folder in the settings, so a folder found by browsing is
// remembered only once the user goes on with an approved signature.
bool CFOpenDlg::CheckSignature()
{
    if (!CWelcomeDlg::CheckSignature(signature)) {
        GotoCtrl(Signature);
        return false;
    }
    WriteSettingString(u"DataFiler", dataFolder);
    return true;
}

void CFOpenDlg::EndWithOK()
{
    // The signature comes first, so a faulty one moves the cursor even when no closing is
    // selected.
    if (!CheckSignature() || list->GetCurSel() == NoRow)
        return;
    companyFolderName = GetSelectedCompanyFolder();
    companyFolderPath = AppendPathWithSlash(dataFolder, companyFolderName);
    // The whole folder name: "2021.1" is a closing of its own.
    closingFolder = AppendPathWithSlash(companyFolderPath, list->GetCurSelText());
    CBaseDialog::EndWithOK();
}

// Climbs one level for each folder that holds closing or company files, moving the names along.
// Choosing "D:/Data/Berg/2021" first gives company "2021"; if "Berg" holds the company file, the
// next step makes that the closing and "Berg" the company, and the data folder is "D:/Data/". One
// level more would push the lowest name out. A folder without such files is returned as chosen.
CFOpenDlg::FoundFolder CFOpenDlg::FindDataFolder(const QString& chosen)
{
    FoundFolder found{AppendPathWithSlash(chosen), {}};
    // Older versions kept a closing's files in its own folder; this one keeps them in its "bin" folder.
    const auto holdsClosingFiles = [](const QString& folder) {
        if (IsClosingFolder(folder))
            return true;
        for (const QStringView name : {companyFileName, QStringView(u"KONTO.DBF"), QStringView(u"BLKDATA.BIN")})
            if (FileExists(AppendPath(folder, name)))
                return true;
        return false;
    };
    while (holdsClosingFiles(found.dataFolder)) {
        QString folder = found.dataFolder;
        RemoveTrailingBackslash(folder);
        found.last.closing = found.last.company;
        found.last.company = GetFileNameOfPath(folder);
        found.dataFolder = AppendPathWithSlash(GetParentFolder(folder));
        // Ends the climb at the root, which has no parent to go on to.
        if (IsSamePath(found.dataFolder, GetPathRoot(found.dataFolder)))
            break;
    }
    return found;
}

void CFOpenDlg::Browse()
{
    const QString chosen = ChooseFolder(u"Välj företagsmapp", dataFolder);
    // No folder was chosen, so everything stays as it was.
    if (chosen.isEmpty())
        return;
    const FoundFolder found = FindDataFolder(chosen);
    dataFolder = found.dataFolder;
    last = found.last;
    // The companies of the new folder must be in place before the company passed on the way is
    // looked up in them.
    companies.Read(dataFolder);
    SelectLastOpened();
    UpdateOpenButton();
    SetItemText(AppInfo::DataFolderLine, DataFolderLineText(dataFolder));
}
