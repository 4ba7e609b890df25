/*
 * Keeps a list of findings in the order they were registered. AddCheck and AddPageCheck filter out
 * duplicates, and AddError and AddWarning build on AddCheck to mark the control as well.
 * ReportChecks turns the list into one text, shows it if there is something to say, and moves the
 * focus when the user may not or will not go on. Reporting does not empty the list; findings stay
 * until ClearChecks runs.
 */
#include "Util/PUtil/values/ErrorWarningHandler.h"

#include "Util/PUtil/values/Markup.h"
#include "Util/PUtil/values/PCtrlConnector.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

constexpr QStringView silentStopMessage = u"Välj avbryt!";
constexpr QStringView nothingToReport = u"#";
constexpr int transactionGridId = 1164;

// Removing a mark can move the focus or repaint, and so set off another clearing in any handler.
bool clearing = false;

// A check names its control by connector or by id, never both; cells need the id.
void KeepOneTarget(CDlgCheck& check)
{
    if (!check.cells.empty())
        check.connector = nullptr;
    else if (check.connector)
        check.controlId = CDlgCheck::noControl;
}

// Whether the registered check already says what the new one does, their connectors aside.
bool Covers(const CDlgCheck& registered, const CDlgCheck& check)
{
    if (registered.kind != check.kind || registered.controlId != check.controlId ||
        CompareTextNoCase(registered.message, check.message) != 0)
        return false;
    // A registered check without cells covers a new one with at most one cell; a new one with two
    // or more cells is registered in its own right.
    if (registered.cells.empty())
        return check.cells.size() <= 1;
    // With cells (1,2) and (1,3) registered, a check for (1,3) is covered, but one for (1,4) or
    // for no cell is not.
    return !check.cells.empty() && registered.ContainsAllCells(check.cells);
}

} // namespace

void CErrorWarningHandler::ClearChecks(CheckMarks marks)
{
    if (clearing)
        return;
    const QScopedValueRollback guard(clearing, true);
    while (!registeredChecks.empty()) {
        // Each check leaves the list before its mark is removed, so code set off by the unmarking
        // can add or read checks without upsetting this loop. One added meanwhile is cleared as
        // well.
        const CDlgCheck check = std::move(registeredChecks.back());
        registeredChecks.pop_back();
        if (marks == CheckMarks::Keep)
            continue;
        UnmarkEdit(FindControl(check));
        if (check.page != CDlgCheck::ownDialog && check.controlId != CDlgCheck::noControl && check.cells.empty())
            UnmarkControl(check.path, check.page, check.controlId);
    }
}

bool CErrorWarningHandler::AddCheck(CDlgCheck check)
{
    // Done before the comparison, since Covers compares ids and would otherwise miss a duplicate
    // whose connector check still carries one.
    KeepOneTarget(check);
    if (std::ranges::any_of(registeredChecks, [&](const CDlgCheck& old) { return old.connector == check.connector && Covers(old, check); }))
        return false;
    registeredChecks.push_back(std::move(check));
    return true;
}

bool CErrorWarningHandler::AddPageCheck(CDlgCheck check)
{
    if (std::ranges::any_of(registeredChecks, [&](const CDlgCheck& old) { return Covers(old, check); }))
        return false;
    registeredChecks.push_back(
        {.kind = check.kind, .message = check.message, .controlId = check.controlId, .cells = check.cells, .page = check.page});
    return true;
}

void CErrorWarningHandler::AddAndMark(CDlgCheck check)
{
    // AddCheck gets a copy, so the target here may still have both connector and id; FindControl
    // then goes by the connector. Checks with cells stop here, and are found through
    // HasErrorAtCell or HasWarningAtCell.
    if (!AddCheck(check) || !check.cells.empty())
        return;
    const bool isError = check.kind == DlgCheckKind::Error;
    if (check.connector || check.path.IsEmpty()) {
        if (isError || QueryFlag())
            MarkEdit(FindControl(check), check.message);
    } else if (isError) {
        // Reached for a target named by a path and not by a connector. The base MarkControl does
        // nothing, so a mark depends on an override, and warnings get none here.
        MarkControl(check.path, check.page, check.controlId, check.message);
    }
}

void CErrorWarningHandler::AddError(CDlgCheck target)
{
    target.kind = DlgCheckKind::Error;
    AddAndMark(std::move(target));
}

void CErrorWarningHandler::AddWarning(CDlgCheck target)
{
    target.kind = DlgCheckKind::Warning;
    AddAndMark(std::move(target));
}

void CErrorWarningHandler::AddErrorForControl(int controlId, QStringView message)
{
    AddError({.message = message.toString(), .controlId = controlId});
}

void CErrorWarningHandler::AddWarningForControl(int controlId, QStringView message)
{
    AddWarning({.message = message.toString(), .controlId = controlId});
}

void CErrorWarningHandler::AddErrorForCell(int gridId, int row, int column, QStringView message)
{
    AddError({.message = message.toString(), .controlId = gridId, .cells = {{row, column}}});
}

void CErrorWarningHandler::AddWarningForCell(int gridId, int row, int column, QStringView message)
{
    AddWarning({.message = message.toString(), .controlId = gridId, .cells = {{row, column}}});
}

void CErrorWarningHandler::AddEmptyTransactionError()
{
    AddErrorForControl(transactionGridId, u"Transaktionen är tom och kan därför inte sparas.");
}

void CErrorWarningHandler::AddPathCheck(DlgCheckKind kind, const CNavigatePath& path, QStringView message, std::any attachedObject)
{
    // Goes past AddCheck, so equal findings are all kept, each with its attached object;
    // BuildReportText still prints an equal message once.
    registeredChecks.push_back(
        {.kind = kind, .message = message.toString(), .path = path, .pathOnly = true, .attachedObject = std::move(attachedObject)});
}

