#pragma once

// All that a block reaches outside itself. The links may be absent, and the block then does without.

#include "blocks/engine/BlockKind.h"
#include "blocks/engine/cells/CellIds.h"

#include <QPoint>
#include <QString>

#include <vector>

class Books;
class CBlkCollection;
class CBlkData;
class CBlkData2;
class Statements;

// The open window of a block.
class IBlockDocument {
public:
    virtual ~IBlockDocument() = default;
    // Brings the window to the front and updates it.
    virtual void Activate() = 0;
    // Ends with the block's ForgetDocument.
    virtual void Close() = 0;
    virtual void SetBlock(CBlkData& block) = 0;
    virtual void InvalidateCell(CellId id) = 0;
    // Redraws everything, and shows or hides each check box and button as CBlkData::IsCellControlShown says.
    virtual void InvalidateAllViews() = 0;
    // The block's page description is another: the controls are to be created anew.
    virtual void OnLayoutChanged() = 0;
    // noCell is the first cell that can be entered.
    virtual void GoToCell(CellId id) = 0;
    virtual CellId GetCurrentCell() const = 0;
};

enum class Visibility { Hidden, Visible };

// The windows that blocks call on.
class IBlockWindows {
public:
    virtual ~IBlockWindows() = default;
    // A document attached to the block, or null. It is not the block's to delete.
    virtual IBlockDocument* OpenDocument(CBlkData& block, Visibility visibility) = 0;
    // The number chosen in the chart of accounts; empty when the user cancels.
    virtual QString ChooseAccount(const QString& /*preset*/) { return {}; }
    // The account analysis shows the account, now or when it next opens.
    virtual void FollowAccount(int /*account*/) {}
    // Keeps the current entry.
    virtual void RefreshAppendixList() {}
    // Commits the cell that is being edited, before its page goes.
    virtual void RelayoutActiveBlockView() {}
    // The user holds Shift down: an appendix shows every difference again, also after its closing transaction was made.
    virtual bool AsksForAllDifferences() const { return false; }
};

class IAppendixTree {
public:
    virtual ~IAppendixTree() = default;
    // The blocks that the nodes name, in the order of the tree.
    virtual std::vector<CBlkData2*> ListBlocks() const = 0;
    virtual void RenumberAppendices() = 0;
    // True when the block has a node, and that had another text.
    virtual bool RenameNode(const CBlkData2& block, const QString& text) = 0;
};

// Which block cells use which accounts.
class IAccountLinks {
public:
    virtual ~IAccountLinks() = default;
    // True when the cell's link now names another account than before.
    virtual bool SetAppendixLink(BlockKind kind, int appendixNumber, CellId cell, int account) = 0;
    virtual void AddFieldCodeLink(BlockKind kind, int appendixNumber, int fieldCode) = 0;
    // noCell: every link of the block.
    virtual void RemoveLinks(BlockKind kind, int appendixNumber, CellId cell) = 0;
    // A listener gets UpdateAccountBuffer.
    virtual void AddAccountListener(CBlkData2& block) = 0;
    virtual void RemoveAccountListener(CBlkData2& block) = 0;
};

// Owned by the collection. Set a switch for a while with QScopedValueRollback.
class AccountTotalsOnce;

struct BlockContext {
    Books& books;
    CBlkCollection& blocks;
    Statements* statements = nullptr;
    IAppendixTree* tree = nullptr;
    IAccountLinks* accountLinks = nullptr;
    IBlockWindows* windows = nullptr;

    // The user's shift of the pages, in millimetres.
    QPoint pageOffset{};
    // The format version of the file whose blocks are being read and converted; -1 otherwise.
    int readingVersion = -1;
    // Blocks only compute: they ask nothing, and leave an unknown account number where it is. For the closing check.
    bool computeOnly = false;
    // The commands that choose or create an account set this while they commit the current cell.
    bool suppressAccountCheck = false;
    // The print centre's switch for leaving the date out of the page footer.
    bool hideFooterDate = false;
    // A change comes from the user, so the blocks that it reaches through links are modified too.
    bool propagateModified = false;
    // During ClearForNewYear: main appendices take their one-time step to the rows of newer statements.
    bool relinkAtNewYear = false;
    // Set while a piece of work that changes no appendix asks for the totals of many accounts.
    AccountTotalsOnce* accountTotals = nullptr;
};

// What the constructor of a block class takes and hands on to its base.
struct BlockSetup {
    BlockContext& context;
    BlockKind kind;
};
