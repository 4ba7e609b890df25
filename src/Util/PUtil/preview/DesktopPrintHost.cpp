#include "Util/PUtil/preview/DesktopPrintHost.h"

#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/preview/MLTextDlg.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Mail.h"

#include <QApplication>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr int maxPictureResolution = 300;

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

// The pages are drawn by the same player as the preview and the PDF file, at the printer's resolution.
class CPrinterDocument : public IPrinterDocument {
public:
    CPrinterDocument(const QString& name, const PrinterSettings& settings) : printer(QPrinterInfo::printerInfo(settings.name))
    {
        printer.setDocName(name);
        printer.setDuplex(DuplexOf(settings.duplex));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(settings.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setFullPage(true);
    }

    bool Begin() { return painter.begin(&printer); }

    bool PrintSide(const RecordedPage& page, PageScale scale) override
    {
        if (sides++ > 0 && !printer.newPage())
            return false;
        if (page.shapes.empty())
            return true;
        // Text and lines are sharp at this resolution, and a page stays a picture of some 35 MB.
        const double resolution = qMin(printer.resolution(), maxPictureResolution);
        const QImage picture = RenderPage(page, resolution);
        const double toPrinter = printer.resolution() / resolution;
        const QSizeF size(picture.width() * toPrinter * scale.x / 100.0, picture.height() * toPrinter * scale.y / 100.0);
        painter.drawImage(QRectF(QPointF(0, 0), size), picture);
        return printer.printerState() != QPrinter::Error;
    }

    bool End() override { return painter.end() && printer.printerState() != QPrinter::Error; }

private:
    QPrinter printer;
    QPainter painter;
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
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    const QPrinter printer(info);
    return SettingsOf(printer);
}

std::optional<PrinterSettings> CDesktopPrintHost::ChoosePrinter()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return SettingsOf(printer);
}

std::unique_ptr<IPrinterDocument> CDesktopPrintHost::StartDocument(const QString& name, const PrinterSettings& printer)
{
    auto document = std::make_unique<CPrinterDocument>(name, printer);
    return document->Begin() ? std::move(document) : nullptr;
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
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    return PrinterNames{info.makeAndModel(), info.printerName(), info.location()};
}

bool ShowPrinterSetup(CPDialog* dialog, int controlId)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return false;
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPageSetupDialog setup(&printer, dialog ? static_cast<QWidget*>(dialog) : QApplication::activeWindow());
    if (setup.exec() != QDialog::Accepted)
        return false;
    if (dialog)
        dialog->SetItemText(controlId, printer.printerName());
    return true;
}
