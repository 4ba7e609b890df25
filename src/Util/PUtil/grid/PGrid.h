// The window that shows a CPGridData. It keeps the current cell, opens one editor at a time over it, and stores the editor's text when
// the cell is left. To its dialog it is one control.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/ListHeaderDlg.h"
#include "Util/PUtil/grid/PGridData.h"

#include <QTableView>

#include <map>
#include <optional>

class CPGridHeader;
class CPTitleTip;
class GridCellControl;
class GridTableModel;

/// Quiet opens no editor and does not tell the dialog.
enum class CellMove { Normal, Quiet };

class CPGrid : public QTableView, public CPCtrl, public CtrlHost, public CListSearchBase {
    Q_OBJECT
public:
    explicit CPGrid(QWidget* parent = nullptr);
    ~CPGrid() override;

    /// Neither owns the other, and either may go first. The errors of the list mark their cells. False for a null model.
    bool Attach(CPGridData* newData, const CErrorWarningHandler* errors = nullptr);
    bool Attach(QWidget& owner, int ctrlId, CPGridData* newData, const CErrorWarningHandler* errors = nullptr);
    CPGridData* GetData() const { return data; }
    /// Reads the counts and texts anew. Keeps the current cell, or the nearest that is left, and what is being typed.
    void Refresh();
    /// Refresh, and reads the model's switches and column layout anew.
    void ApplySettings();

    /// The control serves every cell for which the model answers `id`.
    void RegisterControl(CellControl id, std::unique_ptr<GridCellControl> control);
    GridCellControl& GetControl(CellControl id);

    // The current cell.
    std::optional<GridCell> GetCurrentCell() const;
    /// Stores what is being typed, and scrolls the cell into view. False for a cell that does not exist or is disabled.
    bool SetCurrentCell(int row, int col, CellMove move = CellMove::Normal);
    /// Where the current cell is read-only, moves it to the first cell in reading order that takes a value, if there is one.
    void GoToFirstEditableCell();
    bool ValidateCurrentCell();
    bool HasFocus() const;
    bool IsEditing() const { return editor != nullptr; }
    /// Whether the open editor holds something typed that the cell has not taken yet.
    bool IsEditorModified() const { return editor != nullptr && editorModified; }
    /// Opens the editor. False when the cell is read-only or has none.
    bool ActivateCurrentCell();
    /// Drops what is being typed.
    void Undo();
    /// Esc in an editor that holds something typed gives back the cell's value from before the edit. False for any other key.
    bool UndoTypingOnEscape(const QKeyEvent& event);
    QString GetCurrentText() const;
    /// A text from outside, such as the calculator's result. False when the change is refused.
    bool SetCurrentText(const QString& text);
    /// Hands a text to the model and, when it is accepted, tells the dialog.
    virtual void StoreCell(GridCell cell, const QString& text);
    /// Works a key that an editor has no use for. False when the grid has none either.
    bool ProcessKey(const QKeyEvent& event);

    // Layout, in the viewport's coordinates.
    virtual void FitColumnWidths();
    void FitRowHeights();
    int MeasureRowHeights(int firstRow, int lastRow);
    /// The width that the columns share.
    int UsableWidth() const { return qMax(1, viewport()->width()); }
    /// With the cells that it covers.
    QRect CellRect(GridCell cell) const;
    /// An index is -1 where there is no row or column.
    GridCell CellAt(QPoint point) const;
    void PaintCell(QPainter& painter, GridCell cell, const QRect& clip);

    bool IsReadOnly() const override;
    bool QueryChange(ChangeKind kind = ChangeKind::Editing) override;
    void SearchText(int column, const QString& text) override;

