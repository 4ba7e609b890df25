/*
 * Exercises writing a collection of blocks to a binary file and reading it back, and the look-ups
 * by number and account that depend on the same collection. BlockStorage saves to a file in a
 * temporary folder and hands back the raw bytes; a test may patch those bytes before Load empties
 * the collection and reads them in again. Since Load replaces the blocks, tests fetch them anew
 * through Loaded instead of reusing references from before. Expected bytes are spelled out, so a
 * change to the stored layout shows up here even when a round trip would still succeed.
 */
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Within the first frame of a section.
constexpr int kindAt = 6, linkedNumberAt = 28, firstCellAt = 90;

struct BlockStorage : testing::Test, SampleBlocks {
    // Opening, writing and closing are chained with &&, so a failed step skips the rest. The check
    // is EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value.
    QByteArray Save() const
    {
        CPWriteFile file;
        EXPECT_TRUE(file.Open(folder.Path(u"blocks.bin")) && blocks.WriteBlocks(file) && file.Close());
        return folder.Read(u"blocks.bin");
    }

    // Writes the bytes over the file that Save uses, and sets the format version before reading,
    // since the reader depends on it. The result of ReadBlocks is returned unchecked, because some
    // tests expect a refusal.
    bool Load(const QByteArray& bytes, int version = 197)
    {
        blocks.RemoveAllBlocks();
        CPReadFile file;
        EXPECT_TRUE(file.Open(folder.Write(u"blocks.bin", bytes)));
        file.SetFormatVersion(version);
        return blocks.ReadBlocks(file);
    }

    // The index counts within the block's own kind. The cast to a reference throws std::bad_cast
    // if the block read is of another class, so a wrong kind ends the test there.
    template <class Block>
    Block& Loaded(int index = 0) const
    {
        return dynamic_cast<Block&>(*blocks.GetBlock(Block::blockKind, index));
    }

    TempFolder folder;
};

TEST_F(BlockStorage, CellsHaveTheirStatedBytesAndSurviveARoundTrip)
{
    // A collection without blocks still writes eight bytes, with ffff last.
    EXPECT_EQ(Save().toHex(), "785634120100ffff");
    auto& block = Create<SampleSummary>();
    Create<SampleList>().LinkTo(block.GetRef());
    const std::pair<CellId, const char*> entries[] = {
        {SampleSummary::Words, "Å"}, {SampleSummary::Count, "-1"},  {SampleSummary::Day, "251231"}, {SampleSummary::Rate, "1234,5"},
        {SampleSummary::Box, "J"},   {SampleSummary::Derived, "9"}, {HeaderCell::Title, "Kassa"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, QString::fromUtf8(text));
    block.GetStatus().SetDone();

    const QByteArray bytes = Save();
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("78563412 0100 3100 0100")));
    // Numbers are little-endian: e9030000 is cell 1001. After the id come two bytes of type and
    // then the value. A text's length is in bytes, so "Å" has length 2 (c500). Dates and decimals
    // are stored as zero-terminated text with the zero counted: "251231" becomes "2025-12-31" with
    // length 0b, that is 11, and "1234,5" becomes "1234.500" with length 9.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("e9030000 0100 0200 c500"
                                                   "ea030000 4200 ffff 00"
                                                   "eb030000 0400 00000000 01"
                                                   "ec030000 0600 0b00 323032352d31322d333100"
                                                   "ed030000 0800 0100 00"
                                                   "ee030000 0a00 0500 302e303000"
                                                   "ef030000 0b00 0900 313233342e35303000"
                                                   "f0030000 0f00 0100"
                                                   "00000000 0000")));
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(Save(), bytes);
    EXPECT_TRUE(Loaded<SampleSummary>().IsReady());
    // The 9 typed into this cell does not come back from the file, though the cells around it do.
    EXPECT_TRUE(Loaded<SampleSummary>().Num(SampleSummary::Derived).IsEmpty());
    EXPECT_EQ(Loaded<SampleList>().GetLinkedBlock(), &Loaded<SampleSummary>());
    // The summary took 2 and the list 3, so numbering after a read goes on from the blocks that
    // were read.
    EXPECT_EQ(Create<SampleList>().GetAppendixNumber(), 4);
}

