#pragma once

// A table of the annual report, with its columns, rows and cells. An index out of range gives the empty answer and changes nothing.

#include "report/annual/model/ReportAlt.h"

class CKontoBuf;
class FormulaContext;
struct ClosingSettings;

inline constexpr QStringView sumMarker = u"#SUM#";
inline constexpr QStringView partSumMarker = u"#DELSUM#";
inline constexpr QStringView rowSumMarker = u"#RADSUM#";

struct CRepTabellCell : CellAttributes {
    explicit CRepTabellCell(const CellAttributes& attributes = {}) : CellAttributes(attributes) {}

    QString value; // what the last computation gave; neither saved nor copied

    void SetTypography(CReportElement& owner, const CellProperties& properties);
};

class CRepTabellKol : public CReportElement, public ColumnAttributes {
public:
    explicit CRepTabellKol(const ColumnAttributes& attributes) : ColumnAttributes(attributes) {}
    // The heading as a file holds it.
    CRepTabellKol(CellKind columnKind, const QString& headingText, int columnWidth = 0, const QString& yearText = {});

    void SetTypography(CReportElement& owner, const RepStyle& newStyle);

    int roundingDifferenceMark = -1; ///< 1 or -1, as the heading's properties set it; no file holds it.
};

class CRepTabellRad : public CReportElement, public RowAttributes {
public:
    explicit CRepTabellRad(int cellCount = 0) { EnsureCells(cellCount); }
    explicit CRepTabellRad(const RowAttributes& attributes) : RowAttributes(attributes) {}
    CRepTabellRad(const CRepTabellRad& other);

    auto Cells() const { return cells.All(); }
    int GetCellCount() const { return cells.Count(); }
    CRepTabellCell* GetCell(int index) const { return cells.At(index); }
    QString GetCellText(int index) const;
    QString GetCellEnglishText(int index) const;
    // In a digital report the place and the date of signing go into both languages, and a text that is no date is refused.
    bool SetCellText(int index, const QString& text, const ClosingSettings& closing);
    bool SetCellEnglishText(int index, const QString& text);

    // What a table of keys and values, as the signatures', is read by: the row's own key, or in a report stored before its rows had
    // one, the text of its first cell.
    QString GetKey() const { return elementName.isEmpty() ? GetCellText(0) : elementName; }
    // Without regard to case. Every row has the empty text.
    bool HasCellText(QStringView text) const;
    bool IsSumRow() const { return HasCellText(sumMarker); }
    bool IsPartSumRow() const { return HasCellText(partSumMarker); }

    void EnsureCells(int count);
    CRepTabellCell& AppendCell(const CellAttributes& attributes);
    void InsertCell(int index);
    bool DeleteCellAt(int index);
    void SetProperties(CReportElement& owner, const RowProperties& properties);

private:
    OwnedList<CRepTabellCell> cells;
};

enum class CaptionChange { Allowed, LosesReferences, TakesReferences };

class CRepTabell : public CRepAltItem, public TableAttributes {
public:
    // As a row index: the row of column headings.
    static constexpr int headingRow = -1;

    explicit CRepTabell(const TableAttributes& attributes = {}) : TableAttributes(attributes) {}
    CRepTabell(const CRepTabell& other);

    CRepTabell* AsTable() override { return this; }
    std::unique_ptr<CRepAltItem> Clone() const override { return std::make_unique<CRepTabell>(*this); }
    // Compares the kinds, widths and headings of the columns, and the texts of the cells.
    bool Equals(const CRepAltItem& other) const override;
    void TrackIn(ReportContext& context) override;
    bool IsModified() override;

    // The properties of the heading row; neither saved nor copied.
    const RowProperties& GetTypography() const { return headingProperties; }
    void SetTypography(CReportElement& owner, const RowProperties& properties);

