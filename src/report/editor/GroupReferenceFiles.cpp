/*
 * Turns two kinds of XML template into flat lists and answers which alternatives or rows belong to
 * a given entry. An entry holds only the index where its items begin; the end is found from a
 * later entry, so the order of the lists matters. In the program's own template a document points
 * into the alternatives and an alternative into the rows, while in an exported file a document
 * points straight into the rows and its level tells the nesting. ReadFileText decodes a file and
 * picks the parser, and DocumentMatches decides whether a listed document fits a report document.
 */
#include "report/editor/GroupReferenceFiles.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <algorithm>

namespace {

// Limits for DocumentMatches: how long the shorter name must be, and how much longer the other may
// be, when the names alone decide.
constexpr int shortestLooseName = 15;
constexpr int loosenessLimit = 2;
// A shorter beginning is enough when the document ids agree as well.
constexpr int shortestPrefixWithId = 6;

QString Attribute(const pugi::xml_node& node, const char* name)
{
    // A missing attribute gives an empty string, as pugixml returns "" for it.
    return QString::fromUtf8(node.attribute(name).value());
}

// As atoi: the leading digits, after blanks and a sign; 0 without any.
int LeadingInt(const pugi::xml_node& node, const char* name)
{
    const QString text = Attribute(node, name).trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // A sign alone, or a number that does not fit in an int, makes toInt give 0.
    return text.left(end).toInt();
}

// Appends depth first, a document before those nested in it, so that the start indexes never fall
// along the lists, which RangeOf relies on.
void WalkTemplateDocuments(pugi::xml_node document, GroupRowLists& lists)
{
    for (; document; document = document.next_sibling()) {
        if (document.type() != pugi::node_element)
            continue;
        bool listed = false;
        for (pugi::xml_node alternative : document.child("AlternativRader").children()) {
            // An alternative without a row element is left out, and a document with no other
            // alternatives is then not listed at all.
            if (alternative.type() != pugi::node_element ||
                !alternative.find_child([](pugi::xml_node row) { return row.type() == pugi::node_element; }))
                continue;
            if (!listed) {
                // Added before its first alternative, so the present count is the index that
                // alternative is about to get: with 3 alternatives listed, Pos becomes 3.
                lists.documents.append(
                    {.RadNamn = Attribute(document, "Namn"), .Pos = int(lists.alternatives.size()), .DocID = Attribute(document, "DocID")});
                listed = true;
            }
            // In the same way the row count is taken before this alternative's rows are appended.
            lists.alternatives.append({Attribute(alternative, "Namn"), int(lists.rows.size()), Attribute(alternative, "Default") == u"1"});
            for (pugi::xml_node row : alternative.children())
                if (row.type() == pugi::node_element)
                    lists.rows.append({.RadNamn = Attribute(row, "RadNamn"), .KopplingsRef = Attribute(row, "KopplingsRef")});
        }
        // Nested documents are walked even when their parent was not listed. The recursion goes
        // through the siblings itself, so the first one is enough.
        if (pugi::xml_node nested = document.child("RubrikRad"))
            WalkTemplateDocuments(nested, lists);
    }
}

bool Refuse(QStringView message)
{
    PMessageBoxWarning(message, u"OK");
    return false;
}

} // namespace

namespace {

// The range from an entry's first index to the next entry's, or to the end of the listed items, kept inside them.
template <class Entries, class First>
std::pair<int, int> RangeOf(const Entries& entries, int entry, int itemCount, First first)
{
    // An index outside the list gives an empty range, so callers may pass -1 for no entry.
    if (entry < 0 || entry >= entries.size())
        return {0, 0};
    // With starts 0 and 3 and 5 items, entry 0 gives [0, 3) and entry 1 gives [3, 5). The end is
    // kept at or above the beginning, so starts out of order give an empty range and not a
    // backward one.
    const int begin = std::clamp(first(entries[entry]), 0, itemCount);
    const int end = entry + 1 < entries.size() ? first(entries[entry + 1]) : itemCount;
    return {begin, std::clamp(end, begin, itemCount)};
}

} // namespace

std::pair<int, int> GroupRowLists::AlternativesOf(int document) const
{
    return RangeOf(documents, document, int(alternatives.size()), [](const CRubrikRadInfo& info) { return info.Pos; });
}

std::pair<int, int> GroupRowLists::RowsOfAlternative(int alternative) const
{
    return RangeOf(alternatives, alternative, int(rows.size()), [](const CAlternativRadInfo& info) { return info.firstRow; });
}

std::pair<int, int> GroupRowLists::RowsOfDocument(int document) const
{
    if (document < 0 || document >= documents.size())
        return {0, 0};
    // The range runs to the next document on the same or a higher level. With levels 1, 2, 2, 1
    // and starts 0, 4, 6, 9, document 0 gets [0, 9) and document 1 gets [4, 6).
    int end = int(rows.size());
    for (int next = document + 1; next < documents.size(); ++next)
        if (documents[next].Level <= documents[document].Level) {
            end = documents[next].Pos;
            break;
        }
    // Pos comes from the file as it stands, so both ends are clamped to the rows that were read.
    const int first = std::clamp(documents[document].Pos, 0, int(rows.size()));
    return {first, std::clamp(end, first, int(rows.size()))};
}

