/*
 * Turns lists of report elements, one per line, into template text made of rubrics, tables, rows
 * and body text, and joins that text with ready-made sections. BuildK2DigitalTemplate fixes the
 * order of the parts, and ProcessTemplateTable hands each line of a table file to ProcessLine.
 * There a line is skipped, written as a rubric or a row, or stored as a column of an open tuple.
 * Nesting is read from depth alone, so a skip or a tuple ends when a line at the same or a lesser
 * depth arrives, and the order of the lines matters. This state lives in K2State and outlasts the
 * generator of a single file, whereas afterRubric starts afresh with each generator.
 */
#include "K2Template.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Prompt.h"
#include "common/TabTable.h"
#include "report/annual/model/Attributes.h"
#include "report/annual/model/DocIds.h"

#include <QDate>

namespace {

constexpr QStringView managementReport = u"ForvaltningsberattelseAbstract";
// Indexed by the alternative number, so the count must agree with the upper bound 2 in
// GetManagementReportAltTitle and with the three turns of the loop in WriteRubric.
constexpr QStringView managementReportTitles[] = {u"Förvaltningsberättelse - Styrelsen",
                                                  u"Förvaltningsberättelse - Styrelsen och verkställande direktören",
                                                  u"Förvaltningsberättelse - Likvidatorn"};

bool IsKeyRatioElement(QStringView element)
{
    return IsOneOfNoCase(element, {u"Rorelseresultat", u"Rorelsemarginal", u"AvkastningTotaltKapital", u"AvkastningSysselsattKapital",
                                   u"AvkastningEgetKapital", u"Balansomslutning", u"Kassalikviditet", u"MedelantaletAnstallda"});
}

bool IsSumTitle(QStringView title)
{
    return IsOneOfNoCase(title, {u"Redovisat värde", u"Belopp vid årets utgång", u"Likvida medel vid årets slut", u"Årets kassaflöde",
                                 u"Summa ställda säkerheter", u"Summa"});
}

// Elements that ProcessLine does not build from their own lines. Two of them bring in a ready-made
// section, and for all of them the deeper lines that follow are skipped.
bool IsSpecialElement(QStringView element)
{
    return IsOneOfNoCase(element,
                         {u"Redovisningsprinciper", u"NotResultatrakningForkortadForm", u"ForandringIngaendeEgetKapitalOvergangK2Abstract",
                          u"ForandringEgetKapital", u"ForandringEgetKapitalAbstract"});
}

// String items and tuples are the lines that can open a rubric. While a tuple is open, ProcessLine
// treats them as columns instead.
bool IsTextLine(const CTemplateLine& line, const ClosingSettings& closing)
{
    return EqualsNoCase(line.DataType, u"xbrli:stringItemType") || line.IsTuple(closing);
}

// A title longer than the first blank at or after the position.
bool BeginsLongerThan(QStringView text, QStringView start)
{
    // The strict size test demands something after the prefix: "Utgående " alone does not match,
    // but "Utgående " followed by one more character does.
    return text.size() > start.size() && StartsWithNoCase(text, start);
}

} // namespace

void TupleBuffer::Reset()
{
    for (CTemplateLine& slot : members)
        slot.Reset();
    active = false;
    level = -1;
}

// Takes the first slot without a level, so the members keep the order of the file. A line must
// have a level itself, or its slot still counts as free. With all fifteen slots taken, a further
// line is dropped without notice.
void TupleBuffer::Add(const CTemplateLine& line)
{
    for (CTemplateLine& slot : members)
        if (!slot.HasLevel()) {
            slot = line;
            return;
        }
}

// Relies on Add filling the slots from the front: the first slot without a level ends the count.
int TupleBuffer::Count() const
{
    int count = 0;
    while (count < slotCount && members[count].HasLevel())
        ++count;
    return count;
}

