/*
 * Edits the table that ties accounts to base accounts and field codes, working on the rows in
 * model.table until Store applies them to the accounts. OnInitDialog loads the rows, and the first
 * showing may offer proposals for accounts without a base account. Edits set changed, which
 * decides whether OK stores anything and whether Cancel asks first. Records index the whole table
 * while grid rows index only what the view choice shows, so code that alters records calls
 * RebuildVisibleRows afterwards. In start guide mode the owner and closingName members stand in
 * for the closing's own details.
 */
#include "closing/ui/accounts/KopplingDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/MappingReports.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QShowEvent>

namespace {

constexpr int mappingTemplate = 134;
constexpr int findCommand = 64133;
// The status text above the grid names fewer accounts than the message boxes, which use
// messageLimit.
constexpr int statusLimit = 10;
constexpr int messageLimit = 20;
constexpr int lowestFullNumber = 1000;
constexpr QStringView moreMark = u" ... m. fl.";

/// Numbers separated by ", ", and the mark once the limit is passed.
struct NumberList {
    QString text;
    int count = 0;
    bool full = false;

    // With a limit of 10 the first ten numbers are written, the eleventh adds only the mark, and
    // later ones are ignored. The count therefore stops at 10, but it is above zero whenever
    // something was added, which is what FindUnmappedAccounts tests.
    void Add(int number, int limit)
    {
        if (full)
            return;
        if (count == limit) {
            text += moreMark;
            full = true;
            return;
        }
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(number);
        ++count;
    }
};

bool IsClass9(int number)
{
    return FourDigitInRange(9000, number, 9999);
}

// The base chart puts purchases of goods on raw materials; the code of goods for resale on such an account is the closing's own
// choice, made by the file or by the import where the company holds a stock of goods alone, and places the account's row in the
// income statement. It is not a difference from the chart, and taking the chart's codes keeps it.
constexpr int rawMaterialsFieldCode = 7511, goodsForResaleFieldCode = 7512;

bool IsGoodsForResaleChoice(int own, int chart)
{
    // One direction only: own 7512 against the chart's 7511 is a choice, while own 7511 against
    // the chart's 7512 is a difference.
    return chart == rawMaterialsFieldCode && own == goodsForResaleFieldCode;
}

bool AgreesWithChart(const ::FieldCodes& own, const ::FieldCodes& chart)
{
    // The exception covers the first code alone. Own 7512 against 7511 agrees only if the second
    // codes are equal too.
    return own == chart || (own.second == chart.second && IsGoodsForResaleChoice(own.first, chart.first));
}

::FieldCodes ChartCodesKeepingChoice(const ::FieldCodes& own, ::FieldCodes chart)
{
    // Only the first code can survive; the second is taken from the chart in either case.
    if (IsGoodsForResaleChoice(own.first, chart.first))
        chart.first = own.first;
    return chart;
}

QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToString() : QString();
}

QString Squeezed(const QString& xml)
{
    // Makes two XML texts comparable regardless of line breaks, indentation and letter case.
    // Blanks inside names vanish too, so the result is fit for comparing and not for reading back.
    return QString(xml).remove(QRegularExpression(QStringLiteral("[\r\n\t ]"))).toUpper();
}

} // namespace

CKopplingDlg::CKopplingDlg(QWidget* parent, Mode mode, int accountToShow)
    : CVallkorBaseDialog(parent), model(books, closingData.GetMappingTable()), mode(mode), accountToShow(accountToShow)
{
    // Taken before anything on the page can touch the accounts; OnCancel copies it back when the
    // user chooses to stay.
    books.accounts.CopyAccountsTo(snapshot);
    // The page starts with the used accounts only, since Shown() gives All just for the value 1.
    showAll = 0;
    commands.Add(
        Cmd::DialogNew, [] { PMessageBox(u"Nya konton skapas i dialogen kontoplan."); },
        [this] { return this->mode == Mode::Closing && Frame().IsDocumentEditable(); });
    commands.Add(
        Cmd::DialogChange, [this] { OnChangeAccount(); }, [this] { return this->mode == Mode::Closing; });
    // The four step commands do not move the cursor; they only give the grid the focus.
    for (const int id : {Cmd::DialogFirst, Cmd::DialogPrevious, Cmd::DialogNext, Cmd::DialogLast})
        commands.Add(id, [this] { model.GetGrid()->setFocus(); });
    commands.Add(findCommand, [this] { OnFindAccount(); });
    commands.Add(Cmd::DialogPrint, [this] { CKopplingPrintDlg(this).DoModal(); });
}

