/*
 * Runs the dialog that creates appendices or changes one, and holds the naming helpers that go
 * with it. The controls collect a type, ticked rows, a heading, a parent and a number, and
 * ApplyEnableRules keeps them consistent as the user works. EndWithOK first makes its checks
 * without touching the tree, then sends the list rows one by one through CreateOrUpdateAppendix,
 * which makes or updates a node and its block. The lists, the parent combo and the search field
 * refer to their objects by id or index, not by text. Events from the controls count only once
 * OnInitDialog has set initialised.
 */
#include "blocks/ui/BilagaSkapa.h"

#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/FrameServices.h"
#include "blocks/engine/BlkData2Multi.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/DocumentAppendices.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>

namespace {

// Holds the statement row's id in the two statement lists, but an index into standardList in the
// list of standard entries.
constexpr int dataRole = Qt::UserRole;
// One unit for each level below the top: a no-break space and two ordinary ones, so an entry two
// levels down starts with six blanks. WithoutIndent has to know both characters.
constexpr QStringView indent = u"\u00a0  ";
constexpr QStringView folderSetting = u"KatalogExternaDokument";
// An entry whose accounts include this one is taken to belong to the income statement;
// FillStandardList uses it when the chosen parent is that statement's heading.
constexpr int incomeTestAccount = 3010;

CBokfData& Data()
{
    return Frame().Data();
}

// Handed out by reference, since ChooseFile both starts from the folder and stores the newly
// chosen one through it.
QString& LastDocumentFolder()
{
    static QString folder; // for the program's run
    return folder;
}

// Takes off however many levels of indent there are; a text of blanks alone becomes empty.
// Wherever an entry's text leaves the list, as a heading or a search hit, it passes through here.
QString WithoutIndent(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u'\u00a0' || text[start] == u' '))
        ++start;
    return text.mid(start);
}

// An entry's level is shown by blanks before its words; typing finds the entry by its words, with the list's usual steps: a letter
// typed again goes on to the next entry with it, letters typed in a run find the entry that begins with them.
class CheckListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

    void keyboardSearch(const QString& search) override
    {
        // Also protects what follows: front() needs a character, and the row is computed modulo
        // count().
        if (search.isEmpty() || count() == 0)
            return;
        const bool goesOn = sinceTyped.isValid() && sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
        typed = goesOn ? typed + search : search;
        sinceTyped.start();
        // A single letter counts as a run of the same letter too, so the first key typed already
        // moves on from the current row. "kk" searches for "k" again, while "ku" searches for "ku"
        // and may stay on the current row.
        const bool sameLetter = typed.count(typed.front()) == typed.size();
        const QString wanted = sameLetter ? typed.left(1) : typed;
        // With no current row the search counts from row 0. In a list of five with row 3 current,
        // a repeated letter tries rows 4, 0, 1, 2 and finally 3 itself.
        const int start = qMax(currentRow(), 0) + (sameLetter ? 1 : 0);
        for (int step = 0; step < count(); ++step) {
            const int row = (start + step) % count();
            const QListWidgetItem* entry = item(row);
            if (entry->flags().testFlag(Qt::ItemIsEnabled) && WithoutIndent(entry->text()).startsWith(wanted, Qt::CaseInsensitive)) {
                setCurrentRow(row);
                return;
            }
        }
    }

private:
    // The letters of the run in progress; a pause longer than the keyboard input interval starts
    // it anew.
    QString typed;
    QElapsedTimer sinceTyped;
};

QListWidget* CheckList(QWidget* parent = nullptr)
{
    auto* list = new CheckListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The item enters the list as it is constructed, so setting its data, flags and check state makes
// the list signal itemChanged. Callers block the list's signals while they fill it. An item that
// is not enabled still shows its check box, but the user cannot tick it.
void AddCheckItem(QListWidget& list, const QString& text, int data, bool enabled)
{
    auto* item = new QListWidgetItem(text, &list);
    item->setData(dataRole, data);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | (enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags));
    item->setCheckState(Qt::Unchecked);
}

// A row outside the list counts as unchecked, since item() gives null for it.
bool IsChecked(const QListWidget& list, int row)
{
    const QListWidgetItem* item = list.item(row);
    return item && item->checkState() == Qt::Checked;
}

// The row must exist; unlike IsChecked, this does not test for null.
int RowData(const QListWidget& list, int row)
{
    return list.item(row)->data(dataRole).toInt();
}

