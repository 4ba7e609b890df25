/*
 * Drives an automation component by slot numbers to exchange account tables and balances with the
 * closing's books. The constructor creates the component and opens its register; usable records
 * whether both worked, and without it no account data is exchanged. A year is opened before its
 * versions are listed or opened, and OpenVersion must succeed before ReadOpenVersion or
 * ReadBalanceRange read anything. What is read goes into accountImport, while ExportAccounts sends
 * the account table the other way and then names the version.
 */
#include "exchange/links/DvxData.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"

#include <QDateTime>

namespace {

// The last two belong to the second interface and carry its offset: 107 hands the account table
// out and 108 takes one in.
enum Slot {
    OpenRegisterSlot = 8,
    SelectFolder = 9,
    Text10 = 10,
    ChartName = 11,
    SetChartName = 13,
    OpenYearSlot = 15,
    StoreVersionSlot = 16,
    CanUseSlot = 17,
    VersionList = 18,
    NameVersion = 19,
    KindSlot = 20,
    OpenVersionSlot = 21,
    BalanceLines = 23,
    Texts31 = 31,
    AccountTableOut = dvx::secondInterface + 7,
    AccountTableIn = dvx::secondInterface + 8
};
constexpr QStringView chartNames[] = {u"BAS9596", u"EUBAS97", u"NE2007"};
// Ranges are read by position: characters 0 to 5 hold the first number and 9 to 14 the last, so
// "001000 - 001999" means 1000 to 1999.
constexpr int rangeDigits = 6, secondRangeStart = 9;

// An invalid amount is sent as "#" and an empty one as no text, so the two stay distinct in the
// table.
QString Amount(const CNum& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    return amount.IsEmpty() ? QString() : amount.ToText(NumberMode::Plain, u'.', noSeparator);
}

QString EightDigits(const CPDate& date)
{
    return date.ToString(DateStyle::FullYear, QChar());
}

} // namespace

// accountImport is declared before data and is therefore built first; it must take its arguments
// from the parameter, since the member reference is not yet bound.
CDvxData::CDvxData(CBokfData& closing) : accountImport(closing.books, closing.GetMappingTable()), data(closing)
{
    component = CreateAutomationObject(dvx::classId.toString());
    usable = component != nullptr;
    usable = usable && OpenRegister();
}

CDvxData::~CDvxData() = default;

bool CDvxData::Call(int slot, QVariantList arguments, QVariant* out)
{
    if (!component)
        return false;
    // The appended empty value is the place for the component's answer, which the caller gets
    // through out.
    arguments.append(QVariant());
    const long result = component->Invoke(slot, arguments);
    if (out)
        *out = arguments.last();
    return !hresult::Failed(result);
}

bool CDvxData::OpenRegister()
{
    if (!component)
        return false;
    const Books& books = data.books;
    // Only accessDenied is retried. The bound is tested before the question, so there are at most
    // 20 questions and 21 calls.
    for (int attempt = 0;; ++attempt) {
        QVariantList arguments{books.startData.Signatur.GetText(), QVariant()};
        const long result = component->Invoke(OpenRegisterSlot, arguments);
        if (result == hresult::accessDenied) {
            // Where nobody answers, the question answers retry by itself: the retries have a bound.
            if (attempt < dvx::maxRegisterRetries &&
                QuestionBoxQuiet(BoxButtons::RetryCancel, u"Någon använde registret. Försök igen?") == BoxAnswer::Retry)
                continue;
            return false;
        }
        if (hresult::Failed(result))
            return false;
        break;
    }
    QString folder = books.startData.DataFolder.GetText();
    // Outside standalone mode the last eight characters of the folder are cut off: 30 characters
    // become 22, and a folder of eight or fewer becomes empty.
    if (!books.startData.IsStandalone())
        folder.chop(8);
    return Call(SelectFolder, {folder, 0});
}