K2GeneratorState& K2State()
{
    static K2GeneratorState state = [] {
        K2GeneratorState fresh;
        fresh.tuple.Reset();
        return fresh;
    }();
    return state;
}

// Also puts the rubric offset, the information mode, the skip and the subheading back to their
// initial values, not just the tuple.
void ResetK2GeneratorState()
{
    K2State() = K2GeneratorState{};
    K2State().tuple.Reset();
}

// A section that the file lacks would leave its part out of the template in silence, the balance sheet say: the run tells it.
QString RequiredK2Section(QStringView name)
{
    // Starts as true, so the warning appears only when the read itself reports the section as
    // lacking. The run goes on after the message with whatever text the read returned.
    bool found = true;
    QString section = ReadTemplateSection(false, name, &found);
    if (!found)
        PMessageBoxWarning(Format(u"Avsnittet '%s' saknas i TemplateK2Digital.txt.", name));
    return section;
}

// The settings are kept by reference and must outlive the generator.
CDigitalTemplateGenerator::CDigitalTemplateGenerator(const ClosingSettings& closing) : closing(closing), metadata(true) {}

// The order of the tests is part of the rules: special elements first, then the running skip, then
// the closing of a tuple, and only then the line's own output. A line that ends a skip or a tuple
// is not used up by that and goes on to be handled itself.
void CDigitalTemplateGenerator::ProcessLine(const CTemplateLine& line, QString& output)
{
    K2GeneratorState& state = K2State();
    const QString& element = line.ElementName;
    const int depth = line.GetLevelPlusOne();

    // Tested before the running skip, so a special element inside a skipped part is still handled,
    // and its depth replaces the outer one. This lets ForandringEgetKapital bring in its section
    // even when it stands below another special element.
    if (IsSpecialElement(element)) {
        if (IsOneOfNoCase(element, {u"Redovisningsprinciper", u"ForandringEgetKapital"}))
            output += RequiredK2Section(element);
        state.skip = {true, depth};
        return;
    }
    // With a skip begun at depth 3, lines at depth 4 and more are passed over. The first line at
    // depth 3 or less ends the skip and continues below.
    if (state.skip.active) {
        if (depth > state.skip.level)
            return;
        state.skip = {};
    }
    // The table can be written only now, because the number of columns is not known until the
    // members end. For a tuple opened at depth 4, a member at depth 5 keeps it open and a line at
    // depth 4 closes it. This must come before the text test, which looks at whether a tuple is
    // still active.
    if (state.tuple.active && state.tuple.level >= depth) {
        WriteTupleTable(state.tuple, output);
        state.tuple.Reset();
    }
    const bool tuple = line.IsTuple(closing);
    if (IsTextLine(line, closing) && !state.tuple.active) {
        // A deep text line counts only directly after a rubric or another text line. Once a row
        // has been written, text at depth 6 or more is dropped, unless it is a tuple.
        if (depth > 5 && !afterRubric && !tuple)
            return;
        // These abstract lines become heading rows within a table, not rubrics, and afterRubric is
        // left as it was.
        if ((!tuple && line.Level == 4 && line.Abstract) || IsCashFlowGroupAbstract(line, closing)) {
            WriteRow(line, output);
            return;
        }
        WriteRubric(line, output);
        if (tuple)
            BeginTuple(state.tuple, line);
        // Set even when WriteRubric returned early or wrote body text only. The next row then
        // begins with a table head.
        afterRubric = true;
        return;
    }
    // Reached by abstract lines that opened no rubric and no heading row, such as those within a
    // tuple. They hold no value and so give neither a column nor a row.
    if (line.Abstract)
        return;
    if (state.tuple.active)
        state.tuple.Add(line);
    else
        WriteRow(line, output);
    afterRubric = false;
}

