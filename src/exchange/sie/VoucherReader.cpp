#include "exchange/sie/VoucherReader.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/TransHanterare.h"
#include "exchange/sie/ImportProblems.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

namespace VoucherField {
enum { Series = 1, Number, Date, Text, RegistrationDate, Signature };
}

namespace RowField {
enum { Account = 1, Objects, Amount, Date, Text, Quantity, Signature };
}

// The records of a file's head and balances, which never stand in a voucher.
constexpr std::string_view recordsOutsideVouchers = "KONTO\tSRU\tUB\tRES\tIB\tOIB\tOUB\tPSALDO\tPBUDGET\tKPTYP\tRAR\tSIETYP\tDIM\t"
                                                    "UNDERDIM\tOBJEKT\tORGNR\tFNAMN\tFTYP\tFLAGGA\tFORMAT\tGEN\tPROGRAM";

// The records of a voucher's rows, and the kind of row that each gives.
struct RowRecord {
    std::string_view keyword;
    RowKind kind;
};
constexpr RowRecord rowRecords[] = {{"TRANS", RowKind::Ordinary}, {"BTRANS", RowKind::Removed}, {"RTRANS", RowKind::Added}};
static_assert(rowRecords[1].keyword.size() == rowRecords[2].keyword.size() && rowRecords[0].keyword.size() != rowRecords[1].keyword.size());

// Some programs leave a row's object list out where it has none, "#TRANS 1930 -500.00", which the format writes "{}": the fields after
// the account then stand one place earlier.
int FieldsLeftOut(const SieLine& line)
{
    if (line.IsList(RowField::Objects))
        return 0;
    const std::string_view objects = line.Bytes(RowField::Objects);
    const bool amountFirst = !objects.empty() && (objects[0] == '-' || objects[0] == '+' || (objects[0] >= '0' && objects[0] <= '9'));
    return amountFirst ? 1 : 0;
}

// The same amount, or both none.
bool IsSameAmount(const CNum2& one, const CNum2& other)
{
    return one.IsInvalid() ? other.IsInvalid() : !other.IsInvalid() && one.Millionths() == other.Millionths();
}

// A field's text as SieLine::Field gives it, in the room, where it is a short one of ASCII without quotes, as a date is; otherwise
// Field's own. A voucher's dates are read so without a text of their own.
QStringView ShortField(const SieLine& line, int field, std::array<char16_t, 16>& room, QString& text)
{
    const std::string_view bytes = line.Token(field);
    if (bytes.size() <= room.size() && std::ranges::none_of(bytes, [](char c) { return c == '"' || (c & 0x80) != 0; })) {
        std::ranges::copy(bytes, room.begin());
        return {room.data(), std::ssize(bytes)};
    }
    text = line.Field(field);
    return text;
}

// A date of a voucher or a row, as a date's text reads. The format writes a date YYYYMMDD, and such a field, the usual one, is read
// from its bytes without a text; any other, or an empty one, as its text.
CPDateEx DateField(const SieLine& line, int field, std::array<char16_t, 16>& room, QString& text)
{
    constexpr size_t digitsOfDate = 8;
    const std::string_view bytes = line.Bytes(field);
    if (bytes.size() != digitsOfDate || !std::ranges::all_of(bytes, [](char c) { return c >= '0' && c <= '9'; }))
        return CPDateEx(ShortField(line, field, room, text));
    const auto number = [bytes](size_t from, size_t count) {
        int value = 0;
        for (const char c : bytes.substr(from, count))
            value = value * 10 + (c - '0');
        return value;
    };
    return {number(0, 4), number(4, 2), number(6, 2)};
}

} // namespace