bool CDvxData::OpenYear(const QString& yearKey)
{
    return usable && Call(OpenYearSlot, {yearKey});
}

bool CDvxData::ListVersions(const QString& yearKey, QString& versions)
{
    QVariant answer;
    if (!OpenYear(yearKey) || !Call(VersionList, {}, &answer))
        return false;
    versions = answer.toString();
    return true;
}

bool CDvxData::OpenVersion(const QString& yearKey, const QString& versionName)
{
    // The flag follows the latest attempt, so after a failed opening the reads are refused instead
    // of answering from a version opened earlier.
    versionOpen = OpenYear(yearKey) && Call(OpenVersionSlot, {versionName, QStringLiteral("BF")});
    return versionOpen;
}

bool CDvxData::ReadOpenVersion(const QString& firstRange, const QString& secondRange)
{
    QVariant answer;
    if (!versionOpen || !usable || !Call(AccountTableOut, {}, &answer))
        return false;
    versionText = answer.toString();
    accountsRead = accountImport.ReadAccountLines(versionText).count;
    // Kind 0 puts the first range into the current year and kind 1 the second range into the
    // previous year.
    ReadBalanceRange(firstRange, 0);
    return ReadBalanceRange(secondRange, 1);
}

bool CDvxData::ReadBalanceRange(const QString& range, int kind)
{
    if (!versionOpen || !usable)
        return false;
    // Text that is not a number counts as 0, so an empty range still asks once, for number 0.
    const qint64 first = range.mid(0, rangeDigits).toLongLong(), last = range.mid(secondRangeStart, rangeDigits).toLongLong();
    // The component is asked for each number in the range, existing account or not: 1000 to 1999
    // makes 1000 calls. Empty answers are skipped, and a failed call ends the range with the lines
    // read so far kept in accountImport.
    for (qint64 number = first; number <= last; ++number) {
        QVariant answer;
        if (!Call(BalanceLines, {QString::number(quint64(number))}, &answer))
            return false;
        if (const QString lines = answer.toString(); !lines.isEmpty())
            accountImport.ReadBalanceLines(lines, kind == 0 ? Year::Current : Year::Previous);
    }
    return true;
}

QString CDvxData::AccountTable() const
{
    const Books& books = data.books;
    QStringList rows;
    for (const CKonto& account : books.accounts.All()) {
        const QString name = account.KONTONAMN.isEmpty() ? QStringLiteral(" ") : account.KONTONAMN;
        const QStringList amounts{Amount(books.accounts.GetBalanceWithTransactions(account)), Amount(account.FGSALDO),
                                  Amount(account.BOKSALDO)};
        // An account with a separate base account for credit gives two rows, "D" with the debit
        // codes and "K" with the credit codes; others give one unmarked row. Both rows carry the
        // same amounts, so adding up the rows would count such an account twice.
        const bool creditRow = account.BASKONTOKR != 0;
        rows << QStringList{QString::number(account.KONTONR),
                            name,
                            QString::number(account.BASKONTO),
                            QString::number(account.SRU1),
                            QString::number(account.SRU2),
                            amounts[0],
                            amounts[1],
                            amounts[2],
                            QString(),
                            creditRow ? QStringLiteral("D") : QString()}
                    .join(u'\t');
        if (creditRow)
            rows << QStringList{QString::number(account.KONTONR),
                                name,
                                QString::number(account.BASKONTOKR),
                                QString::number(account.SRU1KREDIT),
                                QString::number(account.SRU2KREDIT),
                                amounts[0],
                                amounts[1],
                                amounts[2],
                                QString(),
                                QStringLiteral("K")}
                        .join(u'\t');
    }
    return rows.join(u'\r');
}