// Settles the level offset and the information mode first, since both govern how this line and the
// later ones are written. Depending on them, the result is a full rubric, a rubric without body,
// body text alone, or nothing.
void CDigitalTemplateGenerator::WriteRubric(const CTemplateLine& line, QString& output)
{
    K2GeneratorState& state = K2State();
    const QString& element = line.ElementName;
    const QString rowTitle = line.GetRowTitle();

    if (EqualsNoCase(element, managementReport))
        state.rubricLevelOffset = 0;
    if (IsOneOfNoCase(element,
                      {u"UpplysningarResultatrakningenAbstract", u"UpplysningarBalansrakningenAbstract", u"OvrigaUpplysningarAbstract"})) {
        // The three section headings get no rubric of their own, so the rubrics below them move up
        // one level: a line at depth 4 becomes \RUB3. The offset stays until the management report
        // or the signature heading sets it back to 0.
        state.rubricLevelOffset = -1;
        state.informationSectionMode = !EqualsNoCase(element, u"OvrigaUpplysningarAbstract");
        return;
    }
    if (EqualsNoCase(element, u"UndertecknandeForetradareRevisionspateckningAbstract"))
        state.rubricLevelOffset = 0;

    // The comment test goes first because a comment element can also begin with "Not". It must not
    // be numbered as a note.
    const bool comment = EndsWithNoCase(element, u"Kommentar");
    const bool note = !comment && (StartsWithNoCase(line.StandardTitle, u"Not ") ||
                                   (StartsWithNoCase(element, u"Not") && !EqualsNoCase(element, u"NoterAbstract")));
    if (IsOneOfNoCase(element, {u"NotAndelarKoncernforetagKommentar", u"NotAndelarIntresseforetagGemensamtStyrdaForetagKommentar",
                                u"NotAgarintressenOvrigaForetagKommentar"}))
        return;

    const QString title = note ? Format(u"Not %s", rowTitle) : rowTitle;
    QString noteDefinition;
    if (note) {
        const QString links = metadata.Lookup(element, u"NotKopplingar");
        noteDefinition = links.isEmpty() ? QStringLiteral("\\NOTDEF") : Format(u"\\NOTDEF \"%s\"", links);
    }
    // The page break, default and page number texts bring their own trailing blank and are empty
    // when they do not apply. The note definition has none, so the format string puts a blank
    // after it.
    const QString rubricLine = Format(u"\r\n\\RUB%d \"%s\" \"%s\" %s%s %s%s\\DOCID \"%s\"",
                                      state.rubricLevelOffset + line.GetLevelPlusOne(), title, title, GetPageBreakAttribute(element),
                                      noteDefinition, GetDefaultAttribute(element, metadata), GetPageNumberAttribute(element), element);

    QStringList alternatives;
    // Alternative 0 is taken for every element and the other two only when extra is set. The
    // management report thus gets three \ALT lines and other rubrics one.
    for (int alternative = 0; alternative < 3; ++alternative) {
        bool extra = false;
        if (const QString altTitle = GetManagementReportAltTitle(element, rowTitle, alternative, extra); alternative == 0 || extra)
            alternatives.append(Format(u"\\ALT \"%s\"", altTitle));
    }

    QString body;
    if (EqualsNoCase(element, u"NoterAbstract"))
        body = QStringLiteral("\\BRÖDTEXT \r\nBelopp i #EnhetKr# om inget annat anges.\r\n\\TEXTSLUT\r\n\r\n");
    // A non-abstract element gets an editable text block tied to its element name. The accounts of
    // the metadata, if any, are placed inside the block.
    if (!line.Abstract && !EqualsNoCase(element, u"UppskrivningsfondAbstract")) {
        const QString accounts = metadata.Lookup(element, u"Konto");
        body = accounts.isEmpty() ? Format(u"\\BRÖDTEXT \r\n\\TEXTSLUT\r\n\\ELEMENTNAMN \"%s\"", element)
                                  : Format(u"\\BRÖDTEXT \r\n%s\r\n\\TEXTSLUT\r\n\\ELEMENTNAMN \"%s\"", accounts, element);
    }

    // Outside the information mode every line gets its rubric. Within it, a line at depth 4 or
    // more gets one only when it is a tuple or one of the named elements. The depth here is that
    // of the file, without the offset.
    const bool complete =
        line.IsTuple(closing) ||
        IsOneOfNoCase(element, {u"InnehavAndelarKoncernforetag", u"InnehavAndelarIntresseforetagGemensamtStyrdaForetag",
                                u"InnehavAgarintressenOvrigaForetag", u"PagaendeArbetenAnnansRakningKortfristigaSkulderAbstract",
                                u"PagaendeArbetenAnnansRakningOmsattningstillgangarAbstract"}) ||
        !state.informationSectionMode || line.GetLevelPlusOne() < 4;
    if (!complete) {
        AppendTemplateLine(output, body); // the text joins the rubric before it
        return;
    }
    AppendTemplateLine(output, rubricLine);
    for (const QString& alternative : alternatives)
        AppendTemplateLine(output, alternative);
    // In the information mode a rubric goes out without its body, except for these three elements.
    // Elsewhere the body is appended even when empty, as for most abstract lines.
    if (!state.informationSectionMode ||
        IsOneOfNoCase(element, {u"NotOvrigaUpplysningarTillResultatrakningen", u"NotLanSakerheterAtagandenFormanLedandeBefattningshavare",
                                u"NotOvrigaUpplysningarBalansrakningen"}))
        AppendTemplateLine(output, body);
}

