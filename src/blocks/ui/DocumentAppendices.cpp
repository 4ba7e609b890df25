/*
 * Handles appendices that are documents of their own, kept as files in the bin folder of the
 * books. A link appendix stores just the file name, and its source and PDF paths are derived from
 * it on each use. For printing, the document is converted or copied to PDF if the copy is out of
 * date, then joined to the merge if one is given. Registration ties the two appendix classes to
 * their block kinds.
 */
#include "blocks/ui/DocumentAppendices.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "Util/PUtil/print/pdf/PPdfMerge.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Books.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString BinPath(const CBlkData2& block, QStringView name)
{
    return block.GetBooks().closing.MakeBinFolderPath(name.toString());
}

} // namespace

LinkedDocumentType GetLinkedDocumentType(QStringView path)
{
    // Only the last suffix counts, in any case: "rapport.2.PDF" is a PDF, "rapport.pdf.txt" is
    // unknown.
    const QString suffix = QFileInfo(path.toString()).suffix().toLower();
    if (suffix == u"pdf")
        return LinkedDocumentType::Pdf;
    if (suffix == u"docx" || suffix == u"doc")
        return LinkedDocumentType::Word;
    if (suffix == u"xlsx" || suffix == u"xls")
        return LinkedDocumentType::Excel;
    return LinkedDocumentType::Unknown;
}

namespace {

// Holds the same suffixes as GetLinkedDocumentType knows; a new type must be added in both places.
constexpr QStringView linkedDocumentTypes[] = {u"pdf", u"doc", u"docx", u"xls", u"xlsx"};

} // namespace

bool IsAcceptableLinkedName(QStringView name)
{
    // Any double dot is refused, so "a..b.pdf" fails although its type is known.
    return IsPlainName(name) && !name.contains(u"..") && GetLinkedDocumentType(name) != LinkedDocumentType::Unknown;
}

CBlkLinkBilaga::CBlkLinkBilaga(const BlockSetup& setup) : CBlkData2(setup)
{
    SetModified();
}

QString CBlkLinkBilaga::GetLinkedFilePath() const
{
    // An empty path is the answer to a refused name, and callers test for it.
    if (!IsPlainName(fileName) || fileName.contains(u".."))
        return {};
    return BinPath(*this, linkedFolder.toString() + u'/' + fileName);
}

QString CBlkLinkBilaga::GetPdfPath() const
{
    if (!IsPlainName(fileName) || fileName.contains(u".."))
        return {};
    const QString folder = BinPath(*this, pdfFolder);
    // Asking for the path also creates the folder, so a converter can write there at once.
    CreateFolderPath(folder);
    // The suffix is added to the full name, so "a.docx" and "a.xlsx" get separate copies,
    // "a.docx.pdf" and "a.xlsx.pdf".
    return folder + u'/' + fileName + QStringLiteral(".pdf");
}

// Shows a warning and returns false when a step of its own fails. Without a merge it only brings
// the PDF copy up to date.
bool CBlkLinkBilaga::SaveToPdf(COfficeApp& word, COfficeApp& excel, CPPdfMerge* merge, int bookmarkLevel)
{
    const QString target = GetPdfPath();
    const QString source = GetLinkedFilePath();
    if (target.isEmpty() || source.isEmpty()) {
        WarningBox(Format(u"Hittar inte bilagan som ska ligga i %s.", fileName));
        return false;
    }
    const QFileInfo targetInfo(target), sourceInfo(source);
    if (!sourceInfo.exists()) {
        WarningBox(Format(u"Hittar inte bilagan som ska ligga i %s.", source));
        return false;
    }
    // The copy must be strictly newer than the document; with equal times it is made again.
    const bool upToDate = targetInfo.exists() && sourceInfo.lastModified() < targetInfo.lastModified();
    if (!upToDate) {
        if (IsWord() || IsExcel()) {
            COfficeApp& converter = IsWord() ? word : excel;
            if (!converter.ConvertToPdf(source, target)) {
                // An office program that is there and still makes no PDF could not read the document itself.
                if (converter.Start())
                    WarningBox(
                        Format(u"Konverteringen av bilagan \"%s %s\" till PDF-format misslyckades. Kontorsprogrammet kunde inte läsa "
                               u"dokumentet %s. Det kan vara skadat eller av ett slag som kontorsprogrammet på datorn inte kan öppna. "
                               u"Öppna bilagan och kontrollera dokumentet.",
                               GetAppendixNumberText(), GetName(), source));
                else
                    WarningBox(Format(u"Konverteringen av bilagan \"%s %s\" till PDF-format misslyckades. Kontrollera att ett "
                                      u"kontorsprogram som kan spara PDF finns installerat på datorn.",
                                      GetAppendixNumberText(), GetName()));
                WriteDiagnosticLog(Format(u"CBlkLinkBilaga::SaveToPdf:Konverteringen av bilagan %s till %s misslyckades.", source, target));
                return false;
            }
        } else if (IsPdf()) {
            // The old copy stays until the new one is written whole.
            if (CopyFileViaTemp(source, target) != 0) {
                WarningBox(Format(u"Kopieringen av bilagan %s till %s misslyckades.", source, target));
                return false;
            }
        }
    }
    if (!merge)
        return true;
    // A damaged file would stop the whole join; it is left out by name, and the rest is printed.
    if (!CPPdfMerge::CanJoin(target)) {
        WarningBox(Format(u"Bilagan \"%s %s\" tas inte med i utskriften: dess PDF-fil går inte att läsa. Dokumentet %s kan vara skadat "
                          u"eller skyddat med lösenord. Öppna bilagan och kontrollera dokumentet.",
                          GetAppendixNumberText(), GetName(), source));
        return false;
    }
    return merge->AddFile(target, Format(u"%s %s", GetAppendixNumberText(), GetName()), bookmarkLevel);
}

bool CBlkLinkBilaga::OpenInDesktop() const
{
    const QString path = GetLinkedFilePath();
    // The name's type is checked before the desktop is asked, and the list of types goes along
    // with the path.
    if (!IsAcceptableLinkedName(fileName) || !ShellOpenDocumentOfType(path, linkedDocumentTypes, OpenFailure::Silent)) {
        WarningBox(QStringLiteral("Misslyckades med att öppna filen ") + (path.isEmpty() ? fileName : path));
        return false;
    }
    return true;
}

void CBlkLinkBilaga::RefreshLinkedTexts()
{
    // Removes the linked document itself; the PDF made from it stays in its own folder.
    if (const QString path = GetLinkedFilePath(); !path.isEmpty() && QFileInfo::exists(path))
        DeleteFileChecked(path);
}

bool CBlkLinkBilaga::WriteExtraState(CPCacheFile& file) const
{
    // The name is written before the base class's state, and ReadExtraState must read in the same
    // order.
    WriteCountedText(file, fileName);
    return CBlkData2::WriteExtraState(file);
}

bool CBlkLinkBilaga::ReadExtraState(CPCacheFile& file)
{
    fileName = ReadCountedText(file);
    const bool read = CBlkData2::ReadExtraState(file);
    // Set after the base class has read its state, so the appendix counts as modified after
    // loading, as it does when new.
    SetModified();
    return read;
}

void RegisterDocumentAppendices()
{
    RegisterBlockClass<CBlkEgenBilaga>(BlockKind::OwnAppendix);
    RegisterBlockClass<CBlkLinkBilaga>(BlockKind::ExternalDocument);
}
