/*
 * Recursive descent over the words, strings and text blocks of one report text, with one method
 * for each construct. Each method takes its tokens in the order of the language, gathers them in a
 * header or attribute struct, and hands that to the builder before it goes on to the parts inside.
 * A rubric that does not apply to the rule set is still read to its end, but with out set to null,
 * so nothing of it reaches the builder. Faults travel as exceptions up to Parse, which turns them
 * into messages and a false result.
 */
#include "report/annual/language/RepParser.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "report/annual/model/DocIds.h"

namespace {

const QString k2Word = QStringLiteral("KTVÅ");
const QString k3Word = QStringLiteral("KTRE");

constexpr int mostTables = 1;
constexpr int mostBodyTexts = 2;

// An empty condition leaves the rule word alone, without a trailing space: "KTRE" with "A" gives
// "KTRE A", and with an empty condition "KTRE".
QString WithRuleWord(const QString& ruleWord, const QString& condition)
{
    return condition.isEmpty() ? ruleWord : ruleWord + u' ' + condition;
}

void FillIfEmpty(QString& condition, const QString& ruleWord)
{
    if (condition.isEmpty())
        condition = ruleWord;
}

// The text holds a line break as the two characters backslash and n. They must become CR LF before
// the split, which gets the finished text.
Bilingual ReadHeading(QString text)
{
    return SplitMarkedText(text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n")));
}

// Old files hold row ids that have overflowed.
QString NormaliseNoteList(const QString& list)
{
    // An overflowed id reads as a negative number. Seen as unsigned, -294967296 is 4000000000,
    // which reaches the limit and is written as 2000000000. Elements below the limit keep their
    // text as it stands.
    constexpr quint32 firstMovedId = 4'000'000'000;
    constexpr quint32 move = 2'000'000'000;
    QString result;
    for (const QString& element : list.split(u',')) {
        const int id = ReadLeadingNumber(element);
        // An element whose number comes out as the largest int is dropped from the list.
        if (id != std::numeric_limits<int>::max())
            JoinWithSeparator(result, quint32(id) >= firstMovedId ? QString::number(int(quint32(id) - move)) : element, u",");
    }
    return result;
}

// The place of the code in yearCodes is also the place of its text in columnYearTexts, so the two
// tables must keep the same order. An unknown code is returned unchanged.
QString YearTextOfCode(const QString& code)
{
    const auto found = std::ranges::find(CRepLangDb::yearCodes, QStringView(code));
    return found == std::end(CRepLangDb::yearCodes) ? code : columnYearTexts[found - CRepLangDb::yearCodes].toString();
}

} // namespace

// The members are initialised in the order of their declaration, and ownersTaxed reads both rules
// and partnership, so it must stay declared after them. The parser keeps a reference to the
// builder, which must outlive it.
CRepParser::CRepParser(const QString& text, const Books& books, CRepAbstractBuilder& builder)
    : tokens(text), target(builder), out(&builder), rules(books.closing.framework), partnership(HasPartnershipWording(books)),
      ownersTaxed(partnership || ((rules == RuleSet::K2 || rules == RuleSet::K3) && books.company.KundTyp == CompanyType::SoleTrader))
{}

bool CRepParser::Parse(const QString& fileName, ParseFaults faults)
{
    // A file that ends within these lines never held a report.
    constexpr int headerLines = 10;
    QStringList messages;
    try {
        target.BeginDocument(fileName);
        ParseFile();
        return true;
    } catch (const CRepSyntaxError& error) {
        messages = error.messages;
    } catch (const CRepParseError& error) {
        messages.append(DescribeError(error.message));
    } catch (const CRepEndOfToken&) {
        if (tokens.GetLastToken().line > headerLines)
            messages.append(DescribeError(QStringLiteral("Oväntat slut på datafil")));
    }
    for (const QString& message : messages) {
        if (faults == ParseFaults::Shown)
            PMessageBoxWarning(message);
        else
            WriteDiagnosticLog(Format(u"%s: %s", fileName, message.trimmed()));
    }
    return false;
}

// Names the place by the last token read. A string or text block is shown with its text, a rubric
// or kind word with its number, and other words alone.
QString CRepParser::DescribeError(const QString& message) const
{
    const CRepToken& token = tokens.GetLastToken();
    const QString word = token.word.toString();
    if (token.kind != CRepToken::Kind::Word)
        return Format(u"Parse fel på rad %d.\n%s\nSenaste token: <%s>, Värde: <%s>\n", token.line, message, word, token.text);
    if (token.number)
        return Format(u"Parse fel på rad %d.\n%s\nSenaste token: <%s>, Värde: <%d>\n", token.line, message, word, *token.number);
    return Format(u"Parse fel på rad %d.\n%s\nSenaste token: %s\n", token.line, message, word);
}

// The parts come in a fixed order: version, file kind, page footer, page heading, front page,
// rubrics and field definitions. The footer, heading and front page may be left out, but a text
// that ends before them or right after the page heading counts as cut short.
void CRepParser::ParseFile()
{
    tokens.Expect(u"FORMATVERSION", u"Formatversion förväntades.");
    target.SetFormatVersion(tokens.ExpectString(u"Sträng med versionsangivelse förväntades."));
    ParseFileKind();
    if (const auto text = tokens.TakeTextBlock(u"SIDFOT"))
        target.SetPageFooter(*text);
    if (const auto text = tokens.TakeTextBlock(u"SIDRUBRIK"))
        target.SetPageHeading(*text);
    tokens.ExpectMore();
    if (tokens.Take(u"FÖRSIDA"))
        ParseFrontPage();

    // ParseRubric returns where no further alternative begins, so the next token must be a rubric
    // word, a field definition or the end.
    while (const auto level = tokens.TakeRubricLevel())
        ParseRubric(*level);
    while (tokens.Take(u"FÄLTDEF")) {
        // The key is read into a variable first, as the order in which arguments of one call are
        // evaluated is not fixed. These calls go to target, since out is still null if the last
        // rubric was skipped.
        const QString key = tokens.ExpectString(u"Ett nyckelnamn till en fältdefinition förväntades");
        target.AddFieldDef(key, tokens.ExpectString(u"Ett värdefält till en fältdefinition förväntades"));
    }
    if (!tokens.AtEnd())
        tokens.Fail(u"Något hittades efter fältdefinitionerna,filslut förväntades.\n");
}

// A template carries no customer number or name of conditions, while a data file must give both,
// in that order. At most one rule set mark follows, and without one the builder is not told of
// any.
void CRepParser::ParseFileKind()
{
    if (tokens.Take(u"MALLFIL")) {
        target.SetFileType(ReportFileKind::Template, {}, {});
    } else {
        tokens.Expect(u"DATAFIL", u"Angivelse av filtyp förväntades");
        const QString customerNumber = tokens.ExpectString(u"Sträng med kundnr förväntades.");
        target.SetFileType(ReportFileKind::Data, customerNumber, tokens.ExpectString(u"Sträng med vallkorsnamn förväntades."));
    }

    if (tokens.Take(u"K1VALLKOR"))
        target.SetRuleSetMark(RuleSetMark::K1);
    else if (tokens.Take(u"K2VALLKOR"))
        target.SetRuleSetMark(RuleSetMark::K2);
    else if (tokens.Take(u"K3VALLKOR"))
        target.SetRuleSetMark(RuleSetMark::K3);
}

// Only the headings of the contents are used.
void CRepParser::ParseFrontPage()
{
    // The three texts may come in any order, each at most once. A text that is left out is not
    // reported; the message in missing is for a word without its string.
    struct SingleText {
        CRepLangDb::Word word;
        QStringView repeated, missing;
        bool seen = false;
    } singleTexts[] = {{u"FÖRETAGSTEXT", u"Företagsnamnet redan angivet i försättsblad", u"Företagsnamn i försättsblad förväntades"},
                       {u"ORGNRTEXT", u"Orgnr i försättsblad redan angivet", u"Text med organisationsnummer förväntades"},
                       {u"TITELTEXT", u"Titeltext i försättsblad redan angivet", u"Titeltext till försättsblad förväntades"}};

    tokens.ExpectString(u"Ledtext till försättsblad förväntades.");
    tokens.Repeat([&] {
        if (tokens.Take(u"ALLMTEXT"))
            tokens.ExpectString(u"Allmän text i försättsblad förväntades");
        for (SingleText& text : singleTexts) {
            if (!tokens.Take(text.word))
                continue;
            // The exchange gives the earlier state and marks the text as seen in one step, so the
            // first one passes and the second one throws.
            if (std::exchange(text.seen, true))
                throw CRepParseError{text.repeated.toString()};
            tokens.ExpectString(text.missing);
        }
    });
    tokens.Expect(u"INHTEXT", u"Innehållsförteckningen till försättsblad förväntades");
    const QString left = tokens.ExpectString(u"Vänster rubrik till innehållsförteckningen förväntades");
    target.SetContentsHeadings(left, tokens.ExpectString(u"Höger rubrik till innehållsförteckningen förväntades"));
}

// A header cut off by the end of the input sends nothing to the builder. Otherwise the rubric
// begins there before its help text and alternatives.
void CRepParser::ParseRubric(int level)
{
    RubricHeader header;
    header.level = level;
    if (!ParseRubricHeader(header))
        return;
    const bool k2Only = tokens.Take(u"K2ONLY");
    const bool k3Only = tokens.Take(u"K3ONLY");
    header.sourceLine = tokens.GetLastToken().line;

    // A rubric marked with both words is skipped under every rule set, as one of the two
    // conditions then holds. The choice stands until the next rubric makes its own.
    out = (k2Only && !InK2()) || (k3Only && !InK3()) ? nullptr : &target;
    if (out)
        out->BeginRubric(header);
    ParseHelpText();
    // The count starts anew in each rubric, so its unnamed alternatives are called "Alternativ 1",
    // "Alternativ 2" and so on. The unnamed rubrics, in contrast, are numbered through the whole
    // text.
    for (int unnamedCount = 0; ParseAlternative(unnamedCount);) {
    }
}

bool CRepParser::ParseRubricHeader(RubricHeader& header)
{
    header.name = tokens.ExpectString(u"Ledtext till kapitel förväntades");
    if (header.name.isEmpty())
        header.name = Format(u"Rubrik %d", ++unnamedRubricCount);
    header.heading = ReadHeading(tokens.TakeString().value_or(QString()));
    if (tokens.AtEnd())
        return false;

    if (const auto list = tokens.TakeValue(u"NOTDEF")) {
        header.isNote = true;
        header.noteList = NormaliseNoteList(*list);
    }
    ParseStyle(header.style);
    // Here a note definition or a style has followed the heading, as the end was ruled out above.
    // Such a rubric counts even when nothing more comes.
    if (tokens.AtEnd())
        return true;

    // Under K2 the second word is taken as well but gives no page break. Testing the rule set
    // before Take would leave the word unread and stop the parsing there.
    header.pageBreak = tokens.Take(u"FF") || (tokens.Take(u"PAGEBREAKEJK2") && !InK2());
    if (tokens.AtEnd())
        return false;

    if (const auto condition = tokens.TakeValue(u"DEFAULT")) {
        header.hasDefault = true;
        header.k3Default = InK3();
        // With the condition "A", K3 gets "KTRE A" and the other rule sets get "A". Under K2 and
        // K3 a space is added at the end of the header, giving "KTRE A " and "A ".
        header.condition = InK3() ? WithRuleWord(k3Word, *condition) : *condition;
    }
    ParseRubricPlace(header);
    ParseRubricDefaults(header);
    if ((InK2() || InK3()) && !header.condition.isEmpty())
        header.condition += u' ';
    return true;
}

// The words are looked for once each, in this order.
void CRepParser::ParseRubricPlace(RubricHeader& header)
{
    tokens.YesNo(u"VISASIDHUVUD", header.showPageHeader);
    tokens.YesNo(u"VISASIDNUM", header.showPageNumber);
    tokens.YesNo(u"PÅBÖRJASIDNUM", header.startPageNumbering);
    tokens.Text(u"DOCID", header.docId);
    tokens.Number(u"KOPPLINGALTIX", header.linkAltIndex);
    tokens.YesNo(u"KOPPLINGRADNIVA", header.linkRowLevel);
    // The word may come a second time after the row level. Its value is taken to get past it, and
    // the first one stands.
    tokens.TakeValue(u"KOPPLINGALTIX");
    tokens.ExpectMore();
    tokens.Number(u"STATUS", header.status);
}

// Each word is taken before the rule set or company type is tested, so that it is consumed even
// where it has no effect. The steps build on each other: a later word can overrule the condition
// and the defaults that an earlier one set.
void CRepParser::ParseRubricDefaults(RubricHeader& header)
{
    const auto makeK2Default = [&header] {
        FillIfEmpty(header.condition, k2Word);
        header.k2Default = true;
    };

    const auto makeK3Default = [&header] {
        FillIfEmpty(header.condition, k3Word);
        header.k3Default = true;
    };

    if (tokens.Take(u"K2DEFAULT") && InK2())
        makeK2Default();
    if (tokens.Take(u"K3DEFAULT") && InK3())
        makeK3Default();
    if (tokens.Take(u"K2OBLIG") && InK2()) {
        // The condition must be emptied first, as makeK2Default fills only an empty one. A
        // condition "A" from DEFAULT thus gives way to "KTVÅ".
        header.condition.clear();
        makeK2Default();
    }
    tokens.Take(u"K2LOCKED");
    ParseReplacement(u"K2RUB", RuleSet::K2, header);
    if (tokens.Take(u"HBDEFAULT") && partnership)
        InK2() ? makeK2Default() : makeK3Default();
    // What no partnership proposes, such as an income tax of its own, no sole trader proposes either.
    if (tokens.Take(u"HBNODEFAULT") && ownersTaxed) {
        // This also undoes what DEFAULT and the words above have set, so it has to come after
        // them.
        header.condition.clear();
        header.hasDefault = header.k2Default = header.k3Default = false;
    }
    ParseReplacement(u"K3RUB", RuleSet::K3, header);
}

// The name and the optional heading are read under any rule set, or they would be left in the way
// of the next word. Without a heading of its own the replacement keeps the one the rubric already
// has.
void CRepParser::ParseReplacement(CRepLangDb::Word word, RuleSet appliesTo, RubricHeader& header)
{
    const auto name = tokens.TakeValue(word);
    if (!name)
        return;
    const QString heading = tokens.TakeString().value_or(QString());
    if (rules != appliesTo)
        return;
    header.ruleSetName = *name;
    if (!heading.isEmpty())
        header.heading = ReadHeading(heading);
}

void CRepParser::ParseHelpText()
{
    // The text is taken before out is tested, so a skipped rubric's help text is passed too.
    if (const auto text = tokens.TakeTextBlock(u"HJÄLPTEXT"); text && out)
        out->SetHelpText(*text);
}

// False means that no alternative begins here, or that the input ends right after its name; in
// both cases the caller's loop stops.
bool CRepParser::ParseAlternative(int& unnamedCount)
{
    AltHeader header;
    header.kind = AltKind::Unmarked;
    header.edited = tokens.Take(u"ALT*");
    if (!header.edited && !tokens.Take(u"ALT"))
        return false;
    header.name = tokens.ExpectString(u"Sträng med ledtext förväntades");
    if (tokens.AtEnd())
        return false;

    // The rounds go on until one takes nothing, so the attributes may stand in any order.
    tokens.Repeat([&] { ParseAltAttributes(header); });
    if (header.name.isEmpty())
        header.name = Format(u"Alternativ %d", ++unnamedCount);
    // An alternative still without a condition is marked for the rule set at hand as one that is
    // no default. K2ALT under K2 has filled in "KTVÅ", so such an alternative passes this by.
    if ((InK2() || InK3()) && header.condition.isEmpty()) {
        header.kind = InK2() ? AltKind::K2 : AltKind::K3;
        (InK2() ? header.k2NoDefault : header.k3NoDefault) = true;
    }
    if (out)
        out->BeginAlternative(header);
    ParseHelpText();
    ParseAltBody();
    return true;
}

void CRepParser::ParseAltAttributes(AltHeader& header)
{
    // The two marks differ: markK2 fills only an empty condition, while markK3 puts its rule word
    // in front of what is there.
    const auto markK2 = [&header] {
        header.kind = AltKind::K2;
        FillIfEmpty(header.condition, k2Word);
    };
    const auto markK3 = [&header] {
        header.kind = AltKind::K3;
        header.condition = WithRuleWord(k3Word, header.condition);
    };

    if (const auto condition = tokens.TakeValue(u"DEFAULT")) {
        header.hasDefault = true;
        // Under K2 the rule word is added here, and markK2 then leaves "KTVÅ A" alone. Under K3
        // the plain "A" is stored and markK3 makes it "KTRE A", so adding the word here as well
        // would double it.
        header.condition = InK2() ? WithRuleWord(k2Word, *condition) : *condition;
        if (InK2())
            markK2();
        else if (InK3())
            markK3();
    }
    tokens.Flag(u"XBRLALT", header.xbrl);
    tokens.Flag(u"INAKTIV", header.inactive);
    tokens.Flag(u"XBRLNOEXPORT", header.xbrlNoExport);
    if (tokens.Take(u"HBALT") && partnership) {
        InK2() ? markK2() : markK3();
        header.companyType = CompanyType::Partnership;
    }
    // A sole trader's alternative; one alternative may be both, and is the one of the company at hand.
    if (tokens.Take(u"EFALT") && ownersTaxed && !partnership) {
        InK2() ? markK2() : markK3();
        header.companyType = CompanyType::SoleTrader;
    }
    if (tokens.Take(u"K2ALT") && InK2())
        markK2();
    if (tokens.Take(u"K3ALT") && InK3())
        markK3();
    if (tokens.Take(u"K2NODEFAULT") && InK2()) {
        header.kind = AltKind::K2;
        header.k2NoDefault = true;
    }
    if (tokens.Take(u"K3NODEFAULT") && InK3()) {
        header.kind = AltKind::K3;
        header.k3NoDefault = true;
    }
    tokens.Flag(u"K2ONLY", header.k2Only);
    tokens.Flag(u"K3ONLY", header.k3Only);
    tokens.Number(u"VERSIONALT", header.version);
}

// Tables and texts may come in any order, and the counts hold for one alternative. A second table
// or a third body text throws, even within a skipped rubric.
void CRepParser::ParseAltBody()
{
    int tables = 0;
    int texts = 0;
    tokens.Repeat([&] {
        if (tokens.Take(u"TABELL")) {
            if (++tables > mostTables)
                throw CRepParseError{Format(u"Kan ej läsa in tabell def. \nMax antal tabeller (%d st) har redan parsats", tables)};
            ParseTable();
        } else if (const auto text = tokens.TakeTextBlock(u"BRÖDTEXT")) {
            if (++texts > mostBodyTexts)
                throw CRepParseError{Format(u"Kan ej läsa in brödtext. \nMax antal texter (%d st) har redan parsats", texts)};
            ParseBodyText(*text);
        }
    });
}

void CRepParser::ParseBodyText(const QString& text)
{
    TextAttributes body;
    body.text = SplitBilingualText(text);
    tokens.Text(u"ELEMENTNAMN", body.elementName);
    tokens.Text(u"TYPSNITT", body.style.font);
    // These two are taken only to get past them; body text has no use for them.
    tokens.TakeValue(u"XBRLTAX");
    tokens.Take(u"XBRLINSTANT");
    ParseStyle(body.style);
    ParseHelpText();
    if (out)
        out->AddBodyText(body);
}

// The table begins in the builder before its columns and rows. All columns stand before the first
// row, as each row needs their number.
void CRepParser::ParseTable()
{
    TableAttributes table;
    tokens.ExpectMore();
    table.lines = !tokens.Take(u"INGENLINJE");
    tokens.Text(u"XBRLTUPLE", table.xbrlTuple);
    tokens.Text(u"XBRLPERIOD", table.xbrlPeriod);
    if (out)
        out->BeginTable(table);

    int columnCount = 0;
    for (; tokens.Take(u"KOLUMN"); ++columnCount)
        ParseColumn();
    while (tokens.Take(u"RAD"))
        ParseRow(columnCount);
}

void CRepParser::ParseColumn()
{
    const std::optional<CellKind> kind = tokens.TakeKind();
    // Fail throws in every case, so the kind is known to be set when it is read below.
    if (!kind)
        tokens.Fail(u"En kolumntyp förväntades.");

    ColumnAttributes column;
    column.kind = *kind;
    column.heading = ReadHeading(tokens.ExpectString(u"Sträng med kolumnrubrik förväntades"));
    ParseStyle(column.style);
    tokens.Number(u"KKOLUMNBREDD", column.width);
    tokens.TakeValue(u"SKRIVUTHEADER");
    tokens.Text(u"XBRLTAX", column.xbrlElement);
    tokens.Flag(u"XBRLINSTANT", column.xbrlInstant);
    tokens.Flag(u"XBRLANDELAR", column.xbrlShares);
    tokens.Flag(u"XBRLPROCENT", column.xbrlPercent);
    tokens.Flag(u"XBRLCREDIT", column.xbrlCredit);
    tokens.Text(u"TUPLEKOLUMNELEMENTNAMN", column.tupleElementName);
    if (const auto code = tokens.TakeValue(u"ARINFO"))
        column.year = YearTextOfCode(*code);
    if (out)
        out->AddColumn(column);
}

// Attributes come first, then one string for each cell with its own attributes. The first token
// that is no string ends the row.
void CRepParser::ParseRow(int columnCount)
{
    RowAttributes row;
    bool k3Only = false, skipInK3 = false, skipInK2 = false;
    // Most rows go straight on to their cells' strings, which no word of the attributes takes.
    if (tokens.NextIsWord())
        tokens.Repeat([&] {
            tokens.Text(u"ELEMENTNAMN", row.elementName);
            tokens.Text(u"TYPSNITT", row.style.font);
            tokens.Number(u"STORLEK", row.style.size);
            tokens.YesNo(u"FET", row.style.bold);
            tokens.YesNo(u"KURSIV", row.style.italic);
            tokens.Text(u"TTEXTPLACERING", row.style.placement);
            tokens.Number(u"RRADAVSTÅND", row.spacing);
            tokens.Flag(u"INGÅREJISUMMA", row.notInSum);
            tokens.Flag(u"DELRUBRIK", row.subheading);
            tokens.Flag(u"UNDERDELRUBRIK", row.subSubheading);
            tokens.Flag(u"NYSUMMA", row.newSum);
            tokens.Text(u"KOPPLINGSREF", row.linkReference);
            tokens.TakeValue(u"XBRLTAX");
            tokens.Take(u"K2ROWSLOCKED");
            tokens.Flag(u"K3RADONLY", k3Only);
            tokens.Flag(u"K3RADSKIP", skipInK3);
            tokens.Flag(u"K2RADSKIP", skipInK2);
        });

    std::vector<CellAttributes> cells;
    cells.reserve(size_t(columnCount));
    while (const auto text = tokens.TakeString())
        cells.push_back(ParseCell(*text));
    // The test comes after the cells are read, so that a row left out is still consumed and the
    // next one can begin.
    if (!out || (k3Only && !InK3()) || (skipInK3 && InK3()) || (skipInK2 && InK2()))
        return;

    // A short row is filled up with empty cells and a long one keeps its extra ones: with four
    // columns, two cells become four and five stay five.
    cells.resize(std::max(cells.size(), size_t(columnCount)));
    out->AddRow(row);
    for (const CellAttributes& cell : cells)
        out->AddCell(cell);
}

CellAttributes CRepParser::ParseCell(const QString& text)
{
    CellAttributes cell;
    cell.text = SplitMarkedText(text);
    // Most cells are followed by the next one's string, which no word of the attributes takes.
    if (!tokens.NextIsWord())
        return cell;
    tokens.Text(u"CELLELEMENTNAMN", cell.elementName);
    ParseStyle(cell.style);
    tokens.Flag(u"STÄMAVNOT", cell.checkAgainstNote);
    tokens.Flag(u"FGSTÄMAVNOT", cell.checkPreviousYearAgainstNote);
    tokens.Flag(u"CELLAVRUNDDIFF", cell.takesRoundingDifference);
    tokens.Text(u"KOPPLINGSRADREF", cell.linkRowReference);
    // A kind word is optional here, unlike in a column; without one the cell's kind stays unset.
    cell.kind = tokens.TakeKind();
    return cell;
}

// The words are tried once each in this order, and a word that is absent leaves its value as it
// was. Unless the caller repeats the call, a STORLEK after FET is left for the next reader.
void CRepParser::ParseStyle(RepStyle& style)
{
    tokens.Text(u"TYPSNITT", style.font);
    tokens.Number(u"STORLEK", style.size);
    tokens.YesNo(u"FET", style.bold);
    tokens.YesNo(u"KURSIV", style.italic);
    if (tokens.Take(u"UNDERSTRUKEN"))
        style.underline = true;
    tokens.Text(u"TTEXTPLACERING", style.placement);
}
