#pragma once

// The first line of an element list: the positions of the columns that the template generators read, so that the lines below can be
// split at TAB and their fields taken by position. An absent column is -1.

#include <QList>
#include <QString>

class CElementListHeader {
public:
    explicit CElementListHeader(const QString& headerLine);

    void Parse();
    // The first column at or after the start whose name equals the given one, ignoring case; -1 when there is none.
    int FindColumn(QStringView name, int start = 0) const;

    const QString& GetHeader() const { return header; }
    const QList<int>& GetNumberColumns() const { return numberColumns; }
    int GetDataTypeColumn() const { return dataTypeColumn; }
    int GetIdColumn() const { return idColumn; }
    int GetAbstractColumn() const { return abstractColumn; }
    int GetStandardHeadingColumn() const { return standardHeadingColumn; }
    int GetElementNameColumn() const { return elementNameColumn; }
    int GetRowHeadingColumn() const { return rowHeadingColumn; }
    // The column before "Elementnamn": the row headings run from "Radrubrik" up to it.
    int GetLastHeadingColumn() const { return lastHeadingColumn; }

private:
    QString header;
    QList<int> numberColumns;
    int dataTypeColumn = -1;
    int idColumn = -1;
    int abstractColumn = -1;
    int standardHeadingColumn = -1;
    int elementNameColumn = -1;
    int rowHeadingColumn = -1;
    int lastHeadingColumn = -2;
};