QString GetTemplateFilePath(QStringView name)
{
    const QString found = FindTemplateFile(name);
    // The fallback path is returned without a look at the disk; ReadFileText tells the user if the
    // file is missing.
    return found.isEmpty() ? ShippedTemplateFolder() + u'/' + name.toString() : found;
}

QString GetGroupTemplateName(bool k3)
{
    return k3 ? QStringLiteral("KoncernMallK3.xml") : QStringLiteral("KoncernMall.xml");
}

bool ParseGroupTemplate(const QString& text, GroupRowLists& lists)
{
    pugi::xml_document xml;
    const QByteArray bytes = text.toUtf8();
    // The encoding is given outright because the text was just converted to UTF-8, whatever its
    // XML declaration names.
    if (!xml.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
        return Refuse(u"Felaktigheter i mallfilen.");
    // A lookup in a null node gives a null node, so one test covers a missing element at either
    // step.
    const pugi::xml_node documents = xml.child("Export").child("RubrikRader");
    if (!documents || !documents.first_child())
        return Refuse(u"Felaktigheter i mallfilen.");
    // Cleared only after the structure has passed, so that a refused file leaves the earlier lists
    // in place.
    lists.documents.clear();
    lists.alternatives.clear();
    lists.rows.clear();
    WalkTemplateDocuments(documents.first_child(), lists);
    return true;
}

bool ParseGroupExport(const QString& text, GroupRowLists& lists)
{
    pugi::xml_document xml;
    const QByteArray bytes = text.toUtf8();
    // The result is tested together with the structure below, so that all these failures give the
    // same message.
    const bool parsed = bool(xml.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8));
    const pugi::xml_node links = xml.child("Export").child("ArsRedovisningKopplingsRefNot");
    const pugi::xml_node documents = links.child("RubrikRader");
    const pugi::xml_node rows = links.child("NotRader");
    if (!parsed || !documents || !rows)
        return Refuse(u"Felaktig Kelvo Rorezu mallfil");
    lists.documents.clear();
    for (pugi::xml_node document : documents.children())
        if (document.type() == pugi::node_element)
            lists.documents.append({LeadingInt(document, "UnikID"), Attribute(document, "RadNamn"), LeadingInt(document, "Pos"),
                                    LeadingInt(document, "Level"), Attribute(document, "DocID")});
    lists.rows.clear();
    for (pugi::xml_node row : rows.children())
        if (row.type() == pugi::node_element)
            lists.rows.append({LeadingInt(row, "UnikID"), Attribute(row, "RadNamn"), Attribute(row, "KopplingsRef")});
    return true;
}

bool ReadFileText(const QString& path, GroupFileFormat format, GroupRowLists& lists)
{
    // An empty file is not a missing one: it goes on to the parser, which refuses it for lack of a
    // root element.
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return Refuse(QString("Hittar inte filen '%1'.").arg(path));
    const QString text = DecodeText(*bytes, CodePage::Windows1252);
    return format == GroupFileFormat::OwnTemplate ? ParseGroupTemplate(text, lists) : ParseGroupExport(text, lists);
}

bool EquivalentDocIds(QStringView pendingDocId, QStringView groupDocId)
{
    // The report's id comes first and the group's second, and the pairs are not tried the other
    // way round. Several report ids may share one group id, as S1011 and S1012 do.
    static constexpr std::pair<QStringView, QStringView> pairs[] = {
        {u"S1011", u"s1010"}, {u"S1012", u"s1010"}, {u"S1191", u"s1190"}, {u"S1192", u"s1190"}, {u"S1240", u"s1240"},
        {u"S1250", u"s1251"}, {u"S1260", u"s1260"}, {u"S1280", u"s1280"}, {u"S1350", u"s1350"}, {u"S3022", u"s1816"},
        {u"S7001", u"s1410"}, {u"S1220", u"s1220"}, {u"S1230", u"s1230"}, {u"S1115", u"s1116"}};
    return std::ranges::any_of(pairs, [&](const auto& pair) {
        return CompareTextNoCase(pendingDocId, pair.first) == 0 && CompareTextNoCase(groupDocId, pair.second) == 0;
    });
}

bool DocumentMatches(const CRubrikRadInfo& document, const QString& title, const QString& pendingDocId)
{
    const QString& name = document.RadNamn;
    // A group document "Varulager" matches the titles "Varulager" and "Not Varulager", in any
    // case.
    if (CompareTextNoCase(name, title) == 0 || CompareTextNoCase(QStringLiteral("Not ") + name, title) == 0 ||
        EquivalentDocIds(pendingDocId, document.DocID))
        return true;
    const bool nameShorter = name.size() <= title.size();
    const QString& shorter = nameShorter ? name : title;
    const QString& longer = nameShorter ? title : name;
    const bool prefix = CompareTextNoCase(QStringView(longer).left(shorter.size()), shorter) == 0;
    // "Långfristiga skulder" has 20 characters, so it matches "Långfristiga skulder 1" with 22,
    // but no title of 23 or more by this rule.
    if (shorter.size() >= shortestLooseName && longer.size() <= shorter.size() + loosenessLimit && prefix)
        return true;
    // With equal ids the length difference no longer counts: "Skulder" then matches "Skulder till
    // kreditinstitut".
    return CompareTextNoCase(pendingDocId, document.DocID) == 0 && shorter.size() >= shortestPrefixWithId && prefix;
}
