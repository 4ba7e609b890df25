// The module of the system's printers, with Qt's print support. Loaded by CDesktopPrintHost when a printer is first asked for (see
// PrinterModule.h).
#include "Util/PUtil/preview/PrinterModule.h"

#include <QPageSetupDialog>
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

std::optional<PrinterSettings> DefaultPrinter()
{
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
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return SettingsOf(printer);
}

std::unique_ptr<PrinterSheets> StartDocument(const QString& name, const PrinterSettings& printer)
{
    auto sheets = std::make_unique<Sheets>(name, printer);
    return sheets->Begin() ? std::move(sheets) : nullptr;
}

std::optional<PrinterNames> DefaultPrinterNames()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    return PrinterNames{info.makeAndModel(), info.printerName(), info.location()};
}

std::optional<QString> SetUpPage(QWidget* parent)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPageSetupDialog setup(&printer, parent);
    if (setup.exec() != QDialog::Accepted)
        return {};
    return printer.printerName();
}

constexpr PrinterFunctions functions{DefaultPrinter, ChoosePrinter, StartDocument, DefaultPrinterNames, SetUpPage};

} // namespace

extern "C" Q_DECL_EXPORT const PrinterFunctions* VallkorPrinters()
{
    return &functions;
}
