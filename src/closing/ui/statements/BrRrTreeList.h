// The list in which the template pages show a statement of the open closing, with this year's and last year's amounts, and in which
// the user moves rows and accounts by drag and drop.
#pragma once

#include "Util/PUtil/lists/PTreeList.h"
#include "report/statements/Statements.h"

// The appendices that document the rows lost or gained accounts: a ready one is ready no more, and each counts its accounts again.
void MarkAppendicesOfRowsChanged(std::initializer_list<int> rowIds);

class CBrRrTreeList : public CPTreeList {
    Q_OBJECT
public:
    CBrRrTreeList(Statements& statements, StatementKind kind, QWidget* parent = nullptr);

    StatementTree& GetTree() const { return statements.GetTree(kind); }
    CTreeNodePtrList& GetNodeList() const override { return GetTree(); }
    StatementKind GetKind() const { return kind; }
    Statements& GetStatements() const { return statements; }
    bool IsBalanceSheet() const { return kind == StatementKind::BalanceSheet; }
    StatementRow* GetCurrentRow() const { return static_cast<StatementRow*>(GetCurrentNode()); }
    /// Calculates the amounts that the list shows.
    void RecalculateTree();
    /// Whether rows may be moved: not in a digital report.
    void SetMovesAllowed(bool allowed) { movesAllowed = allowed; }
    /// Drops the dragged row on the row under `target`, as a mouse release there does. True when something moved.
    bool DropOn(StatementRow& source, StatementRow* target);

signals:
    /// A row or an account was moved by drag and drop.
    void RowDropped();
    void ContextCommand(int id);

protected:
    QString GetNodeText(const CNodeInfo& node) const override;
    RowLook GetRowLook(int row) const override;
    bool CanToggleHeading(int) const override { return IsBalanceSheet(); }
    void AddContextMenuItems(CRButtonMenu& menu) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StatementRow* RowAt(QPoint point) const;

    Statements& statements;
    StatementKind kind;
    bool movesAllowed = true;
    StatementRow* dragSource = nullptr;
    StatementRow* dropTarget = nullptr;
    bool dragging = false;
    QPoint pressPoint;
};
