#pragma once

// What a closing carried over from last year does to its appendices and its annual report: the pictures of the report follow it,
// and the main appendices follow the rows of newer statement templates.

#include "closing/model/ClosingKinds.h"

#include <QString>

class CBokfData;

// Copies the pictures that the annual report names from the previous closing's folder into the open one's, and names each that could
// not be copied to the user, to be inserted again. True when it names any.
bool CopyAnnualReportPictures(CBokfData& data, const QString& previousFolder);

// Whether one of the rows that templates have moved is linked by its appendix to another row than the template has.
bool StatementRowMoved(const CBokfData& data, const QString& rowName);
bool StatementRowsMoved(const CBokfData& data);

// Gives main appendices the names and rows that the rule set's templates use. Other rule sets than K2 and K3 change nothing.
void RenameAppendixRowsForRuleSet(CBokfData& data, RuleSet rules);

// Links the share-capital appendix ("Aktiekapital", or with its share count, "Aktiekapital (...)") to the balance-sheet row of that
// name again, and lets its block rebind; without such a row it keeps its link.
void RelinkShareCapitalAppendices(CBokfData& data);

// The documents that last year's closing had attached.
void RemoveExternalAppendices(CBokfData& data);
