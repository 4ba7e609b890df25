#include "print/reports/PrintRun.h"

#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "Util/PUtil/print/pdf/PPdfMerge.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/Books.h"
#include "closing/model/UserSettings.h"
#include "closing/store/BokfData.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintQueues.h"
#include "report/statements/Statements.h"

namespace {

IPrintRunDesktop* desktop = nullptr;

// How often a long layout or join lets the window be drawn and hears a cancel.
constexpr int answerMilliseconds = 50;

// With the reason where the closing itself gives one: a closing whose accounts hold no balance, as after a file with neither.
QString NothingToPrintText(const Books& books)
{
    const CKontoHanterare& accounts = books.accounts;
    const bool noBalance = std::ranges::none_of(accounts.All(), [&accounts](const CKonto& account) {
        return accounts.GetBalance(account.KONTONR) != CNum2() || account.FGSALDO != CNum2();
    });
    return noBalance ? QStringLiteral("Det fanns inga uppgifter att skriva ut: inget konto i vallkoret har något saldo.")
                     : QStringLiteral("Det fanns inga uppgifter att skriva ut.");
}

bool IsPdfFile(const QString& path)
{
    return GetExtensionOfPath(path).compare(u".pdf", Qt::CaseInsensitive) == 0;
}

} // namespace

void SetPrintRunDesktop(IPrintRunDesktop* newDesktop)
{
    desktop = newDesktop;
}

PrintRun::PrintRun(const CPrintList& list, Books& books, Statements* statements) : list(list), books(books), statements(statements) {}

PrintRun::PrintRun(const CPrintList& list, CBokfData& data)
    : list(list), books(data.books), statements(&data.statements), appendices(&data.blocks), annualReport(&data.GetReport()), data(&data)
{}

PrintRun::~PrintRun()
{
    CleanUp();
}

RunOutcome PrintRun::Run(PrintOutput newOutput)
{
    if (!ConfirmTickedWithNothingChosen())
        return RunOutcome::Cancelled;
    // What the printouts read of the appendices, such as the field-code report, is what the appendices would show when opened.
    if (data)
        data->blocks.RecalculateStaleBlocks();
    // The printouts calculate the closing's statements in the units they print; the pages that show them keep theirs.
    std::optional<KeepStatementAmounts> kept;
    if (statements)
        kept.emplace(*statements);
    output = newOutput;
    anythingAdded = failed = cancelled = false;
    partsAdded = 0;
    failure.clear();
    partTitle.clear();
    targetFile.clear();
    partCounter = 1;
    externalDocumentsLog = {};
    oleLog = {};
    mergeFolder = books.closing.MakeBinFolderPath(QStringLiteral("PdfLager"));
    // The folder of a closing opened for reading cannot take the parts: they are laid out in the program's own temporary folder.
    if (const QString temporary = books.closing.IsReadOnly() ? GetTempFolder() : QString(); !temporary.isEmpty())
        mergeFolder = AppendPath(temporary, u"PdfLager");
    if (IsMerged()) {
        merge = std::make_unique<CPPdfMerge>(mergeFolder);
        if (!ChooseTarget()) {
            CleanUp();
            return RunOutcome::Cancelled;
        }
    }
    NewJob();
    progress = std::make_unique<Progress>(QStringLiteral("Utskrift pågår ..."));
    sinceAnswer.start();
    // The appendices print their page heads without the signature and date unless the appendix settings ask for them.
    if (data) {
        savedHideFooterDate = data->blocks.context.hideFooterDate;
        data->blocks.context.hideFooterDate = !list.appendices.IsOn(CBilagePrintInfoData::WithSignatureAndDate);
    }
    CheckEnglishTranslationIfChosen(*this);

    for (const PrintKind kind : PrintRunOrder()) {
        if (!list.Get(kind).Vald)
            continue;
        if (const QueuePrintout queue = GetPrintoutQueue(kind))
            queue(*this);
        cancelled = !failed && (cancelled || !progress->Continue());
        if (failed || cancelled)
            break;
    }
    progress.reset();
    RunOutcome outcome = RunOutcome::Done;
    if (failed)
        outcome = Fail(failure);
    else if (cancelled) {
        CleanUp();
        InfoBox(u"Utskriften avbröts. Ingenting skrevs ut, och ingen fil skapades.");
        outcome = RunOutcome::Cancelled;
    } else
        outcome = IsMerged() ? EndMerged() : EndDirect();
    CleanUp();
    return outcome;
}

