/*
 * Creates an account or changes one, together with its mapping to base accounts and field codes.
 * OnInitDialog fills the fields from the account or the presets, and OnCtrlCommitted then keeps
 * field codes, captions and placement in line with what is entered. For a new number it can also
 * fetch a proposed mapping. EndWithOK runs the checks, has uncovered base accounts placed in a
 * statement and only then stores, unless the caller passed its own rows; that caller reads the
 * result through the getters. AccountDialogLink runs the dialog for the books and turns its result
 * into an answer.
 */
#include "closing/ui/accounts/KontoSkapaDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/statements/KontoKopplaRadDlg.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Ids of the texts around the input fields: captions, some of which follow the split, and the
// places where ShowPlacement writes the statement row and its intervals.
enum LabelId {
    BaseLabel = 2855,
    DebitBaseLabel = 2856,
    CreditBaseLabel = 2857,
    PlacementLabel = 2076,
    DebitPlacementLabel = 2079,
    CreditPlacementLabel = 2080,
    DebitRow = 2082,
    DebitInterval = 2842,
    CreditRow = 2081,
    CreditInterval = 2853,
};

constexpr int accountTemplate = 160;
constexpr int longestNumber = 6;
constexpr int longestName = 59;
// From here on an account must have a base account; below it the user is asked whether the short
// number is meant.
constexpr int lowestFullNumber = 1000;
constexpr int fieldCodeWidth = 26;

// The control ids of one side, so that debit and credit run through the same code and differ only
// in the set that ControlsOf picks.
struct SideControls {
    int base, code1, code2, row, interval;
};
constexpr SideControls debitControls{CKontoSkapaDlg::DebitBase, CKontoSkapaDlg::DebitCode1, CKontoSkapaDlg::DebitCode2, DebitRow,
                                     DebitInterval};
constexpr SideControls creditControls{CKontoSkapaDlg::CreditBase, CKontoSkapaDlg::CreditCode1, CKontoSkapaDlg::CreditCode2, CreditRow,
                                      CreditInterval};

const SideControls& ControlsOf(AccountSide side)
{
    return side == AccountSide::Debit ? debitControls : creditControls;
}

// Cuts the number off a combo text: "1930 Bank" gives "1930", and "Bank" gives an empty string.
// isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
QString LeadingDigits(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    return text.left(end);
}

// Tabs and line breaks are dropped without a blank in their place, so "a", a line break and "b"
// become "ab".
QString OneLine(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("[\t\r\n]")));
}

} // namespace

// 1000 passes without a question, 999 asks. Answer 1 is the first button, Ja; any other answer
// counts as no.
bool ConfirmShortAccountNumber(int number)
{
    if (number >= lowestFullNumber)
        return true;
    return PMessageBoxQuestion(u"Kelvo Vallkor hanterar endast fyr-, fem- och sexställiga konton. Om du lägger upp ett konto med färre "
                               u"tecken kommer detta inte att tas med i din Balans- och Resultaträkning.\n\nVill du fortsätta att "
                               u"lägga upp kontot?",
                               u"&Ja;&Nej", 2, 2) == 1;
}

// Compares the statement of the account's prefix with that of the base account. A prefix of 1930
// accepts base 2440 but not 3010, and base 0, which stands for none, fails for both statements. A
// prefix outside 1000 to 8999 belongs to neither range and accepts any base account.
bool IsMappingConsistent(int number, int baseAccount)
{
    const int prefix = FourDigitAccountNumber(number);
    const auto balanceSheet = [](int account) { return account >= 1000 && account <= 2999; };
    const auto incomeStatement = [](int account) { return account >= 3000 && account <= 8999; };
    if (balanceSheet(prefix))
        return balanceSheet(baseAccount);
    if (incomeStatement(prefix))
        return incomeStatement(baseAccount);
    return true;
}

CKontoSkapaDlg::CKontoSkapaDlg(QWidget* parent) : CVallkorBaseDialog(parent) {}

// The account is copied, but callerRows is kept as a pointer, so that list must outlive the
// dialog. A list there also turns off the writing in EndWithOK and replaces the books in
// NumberExists.
CKontoSkapaDlg::CKontoSkapaDlg(const CKontoplanKontoInfo& account, const QList<CKontoplanKontoInfo>* callerRows, QWidget* parent)
    : CVallkorBaseDialog(parent), createMode(false), original(account), callerRows(callerRows)
{}

