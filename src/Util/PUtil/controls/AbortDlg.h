// The window behind a Progress ("Util/Platform/Progress.h"): a waiting text, a bar and a Cancel button. It blocks all other windows.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/Platform/Progress.h"

#include <QElapsedTimer>

class QProgressBar;

class CAbortDlg : public CPDialog2, public ProgressWindow {
    Q_OBJECT
public:
    explicit CAbortDlg(ProgressRequest request = {}, QWidget* owner = nullptr);

    void Open();
    void SetText(const QString& text) override;
    void SetFraction(qint64 done, qint64 total) override;
    void HideCancelButton() override;
    bool Pump() override;

protected:
    void Build() override;
    void OnCancel() override;

private:
    ProgressRequest request;
    QProgressBar* bar = nullptr;
    QElapsedTimer sincePump;
    bool aborted = false;
};
