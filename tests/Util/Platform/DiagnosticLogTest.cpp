#include "Util/Platform/DiagnosticLog.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/Version.h"
#include "support/TestFiles.h"

TEST(DiagnosticLog, AppendsAHeaderAndStampedLines)
{
    WriteTestFile(TestHome() + ".config/QELT/Kelvo Vallkor.log", "earlier run\r\n");
    for (const QStringView message : {u"", u"Fel på %1", u"Rad\n", u""})
        WriteDiagnosticLog(message);

    const QString log = LoggedText();
    EXPECT_TRUE(log.startsWith(u"earlier run\r\nFile created by Kelvo Vallkor 2026.1: 2026-03-16 10.00.00 (TickCount = ")) << log;
    EXPECT_EQ(log.section(u')', 1), u"\r\n2026-03-16 10.00.00: Fel på %1\r\n2026-03-16 10.00.00: Rad\n2026-03-16 10.00.00: \r\n");
}

TEST(Version, TheFileVersionIsTheNumberTwoBlanksAndADate)
{
    EXPECT_THAT(GetProgramVersionString(u"FileVersion").toStdString(), testing::MatchesRegex("2026\\.1  [0-9]{4}-[0-9]{2}-[0-9]{2}"));
    EXPECT_EQ(GetFileVersionString(u"/bin/sh", u"FileVersion"), u"?");
}

// A module that is missing, or is no library, gives no entry point, a line in the log and the user's message.
TEST(ProgramModule, ThatCannotBeLoadedNamesTheFeatureAndTheFile)
{
    const TempFolder folder;
    const auto restore = qScopeGuard([] { SetProgramModuleFolder({}); });
    SetProgramModuleFolder(folder.Path());
    ProgramModule missing(QStringLiteral("libsaknas.so"), "Entry", QStringLiteral("Provet"));
    EXPECT_EQ(missing.ErrorText(), "");
    EXPECT_EQ(missing.Entry<void()>(), nullptr);
    EXPECT_EQ(missing.ErrorText(),
              "Provet går inte att använda: programdelen libsaknas.so saknas eller kan inte läsas in. Installera om programmet.");
    EXPECT_TRUE(LoggedText().contains("ProgramModule: " + folder.Path(u"libsaknas.so")));

    folder.Write(u"libtrasig.so", "inget bibliotek");
    ProgramModule damaged(QStringLiteral("libtrasig.so"), "Entry", QStringLiteral("Provet"));
    EXPECT_EQ(damaged.Entry<void()>(), nullptr);
    EXPECT_FALSE(damaged.ErrorText().isEmpty());
    EXPECT_EQ(ProgramModuleFolder(), folder.Path());
    SetProgramModuleFolder({});
    EXPECT_EQ(ProgramModuleFolder(), GetProgramFolder());
}
