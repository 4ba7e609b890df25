/*
 * Runs one closing transaction's dialog, either on the transactions page or as a modal proposal.
 * Edits go into a working copy shared by the bound controls and the row grid; the stored
 * transactions change when a save or a booking copies the result back. Every change first passes a
 * gate that unlocks the closing and marks the edit as started, and sums and voucher number are
 * then shown anew. The page keeps its edit state in its host view, the proposal in the dialog
 * itself. After a booking, balances are recalculated before the affected accounts and pages are
 * told. The last functions build the rows for the year's result, explain what is missing and open
 * the proposal with them.
 */
#include "closing/ui/transactions/TransDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/dialogs/ModalContainerDlg.h"
#include "closing/model/Books.h"
#include "closing/ui/transactions/TransDialogView.h"

namespace {

// Amounts in any other state than valid, such as an empty cell, must stay out of comparisons and
// sums.
bool HasAmount(const CNum& amount)
{
    return amount.GetState() == ValueState::Valid;
}

// Buttons are numbered from 1 in the order of the button text, so in "&Ja;&Nej" yes is 1 and no is
// 2.
constexpr int yesButton = 1, noButton = 2;
// The base chart's account of the year's result, in a chart of four digits.
constexpr int yearResultAccount = 8999;
const QString emptyMessage = QStringLiteral("Transaktionen är tom och kan därför inte sparas.");
const QString undatedMessage = QStringLiteral("Transaktionen saknar datum och kan därför inte sparas. Ange transaktionens datum.");

QString ImbalanceMessage(const CNum2& imbalance)
{
    return QString("Vallkorstransaktionen balanserar inte (differens %1 kr).").arg(imbalance.Format(u"%E"));
}

// A change of a transaction that the bookkeeping already has, which then no longer matches its voucher there.
bool MayChangeExported()
{
    return PMessageBoxQuestion(u"Vallkorstransaktionen är exporterad till bokföringen. Om du ändrar transaktionen kommer den inte längre "
                               u"att överensstämma med den verifikation som skapats i ekonomiprogrammet. Vill du fortsätta ändå?",
                               u"&Ja;&Nej", noButton, noButton) == yesButton;
}

// Debit and credit of the rows whose account is in the chart.
std::pair<CNum2, CNum2> SumsOfKnownAccounts(const CTrans& transaction)
{
    const CKontoHanterare& accounts = transaction.GetOwner().GetBooks().accounts;
    CNum2 debit(0), credit(0);
    for (const CTransRad& row : transaction.rows) {
        // A row with an unknown or not yet typed account counts for nothing here, so a half-typed
        // row doesn't disturb the difference shown.
        if (!accounts.AccountExists(row.account))
            continue;
        if (HasAmount(row.GetDebit()))
            debit += row.GetDebit();
        if (HasAmount(row.GetCredit()))
            credit += row.GetCredit();
    }
    return {debit, credit};
}

// Call this when the balances have been recalculated, since those told will read them. The list
// must also hold accounts that the transaction no longer uses.
void AfterBooking(Books& books, const QList<int>& accounts)
{
    NotifyAccountsChanged(books, accounts);
    RefreshAfterTransactionChange(books);
}

} // namespace

// The grid works directly on the working copy, not on rows of its own. The copy must therefore be
// declared before the grid in the class, as members are constructed in that order.
CTransDlg::CTransDlg(int dialogId, QWidget* parent)
    : CVallkorBaseDialog(parent), dialogId(dialogId), working(books.transactions), grid(working)
{
    grid.mayChange = [this] { return MayChange(); };
    grid.changed = [this] {
        // Only the page records Changed here; the proposal got its New flag in MayChange and has
        // no view to tell.
        if (this->dialogId == PageTemplate && PageView())
            SetEditState(EditState() | RecordFlag::Changed);
        UpdateSums();
    };
    grid.accountReached = [](int account) { Frame().commands.Request(Cmd::TrackAccount, account); };
}

CTransDlg::~CTransDlg() = default;

