// The module of the system's printers, with Qt's print support. Loaded by CDesktopPrintHost when a printer is first asked for (see
// PrinterModule.h).
#include "Util/PUtil/preview/PrinterModule.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPrinter::DuplexMode DuplexOf(Duplex duplex)
{
    switch (duplex) {
    case Duplex::Vertical: return QPrinter::DuplexLongSide;
    case Duplex::Horizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

void ApplySettings(QPrinter& printer, const PrinterSettings& settings)
{
    printer.setDuplex(DuplexOf(settings.duplex));
    printer.setPageOrientation(settings.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrinterSettings SettingsOf(const QPrinter& printer)
{
    const QPrinter::DuplexMode duplex = printer.duplex();
    return {printer.printerName(),
            duplex == QPrinter::DuplexLongSide    ? Duplex::Vertical
            : duplex == QPrinter::DuplexShortSide ? Duplex::Horizontal
                                                  : Duplex::Simplex,
            printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait};
}

class Sheets : public PrinterSheets {
public:
    Sheets(const QString& name, const PrinterSettings& settings) : printer(QPrinterInfo::printerInfo(settings.name))
    {
        printer.setDocName(name);
        printer.setDuplex(DuplexOf(settings.duplex));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(settings.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setFullPage(true);
    }

    bool Begin() { return painter.begin(&printer); }

    int Resolution() const override { return printer.resolution(); }
    bool NextSheet() override { return printer.newPage(); }
    bool DrawPicture(const QImage& picture, QSizeF size) override
    {
        painter.drawImage(QRectF(QPointF(0, 0), size), picture);
        return printer.printerState() != QPrinter::Error;
    }
    bool End() override { return painter.end() && printer.printerState() != QPrinter::Error; }

private:
    QPrinter printer;
    QPainter painter;
};

// The printer that the printer set-up chose for the rest of the run; none until it is used.
std::optional<PrinterSettings>& ApplicationPrinter()
{
    static std::optional<PrinterSettings> chosen;
    return chosen;
}

// The application's printer while the system still has it, else the system's default.
QPrinterInfo CurrentPrinterInfo()
{
    if (const std::optional<PrinterSettings>& chosen = ApplicationPrinter()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(chosen->name);
        if (!info.isNull())
            return info;
    }
    return QPrinterInfo::defaultPrinter();
}

std::optional<PrinterSettings> DefaultPrinter()
{
    const std::optional<PrinterSettings>& chosen = ApplicationPrinter();
    if (chosen && !QPrinterInfo::printerInfo(chosen->name).isNull())
        return chosen;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    const QPrinter printer(info);
    return SettingsOf(printer);
}

std::optional<PrinterSettings> ChoosePrinter(QWidget* parent)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    QPrinter printer(CurrentPrinterInfo());
    if (const std::optional<PrinterSettings> current = DefaultPrinter())
        ApplySettings(printer, *current);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    PrinterSettings chosen = SettingsOf(printer);
    // The job prints each copy itself, on a printer of its own that makes one.
    chosen.copies = qMax(printer.copyCount(), 1);
    return chosen;
}

std::unique_ptr<PrinterSheets> StartDocument(const QString& name, const PrinterSettings& printer)
{
    auto sheets = std::make_unique<Sheets>(name, printer);
    return sheets->Begin() ? std::move(sheets) : nullptr;
}

std::optional<PrinterNames> DefaultPrinterNames()
{
    const QPrinterInfo info = CurrentPrinterInfo();
    if (info.isNull())
        return {};
    return PrinterNames{info.makeAndModel(), info.printerName(), info.location()};
}

// The system's printer choice with the printer's own properties, and no page range or copies, which belong to each run. The printer
// and its orientation and duplex chosen here are the ones printed on, without a dialog, for the rest of the run.
std::optional<QString> SetUpPrinter(QWidget* parent)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    QPrinter printer(CurrentPrinterInfo());
    if (const std::optional<PrinterSettings> current = DefaultPrinter())
        ApplySettings(printer, *current);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Skrivarinställningar"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    ApplicationPrinter() = SettingsOf(printer);
    return printer.printerName();
}

bool HasPrinters()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

constexpr PrinterFunctions functions{DefaultPrinter, ChoosePrinter, StartDocument, DefaultPrinterNames, SetUpPrinter, HasPrinters};

} // namespace

extern "C" Q_DECL_EXPORT const PrinterFunctions* VallkorPrinters()
{
    return &functions;
}
