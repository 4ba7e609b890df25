// A message with four answers, for a question that may come again for each of many rows.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

/// "Avvikande fältkod": a message with the answers Ja, Ja alla, Nej and Nej ingen; DoModal answers the pressed button's id.
class CMessageDlg : public CBaseDialog {
public:
    static constexpr int templateId = 71;
    enum Answer { Yes = 1451, YesToAll = 1452, No = 1453, NoToAll = 1454 };
    static constexpr int messageId = 1487;

    explicit CMessageDlg(QString message = {}, QWidget* parent = nullptr) : CBaseDialog(parent), message(std::move(message)) {}
    /// Shows the message over the main window and answers the pressed button's id, 2 for "Avbryt".
    static int Ask(const QString& message);

    QString message;

protected:
    void Build() override;
    void OnInitDialog() override;
};
