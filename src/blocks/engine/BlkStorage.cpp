// A block's record in the closing: its header, its cells, an end marker and the class's own state.

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData2.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace {

constexpr int firstVersionWithLongIds = 23;
constexpr int firstVersionWithPageCount = 24;
constexpr int lastVersionWithoutTransactionFlag = 62;
constexpr int lastVersionWithShortAccount = 100;

constexpr int reservedHeaderBytes = 48;
constexpr int spareStateBytes = 12;
constexpr int endMarker = -1;
constexpr int longestStoredValue = 5000;

// Type 0 tells the reader that no value follows. A computed cell thus takes six bytes, an id of 0
// and this type, and still counts as one of the record's cells.
constexpr int unsavedType = 0;
// Read like a Long, as four bytes and an empty flag. The cell it goes to then has another type, so
// the value passes through ConvertStoredValue.
constexpr int oldWholeAmountType = 5;
// Keeps the low five bits, which drops narrowEditBit: 0x43 becomes 3. A type code above 31 would
// not survive the reading.
constexpr int typeCodeMask = 0x1F;
constexpr int narrowEditBit = 0x40;
// Whatever follows it in a number is ignored.
constexpr QChar numberSuffixMark = u'\x01';

int ReadId(CPCacheFile& file)
{
    return IsFormatOlderThan(file, firstVersionWithLongIds) ? file.ReadInt16() : file.ReadInt32();
}

// Without a NUL the search ends at the end of the bytes, and all of them are decoded.
QString TextUpToNul(QByteArrayView bytes)
{
    return DecodeText(bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin()));
}

// Unlike a counted text's, this length includes the NUL.
void WriteCellText(CPCacheFile& file, const QString& text)
{
    file.WriteInt16(qint16(text.size() + 1));
    file.Write(EncodeText(text) + '\0');
}

// The width follows the cell's type, and ReadValue chooses its width by the stored type code in
// the same way. Both must change together.
void WriteInteger(CPCacheFile& file, const CBlkInt& integer)
{
    if (integer.GetType() == TypeId::Int)
        file.WriteInt16(qint16(integer.GetValue()));
    else
        file.WriteInt32(integer.GetValue());
}

// The slower way, for a cell whose record did not fit in memory. It must give the same bytes as
// WriteCell, so a change to the stored form belongs in both.
void WriteCellFields(CPCacheFile& file, const CBlkCell& source)
{
    const bool saved = source.GetCellState() != CellState::Computed;
    file.WriteInt32(saved ? source.GetId() : 0);
    const int typeWord = int(source.GetType()) | (source.GetSpec().narrowEdit ? narrowEditBit : 0);
    file.WriteInt16(qint16(saved ? typeWord : unsavedType));
    if (!saved)
        return;
    if (const auto* number = dynamic_cast<const CBlkNum*>(&source)) {
        // Numbers are stored with a point whatever the user's decimal separator is; the readers
        // parse them with a point too.
        WriteCellText(file, number->ToText(NumberMode::Plain, u'.'));
    } else if (const auto* integer = dynamic_cast<const CBlkInt*>(&source)) {
        WriteInteger(file, *integer);
        file.Write(QByteArray(1, char(integer->IsEmpty())));
    } else if (const auto* box = dynamic_cast<const CBlkBool*>(&source)) {
        file.WriteInt16(box->GetValue());
    } else {
        WriteCellText(file, source.GetDisplayText());
    }
}

// Unlike a counted text's, this length includes the NUL.
template <class Text>
void PutCellText(CPRecordBytes& record, Text text)
{
    record.Int16(qint16(text.size() + 1));
    record.EncodedText(text);
}

