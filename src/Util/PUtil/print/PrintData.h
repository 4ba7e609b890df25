#pragma once

// The base of everything printable. A print job attaches its line printer and calls Print, which writes through the operations here;
// without a line printer they do nothing. An object can also provide the header and footer of a job's pages.
//
// Columns are percent of the printable width; -100 to -1 lie in the left margin and 101 to 200 in the right one.
// The operations that only pass a call on are described in CLinePrint.

#include "Util/PUtil/print/layout/LayoutTypes.h"
#include "Util/PUtil/print/layout/PageSettings.h"

#include <QPoint>

#include <memory>
#include <vector>

class CCanvas;
class CLinePrint;
class CPCBlock;
class CPlaceHolderPrintCommand;
class CPrintCommandEx;
enum class PageNumberStyle;
struct ObjectPart;

enum class StandardFont { Regular = 0, Bold = 1, Italic = 2, Title = 3 };

class CPrintData {
public:
    // EnsureLinesFit with this count starts a new page, unless the cursor is at the top of one.
    static constexpr int wholePage = 100;
    // A heading with no text in this column only selects its font.
    static constexpr int noColumn = -1;

    virtual ~CPrintData() = default;

    // What a printable object overrides. A job calls the pair with settings for an item that has a settings record.

    // False stops the job.
    virtual bool BeginPrint(int /*parameter*/) { return true; }
    virtual bool BeginPrintWithSettings(CPrintInfoStruct* /*settings*/) { return true; }
    virtual bool Print(int /*parameter*/) { return false; }
    virtual bool PrintWithSettings(CPrintInfoStruct* /*settings*/) { return false; }
    virtual void EndPrint() {}

    // `page` counts from 0 within the numbering section. By default the header is the title band.
    virtual void PrintPageHeader(int parameter, int page);
    virtual void PrintPageHeaderAlt(CPrintInfoStruct* settings, int page);
    virtual void PrintPageFooter(int /*parameter*/, int /*page*/) {}
    virtual void PrintPageFooterAlt(CPrintInfoStruct* /*settings*/, int /*page*/) {}
    virtual void PrintHeaderTitle();

    // In millimetres.
    virtual QPoint GetPrintOffset() const;
    // The printer that this item wants in place of the default one.
    virtual std::optional<PrinterSettings> GetPrinter() const { return {}; }
    // Whether the pages that the item starts are moved on a printer's paper by the adjustment saved for that printer.
    virtual bool TakesPrinterAdjustment() const { return false; }

    // Draws a page added with AddBlockPage, when the page is played.
    virtual void PrintPart(CCanvas& /*canvas*/, int /*page*/, int /*value*/) {}
    // Answers the offset at which the object's next part starts: 0 after its last part, none when it has no such part.
    virtual std::optional<int> MeasureObjectPart(const ObjectPart& /*part*/) { return 0; }
    virtual void DrawObjectPart(CCanvas& /*canvas*/, const ObjectPart& /*part*/) {}

    // The layout

    CLinePrint* GetLinePrint() const { return linePrint; }
    void SetLinePrint(CLinePrint* layout) { linePrint = layout; }
    void AbortPrint();
    // True once the job has laid out every page that it prints: a long item stops between its rows.
    bool IsLayoutStopped() const;

    void SetDuplex(Duplex duplex);
    void SetOrientation(Orientation orientation);
    void SetMargins(QMargins millimetres);
    void SetScale(PageScale scale);
    void SetPrinter(const std::optional<PrinterSettings>& printer);
    QSize GetPrintableSize() const;

    // Starts a page under a grey title band. From its second page on, the continuation follows the title.
    void SetPageTitle(const QString& title, const QString& continuation = QStringLiteral(", forts."));
    void ResetTitle();

    virtual void EnsureLinesFit(int lines);
    // Whether EnsureLinesFit leaves the page as it is; always without a layout.
    bool LinesFit(int lines);
    virtual void LineFeed(int percent = 100);
    virtual void MoveDown(int twips);
    virtual void NewPage();
    void StartOnFrontPage();
    void ForceNewPage();
    void RestartPageNumbering();
    bool IsAtTopOfPage() const;

    virtual PrintPosition GetPosition();
    virtual void SetPosition(PrintPosition position);
    // Moves `furthest` on to the cursor when that has come further.
    virtual void UpdateMaxPosition(PrintPosition& furthest);

