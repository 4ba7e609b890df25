/*
 * Reads the K3 definition from XML into documents, their parts, and the rows, cells and column
 * periods of each part's table. ReadK3Template walks down the elements and passes each one's name
 * and text to the object under construction, which picks out the names it knows and ignores the
 * others. A part or document is appended to its owner only when its children have been read.
 * Elements are taken in file order, and some results depend on it: a cell's decimals refine a type
 * that must already be set, and a row's id may come from the row or from its cells.
 */
#include "digital/k3/K3Definition.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

const QString placeholderEnding = QStringLiteral("_Placeholder");

QString TextOf(const XmlNode& node)
{
    // pugixml gives an empty string, not null, for an element without text, so the conversion
    // needs no test.
    return QString::fromUtf8(node.text().get());
}

QString NameOf(const XmlNode& node)
{
    return QString::fromUtf8(node.name());
}

bool Named(const XmlNode& node, QStringView name)
{
    return EqualsNoCase(NameOf(node), name);
}

// Comments and processing instructions take no slot.
template <class Visit>
void ForEachChildElement(const XmlNode& node, Visit visit)
{
    for (XmlNode child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            visit(child);
}

void ReadColumns(CK3DokumentPart& part, const XmlNode& columns)
{
    ForEachChildElement(columns, [&part](const XmlNode& column) {
        // The slot is taken before the children are read, so a column without a period still
        // counts and the later ones keep their index.
        const int slot = part.NextColumnPeriod();
        ForEachChildElement(column,
                            [&](const XmlNode& child) { SetColumnPeriod(SlotAt(part.ColumnPeriods, slot), NameOf(child), TextOf(child)); });
    });
}

void ReadRows(CK3DokumentPart& part, const XmlNode& rows)
{
    ForEachChildElement(rows, [&part](const XmlNode& rowNode) {
        // NextRow has enlarged Rows by the time the index is applied. The reference stays valid
        // because no row is added until this one is finished.
        CK3DokumentRow& row = part.Rows[part.NextRow()];
        ForEachChildElement(rowNode, [&row](const XmlNode& child) {
            if (Named(child, u"Cells")) {
                // A cell without children moves the index on but adds nothing to the row, so the
                // cells after it keep their columns; at the end of the row it leaves CellCount as
                // it was.
                int index = 0;
                ForEachChildElement(child, [&](const XmlNode& cell) {
                    ForEachChildElement(
                        cell, [&](const XmlNode& attribute) { row.SetCellAttribute(index, NameOf(attribute), TextOf(attribute)); });
                    ++index;
                });
            } else {
                row.SetAttribute(NameOf(child), TextOf(child));
            }
        });
    });
}

void ReadK3Parts(const XmlNode& parts, CK3Dokument& document)
{
    ForEachChildElement(parts, [&document](const XmlNode& partNode) {
        CK3DokumentPart part;
        ForEachChildElement(partNode, [&part](const XmlNode& element) { part.ReadElement(element); });
        document.AddPart(part);
    });
}

} // namespace

QString TextAt(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : QString();
}

QString& SlotAt(QStringList& list, int index)
{
    // Grows the list with empty texts up to the index, which must not be negative. The reference
    // holds only until the list grows again.
    if (index >= list.size())
        list.resize(index + 1);
    return list[index];
}

bool SetColumnPeriod(QString& slot, QStringView name, const QString& value)
{
    if (!EqualsNoCase(name, u"ColumnPeriod"))
        return false;
    slot = value;
    return true;
}

bool IsPlaceholderId(QStringView text)
{
    return EndsWithNoCase(text, placeholderEnding);
}

void CK3DokumentCell::SetAttribute(QStringView name, const QString& value)
{
    if (EqualsNoCase(name, u"Id")) {
        Id = value;
    } else if (EqualsNoCase(name, u"Description")) {
        Description = value;
    } else if (EqualsNoCase(name, u"ColumnId")) {
        ColumnId = value;
    } else if (EqualsNoCase(name, u"Text")) {
        Text = value;
    } else if (EqualsNoCase(name, u"CellContentType")) {
        // Type may be refined afterwards, CellContentType keeps the definition's word. "Amount"
        // followed by 2 decimals gives Type "TAL2"; with 0 or 3 decimals it stays "Amount".
        Type = CellContentType = value;
    } else if (EqualsNoCase(name, u"NumberOfDecimals") && IsOneOfNoCase(Type, {u"Amount", u"Formula"})) {
        // Only after the content type: a count of decimals before it has no effect.
        if (const int decimals = ReadDecimal(value); decimals == 1 || decimals == 2)
            Type = decimals == 1 ? QStringLiteral("TAL1") : QStringLiteral("TAL2");
    }
}

bool CK3DokumentCell::HasPlaceholderColumn() const
{
    return IsPlaceholderId(ColumnId);
}

