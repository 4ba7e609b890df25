// The closing-transactions page: the list of transactions, or one transaction with its rows, with the commands that browse, create,
// save, undo and delete them, and the proposal that books the year's result.
#pragma once

#include "app/base/views/DialogView2.h"

class CTransDlg;
class CTransListDlg;
class CTransHanterare;
class FrameServices;

class CTransDialogView : public CDataDialogView {
public:
    enum Command { BookYearResult = 33140 };

    CTransDialogView();
    ~CTransDialogView() override;

    // The open page, if there is one.
    static CTransDialogView* Open();

    bool IsListMode() const { return listMode; }
    CTransDlg* EditDialog() const;
    CTransListDlg* ListDialog() const;

    bool OpenPath(const CNavigatePath& wanted) override;
    // From other pages: shows the transaction of that signed number.
    void GoToTransaction(int signedNumber);

    void NewTransaction();
    bool SaveRecord() override;
    bool DeleteRecord() override;
    bool UndoRecord(UndoCause cause) override;
    int GetRecordCount() const override;
    QString GetDocumentTitle() const override { return QStringLiteral("Vallkor"); }
    void OnRefresh() override;

protected:
    bool MoveToRecord(int from, int to) override;
    bool ApplyListMode() override;
    HeaderButtons GetHeaderButtons() const override;
    QString GetNewRecordQuestion() const override { return QStringLiteral("Ska den nya transaktionen sparas?"); }
    QString GetChangedRecordQuestion() const override { return QStringLiteral("Ska transaktionen sparas?"); }
    QString GetSaveQuestionButtons() const override { return QStringLiteral("&Ja;&Nej;&Avbryt"); }
    int GetSaveQuestionDefault() const override { return 1; }
    bool UpdateSaveCommand() const override;
    bool UpdateDeleteCommand() const override { return GetRecordCount() > 0; }

private:
    CTransHanterare& Handler() const;
    void ClampPosition();
    bool ShowMode(const CNavigatePath& path);

    bool opened = false;
};

void RegisterClosingTransactions(FrameServices& frame);
