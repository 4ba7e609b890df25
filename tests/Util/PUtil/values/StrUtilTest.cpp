/*
 * Checks the text helpers: Swedish ordering, search and replace, shortening, splitting of names,
 * addresses and separated lists, wildcards, markup and the shipped string tables. Much of it is
 * table-driven, with the edge cases listed as rows and one loop that applies the function. The
 * comparison rules differ between groups, so a match in one function says nothing about another:
 * sorting, list filtering and plain search each treat case and accents in their own way. The
 * resource tests read the data files that ship with the program.
 */
#include "Util/PUtil/values/StrUtil.h"

#include "Util/PUtil/values/Markup.h"
#include "Util/PUtil/values/NameAndAddress.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/Folders.h"
#include "support/TestFiles.h"

using testing::ElementsAre;
using testing::FieldsAre;

TEST(StrUtil, SortsInTheSwedishOrder)
{
    // Each neighbouring pair is compared in both directions. The letter w sorts as v, so wa comes
    // before Vb, and å, ä and ö follow z in that order.
    const QStringView ordered[] = {u"", u" z", u"-", u"€", u"1", u"abc", u"ABCD", u"wa", u"Vb", u"Zeta", u"åsa", u"Ära", u"östen", u"Ω"};
    for (size_t i = 1; i < std::size(ordered); ++i) {
        EXPECT_LT(CompareTextNoCase(ordered[i - 1], ordered[i]), 0) << ordered[i];
        EXPECT_GT(CompareTextNoCase(ordered[i], ordered[i - 1]), 0) << ordered[i];
    }
    // Here v equals w, and É and Š equal their base letters; the locale comparison below keeps v
    // and w apart.
    EXPECT_EQ(CompareTextNoCase(u"vinÉŠ", u"Wines"), 0);
    EXPECT_NE(CompareTextLocaleNoCase(u"vin", u"Win"), 0);
    EXPECT_EQ(CompareTextLocaleNoCase(u"ÅR", u"år"), 0);
}

TEST(StrUtil, FindsAndReplaces)
{
    EXPECT_EQ(FindSubstring(u"år ÅR", u"år", 1, Qt::CaseInsensitive), 3);
    EXPECT_EQ(FindSubstring(u"år ÅR", u"år", 1), -1);
    EXPECT_EQ(FindSubstring(u"a", u""), -1);
    EXPECT_EQ(ReplaceSubstring(u"aXbXcx", u"x", u"-", Qt::CaseInsensitive), u"a-b-c-");
    // The last argument is the number of the occurrence, not a position: from position 2 the final
    // x would have been replaced as well.
    EXPECT_EQ(ReplaceSubstring(u"aXbXcx", u"x", u"-", Qt::CaseInsensitive, 2), u"aXb-cx");
    EXPECT_EQ(ReplaceSubstring(u"aXbXcx", u"x", u"-", Qt::CaseInsensitive, allButFirstOccurrence), u"aXb-c-");
    // Replaced text is not searched again, otherwise this would never end.
    EXPECT_EQ(ReplaceSubstring(u"aa", u"a", u"aa"), u"aaaa");
    EXPECT_EQ(ReplaceFourCharsAt(u"a2026b", 1), u"ab");
}

TEST(StrUtil, TrimsAndShortens)
{
    // The no-break space is not trimmed, and IsBlank does not count it as blank either.
    EXPECT_EQ(Trimmed(u" \t\u00A0a b\r\n"), u"\u00A0a b");
    EXPECT_TRUE(IsBlank(u" \r\n") && IsBlank({}) && !IsBlank(u"\u00A0"));
    // An empty text passes, but a lone 0 does not.
    EXPECT_TRUE(IsPlainNumber(u"10") && IsPlainNumber(u"") && !IsPlainNumber(u"0") && !IsPlainNumber(u"1a"));
    // A doubled ampersand stands for one real ampersand, and a single one disappears, even at the
    // end.
    EXPECT_EQ(StripMnemonics(u"&Arkiv && B&"), u"Arkiv & B");
    EXPECT_EQ(TextFrom(u"abc", 1) + TextFrom(u"abc", 9) + TextWithoutLast(u"abc", 1) + TextWithoutLast(u"abc", 9), u"bcab");
}

