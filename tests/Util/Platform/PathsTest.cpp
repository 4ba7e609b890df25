/*
 * Pins down the path rules that other code builds on: text is joined and split with both kinds of
 * slash accepted, while names are looked up on disk without regard to letter case. The text checks
 * need no files, but the lookups and comparisons run on real ones in a temporary folder. The
 * folder tests use the user's own template folder, where a written file changes what later lookups
 * find, so their order matters.
 */
#include "Util/Platform/Paths.h"

#include "Util/Platform/Folders.h"
#include "support/TestFiles.h"

TEST(Paths, JoinWithOneSeparator)
{
    // One separator at the joint is dropped from each side before one is put in, so "/a//" and "b"
    // give "/a//b". An empty folder adds no leading slash, and an empty name leaves no trailing
    // one.
    const struct {
        QStringView folder, name, joined;
    } cases[] = {{u"C:\\a\\", u"b", u"C:/a/b"}, {u"/a", u"b\\c", u"/a/b/c"}, {u"/a/", u"\\b", u"/a/b"}, {u"", u"b", u"b"},
                 {u"/a/", {}, u"/a"},           {u"/a//", u"b", u"/a//b"}};
    for (const auto& [folder, name, joined] : cases)
        EXPECT_EQ(AppendPath(folder, name), joined);
    EXPECT_EQ(AppendPathWithSlash(u"/a/"), u"/a/");
    EXPECT_EQ(AppendPathWithSlash(u"/"), u"/");
    EXPECT_EQ(AppendPathWithSlash(u""), u"");
}

TEST(Paths, AreTakenApart)
{
    // The server keeps its leading slashes but the share has none. Only the last dot of the name
    // starts the extension, so the dot in the folder a.x does not count.
    const PathParts parts = SplitPathParts(u"\\\\srv\\data\\a.x\\b.c.txt");
    EXPECT_EQ((QStringList{parts.server, parts.share, parts.drive, parts.folder, parts.name, parts.extension}),
              (QStringList{"//srv", "data", "", "/a.x/", "b.c", ".txt"}));
    EXPECT_EQ(GetPathRoot(u"\\\\srv\\data\\x\\y.txt"), u"//srv/data/");
    EXPECT_EQ(GetPathRoot(u"C:\\x\\y.txt"), u"C:/");
    EXPECT_EQ(GetParentFolder(u"/a/b"), u"/a/");
    EXPECT_EQ(GetParentFolder(u"/a/b/"), u"/a/");
    EXPECT_EQ(GetExtensionOfPath(u"/a.x/b"), u"");
}

