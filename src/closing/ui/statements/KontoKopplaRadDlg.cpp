/*
 * Two dialogs that choose a place for a base account in a statement tree. The first lists headings
 * and named sums with check boxes and on OK only reports the row in chosenRowId, leaving the tree
 * as it was. The second offers the headings in a drop-down and on OK adds the account to the
 * chosen row's intervals itself. In the first, a check or a move of the current row goes through
 * CheckOnly, which clears the other rows, and UpdateOk then enables OK only with exactly one row
 * checked.
 */
#include "closing/ui/statements/KontoKopplaRadDlg.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/lists/PTreeList.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "report/statements/IntervalText.h"

#include <QListWidget>

namespace {

constexpr int linkTemplate = 254;
constexpr int placeTemplate = 187;

// The first of two ';'-separated texts for the balance sheet, the second for the income statement.
QString Alternative(QStringView texts, bool balanceSheet)
{
    // "&Rad i Br; &Rad i Rr;" gives "&Rad i Rr" for the income statement: the blank after the
    // separator is trimmed and the empty third part ignored. An absent part gives an empty text.
    return texts.split(u';').value(balanceSheet ? 0 : 1).trimmed().toString();
}

} // namespace

CKontoKopplaRadDlg::CKontoKopplaRadDlg(const StatementTree& tree, int baseAccount, QWidget* parent)
    : CBaseDialog2(parent), tree(tree), baseAccount(baseAccount)
{}

void CKontoKopplaRadDlg::Build()
{
    using namespace ui;
    SetTemplate(linkTemplate, u"Koppla konto till rad");
    SetLayout(Column{Label(u"Välj rad att koppla kontot till:"), Stretch(Widget(Rows, new QListWidget).Into(rowList).MinSize(60, 16)),
                     Buttons{Spring(), Ok(), Cancel()}});
    // Unchecking the only checked row by hand skips CheckOnly and reaches UpdateOk alone, which
    // then disables OK.
    connect(rowList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Checked)
            CheckOnly(item);
        UpdateOk();
    });
    connect(rowList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null when the list loses its current row, and a disabled row must not take
        // the check from another.
        if (item && (item->flags() & Qt::ItemIsEnabled))
            CheckOnly(item);
    });
    connect(rowList, &QListWidget::itemDoubleClicked, this, [this] { EndWithOK(); });
}

