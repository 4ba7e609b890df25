/*
 * Walks the appendix tree, collects every OLE appendix in one message and shows it if there was at
 * least one. The appendices themselves are left as they are: the function makes sure of the
 * LinkedDoc folder and otherwise only reads the data.
 */
#include "closing/older/OleConversion.h"

#include "Util/PUtil/print/LogMessage.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "blocks/engine/BlkData2.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"

void ConvertOleBilagor(CBokfData& data)
{
    const CStandardGetBin bin(data.books.closing);
    EnsureFolder(bin.GetBinPath(QStringLiteral("LinkedDoc")));

    CLogMessage log;
    log.AddLine(QStringLiteral("Nedanstående OLE-bilagor kunde inte konverteras till programmets nya dokumentformat, \"Externt dokument "
                               "(PDF, Word, Excel)\". De kommer inte att tas med vid sammanslagna bilage-/dokument-utskrifter och bör tas "
                               "bort eller sparas om i det nya formatet.\n\nOkonverterade OLE-bilagor:"));
    bool leftOver = false;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (node.blockKind != BlockKind::OleAppendix)
            continue;
        const CBlkData2* block = data.blocks.FindBlockByNumber(BlockKind::OleAppendix, node.appendixNumber);
        // A node whose block is not found is listed too, by the text kept in the tree, so that no
        // appendix is missing from the message.
        log.AddLine(
            EscapeMarkup(block ? QStringLiteral("%1 %2").arg(block->GetBlockCode(), block->Text(HeaderCell::Title).GetText()) : node.text));
        leftOver = true;
    }
    // Without this the dialog would show its introduction above an empty list.
    if (!leftOver)
        return;
    log.title = QStringLiteral("Konvertering av bilagor@n");
    log.ShowDialog();
}
