// The block section of the closing's data file: one frame for each block, and an end frame.

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"

#include <QScopedValueRollback>

namespace {

constexpr qint32 frameMarker = 0x12345678;
constexpr qint16 frameWord = 1;
// The stored length counts its own four bytes, so 4 is the smallest valid length and stands for an
// empty record.
constexpr int lengthFieldSize = 4;
constexpr int firstFramedVersion = 13;

// Kinds whose numbers went to other forms.
struct MovedKind {
    // Inclusive: stored number 62 means Blk002B in a version 16 file and keeps its own meaning
    // from version 17.
    int lastVersion;
    // The number is translated only in files with frames: 13 becomes Blk012Gml in a version 22
    // file, but stays 13 in a version 12 file.
    bool framedOnly;
    int stored;
    BlockKind now;
};

constexpr MovedKind movedKinds[] = {
    {16, false, 62, BlockKind::Blk002B},  {16, false, 61, BlockKind::Blk022Plan}, {22, true, 13, BlockKind::Blk012Gml},
    {22, true, 14, BlockKind::Blk013Gml}, {22, true, 28, BlockKind::Blk015Gml},   {22, true, 9, BlockKind::Blk008Gml},
    {22, true, 34, BlockKind::Blk021Gml}, {22, true, 36, BlockKind::Blk023Gml},   {22, true, 37, BlockKind::Blk024Gml},
    {63, true, 81, BlockKind::Blk070Gml},
};

bool IsFramed(const CPCacheFile& file)
{
    return !IsFormatOlderThan(file, firstFramedVersion);
}

BlockKind ReadKind(CPCacheFile& file)
{
    const bool framed = IsFramed(file);
    if (framed)
        file.ReadBlock(sizeof frameMarker + sizeof frameWord);
    const int stored = file.ReadInt16();
    for (const MovedKind& moved : movedKinds)
        if (stored == moved.stored && IsFormatOlderThan(file, moved.lastVersion + 1) && (framed || !moved.framedOnly))
            return moved.now;
    return BlockKind(stored);
}

void WriteFrameStart(CPCacheFile& file, BlockKind kind)
{
    file.WriteInt32(frameMarker);
    file.WriteInt16(frameWord);
    file.WriteInt16(qint16(kind));
}

// The length is known only after the record is written, so a zero holds its place and is
// overwritten afterwards. A record of 100 bytes gets the length 104. The second seek returns to
// the end, or the next frame would overwrite this record.
bool WriteFrame(CPCacheFile& file, const CBlkData2& block)
{
    WriteFrameStart(file, block.GetKind());
    file.WriteInt16(frameWord);
    const qint64 lengthField = file.GetPosition();
    file.WriteInt32(0);
    if (!block.WriteData(file))
        return false;
    const qint64 end = file.GetPosition();
    file.Seek(lengthField);
    file.WriteInt32(qint32(end - lengthField));
    file.Seek(end);
    return file.IsOk();
}

bool IsReadable(const CPCacheFile& file)
{
    return file.IsOk() && !file.HasReadPastEnd();
}

} // namespace

bool CBlkCollection::WriteBlocks(CPCacheFile& file) const
{
    // Kinds that are not to be saved count as written. The first block that fails stops the loop,
    // and the end frame is still written before the warning.
    const bool written = std::ranges::all_of(
        AllBlocks(), [&](const CBlkData2* block) { return !ShouldSaveKind(block->GetKind()) || WriteFrame(file, *block); });
    // The end frame stops after its kind, with no word or length. ReadSection returns at None
    // before it would look for them.
    WriteFrameStart(file, BlockKind::None);
    if (written && file.IsOk())
        return true;
    WarningBox(u"Kan inte skriva datafilen.");
    return false;
}

