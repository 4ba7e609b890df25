/*
 * Holds the vocabulary of the report language as compile-time tables. The array of words is the
 * full list, and Word wraps a spelling that has been checked against it, so the smaller tables
 * below it, and code that builds a Word, cannot name a word that is not listed. The tables also
 * tie words to cell kinds and rubric levels.
 */
#pragma once

// The reserved words of the report language, which the tokenizer, the parser and the writer share.

#include "report/annual/model/Attributes.h"

#include <algorithm>
#include <string_view>

namespace CRepLangDb {

// A new word must be added here before a Word can be made of it. Spellings are compared exactly,
// so u"tabell" is refused although u"TABELL" is listed.
inline constexpr std::u16string_view words[] = {
    // The file.
    u"FORMATVERSION", u"MALLFIL", u"DATAFIL", u"K1VALLKOR", u"K2VALLKOR", u"K3VALLKOR", u"SIDFOT", u"SIDRUBRIK", u"FÖRSIDA", u"ALLMTEXT",
    u"FÖRETAGSTEXT", u"ORGNRTEXT", u"TITELTEXT", u"INHTEXT", u"FÄLTDEF",
    // Rubrics.
    u"RUB1", u"RUB2", u"RUB3", u"RUB4", u"RUB5", u"RUB6", u"NOTDEF", u"FF", u"PAGEBREAKEJK2", u"DEFAULT", u"VISASIDHUVUD", u"VISASIDNUM",
    u"PÅBÖRJASIDNUM", u"DOCID", u"KOPPLINGALTIX", u"KOPPLINGRADNIVA", u"STATUS", u"K2DEFAULT", u"K3DEFAULT", u"K2OBLIG", u"K2LOCKED",
    u"K2RUB", u"K3RUB", u"HBDEFAULT", u"HBNODEFAULT", u"K2ONLY", u"K3ONLY", u"HJÄLPTEXT",
    // Alternatives.
    u"ALT", u"ALT*", u"XBRLALT", u"INAKTIV", u"XBRLNOEXPORT", u"HBALT", u"EFALT", u"K2ALT", u"K3ALT", u"K2NODEFAULT", u"K3NODEFAULT",
    u"VERSIONALT", u"BRÖDTEXT", u"ELEMENTNAMN",
    // Styles.
    u"TYPSNITT", u"STORLEK", u"FET", u"KURSIV", u"UNDERSTRUKEN", u"TTEXTPLACERING",
    // Tables and columns.
    u"TABELL", u"INGENLINJE", u"XBRLTUPLE", u"XBRLPERIOD", u"KOLUMN", u"KKOLUMNBREDD", u"SKRIVUTHEADER", u"XBRLTAX", u"XBRLINSTANT",
    u"XBRLANDELAR", u"XBRLPROCENT", u"XBRLCREDIT", u"TUPLEKOLUMNELEMENTNAMN", u"ARINFO", u"TEXT", u"TAL", u"TAL0", u"TAL1", u"TAL2",
    u"TALSUMMA", u"BELOPP", u"BELOPPSUMMA", u"TALTEXT", u"NOTREF", u"DATE", u"CHOICELIST",
    // Rows and cells.
    u"RAD", u"RRADAVSTÅND", u"INGÅREJISUMMA", u"DELRUBRIK", u"UNDERDELRUBRIK", u"NYSUMMA", u"KOPPLINGSREF", u"K2ROWSLOCKED", u"K3RADONLY",
    u"K3RADSKIP", u"K2RADSKIP", u"CELLELEMENTNAMN", u"STÄMAVNOT", u"FGSTÄMAVNOT", u"CELLAVRUNDDIFF", u"KOPPLINGSRADREF",
    // Known, but taken nowhere.
    u"XBRLTEXT", u"XBRLTECKENVÄND", u"XBRLINGÅENDE"};

// A reserved word. A misspelt one does not compile.
struct Word {
    // Being consteval, it runs only in the compiler, where reaching the throw is an error; nothing
    // is searched or thrown at run time.
    consteval Word(const char16_t* spelling) : text(spelling)
    {
        if (std::ranges::find(words, text) == std::end(words))
            throw "not a reserved word";
    }

    std::u16string_view text;
};

// Begins with a single backslash, written doubled in the literal. It is not among the words, and
// is therefore a plain view and not a Word.
inline constexpr QStringView textBlockEnd = u"\\TEXTSLUT";
inline constexpr Word textBlockWords[] = {u"SIDFOT", u"SIDRUBRIK", u"BRÖDTEXT", u"HJÄLPTEXT"};

// From level 1.
inline constexpr Word rubricWords[] = {u"RUB1", u"RUB2", u"RUB3", u"RUB4", u"RUB5", u"RUB6"};

// Pairs the spelling of a cell kind with its value, so that one table can serve both directions.
struct KindWord {
    Word word;
    CellKind kind;
};
// Some words begin with another one, as TALSUMMA and TAL0 do with TAL, so a lookup has to compare
// whole words and not beginnings.
inline constexpr KindWord kindWords[] = {{u"TEXT", CellKind::Text},
                                         {u"TAL", CellKind::Number},
                                         {u"TALSUMMA", CellKind::NumberSum},
                                         {u"BELOPP", CellKind::Amount},
                                         {u"BELOPPSUMMA", CellKind::AmountSum},
                                         {u"TAL0", CellKind::Number0},
                                         {u"TAL1", CellKind::Number1},
                                         {u"TAL2", CellKind::Number2},
                                         {u"TALTEXT", CellKind::NumberText},
                                         {u"NOTREF", CellKind::NoteRef},
                                         {u"DATE", CellKind::Date},
                                         {u"CHOICELIST", CellKind::ChoiceList}};

// The values of ARINFO, in the order of columnYearTexts.
inline constexpr QStringView yearCodes[] = {u"A", u"F", u"FF", u"FFF", u"FFFF"};

} // namespace CRepLangDb
