#include "closing/ui/printouts/AppendixPrintouts.h"

#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/ui/DocumentAppendices.h"
#include "closing/store/BokfData.h"
#include "closing/ui/printouts/BilageForteckning.h"
#include "print/reports/PrintKinds.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"

#include <QScopedValueRollback>

namespace {

using Bil = CBilagePrintInfoData;

// The print code of an appendix other than the main form: a thousand with its status, and the first page.
constexpr int firstPageCode = 1;
constexpr int statusCode = 1000;

const QString externalDocumentsText = QStringLiteral(
    "Bilagor av typen \"Externt dokument (PDF, Word, Excel)\" kan bara visas/skrivas ut som PDF. Från programmet som visar PDF kan "
    "innehållet skrivas ut och ofta också skickas med e-post. Detta gäller t ex Adobe Reader.\n\nPå denna utskrift kommer inte "
    "följande externa bilagor att finnas med:\n");
const QString oleText = QStringLiteral(
    "En OLE-bilaga kan inte skrivas ut i Utskriftscentralen. För att kunna skriva ut bilagan här måste den bytas ut mot en bilaga av den "
    "nya typen \"Externt dokument (PDF, Word, Excel)\". Det gäller följande bilagor:\n");

QString TitleOf(const CBlkData2& block)
{
    return QStringLiteral("%1 %2")
        .arg(block.GetAccount() != 0 ? QString::number(block.GetAccount()) : QString(), block.GetName())
        .trimmed();
}

void AddToLog(CLogMessage& log, const QString& fixedText, const CBlkData2& block)
{
    if (log.GetCount() == 0)
        log.AddLine(fixedText);
    log.AddLine(TitleOf(block));
}

struct Entry {
    CBlkData2* block = nullptr;
    int level = 1;
};

// In the order of the appendix tree; a block whose node is gone takes the level of the one before it.
std::vector<Entry> TreeEntries(CBokfData& data, bool usedOnly)
{
    CBilageTreeNodePtrList& tree = data.appendixTree;
    tree.EnsureAppendixTree();
    std::vector<Entry> entries;
    for (CBilageNodeInfo& node : tree.Nodes()) {
        CBlkData2* block = node.blockKind == BlockKind::None ? nullptr : node.GetBlock();
        if (!block)
            continue;
        if (usedOnly && !(node.IsMainAppendix() ? node.IsInUse(&tree, UseScope::Selection) : node.IsInUse(&tree, UseScope::All)))
            continue;
        entries.push_back({block, node.level});
    }
    return entries;
}

void QueueAppendices(PrintRun& run)
{
    const Bil& settings = run.list.appendices;
    const bool withIndex = settings.IsOn(Bil::Index);
    const bool withPages = settings.IsOn(Bil::Appendices);
    if (!withIndex && !withPages)
        return;
    CBokfData& data = Frame().Data();
    data.appendixTree.RefreshAllAppendices();
    if (run.IsMerged())
        run.AddBookmark(QStringLiteral("Bilagor"));
    if (withIndex) {
        QueueAppendixIndex(run, data, settings.IsOn(Bil::IndexWithSubAppendices));
        run.FlushPart(QStringLiteral("Bilageförteckning"), 1);
    }
    if (!withPages)
        return;

    const int selection = settings.Value(Bil::Selection);
    std::vector<Entry> entries;
    if (selection == Bil::Current) {
        if (CBlkData2* block =
                data.blocks.GetBlock(BlockKind(settings.Value(Bil::CurrentBlockKind)), settings.Value(Bil::CurrentBlockIndex)))
            entries.push_back({block, 1});
    } else if (selection == Bil::Chosen) {
        if (settings.selection)
            for (const AppendixChoice& choice : *settings.selection)
                if (CBlkData2* block = choice.chosen ? data.blocks.GetBlock(BlockKind(choice.blockKind), choice.blockIndex) : nullptr)
                    entries.push_back({block, 1});
    } else {
        entries = TreeEntries(data, selection == Bil::AllUsed);
    }
    const bool pickedOne = selection == Bil::Current || selection == Bil::Chosen;
    const bool withDocuments = pickedOne || settings.IsOn(Bil::ExternalDocuments);
    for (const auto& [block, level] : entries) {
        if (auto* document = dynamic_cast<CBlkLinkBilaga*>(block)) {
            if (!withDocuments)
                continue;
            if (run.IsMerged())
                run.AddDocument(document->GetLinkedFilePath(), TitleOf(*block), level);
            else if (selection == Bil::Current)
                PMessageBoxInfo(u"En bilaga som är ett externt dokument kan bara skrivas ut till PDF.");
            else
                AddToLog(run.externalDocumentsLog, externalDocumentsText, *block);
        } else if (block->GetKind() == BlockKind::OleAppendix) {
            if (!withDocuments)
                continue;
            if (selection == Bil::Current)
                PMessageBoxInfo(
                    u"OLE-bilagan kan inte skrivas ut från Utskriftscentralen. Det finns två sätt att skriva ut den:\n\n- Öppna "
                    u"bilagan genom att dubbelklicka på den och skriv ut därifrån.\n- Byt ut bilagan mot den nya typen "
                    u"\"Externt dokument (PDF, Word, Excel)\". Då kan bilagan skrivas ut inifrån Kelvo Vallkor.");
            else
                AddToLog(run.oleLog, oleText, *block);
        } else if (AddAppendixToJob(run, *block, settings.IsOn(Bil::WithoutActions), settings.IsOn(Bil::WithActions),
                                    settings.IsOn(Bil::WithStatus))) {
            run.FlushPart(TitleOf(*block), level);
        }
    }
}

} // namespace

