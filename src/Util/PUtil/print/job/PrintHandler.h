#pragma once

// One print job: printable items that are laid out one after the other and recorded as pages, which can then be printed, previewed
// or saved as PDF.

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/print/job/MetaHandleStorage.h"
#include "Util/PUtil/print/layout/LinePrint.h"

enum class PdfTarget {
    AskForFile,
    GivenPath,
    Mail,
};

// "Utskrift 2026-12-28 17.05.09.pdf", at the clock's time: the name that a PDF file of a printout is proposed.
QString ProposedPdfName();

struct PdfRequest {
    PdfTarget target = PdfTarget::AskForFile;
    // AskForFile: the folder to start in, replaced by the folder of the chosen file. GivenPath: the file to write.
    QString path;
    QString defaultName;
    // Tells the user when it is done, who may then choose to return to the preview.
    bool notify = false;
    CPageSelection selection;
};

class CPrintHandler {
public:
    explicit CPrintHandler(PlayMode mode = PlayMode::Print);
    virtual ~CPrintHandler();

    // A header holds for the pages that the items after it start.
    void AddHeader(PageHeader header);
    void AddTitle(const QString& title, const QString& footerLeft = {}, const QString& footerCenter = {});
    void AddHeaderProvider(CPrintData& provider, int parameter = 0);
    void AddHeaderProviderAlt(CPrintData& provider, CPrintInfoStruct* settings);
    void AddNoHeader() { AddHeader({}); }

    // Each answers the item's index; a null item adds nothing and answers -1. An item that is not owned must outlive the layout.
    int AddPrintData(CPrintData& item, int parameter = 0);
    int AddPrintDataWithSettings(CPrintData& item, std::unique_ptr<CPrintInfoStruct> settings);
    int AddOwnedPrintData(std::unique_ptr<CPrintData> item, int parameter = 0);
    int AddOwnedPrintDataWithSettings(std::unique_ptr<CPrintData> item, std::unique_ptr<CPrintInfoStruct> settings);

    // Lays the items out and records the pages `first` to `last`, counted from 1; an impossible range keeps the previous one. A range
    // that ends before the last page is laid out as PrintToPdf lays it out.
    // True when the job then holds a page.
    bool Print(int first = 0, int last = 0);
    // Lays out and records every page, however many: a printout that stopped at a fixed page would drop the rest without a word.
    bool PrintEveryPage() { return Print(1, INT_MAX); }
    // Lays the items out, and writes the pages `first` to `last` straight into a PDF file, each freed once written, so that a long
    // job never holds its pages twice. Where the pages of the range show no page count of the whole ("3(120)") and nothing filled in
    // after the layout, the layout stops once the range's last page is settled; where they do, a long job is counted whole and laid
    // out again only up to that page. The job then holds no page. Answers the number of pages written: 0 when there was none, and
    // no file is made; -1 when the file could not be written, and the path holds what it held.
    int PrintToPdf(const QString& path, int first = 1, int last = INT_MAX);
    enum class Pages { Keep, Free };
    void EndLayout(Pages pages);
    void ReleaseItems();

    const CMetaHandleStorage& GetPages() const { return storage; }
    int GetPageCount() const { return storage.GetPageCount(); }

    // True when anything was printed.
    bool PrintRecordedPages(const CPageSelection& selection = {}) const;
    // True when the file was written, and mailed if asked, and the user did not choose to return to the preview.
    bool SaveAsPdf(PdfRequest& request) const;
    bool SaveAsPdf(const QString& path) const;

    PlayMode mode;
    PrintDialog printDialog = PrintDialog::Shown;
    // Lets a preview keep its items, so that they can be laid out again for the printer.
    bool keepItems = false;

    // A job laid out for a file that grows past so many pages is laid out twice: once to count its pages, freeing each as it settles,
    // and again to write each page as it settles. Shorter jobs, and those that fill in pages after the layout, are laid out once and
    // held whole.
    int holdWholeUpToPages = 400;
    // See CLinePrint::SetPageStartHook: an aborted layout records no page, and PrintToPdf then writes none.
    void SetPageStartHook(std::function<bool(int)> hook) { layout.SetPageStartHook(std::move(hook)); }

protected:
    // Both run after the layout and before the pages are recorded.
    virtual void ResetPageData() {}
    virtual void OnPagesLaidOut(CLinePrint& /*layout*/, int /*pageCount*/) {}
    // A job whose OnPagesLaidOut or ResetPageData changes its pages is never written as its pages settle.
    virtual bool ChangesPagesAfterLayout() const { return false; }

private:
    struct Entry {
        CPrintData* item;
        int parameter;
        std::unique_ptr<CPrintInfoStruct> settings;
    };

    int AddEntry(Entry entry);
    void LayOut();
    // Answers false when the layout was aborted.
    bool LayOutPages();
    bool LayOutItem(const Entry& entry);
    // Where the pages of a layout go, each once and in the order of their numbers.
    struct PageSink {
        std::function<void(int number)> take;
        // Forgets the pages taken so far: the job is laid out again.
        std::function<void()> restart;
    };
    // Lays the items out and hands every page from `first` on to the sink, each freed once taken: a page as soon as it is settled,
    // where nothing shows that it must wait for the end of the layout, so that a long job holds the commands of a few pages at a time.
    // False when the layout was aborted.
    bool LayOutRecording(int first, const PageSink& sink);
    // Lays the items out and hands the pages `first` to `last` to the sink, each freed once taken (see PrintToPdf). False when the
    // layout was aborted.
    bool LayOutRange(int first, int last, const PageSink& sink);
    // Whether a second layout, done or stopped after the range, laid out what the first one counted.
    bool FollowsFirstLayout(const std::vector<int>& totals, int pageCount) const;
    void TakeLaidOutPages(int first, int last, const PageSink& sink);
    // Ends the items' printing and lays them out again. False when it was aborted.
    bool LayOutAgain();

    CLinePrint layout;
    CMetaHandleStorage storage;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<CPrintData>> ownedItems;
    int firstPage = 1, lastPage = INT_MAX;
    bool ended = false, layingOut = false;
};
