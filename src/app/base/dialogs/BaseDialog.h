// The base of the program's own dialogs: adds a table of commands, and tab pages that are dialogs themselves.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/lists/ComboOwner.h"
#include "app/base/CommandTable.h"
#include "app/base/dialogs/PageTabControl.h"

#include <QPointer>

class CBaseDialog : public CPDialog2, public ComboOwner {
public:
    static constexpr int PageAreaId = 1935;

    /// Without a parent, a modal dialog stands over the active window.
    explicit CBaseDialog(QWidget* parent = nullptr);
    ~CBaseDialog() override;

    /// Run by the dialog's buttons and menu items of the same id, which are enabled accordingly, and by the keys of the record commands
    /// (Ctrl+N for Cmd::New or Cmd::DialogNew, and so on). On a page in a view also by the menus, the tool bar and the header buttons.
    CommandTable commands;
    /// Done by itself whenever the program is idle.
    void UpdateCommandStates();

    // As a host. The pages are not owned: make them members, and add them in the constructor.
    void AddPage(CBaseDialog& page);
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    CBaseDialog& GetPage(int index) const;
    /// -1 without pages.
    int GetCurrentPage() const;
    bool SelectPage(int index, PageFocus focus = PageFocus::Give);
    bool ShowPage(int index, PageFocus focus = PageFocus::Give) { return SelectPage(index, focus); }
    bool ShowPageTabs(bool show);

    // As a page.
    CBaseDialog* GetHost() const { return host; }
    /// With a part number, that element of a list separated by ';'. Without a title the tab shows the one given to SetTemplate.
    void SetPageTitle(const CPageTabItem& item, int part = -1);

    /// Gives the focus to the control that last had it, else to the one the user works in first.
    void RestoreFocus();
    /// Makes the field that is being edited store its value, and answers whether all controls are valid.
    virtual bool ReadControls();

    /// A tab page ignores it, and a page in a modal container ends the container.
    void EndDialog(int result) override;
    bool OnCommand(int id) override;
    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    /// The tabs and their pages, for the host's layout.
    ui::Item PageArea();
    virtual void OnPageSelected(int /*index*/) {}
    /// The control that a page shown anew starts in, where that is not its first tab stop (a grid below a row of choices).
    virtual QWidget* GetFirstFocus() const { return nullptr; }

    void BeginInit() override;
    void OnOK() override;
    void OnCancel() override;
    bool ShowQuickHelp() const override;
    void AddContextMenuItems(CRButtonMenu& menu, MenuCell cell) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    /// The table that runs the command of a record key: the dialog's own, where it has the command.
    virtual const CommandTable* FindKeyCommandTable(int id) const;

private:
    friend class CModalContainerDlg;

    CPageTabControl& Tabs();
    void AttachPages();
    void DetachPages();
    void StandOverActiveWindow();
    int CommandOfKey(const QKeyEvent& event) const;

    QList<CBaseDialog*> pages;
    CPageTabControl* tabs = nullptr;
    CBaseDialog* host = nullptr;
    CPageTabItem tab;
    // The control that had the focus when the page went out of sight: the toolkit then hands the focus on to the next control, which
    // is not where the user was.
    QPointer<QWidget> focusWhenHidden;
};

/// Calls `update` whenever the program is idle, as long as the widget is shown and no dialog blocks it.
void UpdateWhenIdle(QWidget& widget, std::function<void()> update);
