#pragma once

// The fixed contents that the K3 builder writes into template fields: column widths, sum markers, formulas over named values and
// accounts, the default body texts of text blocks, the page words, and the list of element texts met on the way.

#include <QHash>
#include <QString>
#include <QStringList>

QString Indent(int level);
QString PageBreakWord(QStringView id);
QString PageNumberingWord(QStringView id);
void AppendColumnWidth(QStringView partId, QString& text, int column);
QString DefaultTextBody(QStringView id);
// "#DELSUM#" or "#SUM#" for the rows that close a group or a table; other ids leave the text.
void SumMarker(QStringView id, QString& text);
// Column 1 is the current year, any other the previous one.
QString EmployeeFormula(QStringView id, int column);
QString KeyRatioFormula(QStringView id, int column);
// Column 1 of the cash-flow table is the note, 2 the current year, a higher one an earlier year.
void CashFlowFormula(QString& text, QStringView id, int column);
bool IsRevaluationOrAccruedIncomeElement(QStringView id);

// The element texts met in a run, once for each pair of element ids, as lines of four fields separated by TAB.
struct ElementPairs {
    QHash<QString, QString> recorded;
    QStringList lines;
};
void RecordElementPair(const QString& keyA, const QString& keyB, const QString& valueA, const QString& valueB, ElementPairs& pairs);

// Carried from table to table: the last table part written, and whether its rows are the members of a sub-rubric.
class K3TableState {
public:
    void Reset()
    {
        subRubricOpen = false;
        LastTablePartId.clear();
    }
    void SetSubRubricOpen() { subRubricOpen = true; }
    bool IsSubRubricOpen() const { return subRubricOpen; }

    QString LastTablePartId;

private:
    bool subRubricOpen = false;
};
