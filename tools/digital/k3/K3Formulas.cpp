/*
 * Turns element and part ids into the literal text of template fields, by constant tables and, for
 * the cash-flow rows, a chain of cases. Functions that return a string give an empty one for an
 * unknown id, while those that take text by reference leave it as it was. Nothing is kept here
 * between calls; what builds up over a run lies in the ElementPairs that the caller passes to
 * RecordElementPair.
 */
#include "digital/k3/K3Formulas.h"

#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

constexpr QStringView pageBreakIds[] = {u"ForvaltningsberattelseAbstract", u"KassaflodesanalysAbstract", u"NoterAbstract"};

struct ColumnWidths {
    QStringView partId;
    int first, second, other;
};

constexpr ColumnWidths columnWidths[] = {
    {u"StalldaSakerheterEgnaSkulderAvsattningarTuple", 30, 40, 15},
    {u"UpplysningModerforetagTuple", 45, 25, 15},
    {u"TillgangarAvsattningarSkulderTuple", 55, 15, 15},
    {u"ErsattningRevisorerTuple", 45, 25, 15},
    {u"InnehavAndelarKoncernforetagInklusiveUppgiftForetagTuple", 20, 10, 10},
    {u"InnehavAndelarIntresseforetagGemensamtStyrdaForetagInklusiveUppgiftForetagTuple", 20, 10, 10},
    {u"InnehavAndelarAgarintressenOvrigaForetagInklusiveUppgiftForetagTuple", 20, 10, 10},
};

// SumMarker searches this list before sumIds, so an id put in both would become #DELSUM#. Whole
// ids are compared, which keeps Rantekostnader here apart from
// RantekostnaderLiknandeResultatposter there.
constexpr QStringView partialSumIds[] = {u"OvrigaRanteintakterLiknandeResultatposterRanteintakt",
                                         u"ResultatOvrigaFinansiellaAnlaggningstillgangarRanteintakt",
                                         u"PagaendeArbetenAnnansRakningOmsattningstillgangar",
                                         u"PagaendeArbetenAnnansRakningKortfristigaSkulder",
                                         u"Pensionskostnader",
                                         u"Rantekostnader",
                                         u"KassaflodeInvesteringsverksamheten",
                                         u"KassaflodeFinansieringsverksamheten",
                                         u"ForandringErsattningsfond",
                                         u"OvrigaBokslutsdispositioner"};

constexpr QStringView sumIds[] = {u"OvrigaRanteintakterLiknandeResultatposterInklNedskrivning",
                                  u"ResultatOvrigaFinansiellaAnlaggningstillgangarInklNedskrivning",
                                  u"MedelantaletAnstallda",
                                  u"AntalStyrelseledamoter",
                                  u"AntalLedandeBefattningshavare",
                                  u"LonerAndraErsattningar",
                                  u"SocialaKostnaderInklPensionskostnader",
                                  u"RantekostnaderLiknandeResultatposter",
                                  u"AretsKassaflode",
                                  u"LikvidaMedel_Utgaende",
                                  u"Bokslutsdispositioner"};

struct YearFormula {
    QStringView id;
    QStringView current, previous;
};

// The share rows divide one named value by another: 12 women among 40 employees give 12/40*100 =
// 30. A change to a current formula has to be repeated in the fg år formula beside it.
constexpr YearFormula employeeFormulas[] = {
    {u"MedelantaletAnstalldaKvinnor", u"#Antal kvinnor#", u"#Antal kvinnor fg år#"},
    {u"MedelantaletAnstalldaAndelKvinnor", u"#Antal kvinnor#/#Antal anst#*100", u"#Antal kvinnor fg år#/#Antal anst fg år#*100"},
    {u"MedelantaletAnstalldaMan", u"#Antal män#", u"#Antal män fg år#"},
    {u"MedelantaletAnstalldaAndelMan", u"#Antal män#/#Antal anst#*100", u"#Antal män fg år#/#Antal anst fg år#*100"},
    {u"MedelantaletAnstallda", u"#Antal anst#", u"#Antal anst fg år#"},
};

struct NamedValue {
    QStringView id;
    QStringView name;
};

