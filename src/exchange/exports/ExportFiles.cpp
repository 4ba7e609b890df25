/*
 * Settles where export files go, what they are called and how a tagged file begins, so that the
 * writers of exports and the code that deletes their files work from the same folder and names.
 * All of it is derived from the books: the folder from the company's data location, the names and
 * tax year from the closing's fiscal year. The header combines these values with a tag chosen by
 * the receiving program.
 */
#include "exchange/exports/ExportFiles.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Version.h"
#include "closing/model/Books.h"

#include <QDir>

namespace {

// Each kind that is passed to WriteExportFileHeader needs a row in the table below, since the
// lookup there dereferences its result directly.
struct TaggedFileKind {
    TaggedExportFile kind;
    QStringView tag;
    QStringView description;
};

// The receiving programs know their files by these tags.
constexpr TaggedFileKind taggedFiles[] = {
    {TaggedExportFile::TaxProgram, u"VKR2SKT", u"Överföring från Kelvo Vallkor till Kelvo Darove"},
    {TaggedExportFile::AuditBasis, u"VRK2REV", u"Överföring från Kelvo Vallkor till Kelvo Dudera"},
    {TaggedExportFile::GroupProgram, u"VRK2KON", u"Överföring från Kelvo Vallkor till Kelvo Rorezu"},
};

QString DateDigits(const CPDate& date)
{
    return SieDateText(date);
}

} // namespace

// Asking for the folder also creates it when it is missing, so even a clean-up that only wants the
// path can bring it back.
QString GetExportFolder(const Books& books)
{
    const QString base =
        books.company.IsStandalone() ? AppendPathWithSlash(books.company.DataFolder) : books.settings.GetDataFolderParent();
    const QString folder = AppendPathWithSlash(base, u"SIE-Lager");
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return AppendPathWithSlash(folder);
}

QString GetExportBaseName(const Books& books)
{
    // A year ending 2025-12-31 and the number 559999-0016 give "2025-12-31559999-0016", with no
    // separator between them.
    QString name = books.closing.ThisYear().end.ToStringFullYear(u'-') + books.closing.GetOrgNumber();
    return name.replace(u' ', u'_');
}

int GetTaxYear(const Books& books)
{
    // A fiscal year that ends anywhere in 2025 gives 2026.
    return books.closing.ThisYear().end.GetYear() + 1;
}

QString GetTaxExportTitle(const Books& books)
{
    // DeleteTaxGroupExportFiles finds its files by this title followed by a dot, so a writer must
    // use the same text.
    return QStringLiteral("Vallkor inför Tax %1").arg(GetTaxYear(books));
}

QString GetAnnualReportActText(const Books& books)
{
    // Empty means that no choice is made yet, and the header then leaves out its TAXAR record.
    if (!books.closing.reportTypeChosen)
        return {};
    return books.closing.legalBasis == LegalBasis::AnnualReportAct ? QStringLiteral("ÅRL") : QStringLiteral("BFL");
}

bool WriteExportFileHeader(CSieFile& file, const Books& books, TaggedExportFile kind)
{
    const TaggedFileKind& tagged = *std::ranges::find(taggedFiles, kind, &TaggedFileKind::kind);
    const CBaseBokfData& closing = books.closing;
    const QString version = GetProgramVersionString(u"FileVersion").section(u' ', 0, 0);
    // With &= each record is still attempted after a failure, and the answer is true only if all
    // succeeded.
    bool written = file.WriteRecord(u"PROGRAM", {QStringLiteral("Kelvo Vallkor"), version});
    written &= file.WriteRecord(u"FORMAT", {QStringLiteral("ANSI"), QStringLiteral("1")});
    written &= file.WriteRecord(u"GEN", {DateDigits(CPDate()), books.company.Signatur});
    written &= file.WriteRecord(u"TYP", {tagged.tag.toString(), tagged.description.toString()});
    written &= file.WriteRecord(u"FNR", {closing.GetCustomerNumber()});
    written &= file.WriteRecord(u"ORGNR", {closing.GetOrgNumber()});
    written &= file.WriteRecord(u"FNAMN", {closing.GetCompanyName()});
    written &= file.WriteRecord(u"RAR", {QStringLiteral("0"), DateDigits(closing.ThisYear().start), DateDigits(closing.ThisYear().end)});
    written &=
        file.WriteRecord(u"RAR", {QStringLiteral("-1"), DateDigits(closing.PreviousYear().start), DateDigits(closing.PreviousYear().end)});
    if (const QString act = GetAnnualReportActText(books); !act.isEmpty())
        written &= file.WriteRecord(u"TAXAR", {QString::number(GetTaxYear(books)), act});
    written &= file.WriteLine();
    return written;
}
