/*
 * Derives per-column headings, ids and content types from the rows of a K3 table, and maps content
 * types to the keywords of the template language. PrepareColumns walks the rows in order and fills
 * the column lists, with DefaultColumnHeading supplying and shaping the heading texts.
 * CheckColumnTypes goes over the rows again to see whether each column keeps to one type, and
 * writes to the same type list. TakeSubheader can replace the part's id, on which the default
 * headings depend, so its place in the order of calls matters. The getters answer from the lists
 * and accept an index beyond them.
 */
#include "digital/k3/K3Columns.h"

#include "digital/k3/K3Definition.h"
#include "digital/k3/K3Headings.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

// An initializer_list only refers to its elements; those of the table below last as long as the
// table itself.
struct Keyword {
    std::initializer_list<QStringView> types;
    QStringView keyword;
};

// TAL1 and TAL2 are also listed as types because CK3DokumentCell sets them itself from the number
// of decimals.
const Keyword keywords[] = {
    {{u"Text", u"InputText", u"InputTextRight"}, u"TEXT"},
    {{u"Amount", u"GrandSum", u"Sum", u"SumAllTables"}, u"BELOPP"},
    {{u"NoteReference"}, u"NOTREF"},
    {{u"DecimalValue"}, u"TAL2"},
    {{u"TAL1"}, u"TAL1"},
    {{u"TAL2"}, u"TAL2"},
    {{u"Date"}, u"DATE"},
    {{u"SelectBox"}, u"CHOICELIST"},
};

constexpr QStringView depreciationPrincipleParts[] = {
    u"AvskrivningsprincipImmateriellaAnlaggningstillgangarBalanseradeUtgifterUtvecklingsarbetenLiknandeArbetenTuple",
    u"AvskrivningsprincipImmateriellaAnlaggningstillgangarKoncessionerPatentLicenserVarumarkenLiknandeRattigheterTuple",
    u"AvskrivningsprincipImmateriellaAnlaggningstillgangarHyresratterLiknandeRattigheterTuple",
    u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple",
    u"AvskrivningsprincipImmateriellaAnlaggningstillgangarBalanseradeUtgifterUtvecklingsarbetenLiknandeArbetenProcent",
    u"AvskrivningsprincipMateriellaAnlaggningstillgangarInventarierVerktygInstallationerTuple",
    u"AvskrivningsprincipMateriellaAnlaggningstillgangarForbattringsutgifterAnnansFastighetTuple",
    u"AvskrivningsprincipMateriellaAnlaggningstillgangarOvrigaMateriellaAnlaggningstillgangarTuple",
    u"AvskrivningsprincipMateriellaAnlaggningstillgangarMaskinerAndraTekniskaAnlaggningarTuple",
};

struct YearPlaceholder {
    QStringView definition;
    QStringView templateForm;
};

// The closing # keeps "#YEAR_LONG_END#" from matching within "#YEAR_LONG_END-1#", so the order of
// the entries does not matter.
constexpr YearPlaceholder yearPlaceholders[] = {{u"#YEAR_LONG_END#", u"#AktÅrBR#"},
                                                {u"#YEAR_LONG_END-1#", u"#FgÅrBR#"},
                                                {u"#YEAR_PERIOD#", u"#AKTÅRRR#"},
                                                {u"#YEAR_PERIOD-1#", u"#FGÅRRR#"}};

constexpr QStringView listedCostRows[] = {u"LonerAndraErsattningarStyrelseledamoterVerkstallandeDirektorMotsvarandeBefattningshavare",
                                          u"LonerAndraErsattningarOvrigaAnstallda",
                                          u"PensionskostnaderOvrigaAnstallda",
                                          u"OvrigaSocialaAvgifterEnligtLagAvtal",
                                          u"ForandringPeriodiseringsfondAvsattning",
                                          u"ForandringPeriodiseringsfondAterforing"};

} // namespace

QString CellTypeKeyword(QStringView cellType)
{
    for (const auto& [types, keyword] : keywords)
        if (std::ranges::any_of(types, [cellType](QStringView type) { return EqualsNoCase(type, cellType); }))
            return keyword.toString();
    // An empty or unknown type is written as text.
    return QStringLiteral("TEXT");
}

QString PickColumnText(const QString& current, QStringView partId, QStringView candidateId, int column, QStringView text0,
                       QStringView text1, QStringView text2)
{
    if (!EqualsNoCase(partId, candidateId))
        return current;
    const QStringView texts[] = {text0, text1, text2};
    // Within the three columns an empty text replaces the current one too; outside them the
    // current text stays.
    return column >= 0 && column < std::ssize(texts) ? texts[column].toString() : current;
}

QString DefaultColumnHeading(QStringView partId, int column, bool periodRow, const QString& text)
{
    QString heading = text;
    // A period row keeps its empty cells empty. In a header row of a depreciation table, an empty
    // column 1 becomes "Procent", column 2 "År", and column 0 stays empty. Text from the
    // definition is never overridden.
    if (!periodRow && heading.isEmpty()) {
        heading = PickColumnText(heading, partId, u"LangfristigaSkulderForfallerTuple", column,
                                 u"Skulder som förfaller senare än 5 år från balansdagen", {}, {});
        for (const QStringView part : depreciationPrincipleParts)
            heading = PickColumnText(heading, partId, part, column, {}, u"Procent", u"År");
    }
    // The years are put in before the wrapping, which thereby gets the text in its template form.
    for (const auto& [definition, templateForm] : yearPlaceholders)
        heading = ReplaceSubstring(heading, definition, templateForm, Qt::CaseInsensitive);
    return WrapColumnHeading(partId, heading);
}

