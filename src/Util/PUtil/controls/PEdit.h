// The text field of every dialog. Its operations are those of CPEditCtrl.
#pragma once

#include "Util/PUtil/controls/PEditCtrl.h"

#include <QLineEdit>

class CPEdit : public QLineEdit, public CPEditCtrl {
    Q_OBJECT
public:
    explicit CPEdit(QWidget* parent = nullptr);
    /// Without the focus, a text too long for the field is shown ending in an ellipsis; the text itself stays whole.
    void SetElidedWhileIdle(bool on) { elidedWhileIdle = on; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QString ShownText() const override { return QLineEdit::text(); }
    void ShowText(const QString& shown) override;
    Selection GetSelection() const override;
    void SetSelection(Selection selection) override;
    void ReplaceSelection(const QString& inserted) override { insert(inserted); }
    QString SelectedText() const override { return echoMode() == Normal ? selectedText() : QString(); }
    bool CanUndo() const override { return isUndoAvailable(); }
    void Undo() override { undo(); }
    void AlignText(Qt::Alignment side) override { setAlignment(side | Qt::AlignVCenter); }

private:
    bool PaintElided();

    bool focusCameWithClick = false;
    bool elidedWhileIdle = false;
};