    auto Columns() const { return columns.All(); }
    int GetColumnCount() const { return columns.Count(); }
    bool IsValidColumnIndex(int column) const { return columns.IsValidIndex(column); }
    CRepTabellKol* GetColumn(int column) const { return columns.At(column); }
    std::optional<CellKind> GetColumnKind(int column) const;
    QString GetColumnHeading(int column, Language language) const;
    QString GetColumnYear(int column) const;
    int GetColumnWidth(int column) const;
    int GetTotalWidth() const;
    bool HasElementNameColumn() const;
    bool SetColumnKind(int column, CellKind kind);
    bool SetColumnHeading(int column, const QString& text, Language language);
    bool SetColumnYear(int column, const QString& year);
    bool SetColumnWidth(int column, int width);
    CRepTabellKol& AppendColumn(const ColumnAttributes& attributes);
    // With a new cell in every row. An index out of range means the end.
    CRepTabellKol& InsertColumn(int column, const ColumnAttributes& attributes);
    bool DeleteColumn(int column);

    auto Rows() const { return rows.All(); }
    int GetRowCount() const { return rows.Count(); }
    CRepTabellRad* GetRow(int row) const { return rows.At(row); }
    bool IsValidRowIndex(int row) const { return rows.IsValidIndex(row); }
    bool IsSumRow(int row) const;
    bool IsPartSumRow(int row) const;
    bool IsSubheadingRow(int row) const;
    bool IsSubSubheadingRow(int row) const;
    // A subheading of interest income, at which a part sum starts.
    bool IsInterestSubheadingRow(int row) const;
    CRepTabellRad& AppendRow(std::unique_ptr<CRepTabellRad> row);
    // These two make a row of empty cells. An index out of range means the end.
    CRepTabellRad& AppendRow() { return InsertRow(GetRowCount()); }
    CRepTabellRad& InsertRow(int row);
    bool DeleteRow(int row);
    // A row that the user added between rows that each sum up their row in a column, as the total of the changes in equity, sums up
    // its own there too; so does one added under such a row at the end.
    void SumRowAsItsNeighbours(int row);

    CRepTabellCell* GetCell(int column, int row) const;
    // The cell's own kind, or else its column's.
    std::optional<CellKind> GetCellKind(int column, int row) const;
    QString GetCellText(int column, int row) const;
    QString GetCellEnglishText(int column, int row) const;
    QString GetCellValue(int column, int row) const;
    // For a digital submission, a cell for a number refuses a text that is neither that nor a formula.
    bool SetCellText(int column, int row, const QString& text, const ClosingSettings& closing);
    bool SetCellEnglishText(int column, int row, const QString& text);
    // As SetCellText; where the English side holds the template's formula or an amount rather than words of its own, it takes a
    // formula or an amount too, as the English report computes the cell from its English side, and is emptied by words.
    bool SetCellTextInBothLanguages(int column, int row, const QString& text, const ClosingSettings& closing);

    // Fills the value of every cell, and marks nothing modified. These three are defined in the folder "compute".
    void Recalculate(FormulaContext& formulas);
    bool UsesAnyName(const QStringList& names) const;
    bool UsesAnyAccount(const QList<int>& numbers, CKontoBuf& accounts) const;
    // Whether a formula refers to a cell of the table ("#=FG[Utgående avskrivningar]#").
    bool RefersToCells() const;
    // The table's formulas refer to a row by the caption in its first column ("[Ingående uppskrivningar]"), and find the first row
    // that has it. Whether a row may take the caption: not where the formulas would lose the row, as to an empty caption, another
    // row's, or one with a bracket or a '#', nor where it would take the references of a row further down.
    CaptionChange CheckCaptionChange(int row, QStringView caption) const;
    // After the row's caption changed from the one given, the formulas that found the row by it follow it. Gives the number of texts
    // changed.
    int FollowRenamedRow(int row, QStringView before);
    bool RefersToCaption(QStringView caption) const;
    // The first row but the one excepted whose caption this is, without regard to case; -1 when none.
    int FindCaptionRow(QStringView caption, int except = -1) const;

private:
    void EnsureCellsForColumns();
    void InsertCellInAllRows(int column);
    void DeleteCellInAllRows(int column);
    // Null for an unknown column; otherwise the column and the table are marked modified.
    CRepTabellKol* EditColumn(int column);

    RowProperties headingProperties;
    OwnedList<CRepTabellKol> columns;
    OwnedList<CRepTabellRad> rows;
};
