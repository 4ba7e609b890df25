/*
 * Checks the parts that the exports share: the tagged header, the titles and base names, and the
 * folder for intermediate files. The fixture is itself a set of books, so a case changes company,
 * year or closing directly and passes itself to the function under test. Headers are written to a
 * temporary file and read back as one line of text, which makes record order and empty lines
 * visible in the comparison.
 */
#include "exchange/exports/ExportFiles.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Version.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/TestFiles.h"

#include <QDir>

namespace {

class ExportFiles : public testing::Test, public TestBooks {
protected:
    ExportFiles() { Clock::Fix(QDateTime(QDate(2026, 3, 2), QTime(9, 0))); }

    // The header as written, with "|" for each line end.
    QString Header(TaggedExportFile kind)
    {
        CSieFile file(SieEncoding::Ansi);
        EXPECT_TRUE(file.OpenForWrite(folder.Path(u"h.txt")));
        EXPECT_TRUE(WriteExportFileHeader(file, *this, kind));
        // The file must be closed before it is read back, so that buffered text is on the disk.
        EXPECT_TRUE(file.CloseFile());
        return DecodeText(folder.Read(u"h.txt")).replace("\r\n", "|");
    }

    TempFolder folder;
};

TEST_F(ExportFiles, HeaderQuotesWhatHoldsBlanksOrQuotes)
{
    company.FtgNamn = u"Bolaget \"Ek\" AB";
    company.Signatur = u"AB";
    closing.reportTypeChosen = true;
    closing.legalBasis = LegalBasis::AnnualReportAct;
    // Takes the version up to the first blank, which is the form the header uses. An empty version
    // is ruled out first, as it would make the expected text meaningless.
    const QString version = GetProgramVersionString(u"FileVersion").section(u' ', 0, 0);
    ASSERT_FALSE(version.isEmpty());
    // Quotes inside a name are escaped with a backslash, and a value without blanks, such as the
    // organisation number, stays unquoted. The year ending in 2025 gives the tax year 2026, and
    // the closing "||" is an empty line after the last record.
    EXPECT_EQ(Header(TaggedExportFile::TaxProgram),
              "#PROGRAM \"Kelvo Vallkor\" " + version +
                  "|#FORMAT ANSI 1|#GEN 20260302 AB|#TYP VKR2SKT \"Överföring från Kelvo Vallkor till Kelvo Darove\"|#FNR |"
                  "#ORGNR 559999-0016|#FNAMN \"Bolaget \\\"Ek\\\" AB\"|#RAR 0 20250101 20251231|#RAR -1 20240101 20241231|"
                  "#TAXAR 2026 ÅRL||");
}

TEST_F(ExportFiles, TaxYearRecordFollowsTheChosenAct)
{
    const auto taxYearLine = [this](TaggedExportFile kind) {
        const QString header = Header(kind);
        // Drops the record of the previous year and returns what follows. For "#RAR -1 20240101
        // 20241231||" that is "|", the empty line alone; with a tax year record it is "#TAXAR 2026
        // BFL||".
        return header.mid(header.indexOf("#RAR -1")).section(u'|', 1);
    };
    EXPECT_EQ(taxYearLine(TaggedExportFile::AuditBasis), "|") << "no type chosen, no record";
    closing.reportTypeChosen = true;
    closing.legalBasis = LegalBasis::BookkeepingAct;
    EXPECT_EQ(taxYearLine(TaggedExportFile::GroupProgram), "#TAXAR 2026 BFL||");
    EXPECT_TRUE(Header(TaggedExportFile::AuditBasis).contains("#TYP VRK2REV \"Överföring från Kelvo Vallkor till Kelvo Dudera\""));
    EXPECT_TRUE(Header(TaggedExportFile::GroupProgram).contains("#TYP VRK2KON \"Överföring från Kelvo Vallkor till Kelvo Rorezu\""));
}

TEST_F(ExportFiles, NamesFollowTheEndOfTheYear)
{
    // A broken fiscal year: the names go by its end, June 2026, so the tax year is 2027 although
    // the year began in 2025.
    SetYear(0, u"2025-07-01", u"2026-06-30");
    EXPECT_EQ(GetTaxExportTitle(*this), "Vallkor inför Tax 2027");
    EXPECT_EQ(GetExportBaseName(*this), "2026-06-30559999-0016");
    // Without an organisation number the base name is just the end date, with no separator left
    // over.
    company.OrgNr.SetText(u"", EmptyOrgNo::Allowed);
    EXPECT_EQ(GetExportBaseName(*this), "2026-06-30");
}

TEST_F(ExportFiles, FolderIsMadeOnFirstUse)
{
    company.DataFolder = folder.Path(u"Bolag/17/");
    const QString standalone = GetExportFolder(*this);
    EXPECT_EQ(standalone, folder.Path(u"Bolag/17/SIE-Lager/"));
    EXPECT_TRUE(QFileInfo(standalone).isDir());
    EXPECT_EQ(GetExportFolder(*this), standalone);

    // In bureau mode the folder moves up one level, out of "17/", so companies under the same
    // parent folder share it.
    company.startMode = StartMode::Bureau;
    EXPECT_EQ(GetExportFolder(*this), folder.Path(u"Bolag/SIE-Lager/")) << "beside the company folders";
}

} // namespace
