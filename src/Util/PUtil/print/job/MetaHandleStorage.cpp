#include "Util/PUtil/print/job/MetaHandleStorage.h"

#include "Util/PUtil/print/job/PrintAdjustment.h"
#include "Util/PUtil/print/job/PrintHost.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"

#include <algorithm>
#include <map>
#include <variant>

namespace {

// Copies the page's texts into one block that they all share, each followed by its terminating zero: a job that holds a thousand
// pages then holds one block of texts a page in place of one for each text, takes that memory a page at a time, and frees it so
// when the pages go, rather than a hundred thousand small blocks scattered over the heap that the layout's rows made one by one.
// A text of the block is a string like any other; changing one copies it out first, as the block is shared. Texts that own no
// memory, such as literals, are left as they are.
void KeepTextsTogether(RecordedPage& page)
{
    const auto owned = [](const PageShape& shape) {
        const auto* text = std::get_if<TextShape>(&shape);
        return text && text->text.data_ptr().d ? text : nullptr;
    };
    qsizetype length = 0;
    for (const PageShape& shape : page.shapes)
        if (const TextShape* text = owned(shape))
            length += text->text.size() + 1;
    if (length == 0)
        return;
    const QString::DataPointer block(QTypedArrayData<char16_t>::allocate(length));
    char16_t* next = block.ptr;
    for (PageShape& shape : page.shapes) {
        if (!owned(shape))
            continue;
        QString& text = std::get<TextShape>(shape).text;
        const qsizetype size = text.size();
        std::copy_n(text.utf16(), size, next);
        next[size] = u'\0';
        QString::DataPointer part = block;
        part.ptr = next;
        part.size = size;
        text = QString(std::move(part));
        next += size + 1;
    }
}

// The page's printer, set up as the page asks.
PrinterSettings PrinterFor(const CMetaPage& page, const PrinterSettings& jobPrinter)
{
    PrinterSettings printer = page.settings.printer.value_or(jobPrinter);
    if (page.settings.duplex != Duplex::Default)
        printer.duplex = page.settings.duplex;
    if (printer.duplex != Duplex::Vertical && printer.duplex != Duplex::Horizontal)
        printer.duplex = Duplex::Simplex;
    const QSize size = page.drawing.size;
    printer.orientation = size.width() > size.height() ? Orientation::Landscape : Orientation::Portrait;
    return printer;
}

// The page moved on the paper by `by` twips, drawn at the scale on the paper.
RecordedPage MovedPage(const RecordedPage& page, QPoint by, PageScale scale)
{
    const QPoint step(ScaleRounded(by.x(), 100, qMax(scale.x, 1)), ScaleRounded(by.y(), 100, qMax(scale.y, 1)));
    const auto move = [step](PageRect& rect) { rect = rect.Moved(step.x(), step.y()); };
    RecordedPage moved = page;
    for (PageShape& shape : moved.shapes) {
        std::visit(
            [&](auto& drawn) {
                using Shape = std::decay_t<decltype(drawn)>;
                if constexpr (std::is_same_v<Shape, TextShape>)
                    drawn.topLeft += step;
                else if constexpr (std::is_same_v<Shape, PolylineShape>)
                    std::ranges::for_each(drawn.points, [step](QPoint& point) { point += step; });
                else if constexpr (std::is_same_v<Shape, ClipShape>) {
                    if (drawn.rect)
                        move(*drawn.rect);
                } else
                    move(drawn.rect);
            },
            shape);
    }
    return moved;
}

// Sends pages to printers, and starts a new document wherever the printer or its set-up changes. False is a printer's failure.
class PrintRun {
public:
    bool PrintCopy(const std::vector<const CMetaPage*>& pages, const PrinterSettings& jobPrinter, int scalePercent)
    {
        const auto print = [&](const CMetaPage* page) { return PrintPage(*page, PrinterFor(*page, jobPrinter), scalePercent); };
        return std::ranges::all_of(pages, print) && EndDocument();
    }