bool CBlkCollection::ReadBlocks(CPCacheFile& file)
{
    // The version stays set until this method returns, so the conversions that FinishLoading
    // starts can still ask for it.
    const QScopedValueRollback reading(context.readingVersion, file.GetFormatVersion());
    context.propagateModified = false;
    keptPartOfABlock = false;
    const SectionRead result = ReadSection(file);
    if (result == SectionRead::Complete)
        FinishLoading();
    else if (result == SectionRead::Unreadable)
        WarningBox(u"Kan inte läsa datafilen.");
    else
        WarningBox(u"Fel i datafilen.");
    return result == SectionRead::Complete;
}

CBlkCollection::SectionRead CBlkCollection::ReadSection(CPCacheFile& file)
{
    for (;;) {
        const BlockKind stored = ReadKind(file);
        // Tested before the kind is looked at, so that a value read past the end of the file
        // cannot pass for the end frame.
        if (!IsReadable(file))
            return SectionRead::Unreadable;
        if (stored == BlockKind::None)
            return SectionRead::Complete;
        if (int(stored) < 1 || int(stored) > highestBlockKind)
            return SectionRead::Damaged;
        // Without a frame there is no length to find the next block by, so a damaged record ends
        // the reading there. ReadFramedBlock reports the same damage as Complete and reading goes
        // on.
        if (const SectionRead result = IsFramed(file) ? ReadFramedBlock(file, stored) : ReadBlock(file, stored);
            result != SectionRead::Complete)
            return result;
    }
}

// Whatever the record holds, the next frame starts where the length says.
CBlkCollection::SectionRead CBlkCollection::ReadFramedBlock(CPCacheFile& file, BlockKind stored)
{
    file.ReadInt16();
    const qint64 lengthField = file.GetPosition();
    const qint64 end = lengthField + file.ReadInt32();
    if (!IsReadable(file) || end > file.GetLength())
        return SectionRead::Unreadable;
    if (end < lengthField + lengthFieldSize)
        return SectionRead::Damaged;
    // A kind within the range but not known is passed over whole by the seek below.
    if (IsKnownKind(stored)) {
        const SectionRead read = ReadBlock(file, stored);
        if (read == SectionRead::Damaged)
            return SectionRead::Damaged;
        // Noted for the whole section: one partly read record sets the flag, and later whole ones
        // do not clear it.
        keptPartOfABlock = keptPartOfABlock || read == SectionRead::DamagedRecord;
    }
    if (!IsReadable(file))
        return SectionRead::Unreadable;
    file.Seek(end);
    return SectionRead::Complete;
}

CBlkCollection::SectionRead CBlkCollection::ReadBlock(CPCacheFile& file, BlockKind stored)
{
    CBlkData2* block = AppendBlock(MapKind(stored), noAppendixNumber);
    if (!block)
        return SectionRead::Damaged;
    // Links that the new block entered before it knew its number.
    block->RemoveAccountLinks();
    const bool whole = block->ReadData(file);
    ForgetNumbers();
    // Acceptance is judged on the kind as stored, not as mapped. A block that is turned down is
    // removed, yet the result still tells only how its record was read.
    if (!AcceptLoadedBlock(*block, stored))
        RemoveBlock(*block);
    return whole ? SectionRead::Complete : SectionRead::DamagedRecord;
}

// The loops are separate passes: OnFileLoaded has run on all blocks, and AfterLoadAll after it,
// before the first ConvertAfterLoad. A conversion can therefore count on the other blocks being
// loaded.
void CBlkCollection::FinishLoading()
{
    AssignAppendixNumbers();
    RestoreLinks();
    for (CBlkData2* block : AllBlocks())
        block->OnFileLoaded();
    AfterLoadAll();
    for (CBlkData2* block : AllBlocks())
        block->ConvertAfterLoad();
    // A form read before the forms whose totals it takes takes them now. The forms heed the kind of what changed, so each kind is
    // announced once, in the order of the tables, not each block of it.
    for (const CUserBlkTab& table : tables)
        if (!table.empty())
            AnnounceBlockChanged(table.front()->GetRef());
}
