// The base of every data page. The same page can be shown in a page view, as a tab of another dialog, in a modal container or alone.
// Its title is the one given to SetTemplate.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "app/base/views/HeaderButton.h"

class CDialogView;

enum class SaveResult { Saved = 0, Failed = 1, Stay = 2 };

/// Of a view that edits one record at a time.
enum class RecordFlag { Shown = 1, New = 2, EditStarted = 4, NewWithData = 8, Changed = 16 };
using RecordState = QFlags<RecordFlag>;
Q_DECLARE_OPERATORS_FOR_FLAGS(RecordState)

class CBaseDialog2 : public CBaseDialog, public CErrorWarningHandler {
public:
    explicit CBaseDialog2(QWidget* parent = nullptr);
    ~CBaseDialog2() override;

    QString GetPageTitle() const { return windowTitle(); }
    /// Null outside a view. A tab page answers with its host's.
    CDialogView* GetHostView() const;
    /// Where SaveChanges records what is wrong: the view's list, which is reported when the page is left, or else the page's own.
    CErrorWarningHandler& Checks();

    /// Stores the edits before the page is left. After Stay nothing is reported.
    virtual SaveResult SaveChanges() { return SaveResult::Saved; }
    /// Reads the model anew.
    virtual void RefreshData() {}
    /// Accounts, balances or other shared data have changed.
    virtual void OnRefresh() { RefreshData(); }
    /// The user has come back to the page's view from another window.
    virtual void OnPageActivated() {}
    /// The view has shown the page, or was asked for it again. The path's parameters are the page's to interpret.
    virtual void OnPathShown(const CNavigatePath&) {}
    virtual void OnRecordStateChanged(RecordState /*before*/, RecordState /*now*/) {}

    // What the page wants in its view's header.
    virtual HeaderButtons GetHeaderButtons() const { return {}; }
    virtual void FillSearchList(CPComboDialogList&, const QString& /*filter*/, ComboFill) {}
    /// Captions separated by tabs.
    virtual QString GetSearchColumns() const { return {}; }
    /// The number that the chosen text begins with (0 without one), and the chosen row's key.
    virtual void OnSearchChosen(int /*number*/, const QString& /*key*/) {}
    /// The list closed without a choice, on the entry that the user browsed to last.
    virtual void OnSearchCancelled(int number, const QString& key) { OnSearchChosen(number, key); }

    /// Ends the page, or its container. In a view it does nothing.
    void CloseWithResult(int result) { EndDialog(result); }
    /// What the Cancel button does: in a view, closes the window unless a record is being edited.
    virtual void CloseHostPage();

    bool OnCommand(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChanged(int id) override;
    CheckedDialog* GetPageDialog(int page) override;

protected:
    void OnCancel() override;
    CheckedDialog* GetCheckPageDialog(CheckedDialog* dialog, const CDlgCheck& check) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// On a page in a view that browses records also the view's, whose header buttons Ny, Lista and the record moves are.
    const CommandTable* FindKeyCommandTable(int id) const override;

private:
    friend class CDialogView;

    CDialogView* hostView = nullptr;
};
