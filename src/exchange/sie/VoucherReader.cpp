#include "exchange/sie/VoucherReader.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/TransHanterare.h"

#include <charconv>

namespace {

namespace VoucherField {
enum { Series = 1, Number, Date, Text, RegistrationDate, Signature };
}

namespace RowField {
enum { Account = 1, Objects, Amount, Date, Text, Quantity, Signature };
}

std::optional<int> WholeNumber(std::string_view field)
{
    int number = 0;
    const char* const end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

} // namespace

int SieAccountNumber(const SieLine& line, int field)
{
    return std::max(WholeNumber(line.Bytes(field)).value_or(0), 0);
}

const QString& VoucherReader::SeriesOf(const SieLine& line)
{
    if (line.Token(VoucherField::Series) != lastSeriesField) {
        lastSeriesField = line.Token(VoucherField::Series);
        lastSeries = Trimmed(line.Field(VoucherField::Series));
        std::ranges::transform(lastSeries, lastSeries.begin(), ToUpperChar);
    }
    return lastSeries;
}

void VoucherReader::Begin(const SieLine& line)
{
    const QString& series = SeriesOf(line);
    const CLong number = line.FieldLong(VoucherField::Number);
    if (series.isEmpty() || !number.HasValue())
        return;
    inBlock = true;
    const CPDateEx date(line.Field(VoucherField::Date));
    if (!periods.IsDateInPeriods(date))
        return;
    voucher = &vouchers.AddTransaction();
    voucher->series = series;
    voucher->number = number.GetValue();
    voucher->date = date;
    voucher->text = line.Field(VoucherField::Text);
    voucher->savedDate.ParseDateText(line.Field(VoucherField::RegistrationDate));
    voucher->signature = line.Field(VoucherField::Signature);
}

bool VoucherReader::Take(const SieLine& line)
{
    if (!inBlock)
        return false;
    enum Keyword { Row, RemovedRow, AddedRow, NextVoucher };
    const int keyword = line.KeywordIndex("TRANS\tBTRANS\tRTRANS\tVER");
    // An added row is followed by an ordinary copy of itself, for programs that know no added rows.
    const bool isCopy = std::exchange(afterAddedRow, keyword == AddedRow);
    switch (keyword) {
    case Row:
        if (!isCopy)
            AddRow(line, RowKind::Ordinary);
        break;
    case RemovedRow: AddRow(line, RowKind::Removed); break;
    case AddedRow: AddRow(line, RowKind::Added); break;
    case SieBlockEnd: End(); break;
    case NextVoucher: End(); return false;
    default: break;
    }
    return true;
}

void VoucherReader::End()
{
    if (voucher)
        voucher->rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    rows.clear();
    voucher = nullptr;
    inBlock = false;
}

void VoucherReader::AddRow(const SieLine& line, RowKind kind)
{
    if (!voucher)
        return;
    CTransRad& row = rows.emplace_back();
    row.voucherNumber = voucher->number;
    row.account = SieAccountNumber(line, RowField::Account);
    row.kind = kind;
    row.SetAmount(line.FieldNum2(RowField::Amount));
    if (line.FieldCount() > RowField::Date || !line.Token(RowField::Objects).empty())
        ReadDetails(line, row);
}

void VoucherReader::ReadDetails(const SieLine& line, CTransRad& row)
{
    const std::array fields = {line.Token(RowField::Objects), line.Token(RowField::Date), line.Token(RowField::Text),
                               line.Token(RowField::Quantity), line.Token(RowField::Signature)};
    if (fields != lastDetailFields) {
        lastDetailFields = fields;
        lastRowWithDetails.SetDetails({.objectList = line.ListField(RowField::Objects),
                                       .date = CPDateEx(line.Field(RowField::Date)),
                                       .text = line.Field(RowField::Text),
                                       .quantity = CNum6::FromText(line.Field(RowField::Quantity), u'.'),
                                       .signature = line.Field(RowField::Signature)});
    }
    row.ShareDetailsWith(lastRowWithDetails);
}