void CKopplingDlg::Build()
{
    using namespace ui;
    const CBaseBokfData& closing = books.closing;
    // In start guide mode the dates come from owner, so the caller has to fill it in before the
    // dialog is built.
    const CPDate start = mode == Mode::Closing ? CPDate(closing.ThisYear().start) : owner.start;
    const CPDate end = mode == Mode::Closing ? CPDate(closing.ThisYear().end) : owner.end;
    SetTemplate(mappingTemplate, Format(u"Kopplingstabell: %s (%s)", closing.GetChartTypeName(), DateText(start) + u'-' + DateText(end)));
    RememberPosition();
    SetLayout(Column{Note(u"").Id(UnmappedText), Note(u"Alla konton är kopplade.").Id(AllMapped),
                     Paragraph(QStringLiteral("Om du vid ett senare tillfälle vill arbeta med kopplingstabellen hittar du den i menyn ") +
                               menuPath.toString() + u'.'),
                     Stretch(Grid(MappingGrid, model).MinSize(90, 18)),
                     Row{Button(NewAccount, u"Nytt konto", [] { PMessageBox(u"Nya konton skapas i dialogen kontoplan."); }),
                         Button(ChangeAccount, u"Ändra konto", [this] { OnChangeAccount(); }),
                         Button(DeleteAccount, u"Ta bort konto", [this] { OnDeleteAccount(); }),
                         Radios(showAll, {{ShowAll, u"Visa &alla", 1}, {UsedOnly, u"&Endast använda", 0}}, Qt::Horizontal), Spring()},
                     Buttons{Button(NextUnmapped, u"Gå till nästa o&kopplade", [this] { OnNextUnmapped(); }),
                             Button(FieldCodes, u"Fält-kode&r ...", [this] { OnFieldCodes(); }),
                             Button(MappingInfo, u"&Info om kopplingstabell ...", [this] { OnMappingInfo(); }), Spring(),
                             Default(Save, u"&Spara"), Cancel(), Help()}});
}

void CKopplingDlg::OnInitDialog()
{
    // The owner has to be in the table before the rows are loaded for it.
    if (mode == Mode::StartGuide)
        model.table.SetOwner(owner);
    // A negative result means that the wanted account was not found, or that none was asked for
    // (-1); the cursor then starts on the first row, if there is one.
    const int found = model.LoadRows(this, accountToShow, Shown());
    if (found >= 0)
        model.GoToRecord(found, MappingColumn::BaseAccount);
    else if (model.GetRowCount() > 0)
        model.SetCurrentCellQuietly(0, static_cast<int>(MappingColumn::BaseAccount));
    UpdateMappingStatus();
}

void CKopplingDlg::showEvent(QShowEvent* event)
{
    CVallkorBaseDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimized window is
    // restored. Skipping those keeps the proposal question from returning each time.
    if (!event->spontaneous() && CheckLocked())
        ProposeMappings();
}

bool CKopplingDlg::CheckLocked() const
{
    // True means that the page may be edited: a document is open and it is not locked.
    return Frame().IsDocumentOpen() && !IsLocked();
}

bool CKopplingDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // The view choice alters no data, so it is allowed in a locked closing as well.
    if (id == ShowAll || id == UsedOnly)
        return true;
    // The page never asks to unlock: a locked closing's mapping is only looked at.
    if (id == MappingGrid)
        return CheckLocked();
    return CVallkorBaseDialog::OnCtrlQueryChange(id, kind);
}

