/*
 * Tracks the edit state of a view's record and settles that state before the record is left. State
 * changes pass through SetRecordState, which notifies the page, and the flags then decide which
 * commands are enabled. Leaving goes through AskSaveRecord, which saves, discards or stays by
 * calling the virtual SaveRecord and UndoRecord. CDataDialogView adds a position that moves only
 * after that question has been settled.
 */
#include "app/base/views/DialogView2.h"

#include "app/base/CommandIds.h"

#include <algorithm>

namespace {

constexpr RecordState pending = RecordFlag::New | RecordFlag::EditStarted | RecordFlag::NewWithData;
constexpr RecordState unsaved = RecordFlag::NewWithData | RecordFlag::Changed;
constexpr RecordState blocksBrowsing = RecordFlag::New | RecordFlag::NewWithData;

// The values count from 1 in the order of the captions in GetSaveQuestionButtons, so an override
// must keep that order.
enum SaveQuestionButton { SaveButton = 1, DiscardButton, StayButton };

} // namespace

CDialogView2::CDialogView2(int viewId) : CDialogView(viewId)
{
    // The lambdas call virtual methods when the command runs, so overrides in subclasses are
    // reached although registration happens in this constructor.
    commands.Add(
        Cmd::Delete, [this] { DeleteRecord(); }, [this] { return UpdateDeleteCommand(); });
    commands.Add(
        Cmd::SaveRecord, [this] { SaveRecord(); }, [this] { return UpdateSaveCommand(); });
    commands.Add(
        Cmd::UndoRecord, [this] { UndoRecord(UndoCause::Command); }, [this] { return UpdateUndoCommand(); });
    for (const int id : {Cmd::First, Cmd::Previous, Cmd::Next, Cmd::Last})
        commands.Add(
            id, [this, id] { OnBrowseCommand(id); }, [this, id] { return UpdateBrowseCommands(id); });
}

void CDialogView2::SetRecordState(RecordState newState)
{
    // The new state is stored before the hook runs, so GetRecordState already returns it there.
    // Setting an equal state notifies nobody.
    if (const RecordState before = std::exchange(state, newState); before != newState)
        OnRecordStateChanged(before, newState);
}

void CDialogView2::OnRecordStateChanged(RecordState before, RecordState now)
{
    if (GetPage())
        GetPage()->OnRecordStateChanged(before, now);
}

bool CDialogView2::IsEditingRecord() const
{
    return state.testAnyFlags(pending | unsaved);
}

void CDialogView2::OnPageEditStarting()
{
    if (!state.testFlag(RecordFlag::New))
        SetRecordState(state | RecordFlag::EditStarted);
}

void CDialogView2::OnPageModified()
{
    MarkRecordChanged();
    CDialogView::OnPageModified();
}

bool CDialogView2::SaveIfModified(SaveMode mode)
{
    if (!IsEditingRecord())
        return true;
    const BoxAnswer answer = AskSaveRecord();
    // No skips the base class's save, Cancel blocks leaving, and Yes still lets the base class
    // save and possibly refuse.
    return answer == BoxAnswer::No || (answer != BoxAnswer::Cancel && CDialogView::SaveIfModified(mode));
}

BoxAnswer CDialogView2::AskSaveRecord()
{
    CommitFocusedCtrl();
    // The state is read only after the focused control is committed. A record with Changed alone
    // returns Yes here, without a question or a SaveRecord call.
    if (!state.testAnyFlags(pending))
        return BoxAnswer::Yes;
    // An edit that was started but holds no data, such as EditStarted alone, is undone without
    // asking.
    int button = DiscardButton;
    if (state.testAnyFlags(unsaved)) {
        const QString question = state.testFlag(RecordFlag::New) ? GetNewRecordQuestion() : GetChangedRecordQuestion();
        button = PMessageBoxQuestion(question, GetSaveQuestionButtons(), GetSaveQuestionDefault(), StayButton);
    }
    // SaveRecord and UndoRecord must return true to let the user leave; the versions in this class
    // return false, which ends in Cancel.
    const bool settled = button == SaveButton ? SaveRecord() : button == DiscardButton && UndoRecord(UndoCause::Leaving);
    if (!settled)
        return BoxAnswer::Cancel;
    SetRecordState(RecordFlag::Shown);
    return button == SaveButton ? BoxAnswer::Yes : BoxAnswer::No;
}

bool CDialogView2::DeleteRecord()
{
    if (!IsEditingRecord())
        return ConfirmDelete();
    CancelRecordEdit();
    return false;
}

bool CDialogView2::UndoRecord(UndoCause)
{
    ClearChecksAndMarks();
    return false;
}

bool CDialogView2::ConfirmDelete()
{
    constexpr int noButton = 2;
    return QuestionBox(u"Ska aktuell post tas bort?", BoxButtons::YesNo, BoxIcon::Question, noButton) == BoxAnswer::Yes;
}

QString CDialogView2::GetNewRecordQuestion() const
{
    return CDialogView2::GetChangedRecordQuestion();
}

QString CDialogView2::GetChangedRecordQuestion() const
{
    return "Ska aktuell post sparas?";
}

QString CDialogView2::GetSaveQuestionButtons() const
{
    return "&Ja;&Nej, ångra ändringarna;Avbryt";
}

int CDialogView2::GetSaveQuestionDefault() const
{
    return StayButton;
}

bool CDialogView2::UpdateDeleteCommand() const
{
    return !state.testAnyFlags(pending);
}

bool CDialogView2::UpdateBrowseCommands(int id) const
{
    // With no records, the index comparisons below are never reached.
    if (state.testAnyFlags(blocksBrowsing) || GetRecordCount() < 1)
        return false;
    // With three records and index 2, First and Previous are enabled, while Next and Last are not,
    // since 2 < 2 fails.
    return id == Cmd::First || id == Cmd::Previous ? GetCurrentRecordIndex() > 0 : GetCurrentRecordIndex() < GetRecordCount() - 1;
}

CDataDialogView::CDataDialogView(int viewId) : CDialogView2(viewId)
{
    const auto toggleList = [this] {
        listMode = !listMode;
        // ApplyListMode sees the flipped mode; if it fails, the flip is reversed.
        if (!ApplyListMode())
            listMode = !listMode;
    };
    for (const int id : {Cmd::ToggleList, Cmd::ShowList})
        commands.Add(id, toggleList, [this] { return HasRecords(); });
}

void CDataDialogView::GoToRecord(int index)
{
    // MoveToRecord runs with currentRecord already at the target, and a refusal restores the old
    // position. Going to the current index does nothing.
    if (const int before = std::exchange(currentRecord, index); before != index && !MoveToRecord(before, index))
        currentRecord = before;
}

bool CDataDialogView::OnBrowseCommand(int id)
{
    if (!CanLeaveRecord())
        return false;
    // An empty list gives 0 rather than -1. Without a list, Last stays put and Next goes on
    // unclamped, leaving MoveToRecord to refuse.
    const int last = hasRecordList ? qMax(0, GetRecordCount() - 1) : currentRecord;
    switch (id) {
    case Cmd::First: GoToRecord(0); break;
    case Cmd::Previous: GoToRecord(qMax(0, currentRecord - 1)); break;
    case Cmd::Next: GoToRecord(hasRecordList ? qMin(currentRecord + 1, last) : currentRecord + 1); break;
    default: GoToRecord(last); break;
    }
    // True means that the record could be left, even if MoveToRecord then refused.
    return true;
}

bool CDataDialogView::UpdateBrowseCommands(int id) const
{
    return hasRecordList && CDialogView2::UpdateBrowseCommands(id);
}
