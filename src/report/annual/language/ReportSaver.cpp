/*
 * Turns each builder call into keywords, quoted strings and text blocks at the end of output, so
 * the order of the calls is the order of the text. Quoted and TextBlock escape what would end a
 * string or a block too early, and the small attribute writers leave out values that are not set.
 * The line of a table row stays open until the next Keyword ends it.
 */
#include "report/annual/language/ReportSaver.h"

namespace {

QString JoinOnOneLine(const Bilingual& text, QStringView lineBreak)
{
    // Windows line ends are reduced first; otherwise a carriage return would stay behind before
    // each mark. A two-line heading thus becomes one line with a single mark between its parts.
    return JoinBilingualText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', lineBreak.toString());
}

// A final backslash would hide what ends the text from the reader.
void ShieldFinalBackslash(QString& text)
{
    if (text.endsWith(u'\\'))
        text += u' ';
}

} // namespace

void CReportSaver::SetFormatVersion(const QString& version)
{
    Keyword(u"FORMATVERSION");
    Quoted(version, Then::LineEnd);
}

void CReportSaver::SetFileType(ReportFileKind kind, const QString& customerNumber, const QString& closingName)
{
    if (kind == ReportFileKind::Template)
        Keyword(u"MALLFIL", Then::LineEnd);
    else
        Pair(u"DATAFIL", customerNumber, closingName);
}

void CReportSaver::SetRuleSetMark(RuleSetMark mark)
{
    constexpr Word markWords[] = {u"K1VALLKOR", u"K2VALLKOR", u"K3VALLKOR"};
    if (mark < RuleSetMark::K1 || mark > RuleSetMark::K3)
        return;
    EndLine();
    // Relies on K1, K2 and K3 having the values 1, 2 and 3. The check above keeps other marks from
    // indexing outside the array.
    Keyword(markWords[int(mark) - 1], Then::LineEnd);
}

void CReportSaver::SetPageFooter(const QString& text)
{
    EndLine();
    TextBlock(u"SIDFOT", text);
}

void CReportSaver::SetPageHeading(const QString& text)
{
    EndLine();
    TextBlock(u"SIDRUBRIK", text);
}

void CReportSaver::SetContentsHeadings(const QString& left, const QString& right)
{
    // The headings stand on a front page, which the reader takes only whole.
    EndLine();
    Keyword(u"FÖRSIDA");
    Quoted({}, Then::LineEnd);
    Pair(u"INHTEXT", left, right);
}

void CReportSaver::BeginRubric(const RubricHeader& header)
{
    constexpr int levelOfOthers = 5;
    const bool topLevel = header.level == 1;
    const bool knownLevel = header.level >= 1 && header.level <= RubricAttributes::deepestLevel;

    for (int lines = topLevel ? 3 : 2; lines > 0; --lines)
        EndLine();
    // A level outside 1 to deepestLevel would index outside the words, so it is written with the
    // word of level 5.
    Keyword(CRepLangDb::rubricWords[(knownLevel ? header.level : levelOfOthers) - 1]);
    Quoted(header.name);
    Quoted(JoinOnOneLine(header.heading, u"\\n"));
    // The keyword itself tells that the rubric is a note, so it is written even when the list is
    // empty.
    if (header.isNote) {
        Keyword(u"NOTDEF");
        Quoted(header.noteList);
    }
    Style(header.style);
    Flag(u"FF", header.pageBreak);
    // Only level 1 carries page settings in the text. An unset one is left out, and CReportBuilder
    // then fills in the default that goes with the rubric's name.
    if (topLevel) {
        YesNo(u"VISASIDHUVUD", header.showPageHeader);
        YesNo(u"VISASIDNUM", header.showPageNumber);
        YesNo(u"PÅBÖRJASIDNUM", header.startPageNumbering);
    }
    Text(u"DOCID", header.docId);
    Number(u"KOPPLINGALTIX", header.linkAltIndex);
    YesNo(u"KOPPLINGRADNIVA", header.linkRowLevel);
    Number(u"STATUS", header.status);
    Flag(u"K2DEFAULT", header.k2Default);
    Flag(u"K3DEFAULT", header.k3Default);
    EndLine();
}

void CReportSaver::BeginAlternative(const AltHeader& header)
{
    EndLine();
    // The star carries the edited mark, from which CReportBuilder restores the modified mark in a
    // data document.
    Keyword(header.edited ? Word(u"ALT*") : Word(u"ALT"));
    Quoted(header.name);
    Flag(u"XBRLALT", header.xbrl);
    Flag(u"XBRLNOEXPORT", header.xbrlNoExport);
    Flag(u"K2ALT", header.kind == AltKind::K2);
    Flag(u"K3ALT", header.kind == AltKind::K3);
    Flag(u"K2NODEFAULT", header.k2NoDefault);
    Flag(u"K3NODEFAULT", header.k3NoDefault);
    Flag(u"K2ONLY", header.k2Only);
    Flag(u"K3ONLY", header.k3Only);
    Flag(u"INAKTIV", header.inactive);
    Number(u"VERSIONALT", header.version);
    EndLine();
}

void CReportSaver::SetHelpText(const QString& text)
{
    if (!text.isEmpty())
        TextBlock(u"HJÄLPTEXT", text);
}

void CReportSaver::AddBodyText(const TextAttributes& text)
{
    // A text block may span several lines, so line breaks are kept here, unlike in headings and
    // cells.
    TextBlock(u"BRÖDTEXT", JoinBilingualText(text.text));
    Text(u"ELEMENTNAMN", text.elementName);
    Style(text.style);
}

