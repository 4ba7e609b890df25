#pragma once

// The base of every appendix that the user fills in: the page header and footer, the ready mark, accounts with the sign rule, and
// what linked blocks hand each other.

#include "blocks/engine/BlkData.h"
#include "blocks/engine/BlkRowInfo.h"
#include "blocks/engine/BlkStatus.h"
#include "blocks/engine/LedgerDifference.h"

#include <optional>
#include <unordered_map>

class CCheckList;
struct AssetImportData;
struct AssetImportGroup;
struct AssetRecord;

// The commands of a block's context menu.
namespace BlockCommand {
enum : int {
    ChooseAccount = 45001,
    CreateAccount = 33032,
    ChangeAppendix = 40801,
    AddPage = 33047,
    RemoveLastPage = 33048,
    Actions = 32883,
    PrintPdf = 33091,
};
}

// Element tags that the engine hides in print.
constexpr char screenOnlyTag = 0x77;
constexpr char footerDateTag = 0x7F;

// A print code of the group in which an appendix prints with its status, which its print then shows.
bool PrintsStatus(int printCode);
// "Saldo" and the date, as a block's header and its pages' copies of it print a balance's column. A company's first year has no year
// before it: last year's empty column has no caption.
QString BalanceColumnCaption(const CPDate& date);

constexpr int noStatementRow = -1;

enum class Ask { No, Yes };
enum class TargetReadyMark { Change, Keep };

class CBlkData2 : public CBlkData {
public:
    explicit CBlkData2(const BlockSetup& setup);

    // Saved with the block.
    CBlkRowInfo rowInfo;
    bool transactionCreated = false;
    bool numberReserved = false;
    int statementRowId = noStatementRow; // of a main appendix
    QString extraText;
    // While assets are imported, a missing account is offered to be created rather than chosen.
    bool importing = false;
    bool deletingLinkedBlock = false;

    // The header and the ready mark

    int GetAccount() const { return Int(HeaderCell::Account).GetValue(); }
    const QString& GetAppendixNumberText() const { return Text(HeaderCell::AppendixNumber).GetText(); }
    virtual void SetAppendixNumberText(const QString& text);
    virtual QString GetBlockCode() const;
    virtual void RefreshHeader();
    /// The header's balances are then the accounts' as they stand, as after an update of the balances.
    void RecalculateAll() override;
    void StampPreparedByAndDate();
    void StampPreparedByCells(CBlkString& preparedBy, CBlkDate& date) const;

    CBlkStatus& GetStatus() { return status; }
    const CBlkStatus& GetStatus() const { return status; }
    bool IsReady() const { return status.GetValue() == CStatus::Done; }
    // "Klar" becomes "Ändrad".
    void MarkChangedIfReady();
    // Before a ready-marked block is changed: asks whether to go on, and drops the mark; false when the user declines.
    bool ConfirmChangeOfReadyBlock();
    virtual void OnMarkedReady() {}
    virtual void UpdateStatusText();
    virtual void ClearReadyAndRecalculate() { ClearReadyAndRecalculateCell(wholeBlock); }
    virtual void ClearReadyAndRecalculateCell(CellId id);

    // What the appendix reports to the tax return by a routine of its own, for the forms whose field codes no table of cells gives:
    // at most 20 amounts, each under the code text of its field. None by default.
    struct TaxExportAmount {
        QString fieldCode;
        CNum2 amount;
    };
    virtual std::vector<TaxExportAmount> GetTaxExportAmounts() const { return {}; }
    // Whether the appendix has a section of its own in the tax program's file; a depreciation plan that documents no building has none.
    virtual bool IsTaxExported() const { return true; }

    // Accounts. Revenue is negated, and so is every account under a statement section that shows credit as positive.