void CKopplingDlg::OnCtrlCommitted(int id)
{
    // The choice has already reached showAll here, so Shown() gives the new view. The status
    // follows because the button for the next unmapped account depends on the view.
    if (id == ShowAll || id == UsedOnly) {
        model.RebuildVisibleRows(Shown());
        UpdateMappingStatus();
    }
    CVallkorBaseDialog::OnCtrlCommitted(id);
}

void CKopplingDlg::OnRowsChanged()
{
    // Must be set for edits made in the grid, or EndWithOK would close without storing them and
    // OnCancel would not ask.
    changed = true;
    UpdateMappingStatus();
}

bool CKopplingDlg::IsUsed(const CKontoplanKontoInfo& row) const
{
    const CKontoHanterare& accounts = books.accounts;
    const CNum2 balance = accounts.GetBalance(row.number);
    const CNum2 previous = accounts.GetPreviousYearBalance(row.number);
    // A balance in either year is enough. An invalid amount counts as no balance, so an account
    // with an invalid current balance and 500 last year is used, and one with two invalid amounts
    // is not.
    return (!balance.IsInvalid() && !balance.IsZero()) || (!previous.IsInvalid() && !previous.IsZero());
}

bool CKopplingDlg::IsUnmapped(const CKontoplanKontoInfo& row) const
{
    // A short number with a balance reaches no row of the statements until it is mapped.
    if (row.number < lowestFullNumber && !IsUsed(row))
        return false;
    // Looks at the side this row shows, so the debit and credit rows of a split account are judged
    // separately. Both 0 and -1 stand for no base account.
    const int base = row.ShownSide().baseAccount;
    if (base < 1)
        return true;
    // A number alone is not enough: a base account that the chart lacks, or holds without a name,
    // leaves the account unmapped.
    const std::optional<CKopplingsKontoInfo> found = closingData.GetMappingTable().FindBaseAccount(base);
    return !found || found->name.isEmpty();
}

// Collects the unmapped accounts from the whole table, hidden rows included, but picks cursor
// targets only among rows in view. The status text, the button and the check before saving
// therefore rest on the same walk.
CKopplingDlg::Unmapped CKopplingDlg::FindUnmappedAccounts(int limit, bool move)
{
    NumberList used, unused;
    int firstTarget = -1;
    int nextTarget = -1;
    const int current = model.GetCurrentRow();
    const QList<CKontoplanKontoInfo>& rows = model.table.Rows();
    for (int record = 0; record < rows.size(); ++record) {
        const CKontoplanKontoInfo& row = rows[record];
        if (!IsUnmapped(row))
            continue;
        const bool isUsed = IsUsed(row);
        (isUsed ? used : unused).Add(row.number, limit);
        const int shownRow = model.table.GetRowOfRecord(record);
        // A record that the view hides has no row to go to. Unused accounts are no targets either
        // while only used ones are shown, though their numbers are already in the list.
        if (shownRow < 0 || (!isUsed && Shown() != ShownAccounts::All))
            continue;
        if (firstTarget < 0)
            firstTarget = shownRow;
        if (nextTarget < 0 && shownRow > current)
            nextTarget = shownRow;
    }
    // Wraps around: with unmapped rows 2 and 9 the cursor goes from 5 to 9, and from 9 back to 2.
    // With no target it stays where it is.
    if (move && (nextTarget >= 0 || firstTarget >= 0))
        model.SetCurrentCell(nextTarget >= 0 ? nextTarget : firstTarget, static_cast<int>(MappingColumn::BaseAccount));
    const bool any = used.count > 0 || unused.count > 0;
    // Unmapped accounts without a balance enable the button only in the view that shows them.
    EnableItem(NextUnmapped, used.count > 0 || (any && Shown() == ShownAccounts::All));
    return {used.text, unused.text, any};
}

