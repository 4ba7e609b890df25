// Keeps the main appendices with their statement rows when the statements are replaced by other templates.

#include "Util/PUtil/print/LogMessage.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/values/StrUtil.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRows.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"

namespace {

constexpr int noRow = CBilageNodeInfo::noRow;

// Rows by which a statement of the standard layout is recognised.
struct StandardRow {
    QStringView text;
    int lowestId, highestId;
};
// Text and id must both fit: "Kundfordringar" with id 41 counts and with id 42 does not, while
// "Övriga fordringar" counts with 45 or a higher id.
constexpr StandardRow standardRows[] = {{u"Anläggningstillgångar", 3, 3},
                                        {u"Balanserade utgifter", 5, 5},
                                        {u"Finansiella anläggningstillgångar", 21, 21},
                                        {u"Kundfordringar", 41, 41},
                                        {u"Övriga fordringar", 45, std::numeric_limits<int>::max()},
                                        {u"Övriga avsättningar", 92, 92}};
// To be reached within one statement; the rows of the two statements are not added together.
constexpr int fewestStandardRows = 3;

bool IsStandardRow(const StatementRow& row)
{
    return std::ranges::any_of(standardRows, [&](const StandardRow& standard) {
        return standard.lowestId <= row.id && row.id <= standard.highestId && CompareTextNoCase(row.text, standard.text) == 0;
    });
}

std::array<const StatementTree*, 2> BothOf(const Statements& statements)
{
    return {&statements.balanceSheet, &statements.incomeStatement};
}

// An appendix is titled with a blank where its row has a line break.
bool HasTitle(const StatementRow& row, const QString& title)
{
    // Tries the row text with its line breaks taken out, then with blanks in their place, so a row
    // with "Övriga" and "fordringar" on two lines fits both "Övrigafordringar" and "Övriga
    // fordringar".
    return std::ranges::any_of(std::array{"", " "},
                               [&](const char* gap) { return CompareTextNoCase(QString(row.text).replace("\r\n", gap), title) == 0; });
}

// Searches through AppendixRows, so a row that still exists but is no longer a heading that takes
// accounts counts as missing.
bool HasAppendixRow(const Statements& statements, int rowId)
{
    return std::ranges::any_of(BothOf(statements), [&](const StatementTree* statement) {
        return std::ranges::count(AppendixRows(*statement), rowId, &StatementRow::id) > 0;
    });
}

// Both no match and several matches give noRow. Taken rows are left out first: with rows 10 and 20
// of the same title and 10 already taken, the answer is 20; with neither taken it is noRow.
int FindUniqueRowByTitle(const Statements& statements, const QString& title, const QList<int>& taken)
{
    QList<int> found;
    for (const StatementTree* statement : BothOf(statements)) {
        for (const StatementRow& row : AppendixRows(*statement)) {
            if (HasTitle(row, title) && !taken.contains(row.id))
                found.append(row.id);
        }
    }
    return found.size() == 1 ? found.first() : noRow;
}

bool IsOnlyRowWithTitle(const Statements& statements, int rowId, const QString& title)
{
    // Counts statements, not rows: the id is looked up in each of the two, and the title must fit
    // in exactly one. An id that both use under the same title gives false.
    return 1 == std::ranges::count_if(BothOf(statements), [&](const StatementTree* statement) {
               const StatementRow* row = statement->FindById(rowId);
               return row && HasTitle(*row, title);
           });
}

void RelinkByTitle(const Statements& statements, CBilageNodeInfo& node, CBlkData2& block, QList<int>& taken)
{
    // Packing puts the used slots first, so the loop can stop at their number.
    const size_t used = node.PackIdSlots().size();
    for (size_t slot = 0; slot < used; ++slot) {
        int& rowId = node.rowIds[slot];
        // A single link that still fits is kept. Several slots are all searched anew by the same
        // block name, and a row found is taken at once: slots {10, 20}, with 30 as the one free
        // row of that title, become {30, noRow}.
        if (used > 1 || !IsOnlyRowWithTitle(statements, rowId, block.GetName())) {
            const int oldId = std::exchange(rowId, FindUniqueRowByTitle(statements, block.GetName(), taken));
            // A slot that finds nothing must not undo what an earlier one has found.
            if (slot == 0 ? oldId == block.statementRowId : rowId != noRow || oldId == block.statementRowId)
                block.statementRowId = rowId;
        }
        // A kept row is entered too, or the search for a later appendix with the same title could
        // find it again.
        if (rowId != noRow)
            taken.append(rowId);
    }
}

// True when the appendix lost a row although it documents an amount.
bool DropMissingRows(const Statements& statements, CBilageNodeInfo& node, CBlkData2& block, const QList<int>& rowsWithAmounts)
{
    bool lostAmount = false;
    for (int& rowId : node.rowIds) {
        if (rowId == noRow || HasAppendixRow(statements, rowId))
            continue;
        // Asks about the row id that the block holds, so it must run before the reset below clears
        // that id.
        lostAmount |= rowsWithAmounts.contains(block.statementRowId);
        if (block.statementRowId == rowId)
            block.statementRowId = noStatementRow;
        rowId = noRow;
    }
    return lostAmount;
}

void BeginLog(CLogMessage& log, const ClosingSettings& closing, Relink relink)
{
    if (closing.framework == RuleSet::K2) {
        log.header = closing.digitalSubmission
                         ? "@fVid övergång till digital inlämning har kopplingen mellan balans-/resultaträkning och huvudbilagor ändrats."
                         : "@fVid övergång till Mindre företag K2 har kopplingen mellan balans-/resultaträkning och huvudbilagor ändrats.";
    }
    // This branch adds no line of its own, so whether the dialog is shown depends on the
    // appendices reported later. The other branch adds its instructions here.
    if (relink == Relink::DropMissing) {
        log.header += "\n\nSe över placeringen av underbilagor till följande huvudbilagor:@n";
        return;
    }
    log.header += "@n";
    log.AddLine("Vallkoret innehåller vallkorsbilagor som inte automatiskt kan kopplas till en balans-/resultaträkningsrad.\n\n"
                "Genom att välja @fVallkorskontrollen@n så ser du vilka bilagor som inte är kopplade.\n"
                "Du kopplar huvudbilaga mot rätt balans-/resultaträkningsrad genom att markera aktuell huvudbilaga, välja @fÄndra@n och "
                "markera vilken/vilka balans-/resultaträkningsrader bilagan ska vara kopplad till. Du hittar alla huvudbilagor genom att "
                "välja @fUrval-Alla@n i Bilageträdet.");
}

} // namespace

