// The text field with several lines, in which Enter starts a new one. Its operations are those of CPEditCtrl.
#pragma once

#include "Util/PUtil/controls/PEditCtrl.h"

#include <QPlainTextEdit>

// QPlainTextEdit must stay the first base, since moc requires the QObject side to come first.
class CPMultiLineEdit : public QPlainTextEdit, public CPEditCtrl {
    Q_OBJECT
public:
    explicit CPMultiLineEdit(QWidget* parent = nullptr);

    bool WantsReturn() const override { return true; }
    void SetVisibleLines(int count);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QString ShownText() const override;
    void ShowText(const QString& shown) override;
    Selection GetSelection() const override;
    void SetSelection(Selection selection) override;
    // Inserting replaces whatever is selected, so an empty string deletes the selection.
    void ReplaceSelection(const QString& inserted) override { insertPlainText(inserted); }
    QString SelectedText() const override;
    bool CanUndo() const override;
    void Undo() override { undo(); }

private:
    int HeightOfLines(int count) const;

    // The text as of the last textChanged, with \r\n breaks; it starts empty like the document.
    QString lastText;
    // Sets only the preferred height; the minimum hint has its own line count, so a tight layout
    // may show fewer.
    int visibleLines = 4;
};