std::optional<int> VoucherLines::FirstLine(const QString& name, int number, int line)
{
    // The texts of a series are often one shared text, whose equal is told at once; the others are mostly as short and are compared
    // here, as the vouchers of a file's series often come in turn.
    const auto isNamed = [&name](const Series& numbers) {
        return numbers.name.size() == name.size() &&
               (numbers.name.constData() == name.constData() || std::ranges::equal(numbers.name, name));
    };
    if (last >= series.size() || !isNamed(series[last])) {
        last = size_t(std::ranges::find_if(series, isNamed) - series.begin());
        if (last == series.size())
            series.push_back({.name = name});
    }
    Series& numbers = series[last];
    // Every number looked up by itself lies below the last in order.
    if (numbers.rising.empty() || number > numbers.rising.back().first) {
        numbers.rising.emplace_back(number, line);
        return std::nullopt;
    }
    const auto found = std::ranges::lower_bound(numbers.rising, number, {}, &std::pair<int, int>::first);
    if (found != numbers.rising.end() && found->first == number)
        return found->second;
    if (const auto other = numbers.others.constFind(number); other != numbers.others.cend())
        return *other;
    numbers.others.insert(number, line);
    return std::nullopt;
}

QString ReadableField(const SieLine& line, int field)
{
    QString text = line.Field(field);
    for (QChar& c : text) {
        if (c.unicode() < u' ')
            c = u'?';
    }
    return text;
}

bool HasDecimalsBeyondOre(std::string_view amount)
{
    constexpr size_t decimalsKept = 2;
    const size_t point = amount.find('.');
    return point != amount.npos && amount.find_first_not_of('0', point + 1 + decimalsKept) != amount.npos;
}

CNum2 LargestReadAmount()
{
    return 999'999'999'999.99_kr;
}

std::optional<int> VoucherNumberOf(QStringView text)
{
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (number <= 0)
        return std::nullopt;
    return int(number);
}

int SieAccountNumber(const SieLine& line, int field)
{
    // Digits alone, within the range of an int: a sign, or any other character, makes the field no account.
    qint64 number = 0;
    for (const char c : line.Bytes(field)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
        if (number > std::numeric_limits<int>::max())
            return 0;
    }
    return int(number);
}

const QString& VoucherReader::SeriesOf(const SieLine& line)
{
    const std::string_view written = line.Token(VoucherField::Series);
    const auto known = std::ranges::find(seriesSpellings, written, &std::pair<std::string, QString>::first);
    if (known != seriesSpellings.end()) {
        lastSeries = known->second;
        return lastSeries;
    }
    lastSeries = Trimmed(line.Field(VoucherField::Series));
    std::ranges::transform(lastSeries, lastSeries.begin(), ToUpperChar);
    constexpr size_t spellingsKept = 16;
    if (seriesSpellings.size() < spellingsKept)
        seriesSpellings.emplace_back(written, lastSeries);
    return lastSeries;
}

void OddDateForms::Check(std::string_view written, const CPDate& read, QStringView record, int line)
{
    constexpr size_t digitsOfDate = 8;
    if (!read.HasDate() || (written.size() == digitsOfDate && std::ranges::all_of(written, [](char c) { return c >= '0' && c <= '9'; })))
        return;
    if (count++ == 0) {
        firstLine = line;
        first = QString::fromLatin1(written);
        keyword = record.toString();
        firstRead = read;
    }
}

void OddDateForms::TakeOver(const OddDateForms& later)
{
    if (count == 0 && later.count > 0)
        *this = later;
    else
        count += later.count;
}

void OddDateForms::Remark(LineRemarks& remarks) const
{
    if (count == 0)
        return;
    const QString others = count == 1   ? QString()
                           : count == 2 ? u" Ett datum till i filen är skrivet på annat sätt."_s
                                        : Format(u" %d datum till i filen är skrivna på annat sätt.", count - 1);
    remarks.Add(firstLine, Format(u"datumet \"%s\" i %s är inte skrivet ÅÅÅÅMMDD, som SIE-formatet anger, och är läst som %s.%s", first,
                                  keyword, firstRead.ToString(), others));
}

