// The two previews of a print job: the modal one, and the window that stays open beside the closing's pages. Also the frame that
// hosts one dialog as a window of its own, and the print selection dialog that both previews open.
#pragma once

#include "Util/PUtil/preview/PreviewDlgBase.h"

class CPrintDocument;

class CPrintSelectionDlg : public CPreviewSelBaseDlg {
    Q_OBJECT
public:
    using CPreviewSelBaseDlg::CPreviewSelBaseDlg;
};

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

// The preview in a window of its own.
class CPreviewDlg : public CMDIDialog, public CPreviewDlgBase {
    Q_OBJECT
public:
    CPreviewDlg(std::unique_ptr<CPrintDocument> job, CBaseMDI& owner);

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCancel() override { CloseFrame(); }
    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    bool OnCtrlStep(int id, int step) override { return OnPreviewStep(id, step) || CMDIDialog::OnCtrlStep(id, step); }
    bool OnCommand(int id) override;
    void AddContextMenuItems(CRButtonMenu& menu, MenuCell) override { AddPreviewMenuItems(*this, menu, preview::Print); }
    void wheelEvent(QWheelEvent* event) override;
};

class CPreviewMDI : public CBaseMDI {
    Q_OBJECT
public:
    enum Command { First = 40806, Previous = 40807, Next = 40808, Last = 40809 };

    CPreviewMDI(std::unique_ptr<CPrintDocument> job, bool maximised);
    ~CPreviewMDI() override;

    CPreviewDlg* GetPreview() const { return previewDialog; }
    // What the main frame's record navigation may do now.
    bool IsCommandEnabled(Command command) const;
    void RunCommand(Command command);
    static int GetOpenCount();

private:
    CPreviewDlg* previewDialog = nullptr;
};

// The preview that blocks the program until it is closed.
class CModalPreviewDlg : public CPDialog2, public CPreviewDlgBase {
    Q_OBJECT
public:
    CModalPreviewDlg(std::unique_ptr<CPrintHandler> job, int first, int last, int copies, int creatorFlag = 0, QWidget* parent = nullptr);

    // The width that the preview opens with on a screen of that width.
    static int OpeningWidth(int screenWidth);

    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    bool OnCtrlStep(int id, int step) override { return OnPreviewStep(id, step) || CPDialog2::OnCtrlStep(id, step); }
    bool OnCommand(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void AddContextMenuItems(CRButtonMenu& menu, MenuCell) override { AddPreviewMenuItems(*this, menu, preview::Print); }
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
};