void CKontoSkapaDlg::Build()
{
    using namespace ui;
    SetTemplate(accountTemplate, createMode ? u"Skapa konto" : u"Ändra konto");
    const auto side = [](QStringView label, int labelId, const SideControls& ids) {
        return QList<Item>{Label(label).Id(labelId), EditCombo(ids.base).Width(32),
                           Label(u"  Fältkod 1:"),   DropDown(ids.code1).Width(fieldCodeWidth),
                           Label(u"Fältkod 2:"),     DropDown(ids.code2).Width(fieldCodeWidth)};
    };
    // Its empty third label fills the column of the "Fältkod 1:" caption, which brings the
    // intervals under the first field code.
    const auto placement = [](QStringView label, int labelId, const SideControls& ids) {
        // The row's intervals stand under the first field code, as wide as it, on as many lines as they need.
        const auto interval = Label(u"").Id(ids.interval).Width(fieldCodeWidth);
        interval.Get().setWordWrap(true);
        return QList<Item>{Label(label).Id(labelId), Label(u"").Id(ids.row).MinSize(32, 1), Label(u""), interval};
    };
    // Store finds the account by the number in its field, so the number can be edited only while
    // creating; otherwise a change would land on another account.
    SetLayout(Column{
        Form{{u"&Kontonr:", Row{Edit(Number).MaxLength(longestNumber).ReadOnly(!createMode).Width(10), Spring()}},
             {u"B&enämning:", Edit(Name).MaxLength(longestName).Width(50)}},
        Group(u"Kontots funktion - koppling till baskonto / fältkod",
              Column{Check(Split, u"&Baskonto beroende på debet- eller kreditsaldo"),
                     Table{side(u"B&askonto:", BaseLabel, debitControls), placement(u"Placering &inom:", PlacementLabel, debitControls),
                           side(u"Vid kreditsaldo:", CreditBaseLabel, creditControls),
                           placement(u"Vid kreditsaldo, inom:", CreditPlacementLabel, creditControls)}}),
        Buttons{showAcceptAll
                    ? Item(Button(AcceptAll, u"&Godkänn alla", [this] { OnAcceptAll(); }).Tip(u"Resterande konto kopplas om de kan."))
                    : Item{},
                Spring(), Ok(), Cancel(), Help()}});
}

void CKontoSkapaDlg::OnInitDialog()
{
    // Filling the fields below can reach OnCtrlChanged, which sets changed. The value from before
    // the run is kept here and put back at the end, so that the dialog's own filling does not
    // count as the user's input.
    const bool preset = changed;
    // Both lists must be filled before SelectBaseAccount can find an entry in them.
    FillBaseAccounts(DebitBase);
    FillBaseAccounts(CreditBase);
    CKontoplanKontoInfo values;
    if (original) {
        values = *original;
    } else {
        values.name = presets.name;
        values.debit.baseAccount = presets.baseAccount;
        const FieldCodeTables tables(books);
        values.debit.fieldCodes = {tables.GetFieldCodeFromLabel(presets.fieldCode1), tables.GetFieldCodeFromLabel(presets.fieldCode2)};
    }
    SetItemText(Number, original ? QString::number(values.number) : presets.number);
    SetItemText(Name, values.name);
    SelectBaseAccount(DebitBase, values.debit.baseAccount);
    FillFieldCodes(DebitCode1, FieldCodeKind::First, values.debit.fieldCodes.first);
    FillFieldCodes(DebitCode2, FieldCodeKind::Second, values.debit.fieldCodes.second);
    // A credit base account above 0 is what makes an account split; without one the credit fields
    // start empty, whatever codes came along.
    const bool split = values.credit.baseAccount > 0;
    SelectBaseAccount(CreditBase, split ? values.credit.baseAccount : 0);
    FillFieldCodes(CreditCode1, FieldCodeKind::First, split ? values.credit.fieldCodes.first : 0);
    FillFieldCodes(CreditCode2, FieldCodeKind::Second, split ? values.credit.fieldCodes.second : 0);
    // An account with neither field code takes those of its base account. The copy reads the base
    // account from its combo, so it must come after the selection above.
    if (values.debit.fieldCodes == FieldCodes{})
        CopyFieldCodesFromBaseAccount(AccountSide::Debit);
    if (split && values.credit.fieldCodes == FieldCodes{})
        CopyFieldCodesFromBaseAccount(AccountSide::Credit);
    // The box must be set before the commit below, which reads it to choose the captions, enable
    // or disable the credit side and show the placement.
    GetItem<CPCheckButton>(Split)->setChecked(split);
    ShowItem(PlacementLabel, !noPlacement);
    ShowItem(CreditPlacementLabel, !noPlacement);
    OnCtrlCommitted(Split);
    // An account proposed whole, as the import of a file proposes each new account with its base account, is created by OK as it
    // stands; only an empty dialog closes untouched without an account.
    changed = preset || (createMode && !original && !presets.number.isEmpty() && presets.baseAccount > 0);
}

