/*
 * Each value has a writer, which makes a text of it, and a reader, which takes that text back. For
 * numbers, dates and amounts the reader first asks HasRawFields, and in a file of version 0 to 8
 * takes fixed runs of bytes instead. The raw branches must use up the whole field, skipped parts
 * too, or the next one is read from the wrong place.
 */
#include "closing/model/FieldEncoding.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/PDate.h"

#include <QtEndian>

namespace {

constexpr int firstVersionWithTextFields = 9;
constexpr int rawHeadSize = 4;
constexpr int rawAmountTailSize = 14;

// A file that has no version is of the current one.
bool HasRawFields(const CPCacheFile& file)
{
    return file.GetFormatVersion() >= 0 && file.GetFormatVersion() < firstVersionWithTextFields;
}

// The file holds the bytes little-endian, whatever the machine.
template <class Integer>
Integer ReadRaw(CPCacheFile& file)
{
    Integer value = 0;
    file.Read(&value, sizeof value);
    return qFromLittleEndian(value);
}

// A stored number other than those of Valid and Empty becomes Invalid, so no value outside the
// three gets out.
ValueState ReadRawState(CPCacheFile& file)
{
    const auto state = static_cast<ValueState>(file.ReadInt32());
    return state == ValueState::Valid || state == ValueState::Empty ? state : ValueState::Invalid;
}

} // namespace

void WriteNumberField(CPCacheFile& file, const IntegerValue& number)
{
    file.WriteString16(number.ToText());
}

void ReadNumberField(CPCacheFile& file, IntegerValue& number)
{
    if (!HasRawFields(file)) {
        number.SetFromText(file.ReadString16());
        return;
    }
    file.ReadBlock(rawHeadSize);
    number.SetValue(file.ReadInt32());
    number.SetState(ReadRawState(file));
}

void WriteDateField(CPCacheFile& file, const CPDate& date)
{
    file.WriteString16(date.ToStringFullYear(QChar()));
}

void ReadDateField(CPCacheFile& file, CPDate& date)
{
    if (!HasRawFields(file)) {
        date.SetText(file.ReadString16());
        return;
    }
    // All eight bytes are read before the last four tell whether there is a date.
    const int year = file.ReadInt16();
    const int month = ReadRaw<quint8>(file);
    const int day = ReadRaw<quint8>(file);
    if (file.ReadInt32() != 0)
        date.SetDate(year, month, day);
    else
        date.SetText({});
}

void WriteAmountField(CPCacheFile& file, const CNum& amount)
{
    WriteAmountText(file, amount);
}

void ReadAmountField(CPCacheFile& file, CNum& amount)
{
    if (!HasRawFields(file)) {
        ReadAmountText(file, amount);
        return;
    }
    file.ReadBlock(rawHeadSize);
    // Stored as a whole number of millionths: 1500000 is 1.5.
    amount = CNum6::FromMillionths(ReadRaw<qint64>(file));
    amount.SetState(ReadRawState(file));
    file.ReadBlock(rawAmountTailSize);
}

void WriteAmountText(CPCacheFile& file, const CNum& amount)
{
    // The point is fixed, so that the text reads alike under all regional settings.
    file.WriteString16(amount.ToText(NumberMode::Plain, u'.'));
}

void ReadAmountText(CPCacheFile& file, CNum& amount)
{
    amount.Parse(file.ReadString16(), u'.');
}

void WriteBoolField(CPCacheFile& file, bool flag)
{
    file.WriteString16(flag ? u"1" : u"0");
}

void ReadBoolField(CPCacheFile& file, bool& flag)
{
    // Any text but "1" is false, an empty one too.
    flag = file.ReadString16() == "1";
}
