// The walkthrough's stage of the appendix forms. See AppendixForms.h and docs/walkthrough.md.

#include "AppendixForms.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PDialog.h"
#include "app/base/CommandIds.h"
#include "app/base/PageIds.h"
#include "app/main/MainFrame.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/forms/standardlist/StandardListObject.h"
#include "blocks/ui/BilagaSkapa.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/Statements.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include <optional>

namespace {

// Where the dialog keeps each entry's place in the standard list.
constexpr int entryRole = Qt::UserRole;

using Range = CStandardListObject::Range;

bool Meets(const CStandardListObject& entry, int from, int to)
{
    return std::ranges::any_of(entry.ranges, [from, to](const Range& range) { return range.from <= to && from <= range.to; });
}

// Whether a statement row sums base accounts of the form's ranges: its intervals read "1510..1519,1930".
bool RowPointsTo(const StatementRow& row, const CStandardListObject& entry)
{
    for (const QString& part : row.intervals.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(QStringLiteral(".."));
        bool fromRead = false, toRead = false;
        const int from = ends.front().trimmed().toInt(&fromRead);
        const int to = ends.size() > 1 ? ends[1].trimmed().toInt(&toRead) : from;
        if (fromRead && (ends.size() == 1 || toRead) && Meets(entry, from, to))
            return true;
    }
    return false;
}

// The statement rows that a main appendix documents, each with the tree that holds it.
std::vector<std::pair<const CBrRrTreeNodePtrList*, const StatementRow*>> DocumentedRows(const CBokfData& data, const CBilageNodeInfo& node)
{
    std::vector<std::pair<const CBrRrTreeNodePtrList*, const StatementRow*>> rows;
    for (const int rowId : node.rowIds) {
        if (rowId == CBilageNodeInfo::noRow)
            break;
        for (const CBrRrTreeNodePtrList* statement : {&data.statements.balanceSheet, &data.statements.incomeStatement})
            if (const StatementRow* row = statement->FindRowById(rowId)) {
                rows.emplace_back(statement, row);
                break;
            }
    }
    return rows;
}

// Whether one of the closing's accounts under the main appendix's rows has a base account that the form names, as the dialog finds
// the forms that it offers under a main appendix.
bool RowHoldsAccountOf(const CBokfData& data, const CBrRrTreeNodePtrList& statement, const StatementRow& row,
                       const CStandardListObject& entry);

bool HoldsAccountOf(const CBokfData& data, const CBilageNodeInfo& node, const CStandardListObject& entry)
{
    return std::ranges::any_of(DocumentedRows(data, node),
                               [&](const auto& row) { return RowHoldsAccountOf(data, *row.first, *row.second, entry); });
}

// Whether one of the closing's accounts under the statement row has a base account that the form names.
bool RowHoldsAccountOf(const CBokfData& data, const CBrRrTreeNodePtrList& statement, const StatementRow& row,
                       const CStandardListObject& entry)
{
    for (const StatementRow* child = statement.GetNext(&row); child && !child->IsEnd() && child->level == row.level + 1;
         child = statement.GetNext(child)) {
        if (!child->IsAccountRow())
            continue;
        const int account = child->GetAccountNumber();
        const int base = data.books.accounts.GetBaseAccount(account, row.balanceCondition);
        if (entry.ContainsAccount(QString::number(base != 0 ? base : account)))
            return true;
    }
    return false;
}

bool PointsTo(const CBokfData& data, const CBilageNodeInfo& node, const CStandardListObject& entry)
{
    return std::ranges::any_of(DocumentedRows(data, node), [&entry](const auto& row) { return RowPointsTo(*row.second, entry); });
}

// The first main appendix of the closing that holds an account of the form, or else the first whose statement rows its ranges point
// to, which needs "Visa alla" to offer the form.
struct Place {
    CBilageNodeInfo* node = nullptr;
    bool showAll = false;
};

Place PlaceFor(CBokfData& data, const CStandardListObject& entry)
{
    CBilageNodeInfo* pointed = nullptr;
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (node.IsEnd())
            break;
        if (!node.IsMainAppendix())
            continue;
        if (HoldsAccountOf(data, node, entry))
            return {&node, false};
        if (!pointed && PointsTo(data, node, entry))
            pointed = &node;
    }
    return {pointed, true};
}

