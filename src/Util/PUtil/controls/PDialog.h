// The base of every dialog and page: hosts controls, handles Enter and Esc, and remembers its place on the screen.
#pragma once

#include "Util/PUtil/controls/PCtrl.h"
#include "Util/PUtil/values/ErrorWarningHandler.h"

#include <QDialog>
#include <QPointer>

class CPPageWindow;
class QScrollArea;
namespace ui {
class Item;
}

// Control ids with a fixed meaning. The first two are also what DoModal answers.
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdHelp = 57670;
/// The usual OK button. Unlike with IdOk, Enter in a field of its dialog moves on to the next field.
constexpr int IdEndWithOk = 1000;

enum class DialogKind { Hosted = 1, Embedded = 2, OwnsPages = 4, TabPage = 8 };
using DialogKinds = QFlags<DialogKind>;
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogKinds)

enum class DialogState { Modified = 2 };
using DialogStates = QFlags<DialogState>;

class CPDialog : public QDialog, public CtrlHost, public CheckedDialog {
    Q_OBJECT
public:
    explicit CPDialog(QWidget* parent = nullptr);
    ~CPDialog() override;

    /// Builds the controls (once) and runs OnInitDialog (once for each opening). Showing the dialog does it by itself.
    void Create();
    int DoModal();
    /// Before DoModal: the page runs inside that window instead of in a window of its own.
    void SetPageWindow(CPPageWindow* window);
    virtual void EndDialog(int result);
    /// Dialogs that check their input override this, and call it when all is well.
    virtual void EndWithOK();

    int GetTemplateId() const { return templateId; }
    virtual int GetHelpId() const;
    /// The help of the dialog as a whole, where GetHelpId names a part of it.
    int GetPageHelpId() const { return HelpIdOfTemplate(templateId); }
    static int HelpIdOfTemplate(int templateId);
    DialogKinds GetKindFlags() const { return kinds; }
    /// Before Create. A hosted or embedded dialog is a child of its parent, which does the scrolling.
    void AddKindFlags(DialogKinds added);

    virtual void SetModified();
    bool IsModified() const { return GetStateFlags().testFlag(DialogState::Modified); }
    virtual void SetStateFlags(DialogStates flags);
    virtual DialogStates GetStateFlags() const { return states; }
    bool IsEditPending() const { return editPending; }

    // Items. An id that the dialog lacks is passed over.
    QWidget* GetDlgItem(int id) const;
    template <class Class>
    Class* GetItem(int id) const
    {
        return dynamic_cast<Class*>(GetDlgItem(id));
    }
    QString GetItemText(int id) const;
    /// For widgets other than text fields this is their property "text", "title" or "currentText".
    void SetItemText(int id, QStringView text);
    QRect GetItemRect(int id) const;
    /// An item's label and companion button follow it.
    void EnableItem(int id, bool enable);
    /// Also enables or disables.
    void ShowItem(int id, bool show);
    void DisableDlgItems(const QList<int>& ids);
    void ShowDlgItems(const QList<int>& ids, bool show);
    virtual bool IsCtrlValid(int id) const;
    virtual bool AreAllCtrlsValid() const;
    BoundControl* FindCheckedControl(int id) override { return GetItem<CPCtrl>(id); }

    // Focus.
    void GotoCell(int gridId, int row, int column) override;
    void GotoCtrl(int id) override { SetFocusToItem(id, FocusRule::OnlyIfVisible); }
    void SetFocusToItem(int id, FocusRule rule);
    /// Where a finding leads the user: the folded groups that hold the control open, the control takes the focus, and its group,
    /// heading and all, scrolls into view where it fits, else the control with its label and a margin above them.
    void LeadToCtrl(int id);
    void FocusFirstTabStop();
    virtual void NextCtrl();
    int GetLastFocusedCtrlId() const { return lastFocusedCtrlId; }
    void EnsureVisible(QWidget& widget);
    void ScrollGroupIntoView(QWidget& widget);

    /// An invalid colour is the default one. Answers the previous background.
    QColor SetColors(QColor back, QColor text);
    QColor GetBackColor() const;

    // Size and place.
    void SaveWindowPos() const;
    void RestoreWindowPos();
    /// A negative value keeps the present one.
    void SetDialogSize(int width, int height);
    void CenterOverMainWindow(int divisor = 3);
    virtual QRect GetWorkArea() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChangeDenied(int id) override;
    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    void OnCtrlSetFocus(int id) override;
    bool OnCtrlStep(int id, int step) override;
    bool OnBuildContextMenu(CRButtonMenu& menu, MenuCell cell) override;
    bool OnCommand(int id) override;
    /// A list of the dialog has applied a stored header state.
    virtual void OnListStateApplied(int /*id*/) {}
    /// An HTML view is about to follow a link. False cancels that.
    virtual bool OnBeforeNavigate(const QString& url);

    void setVisible(bool visible) override;
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    /// Calls SetTemplate and SetLayout.
    virtual void Build() {}
    /// Fills the controls. What it changes does not count as a modification.
    virtual void OnInitDialog() {}
    /// For the framework's bases: runs before and after OnInitDialog.
    virtual void BeginInit() {}
    virtual void FinishInit() {}
    /// The dialog has closed. Its controls can still be read.
    virtual void OnDestroy() {}

    virtual void OnOK();
    /// EndWithOK, unless a number that the user has entered does not read as one.
    void FinishWithOK();
    virtual void OnCancel();
    virtual void OnEnterKey();
    virtual void OnCommandHelp();
    virtual void AddContextMenuItems(CRButtonMenu&, MenuCell) {}
    virtual bool OnHtmlLink(const QString& /*name*/) { return false; }

    void SetTemplate(int id, QStringView title = {});
    void SetLayout(const ui::Item& content);
    /// The dialog reopens with the size and place that it was closed with.
    void RememberPosition() { rememberPosition = true; }
    bool IsChildDialog() const;
    void PlaceWithinWorkArea(QRect place);
    QWidget* Content() const { return content; }

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    bool stateLock = false; ///< While set, the state flags stay as they are.

private:
    void HandleEnter();
    void MoveFocusOutOf(const QWidget& item);
    QSize WithinWorkArea(QSize size) const;
    int TitleWidth() const;
    void SuspendWaitCursor();
    void ResumeWaitCursor();

    // The hints are asked for several times as the dialog opens; the title is measured again only when it or the font changes.
    struct MeasuredTitle {
        QString text;
        QFont font;
        int width = 0;
    };
    mutable MeasuredTitle measuredTitle;
    QWidget* content = nullptr;
    QScrollArea* scroller = nullptr;
    QLayout* foot = nullptr; ///< The buttons at the bottom, which stay in sight while the content scrolls.
    QList<QCursor> suspendedCursors;
    QPointer<CPPageWindow> pageWindow;
    DialogKinds kinds;
    DialogStates states;
    int templateId = 0;
    int lastFocusedCtrlId = NoCtrlId;
    bool built = false;
    bool opened = false;
    bool editPending = false;
    bool rememberPosition = false;
};