void CKopplingDlg::UpdateMappingStatus()
{
    Unmapped unmapped = FindUnmappedAccounts(statusLimit, false);
    // If only one group has unmapped accounts, the other still needs words in the sentence below,
    // which names both.
    if (unmapped.used.isEmpty())
        unmapped.used = QStringLiteral("Alla använda konton är kopplade.");
    if (unmapped.unused.isEmpty())
        unmapped.unused = QStringLiteral("Alla ej använda konton är kopplade.");
    SetItemText(UnmappedText, Format(u"Observera att det finns konton som är okopplade. För att vara säker på att alla belopp hamnar på "
                                     u"rätt plats bör alla konton vara kopplade. Använda konton som är okopplade är: %s\r\nEj använda "
                                     u"konton som är okopplade är: %s",
                                     unmapped.used, unmapped.unused));
    // Exactly one of the two notes is visible at a time.
    ShowItem(UnmappedText, unmapped.any);
    ShowItem(AllMapped, !unmapped.any);
}

void CKopplingDlg::ProposeMappings()
{
    CKopplingsTabell& chart = closingData.GetMappingTable();
    const QList<CKontoplanKontoInfo>& rows = model.table.Rows();
    // Looks up proposals only until some have been found; a later call then goes straight to the
    // question. If there are none, the user is not asked at all.
    if (!proposalsKnown) {
        QList<int> numbers;
        for (const CKontoplanKontoInfo& row : rows)
            if (row.debit.baseAccount < 1)
                numbers.append(row.number);
        if (!numbers.isEmpty() && chart.LoadKopplaKonto(numbers))
            proposalsKnown =
                std::ranges::any_of(numbers, [&](int number) { return chart.GetProposedBaseAccount(number).baseAccount != -1; });
    }
    if (!proposalsKnown)
        return;
    if (PMessageBoxQuestion(u"Ska koppling till baskontoplanen föreslås för de konton som ännu inte är kopplade?", u"&Ja;&Nej") != 1)
        return;
    changed = true;
    for (int record = 0; record < rows.size(); ++record) {
        // Works on a copy and hands it back through ReplaceAccount, since Rows() is read only
        // here.
        CKontoplanKontoInfo row = rows[record];
        // Leaves existing mappings alone. Credit rows are passed over because a proposal fills the
        // debit side.
        if (row.debit.baseAccount >= 1 || row.IsCreditRow())
            continue;
        const BaseAccountProposal proposal = chart.GetProposedBaseAccount(row.number);
        // Both 0 and -1 mean that there is nothing to propose, and the account stays unmapped.
        if (proposal.baseAccount <= 0)
            continue;
        row.debit = {proposal.baseAccount, proposal.fieldCodes};
        model.table.ReplaceAccount(record, row);
    }
    model.RebuildVisibleRows(Shown());
    UpdateMappingStatus();
}

// Lists the accounts whose codes differ from the chart, split by whether they have a balance, and
// finds the record to show first. It changes nothing; OnFieldCodes asks before UpdateFieldCodes
// does.
CKopplingDlg::FieldCodeDifferences CKopplingDlg::CheckFieldCodes() const
{
    const CKopplingsTabell& chart = closingData.GetMappingTable();
    NumberList withBalance, withoutBalance;
    FieldCodeDifferences result;
    int firstWithBalance = -1;
    const QList<CKontoplanKontoInfo>& rows = model.table.Rows();
    for (int record = 0; record < rows.size(); ++record) {
        const CKontoplanKontoInfo& row = rows[record];
        const MappingSide& side = row.ShownSide();
        // Numbers below 1000, class 9 and rows with base account 0 are not compared.
        if (row.number < lowestFullNumber || IsClass9(row.number) || side.baseAccount == 0)
            continue;
        // A base account missing from the chart is compared with empty codes, so codes on such a
        // row count as a difference.
        if (AgreesWithChart(side.fieldCodes, chart.GetBaseAccountFieldCodes(side.baseAccount).value_or(::FieldCodes{})))
            continue;
        const bool used = IsUsed(row);
        NumberList& list = used ? withBalance : withoutBalance;
        list.Add(row.number, messageLimit);
        if (result.firstRecord < 0)
            result.firstRecord = record;
        if (used && firstWithBalance < 0)
            firstWithBalance = record;
        // The walk ends when either list passes its limit, at its twenty-first account. The other
        // list then holds what was met up to that point.
        if (list.full)
            break;
    }
    // A differing account with a balance is shown before one without, even if it comes later in
    // the table.
    if (firstWithBalance >= 0)
        result.firstRecord = firstWithBalance;
    result.withBalance = withBalance.text;
    result.withoutBalance = withoutBalance.text;
    return result;
}