// The head depends on the first row after the rubric and then serves all rows up to the next head.
// Its amount columns must suit the cells that WriteRow gives: one for equity elements, otherwise
// the current year before the previous one.
void CDigitalTemplateGenerator::WriteTableHead(QStringView element, QString& output) const
{
    AppendTemplateLine(output, u"\\TABELL");
    AppendTemplateLine(output, u"\\KOLUMN \\TEXT \"\"");
    if (EqualsNoCase(element, u"Nettoomsattning")) { // the four years of the multi-year overview
        for (const auto& [heading, year] :
             {std::pair{u"#Räkår#", u"A"}, {u"#FgRäkår#", u"F"}, {u"#FFgRäkår#", u"FF"}, {u"#FFFgRäkår#", u"FFF"}}) {
            AppendTemplateLine(output, Format(u"\\KOLUMN \\BELOPP \"%s\"", QStringView(heading)));
            AppendTemplateLine(output, Format(u"\\ARINFO \"%s\"", QStringView(year)));
        }
        return;
    }
    AppendTemplateLine(output, u"\\KOLUMN \\BELOPP \"#AKTÅRRR#\"");
    AppendTemplateLine(output, u"\\ARINFO \"A\"");
    if (IsEquityTableElement(element))
        return;
    AppendTemplateLine(output, u"\\KOLUMN \\BELOPP \"#FGÅRRR#\"");
    AppendTemplateLine(output, u"\\ARINFO \"F\"");
}

