/*
 * Supplies the headings of parts, rows and columns where the definition lacks them, and wraps long
 * ones by inserting the marker @NyRad. Most functions look a text or id up in a constant table and
 * fall back to the input, an empty string or a default. CompletePartHeader should come before the
 * lookups by part id, because the ids it assigns are among those that HasBlankPeriodHeadings
 * knows. Only it and SetFixedHeader change a part; the others return a text or a flag, or write to
 * the caller's target.
 */
#include "digital/k3/K3Headings.h"

#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Definition.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

// The result is spelled as in the table, whatever the case of the input: RESERVFOND becomes
// Reserv@NyRadfond through equityColumnHeadings.
struct Replacement {
    QStringView text;
    QStringView becomes;
};

// A whole text that equals the left side, without regard to case, becomes the right side. The first row that fits wins.
QString ReplaceWhole(const QString& text, std::span<const Replacement> table)
{
    for (const auto& [from, to] : table)
        if (EqualsNoCase(text, from))
            return to.toString();
    return text;
}

// Compared with exact case, unlike blankHeadingParts. Table_SummaStalldaSakerheter is in both
// lists; FormatPeriodColumn tests for blank headings first, so there it gets the empty heading and
// not the balance date.
constexpr QStringView balanceDateParts[] = {u"Table_Kassaflodesanalys",
                                            u"NotAvsattningOvrigSkatt",
                                            u"NotByggnadskreditiv",
                                            u"NotFaktureradEjUpparbetadIntakt",
                                            u"UpplupnaKostnaderForutbetaldaIntakterAbstract",
                                            u"OvrigaUpplupnaKostnaderForutbetaldaIntakterTuple",
                                            u"Table_SummaStalldaSakerheter",
                                            u"BalanseradeUtgifterUtvecklingsarbetenLiknadeArbetenAnskaffningsvardenAbstract",
                                            u"KoncessionerPatentLicenserVarumarkenLiknandeRattigheterForandringAnskaffningsvardenAbstract"};

// Contains both ids that CompletePartHeader gives to parts with neither id nor header, so those
// tables also get empty period headings.
constexpr QStringView blankHeadingParts[] = {u"AvskrivningarEnligtPlanFordeladFunktionAbstract",
                                             u"NedskrivningarFordeladTillgangAbstract",
                                             u"NedskrivningarFordeladFunktionAbstract",
                                             u"AterfordaNedskrivningarFordeladTillgangAbstract",
                                             u"AterfordaNedskrivningarFordeladFunktionAbstract",
                                             u"AvstamningEffktivSkattAbstract",
                                             u"RedovisadEffektivSkattAbstract",
                                             u"Table_SummaStalldaSakerheter",
                                             u"_ForutbetaldaKostnaderUpplupnaIntakter_Table",
                                             u"Table_SummaObeskattadeReserver",
                                             u"_UpplupnaKostnaderForutbetaldaIntakter_Table",
                                             u"_JusteringPosterSomInteIngarIKassaflodetAbstract",
                                             u"Table_UppskjutenSkatteskuld",
                                             u"Table_UppskjutenSkattefordran"};

// One row ties a period name of the definition to its three possible heading placeholders and to
// the letters for \ARINFO. FormatPeriodColumn returns nothing for a period that has no row here.
struct PeriodPlaceholders {
    QStringView period;
    QStringView balanceDate, financialYear, incomeStatement, year;
};

constexpr PeriodPlaceholders periods[] = {
    {u"YearZero", u"#AktÅrBR#", u"#Räkår#", u"#AKTÅRRR#", u"A"},
    {u"YearMinusOne", u"#FgÅrBR#", u"#FgRäkår#", u"#FGÅRRR#", u"F"},
    {u"YearMinusTwo", u"#FFgÅrBR#", u"#FFgRäkår#", u"#FFGÅRRR#", u"FF"},
    {u"YearMinusThree", u"#FFFgÅrBR#", u"#FFFgRäkår#", u"#FFFGÅRRR#", u"FFF"},
};

struct TitleOfPart {
    QStringView id;
    QStringView title;
};

