/*
 * Collects an exported table in one string in memory and hands it over in a single step at the
 * end. For a text file Open comes first and prepares the target; AddCell or AddValue and EndRow
 * then fill the buffer row by row, and Close writes it to the file or puts it on the clipboard. In
 * the other two modes rows are still counted, but the buffer stays empty.
 */
#include "Util/PUtil/lists/PExport.h"

#include "Util/PUtil/files/PClipboard.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

namespace {

constexpr auto plainNumberType = TypeId{3};
constexpr auto personalNumberType = TypeId{17};

template <class Number>
QString Rewritten(QStringView text, char16_t decimalChar)
{
    return IsBlank(text) ? QString() : Number::FromText(text).ToText(NumberMode::Plain, decimalChar);
}

// Type 3 is written as Num6 and type 17 as text. An empty string is still a cell, while nullopt
// means that the type gives none.
std::optional<QString> ExportText(QStringView text, TypeId type, char16_t decimalChar)
{
    if (type == plainNumberType)
        type = TypeId::Num6;
    else if (type == personalNumberType)
        type = TypeId::Text;
    switch (type) {
    case TypeId::Int:
    case TypeId::Num0: return Rewritten<FixedNum<0>>(text, decimalChar);
    case TypeId::Num1: return Rewritten<FixedNum<1>>(text, decimalChar);
    case TypeId::Num2: return Rewritten<FixedNum<2>>(text, decimalChar);
    case TypeId::Num3: return Rewritten<FixedNum<3>>(text, decimalChar);
    case TypeId::Num4: return Rewritten<FixedNum<4>>(text, decimalChar);
    case TypeId::Num5: return Rewritten<FixedNum<5>>(text, decimalChar);
    case TypeId::Num6: return Rewritten<FixedNum<6>>(text, decimalChar);
    case TypeId::Text:
    case TypeId::Date:
    case TypeId::Time:
    case TypeId::Bool:
    case TypeId::OrgNo:
    case TypeId::DateTime: return text.toString();
    default: return std::nullopt;
    }
}

} // namespace

CPExport::CPExport(ExportMode mode) : mode(mode) {}

CPExport::~CPExport() = default;

bool CPExport::ChooseFileName(QString& path, Ask ask, QStringView defaultExtension, QStringView filter, QStringView title)
{
    if (ask == Ask::IfUnnamed && !GetFileNameOfPath(path).isEmpty())
        return true;
    QString chosen;
    // A dialog closed with the bare pattern as its file name, such as "*.txt", comes up again. The
    // extension passed on is what follows the last dot, here "txt".
    do
        chosen = ChooseFileToSave(title, filter, path, defaultExtension.mid(defaultExtension.lastIndexOf(u'.') + 1));
    while (!chosen.isEmpty() && defaultExtension.compare(GetFileNameOfPath(chosen), Qt::CaseInsensitive) == 0);
    if (!chosen.isEmpty())
        path = chosen;
    return !chosen.isEmpty();
}

bool CPExport::Open(const QString& path)
{
    if (mode != ExportMode::TextFile)
        return mode == ExportMode::Clipboard;
    file = std::make_unique<SafeFile>(path);
    return !file->Failed();
}

void CPExport::AddCell(QStringView text)
{
    if (!HasOutput())
        return;
    // A flag and not the text tells whether the row has begun, so an empty first cell counts too:
    // "" and "a" give a tab and then "a".
    if (std::exchange(rowBegun, true))
        buffer += u'\t';
    // A tab or a line break in a cell would shift the cells after it.
    buffer += text.toString().replace("\r\n", " ").replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
}

bool CPExport::AddValue(QStringView text, TypeId type)
{
    const std::optional<QString> cell = ExportText(text, type, GetDecimalChar());
    if (cell)
        AddCell(*cell);
    return cell.has_value();
}

bool CPExport::EndRow()
{
    ++rows;
    rowBegun = false;
    if (HasOutput())
        buffer += "\r\n";
    return mode != ExportMode::Spreadsheet;
}

bool CPExport::Close()
{
    // A step runs only if the one before it succeeded: without Open there is no file to write, and
    // a failed write is not committed.
    if (mode == ExportMode::TextFile)
        return file && file->Write(EncodeText(buffer)) && file->Commit();
    return mode == ExportMode::Clipboard ? CPClipboard().SetText(buffer) : mode == ExportMode::None;
}

char16_t CPExport::GetDecimalChar() const
{
    return mode == ExportMode::Spreadsheet ? u'.' : GetDecimalSeparator();
}