// Bare names; KeyRatioFormula adds the # signs and fg år. The last row uses the name Antal anst of
// employeeFormulas, so a new name has to go into both tables.
constexpr NamedValue keyRatios[] = {
    {u"Nettoomsattning", u"Nettoomsättning"},
    {u"Rorelseresultat", u"Rörelseresultat"},
    {u"ResultatEfterFinansiellaPoster", u"Resultat efter finansiella poster"},
    {u"Rorelsemarginal", u"Rörelsemarginal"},
    {u"AvkastningTotaltKapital", u"Avkastning totalt kapital"},
    {u"AvkastningSysselsattKapital", u"Avkastning sysselsatt kapital"},
    {u"AvkastningEgetKapital", u"Avkastning på eget kapital"},
    {u"Balansomslutning", u"Balansomslutning"},
    {u"Kassalikviditet", u"Kassalikviditet"},
    {u"Soliditet", u"Soliditet"},
    {u"MedelantaletAnstallda", u"Antal anst"},
};

// The sign depends on the side of the balance sheet: inventory and receivables take BF minus B,
// liabilities B minus BF. With BF 100 and B 130, customer receivables give -30 and supplier debts
// +30. The account list stands twice in each formula; a range added to one half only would count
// its whole balance as a change.
constexpr NamedValue workingCapitalFormulas[] = {
    {u"ForandringKassaflodeVarulagerPagaendeArbeten", u"#BF1410..1493#-#B1410..1493#"},
    {u"ForandringKassaflodeKundfordringar", u"#BF1510..1580#-#B1510..1580#"},
    {u"ForandringKassaflodeOvrigaKortfristigaFordringar", u"#BF1610..1630,1650..1750,1770..1790#-#B1610..1630,1650..1750,1770..1790#"},
    {u"ForandringKassaflodeLeverantorsskulder", u"#B2440..2448#-#BF2440..2448#"},
    {u"ForandringKassaflodeOvrigaKortfristigaSkulder",
     u"#B2410..2439,2450..2491,2610..2873,2890..2959,2970..2999#-#BF2410..2439,2450..2491,2610..2873,2890..2959,2970..2999#"},
};

constexpr QStringView adjustmentFormula =
    u"#B!3794,3960..3973,7700..7790,7800..7839,7960..7974,8020..8100,8120..8200,8220..8223,8270..8283,8370,8380# + "
    u"(#BF!2195,2200..2290#) + (#B2195,2200..2290#)+#BF1760#-#B1760#-#BF2960#+#B2960#";

// Lines joined by CR LF; an empty entry is an empty line.
QString Lines(std::initializer_list<QStringView> lines, bool endsWithLineBreak = false)
{
    QString text;
    bool first = true;
    for (const QStringView line : lines) {
        // A flag, not a test for empty text, decides whether a break is due, because the first
        // entry may itself be empty and must still count as a line.
        if (!std::exchange(first, false))
            text += QStringLiteral("\r\n");
        text += line;
    }
    // This break is added to those between the entries. A list that ends in an empty entry, as for
    // RedovisningsprinciperLeasing, therefore ends in two breaks.
    return endsWithLineBreak ? text + QStringLiteral("\r\n") : text;
}

struct DefaultBody {
    QStringView id;
    QString text;
};