void CDigitalTemplateGenerator::WriteRow(const CTemplateLine& line, QString& output)
{
    const QString& element = line.ElementName;
    // Key ratios are left out only where the number that leads the Id is below 30. The same
    // elements with 30 or more get their row.
    if (EqualsNoCase(element, u"BruttoresultatKostnadsslagsindelad") || (LeadingDecimal(line.Id) < 30 && IsKeyRatioElement(element)))
        return;
    if (afterRubric && !EqualsNoCase(element, u"Rorelseresultat"))
        WriteTableHead(element, output);

    // Shared through K2State, so a heading still holds for the rows after it. After a heading row
    // at depth 5, rows at depth 6 are marked \UNDERDELRUBRIK, and the first row at depth 5 or less
    // clears the heading and is unmarked.
    SubheadingState& subheading = K2State().subheading;
    QString heading;
    QString member;
    if (line.Abstract) {
        heading = QStringLiteral("\\DELRUBRIK ");
        subheading = {true, line.GetLevelPlusOne()};
    } else if (subheading.active && subheading.level < line.GetLevelPlusOne()) {
        member = QStringLiteral("\\UNDERDELRUBRIK ");
    } else {
        subheading = {};
    }

    QString title = WrapTitle(line.GetRowTitle(), 50);
    if (EqualsNoCase(element, u"Soliditet"))
        title = QStringLiteral("Soliditet %");
    // A "of which" row repeats part of an amount given elsewhere, so counting it would make the
    // sum too high.
    const QString notInSum = StartsWithNoCase(title, u"(Varav till ") ? QStringLiteral("\\INGÅREJISUMMA ") : QString();
    const QString current = GetAmountCellText(line, metadata, true);
    const QString previous = GetAmountCellText(line, metadata, false);

    QString row;
    // The branches are tried in order and the first match decides the cells. Soliditet fills four
    // number cells, of which the last two are empty, to match the four years of the multi-year
    // overview. Equity elements get the current year alone, like their table head.
    if (EqualsNoCase(element, u"Soliditet"))
        row = Format(u"\\RAD \\ELEMENTNAMN \"%s\" %s%s\"%s\" \"%s\" \\TAL0 \"%s\" \\TAL0 \"\" \\TAL0 \"\" \\TAL0", element, member, heading,
                     title, current, previous);
    else if (EqualsNoCase(element, u"MedelantaletAnstallda"))
        row = Format(u"\\RAD \\ELEMENTNAMN \"%s\" %s%s\"%s\" \"%s\" \\TAL0 \"%s\" \\TAL0", element, member, heading, title, current,
                     previous);
    else if (EqualsNoCase(title, u"Redovisat värde"))
        row = Format(u"\\RAD %s\\ELEMENTNAMN \"%s\" %s%s\"%s\" \"%s\" \\STÄMAVNOT \"%s\" \\FGSTÄMAVNOT", notInSum, element, member, heading,
                     title, current, previous);
    else if (IsEquityTableElement(element))
        row = Format(u"\\RAD %s\\ELEMENTNAMN \"%s\" %s%s\"%s\" \"%s\"", notInSum,
                     EqualsNoCase(element, u"ForslagDispositionUtdelning") ? QStringLiteral("_ForslagDispositionAktieutdelning") : element,
                     member, heading, title, current);
    else
        row =
            Format(u"\\RAD %s\\ELEMENTNAMN \"%s\" %s%s\"%s\" \"%s\" \"%s\"", notInSum, element, member, heading, title, current, previous);
    // Puts one more row, with an empty amount, before the row for the balance carried forward. It
    // has a single amount cell because this element belongs to the equity tables.
    if (EqualsNoCase(element, u"ForslagDispositionBalanserasINyRakning"))
        row.prepend(
            u"\\RAD \\ELEMENTNAMN \"_ForslagDispositionAterbetalningAvAktieagartillskott\" \"Återbetalning av aktieägartillskott\" \"\"\r\n");
    AppendTemplateLine(output, row);
}

// The title decides before the metadata does, so a row titled as a sum or subtotal never shows
// accounts, even if its element has some. "Utgående avskrivningar" gives #DELSUM# and "Summa"
// gives #SUM#, for both years. Without accounts the base-data field is used, and without that the
// cell is empty.
QString GetAmountCellText(const CTemplateLine& line, const CDigitalMetaTable& metadata, bool currentYear)
{
    if (line.Abstract)
        return {};
    const QString rowTitle = line.GetRowTitle();
    if (BeginsLongerThan(rowTitle, u"Utgående ") || BeginsLongerThan(rowTitle, u"Kassaflöde från "))
        return QStringLiteral("#DELSUM#");
    if (IsSumTitle(rowTitle))
        return QStringLiteral("#SUM#");
    if (const QString accounts = metadata.Lookup(line.ElementName, u"Konto"); !accounts.isEmpty())
        return FormatAccountCell(rowTitle, accounts, currentYear);
    return FormatBaseDataCell(metadata.Lookup(line.ElementName, u"Grunduppgifter"), currentYear);
}