TEST_F(BlockStorage, NumbersFollowTheOpenClosingAlone)
{
    // A closing that holds the highest number there is: the next block gets one that no block has.
    Create<SampleSummary>();
    // Taking the highest number plus one would overflow here. The summary already has 2, so the
    // next free numbers are 3 and then 4.
    blocks.CreateBlock(SampleSummary::blockKind, std::numeric_limits<int>::max());
    ASSERT_TRUE(Load(Save()));
    EXPECT_EQ(Create<SampleList>().GetAppendixNumber(), 3);
    EXPECT_EQ(Create<SampleList>().GetAppendixNumber(), 4);

    // The next closing numbers from its own, not from the last one's.
    blocks.RemoveAllBlocks();
    EXPECT_EQ(Create<SampleList>().GetAppendixNumber(), 2);
}

TEST_F(BlockStorage, ABlockOf61PagesIsRecalculatedAndLaidOutOnce)
{
    auto& list = Create<SampleList>();
    list.SetPageCount(61);
    // Cell ids grow by 100000 for each page after the first: 6001102 is 60 * 100000 + 1102, cell
    // 1102 on page 61. The page count is set first so that the cell exists when the value is
    // entered.
    EnterCell(list, 6001102, "7");
    ASSERT_TRUE(Load(Save()));
    const auto& loaded = Loaded<SampleList>();
    EXPECT_EQ(loaded.GetBlockTotal(), CNum2(7));
    EXPECT_EQ(loaded.recalculations, 1);
    EXPECT_EQ(loaded.GetDescr().GetPageCount(), 61);
    EXPECT_NE(loaded.GetDescr().FindElement(6001102), nullptr);
    // Three templates for each of 61 pages make 183. A larger count would mean that the layout was
    // redone while the pages were being added.
    EXPECT_EQ(loaded.templatesLaidOut, 61 * 3);
}