// Both templates share one layout, bound to the member values. The proposal adds its own row of
// buttons, while the page gets its commands through OnCommand.
void CTransDlg::Build()
{
    using namespace ui;
    const bool proposal = dialogId == ProposalTemplate;
    SetTemplate(dialogId, proposal ? u"Vallkorstransaktion" : u"Transaktion");
    SetLayout(Column{Label(proposal ? u"Vallkorstransaktion" : u"Transaktion").Id(Title).Hidden(),
                     Row{Form{{u"Nr:", Edit(VoucherId, idText).ReadOnly()},
                              {u"&Datum:", DateCombo(Date, date)},
                              {u"&Text:", Edit(Text, text).MaxLength(textLength)},
                              {u"K&ommentar:", MultiLineEdit(Comment, comment, 2)}},
                         Group(u"Till bokföring", Row{Radios(status, {{ToBeBooked, u"Ej e&xporterad", 0},
                                                                      {NotToBeBooked, u"Bokfö&res ej", 1},
                                                                      {Exported, u"Ex&porterad", 2}}),
                                                      Column{Spring(), DateCombo(ExportedDate, exportedDate)}})},
                     Stretch(Grid(Rows, grid).MinSize(96, 12)),
                     Row{Spring(), Label(u"Summa:"), Edit(DebitSum, debitSum).ReadOnly(), Edit(CreditSum, creditSum).ReadOnly(),
                         Label(u"Diff:"), Edit(Difference, difference).ReadOnly()},
                     proposal ? Item(Buttons{Default(SaveButton, u"&Spara", [this] { SaveAsNew(); }),
                                             Button(AddButton, u"&Lägg till", [this] { AddToLast(); }), Cancel(u"Avbryt"),
                                             Button(EmptyButton, u"Tö&m", [this] { EmptyProposal(); }), Help()})
                              : Item{}});
    if (proposal)
        ShowItem(VoucherId, false);
}

void CTransDlg::OnInitDialog()
{
    ShowValues();
}

// Null for the proposal, and for a page dialog whose host is no transactions view, so callers must
// test the result.
CTransDialogView* CTransDlg::PageView() const
{
    return dialogId == PageTemplate ? dynamic_cast<CTransDialogView*>(GetHostView()) : nullptr;
}

// On the page the view owns the record flags, so that its commands and save questions see the same
// state as the dialog. Without a view the dialog's own copy is used; SetEditState makes the same
// choice.
RecordState CTransDlg::EditState() const
{
    if (const CTransDialogView* view = PageView())
        return view->GetRecordState();
    return ownState;
}

void CTransDlg::SetEditState(RecordState state)
{
    if (CTransDialogView* view = PageView())
        view->SetRecordState(state);
    else
        ownState = state;
}

// The two templates mark an edit differently: MayChange gives a proposal New, and a page record
// Changed. A new page record that nobody has typed in has New without Changed, and so doesn't
// count as being edited.
bool CTransDlg::IsBeingEdited() const
{
    if (dialogId == ProposalTemplate)
        return EditState().testFlag(RecordFlag::New);
    return EditState().testFlag(RecordFlag::Changed);
}

// The gate for changes from controls, grid and row deletion. False means that the change must not
// be made. It has side effects: it marks the closing as modified and, on the first change, starts
// the edit.
bool CTransDlg::MayChange()
{
    if (!books.closing.UnlockForEdit())
        return false;
    const RecordState state = EditState();
    const bool changedAlready = state.testFlag(RecordFlag::Changed) || state.testFlag(RecordFlag::New);
    // The questions belong to the first change of a stored transaction on the page. Once that is
    // accepted, editStarted and Changed keep the next keystrokes from asking again; new records
    // and proposals skip the questions.
    if (dialogId == PageTemplate && !changedAlready && !editStarted) {
        if (Frame().settings.askBeforeStartModify &&
            PMessageBoxQuestion(u"Starta redigering?", u"&Ja;&Nej", yesButton, noButton) != yesButton)
            return false;
        if (working.status == TransStatus::Exported && !MayChangeExported())
            return false;
    }
    books.closing.SetModified();
    if (!editStarted) {
        editStarted = true;
        if (dialogId == ProposalTemplate)
            ownState |= RecordFlag::New;
        else
            SetEditState(state.testFlag(RecordFlag::New) ? RecordState(RecordFlag::New | RecordFlag::NewWithData | RecordFlag::Changed)
                                                         : RecordState(RecordFlag::EditStarted | RecordFlag::Changed));
    }
    return true;
}

bool CTransDlg::OnCtrlQueryChange(int id, ChangeKind)
{
    // The voucher number is filled in by the program, so showing a new number must not start an
    // edit or ask anything.
    return id == VoucherId || MayChange();
}

