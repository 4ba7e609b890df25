/*
 * Adapts what a closing has inherited from last year: pictures named in the report's tables are
 * copied to the new folder, and main appendices get new names and balance-sheet rows. Appendices
 * are matched to rows by text, ignoring case, since the row ids may differ between templates.
 * StatementRowsMoved only looks, while the renaming and relinking functions replace an appendix's
 * row ids and pass the change on to its block where it has one. All of them work on the appendix
 * tree, the balance sheet or the report in the CBokfData they are given.
 */
#include "closing/store/lifecycle/CarriedAppendices.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/Pictures.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"

using namespace Qt::StringLiterals;

namespace {

// One rule: under the given rule set, a main appendix called oldName gets newName and is linked to
// newId alone.
struct RowRenaming {
    RuleSet rules;
    QStringView oldName;
    QStringView newName;
    // Tells apart rows that share a name. "Skulder till koncernföretag" is listed twice: an
    // appendix on row 99 goes to 96, and one on row 109 goes to 107.
    int requiredId; // 0: any
    int newId;
};

// Some entries keep the name and change only the row. An appendix is tested against the whole
// table, and a match does not end the search, so a new entry must not match what an earlier entry
// of the same rule set produces.
constexpr RowRenaming renamings[] = {
    {RuleSet::K2, u"Koncessioner, patent och likn rättigheter", u"Koncessioner, patent, licenser, varumärken samt liknande rättigheter", 0,
     7},
    {RuleSet::K2, u"Maskiner och tekniska anläggningar", u"Maskiner och andra tekniska anläggningar", 0, 15},
    {RuleSet::K2, u"Råvaror och förnödenheter", u"Råvaror och förnödenheter", 0, 33},
    {RuleSet::K2, u"Kortfristiga placeringar", u"Övriga kortfristiga placeringar", 0, 47},
    {RuleSet::K2, u"Skulder till koncernföretag", u"Skulder till koncernföretag", 99, 96},
    {RuleSet::K2, u"Skulder till koncernföretag", u"Skulder till koncernföretag", 109, 107},
    {RuleSet::K2, u"Övriga skulder", u"Övriga skulder", 111, 110},
    {RuleSet::K2, u"Övriga maskiner och inventarier", u"Övriga materiella anläggningstillgångar", 0, 301},
    {RuleSet::K3, u"Koncessioner, patent och likn rättigheter", u"Koncessioner, patent, licenser, varumärken samt likn rättigheter", 0, 7},
    {RuleSet::K3, u"Maskiner och tekniska anläggningar", u"Maskiner och andra tekniska anläggningar", 0, 15},
    {RuleSet::K3, u"Råvaror och förnödenheter", u"Råvaror och förnödenheter", 0, 33},
    {RuleSet::K3, u"Skattefordringar", u"Aktuell skattefordran", 0, 43},
    {RuleSet::K3, u"Kortfristiga placeringar", u"Övriga kortfristiga placeringar", 0, 147},
    {RuleSet::K3, u"Skulder till koncernföretag", u"Skulder till koncernföretag", 99, 96},
    {RuleSet::K3, u"Skulder till koncernföretag", u"Skulder till koncernföretag", 109, 107},
    {RuleSet::K3, u"Övriga skulder", u"Övriga kortfristiga skulder", 0, 110},
};

// The rows that newer templates have put elsewhere.
constexpr QStringView movedRows[] = {u"Varulager",      u"Obligationslån", u"Överkursfond", u"Periodiseringsfonder",
                                     u"Kassa och bank", u"Råvaror"};

// Slots in rowIds may be unused, so the first one in use counts. An appendix without a link gives
// noRow.
int FirstRowId(const CBilageNodeInfo& node)
{
    const auto id = std::ranges::find_if(node.rowIds, [](int row) { return row != CBilageNodeInfo::noRow; });
    return id == node.rowIds.end() ? CBilageNodeInfo::noRow : *id;
}

// Statement texts may be broken over lines, while the names compared with them are not. Nothing is
// put in place of a break, so words parted only by a break are joined.
QString WithoutLineBreaks(QString text)
{
    return text.remove(u'\r').remove(u'\n');
}

} // namespace