void CKopplingDlg::UpdateFieldCodes()
{
    const CKopplingsTabell& chart = closingData.GetMappingTable();
    bool warned = false;
    // A copy of the list, so the replacements made in the loop do not alter what it walks over.
    const QList<CKontoplanKontoInfo> rows = model.table.Rows();
    for (int record = 0; record < rows.size(); ++record) {
        CKontoplanKontoInfo row = rows[record];
        // A credit row is skipped because the account's other row carries both sides and sets the
        // codes for both below.
        if (row.number < lowestFullNumber || IsClass9(row.number) || row.IsCreditRow())
            continue;
        const std::optional<::FieldCodes> debit = chart.GetBaseAccountFieldCodes(row.debit.baseAccount);
        const std::optional<::FieldCodes> credit =
            row.credit.baseAccount > 0 ? chart.GetBaseAccountFieldCodes(row.credit.baseAccount) : std::nullopt;
        // Without a chart entry the debit side keeps the codes it had, whereas the credit side is
        // emptied in the same case.
        if (debit)
            row.debit.fieldCodes = ChartCodesKeepingChoice(row.debit.fieldCodes, *debit);
        row.credit.fieldCodes = credit ? ChartCodesKeepingChoice(row.credit.fieldCodes, *credit) : ::FieldCodes{};
        // One warning is enough for the whole walk; it names the first account concerned as an
        // example. A missing credit side matters only for a split account.
        if (!warned && (!debit || (row.IsSplit() && !credit))) {
            warned = true;
            PMessageBoxWarning(Format(u"Varning: Ett eller flera konton (t ex %d) saknar korrekt koppling till baskontoplanen och har "
                                      u"därför inte tilldelats någon SRU-kod.",
                                      row.number));
        }
        model.table.ReplaceAccount(record, row);
    }
    model.RebuildVisibleRows(Shown());
}

void CKopplingDlg::OnFieldCodes()
{
    const FieldCodeDifferences differences = CheckFieldCodes();
    // Moves the cursor before any box opens, so the account is already in place behind the
    // message.
    if (differences.firstRecord >= 0)
        model.GoToRecord(differences.firstRecord, MappingColumn::Account);
    if (differences.withBalance.isEmpty() && differences.withoutBalance.isEmpty()) {
        PMessageBox(u"Alla kopplade konton har fält-koder enligt programmets baskontoplan.");
        return;
    }
    QString message;
    if (!differences.withBalance.isEmpty())
        message +=
            Format(u"Följande konton har saldo, men har fältkoder som avviker från baskontoplanen:\n\n%s\n\n", differences.withBalance);
    if (!differences.withoutBalance.isEmpty())
        message +=
            Format(u"Följande konton utan saldo har fältkoder som avviker från baskontoplanen:\n\n%s\n\n", differences.withoutBalance);
    // If the closing cannot be unlocked, the differences are still reported, but without the offer
    // to update.
    if (!books.closing.UnlockForEdit()) {
        PMessageBox(message);
        return;
    }
    if (PMessageBoxQuestion(message + QStringLiteral("Vill du att kopplingstabellen ska uppdateras med baskontoplanens fältkoder?"),
                            u"&Ja;&Nej") != 1)
        return;
    changed = true;
    UpdateFieldCodes();
}

