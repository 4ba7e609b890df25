// "Koppla referenser": gives each row, or each amount cell, of one table of the report a link reference of the group consolidation
// program, chosen from the rows of a group template. The dialog edits a copy of the table and writes the references, the chosen group
// alternative and the level back on OK; a reference that is already used for the same year is taken only after a question.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog.h"
#include "report/annual/model/RepTabell.h"
#include "report/editor/GroupReferenceFiles.h"
#include "report/editor/RepVisitorKopplingRef.h"

class CARKopplaRefDlg;
class CPCombo;
class CReportCtrl;
class CReportRub;
class Statements;

/// One column of the grid: a name column or a reference column, for a column of the table.
struct CKopplingRef2Tabell {
    bool nameColumn = true;
    int tableColumn = 0;
    bool currentYear = false;
};

class CARKopplaRefData : public CPGridData {
public:
    CARKopplaRefData(CReportRub& document, CRepTabell& table);

    int GetRowCount() const override;
    int GetColCount() const override;
    QString GetColumnTitle(int col) const override;
    QString GetCellText(int row, int col) const override;
    bool IsCellReadOnly(int row, int col) const override;
    CellControl GetCellControl(int row, int col) const override;
    QString GetChoiceList(int row, int col) const override;
    // The group rows of the chosen document or alternative, with their names beside the references.
    bool ComboTextEntered(GridCell cell, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString ComboQueryText(GridCell) const override { return QStringLiteral("Rader i Kelvo Rorezu\tKopplingsreferenser"); }
    std::optional<int> ComboQueryValue(GridCell) const override { return 1; }
    /// A reference, or a row of the choice list "name<tab>reference"; asks before a reference is used twice for a year.
    bool SetCellText(int row, int col, const QString& text) override;
    bool SortsOnHeaderClick() const override { return false; }
    bool HasColumnHeaders() const override { return true; }
    /// Each column an equal share of the width.
    ColumnWidthMode GetColumnWidthMode() const override { return ColumnWidthMode::Percent; }
    int GetColumnPercent(int col) const override;
    int GetFillColumn() const override { return -1; }
    /// The shares give way to widths in which the names can be read; the grid then scrolls sideways beside the frozen names.
    int GetMinColumnWidth(int col) const override;
    int GetMaxColumnWidth(int col) const override;
    int GetFrozenColumns() const override { return 1; }

    /// Writes the references, the group alternative, the level and the pending document id into the report.
    void ApplyToReport(bool digital);
    int CountYearColumns(QStringView year) const;

    CRepTabell edited;
    CRepTabell& table;
    CReportRub& document;
    int groupAlternative = -1;
    bool rowLevel = true;
    QString pendingDocId;
    QList<CKopplingRef2Tabell> descriptors;
    CARKopplaRefDlg* dialog = nullptr;

private:
    bool IsSumRow(int tableRow) const;
    QString NameOfReference(const QString& reference) const;
    /// Counts the reference for the year, after a question when it is in use; false when the user declines.
    bool CountUse(const QString& reference, bool currentYear, bool& asked);
    void Uncount(const QString& reference);
    static void UncountIn(CRepVisitorKopplingRef::Counts& counts, const QString& reference);
};

class CARKopplaRefDlg : public CBaseDialog {
public:
    enum Control {
        Document = 2852,
        GroupDocument = 2502,
        GroupAlternative = 2503,
        Source = 2504,
        ChooseFile = 2738,
        Grid = 2916,
        RowLevel = 2915,
        Preview = 1004,
    };

    CARKopplaRefDlg(CReportCtrl& report, Statements& statements, CARKopplaRefData& data, QWidget* parent = nullptr);

    /// Loads the file of the chosen source; false, with the lists emptied, when it could not be read.
    bool LoadRowList(const QString& path);
    /// Loads an exported file as the second source.
    bool UseExportedFile(const QString& path);
    void FillDocumentList();
    void FillAlternativeList();
    /// The rows of the selected document (and alternative) as "name<tab>reference".
    QStringList ChoiceRows() const;
    /// The check of the references as the edited table would export them, in the print preview.
    void OnPreview();

    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;
    /// A reference of the grid was changed: Avbryt asks whether to keep it.
    void MarkModified() { modified = true; }

    GroupRowLists lists;
    CRepVisitorKopplingRef::Counts currentYear, previousYear;
    // The table's column headings as the report prints them, its dates in place of their fields.
    QStringList columnHeadings;
    // The closing's remembered template file and whether it, not the built-in template, is the one in use; stored back on OK.
    QString chosenFile;
    bool fileInUse = false;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCancel() override;

private:
    bool IsOwnTemplate() const;
    void OnChooseFile();
    void Recount();

    CReportCtrl& report;
    Statements& statements;
    CARKopplaRefData& data;
    QString builtInPath;
    CDInt rowLevel;
    bool modified = false;
    bool choosingFile = false;
};

/// Runs the dialog on the table of the document; true when the references were written.
bool ShowGroupReferenceDialog(CReportCtrl& report, Statements& statements, CReportRub& document, CRepTabell& table, QWidget* parent);
