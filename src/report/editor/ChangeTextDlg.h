// "Ändra text på raden": gives one element of the annual report an own text in place of its standard text. It shows what the row
// means and its standard text, and reaches the element only through its text interface.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"
#include "report/ui/ArChangeTextInterface.h"

class QWidget;

class CChangeTextDlg : public CBaseDialog {
public:
    enum Control { Meaning = 9691, StandardText = 9689, OwnText = 9690 };

    CChangeTextDlg(const QString& elementName, bool ownTextReadOnly, ArChangeTextInterface::CArChangeTextInterface& element,
                   QWidget* editor = nullptr);

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void EndWithOK() override;
    bool IsChanged() const { return changed; }

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    QString elementName;
    bool readOnly;
    ArChangeTextInterface::CArChangeTextInterface& element;
    QWidget* editor;
    QString initialText;
    CDString meaning, standardText, ownText;
    bool changed = false;
};

/// True when the user saved a change that was allowed. A null element gives false at once.
bool RunChangeTextDialog(const QString& elementName, bool ownTextReadOnly, ArChangeTextInterface::CArChangeTextInterface* element,
                         QWidget* editor);
