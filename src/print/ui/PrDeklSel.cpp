/*
 * Fills a multi-selection list with one item for each entry of the caller's vector, so that an
 * item's index is also the index of its row, and the group buttons read the rows through it.
 * Buttons and clicks change only the list's selection; UpdateCounts follows with the counter and
 * the enabled buttons, and EndWithOK copies the selection into the rows. The vector must therefore
 * keep its length and order while the dialog is open.
 */
#include "print/ui/PrDeklSel.h"

#include <QListWidget>

CPrDeklSel::CPrDeklSel(std::vector<AppendixSelectionRow>& rows, QWidget* parent) : CBaseDialog(parent), rows(rows) {}

void CPrDeklSel::Build()
{
    using namespace ui;
    SetTemplate(131, u"Skriv ut utvalda bilagor");
    list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Wide enough for the longest names of the appendix tree, a level below the main appendices.
    SetLayout(Column{Row{Stretch(Labelled(u"B&ilagor", Stretch(Widget(Appendices, list).MinSize(64, 16)))),
                         Group(u"Markera", Column{Button(All, u"&Alla"), Button(Used, u"A&nvända"), Button(MainAppendices, u"H&uvudbil."),
                                                  Button(BalanceSheet, u"&BR bil."), Button(IncomeStatement, u"&RR bil."),
                                                  Button(Branch, u"&Gren"), Button(None, u"A&vm. alla"), Spring()})},
                     Row{Label(u"Antal:"), Label(u"0").Id(Count), Label(u"Markerade:"), Label(u"0").Id(Marked), Spring()},
                     Buttons{Spring(), Default(Ok, u"&OK"), Cancel(), Help()}});
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateCounts(); });
    // Branch depends on the caret row, which can move without a change of the selection.
    connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateCounts(); });
}

void CPrDeklSel::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    list->clear();
    for (const AppendixSelectionRow& row : rows) {
        // The indent is three spaces a level, so level 2 gives six; a negative level gives none.
        auto* item = new QListWidgetItem(row.number + u'\t' + QString(3 * qMax(0, row.level), u' ') + row.name, list);
        item->setSelected(row.chosen);
    }
    SetItemText(Count, QString::number(rows.size()));
    UpdateCounts();
}

void CPrDeklSel::UpdateCounts()
{
    const int marked = int(list->selectedItems().size());
    SetItemText(Marked, QString::number(marked));
    EnableItem(Ok, marked > 0);
    EnableItem(Branch, list->currentRow() >= 0);
}

// Replaces the whole selection: a row that the test turns down loses its mark even if the user set
// it.
void CPrDeklSel::SelectWhere(const std::function<bool(const AppendixSelectionRow&)>& wanted)
{
    for (int index = 0; index < list->count(); ++index)
        list->item(index)->setSelected(wanted(rows[index]));
    UpdateCounts();
}

bool CPrDeklSel::OnCommand(int id)
{
    using Statement = AppendixSelectionRow::Statement;
    switch (id) {
    case All: SelectWhere([](const auto&) { return true; }); return true;
    case None: SelectWhere([](const auto&) { return false; }); return true;
    // Only a main appendix can fail this test, and only when it has no content.
    case Used: SelectWhere([](const auto& row) { return !row.isMainAppendix || row.hasContent; }); return true;
    case MainAppendices: SelectWhere([](const auto& row) { return row.level == 1; }); return true;
    case BalanceSheet: SelectWhere([](const auto& row) { return row.statement == Statement::BalanceSheet; }); return true;
    case IncomeStatement: SelectWhere([](const auto& row) { return row.statement == Statement::IncomeStatement; }); return true;
    case Branch:
        // The caret row and the rows below it of a deeper level, beside what is already marked.
        if (const int first = list->currentRow(); first >= 0) {
            list->item(first)->setSelected(true);
            // The walk ends at the first row that is not deeper than the caret row: with levels 1,
            // 2, 3, 2, 1 and the caret on the first, the next three are marked and the last is
            // left as it was.
            for (int index = first + 1; index < list->count() && rows[index].level > rows[first].level; ++index)
                list->item(index)->setSelected(true);
        }
        UpdateCounts();
        return true;
    default: return CBaseDialog::OnCommand(id);
    }
}

void CPrDeklSel::EndWithOK()
{
    for (int index = 0; index < list->count(); ++index)
        rows[index].chosen = list->item(index)->isSelected();
    CBaseDialog::EndWithOK();
}
