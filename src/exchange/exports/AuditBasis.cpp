/*
 * Writes a closing as a basis for the audit program: a text file of records, a binary container
 * with the printed pages as metafiles, and copies of the embedded appendices, linked documents and
 * statement files. The copying comes first, because its outcome goes into the records at the top
 * of the basis and decides how external documents are recorded. AuditWriter then writes the annual
 * report, the appendices and the voucher list as sections. Printouts pass through
 * WritePageRecords, which puts the pages into the container and their positions into the basis, so
 * the two files fit together only when they come from the same run.
 */
#include "exchange/exports/AuditBasis.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/metafile/MetafilePlayer.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingFile.h"
#include "closing/store/ClosingLinks.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/GroupExport.h"
#include "print/reports/AppendixPrint.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/print/RepVisitorPrint.h"

#include <QtEndian>

#include <optional>

namespace {

// Shared by all exports and empty until SetAuditVoucherList is called; while it is empty the
// voucher section gets no list.
AuditVoucherListFactory voucherList;

// Closes a page group. One more, standing where the page count of a next group would be, ends the
// container.
constexpr qint32 groupEnd = -1;

// Four bytes, lowest first, whatever the byte order of the machine.
bool WriteInt(SafeFile& file, qint32 number)
{
    char bytes[sizeof number];
    qToLittleEndian(number, bytes);
    return file.Write(QByteArrayView(bytes, sizeof bytes));
}

// In automation mode nothing is shown, so there the caller's return value is the one sign of the
// failure.
void WarnUnlessAutomated(const QString& text)
{
    if (!IsAutomationMode())
        PMessageBoxWarning(text);
}

// A record behind an indent of blanks, which the receiver reads as the record's depth.
bool WriteIndented(CSieFile& file, int indent, QStringView keyword, const QStringList& fields = {})
{
    // With indent 2 and the keyword EMFSIDA the line begins "  #EMFSIDA". Fields are brought onto
    // one line before they are quoted, since a line break inside a field would split the record.
    QString line = QString(indent, u' ') + u'#' + keyword.toString();
    for (const QString& field : fields)
        line += u' ' + SieQuoteField(SieOnOneLine(field));
    return file.WriteLine(line);
}

// A source file that does not exist counts as a failed copy and gives the same warning. The export
// goes on all the same; the answer ends up as the flag of the OLEFIL record.
bool CopyEmbeddedAppendices(const CBokfData& data, const QString& target)
{
    // The embedded appendices are saved first, so that the copy holds what the user sees.
    if (data.oleAppendices && data.oleAppendices->IsModified())
        data.oleAppendices->Save(CStandardGetBin(data.books.closing));
    const QString source = ResolvePath(data.books.closing.MakeBinFolderPath(QStringLiteral("BlkOLE.bin")));
    if (QFileInfo(source).isFile() && CopyFileViaTemp(source, target) == 0)
        return true;
    WarnUnlessAutomated(Format(u"Exporten av OLE-bilagor misslyckades\n%s\n%s", u"BlkOLE.bin", target));
    return false;
}

// A closing without external documents has nothing to copy, which counts as copied.
bool CopyLinkedDocuments(const CBokfData& data, const QString& target)
{
    const QString source = ResolvePath(data.books.closing.MakeBinFolderPath(linkedDocumentFolder.toString()));
    if (GetPathStatus(source) != PathStatus::Folder)
        return true;
    if (CopyFolderSafely(source, target) == 0)
        return true;
    WarnUnlessAutomated(Format(u"Exporten av externa bilagor misslyckades\n%s\n%s", linkedDocumentFolder, target));
    return false;
}

// Writes the sections of the basis, a SEKTION record to open each and a SLUT record to close it.
// It holds references to files that the caller has opened and must also close. A false answer
// means that some write failed.
class AuditWriter {
public:
    AuditWriter(CBokfData& data, CSieFile& basis, SafeFile& container) : data(data), basis(basis), container(container) {}

