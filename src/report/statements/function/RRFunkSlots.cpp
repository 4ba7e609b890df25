/*
 * Stores the rows of the income statement by function in the closing file and brings rows from
 * older formats up to date. Reading first works out which slot each stored entry belongs to, then
 * takes the amounts and after them the texts into a copy, which replaces the closing's rows once
 * the whole section has been read. Writing uses the newest layout, so a change to it needs a new
 * format version and a branch in the reading.
 */
#include "report/statements/function/RRFunkSlots.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Bilingual.h"
#include "closing/model/ClosingSettings.h"

#include <numeric>

namespace {

// The format version that brought each change.
namespace Since {
constexpr int numberRecords = 31;
constexpr int texts = 38;
constexpr int allRows = 100;
constexpr int englishTexts = 133;
constexpr int resultBeforeTax = 143;
constexpr int showZero = 174;
constexpr int slotCount = 191;
} // namespace Since

constexpr int slotCount = std::tuple_size_v<ClosingFunctionRows>;
// Files from before the stored count hold this many slots, so the number stays fixed even if the
// program gets more rows.
constexpr int slotsBeforeCount = 23;
constexpr int interestIncomeSlot = 14;
constexpr int resultBeforeTaxSlot = 19;
constexpr int dropped = -1;
// What K3 closings were given for the interest income, where the law's layout says "Övriga ränteintäkter ...".
constexpr QStringView formerK3InterestText = u"Ränteintäkter och liknande resultatposter^^Interest income and similar profit items";
// Two empty numbers, the flag and an empty text.
constexpr int smallestSlotSize = 13;

// The slot of each stored entry, in the order of the file.
struct StoredSlots {
    QList<int> amounts;
    QList<int> texts;
};

StoredSlots ReadStoredSlots(CPCacheFile& file)
{
    const int version = file.GetFormatVersion();
    // The oldest layout has amounts for five slots and keeps its texts in an order of its own: the
    // 12th text has no slot, the 13th goes to slot 14 and the 20th to slot 21.
    if (version < Since::allRows) {
        const QList<int> texts{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, dropped, 14, 15, 16, 17, 18, dropped, dropped, 21};
        return {{1, 3, 4, 5, 6}, version < Since::texts ? QList<int>() : texts};
    }
    QList<int> stored(version < Since::slotCount ? slotsBeforeCount : file.ReadCount(smallestSlotSize));
    std::iota(stored.begin(), stored.end(), 0);
    // Slot 19 is removed by its value, which leaves 22 entries: 0 to 18 and 20 to 22.
    if (version < Since::resultBeforeTax)
        stored.removeOne(resultBeforeTaxSlot);
    return {stored, stored};
}

CNum2 ReadAmount(CPCacheFile& file)
{
    return file.GetFormatVersion() < Since::numberRecords ? CNum2::FromText(file.ReadString16()) : file.ReadNum2();
}

} // namespace

void RRFunkSlots::Reset()
{
    closing.functionRows = DefaultFunctionRows();
}

void RRFunkSlots::SetDefaultTexts()
{
    const ClosingFunctionRows defaults = DefaultFunctionRows();
    for (int slot = 0; slot < slotCount; ++slot)
        closing.functionRows[slot].Text = defaults[slot].Text;
}

void RRFunkSlots::RenameInterestIncomeRow()
{
    const QString lawsText = DefaultFunctionRows()[interestIncomeSlot].Text;
    for (FunctionRow& row : closing.functionRows)
        if (CompareTextNoCase(row.Text, formerK3InterestText) == 0)
            row.Text = lawsText;
}

void RRFunkSlots::AddEnglishTexts()
{
    // A row is compared with the Swedish part of every standard text, whichever slot it stands in.
    // One that the user has reworded finds no match and stays.
    for (const FunctionRow& standard : DefaultFunctionRows()) {
        const QString swedish = SplitBilingualText(standard.Text).swedish;
        for (FunctionRow& row : closing.functionRows)
            if (CompareTextNoCase(row.Text, swedish) == 0)
                row.Text = standard.Text;
    }
}

bool RRFunkSlots::Read(CPCacheFile& file)
{
    const int version = file.GetFormatVersion();
    ClosingFunctionRows rows = closing.functionRows;
    FunctionRow discarded;
    // Entries without a slot here are still read, into a spare row, since skipping them would
    // shift everything that follows.
    const auto rowOf = [&](int slot) -> FunctionRow& { return slot == dropped || slot >= slotCount ? discarded : rows[slot]; };

    const StoredSlots stored = ReadStoredSlots(file);
    for (const int slot : stored.amounts) {
        rowOf(slot).Distribution = ReadAmount(file);
        rowOf(slot).DistributionPrev = ReadAmount(file);
        if (version >= Since::showZero)
            rowOf(slot).ShowZero = file.ReadInt32() == 1;
    }
    for (const int slot : stored.texts)
        rowOf(slot).Text = file.ReadString16();
    if (!file.IsOk() || file.HasReadPastEnd())
        return false;

    closing.functionRows = rows;
    // The conversions work on the closing's rows, so they come after the assignment, which would
    // otherwise overwrite their result.
    if (version < Since::texts)
        SetDefaultTexts();
    if (version < Since::englishTexts)
        AddEnglishTexts();
    RenameInterestIncomeRow();
    return true;
}

bool RRFunkSlots::Write(CPCacheFile& file) const
{
    // Read expects this order: the count, then two amounts and a flag for each slot, then the
    // texts.
    file.WriteInt32(slotCount);
    for (const FunctionRow& row : closing.functionRows) {
        file.WriteNumber(row.Distribution);
        file.WriteNumber(row.DistributionPrev);
        file.WriteInt32(row.ShowZero ? 1 : 0);
    }
    for (const FunctionRow& row : closing.functionRows)
        file.WriteString16(row.Text);
    return file.IsOk();
}