    const CPCBlock* BeginKeepTogether(int lines);
    void EndKeepTogether(const CPCBlock* block);
    const CPCBlock* KeepRestTogether();
    const CPCBlock* KeepNextLinesTogether();
    const CPCBlock* KeepWithPrevious();

    // Fonts and headings

    // An empty face is the default face.
    virtual void SetFont(const QString& face, int points, FontStyles style = {});
    virtual void SetStandardFont(StandardFont font = StandardFont::Regular);
    virtual void PrintTitleLine(const QString& text);
    void PrintHeading(int points, const QString& text, int column = 0);
    void PrintHeading1(const QString& text, int column = 0) { PrintHeading(14, text, column); }
    void PrintHeading2(const QString& text, int column = 0) { PrintHeading(12, text, column); }
    void PrintHeading3(const QString& text, int column = 0) { PrintHeading(10, text, column); }
    void SetHeading1Font() { PrintHeading1({}, noColumn); }
    void SetHeading2Font() { PrintHeading2({}, noColumn); }
    void SetHeading3Font() { PrintHeading3({}, noColumn); }

    // Text

    virtual void PrintText(const QString& text, NewLine newLine = NewLine::No);
    virtual void PrintTextAt(int column, const QString& text, NewLine newLine = NewLine::No);
    virtual void PrintTextAtMm(int xMm, const QString& text, NewLine newLine = NewLine::No);
    virtual void PrintTextCentered(int left, int right, const QString& text, NewLine newLine = NewLine::No);
    virtual void PrintTextRight(int right, const QString& text, NewLine newLine = NewLine::No);
    void PrintFittedTextAt(int left, int right, const QString& text, NewLine newLine = NewLine::No);
    void PrintWrappedText(const QString& text, int left, int right, TextFormat format = {});
    // The text holds the codes of CMLDC; see EscapeMarkup.
    void PrintMultiLineText(const QString& text, const QString& face, int points, int left, int right, FontStyles style = {});
    void PrintBoxedText(int left, int right, const QString& text, const BoxStyle& style = {});
    void PrintCellText(int left, int right, int height, int textHeight, const QString& text, TextFormat format, const BoxLines& frame);
    virtual void PrintPageNumber(int right, int pageNumber, PositionUnit unit, PageNumberStyle style);
    void PrintStringRef(int right, const QString* reference);

    virtual QString FitText(const QString& text, int left, int right, CutAt cut = CutAt::End) const;
    QString FitTextMm(const QString& text, int leftMm, int rightMm, CutAt cut = CutAt::End) const;
    // The text broken between words into lines that fit from `left` to `right` in the current font, for a header that prints its
    // lines one by one; a text of several lines keeps its breaks.
    virtual QStringList BreakText(const QString& text, int left, int right) const;
    virtual QStringList BreakTextMm(const QString& text, int leftMm, int rightMm) const;
    // The column at which the text must start to end at `right`.
    int GetTextStartColumn(const QString& text, int right) const;

    // Framed tables

    // A column ends where the next one starts. Defining column 0 again starts a new table.
    void SetColumn(int index, int start, TextFormat format, const QString& caption);
    void ClearColumns() { columns.clear(); }
    // `end` closes the last column.
    void PrintColumnHeadings(int end, int lines = 1);
    void PrintColumnCell(int index, const QString& text, QColor fill = {}, int lines = 1);

    // Rules, pictures and whole pages

    void PrintHorizontalLine(int left, int right, NewLine newLine = NewLine::No, QColor color = Qt::black);
    int PrintPicture(const QString& file, HorizontalAlign align, int scalePercent, int left, int right);
    void PrintPictureOnPage(const QString& file, HorizontalAlign align, Advance advance, int scalePercent);
    void PrintObjectById(int id);
    void PrintObjectByHandle(int handle);
    void AddBlockPage(CPrintData& block, int page, int value);
    void AddPageObject(std::unique_ptr<CPrintCommandEx> command);
    void AddPlaceHolder(std::unique_ptr<CPlaceHolderPrintCommand> command, const QString& text);
    void PrintCalibrationPage();

private:
    struct Column {
        std::optional<int> start, end;
        TextFormat format;
        QString caption;
    };

    CLinePrint* linePrint = nullptr;
    bool inHeader = false;
    QString bandTitle, bandContinuation;
    std::vector<Column> columns;
};

// The font of that size; an empty face is the default face.
PrintFont MakePrintFont(const QString& face, int points, FontStyles style = {});