void CKontoKopplaRadDlg::OnInitDialog()
{
    CBaseDialog2::OnInitDialog();
    // A negative number means that there is no account to place, so the dialog cancels before it
    // fills the list.
    if (baseAccount < 0) {
        EndDialog(IdCancel);
        return;
    }
    // Setting data, flags and check states would each send itemChanged and run the handlers on a
    // half-filled list. UpdateOk is therefore called once at the end.
    const QSignalBlocker quiet(rowList);
    rowList->clear();
    QListWidgetItem* holder = nullptr;
    for (const StatementRow& row : tree.Nodes()) {
        if (!row.IsHeading() && !(row.IsSumRow() && !row.text.isEmpty()))
            continue;
        // Level 2 is indented by four spaces; a negative level counts as 0.
        auto* item = new QListWidgetItem(QString(2 * qsizetype{std::max(0, row.level)}, u' ') + FlattenLineBreaks(row.text), rowList);
        item->setData(Qt::UserRole, row.id);
        // The sums stand for orientation: only a heading takes accounts, and an account linked to a sum would fall under no row.
        const bool takesAccounts = row.kind == NodeKind::Folder;
        // A listed row of any kind but Folder gets no flags, so the user can neither select nor
        // check it.
        item->setFlags(takesAccounts ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
        item->setCheckState(Qt::Unchecked);
        // The first listed row whose intervals hold the account is taken, also when a later one
        // holds it too.
        if (!holder && IsAccountInIntervalText(row.intervals, baseAccount))
            holder = item;
    }
    if (holder) {
        holder->setCheckState(Qt::Checked);
        rowList->setCurrentItem(holder);
        rowList->scrollToItem(holder);
    }
    UpdateOk();
}

void CKontoKopplaRadDlg::CheckOnly(QListWidgetItem* chosen)
{
    // Without the blocker each setCheckState would send itemChanged, whose handler calls this
    // method again.
    const QSignalBlocker quiet(rowList);
    for (int index = 0; index < rowList->count(); ++index) {
        QListWidgetItem* item = rowList->item(index);
        // A chosen row that is not checkable clears every check, so ChooseRow with the id of a sum
        // leaves OK disabled.
        item->setCheckState(item == chosen && (item->flags() & Qt::ItemIsUserCheckable) ? Qt::Checked : Qt::Unchecked);
    }
    UpdateOk();
}

QListWidgetItem* CKontoKopplaRadDlg::CheckedItem() const
{
    for (int index = 0; index < rowList->count(); ++index)
        if (rowList->item(index)->checkState() == Qt::Checked)
            return rowList->item(index);
    return nullptr;
}

void CKontoKopplaRadDlg::ChooseRow(int rowId)
{
    for (int index = 0; index < rowList->count(); ++index)
        if (QListWidgetItem* item = rowList->item(index); item->data(Qt::UserRole).toInt() == rowId) {
            rowList->setCurrentItem(item);
            // setCurrentItem sends no signal when the row is already current, so the check is set
            // here in any case.
            CheckOnly(item);
        }
}

void CKontoKopplaRadDlg::UpdateOk()
{
    int checked = 0;
    for (int index = 0; index < rowList->count(); ++index)
        checked += rowList->item(index)->checkState() == Qt::Checked;
    EnableItem(IdEndWithOk, checked == 1);
}

void CKontoKopplaRadDlg::EndWithOK()
{
    const QListWidgetItem* item = CheckedItem();
    // A double-click comes here without passing the OK button, so there may be no checked row; the
    // dialog then stays open.
    if (!item)
        return;
    chosenRowId = item->data(Qt::UserRole).toInt();
    EndDialog(IdOk);
}

CPlaceraBasKontoDlg::CPlaceraBasKontoDlg(StatementTree& tree, const QString& baseAccount, QWidget* parent)
    : CPDialog2(parent), tree(tree), baseAccount(baseAccount)
{}

void CPlaceraBasKontoDlg::Build()
{
    using namespace ui;
    const bool balance = tree.IsBalanceSheet();
    SetTemplate(
        placeTemplate,
        Alternative(u"Bestäm var baskontot ska ligga i Balansräkningen;Bestäm var baskontot ska ligga i Resultaträkningen", balance));
    SetLayout(Column{Form{{u"&Baskonto:", Edit(BaseAccount).Enabled(false).Width(10)},
                          {Alternative(u"&Rad i Br; &Rad i Rr;", balance), DropDown(Heading).Into(headings).MinSize(50)}},
                     Buttons{Spring(), Ok(), Cancel()}});
}

void CPlaceraBasKontoDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    SetItemText(BaseAccount, baseAccount);
    headings->ResetContent();
    // Code 0 is the empty first choice, which EndWithOK reads as no heading chosen.
    headings->AddItemWithCode({}, 0);
    for (const StatementRow& row : tree.Nodes())
        if (row.IsHeading())
            headings->AddItemWithCode(FlattenLineBreaks(row.text), row.id);
    headings->setCurrentIndex(0);
}

void CPlaceraBasKontoDlg::EndWithOK()
{
    // The row found belongs to the caller's tree, so the interval added below changes that tree
    // directly.
    StatementRow* row = headings->GetSelectedCode() ? tree.FindRowById(headings->GetSelectedCode()) : nullptr;
    if (!row) {
        PMessageBoxWarning(Format(tree.IsBalanceSheet() ? u"Ange var baskonto '%s' ska ligga i Balansräkningen"
                                                        : u"Ange var baskonto '%s' ska ligga i Resultaträkningen",
                                  baseAccount));
        return;
    }
    // Only the number that the account text begins with is linked. For "1930 Bank" a row with
    // "1910-1920" becomes "1910-1920, 1930", and a row without intervals becomes "1930".
    const QString digits = QString::number(LeadingNumber(baseAccount));
    row->intervals = row->intervals.isEmpty() ? digits : row->intervals + ", " + digits;
    EndDialog(IdOk);
}