void CErrorWarningHandler::AddInfo(QStringView message)
{
    AddCheck({.kind = DlgCheckKind::Information, .message = message.toString()});
}

bool CErrorWarningHandler::HasCheckAtCell(DlgCheckKind kind, int controlId, int row, int column) const
{
    return std::ranges::any_of(registeredChecks, [&](const CDlgCheck& check) {
        return check.kind == kind && check.controlId == controlId && check.ContainsCell(row, column);
    });
}

bool CErrorWarningHandler::HasErrorAtCell(int controlId, int row, int column) const
{
    return HasCheckAtCell(DlgCheckKind::Error, controlId, row, column);
}

bool CErrorWarningHandler::HasWarningAtCell(int controlId, int row, int column) const
{
    return HasCheckAtCell(DlgCheckKind::Warning, controlId, row, column);
}

CErrorWarningHandler::Report CErrorWarningHandler::BuildReportText() const
{
    Report report;
    CSetHandler seen;
    QStringList messages;
    for (const CDlgCheck& check : registeredChecks) {
        if (check.message.isEmpty() || seen.Contains(check.message))
            continue;
        // Ends with an empty text even when earlier messages have been gathered, so one such check
        // silences the whole report.
        if (CompareTextNoCase(check.message, silentStopMessage) == 0)
            return report;
        report.onlyInformation &= check.kind == DlgCheckKind::Information;
        report.hasError |= check.kind == DlgCheckKind::Error;
        messages << check.message;
        seen.Add(check.message);
    }
    // Two messages come out as "1. A" and "2. B" with a blank line between; a lone message gets no
    // number.
    if (seen.GetCount() > 1) {
        for (qsizetype i = 0; i < messages.size(); ++i)
            messages[i].prepend(QString::number(i + 1) + ". ");
    }
    report.text = messages.isEmpty() ? nothingToReport.toString() : messages.join(u"\n\n");
    return report;
}

bool CErrorWarningHandler::ReportChecks(CheckErrors errors, CheckReport report)
{
    const auto [text, hasError, onlyInformation] = BuildReportText();
    if (text.isEmpty())
        return false;
    // Nothing to show counts as approval, but OnWarningsAccepted is not called. Past this point at
    // least one message exists, so the list has a first check.
    if (text == nothingToReport)
        return true;
    // A copy, as the page may run its checks again while the box is up.
    const CDlgCheck first = registeredChecks.front();
    // An error under Block gives a box with OK alone and the answer false, however it is closed.
    // The same error under MayPass and Ask offers both buttons, and the first, answer 1, lets the
    // user go on.
    const bool blocked = errors == CheckErrors::Block && hasError;
    const bool noChoice = onlyInformation || blocked || report == CheckReport::InformOnly;
    const int answer = noChoice ? PMessageBoxWarning(text, u"OK", 1, 1) : PMessageBoxWarning(text, u"&Fortsätt ändå;Avbryt", 2, 2);
    if (answer != 1 || blocked) {
        FocusCheck(first);
        return false;
    }
    OnWarningsAccepted();
    return true;
}

void CErrorWarningHandler::FocusCheck(const CDlgCheck& check)
{
    if (CheckedDialog* dialog = GetDialog())
        FocusCheckControl(dialog, check);
}

void CErrorWarningHandler::FocusCheckControl(CheckedDialog* dialog, const CDlgCheck& check)
{
    CheckedDialog* target = GetCheckPageDialog(dialog, check);
    // GetCheckPageDialog answers null for a check on the dialog itself, and for a tab page that
    // GetPageDialog does not know; the handler's own dialog then serves.
    if (!target)
        target = GetDialog();
    if (!target)
        return;
    // A connector decides alone, even when it has no control. In a grid the first cell without
    // skip gets the focus: of (0,1) with skip and (2,3) without, it is (2,3). If every cell has
    // skip, the focus stays where it is.
    if (check.connector) {
        if (BoundControl* control = check.connector->GetControl())
            control->FocusForCheck();
    } else if (const auto cell = std::ranges::find(check.cells, false, &CDlgCheckCell::skip); cell != check.cells.end()) {
        target->GotoCell(check.controlId, cell->row, cell->column);
    } else if (check.cells.empty() && check.controlId != CDlgCheck::noControl) {
        target->GotoCtrl(check.controlId);
    }
}

CheckedDialog* CErrorWarningHandler::GetCheckPageDialog(CheckedDialog* /*dialog*/, const CDlgCheck& check)
{
    return check.page == CDlgCheck::ownDialog ? nullptr : GetPageDialog(check.page);
}

void CErrorWarningHandler::UnmarkControl(const CNavigatePath& path, int page, int controlId)
{
    if (path.IsEmpty() && path.firstParameter.IsEmpty() && page != CDlgCheck::ownDialog)
        UnmarkEdit(FindControl(page, controlId));
}

void CErrorWarningHandler::MarkEdit(BoundControl* control, const QString& message)
{
    if (!control)
        return;
    QString tip = message;
    StripMarkup(tip);
    control->SetErrorMark(tip);
}

void CErrorWarningHandler::UnmarkEdit(BoundControl* control)
{
    if (control)
        control->ClearErrorMark();
}

BoundControl* CErrorWarningHandler::FindControl(int page, int controlId)
{
    CheckedDialog* dialog = page == CDlgCheck::ownDialog ? GetDialog() : GetPageDialog(page);
    return dialog && controlId != CDlgCheck::noControl ? dialog->FindCheckedControl(controlId) : nullptr;
}

BoundControl* CErrorWarningHandler::FindControl(const CDlgCheck& check)
{
    return check.connector ? check.connector->GetControl() : FindControl(check.page, check.controlId);
}
