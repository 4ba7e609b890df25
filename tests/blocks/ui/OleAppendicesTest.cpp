/*
 * Saves and loads the file that holds a closing's embedded appendices, and compares the bytes on
 * disk with what the handler has in memory. A test either lets the handler write the file or puts
 * bytes of its own there with Store, then calls Load and looks at the items, the messages and the
 * file. The scripted user picks the files to embed, answers the questions and records which files
 * were opened. Write errors are brought about by a file fault hook, which stays in force until it
 * is replaced or cleared.
 */
#include "blocks/ui/OleAppendices.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/ui/fixtures/AppendixListFixture.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class OleAppendices : public testing::Test {
protected:
    OleAppendices() : handler(*GetOleHandler()), bin(frame.Data().books.closing), path(frame.example.BinPath(COLEHandler::fileName)) {}

    // A file that cannot be read gives the word "missing", so that a comparison fails with a
    // readable value.
    QByteArray Stored() const { return ReadWholeFile(path).value_or("missing"); }
    // A failed ASSERT here ends only this function and not the test that called it. The file is
    // closed when the function returns, so the bytes are on disk before the next Load.
    void Store(const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Declared first and therefore built first: bin and path are made from it, and the handler is
    // fetched only once it stands.
    AppendixListFrame frame;
    COLEHandler& handler;
    CStandardGetBin bin;
    QString path;
};

TEST_F(OleAppendices, WritesAnEmptyFileForAClosingWithoutAnyAndReplacesAReadOnlyOne)
{
    ASSERT_TRUE(handler.Save(bin));
    // Four zero bytes are the count of objects, 0, with nothing after it.
    EXPECT_EQ(Stored(), QByteArray(4, '\0'));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    handler.EnsureDocument();
    EXPECT_TRUE(handler.Save(bin));
    EXPECT_TRUE(handler.Load(bin));
    EXPECT_FALSE(handler.HasItems());
}

TEST_F(OleAppendices, KeepsAnEmbeddedFileThroughSaveAndLoad)
{
    TempFolder source;
    User().Pick(source.Write(u"Kalkyl.ods", "kalkylblad"));
    CBilageNodeInfo& node =
        frame.Data().appendixTree.AddSubAppendix(*frame.Data().appendixTree.GetFirst(), "Kalkyl", BlockKind::OleAppendix);
    ASSERT_TRUE(handler.CreateItemForAppendix(node));
    ASSERT_EQ(User().opened.size(), 1);
    EXPECT_TRUE(User().opened.front().toLocalFile().endsWith("/Kalkyl.ods"));
    EXPECT_TRUE(handler.IsModified());
    ASSERT_TRUE(handler.Save(bin));

    // Empties the handler, so that the item found below can come only from the file. It is looked
    // up by the node, which shows that the link to the appendix was stored too.
    handler.Reset();
    ASSERT_TRUE(handler.Load(bin));
    const COLEExCntrItem* item = handler.FindOleItemOfAppendix(&node);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->fileName, "Kalkyl.ods");
    EXPECT_EQ(item->content, "kalkylblad");

    // Printed, the page says that the object cannot be shown.
    EXPECT_EQ(COLECommand(node.text, true).fallbackText, "OLE-bilagan 'Kalkyl' kunde inte förhandsgranskas.");
    // Without a name the sentence leaves out the quotation marks as well.
    EXPECT_EQ(COLECommand({}, true).fallbackText, "OLE-bilagan kunde inte förhandsgranskas.");
}

TEST_F(OleAppendices, OpensOnlyDocumentsAndPicturesOfAReceivedClosing)
{
    CBilageNodeInfo& node =
        frame.Data().appendixTree.AddSubAppendix(*frame.Data().appendixTree.GetFirst(), "Bilaga", BlockKind::OleAppendix);
    // Lays out a file with one object: the count 1, the mark, the length of the name and the name,
    // the length of the content and the content, and last the number of the appendix it belongs
    // to. Each number is four bytes in the machine's own order, so "sida.html" is preceded by a 9.
    const auto stored = [&node](QByteArrayView name, QByteArrayView content) {
        const auto number = [](qint32 value) { return QByteArray(reinterpret_cast<const char*>(&value), 4); };
        return number(1) + "VKFILE01" + number(static_cast<qint32>(name.size())) + name.toByteArray() +
               number(static_cast<qint32>(content.size())) + content.toByteArray() + number(node.appendixNumber);
    };
    for (const QByteArrayView name : {"sida.html", "makro.docm", "start.jnlp"}) {
        Store(stored(name, "<html><script>x</script></html>"));
        // Loading succeeds for these names too; the refusal comes only when the item is to be
        // opened.
        ASSERT_TRUE(handler.Load(bin)) << name.data();
        EXPECT_FALSE(handler.ActivateItem(node)) << name.data();
        EXPECT_TRUE(User().LastText().endsWith("är inte av en dokumenttyp som kan öppnas härifrån.")) << name.data();
    }
    EXPECT_TRUE(User().opened.isEmpty());

    Store(stored("Kalkyl.xlsx", "PK"));
    ASSERT_TRUE(handler.Load(bin));
    EXPECT_TRUE(handler.ActivateItem(node));
    // Exactly one, since the three refused names above opened nothing.
    EXPECT_EQ(User().opened.size(), 1);

    // Nor is one of those embedded.
    TempFolder source;
    User().Pick(source.Write(u"sida.html", "<html/>"));
    EXPECT_EQ(handler.InsertNewItem(), nullptr);
    EXPECT_TRUE(User().LastText().endsWith("är inte ett dokument eller en bild som kan bäddas in som bilaga."));
}

