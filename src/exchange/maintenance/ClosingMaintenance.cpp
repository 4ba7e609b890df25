/*
 * Brings parts of an open closing back into step after its mapping table, statement templates or
 * share count have changed. Appendices point at statement rows by id, and the relinking functions
 * go by row text instead, because the ids of one set of rows need not fit another. Once an
 * appendix has its new ids, its block is told to rebind, in that order. The remaining functions
 * rewrite field codes and share-count wording in place, and save or load single files of the
 * closing.
 */
#include "exchange/maintenance/ClosingMaintenance.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/cells/BlkCells.h"
#include "blocks/engine/cells/CellIds.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingFile.h"
#include "report/statements/StatementFile.h"

namespace {

constexpr QStringView shareCapital = u"Aktiekapital";

// Drops line breaks without a trace: "Eget\r\nkapital" becomes "Egetkapital". A name is thus found
// only if it is written with the same joining.
QString RowTextOnOneLine(const StatementRow& row)
{
    return QString(row.text).remove(QStringLiteral("\r\n"));
}

// Turns a line break into one blank: "Eget\r\nkapital" becomes "Eget kapital".
QString RowTextWithBlanks(const StatementRow& row)
{
    return QString(row.text).replace(u'\r', u' ').remove(u'\n');
}

struct NamedRow {
    const StatementRow* row = nullptr;
    bool ambiguous = false;
};

// The first numbered row of that text before the end row. Another heading or top row of the same text makes it ambiguous.
NamedRow FindRowOfName(const StatementTree& balanceSheet, const QString& name)
{
    NamedRow found;
    for (const StatementRow& row : balanceSheet.Nodes()) {
        if (row.kind == NodeKind::End)
            break;
        if (row.id != 0 && RowTextOnOneLine(row).compare(name, Qt::CaseInsensitive) == 0) {
            found.row = &row;
            break;
        }
    }
    if (!found.row)
        return found;
    const QString text = RowTextWithBlanks(*found.row);
    // Unlike the search above, this goes through the whole tree, past the end row too, but counts
    // only headings and top rows that have an id.
    for (const StatementRow& row : balanceSheet.Nodes())
        found.ambiguous = found.ambiguous || (&row != found.row && (row.kind == NodeKind::Root || row.kind == NodeKind::Folder) &&
                                              row.id != 0 && RowTextWithBlanks(row).compare(text, Qt::CaseInsensitive) == 0);
    return found;
}

// A statement row as the appendices know it across templates: its text ("Aktiekapital (...)" as "Aktiekapital"), and which of the
// rows of that text it is, as two rows may share one.
struct RowByText {
    StatementKind statement = StatementKind::BalanceSheet;
    QString text;
    int occurrence = 0;
};

// Cuts off what follows the name, so "Aktiekapital (1 000 aktier)" and "Aktiekapital (500 aktier)"
// are the same text when rows are compared.
QString LinkText(const QString& text)
{
    return text.startsWith(u"Aktiekapital (", Qt::CaseInsensitive) ? shareCapital.toString() : text;
}

// Counts the rows of equal text that come before the wanted one. If the first and third rows both
// read "Övrigt", the id of the third gives occurrence 1. The balance sheet is searched before the
// income statement, and an id in neither gives no value.
std::optional<RowByText> RowOfId(const Statements& statements, int id)
{
    for (const StatementKind kind : {StatementKind::BalanceSheet, StatementKind::IncomeStatement}) {
        const StatementTree& tree = statements.GetTree(kind);
        const StatementRow* row = tree.FindRowById(id);
        if (!row)
            continue;
        RowByText found{kind, LinkText(row->text), 0};
        for (const StatementRow& other : tree.Nodes()) {
            if (&other == row)
                return found;
            found.occurrence += LinkText(other.text) == found.text ? 1 : 0;
        }
    }
    return std::nullopt;
}

const StatementRow* RowOfText(const Statements& statements, const RowByText& wanted)
{
    int occurrence = 0;
    // The counter rises only on rows whose text matches, as the right side of && is not evaluated
    // otherwise. For occurrence 1, the first match compares 0 with 1 and is passed over, and the
    // second is returned. With fewer matches the result is null.
    for (const StatementRow& row : statements.GetTree(wanted.statement).Nodes())
        if (LinkText(row.text) == wanted.text && occurrence++ == wanted.occurrence)
            return &row;
    return nullptr;
}

} // namespace