bool PrintRun::ConfirmTickedWithNothingChosen() const
{
    // Where nothing at all is chosen, the run says so by itself.
    const QStringList empty = list.TickedWithNothingChosen(IsEnglishTranslationOn(books));
    if (empty.isEmpty() || !list.IsAnythingChosen())
        return true;
    const QString text =
        QStringLiteral("Inget är valt under inställningarna för %1, så det kommer inte med i utskriften.\n\nVill du skriva "
                       "ut resten ändå?")
            .arg(empty.join(QStringLiteral(", ")));
    return QuestionBox(text) == BoxAnswer::Yes;
}

bool PrintRun::ChooseTarget()
{
    if (output == PrintOutput::ShownPdf) {
        targetFile = MakeTempPdfName();
        return !targetFile.isEmpty();
    }
    const QString proposal = output == PrintOutput::SigningPdf ? MakeSignFileName(list, books) : ProposedPdfName();
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Utskrift till PDF-fil");
    request.filter = QStringLiteral("PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||");
    request.folder = books.settings.GetDocumentsFolder();
    request.fileName = proposal;
    request.defaultExtension = QStringLiteral("pdf");
    const QStringList chosen = ChooseFiles(request);
    if (chosen.isEmpty())
        return false;
    targetFile = chosen.first();
    books.settings.KeepDocumentsFolder(GetFolderOfPath(targetFile));
    return true;
}

void PrintRun::Queue(std::unique_ptr<CPrintData> printout, int headerParameter, int startParameter)
{
    job->AddHeaderProvider(*printout, headerParameter);
    job->AddOwnedPrintData(std::move(printout), startParameter);
}

void PrintRun::QueueWithSettings(std::unique_ptr<CPrintData> printout, std::unique_ptr<CPrintInfoStruct> settings, int headerParameter)
{
    job->AddHeaderProvider(*printout, headerParameter);
    job->AddOwnedPrintDataWithSettings(std::move(printout), std::move(settings));
}

void PrintRun::QueueShared(CPrintData& printout, int parameter)
{
    job->AddHeaderProvider(printout, parameter);
    job->AddPrintData(printout, parameter);
}

void PrintRun::QueueWithoutHeader(std::unique_ptr<CPrintData> printout, int parameter)
{
    job->AddNoHeader();
    job->AddOwnedPrintData(std::move(printout), parameter);
}

CPrintHandler& PrintRun::GetJob() const
{
    return *job;
}

void PrintRun::FlushPart(const QString& title, int level)
{
    anythingAdded = true;
    if (IsMerged() && !failed && !cancelled)
        LayOutPart(title, level);
}

void PrintRun::LayOutPart(const QString& title, int level)
{
    partTitle = title;
    progress->SetText(QStringLiteral("Utskrift pågår: %1").arg(title));
    const QString part = AppendPath(mergeFolder, QStringLiteral("_#TMP#_Pdf%1.pdf").arg(partCounter++));
    // A part whose parent printed no page (a main appendix with neither of its page kinds asked for) takes the parent's place in
    // the bookmarks. Each page goes to the part's file as soon as it is laid out, so that a part of many thousand pages is not held twice.
    if (const int pages = job->PrintToPdf(part, 1, lastLaidOutPage); pages != 0) {
        if (pages < 0) {
            failed = true;
            failure = QStringLiteral("Delen \"%1\" kunde inte skrivas till PDF.").arg(title);
        } else if (!merge->AddFile(part, title, level > 0 ? std::min(level, merge->NextLevelLimit()) : level)) {
            failed = true;
            failure = QStringLiteral("Delen \"%1\" kunde inte läggas till i PDF-filen.").arg(title);
        } else {
            ++partsAdded;
        }
    }
    NewJob();
}

