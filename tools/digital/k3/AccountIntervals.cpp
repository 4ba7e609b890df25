#include "digital/k3/AccountIntervals.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {
constexpr int lowestAccount = 1000;
constexpr int singleAccountLength = 4;
constexpr int lookAhead = 5; // from a '-' to the next one in a run of four-digit accounts
} // namespace

bool AccountIntervalLists::IsBaseAccount(int number)
{
    if (!std::exchange(loaded, true)) {
        const QList<int> chart = chartSource ? chartSource() : QList<int>();
        baseAccounts = QSet<int>(chart.begin(), chart.end());
    }
    return baseAccounts.contains(number);
}

int AccountIntervalLists::PreviousBaseAccount(int number)
{
    if (!IsBaseAccount(number))
        return -1;
    for (int candidate = number - 1; candidate >= lowestAccount || candidate == number - 1; --candidate)
        if (IsBaseAccount(candidate))
            return candidate;
    return -1;
}

QString AccountIntervalLists::CompressAccountList(const QString& list)
{
    if (list.isEmpty() || list.size() == singleAccountLength)
        return list;
    if (const auto found = finished.constFind(list); found != finished.constEnd())
        return *found;
    const QStringList fields = list.split(u',');
    if (fields.size() == 1)
        return list;

    // An entry that is no account of the chart leaves the list whole: taken out by its digits it would take them out of the others
    // too, as an empty entry, read as 0, would take every 0.
    QStringList accounts;
    for (const QString& field : fields) {
        bool number = false;
        const int account = field.toInt(&number);
        if (number && IsBaseAccount(account))
            accounts.append(QString::number(account));
    }
    QString joined = accounts.join(u',');
    for (const QString& account : std::as_const(accounts)) {
        // The first account of the chart has none below it; it stays, and starts a range of its own.
        if (const int previous = PreviousBaseAccount(account.toInt()); previous != -1)
            joined = ReplaceSubstring(joined, Format(u"%d,", previous), Format(u"%d-", previous));
    }

    QString ranges;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const bool runGoesOn = joined[i] == u'-' && i + lookAhead < joined.size() && joined[i + lookAhead] == u'-';
        if (runGoesOn)
            i += singleAccountLength;
        else
            ranges += joined[i];
    }
    ranges.replace(QStringLiteral("-"), QStringLiteral(".."));
    if (ranges.startsWith(u','))
        ranges.remove(0, 1);
    if (ranges.endsWith(u','))
        ranges.chop(1);
    finished.insert(list, ranges);
    return ranges;
}
