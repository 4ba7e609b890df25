/*
 * Finds the positions of the named columns in a TAB-separated header line once, at construction.
 */
#include "common/ElementListHeader.h"

#include "Util/PUtil/values/Tokens.h"

CElementListHeader::CElementListHeader(const QString& headerLine) : header(headerLine)
{
    Parse();
}

int CElementListHeader::FindColumn(QStringView name, int start) const
{
    return FindTokenIndexByChar(header, name, u'\t', Qt::CaseInsensitive, start);
}

void CElementListHeader::Parse()
{
    idColumn = FindColumn(u"ID");
    dataTypeColumn = FindColumn(u"Datatyp");
    standardHeadingColumn = FindColumn(u"Standardrubrik");
    abstractColumn = FindColumn(u"Abstrakt");
    elementNameColumn = FindColumn(u"Elementnamn");
    rowHeadingColumn = FindColumn(u"Radrubrik");
    // "Elementnamn" at 5 gives 4; when it is absent, -1 - 1 gives -2.
    lastHeadingColumn = elementNameColumn - 1;
    numberColumns.clear();
    // Restarting one past each hit collects repeated "Nummer" columns in ascending order.
    for (int found = FindColumn(u"Nummer"); found >= 0; found = FindColumn(u"Nummer", found + 1))
        numberColumns.append(found);
}