// The sub-appendix of the form, once the walk has created it.
CBilageNodeInfo* FindForm(CBokfData& data, const QString& code)
{
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (node.IsEnd())
            break;
        if (!node.IsMainAppendix() && node.GetBlock() && node.variantText == code)
            return &node;
    }
    return nullptr;
}

QString Title(const CStandardListObject& entry)
{
    return QString(entry.name).replace(u'\n', u' ').simplified();
}

} // namespace

std::map<int, YearEndStep> AppendixForms::Dialogs()
{
    return {{CBilagaSkapa::templateId, {"new-appendix", [this](CPDialog& dialog) {
                                            if (choice.incomeRow != 0)
                                                ChooseIncomeRow(dialog);
                                            else
                                                Choose(dialog);
                                        }}}};
}

// "Huvudbilaga Resultaträkning" and a tick for the row; the heading follows the row.
void AppendixForms::ChooseIncomeRow(CPDialog& dialog)
{
    auto* income = dialog.GetItem<QAbstractButton>(CBilagaSkapa::IncomeMain);
    auto* rows = dialog.GetItem<QListWidget>(CBilagaSkapa::IncomeRows);
    if (!income || !rows) {
        user.Stop("Fönstret Skapa ny bilaga saknar resultaträkningens rader");
        dialog.reject();
        return;
    }
    ClickLikeUser(income);
    QListWidgetItem* row = nullptr;
    for (int index = 0; index < rows->count() && !row; ++index)
        if (rows->item(index)->data(entryRole).toInt() == choice.incomeRow)
            row = rows->item(index);
    auto* ok = dialog.GetItem<QAbstractButton>(IdEndWithOk);
    if (!row || !ok) {
        user.Stop(QString("Skapa ny bilaga erbjuder inte resultaträkningens rad %1").arg(choice.incomeRow));
        dialog.reject();
        return;
    }
    rows->scrollToItem(row);
    row->setCheckState(Qt::Checked);
    user.Picture(dialog, "new-income-appendix-chosen");
    if (!ok->isEnabled()) {
        user.Stop("Skapa ny bilaga tar inte resultaträkningens rad");
        dialog.reject();
        return;
    }
    ClickLikeUser(ok);
}

bool AppendixForms::CreateIncomeMainAppendices()
{
    CBokfData& data = user.Window().Data();
    const CBrRrTreeNodePtrList& statement = data.statements.incomeStatement;
    std::vector<int> rows;
    for (const CStandardListObject& entry : ReadStandardAppendixList(data.books)) {
        if (entry.level > CStandardListObject::topLevel || FindBlockKindByCode(entry.code) == BlockKind::None ||
            FindForm(data, entry.code) || PlaceFor(data, entry).node)
            continue;
        int pointed = 0, holding = 0;
        for (const StatementRow& row : statement.Nodes()) {
            if (!row.IsHeading() || row.id == 0 || !RowPointsTo(row, entry))
                continue;
            if (!pointed)
                pointed = row.id;
            if (RowHoldsAccountOf(data, statement, row, entry)) {
                holding = row.id;
                break;
            }
        }
        if (const int row = holding ? holding : pointed; row && std::ranges::find(rows, row) == rows.end())
            rows.push_back(row);
    }
    for (const int row : rows) {
        choice = {};
        choice.incomeRow = row;
        const StatementRow* shown = statement.FindRowById(row);
        user.Note(QString("[Blanketter] huvudbilaga för resultaträkningens rad %1\n").arg(shown ? shown->text : QString::number(row)));
        if (!RunCommand(user, Cmd::New, "Ny bilaga"))
            return false;
    }
    choice = {};
    return user.Going();
}

