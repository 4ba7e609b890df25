#pragma once

// The layout engine of a print job: it keeps a cursor on virtual A4 pages and records each page as a command list.
//
// Page breaks are lazy: a full page or a request only makes a new page pending, and the next output starts it.
// Columns are percent of the printable width; -100 to -1 lie in the left margin and 101 to 200 in the right one.

#include "Util/PUtil/print/layout/LayoutTypes.h"
#include "Util/PUtil/print/layout/PrintCommandList.h"

#include <climits>
#include <deque>
#include <functional>

class CLinePrint {
public:
    static constexpr int normalLineSpacing = 120;
    enum class FooterReserve { Kept, None };

    CLinePrint();
    CLinePrint(const CLinePrint&) = delete;
    CLinePrint& operator=(const CLinePrint&) = delete;

    // Forgets all pages and starts a new layout.
    void Begin();
    void AbortLayout() { flow.aborted = true; }
    bool IsAborted() const { return flow.aborted; }
    // A job that needs no page after some page stops its layout once that page is settled: no further item is laid out, and an
    // item that lays out many rows asks between them.
    void StopLayout() { flow.stopped = true; }
    bool IsStopped() const { return flow.stopped; }
    // Asked as each page is started, with its number counted from 1, so that a long layout can let the window system's events
    // through; false aborts the layout, and an item that lays out many rows stops at its next row.
    void SetPageStartHook(std::function<bool(int)> hook) { pageStartHook = std::move(hook); }
    // The item whose printing offset new pages get.
    void SetCurrentItem(const CPrintData* item) { currentItem = item; }

    // Pages

    // The pages up to the last one on which anything was printed.
    int GetPageCount() const { return flow.lastStartedPage + 1; }
    CPrintCommandList& GetPageList(int index);
    CPrintCommandList& CurrentPageList() { return GetPageList(flow.page); }
    // Page numbers count from 1; one that does not exist plays nothing.
    void PlayPage(CCanvas& canvas, int pageNumber, PlayMode mode);
    RecordedPage RecordPage(int pageNumber, PlayMode mode);
    // A page that is recorded need not keep its commands: freeing them at once keeps a long job's memory small.
    void ReleasePage(int pageNumber);
    // The settings of a laid-out page, read without counting as a return to it.
    const PageSettings& GetPageSettings(int pageNumber);

    // Settling. No page break moves lines or a block from further back than two pages, so a page that the layout has left two pages
    // behind is finished but for what is read when it is played: the page totals ("3(120)"), texts filled in after the layout, and
    // items that draw themselves. A long job can then record each page as soon as it is settled, and free it, instead of holding
    // every page of the layout at once. `onSettled` is called with the index of each settled page, in order; null stops it.
    using SettledPage = std::function<void(int index)>;
    void HandSettledPages(SettledPage onSettled) { settling.onSettled = std::move(onSettled); }
    // Whether the layout so far went back to a page that was settled: handing pages over early would then change them.
    bool WentBackToASettledPage() const { return settling.wentBack; }
    // Whether a page holds something that is read only when it is played, from outside the page: a text filled in later, a
    // placeholder, or an item that draws itself.
    bool HoldsLateContent() const { return settling.lateContent; }
    // Whether a page up to this index may show the page count of its section ("3(120)"), which only the whole layout knows. A page
    // number moves only on to later pages with the lines around it, so the page on which the first one was laid out tells.
    bool ShowsTotalsUpTo(int index) const { return settling.firstPageNumberPage <= index; }
    // The page count of each numbering section, as the pages are played once the layout is done.
    std::vector<int> GetSectionTotals() const;
    // Played pages show these totals, as a second layout of the same items learnt from the first; empty for those of this layout.
    void UseSectionTotals(std::vector<int> totals) { settling.knownTotals = std::move(totals); }

