#pragma once

// The root of every appendix: its cells, its pages, its window, its link to another block and its record in the closing.
// Forms derive from CBlkData2 or CBlkData2Multi.

#include "Util/PUtil/print/PrintData.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/cells/CellAccess.h"
#include "blocks/engine/pages/BlkDescr.h"

#include <set>

class CPCacheFile;

struct CellValue {
    QString text;
    TypeId type;
    int width; // of the edit field, in characters
    CellState state;
};

// Whether the user altered the text that an edit field hands over.
enum class Edit { Unmodified, Modified };
enum class ChangedBy { Program, User };

struct EditRefusal {
    QString message;
    bool mayContinue = false;
};

// Rows that the user may insert and delete: the cells from `first` to `last` in tab order.
struct RowRange {
    CellId first;
    CellId last;
    int cellsPerRow;
    std::vector<CellId> announced{}; // count as changed when rows have moved
};

enum class RowChange { Inserted, Deleted };

struct BlockMenuItem {
    QString text;
    int command;
};

// A cell's value as the closing holds it. Numbers have a decimal point; a check box is "1" or "0".
struct StoredCell {
    CellId id;
    int type;
    QString text;
};

class CBlkData : public CPrintData, public CellAccess, public ICellOwner {
public:
    explicit CBlkData(const BlockSetup& setup);
    ~CBlkData() override;
    CBlkData(const CBlkData&) = delete;
    CBlkData& operator=(const CBlkData&) = delete;

    // Identity

    BlockContext& GetContext() const { return context; }
    Books& GetBooks() const { return context.books; }
    CBlkCollection& GetBlocks() const { return context.blocks; }
    BlockKind GetKind() const { return kind; }
    int GetIndex() const { return index; }
    BlockRef GetRef() const { return {kind, index}; }
    // Identifies the block in its closing. The number that the user sees is the text of HeaderCell::AppendixNumber.
    int GetAppendixNumber() const { return appendixNumber; }
    // The title of the appendix and its window.
    const QString& GetName() const { return name; }
    void SetName(const QString& newName) { name = newName; }
    const QString& GetLabel() const { return label; }
    void SetLabel(const QString& text) { label = text; }
    virtual QString GetSubTitle() const { return {}; }
    virtual QString GetDefaultCode() const;
    void AppendNumberToTitle(QString& title) const;
    virtual int GetHelpContextId(CellId id) const;

    virtual void SetModified() { modified = true; }
    bool IsModified() const { return modified; }
    void ClearModified() { modified = false; }

    // Kept through save and load.
    int sequenceNumber = -1;
    int treeNodeId = 0;

    // Life cycle. A constructor only declares; work that touches the closing belongs in these.

    // On every new object, also one about to be read, before it joins the collection.
    virtual void PrepareNewBlock() {}
    // The block has joined the collection.
    virtual void SetOwner(int indexInKind) { index = indexInKind; }
    // The block is new, numbered and not read from a file.
    virtual void OnCreated() {}
    // DeleteBlock is about to remove it; not called when the closing is closed.
    virtual void OnDeletedByUser() {}
    // Before every removal.
    virtual void Unregister() {}
    virtual void UpdateHeaderFromClosing() {}
    virtual void RefreshLinkedTexts() {}
    // Takes the code that the appendix was created by, such as "022.B".
    virtual void SetVariantFromText(const QString& /*code*/) {}
    // Replaces this object, which is deleted, by a new one of its kind with empty cells. Null when there is no class.
    CBlkData2* RecreateAsKindClass();

    // Cells

    const CellMap& GetCells() const { return cells; }
    std::optional<CellValue> GetCellValue(CellId id) const;
    // Neither marks the block modified nor recalculates; CellChanged does.
    virtual bool SetCellText(CellId id, const QString& text, Edit edit = Edit::Modified);
    void CellChanged(CellId id, ChangedBy by = ChangedBy::User);
    // What the cell was declared to feed; noCell for an id without a cell.
    CellId GetDependent(CellId id) const;
    void RedrawCell(CellId id) override;

