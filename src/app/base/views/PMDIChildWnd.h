// The child windows of the main window. Open one with Frame().AddChildWindow.
#pragma once

#include <QMdiSubWindow>

#include <memory>

class CAppView;

/// Holds one view, which may refuse to close. Its title is the view's window title.
class CPMDIChildWnd : public QMdiSubWindow {
public:
    explicit CPMDIChildWnd(std::unique_ptr<CAppView> view);

    CAppView& GetView() const { return *view; }
    /// May ask the user.
    bool CanClose();
    void CloseUnasked();
    bool IsClosing() const { return closing; }
    /// Help for the view; without any, the contents.
    virtual void OnCommandHelp();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiSubWindow* WindowBefore() const;

    CAppView* view;
    bool closing = false;
};

/// A window with a help topic and a list of short cuts of its own.
class CMDI : public CPMDIChildWnd {
public:
    static constexpr int NoHelpId = -1;

    explicit CMDI(std::unique_ptr<CAppView> view, int helpId = NoHelpId);
    void OnCommandHelp() override;

    int helpId;
};

/// Closes the child window that the widget lies in. False when there is none, or it refuses.
bool CloseOwningMDIChild(QWidget& widget);
