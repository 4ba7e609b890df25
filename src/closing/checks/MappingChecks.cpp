/*
 * Walks the chart of accounts and the two statement templates and adds a finding for each mapping
 * or template row that breaks a rule. The account checks compare an account with its base account,
 * with the mapping table, with the opening balance from the file, or with the account numbers on
 * the template rows. The template checks go through the rows in tree order and look at numbers,
 * levels, intervals and texts. A check that adds findings mostly answers true whatever it found,
 * so its result says nothing about errors; CheckRowAccountLevels and ValidateAccountInterval do
 * answer false for a fault.
 */
#include "closing/checks/MappingChecks.h"

#include "Util/PUtil/values/Format.h"
#include "closing/checks/CheckValues.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

// Accounts numbered below this are left out when the class of the base account is compared.
constexpr int firstAccount = 1000;

// The account number that a template row's text begins with: "1930 Bank" gives "1930". A text
// without leading digits gives an empty key.
QString RowKey(const CBrRrMallNodeInfo& row)
{
    int digits = 0;
    // isDigit also accepts the digits of other scripts. The bound of 128 keeps to ASCII, so that
    // the key can equal the text that QString::number makes of an account number.
    while (digits < row.text.size() && row.text[digits].isDigit() && row.text[digits].unicode() < 128)
        ++digits;
    return row.text.left(digits);
}

// The rows before the end marker.
template <class Visit>
void ForEachRow(const CBrRrTreeNodePtrList& tree, Visit visit)
{
    for (const CBrRrMallNodeInfo* row = tree.GetFirst(); row && !row->IsEnd(); row = tree.GetNext(row))
        visit(*row);
}

// Last year's balance counts as well, since the statements have a column for it: an account
// emptied this year must still be mapped and have its row.
bool HasBalance(const CKontoHanterare& chart, const CKonto& account)
{
    return IsNonZero(chart.GetBalanceWithTransactions(account)) || IsNonZero(account.FGSALDO);
}

const CBrRrTreeNodePtrList& TreeOf(const CBokfData& data, bool balanceSheet)
{
    return data.statements.GetTree(balanceSheet ? StatementKind::BalanceSheet : StatementKind::IncomeStatement);
}

} // namespace

bool TranslationApplies(const ClosingSettings& closing)
{
    // A digital closing under K3 is left out even when the English report is chosen. The
    // translation checks, here and for the annual report, all ask this first.
    return closing.annualReportInEnglish.GetValue() == 1 && !(closing.framework == RuleSet::K3 && closing.digitalClosing);
}

bool IsBaseAccountInSameClass(int account, int baseAccount)
{
    // Only the account is brought to four digits; the base account is compared as it stands.
    // Account 1930 with base account 3010 gives false, while 9500 belongs to neither class and
    // passes with any base account.
    const int number = FourDigitAccountNumber(account);
    const auto isBalance = [](int n) { return n >= 1000 && n <= 2999; };
    const auto isResult = [](int n) { return n >= 3000 && n <= 8999; };
    if (isBalance(number))
        return isBalance(baseAccount);
    if (isResult(number))
        return isResult(baseAccount);
    return true;
}

bool CheckWronglyMappedAccounts(CCheckList& findings, CBokfData& data)
{
    for (const CKonto& account : data.books.accounts.All()) {
        const int four = FourDigitAccountNumber(account.KONTONR);
        // Base account 0 means that the account is not mapped. Without this test 1930 would be
        // reported as mapped to the wrong class, since 0 lies outside 1000-2999;
        // CheckAccountsNotMappedToBaseAccount takes such accounts when they have a balance.
        if (account.KONTONR < firstAccount || (four >= 9000 && four <= 9999) || account.BASKONTO == 0)
            continue;
        if (!IsBaseAccountInSameClass(account.KONTONR, account.BASKONTO))
            findings.AddCheck(
                CKopplingsCheck(Severity::Error, 9,
                                {u"\tKonton som är felkopplade"_s,
                                 Format(u"%d %s kopplat mot baskonto %d", account.KONTONR, account.KONTONAMN, account.BASKONTO), 61180},
                                12));
    }
    return true;
}