void CKopplingDlg::OnChangeAccount()
{
    if (model.GetRowCount() == 0 || !books.closing.UnlockForEdit())
        return;
    // The cursor's place in the table, which differs from its grid row when accounts are hidden.
    const int record = model.CurrentRecord();
    // A split account is edited from its debit row, where the dialog handles both sides.
    if (record < 0 || model.table.Rows()[record].IsCreditRow())
        return;
    // Copied, not referenced, because the row serves as the base for the new one after the dialog
    // has run.
    const CKontoplanKontoInfo before = model.table.Rows()[record];
    CKontoSkapaDlg dialog(before, &model.table.Rows(), this);
    dialog.noPlacement = mode == Mode::StartGuide;
    if (dialog.DoModal() != IdOk)
        return;
    changed = true;
    CKontoplanKontoInfo after = before;
    after.name = dialog.GetName();
    // Text that is empty or no number becomes 0 through toInt, which IsUnmapped treats as no base
    // account.
    after.debit = {dialog.GetBaseAccountText(AccountSide::Debit).toInt(), dialog.GetFieldCodes(AccountSide::Debit)};
    // Without a split the credit side is reset to -1 and empty codes, so nothing is left from an
    // earlier split.
    after.credit = dialog.IsSplit()
                       ? MappingSide{dialog.GetBaseAccountText(AccountSide::Credit).toInt(), dialog.GetFieldCodes(AccountSide::Credit)}
                       : MappingSide{-1, {}};
    // The box decides whether the account has a row of its own for the credit side.
    after.kind = dialog.IsSplit() ? MappingRowKind::Debit : MappingRowKind::Single;
    model.table.ReplaceAccount(record, after);
    model.RebuildVisibleRows(Shown());
    model.ValidateCurrentCell();
}

void CKopplingDlg::OnDeleteAccount()
{
    if (model.GetRowCount() == 0 || !books.closing.UnlockForEdit())
        return;
    const int record = model.CurrentRecord();
    if (record < 0)
        return;
    const CKontoplanKontoInfo& row = model.table.Rows()[record];
    const CKontoHanterare& accounts = books.accounts;
    // The row may have no account behind it; the budget is then left out of the test below.
    const CKonto* account = accounts.FindAccount(row.number);
    const auto nonZero = [](const CNum2& amount) { return !amount.IsInvalid() && !amount.IsZero(); };
    // Any of the three amounts stops the removal: this year's balance, last year's or the budget.
    // An account with zero balances and a budget of 1000 stays.
    if (nonZero(accounts.GetBalance(row.number)) || nonZero(accounts.GetPreviousYearBalance(row.number)) ||
        (account && nonZero(account->BUDGET))) {
        PMessageBoxWarning(u"Det går inte att ta bort ett konto med saldo.");
        return;
    }
    if (PMessageBoxQuestion(Format(u"Ska '%s' tas bort?", QString::number(row.number) + u' ' + row.name), u"&Ja;&Nej", 2, 2) != 1)
        return;
    changed = true;
    model.table.RemoveAccount(record);
    model.RebuildVisibleRows(Shown());
}

void CKopplingDlg::OnFindAccount()
{
    CKontoSelectDlg chooser(CKontoSelectDlg::mappingTemplate, this, &model.table.Rows());
    if (chooser.DoModal() != IdOk)
        return;
    // Nine characters give at most 999999999, which fits in an int. A number that is not in the
    // table leaves the cursor where it was.
    if (const int record = model.table.FindRecord(LeadingNumber(chooser.number.left(9))); record >= 0)
        model.GoToRecord(record, MappingColumn::Account);
}

void CKopplingDlg::OnNextUnmapped()
{
    // Only the cursor move matters here; the returned lists are not used.
    FindUnmappedAccounts(messageLimit, true);
}