QString FormatAccountCell(QStringView rowTitle, QStringView accounts, bool currentYear)
{
    if (accounts.isEmpty())
        return {};
    // An opening balance equals the closing balance of the year before, so the current column
    // takes the #BF form that other rows use for the previous year. With accounts 1220 an opening
    // row gives "#BF1220#" and an empty cell, and another row gives "#B1220#" and "#BF1220#".
    if (StartsWithNoCase(rowTitle, u"Ingående"))
        return currentYear ? Format(u"#BF%s#", accounts) : QString();
    return Format(currentYear ? u"#B%s#" : u"#BF%s#", accounts);
}

// A field X gives "#X#" for the current year and "#X fg år#" for the previous one.
QString FormatBaseDataCell(QStringView field, bool currentYear)
{
    if (field.isEmpty())
        return {};
    return Format(currentYear ? u"#%s#" : u"#%s fg år#", field);
}

// Breaks at the first blank at or after the width, so a line can be longer than the width and no
// word is split. With width 50 and a title of 60 characters whose blank is at 53, the lines get 53
// and 6 characters. The rest is wrapped in the same way, and a title without a blank that far in
// stays whole.
QString WrapTitle(const QString& title, int width)
{
    const qsizetype blank = title.size() < width ? -1 : title.indexOf(u' ', width);
    if (blank < 0)
        return title;
    return title.left(blank) + lineBreakMark.toString() + WrapTitle(title.mid(blank + 1), width);
}

// Decides both the table head and the row form. An element added here loses its previous-year
// column and cell together.
bool IsEquityTableElement(QStringView element)
{
    return IsOneOfNoCase(element,
                         {u"Overkursfond", u"BalanseratResultat", u"AretsResultatEgetKapital", u"MedelDisponera",
                          u"ForslagDispositionUtdelning", u"ForslagDispositionFondemission", u"ForslagDispositionAvsattningReservfond",
                          u"ForslagDispositionIanspraktagandeReservfond", u"ForslagDispositionIanspraktagandeUppskrivningsfond",
                          u"ForslagDispositionBalanserasINyRakning", u"ForslagDisposition"});
}

void WriteTupleTable(const TupleBuffer& buffer, QString& output)
{
    const int count = buffer.Count();
    AppendTemplateLine(output, u"\\TABELL");
    for (int index = 0; index < count; ++index) {
        const CTemplateLine& member = buffer.Slot(index);
        QString title = member.GetRowTitle();
        // With four or more members the columns are narrow, so the first blank becomes a line
        // break. This must precede WrapKnownColumnTitle, as some of its rules look for titles
        // already broken there.
        if (const qsizetype blank = title.indexOf(u' '); count > 3 && blank >= 0)
            title.replace(blank, 1, lineBreakMark.toString());
        title = WrapKnownColumnTitle(title);
        const QString kind = GetItemTypeColumnKind(member.DataType);
        const QString& element = member.ElementName;
        // Such a member gives two columns, headed by the two years instead of its own title, and
        // both point to the same element.
        if (IsTwoYearTupleElement(element)) {
            AppendTemplateLine(output, Format(u"\\KOLUMN \\%s \"%s\" \\TUPLEKOLUMNELEMENTNAMN \"%s\"", kind, u"#AKTÅRRR#", element));
            AppendTemplateLine(output, u"\\ARINFO \"A\"");
            AppendTemplateLine(output, Format(u"\\KOLUMN \\%s \"%s\" \\TUPLEKOLUMNELEMENTNAMN \"%s\"", kind, u"#FGÅRRR#", element));
            AppendTemplateLine(output, u"\\ARINFO \"F\"");
        } else {
            AppendTemplateLine(output, Format(u"\\KOLUMN \\%s \"%s\" \\TUPLEKOLUMNELEMENTNAMN \"%s\"", kind, title, element));
        }
    }
    QString emptyRow = QStringLiteral("\\RAD");
    for (int index = 0; index < count; ++index)
        emptyRow += u" \"\"";
    // Three empty rows are given for the user of the template to fill in.
    for (int times = 0; times < 3; ++times)
        AppendTemplateLine(output, emptyRow);
}