TEST_F(BlockStorage, ASectionThatIsCutOrNamesNoKindIsRefused)
{
    Create<SampleSummary>();
    QByteArray bytes = Save();
    // Tries each possible cut, from an empty file to one that lacks just its last byte. ASSERT
    // stops at the first length that is wrongly accepted and prints it.
    for (qsizetype length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(Load(bytes.first(length))) << length;
    EXPECT_EQ(User().LastText(), "Kan inte läsa datafilen.");
    // The length is whole again here, so the refusal comes from the kind alone, and it has a
    // message of its own.
    bytes[kindAt] = 60;
    EXPECT_FALSE(Load(bytes));
    EXPECT_EQ(User().LastText(), "Fel i datafilen.");
}

TEST_F(BlockStorage, TheBlocksAfterADamagedOneAreStillRead)
{
    Create<SampleSummary>();
    EnterCell(Create<SampleSummary>(), SampleSummary::Words, "kvar");
    QByteArray bytes = Save();
    // The cell has four bytes of id, two of type and two of length, so offset 7 is the top byte of
    // the length. With 0x7F there the text claims at least 32512 bytes, far more than the block
    // holds. Reading must still find where the next block begins.
    bytes[firstCellAt + 7] = 0x7F; // the high byte of the text's length
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(User().Texts(), QStringList{"Kan ej läsa blankettdata från fil."});
    EXPECT_EQ(Loaded<SampleSummary>(1).Text(SampleSummary::Words).GetText(), "kvar");
}

TEST_F(BlockStorage, ALinkByNumberFromAnOlderFileDoesNotUndoALaterLink)
{
    Create<SampleList>();
    const int number = Create<SampleSummary>().GetAppendixNumber();
    Create<SampleSummary>();
    // Puts the summary's number in as a four-byte little-endian integer. One char is enough for
    // the low byte because the numbers here are small: the list has 2 and this summary 3.
    ASSERT_TRUE(Load(Save().replace(linkedNumberAt, 4, QByteArray(1, char(number)) + QByteArray(3, 0))));
    EXPECT_EQ(Loaded<SampleList>().GetLinkedBlock(), &Loaded<SampleSummary>(0));
    // Moves the link to the other summary. Were the number from the older file written out again
    // and followed on reading, the link would fall back to the first one.
    Loaded<SampleList>().LinkTo({SampleSummary::blockKind, 1});
    ASSERT_TRUE(Load(Save()));
    EXPECT_EQ(Loaded<SampleList>().GetLinkedBlock(), &Loaded<SampleSummary>(1));
}

TEST_F(BlockStorage, AnUnframedRecordWithShortIdsAndOtherTypesIsConverted)
{
    const QByteArray header = QByteArray::fromHex("3300  0000 0000 ffff ffff ffff ffffffff ffffffff 0500") + QByteArray(48, 0);
    // Starts with the number of cells, five, and uses two-byte ids: e903 is 1001. The amount
    // 39300000 is 0x3039, or 12345. In the 1.5 entry the byte 01 parts the number from the suffix
    // X. The id 0f27 is 9999, and its entry must be stepped over by its own length so that the
    // state after the cells is read from the right place.
    const QByteArray cells = QByteArray::fromHex("0500"
                                                 "e903 0f00 0100"              // a check box, now a text
                                                 "ed03 0500 39300000 00"       // whole kronor of the old type
                                                 "ef03 0a00 0600 312e35015800" // "1.5" with a suffix, now three decimals
                                                 "f003 0800 0200 3700"         // a number, now a check box
                                                 "0f27 0200 0100 00"           // no longer a cell
                                                 "ffff");
    const QByteArray state = QByteArray::fromHex("000000 0000 0100 0000 0000 000000 000000 0100 0000 0000") + QByteArray(12, 0) +
                             QByteArray::fromHex("0100 4100 ffffffff 000000 00000000");
    // Version 12 selects the reading of the older layout; the same bytes at the default version
    // would be taken for a framed section.
    ASSERT_TRUE(Load(header + cells + state + QByteArray::fromHex("ffff"), 12));
    const auto& block = Loaded<SampleSummary>();
    EXPECT_EQ(block.Text(SampleSummary::Words).GetText(), "J");
    EXPECT_EQ(block.Num(SampleSummary::Kronor), CNum2(12345));
    EXPECT_EQ(block.Num(SampleSummary::Rate), 1.5_kr);
    EXPECT_TRUE(block.Check(SampleSummary::Box));
    EXPECT_EQ(block.treeNodeId, 5);
    EXPECT_EQ(block.GetName(), "A");
    // The same number that the first block of an empty collection gets.
    EXPECT_EQ(block.GetAppendixNumber(), 2);
}

} // namespace

// Blocks are found by their numbers through an index that follows creation, deletion and reading, and a read file links each block
// to the one whose number it stored, as before the index.
TEST_F(BlockStorage, ManyBlocksAreFoundByNumberAndRelinkedAfterDeletionAndReading)
{
    constexpr int count = 20;
    for (int index = 0; index < count; ++index)
        Create<SampleSummary>();
    // With 40 lists over 20 summaries, each summary is the target of two lists: number 3 is linked
    // from lists 3 and 23. Those two lose their target below, while deleting list 0 only shifts
    // the positions of the remaining lists.
    for (int index = 0; index < 2 * count; ++index)
        Create<SampleList>().LinkTo({SampleSummary::blockKind, index % count});
    const int deleted = blocks.GetBlock(SampleSummary::blockKind, 3)->GetAppendixNumber();
    ASSERT_TRUE(blocks.DeleteBlock({SampleSummary::blockKind, 3}));
    ASSERT_TRUE(blocks.DeleteBlock({SampleList::blockKind, 0}));

    // Gives the targets as numbers and not as pointers, so that the result can be compared before
    // and after a reload.
    const auto targets = [&] {
        std::vector<int> numbers;
        for (const CBlkData2* block : blocks.BlocksOfKind(SampleList::blockKind))
            numbers.push_back(block->GetLinkedBlock() ? block->GetLinkedBlock()->GetAppendixNumber() : noAppendixNumber);
        return numbers;
    };
    // Looks up each block by kind and number and expects that very block, which also requires the
    // numbers to be unique within a kind.
    const auto allFound = [&] {
        return std::ranges::all_of(blocks.AllBlocks(), [&](const CBlkData2* block) {
            return blocks.FindBlockByNumber(block->GetKind(), block->GetAppendixNumber()) == block;
        });
    };
    EXPECT_TRUE(allFound());
    EXPECT_EQ(blocks.FindBlockByNumber(SampleSummary::blockKind, deleted), nullptr);
    const std::vector<int> linked = targets();
    EXPECT_EQ(std::ranges::count(linked, noAppendixNumber), 2); // the two that were linked to the deleted summary

    const QByteArray bytes = Save();
    ASSERT_TRUE(Load(bytes));
    EXPECT_TRUE(allFound());
    EXPECT_EQ(blocks.FindBlockByNumber(SampleSummary::blockKind, deleted), nullptr);
    EXPECT_EQ(targets(), linked);
    EXPECT_EQ(Save(), bytes);

    // Where two blocks of a kind have one number, the first is found, and the other once the first is gone.
    const int shared = Loaded<SampleList>(0).GetAppendixNumber();
    // A number passed in explicitly is taken as it is, even when another block of the kind has it.
    CBlkData2* second = blocks.CreateBlock(SampleList::blockKind, shared);
    EXPECT_EQ(blocks.FindBlockByNumber(SampleList::blockKind, shared), &Loaded<SampleList>(0));
    ASSERT_TRUE(blocks.DeleteBlock({SampleList::blockKind, 0}));
    EXPECT_EQ(blocks.FindBlockByNumber(SampleList::blockKind, shared), second);
}