// Built at program start, so DefaultTextBody must not be called while globals of other source
// files are being initialised. Adjacent literals join into one line of the text, whereas a comma
// between them starts a new line, so adding or losing a comma changes the paragraphs.
const DefaultBody defaultBodies[] = {
    {u"Nyckeltalsdefinitioner",
     Lines({u"Rörelsemarginal",
            u"Rörelseresultat / Nettoomsättning.",
            u"",
            u"Avkastning på totalt kapital",
            u"(Rörelseresultat + finansiella intäkter) / Totala tillgångar.",
            u"",
            u"Avkastning på sysselsatt kapital",
            u"(Rörelseresultat + finansiella intäkter) / Sysselsatt kapital.",
            u"",
            u"Avkastning på eget kapital",
            u"Resultat efter finansiella poster / Justerat eget kapital.",
            u"",
            u"Balansomslutning",
            u"Totala tillgångar.",
            u"",
            u"Kassalikviditet",
            u"(Omsättningstillgångar - Varulager) / Kortfristiga skulder.",
            u"",
            u"Soliditet",
            u"(Totalt eget kapital + (100 % -aktuell bolagsskattesats av obeskattade reserver)) / Totala tillgångar."},
           true)},
    {u"_NotRapportOmArsredovisningen",
     Lines({u"Rapport om årsredovisningen enligt Rex-Svensk standard för redovisningsuppdrag har upprättats av Srf Auktoriserad "
            u"Redovisningskonsult:",
            u"", u"NAMN, BYRÅ"})},
    {u"StyrelsensYttrandeVinstutdelning",
     Lines({u"Bolagets egna kapital har beräknats i enlighet med svensk lag och bokföringsnämndens uttalande.",
            u"Styrelsen finner att full täckning finns för bolagets bundna egna kapital efter den föreslagna vinstutdelningen.",
            u"Styrelsen finner även att den föreslagna utdelningen till aktieägarna är försvarbar med hänsyn till de "
            u"parametrar(verksamhetens art, omfattning och risker samt konsolideringsbehov, likviditet och ställning i övrigt) som "
            u"anges i 17 kap 3 §, andra och tredje stycket, i aktiebolagslagen."})},
    {u"RedovisningsVarderingsprinciper",
     Lines({u"Årsredovisningen har upprättats i enlighet med årsredovisningslagen och Bokföringsnämndens allmänna råd BFNAR 2012:1 "
            u"Årsredovisning och koncernredovisning (K3)."})},
    {u"RedovisningsprinciperLeasing",
     Lines({u"Leasetagare", u"Alla leasingavtal redovisas som operationella leasingavtal.", u"", u"Operationellt leasingavtal",
            u"Leasingavgifterna enligt operationella leasingavtal, inklusive första förhöjd hyra men exklusive utgifter för tjänster "
            u"som försäkring och underhåll, redovisas som kostnad linjärt över leasingperioden.",
            u"", u"Leasegivare", u"Alla leasingavtal redovisas som operationella leasingavtal.", u"", u"Operationellt leasingavtal",
            u"Leasingavgifterna enligt operationella leasingavtal, inklusive första förhöjd hyra men exklusive utgifter för tjänster "
            u"som försäkring och underhåll, redovisas som intäkt linjärt över leasingperioden.",
            u""},
           true)},
    {u"RedovisningsprinciperAvskrivningImmateriellaAnlaggningstillgangar",
     Lines({u"Immateriella anläggningstillgångar tas upp till deras anskaffningsvärde minskat med ackumulerade avskrivningar enligt "
            u"plan och eventuella nedskrivningar.",
            u"", u"Avskrivning sker linjärt över tillgångens beräknade nyttjandeperiod. Följande nyttjandeperioder används:"})},
    {u"RedovisningsprinciperAvskrivningMateriellaAnlaggningstillgangar",
     Lines({u"Materiella anläggningstillgångar redovisas till anskaffningsvärde minskat med ackumulerade avskrivningar enligt plan "
            u"och eventuella nedskrivningar.",
            u"",
            u"Avskrivning sker linjärt över tillgångens beräknade nyttjandeperiod med hänsyn till väsentligt restvärde.Följande "
            u"nyttjandeperioder används:"})},
    {u"RedovisningsprinciperVarulager",
     Lines({u"Varulagret är upptaget till det lägsta av anskaffningsvärdet och nettoförsäljningsvärdet, varmed hänsyn tagits till "
            u"inkurans. Anskaffningsvärdet beräknas enligt först in- först ut- principen. I anskaffningsvärdet ingår förutom "
            u"utgifter för inköp även utgifter för att föra fram varorna till deras aktuella plats och skick.",
            u"I egentillverkade halv- och helfabrikat består anskaffningsvärdet av direkta tillverkningskostnader och de indirekta "
            u"kostnader som utgör mer än en oväsentlig del av den sammanlagda utgiften för tillverkningen [eller uppgår till mer än "
            u"ett oväsentligt belopp]. Vid värdering har hänsyn tagits till normalt kapacitetsutnyttjande."})},
};

} // namespace

QString Indent(int level)
{
    // Level 2 gives six spaces. Zero and negative levels give none, which covers the -1 a document
    // starts with.
    return level < 1 ? QString() : QString(3 * level, u' ');
}

// The word ends in a space, so the result, empty or not, can stand directly before the next word.
QString PageBreakWord(QStringView id)
{
    return std::ranges::any_of(pageBreakIds, [id](QStringView candidate) { return EqualsNoCase(id, candidate); }) ? QStringLiteral("\\FF ")
                                                                                                                  : QString();
}

QString PageNumberingWord(QStringView id)
{
    return EqualsNoCase(id, u"ForvaltningsberattelseAbstract") ? QStringLiteral("\\PÅBÖRJASIDNUM \"Ja\" ") : QString();
}

// Appends to text instead of replacing it, so one call per column is enough. For
// UpplysningModerforetagTuple, column 0 adds \KKOLUMNBREDD "45", column 1 has 25 and later columns
// 15.
void AppendColumnWidth(QStringView partId, QString& text, int column)
{
    for (const auto& [id, first, second, other] : columnWidths) {
        if (EqualsNoCase(partId, id)) {
            text = Format(u"%s \\KKOLUMNBREDD \"%d\"", text, column == 0 ? first : column == 1 ? second : other);
            return;
        }
    }
}

