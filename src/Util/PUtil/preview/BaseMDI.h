// A window that hosts exactly one dialog, which fills it, and the dialog that lives in such a window.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"

class CMDIDialog;

// A window that hosts exactly one dialog, which fills it.
class CBaseMDI : public QWidget {
    Q_OBJECT
public:
    explicit CBaseMDI(QWidget* parent = nullptr);
    ~CBaseMDI() override;

    CMDIDialog* GetDialog() const { return dialog; }
    // Destroys the dialog and then the window.
    virtual int CloseChild(int = 0, int = 0);

protected:
    // Takes the dialog over.
    void Host(CMDIDialog* hosted);
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    CMDIDialog* dialog = nullptr;
    bool focusPending = true;
};

// A dialog that lives in a CBaseMDI.
class CMDIDialog : public CPDialog2 {
    Q_OBJECT
public:
    enum Answer { Yes = 6, No = 7, Cancel = 2 };

    CMDIDialog(int templateId, CBaseMDI& owner);

    virtual void CreateInFrame();
    // The answer of a question whether to save, as a message box answers; No when there is nothing to save.
    virtual int AskToSave() { return No; }
    virtual int QueryClose() { return AskToSave(); }
    virtual void CloseFrame();
    virtual void RestoreFocus();

protected:
    void OnInitDialog() override { FocusFirstTabStop(); }
    void OnCancel() override {}
    bool OnCommand(int id) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    CBaseMDI& owner;
};
