/*
 * Finds the input files of the digital templates, cuts named sections out of them and parses the
 * element lines of their tables. Every path goes through GetDigitalTemplatePath, which depends on
 * a folder held for the whole process, so SetDigitalInputFolder has to be called before the first
 * read that should use it. CTemplateLine takes its column positions from the header and its fields
 * from SplitTabFields; the type tests then work on the parsed element name and data type.
 */
#include "common/TemplateLine.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "common/ElementListHeader.h"
#include "common/TabTable.h"
#include "report/annual/model/DocIds.h"

namespace {

QString inputFolder;

} // namespace

void SetDigitalInputFolder(const QString& folder)
{
    inputFolder = folder;
}

QString GetDigitalTemplatePath(QStringView fileName)
{
    if (!inputFolder.isEmpty())
        return AppendPath(inputFolder, fileName);
    QString path = FindTemplateFile(fileName);
    // A file found nowhere still gets a path, so the caller has something to try and to name in a
    // warning.
    if (path.isEmpty())
        path = AppendPath(UserTemplateFolder(), fileName);
    // The developers kept the digital inputs in a folder of their own beside the templates.
    if (const qsizetype at = path.indexOf(u"Mallar"); at >= 0)
        path.replace(at, 6, QStringLiteral("Digital"));
    return path;
}

QString ReadTemplateSection(bool k3, QStringView sectionName, bool* found)
{
    const QString path = GetDigitalTemplatePath(k3 ? u"TemplateK3Digital.txt" : u"TemplateK2Digital.txt");
    const std::optional<QStringList> lines = ReadTextFileLines(path);
    // On this way out found is not written, so it keeps the value the caller gave it.
    if (!lines)
        return fileNotFoundText.toString();
    return TemplateSection(*lines, sectionName, found);
}

QString TemplateSection(const QStringList& lines, QStringView sectionName, bool* found)
{
    const QString startLine = Format(u"#START \"%s\"", sectionName);
    bool inside = false;
    QString section;
    for (const QString& line : lines) {
        // A start line repeated within the section is dropped.
        if (EqualsNoCase(line, startLine)) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        // Tested only inside the section, so the #END of an earlier section is passed over. A
        // section without an end marker runs to the last line.
        if (EqualsNoCase(line, u"#END"))
            break;
        section += line;
        section += u"\r\n";
    }
    // True also for a section that opened and held nothing, which the empty result alone could not
    // tell from a missing one.
    if (found)
        *found = inside;
    return section;
}

QString ReadK2TemplateSection(QStringView sectionName)
{
    return ReadTemplateSection(false, sectionName);
}

QString ReadK3TemplateSection(QStringView sectionName)
{
    return ReadTemplateSection(true, sectionName);
}

PhraseMap LoadTemplatePhrases()
{
    PhraseMap phrases;
    LoadPhraseList(GetDigitalTemplatePath(u"ardoctexts.mal"), phrases, true);
    LoadPhraseList(GetDigitalTemplatePath(u"TranslateBrRr.mal"), phrases, true);
    return phrases;
}

bool ParseBoolText(QStringView text)
{
    return EqualsNoCase(text, u"true");
}

void CTemplateLine::Parse(const CElementListHeader& header, const QString& line)
{
    const QStringList fields = SplitTabFields(line);
    const int titles = header.GetRowHeadingColumn();
    // Parsing fills a copy that is assigned last, so a throw leaves this object untouched. The
    // copy starts from the present values: title cells that the header does not offer, and Level
    // when no title is filled, carry over from the line before unless Reset is called.
    CTemplateLine parsed = *this;
    parsed.Id = RequiredField(fields, header.GetIdColumn(), u"ID");
    // The first four titles are required, the last two are read only if the header's heading
    // columns reach that far. With titles at 2 and the last heading column at 6, index 4 reads
    // column 6 and index 5 is skipped. Without a heading column the index is -1 and RequiredField
    // throws.
    for (int index = 0; index < titleColumns; ++index)
        if (index < 4 || (titles >= 0 && titles + index <= header.GetLastHeadingColumn()))
            parsed.RowTitle[index] = RequiredField(fields, titles < 0 ? -1 : titles + index, u"Radrubrik");
    parsed.StandardTitle = TrimTrailingWhiteSpace(RequiredField(fields, header.GetStandardHeadingColumn(), u"Standardrubrik"));
    parsed.ElementName = RequiredField(fields, header.GetElementNameColumn(), u"Elementnamn");
    parsed.Abstract = ParseBoolText(RequiredField(fields, header.GetAbstractColumn(), u"Abstrakt"));
    parsed.DataType = RequiredField(fields, header.GetDataTypeColumn(), u"Datatyp");
    // The last filled title wins: two empty cells followed by a filled one give level 2.
    for (int index = 0; index < titleColumns; ++index)
        if (!parsed.RowTitle[index].isEmpty())
            parsed.Level = index;
    *this = parsed;
}

void CTemplateLine::Reset()
{
    RowTitle = {};
    ElementName.clear();
    StandardTitle.clear();
    Level = -1;
    Abstract = false;
}

QString CTemplateLine::GetRowTitle() const
{
    QString title;
    for (const QString& cell : RowTitle)
        title += cell;
    return title;
}

QString CTemplateLine::GetIndent() const
{
    return Level > 0 ? QString(Level, u'\t') : QString();
}

bool CTemplateLine::IsTuple(const ClosingSettings& closing) const
{
    return IsTupleElementName(ElementName, closing);
}

bool CTemplateLine::IsTextItem() const
{
    return EqualsNoCase(DataType, u"xbrli:stringItemType");
}

bool CTemplateLine::IsTextOrTuple(const ClosingSettings& closing) const
{
    return IsTextItem() || IsTuple(closing);
}

bool CTemplateLine::IsKnownItemType(const ClosingSettings& closing) const
{
    // Without a data type only the element name can vouch for the line, and it must be a tuple's.
    if (DataType.isEmpty())
        return IsTuple(closing);
    return IsOneOfNoCase(DataType, {u"xbrli:stringItemType", u"xbrli:monetaryItemType", u"xbrli:pureItemType", u"xbrli:sharesItemType",
                                    u"xbrli:decimalItemType", u"se-gen-base:ErsattningRevisorerUppdragType"});
}

bool CheckTemplateTableIds(const QString& path)
{
    bool valid = true;
    const bool read = ReadTableFile(path, [&valid](const CElementListHeader& header, const QString& line) {
        // The callback cannot stop the reading, so after the first bad id the remaining lines pass
        // unparsed and can no longer throw.
        if (!valid)
            return;
        CTemplateLine record;
        record.Parse(header, line);
        // An id that does not begin with a digit reads as 0 and fails like a real 0.
        valid = LeadingDecimal(record.Id) >= 1;
    });
    return read && valid;
}
