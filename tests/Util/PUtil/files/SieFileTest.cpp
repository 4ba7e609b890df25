#include "Util/PUtil/files/SieFile.h"

#include "Util/PUtil/files/SieFileInfo.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

QStringList ReadLines(const QString& path, SieEncoding encoding)
{
    CSieFile file(encoding);
    EXPECT_TRUE(file.OpenForRead(path));
    QStringList lines;
    for (QString line; file.ReadLine(line);)
        lines += line;
    return lines;
}

TEST(SieFields, SplitsTextAndBytesAlike)
{
    const std::pair<std::string, QStringList> cases[] = {
        {"#TRANS 1910 {1 100} 500.00", {"#TRANS", "1910", "1 100", "500.00"}},
        {R"(#T {1 "a}b" 2}x {} "" y)", {"#T", R"(1 "a}b" 2)", "x", "", "", "y"}},
        {R"(#T "say \"hi\"" a\"b)", {"#T", R"(say "hi")", R"(a\"b)"}},
        {R"(#T "a {b" 7)", {"#T", "a {b", "7"}},
        {"#T {1 2 3", {"#T", ""}},
        {"#T \"", {"#T", ""}},
    };
    for (const auto& [bytes, fields] : cases) {
        SieLine line;
        line.Assign(bytes);
        for (int n = -1; n <= fields.size(); ++n) {
            EXPECT_EQ(SieGetField(QString::fromStdString(bytes), n), fields.value(n)) << bytes << n;
            EXPECT_EQ(line.Field(n), fields.value(n)) << bytes << n;
        }
    }
    EXPECT_EQ(SieGetToken(u"a;\"b;c\";d", 1, u';'), u"\"b;c\"");
}

TEST(SieFields, ReadsNumbers)
{
    const QStringView line = u"#T -12x abc 99999999999999999999999 \"-1.005\" 100,50";
    EXPECT_EQ(SieGetFieldLong(line, 1).GetValue(), -12);
    EXPECT_TRUE(SieGetFieldLong(line, 2).HasValue());
    EXPECT_EQ(SieGetFieldLong(line, 3).GetValue(), 2'147'483'647);
    EXPECT_FALSE(SieGetFieldLong(line, 6).IsValid());
    EXPECT_TRUE(SieGetFieldNum2(line, 2).IsInvalid());
    EXPECT_EQ(SieGetFieldNum2(line, 4).Millionths(), -1'010'000);
    EXPECT_EQ(SieGetFieldNum2(line, 5).ToInt(), 10'050);
    EXPECT_TRUE(SieGetFieldNum2(line, 6).IsInvalid());
}

TEST(SieFields, FindsWholeKeywordsInAnyCase)
{
    const std::pair<QStringView, int> cases[] = {{u"#rar 0", 0}, {u"#nivå 1", 1}, {u"#RA", -1}, {u"#AR", -1}, {u"#", -1},
                                                 {u"RAR", -1},   {u"", -1},       {u"{", -2},   {u"}", -3}};
    for (const auto& [line, index] : cases)
        EXPECT_EQ(SieKeywordIndex(line, u"RAR\tNIVÅ"), index) << line.toString().toStdString();
}

TEST(SieFields, GivesTypedValuesTheirFileForm)
{
    EXPECT_EQ(SieNumberTextFromText("-1\u00A0234,50"), u"-1234.5");
    EXPECT_EQ(SieNumberText(CNum2(100)), u"100");
    EXPECT_EQ(SieDateTextFromText("2025-03-04"), u"20250304");
}

TEST(SieFile, NormalisesLinesAndStopsAtControlZ)
{
    TempFolder folder;
    const QString path = folder.Write(u"a.se", "  #KONTO \t 1910\t\"K\x86  \tx\" \r\n \r\n\n#A \x9c\xc4\n#B\x1a\n#C");
    EXPECT_EQ(ReadLines(path, SieEncoding::Oem), (QStringList{"#KONTO 1910 \"Kå  \tx\"", "#A £-", "#B"}));
    EXPECT_EQ(ReadLines(path, SieEncoding::Ansi).value(1), u"#A œÄ");
    EXPECT_TRUE(SieFileHasKeyword(path, u"B"));
    EXPECT_FALSE(SieFileHasKeyword(path, u"C"));
}

TEST(SieFile, WritesRecordsThatReadBackUnchanged)
{
    TempFolder folder;
    CSieFile file(SieEncoding::Oem);
    ASSERT_TRUE(file.OpenForWrite(folder.Path(u"a.se")));
    EXPECT_TRUE(file.WriteRecord(u"KONTO", {"1910", "Rör 2\"", "a\\b", ""}));
    EXPECT_TRUE(file.WriteRecord(u"TEXT", {"Á–\r\n#IB"}));
    ASSERT_TRUE(file.CloseFile());
    EXPECT_EQ(folder.Read(u"a.se"), "#KONTO 1910 \"R\x94r 2\\\"\" a\\b \r\n#TEXT \"A- #IB\"\r\n");
    EXPECT_EQ(SieGetField(ReadLines(folder.Path(u"a.se"), SieEncoding::Oem).value(0), 2), u"Rör 2\"");

    // A field that begins with a brace is no group, a last backslash does not escape the closing quote, and a control character at
    // the end of the line stays.
    ASSERT_TRUE(file.OpenForWrite(folder.Path(u"b.se")));
    EXPECT_TRUE(file.WriteRecord(u"BOLAG", {"{AB}", "Kassa \\", "x", "y\f"}));
    ASSERT_TRUE(file.CloseFile());
    EXPECT_EQ(folder.Read(u"b.se"), "#BOLAG \"{AB}\" \"Kassa \\ \" x \"y\f\"\r\n");
    const QString line = ReadLines(folder.Path(u"b.se"), SieEncoding::Oem).value(0);
    EXPECT_EQ(QStringList({SieGetField(line, 1), SieGetField(line, 2), SieGetField(line, 3), SieGetField(line, 4)}),
              QStringList({"{AB}", "Kassa \\ ", "x", "y\f"}));
}

TEST(SieFileInfo, SumsUpTheHead)
{
    TempFolder folder;
    SieFileInfo info;
    const QByteArray head =
        "#FNAMN \"\x8f AB\"\n#ORGNR 559999-0016\n#SIETYP 4\n#GEN 20260102\n#RAR 0 20250101 20251231\n#RAR -1 20240101 20241231\n";
    ASSERT_TRUE(ReadSieFileInfo(folder.Write(u"a.se", QByteArray(head + "#OMFATTN 20250630\n")), info));
    EXPECT_EQ(info.companyName, u"Å AB");
    EXPECT_EQ(info.organisationNumber, u"559999-0016");
    EXPECT_EQ(info.sieType, 4);
    EXPECT_EQ(info.generationDate.ToString(), u"2026-01-02");
    EXPECT_EQ(info.previousYearEnd.ToString(), u"2024-12-31");
    EXPECT_EQ(info.periodText, u"20250101-20250630");

    ASSERT_TRUE(ReadSieFileInfo(folder.Write(u"b.se", "#RAR 0 x 20251231\n#KONTO 1910\n#SIETYP 4\n"), info));
    EXPECT_EQ(info.periodText, u"-20251231");
    EXPECT_EQ(info.sieType, 1);

    EXPECT_FALSE(ReadSieFileInfo(folder.Path(u"c.se"), info));
    EXPECT_EQ(User().LastText(), "Kan ej läsa '" + folder.Path(u"c.se") + "'.");
}

} // namespace
