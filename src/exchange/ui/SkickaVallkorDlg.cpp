/*
 * Collects which closing to send and where to. The template id given at construction decides the
 * form: the standalone one also has a company field, and the company chosen there decides which
 * folder the closings are listed from. The chosen company, the text of its field and the closing
 * list are kept in step at the start and at each commit. EndWithOK copies the selection into the
 * public fields, which the caller reads once the dialog has ended.
 */
#include "exchange/ui/SkickaVallkorDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Paths.h"

CSkickaVallkorDlg::CSkickaVallkorDlg(int templateId, QWidget* parent) : CBaseDialog(parent), templateId(templateId) {}

void CSkickaVallkorDlg::Build()
{
    using namespace ui;
    RadioGroup target(mode);
    SetTemplate(templateId, u"Skicka vallkor");
    // The other form has no company field and leaves companyField null, so code that uses it must
    // first ask IsStandalone.
    SetLayout(Column{
        Row{target.Option(ToFile, u"&Spara på fil", int(ToFile)), target.Option(ToEmail, u"&E-postmottagare", int(ToEmail)), Spring()},
        IsStandalone() ? Form{{u"&Välj företag", DialogCombo(Company).Into(companyField).Width(50)}} : Item{},
        Labelled(u"Va&llkor", Stretch(List(Closings, {{"Vallkor", 100}}).Into(list).MinSize(40, 8))),
        Buttons{Spring(), Default(Send, IsStandalone() ? u"S&kicka" : u"Skicka", [this] { EndWithOK(); }), Cancel(), Help()}});
    connect(list, &CPList::SelectionChanged, this, [this] { UpdateSendButton(); });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CSkickaVallkorDlg::OnInitDialog()
{
    mode = int(ToFile);
    if (IsStandalone()) {
        companies.Read(dataFolder);
        // Must come before FillClosings, which takes the folder from chosenCompany.
        ShowCompany(companies.FindFolder(lastCompany));
        FillClosings();
        // The closing opened last is looked up without regard to case. If it is not in the list,
        // this loop selects nothing.
        for (int row = 0; row < list->GetCount(); ++row) {
            if (list->GetRowText(row).compare(lastClosing, Qt::CaseInsensitive) == 0)
                list->SetCurSel(row);
        }
    } else {
        FillClosings();
        if (list->GetCount() > 0)
            list->SetCurSel(0);
    }
    UpdateSendButton();
}

void CSkickaVallkorDlg::ShowCompany(int index)
{
    chosenCompany = index;
    // -1 stands for no company and leaves the field empty.
    companyField->SetKeyNumber(index);
    companyField->setText(index < 0 ? QString() : companies.Text(index));
}

void CSkickaVallkorDlg::FillClosings()
{
    // Without a company, the closings that lie directly in the data folder.
    FillClosingList(*list, chosenCompany < 0 ? dataFolder : AppendPathWithSlash(dataFolder, companies.FolderName(chosenCompany)));
}

void CSkickaVallkorDlg::UpdateSendButton()
{
    EnableItem(Send, list->GetCurSel() != NoRow);
}

QString CSkickaVallkorDlg::GetSelectedCompanyFolder() const
{
    return companies.FolderName(chosenCompany);
}

QString CSkickaVallkorDlg::GetSelectedCompanyName() const
{
    return companies.Name(chosenCompany);
}

void CSkickaVallkorDlg::FillComboList(int id, CPComboDialogList& rows, const QString& filter, ComboFill fill)
{
    if (id == Company)
        companies.FillComboList(rows, filter, fill);
}

ColumnSpecs CSkickaVallkorDlg::GetComboColumns(int id) const
{
    return id == Company ? CompanyChoice::Columns() : ColumnSpecs();
}

QString CSkickaVallkorDlg::GetComboDisplayText(int, QString rowText) const
{
    return CompanyChoice::DisplayText(rowText);
}

void CSkickaVallkorDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    if (id == Company && IsStandalone()) {
        // A key that belongs to no company gives -1, and the list then shows the closings directly
        // in the data folder.
        const int index = companies.IndexOfKey(companyField->GetKey());
        if (index >= 0)
            companyField->setText(companies.Text(index));
        // Committing the same company again does not refill the list, so the selected closing is
        // kept.
        if (index != chosenCompany) {
            chosenCompany = index;
            FillClosings();
        }
    }
    UpdateSendButton();
}

void CSkickaVallkorDlg::EndWithOK()
{
    // A double click also leads here, so the row is checked again and not only through the
    // button's state.
    if (list->GetCurSel() == NoRow)
        return;
    closingName = list->GetCurSelText();
    // In the other form the company fields are left untouched.
    if (IsStandalone()) {
        companyFolderName = GetSelectedCompanyFolder();
        companyName = GetSelectedCompanyName();
    }
    CBaseDialog::EndWithOK();
}
