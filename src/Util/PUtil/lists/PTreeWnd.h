// The window of a CPTreeRepr: lays out and paints its rows, and turns keys and clicks into its operations.
#pragma once

#include "Util/PUtil/lists/PTreeRepr.h"

#include <QAbstractScrollArea>
#include <QHash>

class CPTitleTip;

class CPTreeWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Hit {
        CPTreeNode* node = nullptr;
        TreePart part = TreePart::Row;
    };

    explicit CPTreeWnd(CPTreeRepr& tree);

    // In the viewport. A node that is not shown has an empty rectangle.
    QRect GetNodeRowRect(const CPTreeNode* node) const;
    QRect GetBoxRect(const CPTreeNode& node, QRect row) const;
    Hit HitTest(QPoint point) const;
    QSize GetTreeExtent() const;
    void UpdateScrollBars();
    void EnsureCurrentVisible();
    /// Repaints now, and fits the scroll bars once the present run of changes is over.
    void Invalidate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Row {
        CPTreeNode* node = nullptr;
        QRect rect;
    };

    QList<Row> ShownRows() const;
    QFont FontOf(const CPTreeNode& node) const;
    int HeightOf(const CPTreeNode& node) const;
    const TreeImages* ImagesOf(const CPTreeNode& node) const;
    int GetLeadWidth(const CPTreeNode& node) const;
    int GetTextWidth(const CPTreeNode& node) const;
    QRect TextRect(const Row& row) const;
    bool HasBox(const CPTreeNode& node) const;
    void Click(QPoint point, TreeClick click);
    void SetHotNode(const CPTreeNode* node);

    void PaintRow(QPainter& painter, const Row& row) const;
    QColor PaintRowBackground(QPainter& painter, const Row& row) const;
    void PaintLead(QPainter& painter, const Row& row) const;
    void PaintImage(QPainter& painter, const Row& row, int index, int x) const;

    CPTreeRepr& tree;
    CPTitleTip* titleTip;
    const CPTreeNode* hotNode = nullptr; ///< Only compared: the node may be gone.
    bool updatePending = false;
    // The width of each text in each font that it has been measured in, at the screen's resolution: the scroll bars, a row's
    // picture after its text and the hints measure the same texts again and again.
    struct TextWidth {
        QFont font;
        int dpi = 0;
        int width = 0;
    };
    mutable QHash<QString, QList<TextWidth>> textWidths;
};
