// Collects the errors and warnings of one page, marks their controls, reports them in one box and takes the user to the first.
#pragma once

#include "Util/PUtil/values/DlgCheck.h"

class BoundControl;

// A dialog or tab page as the handler sees it; the widgets implement it.
class CheckedDialog {
public:
    virtual ~CheckedDialog() = default;

    // Null when there is no such control.
    virtual BoundControl* FindCheckedControl(int controlId) = 0;
    // Both do nothing when there is no such control or grid.
    virtual void GotoCtrl(int controlId) = 0;
    virtual void GotoCell(int /*gridId*/, int /*row*/, int /*column*/) {}
};

enum class CheckMarks { Keep, Clear };
// Whether the user may go on in spite of errors.
enum class CheckErrors { MayPass, Block };
// InformOnly offers no choice between going on and cancelling.
enum class CheckReport { Ask, InformOnly };

class CErrorWarningHandler {
public:
    struct Report {
        QString text; // empty: stop without a word; "#": nothing to say
        bool hasError = false;
        bool onlyInformation = true;
    };

    virtual ~CErrorWarningHandler() = default;

    // The dialog must outlive its use here; null lets go of it.
    void SetDialog(CheckedDialog* newDialog) { checkedDialog = newDialog; }
    void AttachDialog(CheckedDialog* newDialog) { SetDialog(newDialog); }
    virtual CheckedDialog* GetDialog() { return checkedDialog; }
    virtual CheckedDialog* GetPageDialog(int /*page*/) { return nullptr; }

    const std::vector<CDlgCheck>& GetChecks() const { return registeredChecks; }
    void ClearChecks(CheckMarks marks);
    void ClearChecksAndMarks() { ClearChecks(CheckMarks::Clear); }
    void ClearChecksOnly() { ClearChecks(CheckMarks::Keep); }

    // These register without marking, and answer false for a duplicate. AddPageCheck ignores path, connector and attached object.
    bool AddCheck(CDlgCheck check);
    bool AddPageCheck(CDlgCheck check);

    // These register, and mark the control that the target names (by connector, or by page and id; cells are not marked).
    void AddError(CDlgCheck target);
    void AddWarning(CDlgCheck target);
    void AddErrorForControl(int controlId, QStringView message);
    void AddWarningForControl(int controlId, QStringView message);
    void AddErrorForCell(int gridId, int row, int column, QStringView message);
    void AddWarningForCell(int gridId, int row, int column, QStringView message);
    void AddEmptyTransactionError();
    // A finding about a whole page; never taken for a duplicate.
    void AddPathCheck(DlgCheckKind kind, const CNavigatePath& path, QStringView message, std::any attachedObject = {});
    void AddInfo(QStringView message);

    bool HasErrorAtCell(int controlId, int row, int column) const;
    bool HasWarningAtCell(int controlId, int row, int column) const;
    // Whether warnings mark their controls and cells too.
    virtual bool QueryFlag() const { return false; }

    Report BuildReportText() const;
    // Shows the findings, and answers whether the user may go on.
    virtual bool ReportChecks(CheckErrors errors, CheckReport report = CheckReport::Ask);

protected:
    // A view overrides these to reach other pages and tab pages.
    virtual void FocusCheck(const CDlgCheck& check);
    virtual void FocusCheckControl(CheckedDialog* dialog, const CDlgCheck& check);
    virtual CheckedDialog* GetCheckPageDialog(CheckedDialog* dialog, const CDlgCheck& check);
    virtual void MarkControl(const CNavigatePath& /*path*/, int /*page*/, int /*controlId*/, const QString& /*message*/) {}
    virtual void UnmarkControl(const CNavigatePath& path, int page, int controlId);
    virtual void OnWarningsAccepted() {}

    // Shows the message, without its markup, on an edit or a combo. Both accept null.
    static void MarkEdit(BoundControl* control, const QString& message);
    static void UnmarkEdit(BoundControl* control);

private:
    BoundControl* FindControl(int page, int controlId);
    BoundControl* FindControl(const CDlgCheck& check);
    bool HasCheckAtCell(DlgCheckKind kind, int controlId, int row, int column) const;
    void AddAndMark(CDlgCheck check);

    std::vector<CDlgCheck> registeredChecks;
    CheckedDialog* checkedDialog = nullptr;
};