// Expects the extension without its dot, in any case: "PDF" passes, an empty extension does not.
bool IsDocumentExtension(QStringView suffix)
{
    for (const QStringView allowed : {u"docx", u"doc", u"xlsx", u"xls", u"pdf"})
        if (suffix.compare(allowed, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The name as the closing can store it: a character that its code page lacks becomes '_'. A document may be named in any script; its
// copy in the closing, and the heading taken from its name, are named so.
QString StorableName(QStringView name)
{
    QString storable;
    for (qsizetype at = 0; at < name.size(); ++at) {
        // A character outside the basic plane takes two code units. Taken as a pair it is tested
        // whole and becomes one '_' rather than two; half a pair standing alone is handled as one
        // unit.
        const qsizetype length = name[at].isHighSurrogate() && at + 1 < name.size() && name[at + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = name.mid(at, length);
        storable += CanEncodeText(character) ? character.toString() : QStringLiteral("_");
        // The loop's own step adds the remaining one.
        at += length - 1;
    }
    return storable;
}

// The name of a document's copy in the closing, without its extension: storable, and one plain name that the closing finds again
// (no colon, backslash, control character or "..", which a name stored in a closing may not hold).
QString CopyBaseName(QStringView name)
{
    QString base = StorableName(name);
    for (QChar& character : base)
        if (character == u':' || character == u'\\' || character < u' ')
            character = u'_';
    // Repeated, because one pass can leave a new pair behind: "a...b" becomes "a_..b" and then
    // "a__.b".
    while (base.contains(u".."))
        base.replace(QStringLiteral(".."), QStringLiteral("_."));
    // The caller appends a dot and the extension, so a final dot here would bring ".." back.
    if (base.endsWith(u'.'))
        base.back() = u'_';
    // A file named just ".pdf" has an empty base name; its copy becomes "_.pdf".
    return base.isEmpty() ? QStringLiteral("_") : base;
}

} // namespace

// Adds the parent row's text in brackets when another heading has the same name, for instance
// "Övriga fordringar (Kortfristiga fordringar)". A row without a parent keeps its bare name even
// then. StripGroupSuffix takes the addition off again for certain groups.
QString StatementRowDisplayName(const CBrRrTreeNodePtrList& statement, const CBrRrMallNodeInfo& row)
{
    const QString name = FlattenLineBreaks(row.text);
    if (IsStatementRowNameUnique(statement, row))
        return name;
    const StatementRow* parent = statement.FindParentRow(row);
    return parent ? Format(u"%s (%s)", name, FlattenLineBreaks(parent->text)) : name;
}

// Compares without regard to case or line breaks, and only with headings that have an id, the same
// rows that FillRows lists. The row is told from its namesakes by its address, so it must be the
// element in the statement itself and not a copy.
bool IsStatementRowNameUnique(const CBrRrTreeNodePtrList& statement, const CBrRrMallNodeInfo& row)
{
    for (const StatementRow& other : statement.Nodes())
        if (&other != &row && other.IsHeading() && other.id != 0 &&
            CompareTextNoCase(FlattenLineBreaks(other.text), FlattenLineBreaks(row.text)) == 0)
            return false;
    return true;
}

// Undoes the addition of StatementRowDisplayName for these four groups, so that "Övriga fordringar
// (Kortfristiga fordringar)" gives an appendix named "Övriga fordringar". Any other text in
// brackets stays, as it may be part of the name.
QString StripGroupSuffix(QString text)
{
    for (const QStringView group :
         {u"Finansiella anläggningstillgångar", u"Kortfristiga fordringar", u"Långfristiga skulder", u"Kortfristiga skulder"})
        if (const QString suffix = Format(u" (%s)", group); text.endsWith(suffix))
            text.chop(suffix.size());
    return text;
}

void RenameAppendix(CBilageNodeInfo& node, const QString& text)
{
    // The node's text alone decides: when it is equal already, the block is neither changed nor
    // redrawn.
    if (node.text == text)
        return;
    node.text = text;
    // A node can lack a block; then the rename ends with the text in the tree.
    if (CBlkData2* block = node.GetBlock()) {
        block->SetName(text);
        block->Text(HeaderCell::Title) = text;
        block->RedrawCell(HeaderCell::Title);
        // The later pages of a form repeat its header, the title too.
        if (auto* pages = dynamic_cast<CBlkData2Multi*>(block)) {
            pages->CopyHeaderToPages();
            pages->InvalidateAllViews();
        }
        // Comes last, when the title stands on the first page and on the copied headers.
        block->NotifyLinkedBlock();
    }
}

// Without a node there is nothing to change, so the dialog creates whatever the caller asked for.
// The rest of the class relies on this: where create is false, node is not null.
CBilagaSkapa::CBilagaSkapa(CVallKorsBilTreeList& list, CBilageNodeInfo* node, bool create, bool openAfter, QWidget* parent)
    : CBaseDialog(parent), treeList(list), tree(list.GetTree()), node(node), create(create || !node), openAfter(openAfter),
      balanceRows(CheckList()), incomeRows(CheckList()), entries(CheckList())
{}

CBilagaSkapa::~CBilagaSkapa() = default;

void CBilagaSkapa::Build()
{
    using namespace ui;
    SetTemplate(templateId, create ? u"Skapa ny bilaga" : u"Ändra bilaga");
    RadioGroup kinds;
    for (QListWidget* list : {balanceRows, incomeRows, entries}) {
        SetMinimumSizeInChars(*list, 60, 14);
        QObject::connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
            // OnEntryChecked ticks further entries itself, which signals itemChanged again;
            // handlingCheck stops that from recursing. The ticks set by OnInitDialog are kept out
            // by initialised.
            if (handlingCheck || !initialised)
                return;
            if (list == entries)
                OnEntryChecked(*item);
            else
                OnRowChecked(*list, *item);
        });
    }
    QObject::connect(entries, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || SelectedType() != SubAppendix)
            return;
        // The list may show just a part of standardList, so the row number is not the index. If
        // only entries 4 and 9 are listed, row 1 stands for standardList[9].
        const CStandardListObject& entry = standardList[size_t(RowData(*entries, row))];
        SetItemText(Code, Format(u"Intern bilagekod %s", entry.code));
        ShowItem(Code, !entry.code.isEmpty());
    });
    SetLayout(Column{
        Row{ui::Group(u"Typ", Column{kinds.Option(BalanceMain, u"H&uvudbilaga Balansräkning").Into(type),
                                     kinds.Option(IncomeMain, u"Huvu&dbilaga Resultaträkning"), kinds.Option(SubAppendix, u"Underb&ilaga"),
                                     kinds.Option(ExternalDocument, u"E&xternt dokument (PDF, Word, Excel)"),
                                     kinds.Option(PaperAppendix, u"&Pappersbilaga"), Spring(),
                                     ui::Check(AlsoIncome, u"Sk&apa även bilagor till resultaträkning").Hidden().Enabled(false)}),
            Stretch(Column{Stretch(Widget(BalanceRows, balanceRows)), Stretch(Widget(IncomeRows, incomeRows)),
                           Stretch(Widget(StandardEntries, entries)),
                           Row{ui::Check(ShowAll, u"&Visa alla"), Spring(), Label(u"&Sök:"), DialogCombo(Search).Width(30)}})},
        Form{
            {u"&Rubrik:", ui::Edit(Heading).MaxLength(100)},
            ui::Check(RenameRow, u"Ändra även namn på BR/RR-raden"),
            {u"&Koppla till:", DropDown(Parent).Into(parents)},
            {u"&Bilagenummer:", Row{ui::Edit(Number).MaxLength(20).Width(12), ui::Check(Reserved, u"Reserverat bilage&nummer"), Spring()}}},
        Area(PathArea, u"", Form{{u"Sökväg:", Row{Stretch(ui::Edit(Path)), Button(Browse, u"...", [this] { ChooseFile(); })}}}),
        // The code stands beside the buttons, which are taller, so that showing it does not make the dialog scroll.
        Buttons{Label(u"").Id(Code).Hidden(), Spring(), Default(IdEndWithOk, u"&OK"), Cancel(), Help()}});
}