TEST(StrUtil, ShortensTextWithEllipsisBetweenWholeCharacters)
{
    using namespace Qt::StringLiterals;
    // Each UTF-16 unit measures 1, so that a cut inside a character would fit where the whole character does not.
    const auto units = [](const QString& text) { return int(text.size()); };
    const struct {
        QString text;
        int width;
        CutAt cut;
        QString fitted;
    } cases[] = {
        {"Bokslut", 7, CutAt::End, "Bokslut"},
        {"Bokslut", 6, CutAt::End, "Bok..."},
        {"Bokslut", 6, CutAt::Start, "...lut"},
        {"Bok slut", 7, CutAt::End, "Bok..."},
        {"Bok slut", 7, CutAt::Start, "...slut"},
        {"Bokslut", 4, CutAt::End, "B..."},
        {"Bokslut", 3, CutAt::End, "..."},
        {"Bokslut", 2, CutAt::End, ""},
        {"  Bokslut", 4, CutAt::End, "..."},
        {"", 0, CutAt::End, ""},
        {u"Ab\U0001F600cde"_s, 6, CutAt::End, "Ab..."},
        {u"Ab\U0001F600cdef"_s, 7, CutAt::End, u"Ab\U0001F600..."_s},
        {u"abcd\U0001F600e"_s, 5, CutAt::Start, "...e"},
        {u"Me\u0301xico"_s, 5, CutAt::End, "M..."},
        {u"Me\u0301xico"_s, 6, CutAt::End, u"Me\u0301..."_s},
        {u"Sm\u00E5land"_s, 5, CutAt::End, u"Sm..."_s},
    };
    for (const auto& [text, width, cut, fitted] : cases)
        EXPECT_EQ(FitTextWithEllipsis(text, width, units, cut), fitted) << text << " " << width;
}

TEST(StrUtil, SplitsAddressesAndNames)
{
    EXPECT_THAT(SplitPostalAddress(u"SE-123 45 Storby"), FieldsAre("SE-123 45", "Storby"));
    // Five digits are regrouped as 123 45 and the outer spaces are removed.
    EXPECT_THAT(SplitPostalAddress(u" 12345  Stora By "), FieldsAre("123 45", "Stora By"));
    // Without a recognised Swedish postal code the whole text is returned as the town.
    for (const QString text : {"123456 Storby", "1234 Storby", "NO-123 45 Oslo", "Storby", ""})
        EXPECT_THAT(SplitPostalAddress(text), FieldsAre("", text));

    EXPECT_THAT(SplitPersonName(u" Eva Maria Ek "), FieldsAre("Eva Maria", "Ek"));
    // Swapped order takes the surname from the first word instead of the last.
    EXPECT_THAT(SplitPersonName(u"Ek Eva Maria", u' ', NameOrder::Swapped), FieldsAre("Eva Maria", "Ek"));
    EXPECT_THAT(SplitPersonName(u"Ek, Eva", u','), FieldsAre("Ek", "Eva"));
    // With nothing after the comma the text is not split and keeps its comma.
    EXPECT_THAT(SplitPersonName(u"Ek,", u','), FieldsAre("", "Ek,"));
    EXPECT_THAT(SplitPersonName(u"Ek"), FieldsAre("", "Ek"));
}

