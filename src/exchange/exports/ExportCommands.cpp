#include "exchange/exports/ExportCommands.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/GroupExport.h"
#include "exchange/exports/TaxProgramExport.h"
#include "exchange/exports/XmlExport.h"

#include <QDir>

namespace {

void StampToday(CBokfData& data, EventStamp& stamp)
{
    stamp.when = CPDate().ToString(DateStyle::FullYear, u'-');
    stamp.who = data.books.startData.Signatur;
    data.books.closing.SetModified();
}

} // namespace

void ExportToOtherPrograms(CBokfData& data, const QString& path, const ExportWindows& windows)
{
    if (windows.saveOpenClosing && !windows.saveOpenClosing())
        return;
    if (!data.books.closing.isOpen || !CheckUnbalancedTransactions(data.books, {.showClosingCheck = windows.showClosingCheck}))
        return;
    if (ExportToTaxGroupAnalysis(data, TaxSieFile::WithVouchers, path) && !IsAutomationMode())
        PMessageBoxInfo(u"Exporten är klar");
}

bool ExportToTaxGroupAnalysis(CBokfData& data, TaxSieFile sie, const QString& path)
{
    if (!data.books.closing.isOpen)
        return false;
    // The writers lay out no pages on a printer here, so nothing needs to be prepared for them.
    bool exported = ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, sie);
    if (exported) {
        WriteGroupExportFiles(data);
        exported = WriteXmlExport(data, XmlExportVariant::OtherPrograms, path) == XmlExportResult::Written;
    }
    DeleteTaxGroupExportFiles(data);
    if (exported)
        StampToday(data, data.books.closing.eventStamps.exportedToPrograms);
    return exported;
}

bool CheckAuditFileName(const QString& path)
{
    if (GetFileNameOfPath(path).contains(u'_'))
        return true;
    PMessageBoxWarning(Format(u"Filnamnet '%s' är inte godkänt för revisionsexport. Filnamnet måste vara av formen 'namn_x' där x är "
                              u"filnummret, vanligtvis 1.",
                              path));
    return false;
}

void DeleteTaxGroupExportFiles(const CBokfData& data)
{
    const QString folder = GetExportFolder(data.books);
    const QString title = GetTaxExportTitle(data.books);
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.startsWith(title + u'.', Qt::CaseInsensitive))
            dir.remove(name);
    }
    for (const QStringView name : {groupExportFileName, groupBalanceSheetFileName, groupIncomeStatementFileName, groupFunctionStatementFileName})
        dir.remove(name.toString());
}