// The order matters. The lists and the parent combo are filled first, since ticks and the parent
// are set on existing items; then the type is selected, and its effects are applied by hand,
// because OnCtrlCommitted ignores events until initialised is set.
void CBilagaSkapa::OnInitDialog()
{
    standardList = ReadStandardAppendixList(Data().books);
    FillLists();
    if (create) {
        type->Select(SubAppendix);
        // The appendix selected in the appendix list is proposed as the parent of the new one;
        // without a selection the combo is left empty.
        if (const CBilageNodeInfo* selected = treeList.GetCurrentAppendixNode())
            SelectComboByItemData(tree.IndexOf(selected), *parents);
        else
            parents->setCurrentIndex(-1);
        GetItem<CPCheckButton>(Reserved)->setChecked(false);
    } else {
        // An existing appendix keeps its type: the options are locked, and the type is selected
        // below merely to show it and to steer the rest of the dialog.
        for (const int id : {BalanceMain, IncomeMain, SubAppendix, ExternalDocument, PaperAppendix})
            type->EnableMember(id, false);
        // The parent is the nearest node above with a lower level. With levels 0, 1, 2, 2 and the
        // last node being changed, the node before it is a sibling and the one of level 1 is the
        // parent.
        for (CBilageNodeInfo* above = tree.GetPrev(node); above; above = tree.GetPrev(above))
            if (above->level < node->level) {
                formerParent = above;
                break;
            }
        if (formerParent)
            SelectComboByItemData(tree.IndexOf(formerParent), *parents);
        // The part of the node's text before its first tab is the name.
        SetItemText(Heading, node->text.section(u'\t', 0, 0));
        if (const CBlkData2* block = node->GetBlock()) {
            SetItemText(Number, block->GetAppendixNumberText());
            GetItem<CPCheckButton>(Reserved)->setChecked(block->numberReserved);
            SetItemText(Code, Format(u"Intern bilagekod %s", block->GetBlockCode()));
            if (const auto* document = dynamic_cast<const CBlkLinkBilaga*>(block)) {
                SetItemText(Path, document->fileName);
                EnableItem(Path, false);
                ShowItem(Browse, false);
            }
        }
        for (QListWidget* list : {balanceRows, incomeRows}) {
            int first = -1;
            for (int row = 0; row < list->count(); ++row)
                if (node->HasRowId(RowData(*list, row))) {
                    // Signals itemChanged, which the handler drops as initialised is still false;
                    // the heading set above would otherwise be replaced by the row's text.
                    list->item(row)->setCheckState(Qt::Checked);
                    if (first < 0)
                        first = row;
                }
            // Scrolls to the row before the first ticked one, to show some context: row 12 puts
            // row 11 at the top, and row 0 stays at the top itself.
            if (first >= 0)
                list->scrollToItem(list->item(std::max(first - 1, 0)), QAbstractItemView::PositionAtTop);
        }
        // Decides which statement a main appendix is shown under. One that allows an own appendix
        // counts as balance sheet, except when it stands under the income statement's heading and
        // holds no statement row.
        const bool balance = node->AllowsOwnAppendix() &&
                             !(tree.GetParent(node) && tree.GetParent(node)->IsIncomeStatementHeading() && !node->HasAnyRowId());
        if (node->IsMainAppendix())
            type->Select(balance ? BalanceMain : IncomeMain);
        else if (node->appendixType == AppendixType::Paper)
            type->Select(PaperAppendix);
        else if (node->appendixType == AppendixType::ExternalDocument)
            type->Select(ExternalDocument);
        else
            type->Select(SubAppendix);
    }
    OnTypeChanged(type->GetSelectedId());
    // Makes the number edit read-only or not, according to the check box set above.
    OnTypeChanged(Reserved);
    // Selecting the sub-appendix type only shows the list of entries; its content depends on the
    // parent, which is known by now.
    FillStandardList(GetItem<CPCheckButton>(ShowAll)->isChecked() ? nullptr : ChosenParent());
    // From here on the user's changes are acted on. The enable rules are applied once, since none
    // of the settings above did it.
    initialised = true;
    ApplyEnableRules();
    SetFocusToItem(type->GetSelectedId(), FocusRule::OnlyIfVisible);
}

int CBilagaSkapa::SelectedType() const
{
    return type->GetSelectedId();
}

// Null for a document or a paper appendix, which are not picked from a list.
QListWidget* CBilagaSkapa::ShownList() const
{
    switch (SelectedType()) {
    case BalanceMain: return balanceRows;
    case IncomeMain: return incomeRows;
    case SubAppendix: return entries;
    default: return nullptr;
    }
}

// The list whose ticks decide what is made. When a sub-appendix is changed, the entries are on
// view but locked and carry no choice, so the answer is null; callers read null as "no tick
// needed", not as "nothing ticked".
QListWidget* CBilagaSkapa::CheckedList() const
{
    QListWidget* list = ShownList();
    return list == entries && !create ? nullptr : list;
}

int CBilagaSkapa::CountChecked(const QListWidget& list) const
{
    int count = 0;
    for (int row = 0; row < list.count(); ++row)
        count += IsChecked(list, row);
    return count;
}

// Null when nothing is chosen or the item does not lead to a proper node. The combo stores
// positions in the tree, which shift when nodes are inserted or removed, so EndWithOK fetches the
// parent before it changes anything.
CBilageNodeInfo* CBilagaSkapa::ChosenParent() const
{
    if (parents->currentIndex() < 0)
        return nullptr;
    CBilageNodeInfo* parent = tree.GetAt(parents->GetSelectedCode());
    return parent && !parent->IsEnd() ? parent : nullptr;
}

void CBilagaSkapa::FillLists()
{
    FillParents();
    FillRows(*balanceRows, true);
    FillRows(*incomeRows, false);
}

void CBilagaSkapa::FillParents()
{
    parents->ResetContent();
    for (const CBilageNodeInfo& each : tree.Nodes()) {
        if (each.IsEnd())
            break;
        // The tree index is the item's code, by which ChosenParent and SelectComboByItemData find
        // the node again.
        parents->AddItemWithCode(each.ShownName(), tree.IndexOf(&each));
    }
}

// Lists the headings that have an id. Just the balance sheet's names get their group in brackets;
// the income statement's rows appear under their plain names.
void CBilagaSkapa::FillRows(QListWidget& list, bool balanceSheet)
{
    // AddCheckItem would otherwise signal itemChanged several times for each row.
    const QSignalBlocker quiet(&list);
    list.clear();
    const StatementTree& statement = balanceSheet ? Data().statements.balanceSheet : Data().statements.incomeStatement;
    // In a locked closing the rows cannot be ticked; OnCtrlQueryChange fills the lists again once
    // the user has unlocked it.
    const bool enabled = Data().books.closing.isOpen && !Data().books.closing.IsLockedOrReadOnly();
    for (const StatementRow& row : statement.Nodes())
        if (row.IsHeading() && row.id != 0)
            AddCheckItem(list, balanceSheet ? StatementRowDisplayName(statement, row) : FlattenLineBreaks(row.text), row.id, enabled);
}

