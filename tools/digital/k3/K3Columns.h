#pragma once

// What the table writer needs to know of a K3 table's columns beyond the definition: the column keyword of a cell's content type,
// the default headings of a few tables, and small tests of rows and columns. The part's own analysis is in CK3DokumentPart.

#include <QString>

// "TEXT", "BELOPP", "NOTREF", "TAL1", "TAL2", "DATE" or "CHOICELIST".
QString CellTypeKeyword(QStringView cellType);
// The heading of column j from a header row's text: a default where the text is empty, the template's year placeholders, and breaks.
QString DefaultColumnHeading(QStringView partId, int column, bool periodRow, const QString& text);
// One row of the default headings: the text of the column when the part is the candidate, else the current text.
QString PickColumnText(const QString& current, QStringView partId, QStringView candidateId, int column, QStringView text0,
                       QStringView text1, QStringView text2);
// The tuple columns of a year of their own, which the definition does not mark: current year with first set, previous without.
bool IsSplitPeriodCell(int column, bool first, QStringView columnId);