// Checks and writes the table, and returns false when the user declines or the accounts could not
// be updated. The callers then leave the page open with the edits still in the rows.
bool CKopplingDlg::Store()
{
    // Comes first, so that the cell being edited is dealt with before the rows are searched and
    // written.
    model.ValidateCurrentCell();
    const Unmapped unmapped = FindUnmappedAccounts(messageLimit, false);
    if (unmapped.any) {
        QString message;
        if (!unmapped.used.isEmpty())
            message += Format(u"Följande konton har saldo, men är inte kopplade till något baskonto:\n\n%s\n\n", unmapped.used);
        if (!unmapped.unused.isEmpty())
            message += Format(u"Följande konton utan saldo är inte kopplade till något baskonto:\n\n%s\n\n", unmapped.unused);
        // Unmapped accounts only call for a confirmation; they do not prevent saving.
        if (PMessageBoxQuestion(message + QStringLiteral("Fortsätt ändå?"), u"&Ja;&Nej", 1, 2) != 1)
            return false;
    }
    // The accounts come first: if they cannot be updated, the statements are not rebuilt and the
    // shared table is not written.
    if (!model.table.ApplyToAccounts()) {
        PMessageBoxWarning(u"Kunde inte spara kopplingstabellen.");
        return false;
    }
    // Has to follow ApplyToAccounts, so that the rows are built from the new mapping. The start
    // guide's closing is still being created, and the step is skipped.
    if (mode == Mode::Closing)
        closingData.statements.RebuildAccountRows();
    model.table.SaveMappingTable();
    return true;
}

void CKopplingDlg::EndWithOK()
{
    if (!books.closing.UnlockForEdit())
        return;
    // An untouched page closes with OK without checking for unmapped accounts or writing anything.
    if (changed && !Store())
        return;
    EndDialog(IdOk);
}

void CKopplingDlg::OnCancel()
{
    // Done before changed is read, so an edit in the open cell is settled before the page decides
    // whether to ask.
    model.ValidateCurrentCell();
    if (!changed) {
        EndDialog(IdCancel);
        return;
    }
    switch (PMessageBoxQuestion(u"Ska gjorda ändringar sparas?", u"Ja;Nej;Avbryt", 2, 3)) {
    case 1:
        // If the closing stays locked or Store returns false, the page remains open.
        if (books.closing.UnlockForEdit() && Store())
            EndDialog(IdOk);
        break;
    case 2: EndDialog(IdCancel); break;
    // The dialog is not ended and changed stays true, so the next Cancel asks again.
    default:
        // The accounts as they were when the page opened; the rows stay as the user left them.
        books.accounts.CopyAccountsFrom(snapshot);
        books.accounts.InvalidateResults();
        break;
    }
}

// Compares the mapping in use with the file in the shared folder. With no file, or one that
// matches, it only tells that the local mapping is used; otherwise it offers to load the file's.
void CKopplingDlg::OnMappingInfo()
{
    const QString folder = books.settings.GetMappingTableFolder();
    mappingFile = AppendPath(folder, model.table.MakeMappingFileName());
    // While the start guide runs, the name comes from the member that its caller filled in.
    const QString name = mode == Mode::StartGuide ? closingName : QString(books.closing.closingName);
    // The date on which the mapping was last written into the accounts; a closing that never had it written says nothing of it.
    const CPDate& ownDate = books.closing.mappingTableDate;
    const QString local =
        ownDate.HasDate()
            ? Format(u"Kopplingstabellen som används är sparad lokalt för detta vallkor '%s'.\r\nDen sparades %D.", name, ownDate)
            : Format(u"Kopplingstabellen som används är sparad lokalt för detta vallkor '%s'.", name);
    if (GetPathStatus(mappingFile) != PathStatus::File) {
        PMessageBox(local);
        return;
    }
    // A file that tells no date of its saving, as another program's may not, is dated by its last writing.
    MappingSaveInfo saved = ReadMappingTableSaveInfo(mappingFile).value_or(MappingSaveInfo{});
    // From here on saved holds a date and a program name, which both the comparison and the
    // question rely on.
    if (!saved.savedOn.HasDate()) {
        const QFileInfo file(mappingFile);
        if (!file.isReadable()) {
            PMessageBoxWarning(
                Format(u"Kelvo Vallkor kan inte läsa filen '%s'. Kontrollera att inte något annat program har filen öppen.", mappingFile));
            return;
        }
        const QDate written = file.lastModified().date();
        saved.savedOn = CPDate(written.year(), written.month(), written.day());
    }
    if (saved.savedBy.isEmpty())
        saved.savedBy = QStringLiteral("Okänt program");
    // A file that cannot be read, as the user has just been told, is nothing to take over.
    const std::optional<QString> fileText = LoadIKT(mappingFile);
    if (!fileText)
        return;
    // The file is the closing's own when this program wrote the same mapping no later than the closing last stored its own.
    const bool ownIsCurrent = ownDate.HasDate() && saved.savedOn.HasDate() && ownDate >= saved.savedOn;
    // The XML is built with the closing's own date. Date, content and program name must all agree;
    // if one differs, the file is offered.
    if (ownIsCurrent && Squeezed(*fileText) == Squeezed(model.table.BuildMappingXml(ownDate)) &&
        CompareTextNoCase(saved.savedBy, u"Kelvo Vallkor") == 0) {
        PMessageBox(local);
        return;
    }
    if (PMessageBoxQuestion(Format(u"Det finns en senare sparad kopplingstabell för företaget och räkenskapsåret.\r\nKopplingstabellen är "
                                   u"sparad %s från programmet %s.\r\n\r\nVill du använda den?",
                                   DateText(saved.savedOn), saved.savedBy),
                            u"&Ja;&Nej", 2, 2) != 1)
        return;
    // Unlocking comes first, so that the user is not asked about the file's owner for a closing
    // that cannot be edited.
    if (!books.closing.UnlockForEdit() || !CheckMappingFile(mappingFile))
        return;
    changed = true;
    // Uses the text that CheckMappingFile just kept, so what is loaded is the same text whose
    // owner was checked.
    model.table.LoadMappingData(acceptedFileText);
    model.RebuildVisibleRows(Shown());
}