    // Computes what depends on the changed cell, which is wholeBlock after loading and other general changes.
    virtual void Recalculate(CellId /*changed*/) {}
    virtual void RecalculateAll() { Recalculate(wholeBlock); }
    // For a cell that the block itself has set.
    void RecalculateDependents(CellId id);

    // Editing

    // Asked before every change by the user.
    virtual bool ConfirmEdit(CellId /*id*/) { return true; }
    // Nothing when the text may be stored.
    virtual std::optional<EditRefusal> CanEditCell(CellId /*id*/, const QString& /*text*/, Edit /*edit*/) { return {}; }
    virtual void OnCellChanged(CellId /*id*/) {}
    virtual void OnCellFocused(CellId /*id*/) {}
    // True when handled.
    virtual bool OnCellButtonPreview(CellId /*id*/) { return false; }
    virtual bool OnCellButton(CellId /*id*/) { return false; }
    virtual bool OnMenuCommand(int /*command*/) { return false; }
    virtual std::vector<BlockMenuItem> BuildContextMenu(CellId /*id*/) const { return {}; }

    virtual std::vector<CellId> GetTabOrder(CellId first, CellId last) const;
    virtual bool IncludeAllCellsInTabOrder(CellId /*first*/) const { return false; }
    virtual std::vector<RowRange> GetRowRanges() const { return rowRanges; }
    // True vetoes deleting the row at the cell, and the second inserting one.
    virtual bool IsRowCellLinked(CellId /*id*/) { return false; }
    virtual bool IsRowCellLinked2(CellId /*id*/) { return false; }
    // True when the row at the cell, which the block's IsRowCellLinked deletes itself, holds something (or `typed`, what is being typed
    // into the cell), so that deleting it asks first.
    virtual bool IsRowCellFilled(CellId /*id*/, const QString& /*typed*/) const { return false; }
    virtual void OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/) {}
    // After the rows of the range have moved, as the window moves them: its announced cells, then OnRowInsertedOrDeleted.
    void AnnounceMovedRows(const RowRange& range, int row, RowChange change);
    // When the last row is in use; true when a page was added.
    virtual bool OfferNewPage() { return false; }

    // Links. A block links to at most one other, which is told when it changes.

    BlockRef GetLink() const { return link; }
    // An empty BlockRef unlinks. False when the target refuses, and when no target was told: an unlink, or a place that holds no block.
    bool LinkTo(BlockRef target);
    bool RelinkFromTree();
    // False when there is no target.
    bool NotifyLinkedBlock();
    CBlkData2* GetLinkedBlock() const;
    // The n-th block of the kind that links to this one.
    CBlkData2* GetLinkingBlock(BlockKind linkingKind, int n) const;
    std::vector<CBlkData2*> GetLinkingBlocks(BlockKind linkingKind) const;
    virtual bool CanLinkTo(BlockRef /*source*/, int /*sourceNumber*/) { return true; }
    // The block has come to link elsewhere, or to nothing, outside the reading of a file.
    virtual void OnLinkMoved() {}
    // The index is -1 when the source has just unlinked.
    virtual void OnLinkedBlockChanged(BlockRef /*source*/) {}
    virtual void NotifyLinkedChange(BlockRef source) { OnLinkedBlockChanged(source); }

    // The window

    virtual bool OpenDocument(Visibility visibility = Visibility::Visible);
    void CloseDocument();
    // For a document that closes.
    void ForgetDocument() { document = nullptr; }
    IBlockDocument* GetDocument() const { return document; }
    void InvalidateAllViews() const;

    // Pages

    // For the screen; laid out when first asked for after a change.
    const CBlkDescr& GetDescr() const;
    LayoutRequest GetLayoutRequest(Medium medium, int printCode = 0) const;
    virtual std::vector<int> GetTemplateList(Medium medium) const;
    virtual QByteArray GetHeaderElementFlags(Medium /*medium*/) const { return {}; }
    virtual QByteArray GetElementFlags(Medium medium, int /*printCode*/) const { return GetHeaderElementFlags(medium); }
    virtual int GetScalePercent(Medium /*medium*/) const { return LayoutRequest().scalePercent; }
    virtual std::vector<QPoint> GetTemplateOffsets(Medium /*medium*/) const { return {}; }
    // Both get each template after its repeats are expanded.
    virtual void AdjustTemplateElements(Medium /*medium*/, int /*templateId*/, std::vector<CBlkPageElement>& /*elements*/) const {}
    virtual void PatchTemplate(BlkTemplate& /*pageTemplate*/) const {}
    // The text for "#name#" in a template.
    virtual QString SubstitutePlaceholders(const QString& placeholder) const { return placeholder; }
    virtual bool SkipCheckBoxInPrint(CellId /*id*/, int /*pageNumber*/) const { return false; }
    virtual QColor GetBackColor() const { return Qt::white; }
    virtual QColor GetCellColor(ElementType /*type*/) const { return Qt::white; }
    virtual int GetPageCount() const { return 1; }
    virtual void SetPageCount(int /*count*/) {}

    void ShowElementGroup(int tag, bool show);
    bool IsGroupHidden(int tag) const { return hiddenGroups.contains(tag); }
    bool IsCellInHiddenGroup(CellId id) const;
    // Shows or hides a check box or button.
    void ShowCellWindow(CellId id, bool show);
    bool IsCellControlShown(const CBlkPageElement& element) const;

    // Printing. The hundreds digit of a print code is the PagePart, and its last two digits the first page.

    bool BeginPrint(int printCode) override;
    bool BeginPrintWithSettings(CPrintInfoStruct* /*settings*/) override { return false; }
    bool Print(int printCode) override;
    void PrintPart(CCanvas& canvas, int pageNumber, int part) override;
    void EndPrint() override;
    // An appendix is moved on the paper of a printer by the adjustment saved for it.
    bool TakesPrinterAdjustment() const override { return true; }

    // Storage. The file knows its format version.

    bool WriteData(CPCacheFile& file) const;
    bool ReadData(CPCacheFile& file);
    // The class's own data, after the cells.
    virtual bool WriteExtraState(CPCacheFile& /*file*/) const { return true; }
    virtual bool ReadExtraState(CPCacheFile& /*file*/) { return true; }
    // Offered every stored cell first; true takes it over or drops it.
    virtual bool ReadUnknownCell(const StoredCell& /*stored*/) { return false; }
    // For a cell that was stored with another type.
    virtual void ConvertStoredValue(const StoredCell& stored, CBlkCell& target);
    // When all blocks are read: first OnFileLoaded on each, then ConvertAfterLoad on each.
    virtual void OnFileLoaded() {}
    virtual void ConvertAfterLoad() { AfterLoad(); }
    virtual void AfterLoad() { RecalculateAll(); }

