// The box behind PMessageBox and its kin in "Util/Platform/Prompt.h". Its result is the number of the pressed button, from 1.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/Platform/Prompt.h"

class CPMessageBox : public CPDialog2 {
    Q_OBJECT
public:
    explicit CPMessageBox(MessageRequest request, QWidget* parent = nullptr);

    MessageAnswer Ask();
    int GetHelpId() const override;
    BoxIcon GetIcon() const { return request.icon; }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ui::Item MessageText() const;
    ui::Item CheckBox() const;
    ui::Item ButtonRow();

    MessageRequest request;
};

using CPCheckMessageBox = CPMessageBox;
