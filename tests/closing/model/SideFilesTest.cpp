// Distribution keys, the encoding of extra values, and the folder of the user's templates.

#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/FieldEncoding.h"
#include "closing/model/UserTemplates.h"
#include "closing/model/fixtures/Section.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

TEST(DistributionKeys, FileIsReadLenientlyAndWrittenInOneForm)
{
    TestBooks books;
    const TempFolder folder;
    CFordelningsNyckelArray& keys = books.distributionKeys;
    // A missing file makes Read return false, yet the array then holds ten keys for the caller to
    // work with.
    EXPECT_FALSE(keys.Read(folder.Path(u"fn.bin")));
    EXPECT_EQ(keys.size(), 10);
    // The input mixes what the reader must accept: names in any letter case, a hyphen for the
    // interval, and a point or a comma as decimal sign. The last key has a heading but no #SLUT,
    // so it is dropped and one key remains.
    const QString path = folder.Write(u"fn.bin", "#rubrik \"\\\"Hyra\\\" mm\"\n#Intervall 4000-4999\n#VarorProc 25.50\n"
                                                 "#f\xf6rs\xe4ljproc 74,5\n#AdminProc x\n#SLUT\n#Rubrik Halv\n");
    ASSERT_TRUE(keys.Read(path));
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(keys[0].HasAccount(4500));
    // The file states no number for the key; reading gives it 1.
    EXPECT_EQ(keys[0].identifier, 1);
    ASSERT_TRUE(keys.Write(path, books.closing));
    // Whatever form was read, one form is written: 4000-4999 becomes 4000..4999 and 25.50 becomes
    // 25,5. The share that could not be read as a number is written as #, while the one missing
    // from the input is written with nothing after its name.
    EXPECT_EQ(folder.Read(u"fn.bin"), "#VERSION 1\r\n#Rubrik \"\\\"Hyra\\\" mm\"\r\n#Intervall 4000..4999\r\n#VarorProc 25,5\r\n"
                                      "#F\xf6rs\xe4ljProc 74,5\r\n#AdminProc #\r\n#\xd6vrigtProc \r\n#SLUT\r\n\r\n#FILSLUT\r\n");
}

TEST(DistributionKeys, FailedWriteKeepsTheOldFile)
{
    TestBooks books;
    const TempFolder folder;
    const QString path = folder.Write(u"fn.bin", "old");
    for (const FileStep failing : {FileStep::Write, FileStep::Rename}) {
        // The hook decides for each file step whether it fails. Failing first the write and then
        // the rename covers the stages at which the old file could be lost.
        SetFileFaultHook([failing](FileStep step, const QString&) { return step == failing; });
        EXPECT_FALSE(books.distributionKeys.Write(path, books.closing));
    }
    // The hook outlives the loop, so it has to be taken away before other files are written.
    SetFileFaultHook({});
    // The rename was the last step to fail, so its message is the last one shown.
    EXPECT_TRUE(User().LastText().startsWith("Kan ej döpa om '"));
    // After the reset the write is refused although no file step fails, and the file keeps its
    // content.
    books.Reset();
    EXPECT_FALSE(books.distributionKeys.Write(path, books.closing));
    EXPECT_EQ(folder.Read(u"fn.bin"), "old");
}

TEST(FieldEncoding, ValuesOfEveryVersionAreWrittenAsTexts)
{
    const auto texts = [](const QStringList& values) { return Section().Texts(values); };
    // Each: an integer of 12 bytes, a date of 8 and an amount of 30.
    const auto raw = [](int state, int hasDate) {
        // Nine integers of 4 bytes and 14 more bytes make the 50 bytes of the three fields. The
        // date holds the year in its low 16 bits, the month from bit 16 and the day from bit 24.
        // The amount is counted in millionths, so 1,234,500,000 is 1234.5.
        return Section{Section().Ints({9, -7, state, 2001 | 12 << 16 | 31 << 24, hasDate, 9, 1'234'500'000, 0, state}).bytes +
                       QByteArray(14, 9)};
    };
    const struct {
        int version;
        Section stored;
        // Version 9 stores texts and version 8 the binary layout, and both must end up as the same
        // texts. State 1 stands for an invalid value, written as #, and state 2 for an empty one.
        QStringList written;
    } cases[] = {{9, texts({"-7", "2001-12-31", "1234.5"}), {"-7", "20011231", "1234.50"}},
                 {9, texts({"#", "", "#"}), {"#", "", "#"}},
                 {9, texts({"", "", ""}), {"", "", ""}},
                 {8, raw(0, 1), {"-7", "20011231", "1234.50"}},
                 {8, raw(1, 0), {"#", "", "#"}},
                 {8, raw(2, 0), {"", "", ""}}};
    for (const auto& test : cases) {
        // The number and the amount start at 1, so a reader that left them untouched would be
        // noticed.
        CLong number(1);
        CPDate date;
        CNum2 amount = 1;
        EXPECT_TRUE(test.stored.ReadBy(test.version, [&](CPCacheFile& file) {
            ReadNumberField(file, number);
            ReadDateField(file, date);
            ReadAmountField(file, amount);
            // The three reads must use up the section exactly, or a field that follows in a real
            // file would be read from the wrong place.
            return file.GetBytesLeft() == 0 && !file.HasReadPastEnd();
        }));
        const auto written = Section::WrittenBy([&](CPCacheFile& file) {
            WriteNumberField(file, number);
            WriteDateField(file, date);
            WriteAmountField(file, amount);
            return true;
        });
        EXPECT_EQ(written->bytes, texts(test.written).bytes);
    }
}

TEST(UserTemplates, MoveToTheirOwnFolderUnderTheBureauProduct)
{
    TestBooks books;
    const TempFolder folder;
    folder.Write(u"Gemensamma filer/BR.MAL", "x");
    folder.Write(u"Gemensamma filer/annat.txt", "x");
    books.company.startMode = StartMode::Bureau;
    books.company.KlientData = folder.Path();
    // Asking for the folder also moves the templates into it: BR.MAL goes along, while the text
    // file stays where it was.
    EXPECT_EQ(GetUserTemplateFolder(books), folder.Path(u"Gemensamma filer/Vallkor/"));
    EXPECT_EQ(folder.Files(), QStringList({"Gemensamma filer/Vallkor/BR.MAL", "Gemensamma filer/annat.txt"}));

    books.company.FtgNamn = u"S:t Erik A/S \"Nord\"";
    // Characters that a file name cannot hold are dropped without a replacement, so "S:t" becomes
    // "St" and "A/S" becomes "AS".
    EXPECT_EQ(GetCompanyNameForFileName(books), "St Erik AS Nord");
}

} // namespace