void RefreshAccountFieldCodes(CBokfData& data)
{
    const CKopplingsTabell& mapping = data.GetMappingTable();
    for (CKonto& account : data.books.accounts.All()) {
        // A base account that the table does not know gives empty codes, so old codes on the
        // account are cleared and not kept.
        const FieldCodes debit = mapping.GetBaseAccountFieldCodes(account.BASKONTO).value_or(FieldCodes());
        const FieldCodes credit = mapping.GetBaseAccountFieldCodes(account.BASKONTOKR).value_or(FieldCodes());
        account.SRU1 = debit.first;
        account.SRU2 = debit.second;
        account.SRU1KREDIT = credit.first;
        account.SRU2KREDIT = credit.second;
    }
}

void RelinkAppendixTreeToStatementRows(CBokfData& data)
{
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        node.ClearRowIds();
        const QString name = node.text.startsWith(u"Aktiekapital (", Qt::CaseInsensitive) ? shareCapital.toString() : node.text;
        const NamedRow named = FindRowOfName(data.statements.balanceSheet, name);
        // An ambiguous name stays without a link, and its block as it was.
        if (named.ambiguous)
            continue;
        if (named.row)
            node.AddRowId(named.row->id);
        // A name without any row also comes here: the links are already cleared, and the block
        // rebinds to a node that has none.
        if (CBlkData2* block = node.blockKind != BlockKind::None ? node.GetBlock() : nullptr)
            block->RebindToTreeNode();
    }
}

void RelinkAppendicesToRows(CBokfData& data, const std::function<void()>& replaceTemplates)
{
    // The links are saved as texts before the templates go, since the old ids cannot be looked up
    // afterwards. Pointers to appendix nodes are held across the callback, so replaceTemplates
    // must not add, remove or move nodes of the appendix tree.
    std::vector<std::pair<CBilageNodeInfo*, std::vector<RowByText>>> links;
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        std::vector<RowByText> rows;
        for (const int id : node.rowIds)
            if (const auto row = RowOfId(data.statements, id))
                rows.push_back(*row);
        // An appendix with no row found is not recorded, so the second pass leaves its ids and its
        // block alone.
        if (!rows.empty())
            links.emplace_back(&node, std::move(rows));
    }
    replaceTemplates();
    for (auto& [node, rows] : links) {
        node->ClearRowIds();
        for (const RowByText& row : rows)
            if (const StatementRow* now = RowOfText(data.statements, row))
                node->AddRowId(now->id);
        if (CBlkData2* block = node->blockKind != BlockKind::None ? node->GetBlock() : nullptr)
            block->RebindToTreeNode();
    }
}

void UpdateShareCountTexts(CBokfData& data)
{
    QString wording;
    // An empty answer means that the text gave no new wording, and then an earlier wording is
    // kept. When several texts give one, the last is remembered.
    const auto update = [&](QString& text) {
        if (QString changed = data.statements.UpdateShareCapitalText(text); !changed.isEmpty())
            wording = changed;
    };
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        CBlkData2* block = node.blockKind != BlockKind::None ? node.GetBlock() : nullptr;
        if (!block)
            continue;
        update(node.text);
        // Name and heading are fetched as copies, so each has to be handed back to the block after
        // the update; the node's own text is changed directly.
        QString name = block->GetName();
        update(name);
        block->SetName(name);
        QString heading = block->Text(HeaderCell::Title).GetText();
        update(heading);
        block->Text(HeaderCell::Title).SetText(heading);
    }
    for (StatementRow& row : data.statements.balanceSheet.Nodes())
        update(row.text);
    // Stored once, after the last text, so that the remembered wording does not change while texts
    // are still being updated.
    data.books.closing.shareCountText = wording;
}

bool SaveDistributionKeys(const CBokfData& data)
{
    return data.books.distributionKeys.Write(data.books.closing.MakeBinFolderPath(distributionKeysFileName.toString()), data.books.closing);
}

bool LoadDistributionKeys(CBokfData& data)
{
    return data.books.distributionKeys.Read(data.books.closing.MakeBinFolderPath(distributionKeysFileName.toString()));
}

bool SaveStatementFiles(const CBokfData& data)
{
    return WriteStatementFile(data.statements.balanceSheet, data.statements.GetClosingFilePath(StatementKind::BalanceSheet)) &&
           WriteStatementFile(data.statements.incomeStatement, data.statements.GetClosingFilePath(StatementKind::IncomeStatement));
}
