/*
 * Writes the audit basis of an example closing to disk and checks it by reading the files back.
 * The fixture fixes the clock and sets the signature and company type before a case runs. The
 * basis file is decoded into lines, and the offsets and distances found there are followed into
 * the binary page container, so the two files are checked against one another. The last case makes
 * a write fail and checks that the user is told and that no basis file is left behind.
 */
#include "exchange/exports/AuditBasis.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportFiles.h"
#include "support/ScriptedUser.h"

#include <QDir>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Reads four bytes as a signed little-endian number, from an address that need not be aligned.
// There is no bounds check, so the offset must lie between 0 and the size less 4.
qint32 IntAt(const QByteArray& bytes, qint64 offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// Registers the forms as a side effect of being constructed. The fixture declares this member
// before its closing, and members are built in the order of declaration, so the forms are known by
// the time the example closing is set up.
struct Forms {
    Forms() { RegisterSpecificationForms(); }
};

class AuditBasis : public testing::Test {
protected:
    AuditBasis()
    {
        Clock::Fix(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        data.books.startData.Signatur = "EE";
        data.books.company.KundTyp = CompanyType::LimitedCompany;
    }

    QString Path(AuditFile file) const { return GetExportFolder(data.books) + GetAuditFileName(data.books, file); }
    QStringList BasisLines() const
    {
        QFile file(Path(AuditFile::BasisFile));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return DecodeText(file.readAll()).split("\r\n");
    }

    Forms forms;
    ExampleClosing data;
};

TEST_F(AuditBasis, NamesEveryFileByTheBaseName)
{
    EXPECT_EQ(GetAuditFileName(data.books, AuditFile::BalanceSheet), "Vkr2RevBr" + GetExportBaseName(data.books) + ".bin");
    EXPECT_EQ(GetAuditFileName(data.books, AuditFile::ByFunction), "Vkr2RevRrFunk" + GetExportBaseName(data.books) + ".bin");
    EXPECT_EQ(GetAuditFileName(data.books, AuditFile::Sie), "Vkr2Rev" + GetExportBaseName(data.books) + ".se");
}

// The basis file lists every page by its offset and the distance to the next, and the container holds, at each offset, a metafile
// whose length stands in the four bytes before it.
TEST_F(AuditBasis, ListsEveryPageWhereTheContainerHoldsIt)
{
    ASSERT_TRUE(WriteAuditBasisFiles(data));
    const QStringList lines = BasisLines();
    ASSERT_GE(lines.size(), 20) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.first(), "#PROGRAM \"Kelvo Vallkor\" 2026.1");
    EXPECT_TRUE(lines.contains("#TYP VRK2REV \"Överföring från Kelvo Vallkor till Kelvo Dudera\""));
    const QString base = GetExportBaseName(data.books);
    EXPECT_TRUE(lines.contains("#EMFFIL Vkr2Rev" + base + ".bin"));
    EXPECT_TRUE(lines.contains("#OLEFIL 0 Vkr2RevOLE" + base + ".bin")) << "the example has no embedded appendices";
    // The missing BlkOLE.bin gives a message and the flag 0 in the #OLEFIL record, but does not
    // fail the export, which returned true above.
    EXPECT_EQ(User().Texts(), QStringList{"Exporten av OLE-bilagor misslyckades\nBlkOLE.bin\n" + GetExportFolder(data.books) +
                                          "Vkr2RevOLE" + base + ".bin"});
    EXPECT_TRUE(lines.contains("#BRFIL 1 Vkr2RevBr" + base + ".bin"));
    EXPECT_TRUE(lines.contains("#RRFIL 1 Vkr2RevRr" + base + ".bin"));
    EXPECT_TRUE(lines.contains("#RRFUNKFIL 1 Vkr2RevRrFunk" + base + ".bin"));
    // The pattern is anchored at the line start, so indented records such as " #BILAGA" drop out
    // and the order of the sections alone is compared.
    const QStringList sections = lines.filter(QRegularExpression("^#(SEKTION|SLUT)"));
    EXPECT_EQ(sections, (QStringList{"#SEKTION ÅRSRED", "#SLUT SEKTION", "#SEKTION BILAGOR", "#SLUT SEKTION", "#SEKTION BOKFORDER",
                                     "#SLUT SEKTION", "#SLUT"}));
    EXPECT_FALSE(lines.filter(QRegularExpression("^ #BILAGA 1 001 ")).isEmpty()) << "a main appendix at level 1";

    QFile file(Path(AuditFile::PageContainer));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray container = file.readAll();
    EXPECT_EQ(IntAt(container, container.size() - 4), -1);
    const QStringList pages = lines.filter("  #EMFSIDA ");
    ASSERT_FALSE(pages.isEmpty());
    for (int index = 0; index < pages.size(); ++index) {
        const QStringList fields = pages[index].split(u' ', Qt::SkipEmptyParts);
        const qint64 offset = fields[1].toLongLong();
        const qint64 distance = fields[2].toLongLong();
        const qint32 length = IntAt(container, offset - 4);
        // Within a group the next page's length field lies between; the last page of a group is followed by -1.
        const bool lastOfGroup = IntAt(container, offset + length) == -1;
        // With a page of 100 bytes at offset 4, the next length field stands at 104 and the next
        // page at 108, so the distance is 104. For the last page of a group, -1 stands at 104 and
        // the distance is just the length, 100.
        EXPECT_EQ(distance, lastOfGroup ? length : length + 4) << index;
        EXPECT_EQ(IntAt(container, offset), 1) << "an EMF header record";
        EXPECT_EQ(container.mid(offset + 40, 4), " EMF");
    }
}

TEST_F(AuditBasis, AFileThatCannotBeWrittenIsToldOf)
{
    // Returning true makes the step fail. The base name begins with the year's end date, so
    // "Vkr2Rev2" matches names where the date follows the prefix directly, such as the page
    // container, and passes by Vkr2RevBr or Vkr2RevOLE.
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.contains("Vkr2Rev2"); });
    EXPECT_FALSE(WriteAuditBasisFiles(data));
    SetFileFaultHook({});
    EXPECT_TRUE(User().LastText().startsWith("Kan ej spara ")) << User().LastText();
    EXPECT_FALSE(QFile::exists(Path(AuditFile::BasisFile)));
}

} // namespace