// "Underbilaga", the main appendix that was selected in the list, "Visa alla" where the form names no account of the closing, and a
// tick for each form; the dialog ticks the forms that a nested one belongs under by itself.
void AppendixForms::Choose(CPDialog& dialog)
{
    auto* sub = dialog.GetItem<QAbstractButton>(CBilagaSkapa::SubAppendix);
    auto* entries = dialog.GetItem<QListWidget>(CBilagaSkapa::StandardEntries);
    auto* showAll = dialog.GetItem<QAbstractButton>(CBilagaSkapa::ShowAll);
    const CBilageTreeNodePtrList& tree = user.Window().Data().appendixTree;
    if (!sub || !entries || !showAll || choice.entries.isEmpty()) {
        user.Stop("Fönstret Skapa ny bilaga saknar listan av blanketter");
        dialog.reject();
        return;
    }
    if (!sub->isChecked())
        ClickLikeUser(sub);
    // The main appendix in "Koppla till", with the arrow keys; each move offers the forms of the appendix reached.
    auto* parents = dialog.GetItem<CPCombo>(CBilagaSkapa::Parent);
    const int wanted = parents ? parents->FindItemByData(QString::number(tree.IndexOf(choice.parent))) : -1;
    if (wanted < 0) {
        user.Stop("Skapa ny bilaga erbjuder inte huvudbilagan " + choice.parent->text.section(u'\t', 0, 0));
        dialog.reject();
        return;
    }
    parents->setFocus(Qt::OtherFocusReason);
    if (parents->currentIndex() != wanted) {
        QTest::keyClick(parents, Qt::Key_Home);
        for (int moved = -1; parents->currentIndex() < wanted && parents->currentIndex() != moved;) {
            moved = parents->currentIndex();
            QTest::keyClick(parents, Qt::Key_Down);
        }
    }
    // Leaving the field commits it, and the list of forms follows the main appendix before anything is ticked.
    entries->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (choice.showAll != showAll->isChecked())
        ClickLikeUser(showAll);
    int ticked = 0;
    for (int row = 0; row < entries->count(); ++row)
        if (QListWidgetItem* item = entries->item(row); choice.entries.contains(item->data(entryRole).toInt())) {
            item->setCheckState(Qt::Checked);
            ++ticked;
        }
    if (ticked < choice.entries.size())
        user.Note(QString("[Blanketter] %1 av %2 blanketter fanns i listan\n").arg(ticked).arg(choice.entries.size()));
    user.Picture(dialog, "new-appendix-chosen");
    auto* ok = dialog.GetItem<QAbstractButton>(IdEndWithOk);
    if (!ok || !ok->isEnabled()) {
        user.Stop("Skapa ny bilaga tar inte de valda blanketterna");
        dialog.reject();
        return;
    }
    ClickLikeUser(ok);
}

