/*
 * Writes the files for the group program from an example closing and compares them with the
 * closing's own statements. The record file names three statements, with 1 for a statement that
 * was copied and 0 for one that was missing. A missing statement does not fail the export; it
 * gives a warning, except in automation mode.
 */
#include "exchange/exports/GroupExport.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportFiles.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

QString Records(const CBokfData& data)
{
    // Cuts away the header, so the cases compare the statement records alone.
    const QString text = DecodeText(ReadTestFile(GetExportFolder(data.books) + groupExportFileName.toString())).replace("\r\n", "|");
    return text.mid(text.indexOf("#BRFIL"));
}

TEST(GroupExport, CopiesTheStatementsAndNamesThem)
{
    ExampleClosing data;
    const QString folder = GetExportFolder(data.books);
    // An older copy in the folder must be replaced, not kept and not taken for a failure.
    WriteTestFile(folder + groupBalanceSheetFileName.toString(), "från förra exporten");
    ASSERT_TRUE(WriteGroupExportFiles(data));
    EXPECT_EQ(Records(data), "#BRFIL 1 Vkr2KonBr.bin|#RRFIL 1 Vkr2KonRr.bin|#RRFUNKFIL 1 Vkr2KonRrFunk.bin|#SLUT|");
    EXPECT_EQ(ReadTestFile(folder + groupBalanceSheetFileName.toString()), ReadTestFile(data.BinPath(u"Br.bin")));
    EXPECT_EQ(ReadTestFile(folder + groupIncomeStatementFileName.toString()), ReadTestFile(data.BinPath(u"Rr.bin")));
    EXPECT_TRUE(ReadTestFile(folder + groupFunctionStatementFileName.toString()).contains("#FILSLUT"));
    EXPECT_TRUE(User().Texts().isEmpty());
}

TEST(GroupExport, MissingStatementIsMarkedAndWarnedOfOutsideAutomation)
{
    ExampleClosing data;
    ASSERT_TRUE(QFile::remove(data.BinPath(u"Rr.bin")));
    ASSERT_TRUE(WriteGroupExportFiles(data));
    EXPECT_EQ(Records(data), "#BRFIL 1 Vkr2KonBr.bin|#RRFIL 0 Vkr2KonRr.bin|#RRFUNKFIL 1 Vkr2KonRrFunk.bin|#SLUT|");
    EXPECT_EQ(User().Texts(), QStringList{"Export av Resultaträkningsmallen till Kelvo Rorezu misslyckades."});

    SetAutomationMode(true);
    const bool written = WriteGroupExportFiles(data);
    // Automation mode outlives the call, so it is switched off before any check. The count of one
    // message is the warning from the first run: the second added none.
    SetAutomationMode(false);
    EXPECT_TRUE(written);
    EXPECT_EQ(User().Texts().size(), 1);
}

} // namespace