bool CDvxData::ExportAccounts()
{
    if (!usable) {
        PMessageBoxWarning(u"Fel. Överföringen misslyckades");
        return false;
    }
    Progress progress;
    // Only the progress text moves here; the rows are built in one go by AccountTable below.
    for (const CKonto& account : data.books.accounts.All()) {
        progress.SetText(Format(u"Förbereder export av konto %d ...", account.KONTONR));
        progress.Continue();
    }
    const QString table = AccountTable();
    const Books& books = data.books;
    progress.SetText(books.startData.IsStandalone() ? QStringLiteral("Exporterar ...")
                                                    : Format(u"Exporterar till %s ...", books.startData.Produktnamn.GetText()));
    QVariantList arguments{table, QVariant()};
    // The component is invoked directly because Call reduces the result to yes or no, and the
    // message shows its code.
    if (const long result = component->Invoke(AccountTableIn, arguments); hresult::Failed(result)) {
        PMessageBoxWarning(Format(u"Fel:%d", int(result)));
        return false;
    }
    FinishExport();
    return true;
}

QString CDvxData::YearKey() const
{
    // The key is two eight-digit dates with a hyphen between them, 17 characters in all; version
    // names begin with it.
    const FiscalYear& year = data.books.closing.ThisYear();
    return EightDigits(year.start) + u'-' + EightDigits(year.end);
}

void CDvxData::FinishExport()
{
    const WaitCursor waitCursor;
    // The order matters: the year is opened and the kind set to "BS" before the version is named,
    // and a failing step leaves out those after it.
    if (OpenYear(YearKey()) && usable && Call(KindSlot, {QStringLiteral("BS")}))
        Call(NameVersion, {GetVersionName()});
}

QString CDvxData::GetVersionName() const
{
    const Books& books = data.books;
    QString name = YearKey() + QStringLiteral(" Vallkor");
    // A locked closing gets a version name of its own, so it does not share the name of the
    // unlocked one.
    if (!books.startData.LasSkriv || books.closing.closingLocked.GetValue() != 0)
        name += QStringLiteral(" Låst");
    return name;
}

bool CDvxData::StoreVersion()
{
    return usable && Call(StoreVersionSlot, {GetVersionName(), QDateTime::currentDateTime(), QStringLiteral("BS")});
}

bool CDvxData::CanUseVersion()
{
    if (!usable)
        return false;
    QVariantList arguments{GetVersionName(), QStringLiteral("BS"), QVariant()};
    // Call would hide the one result that matters here, accessDenied, among other failures.
    return component->Invoke(CanUseSlot, arguments) != hresult::accessDenied;
}

int CDvxData::GetChartType()
{
    QVariant answer;
    if (!usable || !Call(ChartName, {}, &answer))
        return 0;
    // Types count from 1 in the order of chartNames, so "eubas97" in either case gives 2; 0 means
    // an unknown name or no answer.
    for (int type = 1; type <= int(std::size(chartNames)); ++type)
        if (answer.toString().compare(chartNames[type - 1], Qt::CaseInsensitive) == 0)
            return type;
    return 0;
}

bool CDvxData::SetChartType(int type)
{
    if (!usable || type < 1 || type > int(std::size(chartNames)))
        return false;
    return Call(SetChartName, {chartNames[type - 1].toString()});
}

bool CDvxData::CallText10(const QString& text)
{
    return usable && Call(Text10, {text});
}

bool CDvxData::CallKindBS()
{
    return usable && Call(KindSlot, {QStringLiteral("BS")});
}

bool CDvxData::CallTexts31(const QString& first, const QString& second)
{
    return usable && Call(Texts31, {first, second});
}

bool SplitFirstLine(QString& text, QString& line)
{
    // "a\rb" gives the line "a" and leaves "b"; text without "\r" is taken whole and left empty. A
    // loop on the result ends at the first empty line, even when more text follows it.
    const qsizetype end = text.indexOf(u'\r');
    if (end < 0) {
        line = std::exchange(text, QString());
    } else {
        line = text.left(end);
        text = text.mid(end + 1);
    }
    return !line.isEmpty();
}