void CKontoSkapaDlg::FillBaseAccounts(int id)
{
    CPCombo& combo = *GetItem<CPCombo>(id);
    combo.ResetContent();
    combo.AddItems(closingData.GetMappingTable().ListBaseAccountTexts());
}

void CKontoSkapaDlg::SelectBaseAccount(int id, int number)
{
    CPCombo& combo = *GetItem<CPCombo>(id);
    // The blank after the number makes the prefix match whole numbers: 193 looks for "193 " and
    // does not stop at "1930 Bank".
    const int index = number > 0 ? FindItemByPrefix(combo, QString::number(number) + u' ') : -1;
    combo.setCurrentIndex(index);
    // A number that the list lacks stays as plain text, where UnknownBaseAccount finds it; 0 or
    // less empties the field. The text comes after the index, since setting an index rewrites the
    // edit field.
    if (index < 0)
        combo.setEditText(number > 0 ? QString::number(number) : QString());
    // The number and the start of the name are what the user looks for.
    if (QLineEdit* edit = combo.lineEdit())
        edit->setCursorPosition(0);
}

// Rebuilds the choices each time and makes sure that the wanted code is among them before it is
// selected. Code 0 means no field code and shows as a blank entry.
void CKontoSkapaDlg::FillFieldCodes(int id, FieldCodeKind kind, int code)
{
    CPCombo& combo = *GetItem<CPCombo>(id);
    combo.ResetContent();
    const FieldCodeTables tables(books);
    bool listed = false;
    for (const FieldCode& entry : tables.ListChoices(kind, {}, ListFilter::ShowAll).entries) {
        combo.AddItemWithCode(entry.code == 0 ? QString() : entry.label + QStringLiteral("  ") + entry.description, entry.code);
        listed = listed || entry.code == code;
    }
    // With no choices at all a blank entry still gives the user a way to have no code.
    if (combo.count() == 0)
        combo.AddItemWithCode(QString(), 0);
    // A code of another form stays as the closing has it.
    if (!listed && code != 0)
        combo.AddItemWithCode(tables.GetFieldCodeDescription(code), code);
    // The labels are much longer than the box is wide.
    combo.FitDroppedWidth();
    combo.SelectByCode(code);
}

QString CKontoSkapaDlg::GetNumberText() const
{
    return GetItemText(Number).trimmed();
}

QString CKontoSkapaDlg::GetName() const
{
    return GetItemText(Name);
}

bool CKontoSkapaDlg::IsSplit() const
{
    return GetItem<CPCheckButton>(Split)->isChecked();
}

// Accepts a chosen row and a typed number alike: "1930 Bank" and "1930" both give "1930" if the
// base chart has it. Fewer than four digits give an empty string without a lookup.
QString CKontoSkapaDlg::GetBaseAccountText(AccountSide side) const
{
    const QString digits = LeadingDigits(GetItem<CPCombo>(ControlsOf(side).base)->GetText().trimmed());
    if (digits.size() < 4 || !closingData.GetMappingTable().FindBaseAccount(digits.toInt()))
        return {};
    return digits;
}

FieldCodes CKontoSkapaDlg::GetFieldCodes(AccountSide side) const
{
    return {GetItem<CPCombo>(ControlsOf(side).code1)->GetSelectedCode(), GetItem<CPCombo>(ControlsOf(side).code2)->GetSelectedCode()};
}

