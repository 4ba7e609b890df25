// The page on which the user edits the balance-sheet or the income-statement template of the open closing: its headings, sums, lines,
// empty rows and page breaks, with the accounts under each heading and their amounts. Every change goes straight into the closing's
// tree; the page keeps a copy of the tree after each change, so that the changes can be undone one by one.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"
#include "report/statements/Statements.h"

#include <memory>
#include <vector>

class CBrRrTreeList;

class CBrRrMallDlg : public CVallkorBaseDialog {
public:
    enum Control {
        List = 9714,
        AllRows = 2002,
        UsedRows = 2003,
        MoveDown = 9831,
        MoveUp = 9832,
        ExpandAll = 1946,
        HeadingsOnly = 1953,
        ExpandBranch = 1940,
        Export = 32828,
        Import = 32814,
        ExportLink = 1005,
        ImportLink = 1954,
        Undo = 40805,
        Title = 1411,
        RoundingDifferences = 32815,
        MoveLastYearRounding = 1850,
        RemoveRounding = 1855,
        LinkAccount = 64135,
        AbbreviatedSettings = 2739,
        Preview = 2870,
        PreviewEnglish = 2871,
        PrintTemplate = 64134,
        TranslateRow = 45023,
    };

    explicit CBrRrMallDlg(StatementKind kind, QWidget* parent = nullptr);
    ~CBrRrMallDlg() override;

    Statements& GetStatements() const;
    StatementTree& GetTree() const { return GetStatements().GetTree(kind); }
    bool IsBalanceSheet() const { return kind == StatementKind::BalanceSheet; }
    CBrRrTreeList& GetList() const { return *list; }
    int GetUndoCount() const { return static_cast<int>(undo.size()); }
    bool IsModified() const { return modified; }

    void Build() override;
    void OnInitDialog() override;
    void RefreshData() override;
    void OnCtrlCommitted(int id) override;
    SaveResult SaveChanges() override;

    // The commands of the page.
    void PushUndo(bool recordSelection);
    void OnUndo();
    void OnNewRow();
    void OnEditRow();
    /// The English text of the current row, in the translation dialog; accounts keep their names.
    void OnTranslateRow();
    void OnDeleteRow();
    void OnMoveRowDown();
    void OnMoveRowUp();
    /// The selected row and every row below it are opened, sums excepted.
    void OnExpandBranch();
    void OnSave();
    /// The choice of "Urval", which the program remembers.
    void SetShowAllRows(bool all);
    void OnExpandAll();
    void OnHeadingsOnly();
    void OnLinkAccountToRow();
    /// Moves the account's base account to the row; false when nothing changed.
    bool LinkAccountToRow(StatementRow& accountRow, int rowId);
    void OnRoundingDifferences();
    void OnMoveLastYearRounding();
    void OnRemoveRoundingDifferences();
    /// The statement as the annual report prints it, from a copy of the tree.
    void OnPreview(Language language);
    /// The print flags of that preview.
    int GetPreviewFlags(Language language) const;
    bool ExportTemplates();
    /// Export and import keep the page's undo: "Ångra ändring" gives back the template from before an import.
    bool ImportBrRrTemplates();
    /// Findings, one a line; empty when the template holds together.
    QStringList GetTemplateFindings() const;
    /// What the closing check finds in the page's statement.
    QStringList GetStatementFindings() const;
    /// True when the template holds together, or the user accepts the findings that the check dialog lists. With `confirmSuccess` a
    /// template without findings says so.
    bool CheckTemplate(bool confirmSuccess);

    /// After a change: the change is recorded for undo and the view shows that the page is changed.
    void MarkChanged();
    /// After a change of accounts, intervals or balances.
    void RefreshAfterChange();

protected:
    void OnCancel() override;
    void EndWithOK() override;
    QWidget* GetFirstFocus() const override;

private:
    struct CUndoRec {
        std::unique_ptr<StatementTree> tree;
        int selection = 0;
    };

    void RefreshList();
    void MoveRow(bool down);
    void SetViewChanged(bool changed);
    void DeleteRowWithSubtree(StatementRow& row);
    bool IsDigital() const;
    void AddCommands();
    void KeepAsSaved();
    void RestoreSaved();
    void ShowRestoredTree(int selection);

    StatementKind kind;
    CBrRrTreeList* list = nullptr;
    CDInt showAllRows{0};
    std::vector<CUndoRec> undo;
    // The tree as the page opened it or last saved it, which "Nej" to saving the changes gives back.
    std::unique_ptr<StatementTree> saved;
    bool modified = false;
    bool imported = false;
};
