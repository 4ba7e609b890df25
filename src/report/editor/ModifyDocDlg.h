// "Ändra dokument" and "Skapa dokument": a document's name and place in the tree, which parts it has (text before the table, the
// table with its columns, text after it), its page settings and, for a numbered note, the statement rows that it is linked to.
// The dialog edits a working copy and the column definitions; Apply puts both into the report after OK, so that a column inserted or
// deleted in the middle takes its amounts along.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"

#include <memory>

class CArDefAltGrid;
class CArFieldMan;
struct CompanyField;
class CArRubMan;
class CReportCtrl;
class CReportRub;
class CRepTabell;
class RubricParent;
class Statements;

/// The parts of a document's shown alternative, as the editor shows them: the first table and the texts before and after it.
struct DocumentLayout {
    int textBefore = -1;
    int table = -1;
    int textAfter = -1;
};
DocumentLayout FindDocumentLayout(const CReportRub& document);

/// The names of the statement rows that a numbered note is linked to, joined with ", "; empty for every other document. A row that
/// no longer exists is left out; in an income statement by function the row is looked up in that table.
QString BuildLinkedRowsText(const CReportRub& document, const Statements& statements);

/// The preset column headings that the report knows as fields, in their fixed order: "#keyword#" and today's value on one line.
QList<CompanyField> BuildPresetHeadings(const CArFieldMan& fields);

class CModifyDocDlg : public CVallkorBaseDialog {
public:
    enum Control {
        LinkGroup = 1015,
        LinkNote = 1005,
        LinkedRows = 1006,
        Name = 1261,
        Place = 9712,
        TextBefore = 1265,
        Table = 9600,
        ColumnCount = 9601,
        HeadingLine = 9605,
        Columns = 1164,
        TextAfter = 9603,
        PageHeader = 9715,
        NewPage = 9716,
        PageNumber = 9717,
        NewNumbering = 9517,
    };
    static constexpr int maxColumns = 10;

    /// A null document creates a new one; `newNote` places it among the notes and makes it a numbered note.
    CModifyDocDlg(CReportCtrl& report, Statements& statements, CReportRub* document, bool newNote = false, QWidget* parent = nullptr);
    ~CModifyDocDlg() override;

    /// After OK: the document as changed or created, with its parts and columns; null when nothing was accepted.
    CReportRub* Apply();

    /// Before a new document's dialog opens: the document that the editor has selected. A new note of a K2 report goes to the notes
    /// of the balance sheet when the selection lies among them.
    void SetSelectedDocument(const CReportRub* rubric) { selected = rubric; }

    CArDefAltGrid& ColumnGrid() const { return *grid; }
    void SetColumnCount(int columns);
    void OnLinkNote();

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillPlaceCombo();
    void TakePlaceFromCombo();
    bool Refuse(QStringView message, int focus);
    bool IsLayoutChanged() const;
    void ApplyLayout(CReportRub& target);

    CReportCtrl& report;
    Statements& statements;
    CReportRub* document;
    const CReportRub* selected = nullptr;
    bool newNote;
    std::unique_ptr<CArRubMan> manager;
    // The table that the grid edits: the document's, or an empty one of a document without a table.
    std::unique_ptr<CRepTabell> scratchTable;
    CRepTabell* table = nullptr;
    std::unique_ptr<CArDefAltGrid> grid;
    DocumentLayout found;
    QList<RubricParent*> places;
    bool accepted = false;
    CDString name, linkedRows;
    CDInt textBefore, hasTable, textAfter, headingLine, columnCount, pageHeader, newPage, pageNumber, newNumbering;
};
