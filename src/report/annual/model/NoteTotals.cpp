/*
 * Adds up the amounts of a note while its cells pass by, and puts the sum in the cell of the total
 * row. BeginNoteTotals picks the note at its rubric, and CollectNoteTotalRow then takes the cells
 * in the order of the walk, so an amount has to pass before the total that includes it. The
 * current year has one sum and all other years share another. Six notes follow the table of names
 * below; the appropriations note has its own method.
 */
#include "report/annual/model/NoteTotals.h"

#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"

namespace {

// The initializer lists do not own their names, they only point at arrays that live as long as the
// static table. A SummedNote returned from a function that built its lists there would point at
// arrays that are gone.
struct SummedNote {
    QStringView name;
    std::initializer_list<QStringView> addedRows;
    std::initializer_list<QStringView> totalRows;
};

// Sums every row, and so has rules of its own. Reports saved before the taxonomy's names were corrected hold the names with
// "Vallkorsdispositioner".
bool IsAppropriationsNote(QStringView name)
{
    return IsOneOfIds(name, {u"NotBokslutsdispositioner", u"NotVallkorsdispositioner"});
}

// The row that ends the appropriations note, under both spellings, as for the note's own name.
bool IsOtherAppropriationsRow(QStringView name)
{
    return IsOneOfIds(name, {u"OvrigaBokslutsdispositioner", u"OvrigaVallkorsdispositioner"});
}

// Rows in neither list of a note are left as they are. Where a note has two total rows, the first
// takes what has been added so far and the second only what comes after it.
const SummedNote summedNotes[] = {
    {u"NotUppskjutenSkatt",
     {u"UppskjutenSkattSkillnaderSkattefodran", u"UppskjutenSkattSkillnaderKvittasUppskjutenSkattefordran",
      u"UppskjutenSkattSkillnaderSkatteskuld", u"UppskjutenSkattSkillnaderKvittasUppskjutenSkatteskuld"},
     {u"UppskjutenSkattefordran", u"UppskjutenSkatteskuld"}},
    // The tuples' amounts, and the kinds of security that the shipped template types on a row each.
    {u"NotStalldaSakerheter",
     {u"StalldaSakerheterEgnaSkulderAvsattningarBelopp", u"OvrigaStalldaSakerheterEgnaSkulderAvsattningarBelopp",
      u"StalldaSakerheterFormanKoncernIntresseGemensamtStyrdaForetagBelopp", u"StalldaSakerheterFormanAndraBelopp",
      u"StalldaSakerheterForetagsinteckningar", u"StalldaSakerheterFastighetsinteckningar",
      u"StalldaSakerheterTillgangarAganderattsforbehall", u"StalldaSakerheterBelanadeFordringar",
      u"StalldaSakerheterAndraStalldaSakerheter"},
     {u"StalldaSakerheter"}},
    {u"NotForutbetaldaKostnaderUpplupnaIntakter",
     {u"ForutbetaldaKostnaderUpplupnaIntakterUpparbetadEjFaktureradIntakt", u"ForutbetaldaKostnaderUpplupnaIntakterForutbetaldHyreskostnad",
      u"ForutbetaldaKostnaderUpplupnaIntakterForutbetaldRantekostnad", u"ForutbetaldaKostnaderUpplupnaIntakterForutbetaldForsakringspremie",
      u"ForutbetaldaKostnaderUpplupnaIntakterUpplupnaIntakter", u"ForutbetaldaKostnaderUpplupnaIntakterUpplupnaRanteintakter",
      u"OvrigaForutbetaldaKostnaderUpplupnaIntakterInterimspost", u"OvrigaForutbetaldaKostnaderUpplupnaIntakterBelopp"},
     {u"ForutbetaldaKostnaderUpplupnaIntakter"}},
    {u"NotObeskattadeReserverPeriodiseringsfonder",
     {u"PerioderingsfonderSpecifikationBelopp", u"AckumuleradeOveravskrivningar", u"ErsattningsfonderBelopp",
      u"AndraObeskattadeReserverBelopp", u"Periodiseringsfonder", u"Ersattningsfonder", u"AndraObeskattadeReserver"},
     {u"ObeskattadeReserver"}},
    {u"NotUpplupnaKostnaderForutbetaldaIntakter",
     {u"FaktureradEjUpparbetadIntakt", u"UpplupnaKostnaderForutbetaldaIntakterUpplupnaLoner",
      u"UpplupnaKostnaderForutbetaldaIntakterUpplupnaSemesterloner", u"UpplupnaKostnaderForutbetaldaIntakterUpplupnaSocialaAvgifter",
      u"UpplupnaKostnaderForutbetaldaIntakterUpplupnaRantekostnader", u"UpplupnaKostnaderForutbetaldaIntakterForutbetaldaIntakter",
      u"UpplupnaKostnaderForutbetaldaIntakterForutbetaldaHyresintakter", u"OvrigaUpplupnaKostnaderForutbetaldaIntakterBelopp"},
     {u"UpplupnaKostnaderForutbetaldaIntakter"}},
    {u"NotJusteringPosterInteIngarKassaflode",
     {u"JusteringPosterInteIngarKassaflodeAvskrivningarNedskrivningar", u"RealisationsVinstForlustRorelseresultat",
      u"JusteringPosterInteIngarKassaflodeValutakursdifferenser", u"JusteringPosterInteIngarKassaflodeAvsattningPensioner",
      u"JusteringPosterInteIngarKassaflodeAvsattningGarantier", u"JusteringPosterInteIngarKassaflodeAvsattningOmstrukturering",
      u"OvrigaPosterInteIngarKassaflodetBelopp"},
     {u"JusteringPosterSomInteIngarIKassaflodet"}}};

const SummedNote* FindSummedNote(QStringView name)
{
    // The pointer is into the static table and stays valid. The appropriations note is not in the
    // table and gives nullptr, so callers test for it separately.
    const auto found = std::ranges::find_if(summedNotes, [name](const SummedNote& note) { return SameId(note.name, name); });
    return found == std::end(summedNotes) ? nullptr : found;
}

} // namespace