void VoucherReader::TakeOver(VoucherReader& part)
{
    const size_t base = size_t(vouchers.GetCount());
    vouchers.AddTransactionsOf(part.vouchers);
    const int left = part.firstDetailFields && *part.firstDetailFields == lastDetailFields ? part.firstDetailsRemark : -1;
    int taken = 0;
    auto all = vouchers.All();
    for (const LaterCheck& check : part.laterChecks) {
        remarks.AddFrom(part.remarks, taken, check.remarksBefore, left);
        taken = check.remarksBefore;
        const CTrans& voucher = all[base + check.position];
        if (const std::optional<int> earlier = firstLines.FirstLine(voucher.series, voucher.number, check.line))
            remarks.Add(check.line,
                        Format(u"verifikation %s finns redan på rad %d. Båda är inlästa.", voucher.FormatVoucherId(), *earlier));
    }
    remarks.AddFrom(part.remarks, taken, part.remarks.GetCount(), left);
    for (const Unnumbered& missing : part.unnumbered)
        unnumbered.push_back({missing.position + base, missing.noSeries, missing.noNumber});
    dateForms.TakeOver(part.dateForms);
    if (part.firstDate.HasDate() && (!firstDate.HasDate() || part.firstDate < firstDate))
        firstDate = part.firstDate;
    if (part.lastDate.HasDate() && (!lastDate.HasDate() || lastDate < part.lastDate))
        lastDate = part.lastDate;
    if (passedOver == 0 && part.passedOver > 0)
        firstPassedOver = part.firstPassedOver;
    passedOver += part.passedOver;
    leftOut += part.leftOut;
    if (part.firstDetailFields) {
        lastDetailFields = part.lastDetailFields;
        lastRowWithDetails = part.lastRowWithDetails;
    }
}

void VoucherReader::Begin(const SieLine& line, int lineNumber)
{
    const QString& series = SeriesOf(line);
    // The format lets the sender leave the series and the number to the receiver, as files for import into other books do. A number
    // that is no positive whole number that a voucher can hold is named, and the voucher given the next free one, as one without.
    std::array<char16_t, 16> numberRoom;
    QString numberField;
    const QStringView numberText = TrimmedView(ShortField(line, VoucherField::Number, numberRoom, numberField));
    const std::optional<int> number = VoucherNumberOf(numberText);
    const bool noSeries = series.isEmpty();
    const bool noNumber = !number;
    inBlock = true;
    braceOpen = false;
    begunWithoutId = noSeries || noNumber;
    begunNumber = number.value_or(0);
    voucherLine = currentLine = lineNumber;
    std::array<char16_t, 16> room;
    QString text;
    const CPDateEx date = DateField(line, VoucherField::Date, room, text);
    if (!date.HasDate()) {
        ++leftOut;
        const QString id = BegunVoucherId();
        const QString dateText = line.Field(VoucherField::Date);
        remarks.Add(lineNumber, dateText.isEmpty()
                                    ? Format(u"verifikation %s saknar datum och är inte inläst.", id)
                                    : Format(u"verifikation %s har datumet %s, som inte finns, och är inte inläst.", id, dateText));
        return;
    }
    dateForms.Check(line.Bytes(VoucherField::Date), date, u"#VER", lineNumber);
    if (!firstDate.HasDate() || date < firstDate)
        firstDate = date;
    if (!lastDate.HasDate() || lastDate < date)
        lastDate = date;
    if (!periods.IsDateInPeriods(date)) {
        if (++passedOver == 1)
            firstPassedOver =
                Format(u"verifikation %s på rad %d, daterad %s", BegunVoucherId(), lineNumber, date.ToString(DateStyle::FullYear, u'-'));
        return;
    }
    if (noNumber && !numberText.isEmpty())
        remarks.Add(lineNumber, Format(u"verifikation %s har numret \"%s\", som inte är ett positivt heltal upp till %d, och har fått "
                                       u"nästa lediga nummer i sin serie.",
                                       BegunVoucherId(), ReadableField(line, VoucherField::Number), std::numeric_limits<int>::max()));
    if (begunWithoutId)
        unnumbered.push_back({static_cast<size_t>(vouchers.GetCount()), noSeries, noNumber});
    rowsDebit = rowsCredit = CNum2();
    voucher = &vouchers.AddTransaction(date, line.Field(VoucherField::Signature));
    voucher->series = series;
    voucher->number = begunNumber;
    voucher->text = line.Field(VoucherField::Text);
    voucher->savedDate.ParseDateText(ShortField(line, VoucherField::RegistrationDate, room, text));
}