// The ids must be gathered while the earlier statements are still in place: DropMissingRows asks
// about rows that the present statements lack, and those could not be found afterwards.
RowsWithAmounts CBilageTreeNodePtrList::CollectRowsWithAmounts() const
{
    RowsWithAmounts rows;
    for (const StatementTree* statement : BothOf(*context.statements)) {
        for (const StatementRow& row : AppendixRows(*statement)) {
            if (!AreZero(row.amount))
                rows.ids.append(row.id);
        }
        rows.standardLayout |= std::ranges::count_if(AppendixRows(*statement), IsStandardRow) >= fewestStandardRows;
    }
    return rows;
}

void CBilageTreeNodePtrList::RelinkMainAppendices(const QList<int>& rowsWithAmounts, Relink relink)
{
    CLogMessage log;
    BeginLog(log, context.books.closing, relink);
    // Carried through the whole loop, so that a row linked to one appendix is not offered in the
    // title searches for later ones.
    QList<int> taken;
    for (CBlkData2* block : context.blocks.BlocksOfKind(BlockKind::Blk000)) {
        CBilageNodeInfo* node = FindNode(*block);
        if (!node)
            continue;
        if (relink == Relink::ByTitle)
            RelinkByTitle(*context.statements, *node, *block, taken);
        else if (DropMissingRows(*context.statements, *node, *block, rowsWithAmounts))
            log.AddLine(EscapeMarkup(block->GetName()));
        // Closes the gaps that cleared slots leave. The first slot matters most, for
        // AllowsOwnAppendix and StatementHeadingOf read that one alone.
        node->PackIdSlots();
    }
    if (log.GetCount() > 0)
        log.ShowDialog();
}