// The depreciation principles of the kinds of fixed assets; the title is also the name of the principle's section.
constexpr TitleOfPart depreciationPrinciples[] = {
    {u"AvskrivningsprincipImmateriellaAnlaggningstillgangarBalanseradeUtgifterUtvecklingsarbetenLiknandeArbetenTuple",
     u"Balanserade utgifter för utvecklingsarbeten och liknande arbeten"},
    {u"AvskrivningsprincipImmateriellaAnlaggningstillgangarKoncessionerPatentLicenserVarumarkenLiknandeRattigheterTuple",
     u"Koncessioner, patent, licenser, varumärken samt liknande rättigheter"},
    {u"AvskrivningsprincipImmateriellaAnlaggningstillgangarHyresratterLiknandeRattigheterTuple", u"Hyresrätter och liknande rättigheter"},
    {u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple", u"Goodwill"},
    {u"AvskrivningsprincipMateriellaAnlaggningstillgangarByggnaderTuple", u"Byggnader"},
    {u"AvskrivningsprincipMateriellaAnlaggningstillgangarMaskinerAndraTekniskaAnlaggningarTuple",
     u"Maskiner och andra tekniska anläggningar"},
    {u"AvskrivningsprincipMateriellaAnlaggningstillgangarInventarierVerktygInstallationerTuple",
     u"Inventarier, verktyg och installationer"},
    {u"AvskrivningsprincipMateriellaAnlaggningstillgangarForbattringsutgifterAnnansFastighetTuple",
     u"Förbättringsutgifter på annans fastighet"},
    {u"AvskrivningsprincipMateriellaAnlaggningstillgangarOvrigaMateriellaAnlaggningstillgangarTuple",
     u"Övriga materiella anläggningstillgångar"},
};

struct HeaderOfId {
    QStringView id;
    QStringView header;
    // Rows that leave this out are compared without regard to case; true demands the same case.
    bool exact = false;
};

// Titles are stored without @NyRad. Summa specifikation uppskjuten skattefordran is also a left
// side in rowTexts, so changing its wording here alone would stop WrapRowText from wrapping it.
constexpr HeaderOfId headersOfIds[] = {
    {u"Table_VD", u"VD och övriga ledande befattningshavare"},
    {u"Table_AntalPersEtc", u"Antalet personer i bolagets ledning för publikt aktiebolag"},
    {u"Table_AccOveravskr", u"Ackumulerade överavskrivningar"},
    {u"Table_SummaObeskattadeReserver", u"Summa obeskattade reserver"},
    {u"Table_UppskjutenSkattefordran", u"Summa specifikation uppskjuten skattefordran"},
    {u"Table_UppskjutenSkatteskuld", u"Summa specifikation uppskjuten skatteskuld"},
    {u"OvrigaAvsattningar_Table", u"Övrig avsättning"},
    {u"OvrigaAvsattningar_Summa", u"Summa"},
    {u"Table_SummaStalldaSakerheter", u"Summa ställda säkerheter"},
    {u"_ForutbetaldaKostnaderUpplupnaIntakter_Table", u"Summa", true},
    {u"_UpplupnaKostnaderForutbetaldaIntakter_Table", u"Summa", true},
};

struct IdOfHeader {
    QStringView header;
    QStringView id;
    QStringView newHeader; // empty: the header stays
};

// A part with the header Övriga rörelseintäkter and no id becomes
// OvrigaRorelseintakterOffentligaBidrag and is renamed Offentliga bidrag. The other rows supply
// the id and keep the header.
constexpr IdOfHeader idsOfHeaders[] = {
    {u"Övriga rörelseintäkter", u"OvrigaRorelseintakterOffentligaBidrag", u"Offentliga bidrag"},
    {u"Förutbetalda kostnader och upplupna intäkter", u"ForutbetaldaKostnaderUpplupnaIntakterAbstract", {}},
    {u"Upplupna kostnader och förutbetalda intäkter", u"UpplupnaKostnaderForutbetaldaIntakterAbstract", {}},
    {u"Justering för poster som inte ingår i kassaflödet m.m.", u"JusteringPosterInteIngarKassaflodeAbstract", {}},
};

constexpr Replacement partHeadings[] = {
    {u"Specifikation innehav av andelar i intresseföretag och gemensamt styrda företag inklusive uppgifter om företag",
     u"Specifikation innehav av andelar i intresseföretag och gemensamt styrda@NyRadföretag inklusive uppgifter om företag"},
    {u"Andelar i koncernföretag, intresseföretag, gemensamt styrda företag och företag som det finns ägarintresse i",
     u"Andelar i koncernföretag, intresseföretag, gemensamt styrda företag och företag@NyRadsom det finns ägarintresse i"},
    {u"Not Pågående nyanläggningar och förskott avseende materiella anläggningstillgångar",
     u"Not Pågående nyanläggningar och förskott avseende materiella@NyRadanläggningstillgångar"},
};

// WrapEquityColumnHeading cleans the text before it searches here, so a left side with a question
// mark, soft hyphen or no-break space could never match. Where a word is split, the hyphen to be
// shown has to be written before the marker, as in Aktie-@NyRadkapital.
constexpr Replacement equityColumnHeadings[] = {
    {u"Aktiekapital", u"Aktie-@NyRadkapital"},
    {u"Pågående ny- och fondemission", u"Pågående ny-@NyRadoch fond-@NyRademission"},
    {u"Uppskrivningsfond", u"Uppskrivn.@NyRadfond"},
    {u"Reservfond", u"Reserv@NyRadfond"},
    {u"Kapitalandelsfond", u"Kapital-@NyRadandels@NyRadfond"},
    {u"Fond för utvecklingsutgifter", u"Fond för@NyRadutvecklings-@NyRadutgifter"},
    {u"Överkursfond", u"Överkurs-@NyRadfond"},
    {u"Fond för verkligt värde", u"Fond för@NyRadverkligt@NyRadvärde"},
    {u"Balanserat resultat", u"Balanserat@NyRadresultat"},
    {u"Årets resultat", u"Årets@NyRadresultat"},
    {u"Temporär skillnad", u"Temporär@NyRadskillnad"},
    {u"Medelantalet anställda #AKTÅRRR#", u"Medelantalet@NyRadanställda@NyRad#AKTÅRRR#"},
    {u"Medelantalet anställda #FGÅRRR#", u"Medelantalet@NyRadanställda@NyRad#FGÅRRR#"},
    {u"Kvotvärde per aktieslag", u"Kvotvärde per@NyRadaktieslag"},
    {u"Rättelsebelopp resultaträkning", u"Rättelsebelopp@NyRadresultaträkning"},
    {u"Rättelsebelopp balansräkning", u"Rättelsebelopp@NyRadbalansräkning"},
    {u"Rättelsebelopp ingående balans", u"Rättelsebelopp@NyRadingående balans"},
    {u"Nettoomsättn. som ingår", u"Nettoomsättn.@NyRadsom ingår"},
    {u"Rörelseres. som ingår", u"Rörelseres.@NyRadsom ingår"},
    {u"Nettoomsättn. som inte ingår", u"Nettoomsättn.@NyRadsom inte ingår"},
    {u"Rörelseres. som inte ingår", u"Rörelseres.@NyRadsom inte ingår"},
};

constexpr Replacement rowTexts[] = {
    {u"Effekt av byte av redovisningsprincip", u"Effekt av byte@NyRadav redovisningsprincip"},
    {u"Uppskrivning av anläggningstillgång", u"Uppskrivning av@NyRadanläggningstillgång"},
    {u"Upplösning av fond för utvecklingsutgifter", u"Upplösning av fond@NyRadför utvecklingsutgifter"},
    {u"Konvertibla skuldebrev eget kapitalandel", u"Konvertibla skuldebrev@NyRadeget kapitalandel"},
    {u"Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital",
     u"Kassaflöde från den löpande verksamheten före@NyRadförändringar av rörelsekapital"},
    {u"Antalet personer som omfattas av förpliktelser och kostnader avseende pensioner i publikt aktiebolag",
     u"Antalet personer som omfattas av förpliktelser och kostnader@NyRadavseende pensioner i publikt aktiebolag"},
    {u"Summa specifikation uppskjuten skattefordran", u"Summa specifikation uppskjuten@NyRadskattefordran"},
    {u"Belopp som kvittas mot uppskjutna skatteskulder", u"Belopp som kvittas mot uppskjutna@NyRadskatteskulder"},
};

// Searched before columnHeadingsAfter. Each result here contains @NyRad and equals no left side of
// the second table, so a heading is not wrapped twice by the tables.
constexpr Replacement columnHeadingsBefore[] = {
    {u"Varav tantiem och liknande", u"Varav tantiem@NyRadoch liknande"},
    {u"Tidpunkt för betalning av utdelning", u"Tidpunkt för@NyRadbetalningav@NyRadutdelning"},
    {u"Typ av tillgång vid utdelning av annat än pengar", u"Typ av tillgång@NyRadvid utdelning av@NyRadannat än pengar"},
    {u"Lön och andra ersättningar", u"Lön och andra@NyRadersättningar"},
    {u"Redovisat värde", u"Redovisat@NyRadvärde"},
};

constexpr Replacement columnHeadingsAfter[] = {
    {u"Antal andelar", u"Antal@NyRadandelar"},
    {u"Eget kapital", u"Eget@NyRadkapital"},
    {u"Årets resultat", u"Årets@NyRadresultat"},
    {u"Verkligt värde", u"Verkligt@NyRadvärde"},
    {u"Övrigt företag som det finns ägarintresse i", u"Övrigt företag@NyRadsom det finns@NyRadägarintresse i"},
    {u"Temporär skillnad", u"Temporär@NyRadskillnad"},
};

// Named because the character cannot be seen in source text. CleanTemplateText also points a
// string view at it, which needs a variable that stays in existence.
constexpr QChar softHyphen = QChar(0xAD);
constexpr QChar noBreakSpace = QChar(0xA0);

bool IsColumnPeriod(const CK3DokumentPart& part, int index, QStringView period)
{
    return EqualsNoCase(part.GetColumnPeriod(index), period);
}

} // namespace

