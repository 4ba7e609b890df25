// The dialog that creates appendices, one for each checked row, or changes one: main appendices of statement rows (merging up to ten
// rows into one), sub-appendices from the standard appendix list, external documents and paper appendices.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "blocks/forms/standardlist/StandardListObject.h"

class CBilageNodeInfo;
class CBilageTreeNodePtrList;
class CPCombo;
class CPRadio;
class CVallKorBilDlg;
class CVallKorsBilTreeList;
class QListWidget;
class QListWidgetItem;

class CBilagaSkapa : public CBaseDialog {
public:
    static constexpr int templateId = 145;
    static constexpr int maxMergedRows = 10;
    enum Control {
        BalanceMain = 2087,
        IncomeMain = 2088,
        SubAppendix = 1833,
        ExternalDocument = 1838,
        PaperAppendix = 1836,
        BalanceRows = 2094,
        IncomeRows = 2096,
        StandardEntries = 2095,
        ShowAll = 1619,
        Search = 8031,
        Heading = 1682,
        RenameRow = 8044,
        Parent = 2040,
        Number = 1781,
        Reserved = 2676,
        PathArea = 8161,
        Path = 1977,
        Browse = 1843,
        Code = 2747,
        AlsoIncome = 2937,
    };

    /// Creating when node is null or create is set; openAfter opens the appendix that was created last.
    CBilagaSkapa(CVallKorsBilTreeList& list, CBilageNodeInfo* node, bool create, bool openAfter, QWidget* parent = nullptr);
    ~CBilagaSkapa() override;

    /// After OK: the node changed, or the last one created.
    CBilageNodeInfo* resultNode = nullptr;
    /// The caller opens the created appendix once the dialog has closed and the list is up to date.
    bool OpensAfter() const { return create && openAfter; }

    void EndWithOK() override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    void FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString GetComboHeaderText(int id) const override;
    ColumnSpecs GetComboColumns(int id) const override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    struct Stacked {
        CBilageNodeInfo* node;
        int level;
    };
    struct RowOutcome {
        bool ok = true;
        QStringList refusedNames;
        int refused = 0;
    };

    int SelectedType() const;
    QListWidget* ShownList() const;
    // The list whose checked rows OK takes: the standard list only while a sub-appendix is created, as a changed one keeps its form.
    QListWidget* CheckedList() const;
    int CountChecked(const QListWidget& list) const;
    CBilageNodeInfo* ChosenParent() const;
    void FillLists();
    void FillParents();
    void FillRows(QListWidget& list, bool balanceSheet);
    void FillStandardList(const CBilageNodeInfo* parent);
    void OnTypeChanged(int id);
    void OnRowChecked(QListWidget& list, QListWidgetItem& item);
    void OnEntryChecked(QListWidgetItem& item);
    void ApplyEnableRules();
    void GrowToShowAllRows();
    void ChooseFile();
    bool CanPlace(int kind, const CBilageNodeInfo* parent) const;
    bool ConfirmMoveStatementRows();
    bool HasHeading();
    bool IsReservedNumberFree();
    bool CreateOrUpdateAppendix(QListWidget* list, int row, RowOutcome& outcome, CBilageNodeInfo* parent, std::vector<Stacked>& stack);
    bool CopyExternalDocument(QString& copiedName);
    CBilageNodeInfo* InsertMainNode(bool balanceSheet);
    void TakeStatementRows(CBilageNodeInfo& node, QListWidget& list, int row);
    bool PlaceNode(CBilageNodeInfo& node, CBilageNodeInfo* parent, int type);
    void ApplyBlockSettings(CBilageNodeInfo& node, const QString& copiedName);

    CVallKorsBilTreeList& treeList;
    CBilageTreeNodePtrList& tree;
    CBilageNodeInfo* node;
    bool create;
    bool openAfter;
    CBilageNodeInfo* formerParent = nullptr;
    StandardAppendixList standardList;
    int lastCheckedBalance = -1, lastCheckedIncome = -1;
    int savedParent = -1;
    bool groupItemAdded = false;
    bool initialised = false;
    bool handlingCheck = false;

    CPRadio* type = nullptr;
    QListWidget* balanceRows;
    QListWidget* incomeRows;
    QListWidget* entries;
    CPCombo* parents = nullptr;
};

/// The row's name on one line, followed by the name of its parent row where another row has the same name.
QString StatementRowDisplayName(const class CBrRrTreeNodePtrList& statement, const class CBrRrMallNodeInfo& row);
bool IsStatementRowNameUnique(const CBrRrTreeNodePtrList& statement, const CBrRrMallNodeInfo& row);
/// The title without the group name that the balance sheet adds to some rows, as in "Övriga fordringar (Kortfristiga fordringar)".
QString StripGroupSuffix(QString text);
/// Gives the appendix and its block the new name, and tells the block that it links to.
void RenameAppendix(CBilageNodeInfo& node, const QString& text);
