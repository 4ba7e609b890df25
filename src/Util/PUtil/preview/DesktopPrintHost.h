// What print jobs get from the desktop: the system's printers and print dialog, the preview windows, the printable text dialog and
// mail. The program installs one at start with SetPrintHost. The printers are reached through a module that is loaded when a printer
// is first asked for (PrinterModule.h).
#pragma once

#include "Util/PUtil/preview/PrinterModule.h"
#include "Util/PUtil/print/job/PrintHost.h"

class CPDialog;

class CDesktopPrintHost : public IPrintHost {
public:
    std::optional<PrinterSettings> DefaultPrinter() override;
    std::optional<PrinterSettings> ChoosePrinter() override;
    std::optional<QString> SetUpPrinter() override;
    std::unique_ptr<IPrinterDocument> StartDocument(const QString& name, const PrinterSettings& printer) override;
    void ShowPreview(std::unique_ptr<CPrintDocument> job, PreviewKind kind) override;
    bool ShowTextDialog(const TextDialogRequest& request) override;
    bool MailFile(const QString& path) override;
};

// The default printer's names; none without a default printer.
std::optional<PrinterNames> GetPrinterNames();
// The print host's printer set-up (IPrintHost::SetUpPrinter). On OK the control of the dialog, when given, shows the chosen printer's
// name. False when cancelled or when there is no printer.
bool ShowPrinterSetup(CPDialog* dialog = nullptr, int controlId = 0);