std::optional<RowKind> RowKindOf(const SieLine& line)
{
    // Every line of a voucher is asked this, so the keyword is compared here as the lookup of keywords compares it: the first
    // field's word after its '#', in either case. Of these letters Windows-1252 has no other case than ASCII's.
    // A field's blank is one in quotes, which none of the keywords has: the word is the rest of the first field.
    const std::string_view token = line.Token(0);
    if (token.size() < 2 || token[0] != '#')
        return std::nullopt;
    const std::string_view word = token.substr(1);
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    // Only one of the keywords can be the word: the one of its length, and of the two as long, the one of its first letter.
    const RowRecord& record = word.size() != rowRecords[1].keyword.size()  ? rowRecords[0]
                              : upper(word[0]) == rowRecords[1].keyword[0] ? rowRecords[1]
                                                                           : rowRecords[2];
    if (word.size() == record.keyword.size() && std::ranges::equal(word, record.keyword, {}, upper))
        return record.kind;
    return std::nullopt;
}

SieRowOfLine SieRowOfLine::Of(const SieLine& line)
{
    const std::optional<RowKind> kind = RowKindOf(line);
    return {kind, kind ? SieAccountNumber(line, RowField::Account) : 0};
}

bool VoucherReader::Take(const SieLine& line, int lineNumber, const SieRowOfLine& row)
{
    if (!inBlock)
        return false;
    currentLine = lineNumber;
    const std::optional<RowKind>& kind = row.kind;
    if (kind) {
        const int leftOut = FieldsLeftOut(line);
        // An added row is followed by an ordinary copy of itself, for programs that know no added rows, which a reader that knows
        // added rows passes over: its account and amount are the added row's, however it writes them, its objects, date or text.
        // A row on another account or of another amount is a row of its own.
        const std::optional<AddedRow> added = std::exchange(addedRow, std::nullopt);
        if (!voucher && kind != RowKind::Added)
            return true;
        bool usualAmount = false;
        const CNum2 amount = line.FieldNum2(RowField::Amount - leftOut, usualAmount);
        if (kind == RowKind::Added)
            addedRow = AddedRow{row.account, amount};
        const bool isCopy = kind == RowKind::Ordinary && added && added->account == row.account && IsSameAmount(added->amount, amount);
        if (!isCopy && voucher) {
            CheckRow(line, row.account, amount, usualAmount, leftOut);
            AddRow(line, *kind, row.account, amount, leftOut);
        }
        return true;
    }
    addedRow.reset();
    switch (line.KeywordIndex("VER")) {
    case 0: End(); return false;
    case SieBlockStart: braceOpen = true; break;
    case SieBlockEnd: End(); break;
    default:
        if (line.KeywordIndex(recordsOutsideVouchers) >= 0) {
            if (braceOpen)
                remarks.Add(lineNumber, Format(u"verifikation %s på rad %d saknar avslutande \"}\" före %s, som är inläst för sig.",
                                               BegunVoucherId(), voucherLine, line.Field(0)));
            End();
            return false;
        }
        break;
    }
    return true;
}

void VoucherReader::EndOfFile()
{
    // Without a "{", only a voucher line that ends the file is cut for certain.
    if (inBlock && (braceOpen || currentLine == voucherLine))
        remarks.Add(currentLine, Format(u"filen slutar inne i verifikation %s på rad %d, utan avslutande \"}\". Filen kan vara avkortad, "
                                        u"och det som stod efter är då inte inläst.",
                                        BegunVoucherId(), voucherLine));
    End();
    NumberUnnumbered();
}

