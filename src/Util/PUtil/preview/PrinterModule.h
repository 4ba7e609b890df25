#pragma once

// The system's printers, their dialogs and the sheets of a print job, behind CDesktopPrintHost. They live in a module of their own
// (module/Printers.cpp), so that Qt's print support is loaded when a printer is first asked for, not at every start of the program.

#include "Util/PUtil/print/layout/PageSettings.h"

#include <QImage>
#include <QSizeF>

#include <memory>
#include <optional>

class QWidget;

struct PrinterNames {
    QString driver, device, port;
};

// The sheets of one print job on a printer. False from an operation is a failure of the printer.
class PrinterSheets {
public:
    virtual ~PrinterSheets() = default;
    // In dots per inch.
    virtual int Resolution() const = 0;
    // Ends the sheet before; for every sheet after the first.
    virtual bool NextSheet() = 0;
    // The picture from the paper's top-left corner, at `size` in the printer's dots.
    virtual bool DrawPicture(const QImage& picture, QSizeF size) = 0;
    virtual bool End() = 0;
};

// What the module offers.
struct PrinterFunctions {
    // The printer that the printer set-up chose while the system has it, else the system's default.
    std::optional<PrinterSettings> (*defaultPrinter)();
    // The print dialog over `parent`; none when it is cancelled or there is no printer.
    std::optional<PrinterSettings> (*choosePrinter)(QWidget* parent);
    // Null when the printer does not begin the job.
    std::unique_ptr<PrinterSheets> (*startDocument)(const QString& name, const PrinterSettings& printer);
    std::optional<PrinterNames> (*defaultPrinterNames)();
    // The printer set-up over `parent`: the chosen printer's name, which `defaultPrinter` gives from then on; none when it is
    // cancelled or there is no printer.
    std::optional<QString> (*setUpPrinter)(QWidget* parent);
    bool (*hasPrinters)();
};

using PrinterModuleEntry = const PrinterFunctions*();

inline const QString printerModuleName = QStringLiteral("libvallkorprinter.so");
inline constexpr char printerModuleEntry[] = "VallkorPrinters";
