// A page view: shows one page at a time under a header, and decides whether the user may leave it.
// Pages come from the page table and bring their own header buttons and commands, so most views need no subclass.
#pragma once

#include "Util/PUtil/values/ErrorWarningHandler.h"
#include "app/base/PageIds.h"
#include "app/base/views/AppView.h"
#include "app/base/views/HeaderButton.h"

#include <memory>

class CBaseDialog2;
class CPageNavButtons;
class HeaderBand;
class QScrollArea;

/// Quiet reports nothing to the user.
enum class SaveMode { Report, Quiet };

class CDialogView : public CAppView, public CErrorWarningHandler {
public:
    explicit CDialogView(int viewId);
    ~CDialogView() override;

    /// The id of the view, from PageView.
    int GetPageId() const { return viewId; }
    virtual int GetNavigationId() const { return 0; }
    CBaseDialog2* GetPage() const { return page.get(); }
    const CNavigatePath& GetPath() const { return path; }

    /// Shows the page of the path's last id, or says that it is not available. False when the present page may not be left.
    virtual bool OpenPath(const CNavigatePath& wanted);
    bool ShowPage(const CNavigatePath& wanted) { return OpenPath(wanted); }
    /// Saves and checks the page and, if it may be left, destroys it.
    virtual bool CanLeavePage();
    virtual bool CanLeaveRecord() { return true; }
    virtual bool SaveIfModified(SaveMode mode = SaveMode::Report);

    /// Stands before the page's title in the header.
    void SetPageTitle(const QString& text);
    virtual bool IsTitlePageOnly() const { return false; }
    /// Stands before the page's title in the window's title.
    virtual QString GetDocumentTitle() const;
    /// Asks for the titles and the header buttons anew.
    void UpdateHeader();
    void UpdateCommandStates();
    /// The Alt key of a header button, from where the focus is outside the page.
    bool ClickHeaderMnemonic(const QKeyEvent& event);
    void RefreshQuickHelp();

    virtual void OnRefresh();
    virtual void OnPageEditStarting() {}
    virtual void OnPageModified() { clean = false; }
    /// Whether a record is new or being edited.
    virtual bool IsEditingRecord() const { return false; }

    const CommandTable* FindCommandTable(int id) const override;
    int GetHelpId() const override;
    int GetPageHelpId() const override;
    void OnCreateView() override;
    void OnActivateView(bool active) override;
    /// A window that is no page view, as an appendix's, has become the active one: the page view that was active before has been
    /// left, and coming back to it is coming to it from another view.
    static void OnOtherViewActivated();
    bool CanClose() override;
    void OnClosed() override;
    CheckedDialog* GetDialog() override;
    CheckedDialog* GetPageDialog(int index) override;

    // The search field, which is the page's.
    bool OnCtrlQueryChange(int id, ChangeKind) override { return id == SearchFieldId; }
    void OnCtrlCommitted(int id) override;
    void FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString GetComboHeaderText(int id) const override;

protected:
    /// Shows a page in a view that has none.
    bool CreatePage(std::unique_ptr<CBaseDialog2> newPage, const CNavigatePath& newPath);
    /// The page's, unless overridden.
    virtual HeaderButtons GetHeaderButtons() const;
    virtual bool HasBottomBand() const;
    /// The user has come to this view from another page view, or has left it for one.
    virtual void OnActiveViewChanged(bool active);
    HeaderBand& Header() const { return *header; }
    CPageNavButtons& NavButtons() const { return *navButtons; }

    void OnWarningsAccepted() override { clean = true; }
    void FocusCheck(const CDlgCheck& check) override;
    CheckedDialog* GetCheckPageDialog(CheckedDialog* dialog, const CDlgCheck& check) override;
    void MarkControl(const CNavigatePath& checkPath, int index, int controlId, const QString& message) override;
    void UnmarkControl(const CNavigatePath& checkPath, int index, int controlId) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AddViewCommands();
    void ApplyColors();
    void ReleasePage();
    void FixTabOrder();
    void Activate();
    void Deactivate();
    void Recheck();

    int viewId;
    QString viewTitle;
    std::unique_ptr<CBaseDialog2> page;
    CNavigatePath path;
    HeaderBand* header;
    QScrollArea* pageArea;
    QWidget* bottomBand;
    CPageNavButtons* navButtons;
    bool clean = true; ///< The page needs no check before it is left.
    bool searching = false;
};
