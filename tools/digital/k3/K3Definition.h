#pragma once

// The K3 annual-report definition ("Template-K3.xml") in memory: documents, their parts, and the rows and cells of a part's table,
// with the reader that fills them and the analysis of a table's columns that the template builder writes from.
// Element names of the file are compared without regard to case. The lists grow with the file: a definition may hold any number of
// columns, rows and cells.

#include <QList>
#include <QString>
#include <QStringList>

namespace pugi {
class xml_node;
}

class CK3DokumentCell {
public:
    // Applies one child element of a Cell element.
    void SetAttribute(QStringView name, const QString& value);
    bool HasPlaceholderColumn() const;

    QString Type; // the content type, or "TAL1" or "TAL2" for an amount with decimals
    QString CellContentType;
    QString ColumnId;
    QString Text;
    QString Description;
    QString Id;
};

class CK3DokumentRow {
public:
    // Applies one child element of the index-th Cell element.
    void SetCellAttribute(int index, QStringView name, const QString& value);
    // RowType or Id; other names are ignored.
    void SetAttribute(QStringView name, const QString& value);
    void ClearId() { Id.clear(); }

    // An empty cell beyond the cells read.
    const CK3DokumentCell& GetCell(int index) const;
    QString GetId() const { return Id; }
    // Empty when the row's cells carry different ids.
    QString GetSingleId() const { return NoSingleId ? QString() : Id; }
    bool IsPercentRow() const;
    bool IsListedCostRow() const;

    QList<CK3DokumentCell> Cells;
    int CellCount = 0; // one more than the highest cell index that received an attribute
    bool NoSingleId = false;
    bool HasPlaceholder = false;
    QString RowType;
    QString Id;
};

class CK3DokumentPart {
public:
    // Applies one child element of a part; true for a Table, whose columns and rows are then read.
    bool ReadElement(const pugi::xml_node& element);
    int NextColumnPeriod();
    int NextRow();
    bool IsTuple() const;

    // Headings that the definition leaves out.
    bool FirstColumnsHeading(const QString& text, QString& target, int column) const;
    bool SetFixedHeader();

    // The column analysis that the table writer needs.
    void PrepareColumns();
    void CheckColumnTypes();
    void MergeColumnType(QString& slot, const QString& cellType);
    void TakeSubheader();
    QString GetColumnKeyword(int index) const;
    QString GetColumnHeading(int index) const;
    QString GetColumnId(int index) const;
    QString GetColumnPeriod(int index) const;

    QStringList ColumnPeriods; // "YearZero", "YearMinusOne", "YearMinusTwo", "YearMinusThree", "NoPeriod" or empty
    QList<CK3DokumentRow> Rows;
    QString Header;
    QString Description;
    QString DocumentPartType;
    QString Id;
    QString ParentPartId;
    bool IsTextBlock = false;
    bool IsTable = false;
    int ColumnCount = 0;
    int RowCount = 0;
    QStringList ColumnTypes;
    QStringList ColumnIds;
    QStringList ColumnHeadings;
    bool HasAddRemoveRows = false;
    bool HasSumRow = false;
    QString SumRowId;
    bool UniformColumnTypes = true;
};

class CK3Dokument {
public:
    // Header, Description, DocumentType, Id or Level.
    void SetAttribute(QStringView name, const QString& value);
    void AddPart(const CK3DokumentPart& part) { Parts.append(part); }
    int GetLevel() const { return Level; }

    QList<CK3DokumentPart> Parts;
    QString Header;
    QString DocumentType; // such as "Signatures", "BalanceSheet", "IncomeStatement", "CoverPage"
    int Level = -1;
    QString Id;
    QString Description;
};

// Appends one document for each child of ArrayOfAnnualReportDocument, in file order. False, with the documents unchanged, for a
// file that cannot be read, is not well-formed, or lacks that element.
bool ReadK3Template(const QString& path, QList<CK3Dokument>& documents);

bool IsPlaceholderId(QStringView text);
// Stores the value in the slot when the element is a ColumnPeriod; the last one of a column wins.
bool SetColumnPeriod(QString& slot, QStringView name, const QString& value);
// The texts of a list, an empty text beyond its end; and the entry at an index, the list growing to it.
QString TextAt(const QStringList& list, int index);
QString& SlotAt(QStringList& list, int index);
