/*
 * Shows the rows of a ChangedBalances in a list and lets the user have them written in one of two
 * ways. Run builds the rows, lends them to the dialog through model and reads the outcome from
 * applied once the dialog has closed. The list holds plain text, and OnDrawListCell goes back to
 * the model for each cell to see whether it is to be red. Both buttons end in Apply, which differs
 * only in the flag it passes on.
 */
#include "closing/ui/session/ChangedAccountsDlg.h"

#include <QPainter>

namespace {
enum Control { Rows = 1669, Check = 1000, Print = 1004 };
constexpr int changedAccountsTemplate = 78;
const QColor changedColor(255, 0, 0);
} // namespace

CUpdateChangedKontoDlg::CUpdateChangedKontoDlg(Books& books, QWidget* parent) : CBaseDialog(parent), books(books) {}

bool CUpdateChangedKontoDlg::Run(CImportSIEKonto& source, const QList<ChangedAccount>& changes, PreviousYearValues previousYear)
{
    ChangedBalances rows(books, source, changes, previousYear);
    // The rows live on this function's stack, so model is set only while the dialog runs and
    // cleared before they go.
    model = &rows;
    applied = false;
    const int result = DoModal();
    model = nullptr;
    return result != IdCancel && applied;
}

void CUpdateChangedKontoDlg::Build()
{
    using namespace ui;
    SetTemplate(changedAccountsTemplate, u"Saldo/kontoförändringar");
    RememberPosition();
    SetLayout(Column{Stretch(List(Rows, {{"Kontonr", 14},
                                         {"Benämning", 46},
                                         {"Tidigare\nsaldo bokf.", 20, ColumnAlign::Right},
                                         {"Nytt \nsaldo bokf.", 20, ColumnAlign::Right}})
                                 .Into(list)
                                 .MinSize(80, 14)),
                     Buttons{Button(Print, u"&Skriv ut").Hidden().Enabled(false), Spring(),
                             Default(Check, u"&Kontrollera", [this] { EndWithOK(); }),
                             Button(ApproveAll, u"&Godkänn alla", [this] { OnApproveAll(); }), Cancel(), Help()}});
}

void CUpdateChangedKontoDlg::OnInitDialog()
{
    QList<ListRow> rows;
    for (int row = 0; model && row < model->GetRowCount(); ++row) {
        const ChangedBalances::Row cells = model->GetRow(row);
        rows.append({QStringList(cells.cells.begin(), cells.cells.end()).join(u'\t'), QString::number(row)});
    }
    // The list only shows the changes, which the buttons take all together: a chosen row would hide its red marks in the highlight.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->SetRows(rows);
}

bool CUpdateChangedKontoDlg::OnDrawListCell(int id, QPainter& painter, const ListCell& cell)
{
    if (id != Rows || !model)
        return false;
    // The number stored with the list row leads back to the model's row.
    const ChangedBalances::Row row = model->GetRow(list->GetItemNumber(cell.row));
    if (cell.column < 0 || cell.column >= ChangedBalances::columnCount || !row.changed[cell.column])
        return false;
    painter.save();
    // True tells the list that the text is drawn already. Amounts are set right, as their column
    // headings are.
    painter.setPen(changedColor);
    const bool amount = cell.column >= ChangedBalances::PreviousBalance;
    painter.drawText(cell.rect, Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft), cell.text);
    painter.restore();
    return true;
}

void CUpdateChangedKontoDlg::EndWithOK()
{
    Apply(false);
}

void CUpdateChangedKontoDlg::OnApproveAll()
{
    Apply(true);
}

void CUpdateChangedKontoDlg::Apply(bool approveAll)
{
    if (!model)
        return;
    // Once the rows are written the dialog ends with OK, also after the user gave up and the chart was put back.
    applied = model->ApplyAll(approveAll) == ChangedBalances::Outcome::Applied;
    // The base class is named because this class's own EndWithOK would call Apply again.
    CBaseDialog::EndWithOK();
}
