#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/cells/BlkCells.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "closing/ui/session/ImportFileOpenDlg.h"
#include "closing/ui/session/ImportSourceDlg.h"
#include "exchange/ui/ImportAnlDlg.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Plays the user in each dialog of the command as it opens: the file way, the first file of the folder, and the offered lines.
class DialogPlayer : public QObject {
public:
    DialogPlayer()
    {
        connect(&timer, &QTimer::timeout, this, [this] { Act(); });
        timer.start(10);
    }
    QStringList seen;
    bool secondSourceEnabled = true;

private:
    void Act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        if (auto* source = dynamic_cast<CImportAnlComVilkenDlg*>(modal)) {
            seen << "källa";
            secondSourceEnabled = source->GetDlgItem(CImportAnlComVilkenDlg::SecondSource)->isEnabled();
            source->EndDialog(CImportAnlComVilkenDlg::FromFile);
        } else if (auto* files = dynamic_cast<COpenImportAnlDlg*>(modal)) {
            seen << "fil";
            auto* list = files->findChild<CPList*>();
            list->SetCurSel(0);
            files->EndWithOK();
        } else if (auto* lines = dynamic_cast<CImportAnlDlg*>(modal)) {
            seen << "bilagor";
            lines->EndWithOK();
        }
    }
    QTimer timer;
    QWidget* last = nullptr;
};

// The example's file of the fixed-asset register, in the SIE folder where the import's file page looks.
bool PutTheRegistersFileInTheSieFolder(TestFrame& frame)
{
    const QString folder = frame.Data().books.settings.GetSieFolder(SieFolder::Default);
    return QFile::copy(SourceFolder() + "/tests/exchange/assets/fixtures/Bjorkangen2025.zra", AppendPath(folder, u"Bjorkangen.zra"));
}

} // namespace

TEST(ImportAnlCommand, ImportsAFileOfTheExchangeFolderIntoTheOpenClosing)
{
    RegisterSpecificationForms();
    RegisterAssetsForms();
    TestFrame frame;
    RegisterFixedAssetImport(frame);
    ASSERT_TRUE(frame.GetCommandState(Cmd::ImportFixedAssets).enabled);
    ASSERT_TRUE(PutTheRegistersFileInTheSieFolder(frame));

    DialogPlayer player;
    ASSERT_TRUE(frame.RunCommand(Cmd::ImportFixedAssets));
    EXPECT_EQ(player.seen, (QStringList{"källa", "fil", "bilagor"}));
    EXPECT_FALSE(player.secondSourceEnabled) << "the register is not installed";
    EXPECT_EQ(User().LastText(), "Import från Kelvo Vedivezodovadu klar");
    int imported = 0;
    for (const CBlkData2* block : frame.Data().appendixTree.ListBlocks())
        imported += block->IsFlaggedForRemoval() ? 1 : 0;
    EXPECT_EQ(imported, 4); // 017, two 022Plan and 020
}

TEST(ImportAnlCommand, ASecondImportListsTheAppendicesOfTheFirstAndReplacesThem)
{
    RegisterSpecificationForms();
    RegisterAssetsForms();
    TestFrame frame;
    RegisterFixedAssetImport(frame);
    ASSERT_TRUE(PutTheRegistersFileInTheSieFolder(frame));
    const auto flagged = [&frame] {
        int count = 0;
        for (const CBlkData2* block : frame.Data().appendixTree.ListBlocks())
            count += block->IsFlaggedForRemoval() ? 1 : 0;
        return count;
    };
    FakePrintHost host;
    {
        DialogPlayer player;
        ASSERT_TRUE(frame.RunCommand(Cmd::ImportFixedAssets));
    }
    EXPECT_TRUE(host.textDialogs.empty()) << "nothing to remove before the first import";
    ASSERT_EQ(flagged(), 4);

    DialogPlayer player;
    ASSERT_TRUE(frame.RunCommand(Cmd::ImportFixedAssets));
    ASSERT_EQ(host.textDialogs.size(), 1u);
    const TextDialogRequest& removal = host.textDialogs.front();
    EXPECT_EQ(removal.caption, "Kelvo Vallkor");
    EXPECT_EQ(removal.printTitle, "Kelvo Vallkor");
    const QStringList lines = removal.text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Bilagor som kommer att tas bort vid import från Kelvo Vedivezodovadu");
    EXPECT_EQ(lines.mid(2).filter(QRegularExpression(QStringLiteral("^\\S+ \\S"))).size(), 4) << removal.text;
    EXPECT_EQ(player.seen, (QStringList{"källa", "fil", "bilagor"}));
    EXPECT_EQ(flagged(), 4) << "the first import's appendices are replaced, not kept beside the new ones";
}