void CReportSaver::BeginTable(const TableAttributes& table)
{
    Keyword(u"TABELL", table.lines ? Then::LineEnd : Then::Blank);
    if (!table.lines)
        Keyword(u"INGENLINJE", Then::LineEnd);
    Text(u"XBRLTUPLE", table.xbrlTuple);
    Text(u"XBRLPERIOD", table.xbrlPeriod);
}

void CReportSaver::AddColumn(const ColumnAttributes& column)
{
    Keyword(u"KOLUMN");
    Kind(column.kind);
    Quoted(JoinOnOneLine(column.heading, lineBreakMark), Then::LineEnd);
    Style(column.style);
    // Width is a plain number in which 0 means not set, so it needs a check of its own: Number
    // would write the 0.
    if (column.width != 0)
        Number(u"KKOLUMNBREDD", column.width);
    Text(u"XBRLTAX", column.xbrlElement);
    Flag(u"XBRLINSTANT", column.xbrlInstant);
    Flag(u"XBRLANDELAR", column.xbrlShares);
    Flag(u"XBRLPROCENT", column.xbrlPercent);
    Flag(u"XBRLCREDIT", column.xbrlCredit);
    Text(u"TUPLEKOLUMNELEMENTNAMN", column.tupleElementName);
    if (const std::optional<int> yearsBack = column.GetYearsBack())
        Text(u"ARINFO", CRepLangDb::yearCodes[*yearsBack].toString());
    EndLine();
}

void CReportSaver::AddRow(const RowAttributes& row)
{
    RepStyle style = row.style;
    style.underline.reset(); // the language has none for rows

    Keyword(u"RAD");
    Text(u"ELEMENTNAMN", row.elementName);
    Style(style);
    Number(u"RRADAVSTÅND", row.spacing);
    Flag(u"INGÅREJISUMMA", row.notInSum);
    Flag(u"DELRUBRIK", row.subheading);
    Flag(u"UNDERDELRUBRIK", row.subSubheading);
    Flag(u"NYSUMMA", row.newSum);
    Text(u"KOPPLINGSREF", row.linkReference);
    // The line is left open, and a row without cells is ended by the next Keyword as well.
    rowPending = true;
}

void CReportSaver::AddCell(const CellAttributes& cell)
{
    // Cleared while the cell's attributes are written, since Keyword would otherwise break the
    // line between a cell and its attributes. It is set again at the end, so plain cells a and b
    // give \RAD "a" "b" on one line, and the next keyword after them starts a new one.
    rowPending = false;
    Quoted(JoinOnOneLine(cell.text, lineBreakMark));
    Text(u"CELLELEMENTNAMN", cell.elementName);
    Style(cell.style);
    Flag(u"STÄMAVNOT", cell.checkAgainstNote);
    Flag(u"FGSTÄMAVNOT", cell.checkPreviousYearAgainstNote);
    Flag(u"CELLAVRUNDDIFF", cell.takesRoundingDifference);
    Text(u"KOPPLINGSRADREF", cell.linkRowReference);
    Kind(cell.kind);
    rowPending = true;
}

void CReportSaver::AddFieldDef(const QString& key, const QString& value)
{
    Pair(u"FÄLTDEF", key, value);
}

void CReportSaver::Separate(Then then)
{
    if (then == Then::Blank)
        output += u' ';
    else
        EndLine();
}

void CReportSaver::Keyword(Word word, Then then)
{
    // Clears the mark while reading it, so only the first keyword after a row or cell breaks the
    // line.
    if (std::exchange(rowPending, false))
        EndLine();
    output += u'\\';
    output += QStringView(word.text.data(), std::ssize(word.text));
    Separate(then);
}

void CReportSaver::Quoted(QString text, Then then)
{
    ShieldFinalBackslash(text);
    // A quote inside the text gets a backslash before it: 5" bolt is written as "5\" bolt".
    output += u'"' + text.replace(u'"', QStringLiteral("\\\"")) + u'"';
    Separate(then);
}

void CReportSaver::Pair(Word word, const QString& first, const QString& second)
{
    Keyword(word);
    Quoted(first);
    Quoted(second, Then::LineEnd);
}

void CReportSaver::TextBlock(Word word, QString text)
{
    const QString terminator = CRepLangDb::textBlockEnd.toString();
    // A backslash before the terminator marks a terminator that belongs to the text, which is how
    // those inside the text are written below. A text that itself ends with a backslash must
    // therefore be shielded first.
    ShieldFinalBackslash(text);
    Keyword(word, Then::LineEnd);
    output += text.replace(terminator, u'\\' + terminator) + terminator;
    EndLine();
}

void CReportSaver::Flag(Word word, bool value)
{
    if (value)
        Keyword(word);
}

void CReportSaver::Text(Word word, const QString& value)
{
    if (value.isEmpty())
        return;
    Keyword(word);
    Quoted(value);
}

void CReportSaver::Number(Word word, std::optional<int> value)
{
    if (value)
        Text(word, QString::number(*value));
}

void CReportSaver::YesNo(Word word, std::optional<bool> value)
{
    // False is written out, because leaving the word out means unset and not no.
    if (value)
        Text(word, *value ? QStringLiteral("Ja") : QStringLiteral("Nej"));
}

void CReportSaver::Style(const RepStyle& style)
{
    Text(u"TYPSNITT", style.font);
    Number(u"STORLEK", style.size);
    YesNo(u"FET", style.bold);
    YesNo(u"KURSIV", style.italic);
    // The language has a word only for underlining that is on, so false and unset are both left
    // out.
    Flag(u"UNDERSTRUKEN", style.underline == true);
    Text(u"TTEXTPLACERING", style.placement);
}

void CReportSaver::Kind(std::optional<CellKind> kind)
{
    // An unset kind equals none of the known ones, so nothing is written for it.
    for (const CRepLangDb::KindWord& known : CRepLangDb::kindWords)
        Flag(known.word, known.kind == kind);
}
