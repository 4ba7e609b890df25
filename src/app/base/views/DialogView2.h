// Page views that edit one record of a list: they add a record state, the record commands, and the question before a record is left.
#pragma once

#include "Util/Platform/Prompt.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/views/DialogView.h"

enum class UndoCause { Command, Leaving };

class CDialogView2 : public CDialogView {
public:
    explicit CDialogView2(int viewId);

    RecordState GetRecordState() const { return state; }
    virtual void SetRecordState(RecordState newState);
    void MarkRecordChanged() { SetRecordState(state | RecordFlag::Changed); }

    virtual bool SaveRecord() { return false; }
    /// Answers whether to delete; a subclass then does so.
    virtual bool DeleteRecord();
    virtual bool UndoRecord(UndoCause cause);
    virtual void CancelRecordEdit() {}
    virtual int GetRecordCount() const { return 0; }
    virtual int GetCurrentRecordIndex() const { return 0; }
    /// Cmd::First, Previous, Next or Last.
    virtual bool OnBrowseCommand(int /*id*/) { return CanLeaveRecord(); }
    /// Yes: saved, or nothing to save. No: discarded. Cancel: the user stays.
    virtual BoxAnswer AskSaveRecord();

    bool IsEditingRecord() const override;
    bool CanLeaveRecord() override { return AskSaveRecord() != BoxAnswer::Cancel; }
    bool SaveIfModified(SaveMode mode = SaveMode::Report) override;
    void OnPageEditStarting() override;
    void OnPageModified() override;

protected:
    virtual void OnRecordStateChanged(RecordState before, RecordState now);
    virtual bool ConfirmDelete();
    virtual QString GetNewRecordQuestion() const;
    virtual QString GetChangedRecordQuestion() const;
    virtual QString GetSaveQuestionButtons() const;
    virtual int GetSaveQuestionDefault() const;

    // Whether the commands are enabled.
    virtual bool UpdateSaveCommand() const { return IsEditingRecord(); }
    virtual bool UpdateUndoCommand() const { return IsEditingRecord(); }
    virtual bool UpdateDeleteCommand() const;
    virtual bool UpdateBrowseCommands(int id) const;

private:
    RecordState state;
};

/// Its records are addressed by position, and can be shown as a list.
class CDataDialogView : public CDialogView2 {
public:
    explicit CDataDialogView(int viewId);

    virtual void GoToRecord(int index);
    virtual bool HasRecords() const { return hasRecordList && GetRecordCount() > 0; }
    int GetCurrentRecordIndex() const override { return currentRecord; }
    bool OnBrowseCommand(int id) override;

protected:
    virtual bool MoveToRecord(int from, int to) = 0;
    virtual bool ApplyListMode() = 0;
    bool UpdateBrowseCommands(int id) const override;

    bool listMode = true;
    bool hasRecordList = false;
    int currentRecord = 0;
};
