#pragma once

// Block 000, the ledger specification: for each statement row of its appendix node, the accounts under the row with both years'
// balances, the user's specification rows under each account, a "Diff" row where they do not add up, and the sums. The rows are
// derived: every binding builds them anew from the statements, the accounts and the closing's store of specification texts, which
// alone keeps what the user wrote. The block prints a report of its own rather than its screen page.

#include "blocks/engine/BlkData2Multi.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "report/statements/PerYear.h"

class CPXMLWriter;
class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CBilageNodeInfo;

// A specification row, the spare row or the "Diff" row under an account.
struct CBlk000RadText {
    enum class Kind { Specification = 1, Difference = 2 };
    QString text;
    CNum2 amount = CNum2::Empty();
    int globalRow = -1; // until laid out
    Kind kind = Kind::Specification;
};

// The sums below a group of accounts, or below all of them.
struct CBlk000RadSumma {
    QString label;
    CNum2 thisYear = CNum2::Empty();
    CNum2 lastYear = CNum2::Empty();
};

// One listed account with its rows.
struct CBlk000RadKonto {
    std::optional<CBlk000RadSumma> groupSum;
    std::optional<CBlk000RadSumma> grandTotal;
    int differenceRow = -1; // index into textRows
    QString heading;
    int account = -1;
    QString name;
    QString balanceText;
    QString previousBalanceText;
    std::vector<CBlk000RadText> textRows;

    const CBlk000RadText* GetDifference() const { return differenceRow >= 0 ? &textRows[size_t(differenceRow)] : nullptr; }
};

class CBlk000 : public CBlkData2Multi, public IMainAppendix {
public:
    static constexpr int rowsPerPage = 100;
    // Ids of the page's cells, by row r.
    enum : CellId { Accounts = 1000, Texts = 2000, Amounts = 3000, Balances = 4000, PreviousBalances = 5000, Headings = 6000 };
    enum : CellId { OrgNumber = 990, StatusText = 2500, BalanceDate = 7000, PreviousBalanceDate = 8000 };
    // The statement row that the new year of a closing under K2 or K3 replaces.
    enum StatementRowId : int { OldShortTermLiabilities = 47, NewLiabilitiesFirst = 146, NewLiabilitiesSecond = 147, K2Liabilities = 155 };

    explicit CBlk000(const BlockSetup& setup);

    // The digits that an account row's text begins with.
    static QString LeadingDigits(const QString& text);

    const std::vector<CBlk000RadKonto>& GetRows() const { return rows; }
    int creationMark = 0;

    bool ListsTemplateLine(int rowId) const;
    void RemoveTemplateLine(int rowId);
    void AddTemplateLine(int rowId);
    bool IsEmptyLeaf() const;
    QString ListAccountNumbers() const override;
    // True when some account row under the block's statement rows takes only the given side.
    bool CollectLinkedAccounts(int account, BalanceSide side) const;
    void WriteXml(CPXMLWriter& xml) const;

    // IMainAppendix
    bool IsBound() const override { return rowsBuilt; }
    bool HasAccountRows() override;
    bool HasAccountRow(int account) const override;
    bool IsCreatedByUser() const override { return creationMark != 0; }
    void MarkCreatedByUser() override { creationMark = 1; }
    void MarkReadyIfAccountsAreReady() override;
    void MarkActionsForAccounts(CBilageAtgardHanterare& actions, int appendixNumber) const override;

    void Recalculate(CellId changed) override;
    void RecalculatePages() override { Recalculate(ToPageCellId(0, Texts)); }
    bool BindToTreeNode(std::span<const int> statementRowIds) override;
    void RebindToTreeNode() override;
    void ClearReadyAndRecalculateCell(CellId id) override;
    LedgerDifferences GetLedgerDifference() override;
    // The balance of the listed accounts this year, which the appendix list shows; empty before the first binding.
    CNum2 GetBlockTotal() const override { return blockTotal; }
    void CheckClosing(CCheckList& findings) override;
    bool HasPageCommands() const override { return false; }
    bool OfferNewPage() override { return false; }
    void OnMarkedReady() override;
    void UpdateStatusText() override { Recalculate(wholeBlock); }
    void ClearForNewYear() override;
    void RefreshLinkedTexts() override;
    void UpdateHeaderFromClosing() override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;
    std::vector<BlockMenuItem> BuildContextMenu(CellId id) const override;
    std::vector<RowRange> GetRowRanges() const override { return {}; }
    bool IsRowCellLinked(CellId id) override;
    bool IsRowCellLinked2(CellId id) override;
    bool IsRowCellFilled(CellId id, const QString& typed) const override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
    void WriteXmlExport(QString& xml) const override;
    void AfterLoad() override { Recalculate(wholeBlock); }
    void OnCreated() override;

