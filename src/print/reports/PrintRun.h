#pragma once

// One print run of the print centre: the chosen kinds of the print list, in the run's fixed order, queued into a print job and sent
// to the printer, the preview, a PDF file or mail; or each laid out into a PDF part of its own and joined, with a bookmark per part,
// into one PDF file that is saved, shown or prepared for digital signing.
//
// A run that is cancelled or fails leaves no file behind, neither the target nor any part, and tells the user what happened.

#include "Util/PUtil/print/LogMessage.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "print/reports/PrintKinds.h"

#include <QElapsedTimer>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

class Books;
class CBilageTreeNodePtrList;
class CBlkCollection;
class CBokfData;
class CPPdfMerge;
class CPrintDocument;
class COfficeApp;
class CPExcelApp;
class CPWordApp;
class Progress;
class CPrintList;
class CReportCtrl;
class Statements;

// The numbers are those of the print centre's commands.
enum class PrintOutput { Printer = 1, Preview = 2, PdfFile = 3, Mail = 4, SavedPdf = 5, ShownPdf = 6, SigningPdf = 7 };

constexpr bool IsMergedOutput(PrintOutput output)
{
    return output == PrintOutput::SavedPdf || output == PrintOutput::ShownPdf || output == PrintOutput::SigningPdf;
}

enum class RunOutcome { Done, NothingToPrint, Cancelled, Failed };

// What a run needs of the desktop for the merged outputs; the program installs the real one.
class IPrintRunDesktop {
public:
    virtual ~IPrintRunDesktop() = default;
    // False when no program could be started.
    virtual bool OpenPdf(const QString& path) = 0;
    virtual void OpenFolder(const QString& folder) = 0;
    // The login page of the e-signing service, once the file for signing is saved.
    virtual void OpenSigningPage() {}
};
// Not owned; null takes it away. Without one, nothing is opened, and showing a PDF fails with its warning.
void SetPrintRunDesktop(IPrintRunDesktop* desktop);

class PrintRun {
public:
    // A run prints every page, unless the print list names a range: a printout that stopped at some page would leave out what the
    // user asked for without a word.
    static constexpr int lastLaidOutPage = INT_MAX;
    // A direct print of more pages asks first.
    static constexpr int pagesWithoutQuestion = 100;

    PrintRun(const CPrintList& list, Books& books, Statements* statements);
    // Over the open closing, with its appendices and annual report.
    PrintRun(const CPrintList& list, CBokfData& data);
    ~PrintRun();
    Q_DISABLE_COPY_MOVE(PrintRun)

    RunOutcome Run(PrintOutput output);
    // The merged file of the last run; empty when none was made.
    const QString& GetTargetFile() const { return targetFile; }

    // What the queuing functions of the kinds use.

    const CPrintList& list;
    Books& books;
    Statements* statements;
    // The appendices and the annual report of the closing; null while there are none.
    const CBlkCollection* appendices = nullptr;
    CReportCtrl* annualReport = nullptr;
    // The open closing, for the printouts that need more of it than the books: without it the appendices and the closing check
    // print nothing.
    CBokfData* data = nullptr;

    PrintOutput GetOutput() const { return output; }
    bool IsMerged() const { return IsMergedOutput(output); }
    // The job owns the printout. The header parameter goes to its page header, the start parameter to its Print.
    void Queue(std::unique_ptr<CPrintData> printout, int headerParameter = 0, int startParameter = 0);
    void QueueWithSettings(std::unique_ptr<CPrintData> printout, std::unique_ptr<CPrintInfoStruct> settings, int headerParameter = 0);
    // For printouts that belong to the closing and outlive the run.
    void QueueShared(CPrintData& printout, int parameter = 0);
    void QueueWithoutHeader(std::unique_ptr<CPrintData> printout, int parameter = 0);
    // The job that collects what is queued until the next part; for printouts that set up their own page heads.
    CPrintHandler& GetJob() const;
    // Keeps an object that queued printouts refer to until the run has ended.
    template <class T>
    T& Keep(std::unique_ptr<T> object)
    {
        T& kept = *object;
        keptObjects.push_back(std::shared_ptr<T>(std::move(object)));
        return kept;
    }
    // Merged outputs: lays out what was queued since the last part into a part of its own, with a bookmark at that level (0 is the
    // top). Elsewhere it only notes that something was queued.
    void FlushPart(const QString& title, int level = 0);
    // Merged outputs: a bookmark without pages of its own.
    void AddBookmark(const QString& title);
    // Merged outputs: a PDF file, or a word-processor document or spreadsheet that is converted first. False, with the document
    // named in the log, when it cannot be converted.
    bool AddDocument(const QString& path, const QString& title, int level);
    // Merged outputs: the merge itself, for a printout that adds its own files (an external document), which then calls
    // PartAdded. Null elsewhere.
    CPPdfMerge* GetMerge() const { return IsMerged() ? merge.get() : nullptr; }
    void PartAdded();
    // The converters of word-processor documents and spreadsheets, started on first use and stopped at the end of the run.
    COfficeApp& GetWordApp();
    COfficeApp& GetExcelApp();

    CLogMessage externalDocumentsLog;
    CLogMessage oleLog;

private:
    bool ConfirmTickedWithNothingChosen() const;
    bool ChooseTarget();
    void LayOutPart(const QString& title, int level);
    void NewJob();
    bool AnswerDuringLayout(int page);
    RunOutcome EndMerged();
    RunOutcome EndDirect();
    RunOutcome OutputJob();
    void ShowLogs();
    void CleanUp();
    RunOutcome Fail(const QString& message);

    PrintOutput output = PrintOutput::Printer;
    std::unique_ptr<CPrintDocument> job;
    std::unique_ptr<CPPdfMerge> merge;
    QString mergeFolder, targetFile;
    int partCounter = 1, partsAdded = 0;
    bool anythingAdded = false;
    bool failed = false;
    // The user cancelled while a part was laid out: no further part is laid out, and the run ends as a cancel between kinds does.
    bool cancelled = false;
    QString failure, partTitle;
    QElapsedTimer sinceAnswer;
    std::unique_ptr<Progress> progress;
    std::unique_ptr<CPWordApp> word;
    std::unique_ptr<CPExcelApp> excel;
    std::vector<std::shared_ptr<void>> keptObjects;
    std::optional<bool> savedHideFooterDate;
};

// The first that does not exist, or that no program holds open and can be deleted: "Kelvo Vallkor utskrift_1.pdf" and so on in the
// temporary folder.
QString MakeTempPdfName();
// Tells the user that a PDF file that was made could not be shown, and where it lies.
void WarnPdfNotShown(const QString& path);
// The title of the first chosen kind in the order of file names; empty when none is chosen.
QString FirstChosenKindTitle(const CPrintList& list);
// "Reko" or "Rex", the chosen standard of the action lists.
QString GetRekoRexText();
// "Generella åtgärder, Reko" or "Åtgärder årsredovisning, Rex", by the chosen standard of the action lists.
QString ActionListTitle(PrintKind kind);
// The proposed name of the PDF file for digital signing: "Årsredovisning 2025 Björkängens Cykel AB (2026-12-28 17.05.09).pdf", one
// plain file name whatever the company is called.
QString MakeSignPdfFileName(const QString& title, const Books& books);
// That name for the first chosen kind, or "Utskrift".
QString MakeSignFileName(const CPrintList& list, const Books& books);
// Deletes every PDF file in the closing's "bin/PdfLager": the parts of runs and the copies of external documents, which are made
// again when next needed.
void ClearPdfStore(const Books& books);
