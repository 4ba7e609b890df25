#pragma once

// What a print job needs of the windows and the desktop: printers, the preview, the text dialog and mail.
// The program installs one host. Without one there is no printer, no preview and no mail, and every dialog is cancelled.

#include "Util/PUtil/print/layout/PageSettings.h"

#include <memory>

class CPrintDocument;
struct RecordedPage;

// One document on its way to a printer. False from an operation is a failure of the printer.
class IPrinterDocument {
public:
    virtual ~IPrinterDocument() = default;
    // An empty page is a blank side. The scale is about the paper's top-left corner.
    virtual bool PrintSide(const RecordedPage& page, PageScale scale) = 0;
    virtual bool End() = 0;
};

enum class PreviewKind { Window, Modal };

// A text with the codes of CMLDC, to be shown in the printable text dialog.
struct TextDialogRequest {
    int templateId = 0, helpId = 0;
    QString caption, printTitle, text;
};

class IPrintHost {
public:
    virtual ~IPrintHost() = default;

    virtual std::optional<PrinterSettings> DefaultPrinter() { return {}; }
    // The print dialog; none when it is cancelled.
    virtual std::optional<PrinterSettings> ChoosePrinter() { return {}; }
    // The printer set-up: the printer chosen there is the one DefaultPrinter gives for the rest of the run. Its name; none when it
    // is cancelled or there is no printer.
    virtual std::optional<QString> SetUpPrinter() { return {}; }
    // Null when the document cannot be started.
    virtual std::unique_ptr<IPrinterDocument> StartDocument(const QString& name, const PrinterSettings& printer);

    virtual void ShowPreview(std::unique_ptr<CPrintDocument> job, PreviewKind kind);
    // True when the dialog was ended with its OK button.
    virtual bool ShowTextDialog(const TextDialogRequest& /*request*/) { return false; }

    // Opens a message with the file attached. False when no mail program could be started. The file lives until the program ends.
    virtual bool MailFile(const QString& path);
};

IPrintHost& PrintHost();
// The host is not owned; null takes it away.
void SetPrintHost(IPrintHost* host);

// Whether that printer, or else the default one, prints on both sides.
bool IsDuplexPrinter(const std::optional<PrinterSettings>& printer);