bool UsesBalanceDateHeadings(QStringView partId, bool balanceDateHeadings)
{
    return balanceDateHeadings || std::ranges::find(balanceDateParts, partId) != std::end(balanceDateParts);
}

bool HasBlankPeriodHeadings(QStringView partId)
{
    return std::ranges::any_of(blankHeadingParts, [partId](QStringView id) { return EqualsNoCase(id, partId); });
}

// Builds a column line from a quoted heading, columnText and the year word. No space is put before
// \ARINFO, so columnText has to end in one if it is wanted. YearZero in an unlisted part, without
// the flag, gives "#AKTÅRRR#", columnText and \ARINFO "A".
QString FormatPeriodColumn(QStringView columnPeriod, const QString& columnText, QStringView partId, bool balanceDateHeadings)
{
    // A column without a period gets an empty heading and no year word, and columnText follows the
    // quotes directly.
    if (columnPeriod.isEmpty() || EqualsNoCase(columnPeriod, u"NoPeriod"))
        return QStringLiteral("\"\"") + columnText;
    const auto found =
        std::ranges::find_if(periods, [columnPeriod](const PeriodPlaceholders& entry) { return EqualsNoCase(entry.period, columnPeriod); });
    // Must come before found is read. An unknown period yields an empty string, so columnText is
    // dropped as well.
    if (found == std::end(periods))
        return {};
    const QString yearWord = Format(u"\\ARINFO \"%s\"", found->year);
    // A column line needs its heading string, so the earliest year of these parts gets the empty one too.
    if (HasBlankPeriodHeadings(partId))
        return QStringLiteral("\"\" ") + columnText + yearWord;
    // The balance date has priority, so Flerarsoversikt2 gets its own placeholders only while
    // balanceDateHeadings is false: YearMinusTwo then gives #FFgRäkår#, and otherwise #FFgÅrBR#.
    const QStringView placeholder = UsesBalanceDateHeadings(partId, balanceDateHeadings) ? found->balanceDate
                                    : partId == u"Flerarsoversikt2"                      ? found->financialYear
                                                                                         : found->incomeStatement;
    return u'"' + placeholder.toString() + QStringLiteral("\" ") + columnText + yearWord;
}

