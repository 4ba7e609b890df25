/*
 * Turns the appendix settings of a print list into parts of a print run. QueueAppendices refreshes
 * the appendix tree, queues the index through a function registered beforehand, and then takes
 * either the current appendix or the entries of a selection, which CollectAppendices builds from
 * the tree. Ordinary blocks go through AddAppendixToJob into the run's job, and FlushPart then
 * closes them as a part with a title and level. External documents bypass the job and go straight
 * to the merged PDF; those that cannot, and OLE appendices, end in a message box or in the run's
 * logs.
 */
#include "print/reports/AppendixPrint.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/pdf/PPdfMerge.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"

namespace {

using Bil = CBilagePrintInfoData;

// A page code of any appendix but block 000: the first page, in the group that also prints the status.
constexpr int pageCodesPerStatus = 1000;
constexpr int firstPage = 1;

// Null until SetAppendixIndexQueue is called; AddAppendixIndex then does nothing.
QueueAppendixIndexFunction indexQueue = nullptr;

// Becomes the first line of a log, with the titles of the left-out appendices below it, hence the
// colon at the end.
const QString externalDocumentsText =
    QStringLiteral("Bilagor av typen \"Externt dokument (PDF, Word, Excel)\" kan bara visas/skrivas ut som PDF. Från programmet som visar "
                   "PDF kan innehållet skrivas ut och ofta också skickas med e-post. Detta gäller t ex Adobe Reader.\n\nPå denna utskrift "
                   "kommer inte följande externa bilagor att finnas med:\n");
const QString embeddedText =
    QStringLiteral("En OLE-bilaga kan inte skrivas ut i Utskriftscentralen. För att kunna skriva ut bilagan här måste den bytas ut mot en "
                   "bilaga av den nya typen \"Externt dokument (PDF, Word, Excel)\". Det gäller följande bilagor:\n");
// Shown in a box for the current appendix alone, so it lists no titles.
const QString embeddedCurrentText = QStringLiteral(
    "OLE-bilagan kan inte skrivas ut från Utskriftscentralen. Det finns två sätt att skriva ut den:\n\n- Öppna bilagan genom "
    "att dubbelklicka på den och skriv ut därifrån.\n- Byt ut bilagan mot den nya typen \"Externt dokument (PDF, Word, "
    "Excel)\". Då kan bilagan skrivas ut inifrån Kelvo Vallkor.");

// The first line of a log is what it is about; then an appendix a line, with its title as the user wrote it.
void AddLogLine(CLogMessage& log, const QString& text, const CBlkData2& block)
{
    // The heading is added with the first appendix only, so a log without appendices stays empty.
    if (log.GetCount() == 0)
        log.AddLine(text);
    log.AddLine(EscapeMarkup(AppendixTitle(block)));
}

// An external document joins a merged PDF as it is, or converted; elsewhere it cannot be printed.
void AddExternalDocument(PrintRun& run, CBlkData2& block, int level)
{
    auto* document = dynamic_cast<ILinkedDocument*>(&block);
    CPPdfMerge* merge = run.GetMerge();
    // The level is capped because an entry above this one in the tree may have been left out:
    // level 3 with a limit of 2 goes in at 2. The part is counted only when SaveToPdf succeeds.
    if (document && merge && document->SaveToPdf(run.GetWordApp(), run.GetExcelApp(), merge, std::min(level, merge->NextLevelLimit())))
        run.PartAdded();
}

void QueueAt(PrintRun& run, CBlkData2& block, const AppendixVariants& variants, int level)
{
    // Only a block that was really queued is flushed. Both callers take external and OLE
    // appendices aside first, so neither kind reaches this point.
    if (AddAppendixToJob(run.GetJob(), &block, variants) == AppendixQueued::Queued)
        run.FlushPart(AppendixTitle(block), level);
}

// The appendix that the user stood on when the print centre opened.
void QueueCurrentAppendix(PrintRun& run, const AppendixVariants& variants)
{
    const CBilagePrintInfoData& record = run.list.appendices;
    // The current appendix is found by its index within the kind, whereas the entries of a
    // selection are found by appendix number.
    CBlkData2* block = run.data->blocks.GetBlock(BlockKind(record.Value(Bil::CurrentBlockKind)), record.Value(Bil::CurrentBlockIndex));
    if (!block)
        return;
    switch (block->GetKind()) {
    case BlockKind::ExternalDocument:
        if (run.IsMerged())
            AddExternalDocument(run, *block, 1);
        else
            InfoBox(u"En bilaga som är ett externt dokument kan bara skrivas ut till PDF.");
        break;
    case BlockKind::OleAppendix: InfoBox(embeddedCurrentText); break;
    default: QueueAt(run, *block, variants, 1); break;
    }
}

// The entries of a selection; `onlyChosen` takes those that the user marked, each at level 1, and otherwise every entry at its
// level in the tree, the external ones only when asked for.
void QueueSelection(PrintRun& run, const CBlkSel& selection, bool onlyChosen, const AppendixVariants& variants)
{
    // Marking an external document is itself the request for it, so the setting counts only when
    // the whole selection is walked. The same flag decides whether OLE appendices are logged.
    const bool withExternal = onlyChosen || run.list.appendices.IsOn(Bil::ExternalDocuments);
    for (const AppendixSelectionRow& entry : selection.entries) {
        if (onlyChosen && !entry.chosen)
            continue;
        // An entry holds a kind and a number, not a pointer, so one whose block is no longer found
        // is skipped.
        CBlkData2* block = run.data->blocks.FindBlockByNumber(BlockKind(entry.blockKind), entry.appendixNumber);
        if (!block)
            continue;
        // A marked sub-appendix may come without its parent, so it cannot keep its depth in the
        // tree.
        const int level = onlyChosen ? 1 : entry.level;
        switch (block->GetKind()) {
        case BlockKind::ExternalDocument:
            if (!withExternal)
                break;
            if (run.IsMerged())
                AddExternalDocument(run, *block, level);
            else
                AddLogLine(run.externalDocumentsLog, externalDocumentsText, *block);
            break;
        case BlockKind::OleAppendix:
            if (withExternal)
                AddLogLine(run.oleLog, embeddedText, *block);
            break;
        default: QueueAt(run, *block, variants, level); break;
        }
    }
}

} // namespace