// An account below 1000 with a balance is one too, as no row of the statements takes it until it is mapped.
bool CheckAccountsNotMappedToBaseAccount(CCheckList& findings, CBokfData& data)
{
    const CKopplingsTabell& mapping = data.GetMappingTable();
    const CKontoHanterare& chart = data.books.accounts;
    for (const CKonto& account : chart.All()) {
        if (account.KONTONR == 0 || !HasBalance(chart, account))
            continue;
        // A base account that the mapping table does not know, or knows without a name, counts the
        // same as none at all.
        const std::optional<CKopplingsKontoInfo> base = account.BASKONTO ? mapping.FindBaseAccount(account.BASKONTO) : std::nullopt;
        if (base && !base->name.isEmpty())
            continue;
        // This year's balance is shown when there is one, otherwise last year's. HasBalance has
        // made sure that one of them is not zero.
        const CNum2 balance = chart.GetBalanceWithTransactions(account);
        findings.AddCheck(CKopplingsCheck(
            Severity::Error, 7,
            {u"\tKonton med saldon som inte är kopplade till något baskonto"_s,
             Format(u"%d %s: %E kr", account.KONTONR, account.KONTONAMN, IsNonZero(balance) ? balance : CNum2(account.FGSALDO)), 61152},
            3));
    }
    return true;
}

bool CheckOpeningBalancesAgainstFile(CCheckList& findings, const CBokfData& data)
{
    constexpr int firstIncomeAccount = 3000;
    // A file that gives the year's opening balances gives none of an account that opened at nothing.
    if (!data.books.accounts.HoldsOpeningBalancesFromFile())
        return true;
    // Last year's column of an interim report ends with last year's same months, not with the balances that this year opened with.
    const FiscalYear& lastYear = data.books.closing.PreviousYear();
    // With last year's period ending in June and the year itself in December, the column holds
    // June's balances, and comparing them would report accounts that are in order.
    if (lastYear.periodEnd.HasDate() && lastYear.end.HasDate() && lastYear.periodEnd < lastYear.end)
        return true;
    const CKontoHanterare& chart = data.books.accounts;
    std::map<int, std::pair<CNum2, CNum2>> openings;
    // Only the balance accounts are collected, as the result accounts from 3000 start each year at
    // nothing. Empty amounts become 0 on both sides, so an account that is absent from the file is
    // compared as having opened at 0.
    for (const CKonto& account : chart.All())
        if (account.KONTONR != 0 && FourDigitAccountNumber(account.KONTONR) < firstIncomeAccount)
            openings[account.KONTONR] = {ZeroIfEmpty(account.FGSALDO), ZeroIfEmpty(account.IBSALDO)};
    for (const int number : chart.FindOpeningDifferences(openings)) {
        const CKonto& account = *chart.FindAccount(number);
        const auto& [opening, fromFile] = openings[number];
        // The opening balance is last year's closing balance, which the chart of accounts shows beside this year's.
        findings.AddCheck(CKontoSaldoCheck(
            Severity::Warning, 103,
            {u"\tKontots ingående balans är inte den som bokföringens SIE-fil anger"_s,
             Format(u"%d %s: ingående balans i vallkoret %E kr, i SIE-filen %E kr", account.KONTONR, account.KONTONAMN, opening, fromFile),
             61603},
            3, {.account = account.KONTONR, .previousYear = true}));
    }
    return true;
}

void CheckAccountsTwiceInTemplates(CCheckList& findings, const CBokfData& data, bool balanceSheet, bool incomeStatement)
{
    // One map serves both templates, which is how an account with a row in each of them is found.
    // It holds pointers to the trees' rows, so the trees must not change while it is in use.
    QHash<QString, const CBrRrMallNodeInfo*> seen;
    if (balanceSheet)
        CheckAccountTwiceInTemplate(findings, data.statements.balanceSheet, seen);
    if (incomeStatement)
        CheckAccountTwiceInTemplate(findings, data.statements.incomeStatement, seen);
}

bool CheckAccountTwiceInTemplate(CCheckList& findings, const CBrRrTreeNodePtrList& tree, QHash<QString, const CBrRrMallNodeInfo*>& seen)
{
    // The first row with a number is remembered, and later ones are held against it. The same
    // number may stand on two rows when their balance conditions differ, as the account then moves
    // between them with its balance.
    ForEachRow(tree, [&](const CBrRrMallNodeInfo& row) {
        if (!row.IsAccountRow())
            return;
        const QString key = RowKey(row);
        const auto first = seen.constFind(key);
        if (first == seen.cend())
            seen.insert(key, &row);
        else if ((*first)->balanceCondition == row.balanceCondition)
            findings.AddCheck(CBrRrCheck(Severity::Error, 6,
                                         {u"\tKonto finns mer än en gång i Balans-/Resultaträkningsmallen"_s,
                                          Format(u"\tKonto %s finns mer än en gång i Balans-/Resultaträkningsmallen!", key), 61165},
                                         10));
    });
    return true;
}