// Control values are carried to the working copy at once, so sums, the status rules and a save
// read the copy and needn't look at the controls.
void CTransDlg::OnCtrlChanged(int id)
{
    switch (id) {
    case Date:
        working.date = date;
        if (date.HasDate() && editStarted) {
            // The closing's period, which in an interim report ends at its balance date.
            const FiscalYear& year = books.closing.ThisYear();
            const CPDate last = year.periodEnd.HasDate() ? CPDate(year.periodEnd) : CPDate(year.end);
            // Both ends are allowed. With a start of 1 January and a period end of 30 June, 30
            // June passes while 1 July brings the message.
            if (CPDate(date) < CPDate(year.start) || last < CPDate(date)) {
                PMessageBox(u"Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret");
                editStarted = false;
            }
        }
        break;
    case Text: working.text = text; break;
    case Comment: working.comment = comment; break;
    case ExportedDate: working.exportedDate = exportedDate; break;
    case ToBeBooked:
    case NotToBeBooked:
    case Exported: StatusClicked(id); break;
    default: break;
    }
    UpdateSums();
}

// A typed voucher date that is no date, as "30/11", is refused with a word and stays in the field to be put right; the transaction has
// no date meanwhile, so that a save, as a click on "Spara" that took the keyboard from the field, names the missing date and saves
// nothing. An exported date, which no save asks for, gets back the date that stood.
void CTransDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    if (id == Date && !date.HasDate() && !date.IsEmpty()) {
        PMessageBoxWarning(date.GetInvalidValueText());
        GotoCtrl(id);
    } else if (id == ExportedDate && RefuseUnreadableDate(id, exportedDate)) {
        working.exportedDate = exportedDate;
    }
}

// Takes the status from the radio group, moves the voucher between series where needed, and keeps
// the exported date in step with the status.
void CTransDlg::StatusClicked(int id)
{
    const auto before = working.status;
    working.status = static_cast<TransStatus>(status.GetValue());
    CTransHanterare& handler = books.transactions;
    const CBaseBokfData& closing = books.closing;
    // The series changes only if the closing keeps unbooked transactions apart, the edit has
    // started and the status really changed. Clicking the button that is already chosen leaves the
    // number alone.
    if (closing.separateUnbookedSeries.GetValue() != 0 && editStarted && before != working.status) {
        if (working.status != TransStatus::NotToBeBooked && !working.exportedDate.HasDate()) {
            working.series = closing.voucherSeries;
            working.number = handler.GetLastNumberInSeries(closing.voucherSeries);
        } else if (working.status == TransStatus::NotToBeBooked) {
            working.number = handler.GetNextNumberInSeries(closing.unbookedSeries);
            working.series = closing.unbookedSeries;
        }
        working.RecalculateBalances();
    }
    // Only an exported transaction carries an exported date. Leaving that status clears it, and
    // choosing it sets today's date, which the user may then change.
    if (working.status != TransStatus::Exported)
        working.exportedDate = CPDateEx();
    else if (id == Exported)
        working.exportedDate.SetToday();
    ShowValues();
}

// Fills the copy from the stored transaction at the current position. The proposal returns at
// once, because its rows exist nowhere else and would be lost.
void CTransDlg::ReadWorkingCopy()
{
    if (dialogId != PageTemplate)
        return;
    CTransHanterare& handler = books.transactions;
    // The index must be fresh before the position is tested and looked up, since transactions may
    // have been added or deleted since the last call.
    handler.BuildSortedIndex();
    if (const CTrans* stored =
            currentPosition >= 0 && currentPosition < handler.GetCount() ? handler.GetTransaction(currentPosition) : nullptr) {
        working.CopyFrom(*stored);
        working.original = stored;
        working.RecalculateBalances();
    } else {
        // With no transaction at the position, as in an empty list or after the last one was
        // deleted, the page shows a blank copy with no link to a stored one.
        working.original = nullptr;
        working.Clear();
        working.rows.clear();
        working.imbalance = CNum2(0);
    }
}

// The opposite way of OnCtrlChanged: the copy's values go to the bound members and then to the
// controls. Controls that aren't built yet are skipped.
void CTransDlg::ShowValues()
{
    date = CDDate(working.date);
    text = CDString(working.text);
    comment = CDString(working.comment);
    status = CDInt(static_cast<int>(working.status));
    exportedDate = CDDate(working.exportedDate);
    for (const int id : {Date, Text, Comment, ToBeBooked, ExportedDate})
        if (CPCtrl* control = GetBoundCtrl(id))
            control->UpdateControl();
    EnableItem(ExportedDate, working.status == TransStatus::Exported);
    UpdateSums();
}

