/*
 * Handles a single action: its change of year, its conversion from the old numbering, its binary
 * form in the closing file and its XML element. Write and Read depend on the same field order;
 * Read also takes older formats, where it skips fields that did not exist and derives the sort
 * order from the number.
 */
#include "closing/model/AtgardPost.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/PXMLWriter.h"

namespace {

constexpr int firstVersionWithPreviousYear = 108;
constexpr int firstVersionWithSortOrder = 131;

constexpr int oldStandardSortStep = 100;
constexpr int oldUserSortStep = 10;

} // namespace

void CAtgardPost::StartNewYear()
{
    carriedOver = 1;
    done = 0;
    date.SetEmpty();
    // Must come before the clearing below, which empties the reference and the comment. Number,
    // text, code and sort order stay, so the same check is put again next year.
    previousReference = reference;
    previousComment = comment;
    signature = reference = comment = QString();
}

void CAtgardPost::ConvertOldNumbering(int threshold)
{
    // Widened so that the multiplications cannot overflow. With threshold 57, number 12 keeps its
    // number and gets sort order 1200, while number 60 becomes 10060 with sort order 10600.
    const qint64 old = number.GetValue();
    if (old < threshold) {
        sortOrder = ClampToInt32(old * oldStandardSortStep);
    } else {
        sortOrder = ClampToInt32(old * oldUserSortStep + userActionBase);
        number = ClampToInt32(old + userActionBase);
    }
}

void CAtgardPost::Write(CPCacheFile& file) const
{
    file.WriteInt32(number.GetValue());
    file.WriteInt32(sortOrder.GetValue());
    file.WriteString16(text);
    file.WriteInt32(code.GetValue());
    file.WriteInt32(rowNumber.GetValue());
    file.WriteString16(user);
    file.WriteInt32(done.GetValue());
    file.WriteString16(date.ToStringFullYear());
    // Read takes these five in this same order.
    for (const CDString* value : {&signature, &comment, &reference, &previousComment, &previousReference})
        file.WriteString16(*value);
    file.WriteInt32(carriedOver.GetValue());
}

void CAtgardPost::Read(CPCacheFile& file, int threshold)
{
    number = file.ReadInt32();
    // The number must have been read already, since the conversion works from it and may change
    // it.
    if (file.GetFormatVersion() >= firstVersionWithSortOrder)
        sortOrder = file.ReadInt32();
    else
        ConvertOldNumbering(threshold);
    text = file.ReadString16();
    code = file.ReadInt32();
    rowNumber = file.ReadInt32();
    user = file.ReadString16();
    done = file.ReadInt32();
    date.ParseDateText(file.ReadString16());
    for (CDString* value : {&signature, &comment, &reference})
        *value = file.ReadString16();
    // In older files carriedOver follows the reference directly; reading the two texts anyway
    // would shift everything after them.
    if (file.GetFormatVersion() >= firstVersionWithPreviousYear) {
        previousComment = file.ReadString16();
        previousReference = file.ReadString16();
    }
    carriedOver = file.ReadInt32();
}

void WriteActionElement(CPXMLWriter& xml, const CAtgardPost& action)
{
    xml.BeginElement(u"Atgard");
    xml.EndStartTag();
    xml.WriteElement(u"Kontroll", action.text);
    xml.WriteElement(u"Klar", action.IsDone() ? u"Ja" : u"Nej");
    xml.WriteElement(u"Datum", action.date.HasDate() ? action.date.ToString(DateStyle::FullYear, u'-') : QString());
    xml.WriteElement(u"Sign", action.signature);
    xml.WriteElement(u"Hanvisning", action.reference);
    xml.WriteElement(u"Anmarkning", action.comment);
    xml.WriteElement(u"HanvisningFgAr", action.previousReference);
    xml.WriteElement(u"AnmarkningFgAr", action.previousComment);
    xml.EndElement(u"Atgard");
}