// As its fields one by one, put together in memory and written at once, as a block of a new closing has hundreds of cells. The cell
// types are final, so that their exact type tells.
void WriteCell(CPCacheFile& file, const CBlkCell& source)
{
    const bool saved = source.GetCellState() != CellState::Computed;
    CPRecordBytes record;
    record.Int32(saved ? source.GetId() : 0);
    const int typeWord = int(source.GetType()) | (source.GetSpec().narrowEdit ? narrowEditBit : 0);
    record.Int16(qint16(saved ? typeWord : unsavedType));
    if (saved) {
        const std::type_info& type = typeid(source);
        if (type == typeid(CBlkString)) {
            PutCellText(record, QStringView(static_cast<const CBlkString&>(source).GetText()));
        } else if (type == typeid(CBlkNum)) {
            std::array<char, CNum::fileTextRoom> room;
            const std::string_view text = static_cast<const CBlkNum&>(source).ToFileText(room);
            PutCellText(record, text);
        } else if (type == typeid(CBlkInt)) {
            const auto& integer = static_cast<const CBlkInt&>(source);
            if (integer.GetType() == TypeId::Int)
                record.Int16(qint16(integer.GetValue()));
            else
                record.Int32(integer.GetValue());
            record.Byte(char(integer.IsEmpty()));
        } else if (type == typeid(CBlkBool)) {
            record.Int16(static_cast<const CBlkBool&>(source).GetValue());
        } else {
            const QString text = source.GetDisplayText();
            PutCellText(record, QStringView(text));
        }
    }
    // Nothing has reached the file up to here, so an incomplete record can be dropped and the cell
    // written afresh, field by field.
    if (record.IsComplete())
        file.WriteRecord(record);
    else
        WriteCellFields(file, source);
}

// The cell found, as the class that its type stands for, without a second search; one of another class is left to `byId`, which
// fails as the search by id does.
template <class CellClass, class ById>
CellClass& As(CBlkCell& cell, ById byId)
{
    auto* found = CellAs<CellClass>(&cell);
    return found ? *found : byId();
}

QString IntegerUnlessEmpty(CPCacheFile& file, int value)
{
    // The value was read as the argument, before this body runs, so the flag byte is taken after
    // it, as it was written. An empty integer gives an empty text, while a stored zero gives "0".
    return file.ReadBytes(1) == "\x01" ? QString() : QString::number(value);
}

// Nothing for a value whose length is unknown or too great.
std::optional<QString> ReadValue(CPCacheFile& file, int typeCode)
{
    const auto type = TypeId(typeCode);
    if (type == TypeId::Int)
        return IntegerUnlessEmpty(file, file.ReadInt16());
    if (type == TypeId::Long || typeCode == oldWholeAmountType)
        return IntegerUnlessEmpty(file, file.ReadInt32());
    if (type == TypeId::Bool)
        return QString::number(file.ReadInt16() != 0);
    // Nothing tells how many bytes such a type takes, so the reading cannot go on past it. An
    // empty value is different: it comes back as an empty text, not as nothing.
    if (type != TypeId::Text && type != TypeId::Date && !IsNumberType(type))
        return {};
    // Read as unsigned, so a length above 32767 turns out too great instead of negative. The count
    // includes the closing NUL.
    const int length = quint16(file.ReadInt16());
    if (length > longestStoredValue)
        return {};
    QString text = TextUpToNul(file.ReadBytes(length));
    // A number keeps what comes before its suffix's mark.
    if (const qsizetype mark = IsNumberType(type) ? text.indexOf(numberSuffixMark) : -1; mark >= 0)
        text.truncate(mark);
    return text;
}

struct ConvertedValue {
    QString text;
    bool isSet;
};

// Gives the value in two forms: a text for the target to parse, and whether it counts as on for a
// check box. A text or date is on when it holds something, a number when it is not zero.
ConvertedValue Convert(const StoredCell& stored, TypeId target)
{
    const auto type = TypeId(stored.type);
    if (type == TypeId::Text)
        return {stored.text, !stored.text.isEmpty()};
    if (type == TypeId::Date) {
        const CPDate date(stored.text);
        return {date.ToString(), date.HasDate()};
    }
    if (type == TypeId::Bool) {
        const bool on = stored.text == u"1";
        const QString letter = on ? QStringLiteral("J") : QStringLiteral("N");
        // A ticked box becomes "J" in a text cell, nothing in a date cell and "1" in a number
        // cell.
        return {target == TypeId::Text ? letter : target == TypeId::Date ? QString() : stored.text, on};
    }
    // The text goes in through SetDisplayText, so the point becomes the user's separator: "12.5"
    // turns into "12,5" where that is a comma. The test for zero uses the stored form with its
    // point.
    return {QString(stored.text).replace(u'.', GetDecimalSeparator()), !CNum6::FromText(stored.text, u'.').IsZero()};
}