void CK3DokumentRow::SetCellAttribute(int index, QStringView name, const QString& value)
{
    // A placeholder column alone is enough to deny the row a single id, whatever ids its cells
    // carry.
    if (EqualsNoCase(name, u"ColumnId") && IsPlaceholderId(value))
        NoSingleId = HasPlaceholder = true;
    if (EqualsNoCase(name, u"Id")) {
        // Compared with the id stored last, which may be the row's own: "A" followed by "B" sets
        // NoSingleId and leaves "B" in Id. The test must come before the assignment, or it would
        // compare the value with itself.
        if (!value.isEmpty() && !Id.isEmpty() && !EqualsNoCase(value, Id))
            NoSingleId = true;
        Id = value;
    }
    // Indexes that were passed over get default cells, so position in Cells equals the column.
    if (index >= Cells.size())
        Cells.resize(index + 1);
    Cells[index].SetAttribute(name, value);
    CellCount = std::max(CellCount, index + 1);
}

void CK3DokumentRow::SetAttribute(QStringView name, const QString& value)
{
    if (EqualsNoCase(name, u"RowType"))
        RowType = value;
    else if (EqualsNoCase(name, u"Id"))
        Id = value;
}

const CK3DokumentCell& CK3DokumentRow::GetCell(int index) const
{
    // One shared empty cell lets callers hold a reference, and read empty texts, for a column the
    // row does not have.
    static const CK3DokumentCell none;
    return index >= 0 && index < Cells.size() ? Cells[index] : none;
}

// The answer is true for a table only; the other known elements are stored and still answer false.
bool CK3DokumentPart::ReadElement(const pugi::xml_node& element)
{
    const QString name = NameOf(element);
    const QString text = TextOf(element);
    if (EqualsNoCase(name, u"Header")) {
        Header = text;
    } else if (EqualsNoCase(name, u"Description")) {
        Description = text;
    } else if (EqualsNoCase(name, u"DocumentPartType")) {
        DocumentPartType = text;
    } else if (EqualsNoCase(name, u"Id")) {
        Id = text;
    } else if (EqualsNoCase(name, u"ParentPartId")) {
        ParentPartId = text;
    } else if (EqualsNoCase(name, u"TextBlock")) {
        // Only the presence of the element is recorded, not its text.
        IsTextBlock = true;
    } else if (EqualsNoCase(name, u"Table")) {
        IsTable = true;
        // Columns and rows are appended through running counters, so a second table in the same
        // part would continue the first one's lists.
        ForEachChildElement(element, [this](const XmlNode& child) {
            if (Named(child, u"Columns"))
                ReadColumns(*this, child);
            else if (Named(child, u"Rows"))
                ReadRows(*this, child);
        });
        return true;
    }
    return false;
}

int CK3DokumentPart::NextColumnPeriod()
{
    // Makes the slot even if no period follows, so that ColumnPeriods has an entry for every
    // counted column.
    SlotAt(ColumnPeriods, ColumnCount);
    return ColumnCount++;
}

int CK3DokumentPart::NextRow()
{
    Rows.resize(RowCount + 1);
    return RowCount++;
}

bool CK3DokumentPart::IsTuple() const
{
    // The word may stand anywhere in the id, so an id that TakeSubheader has put in can change the
    // answer.
    return ContainsNoCase(Id, u"Tuple");
}

QString CK3DokumentPart::GetColumnPeriod(int index) const
{
    return TextAt(ColumnPeriods, index);
}

void CK3Dokument::SetAttribute(QStringView name, const QString& value)
{
    if (EqualsNoCase(name, u"Header"))
        Header = value;
    else if (EqualsNoCase(name, u"Description"))
        Description = value;
    else if (EqualsNoCase(name, u"DocumentType"))
        DocumentType = value;
    else if (EqualsNoCase(name, u"Id"))
        Id = value;
    else if (EqualsNoCase(name, u"Level"))
        Level = ReadDecimal(value);
}

bool ReadK3Template(const QString& path, QList<CK3Dokument>& documents)
{
    CPXMLReader reader;
    if (!reader.LoadFile(path))
        return false;
    // The root element must bear this name, or the file is refused before anything is added to
    // documents.
    if (!reader.SelectNode(QStringLiteral("/*")) || !Named(reader.GetCurrentNode(), u"ArrayOfAnnualReportDocument"))
        return false;
    const XmlNode root = reader.GetCurrentNode();
    ForEachChildElement(root, [&documents](const XmlNode& documentNode) {
        CK3Dokument document;
        ForEachChildElement(documentNode, [&document](const XmlNode& element) {
            if (Named(element, u"Parts"))
                ReadK3Parts(element, document);
            else
                document.SetAttribute(NameOf(element), TextOf(element));
        });
        // Appended to what the caller's list already holds; it is not cleared first. A root
        // without children adds nothing and still counts as success.
        documents.append(document);
    });
    return true;
}