// Unknown types fall back to text, so a new item type still gives a valid column.
QString GetItemTypeColumnKind(QStringView itemType)
{
    if (EqualsNoCase(itemType, u"xbrli:monetaryItemType"))
        return QStringLiteral("BELOPP");
    if (IsOneOfNoCase(itemType, {u"xbrli:sharesItemType", u"xbrli:pureItemType"}))
        return QStringLiteral("TAL");
    return QStringLiteral("TEXT");
}

// The rules cover titles both with and without the break that WriteTupleTable puts in. Each
// compares the whole title, and no replacement equals the wanted text of a later rule, so at most
// one applies.
QString WrapKnownColumnTitle(QString title)
{
    const std::pair<QStringView, QStringView> rules[] = {
        {u"Intresseföretag@NyRadoch gemensamt styrda företag", u"Intresseföretag@NyRadoch gemensamt@NyRadstyrda företag"},
        {u"Ägarintressen@NyRadi övriga företag", u"Ägarintressen@NyRadi övriga@NyRadföretag"},
        {u"Kapitalandel", u"Kapital-@NyRadandel"},
        {u"Rösträttsandel", u"Rösträtts-@NyRadandel"},
        {u"Intresseföretag och gemensamt styrda företag", u"Intresseföretag och@NyRadgemensamt styrda företag"}};
    for (const auto& [wanted, replacement] : rules)
        ReplaceIfEqual(title, wanted, replacement);
    return title;
}

void ReplaceIfEqual(QString& text, QStringView wanted, QStringView replacement)
{
    if (EqualsNoCase(text, wanted))
        text = replacement.toString();
}

// Does not empty the slots, so the buffer must have been reset. ProcessLine sees to that by
// resetting it each time a tuple closes.
void BeginTuple(TupleBuffer& buffer, const CTemplateLine& rubricLine)
{
    buffer.active = true;
    buffer.level = rubricLine.GetLevelPlusOne();
}

bool IsTwoYearTupleElement(QStringView element)
{
    return IsOneOfNoCase(element,
                         {u"TillgangarAvsattningarSkulderBelopp", u"ExceptionellaIntakterBelopp", u"ExceptionellaKostnaderBelopp"});
}

void AppendWithCrLf(QString& target, QStringView line)
{
    AppendTemplateLine(target, line);
}

// A buffer without an open tuple gives true for any line. With a tuple at level 5, a line at depth
// 5 gives true and one at depth 6 false.
bool IsAtOrBelowTupleLevel(const TupleBuffer& buffer, const CTemplateLine& line)
{
    return !buffer.active || buffer.level >= line.GetLevelPlusOne();
}

QString GetDefaultAttribute(QStringView element, const CDigitalMetaTable& metadata)
{
    const QString condition = metadata.Lookup(element, u"Defaultning");
    return condition.isEmpty() ? QString() : Format(u"\\DEFAULT \"ÅR ÅB %s\" ", condition);
}

QString GetManagementReportAltTitle(QStringView element, const QString& rowTitle, int alternative, bool& extra)
{
    extra = false;
    // Guards the index into the title array. Other elements have only alternative 0, which is the
    // row title itself.
    if (alternative < 0 || alternative > 2)
        return {};
    if (EqualsNoCase(element, managementReport)) {
        extra = alternative > 0;
        return managementReportTitles[alternative].toString();
    }
    return alternative == 0 ? rowTitle : QString();
}