// True means that target now holds the heading; on false it is untouched and the caller has to
// find another one. The incoming text is used only for the cash-flow table, where it is placed
// after the heading of column 0 or 1.
bool CK3DokumentPart::FirstColumnsHeading(const QString& text, QString& target, int column) const
{
    if (EqualsNoCase(Id, u"Table_Kassaflodesanalys")) {
        if (column > 1)
            return false;
        target = QStringView(column == 0 ? u"\"Belopp i #ENHETKR#\" " : u"\"Not\" ").toString() + text;
        return true;
    }
    if (column == 0 && EqualsNoCase(Id, u"MedelDisponeraAbstract")) {
        target = QStringLiteral("\"Till årsstämmans förfogande står följande medel\"");
        return true;
    }
    if (column == 0 && EqualsNoCase(Id, u"ForslagDispositionAbstract")) {
        target = QStringLiteral("\"Styrelsen föreslår att medlen disponeras enligt följande\"");
        return true;
    }
    // The test for an empty list has to stand before Rows[0] is read. Only an equity table whose
    // first row is a Header row goes on.
    if (!EqualsNoCase(Id, u"ForandringEgetKapitalAbstract") || Rows.isEmpty() || !EqualsNoCase(Rows[0].RowType, u"Header"))
        return false;
    const QString& heading = Rows[0].GetCell(column).Text;
    // A heading with a placeholder is left to the caller. An empty one is accepted, so a column
    // beyond the cells read gets a pair of quotes with nothing between them.
    if (heading.contains(u'#'))
        return false;
    target = u'"' + WrapEquityColumnHeading(Id, heading) + u'"';
    return true;
}

