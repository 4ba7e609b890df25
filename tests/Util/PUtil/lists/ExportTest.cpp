/*
 * Feeds cells to an export sink and compares the exact text that reaches the clipboard or the file
 * after Close().
 */
#include "Util/PUtil/files/PClipboard.h"
#include "Util/PUtil/lists/PExport.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

TEST(Export, PutsRowsOnTheClipboardWithPlainNumbers)
{
    CPExport sink(ExportMode::Clipboard);
    ASSERT_TRUE(sink.Open());
    // A tab or a line break inside a cell becomes one space, since both separate cells and rows in
    // the output. The refused third value leaves no trace, not even a tab.
    sink.AddValue(u"Två\trader\r\ni en cell", TypeId::Text);
    sink.AddValue(u"-1\u00A0234,5", TypeId::Num2);
    EXPECT_FALSE(sink.AddValue(u"1", TypeId::Long));
    sink.EndRow();
    sink.AddValue(u"", TypeId::Num2);
    sink.AddValue(u"abc", TypeId::Int);
    sink.EndRow();
    ASSERT_TRUE(sink.Close());
    EXPECT_EQ(CPClipboard().GetText(), "Två rader i en cell\t-1234,50\r\n\t#\r\n");
}

TEST(Export, KeepsTheOldFileUntilTheNewOneIsWhole)
{
    const TempFolder folder;
    User().Pick(folder.Write(u"ut.txt", "old"));
    QString path;
    ASSERT_TRUE(CPExport::ChooseFileName(path, CPExport::Ask::IfUnnamed, u"*.txt", u"Text|*.txt", u"Export"));
    CPExport sink(ExportMode::TextFile);
    ASSERT_TRUE(sink.Open(path));
    sink.AddCell(u"År");
    sink.EndRow();
    EXPECT_EQ(folder.Read(u"ut.txt"), "old");
    ASSERT_TRUE(sink.Close());
    // Å is written as the single byte C5, not as the two bytes of UTF-8.
    EXPECT_EQ(folder.Read(u"ut.txt"), "\xC5r\r\n");
    EXPECT_FALSE(CPExport(ExportMode::TextFile).Open(folder.Path(u"saknas/ut.txt")));
}
