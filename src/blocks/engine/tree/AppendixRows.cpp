/*
 * Goes from the row in the appendix's first slot to the statement that holds it and on to the
 * row's parent there; a miss at any step gives an empty string.
 */
#include "blocks/engine/tree/AppendixRows.h"

#include "blocks/engine/tree/BilageNodeInfo.h"
#include "report/statements/Statements.h"

QString StatementHeadingOf(const Statements& statements, const CBilageNodeInfo& appendix)
{
    const StatementRow* row = statements.FindRowById(appendix.rowIds[0]);
    const StatementTree* statement = row ? statements.FindTreeOf(row) : nullptr;
    const StatementRow* heading = statement ? statement->FindParentRow(*row) : nullptr;
    return heading ? QString(heading->text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed() : QString();
}
