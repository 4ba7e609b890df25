// The two previews of a print job: the modal one, and the window that stays open beside the closing's pages.
#pragma once

#include "Util/PUtil/preview/BaseMDI.h"
#include "Util/PUtil/preview/PreviewDlgBase.h"

class CPrintDocument;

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

// Lays out every page of the job, however many, and shows them in the modal preview.
void PreviewEveryPage(std::unique_ptr<CPrintHandler> job, QWidget* parent = nullptr);