// Replaces both codes of the side, including any that the user picked. No valid base account
// clears them; a valid one for which the table returns no codes leaves them as they are.
void CKontoSkapaDlg::CopyFieldCodesFromBaseAccount(AccountSide side)
{
    const SideControls& ids = ControlsOf(side);
    const QString base = GetBaseAccountText(side);
    if (base.isEmpty()) {
        FillFieldCodes(ids.code1, FieldCodeKind::First, 0);
        FillFieldCodes(ids.code2, FieldCodeKind::Second, 0);
    } else if (const std::optional<FieldCodes> codes = closingData.GetMappingTable().GetBaseAccountFieldCodes(base.toInt())) {
        FillFieldCodes(ids.code1, FieldCodeKind::First, codes->first);
        FillFieldCodes(ids.code2, FieldCodeKind::Second, codes->second);
    }
}

// Separates a wrong number from a missing one: a typed 193 comes back as "193", because four
// digits are needed, while an empty field gives an empty string. PassesChecks picks its message by
// that difference.
QString CKontoSkapaDlg::UnknownBaseAccount(AccountSide side) const
{
    const QString typed = LeadingDigits(GetItem<CPCombo>(ControlsOf(side).base)->GetText().trimmed());
    return GetBaseAccountText(side).isEmpty() ? typed : QString();
}

// Each side ends in one of three ways: the statement row that takes the base account, the message
// about an unknown number, or a blank. Blank also stands for a base account of the chart that no
// row takes yet; PlaceUncoveredBaseAccounts deals with that one at OK. The credit side stays blank
// without a split.
void CKontoSkapaDlg::ShowPlacement()
{
    for (const AccountSide side : {AccountSide::Debit, AccountSide::Credit}) {
        const SideControls& ids = ControlsOf(side);
        const bool shown = side == AccountSide::Debit || IsSplit();
        const QString base = shown ? GetBaseAccountText(side) : QString();
        const StatementRow* row = base.isEmpty() ? nullptr : closingData.statements.FindRowForAccount(base.toInt());
        // A number that the base chart lacks has no place and no field codes; where the place would stand, the user reads why.
        const QString unknown = shown ? UnknownBaseAccount(side) : QString();
        SetItemText(ids.row, row                 ? OneLine(row->GetText().text)
                             : unknown.isEmpty() ? QString()
                                                 : Format(u"%s finns inte i baskontoplanen.", unknown));
        // A line may break after each interval's comma.
        SetItemText(ids.interval, row ? OneLine(row->intervals).replace(u',', QStringLiteral(",\u200B")) : QString());
    }
    // The window was laid out for the intervals that it opened with; those that take another line make it taller, once its layout
    // has taken the new texts.
    if (isVisible() && isWindow())
        QTimer::singleShot(0, this, [this] {
            // The window grows but never shrinks, so a size that the user has chosen is not cut
            // down. With the dialog as the timer's context, the call is dropped if the dialog is
            // destroyed first.
            if (const QSize wanted = sizeHint(); wanted.height() > height())
                resize(std::max(width(), wanted.width()), wanted.height());
        });
}

void CKontoSkapaDlg::OnCtrlChanged(int id)
{
    // Any change counts, also one that the dialog makes itself; hence OnInitDialog restores the
    // flag after filling.
    changed = true;
    CVallkorBaseDialog::OnCtrlChanged(id);
}

void CKontoSkapaDlg::OnCtrlCommitted(int id)
{
    switch (id) {
    case DebitBase:
        CopyFieldCodesFromBaseAccount(AccountSide::Debit);
        ShowPlacement();
        break;
    case CreditBase:
        CopyFieldCodesFromBaseAccount(AccountSide::Credit);
        ShowPlacement();
        break;
    case Number: {
        const QString text = GetNumberText();
        // Once stored, the number exists because this dialog has just written it, and the warning
        // below would be about the user's own new account.
        if (!createMode || stored || text.isEmpty())
            break;
        if (NumberExists(text.toInt())) {
            // The same text is not warned about twice in a row, so the user can leave the field
            // and correct the number later. PassesChecks still refuses it at OK.
            if (text != lastWarnedNumber) {
                lastWarnedNumber = text;
                PMessageBoxWarning(u"Kontot finns redan");
            }
        } else if (!showAcceptAll && !proposed) {
            // One proposal per dialog: a later correction of the number must not wipe the mapping
            // that the user has worked on since. Where all accounts can be approved at once, none
            // is fetched and the presets stand.
            proposed = true;
            ProposeMapping();
        }
        break;
    }
    case Split: {
        const bool split = IsSplit();
        SetItemText(BaseLabel, split ? u"Vid debetsaldo:" : u"B&askonto:");
        SetItemText(PlacementLabel, split ? u"Vid debetsaldo, inom:" : u"Placering &inom:");
        // The credit fields are disabled but keep their contents, so a split that is switched off
        // and on again loses nothing. Code that uses the credit values must therefore ask IsSplit
        // first, as PassesChecks and Store do.
        for (const int each : std::initializer_list<int>{CreditBaseLabel, CreditBase, CreditCode1, CreditCode2, CreditPlacementLabel,
                                                         CreditRow, CreditInterval})
            EnableItem(each, split);
        ShowPlacement();
        break;
    }
    default: break;
    }
    CVallkorBaseDialog::OnCtrlCommitted(id);
}

