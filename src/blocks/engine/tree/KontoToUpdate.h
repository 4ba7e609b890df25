#pragma once

// Which appendices use which accounts and field codes, so that a changed account takes their ready mark and recalculates them.
// It follows BooksNotices::AccountsChanged by itself. The links are not saved: blocks enter them as they recalculate.

#include "blocks/engine/BlockContext.h"

#include <QObject>

#include <cstdint>
#include <unordered_map>

// The open account-analysis window.
class IAccountAnalysis {
public:
    virtual ~IAccountAnalysis() = default;
    // 0 for none.
    virtual int GetShownAccount() const = 0;
    // Its appendices and its transactions.
    virtual void RefillLists() = 0;
};

// One link. It has either a cell with its account, or a field code.
struct CDtUnikIdo {
    static constexpr int none = -1;

    BlockKind kind = BlockKind::None;
    int appendixNumber = noAppendixNumber;
    CellId cell = noCell;
    int account = none;
    int fieldCode = none;

    bool operator==(const CDtUnikIdo&) const = default;
};

// A line of the account analysis.
struct AppendixLinkLine {
    CBlkData2* block;
    QString number;
    QString title;
    QString status;
};

class CKontoToUpdate : public IAccountLinks {
public:
    // Becomes the context's account links.
    explicit CKontoToUpdate(BlockContext& context);
    ~CKontoToUpdate() override;
    Q_DISABLE_COPY_MOVE(CKontoToUpdate)

    // Set by the window while it is open.
    IAccountAnalysis* analysis = nullptr;

    const std::vector<CDtUnikIdo>& GetLinks() const { return links; }
    // Account 0 removes the cell's link; a cell not linked yet is entered also without an account.
    bool SetAppendixLink(BlockKind kind, int appendixNumber, CellId cell, int account) override;
    void AddFieldCodeLink(BlockKind kind, int appendixNumber, int fieldCode) override;
    void RemoveLinks(BlockKind kind, int appendixNumber, CellId cell) override;
    void RemoveAll();
    void AddAccountListener(CBlkData2& block) override { listeners.push_back(&block); }
    void RemoveAccountListener(CBlkData2& block) override;

    void RecalculateAccountLinks(int account);
    void RecalculateFieldCodeLinks(int fieldCode);

    // Whether an appendix without an amount of its own holds the account, and is linked to the block, directly or through others.
    bool IsAccountCoveredBy(const CBlkData2& block, int account) const;
    // Null when there is none.
    CBlkData2* FindLedgerSpecificationBlock(int account) const;
    CBlkData2* FindBlockConfirming(int account, int value) const;
    void RefreshLedgerSpecificationReady(int account) const;

    // The numbered appendices that use the account.
    std::vector<AppendixLinkLine> ListAppendixLinks(int account) const;
    void RefreshAnalysis() const;

private:
    CBlkData2* BlockOf(const CDtUnikIdo& link) const;
    std::vector<CDtUnikIdo> LinksWith(int CDtUnikIdo::*field, int value) const;
    std::vector<CBlkData2*> BlocksUsing(int account) const;
    void PropagateAccountChange(int number);
    void IndexLinks();

    // A link's cell: where SetAppendixLink finds it.
    struct CellKey {
        BlockKind kind;
        int appendixNumber;
        CellId cell;
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const noexcept
        {
            return std::hash<std::uint64_t>()((std::uint64_t(std::uint32_t(key.appendixNumber)) << 32 | std::uint32_t(key.cell)) ^
                                              std::uint64_t(key.kind) << 56);
        }
    };
    static CellKey KeyOf(const CDtUnikIdo& link) { return {link.kind, link.appendixNumber, link.cell}; }

    BlockContext& context;
    std::vector<CDtUnikIdo> links;
    // The place of each cell's first link in `links`, so that a block's links are entered and changed without a search through
    // every block's.
    std::unordered_map<CellKey, std::size_t, CellKeyHash> firstLinkOfCell;
    std::vector<CBlkData2*> listeners;
    QObject connection;
};

// Null where the blocks have no account links.
CKontoToUpdate* AccountLinksOf(const BlockContext& context);
