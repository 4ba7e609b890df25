/*
 * Lets the user tick standard documents in a list and adds the ticked ones to the annual report.
 * OnInitDialog settles the report type, opens the report and builds the tree; FillRows then makes
 * one list item per tree row, so a row number means the same in both. The tree decides what a tick
 * leads to, and ShowTicks copies its state back to the boxes.
 */
#include "report/ui/ArSDlg.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/Platform/Progress.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>

CArSDlg::CArSDlg(QWidget* parent) : CVallkorBaseDialog(parent, LockScope::AnnualReport) {}

CArSDlg::~CArSDlg() = default;

void CArSDlg::Init(bool first)
{
    firstCreation = first;
}

void CArSDlg::Build()
{
    using namespace ui;
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetTemplate(808, u"Skapa standarddokument");
    SetLayout(Column{
        Row{Label(u"S&ök:"), Stretch(Edit(Search, searchText).Width(30)), Button(SearchNext, u"Sök &nästa", [this] { FindNext(true); })},
        Stretch(Widget(Documents, list).MinSize(60, 20)), Label(u"").Id(Hint).Hidden(),
        Buttons{Spring(), Default(CreateDocuments, u"&Skapa", [this] { OnCreate(); }), Cancel(), Help()}});
    // itemChanged also fires when ShowTicks sets a box, so showingTicks lets only the user's own
    // ticks reach the tree.
    QObject::connect(list, &QListWidget::itemChanged, list, [this](QListWidgetItem* item) {
        if (!showingTicks)
            OnCheckChanged(List().row(item), item->checkState() == Qt::Checked);
    });
    // Setting the state fires itemChanged, so a double-click takes the same path as a click on the
    // box.
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [](QListWidgetItem* item) { item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); });
}

QListWidget& CArSDlg::List() const
{
    return *GetItem<QListWidget>(Documents);
}

void CArSDlg::OnInitDialog()
{
    CReportCtrl& report = closingData.GetReport();
    const ClosingSettings& closing = books.closing;
    const bool digitalK2 = closing.digitalClosing && closing.framework == RuleSet::K2;
    // Taken before the type dialog or TakeUsualReportType can alter the closing; outside a first
    // creation it stays empty and nothing is put back.
    if (firstCreation)
        typeBefore = ReportType::Of(books.closing);
    if (firstCreation && !digitalK2) {
        if (!closingData.RunAnnualReportTypeDialog()) {
            EndDialog(IdCancel);
            return;
        }
        books.closing.SetModified();
    }
    if (!report.GetTemplateDoc() && !report.Open()) {
        if (typeBefore)
            typeBefore->PutBack(books.closing);
        EndDialog(IdCancel);
        return;
    }
    // A digital K2 report is a limited company's annual report, which no dialog asks for: its documents are proposed as the balances
    // call for them, as on paper.
    if (firstCreation && digitalK2)
        TakeUsualReportType(report);
    tree = std::make_unique<CArSTree>(report, firstCreation ? CArSTree::Ticks::Proposed : CArSTree::Ticks::Existing);
    FillRows();
    ShowItem(Hint, false);
    EnableItem(CreateDocuments, tree->CanChangeReport());
}