// The list names the appendices by their titles as written, in the window and on paper: an at sign, as in an e-mail address, was
// read as a code of the print engine, where "@f" set the rest in bold without its "f" and "@p" ended the page.
TEST(ImportAnlCommand, ListsTheAppendicesToBeRemovedAsTheirTitlesAreWritten)
{
    RegisterSpecificationForms();
    RegisterAssetsForms();
    TestFrame frame;
    RegisterFixedAssetImport(frame);
    ASSERT_TRUE(PutTheRegistersFileInTheSieFolder(frame));
    FakePrintHost host;
    {
        DialogPlayer player;
        ASSERT_TRUE(frame.RunCommand(Cmd::ImportFixedAssets));
    }
    const QStringList titles{QStringLiteral("Inventarier kund@foretag.se"), QStringLiteral("Maskiner @p leasing"),
                             QStringLiteral("Byggnader @@ mark")};
    QStringList listed;
    for (CBilageNodeInfo& node : frame.Data().appendixTree.Nodes()) {
        const CBlkData2* block = node.blockKind != BlockKind::None ? node.GetBlock() : nullptr;
        if (block && block->IsFlaggedForRemoval() && listed.size() < titles.size()) {
            node.text = titles[listed.size()];
            listed << block->GetAppendixNumberText() + u' ' + node.text;
        }
    }
    ASSERT_EQ(listed.size(), titles.size());
    DialogPlayer player;
    ASSERT_TRUE(frame.RunCommand(Cmd::ImportFixedAssets));
    ASSERT_EQ(host.textDialogs.size(), 1u);
    const QStringList printed = PrintedLogLines(host.textDialogs[0].text);
    for (const QString& line : listed)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.join(u'\n').toStdString();
}

namespace {

// What each cell of the appendix shows, by id.
QStringList ShownCells(const CBlkData2& block)
{
    QStringList shown;
    for (const auto& [id, cell] : block.GetCells())
        shown << QString::number(id) + u'=' + cell->GetDisplayText();
    return shown;
}

} // namespace

// The appendices of the import are made in this session without a window, so the save computes them whole first: in their imported
// mode that changes none of the register's figures, asks nothing, and the closing read again shows them as imported.
TEST(ImportAnlCommand, AnImportedAppendixKeepsTheRegistersFiguresThroughTheSaveAndTheClosingReadAgain)
{
    RegisterSpecificationForms();
    RegisterAssetsForms();
    TestFrame frame;
    RegisterFixedAssetImport(frame);
    ASSERT_TRUE(PutTheRegistersFileInTheSieFolder(frame));
    {
        DialogPlayer player;
        ASSERT_TRUE(frame.RunCommand(Cmd::ImportFixedAssets));
    }
    std::vector<std::pair<BlockRef, QStringList>> imported;
    for (const CBlkData2* block : frame.Data().appendixTree.ListBlocks())
        if (block->IsFlaggedForRemoval())
            imported.emplace_back(block->GetRef(), ShownCells(*block));
    ASSERT_EQ(imported.size(), 4u);
    const size_t boxes = User().boxes.size();

    ASSERT_TRUE(frame.example.SaveChanges());
    for (const auto& [ref, shown] : imported)
        EXPECT_EQ(ShownCells(*frame.Data().blocks.GetBlock(ref)), shown) << "saved";
    ASSERT_TRUE(frame.example.Reopen().IsOpened());
    for (const auto& [ref, shown] : imported) {
        const CBlkData2* block = frame.Data().blocks.GetBlock(ref);
        ASSERT_TRUE(block && block->IsFlaggedForRemoval());
        EXPECT_EQ(ShownCells(*block), shown) << "read again";
    }
    EXPECT_EQ(User().boxes.size(), boxes) << User().LastText().toStdString();
}
