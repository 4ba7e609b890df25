// The check box: a click is first offered to the host, and an accepted one is stored and committed at once.
#pragma once

#include "Util/PUtil/controls/Layout.h"

#include <QCheckBox>

class CPCheckButton : public QCheckBox, public CPCtrl {
    Q_OBJECT
public:
    explicit CPCheckButton(const QString& text = {}, QWidget* parent = nullptr);

    /// Shows a state without telling the host or the bound value.
    void SetCheck(bool checked);
    /// 0 unchecked, 1 checked, 2 indeterminate: the numbers that a bound value holds.
    void SetCheckState(int state);
    int GetCheckState() const;
    /// Indeterminate counts as checked.
    bool IsChecked() const { return GetCheckState() != 0; }
    QString GetStateText() const { return QString::number(GetCheckState()); }
    /// Whether the user has changed the state since the program set it.
    bool IsModified() const { return modified; }
    void SetReadOnly(bool on) { readOnly = on; }
    bool IsReadOnly() const override { return readOnly; }

    void UpdateControl() override;
    void UpdateValue() override;

protected:
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool modified = false;
    bool readOnly = false;
};

namespace ui {

/// After OnCtrlChanged and OnCtrlCommitted, an accepted click also goes to the host's OnCommand.
WidgetItem<CPCheckButton> Check(int id, QStringView text, CPCtrlConnector& value);
WidgetItem<CPCheckButton> Check(int id, QStringView text);

} // namespace ui