// Sums the rows anew and puts the difference, debit minus credit, both on screen and in the copy.
// Rows of 1000 debit and 800 credit give 200; with the sides swapped it is -200. AcceptImbalance
// reads this value, so it must be current before a booking.
void CTransDlg::UpdateSums()
{
    const auto [debit, credit] = SumsOfKnownAccounts(working);
    debitSum = debit;
    creditSum = credit;
    difference = CNum2(debit - credit);
    working.imbalance = difference;
    idText = CDString(working.FormatVoucherId());
    for (const int id : {DebitSum, CreditSum, Difference, VoucherId})
        if (CPCtrl* control = GetBoundCtrl(id))
            control->UpdateControl();
    grid.InvalidateGrid();
}

// Reads the stored transaction over the page's working copy, so unsaved typing is lost; callers
// that must keep it test for an edit first, as RefreshData does.
void CTransDlg::Refresh()
{
    ReadWorkingCopy();
    grid.UpdateColumns();
    ShowValues();
}

void CTransDlg::RefreshData()
{
    // An account created from a row refreshes every page; the rows typed so far are not yet stored.
    if (editStarted || IsBeingEdited()) {
        // Account balances may have changed elsewhere, so they are worked out anew around the
        // typed rows, which stay as they are.
        working.RecalculateBalances();
        grid.UpdateColumns();
        UpdateSums();
        return;
    }
    Refresh();
}

// Refuses to move while an edit is open, since Refresh would overwrite the copy. The caller must
// save or undo first.
bool CTransDlg::ShowTransaction(int position)
{
    if (IsBeingEdited())
        return false;
    currentPosition = position;
    editStarted = false;
    Refresh();
    return true;
}

// Order matters: the open cell is validated first, so that its value is part of the record when
// the view asks about saving.
bool CTransDlg::PrepareLeave()
{
    // An amount that a row refused stays in its cell until the user has put it right or taken it back.
    grid.ValidateCurrentCell();
    if (grid.HoldsRefusedText())
        return false;
    if (CTransDialogView* view = PageView(); view && !view->CanLeaveRecord())
        return false;
    GotoCtrl(Text);
    return true;
}

// The signature is the company's current one, and the saved date also tells SaveTransaction that
// the transaction has been saved before.
void CTransDlg::StampSaved(CTrans& transaction) const
{
    transaction.signature = books.company.Signatur;
    transaction.savedDate.SetToday();
}

bool CTransDlg::SaysWhenUndated() const
{
    if (working.date.HasDate())
        return false;
    PMessageBox(undatedMessage);
    return true;
}

// True means that nothing is left to save, which includes a record without changes. The checks
// come before the edit state is reset, so after a refusal the user is still in the same edit.
bool CTransDlg::SaveTransaction()
{
    grid.ValidateCurrentCell();
    if (grid.HoldsRefusedText())
        return false;
    if (!EditState().testAnyFlags(RecordFlag::Changed | RecordFlag::NewWithData))
        return true;
    if (working.IsEmpty()) {
        PMessageBox(emptyMessage);
        return false;
    }
    if (SaysWhenUndated())
        return false;
    SetEditState(RecordFlag::Shown);
    editStarted = false;
    working.stored = true;
    CTransHanterare& handler = books.transactions;
    CTrans* stored = handler.GetTransaction(currentPosition);
    if (!stored)
        return false;
    working.RemoveRowsWithoutAccount();
    // An unchanged transaction is still written if it has no saved date, so its first save gets a
    // stamp. Otherwise an equal copy costs no recalculation.
    if (!stored->Equals(working) || !working.savedDate.HasDate()) {
        StampSaved(working);
        // The old accounts are collected before the copy overwrites them. If a row moves from 1930
        // to 1910, both must be told, or 1930 would go on showing the old amount.
        QList<int> accounts = CollectTransactionAccounts(*stored);
        for (const int account : CollectTransactionAccounts(working))
            if (!accounts.contains(account))
                accounts.append(account);
        stored->CopyFrom(working);
        handler.RecalculateAll();
        AfterBooking(books, accounts);
    }
    return true;
}

