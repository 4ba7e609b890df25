#include "closing/ui/start/DeleteDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Paths.h"
#include "closing/model/Books.h"

namespace {

enum Control { Caption = 2651, Rows = 9714, Delete = IdEndWithOk };

} // namespace

CDeleteDlg::CDeleteDlg(Books& books, QWidget* parent) : CBaseDialog(parent), books(books) {}

void CDeleteDlg::Build()
{
    using namespace ui;
    const bool companies = kind == FolderKind::Company;
    // The label's access key leads to the list, so the company's own name doubles its '&' to show it ("Lind & Berg AB").
    const QString caption =
        companies ? QString("&Företag:")
                  : Format(u"&Vallkor tillhörande %s", EscapeMnemonics(companyName.isEmpty() ? ReadCompanyName(folder) : companyName));
    // Only the companies' list has a header, and is wide enough for a company's whole name beside its number.
    const ColumnSpecs columns = companies ? ColumnSpecs{{"Företagsnamn", 70}, {"Org nr", 30}} : ColumnSpecs{};
    const int listWidth = companies ? 72 : 50;
    SetTemplate(templateId, u"Kelvo Vallkor - Ta bort");
    SetLayout(Column{Label(caption).Id(Caption), Stretch(List(Rows, columns).Into(list).MinSize(listWidth, 12)),
                     Buttons{Spring(), Default(Delete, u"&Ta bort"), Cancel(u"&Stäng"), Help()}});
    connect(list, &CPList::SelectionChanged, this, [this] { UpdateDeleteButton(); });
}

void CDeleteDlg::OnInitDialog()
{
    if (auto* label = GetItem<QLabel>(Caption))
        label->setBuddy(list);
    FillList();
}

void CDeleteDlg::FillList()
{
    list->ResetContent();
    // A row keeps the whole folder name, so that "2020.bak" is not taken for "2020".
    if (kind == FolderKind::Closing) {
        for (const QString& path : ListClosingFolders(folder)) {
            const QString name = GetFolderName(path);
            list->AddItemWithString(name, name);
        }
    } else {
        for (const QString& path : ListCompanyFolders(folder)) {
            const QString name = GetFolderName(path);
            list->AddItemWithString(ReadCompanyName(path) + u'\t' + name, name);
        }
    }
    UpdateDeleteButton();
}

void CDeleteDlg::UpdateDeleteButton()
{
    EnableItem(Delete, list->GetCurSel() != NoRow);
}

void CDeleteDlg::EndWithOK()
{
    const CKHAppData& startData = books.startData;
    // The open closing is asked to be unlocked only where it could be changed: one that is only shown, as one opened from a folder
    // that cannot be written, keeps no one from deleting another closing or a company, and the deletion closes it first.
    if ((!startData.IsStandalone() && !startData.LasSkriv) || list->GetCurSel() == NoRow ||
        (!books.closing.IsReadOnly() && !books.closing.UnlockForEdit()))
        return;
    deleteFolder(AppendPathWithSlash(folder, list->GetCurSelItemString()), kind);
    FillList();
}
