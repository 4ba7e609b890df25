#include "Util/PUtil/preview/DesktopPrintHost.h"

#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/preview/MLTextDlg.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Mail.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/Prompt.h"

#include <QApplication>

namespace {

constexpr int maxPictureResolution = 300;

ProgramModule& Module()
{
    static ProgramModule module(printerModuleName, printerModuleEntry, QStringLiteral("Utskrift på skrivare"));
    return module;
}

// The module's functions; null when it cannot be loaded, which the user is told: where a printer is asked for, each time, and where
// only the default printer's name is looked up, once a run.
enum class Told { EachTime, Once };
const PrinterFunctions* Printers(Told told)
{
    if (const auto entry = Module().Entry<PrinterModuleEntry>())
        return entry();
    static bool toldOnce = false;
    if (told == Told::EachTime || !std::exchange(toldOnce, true))
        WarningBox(Module().ErrorText());
    return nullptr;
}

// The pages are drawn by the same player as the preview and the PDF file, at the printer's resolution.
class CPrinterDocument : public IPrinterDocument {
public:
    explicit CPrinterDocument(std::unique_ptr<PrinterSheets> sheets) : sheets(std::move(sheets)) {}

    bool PrintSide(const RecordedPage& page, PageScale scale) override
    {
        if (sides++ > 0 && !sheets->NextSheet())
            return false;
        if (page.shapes.empty())
            return true;
        // Text and lines are sharp at this resolution, and a page stays a picture of some 35 MB.
        const double resolution = qMin(sheets->Resolution(), maxPictureResolution);
        const QImage picture = RenderPage(page, resolution);
        const double toPrinter = sheets->Resolution() / resolution;
        return sheets->DrawPicture(picture,
                                   QSizeF(picture.width() * toPrinter * scale.x / 100.0, picture.height() * toPrinter * scale.y / 100.0));
    }

    bool End() override { return sheets->End(); }

private:
    std::unique_ptr<PrinterSheets> sheets;
    int sides = 0;
};

bool IsMaximisedWanted()
{
    const QWidget* active = QApplication::activeWindow();
    return !active || active->isMaximized();
}

} // namespace

std::optional<PrinterSettings> CDesktopPrintHost::DefaultPrinter()
{
    const PrinterFunctions* printers = Printers(Told::Once);
    return printers ? printers->defaultPrinter() : std::nullopt;
}

std::optional<PrinterSettings> CDesktopPrintHost::ChoosePrinter()
{
    const PrinterFunctions* printers = Printers(Told::EachTime);
    if (!printers)
        return {};
    // Without a printer there is no dialog to cancel, and the print would end without a word.
    if (!printers->hasPrinters()) {
        WarningBox(u"Hittar ej uppgifter om aktuell skrivare.");
        return {};
    }
    return printers->choosePrinter(QApplication::activeWindow());
}

std::optional<QString> CDesktopPrintHost::SetUpPrinter()
{
    const PrinterFunctions* printers = Printers(Told::EachTime);
    if (!printers)
        return {};
    if (!printers->hasPrinters()) {
        WarningBox(u"Ingen skrivare är installerad.");
        return {};
    }
    return printers->setUpPrinter(QApplication::activeWindow());
}

std::unique_ptr<IPrinterDocument> CDesktopPrintHost::StartDocument(const QString& name, const PrinterSettings& printer)
{
    const PrinterFunctions* printers = Printers(Told::EachTime);
    std::unique_ptr<PrinterSheets> sheets = printers ? printers->startDocument(name, printer) : nullptr;
    return sheets ? std::make_unique<CPrinterDocument>(std::move(sheets)) : nullptr;
}

void CDesktopPrintHost::ShowPreview(std::unique_ptr<CPrintDocument> job, PreviewKind kind)
{
    if (!job || job->GetPageCount() == 0)
        return;
    if (kind == PreviewKind::Modal) {
        CModalPreviewDlg dialog(std::move(job), 0, 10000, 1, 1, QApplication::activeWindow());
        dialog.DoModal();
        return;
    }
    new CPreviewMDI(std::move(job), IsMaximisedWanted());
}

bool CDesktopPrintHost::ShowTextDialog(const TextDialogRequest& request)
{
    CMLTextDlg dialog(true, request.templateId);
    dialog.SetCaption(request.caption);
    dialog.SetPrintTitle(request.printTitle);
    dialog.SetText(request.text);
    dialog.SetHelpId(request.helpId);
    return dialog.DoModal() == IdOk;
}

bool CDesktopPrintHost::MailFile(const QString& path)
{
    return SendMail({.attachments = {path}}) == MailResult::Success;
}

std::optional<PrinterNames> GetPrinterNames()
{
    const PrinterFunctions* printers = Printers(Told::Once);
    return printers ? printers->defaultPrinterNames() : std::nullopt;
}

bool ShowPrinterSetup(CPDialog* dialog, int controlId)
{
    const std::optional<QString> chosen = PrintHost().SetUpPrinter();
    if (!chosen)
        return false;
    if (dialog)
        dialog->SetItemText(controlId, *chosen);
    return true;
}