    bool WriteAnnualReport();
    bool WriteAppendices(bool linkedDocumentsCopied);
    bool WriteVoucherList();

private:
    bool WriteAppendix(const CBilageNodeInfo& node, CBlkData2& block, bool linkedDocumentsCopied);

    CBokfData& data;
    CSieFile& basis;
    SafeFile& container;
};

// A report without a data document gives an empty section. A failed write does not break off the
// loop, but it is remembered and keeps the closing record from being written.
bool AuditWriter::WriteAnnualReport()
{
    bool written = basis.WriteRecord(u"SEKTION", {QStringLiteral("ÅRSRED")});
    CReportCtrl* report = &data.GetReport();
    if (report->GetDataDoc()) {
        for (CReportRub& rubric : report->GetDataDoc()->Rubrics()) {
            written &= WriteIndented(basis, 1, u"RUB1", {rubric.name, rubric.GetTitle(CReportRub::Title::Plain)});
            // A new visitor and a new job for each rubric, with the visitor limited to that
            // rubric, so that its pages follow directly on its own RUB1 record. The visitor is
            // declared before the job and therefore outlives it.
            CRepVisitorPrint print(*report, data.statements);
            print.singleRubric = &rubric;
            CPrintHandler job;
            job.AddHeaderProvider(print);
            job.AddPrintData(print);
            written &= WritePageRecords(basis, container, job);
        }
    }
    return written && basis.WriteRecord(u"SLUT", {QStringLiteral("SEKTION")});
}

// Records an appendix in one of three forms. Embedded and copied external ones take a single
// record, since their content lies in the copied files; the others get a record with the block
// kind, followed by their printed pages.
bool AuditWriter::WriteAppendix(const CBilageNodeInfo& node, CBlkData2& block, bool linkedDocumentsCopied)
{
    const QString title = AppendixTitle(block);
    if (block.GetKind() == BlockKind::OleAppendix)
        return WriteIndented(basis, 1, u"BILAGA",
                             {QString::number(node.level), QStringLiteral("OLE"), title, QString::number(uint(block.GetAppendixNumber()))});
    const auto* document = dynamic_cast<const ILinkedDocument*>(&block);
    // When the linked documents could not be copied, an external document falls through to the
    // printed form below, as a path into the export folder would lead nowhere.
    if (block.GetKind() == BlockKind::ExternalDocument && document && linkedDocumentsCopied)
        return WriteIndented(basis, 1, u"BILAGA",
                             {QString::number(node.level - 1), QStringLiteral("EXTERN"), title,
                              linkedDocumentFolder.toString() + u'\\' + document->GetLinkedFileName()});
    // The kind is padded to three digits: a kind of 7 is written "007".
    QStringList fields{QString::number(node.level), QStringLiteral("%1").arg(int(block.GetKind()), 3, 10, QLatin1Char('0')), title};
    // The account numbers are an optional fourth field, left out when there are none, so a reader
    // has to accept three fields as well as four.
    if (const auto* main = dynamic_cast<const IMainAppendix*>(&block); main && block.GetKind() == BlockKind::Blk000) {
        if (const QString accounts = main->ListAccountNumbers(); !accounts.isEmpty())
            fields << accounts;
    }
    // This record must come before the pages: EMFSIDA records carry no title and belong to the
    // record above them.
    bool written = WriteIndented(basis, 1, u"BILAGA", fields);
    CPrintHandler job;
    AddAppendixToJob(job, &block, {.withoutActions = false, .withActions = true, .includeOle = false, .withStatus = true});
    return written && WritePageRecords(basis, container, job);
}

bool AuditWriter::WriteAppendices(bool linkedDocumentsCopied)
{
    bool written = basis.WriteRecord(u"SEKTION", {QStringLiteral("BILAGOR")});
    // Has to run before the loop, which walks the nodes of this tree.
    data.appendixTree.EnsureAppendixTree();
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        // The root, nodes without a block kind and appendices not in use leave no trace in the
        // basis.
        if (node.kind == NodeKind::Root || node.blockKind == BlockKind::None || !node.IsInUse(&data.appendixTree, UseScope::All))
            continue;
        if (CBlkData2* block = node.GetBlock())
            written &= WriteAppendix(node, *block, linkedDocumentsCopied);
    }
    return written && basis.WriteRecord(u"SLUT", {QStringLiteral("SEKTION")});
}

