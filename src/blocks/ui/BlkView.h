// The scrolling, zoomed view in which the user fills in an appendix: its pages as on paper, one floating text field over the cell
// being edited, and a button window for each check box and button of the page. The view holds no data: the block is its document's.
#pragma once

#include "app/base/views/AppView.h"
#include "blocks/engine/BlkData.h"
#include "blocks/ui/BlkEdit.h"

#include <QAbstractScrollArea>

class CBlkDocument;
class CBlkTitleBand;

class CBlkView : public CAppView {
public:
    enum class Fit { None, PageWidth, WholePage };
    enum Command { DeleteRow = 505, InsertRow = 506 };

    /// The view owns the document that joins it to the block.
    explicit CBlkView(CBlkData& block, QWidget* parent = nullptr);
    ~CBlkView() override;

    CBlkDocument& GetDocument() const { return document; }
    CBlkData* GetBlock() const;
    CBlkData2* GetShownBlock() const override;
    CPBlkEdit& GetEdit() const { return *edit; }
    CellId GetCurrentCell() const { return currentCell; }
    void SetCurrentCell(CellId id) { currentCell = id; }

    int GetZoom() const { return zoom; }
    void SetZoom(int percent);
    void SetFitMode(Fit mode);

    // Page units are twips; the window's are the pixels of the page area.
    QPoint DeviceToPage(QPoint point) const;
    QPoint PageToDevice(QPoint point) const;
    QRect PageToDevice(const PageRect& rect) const;
    /// What of the page the window shows.
    PageRect GetClientPageRect() const;
    /// In pixels of the page area.
    QPoint GetScrollPosition() const;
    void ScrollTo(QPoint device);
    void ScrollBy(int dx, int dy);
    QWidget& PageArea() const;

    bool CreateCellButton(CellId id, const QString& caption, const PrintFont& font, bool checkBox, const PageRect& rect);
    void CreateCellControls();
    void DestroyCellControls();
    CBlkButton* FindCellControl(CellId id) const;
    /// Moves the field over its rectangle, bottom aligned where the cell is, and shows it.
    void PositionEdit();
    bool HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers);
    bool HandleCharacter(QChar character, Qt::KeyboardModifiers modifiers);
    /// A click, in pixels of the page area.
    void ClickAt(QPoint device);
    void ShowRowMenuAt(QPoint device);
    void RunRowCommand(Command command);
    /// The block is told that the cell, which has a control, changed.
    void OnControlChanged(CellId id);
    void OnControlFocused(CellId id);
    void ShowHelp();
    /// Redraws the title band and the page.
    void UpdateAll();

    void RelayoutBlock() override;
    int GetHelpId() const override;
    /// The appendix list's, as the forms have no topics of their own in the program's pages.
    int GetPageHelpId() const override;
    bool OnCommand(int id) override;
    /// The block is asked before each change of a cell.
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;

    /// Paints the visible part of the page; for the tests and the benchmark too.
    void PaintPage(QPainter& painter, const QRect& area);

protected:
    void OnActivateView(bool active) override;
    void OnClosed() override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Area;
    void UpdateScrollRanges();
    void ApplyFit();
    void MoveControls();
    QSize PageSizeInPixels() const;
    double PixelsPerTwip() const;

    std::unique_ptr<CBlkDocument> ownDocument;
    CBlkDocument& document;
    CBlkTitleBand* band;
    Area* area;
    CPBlkEdit* edit;
    int zoom = 100;
    Fit fit = Fit::None;
    CellId currentCell = noCell;
    std::vector<CBlkButton*> controls;
    bool controlsCreated = false;
    bool closing = false;
};
