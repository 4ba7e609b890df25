// "Om Kelvo Vallkor": the program's banner, its version and the date of the release, and the ways to the terms of use and to the facts
// about this computer.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CAboutDlg : public CBaseDialog {
public:
    enum Control { Banner = 1902, Version = 2590, TermsOfUse = 2738, SystemInfo = 8126, Close = 1, Logo = 1910 };

    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    static void ShowSystemInfo();
};

/// The version line: the version text but its last 10 characters in bold, then those, which are the date, in brackets.
QString AboutVersionText(const QString& fileVersion);