// Fills the list in one of three ways: the entries that match the accounts of the main appendix
// above the parent, the income statement's entries when the parent is that statement's heading, or
// the whole list. Callers pass null for the whole list.
void CBilagaSkapa::FillStandardList(const CBilageNodeInfo* parent)
{
    const QSignalBlocker quiet(entries);
    if (!create) {
        entries->setEnabled(false);
        EnableItem(ShowAll, false);
    }
    entries->clear();
    const bool showAll = GetItem<CPCheckButton>(ShowAll)->isChecked();
    // The main appendix whose statement rows narrow the list: the parent itself if it holds rows,
    // otherwise the nearest node above it that does. For a parent at combo position 7, positions
    // 6, 5 and so on are tried until one has a row. A parent on level 0 without rows has no such
    // appendix.
    const CBilageNodeInfo* main = nullptr;
    if (!showAll && parent) {
        if (parent->HasAnyRowId())
            main = parent;
        else if (parent->level > 0)
            for (int index = parents->FindItemByData(QString::number(tree.IndexOf(parent))) - 1; index >= 0 && !main; --index)
                if (const CBilageNodeInfo* above = tree.GetAt(parents->GetItemData(index).toInt()); above && above->HasAnyRowId())
                    main = above;
    }
    // Stores the position in standardList with the item, since the filtered list has row numbers
    // of its own. The name is put in the company form's words for display only.
    const auto add = [this](size_t index) {
        const CStandardListObject& entry = standardList[index];
        QString text = FlattenLineBreaks(InCompanyFormWords(Data().books.company, entry.name));
        for (int level = CStandardListObject::topLevel; level < entry.level; ++level)
            text.prepend(indent);
        AddCheckItem(*entries, text, int(index), true);
    };
    if (main) {
        const CKontoHanterare& accounts = Data().books.accounts;
        // Entries are marked first and added afterwards. That keeps them in the order of
        // standardList, which their indents depend on, and lists an entry once even if two
        // statement rows match it.
        std::vector<bool> listed(standardList.size());
        // The used ids stand together at the front, so the first empty slot ends the list.
        for (const int rowId : main->rowIds) {
            if (rowId == CBilageNodeInfo::noRow)
                break;
            const StatementTree* statement = &Data().statements.balanceSheet;
            // An id is looked up in the balance sheet first and in the income statement only if it
            // is not found there; an id found in neither is passed over.
            const StatementRow* row = statement->FindRowById(rowId);
            if (!row) {
                statement = &Data().statements.incomeStatement;
                row = statement->FindRowById(rowId);
            }
            if (!row)
                continue;
            for (size_t index = 0; index < standardList.size(); ++index) {
                if (listed[index])
                    continue;
                // Walks the rows directly below the heading, one level deeper, and ends at the
                // first row on another level. One matching account is enough to list the entry.
                for (const StatementRow* child = statement->GetNext(row); child && !child->IsEnd() && child->level == row->level + 1;
                     child = statement->GetNext(child)) {
                    if (!child->IsAccountRow())
                        continue;
                    const int account = child->GetAccountNumber();
                    int base = accounts.GetBaseAccount(account, row->balanceCondition);
                    // An account without a base account is tested under its own number if it is
                    // below 1000 or its four-digit form lies from 9000 up to the highest one.
                    // Account 850 with base 0 is thus looked up as "850"; other accounts with base
                    // 0 list nothing.
                    if (base == 0 && (account < 1000 || (FourDigitAccountNumber(account) >= 9000 &&
                                                         FourDigitAccountNumber(account) <= highestFourDigitAccount)))
                        base = account;
                    if (base != 0 && standardList[index].ContainsAccount(QString::number(base))) {
                        listed[index] = true;
                        break;
                    }
                }
            }
        }
        for (size_t index = 0; index < standardList.size(); ++index)
            if (listed[index])
                add(index);
        // If the main appendix's accounts match no entry, the list stays empty; ticking "Visa
        // alla" brings up the whole list.
        return;
    }
    const bool incomeOnly = !showAll && parent && parent->IsIncomeStatementHeading();
    for (size_t index = 0; index < standardList.size(); ++index)
        if (!incomeOnly || standardList[index].ContainsAccount(QString::number(incomeTestAccount)))
            add(index);
}

// Asked before a control changes; false refuses the change. Without an open closing nothing can be
// edited, and a locked one must be unlocked first.
bool CBilagaSkapa::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (!Data().books.closing.isOpen)
        return false;
    if (Data().books.closing.IsLockedOrReadOnly()) {
        if (!Data().books.closing.UnlockForEdit())
            return false;
        // The rows were made while the closing was locked and cannot be ticked; filling them again
        // makes them available.
        FillRows(*balanceRows, true);
        FillRows(*incomeRows, false);
    }
    return CBaseDialog::OnCtrlQueryChange(id, kind);
}

void CBilagaSkapa::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    if (!initialised)
        return;
    // The search field is a way to jump in the shown list and not a setting. Its key is the row
    // number that FillComboList stored; the row becomes current without being ticked, and the
    // field is emptied for the next search.
    if (id == Search) {
        auto* field = GetItem<CPDialogCombo>(Search);
        if (QListWidget* list = ShownList(); list && field && !field->GetKey().isEmpty())
            list->setCurrentRow(field->GetKey().toInt());
        if (field) {
            field->SetTextValue({});
            field->SetKey({});
        }
        return;
    }
    // The type's effects come first, as the enable rules and the height depend on which controls
    // it shows. Ids without a case in OnTypeChanged pass through it without effect.
    OnTypeChanged(id);
    ApplyEnableRules();
    GrowToShowAllRows();
}

// The dialog opens as tall as the sub-appendix needs; a type that shows a row more (the statement row's rename, the document's
// path) makes it taller, as far as the screen allows, so that the rows below it do not go behind a scroll bar.
void CBilagaSkapa::GrowToShowAllRows()
{
    QWidget* content = Content();
    const auto* area = content ? FindAncestorOfClass<QScrollArea>(*content) : nullptr;
    if (!area || !isVisible())
        return;
    // The size hint is right only when the layout has taken in the rows just shown.
    content->layout()->activate();
    // If the content wants 620 pixels and the viewport has 560, a dialog 700 high grows to 760, or
    // to the screen's available height if that is less. A type with fewer rows leaves the height
    // as it is.
    const int missing = content->sizeHint().height() - area->viewport()->height();
    if (missing <= 0)
        return;
    const QScreen* shown = screen();
    resize(width(), shown ? std::min(height() + missing, shown->availableGeometry().height()) : height() + missing);
}