std::vector<AppendixSelectionRow> CollectAppendices(CBilageTreeNodePtrList& tree, bool allMarks)
{
    using Statement = AppendixSelectionRow::Statement;
    // Must come before the walk over Nodes() below.
    tree.EnsureAppendixTree();
    std::vector<AppendixSelectionRow> rows;
    // Carried from a main appendix to the deeper nodes after it, which relies on tree order. It is
    // set before unused nodes are dropped, so sub-appendices get the statement even when their
    // main appendix is not listed. Another node at level 1 resets it.
    Statement mainStatement = Statement::None;
    for (CBilageNodeInfo& node : tree.Nodes()) {
        const CBlkData2* block = node.blockKind == BlockKind::None ? nullptr : node.GetBlock();
        if (!block)
            continue;
        if (node.IsMainAppendix())
            mainStatement = node.AllowsOwnAppendix() ? Statement::BalanceSheet : Statement::IncomeStatement;
        else if (node.level <= 1)
            mainStatement = Statement::None;
        // True for everything but a main appendix without content. With `allMarks` such an
        // appendix can still be listed, with `hasContent` false.
        const bool hasContent = !node.IsMainAppendix() || node.IsInUse(&tree, UseScope::Selection);
        const bool inUse = node.IsMainAppendix() && !allMarks ? hasContent : node.IsInUse(&tree, UseScope::All);
        if (!inUse)
            continue;
        rows.push_back({.number = block->GetAppendixNumberText(),
                        .name = node.ShownName(),
                        .level = node.level,
                        .hasContent = hasContent,
                        .isMainAppendix = node.IsMainAppendix(),
                        .statement = mainStatement,
                        .blockKind = int(node.blockKind),
                        .appendixNumber = node.appendixNumber});
    }
    return rows;
}