    int SidesPrinted() const { return sidesPrinted; }

private:
    bool PrintPage(const CMetaPage& page, const PrinterSettings& printer, int scalePercent)
    {
        if ((!document || printer != documentPrinter || onePagePerDocument) && !StartDocument(printer))
            return false;
        const bool onBackSide = printer.duplex != Duplex::Simplex && sidesInDocument % 2 == 1;
        if (page.settings.startOnFront && onBackSide && !PrintSide({.size = page.drawing.size}, {}))
            return false;
        const PageScale pageScale = page.settings.scale;
        const PageScale scale{ScaleRounded(pageScale.x, scalePercent, 100), ScaleRounded(pageScale.y, scalePercent, 100)};
        const QPoint adjustment = page.settings.takesPrinterAdjustment ? AdjustmentOf(printer.name) : QPoint();
        if (!adjustment.isNull() && !page.drawing.shapes.empty())
            return PrintSide(MovedPage(page.drawing, adjustment, scale), scale);
        return PrintSide(page.drawing, scale);
    }

    // In twips; read once for each printer of the run.
    QPoint AdjustmentOf(const QString& printer)
    {
        const auto known = adjustments.find(printer);
        if (known != adjustments.end())
            return known->second;
        const PrintAdjustment saved = ReadPrintAdjustment(printer);
        return adjustments[printer] = QPoint(MmToTwips(saved.horizontal), MmToTwips(saved.vertical));
    }

    bool PrintSide(const RecordedPage& page, PageScale scale)
    {
        ++sidesInDocument;
        return document->PrintSide(page, scale);
    }

    bool StartDocument(const PrinterSettings& printer)
    {
        if (!EndDocument())
            return false;
        document = PrintHost().StartDocument(ApplicationTitle(), printer);
        documentPrinter = printer;
        return document != nullptr;
    }

    // Sides count as printed only when their document has been handed over.
    bool EndDocument()
    {
        if (document && !std::exchange(document, nullptr)->End())
            return false;
        sidesPrinted += std::exchange(sidesInDocument, 0);
        return true;
    }

    const bool onePagePerDocument = ReadSettingInt(u"ONEPAGEPERDOC") != 0;
    std::unique_ptr<IPrinterDocument> document;
    PrinterSettings documentPrinter;
    std::map<QString, QPoint> adjustments;
    int sidesPrinted = 0, sidesInDocument = 0;
};

} // namespace

void CMetaHandleStorage::AddPage(CMetaPage page)
{
    KeepTextsTogether(page.drawing);
    pages.push_back(std::move(page));
}

const CMetaPage* CMetaHandleStorage::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? &pages[index] : nullptr;
}

std::vector<const CMetaPage*> CMetaHandleStorage::SelectPages(const CPageSelection& selection) const
{
    std::vector<const CMetaPage*> selected;
    for (int index = 0; index < GetPageCount(); ++index) {
        if (selection.IsSelected(index))
            selected.push_back(&pages[index]);
    }
    return selected;
}

int CMetaHandleStorage::PrintPages(PrintDialog dialog, const CPageSelection& selection) const
{
    const std::vector<const CMetaPage*> selected = SelectPages(selection);
    if (selected.empty())
        return 0;
    const auto printer = dialog == PrintDialog::Shown ? PrintHost().ChoosePrinter() : PrintHost().DefaultPrinter();
    if (!printer) {
        if (dialog == PrintDialog::Hidden)
            WarningBox(u"Hittar ej uppgifter om aktuell skrivare.");
        return 0;
    }
    // The copies that the print dialog asked for come on top of those of the selection.
    const int copies = selection.copies * (dialog == PrintDialog::Shown ? qMax(printer->copies, 1) : 1);
    PrintRun run;
    for (int copy = 0; copy < copies; ++copy) {
        if (!run.PrintCopy(selected, *printer, selection.scalePercent)) {
            WarningBox(u"Utskriften avbröts pga fel i skrivardrivrutinen");
            break;
        }
    }
    return run.SidesPrinted();
}