bool CheckAccountsMissingFromTemplate(CCheckList& findings, const CBokfData& data)
{
    // Without a balance sheet template there is nothing to look in, and each mapped account with a
    // balance would be reported.
    if (!data.statements.balanceSheet.GetFirst())
        return true;
    // The numbers from both templates are gathered before any account is looked up, so it does not
    // matter in which statement an account has its row.
    QSet<QString> keys;
    for (const bool balanceSheet : {true, false})
        ForEachRow(TreeOf(data, balanceSheet), [&](const CBrRrMallNodeInfo& row) {
            if (row.IsAccountRow())
                keys.insert(RowKey(row));
        });
    // Accounts without a base account are passed over here, as they already have a finding of
    // their own from CheckAccountsNotMappedToBaseAccount.
    for (const CKonto& account : data.books.accounts.All())
        if (account.KONTONR != 0 && account.BASKONTO != 0 && HasBalance(data.books.accounts, account) &&
            !keys.contains(QString::number(account.KONTONR)))
            findings.AddCheck(CBrRrCheck(Severity::Error, 8,
                                         {u"\tKonton med saldon som saknas i Balans-/Resultaträkningsmallen"_s,
                                          Format(u"%d %s", account.KONTONR, account.KONTONAMN), 61166},
                                         4));
    return true;
}

bool CheckRowsWithAccountsOnDifferentLevels(bool balanceSheet, CCheckList& findings, const CBokfData& data)
{
    const CBrRrTreeNodePtrList& tree = TreeOf(data, balanceSheet);
    for (const CBrRrMallNodeInfo* row = tree.GetFirst(); row; row = tree.GetNext(row))
        if (row->kind == NodeKind::Folder)
            CheckRowAccountLevels(balanceSheet, *row, tree, findings);
    return true;
}

bool CheckRowAccountLevels(bool balanceSheet, const CBrRrMallNodeInfo& heading, const CBrRrTreeNodePtrList& tree, CCheckList& findings)
{
    bool subHeading = false;
    bool accountRow = false;
    // The rows below a heading follow it directly in tree order, so the first row that is not
    // deeper than the heading ends its part of the tree.
    for (const CBrRrMallNodeInfo* row = tree.GetNext(&heading); row && row->level > heading.level && !row->IsEnd();
         row = tree.GetNext(row)) {
        // Only direct children count. Under a heading on level 2, a sub-heading and an account row
        // both on level 3 give a finding, but an account on level 4 belongs to that sub-heading
        // and is judged when its turn comes.
        if (row->level != heading.level + 1)
            continue;
        subHeading = subHeading || row->kind == NodeKind::Folder;
        accountRow = accountRow || row->IsAccountRow();
    }
    if (!subHeading || !accountRow)
        return true;
    // A heading may run over several lines; its line breaks become spaces so that the finding
    // stays on one line.
    const CheckText says{balanceSheet ? u"\tBalansräkningsrader som har konton placerade på olika nivåer"_s
                                      : u"\tResultaträkningsrader som har konton placerade på olika nivåer"_s,
                         QString(heading.text).replace(u"\r\n"_s, u" "_s), 60238};
    findings.AddCheck(CBrRrCheck(Severity::Error, balanceSheet ? 11 : 37, says, balanceSheet ? 13 : 22));
    return false;
}

bool CheckHeadingAccountIntervals(bool balanceSheet, CCheckList& findings, const CBokfData& data)
{
    const CBrRrTreeNodePtrList& tree = TreeOf(data, balanceSheet);
    for (const CBrRrMallNodeInfo* row = tree.GetFirst(); row; row = tree.GetNext(row)) {
        QString message;
        // A heading without intervals passes, as ValidateAccountInterval accepts a blank text.
        if (row->kind == NodeKind::Folder && !ValidateAccountInterval(IntervalMessage::Short, row->intervals, message))
            findings.AddCheck(CBrRrCheck(
                Severity::Error, 12, {u"\tRubriker med felaktigt kontointervall"_s, Format(u"\t%s %s", row->text, message), 61182}, 14));
    }
    return true;
}

namespace {

// Up to nine texts, then " m.fl." once.
struct TextList {
    // Goes on counting after the list has stopped growing, so that the finding can give the total.
    int count = 0;
    QString list;