bool AppendixForms::CreateEveryForm()
{
    CBokfData& data = user.Window().Data();
    QElapsedTimer timer;
    timer.start();
    if (!OpenPage(user, Page::Appendices, "Bilagor"))
        return false;
    if (!data.appendixTree.view) {
        user.Stop("Bilagelistan visas inte");
        return false;
    }
    if (!CreateIncomeMainAppendices())
        return false;
    const StandardAppendixList list = ReadStandardAppendixList(data.books);

    // Each form once, at its first line. A nested form goes with the line above it that it belongs under, where that line's form is
    // new too; otherwise it goes under that form's appendix once the walk has made it.
    struct Plan {
        Choice choice;
        QString underForm;
        QStringList titles;
    };
    std::vector<Plan> plans;
    const auto planFor = [&plans](CBilageNodeInfo* parent, const QString& underForm) -> Plan& {
        for (Plan& plan : plans)
            if (plan.choice.parent == parent && plan.underForm == underForm)
                return plan;
        plans.push_back({{parent, false, {}}, underForm, {}});
        return plans.back();
    };
    QSet<QString> seen;
    QStringList unheld;
    std::optional<Place> topPlace;
    int top = -1;
    bool topIsNew = false;
    for (int index = 0; index < int(list.size()); ++index) {
        const CStandardListObject& entry = list[size_t(index)];
        const bool isTop = entry.level <= CStandardListObject::topLevel;
        if (isTop) {
            top = index;
            topPlace = PlaceFor(data, entry);
            topIsNew = !seen.contains(entry.code) && FindBlockKindByCode(entry.code) != BlockKind::None && !FindForm(data, entry.code);
        }
        if (seen.contains(entry.code) || top < 0)
            continue;
        seen << entry.code;
        if (FindBlockKindByCode(entry.code) == BlockKind::None) {
            user.Note(QString("[Blanketter] %1 %2: ingen blankett i programmet\n").arg(entry.code, Title(entry)));
            continue;
        }
        if (FindForm(data, entry.code)) {
            user.Note(QString("[Blanketter] %1 %2 finns redan\n").arg(entry.code, Title(entry)));
            continue;
        }
        // As a user would not, the walk makes no form that the closing check names as wrong for the year or the company.
        if (IsFormWrongForClosing(data.books, FindBlockKindByCode(entry.code))) {
            user.Note(QString("[Blanketter] %1 %2 passar inte företaget eller räkenskapsåret\n").arg(entry.code, Title(entry)));
            continue;
        }
        if (!topPlace->node) {
            unheld << entry.code;
            user.Note(QString("[Blanketter] %1 %2: ingen huvudbilaga för %3\n").arg(entry.code, Title(entry), list[size_t(top)].code));
            continue;
        }
        Plan& plan = isTop || topIsNew ? planFor(topPlace->node, {}) : planFor(nullptr, list[size_t(top)].code);
        plan.choice.entries.insert(index);
        // A nested form that names no account of the closing is offered only under "Visa alla", like a line of its own.
        plan.choice.showAll = plan.choice.showAll || topPlace->showAll || !HoldsAccountOf(data, *topPlace->node, entry);
        plan.titles << entry.code;
    }

    const std::vector<CBlkData2*> before = data.appendixTree.ListBlocks();
    for (Plan& plan : plans) {
        choice = plan.choice;
        if (!plan.underForm.isEmpty())
            choice.parent = FindForm(data, plan.underForm);
        if (!choice.parent) {
            user.Note(QString("[Blanketter] %1: ingen bilaga %2 att lägga dem under\n").arg(plan.titles.join(", "), plan.underForm));
            continue;
        }
        user.Note(QString("[Blanketter] under %1%2: %3\n")
                      .arg(choice.parent->text.section(u'\t', 0, 0), choice.showAll ? " (Visa alla)" : "", plan.titles.join(", ")));
        data.appendixTree.view->SelectNode(*choice.parent);
        if (!RunCommand(user, Cmd::New, "Ny bilaga"))
            return false;
    }

    // Each new form opened once from the list, as the user looks at it, and back to the list.
    QFile made(user.OutDir() + "/forms.txt");
    if (!made.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        user.Stop("Kan inte skriva forms.txt");
        return false;
    }
    int created = 0;
    for (CBlkData2* block : data.appendixTree.ListBlocks()) {
        if (std::ranges::find(before, block) != before.end())
            continue;
        CBilageNodeInfo* node = data.appendixTree.FindNode(*block);
        if (!node)
            continue;
        ++created;
        const QString title = node->text.section(u'\t', 0, 0);
        made.write(QString("%1\t%2\n").arg(node->variantText, title).toUtf8());
        data.appendixTree.view->SelectNode(*node);
        if (!RunCommand(user, Cmd::ShowList, "Visa bilaga " + title))
            return false;
        QApplication::processEvents();
        if (!RunCommand(user, Cmd::ShowList, "Visa lista"))
            return false;
    }
    made.close();
    user.Note(
        QString("[Blanketter] %1 skapade%2\n").arg(created).arg(unheld.isEmpty() ? QString() : "; utan huvudbilaga: " + unheld.join(", ")));
    user.Note(QString("[Tid] blanketter %1 ms\n").arg(timer.elapsed()));
    return user.Going();
}
