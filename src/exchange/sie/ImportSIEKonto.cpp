// The list of imported accounts, and its sources other than SIE files.

#include "exchange/sie/ImportSIEKonto.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"

namespace {

// The largest number of six digits: 999999 is taken, 1000000 refused.
constexpr int highestAccount = 999999;
constexpr int periodBalanceType = 2;
constexpr int objectBalanceType = 3;

// A line of the data component.
class TabLine {
public:
    // The values are column positions, counted from 0, so their order must follow that of the data
    // component's lines. Lines of balances share column 0, the number, with lines of accounts.
    enum AccountField { Number, Name, Base, Code1, Code2, Closing, PreviousClosing, Period, PreviousPeriod, CreditMark };
    enum BalanceField { Amount = 1, PreviousAmount };

    static QList<TabLine> Split(QString lines)
    {
        QList<TabLine> result;
        // A "\r\n" becomes two line feeds, and the empty part between them is skipped.
        for (const QString& line : lines.replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts))
            result.emplace_back().fields = line.split(u'\t');
        return result;
    }

    // A line with too few columns gives an empty text for the missing ones instead of reading past
    // the end.
    QString Text(int field) const { return fields.value(field); }
    int Int(int field) const { return LeadingNumber(Text(field)); }
    CNum2 Num(int field) const { return CNum2::FromText(Text(field), u'.'); }
    MappingSide Side() const { return {Int(Base), {Int(Code1), Int(Code2)}}; }

    CImpKonto Account() const
    {
        return {.number = Int(Number),
                .name = Text(Name),
                .debit = Side(),
                .closingBalance = Num(Closing),
                .previousClosingBalance = Num(PreviousClosing),
                .periodBalance = Num(Period),
                .previousPeriodBalance = Num(PreviousPeriod)};
    }

private:
    QStringList fields;
};

} // namespace

CImportSIEKonto::CImportSIEKonto(Books& books, CKopplingsTabell& mapping)
    : books(books), mapping(mapping), vouchers(books, TransKind::Imported)
{}

CImpKonto* CImportSIEKonto::FindImportedAccount(int number)
{
    const auto found = accounts.find(number);
    return found == accounts.end() ? nullptr : &found->second;
}

bool CImportSIEKonto::HasLongAccountNumbers() const
{
    // The map is sorted by number, so one lookup tells whether any number lies above the limit.
    return accounts.upper_bound(highestFourDigitAccount) != accounts.end();
}

bool CImportSIEKonto::InsertSorted(const CImpKonto& account)
{
    // A number already in the map keeps its first account, as emplace does not overwrite.
    return account.number <= highestAccount && accounts.emplace(account.number, account).second;
}

bool CImportSIEKonto::AddAccount(const CImpKonto& account, NumberList& notImportable)
{
    if (InsertSorted(account))
        return true;
    // A number is listed once, so its box also comes once. A number refused because it is taken is
    // listed without a box.
    if (notImportable.Add(account.number) && account.number > highestAccount) {
        WarningBox(Format(u"Kan ej spara konto %d p g a att kontonumret har fler än 6 siffror.\r\nKontoplanen och dess siffror bör "
                          u"kontrolleras.",
                          account.number));
    }
    return false;
}

void CImportSIEKonto::NameAccount(int number, const QString& name, ImportProblems& problems)
{
    // An account may be in the list before its name is known, from its balances for instance, and
    // then gets the name here. One that has a name keeps it and is reported as repeated.
    CImpKonto* listed = FindImportedAccount(number);
    if (!listed)
        AddAccount({.number = number, .name = TrimmedRight(name)}, problems.notImportable);
    else if (listed->name.isEmpty())
        listed->name = name;
    else
        problems.repeated.Add(number);
}

void CImportSIEKonto::ListNameless(NumberList& nameless) const
{
    for (const CImpKonto& account : Accounts()) {
        if (account.name.isEmpty())
            nameless.Add(account.number);
    }
}

bool CImportSIEKonto::UsesPeriodBalances() const
{
    return sieType == periodBalanceType || sieType == objectBalanceType;
}

CNum2 CImportSIEKonto::GetBalance(const CImpKonto& account) const
{
    // A file of type 2 without any periods falls back on the closing balance, while a file of type
    // 4 whose periods end before the year does gives the period balance.
    return hasPeriods && (UsesPeriodBalances() || periodsEndBeforeYear) ? account.periodBalance : account.closingBalance;
}

// Last year's column is last year's closing: its own records where the file gives them, else last year's opening balance and its
// periods, else this year's opening balance. Where the closing covers only the first months of the year, last year's column covers
// those months of last year, which only its periods give.
CNum2 CImportSIEKonto::GetPreviousBalance(const CImpKonto& account) const
{
    // In a file of type 2 or 3, an account with its own closing record of last year uses that
    // record, unless last year's periods end early: then the periods win for every account.
    const bool fromPeriods = hasPreviousPeriods && ((UsesPeriodBalances() && !account.closedLastYear) || previousPeriodsEndBeforeYear);
    return fromPeriods ? account.previousPeriodBalance : account.previousClosingBalance;
}

CNum2 CImportSIEKonto::GetPreviousOpeningBalance(const CImpKonto& account) const
{
    return hasPreviousOpening ? ZeroIfEmpty(account.previousOpeningBalance) : CNum2::Empty();
}

bool CImportSIEKonto::ReadStandardChart()
{
    const WaitCursor wait;
    ImportProblems problems;
    for (const CKopplingsKontoInfo& entry : mapping.KontoplanAccounts())
        NameAccount(entry.number, entry.name, problems);
    ListNameless(problems.nameless);
    // No remarks on lines are made here, so the box cannot ask anything and its answer needs no
    // check.
    problems.Warn();
    return true;
}

AccountLinesRead CImportSIEKonto::ReadAccountLines(const QString& lines)
{
    accounts.clear();
    AccountLinesRead result;
    const QList<TabLine> all = TabLine::Split(lines);
    for (auto line = all.begin(); line != all.end(); ++line) {
        CImpKonto account = line->Account();
        // The mark "D" says that the next line holds the credit side of the same account. That
        // line is consumed here, giving only its base account and codes, and is not counted as an
        // account. A mark on the last line has nothing to follow it and is ignored.
        if (line->Text(TabLine::CreditMark) == "D" && line + 1 != all.end())
            account.credit = (++line)->Side();
        // A base account of 0 stands for none and is not looked up.
        for (const int base : {account.debit.baseAccount, account.credit.baseAccount})
            result.hasUnknownBaseAccount |= base != 0 && !mapping.FindBaseAccount(base);
        // Repeated numbers are sorted out before AddAccount, which leaves it only the too long
        // ones to refuse.
        if (FindImportedAccount(account.number))
            result.problems.repeated.Add(account.number);
        else if (AddAccount(account, result.problems.notImportable))
            ++result.count;
    }
    return result;
}

void CImportSIEKonto::ReadBalanceLines(const QString& lines, Year year)
{
    for (const TabLine& line : TabLine::Split(lines)) {
        // The accounts must have been read before, as a balance for a number not in the list is
        // dropped. Reading account lines afterwards would clear the balances again.
        CImpKonto* account = FindImportedAccount(line.Int(TabLine::Number));
        // Each call fills one year's balance and leaves the other: the previous year is read from
        // column 2, any other from column 1.
        if (account && year == Year::Previous)
            account->previousClosingBalance = line.Num(TabLine::PreviousAmount);
        else if (account)
            account->closingBalance = line.Num(TabLine::Amount);
    }
}