TEST_F(OleAppendices, NeverWritesOverAFileThatItCouldNotReadInFull)
{
    // The second case promises two objects and has none. The last is complete in form, with a name
    // of five characters, no content and appendix 1, and is refused for the path in its name.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"an object of another program", QByteArray("\x01\x00\x00\x00", 4) + QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1") + "data"},
        {"a count beyond the bytes", QByteArray("\x02\x00\x00\x00", 4)},
        {"a cut file", QByteArray("\x01", 1)},
        {"a name that leaves the folder", QByteArray("\x01\x00\x00\x00", 4) + "VKFILE01" + QByteArray("\x05\x00\x00\x00", 4) + "../ab" +
                                              QByteArray(4, '\0') + QByteArray("\x01\x00\x00\x00", 4)}};
    for (const auto& [what, bytes] : cases) {
        Store(bytes);
        EXPECT_FALSE(handler.Load(bin)) << what;
        EXPECT_TRUE(handler.KeepsStoredFile()) << what;
        // Save reports success although it leaves the file as it was; the next line checks that
        // not a byte has changed.
        EXPECT_TRUE(handler.Save(bin)) << what;
        EXPECT_EQ(Stored(), bytes) << what;
    }
    // One that cannot be read at all.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Some users, such as root, can read the file whatever its permissions say, and then this part
    // is skipped.
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(handler.Load(bin));
        EXPECT_TRUE(handler.Save(bin));
        // Reading must be allowed again before Stored(), which would otherwise give "missing". The
        // bytes expected are those of the last case, which the loop left in the file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(Stored(), cases[3].bytes);
    }
}

TEST_F(OleAppendices, AsksToTryAgainWhenTheFileCannotBeWrittenAndKeepsTheOldOneOnCancel)
{
    ASSERT_TRUE(handler.Save(bin));
    const QByteArray empty = Stored();
    TempFolder source;
    CBilageTreeNodePtrList& tree = frame.Data().appendixTree;
    User().Pick(source.Write(u"Kalkyl.ods", "kalkylblad"));
    ASSERT_TRUE(handler.CreateItemForAppendix(tree.AddSubAppendix(*tree.GetFirst(), "Kalkyl", BlockKind::OleAppendix)));
    int failures = 1;
    // Fails the first write only. The step is tested first, so other steps do not use up the one
    // failure.
    SetFileFaultHook([&](FileStep step, const QString&) { return step == FileStep::Write && failures-- > 0; });
    User().Answer(u"&Försök igen");
    EXPECT_TRUE(handler.Save(bin));
    EXPECT_TRUE(User().LastText().startsWith("Ett fel uppstod då OLE-bilagorna skulle sparas."));
    const QByteArray written = Stored();
    EXPECT_NE(written, empty) << "written on the second try";

    User().Pick(source.Write(u"Budget.ods", "budget"));
    ASSERT_TRUE(handler.CreateItemForAppendix(tree.AddSubAppendix(*tree.GetFirst(), "Budget", BlockKind::OleAppendix)));
    // Now each write fails, so trying again would not help and the user gives up.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    User().Answer(u"Avbryt");
    EXPECT_TRUE(handler.Save(bin)) << "the rest of the closing is saved";
    // Cleared before the file is read and before other tests run.
    SetFileFaultHook({});
    EXPECT_EQ(Stored(), written);
    // The new item is still unsaved, so the handler must go on counting as modified.
    EXPECT_TRUE(handler.IsModified());
}

TEST_F(OleAppendices, StartsAnewWhereThereIsNoFile)
{
    QFile::remove(path);
    // Load fails here as for a damaged file, but there is nothing on disk to keep, so the next
    // Save does write, and gives the four zero bytes of an empty list.
    EXPECT_FALSE(handler.Load(bin));
    EXPECT_FALSE(handler.KeepsStoredFile());
    EXPECT_TRUE(handler.Save(bin));
    EXPECT_EQ(Stored(), QByteArray(4, '\0'));
}

} // namespace