bool AddAppendixToJob(PrintRun& run, CBlkData2& block, bool withoutActions, bool withActions, bool withStatus)
{
    if (dynamic_cast<CBlkLinkBilaga*>(&block) || block.GetKind() == BlockKind::OleAppendix)
        return false;
    const int status = withStatus ? 1 : 0;
    if (block.GetKind() != BlockKind::Blk000) {
        run.QueueSharedWithoutHeader(block, status * statusCode + firstPageCode);
        return true;
    }
    if (!withoutActions && !withActions)
        return false;
    if (withoutActions)
        run.QueueShared(block, status * 2);
    if (withActions)
        run.QueueShared(block, status * 2 + 1);
    return true;
}

void OnShowAppendixOutput()
{
    CBlkData2* block = Frame().IsDocumentOpen() ? Frame().GetCurrentAppendixBlock().block : nullptr;
    if (!block)
        return;
    if (block->GetKind() == BlockKind::OleAppendix) {
        PMessageBoxWarning(u"OLE-bilagan kan inte skrivas ut härifrån. Det finns två sätt att skriva ut den:\n\n- Öppna bilagan genom att "
                           u"dubbelklicka på den och skriv ut därifrån.\n- Byt ut bilagan mot den nya typen \"Externt dokument (PDF, "
                           u"Word, Excel)\". Då kan bilagan skrivas ut inifrån Kelvo Vallkor.");
        return;
    }
    if (const auto* document = dynamic_cast<const CBlkLinkBilaga*>(block)) {
        document->OpenInDesktop();
        return;
    }
    CPrintList list;
    list.Reset();
    for (const PrintKindRow& row : PrintKindRows())
        list.Get(row.kind).Vald = false;
    Bil& settings = list.appendices;
    settings.Vald = true;
    settings[Bil::Index] = 0;
    settings[Bil::Appendices] = 1;
    settings[Bil::WithoutActions] = 0;
    settings[Bil::WithActions] = 1;
    settings[Bil::WithStatus] = 0;
    settings[Bil::Selection] = Bil::Current;
    settings[Bil::CurrentBlockKind] = int(block->GetKind());
    settings[Bil::CurrentBlockIndex] = block->GetIndex();
    CBokfData& data = Frame().Data();
    // The footer keeps its date, whatever the print centre was last told.
    const QScopedValueRollback footer(data.blocks.context.hideFooterDate, false);
    PrintRun run(list, data.books, &data.statements);
    run.appendices = &data.blocks;
    run.Run(PrintOutput::ShownPdf);
}

void RegisterAppendixPrintouts(FrameServices& frame)
{
    SetPrintoutQueue(PrintKind::Appendices, &QueueAppendices);
    frame.commands.Add(Cmd::PrintAppendix, OnShowAppendixOutput, [] { return When::Open() && Frame().GetCurrentAppendixBlock().block; });
}