// Compares organisation number and company name separately. If both match it accepts without
// asking; otherwise the question names just the parts that differ, and the user may still go on.
bool CKopplingDlg::CheckMappingFile(const QString& path)
{
    const std::optional<QString> xml = LoadIKT(path);
    if (!xml)
        return false;
    QString fileName;
    CPOrgNo fileNumber;
    QString chart;
    ReadMappingTableOwner(*xml, fileName, fileNumber, chart);
    const QString ownName = mode == Mode::StartGuide ? owner.companyName : QString(books.company.FtgNamn);
    const QString ownText = mode == Mode::StartGuide ? owner.orgNumber : books.company.OrgNr.GetText();
    CPOrgNo ownNumber;
    // An empty own number is allowed by this parse, so it does not by itself count as a failure.
    const bool parsed = ownNumber.SetText(ownText, EmptyOrgNo::Allowed);
    // A number that does not parse is taken as written while it is short enough to be one.
    constexpr int longestWritten = 13;
    // Unparsed text of 12 characters still counts as a number, while 13 or more can never match.
    const bool ownCounts = parsed || ownText.size() < longestWritten;
    const QString ownShown = parsed ? ownNumber.ToText() : ownText;
    // The file's number must be valid in itself; equal text is not enough. Both sides are compared
    // in the form ToText gives when the own number parses.
    const bool numbersMatch = ownCounts && fileNumber.IsValid() && fileNumber.ToText() == ownShown;
    const bool namesMatch = CompareTextNoCase(fileName, ownName) == 0;
    QString question;
    // Three cases ask: only the number differs, only the name differs, or both do. An empty
    // question therefore means that both agree.
    if (namesMatch && !numbersMatch)
        question =
            Format(u"Filens org nr '%s' stämmer inte med vallkorets org nr '%s'.\n\nFortsätt importen?", fileNumber.ToText(), ownShown);
    else if (!namesMatch && numbersMatch)
        question =
            Format(u"Filens företagsnamn '%s' stämmer inte med vallkorets företagsnamn '%s'.\n\nFortsätt importen?", fileName, ownName);
    else if (!namesMatch)
        question = Format(u"Filens org nr '%s' och företagsnamn '%s' stämmer inte med vallkorets org nr '%s' och företagsnamn '%s'.\n\n"
                          u"Fortsätt importen?",
                          fileNumber.ToText(), fileName, ownShown, ownName);
    if (!question.isEmpty() && PMessageBoxQuestion(question, u"OK;Avbryt", 2, 2) != 1)
        return false;
    // Set only on acceptance, so a refused file leaves the earlier text untouched.
    acceptedFileText = *xml;
    return true;
}
