/*
 * Reads and edits the two kinds of interval text. Account terms are read through a cursor that
 * moves along the text, number by number, and the reader reports whether the list ran to the end.
 * Statement rows are cut at the commas and judged item by item on length alone. The editing
 * functions take a row text and return a new one, and they first use the same row reading to find
 * where the account stands.
 */
#include "report/statements/IntervalText.h"

#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr int fewestDigits = 4;
constexpr int mostDigits = 6;
constexpr QStringView dots = u"..";

void SkipBlanks(QStringView& cursor)
{
    while (cursor.startsWith(u' '))
        cursor = cursor.sliced(1);
}

bool AnyContains(const QList<AccountInterval>& intervals, int account)
{
    return std::ranges::any_of(intervals, [=](AccountInterval interval) { return interval.Contains(account); });
}

std::optional<AccountInterval> ParseRowItem(QStringView written)
{
    const QStringView item = TrimmedView(written);
    const bool single = item.size() == fewestDigits;
    // The length is tested first, so slicing past the first four characters stays within the item.
    const bool range = item.size() == 2 * fewestDigits + dots.size() && item.sliced(fewestDigits).startsWith(dots);
    if (!single && !range)
        return {};
    return AccountInterval{LeadingNumber(item.first(fewestDigits)), LeadingNumber(item.last(fewestDigits))};
}

QString RowItemText(AccountInterval interval)
{
    // An interval of one account is written as a plain number, so 1510 to 1510 gives "1510".
    const QString low = QString::number(interval.low);
    return interval.low == interval.high ? low : low + dots.toString() + QString::number(interval.high);
}

} // namespace

bool ParseAccountNumber(QStringView& cursor, int& number)
{
    int digits = 0;
    // A seventh digit stays on the cursor, where a caller finds it instead of a separator.
    while (digits < mostDigits && digits < cursor.size() && IsAsciiDigit(cursor[digits]))
        ++digits;
    if (digits < fewestDigits)
        return false;
    number = cursor.first(digits).toInt();
    cursor = cursor.sliced(digits);
    SkipBlanks(cursor);
    return true;
}

bool ParseAccountInterval(QStringView& cursor, AccountInterval& interval)
{
    // Works on a copy, so a failure such as "8870..88" leaves the cursor where it was, though the
    // interval may already be changed.
    QStringView rest = cursor;
    SkipBlanks(rest);
    if (!ParseAccountNumber(rest, interval.low))
        return false;
    interval.high = interval.low;
    if (rest.startsWith(dots)) {
        rest = rest.sliced(dots.size());
        if (!ParseAccountNumber(rest, interval.high))
            return false;
    }
    cursor = rest;
    return true;
}

TermIntervals ParseTermIntervals(QStringView text)
{
    TermIntervals list;
    for (AccountInterval interval; ParseAccountInterval(text, interval); text = text.sliced(1)) {
        list.intervals.append(interval);
        // Set anew after each interval, so the last one read decides: "8800," is complete, but
        // "8800,x" is not, and still keeps 8800.
        list.complete = text.isEmpty() || text == u",";
        if (!text.startsWith(u','))
            break;
    }
    return list;
}

bool IsAccountInIntervals(int account, QStringView text)
{
    return AnyContains(ParseTermIntervals(text).intervals, account);
}

QList<AccountInterval> ParseRowIntervals(QStringView text)
{
    QList<AccountInterval> intervals;
    for (const QStringView item : text.tokenize(u',')) {
        const std::optional<AccountInterval> interval = ParseRowItem(item);
        if (!interval)
            break;
        intervals.append(*interval);
    }
    return intervals;
}

// The statement rows are searched so for each account, many times over: without a list of their intervals.
bool IsAccountInIntervalText(QStringView text, int account)
{
    for (const QStringView item : text.tokenize(u',')) {
        const std::optional<AccountInterval> interval = ParseRowItem(item);
        if (!interval)
            return false;
        if (interval->Contains(account))
            return true;
    }
    return false;
}

QString RemoveAccountFromIntervalText(const QString& text, int account)
{
    if (!IsAccountInIntervalText(text, account))
        return text;
    QStringList items;
    for (const QStringView item : QStringView(text).tokenize(u',', Qt::SkipEmptyParts)) {
        const std::optional<AccountInterval> interval = ParseRowItem(item);
        if (!interval) {
            // An item that cannot be read is kept as it stands, and the items after it are still
            // handled.
            items.append(item.toString());
        } else if (!interval->Contains(account)) {
            items.append(RowItemText(*interval));
        } else {
            // What remains on either side is kept: 1515 out of "1510..1519" leaves
            // "1510..1514,1516..1519", and 1510 leaves only "1511..1519".
            if (interval->low < account)
                items.append(RowItemText({interval->low, account - 1}));
            if (account < interval->high)
                items.append(RowItemText({account + 1, interval->high}));
        }
    }
    return items.join(u',');
}

QString RemoveAccountsFromIntervalText(const QString& text, const QString& taken)
{
    QString left = text;
    for (const AccountInterval& interval : ParseRowIntervals(taken))
        for (int account = interval.low; account <= interval.high; ++account)
            left = RemoveAccountFromIntervalText(left, account);
    return left;
}

QString AddAccountToIntervalText(const QString& text, int account)
{
    if (IsAccountInIntervalText(text, account))
        return text;
    // Before the first higher item, and always before one that would end the list.
    QStringList items = text.split(u',', Qt::SkipEmptyParts);
    // Empty items are dropped before this, as one would end the reading early. The intervals then
    // match the first items one for one, and a position among them is also a position in the
    // items.
    const QList<AccountInterval> intervals = ParseRowIntervals(items.join(u','));
    const auto higher = std::ranges::find_if(intervals, [=](AccountInterval interval) { return interval.low > account; });
    items.insert(higher - intervals.begin(), QString::number(account));
    return items.join(u',');
}

QString ReplaceDashWithDots(const QString& text)
{
    // A range such as "1510-1519" becomes "1510..1519", the ten characters that a row item needs.
    return QString(text).replace(u'-', dots.toString());
}