void PrintRun::NewJob()
{
    job = std::make_unique<CPrintDocument>();
    job->mode = output == PrintOutput::Preview ? PlayMode::Preview : PlayMode::Print;
    job->printDialog = PrintDialog::Hidden;
    job->SetPageStartHook([this](int page) { return AnswerDuringLayout(page); });
}

bool PrintRun::AnswerDuringLayout(int page)
{
    // A kind can lay out tens of thousands of pages: the window is drawn and a cancel answered while it does, a few times a second,
    // which the pages do not feel. A cancel in a window that a kind opened inside the run's own counts as one too.
    if (cancelled || !progress)
        return !cancelled;
    if (!sinceAnswer.hasExpired(answerMilliseconds))
        return true;
    progress->SetText(partTitle.isEmpty() ? QStringLiteral("Utskrift pågår: sida %1").arg(page)
                                          : QStringLiteral("Utskrift pågår: %1, sida %2").arg(partTitle).arg(page));
    cancelled = !PumpAbortDlgMessages() || !progress->Continue();
    sinceAnswer.start();
    return !cancelled;
}

void PrintRun::AddBookmark(const QString& title)
{
    if (IsMerged())
        merge->AddBookmark(title);
}

void PrintRun::PartAdded()
{
    anythingAdded = true;
    ++partsAdded;
}

COfficeApp& PrintRun::GetWordApp()
{
    if (!word)
        word = std::make_unique<CPWordApp>();
    return *word;
}

COfficeApp& PrintRun::GetExcelApp()
{
    if (!excel)
        excel = std::make_unique<CPExcelApp>();
    return *excel;
}

bool PrintRun::AddDocument(const QString& path, const QString& title, int level)
{
    if (!IsMerged() || cancelled)
        return false;
    QString pdf = path;
    if (!IsPdfFile(path)) {
        pdf = AppendPath(mergeFolder, QStringLiteral("_#TMP#_Pdf%1.pdf").arg(partCounter++));
        if (!GetWordApp().ConvertToPdf(path, pdf)) {
            externalDocumentsLog.AddLine(QStringLiteral("%1 kunde inte göras om till PDF.").arg(title));
            return false;
        }
    }
    if (!merge->AddFile(pdf, title, level)) {
        externalDocumentsLog.AddLine(QStringLiteral("%1 kunde inte läggas till.").arg(title));
        return false;
    }
    PartAdded();
    return true;
}

void PrintRun::ShowLogs()
{
    if (externalDocumentsLog.GetCount() > 0) {
        externalDocumentsLog.title = QStringLiteral("Utskrift av externa dokument@n");
        externalDocumentsLog.ShowDialog();
    }
    if (oleLog.GetCount() > 0) {
        oleLog.title = QStringLiteral("Utskrift av OLE-bilaga@n");
        oleLog.ShowDialog();
    }
}

RunOutcome PrintRun::EndMerged()
{
    ShowLogs();
    // What was queued may have laid out no page at all.
    if (!anythingAdded || partsAdded == 0) {
        PMessageBoxWarning(NothingToPrintText(books));
        return RunOutcome::NothingToPrint;
    }
    TakeLastWriteError();
    // A join of many thousand pages takes seconds: its window is drawn meanwhile, with no cancel, as the parts are laid out by then.
    progress = std::make_unique<Progress>(QStringLiteral("Utskrift pågår: PDF-filen sätts samman ..."));
    progress->HideCancelButton();
    sinceAnswer.start();
    const bool joined = merge->DoMerge(targetFile, [this] {
        if (sinceAnswer.hasExpired(answerMilliseconds)) {
            PumpAbortDlgMessages();
            sinceAnswer.start();
        }
    });
    progress.reset();
    if (!joined) {
        // Why the disk refused, such as that it is full, or else why the joining cannot be done at all.
        const int error = TakeLastWriteError();
        const QString why = error != 0 ? SystemErrorText(error) : CPPdfMerge::UnavailableText();
        return Fail(QStringLiteral("PDF-filen '%1' kunde inte skapas.").arg(targetFile) + (why.isEmpty() ? QString() : "\n\n" + why));
    }
    switch (output) {
    case PrintOutput::ShownPdf:
        if (!desktop || !desktop->OpenPdf(targetFile))
            WarnPdfNotShown(targetFile);
        break;
    case PrintOutput::SigningPdf:
        if (desktop) {
            desktop->OpenFolder(GetFolderOfPath(targetFile));
            desktop->OpenSigningPage();
        }
        break;
    default:
        if (PMessageBoxInfo(QStringLiteral("Filen '%1' är skapad.").arg(GetFileNameOfPath(targetFile)), u"&OK;&Öppna mapp", 1, 1) == 2 &&
            desktop)
            desktop->OpenFolder(GetFolderOfPath(targetFile));
        break;
    }
    return RunOutcome::Done;
}