    CNum2 GetAccountBalance(int account) const;
    CNum2 GetAccountLedgerBalance(int account) const;
    CNum2 GetPreviousYearAccountBalance(int account) const;
    NameAndBalance GetAccountNameAndBalance(int account) const;
    NameAndBalance GetAccountNameAndDisplayedBalance(int account) const;
    CNum2 ApplySignRule(int account, const CNum2& balance) const;
    // The same with what IsNormalSignBlock answers, for work that asks it for many accounts.
    static CNum2 ApplySignRule(int account, const CNum2& balance, bool normalSignBlock);
    bool IsNormalSignBlock() const;

    // Offers to choose or create an account that the chart lacks, and links the cell to its account.
    bool CheckAccountCell(CellId id);
    // CheckAccountCell on the changed cell if it is an account cell; for wholeBlock, on all of them.
    void CheckAccountCells(CellId changed);
    void RemoveAccountLinks(CellId id = noCell);
    // What the appendices with the account in their header add up to.
    CNum2 SumBlockTotalsForAccount(int account) const;
    virtual void UpdateAccountBuffer(int /*account*/, const CNum2& /*balance*/) {}
    virtual bool CoversAccount(int /*account*/, int /*value*/) const { return false; }

    // Linked blocks. A request is, as a rule, the id of the asking cell; the answer is stored in the cells given.

    virtual void GetLinkedText(BlockKind asker, int request, CBlkString& text) const;
    virtual void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const;
    virtual void GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const;
    // Without a source, a text is emptied and an amount becomes 0.
    void FetchLinkedText(BlockRef source, CBlkString& text, int request) const;
    void FetchLinkedNumber(BlockRef source, CNum& amount, int request) const;
    void FetchLinkedNumberPair(BlockRef source, CNum& first, CNum& second, int request) const;
    // Empty when no block of the kind that links to this one has an amount.
    CNum2 SumLinkedBlockAmounts(BlockKind linkingKind) const;
    // Tells the block that this one links to of a change, and answers it.
    CBlkData2* GetLinkedSourceBlock(TargetReadyMark mark = TargetReadyMark::Change);
    // The block has been created under another and linked to it.
    virtual void OnLinkedByAppendixTree() {}
    // The header's balances take the sign of the main appendix that the block stands under, which the link names.
    void OnLinkMoved() override { RefreshHeader(); }
    // A block (also this one) has been created, deleted, read or linked elsewhere; a deleted one's reference names the place that
    // it held. A form that takes totals from blocks of that kind takes them anew.
    virtual void OnOtherBlockChanged(BlockRef /*changed*/) {}
    // True for a block that overrides the above: the notice passes by the kinds whose blocks never hear it, so that adding a form
    // does not cost a call on every block of the closing.
    virtual bool HearsOtherBlocks() const { return false; }

    // Claims the cell's row for manual entry when it is free.
    bool IsRowFreeForManualEntry(CellId id, CellIdList columns, int rows);
    virtual void ReleaseLinkedRow(BlockRef source, int sourceNumber);
    virtual void ClearLinkedRow(BlockRef /*source*/, int /*row*/) {}

    // The closing's calls

    virtual CNum2 GetBlockTotal() const { return 0; }
    virtual LedgerDifferences GetLedgerDifference() { return {}; }
    // False where the differences can never make a closing transaction.
    virtual bool CanProposeTransaction() const { return true; }
    virtual void CheckClosing(CCheckList& /*findings*/) {}
    // Drops the ready mark, stamps the footer and treats each cell as it is declared. A single-page form then recalculates by itself.
    virtual void ClearForNewYear();
    // Once every block of the closing is cleared for the new year: a form that others take a figure from hands it on.
    virtual void AfterNewYear() {}
    virtual void RebuildCodeRows() {}
    virtual void RefreshFromClosingData() {}
    virtual void ConvertOldVersion() {}
    virtual bool BindToTreeNode(std::span<const int> statementRowIds);
    virtual void RebindToTreeNode() {}
    virtual void WriteXmlExport(QString& /*xml*/) const {}