void CArSDlg::FillRows()
{
    QListWidget& list = List();
    // The rollback restores the former value, not false: the nested one in ShowTicks leaves the
    // flag true until FillRows ends.
    const QScopedValueRollback quiet(showingTicks, true);
    list.clear();
    for (const CArSItem& row : tree->GetRows()) {
        auto* item = new QListWidgetItem(row.GetRowText(), &list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    // Runs before the measuring, since an item has a box, and room for it in its size hint, only
    // once a check state is set.
    ShowTicks();
    // Some headings are long and indented deep: the list is as wide as they are with their boxes, as far as the screen allows.
    const int widest = list.sizeHintForColumn(0) + 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    list.setMinimumWidth(std::min(widest, list.screen()->availableGeometry().width() * 3 / 4));
}

void CArSDlg::ShowTicks()
{
    const QScopedValueRollback quiet(showingTicks, true);
    const QList<CArSItem>& rows = tree->GetRows();
    for (int row = 0; row < rows.size(); ++row)
        List().item(row)->setCheckState(rows[row].checked ? Qt::Checked : Qt::Unchecked);
}

void CArSDlg::OnCheckChanged(int row, bool checked)
{
    // No tree exists until OnInitDialog has built it, nor after OnCreate or OnCancel has dropped
    // it.
    if (!tree)
        return;
    List().setCurrentRow(row);
    tree->SetChecked(row, checked);
    // A refusal puts the box back; a change may have ticked other rows.
    ShowTicks();
}

bool CArSDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // The search text is no part of the report, so typing in it skips the base class's check.
    return id == Search || CVallkorBaseDialog::OnCtrlQueryChange(id, kind);
}

void CArSDlg::OnCtrlChanged(int id)
{
    CVallkorBaseDialog::OnCtrlChanged(id);
    if (id == Search)
        FindNext(false);
}

void CArSDlg::FindNext(bool fromNext)
{
    QListWidget& list = List();
    const QString text = searchText.GetText();
    const int count = list.count();
    // Typing searches from the selected row itself, so a longer text keeps that row while it still
    // matches; after an empty text it starts at row 0.
    int start = lastSearchEmpty ? 0 : list.currentRow();
    if (start < 0)
        start = 0;
    else if (fromNext)
        ++start;
    if (start >= count)
        start = 0;
    lastSearchEmpty = text.isEmpty();
    if (text.isEmpty())
        return;
    const auto holds = [&](int row) { return list.item(row)->text().contains(text, Qt::CaseInsensitive); };
    const int selected = list.currentRow();
    // With 10 rows, row 4 selected and an earlier search done, "Sök nästa" tries rows 5 to 9 here,
    // then 0 to 3 below; from row 9, start has wrapped to 0 and this loop covers them all.
    for (int row = start; row < count; ++row)
        if (holds(row))
            return list.setCurrentRow(row);
    for (int row = 0; row < selected; ++row)
        if (holds(row))
            return list.setCurrentRow(row);
}

void CArSDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter in "Sök" goes on to the next row that holds the text, as "Sök nästa" does; it does not create the ticked documents.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == GetItem<QWidget>(Search))
        FindNext(true);
    else
        CVallkorBaseDialog::keyPressEvent(event);
}

void CArSDlg::OnCreate()
{
    if (!tree)
        return;
    // Collected before creation, while exists still tells new rows from old ones. Each hit
    // overwrites the one before: ticks on new rows 2 and 5 leave the id of row 5.
    QString newest;
    for (const CArSItem& item : tree->GetRows())
        if (item.checked && !item.rubric->exists)
            newest = item.GetDocId();
    if (!tree->CreateMarkedDocuments())
        return;
    created = !newest.isEmpty();
    lastCreatedId = newest;
    List().clear();
    tree.reset();
    EndDialog(IdOk);
}

void CArSDlg::OnCancel()
{
    List().clear();
    tree.reset();
    if (typeBefore)
        typeBefore->PutBack(books.closing);
    CVallkorBaseDialog::OnCancel();
}

CArSDlg::ReportType CArSDlg::ReportType::Of(const CBaseBokfData& closing)
{
    // largerCompany can be empty, which an int cannot express, so emptiness is saved beside the
    // value.
    return {.chosen = closing.reportTypeChosen,
            .kind = closing.reportKind,
            .largerCompanyEmpty = closing.largerCompany.IsEmpty(),
            .largerCompany = closing.largerCompany.GetValue(),
            .amountUnit = closing.amountUnit,
            .dispositionUnit = closing.dispositionUnit,
            .overviewUnit = closing.overviewUnit,
            .modified = closing.IsModified()};
}

void CArSDlg::ReportType::PutBack(CBaseBokfData& closing) const
{
    closing.reportTypeChosen = chosen;
    closing.reportKind = kind;
    if (largerCompanyEmpty)
        closing.largerCompany.SetEmpty();
    else
        closing.largerCompany = largerCompany;
    closing.amountUnit = amountUnit;
    closing.dispositionUnit = dispositionUnit;
    closing.overviewUnit = overviewUnit;
    // Also undoes the SetModified() of OnInitDialog, so a cancelled first creation does not by
    // itself leave the closing marked as changed.
    closing.SetModified(modified);
}
