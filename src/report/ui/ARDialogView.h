// The view of the "Årsredovisning" group: its front page, the editor and the actions of the report. It owns the group's header
// buttons, opens the two associations' pages from the tree, sends the user to the front page while the report may not be opened,
// and keeps the language of the preview.
#pragma once

#include "app/base/views/DialogView.h"
#include "closing/model/ClosingKinds.h"

class CArDlg;

class CARDialogView : public CDialogView {
public:
    enum Links { FarLink = 13004, SrfLink = 13005 };

    CARDialogView();

    bool OpenPath(const CNavigatePath& wanted) override;
    QString GetDocumentTitle() const override { return QStringLiteral("Årsredovisning"); }

    /// The page last opened: 13001 to 13003, or -1.
    int GetCurrentPageId() const { return currentPageId; }
    Language GetLanguage() const { return language; }
    /// Only while the report is kept in English too; the editor shows its preview anew.
    void SetLanguage(Language wanted);
    /// The report is also kept in English, and is not a digital K3 report.
    static bool IsEnglishEnabled();

protected:
    HeaderButtons GetHeaderButtons() const override;

private:
    CArDlg* GetEditor() const;
    bool IsEditorShown() const { return GetEditor() != nullptr; }

    int currentPageId = -1;
    Language language = Language::Swedish;
};

/// The addresses of the two associations' report templates, which the front page and the tree of the group both open.
QString FarTemplatesUrl();
QString SrfTemplatesUrl();

enum class Association { Far, Srf };
/// Opens the association's page of report templates, or tells the user why it cannot: no address is set (the built-in one lies under
/// ".invalid"), the one set is no web address, or the desktop could not open it.
bool OpenTemplatesSite(Association association);