// With no factory set, or a factory that gives null, the job stays empty, but the section and its
// page group are still written.
bool AuditWriter::WriteVoucherList()
{
    bool written = basis.WriteRecord(u"SEKTION", {QStringLiteral("BOKFORDER")});
    const std::unique_ptr<CPrintData> list = voucherList ? voucherList(data.books) : nullptr;
    CPrintHandler job;
    if (list) {
        job.AddHeaderProvider(*list);
        job.AddPrintData(*list);
    }
    written &= WritePageRecords(basis, container, job);
    return written && basis.WriteRecord(u"SLUT", {QStringLiteral("SEKTION")});
}

} // namespace

// The value of AuditFile is the index into the table, so the rows must keep the order of the enum
// and a new value needs a row. With the base name "Bolag", index 3 gives "Vkr2RevOLEBolag.bin".
QString GetAuditFileName(const Books& books, AuditFile file)
{
    static constexpr struct {
        QStringView prefix, extension;
    } names[] = {{u"Vkr2Rev", u".xse"},   {u"Vkr2Rev", u".bin"},   {u"Vkr2Rev", u".se"},       {u"Vkr2RevOLE", u".bin"},
                 {u"Vkr2RevBr", u".bin"}, {u"Vkr2RevRr", u".bin"}, {u"Vkr2RevRrFunk", u".bin"}};
    const auto& [prefix, extension] = names[size_t(file)];
    return prefix.toString() + GetExportBaseName(books) + extension.toString();
}

void SetAuditVoucherList(AuditVoucherListFactory factory)
{
    voucherList = std::move(factory);
}

// Writes the page count, then size and bytes for each page, then the end mark. The answer holds
// the position of each page's bytes and, last, the position after the final page. From position 0,
// pages of 100 and 50 bytes give 8, 112 and 162: the count and the first size take 8 bytes, and
// the second size takes 4 after byte 108.
std::vector<qint64> AppendPageGroup(SafeFile& container, CPrintHandler& job)
{
    // A job that prints nothing still leaves a group, with the count 0 and the end mark, and the
    // answer then holds a single position.
    const int pageCount = job.PrintEveryPage() ? job.GetPageCount() : 0;
    // The results of the writes are not looked at here; the caller asks the container afterwards
    // whether it has failed.
    WriteInt(container, pageCount);
    std::vector<qint64> offsets;
    for (int index = 0; index < pageCount; ++index) {
        // Each page is played and written at once, so that a long printout is never held as metafiles all together.
        const QByteArray metafile = ToEnhancedMetafile(job.GetPages().GetPage(index)->drawing);
        WriteInt(container, qint32(metafile.size()));
        offsets.push_back(container.Position());
        container.Write(metafile);
    }
    offsets.push_back(container.Position());
    WriteInt(container, groupEnd);
    // Frees the pages, so the job's pages must not be read after this.
    job.EndLayout(CPrintHandler::Pages::Free);
    return offsets;
}

// The offsets are one more than the pages, so the loop stops before the last one, which serves
// just as the end of the final page. A group without pages gives no records.
bool WritePageRecords(CSieFile& basis, SafeFile& container, CPrintHandler& job)
{
    const std::vector<qint64> offsets = AppendPageGroup(container, job);
    bool written = !container.Failed();
    for (size_t page = 0; page + 1 < offsets.size(); ++page)
        written &=
            WriteIndented(basis, 2, u"EMFSIDA", {QString::number(offsets[page]), QString::number(offsets[page + 1] - offsets[page])});
    return written;
}