bool CopyAnnualReportPictures(CBokfData& data, const QString& previousFolder)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    // Without a report document there are no pictures to carry over, and the user sees no message.
    if (!doc)
        return false;
    bool found = false;
    QStringList failed;
    const QString target = data.books.closing.closingFolder;
    WalkReport(*doc, {.table = [&](CReportRub&, CRepTabell& table) {
        for (const CRepTabellRad& row : table.Rows()) {
            for (int cell = 0; cell < row.GetCellCount(); ++cell) {
                // Only a picture of a plain name in the folder is taken.
                if (const auto picture = ResolvePictureReference(row.GetCellText(cell), previousFolder)) {
                    // Set before the copying, so the result is true for a picture that was named
                    // but could not be copied.
                    found = true;
                    const QString name = GetFileNameOfPath(picture->path);
                    // Zero means success. A picture that has already failed is not tried again, so
                    // its name is listed once even if several cells refer to it.
                    if (!failed.contains(name) && CopyFileViaTemp(picture->path, AppendPath(target, name)) != 0)
                        failed.append(name);
                }
            }
        }
    }});
    QString message = u"Det finns bilder från föregående år i årsredovisningen, se över om de behöver uppdateras."_s;
    // The report would print an empty space where a picture that did not follow stood.
    if (!failed.isEmpty()) {
        message += u"\n\nFöljande bilder kunde inte kopieras från föregående år och måste infogas på nytt i årsredovisningen:\n"_s +
                   failed.join(u'\n');
        PMessageBoxWarning(message);
    } else if (found) {
        PMessageBoxInfo(message);
    }
    return found;
}

// Compares ids only when the name points to exactly one main appendix and exactly one folder row.
// With none or several on either side there is no telling which belong together, and the answer is
// false.
bool StatementRowMoved(const CBokfData& data, const QString& rowName)
{
    int matches = 0;
    int linkedRow = CBilageNodeInfo::noRow;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        // The name may be just a part of the text, so "Råvaror" also finds "Råvaror och
        // förnödenheter".
        if (node.IsMainAppendix() && node.text.contains(rowName, Qt::CaseInsensitive)) {
            ++matches;
            linkedRow = FirstRowId(node);
        }
    }
    if (matches != 1)
        return false;
    int rows = 0;
    int templateRow = 0;
    for (const StatementRow& row : data.statements.balanceSheet.Nodes()) {
        if (row.kind == NodeKind::Folder && WithoutLineBreaks(row.text).contains(rowName, Qt::CaseInsensitive)) {
            ++rows;
            templateRow = row.id;
        }
    }
    // An appendix without any link has noRow here, and so counts as moved when the template's row
    // has another id.
    return rows == 1 && templateRow != linkedRow;
}

bool StatementRowsMoved(const CBokfData& data)
{
    return std::ranges::any_of(movedRows, [&data](QStringView name) { return StatementRowMoved(data, name.toString()); });
}

void RenameAppendixRowsForRuleSet(CBokfData& data, RuleSet rules)
{
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (!node.IsMainAppendix())
            continue;
        for (const RowRenaming& renaming : renamings) {
            // The whole name must match, apart from case, unlike the search in StatementRowMoved.
            // A required id is compared with the appendix's first linked row.
            if (renaming.rules != rules || node.text.compare(renaming.oldName, Qt::CaseInsensitive) != 0 ||
                (renaming.requiredId != 0 && FirstRowId(node) != renaming.requiredId))
                continue;
            // An appendix with a block is renamed through the tree, which is given the block. The
            // node's own text is set below in both cases, so one without a block gets the new name
            // too.
            if (CBlkData2* block = node.GetBlock())
                data.appendixTree.RenameNode(*block, renaming.newName.toString());
            node.text = renaming.newName.toString();
            // Old links are cleared first. Otherwise the old row would remain as the first id,
            // which is the one that FirstRowId reports.
            node.ClearRowIds();
            node.AddRowId(renaming.newId);
        }
    }
}

void RelinkShareCapitalAppendices(CBokfData& data)
{
    constexpr QStringView shareCapital = u"Aktiekapital";
    const StatementRow* found = nullptr;
    for (const StatementRow& row : data.statements.balanceSheet.Nodes()) {
        // The search covers only the rows before the end node and takes the first match.
        if (row.kind == NodeKind::End)
            break;
        if (row.id != 0 && WithoutLineBreaks(row.text).compare(shareCapital, Qt::CaseInsensitive) == 0) {
            found = &row;
            break;
        }
    }
    // Returns before any link is cleared, so no appendix loses its row when the template has none
    // to offer.
    if (!found)
        return;
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        // "Aktiekapital (1000)" counts, but "Aktiekapital, nyemission" does not: after the name
        // only a space and an opening parenthesis are accepted.
        const bool named = node.text.compare(shareCapital, Qt::CaseInsensitive) == 0 ||
                           node.text.startsWith(QStringLiteral("Aktiekapital ("), Qt::CaseInsensitive);
        if (!node.IsMainAppendix() || !named)
            continue;
        node.ClearRowIds();
        node.AddRowId(found->id);
        // Comes after the new row id is set, so that the block binds to a node that already has
        // it.
        if (CBlkData2* block = node.GetBlock())
            block->RebindToTreeNode();
    }
}

void RemoveExternalAppendices(CBokfData& data)
{
    // The choice rests on the node alone. The tree does the deleting, so nothing is removed from a
    // list that is being walked here.
    data.appendixTree.DeleteAppendicesIf([](const CBilageNodeInfo& node, const CBlkData2&) { return node.IsDocumentAppendix(); });
}