TEST(Tokens, CountsSplitsAndFinds)
{
    EXPECT_EQ(CountTokensByChar(u"a;;b;;", u';'), 5);
    // Drop removes both empty fields at the end but keeps the one between a and b.
    EXPECT_EQ(CountTokensByChar(u"a;;b;;", u';', TrailingEmpty::Drop), 3);
    EXPECT_EQ(CountTokens(u"", u";"), 0);
    EXPECT_EQ(CountTokens(u"a", u""), 1);
    EXPECT_THAT(SplitStringBy(u"a::::b::", u"::"), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(SplitString(u"a,b", u',', TrailingEmpty::Keep, 1), ElementsAre("a"));
    EXPECT_EQ(GetTokenByChar(u"a\t\tc", 2), u"c");
    // An index out of range and an empty field give the same empty text, so the result cannot tell
    // them apart.
    for (const int index : {-1, 1, 3})
        EXPECT_EQ(GetTokenByChar(u"a\t\tc", index), u"");
    // Whole fields are compared, so ab does not match, and a negative start searches from the
    // beginning.
    EXPECT_EQ(FindTokenIndex(u"ab;a;b", u"A", u";", Qt::CaseInsensitive, -1), 1);
    EXPECT_EQ(FindTokenIndex(u"ab;a;b", u"A", u";", Qt::CaseSensitive), -1);
    EXPECT_EQ(FindTokenIndexByChar(u"a;b;a", u"a", u';', Qt::CaseSensitive, 1), 2);
}

TEST(Tokens, RemovesAndReplacesAField)
{
    // Removing a field also removes one separator, the one before it when the field is last. An
    // empty text has one empty field here, although CountTokens gives 0 for it.
    const struct {
        const char* text;
        int index;
        QStringView removed, replaced;
    } cases[] = {{"a;b;c", 0, u"b;c", u"x;b;c"},
                 {"a;b;c", 1, u"a;c", u"a;x;c"},
                 {"a;b;c", 2, u"a;b", u"a;b;x"},
                 {"a;", 1, u"a", u"a;x"},
                 {"a", 0, u"", u"x"},
                 {"", 0, u"", u"x"},
                 {"a;b", 2, u"a;b", u"a;b"},
                 {"a;b", -1, u"a;b", u"a;b"}};
    for (const auto& [text, index, removed, replaced] : cases) {
        QString shorter = text;
        QString changed = text;
        // The expected text shows whether the index exists: x appears only where a field could be
        // replaced.
        const bool exists = replaced.contains(u'x');
        EXPECT_EQ(RemoveToken(shorter, index, u";"), exists);
        EXPECT_EQ(ReplaceTokenByChar(changed, index, u"x", u';'), exists);
        EXPECT_EQ(shorter, removed);
        EXPECT_EQ(changed, replaced);
    }
}

TEST(Tokens, JoinsAndSorts)
{
    QString list;
    // The empty field is skipped, so no double separator arises; AppendWithTab further down does
    // add its tab for an empty text.
    for (const QStringView field : {u"b", u"", u"Ö", u"A"})
        AppendWithSeparator(list, field, u";");
    EXPECT_TRUE(SortTokens(list, u";"));
    EXPECT_EQ(list, u"A;b;Ö");
    SortTokensByChar(list, u';', Qt::DescendingOrder);
    AppendWithTab(list, u"");
    EXPECT_EQ(list, u"Ö;b;A\t");
    EXPECT_FALSE(SortTokens(list, u","));
}

TEST(Wildcard, MatchesAWholeText)
{
    // A question mark needs exactly one character and an asterisk accepts none, so a*? does not
    // match a single a. The pattern must cover the whole text, and case is ignored by default.
    const struct {
        QStringView text, pattern;
        bool matches;
    } cases[] = {{u"Åbc", u"å?C", true},    {u"ac", u"a?c", false},    {u"a", u"a*", true},       {u"a", u"a*?", false},
                 {u"abcbc", u"a*bc", true}, {u"abcb", u"a**c", false}, {u"abc", u"ab", false},    {u"", u"", true},
                 {u"a?c", u"a\\?c", false}, {u"x?c", u"?\\?c", true},  {u"xbc", u"?\\?c", false}, {u"a*b", u"a*", true}};
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(MatchesWildcard(text, pattern), matches) << text << " against " << pattern;
    EXPECT_FALSE(MatchesWildcard(u"abc", u"a*C", Qt::CaseSensitive));
}

TEST(Wildcard, FindsAndReplacesTheShortestMatches)
{
    EXPECT_EQ(FindWildcard(u"<a> <b>", u"<*>", 1), 4);
    EXPECT_EQ(FindWildcard(u"ab a*\\", EscapeWildcards(u"A*\\")), 3);
    EXPECT_EQ(ReplaceWildcardMatches(u"<a> och <bc> <", u"<*>", u"<>"), u"<> och <> <");
    // An asterisk at the end takes the rest of the text, which gives one replacement and not one
    // per character.
    EXPECT_EQ(ReplaceWildcardMatches(u"abc", u"*", u"x"), u"x");
    EXPECT_EQ(ReplaceWildcardMatches(u"abc", u"", u"x"), u"abc");
    // The position is counted with escapes resolved: the pattern reads a*b? and its first active
    // wildcard is at 3.
    EXPECT_EQ(FindFirstWildcard(u"a\\*b?"), 3);
    // Characters special to LIKE are put in brackets to stay literal, while the escaped asterisk
    // becomes a plain one.
    EXPECT_EQ(WildcardToSqlLike(u"a*?%_[\\*"), u"a%_[%][_][[]*");
}

TEST(Wildcard, FiltersAListAsItsColumnSearchFinds)
{
    // A filter matches from the start of a column, so afe does not find Kafé but 30 finds 3010.
    // Accents as in é are ignored, whereas å and ö are letters of their own and do not match a and
    // o.
    const struct {
        QStringView row, filter;
        bool matches;
    } cases[] = {{u"3010\tÉclairer", u"ecl", true},
                 {u"3010\tentrébiljetter", u"ENTRE", true},
                 {u"1930\tÅrets bank", u"ar", false},
                 {u"1930\tÅrets bank", u"år", true},
                 {u"3010\tÖl och vin", u"o", false},
                 {u"3010\tÖl och vin", u"öl", true},
                 {u"3010\tKafé", u"kafe*", true},
                 {u"3010\tKafé", u"?AFÉ", true},
                 {u"3010\tKafé", u"afe", false},
                 {u"3010\tKafé", u"", true},
                 {u"", u"a", false},
                 {u"3010\tKafé", u"30", true}};
    for (const auto& [row, filter, matches] : cases)
        EXPECT_EQ(ColumnTextMatchesPattern(row, filter), matches) << row << " filtered by " << filter;
}

TEST(Markup, IsStrippedOnlyFromATextThatHasSome)
{
    const struct {
        const char* text;
        QStringView plain;
    } cases[] = {{"{b:Fet {i:båda}} text", u"Fet båda text"}, {"{x:y}", u"{x:y}"}, {"{b}", u"{b}"}, {"{x:y} {PLa.pdf:Läs}", u"y Läs"}};
    for (const auto& [text, plain] : cases) {
        QString stripped = text;
        StripMarkup(stripped);
        EXPECT_EQ(stripped, plain);
    }
}

TEST(StringTable, HasEachNumberOnce)
{
    // The set spans all the table files, so a number used in two different files is also caught.
    QSet<int> ids;
    for (const QFileInfo& table : QDir(ShippedDataPath(u"strings")).entryInfoList(QDir::Files)) {
        for (const QByteArray& line : ReadTestFile(table.filePath()).split('\n')) {
            // Blank lines and lines that begin with # carry no number.
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const int id = line.left(line.indexOf('\t')).toInt();
            EXPECT_FALSE(ids.contains(id) || LoadResString(id).isEmpty()) << line.constData();
            ids.insert(id);
        }
    }
    EXPECT_EQ(LoadResStringFormatted(613, "å", "b", "c"), u"å (b):\r\nc");
}

TEST(StringTable, ReadsDocumentsUpToTheirEndMarker)
{
    const TempFolder folder;
    // GetTextResource takes a name relative to the shipped data folder, so the temporary file is
    // addressed by a relative path from there.
    const QString name = QDir(ShippedDataFolder()).relativeFilePath(folder.Write(u"text.txt", "Hjälp\r\n##End of file##\r\n"));
    EXPECT_EQ(GetTextResource(name), u"Hjälp\r\n");
    EXPECT_EQ(GetTextResource("missing.txt"), u"");
    // A missing page gives the address of a blank page, where a missing text gives an empty
    // string.
    EXPECT_EQ(LoadHtmlResource("missing.htm"), u"about:blank");
}
