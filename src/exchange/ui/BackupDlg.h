#pragma once

// Asks which companies of the data folder a backup takes. The result is their folder names, tab-separated, and empty when every
// company is marked.

#include "Util/PUtil/controls/PDialog2.h"

class QListWidget;

class CBackupDlg : public CPDialog2 {
public:
    static constexpr int templateId = 205;

    explicit CBackupDlg(QWidget* parent = nullptr);

    QString dataFolder;
    // The company that was opened last is marked at the start.
    QString recentCompany;
    bool backupMode = true;
    QString result;

    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    // One row a company of the data folder, by its name, and with its folder where another company has that name.
    void FillCompanyListBox();
    void SelectRecentCompany();
    void UpdateOk();

    QListWidget* list = nullptr;
    QStringList folderNames;
};

class FrameServices;
// The backup and restore commands; sending and receiving wait for the exchange server.
void RegisterBackup(FrameServices& frame);