RunOutcome PrintRun::EndDirect()
{
    ShowLogs();
    if (!anythingAdded) {
        PMessageBoxWarning(NothingToPrintText(books));
        return RunOutcome::NothingToPrint;
    }
    return OutputJob();
}

RunOutcome PrintRun::OutputJob()
{
    int first = 1, last = lastLaidOutPage;
    if (!list.allPages) {
        first = list.fromPage;
        last = list.toPage == 0 ? lastLaidOutPage : list.toPage;
    }
    // The one job of every kind is laid out here, before it is shown or printed: its window answers and a cancel is heard as while a
    // part of a PDF file is laid out.
    progress = std::make_unique<Progress>(QStringLiteral("Utskrift pågår ..."));
    sinceAnswer.start();
    const bool laidOut = job->Print(first, last);
    progress.reset();
    if (cancelled) {
        InfoBox(u"Utskriften avbröts. Ingenting skrevs ut, och ingen fil skapades.");
        return RunOutcome::Cancelled;
    }
    if (!laidOut)
        return RunOutcome::Done;
    CPageSelection selection;
    selection.copies = std::max(list.copies, 1);
    switch (output) {
    case PrintOutput::Preview: {
        job->outputMode = OutputMode::Preview;
        PrintHost().ShowPreview(std::move(job), PreviewKind::Modal);
        return RunOutcome::Done;
    }
    case PrintOutput::PdfFile:
    case PrintOutput::Mail: {
        PdfRequest request;
        request.target = output == PrintOutput::Mail ? PdfTarget::Mail : PdfTarget::AskForFile;
        request.path = books.settings.GetDocumentsFolder();
        request.defaultName = ProposedPdfName();
        return job->SaveAsPdf(request) ? RunOutcome::Done : RunOutcome::Cancelled;
    }
    default:
        if (job->GetPageCount() > pagesWithoutQuestion &&
            PMessageBoxQuestion(QStringLiteral("Utskriften innehåller %1 sidor. Vill du fortsätta?").arg(job->GetPageCount()), u"OK;Avbryt",
                                2, 2) != 1)
            return RunOutcome::Cancelled;
        return job->PrintRecordedPages(selection) ? RunOutcome::Done : RunOutcome::Failed;
    }
}

RunOutcome PrintRun::Fail(const QString& message)
{
    CleanUp();
    PMessageBoxWarning(message + QStringLiteral("\n\nIngen fil skapades."));
    return RunOutcome::Failed;
}

void PrintRun::CleanUp()
{
    progress.reset();
    job.reset();
    if (merge)
        merge->Reset();
    merge.reset();
    word.reset();
    excel.reset();
    keptObjects.clear();
    if (data && savedHideFooterDate) {
        data->blocks.context.hideFooterDate = *savedHideFooterDate;
        savedHideFooterDate.reset();
    }
    if (!mergeFolder.isEmpty())
        DeleteMatchingFiles(mergeFolder, u"_#TMP#_Pdf*.pdf");
}