protected:
    // A cell takes the place of an earlier one with its id.
    void DeclareCells(std::initializer_list<CellSpec> specs);
    void RegisterBlockCell(const CellSpec& spec);
    // Room for the count of cells declared next.
    void ReserveCells(size_t count) { cells.reserve(count); }
    void UnregisterCells(CellId first, CellId last);
    void DeclareRowRange(RowRange range) { rowRanges.push_back(std::move(range)); }
    // The pages are laid out anew when next needed.
    void InvalidateLayout();

private:
    friend class CBlkCollection;

    bool ReadCells(CPCacheFile& file);
    void TakeStoredCell(const StoredCell& stored);

    BlockContext& context;
    BlockKind kind;
    int index = -1;
    int appendixNumber = noAppendixNumber;
    QString name;
    QString label;
    bool modified = false;
    BlockRef link;
    // Older files name the link's target by its appendix number.
    int linkedAppendixNumber = noAppendixNumber;
    CellMap cells;
    std::vector<RowRange> rowRanges;
    std::set<int> hiddenGroups;
    std::set<CellId> hiddenControls;
    IBlockDocument* document = nullptr;
    mutable std::unique_ptr<CBlkDescr> screenDescr;
    std::unique_ptr<CBlkDescr> printDescr;
    int printNesting = 0;
    // The count of balance changes when the block was last computed as a whole (BooksNotices::GetBalancesChangeCount); notYetComputed
    // for a block made in this session and not yet computed.
    static constexpr quint64 notYetComputed = ~quint64{0};
    quint64 balancesComputed = 0;
};