// Overwrites a header that is already there, whereas CompletePartHeader fills only missing ones.
// The first two sentences also stand in FirstColumnsHeading and have to be changed in both places.
bool CK3DokumentPart::SetFixedHeader()
{
    static constexpr Replacement fixedHeaders[] = {
        {u"MedelDisponeraAbstract", u"Till årsstämmans förfogande står följande medel"},
        {u"ForslagDispositionAbstract", u"Styrelsen föreslår att medlen disponeras enligt följande"},
        {u"RevisorspateckningAbstract", u"Revisorspåteckning"},
    };
    for (const auto& [id, header] : fixedHeaders) {
        if (EqualsNoCase(Id, id)) {
            Header = header.toString();
            return true;
        }
    }
    return false;
}

// Only the placeholder goes, not the space beside it: in these two tables Summa #AKTÅRRR# becomes
// Summa with a trailing space. Other parts get their text back unchanged.
QString StripYearPlaceholders(QStringView partId, const QString& text)
{
    if (partId != u"_ForutbetaldaKostnaderUpplupnaIntakter_Table" && partId != u"_UpplupnaKostnaderForutbetaldaIntakter_Table")
        return text;
    return ReplaceSubstring(ReplaceSubstring(text, u"#AKTÅRRR#", u""), u"#FGÅRRR#", u"");
}

// Works by what is missing: a part with both id and header is left alone, an id alone leads to a
// header, and a header alone to an id. With neither, the id of the document decides. A part that
// no table knows stays incomplete.
void CompletePartHeader(const CK3Dokument& document, CK3DokumentPart& part)
{
    if (document.Id == u"NotJusteringPosterInteIngarKassaflode" && part.Id.isEmpty() && part.Header.isEmpty()) {
        part.Id = QStringLiteral("_JusteringPosterSomInteIngarIKassaflodetAbstract");
        part.Header = QStringLiteral("Summa justering för poster som inte ingår i kassaflödet m.m.");
    }
    if (!part.Id.isEmpty() && !part.Header.isEmpty())
        return;
    if (!part.Id.isEmpty()) {
        // An empty title means that the part is no depreciation principle, and the search goes on
        // in headersOfIds. No title in depreciationPrinciples may therefore be empty.
        if (const QString title = DepreciationPrincipleTitle(part.Id); !title.isEmpty()) {
            part.Header = title;
            return;
        }
        for (const auto& [id, header, exact] : headersOfIds) {
            if (exact ? part.Id == id : EqualsNoCase(part.Id, id)) {
                part.Header = header.toString();
                return;
            }
        }
        return;
    }
    if (!part.Header.isEmpty()) {
        for (const auto& [header, id, newHeader] : idsOfHeaders) {
            if (EqualsNoCase(part.Header, header)) {
                part.Id = id.toString();
                if (!newHeader.isEmpty())
                    part.Header = newHeader.toString();
                return;
            }
        }
        return;
    }
    // Reached only when both id and header are empty, since the two blocks above return in every
    // case.
    if (document.Id == u"NotSkattPeriodensResultat") {
        part.Id = QStringLiteral("RedovisadEffektivSkattAbstract");
        part.Header = QStringLiteral("Redovisad effektiv skatt i procent");
    }
}

