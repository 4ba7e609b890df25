// What the previews share: the print selection dialog, and the mixin that gives a preview dialog its page view, page field, zoom
// list and buttons and carries out printing, PDF and mail.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/print/job/MetaHandleStorage.h"

#include <memory>

class CPCombo;
class CPEdit;
class CPEditCtrl;
class CPRadio;
class CPrintHandler;
class CPreviewCtrlMeta;
class CRButtonMenu;

namespace preview {
// The controls of the preview dialogs and of the selection dialog.
enum Control {
    All = 7000,
    CurrentPage = 7001,
    Pages = 7002,
    FirstPage = 7003,
    LastPage = 7004,
    Copies = 7005,
    Parity = 7006,
    View = 7008,
    PageLabel = 7009,
    PageCount = 7010,
    Page = 7011,
    Zoom = 7012,
    Selection = 7013,
    Print = 1004,
    PrintSelected = 1000,
    Pdf = 9602,
    Mail = 1634,
    PrintCommand = 35280,
};
constexpr int maxCopies = 20;
constexpr int askAbovePages = 100;
} // namespace preview

class CPreviewSelBaseDlg : public CPDialog2 {
    Q_OBJECT
public:
    explicit CPreviewSelBaseDlg(QWidget* parent = nullptr);

    // From 1; none when not given.
    void SetCurrentPage(std::optional<int> page) { currentPage = page; }
    void SetCopies(int copies);
    CPageSelection GetSelection() const;

    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    bool OnCtrlStep(int id, int step) override;
    bool OnCommand(int id) override;
    void EndWithOK() override { EndDialog(IdOk); }

protected:
    void Build() override;
    void InitControls();
    void OnInitDialog() override { InitControls(); }

    std::optional<int> currentPage;
    QString copiesText = QStringLiteral("1");
    CPRadio* range = nullptr;
    CPEditCtrl *first = nullptr, *last = nullptr, *copies = nullptr;
    CPCombo* parity = nullptr;
};

class CPrintSelectionDlg : public CPreviewSelBaseDlg {
    Q_OBJECT
public:
    using CPreviewSelBaseDlg::CPreviewSelBaseDlg;
};

enum class PageEdit { First, Last };
// Steps the first or last page of a range within 1 to 9999, and pulls the other along so that the range stays whole.
void StepPageRange(PageEdit stepped, CPEditCtrl& first, CPEditCtrl& last, int step);

class CPreviewDlgBase {
public:
    // The job has its pages; its items may still be there to be laid out again for the pages `first` to `last`.
    CPreviewDlgBase(std::unique_ptr<CPrintHandler> job, int first, int last, int copies, int creatorFlag = 0);
    virtual ~CPreviewDlgBase();
    Q_DISABLE_COPY_MOVE(CPreviewDlgBase)

    virtual void AddPreviewMenuItems(CPDialog& dialog, CRButtonMenu& menu, int command);
    virtual bool ValidateText(const QString& /*zoomText*/) { return true; }
    virtual QString GetDefaultZoomText() const { return QStringLiteral("100%"); }

    // The dialog's controls, built from PreviewControls().
    void InitPreviewControls(CPDialog& dialog);
    void OnPreviewCommand(int id);
    void OnPreviewChanged(int id);
    // The spin strip of the page field turns the pages. False for another control.
    bool OnPreviewStep(int id, int step);
    // Answers whether the preview shall close.
    bool RunSelection(CPreviewSelBaseDlg& selection);
    bool PrintSelection(CPageSelection selection);
    bool PrintFromPreview(const CPageSelection& selection = {}) { return PrintSelection(selection); }
    bool SaveAsPdf(bool mail, const CPageSelection& selection = {});
    enum class LongPrint { Print, Ask };
    // The buttons of the preview: answers whether the preview shall close, and none for another command.
    std::optional<bool> RunPreviewCommand(CPDialog& dialog, int id, const CPageSelection& printed, LongPrint longPrint);

    CPrintHandler& GetJob() const { return *job; }
    CPreviewCtrlMeta* GetView() const { return view; }
    int GetCopies() const { return copies; }
    // The number in the page field, from 1.
    int GetPageNumber() const;

    // The controls of templates 702 and 703.
    static ui::Item PreviewControls(QStringView pageLabel);

protected:
    // Asks before printing more than a hundred pages; true when the user stops it.
    static bool AsksAndStops(int pages);

    std::unique_ptr<CPrintHandler> job;
    CPreviewCtrlMeta* view = nullptr;
    CPEdit* pageField = nullptr;
    CPCombo* zoomList = nullptr;
    int firstPage, lastPage, copies, creatorFlag;
    int printScale = 100;
    bool pageEdited = false;
};
