/*
 * Lets the user tick the balance sheet and income statement rows that a note refers to, and stores
 * the choice in the document's note definition. Each list item carries its row id, which connects
 * the statement rows, the stored references and the remembered ticks. A change of selection
 * rebuilds the list, so the tick states are kept by id in ticks and put back afterwards. The
 * document itself is changed only in EndWithOK, which calls StoreLinks to apply the differences.
 */
#include "report/editor/KopplaNot2BrRr.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"

#include <QListWidget>

#include <algorithm>

namespace {

// The item's data under this role is the row id, the key for ticks and for the references in
// noteDef.
constexpr int rowIdRole = Qt::UserRole;

QString FlattenLineBreaks(QString text)
{
    // "\r\n" becomes a single blank, while a "\n" on its own disappears without one.
    return text.replace(u'\r', u' ').remove(u'\n');
}

void AddRow(QListWidget& list, const QString& text, int id, bool enabled)
{
    auto* item = new QListWidgetItem(FlattenLineBreaks(text), &list);
    item->setData(rowIdRole, id);
    item->setFlags(enabled ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    // Qt draws no check box for an item without a check state, so it is set for disabled items
    // too.
    item->setCheckState(Qt::Unchecked);
}

} // namespace

void AddStatementRows(QListWidget& list, const CBrRrTreeNodePtrList& tree, bool showAll, bool keepHeadingsEnabled)
{
    for (int index = 0; index < tree.GetCount(); ++index) {
        // Nodes that are not statement rows are passed over.
        auto* row = dynamic_cast<StatementRow*>(tree.GetAt(index));
        if (!row)
            continue;
        // Nothing after the end row is listed.
        if (row->IsEnd())
            break;
        // A sum row counts only if it has a text, since an empty line in the list could not be
        // told from another.
        const bool candidate = row->IsHeading() || row->IsAccountRow() || (row->IsSumRow() && !row->text.isEmpty());
        // Only the statement's top heading may be kept from a tick: the headings below it are the posts that notes explain.
        if (candidate && row->IsInUse(&tree, showAll ? UseScope::All : UseScope::Selection))
            AddRow(list, row->text, row->GetId(), keepHeadingsEnabled || row->kind != NodeKind::Root);
    }
}

CKopplaNot2BrRr::CKopplaNot2BrRr(CReportRub& edited, Statements& closingStatements, bool isNewNote, bool linkable, QWidget* parent)
    : CVallkorBaseDialog(parent, LockScope::AnnualReport), document(edited), statements(closingStatements), newNote(isNewNote),
      mayLink(linkable)
{}

void CKopplaNot2BrRr::Build()
{
    using namespace ui;
    SetTemplate(297, u"Koppla notreferens");
    SetLayout(Column{
        Paragraph(u"Koppla noten till aktuell rad i balans-/resultaträkning i listan"),
        Stretch(Group(u"", Column{Check(NumberedNote, u"&Numrerad not", numbered),
                                  Stretch(Widget(Rows, new QListWidget).Into(rowList).MinSize(50, 16))})),
        Row{Label(u"Urval:"), Radios(selection, {{AllRows, u"A&lla", 1}, {UsedRows, u"&Endast använda", 0}}, Qt::Horizontal), Spring()},
        Buttons{Spring(), Ok(u"&OK", IdOk), Cancel(), Help()}});
}

QListWidget& CKopplaNot2BrRr::RowList() const
{
    // The pointer is filled in through the layout in Build, so this must not be called before
    // that.
    return *rowList;
}

void CKopplaNot2BrRr::OnInitDialog()
{
    if (!mayLink) {
        EnableItem(Rows, false);
        return;
    }
    FillRowList();
    // Set before the call to OnCtrlCommitted below, which reads it to decide whether the list is
    // enabled.
    numbered = document.isNote ? 1 : 0;
    if (document.isNote)
        TickLinkedRows();
    // A new note starts out as numbered and shows the references its definition already holds,
    // even if the document is not yet marked as a note.
    if (newNote) {
        numbered = 1;
        TickLinkedRows();
    }
    OnCtrlCommitted(NumberedNote);
}

void CKopplaNot2BrRr::FillRowList()
{
    QListWidget& list = RowList();
    // Clearing deletes the items along with their tick states, so RememberTicks has to run before
    // a refill.
    list.clear();
    const bool showAll = selection.GetValue() == 1;
    // The balance sheet's top heading can be ticked, but that of the income statement in the other
    // call cannot.
    AddStatementRows(list, statements.balanceSheet, showAll, true);
    if (statements.books.closing.incomeStatementType != IncomeStatementType::ByFunction) {
        AddStatementRows(list, statements.incomeStatement, showAll, false);
        return;
    }
    // This heading has no statement row behind it, so it gets id 0 and is disabled.
    AddRow(list, QStringLiteral("FUNKTIONSINDELAD RESULTATRAPPORT"), 0, false);
    const CRRFunkData functionRows(statements);
    for (int index = 0; index < functionRows.GetRowCount(); ++index)
        if (const int id = functionRows.GetRowId(index); id > 0)
            AddRow(list, functionRows.GetCellText(index, FunctionColumn::Text), id, true);
}

void CKopplaNot2BrRr::TickLinkedRows()
{
    QListWidget& list = RowList();
    int firstTicked = -1;
    for (int index = 0; index < list.count(); ++index) {
        QListWidgetItem* item = list.item(index);
        // A heading that cannot be ticked shows its link too, so that OK keeps it.
        const bool linked = document.noteDef.HasReference(item->data(rowIdRole).toInt());
        item->setCheckState(linked ? Qt::Checked : Qt::Unchecked);
        if (linked && firstTicked < 0)
            firstTicked = index;
    }
    // Leaves one row visible above the first ticked one: index 5 scrolls to 4. With nothing
    // ticked, -1 - 1 is raised to 0, the top. An empty list has no item to scroll to.
    if (list.count() > 0)
        list.scrollToItem(list.item(std::max(firstTicked - 1, 0)), QAbstractItemView::PositionAtTop);
}

void CKopplaNot2BrRr::RememberTicks()
{
    QListWidget& list = RowList();
    // Overwrites the states of the listed ids and leaves those of rows that the present selection
    // hides.
    for (int index = 0; index < list.count(); ++index)
        ticks.insert(list.item(index)->data(rowIdRole).toInt(), list.item(index)->checkState() == Qt::Checked);
}

void CKopplaNot2BrRr::StoreLinks()
{
    RememberTicks();
    // The listed rows in their order, then those that the selection hides.
    QList<int> order;
    QListWidget& list = RowList();
    for (int index = 0; index < list.count(); ++index)
        order << list.item(index)->data(rowIdRole).toInt();
    QList<int> hidden = ticks.keys();
    // Sorted by id, so that hidden rows are handled in the same order each time.
    std::ranges::sort(hidden);
    for (const int id : hidden)
        if (!order.contains(id))
            order << id;
    for (const int id : order) {
        // Only differences reach the note definition. A reference to a row that was never listed
        // has no entry in ticks, so it is neither visited nor removed.
        const bool ticked = ticks.value(id);
        if (ticked && !document.noteDef.HasReference(id))
            changed |= document.noteDef.AddReference(id);
        else if (!ticked && document.noteDef.HasReference(id))
            changed |= document.noteDef.RemoveReference(id);
    }
}

bool CKopplaNot2BrRr::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // These two only choose which rows are shown, so they may be changed even when the document is
    // locked.
    if (id == AllRows || id == UsedRows)
        return true;
    // With digital submission, a change of this box is refused while its value reads 0, unless the
    // document's name begins with "Not ".
    if (id == NumberedNote && numbered.GetValue() == 0 && books.closing.digitalSubmission &&
        !document.name.startsWith(u"Not ", Qt::CaseInsensitive))
        return false;
    (void)kind;
    return !IsLocked();
}