QString DepreciationPrincipleTitle(QStringView partId)
{
    for (const auto& [id, title] : depreciationPrinciples)
        if (EqualsNoCase(partId, id))
            return title.toString();
    return {};
}

// The first caption already contains the marker and is the same text that rowTexts produces, so
// passing it through WrapRowText does not alter it.
QString SumRowCaption(QStringView partId)
{
    if (EqualsNoCase(partId, u"UppskjutenSkattSkillnaderSkattefordranTuple"))
        return QStringLiteral("Summa specifikation uppskjuten@NyRadskattefordran");
    if (EqualsNoCase(partId, u"UppskjutenSkattSkillnaderSkatteskuldTuple"))
        return QStringLiteral("Summa specifikation uppskjuten skatteskuld");
    if (EqualsNoCase(partId, u"EventualForpliktelserTuple"))
        return QStringLiteral("Summa eventualförpliktelser");
    return QStringLiteral("Summa");
}

// The ending may be in any case, so Foo_header also becomes Foo. An id without that ending is
// returned as it is.
QString StripHeaderSuffix(const QString& id)
{
    return EndsWithNoCase(id, u"_Header") ? RemoveNoCase(id, u"_Header") : id;
}

// The text is not cleaned first, so a heading with a soft hyphen or no-break space inside does not
// match and stays on one line.
QString WrapPartHeading(const QString& text)
{
    return ReplaceWhole(text, partHeadings);
}

QString WrapEquityColumnHeading(QStringView /*partId*/, const QString& text)
{
    // Cleaning has to come first: Reservfond with a soft hyphen in it would otherwise miss its
    // row. A heading without a row is still returned cleaned.
    return ReplaceWhole(CleanTemplateText(text), equityColumnHeadings);
}

QString WrapRowText(const QString& text)
{
    return ReplaceWhole(text, rowTexts);
}

QString WrapColumnHeading(QStringView /*partId*/, const QString& text)
{
    QString result = ReplaceWhole(text, columnHeadingsBefore);
    // Only the two ends are tested, so whatever separates the two names in the definition is
    // replaced by the fixed form.
    if (StartsWith(result, u"Intresseföretag", Qt::CaseInsensitive) && EndsWithNoCase(result, u"Gemensamt styrt företag"))
        result = QStringLiteral("Intresseföretag//@NyRadGemensamt styrt företag");
    result = ReplaceWhole(result, columnHeadingsAfter);
    // Soft hyphens mark break points here and turn into @NyRad. CleanTemplateText deletes them, so
    // a heading cleaned before this call loses those breaks.
    return result.replace(softHyphen, QStringLiteral("@NyRad"));
}

QString CleanTemplateText(const QString& text)
{
    QString result = RemoveNoCase(text, u"?");
    result = RemoveNoCase(result, QStringView(&softHyphen, 1));
    // Has to run before the last replacement, which looks for ordinary spaces: Rex - svensk
    // written with no-break spaces would otherwise be missed.
    result = ReplaceSubstring(result, QStringView(&noBreakSpace, 1), u" ", Qt::CaseInsensitive);
    return ReplaceSubstring(result, u"Rex - svensk", u"Rex-Svensk", Qt::CaseInsensitive);
}

bool IsColumnPeriodZero(const CK3DokumentPart& part, int index)
{
    // The name must stay equal to the one in periods, so that this test and FormatPeriodColumn
    // agree on the column.
    return IsColumnPeriod(part, index, u"YearZero");
}

bool IsColumnPeriodMinusOne(const CK3DokumentPart& part, int index)
{
    return IsColumnPeriod(part, index, u"YearMinusOne");
}
