// "Ändra text på raden": gives one element of the annual report an own text in place of its standard text. It shows what the row
// means and its standard text, and reaches the element only through IChangeText.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"

class QWidget;

// An element of the report whose text the user may replace.
class IChangeText {
public:
    virtual ~IChangeText() = default;
    virtual QString GetOwnText() const = 0;
    /// May be empty; the element's name then stands for it.
    virtual QString GetTextKey() const = 0;
    /// Shows the new text in the editor.
    virtual void ShowChangedText(QWidget* editor) = 0;
    virtual void SetOwnText(const QString& text) = 0;
    virtual bool MayChangeText() const = 0;
};

class CChangeTextDlg : public CBaseDialog {
public:
    enum Control { Meaning = 9691, StandardText = 9689, OwnText = 9690 };

    CChangeTextDlg(const QString& elementName, bool ownTextReadOnly, IChangeText& element, QWidget* editor = nullptr);

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void EndWithOK() override;
    bool IsChanged() const { return changed; }

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    QString elementName;
    bool readOnly;
    IChangeText& element;
    QWidget* editor;
    QString initialText;
    CDString meaning, standardText, ownText;
    bool changed = false;
};

/// True when the user saved a change that was allowed. A null element gives false at once.
bool RunChangeTextDialog(const QString& elementName, bool ownTextReadOnly, IChangeText* element, QWidget* editor);