void CKopplaNot2BrRr::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    if (id == NumberedNote || id == 0)
        EnableItem(Rows, mayLink && numbered.GetValue() == 1);
    if (id == AllRows || id == UsedRows) {
        // The order matters: the ticks are saved, the list is rebuilt, the stored links are shown,
        // and the saved ticks then override them. A linked row that the user has unticked would
        // otherwise come back ticked.
        RememberTicks();
        FillRowList();
        if (document.isNote)
            TickLinkedRows();
        QListWidget& list = RowList();
        for (int index = 0; index < list.count(); ++index)
            if (const auto tick = ticks.constFind(list.item(index)->data(rowIdRole).toInt()); tick != ticks.cend())
                list.item(index)->setCheckState(*tick ? Qt::Checked : Qt::Unchecked);
    }
}

void CKopplaNot2BrRr::EndWithOK()
{
    CommitFocusedCtrl();
    const bool isNote = numbered.GetValue() == 1;
    if (isNote) {
        RememberTicks();
        // Ticks on rows hidden by the selection count too, so the question comes only when no
        // remembered row is ticked.
        const bool anyTicked = std::ranges::any_of(ticks, [](bool ticked) { return ticked; });
        // "Avbryt" goes back to the dialog, which may still be left without OK: the document stays as it was until then.
        if (!anyTicked && PMessageBox(u"\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?", u"OK;Avbryt",
                                      BoxIcon::Question, 2, 2) != 1)
            return;
    }
    document.isNote = isNote;
    changed = true;
    // With the box off, the references stay in the note definition and only the note mark is
    // cleared.
    if (isNote)
        StoreLinks();
    CVallkorBaseDialog::EndWithOK();
}
