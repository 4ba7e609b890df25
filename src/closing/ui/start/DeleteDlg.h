// The dialog in which the user picks a closing of a company, or a company of the data folder, and removes it. It stays open after a
// removal, with the list filled again, until the user closes it.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "closing/store/lifecycle/ClosingFolders.h"

#include <functional>

class Books;
class CPList;

class CDeleteDlg : public CBaseDialog {
public:
    static constexpr int templateId = 194;

    explicit CDeleteDlg(Books& books, QWidget* parent = nullptr);

    /// The folder whose subfolders are listed: a company's for closings, the data folder for companies.
    QString folder;
    /// For the caption line in closing mode; when empty, the one of the folder's company file.
    QString companyName;
    FolderKind kind = FolderKind::Closing;
    /// Asks, removes and tells, given the chosen folder with a closing separator. The main window closes the open closing first.
    std::function<bool(const QString&, FolderKind)> deleteFolder = AskAndDeleteFolder;

    /// Removes the folder of the selected row; nothing without write access, an unlock, or a selection.
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillList();
    void UpdateDeleteButton();

    Books& books;
    CPList* list = nullptr;
};
