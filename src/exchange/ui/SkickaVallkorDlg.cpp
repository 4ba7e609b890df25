#include "exchange/ui/SkickaVallkorDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Paths.h"

CSkickaVallkorDlg::CSkickaVallkorDlg(int templateId, QWidget* parent) : CBaseDialog(parent), templateId(templateId) {}

void CSkickaVallkorDlg::Build()
{
    using namespace ui;
    RadioGroup target(mode);
    SetTemplate(templateId, u"Skicka vallkor");
    SetLayout(Column{Row{target.Option(ToFile, u"&Spara på fil", int(ToFile)), target.Option(ToEmail, u"&E-postmottagare", int(ToEmail)),
                         Spring()},
                     IsStandalone() ? Form{{u"&Välj företag", DialogCombo(Company).Into(companyField).Width(50)}} : Item{},
                     Labelled(u"&Vallkor", Stretch(List(Closings, {{"Vallkor", 100}}).Into(list).MinSize(40, 8))),
                     Buttons{Spring(), Default(Send, IsStandalone() ? u"S&kicka" : u"Skicka", [this] { EndWithOK(); }), Cancel(), Help()}});
    connect(list, &CPList::SelectionChanged, this, [this] { UpdateSendButton(); });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CSkickaVallkorDlg::OnInitDialog()
{
    mode = int(ToFile);
    if (IsStandalone()) {
        companies = ListCompaniesInDataFolder(dataFolder);
        int index = -1;
        for (int i = 0; i < companies.size(); ++i) {
            if (companies[i].folderName == lastCompany)
                index = i;
        }
        ShowCompany(index);
        FillClosings();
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
    companyField->SetKeyNumber(index);
    companyField->setText(index < 0 ? QString() : QString("%1 (%2)").arg(companies[index].name, companies[index].folderName));
}

void CSkickaVallkorDlg::FillClosings()
{
    // Without a company, the closings that lie directly in the data folder.
    list->ResetContent();
    const QString folder = chosenCompany < 0 ? dataFolder : AppendPathWithSlash(dataFolder, companies[chosenCompany].folderName);
    for (const QString& name : ListClosingNames(folder))
        list->AddString(name);
}

void CSkickaVallkorDlg::UpdateSendButton()
{
    EnableItem(Send, list->GetCurSel() != NoRow);
}

QString CSkickaVallkorDlg::GetSelectedCompanyFolder() const
{
    return chosenCompany < 0 ? QString() : companies[chosenCompany].folderName;
}

QString CSkickaVallkorDlg::GetSelectedCompanyName() const
{
    return chosenCompany < 0 ? QString() : companies[chosenCompany].name;
}

void CSkickaVallkorDlg::FillComboList(int id, CPComboDialogList& rows, const QString& filter, ComboFill fill)
{
    if (id != Company)
        return;
    QStringList lines;
    QStringList keys;
    for (int index = 0; index < companies.size(); ++index) {
        lines.append(companies[index].name + u'\t' + companies[index].folderName);
        keys.append(QString::number(index));
    }
    rows.FillListFromLines(filter, lines.join(u'\n'), keys.join(u'\n'), fill);
}

ColumnSpecs CSkickaVallkorDlg::GetComboColumns(int id) const
{
    if (id != Company)
        return {};
    return {{"Namn", 67}, {"Orgnr", 33}};
}

QString CSkickaVallkorDlg::GetComboDisplayText(int, QString rowText) const
{
    return QString("%1 (%2)").arg(rowText.section(u'\t', 0, 0), rowText.section(u'\t', 1));
}

void CSkickaVallkorDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    if (id == Company && IsStandalone()) {
        bool isNumber = false;
        int index = companyField->GetKey().toInt(&isNumber);
        if (!isNumber || index < 0 || index >= companies.size())
            index = -1;
        if (index >= 0)
            companyField->setText(QString("%1 (%2)").arg(companies[index].name, companies[index].folderName));
        if (index != chosenCompany) {
            chosenCompany = index;
            FillClosings();
        }
    }
    UpdateSendButton();
}

void CSkickaVallkorDlg::EndWithOK()
{
    if (list->GetCurSel() == NoRow)
        return;
    closingName = list->GetCurSelText();
    if (IsStandalone()) {
        companyFolderName = GetSelectedCompanyFolder();
        companyName = GetSelectedCompanyName();
    }
    CBaseDialog::EndWithOK();
}