// Applies what follows from a control: for a type, which controls are visible and what the parent
// combo holds; for the parent, "Visa alla" and the reserved box, the control that depends on them.
// OnInitDialog calls it directly, so it must not rely on a preceding user event.
void CBilagaSkapa::OnTypeChanged(int id)
{
    auto show = [this](std::initializer_list<int> ids, bool shown) {
        for (const int each : ids)
            ShowItem(each, shown);
    };
    auto removeGroupItem = [this] {
        if (groupItemAdded) {
            parents->DeleteItem(parents->count() - 1);
            groupItemAdded = false;
        }
    };
    switch (id) {
    case BalanceMain:
    case IncomeMain: {
        // The group takes the chosen parent's place in the combo below; the case for
        // sub-appendices puts the choice back.
        savedParent = parents->currentIndex();
        show({RenameRow}, true);
        show({BalanceRows}, id == BalanceMain);
        show({IncomeRows}, id == IncomeMain);
        show({StandardEntries, ShowAll, PathArea}, false);
        const CBilageNodeInfo* group = id == BalanceMain ? tree.GetFirst() : tree.FindIncomeStatementHeading();
        // The tree has no group for the income statement yet. An item with index -1 shows where
        // the appendix will go, while the group itself is first made by InsertMainNode, so leaving
        // with "Avbryt" adds nothing to the tree.
        if (id == IncomeMain && !group) {
            parents->AddItemWithCode(incomeStatementHeading.toString(), -1);
            groupItemAdded = true;
            parents->setCurrentIndex(parents->count() - 1);
        } else if (group) {
            SelectComboByItemData(tree.IndexOf(group), *parents);
        }
        // A main appendix belongs to its statement's group, so the parent is shown but cannot be
        // chosen.
        parents->setEnabled(false);
        (id == BalanceMain ? lastCheckedBalance : lastCheckedIncome) = -1;
        break;
    }
    case SubAppendix:
        show({RenameRow, BalanceRows, IncomeRows, PathArea}, false);
        removeGroupItem();
        ShowItem(Code, GetItemText(Code).size() > 5);
        if (savedParent >= 0)
            parents->setCurrentIndex(savedParent);
        show({ShowAll, StandardEntries}, true);
        parents->setEnabled(true);
        break;
    case PaperAppendix:
    case ExternalDocument:
        show({RenameRow, BalanceRows, IncomeRows, StandardEntries, ShowAll}, false);
        removeGroupItem();
        SetItemText(Code, {});
        ShowItem(Code, false);
        // The path is asked for only when the document is brought in; a change leaves the copied
        // file alone.
        ShowItem(PathArea, id == ExternalDocument && create);
        parents->setEnabled(true);
        break;
    case Parent:
        SetItemText(Code, {});
        if (SelectedType() == SubAppendix)
            savedParent = parents->currentIndex();
        // Unless the whole list is wanted, the entries are narrowed anew to those that suit the
        // new parent.
        if (SelectedType() != BalanceMain && !GetItem<CPCheckButton>(ShowAll)->isChecked())
            FillStandardList(ChosenParent());
        break;
    case ShowAll: FillStandardList(GetItem<CPCheckButton>(ShowAll)->isChecked() ? nullptr : ChosenParent()); break;
    case Reserved:
        // Only a reserved number is the user's to type.
        if (auto* number = GetItem<CPEdit>(Number))
            number->setReadOnly(!GetItem<CPCheckButton>(Reserved)->isChecked());
        break;
    default: break;
    }
}

void CBilagaSkapa::OnRowChecked(QListWidget& list, QListWidgetItem& item)
{
    const int count = CountChecked(list);
    (&list == balanceRows ? lastCheckedBalance : lastCheckedIncome) = list.row(&item);
    // Ticked rows are merged into one appendix only when an existing one is changed; when
    // creating, each row gets its own, so the limit does not apply.
    if (!create && count > maxMergedRows)
        PMessageBoxWarning(Format(u"Max %d bilagor kan slås samman", maxMergedRows));
    // The remaining row need not be the one just clicked: with two rows ticked, unticking one
    // gives the heading the text of the other.
    if (count == 1)
        for (int row = 0; row < list.count(); ++row)
            if (IsChecked(list, row))
                SetItemText(Heading, list.item(row)->text());
    ApplyEnableRules();
}

void CBilagaSkapa::OnEntryChecked(QListWidgetItem& item)
{
    const QScopedValueRollback guard(handlingCheck, true);
    // Done before the entries above are ticked, so that the heading is that of the entry the user
    // picked and not of one ticked along with it.
    if (CountChecked(*entries) == 1)
        for (int row = 0; row < entries->count(); ++row)
            if (IsChecked(*entries, row))
                SetItemText(Heading, WithoutIndent(entries->item(row)->text()));
    // Ticks the entries that the picked one stands under. With levels 1, 2, 2, 3 from the top,
    // ticking the last also ticks the third and the first, but not the second, which is a sibling.
    // The walk stops at the entry with the chosen parent's code, since that appendix exists
    // already. Unticking leaves the entries above as they are.
    if (item.checkState() == Qt::Checked) {
        const QString parentCode = ChosenParent() ? ChosenParent()->variantText : QString();
        int level = standardList[size_t(item.data(dataRole).toInt())].level;
        for (int row = entries->row(&item) - 1; row >= 0; --row) {
            const CStandardListObject& entry = standardList[size_t(RowData(*entries, row))];
            if (!parentCode.isEmpty() && entry.code == parentCode)
                break;
            if (entry.level < level) {
                entries->item(row)->setCheckState(Qt::Checked);
                level = entry.level;
            }
        }
    }
    ApplyEnableRules();
}

void CBilagaSkapa::ApplyEnableRules()
{
    const int kind = SelectedType();
    const QListWidget* list = CheckedList();
    const int checked = list ? CountChecked(*list) : 0;
    // Where ticks are used, at least one is needed; a document, a paper appendix or a changed
    // sub-appendix needs none.
    EnableItem(IdEndWithOk, !list || checked > 0);
    // Several new appendices take their names from their rows, so a common heading has no use.
    // When changing, several rows still make one appendix with one heading.
    EnableItem(Heading, checked < 2 || !create);
    // A number can belong to one appendix only, so neither it nor its reservation can be set for
    // several rows.
    EnableItem(Number, checked < 2);
    EnableItem(Reserved, checked < 2);
    const bool searchable = kind == SubAppendix || kind == BalanceMain || kind == IncomeMain;
    ShowItem(Search, searchable);
    if (searchable && !create)
        EnableItem(Search, false);
}

// Offers the shown list's rows without their indents, with the row number as the key that
// OnCtrlCommitted reads back. The filter matches anywhere in the text and in any case: "ford"
// finds "Kundfordringar".
void CBilagaSkapa::FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    list.ResetContent();
    const QListWidget* shown = ShownList();
    if (id != Search || !shown)
        return;
    for (int row = 0; row < shown->count(); ++row) {
        const QString text = WithoutIndent(shown->item(row)->text());
        if (fill == ComboFill::WholeList || text.contains(filter, Qt::CaseInsensitive))
            list.AddItemWithCode(text, row);
    }
}

