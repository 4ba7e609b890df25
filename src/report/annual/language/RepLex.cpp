#include "report/annual/language/RepLex.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "report/annual/language/RepLangDb.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace CRepLangDb;

namespace {

constexpr QStringView quote = u"\"";
constexpr QChar backslash = u'\\';
const QString lineEnd = QStringLiteral("\r\n");

bool IsAsciiLetterOrDigit(QChar character)
{
    return character.unicode() < 0x80 && character.isLetterOrNumber();
}

std::optional<int> NumberOfWord(std::u16string_view word)
{
    if (const auto rubric = std::ranges::find(rubricWords, word, &Word::text); rubric != std::end(rubricWords))
        return int(rubric - rubricWords) + 1;
    for (const KindWord& known : kindWords)
        if (known.word.text == word)
            return int(known.kind);
    return std::nullopt;
}

struct KnownWord {
    std::u16string_view text;
    std::optional<int> number;
    bool beginsTextBlock = false;
};

// The reserved words by their first character, the longest first; a word beginning outside ASCII goes with the last.
class WordsByFirstCharacter {
public:
    WordsByFirstCharacter()
    {
        for (const std::u16string_view word : words)
            groups[GroupOf(word.front())].push_back({word, NumberOfWord(word), std::ranges::count(textBlockWords, word, &Word::text) > 0});
        for (std::vector<KnownWord>& group : groups)
            std::ranges::stable_sort(group, std::ranges::greater(), [](const KnownWord& word) { return word.text.size(); });
    }

    // The longest one, as nothing need separate a word from what follows. Null where none begins the text.
    const KnownWord* FindAtStart(QStringView text) const
    {
        if (text.isEmpty())
            return nullptr;
        const std::u16string_view start(text.utf16(), size_t(text.size()));
        // The second character tells most words of a group apart at once.
        for (const KnownWord& word : groups[GroupOf(start.front())])
            if (word.text.size() <= start.size() && (word.text.size() < 2 || word.text[1] == start[1]) && start.starts_with(word.text))
                return &word;
        return nullptr;
    }

private:
    static constexpr size_t otherGroup = 128;

    static size_t GroupOf(char16_t first) { return first < otherGroup ? first : otherGroup; }

    std::array<std::vector<KnownWord>, otherGroup + 1> groups;
};

const KnownWord* FindWordAtStart(QStringView text)
{
    static const WordsByFirstCharacter byFirstCharacter;
    return byFirstCharacter.FindAtStart(text);
}

// Whether every line feed already follows a carriage return, as in files that the program writes.
bool HasCrLfLineEnds(QStringView text)
{
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
        if (at == 0 || text[at - 1] != u'\r')
            return false;
    return true;
}

// Drops what separates the text from its word and from its terminator.
QString TidyTextBlock(const QString& text)
{
    for (const QStringView lead : std::initializer_list<QStringView>{u" ", u"\r\n", u"\n\r", u"\r", u"\n"})
        if (text.startsWith(lead))
            return TrimmedRight(QStringView(text).mid(lead.size()));
    return TrimmedRight(text);
}

} // namespace

CRepLex::CRepLex(QString text) : source(std::move(text))
{
    if (!HasCrLfLineEnds(source))
        source.replace(lineEnd, QStringLiteral("\n")).replace(u'\n', lineEnd);
    if (!source.endsWith(lineEnd))
        source += lineEnd;
}

const CRepToken* CRepLex::ReadToken()
{
    if (std::exchange(textBlockPending, false)) {
        token = ReadTextBlock();
    } else {
        SkipSeparators();
        if (Rest().isEmpty())
            return nullptr;
        token = Rest().startsWith(quote.front()) ? ReadString() : ReadWord();
    }
    token.line = line;
    return &token;
}

void CRepLex::Advance(qsizetype count)
{
    // Strings and text blocks run over many characters and few lines, which the search for a line feed passes quickly.
    constexpr qsizetype shortStep = 16;
    const QStringView passed = QStringView(source).sliced(position, count);
    if (count < shortStep)
        line += int(std::ranges::count(passed, u'\n'));
    else
        for (qsizetype at = passed.indexOf(u'\n'); at >= 0; at = passed.indexOf(u'\n', at + 1))
            ++line;
    position += count;
}

// Counts the lines that it passes as it looks for the token's start.
void CRepLex::SkipSeparators()
{
    const QStringView rest = Rest();
    qsizetype count = 0;
    for (; count < rest.size(); ++count) {
        const QChar character = rest[count];
        if (character == u'\n')
            ++line;
        else if (character == backslash || character == quote.front() || IsAsciiLetterOrDigit(character))
            break;
    }
    position += count;
}

CRepToken CRepLex::ReadWord()
{
    if (!Rest().startsWith(backslash))
        throw CRepSyntaxError{{DescribeFirstCharacterError()}};
    Pass(1);

    const KnownWord* word = FindWordAtStart(Rest());
    if (!word) {
        CRepSyntaxError error{{DescribeError(u"Ett reserverat ord förväntades efter '\\', men fanns ej:\n")}};
        SkipSeparators();
        if (!Rest().isEmpty() && IsAsciiLetterOrDigit(Rest().front()))
            error.messages.append(DescribeFirstCharacterError());
        throw error;
    }
    Pass(std::ssize(word->text));
    textBlockPending = word->beginsTextBlock;
    return {.word = QStringView(word->text.data(), std::ssize(word->text)), .number = word->number};
}

CRepToken CRepLex::ReadString()
{
    Pass(1);
    const int firstLine = line;
    QString text = TakeUpTo(quote);
    // A string that passed no line feed holds no line end to join.
    if (line != firstLine)
        ReplaceAllIn(text, lineEnd, u" ");
    return {CRepToken::Kind::String, quote, std::move(text)};
}

CRepToken CRepLex::ReadTextBlock()
{
    return {CRepToken::Kind::TextBlock, textBlockEnd.mid(1), TidyTextBlock(TakeUpTo(textBlockEnd))};
}

// A backslash before the terminator makes that a part of the text. Most texts hold none, and are copied once, at their size.
QString CRepLex::TakeUpTo(QStringView terminator)
{
    QString text;
    for (;;) {
        const qsizetype length = terminator.size() == 1 ? Rest().indexOf(terminator.front()) : Rest().indexOf(terminator);
        if (length < 0)
            throw CRepEndOfToken{};
        const QStringView piece = Rest().left(length);
        Advance(length + terminator.size());
        if (!piece.endsWith(backslash)) {
            if (text.isNull())
                return piece.isEmpty() ? QString() : piece.toString();
            text += piece;
            return text;
        }
        text += piece.chopped(1);
        text += terminator;
    }
}

QString CRepLex::DescribeError(QStringView message) const
{
    constexpr qsizetype longestExcerpt = 150;
    const QStringView excerpt = Rest().left(std::min(Rest().indexOf(lineEnd), longestExcerpt));
    return Format(u"Syntax fel i data eller mall fil, på rad %d\n%sInbuffer: <%s>\n", line, message.toString(), excerpt.toString());
}

QString CRepLex::DescribeFirstCharacterError() const
{
    return DescribeError(u"Första tecknet förväntades vara början på en sträng, \" ,\n eller början på ett reserverat ord, \\.\n");
}
