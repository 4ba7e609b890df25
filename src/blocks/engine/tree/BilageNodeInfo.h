#pragma once

// A node of the appendix tree: a heading, or an appendix that names its block by kind and appendix number.

#include "Util/PUtil/files/NodeInfo.h"
#include "blocks/engine/BlockContext.h"

#include <array>
#include <span>

// The numbers are stored in the closing.
enum class AppendixType { Sub = 0, Main = 1, Paper = 2, Embedded = 3, Heading = 4, ExternalDocument = 5 };

// The values of ClosingSettings::appendixListView.
enum class AppendixSelection { All = 0, BalanceSheet = 1, IncomeStatement = 2, Used = 3 };

inline constexpr QStringView balanceSheetHeading = u"BR Vallkorsbilagor";
inline constexpr QStringView incomeStatementHeading = u"RR Vallkorsbilagor";

class CBilageNodeInfo : public CNodeInfo {
public:
    static constexpr int noRow = -1;
    using RowIds = std::array<int, 10>;

    explicit CBilageNodeInfo(BlockContext& context);

    BlockKind blockKind = BlockKind::None;
    int appendixNumber = noAppendixNumber; // none until the block has been created
    // The block that a sub-appendix is linked to.
    BlockKind parentKind = BlockKind::None;
    int parentNumber = noAppendixNumber;
    QString variantText;
    AppendixType appendixType = AppendixType::Sub;
    RowIds rowIds; // the statement rows that a main appendix documents

    bool IsMainAppendix() const { return blockKind == BlockKind::Blk000; }
    bool IsDocumentAppendix() const;
    bool IsBalanceSheetHeading() const { return level == 0 && text == balanceSheetHeading; }
    bool IsIncomeStatementHeading() const { return level == 0 && text == incomeStatementHeading; }
    // The title as the list shows it and the printouts print it: the stored title, in an economic association's words for one.
    QString ShownName() const;
    // Whether a main appendix belongs to the balance sheet.
    bool AllowsOwnAppendix() const;

    // Null when there is none, or none can be made.
    CBlkData2* GetBlock() const;
    CBlkData2* CreateBlockData();

    // Does nothing when every slot is used.
    void AddRowId(int rowId);
    bool HasRowId(int rowId) const;
    bool HasAnyRowId() const;
    void ClearRowIds() { rowIds.fill(noRow); }
    // Puts the used slots first, and answers them.
    std::span<const int> PackIdSlots();

    bool Read(CPCacheFile& file) override;
    bool Write(CPCacheFile& file) const override;
    bool HasId(int wanted) const override { return wanted == appendixNumber; }
    bool IsInUse(const CTreeNodePtrList* list, UseScope scope) override;
    int GetIcon(IconUse use) const override;
    // Tells whether the appendix has actions, and whether they are done.
    int GetStatusIcon(IconUse use) const override;
    bool IndentAsItem() const override { return true; }

private:
    AppendixSelection GetSelection() const;
    bool IsMainAppendixInUse(const CTreeNodePtrList* list);

    BlockContext* context;
};