bool IsSplitPeriodCell(int column, bool first, QStringView columnId)
{
    // For these two ids column 1 is the current year's and column 3 the previous year's; the other
    // columns answer false in both calls.
    if (IsOneOfNoCase(columnId,
                      {u"UppskjutenSkattSkillnaderSkattefordranTemporarSkillnad", u"UppskjutenSkattSkillnaderSkatteskuldTemporarSkillnad"}))
        return first ? column == 1 : column == 3;
    if (EqualsNoCase(columnId, u"LanderfordelningMedelantaletAnstalldaMan"))
        return first ? column == 2 : column == 4;
    return false;
}

bool CK3DokumentRow::IsPercentRow() const
{
    // The blank belongs to the ending: "Andel (%)" matches, a bare "(%)" does not.
    return !Cells.isEmpty() && EndsWithNoCase(Cells[0].Text, u" (%)");
}

bool CK3DokumentRow::IsListedCostRow() const
{
    // When the cells carry differing ids, Id is merely one of them and says nothing about the row,
    // hence the test of NoSingleId.
    return !NoSingleId && std::ranges::any_of(listedCostRows, [this](QStringView id) { return EqualsNoCase(Id, id); });
}

void CK3DokumentPart::PrepareColumns()
{
    // first() needs a count within the list; NextRow keeps RowCount equal to the size of Rows.
    for (const CK3DokumentRow& row : std::as_const(Rows).first(RowCount)) {
        // A period row overwrites the headings gathered so far, whereas a Header row adds to them,
        // so the order of the rows shows in the result.
        if (EqualsNoCase(row.RowType, u"headerPeriod")) {
            for (int j = 0; j < row.CellCount; ++j)
                SlotAt(ColumnHeadings, j) = DefaultColumnHeading(Id, j, true, row.GetCell(j).Text);
        } else if (EqualsNoCase(row.RowType, u"Header")) {
            for (int j = 0; j < row.CellCount; ++j) {
                const QString heading = DefaultColumnHeading(Id, j, false, row.GetCell(j).Text);
                // A first heading "A" and a second "B" become "A@NyRad" and "B" in one text. The
                // reference is used before SlotAt is called again, as growth of the list could
                // move the slot.
                QString& slot = SlotAt(ColumnHeadings, j);
                // Header rows are placed one below the other.
                slot = slot.isEmpty() ? heading : slot + QStringLiteral("@NyRad") + heading;
            }
        } else if (IsOneOfNoCase(row.RowType, {u"DataWithAddRemove", u"Data"})) {
            // Each data row overwrites this flag and the ids and types of its columns, so the last
            // one decides. Columns beyond its cells keep what an earlier row gave them.
            HasAddRemoveRows = EqualsNoCase(row.RowType, u"DataWithAddRemove");
            for (int j = 0; j < row.CellCount; ++j) {
                SlotAt(ColumnIds, j) = row.GetCell(j).Id;
                SlotAt(ColumnTypes, j) = row.GetCell(j).Type;
            }
        } else if (EqualsNoCase(row.RowType, u"Sum")) {
            HasSumRow = true;
            SumRowId = row.GetSingleId();
        }
    }
}

void CK3DokumentPart::CheckColumnTypes()
{
    // Types that PrepareColumns has already stored count as the first ones seen, if it ran before.
    for (const CK3DokumentRow& row : std::as_const(Rows).first(RowCount)) {
        // The part match takes in "Header", "headerPeriod" and "Subheader" alike.
        if (ContainsNoCase(row.RowType, u"Header"))
            continue;
        for (int j = 0; j < row.CellCount; ++j) {
            const CK3DokumentCell& cell = row.GetCell(j);
            // Cells of a row with mixed ids, and cells where neither cell nor row has an id, have
            // no say in the column's type.
            if (row.NoSingleId || (cell.Id.isEmpty() && row.GetSingleId().isEmpty()))
                continue;
            MergeColumnType(SlotAt(ColumnTypes, j), cell.Type);
        }
    }
}

void CK3DokumentPart::MergeColumnType(QString& slot, const QString& cellType)
{
    // The listed types fit in any column and are not stored. "Amount", "Sum", "Amount" stays
    // uniform; "Amount", "Text" clears the flag, which ends the merging for all columns of the
    // part.
    if (!UniformColumnTypes || cellType.isEmpty() || IsOneOfNoCase(cellType, {u"Undefined", u"Sum", u"InputText", u"GrandSum", u"Formula"}))
        return;
    if (slot.isEmpty() || EqualsNoCase(slot, cellType))
        slot = cellType;
    else
        UniformColumnTypes = false;
}

void CK3DokumentPart::TakeSubheader()
{
    for (const CK3DokumentRow& row : std::as_const(Rows).first(RowCount)) {
        // The first subheader with an id decides. PrepareColumns looks up default headings by Id,
        // so it finds other defaults after this than before.
        if (EqualsNoCase(row.RowType, u"Subheader") && !row.GetSingleId().isEmpty()) {
            Id = row.GetSingleId();
            Header = row.GetCell(0).Text;
            return;
        }
    }
}

QString CK3DokumentPart::GetColumnKeyword(int index) const
{
    // A column without a stored type gives an empty text and thus "TEXT".
    return CellTypeKeyword(TextAt(ColumnTypes, index));
}

QString CK3DokumentPart::GetColumnHeading(int index) const
{
    return TextAt(ColumnHeadings, index);
}

QString CK3DokumentPart::GetColumnId(int index) const
{
    return TextAt(ColumnIds, index);
}