    // What the editors ask and tell goes on to the dialog under the grid's id.
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChangeDenied(int id) override;
    bool OnCtrlRejectedChar(int id, QChar character) override;
    void OnCtrlChanged(int id) override;
    bool OnBuildContextMenu(CRButtonMenu& menu, MenuCell cell) override;
    bool OnCommand(int id) override;
    void CommitCurrentEdit() override { StoreEdit(); }
    /// Stores what is being typed. False when the model refused it and kept it in the editor for correction.
    bool StoreEdit();
    /// Whether the editor holds a text that the model has refused and the user has not changed since.
    bool HoldsRefusedText() const { return editor != nullptr && refusedText.has_value(); }
    void FocusCell(int row, int column) override { SetCurrentCell(row, column); }

signals:
    void CurrentCellChanged(int row, int col);
    /// Queued, and only when the model has not used the click.
    void CellDoubleClicked(int row, int col);
    /// 0 when all have changed.
    void ColumnWidthsChanged(int col);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    friend class CPGridData;
    friend class CPGridHeader;

    // PGrid.cpp
    void Detach();
    void LoadWidthsOnce();
    bool HasStaleCounts() const;
    void SyncCounts();
    void LeaveDisabledCell();
    void Repaint();
    bool Contains(GridCell cell) const;
    bool IsDisabled(GridCell cell) const;
    GridCell FirstOfCovered(GridCell cell) const;
    GridCellControl& ControlAt(GridCell cell);
    void ActivateIfAutomatic();
    void ReloadEditor();
    void CloseEditor();
    void OnFocusChanged(QWidget* now);
    void AnnounceCurrentCell();

    // PGridLayout.cpp
    int StandardRowHeight() const;
    int FittedRowHeight(int row);
    void LayOutRowsNear(int row);
    bool SetRowHeightsNear(int row);
    void LayoutFittedColumns();
    void WidenToContents(std::vector<int>& widths);
    int ContentWidth(int col);
    void SetColumnWidths(const std::vector<int>& widths);
    void FinishTracking(int col, int width);
    QSize FrozenSize() const;
    void ScrollToCell(GridCell cell);
    void PlaceEditor();
    void PaintFrozenCells();
    void PlaceCorner();

    // PGridInput.cpp
    bool IsStop(Qt::Key key, GridCell cell) const;
    std::optional<GridCell> FindStop(Qt::Key key, GridCell start, GridCell step) const;
    bool MoveByKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
    void MoveAcross(Qt::Key key, int direction);
    void MoveToStop(Qt::Key key, GridCell start, GridCell step);
    void MoveByPage(int direction);
    void Leave(int direction);
    bool FilterEditorKey(const QKeyEvent& event);
    bool TypeIntoCell(QKeyEvent& event);
    bool OpenColumnSearch(const QKeyEvent& event);
    void AddCellMenuItems(CRButtonMenu& menu, GridCell cell);
    void OnTitleClicked(int col, QPoint point);
    bool OnCellDoubleClicked(GridCell cell);
    void ShowContextMenu(GridCell cell, QPoint screenPosition);
    void ShowTitleTip(QPoint point);

    CPGridData* data = nullptr;
    GridTableModel* table;
    CPGridHeader* columnTitles;
    QLabel* corner;
    CPTitleTip* titleTip;
    QPointer<QWidget> searchBox;
    std::map<CellControl, std::unique_ptr<GridCellControl>> controls;
    GridCellControl* editor = nullptr; ///< The control that is open over the current cell.
    GridCell current{0, 0};
    GridCell pressedCell;
    QString loadedText; ///< The cell's text when the editor opened.
    bool editorModified = false;
    bool changeAllowed = false; ///< The dialog's last answer.
    int wheelTurn = 0;
    bool storing = false;
    bool refused = false;               ///< The last store was refused and its text kept in the editor.
    std::optional<QString> refusedText; ///< Kept in the editor, until the user changes it.
    bool movingFocus = false;
    bool layingOut = false;
    std::optional<int> rowToLayOutAgain; ///< Asked for while the rows were being laid out.
    bool active = false;
    bool widthsLoaded = false;
};

using CPGridBase = CPGrid;

namespace ui {

struct GridItem : ItemOf<GridItem, CPGrid> {
    using ItemOf::ItemOf;
    /// The errors of the list mark their cells.
    GridItem Errors(const CErrorWarningHandler& errors) const;
    GridItem OnDoubleClick(std::function<void()> run) const;
    GridItem OnCurrentCell(std::function<void()> run) const;
};
/// Grows in both directions. The model is a member of the dialog.
GridItem Grid(int id, CPGridData& data);

} // namespace ui