    void Add(const QString& text)
    {
        // With twelve texts the list holds the first nine and " m.fl.", and count ends at 12.
        ++count;
        if (count == 1)
            list = text;
        else if (count < 10)
            list += Format(u", %s", text);
        else if (count == 10)
            list += u" m.fl."_s;
    }
};

void AddTranslationFinding(CCheckList& findings, TextList texts, int checkId, QStringView one, QStringView more)
{
    // An empty list means that no row lacked its text, and no finding is made.
    if (texts.list.isEmpty())
        return;
    // Ten or more texts get the total appended, as in "(totalt 12 st)"; up to nine are all listed
    // and need none. The list was passed by value, so the caller's copy is unchanged.
    if (texts.count > 9)
        texts.list += Format(u" (totalt %d st)", texts.count);
    findings.AddCheck(CBrRrCheck(Severity::Warning, checkId, {(texts.count == 1 ? one : more).toString(), texts.list, 61172}, 33));
}

} // namespace

bool CheckTemplateTranslations(CCheckList& findings, const CBrRrTreeNodePtrList& tree, bool balanceSheet, const CBokfData& data)
{
    if (!TranslationApplies(data.books.closing))
        return true;
    TextList withoutEnglish, withoutSwedish;
    ForEachRow(tree, [&](const CBrRrMallNodeInfo& row) {
        // Account rows are not asked for a translation, nor are rows that are hidden.
        if (!(row.IsHeading() || row.IsSumRow()) || row.hidden)
            return;
        // Trimmed, so that a text of blanks counts as missing. A row that lacks both texts lands
        // in neither list.
        const QString swedish = row.text.trimmed(), english = row.englishText.trimmed();
        if (!swedish.isEmpty() && english.isEmpty())
            withoutEnglish.Add(swedish);
        if (!english.isEmpty() && swedish.isEmpty())
            withoutSwedish.Add(english);
    });
    AddTranslationFinding(findings, withoutEnglish, balanceSheet ? 51 : 55,
                          u"\tDet finns en svensk text som saknar engelsk översättning i Balans-/Resultaträkningsmallen:",
                          u"\tDet finns svenska texter som saknar engelsk översättning i Balans-/Resultaträkningsmallen:");
    AddTranslationFinding(findings, withoutSwedish, balanceSheet ? 52 : 56,
                          u"\tDet finns en engelsk text som saknar svensk översättning i Balans-/Resultaträkningsmallen:",
                          u"\tDet finns engelska texter som saknar svensk översättning i Balans-/Resultaträkningsmallen:");
    return true;
}

bool ValidateAccountInterval(IntervalMessage form, const QString& text, QString& message)
{
    message.clear();
    // Blanks are removed for this test alone, so that "1010, ,1085" is caught as two commas in a
    // row. The messages quote the text as it was typed.
    const QString compact = QString(text).remove(u' ');
    // In the returns below the comma operator first stores the message and then gives false as the
    // result.
    if (compact.startsWith(u',') || compact.contains(u",,"_s) || compact.endsWith(u','))
        return message = Format(u"Felaktigt (tomt) konto eller kontointervall (%s).", text), false;
    for (const QString& part : text.split(u',')) {
        const QString item = part.trimmed();
        // A wholly blank text ends here and is valid.
        if (item.isEmpty())
            return true;
        if (item.size() == 4) {
            // A single account may be 1000 to 9998; 9999 is refused, here and as the end of an
            // interval.
            const int account = LeadingNumber(item);
            if (account < 1000 || account > 9998)
                return message = Format(u"Felaktigt konto (%s)", item), false;
        } else if (item.size() == 10) {
            // Ten characters are two four-digit accounts with two dots between them, as in
            // "1010..1079".
            if (item.mid(4, 2) != u"..")
                return message = Format(u"Felaktigt kontointervall (%s)", item), false;
            const int first = LeadingNumber(item.left(4)), last = LeadingNumber(item.right(4));
            if (first < 1000 || last >= 9999)
                return message = Format(u"Felaktiga konton i kontointervall (%s)", item), false;
            // Equal ends are allowed: "1010..1010" is valid, while "1079..1010" is refused with
            // both numbers in the message.
            if (first > last)
                return message = Format(u"Felaktigt kontointervall (%d är större än %d)", first, last), false;
        } else {
            message =
                form == IntervalMessage::Short
                    ? Format(u"Felaktigt kontointervall (%s).Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099", item)
                    : Format(u"Felaktigt kontointervall (%s).\n\nAnge ett eller flera konton eller kontointervall med kommatecken "
                             u"mellan, t ex 1010..1079,1085,1090..1099",
                             item);
            return false;
        }
    }
    return true;
}
