// The table of the alternative that the editor shows, as a grid: the first row holds the column headings, each further row a row of
// the table, and an empty row at the end takes a new one. Cells are read and stored in the report as they are typed.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "report/annual/control/RepNotMan.h"
#include "report/annual/style/ArTextStyle.h"

class CReportCtrl;
class CReportRub;
class CRepTabell;
class CRepTabellRad;

class CAltGridData : public CPGridData {
public:
    // A table of the report is shown as it prints, without the program's shading of every second row.
    CAltGridData() { alternateShading = false; }

    /// Null shows nothing. With the report, a note-reference cell offers its notes.
    void SetTable(CReportRub* rubric, CRepTabell* table, const CReportCtrl* report = nullptr);
    CRepTabell* GetCurrentTable() const { return table; }

    int GetRowCount() const override;
    int GetColCount() const override;
    QString GetCellText(int row, int col) const override { return GetCellText(row, col, Language::Swedish); }
    bool SetCellText(int row, int col, const QString& text) override { return SetCellText(row, col, text, Language::Swedish); }
    /// The English side of a heading or cell; an English text goes only into a row that exists.
    QString GetCellText(int row, int col, Language language) const;
    bool SetCellText(int row, int col, const QString& text, Language language);
    /// The cell's element name, else its row's, else its column's.
    QString GetCellElementName(int row, int col) const;
    /// The shown document's element name (its id), and the element name of the current cell; empty without them.
    QString GetCurrentElementName() const;
    QString GetCurrentCellElementName() const;
    /// A table with at least one row and one column.
    bool HasContent() const;
    /// The closing sum row of a digital tuple table.
    bool IsDigitalSumRow(int row) const;
    /// The headings' row stands out in grey; in a digital report the cells that may be typed into are light yellow, and the texts
    /// that may not are grey outside a digitally submitted one.
    QColor GetCellBackColor(int row, int col) const override;
    QColor GetEditableCellBackColor(int row, int col) const override;
    QColor GetCellTextColor(int row, int col) const override;
    bool IsCellReadOnly(int row, int col) const override;
    bool IsCellBold(int row, int col) const override { return GetCellStyle(row, col).bold; }
    bool IsCellItalic(int row, int col) const override { return GetCellStyle(row, col).italic; }
    /// What the typography, the row and the cell make of the text; the heading row is grid row 0.
    CArTextStyle GetCellStyle(int row, int col) const;
    std::optional<HorizontalAlign> GetCellAlignment(int row, int col) const override;
    bool PastesOneNumber(int row, int col) const override;
    /// A date is chosen from a calendar, a note reference and a choice-list cell from their lists; the rest is typed.
    CellControl GetCellControl(int row, int col) const override;
    QString GetChoiceList(int row, int col) const override;
    /// The fixed choices of a choice-list cell, by the document: one a line; empty for another document.
    QString GetChoiceListOfDocument(int col) const;
    /// Fills the list of notes that a note-reference cell offers.
    void FillCombos(const CReportCtrl& report);
    ColumnWidthMode GetColumnWidthMode() const override { return ColumnWidthMode::Percent; }
    int GetColumnPercent(int col) const override;
    int GetFillColumn() const override { return -1; }
    bool SortsOnHeaderClick() const override { return false; }
    // Up and down store the typed cell and go on in the column; a text of several lines is walked through first.
    bool ArrowUpDownLeavesEditor() const override { return true; }
    // Esc while a value is being typed gives back what the cell held, and the keyboard stays in it; a second Esc is the page's.
    // Ctrl+Z and Alt+Backspace drop what is being typed, and with nothing typed give back what the last stored cell held.
    bool FilterKey(const QKeyEvent& event) override;
    /// Gives the last cell stored by typing its texts back, and removes the rows that storing it added. False with nothing to undo.
    bool UndoLastEdit();
    /// Rows inserted or deleted elsewhere leave nothing to undo.
    void ForgetLastEdit() { lastEdit.reset(); }

    /// The signatures of a digital report, which the table shows with the board and the auditors around its place and date.
    bool IsSigningSection() const;
    /// A digital report's table whose rows repeat one set of elements, and one whose cells stay free.
    bool IsTupleDocument() const;
    bool IsFreeTable() const;
    /// Whether rows may be inserted and deleted at the grid row: always on paper; in a digital report in a tuple table but on its
    /// closing sum row, and in a free table.
    bool MayChangeRows(int row) const;

    /// On paper, the headings and the first column of a table whose every row has a key.
    bool IsKeyTableLabel(int row, int col) const;

protected:
    CReportRub* GetRubric() const { return rubric; }

private:
    /// In a digital report: headings, sums, and cells without an element name or under an abstract one, stay as computed.
    bool IsLockedCell(int row, int col) const;
    bool MarksEditableCells() const;
    void SetColumnLayout();

    CReportRub* rubric = nullptr;
    CRepTabell* table = nullptr;
    /// The note's title for the stored id of a note-reference cell, and back; empty without a match.
    QString NoteTitleOf(const QString& docId) const;
    QString NoteIdOf(const QString& title) const;
    std::optional<CellKind> GetDataCellKind(int row, int col) const;
    /// Stores a date as a date, and refuses what is none.
    bool SetDateCellText(int tableRow, int col, const QString& text);

    /// What a cell held before it was typed into: its row by identity, as rows may move since.
    struct StoredEdit {
        const CRepTabell* table = nullptr;
        const CRepTabellRad* row = nullptr; // null for the headings
        int col = 0;
        QString swedish, english;
        QString stored; // what the edit left in the cell
        std::vector<const CRepTabellRad*> addedRows;
    };
    bool StoreCellText(int row, int col, const QString& text, Language language);
    // Whether the row may take the caption that its formulas find it by, with a message where it may not.
    bool MayTakeCaption(int tableRow, const QString& text) const;
    bool RestoreEdit(const StoredEdit& edit);

    std::optional<StoredEdit> lastEdit;
    const StoredEdit* restoring = nullptr;
    std::vector<int> widths;
    QList<NoteChoice> noteChoices;
    std::optional<CArTypography> typography; // read when a table is shown
};