    void HandlePageBreak();
    void NewPage() { flow.newPagePending = true; }
    // Leaves an empty page between, unless the printer changes here.
    void ForceNewPage();
    void StartOnFrontPage();
    void EnsureLinesFit(int lines);
    // Whether EnsureLinesFit leaves the page as it is.
    bool LinesFit(int lines);
    void RestartPageNumbering();

    void SetPageHeader(PageHeader header) { pageHeader = std::move(header); }
    void ResetPageHeader() { pageHeader = {}; }
    void SetPageHeaderParameter(int parameter) { pageHeader.parameter = parameter; }
    // Tells that the page began with a title band, which takes the place of the line feed that broke the page.
    void MarkTitleBand() { flow.titleBandPrinted = true; }

    // Page settings. A change after output takes effect on a new page; margins never break the page.

    void SetDuplex(Duplex duplex);
    void SetOrientation(Orientation orientation);
    void SetScale(PageScale scale);
    void SetPrinter(const std::optional<PrinterSettings>& printer);
    void SetMargins(QMargins millimetres);
    // For a part that borrows other margins for a while; they last until the next page set-up.
    void SetMarginsInTwips(QMargins twips) { geometry.margins = twips; }
    // Thirty points at the bottom of the paper are kept free for the standard footer, unless a report does without.
    void SetFooterReserve(FooterReserve reserve) { flow.footerReserve = reserve; }
    Orientation GetOrientation() const;
    const PageGeometry& GetGeometry() const { return geometry; }

    // The cursor

    int ColumnToX(int column) const;
    PrintPosition GetPosition();
    // As GetPosition, but leaves a pending page pending.
    PrintPosition PeekPosition() const { return {flow.x, flow.y, flow.page}; }
    void SetPosition(PrintPosition position);
    bool IsAtTopOfPage() const;
    // Whether the next output is the first below a page's header.
    bool IsBeforePageBody() const;
    // That of the cursor's page within its numbering section, from 1.
    int GetPageNumber() const { return std::max(flow.page - flow.sectionStart + 1, 1); }
    void AddToY(int dy) { flow.y += dy; }
    int GetLineSpacing() const { return flow.lineSpacing; }
    void SetLineSpacing(int percent) { flow.lineSpacing = percent; }
    int GetLineHeight() const;
    void LineFeed(int percent = 100);
    void MoveDown(int twips);

    // Keeps the next lines on one page, and answers the block that is then open. A negative count pulls lines back.
    const CPCBlock* KeepTogether(int lines);
    void EndKeepTogether(const CPCBlock* block);
    // Moves lines from the end of the previous page until this one starts with so many.
    void PullLinesBack(int lines);

    // Text

    void SetFont(const PrintFont& font);
    const PrintFont& GetFont() const { return font; }
    void PrintText(const QString& text, NewLine newLine = NewLine::No);
    void PrintTextAt(int column, const QString& text, NewLine newLine = NewLine::No);
    void PrintTextAtMm(int xMm, const QString& text, NewLine newLine = NewLine::No);
    void PrintTextCentered(int left, int right, const QString& text, NewLine newLine = NewLine::No);
    void PrintTextRight(int right, const QString& text, NewLine newLine = NewLine::No);
    void PrintFittedTextAt(int left, int right, const QString& text, NewLine newLine = NewLine::No);
    // The string is read when the page is played, and must live until then. Answers the new x.
    int PrintStringRef(int right, const QString* reference);
    void PrintPageNumber(int right, int pageNumber, PositionUnit unit, PageNumberStyle style);
    // Plain wrapped text, which never breaks the page.
    void PrintWrappedText(const QString& text, int left, int right, TextFormat format, int inset = 0);
    // Text with the codes of CMLDC, which flows across pages.
    void PrintMultiLineText(const QString& text, const PrintFont& font, int left, int right, int inset = 0);
    // A framed cell of a given height. The cursor stays.
    void PrintCellText(int left, int right, int height, int textHeight, const QString& text, TextFormat format, const BoxLines& frame);
    // A box of the current line's height, with the text at its bottom. The caller feeds the line.
    void PrintBoxedText(int left, int right, const QString& text, const BoxStyle& style = {});

