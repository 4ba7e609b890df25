#pragma once

// The table of block kinds. Codes, page templates and limits are fixed here; each family of forms registers its classes at start-up.

#include "blocks/engine/BlockKind.h"
#include "blocks/engine/cells/CellIds.h"

#include <QStringView>

#include <memory>
#include <vector>

class CBlkData2;
struct BlockSetup;

using BlockFactory = std::unique_ptr<CBlkData2> (*)(const BlockSetup& setup);

constexpr int pageHeaderTemplate = 158;
constexpr int pageFooterTemplate = 156;

struct BlockRegistryEntry {
    BlockKind kind;
    QStringView code;
    std::vector<int> templateIds; // of one page
    CellId focusCellId = noCell;  // none: the first cell that can be entered
    int maxPerClosing = 0;        // 0: any number
    BlockFactory blockClass = nullptr;
};

// Every kind in ascending order, also those that no class is registered for.
const std::vector<BlockRegistryEntry>& BlockKindTable();
const BlockRegistryEntry* FindBlockKind(BlockKind kind);
// By the text up to its first full stop, in any case.
BlockKind FindBlockKindByCode(QStringView text);
// Whether a class is registered, so that a block of the kind can be created.
bool IsBlockKindAvailable(BlockKind kind);

// Answers the factory that the kind had before.
BlockFactory SetBlockKind(BlockKind kind, BlockFactory factory);

template <class Block>
void RegisterBlockClass(BlockKind kind)
{
    SetBlockKind(kind, [](const BlockSetup& setup) -> std::unique_ptr<CBlkData2> { return std::make_unique<Block>(setup); });
}

// For a family that is one class with a descriptor a version: the kind's blocks are that class with that descriptor.
template <class Block, const auto& version>
void RegisterBlockVersion(BlockKind kind)
{
    SetBlockKind(kind, [](const BlockSetup& setup) -> std::unique_ptr<CBlkData2> { return std::make_unique<Block>(setup, version); });
}
