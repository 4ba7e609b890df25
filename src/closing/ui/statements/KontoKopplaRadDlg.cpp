#include "closing/ui/statements/KontoKopplaRadDlg.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/lists/PTreeList.h"
#include "Util/Platform/Prompt.h"
#include "report/statements/IntervalText.h"

namespace {

constexpr int linkTemplate = 254;
constexpr int placeTemplate = 187;

} // namespace

CKontoKopplaRadDlg::CKontoKopplaRadDlg(const StatementTree& tree, int baseAccount, QWidget* parent)
    : CBaseDialog2(parent), tree(tree), baseAccount(baseAccount)
{
}

void CKontoKopplaRadDlg::Build()
{
    using namespace ui;
    SetTemplate(linkTemplate, u"Koppla konto till rad");
    SetLayout(Column{Label(u"Välj rad att koppla kontot till:"),
                     Stretch(List(Rows, {{"Rad", 100}}).Into(rows).MinSize(60, 16).OnSelect([this] { UpdateOk(); }).OnDoubleClick([this] {
                         EndWithOK();
                     })),
                     Buttons{Spring(), Ok(), Cancel()}});
}

void CKontoKopplaRadDlg::OnInitDialog()
{
    CBaseDialog2::OnInitDialog();
    if (baseAccount < 0) {
        EndDialog(IdCancel);
        return;
    }
    rows->ResetContent();
    bool chosen = false;
    for (const StatementRow& row : tree.Nodes()) {
        if (!row.IsHeading() && !(row.IsSumRow() && !row.text.isEmpty()))
            continue;
        const QString indent(2 * std::max(0, row.level), u' ');
        const int index = rows->AddItemWithNumber(indent + FlattenLineBreaks(row.text), row.id);
        if (!chosen && IsAccountInIntervalText(row.intervals, baseAccount)) {
            rows->SetCurSel(index);
            chosen = true;
        }
    }
    UpdateOk();
}

const StatementRow* CKontoKopplaRadDlg::SelectedRow() const
{
    const int index = rows->GetCurSel();
    return index == NoRow ? nullptr : tree.FindRowById(rows->GetItemNumber(index));
}

void CKontoKopplaRadDlg::ChooseRow(int rowId)
{
    rows->SelectByItemNumber(rowId);
    UpdateOk();
}

void CKontoKopplaRadDlg::UpdateOk()
{
    const StatementRow* row = SelectedRow();
    EnableItem(IdEndWithOk, row && row->kind != NodeKind::Root);
}

void CKontoKopplaRadDlg::EndWithOK()
{
    const StatementRow* row = SelectedRow();
    if (!row || row->kind == NodeKind::Root)
        return;
    chosenRowId = row->id;
    EndDialog(IdOk);
}

CPlaceraBasKontoDlg::CPlaceraBasKontoDlg(StatementTree& tree, const QString& baseAccount, QWidget* parent)
    : CPDialog2(parent), tree(tree), baseAccount(baseAccount)
{
}

void CPlaceraBasKontoDlg::Build()
{
    using namespace ui;
    const bool balance = tree.IsBalanceSheet();
    SetTemplate(placeTemplate, balance ? u"Bestäm var baskontot ska ligga i Balansräkningen" : u"Bestäm var baskontot ska ligga i Resultaträkningen");
    SetLayout(Column{Form{{u"&Baskonto:", Edit(BaseAccount).Enabled(false).Width(10)},
                          {balance ? u"&Rad i Br:" : u"&Rad i Rr:", DropDown(Heading).Into(headings).MinSize(50)}},
                     Buttons{Spring(), Ok(), Cancel()}});
}

void CPlaceraBasKontoDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    SetItemText(BaseAccount, baseAccount);
    headings->ResetContent();
    headings->AddItemWithCode({}, 0);
    for (const StatementRow& row : tree.Nodes())
        if (row.IsHeading())
            headings->AddItemWithCode(FlattenLineBreaks(row.text), row.id);
    headings->setCurrentIndex(0);
}

void CPlaceraBasKontoDlg::EndWithOK()
{
    StatementRow* row = headings->GetSelectedCode() ? tree.FindRowById(headings->GetSelectedCode()) : nullptr;
    if (!row) {
        PMessageBoxWarning(QString("Ange var baskonto '%1' ska ligga i %2").arg(baseAccount, tree.IsBalanceSheet() ? "Balansräkningen" : "Resultaträkningen"));
        return;
    }
    const QString digits = QString::number(LeadingNumber(baseAccount));
    row->intervals = row->intervals.isEmpty() ? digits : row->intervals + ", " + digits;
    EndDialog(IdOk);
}