QString VoucherReader::BegunVoucherId() const
{
    if (!begunWithoutId)
        return voucher ? voucher->FormatVoucherId() : FormatVoucherId(lastSeries, begunNumber);
    if (lastSeries.isEmpty())
        return begunNumber != 0 ? Format(u"nr %d utan serie", begunNumber) : u"utan serie och nummer"_s;
    return Format(u"i serie %s utan nummer", lastSeries);
}

void VoucherReader::End()
{
    // A voucher without rows books nothing, and would stand in the ledger as if it did.
    if (voucher && rows.empty()) {
        remarks.Add(voucherLine, Format(u"verifikation %s har inga rader och är inte inläst.", BegunVoucherId()));
        ++leftOut;
        if (begunWithoutId)
            unnumbered.pop_back();
        vouchers.RemoveLastAdded();
        voucher = nullptr;
    }
    if (voucher) {
        voucher->rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        CheckVoucher();
    }
    rows.clear();
    voucher = nullptr;
    inBlock = false;
    braceOpen = false;
    addedRow.reset();
}

void VoucherReader::NumberUnnumbered()
{
    if (unnumbered.empty())
        return;
    QHash<QString, int> lastNumber;
    QSet<std::pair<QString, int>> taken;
    auto all = vouchers.All();
    size_t next = 0;
    for (size_t position = 0; position < all.size(); ++position) {
        if (next < unnumbered.size() && unnumbered[next].position == position) {
            ++next;
            continue;
        }
        const CTrans& voucher = all[position];
        lastNumber[voucher.series] = std::max(lastNumber.value(voucher.series), voucher.number);
        taken.insert({voucher.series, voucher.number});
    }
    for (const Unnumbered& missing : unnumbered) {
        CTrans& voucher = all[missing.position];
        if (missing.noSeries) {
            voucher.series = seriesOfUnnamedVouchers.toString();
            ++numbered.givenSeries;
        }
        if (missing.noNumber || taken.contains({voucher.series, voucher.number})) {
            if (!missing.noNumber)
                ++numbered.renumbered;
            // Never past the largest number that a voucher holds: after it, the lowest number that the series has free.
            const int last = lastNumber.value(voucher.series);
            int free = last < std::numeric_limits<int>::max() ? last + 1 : 1;
            while (taken.contains({voucher.series, free}))
                ++free;
            voucher.number = free;
            ++numbered.givenNumber;
        }
        lastNumber[voucher.series] = std::max(lastNumber.value(voucher.series), voucher.number);
        taken.insert({voucher.series, voucher.number});
        for (CTransRad& row : voucher.rows)
            row.voucherNumber = voucher.number;
    }
    unnumbered.clear();
}

void VoucherReader::AddRow(const SieLine& line, RowKind kind, int account, const CNum2& amount, int leftOut)
{
    CTransRad& row = rows.emplace_back();
    row.voucherNumber = voucher->number;
    row.account = account;
    row.kind = kind;
    row.SetAmount(amount);
    // As the row gives them: a negative amount as a credit, any other as a debit. A row without an amount has been remarked on.
    if (kind != RowKind::Removed && !amount.IsInvalid()) {
        if (amount.Millionths() < 0)
            rowsCredit -= amount;
        else
            rowsDebit += amount;
    }
    if (line.FieldCount() > RowField::Date - leftOut || (leftOut == 0 && !line.Token(RowField::Objects).empty()))
        ReadDetails(line, row, leftOut);
}