    // Printing: a report of its own, in the print modes below: the status adds 2, the actions and the comment 1.
    enum PrintMode { TableOnly = 0, TableActionsAndComment = 1, TableWithStatus = 2, AllWithStatus = 3 };
    bool BeginPrint(int /*printCode*/) override { return true; }
    bool Print(int mode) override;
    void EndPrint() override {}
    void PrintPageHeader(int parameter, int page) override;
    void PrintPageFooter(int parameter, int page) override;

protected:
    bool HasBalanceCell() const override { return false; }

private:
    struct Located {
        CBlkVariabler page;
        int row;
        int accountRow; // of the nearest account above, on the page
    };

    // An account under one of the block's statement rows, and the posts that count it in each year.
    struct PlacedLeaf {
        const CBrRrMallNodeInfo* leaf;
        int line;          // the row of the block that lists it
        int own;           // the post that it stands under
        PerYear<int> post; // the post whose amount holds it

        bool Owns() const { return own == line; }
        // An account that the other side shows in both years belongs to that side's appendix alone.
        bool ListedHere() const { return post.current == line || post.previous == line; }
    };

    CBilageNodeInfo* FindOwnNode() const;
    bool BindRows(std::span<const int> statementRowIds);
    void RecalculateAppendicesBeneath() const;
    std::vector<PlacedLeaf> PlacedLeavesOf(const CBrRrMallNodeInfo& line, const CBrRrTreeNodePtrList* sheet) const;
    QString ReferenceToPost(int postId) const;
    std::vector<const CBrRrMallNodeInfo*> FindLines(std::span<const int> ids) const;
    std::vector<const CBrRrMallNodeInfo*> LeavesOf(const CBrRrMallNodeInfo& line) const;
    bool ShouldListAccount(const CBrRrMallNodeInfo& leaf, int account) const;
    // The amount as the block shows it, with the sign that IsNormalSignBlock gives; false, with a valid 0, when the leaf's sign rule
    // refuses it.
    bool GetRowAmount(Year year, const CBrRrMallNodeInfo& leaf, bool normalSign, CNum2& amount) const;
    QString GetReferenceText(const CBrRrMallNodeInfo& leaf, int account) const;
    void LoadSpecificationRows(CBlk000RadKonto& row) const;
    void SaveSpecificationRows(const CBlk000RadKonto& row) const;
    void LayOutRows();
    void MarkUnusedRows(int usedRows);
    void EmptyPages();
    void SetRowKind(const CBlkVariabler& page, int row, int kind);
    std::optional<Located> LocateRowCell(CellId id) const;
    CBlk000RadKonto* FindRowOfAccount(int account);
    std::vector<int> ListedAccountNumbers() const;
    void RelinkAtNewYear();

    // Printing
    int YearColumn(Year year) const;
    int NameColumn() const;
    int WidestPreviousBalance() const;
    bool HasPreviousYear() const;
    void PrintSectionHeadings();
    void PrintAccountTable();
    void PrintRowObject(const CBlk000RadKonto& row);
    void PrintSumRules();
    void PrintActions();
    void PrintComment();

    std::vector<CBlk000RadKonto> rows;
    CNum2 blockTotal = CNum2::Empty();
    int accountRowCount = 0;
    bool rowsBuilt = false;
    // Made afresh and not bound since: every page cell is as its declaration left it, empty.
    bool pagesAsMade = false;
    bool autoReady = false;
    int printSection = -1;
    int nameColumn = 8;    // where the printed accounts' names begin
    int previousWidth = 0; // of the widest amount in last year's column, where this year's must end before it
    int yearGap = 2;       // between this year's amounts and last year's
    bool actionsHeadingPrinted = false;
    bool commentHeadingPrinted = false;
    bool printStatus = false;
};

// The main appendix of the first statement heading whose account intervals hold the account, the balance sheet first; or null.
CBilageNodeInfo* FindAppendixNodeForAccount(const BlockContext& context, int account);
// The same for the account's base account; an account without one counts when it is its own base account, and else 0 is looked for.
CBilageNodeInfo* FindAppendixNodeForBaseAccount(const BlockContext& context, int account);

// As the block shows a number: "#" when invalid, nothing when empty, else grouped.
QString ShownNumber(const CNum& number);

// How many of the next n lines a print keeps together.
int LinesToKeepTogether(int lines);
