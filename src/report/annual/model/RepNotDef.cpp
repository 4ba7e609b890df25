/*
 * Keeps a note's references to statement rows as a list of unique ids, and turns that list into
 * text and back. Both text forms go through ReadRowList and WriteRowList: names are resolved
 * through the owner's INoteRows, while the id form passes null or ReadRowId and needs no rows.
 * Changes to the list are reported to the owning rubric, which carries the modified mark.
 */
#include "report/annual/model/RepNotDef.h"

#include "Util/PUtil/values/StrUtil.h"
#include "report/annual/model/ReportRub.h"

namespace {

constexpr QChar rowNameMark = u'@';

// Zero stands for "no id", since toInt also gives 0 for text that is no number: "0" and "abc" both
// give nothing.
std::optional<int> ReadRowId(QStringView text)
{
    const int id = text.toInt();
    return id != 0 ? std::optional(id) : std::nullopt;
}

// The first occurrence decides the order: "12, 15, 12, , 20" gives 12 and 15, as the repeated 12
// is dropped and the blank field ends the reading before 20.
QList<int> ReadRowList(const QString& text, const auto& readField)
{
    QList<int> ids;
    for (const QString& field : text.split(u',')) {
        if (IsBlank(field))
            break;
        if (const std::optional<int> id = readField(Trimmed(field)); id && !ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

QString WriteRowList(const QList<int>& ids, const INoteRows* rows)
{
    QStringList fields;
    for (int id : ids)
        fields.append(NoteRowIdToName(id, rows));
    return fields.join(u", ");
}

} // namespace

std::optional<int> NoteRowNameToId(const QString& text, const INoteRows* rows)
{
    const QString name = Trimmed(text);
    if (!name.startsWith(rowNameMark))
        return ReadRowId(name);
    if (!rows)
        return std::nullopt;
    // "@" with a number counts only if that row is a function row. Otherwise the whole text, "@"
    // included, is looked up as a row name.
    if (const std::optional<int> id = ReadRowId(name.mid(1)); id && rows->IsFunctionRow(*id))
        return id;
    return rows->FindRowByName(name);
}

QString NoteRowIdToName(int id, const INoteRows* rows)
{
    const QString number = QString::number(id);
    if (!rows)
        return number;
    const QString name = rows->IsFunctionRow(id) ? rowNameMark + number : rows->GetRowNameById(id);
    // The name is written only if it survives the way back. A comma would split it in ReadRowList,
    // and a name without "@" is read as a number, so in both cases the id is written instead.
    return !name.contains(u',') && NoteRowNameToId(name, rows) == id ? name : number;
}

QString CRepNotDef::GetReferenceText() const
{
    return WriteRowList(rowIds, owner.GetContext().noteRows);
}

QString CRepNotDef::GetIdText() const
{
    return WriteRowList(rowIds, nullptr);
}

void CRepNotDef::SetRowIds(const QList<int>& ids)
{
    rowIds = ids;
    owner.SetModified();
}

void CRepNotDef::SetReferenceText(const QString& text)
{
    SetRowIds(ReadRowList(text, [this](const QString& field) { return NoteRowNameToId(field, owner.GetContext().noteRows); }));
}

void CRepNotDef::SetIdText(const QString& text)
{
    SetRowIds(ReadRowList(text, ReadRowId));
}

bool CRepNotDef::AddReference(int id)
{
    if (HasReference(id))
        return false;
    rowIds.append(id);
    owner.SetModified();
    return true;
}

bool CRepNotDef::RemoveReference(int id)
{
    if (!rowIds.removeOne(id))
        return false;
    owner.SetModified();
    return true;
}
