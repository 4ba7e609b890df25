// "Koppla notreferens": whether a document of the report is a numbered note, and which rows of the balance sheet and the income
// statement show its number. It works on the document being edited; the caller keeps the document and applies it after OK.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/VallkorBaseDialog.h"

#include <QHash>

class CReportRub;
class QListWidget;
class Statements;

class CKopplaNot2BrRr : public CVallkorBaseDialog {
public:
    enum Control { NumberedNote = 9713, Rows = 9714, AllRows = 2002, UsedRows = 2003 };

    /// `newNote` ticks "Numrerad not" at once. `mayLink` is false when the document has no place in the report yet.
    CKopplaNot2BrRr(CReportRub& document, Statements& statements, bool newNote, bool mayLink = true, QWidget* parent = nullptr);

    /// Set when the document was changed.
    bool changed = false;

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

    QListWidget& RowList() const;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillRowList();
    void TickLinkedRows();
    /// Remembers the ticks of the listed rows, so that a change of the selection keeps them.
    void RememberTicks();
    void StoreLinks();

    CReportRub& document;
    Statements& statements;
    bool newNote;
    bool mayLink;
    CDInt numbered;
    CDInt selection{0};
    QListWidget* rowList = nullptr;
    // The ticks of every row listed so far, by row id; rows that the selection hides keep theirs.
    QHash<int, bool> ticks;
};

/// Appends the rows of one statement to the list, each with its row id. The top heading is disabled unless `keepHeadingsEnabled`.
void AddStatementRows(QListWidget& list, const class CBrRrTreeNodePtrList& tree, bool showAll, bool keepHeadingsEnabled);