QString CBilagaSkapa::GetComboHeaderText(int id) const
{
    return id == Search ? QStringLiteral("Bilaga") : QString();
}

// The rows have one text, which gets the whole width.
ColumnSpecs CBilagaSkapa::GetComboColumns(int id) const
{
    return id == Search ? ColumnSpecs{{.percent = 100}} : ColumnSpecs{};
}

void CBilagaSkapa::ChooseFile()
{
    QString& folder = LastDocumentFolder();
    // The folder of the last choice in this run goes first, then the saved one if it still exists,
    // then the user's documents folder.
    if (folder.isEmpty()) {
        folder = ReadSettingString(folderSetting);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = GetSpecialFolderPath(SpecialFolder::Documents);
    }
    const QString path =
        ChooseFileToOpen(u"Välj dokument",
                         u"PDF, Word och Excel|*.pdf;*.docx;*.doc;*.xlsx;*.xls|PDF (*.pdf)|*.pdf|Word (*.docx;*.doc)|*.docx;*.doc|"
                         u"Excel (*.xlsx;*.xls)|*.xlsx;*.xls||",
                         AppendPathWithSlash(folder));
    if (path.isEmpty())
        return;
    SetItemText(Path, path);
    folder = QFileInfo(path).absolutePath();
    WriteSettingString(folderSetting, folder);
    // A heading that the user has typed is kept. Only the last extension is dropped: "avtal.2.pdf"
    // proposes "avtal.2".
    if (Trimmed(GetItemText(Heading)).isEmpty())
        SetItemText(Heading, StorableName(QFileInfo(path).completeBaseName()));
}

// A statement row belongs to one main appendix at a time, so ticking one that another holds means
// moving it. Each such row is asked about here, before any change; one refusal ends EndWithOK with
// the tree as it was. The move itself is made by TakeStatementRows.
bool CBilagaSkapa::ConfirmMoveStatementRows()
{
    const int kind = SelectedType();
    if (kind != BalanceMain && kind != IncomeMain)
        return true;
    const QListWidget& list = kind == BalanceMain ? *balanceRows : *incomeRows;
    const CBlkData2* own = node && !create ? node->GetBlock() : nullptr;
    for (int row = 0; row < list.count(); ++row) {
        if (!IsChecked(list, row))
            continue;
        const int rowId = RowData(list, row);
        const CBilageNodeInfo* holder = tree.FindAppendixNodeForTemplateLine(rowId, own);
        // A row that no appendix holds, or that this appendix has already, moves nothing and needs
        // no question.
        if (!holder || holder == node)
            continue;
        const QString question =
            Format(kind == BalanceMain
                       ? u"Balansräkningsrad '%s' fanns redan på en annan huvudbilaga.\n\nSka raden flyttas till denna huvudbilaga?"
                       : u"Resultaträkningsrad '%s' fanns redan på en annan huvudbilaga.\n\nSka raden flyttas till denna huvudbilaga?",
                   list.item(row)->text());
        if (PMessageBox(question, u"&Ja;&Nej", BoxIcon::Warning, 1, 2) != 1)
            return false;
    }
    return true;
}

// Where the heading edit names the appendix, an empty one would leave an empty row in the list. A document without one is named
// after its file, as when it is chosen with the browse button.
bool CBilagaSkapa::HasHeading()
{
    const int kind = SelectedType();
    // New main appendices and sub-appendices are named in CreateOrUpdateAppendix after the ticked
    // row or entry.
    if (create && kind != ExternalDocument && kind != PaperAppendix)
        return true;
    if (!Trimmed(GetItemText(Heading)).isEmpty())
        return true;
    if (const QString path = Trimmed(GetItemText(Path)); create && kind == ExternalDocument && !path.isEmpty())
        SetItemText(Heading, StorableName(QFileInfo(path).completeBaseName()));
    // Tested again, since the file name can give an empty heading too.
    if (!Trimmed(GetItemText(Heading)).isEmpty())
        return true;
    WarningBox(u"Ange en rubrik för bilagan.");
    SetFocusToItem(Heading, FocusRule::OnlyIfVisible);
    return false;
}

// The numbering never hands a reserved number to another appendix, so one reserved twice would stand twice in the list and the
// index.
bool CBilagaSkapa::IsReservedNumberFree()
{
    if (!GetItem<CPCheckButton>(Reserved)->isChecked())
        return true;
    // Only when creating do several ticks mean several appendices; rows merged into an existing
    // one share its number without conflict.
    if (const QListWidget* list = CheckedList(); create && list && CountChecked(*list) > 1) {
        WarningBox(u"Ett reserverat bilagenummer kan bara ges en bilaga.");
        return false;
    }
    const QString number = Trimmed(GetItemText(Number));
    const CBlkData2* own = node && !create ? node->GetBlock() : nullptr;
    for (const CBilageNodeInfo& other : tree.Nodes()) {
        const CBlkData2* block = other.GetBlock();
        // The appendix being changed may keep its own number, and a number that another appendix
        // has without reserving it is no obstacle.
        if (!block || block == own || !block->numberReserved || block->GetAppendixNumberText() != number)
            continue;
        WarningBox(Format(u"Bilagenummer %s är redan reserverat för '%s'.", number, GetTokenByChar(other.text, 0)));
        SetFocusToItem(Number, FocusRule::OnlyIfVisible);
        return false;
    }
    return true;
}

// What the making of the appendices would refuse is refused here, before the first change, so that a refusal leaves the appendix
// list and the statement rows as they were, also when the user then leaves the dialog with "Avbryt".
bool CBilagaSkapa::CanPlace(int kind, const CBilageNodeInfo* parent) const
{
    const bool main = kind == BalanceMain || kind == IncomeMain;
    if (!create) {
        if (node->kind != NodeKind::Document)
            return false;
        // Main appendices are not moved by this dialog, and an unchanged or missing parent means
        // no move; PlaceNode leaves the node where it is in the same cases.
        if (main || !parent || parent == formerParent)
            return true;
        const int first = tree.IndexOf(node);
        const int at = tree.IndexOf(parent);
        // A node and everything under it take consecutive places in the tree. For a node at 5 with
        // a subtree of 3, places 5 to 7 are refused as parent, while 4 and 8 are allowed.
        if (at < first || at >= first + tree.CountSubtree(node))
            return true;
        PMessageBoxWarning(u"Kan inte flytta rad så att den kopplas till sig själv.");
        return false;
    }
    switch (kind) {
    // The same condition under which InsertMainNode finds a group to insert into.
    case BalanceMain: return tree.GetFirst() && !tree.GetFirst()->IsEnd();
    case IncomeMain: return true; // a missing group of the income statement is made
    case SubAppendix:
    case ExternalDocument:
    // Without a chosen parent the appendix goes under the tree's first node, so one of the two
    // must exist.
    case PaperAppendix: return parent || tree.GetFirst();
    default: return false;
    }
}

