// The rich-text field in which the user writes the report's body texts. It asks its host before every change, so that a locked
// report can be unlocked first, and reports focus and changes as the framework's fields do. Copy always works; pasting takes the
// characters only. The text goes in and out as report text.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCtrl.h"

#include <QTextEdit>

class CPRichEditCtrl : public QTextEdit, public CPCtrl {
public:
    explicit CPRichEditCtrl(QWidget* parent = nullptr);

    void SetReportText(const QString& text);
    QString GetReportText() const;
    /// The user has changed the text since it was set.
    bool IsTextModified() const { return document()->isModified(); }

    // The effects of the selection, or of what is typed next. Each asks the host first.
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleSuperscript();
    /// Makes the paragraphs items of a bulleted list, or plain paragraphs again; Ctrl+Shift+L.
    void ToggleList();
    /// One level deeper or higher in its list; Tab and Shift+Tab at the start of an item.
    void IndentList(int step);

    bool IsReadOnly() const override { return isReadOnly(); }
    /// Alone, outside a dialog, only its own state counts.
    bool QueryChange(ChangeKind kind = ChangeKind::Editing) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool AllowChange();
    /// What is typed where the editor shows a code as a blank is text of its own, not more of the code.
    void TypeBesideHiddenCodes();
    void MergeEffect(const std::function<bool(const QTextCharFormat&)>& has, const std::function<void(QTextCharFormat&, bool)>& set);

    bool settingText = false;
};

namespace ui {
inline WidgetItem<CPRichEditCtrl> RichEdit(int id)
{
    return Widget(id, new CPRichEditCtrl);
}
} // namespace ui
