/*
 * Implements the texts of a report and the alternative that owns a sequence of texts and tables.
 * Items are kept by their base type; GetText and GetTable give null when the item at an index is
 * of the other type. Insertions run through InsertItem, which gives the item the alternative's
 * marks and records the change. Copying and comparing go through the items' virtual Clone and
 * Equals, so the alternative need not know which type it holds.
 */
#include "report/annual/model/ReportAlt.h"

#include "Util/PUtil/values/StrUtil.h"
#include "report/annual/model/RepTabell.h"

namespace {

// The type is checked before the item is detached, so a first item of another type stays in the
// list. The release passes ownership to a pointer of the narrower type, and the caller then owns
// the item.
template <class Item>
std::unique_ptr<Item> DetachFirst(OwnedList<CRepAltItem>& items)
{
    if (!dynamic_cast<Item*>(items.At(0)))
        return nullptr;
    return std::unique_ptr<Item>(static_cast<Item*>(items.Detach(0).release()));
}

} // namespace

// White space around the texts makes no difference, but the style does. An item of another type is
// unequal.
bool CRepText::Equals(const CRepAltItem& other) const
{
    const auto* body = dynamic_cast<const CRepText*>(&other);
    return body && TrimmedView(text.swedish) == TrimmedView(body->text.swedish) &&
           TrimmedView(text.english) == TrimmedView(body->text.english) && style == body->style;
}

void CRepText::SetText(const QString& newText, Language language)
{
    text.In(language) = newText;
    SetModified();
}

// Just one closing line break goes: "Text\r\n\r\n" becomes "Text\r\n", and a lone "\n" at the end
// stays.
void CRepText::SetSwedishText(const QString& newText)
{
    QString swedish = newText;
    if (swedish.size() >= 2 && swedish.endsWith(u"\r\n"))
        swedish.chop(2);
    SetText(swedish, Language::Swedish);
}

void CRepText::SetBilingualText(const QString& bilingualText)
{
    text = SplitBilingualText(bilingualText);
    SetModified();
}

void CRepText::SetTypography(const RepStyle& newStyle)
{
    style = newStyle;
    SetModified();
}

// Clone keeps each item's real type, and inserting at the current count keeps the order.
CReportAlt::CReportAlt(const CReportAlt& other) : CReportItem(other), AltAttributes(other)
{
    for (const CRepAltItem& item : other.Items())
        InsertItem(GetItemCount(), item.Clone());
}

void CReportAlt::TrackIn(ReportContext& context)
{
    CReportItem::TrackIn(context);
    for (CRepAltItem& item : Items())
        PassMarksTo(item);
}

// The items' own IsModified is asked, so a change in a table's row is found from here. The
// alternative is then marked as well, which means the question can change its state.
bool CReportAlt::IsModified()
{
    if (CReportItem::IsModified())
        return true;
    if (std::ranges::none_of(Items(), &CRepAltItem::IsModified))
        return false;
    SetModified();
    return true;
}

// The items must agree in number and order as well as in content.
bool CReportAlt::Equals(const CReportAlt& other) const
{
    return name == other.name && std::ranges::equal(Items(), other.Items(), &CRepAltItem::Equals);
}

CRepText* CReportAlt::GetText(int index) const
{
    return dynamic_cast<CRepText*>(GetItem(index));
}

CRepTabell* CReportAlt::GetTable(int index) const
{
    return dynamic_cast<CRepTabell*>(GetItem(index));
}

CRepText& CReportAlt::AppendText(std::unique_ptr<CRepText> text)
{
    return InsertText(GetItemCount(), std::move(text));
}

CRepTabell& CReportAlt::AppendTable(std::unique_ptr<CRepTabell> table)
{
    return InsertTable(GetItemCount(), std::move(table));
}

CRepText& CReportAlt::InsertText(int index, std::unique_ptr<CRepText> text)
{
    // InsertItem returns the base type; AsText leads back to the text just inserted.
    return *InsertItem(index, std::move(text)).AsText();
}

CRepTabell& CReportAlt::InsertTable(int index, std::unique_ptr<CRepTabell> table)
{
    return *InsertItem(index, std::move(table)).AsTable();
}

CRepText& CReportAlt::InsertNewText(int index)
{
    return InsertText(index, std::make_unique<CRepText>());
}

CRepTabell& CReportAlt::InsertNewTable(int index)
{
    return InsertTable(index, std::make_unique<CRepTabell>());
}

bool CReportAlt::DeleteItemAt(int index)
{
    if (!items.Detach(index))
        return false;
    SetModified();
    return true;
}

std::unique_ptr<CRepText> CReportAlt::DetachFirstText()
{
    return DetachFirst<CRepText>(items);
}

std::unique_ptr<CRepTabell> CReportAlt::DetachFirstTable()
{
    return DetachFirst<CRepTabell>(items);
}

// The item must not be null. It is given its marks before the move, since the pointer is empty
// afterwards.
CRepAltItem& CReportAlt::InsertItem(int index, std::unique_ptr<CRepAltItem> item)
{
    PassMarksTo(*item);
    SetModified();
    return items.Insert(index, std::move(item));
}