void VoucherReader::ReadDetails(const SieLine& line, CTransRad& row, int leftOut)
{
    const std::array fields = {leftOut == 0 ? line.Token(RowField::Objects) : std::string_view(), line.Token(RowField::Date - leftOut),
                               line.Token(RowField::Text - leftOut), line.Token(RowField::Quantity - leftOut),
                               line.Token(RowField::Signature - leftOut)};
    const bool firstOfPart = readAsPart && !firstDetailFields;
    if (firstOfPart)
        firstDetailFields.emplace(std::array<std::string, 5>{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                                                             std::string(fields[3]), std::string(fields[4])});
    if (!std::ranges::equal(fields, lastDetailFields)) {
        std::ranges::copy(fields, lastDetailFields.begin());
        std::array<char16_t, 16> room;
        QString text;
        const CPDateEx date = DateField(line, RowField::Date - leftOut, room, text);
        if (const QStringView dateText = date.HasDate() ? QStringView() : ShortField(line, RowField::Date - leftOut, room, text);
            !dateText.isEmpty()) {
            remarks.Add(currentLine, Format(u"en rad i verifikation %s har datumet %s, som inte finns. Raden är inläst utan datum.",
                                            BegunVoucherId(), dateText.toString()));
            if (firstOfPart)
                firstDetailsRemark = remarks.GetCount() - 1;
        }
        lastRowWithDetails.SetDetails({.objectList = objectLists.Share(leftOut == 0 ? line.ListField(RowField::Objects) : QString()),
                                       .date = date,
                                       .text = line.Field(RowField::Text - leftOut),
                                       .quantity = CNum6::FromText(line.Field(RowField::Quantity - leftOut), u'.', noSeparator),
                                       .signature = line.Field(RowField::Signature - leftOut)});
    }
    row.ShareDetailsWith(lastRowWithDetails);
}

void VoucherReader::CheckRow(const SieLine& line, int account, const CNum2& amount, bool usualAmount, int leftOut)
{
    const int amountField = RowField::Amount - leftOut;
    if (!amount.IsInvalid() && account != 0) {
        if (!usualAmount &&
            HasDecimalsBeyondOre(SieAmountInPlainForm(line.Bytes(amountField)).value_or(std::string(line.Bytes(amountField)))))
            remarks.Add(currentLine, Format(u"en rad i verifikation %s har beloppet \"%s\", med fler än två decimaler, och är avrundad "
                                            u"till %E.",
                                            BegunVoucherId(), line.Field(amountField), amount));
        return;
    }
    const QString id = BegunVoucherId();
    if (account == 0)
        remarks.Add(currentLine, Format(u"en rad i verifikation %s har kontot \"%s\", som inte är något kontonummer.", id,
                                        ReadableField(line, RowField::Account)));
    else if (SieAmountTooLarge(line.Bytes(amountField)))
        remarks.Add(currentLine, Format(u"en rad i verifikation %s har beloppet \"%s\", med fler än tolv siffror före decimalpunkten, "
                                        u"fler än programmet tar emot (högst %E), och får inget belopp.",
                                        id, ReadableField(line, amountField), LargestReadAmount()));
    else
        remarks.Add(currentLine, Format(u"en rad i verifikation %s har beloppet \"%s\", som inte är något belopp, och får inget belopp.",
                                        id, ReadableField(line, amountField)));
}

void VoucherReader::CheckVoucher()
{
    // One that gets its series or number at the end of the file gets one that is free.
    if (!begunWithoutId && readAsPart)
        laterChecks.push_back({remarks.GetCount(), size_t(vouchers.GetCount() - 1), voucherLine});
    else if (!begunWithoutId) {
        if (const std::optional<int> earlier = firstLines.FirstLine(voucher->series, voucher->number, voucherLine))
            remarks.Add(voucherLine, Format(u"verifikation %s finns redan på rad %d. Båda är inlästa.", BegunVoucherId(), *earlier));
    }
    if (rowsDebit != rowsCredit)
        remarks.Add(voucherLine, Format(u"verifikation %s balanserar inte: debet %E, kredit %E.", BegunVoucherId(), rowsDebit, rowsCredit));
}