// With a caller's list the numbers in it decide, not those in the books.
bool CKontoSkapaDlg::NumberExists(int number) const
{
    if (callerRows)
        return std::ranges::any_of(*callerRows, [number](const CKontoplanKontoInfo& row) { return row.number == number; });
    return books.accounts.AccountExists(number);
}

// Clears the whole mapping, asks the mapping table for a base account and fills the fields from
// the answer. The name is replaced only if the table has one for the number, so a name already
// typed can otherwise stay.
void CKontoSkapaDlg::ProposeMapping()
{
    GetItem<CPCheckButton>(Split)->setChecked(false);
    SelectBaseAccount(DebitBase, 0);
    SelectBaseAccount(CreditBase, 0);
    for (const SideControls* ids : {&debitControls, &creditControls}) {
        FillFieldCodes(ids->code1, FieldCodeKind::First, 0);
        FillFieldCodes(ids->code2, FieldCodeKind::Second, 0);
    }
    const int number = GetNumberText().toInt();
    CKopplingsTabell& mapping = closingData.GetMappingTable();
    if (number >= lowestFullNumber && number <= 999999)
        if (const QString name = mapping.GetAccountName(number); !name.isEmpty())
            SetItemText(Name, name);
    const int prefix = FourDigitAccountNumber(number);
    mapping.LoadKopplaKonto({prefix});
    BaseAccountProposal proposal = mapping.GetProposedBaseAccount(prefix);
    if (books.closing.chartVersion == ChartType::EuBas && proposal.baseAccount == 1931)
        proposal.baseAccount = 1930;
    // The first answer only tells which base account is needed as well. For prefix 1935 and
    // proposal 1930, both are loaded and 1935 is asked about again; that second answer replaces
    // the first, field codes included. The value -1 means no proposal: it skips this step, and
    // SelectBaseAccount later leaves the field empty for it.
    if (proposal.baseAccount != prefix && proposal.baseAccount != -1) {
        mapping.LoadKopplaKonto({prefix, proposal.baseAccount});
        proposal = mapping.GetProposedBaseAccount(prefix);
    }
    const int base = proposal.baseAccount;
    const std::optional<SplitBaseAccounts> split = base > 0 ? mapping.GetProposedBaseAccounts(base) : std::nullopt;
    // A split needs both halves; with just one of them the single base account is used. The credit
    // codes come from the credit base account, while the debit codes below come from the proposal
    // in either case.
    if (split && split->debit > 0 && split->credit > 0) {
        GetItem<CPCheckButton>(Split)->setChecked(true);
        SelectBaseAccount(DebitBase, split->debit);
        SelectBaseAccount(CreditBase, split->credit);
        const FieldCodes credit = mapping.GetBaseAccountFieldCodes(split->credit).value_or(FieldCodes{});
        FillFieldCodes(CreditCode1, FieldCodeKind::First, credit.first);
        FillFieldCodes(CreditCode2, FieldCodeKind::Second, credit.second);
    } else {
        SelectBaseAccount(DebitBase, base);
    }
    FillFieldCodes(DebitCode1, FieldCodeKind::First, proposal.fieldCodes.first);
    FillFieldCodes(DebitCode2, FieldCodeKind::Second, proposal.fieldCodes.second);
    // Brings the captions, the credit side and the placement in line with the values just set.
    OnCtrlCommitted(Split);
}

// Returns false in every case, so that a check can show its message, move the focus and fail in
// one statement.
bool CKontoSkapaDlg::Refuse(QStringView message, int focus)
{
    PMessageBoxWarning(message);
    GotoCtrl(focus);
    return false;
}