// The closing check sums the totals of each account's forms once for all of them: each sum is what the form would get alone.
TEST_F(BlockStorage, AccountTotalsSummedOnceAreThoseOfEachForm)
{
    books.AddAccount(1910);
    books.AddAccount(1930);
    const std::pair<const char*, const char*> lists[] = {{"1910", "100,25"}, {"1930", "7"}, {"1910", "-30"},
                                                         {"1910", "0"},      {"", "55"},    {"1930", "0,01"}};
    for (const auto& [account, amount] : lists) {
        auto& list = Create<SampleList>();
        EnterCell(list, HeaderCell::Account, QString::fromUtf8(account));
        EnterCell(list, SampleList::Amounts, QString::fromUtf8(amount));
    }
    const CBlkData2& asking = *blocks.GetBlock(SampleList::blockKind, 0);
    const int accounts[] = {1910, 1930, 1940, 0};
    std::vector<CNum2> alone;
    for (const int account : accounts)
        alone.push_back(asking.SumBlockTotalsForAccount(account));
    // 100.25 - 30 + 0 is 70.25 and 7 + 0.01 is 7.01. No form has account 1940, and the 55 on the
    // form without an account is not counted under account 0.
    EXPECT_EQ(alone, (std::vector<CNum2>{CNum2(70.25_num), CNum2(7.01_num), CNum2(), CNum2()}));
    {
        // The inner scope matters: the shared totals are dropped when this object is destroyed,
        // and the check after the scope confirms that the context no longer points at them.
        const AccountTotalsOnce once(blocks.context);
        for (size_t at = 0; at < std::size(accounts); ++at)
            EXPECT_EQ(asking.SumBlockTotalsForAccount(accounts[at]), alone[at]) << accounts[at];
    }
    EXPECT_EQ(blocks.context.accountTotals, nullptr);
}

// The index by number follows a form added after a look-up, as one of another kind: a look-up in between must not leave it out.
TEST_F(BlockStorage, AFormAddedAfterALookUpIsFoundByItsNumber)
{
    const CBlkData2& first = Create<SampleSummary>();
    // This look-up comes before the other blocks are created on purpose, so that the index is
    // already in use when they arrive.
    ASSERT_EQ(blocks.FindBlockByNumber(SampleSummary::blockKind, first.GetAppendixNumber()), &first);
    const CBlkData2& second = Create<SampleSummary>();
    const CBlkData2& other = Create<SampleList>();
    EXPECT_EQ(blocks.FindBlockByNumber(SampleSummary::blockKind, second.GetAppendixNumber()), &second);
    EXPECT_EQ(blocks.FindBlockByNumber(SampleList::blockKind, other.GetAppendixNumber()), &other);
    EXPECT_EQ(blocks.FindBlockByNumber(SampleSummary::blockKind, first.GetAppendixNumber()), &first);
}
