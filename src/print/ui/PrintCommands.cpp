/*
 * Turns what the user is looking at into a printout, in one of two ways. OpenPrintCentre finds the
 * active page and opens the print centre with a preset, which puts the current appendix into the
 * freshly reset list and, through the page table, the kind and options that suit the page.
 * OnShowAppendixOutput goes past the print centre: it writes the current appendix to a temporary
 * PDF file, by copy for an external document and otherwise by a print job, and opens it.
 * RegisterPrintCentre ties both to commands and supplies the queue functions for the closing check
 * and the appendix index.
 */
#include "print/ui/PrintCommands.h"

#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "app/base/PageIds.h"
#include "app/base/views/AppView.h"
#include "app/base/views/DialogView.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/printouts/BilageForteckning.h"
#include "print/reports/AppendixPrint.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"

#include "print/ui/PrintCentralDlg.h"
#include <QApplication>
#include <QFile>

namespace {

// The page's printout: its kind, and the options that it turns on; -1 ends the list.
struct PagePrintout {
    int page;
    PrintKind kind;
    // The defaults fill the slots that a row leaves out, and a row may use all four without an end
    // mark, as that of Appendices does.
    int options[4] = {-1, -1, -1, -1};
};

using Rap = CRapportPrintInfoData;
using Bil = CBilagePrintInfoData;

// Pages can share a kind and differ only in the options: AccountSummary and Accounts both choose
// the account summary, but Accounts adds OnlyUsed. A page without a row here chooses no kind.
const PagePrintout pagePrintouts[] = {
    {Page::AccountSummary, PrintKind::AccountSummary},
    {Page::GeneralActions, PrintKind::GeneralActions},
    {Page::Accounts, PrintKind::AccountSummary, {CKontoPrintInfoData::OnlyUsed, -1}},
    {Page::FunctionTemplate, PrintKind::Reports, {Rap::ByFunction, -1}},
    {Page::BalanceTemplate, PrintKind::Reports, {Rap::BalanceTemplate, -1}},
    {Page::IncomeTemplate, PrintKind::Reports, {Rap::IncomeTemplate, -1}},
    {Page::Transactions, PrintKind::ClosingTransactions},
    {Page::Appendices, PrintKind::Appendices, {Bil::Index, Bil::Appendices, Bil::WithoutActions, Bil::WithSignatureAndDate}},
    {Page::Report, PrintKind::AnnualReport},
    {Page::ReportActions, PrintKind::AnnualReportActions},
    {Page::ClosingCheck, PrintKind::ClosingCheck},
};

// An appendix's own window prints as the appendix list does.
int ActivePageId()
{
    // Asked first, since a shown appendix decides the page whatever the path of the dialog view
    // says.
    if (const CAppView* shown = Frame().GetActiveChildView(); shown && shown->GetShownBlock())
        return Page::Appendices;
    const CDialogView* view = Frame().GetActiveDialogView();
    return view && view->GetPath().GetLevelCount() > 0 ? view->GetPath().GetLastId() : CNavigatePath::noId;
}

// The appendix that the user stands on becomes the current one of the appendix page.
void PresetCurrentAppendix(CPrintList& list)
{
    const CBlkData2* block = Frame().IsDocumentOpen() ? Frame().GetCurrentAppendixBlock().block : nullptr;
    if (!block)
        return;
    // Kind and index go in together with the text for the same block. Vald is not touched, so this
    // alone does not choose the appendices for printing.
    list.appendices[Bil::CurrentBlockKind] = int(block->GetKind());
    list.appendices[Bil::CurrentBlockIndex] = block->GetIndex();
    list.appendices.currentAppendixText = block->GetName() + u' ' + block->GetAppendixNumberText();
}

// The closing check as its page prints it, of a fresh run of every check; the page itself is never shown.
void QueueClosingCheck(PrintRun& run)
{
    auto page = std::make_unique<CCheckDeklDlg>();
    // The checks must run before the page is moved into the run, since the pointer is empty after
    // that.
    page->GetCheck().RerunChecks();
    run.Queue(std::move(page));
    run.FlushPart(QStringLiteral("Vallkorskontroll"));
}

void QueueIndex(PrintRun& run, bool withSubAppendices)
{
    // A run without data queues no index.
    if (run.data)
        QueueAppendixIndex(run, *run.data, withSubAppendices);
}

// The PDF copy of an external document, copied to the file that is shown.
bool CopyLinkedDocument(CBlkData2& block, const QString& target)
{
    auto* document = dynamic_cast<ILinkedDocument*>(&block);
    if (!document)
        return false;
    CPWordApp word;
    CPExcelApp excel;
    if (!document->SaveToPdf(word, excel, nullptr, 0))
        return false;
    const QString source = document->GetPdfPath();
    // QFile::copy does not overwrite, so a target that already exists ends in the warning.
    if (!QFile::copy(source, target)) {
        WarningBox(QStringLiteral("Fel vid kopiering av filen %1 till %2.").arg(source, target));
        return false;
    }
    return true;
}

bool PrintToPdf(CBlkData2& block, const QString& target)
{
    CPrintHandler job;
    AddAppendixToJob(job, &block, {.withoutActions = true, .withActions = true, .includeOle = false, .withStatus = false});
    // Every page, each written as it is recorded.
    if (job.PrintToPdf(target) <= 0) {
        WarningBox(u"Utskriften misslyckades.");
        return false;
    }
    return true;
}

// "Skriv ut bilaga (PDF)...": the current appendix as a PDF file in the temporary folder, shown in the desktop's viewer.
void OnShowAppendixOutput()
{
    const QString target = MakeTempPdfName();
    CBlkData2* block = Frame().IsDocumentOpen() ? Frame().GetCurrentAppendixBlock().block : nullptr;
    if (!block || target.isEmpty())
        return;
    // Only a case that has written the target breaks out of the switch; the others return, so
    // nothing is opened after a failure.
    switch (block->GetKind()) {
    case BlockKind::OleAppendix:
        WarningBox(u"OLE-bilagan kan inte skrivas ut härifrån. Det finns två sätt att skriva ut den:\n\n- Öppna bilagan genom att "
                   u"dubbelklicka på den och skriv ut därifrån.\n- Byt ut bilagan mot den nya typen \"Externt dokument (PDF, Word, "
                   u"Excel)\". Då kan bilagan skrivas ut inifrån Kelvo Vallkor.");
        return;
    case BlockKind::ExternalDocument:
        if (!CopyLinkedDocument(*block, target))
            return;
        break;
    default:
        if (!PrintToPdf(*block, target))
            return;
        break;
    }
    if (!ShellOpenDocument(target, OpenFailure::Silent))
        WarnPdfNotShown(target);
}

} // namespace