bool IsTreeNodeIdUsed(const CBilageTreeNodePtrList& tree, int nodeId)
{
    // The test for 0 comes first, so a node that itself holds id 0 never counts as a match.
    return nodeId != 0 && std::ranges::any_of(tree.Nodes(), [nodeId](const CBilageNodeInfo& node) { return node.id == nodeId; });
}

QString AppendixTitle(const CBlkData2& block)
{
    return block.GetAppendixNumberText() + u' ' + InCompanyFormWords(block.GetBooks().company, block.GetName());
}

AppendixQueued AddAppendixToJob(CPrintHandler& job, CBlkData2* block, const AppendixVariants& variants)
{
    if (!block)
        return AppendixQueued::NoBlock;
    const bool embedded = block->GetKind() == BlockKind::OleAppendix;
    if (embedded && !variants.includeOle)
        return AppendixQueued::EmbeddedLeftOut;
    const int status = variants.withStatus ? 1 : 0;
    // With status, block 000 gets header mode 2 and prints in mode 2 without actions and 3 with
    // them; without status the modes are 0, 0 and 1. Both variants may be queued, one after the
    // other, under the same header.
    if (block->GetKind() == BlockKind::Blk000) {
        // The print modes of block 000: the status adds 2, the actions and the comment 1.
        job.AddHeaderProvider(*block, status * 2);
        if (variants.withoutActions)
            job.AddPrintData(*block, status * 2);
        if (variants.withActions)
            job.AddPrintData(*block, status * 2 + 1);
        job.AddNoHeader();
    } else {
        job.AddNoHeader();
        // Gives 1001 with status and 1 without.
        job.AddPrintData(*block, status * pageCodesPerStatus + firstPage);
    }
    return embedded ? AppendixQueued::Embedded : AppendixQueued::Queued;
}

void SetAppendixIndexQueue(QueueAppendixIndexFunction queue)
{
    indexQueue = queue;
}

void AddAppendixIndex(PrintRun& run)
{
    if (!indexQueue)
        return;
    indexQueue(run, run.list.appendices.Value(Bil::IndexWithSubAppendices) == 1);
    run.FlushPart(QStringLiteral("Bilageförteckning"), 1);
}

void QueueAppendices(PrintRun& run)
{
    const CBilagePrintInfoData& record = run.list.appendices;
    // Leaves before the bookmark is added, so a run that wants neither index nor appendices gets
    // no "Bilagor" entry.
    if (!run.data || !(record.IsOn(Bil::Index) || record.IsOn(Bil::Appendices)))
        return;
    // The main appendices list the accounts of the statements as they are now.
    run.data->appendixTree.RefreshAllAppendices();
    run.AddBookmark(QStringLiteral("Bilagor"));
    if (record.IsOn(Bil::Index))
        AddAppendixIndex(run);
    if (!record.IsOn(Bil::Appendices))
        return;
    AppendixVariants variants{.withoutActions = record.Value(Bil::WithoutActions) == 1,
                              .withActions = record.Value(Bil::WithActions) == 1,
                              .includeOle = true,
                              .withStatus = record.Value(Bil::WithStatus) == 1};
    run.GetJob().AddNoHeader();
    switch (record.Value(Bil::Selection)) {
    case Bil::Current: QueueCurrentAppendix(run, variants); break;
    case Bil::Chosen:
        // The marks are the user's, so this selection is used as it stands; without one nothing is
        // queued.
        if (record.selection)
            QueueSelection(run, *record.selection, true, variants);
        break;
    case Bil::AllUsed:
    case Bil::AllAppendices: {
        variants.includeOle = record.IsOn(Bil::ExternalDocuments);
        CBlkSel all;
        // Built here, after the refresh above, so that it reflects the tree as it is now. Only
        // AllAppendices also takes main appendices by their use mark.
        all.Build(run.data->appendixTree, record.Value(Bil::Selection) == Bil::AllAppendices);
        // No entry of a newly built selection is chosen, so `onlyChosen` has to be false here or
        // nothing would print.
        QueueSelection(run, all, false, variants);
        break;
    }
    default: break;
    }
}