TEST(Paths, FindExistingNamesInAnyCase)
{
    const TempFolder folder;
    const QString file = folder.Write(u"Företag/Bin/BlkData.bin", "x");
    EXPECT_EQ(ResolvePath(folder.Path() + "FÖRETAG\\BIN\\blkdata.BIN"), file);
    EXPECT_EQ(ResolvePath(folder.Path(u"företag/Ny/")), folder.Path(u"Företag/Ny/"));
    // Names take their spelling from the disk as far as they exist; from the first missing one on,
    // the rest stays as written.
    EXPECT_EQ(ResolvePath(folder.Path(u"FÖRETAG/ny/ny/fil")), folder.Path(u"Företag/ny/ny/fil"));
    // Of two spellings the first in the order of their characters, whatever the order of the folder.
    QFile other(folder.Path(u"Företag/Bin/BLKDATA.BIN"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // 'L' comes before 'l', so BLKDATA.BIN wins over BlkData.bin when neither is spelled as asked;
    // an exact spelling goes first.
    EXPECT_EQ(ResolvePath(folder.Path(u"företag/bin/blkdata.bin")), other.fileName());
    EXPECT_EQ(ResolvePath(folder.Path(u"företag/bin/BlkData.bin")), file);
    EXPECT_EQ(GetPathStatus(folder.Path(u"företag/bin/")), PathStatus::Folder);
    EXPECT_EQ(GetPathStatus(file), PathStatus::File);
    EXPECT_EQ(GetPathStatus(folder.Path(u"saknas")), PathStatus::NotFound);
    // A missing last name is NotFound, but a missing folder above it makes the path Invalid.
    EXPECT_EQ(GetPathStatus(folder.Path(u"saknas/fil")), PathStatus::Invalid);
    EXPECT_EQ(GetPathStatus(u"Q:\\fil"), PathStatus::Invalid);
    EXPECT_FALSE(FileExists(u"."));
}

TEST(Paths, CompareThroughDotsAndLinks)
{
    const TempFolder folder;
    folder.Write(u"a/fil", "x");
    ASSERT_TRUE(QFile::link(folder.Path(u"a"), folder.Path(u"länk")));
    EXPECT_TRUE(IsSamePath(folder.Path(u"A/"), folder.Path(u"länk")));
    EXPECT_TRUE(IsPathInside(folder.Path(u"länk/ny/fil"), folder.Path(u"a")));
    // The dots are resolved before comparing: a/../b is b, which lies outside a.
    EXPECT_FALSE(IsPathInside(folder.Path(u"a/../b"), folder.Path(u"a")));
    // Whole names must match, not just the leading characters.
    EXPECT_FALSE(IsPathInside(folder.Path(u"ab"), folder.Path(u"a")));
}

TEST(Paths, MatchMasks)
{
    // "*.*" also takes names without a dot, "*." takes only those, a closing "?" may stand for
    // nothing, and brackets are plain characters.
    const struct {
        QStringView name, mask;
        bool matches;
    } cases[] = {{u"BIN", u"*.*", true},    {u"a.b.PDF", u"*.pdf", true}, {u"a.pdfx", u"*.pdf", false},
                 {u"BIN", u"*.", true},     {u"a.b", u"*.", false},       {u"BR_mall_K2.mal", u"br_*_k?.mal", true},
                 {u"a.se", u"*.se?", true}, {u"[a]", u"[a]", true},       {u"a", u"", false}};
    for (const auto& [name, mask, matches] : cases)
        EXPECT_EQ(MatchesFileMask(name, mask), matches) << name << " " << mask;
}

TEST(Paths, MakeAndCheckFileNames)
{
    EXPECT_EQ(MakeValidFileName(u"  a:b?/c "), u"a_b__c");
    EXPECT_EQ(MakeValidFileName(u" "), u"_");
    EXPECT_EQ(MakeValidFileName(u".."), u"_.._");
    EXPECT_EQ(MakeValidFileName(QString(300, u'a')).size(), 255);
    // The limit is 255 bytes, not characters: 'å' takes two in UTF-8, so 127 of them fill 254 and
    // one more would not fit.
    EXPECT_EQ(MakeValidFileName(QString(300, u'å')).size(), 127);
    EXPECT_FALSE(IsValidFileName(u"a "));
    EXPECT_TRUE(IsPlainName(u"Björk & Co..bin"));
    for (const QStringView name : {u"", u"..", u"../a", u"a\\b", u"C:a", u"a\nb"})
        EXPECT_FALSE(IsPlainName(name)) << name;
}

TEST(Folders, ShowTheDocumentsFolderByName)
{
    const QString documents = GetSpecialFolderPath(SpecialFolder::Documents);
    ASSERT_TRUE(documents.startsWith(TestHome()));
    EXPECT_EQ(ToDocumentsDisplayPath(documents.chopped(1)), u"Dokument/");
    EXPECT_EQ(ToDocumentsDisplayPath(documents + "QELT/a.pdf"), u"Dokument/QELT/a.pdf");
    EXPECT_EQ(ToDocumentsDisplayPath(u"/annat/a.pdf"), u"/annat/a.pdf");
    EXPECT_EQ(FromDisplayPath(u"Dokument/a.pdf", SpecialFolder::Documents), documents + "a.pdf");
}

TEST(Folders, TheUsersTemplateHidesTheShippedOne)
{
    // Must come before the user's file is written, which hides this one.
    EXPECT_EQ(FindTemplateFile(u"PROCENT.MAL"), ShippedTemplateFolder() + "procent.mal");
    const QString own = UserTemplateFolder() + "Procent.mal";
    WriteTestFile(own, "x");
    EXPECT_EQ(FindTemplateFile(u"procent.mal"), own);
    EXPECT_EQ(ListTemplateFiles(u"procent.*"), QStringList{own});
    EXPECT_EQ(FindTemplateFile(u"../mall/procent.mal"), u"");
}