// A new transaction was already added to the list when its editing began, so undoing it deletes
// it, without a question. A stored one is simply read back over the working copy.
void CTransDlg::UndoTransaction()
{
    grid.ValidateCurrentCell();
    if (EditState().testFlag(RecordFlag::New))
        books.transactions.DeleteTransaction(currentPosition, Confirmation::Skip);
    editStarted = false;
    SetEditState(RecordFlag::Shown);
    Refresh();
}

// Works on the copy, so the stored transaction keeps its row until a save. The grid's last row
// can't be deleted, and MayChange must agree before the question is put.
void CTransDlg::DeleteRow()
{
    const int row = grid.GetCurrentRow();
    if (row < 0 || grid.IsLastRow(row) || !MayChange())
        return;
    if (PMessageBoxQuestion(u"Ska raden tas bort?", u"&Ja;&Nej", yesButton) != yesButton)
        return;
    working.rows.erase(working.rows.begin() + row);
    working.RecalculateBalances();
    if (dialogId == PageTemplate)
        SetEditState(EditState() | RecordFlag::Changed);
    UpdateSums();
}

// True tells that the command was handled here, not that it succeeded; a refused save has already
// given its own message.
bool CTransDlg::OnCommand(int id)
{
    switch (id) {
    case Cmd::SaveRecord: SaveTransaction(); return true;
    case Cmd::UndoRecord: UndoTransaction(); return true;
    case CTransGridData::DeleteRowCommand: DeleteRow(); return true;
    default: return CVallkorBaseDialog::OnCommand(id);
    }
}

// The caller sets the text in the working copy beforehand, and it survives the clearing. Returns
// IdOk if the proposal was booked, otherwise IdCancel.
int CTransDlg::RunProposal(const std::vector<ProposalRow>& rows)
{
    const QString keptText = working.text;
    working.Clear();
    working.rows.clear();
    working.text = keptText;
    CTransHanterare& handler = books.transactions;
    const QString series = books.closing.voucherSeries;
    // This number is a preview for the dialog. SaveAsNew takes the final one from the transaction
    // it adds.
    working.number = handler.GetNextNumberInSeries(series);
    working.series = series;
    working.date = books.closing.ThisYear().periodEnd;
    for (const ProposalRow& proposal : rows) {
        CTransRad row;
        row.voucherNumber = working.number;
        // An account that is missing or 0 leaves the row without one, for the user to fill in. If
        // it stays so, the row is dropped when booking.
        if (proposal.account.HasValue() && proposal.account.GetValue() != 0)
            row.account = proposal.account.GetValue();
        // The side alone decides debit or credit, so the sign is taken away: -5000 with side Debit
        // becomes 5000 in debit.
        CNum2 amount = proposal.amount;
        if (HasAmount(amount) && amount < 0)
            amount = -amount;
        if (proposal.side == ProposalSide::Debit)
            row.SetDebit(amount);
        else if (proposal.side == ProposalSide::Credit)
            row.SetCredit(amount);
        working.rows.push_back(row);
    }
    working.RecalculateBalances();
    CModalContainerDlg container(*this);
    // Booking also leaves its result in proposalResult, so a booked proposal counts as OK whatever
    // the container returns.
    return container.DoModal() == IdOk || proposalResult == IdOk ? IdOk : IdCancel;
}

bool CTransDlg::AcceptImbalance() const
{
    constexpr int goOn = 1, stop = 2;
    // A zero difference asks nothing. Otherwise anything but the button for going on, including
    // closing the question, stops the booking.
    return difference == 0 || PMessageBoxQuestion(ImbalanceMessage(difference), u"&Fortsätt ändå;Avbryt", stop, stop) == goOn;
}

// Checks common to both ways of booking. The sums are updated after the cell is validated, so that
// the imbalance question sees the amount last typed.
bool CTransDlg::MayBook()
{
    grid.ValidateCurrentCell();
    if (grid.HoldsRefusedText())
        return false;
    UpdateSums();
    if (!books.closing.UnlockForEdit())
        return false;
    if (working.IsEmpty()) {
        PMessageBox(emptyMessage);
        return false;
    }
    return true;
}

// Balances are recalculated first, because the notified accounts and pages read them. The result
// is set before closing, so that RunProposal finds it.
void CTransDlg::EndBooking(const CTrans& booked)
{
    books.transactions.RecalculateAll();
    booked.NotifyRowAccounts();
    RefreshAfterTransactionChange(books);
    proposalResult = IdOk;
    CloseWithResult(IdOk);
}