// The flag comes first here and takes two bytes, whereas an integer cell has a one-byte flag after
// its value.
void WriteFlagged(CPCacheFile& file, const CBlkInt& integer)
{
    file.WriteInt16(integer.IsEmpty());
    WriteInteger(file, integer);
}

void ReadFlagged(CPCacheFile& file, CBlkInt& integer)
{
    const bool empty = file.ReadInt16() != 0;
    // Up to version 100 the value took two bytes even for a Long. Reading four there would shift
    // everything that follows in the record.
    const bool isShort = integer.GetType() == TypeId::Int || IsFormatOlderThan(file, lastVersionWithShortAccount + 1);
    integer = isShort ? file.ReadInt16() : file.ReadInt32();
    // Comes after the assignment, which would otherwise give the emptied cell a value again.
    if (empty)
        integer.SetEmpty();
}

} // namespace

// A negative version is older than nothing, so such a file is read in the newest form. Version 22
// is older than 23, and version 23 is not.
bool IsFormatOlderThan(const CPCacheFile& file, int version)
{
    return file.GetFormatVersion() >= 0 && file.GetFormatVersion() < version;
}

void WriteCountedText(CPCacheFile& file, const QString& text)
{
    // The count has 16 bits, so a text longer than 65535 cannot be described. The error set here
    // makes WriteFrame return false.
    if (!std::in_range<quint16>(text.size()))
        file.SetError();
    file.WriteInt16(qint16(text.size()));
    file.Write(EncodeText(text) + '\0');
}

QString ReadCountedText(CPCacheFile& file)
{
    // The count leaves out the NUL, hence one byte more: "ABC" is stored as the count 3 and four
    // bytes.
    return TextUpToNul(file.ReadBytes(quint16(file.ReadInt16()) + 1));
}

bool CBlkData::WriteData(CPCacheFile& file) const
{
    // The number of cells is stored in 16 bits. A block with more than 32767 is refused before any
    // of its record is written.
    if (!std::in_range<qint16>(cells.size()))
        return false;
    for (const int value : {index, int(modified), sequenceNumber, int(link.kind), link.index})
        file.WriteInt16(qint16(value));
    for (const int value : {appendixNumber, linkedAppendixNumber, treeNodeId})
        file.WriteInt32(value);
    file.Write(QByteArray(reservedHeaderBytes, '\0'));
    file.WriteInt32(GetPageCount());
    file.WriteInt16(qint16(cells.size()));
    for (const auto& [id, stored] : cells)
        WriteCell(file, *stored);
    file.WriteInt32(endMarker);
    return WriteExtraState(file);
}

bool CBlkData::ReadData(CPCacheFile& file)
{
    file.ReadInt16(); // the index, which follows from the order
    modified = file.ReadInt16() != 0;
    sequenceNumber = file.ReadInt16();
    // Braces evaluate from left to right, so the kind is read before the index, in the order that
    // WriteData stores them.
    link = {BlockKind(file.ReadInt16()), file.ReadInt16()};
    appendixNumber = file.ReadInt32();
    linkedAppendixNumber = file.ReadInt32();
    treeNodeId = ReadId(file);
    file.ReadBlock(reservedHeaderBytes);
    // The pages are set before the cells are read, since TakeStoredCell drops a value whose cell
    // does not exist.
    if (!IsFormatOlderThan(file, firstVersionWithPageCount))
        SetPageCount(file.ReadInt32());
    // If the cells fail, the extra state is not tried, because its starting position is then
    // unknown.
    return ReadCells(file) && ReadExtraState(file);
}

// A file that ends too early is left to the collection to report.
bool CBlkData::ReadCells(CPCacheFile& file)
{
    int left = file.ReadInt16();
    for (; left > 0; --left) {
        const CellId id = ReadId(file);
        // A marker that comes before the count has run out leaves the loop with cells still due,
        // and the record is then reported as damaged.
        if (id == endMarker)
            break;
        const int type = file.ReadInt16() & typeCodeMask;
        if (type == unsavedType)
            continue;
        const std::optional<QString> text = ReadValue(file, type);
        // Tested ahead of the missing value, so that a file cut short does not also bring up the
        // message about the cell.
        if (file.HasReadPastEnd())
            return false;
        if (!text) {
            WarningBox(u"Kan ej läsa blankettdata från fil.");
            return false;
        }
        TakeStoredCell({id, type, *text});
    }
    // The marker is read here only when all the cells have been taken. With a count of 0 it is the
    // first thing read after the count.
    if (left <= 0 && ReadId(file) == endMarker)
        return true;
    if (!file.HasReadPastEnd())
        WarningBox(Format(u"Datafel på blankett i '%s'.", file.GetFileName()));
    return false;
}