// Uses the caller's progress window when there is one, else its own, which lasts until the
// function returns. Failed copies of embedded or linked documents do not stop the export; a
// refused statement file or a failed write to the basis or the container gives a message and
// false.
bool WriteAuditBasisFiles(CBokfData& data, Progress* shared)
{
    const WaitCursor wait;
    std::optional<Progress> own;
    if (shared) {
        shared->SetText(u"Export av filer...");
    } else {
        own.emplace(u"Export av filer...");
        own->HideCancelButton();
    }
    Progress& progress = shared ? *shared : *own;
    const Books& books = data.books;
    const QString folder = GetExportFolder(books);
    const bool embeddedCopied = CopyEmbeddedAppendices(data, folder + GetAuditFileName(books, AuditFile::Embedded));
    const bool linkedCopied = CopyLinkedDocuments(data, folder + linkedDocumentFolder.toString());
    const StatementsWritten statements = CopyStatementFiles(
        data, {{GetAuditFileName(books, AuditFile::BalanceSheet), u"Exporten av Balansräkningensmallen misslyckades"},
               {GetAuditFileName(books, AuditFile::IncomeStatement), u"Exporten av Resultaträkningensmallen misslyckades"},
               {GetAuditFileName(books, AuditFile::ByFunction), u"Exporten av funktionsindelad Resultaträkning misslyckades"}});
    // The audit program shows the statements from these copies: one that the disk would not take would be missing from a basis that is
    // packed as whole. A statement that the closing lacks is no such failure.
    if (!statements.refused.names.isEmpty()) {
        const QString failed =
            Format(u"Exporten misslyckades. Filerna kunde ej sparas i '%s': %s.", folder, statements.refused.names.join(u", "));
        // The system's own text is added only when there is an error code above 0.
        PMessageBoxWarning(statements.refused.error > 0 ? Format(u"%s\n\n%s", failed, SystemErrorText(statements.refused.error)) : failed);
        return false;
    }

    const QString basisPath = folder + GetAuditFileName(books, AuditFile::BasisFile);
    const QString containerName = GetAuditFileName(books, AuditFile::PageContainer);
    CSieFile basis(SieEncoding::Ansi);
    SafeFile container(folder + containerName);
    bool written = basis.OpenForWrite(basisPath) && !container.Failed();
    // The flag is joined to the keyword, as in "OLEFIL 1", and so comes before the file name,
    // which is written even when the flag is 0.
    const auto flagged = [](QStringView keyword, bool copied) {
        return keyword.toString() + (copied ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    };
    written = written && WriteExportFileHeader(basis, books, TaggedExportFile::AuditBasis) &&
              basis.WriteRecord(u"EMFFIL", {containerName}) &&
              basis.WriteRecord(flagged(u"OLEFIL", embeddedCopied), {GetAuditFileName(books, AuditFile::Embedded)}) &&
              basis.WriteRecord(flagged(u"BRFIL", statements.balanceSheet), {GetAuditFileName(books, AuditFile::BalanceSheet)}) &&
              basis.WriteRecord(flagged(u"RRFIL", statements.incomeStatement), {GetAuditFileName(books, AuditFile::IncomeStatement)}) &&
              basis.WriteRecord(flagged(u"RRFUNKFIL", statements.byFunction), {GetAuditFileName(books, AuditFile::ByFunction)});

    AuditWriter writer(data, basis, container);
    progress.SetText(u"Export av årsredovisning...");
    PumpAbortDlgMessages();
    written = written && writer.WriteAnnualReport();
    progress.SetText(u"Export av bilagor...");
    PumpAbortDlgMessages();
    written = written && writer.WriteAppendices(linkedCopied) && writer.WriteVoucherList() && basis.WriteRecord(u"SLUT");
    // The order matters: the container is committed last, reached only when its end mark is
    // written and both files have closed without failure.
    written = written && WriteInt(container, groupEnd) && container.Close() && basis.CloseFile() && container.Commit();
    // Both files are given up together, since the positions in the basis are of no use without the
    // container they were taken from.
    if (!written) {
        basis.Abort();
        container.Discard();
        PMessageBoxWarning(Format(u"Kan ej spara '%s'.", basisPath));
    }
    return written;
}