    int MeasureTextHeight(const QString& text, const PrintFont& font, int left, int right, int inset = boxTextInset) const;
    int MeasureTextHeightInFont(const QString& text, int left, int right, FontStyles style) const;
    int CountTextLines(const QString& text, const PrintFont& font, int left, int right, int inset = boxTextInset) const;
    // The text shortened with "..."; the whole text when nothing of it fits.
    QString FitText(const QString& text, int left, int right, CutAt cut = CutAt::End) const;
    QString FitTextMm(const QString& text, int leftMm, int rightMm, CutAt cut = CutAt::End) const;
    QStringList BreakText(const QString& text, int left, int right) const;
    QStringList BreakTextMm(const QString& text, int leftMm, int rightMm) const;

    // Rules, pictures and whole pages

    void PrintHorizontalLine(int left, int right, NewLine newLine = NewLine::No, QColor color = Qt::black);
    // Answers the picture's height. The cursor stays.
    int PrintPicture(const QString& file, HorizontalAlign align, int scalePercent, int left, int right);
    void PrintPictureOnPage(const QString& file, HorizontalAlign align, Advance advance, int scalePercent);
    void PrintObject(CPrintData& drawer, int id, int handle);
    void AddBlockPage(CPrintData& block, int page, int value);
    void AddPageObject(std::unique_ptr<CPrintCommandEx> command);
    void AddPlaceHolder(std::unique_ptr<CPlaceHolderPrintCommand> command, const QString& text);
    void AddCalibrationFrame();

private:
    // All that a new layout starts afresh.
    struct Flow {
        int x = 0, y = 0, page = 0;
        int lastStartedPage = -1;
        int lineSpacing = normalLineSpacing;
        bool newPagePending = false, forceNewPage = false;
        bool insidePageBreak = false, titleBandPrinted = false, aborted = false, stopped = false;
        PageSettings nextPage;
        QMargins marginsMm; // all zero for the default
        FooterReserve footerReserve = FooterReserve::Kept;
        int printerChangePage = -1;
        int sectionStart = 0;
        CPCBlock* block = nullptr;
    };

    void SetupPage();
    void TurnPage();
    void StartPage();
    void PrintProvidedHeader();
    void MoveBlockHere(const CPCBlock& block, int fromPage, int oldY);
    template <class Value>
    bool ChangePageSetting(Value PageSettings::*setting, const Value& value);
    void FreshPage();

    QStringList BreakBetween(const QString& text, int width) const;
    int Limit() const { return geometry.PrintableArea().bottom; }
    void MakeRoom(int height);
    // The font for a new command: the last one made while the font stays the same.
    const SharedFont& Shared(const PrintFont& wanted);
    void FeedIf(NewLine newLine);
    void PrintTextFrom(int x, const QString& text, NewLine newLine);
    PageRect LineRect(int left, int right) const;
    bool BeginLine(const QString& text);
    void AddLine(const QString& text, const PageRect& rect, TextFormat format);
    void PrintBoxLines(int left, int right, const QString& text, TextFormat format, int top);
    PageRect PictureRect(HorizontalAlign align, int scalePercent, int left, int right) const;

    // What the settling watches. A new layout keeps the callback and the known totals.
    struct Settling {
        SettledPage onSettled;
        std::vector<int> knownTotals;
        int settledBefore = 0;
        int firstPageNumberPage = INT_MAX;
        bool wentBack = false, lateContent = false;
    };
    void SettleBefore(int index);

    std::deque<CPrintCommandList> pages; // deques, as commands point into both
    std::deque<int> sectionTotals;       // the last one is the open section's
    Flow flow;
    PageGeometry geometry;
    PageHeader pageHeader;
    PrintFont font;
    SharedFont sharedFont;
    const CPrintData* currentItem = nullptr;
    Settling settling;
    std::function<bool(int)> pageStartHook;
};