void CBlkData::TakeStoredCell(const StoredCell& stored)
{
    // The block class gets the first chance to take the value itself; true means that it is dealt
    // with.
    if (ReadUnknownCell(stored))
        return;
    CBlkCell* target = FindCell(stored.id);
    // A cell that is computed now keeps its own result, even where the file holds a value for it.
    if (!target || target->GetCellState() == CellState::Computed)
        return;
    if (stored.type != int(target->GetType()))
        ConvertStoredValue(stored, *target);
    else if (IsNumberType(target->GetType()))
        As<CBlkNum>(*target, [&]() -> CBlkNum& { return Num(stored.id); }).Parse(stored.text, u'.');
    else if (target->GetType() == TypeId::Bool)
        As<CBlkBool>(*target, [&]() -> CBlkBool& { return Check(stored.id); }) = stored.text == u"1";
    else if (target->GetType() == TypeId::Text)
        As<CBlkString>(*target, [&]() -> CBlkString& { return Text(stored.id); }) = stored.text;
    else
        target->SetDisplayText(stored.text);
}

void CBlkData::ConvertStoredValue(const StoredCell& stored, CBlkCell& target)
{
    const ConvertedValue value = Convert(stored, target.GetType());
    // A check box takes the on or off form. Any other cell parses the text as if it were typed in,
    // with the user's separator.
    if (auto* box = dynamic_cast<CBlkBool*>(&target))
        *box = value.isSet;
    else
        target.SetDisplayText(value.text);
}

// The order and widths here are those of ReadExtraState. A field added to one needs its place in
// the other, and a version test so that older files still read.
bool CBlkData2::WriteExtraState(CPCacheFile& file) const
{
    WriteCountedText(file, GetAppendixNumberText());
    WriteFlagged(file, Int(HeaderCell::PageNumber));
    WriteFlagged(file, Int(HeaderCell::Account));
    WriteCountedText(file, Text(HeaderCell::PreparedBy));
    WriteCountedText(file, Date(HeaderCell::PreparedDate).ToString());
    for (const int value : {int(status.GetValue()), int(numberReserved), spareFlag})
        file.WriteInt16(qint16(value));
    file.Write(QByteArray(spareStateBytes, '\0'));
    WriteCountedText(file, GetName());
    file.WriteInt32(statementRowId);
    WriteCountedText(file, extraText);
    file.WriteInt16(transactionCreated);
    rowInfo.Write(file);
    return true;
}

bool CBlkData2::ReadExtraState(CPCacheFile& file)
{
    Text(HeaderCell::AppendixNumber) = ReadCountedText(file);
    ReadFlagged(file, Int(HeaderCell::PageNumber));
    ReadFlagged(file, Int(HeaderCell::Account));
    Text(HeaderCell::PreparedBy) = ReadCountedText(file);
    Date(HeaderCell::PreparedDate).ParseDateText(ReadCountedText(file));
    status.SetValue(file.ReadInt16());
    numberReserved = file.ReadInt16() != 0;
    spareFlag = file.ReadInt16();
    file.ReadBlock(spareStateBytes);
    SetName(ReadCountedText(file));
    statementRowId = file.ReadInt32();
    extraText = ReadCountedText(file);
    // For version 62 and older the test stops before the read, so no bytes are taken for a flag
    // that the file does not have.
    transactionCreated = !IsFormatOlderThan(file, lastVersionWithoutTransactionFlag + 1) && file.ReadInt16() == 1;
    rowInfo.Read(file);
    // Tested once at the end: a record cut short anywhere in the extra state is reported as not
    // whole, though the fields read so far have been set.
    return file.IsOk() && !file.HasReadPastEnd();
}
