/*
 * Runs the page of closing transactions, which shows either a list or an edit form over the same
 * transactions. listMode says which of the two is wanted and currentRecord which transaction;
 * ShowMode builds the page from them, and ApplyListMode carries the list's selection over before a
 * switch. Adding, undoing and deleting change the number of transactions, so the position is
 * worked out again before something is shown. The record state decides whether there is something
 * to save and is set after the page has been brought up to date.
 */
#include "closing/ui/transactions/TransDialogView.h"

#include "exchange/exports/AuditBasis.h"

#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "app/base/views/PageNavButtons.h"
#include "closing/model/Books.h"
#include "closing/ui/transactions/TransDlg.h"
#include "closing/ui/transactions/TransListDlg.h"
#include "closing/ui/transactions/VerifikationsLista.h"
#include "exchange/exports/AuditBasis.h"

namespace {

// The page opened last, for commands that have to reach it from outside. It is not owned here; the
// constructor sets it and the destructor clears it.
CTransDialogView* openPage = nullptr;

const HeaderButton newButton{Cmd::New, QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny\nNy transaktion"), 10};
const HeaderButton showListButton{Cmd::ToggleList, QStringLiteral("b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)"), 10};
const HeaderButton showTransactionButton{Cmd::ToggleList,
                                         QStringLiteral("b_LC_BTNLIST|BTNLISTDISABLED:Visa transaktion\nVisa trans. (Ctrl+L)"), 10};
const HeaderButton saveButton{Cmd::SaveRecord, QStringLiteral("b_LC_BTNSAVE|BTNSAVEDISABLED:&Spara\nSparar ändringar som gjorts"), 10};
const HeaderButton resultButton{CTransDialogView::BookYearResult,
                                QStringLiteral("B&oka årets resultat\nGer förslag på bokning av årets resultat"), 10};

} // namespace

CTransDialogView::CTransDialogView() : CDataDialogView(PageView::Transactions)
{
    hasRecordList = true;
    openPage = this;
    commands.Add(Cmd::New, [this] { NewTransaction(); });
    // A saved transaction is followed by a new one, so that the user can go on writing.
    commands.Add(
        Cmd::SaveRecord,
        [this] {
            // SaveRecord also returns true from the list, where there is nothing to save. The
            // state is tested as well, so that a new transaction follows only when the record
            // stands as plainly shown.
            if (SaveRecord() && GetRecordState() == RecordState(RecordFlag::Shown))
                NewTransaction();
        },
        [this] { return UpdateSaveCommand(); });
    commands.Add(
        BookYearResult,
        [this] {
            ProposeYearResult(Frame().GetBooks());
            if (listMode && ListDialog())
                ListDialog()->Refresh();
        },
        [this] { return listMode; });
}

CTransDialogView::~CTransDialogView()
{
    // A newer page may have registered itself before this one is destroyed; its entry must then
    // stay.
    if (openPage == this)
        openPage = nullptr;
}

CTransDialogView* CTransDialogView::Open()
{
    return openPage;
}

CTransHanterare& CTransDialogView::Handler() const
{
    return Frame().GetBooks().transactions;
}

// Null while the list is shown or no page exists, so callers test the result. This and ListDialog
// go by the page that is really there, which during a switch can differ from listMode.
CTransDlg* CTransDialogView::EditDialog() const
{
    return dynamic_cast<CTransDlg*>(GetPage());
}

CTransListDlg* CTransDialogView::ListDialog() const
{
    return dynamic_cast<CTransListDlg*>(GetPage());
}

int CTransDialogView::GetRecordCount() const
{
    return Handler().GetCount();
}

// The same toggle command appears under two captions, named after the page it leads to. Saving is
// offered only with the form, booking the year's result only with the list.
HeaderButtons CTransDialogView::GetHeaderButtons() const
{
    if (listMode)
        return {newButton, showTransactionButton, resultButton};
    return {newButton, showListButton, saveButton};
}

bool CTransDialogView::UpdateSaveCommand() const
{
    const RecordState state = GetRecordState();
    return !listMode && state.testAnyFlags(RecordFlag::Changed | RecordFlag::NewWithData);
}

// With three transactions, 5 becomes 2 and -1 becomes 0. Without transactions the position is -1,
// which ShowMode takes as a reason to show the list.
void CTransDialogView::ClampPosition()
{
    currentRecord = qBound(-1, currentRecord, GetRecordCount() - 1);
    if (currentRecord < 0 && GetRecordCount() > 0)
        currentRecord = 0;
}

bool CTransDialogView::ShowMode(const CNavigatePath& path)
{
    // The form needs a transaction to show, so this overrides a wish for the form.
    if (currentRecord < 0 || GetRecordCount() == 0)
        listMode = true;
    std::unique_ptr<CBaseDialog2> page;
    if (listMode)
        page = std::make_unique<CTransListDlg>();
    else
        page = std::make_unique<CTransDlg>(CTransDlg::PageTemplate);
    NavButtons().SetPageNames(QStringLiteral("Generella åtgärder, Reko/Rex"), QStringLiteral("Kontosammanställning"));
    if (!CreatePage(std::move(page), path))
        return false;
    // The form is filled only after CreatePage has put it in place, since EditDialog looks the
    // page up there.
    if (CTransDlg* edit = EditDialog())
        edit->ShowTransaction(currentRecord);
    opened = true;
    UpdateHeader();
    return true;
}

bool CTransDialogView::OpenPath(const CNavigatePath& wanted)
{
    if (wanted.GetLastId() != Page::Transactions)
        return CDataDialogView::OpenPath(wanted);
    if (wanted.firstParameter.HasValue()) {
        // A path with a number leads to the form with that transaction. If it is already shown
        // there, nothing is rebuilt. Otherwise a form under editing, or a page that will not be
        // left, refuses before listMode and currentRecord are touched, so a refusal leaves both as
        // they were.
        const int position = Handler().FindPositionBySignedNumber(wanted.firstParameter.GetValue());
        if (!listMode && position == currentRecord && EditDialog())
            return true;
        if (EditDialog() && EditDialog()->IsBeingEdited()) {
            PMessageBox(u"Kunde inte ta upp transaktionen eftersom en transaktion befinner sig i ändraläge.");
            return false;
        }
        if (GetPage() && !CanLeavePage())
            return false;
        listMode = false;
        currentRecord = position;
        return ShowMode(wanted);
    }
    // Without a number, a page already open on the same path stays as it is, in whichever mode it
    // has.
    if (opened && GetPage() && GetPath().HasSameIds(wanted))
        return true;
    if (GetPage() && !CanLeavePage())
        return false;
    return ShowMode(wanted);
}

// Expects listMode to hold the new mode already, while the page is still the old one. That is why
// the form is asked whether it can be left, and why a list found here still has the row that the
// form is to show.
bool CTransDialogView::ApplyListMode()
{
    if (CTransDlg* edit = EditDialog(); edit && !edit->PrepareLeave())
        return false;
    if (!listMode)
        if (CTransListDlg* list = ListDialog(); list && list->GetSelectedRow() >= 0)
            currentRecord = list->GetSelectedRow();
    // The selected row or the old position may lie outside the present count, so it is brought
    // into range before the form is considered.
    ClampPosition();
    if (!listMode && GetRecordCount() == 0)
        return false;
    const CNavigatePath path = GetPath().IsEmpty() ? PathOfPage(Page::Transactions) : GetPath();
    NavigatingScope navigating;
    return ShowMode(path);
}

bool CTransDialogView::MoveToRecord(int, int to)
{
    if (CTransListDlg* list = ListDialog()) {
        list->SelectRow(to);
        return true;
    }
    if (CTransDlg* edit = EditDialog())
        return edit->ShowTransaction(to);
    return false;
}

void CTransDialogView::GoToTransaction(int signedNumber)
{
    const int position = Handler().FindPositionBySignedNumber(signedNumber);
    // From the form the move goes directly, provided that it can be left; if not, the form stays
    // where it is.
    if (CTransDlg* edit = EditDialog()) {
        if (edit->PrepareLeave())
            GoToRecord(position);
        return;
    }
    currentRecord = position;
    // Leaving the list shows the row selected there.
    if (CTransListDlg* list = ListDialog())
        list->SelectRow(position);
    // The toggle starts from list mode, so it ends on the form with the row selected above.
    listMode = true;
    Frame().RunCommand(Cmd::ToggleList);
}

void CTransDialogView::NewTransaction()
{
    // A new transaction already on the form is not followed by a second one.
    if (GetRecordState().testFlag(RecordFlag::New))
        return;
    if (CTransDlg* edit = EditDialog(); edit && !edit->PrepareLeave())
        return;
    Books& books = Frame().GetBooks();
    CTrans& added = Handler().AddTransaction(books.closing.voucherSeries);
    // The sorted index has to include the new transaction before its position can be looked up. It
    // may land in the middle, as the order follows the index and not the time of adding.
    Handler().BuildSortedIndex();
    const int position = Handler().FindPosition(added.series, added.number);
    // The new transaction can take over the current position and push the old one along. With both
    // at 4, current becomes 3, so that the position given to GoToRecord differs from the current
    // one.
    if (position == currentRecord)
        currentRecord = position - 1;
    if (listMode) {
        currentRecord = position;
        // Leaving the list shows its selected row, so the new transaction is selected there first.
        if (CTransListDlg* list = ListDialog())
            list->Refresh();
        listMode = false;
        if (!ApplyListMode())
            return;
    } else {
        GoToRecord(position);
    }
    SetRecordState(RecordFlag::New);
}

bool CTransDialogView::SaveRecord()
{
    CTransDlg* edit = EditDialog();
    if (!edit)
        return true;
    WaitCursor wait;
    Books& books = Frame().GetBooks();
    const RecordState state = GetRecordState();
    const CTrans* stored = Handler().GetTransaction(currentRecord);
    // Decided before saving, because the comparison needs the stored transaction as it was; after
    // SaveTransaction the difference would be gone. New transactions do not cause a renumbering,
    // nor does a position without a stored transaction.
    const bool renumber = !state.testFlag(RecordFlag::New) && books.closing.separateUnbookedSeries.GetValue() != 0 && stored &&
                          !stored->Equals(edit->WorkingCopy());
    if (state.testAnyFlags(RecordFlag::Changed | RecordFlag::NewWithData)) {
        ClearChecksAndMarks();
        // Text still being typed in a cell has to be taken in before the working copy is judged,
        // or the empty and balance tests would run on old amounts. Text that the grid refuses
        // stops the save.
        edit->GridData().ValidateCurrentCell();
        if (edit->GridData().HoldsRefusedText())
            return false;
        const CTrans& working = edit->WorkingCopy();
        if (working.IsEmpty()) {
            PMessageBox(u"Transaktionen är tom och kan därför inte sparas.");
            return false;
        }
        if (edit->SaysWhenUndated())
            return false;
        // The only objection the user may override; an empty or undated transaction ends the save
        // outright.
        if (working.imbalance != 0) {
            constexpr int goOn = 1, stop = 2;
            if (PMessageBoxWarning(QString("Vallkorstransaktionen balanserar inte (differens %1 kr).").arg(working.imbalance.Format(u"%E")),
                                   u"&Fortsätt ändå;Avbryt", stop, stop) != goOn)
                return false;
        }
        if (!edit->SaveTransaction())
            return false;
        // The form is read again, as the renumbering may have given the shown transaction another
        // number.
        if (renumber) {
            Handler().RenumberTransactions();
            edit->Refresh();
        }
    }
    SetRecordState(RecordFlag::Shown);
    return true;
}

bool CTransDialogView::UndoRecord(UndoCause cause)
{
    CDataDialogView::UndoRecord(cause);
    if (CTransDlg* edit = EditDialog())
        edit->UndoTransaction();
    // Undoing a new transaction removes it, so currentRecord may point past the end. If none is
    // left the list takes over, otherwise the form is filled again.
    ClampPosition();
    if (GetRecordCount() == 0 && !listMode) {
        listMode = true;
        NavigatingScope navigating;
        ShowMode(GetPath());
    } else if (CTransDlg* shown = EditDialog()) {
        // A new transaction given up is deleted, and the form pointed past the last one: what was typed there next and saved went
        // over another transaction.
        shown->ShowTransaction(currentRecord);
    }
    return true;
}

bool CTransDialogView::DeleteRecord()
{
    Books& books = Frame().GetBooks();
    // The count is tested first, so an empty list does not lead to the closing being unlocked for
    // nothing.
    if (GetRecordCount() == 0 || !books.closing.UnlockForEdit())
        return false;
    // In the list the selected row is the one to delete, and currentRecord need not have followed
    // the selection.
    if (listMode)
        if (CTransListDlg* list = ListDialog(); list && list->GetSelectedRow() >= 0)
            currentRecord = list->GetSelectedRow();
    if (!Handler().DeleteTransaction(currentRecord, Confirmation::Ask))
        return false;
    // After the last of five is deleted, position 4 becomes 3. The list is then refreshed, the
    // form shows the neighbour, or, with nothing left, the form gives way to the list.
    ClampPosition();
    SetRecordState(RecordFlag::Shown);
    if (CTransListDlg* list = ListDialog()) {
        list->Refresh();
    } else if (GetRecordCount() == 0) {
        listMode = true;
        NavigatingScope navigating;
        ShowMode(GetPath());
    } else if (CTransDlg* edit = EditDialog()) {
        edit->ShowTransaction(currentRecord);
    }
    return true;
}

void CTransDialogView::OnRefresh()
{
    CDataDialogView::OnRefresh();
}

void RegisterClosingTransactions(FrameServices& frame)
{
    QueueVoucherPrintouts();
    // The audit basis holds the bookkeeping order of every closing transaction.
    SetAuditVoucherList([](const Books& books) { return std::make_unique<CVerifikationsLista>(books); });
    frame.pages.Register<CTransDialogView>(PageView::Transactions);
    frame.commands.AddRequest<TransactionProposal>(Cmd::ProposeTransaction, [](TransactionProposal& proposal) {
        // The proposal runs in a dialog of its own and needs no open page. The return value is
        // true even when the user cancels; proposal.booked tells whether it was accepted.
        CTransDlg dialog(CTransDlg::ProposalTemplate);
        dialog.WorkingCopy().text = proposal.text;
        proposal.booked = dialog.RunProposal(proposal.rows) == IdOk;
        return true;
    });
    // "Gå till" of the closing check, once it has opened this page.
    frame.commands.AddRequest<int>(Cmd::SelectClosingTransaction, [](int& signedNumber) {
        CTransDialogView* view = CTransDialogView::Open();
        // False when no page is open, so the sender can tell that nothing was selected.
        if (view)
            view->GoToTransaction(signedNumber);
        return view != nullptr;
    });
    frame.pages.AddPage<CTransListDlg>(Page::Transactions, PageView::Transactions, QStringLiteral("Generella åtgärder, Reko/Rex"),
                                       QStringLiteral("Kontosammanställning"));
}
