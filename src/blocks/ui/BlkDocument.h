// Joins an appendix to its window and owns the editing that the view hands over: the floating field, committing a value with its
// checks, Tab and Enter, the row menu, and inserting and deleting rows in the block's row ranges.
#pragma once

#include "blocks/engine/BlkData.h"

#include <QPointer>

class CBlkView;

class CBlkDocument : public IBlockDocument {
public:
    CBlkDocument() = default;
    ~CBlkDocument() override;
    Q_DISABLE_COPY_MOVE(CBlkDocument)

    CBlkData* GetBlock() const { return block; }
    QString GetTitle() const;
    CBlkView* GetBlockView() const { return view; }
    void AttachView(CBlkView* shownIn);
    /// The window has closed: the block no longer has a document.
    void OnViewClosed();

    /// noCell is the first cell that takes the focus.
    bool FocusCell(CBlkView& onView, CellId id, bool scrollIntoView);
    enum class Ask { No, Yes };
    /// False keeps the user in the cell.
    bool CommitEdit(CBlkView& onView, Ask ask);
    /// Tab and Enter; true when handled.
    bool HandleTabEnter(CBlkView& onView, QChar character, bool shift);
    /// After the view has scrolled by a page.
    bool FocusVisibleCell(CBlkView& onView, bool pageUp);
    void EnsureCellVisible(CBlkView& onView);
    void ShowRowMenu(CBlkView& onView, QPoint pagePoint);
    /// Beeps and changes nothing where the row cannot move.
    void InsertOrDeleteRow(CBlkView& onView, CellId id, RowChange change);
    // "Raden innehåller uppgifter. Ska den tas bort?": true for "Ja", false for "Nej", the default.
    bool ConfirmDeleteFilledRow() const;
    void RefreshEditText(CBlkView& onView);

    // IBlockDocument
    void Activate() override;
    void Close() override;
    void SetBlock(CBlkData& shown) override;
    void InvalidateCell(CellId id) override;
    void InvalidateAllViews() override;
    void OnLayoutChanged() override;
    void GoToCell(CellId id) override;
    CellId GetCurrentCell() const override;

    /// Raised while a box of the block is open: commits build no message then, and the field's text is not selected.
    static int& BlockMessageBoxes();

    /// The values that an integer cell can hold in the closing.
    static constexpr int smallestInt = -32768, largestInt = 32767;
    /// What "Felaktigt tal." warns about, though the value is kept.
    static constexpr int warnedInt = 32000;

private:
    struct RowPlace {
        RowRange range;
        std::vector<CellId> order;
        int row;
    };
    std::optional<RowPlace> FindRow(CellId id) const;
    bool IsRowEmpty(const std::vector<CellId>& order, int row, int cellsPerRow) const;
    bool MayDeleteRow(CBlkView& onView, const RowPlace& place) const;
    void MoveRow(const std::vector<CellId>& order, int from, int to, int cellsPerRow);
    void EmptyRow(const std::vector<CellId>& order, int row, int cellsPerRow);
    void ReturnToCell(CBlkView& onView, CellId id, const QString& typed);

    CBlkData* block = nullptr;
    QPointer<CBlkView> view;
};

/// Whether a value counts as empty when a row is inserted: blank, "#", "0", or "0," with only zeros after it.
bool IsEmptyRowValue(const QString& text);