    virtual void ImportAssetRecord(const AssetRecord& /*record*/) {}
    // Places assets from the position on, and answers where it stopped; -1 when all are placed.
    virtual int FindNextImportedItem(const AssetImportGroup& /*group*/, const AssetImportData& /*data*/, int /*position*/) { return -1; }
    virtual void SetImportMode(bool /*on*/) {}
    // True while the block holds an import from the fixed-asset register: the next import, and the next year's closing, remove it.
    virtual bool IsFlaggedForRemoval() const { return false; }
    virtual bool CanImportFromAccounting() const { return false; }

    // The window and the pages

    // False for a form that does not use the header's account cell, which is then locked and emptied.
    virtual bool PrepareOpen() const { return true; }
    // noCell is the current cell, and -n the next cell after n that can be entered.
    void GoToCell(CellId id) const;
    void RefreshAppendixList() const;
    virtual bool IsMultiPage() const { return false; }
    virtual bool HasPageCommands() const { return false; }
    virtual int GetLayoutPageCount() const { return 0; }
    virtual bool AddPage(Ask /*ask*/) { return false; }
    virtual void RemoveLastPage(Ask /*ask*/) {}
    // One offset for each template of the list.
    virtual void AdjustTemplateOffsets(std::vector<QPoint>& /*offsets*/) const {}

    void SetOwner(int indexInKind) override;
    void Unregister() override;
    void SetModified() override;
    void UpdateHeaderFromClosing() override;
    bool SetCellText(CellId id, const QString& text, Edit edit = Edit::Modified) override;
    // The closing may be changed, and a ready mark may go.
    bool ConfirmEdit(CellId id) override;
    void OnCellChanged(CellId id) override;
    void OnCellFocused(CellId id) override;
    std::vector<BlockMenuItem> BuildContextMenu(CellId id) const override;
    bool IncludeAllCellsInTabOrder(CellId /*first*/) const override { return true; }
    bool CanLinkTo(BlockRef source, int sourceNumber) override;
    void NotifyLinkedChange(BlockRef source) override;
    bool OpenDocument(Visibility visibility = Visibility::Visible) override;
    QByteArray GetHeaderElementFlags(Medium medium) const override;
    QByteArray GetElementFlags(Medium medium, int printCode) const override;
    int GetScalePercent(Medium medium) const override;
    std::vector<QPoint> GetTemplateOffsets(Medium medium) const override;
    QString SubstitutePlaceholders(const QString& placeholder) const override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

protected:
    static std::span<const CellSpec> HeaderCells();
    // The account analysis, where one is open, follows the account; no account (0) leaves it as it is.
    void FollowAccount(int account) const;

private:
    bool IsAccountCell(const CBlkCell& candidate) const;
    QString AskForMissingAccount(const QString& typed) const;
    void ListAccountInMainAppendix(int account) const;
    void ApplyNewYearPolicy();

    CBlkStatus status{*this};
    int spareFlag = 0;
};

// A text as its 16-bit length, its bytes and a NUL.
void WriteCountedText(CPCacheFile& file, const QString& text);
QString ReadCountedText(CPCacheFile& file);
// A file that has no version is of the current one.
bool IsFormatOlderThan(const CPCacheFile& file, int version);

// While it lives, what the appendices with an account in their header add up to is summed once for all accounts, in one pass over
// the appendices, and not again for each one that asks: for work that asks it of every appendix and changes none, such as the
// closing check. Each sum is made in the same order as SumBlockTotalsForAccount makes it alone.
class AccountTotalsOnce {
public:
    explicit AccountTotalsOnce(BlockContext& context);
    ~AccountTotalsOnce();
    AccountTotalsOnce(const AccountTotalsOnce&) = delete;
    AccountTotalsOnce& operator=(const AccountTotalsOnce&) = delete;

    CNum2 Sum(int account);

private:
    BlockContext& context;
    AccountTotalsOnce* const outer;
    std::optional<std::unordered_map<int, CNum2>> sums;
};