// Every return before the outcome is set up leaves the appendices unchanged and the dialog open.
// After that the rows are handled in turn, and the closing is marked as modified only when all of
// them have succeeded.
void CBilagaSkapa::EndWithOK()
{
    if (!ReadControls() || !HasHeading() || !IsReservedNumberFree())
        return;
    CBilageNodeInfo* parent = ChosenParent();
    const int kind = SelectedType();
    QListWidget* list = CheckedList();
    if (create && kind == SubAppendix && CountChecked(*entries) == 0)
        return;
    if (!CanPlace(kind, parent) || !ConfirmMoveStatementRows())
        return;
    const int checked = list ? CountChecked(*list) : 0;
    // The rows are unchecked as the appendices take them: the one to rename is noted first, and renamed once all are made.
    StatementRow* renamedRow = nullptr;
    const QString rowName = Trimmed(GetItemText(Heading));
    if ((kind == BalanceMain || kind == IncomeMain) && GetItem<CPCheckButton>(RenameRow)->isChecked()) {
        if (checked == 1) {
            for (int row = 0; row < list->count(); ++row)
                if (IsChecked(*list, row))
                    renamedRow = Data().statements.FindRowById(RowData(*list, row));
        } else {
            PMessageBoxInfo(u"Kan ej ändra namn på BR/RR raden då flera rader är valda.");
        }
    }
    RowOutcome outcome;
    // The chosen parent is the bottom of the stack, with level 0; new sub-appendices are laid on
    // top of it with the levels of their entries.
    std::vector<Stacked> stack{{parent, 0}};
    bool ok = true;
    // Goes through all rows, as CreateOrUpdateAppendix skips the unticked ones. When rows are
    // merged into an existing appendix, the first ticked row takes them all and unticks them, so
    // the appendix is updated once.
    if (list && (checked > 1 || kind == SubAppendix)) {
        const int count = list->count();
        // Income statement rows are taken from the bottom, with ten rows from 9 down to 0.
        // InsertMainNode puts each new node right after the group, so the row made last stands
        // first.
        for (int step = 0; step < count && ok; ++step)
            ok = CreateOrUpdateAppendix(list, kind == IncomeMain ? count - 1 - step : step, outcome, parent, stack);
    } else {
        // Stays -1 for a document, a paper appendix or a changed sub-appendix, where no list
        // decides.
        int row = -1;
        if (list)
            for (int each = 0; each < list->count() && row < 0; ++each)
                if (IsChecked(*list, each))
                    row = each;
        ok = CreateOrUpdateAppendix(list, row, outcome, parent, stack);
    }
    if (!ok)
        return;
    if (renamedRow)
        renamedRow->text = rowName;
    // The singular text needs one refusal of one name. The same name refused twice, or several
    // names, get the list.
    if (outcome.refusedNames.size() == 1 && outcome.refused == 1)
        PMessageBoxWarning(Format(u"Endast en version av '%s' hanteras", outcome.refusedNames.front()));
    else if (!outcome.refusedNames.isEmpty())
        PMessageBoxWarning(Format(u"Endast en version av följande blanketter hanteras:\n%s", outcome.refusedNames.join(u",\n")));
    Data().books.closing.SetModified();
    EndDialog(IdOk);
}

// Copies the chosen file into the closing's folder for linked documents and hands back the copy's
// name without the folder. On failure the user is told why and copiedName is left untouched.
bool CBilagaSkapa::CopyExternalDocument(QString& copiedName)
{
    const QString path = Trimmed(GetItemText(Path));
    const QFileInfo source(path);
    if (path.isEmpty() || !source.isFile()) {
        WarningBox(Format(u"Filen %s finns inte.", path));
        return false;
    }
    if (!IsDocumentExtension(source.suffix())) {
        WarningBox(u"Det går endast att länka in Word-, Excel- och PDF-dokument.");
        return false;
    }
    const QString folder = Data().books.closing.MakeBinFolderPath(CBlkLinkBilaga::linkedFolder.toString());
    const QString base = CopyBaseName(source.completeBaseName());
    QString name = Format(u"%s.%s", base, source.suffix());
    // Finds a free name: "avtal.pdf", then "avtal_1.pdf", then "avtal_2.pdf". QFile::copy refuses
    // to overwrite, so a taken name would make the copying fail.
    for (int counter = 1; QFileInfo::exists(folder + u'/' + name); ++counter)
        name = Format(u"%s_%d.%s", base, counter, source.suffix());
    if (!CreateFolderPath(folder) || !QFile::copy(path, folder + u'/' + name)) {
        WarningBox(u"Kunde inte kopiera in filen i vallkoret.");
        return false;
    }
    copiedName = name;
    return true;
}

// Gives a new node directly after its statement's group, one level below it, with no text or rows
// yet; the caller fills these in. A missing group is made for the income statement, whereas a
// missing one for the balance sheet gives null.
CBilageNodeInfo* CBilagaSkapa::InsertMainNode(bool balanceSheet)
{
    CBilageNodeInfo* group = balanceSheet ? tree.GetFirst() : tree.FindIncomeStatementHeading();
    if (!balanceSheet && !group)
        group = &tree.AddIncomeStatementHeading();
    if (!group || group->IsEnd())
        return nullptr;
    return tree.InsertAfter(tree.MakeNode(group->level + 1, {}, BlockKind::Blk000), group);
}

void CBilagaSkapa::TakeStatementRows(CBilageNodeInfo& taker, QListWidget& list, int row)
{
    // The appendix starts from nothing, so a row that the user has unticked is given up simply by
    // not being taken again.
    taker.ClearRowIds();
    for (int each = 0; each < list.count(); ++each) {
        // A new appendix takes its own row only; a changed one takes every ticked row in this one
        // call.
        if (!IsChecked(list, each) || (create && each != row))
            continue;
        const int rowId = RowData(list, each);
        // Unticking would otherwise run OnRowChecked, which overwrites the heading edit when a
        // single row remains ticked.
        const QSignalBlocker quiet(&list);
        list.item(each)->setCheckState(Qt::Unchecked);
        if (CBilageNodeInfo* holder = tree.FindAppendixNodeForTemplateLine(rowId, taker.GetBlock()); holder && holder != &taker) {
            // The emptied slot is closed by packing, since readers stop at the first empty one:
            // 12, 15, 20 without 15 must become 12, 20, or row 20 would be lost to them.
            std::ranges::replace(holder->rowIds, rowId, CBilageNodeInfo::noRow);
            holder->PackIdSlots();
            // All ten slots: one left without rows, as it stays for its sub-appendices, lists no account of the rows it gave up.
            if (CBlkData2* block = holder->GetBlock())
                block->BindToTreeNode(holder->rowIds);
            // A holder with neither rows nor sub-appendices has nothing left to show and is
            // removed; the pointer must not be used after this.
            if (!holder->HasAnyRowId() && !tree.HasChildren(holder))
                tree.DeleteAppendixNode(*holder);
        }
        taker.AddRowId(rowId);
    }
}