QString DefaultTextBody(QStringView id)
{
    for (const auto& [bodyId, text] : defaultBodies)
        if (EqualsNoCase(id, bodyId))
            return text;
    return {};
}

// The search is case-sensitive, unlike the other table lookups here, so an id in different case
// keeps its text. A match replaces the text and does not extend it.
void SumMarker(QStringView id, QString& text)
{
    if (std::ranges::find(partialSumIds, id) != std::end(partialSumIds))
        text = QStringLiteral("#DELSUM#");
    else if (std::ranges::find(sumIds, id) != std::end(sumIds))
        text = QStringLiteral("#SUM#");
}

QString EmployeeFormula(QStringView id, int column)
{
    for (const auto& [formulaId, current, previous] : employeeFormulas)
        if (EqualsNoCase(id, formulaId))
            return (column == 1 ? current : previous).toString();
    return {};
}

QString KeyRatioFormula(QStringView id, int column)
{
    // Soliditet gives #Soliditet# for column 1 and #Soliditet fg år# otherwise.
    for (const auto& [ratioId, name] : keyRatios)
        if (EqualsNoCase(id, ratioId))
            return Format(column == 1 ? u"#%s#" : u"#%s fg år#", name);
    return {};
}

// A column that a row does not fill either keeps the incoming text or is blanked with a space,
// depending on the id. Unknown ids keep it in every column.
void CashFlowFormula(QString& text, QStringView id, int column)
{
    if (EqualsNoCase(id, u"ResultatEfterFinansiellaPoster")) {
        if (column == 2)
            text = QStringLiteral("#Resultat efter finansiella poster#");
        else if (column > 2)
            text = QStringLiteral("#Resultat efter finansiella poster fg år#");
        return;
    }
    // This case and the next only put a note name in column 1. Other columns keep what they had,
    // such as the #SUM# that SumMarker gives for LikvidaMedel_Utgaende.
    if (EqualsNoCase(id, u"BetaldSkatt")) {
        if (column == 1)
            text = QStringLiteral("NotTotalaSkattebetalningar");
        return;
    }
    if (EqualsNoCase(id, u"LikvidaMedel_Utgaende")) {
        if (column == 1)
            text = QStringLiteral("NotSammansattningLikvidaMedel");
        return;
    }
    if (EqualsNoCase(id, u"JusteringPosterSomInteIngarIKassaflodet")) {
        // Set before the column is tested, so that columns other than 1 and 2 lose the incoming
        // text and show a blank.
        text = QStringLiteral(" ");
        if (column == 1)
            text = QStringLiteral("NotJusteringPosterInteIngarKassaflode");
        else if (column == 2)
            text = adjustmentFormula.toString();
        return;
    }
    for (const auto& [formulaId, formula] : workingCapitalFormulas) {
        if (EqualsNoCase(id, formulaId)) {
            // Only the current year has a formula. Every other column, the note included, is
            // overwritten with a space.
            text = column == 2 ? formula.toString() : QStringLiteral(" ");
            return;
        }
    }
    if (EqualsNoCase(id, u"LikvidaMedelKursdifferens")) {
        if (column == 2)
            text = QStringLiteral("#B-3960,7960#");
        else if (column > 2)
            text = QStringLiteral("#BF-3960,7960#");
    }
}

// Exact case is required; uppskrivningsfond_utgaende gives false.
bool IsRevaluationOrAccruedIncomeElement(QStringView id)
{
    return id == u"Uppskrivningsfond_Utgaende" || id == u"UpparbetadEjFaktureradIntakt";
}

// The first values met for a pair stay, even if a later call brings different ones: after A, B, 1,
// 2 a call with A, B, 3, 4 changes nothing. An empty keyB records nothing, but an empty keyA is
// accepted. The fields must not contain a TAB, or the line would split into more than four.
void RecordElementPair(const QString& keyA, const QString& keyB, const QString& valueA, const QString& valueB, ElementPairs& pairs)
{
    if (keyB.isEmpty())
        return;
    const QString key = keyA + u'\t' + keyB;
    if (pairs.recorded.contains(key))
        return;
    const QString value = valueA + u'\t' + valueB;
    pairs.recorded.insert(key, value);
    // The hash only tells whether a pair is known and has no order; the list keeps the order of
    // arrival. Both must grow together.
    pairs.lines.append(key + u'\t' + value);
}
