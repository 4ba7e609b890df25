// The one text field that floats over the cell being edited in an appendix view, and the buttons and check boxes of its pages.
#pragma once

#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/print/drawing/PageTypes.h"
#include "blocks/engine/cells/CellIds.h"

#include <QAbstractButton>

class CBlkView;

class CPBlkEdit : public CPEdit {
public:
    explicit CPBlkEdit(CBlkView& view);

    /// In twips of the page.
    PageRect pageRect{-10, -10, 1, 1};
    bool bottomAligned = false;
    std::optional<PrintFont> cellFont;
    /// noCell while no cell is edited.
    CellId cellId = noCell;
    // The cell in which the last key was Ctrl+A, which selected its text.
    CellId selectedAllIn = noCell;

    /// The cell's font at the view's zoom.
    void SetZoomFont(int zoomPercent);
    /// Set while the field hands the focus on, so that its change is not reported twice.
    static bool IsLosingFocus();
    /// What is typed goes into its cell, as before a command of the main window runs by its key or its button.
    void Commit() override;
    /// Edits the view's current cell again, as it stands.
    bool ResumeEditing() override;

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CBlkView& view;
};

/// A check box or push button of a page. Its caption's first characters choose how it is drawn, as on the paper form.
class CBlkButton : public QAbstractButton {
public:
    CBlkButton(CBlkView& view, CellId id, const QString& caption, bool checkBox);

    /// In twips of the page.
    PageRect pageRect{};

    CellId GetCellId() const { return cellId; }
    bool IsCheckBox() const { return checkBox; }
    /// "b_CC_ENTERARROW:" for the arrow that answers Enter.
    bool IsEnterArrow() const { return text() == enterArrowCaption; }
    static constexpr QStringView enterArrowCaption = u"b_CC_ENTERARROW:";

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void nextCheckState() override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CBlkView& view;
    CellId cellId;
    bool checkBox;
};

/// The caption as the button shows it: without the character, or two, that choose its drawing.
QString StripButtonPrefix(const QString& caption);