// Adds to the list without clearing it: other kinds, and options that the page's row does not
// name, keep their values, apart from WithActions below. From the Accounts page, the record of
// AccountSummary gets Vald and OnlyUsed = 1.
void PresetFromPage(CPrintList& list, int pageId)
{
    for (const PagePrintout& printout : pagePrintouts)
        if (printout.page == pageId) {
            CPrintInfoData& record = list.Get(printout.kind);
            record.Vald = true;
            for (const int option : printout.options)
                if (option >= 0)
                    record[option] = 1;
            // A table row can only turn options on, so the one to turn off is set here.
            if (printout.kind == PrintKind::Appendices)
                record[Bil::WithActions] = 0;
        }
}

void RegisterPrintCentre(FrameServices& frame)
{
    SetPrintoutQueue(PrintKind::ClosingCheck, &QueueClosingCheck);
    SetAppendixIndexQueue(&QueueIndex);
    frame.commands.Add(
        Cmd::PrintAppendix, [] { OnShowAppendixOutput(); },
        [] { return Frame().IsDocumentOpen() && Frame().GetCurrentAppendixBlock().block; });
    // Not from a preview, which is a printout already.
    frame.commands.Add(
        Cmd::PrintCentre, [] { OpenPrintCentre(false); },
        [] { return Frame().IsDocumentOpen() && !qobject_cast<const CPreviewMDI*>(QApplication::activeWindow()); });
    frame.commands.Add(Cmd::PrintCentreButton, [] { OpenPrintCentre(true); });
}

void OpenPrintCentre(bool fromPage)
{
    // The page is read before the print centre opens, and the preset keeps the value. With
    // fromPage false the active page is not asked for, but the current appendix is still preset.
    const int page = fromPage ? ActivePageId() : CNavigatePath::noId;
    RunPrintCentre(Frame().Data(), [page](CPrintList& list) {
        PresetCurrentAppendix(list);
        PresetFromPage(list, page);
    });
}
