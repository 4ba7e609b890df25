// The definitions of a table's columns, as the document dialog edits them in its grid: one row a column, with its heading, year,
// kind and width. Each definition remembers which column of the table it came from, so that a column inserted or deleted in the
// middle takes its cells along when the table is rebuilt (ApplyColumnDefinitions).
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "closing/model/KHAppData.h"
#include "report/annual/model/Attributes.h"

#include <QList>
#include <QString>

class CRepTabell;
struct ClosingSettings;

struct CArDefAltRad {
    QString heading;
    QString year;
    CellKind kind = CellKind::Text;
    int width = 0;   ///< Per cent; 0 is not set.
    int source = -1; ///< The table's column that it describes; -1 for a new one.
};

class CArDefAltGrid : public CPGridData {
public:
    enum Column { HeadingColumn, YearColumn, KindColumn, WidthColumn };
    static constexpr int columnCount = 4;

    /// One definition for each column of the table.
    CArDefAltGrid(const CRepTabell& table, const ClosingSettings& closing);

    /// The grid's titles of its four columns.
    static QStringList GetColumnTitles();
    /// The names of the kinds in the kind list, in their order.
    static QStringList GetKindNames();
    static QString GetKindName(CellKind kind);
    /// Text for a name that is none of them.
    static CellKind GetKindOfName(QStringView name);

    int GetColumnCount() const { return count; }
    const QList<CArDefAltRad>& GetDefinitions() const { return definitions; }

    // As a grid: a row for each column of the table.
    int GetRowCount() const override { return count; }
    QString GetCellText(int row, int column) const override;
    /// False when nothing was stored; in a digital report the user is told why.
    bool SetCellText(int row, int column, const QString& text) override;
    QString GetChoiceList(int row, int column) const override;
    bool SortsOnHeaderClick() const override { return false; }
    /// Ctrl+Ins and Ctrl+Del, and the two items of the right-button menu, go to the dialog as commands 506 and 505, which insert a
    /// column before the current row and delete it.
    bool FilterKey(const QKeyEvent& event) override;
    void BuildContextMenu(CRButtonMenu& menu, int row, int column) override;
    /// The dialog's count of columns. Definitions beyond it are kept, to come back with a higher count.
    void SetColumnCount(int columns);
    /// A new column before the row.
    void InsertColumn(int row);
    /// Refused for the only column.
    bool DeleteColumn(int row);
    CellKind GetLastKind() const;

    /// The preset headings that the heading cell's drop-down offers: a field's keyword ("#AktÅrBR#") and its value of today.
    void SetPresetHeadings(QList<CompanyField> headings) { presetHeadings = std::move(headings); }
    bool ComboTextEntered(GridCell cell, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString ComboQueryText(GridCell) const override;
    std::optional<int> ComboQueryValue(GridCell) const override { return 0; }

private:
    CArDefAltRad NewDefinition() const;
    void DistributeWidths();

    const ClosingSettings& closing;
    QList<CompanyField> presetHeadings;
    QList<CArDefAltRad> definitions;
    int count = 0;
};

/// Rebuilds the table's columns from the first `count` definitions: a column that a definition came from keeps its cells and moves to
/// the definition's place, a new one gets empty cells there, and the others go with their cells.
void ApplyColumnDefinitions(CRepTabell& table, const QList<CArDefAltRad>& definitions, int count);