// The milder form of Refuse: the user may go on in spite of the message, and the focus moves only
// on a no.
bool CKontoSkapaDlg::AskToContinue(QStringView question, int focus)
{
    if (PMessageBoxQuestion(question, u"&Ja;&Nej", 1, 2) == 1)
        return true;
    GotoCtrl(focus);
    return false;
}

// Stops at the first check that fails, so the user meets one message at a time, with the focus on
// the field concerned. Wrong numbers and missing base accounts are refused; a missing name or a
// doubtful mapping is only asked about. Text that is not a number converts to 0.
bool CKontoSkapaDlg::PassesChecks()
{
    const QString text = GetNumberText();
    const int number = text.toInt();
    if (text.size() > longestNumber)
        return Refuse(Format(u"Felaktigt kontonummer. Max %d tecken.", longestNumber), Number);
    if (createMode && NumberExists(number))
        return Refuse(Format(u"Kontot '%s' fanns redan.", text), Number);
    if (!createMode && !callerRows && !books.accounts.AccountExists(number))
        return false;
    // A name of blanks alone counts as missing here, though GetName returns the text untrimmed and
    // Store writes it that way.
    if (GetName().trimmed().isEmpty() && !AskToContinue(u"Kontot saknar benämning\nFortsätt ändå?", Name))
        return false;
    const QString debit = GetBaseAccountText(AccountSide::Debit);
    const QString credit = GetBaseAccountText(AccountSide::Credit);
    // A number below 1000 may go without a base account, since EndWithOK has already asked about
    // it.
    if (number >= lowestFullNumber && debit.isEmpty()) {
        const QString unknown = UnknownBaseAccount(AccountSide::Debit);
        return Refuse(unknown.isEmpty() ? u"Baskonto saknas."_s : Format(u"Baskonto %s finns inte i baskontoplanen.", unknown), DebitBase);
    }
    if (IsSplit() && credit.isEmpty()) {
        const QString unknown = UnknownBaseAccount(AccountSide::Credit);
        return Refuse(unknown.isEmpty() ? u"Baskonto vid kreditsaldo saknas."_s
                                        : Format(u"Baskonto %s vid kreditsaldo finns inte i baskontoplanen.", unknown),
                      CreditBase);
    }
    // Account 3010 with base account 1930 ends up here: each exists, but they belong to different
    // statements.
    if (!IsMappingConsistent(number, debit.toInt()) && !AskToContinue(u"Kontot är felkopplat\nFortsätt ändå?", DebitBase))
        return false;
    if (IsSplit() && !IsMappingConsistent(number, credit.toInt()) &&
        !AskToContinue(u"Kontot är felkopplat för kreditsaldo\nFortsätt ändå?", CreditBase))
        return false;
    return true;
}

bool CKontoSkapaDlg::PlaceUncoveredBaseAccounts()
{
    if (noPlacement)
        return true;
    // The credit base account joins only with a split, so a number left in the disabled field
    // opens no dialog.
    QStringList bases{GetBaseAccountText(AccountSide::Debit)};
    if (IsSplit())
        bases.append(GetBaseAccountText(AccountSide::Credit));
    Statements& statements = closingData.statements;
    for (const QString& base : std::as_const(bases)) {
        if (base.isEmpty() || statements.FindRowForAccount(base.toInt()))
            continue;
        // Classes 1 and 2 belong in the balance sheet, the others in the income statement.
        const bool balanceSheet = base.startsWith(u'1') || base.startsWith(u'2');
        // Cancelling ends the whole OK: EndWithOK stores nothing and the account dialog stays
        // open. A base account placed earlier in the same loop is not taken back.
        CPlaceraBasKontoDlg placing(balanceSheet ? statements.balanceSheet : statements.incomeStatement, base, this);
        if (placing.DoModal() != IdOk)
            return false;
        // Rebuilt inside the loop so that the next lookup sees the new place; with the same base
        // account on both sides the user is asked once.
        statements.RebuildAccountRows();
    }
    return true;
}