bool NoteTotals::IsNoteTotalsNote(QStringView elementName)
{
    return IsAppropriationsNote(elementName) || FindSummedNote(elementName);
}

void NoteTotals::BeginNoteTotals(const ClosingSettings& closing, const QString& elementName, int level)
{
    constexpr int noteLevel = 2;
    // A rubric below level 2 belongs to the note above it, so it returns before the reset and the
    // sums go on.
    if (!IsDigitalK3Report(closing) || level > noteLevel)
        return;
    // A rubric of level 2 or above ends the previous note even when it has no totals itself;
    // otherwise later rows would be added to the old sums.
    ResetNoteTotals();
    if (level == noteLevel && IsNoteTotalsNote(elementName))
        note = elementName;
}

void NoteTotals::CollectNoteTotalRow(QStringView elementName, QStringView value, Year year, QString& cellText)
{
    if (IsAppropriationsNote(note)) {
        CollectAppropriationRow(elementName, value, year, cellText);
    } else if (const SummedNote* summed = FindSummedNote(note)) {
        if (IsOneOfIds(elementName, summed->addedRows))
            AddNoteTotalAmount(value, year);
        else if (IsOneOfIds(elementName, summed->totalRows))
            cellText = TakeNoteTotal(year);
    }
}

void NoteTotals::CollectAppropriationRow(QStringView elementName, QStringView value, Year year, QString& cellText)
{
    // What was added before this row is dropped. Both years are emptied at the current year's cell
    // alone, so that the row's cell for another year does not empty them again.
    if (year == Year::Current && SameId(elementName, u"ForandringErsattningsfondAbstract")) {
        currentYear.SetEmpty();
        otherYears.SetEmpty();
    }
    // Neither marker is an amount. The part sum's is tested here because AddNoteTotalAmount turns
    // away only sumMarker.
    if (!SameId(value, partSumMarker))
        AddNoteTotalAmount(value, year);
    // This row shows the sum so far and keeps it, while the other appropriations row takes it and
    // starts afresh. With 50 and 30 added since the restart, and markers in the total cells, the
    // first shows 80; after a further 20 the last shows 100.
    if (SameId(elementName, u"ForandringErsattningsfond"))
        cellText = Total(year).ToText(NumberMode::GroupedTrimmed);
    else if (IsOtherAppropriationsRow(elementName))
        cellText = TakeNoteTotal(year);
}

void NoteTotals::AddNoteTotalAmount(QStringView value, Year year)
{
    if (SameId(value, sumMarker))
        return;
    // A value that reads as empty leaves the sum untouched.
    if (const CNum0 amount = CNum0::FromText(value); !amount.IsEmpty())
        Total(year) += amount;
}

QString NoteTotals::TakeNoteTotal(Year year)
{
    // The text has to be made before the sum is emptied. Only the given year is emptied, so the
    // other year's total is still there for its own cell.
    const QString text = Total(year).ToText(NumberMode::GroupedTrimmed);
    Total(year).SetEmpty();
    return text;
}