// Moves a changed appendix to the parent chosen in the dialog. True also when nothing had to move;
// false only when the tree refuses the place.
bool CBilagaSkapa::PlaceNode(CBilageNodeInfo& placed, CBilageNodeInfo* parent, int kind)
{
    if (!parent || (!create && parent == formerParent))
        return true;
    if (kind == BalanceMain || kind == IncomeMain)
        return true; // a main appendix stands first in its group from the start
    const MoveResult moved = tree.MoveSubtree(&placed, parent, MoveLevel::FirstChild);
    if (moved == MoveResult::TargetInsideSubtree || moved == MoveResult::SameNode) {
        PMessageBoxWarning(u"Kan inte flytta rad så att den kopplas till sig själv.");
        return false;
    }
    // The move made it the first child; it is now taken down past its siblings, until none follows
    // or the tree refuses a step.
    while (tree.GetNextSibling(&placed) && tree.MoveNodeDown(&placed, MovePastSum::Force)) {
    }
    // The node and its block each keep a reference to the parent, and both must follow the move.
    placed.parentKind = parent->blockKind;
    placed.parentNumber = parent->appendixNumber;
    if (CBlkData2* block = placed.GetBlock(); block && parent->GetBlock())
        block->LinkTo(parent->GetBlock()->GetRef());
    return true;
}

void CBilagaSkapa::ApplyBlockSettings(CBilageNodeInfo& changed, const QString& copiedName)
{
    CBlkData2* block = changed.GetBlock();
    if (!block)
        return;
    block->numberReserved = GetItem<CPCheckButton>(Reserved)->isChecked();
    // The typed number counts only when it is reserved, and is written only when it differs from
    // the present one.
    if (const QString number = Trimmed(GetItemText(Number)); block->numberReserved && number != block->GetAppendixNumberText())
        block->SetAppendixNumberText(number);
    // What follows is for new appendices; a change must not stamp a new preparer and date on an
    // existing one.
    if (!create)
        return;
    if (auto* main = dynamic_cast<IMainAppendix*>(block))
        main->MarkCreatedByUser();
    block->StampPreparedByAndDate();
    block->RefreshFromClosingData();
    if (auto* document = dynamic_cast<CBlkLinkBilaga*>(block))
        document->fileName = copiedName;
    block->SetModified();
}

// Makes or updates the appendix for one list row, or for none when row is -1. True means that the
// caller may go on, also for a row that was skipped or an entry that was refused; false ends the
// run and keeps the dialog open.
bool CBilagaSkapa::CreateOrUpdateAppendix(QListWidget* list, int row, RowOutcome& outcome, CBilageNodeInfo* parent,
                                          std::vector<Stacked>& stack)
{
    const int kind = SelectedType();
    QString copiedName;
    // The file is copied before a node is made, so that a failed copy leaves no appendix without a
    // document.
    if (kind == ExternalDocument && create && !CopyExternalDocument(copiedName))
        return false;
    if (list && row >= 0 && !IsChecked(*list, row))
        return true;
    QString heading = Trimmed(GetItemText(Heading));
    // A new appendix from a list is named after its row, however many are ticked; the heading edit
    // names the others.
    if (create && list && row >= 0) {
        heading = WithoutIndent(list->item(row)->text());
        if (kind == BalanceMain)
            heading = StripGroupSuffix(heading);
        // A form keeps the list's title, which the dialog shows in the company form's words.
        else if (list == entries)
            heading = FlattenLineBreaks(standardList[size_t(RowData(*entries, row))].name);
    }
    if (!create) {
        if (node->kind != NodeKind::Document)
            return false;
        if (kind == BalanceMain || kind == IncomeMain)
            TakeStatementRows(*node, *list, row);
        // The heading edit gives the one name, whatever number of rows has been merged.
        RenameAppendix(*node, heading);
        if (!PlaceNode(*node, parent, kind))
            return false;
        ApplyBlockSettings(*node, {});
        resultNode = node;
        return true;
    }

    CBilageNodeInfo* created = nullptr;
    switch (kind) {
    case BalanceMain:
    case IncomeMain:
        created = InsertMainNode(kind == BalanceMain);
        if (!created)
            return false;
        created->variantText = QStringLiteral("000");
        created->text = WithoutIndent(heading);
        TakeStatementRows(*created, *list, row);
        created->CreateBlockData();
        break;
    case SubAppendix: {
        const CStandardListObject& entry = standardList[size_t(RowData(*entries, row))];
        // The refusal is counted and named for the message in EndWithOK, and the remaining entries
        // are still made.
        if (!CanCreateStandardEntry(entry, Data().blocks, outcome.refusedNames)) {
            ++outcome.refused;
            return true;
        }
        // Leaves on top the latest entry with a lower level, which becomes the parent. For levels
        // 1, 2, 2, 1 the second and third go under the first, and the fourth goes under the chosen
        // parent, which is never popped.
        while (stack.size() > 1 && stack.back().level >= entry.level)
            stack.pop_back();
        // The bottom of the stack is null when no parent was chosen; the tree's first node then
        // serves.
        CBilageNodeInfo* under = stack.back().node ? stack.back().node : tree.GetFirst();
        created = &tree.AddSubAppendix(*under, WithoutIndent(heading), FindBlockKindByCode(entry.code), entry.code);
        created->appendixType = AppendixType::Sub;
        // The next entry finds this one with its level.
        stack.push_back({created, entry.level});
        break;
    }
    case ExternalDocument:
    case PaperAppendix: {
        CBilageNodeInfo* under = parent ? parent : tree.GetFirst();
        if (!under)
            return false;
        created = &tree.AddSubAppendix(*under, WithoutIndent(heading),
                                       kind == ExternalDocument ? BlockKind::ExternalDocument : BlockKind::OwnAppendix);
        created->appendixType = kind == ExternalDocument ? AppendixType::ExternalDocument : AppendixType::Paper;
        break;
    }
    default: return false;
    }
    // Set anew for each row, so after several it is the appendix made last.
    resultNode = created;
    ApplyBlockSettings(*created, copiedName);
    return true;
}
