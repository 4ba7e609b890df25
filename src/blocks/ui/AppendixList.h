// The appendix list: the closing's appendix tree with a balance, an action and a number column. Here the user opens, creates, changes,
// orders and ready-marks appendices. The page is shown by CBilageListDialogView (AppendixListView.h).
#pragma once

#include "Util/PUtil/lists/PTreeList.h"
#include "app/base/FrameServices.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"

#include <optional>

class CPRadio;
class CommandTable;
class QKeyEvent;
struct TransactionProposal;
class QComboBox;

class CVallKorsBilTreeList : public CPTreeList {
public:
    explicit CVallKorsBilTreeList(CBilageTreeNodePtrList& tree, QWidget* parent = nullptr);

    CTreeNodePtrList& GetNodeList() const override { return tree; }
    CBilageTreeNodePtrList& GetTree() const { return tree; }
    CBilageNodeInfo* GetCurrentAppendixNode() const { return static_cast<CBilageNodeInfo*>(GetCurrentNode()); }
    /// The two top headings stay open.
    void ToggleNode(CNodeInfo* node, int row) override;

protected:
    QString GetNodeText(const CNodeInfo& node) const override;
    /// Enter opens the appendix of the row, or opens and closes a heading, as a double click does.
    void keyPressEvent(QKeyEvent* event) override;
    bool CanToggleHeading(int row) const override;
    void AddContextMenuItems(CRButtonMenu& menu) override;

private:
    CBilageTreeNodePtrList& tree;
};

class CVallKorBilDlg : public CBaseDialog2, public IAppendixListView, public IAppendixList {
public:
    static constexpr int templateId = 139;
    enum Control {
        DocumentHeader = 1911,
        Tree = 1669,
        BalanceHeader = 1831,
        ActionsHeader = 8073,
        NumberHeader = 2677,
        MoveDown = 9831,
        MoveUp = 9832,
        All = 2002,
        UsedOnly = 2003,
        BalanceSheetOnly = 2938,
        IncomeStatementOnly = 2937,
        ExpandAll = 1946,
        MainOnly = 1953,
    };

    CVallKorBilDlg();
    ~CVallKorBilDlg() override;

    CVallKorsBilTreeList& GetTreeList() const { return *treeList; }
    /// -1 is the current row. Answers whether an appendix was opened.
    int OpenRow(int row);
    bool OpenAppendixAtRow(int row) { return OpenRow(row) != 0; }
    /// Runs the dialog that creates appendices or changes the selected one. True on OK.
    bool CreateOrEditAppendix(bool create, bool openAfter = false);
    void EditAppendix(bool create, bool change) { CreateOrEditAppendix(create && !change); }
    /// Answers the number of rows, or -1 without any.
    int FillTree();
    void ApplySelection();
    bool IsLastRowSelected() const;
    /// The ready mark of the selected appendix goes on or off.
    void ToggleReadyMark();
    /// Moves the selected appendix, with all below it, past its neighbour.
    void MoveSelected(bool down);

    // IAppendixListView
    CBilageNodeInfo* GetSelectedNode() const override { return treeList->GetCurrentAppendixNode(); }
    void SelectNode(CBilageNodeInfo& node) override;
    void RemoveRows(const CBilageNodeInfo& node) override;
    void Repaint() override;
    // IAppendixList
    CurrentAppendix GetSelectedAppendix() const override;
    void Reselect() override;

    HeaderButtons GetHeaderButtons() const override;
    void FillSearchList(CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    // The rows give the number first, by which the search finds an appendix.
    QString GetSearchColumns() const override { return QStringLiteral("Bilage Nr\tBilaga"); }
    void OnSearchChosen(int number, const QString& key) override;
    // Escape closes the list and leaves things as they were: no appendix opens, and the row that was current before the list followed
    // the browsing is current again.
    void OnSearchCancelled(int number, const QString& key) override;
    void RefreshData() override;
    void OnCtrlCommitted(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnDestroy() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddCommands();
    void RefreshKeepingSelection();

    CBilageTreeNodePtrList& tree;
    CVallKorsBilTreeList* treeList;
    // The current row when the search list began to follow the browsing in it.
    std::optional<int> rowBeforeBrowsing;
    CPRadio* selection = nullptr;
};

/// The appendix list of the open list page, or null.
CVallKorBilDlg* GetActiveAppendixDialog();
/// Opens the appendix of the node: its window, or the linked document. Answers whether something was opened.
int OpenAppendixNode(CBilageNodeInfo& node);
/// The appendix command of the key, when the table serves it and it is enabled, else NoCtrlId: the keys that the menus of the list
/// page and of the appendix windows name.
int AppendixCommandOfKey(const QKeyEvent& event, const CommandTable& commands);
/// Done becomes none and anything else done, when the closing may be changed. Answers whether the mark changed.
bool ToggleAppendixReadyMark(CBlkData2& block);
/// Selects the item whose data is the value; 1 when there is one, else 0.
int SelectComboByItemData(qintptr value, QComboBox& combo);
/// The recent appendices of the closing as a menu at the mouse, or the only one opened at once.
void ShowRecentAppendixMenu(QWidget& view);
void OpenRecentAppendix(int position);
/// The text without the word, where it stands as a whole word, and with a capital first letter.
QString RemoveWordFromText(QStringView word, QString text);
/// The title of an appendix as the text of its closing transaction.
QString TransactionTextOfTitle(const QString& title);
/// The closing transaction that would make the ledger agree with the appendix: its differences, under a text from its title. It has no
/// rows where there is nothing to book.
TransactionProposal ProposalOfAppendix(CBlkData2& block);
/// "Föreslå transaktion": the appendix has a difference to book, and the closing transactions take a proposal.
bool CanProposeTransactionOf(CBlkData2* block);
/// The closing transactions' page has an entry or a change that is not saved.
bool IsTransactionEntryUnderWay();
/// Shows the proposal of the appendix's differences, for the user to book or not; a booked one marks the appendix.
void ProposeClosingTransaction(CBlkData2& block);