bool CTransDlg::SaveAsNew()
{
    // All refusals and questions come before AddTransaction, so a user who stops leaves no empty
    // transaction or used number behind.
    if (!MayBook() || SaysWhenUndated() || !AcceptImbalance())
        return false;
    CTransHanterare& handler = books.transactions;
    // One marked "Bokföres ej" takes its number in the series of its own, where the closing keeps one, as the dialog showed it: in
    // the booked series it would leave a number that the bookkeeping never gets.
    const CBaseBokfData& closing = books.closing;
    const bool ownSeries = working.status == TransStatus::NotToBeBooked && closing.separateUnbookedSeries.GetValue() != 0;
    CTrans& added = handler.AddTransaction(ownSeries ? closing.unbookedSeries : closing.voucherSeries);
    StampSaved(working);
    working.stored = true;
    working.RemoveRowsWithoutAccount();
    // The copy takes over the series and number of the added transaction, and its rows the same
    // number, before it is copied there. Otherwise the preview number could replace the one just
    // given.
    working.series = added.series;
    working.number = added.number;
    for (CTransRad& row : working.rows)
        row.voucherNumber = added.number;
    added.CopyFrom(working);
    EndBooking(added);
    return true;
}

// Only the rows move to the last transaction, which keeps its own date, text and number. That is
// why no date is asked for here and why typed text brings a question. With no transaction to add
// to, the proposal is saved as a new one.
bool CTransDlg::AddToLast()
{
    if (!MayBook())
        return false;
    CTransHanterare& handler = books.transactions;
    if (handler.GetCount() == 0)
        return SaveAsNew();
    if ((!working.text.isEmpty() || !working.comment.isEmpty()) &&
        PMessageBoxQuestion(u"Du har skrivit in text och eller kommentar, men sedan valt att lägga till de nya transaktionsrader till en "
                            u"befintlig transaktion. Texten/kommentaren tas i så fall inte med. Fortsätta?",
                            u"&Ja;&Nej", yesButton) != yesButton)
        return false;
    // Rows added to a voucher that the bookkeeping has already are in no later export, as the edit of one warns.
    CTrans& last = *std::prev(handler.All().end());
    if (last.status == TransStatus::Exported && !MayChangeExported())
        return false;
    if (!AcceptImbalance())
        return false;
    working.RemoveRowsWithoutAccount();
    StampSaved(last);
    // Each row is copied by value and given the receiving voucher's number, not the preview number
    // from the proposal.
    for (CTransRad row : working.rows) {
        row.voucherNumber = last.number;
        last.rows.push_back(row);
    }
    if (auto* page = dynamic_cast<CTransDlg*>(Frame().pages.GetOpenPage(Page::Transactions)))
        page->Refresh();
    EndBooking(last);
    return true;
}

void CTransDlg::EmptyProposal()
{
    working.Clear();
    working.rows.clear();
    UpdateSums();
}

namespace {

// An earlier year's result that still stands on the equity account of the result goes to opening equity with this year's (a company's
// 2091, an owner's 2010), where the chart has that account; else the check names it.
void AddEarlierResultMove(const Books& books, std::vector<ProposalRow>& rows)
{
    // This needs both an earlier result and a target account in the chart; without either, no rows
    // are added.
    const auto earlier = books.accounts.FindEarlierResultOnEquity();
    const CInt target = earlier ? books.accounts.FindAccountInChartWidth(earlier->target) : CInt();
    if (!earlier || !target.HasValue())
        return;
    // A negative balance is credit, thus a profit. With -40000 on the holder, it is debited 40000
    // and the target credited 40000, which empties the holder. A loss of 15000 goes the other way.
    const bool profit = earlier->amount < 0;
    const CNum2 amount = profit ? -earlier->amount : CNum2(earlier->amount);
    rows.push_back({CInt(earlier->holder), amount, profit ? ProposalSide::Debit : ProposalSide::Credit});
    rows.push_back({target, amount, profit ? ProposalSide::Credit : ProposalSide::Debit});
}

} // namespace

