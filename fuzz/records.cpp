// The record file's round trip: integers, texts of both length fields and numbers, made from the input, written and read back.
// Each must come back as it was written, and the file must end where the last one does.

#include "support/Fuzz.h"
#include "support/FuzzBytes.h"

#include "Util/PUtil/files/PCacheFile.h"

#include <variant>

namespace {

enum class Field { Int16, Int32, Text16, Text32, Number };
struct Value {
    Field field;
    std::variant<qint32, QString, CNum6> value;
};

std::vector<Value> ValuesOf(const QByteArray& bytes)
{
    FuzzBytes input(bytes);
    std::vector<Value> values;
    while (!input.AtEnd() && values.size() < 256) {
        switch (const auto field = Field(input.Byte() % 5)) {
        case Field::Int16: values.push_back({field, qint32(input.Number<qint16>())}); break;
        case Field::Int32: values.push_back({field, input.Number<qint32>()}); break;
        case Field::Text16:
        // A field's text ends at its first NUL, as the format has it: a NUL is no character that a closing stores.
        case Field::Text32: values.push_back({field, input.Text(400).remove(QChar(0))}); break;
        case Field::Number: {
            CNum6 number;
            number.SetRawRounded(input.Number<qint64>() / 16, Rounding::HalfAwayFromZero, int(input.Byte() % 7));
            values.push_back({field, number});
            break;
        }
        }
    }
    return values;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    return {FuzzSeed("\x02\x05\x00Kassa\x04\x09\x00"
                     "F\xF6retag\x00\x01\xff\xff\xff\x7f\x03\x12\x34\x56\x78\x9a\x00\x00\x00\x02")};
}

void Read(const QByteArray& bytes)
{
    const std::vector<Value> values = ValuesOf(bytes);
    const QString path = WriteInput(u"records.bin", {});
    CPWriteFile out;
    if (!out.Open(path))
        abort();
    for (const Value& value : values) {
        switch (value.field) {
        case Field::Int16: out.WriteInt16(qint16(std::get<qint32>(value.value))); break;
        case Field::Int32: out.WriteInt32(std::get<qint32>(value.value)); break;
        case Field::Text16: out.WriteString16(std::get<QString>(value.value)); break;
        case Field::Text32: out.WriteString32(std::get<QString>(value.value)); break;
        case Field::Number: out.WriteNumber(std::get<CNum6>(value.value)); break;
        }
    }
    if (!out.Close())
        abort();
    CPReadFile in;
    if (!in.Open(path))
        abort();
    for (const Value& value : values) {
        bool same = false;
        switch (value.field) {
        case Field::Int16: same = in.ReadInt16() == qint16(std::get<qint32>(value.value)); break;
        case Field::Int32: same = in.ReadInt32() == std::get<qint32>(value.value); break;
        case Field::Text16: same = in.ReadString16() == std::get<QString>(value.value); break;
        case Field::Text32: same = in.ReadString32() == std::get<QString>(value.value); break;
        case Field::Number: same = in.ReadNum6() == std::get<CNum6>(value.value); break;
        }
        if (!same)
            abort();
    }
    if (!in.IsOk() || in.HasReadPastEnd() || in.GetBytesLeft() != 0)
        abort();
}
