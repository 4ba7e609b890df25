#include "Util/Platform/DiagnosticLog.h"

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