void CKontoSkapaDlg::Store()
{
    const int number = GetNumberText().toInt();
    CKontoHanterare& accounts = books.accounts;
    CKonto& account = accounts.FindOrAddAccount(number);
    accounts.SortAccounts();
    account.KONTONAMN = GetName();
    account.BASKONTO = GetBaseAccountText(AccountSide::Debit).toInt();
    const FieldCodes debit = GetFieldCodes(AccountSide::Debit);
    account.SRU1 = debit.first;
    account.SRU2 = debit.second;
    // Balances, budget and appendix start empty for a new account; a change leaves them as they
    // are.
    if (createMode) {
        account.BOKSALDO = CNum2E();
        account.BUDGET = CNum2E();
        account.FGSALDO = CNum2E();
        account.BILAGA.clear();
    }
    account.INGARBRRR = true;
    // Without a split the credit fields are written as 0, whatever the disabled controls still
    // hold. OnInitDialog takes a credit base account above 0 as the sign of a split, so a leftover
    // number would bring the split back.
    const bool split = IsSplit();
    const FieldCodes credit = split ? GetFieldCodes(AccountSide::Credit) : FieldCodes{};
    account.BASKONTOKR = split ? GetBaseAccountText(AccountSide::Credit).toInt() : 0;
    account.SRU1KREDIT = credit.first;
    account.SRU2KREDIT = credit.second;
}

void CKontoSkapaDlg::EndWithOK()
{
    // Nothing was touched, so there is nothing to check or write, and the dialog still ends with
    // OK. Create must therefore look for the account itself.
    if (!changed) {
        EndDialog(IdOk);
        return;
    }
    const QString text = GetNumberText();
    // A short number that the user does not mean stops here, before any other check.
    if (!text.isEmpty() && text.toInt() < lowestFullNumber && !ConfirmShortAccountNumber(text.toInt())) {
        GotoCtrl(Number);
        return;
    }
    if (text.isEmpty()) {
        Refuse(u"Kontonummer saknas.", Number);
        return;
    }
    if (!PassesChecks())
        return;
    // Last of the checks, once the number and the mapping have passed.
    if (GetName().size() > longestName) {
        // Refuses before anything is written: neither the placing of base accounts nor Store has
        // run yet.
        Refuse(Format(u"Kan inte spara konto %d p.g.a. för långt kontonamn.\r\n\r\nJustera kontonamnet till  max %d tecken.", text.toInt(),
                      longestName),
               Name);
        return;
    }
    // The order matters: placing a base account already changes the statements, so CheckLocked has
    // to pass before a placing dialog may open.
    if (!CheckLocked() || !PlaceUncoveredBaseAccounts())
        return;
    // With the caller's rows nothing is written here, and the caller collects the values from the
    // getters. Otherwise Store comes first, because PropagateAccountChange gets just the number.
    if (!callerRows) {
        Store();
        books.accounts.PropagateAccountChange(text.toInt());
    }
    // Set before the dialog closes, as closing can commit the number field once more.
    stored = true;
    EndDialog(IdOk);
}

// Closes without checks and without writing the account shown; Create reports it as ApproveAll and
// leaves the rest to its caller.
void CKontoSkapaDlg::OnAcceptAll()
{
    EndDialog(AcceptAll);
}

NewAccountAnswer AccountDialogLink::Create(const NewAccountPresets& presets)
{
    CKontoSkapaDlg dialog(Frame().MainWindow());
    // Set before DoModal, because Build and OnInitDialog read these values.
    dialog.presets = presets;
    dialog.showAcceptAll = presets.offerApproveAll;
    const int result = dialog.DoModal();
    NewAccountAnswer answer;
    // An untouched dialog closes with OK without creating anything, and that is no new account.
    const bool created = !dialog.GetNumberText().isEmpty() && Frame().GetBooks().accounts.AccountExists(dialog.GetNumberText().toInt());
    // OK counts only if the account now exists in the books; OK on an untouched, empty dialog is
    // reported as Cancel. Number and name are filled in for every answer, so the caller has to
    // look at the button first.
    answer.button = result == IdOk && created             ? NewAccountAnswer::Button::Ok
                    : result == CKontoSkapaDlg::AcceptAll ? NewAccountAnswer::Button::ApproveAll
                                                          : NewAccountAnswer::Button::Cancel;
    answer.number = dialog.GetNumberText();
    answer.name = dialog.GetName();
    return answer;
}

// An unknown number returns false without opening a dialog. True means that the dialog ended with
// OK, which also happens when nothing was changed.
bool AccountDialogLink::Change(int number)
{
    const CKonto* account = Frame().GetBooks().accounts.FindAccount(number);
    if (!account)
        return false;
    // No caller's rows are passed, so OK writes to the books.
    CKontoSkapaDlg dialog(MakeKontoplanKontoInfo(*account), nullptr, Frame().MainWindow());
    return dialog.DoModal() == IdOk;
}