// The year's pair, if there is one, comes first, with the result account before the equity
// account. YearResultProposalNotice relies on that order. The rows that move an earlier result
// follow, and may stand alone.
std::vector<ProposalRow> BuildYearResultProposal(const Books& books)
{
    // Income is credit, so a profit sums to a negative amount over the result accounts. A result that the balances hold already is
    // booked, and is not booked twice.
    const CNum2 profit = books.accounts.GetUnbookedYearResult();
    std::vector<ProposalRow> rows;
    // An unknown or zero result gives no pair. An account that isn't found is entered as 0 instead
    // of being left out, so that both rows are there for the user to complete.
    if (HasAmount(profit) && profit != 0) {
        const CNum2 result = -profit;
        const CInt resultAccount = books.accounts.GetResultAccount();
        const CInt equityAccount = books.accounts.GetEquityResultAccount();
        const bool positive = result > 0;
        rows = {{resultAccount.HasValue() ? resultAccount : CInt(0), result, positive ? ProposalSide::Credit : ProposalSide::Debit},
                {equityAccount.HasValue() ? equityAccount : CInt(0), result, positive ? ProposalSide::Debit : ProposalSide::Credit}};
    }
    AddEarlierResultMove(books, rows);
    return rows;
}

// Returns the first thing that applies. No rows at all means an already booked result or one that
// can't be calculated; otherwise the first missing account is named, the result account before the
// equity account.
QString YearResultProposalNotice(const Books& books, const std::vector<ProposalRow>& rows)
{
    const CKontoHanterare& accounts = books.accounts;
    if (rows.empty()) {
        if (accounts.IsYearResultInBalances())
            return Format(u"Årets resultat, %E kr, är redan bokat i eget kapital: filens balanskonton går jämnt ut utan någon bokning på "
                          u"8999. Det finns inget obokat resultat att föreslå.",
                          accounts.GetResultInBalances());
        return HasAmount(accounts.GetYearResult())
                   ? QStringLiteral("Årets resultat är redan bokat. Det finns inget obokat resultat att föreslå.")
                   : QStringLiteral("Årets resultat kan inte beräknas, så ingen bokning föreslås.");
    }
    const auto missing = [](const ProposalRow& row) { return !row.account.HasValue() || row.account.GetValue() == 0; };
    // Without an unbooked result, the rows can only be those that move an earlier year's result.
    // The first two are then not the year's pair, and the account checks below would name the
    // wrong accounts.
    if (rows.size() < 2 || !HasAmount(accounts.GetUnbookedYearResult()) || accounts.GetUnbookedYearResult() == 0)
        return {};
    if (missing(rows[0])) {
        return QStringLiteral("Kontot %1 för årets resultat finns inte i kontoplanen. Lägg upp kontot, eller ange resultatkontot på "
                              "den tomma raden i förslaget.")
            .arg(books.accounts.GetNumberInChartWidth(yearResultAccount));
    }
    if (missing(rows[1])) {
        // Zero means that the form of company gives no equity account to name, so the user is
        // asked to choose one.
        const int equity = books.accounts.GetEquityResultStartAccount();
        if (equity == 0)
            return QStringLiteral("Företagsformen anger inget konto i eget kapital för årets resultat. Ange kontot på den tomma raden i "
                                  "förslaget.");
        return QStringLiteral("Kontot %1 i eget kapital, dit årets resultat förs, finns inte i kontoplanen. Lägg upp kontot, eller ange "
                              "ett annat konto i eget kapital på den tomma raden i förslaget.")
            .arg(equity);
    }
    return {};
}

// A missing account only warns, and the dialog still opens so that the user can fill in the row.
// With no rows there is nothing to show, and the function ends after the message.
void ProposeYearResult(Books& books)
{
    const std::vector<ProposalRow> rows = BuildYearResultProposal(books);
    // Nothing to book is news; an account that is missing from the chart is a warning, as elsewhere in the program.
    if (const QString notice = YearResultProposalNotice(books, rows); !notice.isEmpty()) {
        if (rows.empty())
            return void(PMessageBoxInfo(notice));
        PMessageBoxWarning(notice);
    }
    CTransDlg dialog(CTransDlg::ProposalTemplate);
    // Must be set before RunProposal, which clears everything in the working copy but the text.
    dialog.WorkingCopy().text = QStringLiteral("Årets resultat");
    dialog.RunProposal(rows);
    // Done after both OK and cancel. Cached results are dropped before the pages refresh, so that
    // they calculate from the current balances.
    books.accounts.InvalidateResults();
    Frame().pages.BroadcastRefresh();
}