void WarnPdfNotShown(const QString& path)
{
    WarningBox(
        QStringLiteral("Kan ej öppna PDF-filen. Kontrollera att det finns ett program installerat som kan visa PDF-filer, t ex Adobe "
                       "Reader.\n\nPDF-filen finns här:\n%1")
            .arg(path));
}

QString MakeTempPdfName()
{
    const QString folder = GetTempFolder();
    for (int n = 1;; ++n) {
        const QString path = AppendPath(folder, QStringLiteral("Kelvo Vallkor utskrift_%1.pdf").arg(n));
        // A file still shown in a viewer keeps its name, so that the viewer goes on showing what it showed.
        if (!FileExists(path) || (!IsFileOpen(path) && DeleteFileChecked(path)))
            return path;
    }
}

QString FirstChosenKindTitle(const CPrintList& list)
{
    using R = CRapportPrintInfoData;
    for (const PrintKind kind : FileNameOrder()) {
        const CPrintInfoData& record = list.Get(kind);
        if (!record.Vald)
            continue;
        switch (kind) {
        case PrintKind::ControlBalanceSheet: return QStringLiteral("KontrollBalansrakning");
        case PrintKind::Reports: {
            const std::pair<int, QStringView> titles[] = {
                {R::ResultAnalysis, u"Resultatanalys"},      {R::BalanceReport, u"Balansrapport"},
                {R::IncomeReport, u"Resultatrapport"},       {R::ByFunction, u"Funktionsindelad resultatrapport"},
                {R::BalanceTemplate, u"Balansräkningsmall"}, {R::IncomeTemplate, u"Resultaträkningsmall"}};
            for (const auto& [option, title] : titles)
                if (record.IsOn(option))
                    return title.toString();
            break;
        }
        case PrintKind::ReportsEnglish:
            if (record.IsOn(R::BalanceReport))
                return QStringLiteral("Balance Sheet");
            if (record.IsOn(R::IncomeReport) || record.IsOn(R::ByFunction))
                return QStringLiteral("Income Statement");
            break;
        case PrintKind::AnnualReportEnglish: return QStringLiteral("Annual Report");
        case PrintKind::ClosingCheck: return QStringLiteral("Vallkorskontroll");
        case PrintKind::GeneralActions:
        case PrintKind::AnnualReportActions: return ActionListTitle(kind);
        default: return GetPrintKindRow(kind).title.toString();
        }
    }
    return {};
}

QString GetRekoRexText()
{
    return UserSettings::IsRekoStandard() ? QStringLiteral("Reko") : QStringLiteral("Rex");
}

QString ActionListTitle(PrintKind kind)
{
    return (kind == PrintKind::GeneralActions ? QStringLiteral("Generella åtgärder, %1") : QStringLiteral("Åtgärder årsredovisning, %1"))
        .arg(GetRekoRexText());
}

QString MakeSignPdfFileName(const QString& title, const Books& books)
{
    const CBaseBokfData& closing = books.closing;
    const int first = closing.ThisYear().start.GetYear(), last = closing.ThisYear().end.GetYear();
    const QString years = first == last ? QString::number(last) : QStringLiteral("%1-%2").arg(first).arg(last);
    QString name =
        QStringLiteral("%1 %2 %3 (%4).pdf").arg(title, years, closing.GetCompanyName(), Clock::Now().toString(u"yyyy-MM-dd HH.mm.ss"));
    // The company's name comes from the user: the file name stays one plain name.
    for (const QChar unfit : QStringView(u"/\\:*?\"<>|"))
        name.remove(unfit);
    return name.simplified();
}

QString MakeSignFileName(const CPrintList& list, const Books& books)
{
    const QString title = FirstChosenKindTitle(list);
    return MakeSignPdfFileName(title.isEmpty() ? QStringLiteral("Utskrift") : title, books);
}

void ClearPdfStore(const Books& books)
{
    // A folder path this short cannot be the closing's own; nothing is deleted from it.
    constexpr int shortestStorePath = 20;
    const QString folder = books.closing.MakeBinFolderPath(QStringLiteral("PdfLager"));
    if (folder.size() > shortestStorePath)
        DeleteMatchingFiles(folder, u"*.pdf");
}
