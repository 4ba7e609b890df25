/*
 * Keeps the installed host in one global pointer and supplies the answers that hold without a
 * host: no document, an ignored preview and unsent mail.
 */
#include "Util/PUtil/print/job/PrintHost.h"

#include "Util/PUtil/print/job/PrintDocument.h"

namespace {
IPrintHost* installedHost = nullptr;
}

std::unique_ptr<IPrinterDocument> IPrintHost::StartDocument(const QString&, const PrinterSettings&)
{
    return nullptr;
}

void IPrintHost::ShowPreview(std::unique_ptr<CPrintDocument>, PreviewKind) {}

bool IPrintHost::MailFile(const QString&)
{
    return false;
}

IPrintHost& PrintHost()
{
    // With no host installed, callers still get a valid object, that of the base class.
    static IPrintHost absent;
    return installedHost ? *installedHost : absent;
}

void SetPrintHost(IPrintHost* host)
{
    installedHost = host;
}

bool IsDuplexPrinter(const std::optional<PrinterSettings>& printer)
{
    const std::optional<PrinterSettings> used = printer ? printer : PrintHost().DefaultPrinter();
    return used && used->duplex != Duplex::Simplex;
}