QString GetPageBreakAttribute(QStringView element)
{
    return IsOneOfNoCase(element, {u"ForvaltningsberattelseAbstract", u"KassaflodesanalysAbstract", u"NoterAbstract"})
               ? QStringLiteral("\\FF ")
               : QString();
}

QString GetPageNumberAttribute(QStringView element)
{
    return EqualsNoCase(element, managementReport) ? QStringLiteral("\\PÅBÖRJASIDNUM \"Ja\" ") : QString();
}

// The named elements count at any level, while other lines must be abstract, at Level 4 and no
// tuple. Level 4 here is depth 5 in ProcessLine.
bool IsCashFlowGroupAbstract(const CTemplateLine& line, const ClosingSettings& closing)
{
    return (!line.IsTuple(closing) && line.Level == 4 && line.Abstract) ||
           IsOneOfNoCase(line.ElementName,
                         {u"KassaflodesanalysLopandeVerksamhetenAbstract", u"JusteringPosterSomInteIngarIKassaflodetAbstract",
                          u"ForandringKassaflodeRorelsekapitaletAbstract", u"KassaflodesanalysInvesteringsverksamhetenAbstract",
                          u"KassaflodesanalysFinansieringsverksamhetenAbstract"});
}

// Each file gets a new generator, so its first row can begin with a table head, while the state in
// K2State carries over. If the read fails, any output gathered so far is dropped and the fixed
// text is returned.
QString ProcessTemplateTable(const QString& path, const ClosingSettings& closing)
{
    CDigitalTemplateGenerator generator(closing);
    QString output;
    const bool read = ReadTableFile(path, [&](const CElementListHeader& header, const QString& text) {
        CTemplateLine line;
        line.Parse(header, text);
        generator.ProcessLine(line, output);
    });
    return read ? output : fileNotFoundText.toString();
}

// The three table files must be generated in this order, since each starts from the tuple, skip,
// offset and mode that the one before left in K2State. The separate add statements guarantee that
// order, which the operands of one long expression would not.
QString BuildK2DigitalTemplate(int ruleSet, const ClosingSettings& closing)
{
    const auto table = [&closing](QStringView name) { return ProcessTemplateTable(GetDigitalTemplatePath(name), closing); };
    QString text = Format(u"\\FORMATVERSION \"%s Qelt Vallkor digital, Kelvo Qelt AB\"", Clock::Today().toString(u"yyyy-MM-dd"));
    const auto add = [&text](const QString& piece, QStringView after = {}) {
        text += piece;
        text += after;
    };
    constexpr QStringView lineEnd = u"\r\n";
    constexpr QStringView emptyLine = u"\r\n\r\n";
    text += u"\r\n\\MALLFIL\r\n\r\n";
    add(RequiredK2Section(u"Försättsblad"), lineEnd);
    add(RequiredK2Section(u"Innehållsförteckning"), lineEnd);
    add(RequiredK2Section(u"Fastställelseintyg"));
    add(table(u"DigitalMall_Förvaltningsberättelse.txt"), emptyLine);
    add(RequiredK2Section(u"Resultaträkning"));
    add(RequiredK2Section(u"Balansräkning"));
    add(table(u"DigitalMall_Kassaflödesanalys.txt"), emptyLine);
    // Any rule set other than 3 takes the ordinary notes file.
    add(table(ruleSet == 3 ? u"DigitalMall_noter_K3.txt" : u"DigitalMall_noter.txt"), emptyLine);
    add(RequiredK2Section(u"Not Rapport om årsredovisningen"), emptyLine);
    add(RequiredK2Section(u"Underskrifter"));
    add(RequiredK2Section(u"Årsstämmoprotokoll"));
    add(RequiredK2Section(u"Rapport om årsredovisningen"));
    add(RequiredK2Section(u"Rapport från auktoriserad FAR-konsult"));
    return text;
}
