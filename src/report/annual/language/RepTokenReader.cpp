/*
 * Answers the parser's questions about the next token, taking it only when it fits, so optional
 * parts can be tried one after another. The readers for values leave the caller's variable alone
 * when their word is absent. Faults leave as exceptions, with the end of the input kept apart from
 * a wrong token.
 */
#include "report/annual/language/RepTokenReader.h"

#include "Util/PUtil/values/Num.h"
#include "report/annual/model/ReportElement.h"

int ReadLeadingNumber(QStringView text)
{
    // Text after the digits is ignored, so "12 st" gives 12, and text without a number gives 0.
    return ClampToInt32(std::strtoll(text.toLatin1().constData(), nullptr, 10));
}

void RepTokenReader::ExpectMore()
{
    if (AtEnd())
        throw CRepEndOfToken{};
}

std::optional<int> RepTokenReader::TakeRubricLevel()
{
    // The search stops at the first word taken, so the last token is that word and carries its
    // level.
    return std::ranges::any_of(CRepLangDb::rubricWords, [this](Word word) { return Take(word); }) ? GetLastToken().number : std::nullopt;
}

std::optional<CellKind> RepTokenReader::TakeKind()
{
    for (const auto& [word, kind] : CRepLangDb::kindWords)
        if (Take(word))
            return kind;
    return std::nullopt;
}

std::optional<QString> RepTokenReader::TakeText(CRepToken::Kind kind)
{
    const CRepToken* token = Peek();
    return TakeIf(token && token->kind == kind) ? std::optional(token->text) : std::nullopt;
}

std::optional<QString> RepTokenReader::TakeValue(Word word)
{
    // Null means that the word is absent; a word without a string after it gives an empty text.
    return Take(word) ? std::optional(TakeString().value_or(QString())) : std::nullopt;
}

std::optional<QString> RepTokenReader::TakeTextBlock(Word word)
{
    return Take(word) ? TakeText(CRepToken::Kind::TextBlock) : std::nullopt;
}

void RepTokenReader::Flag(Word word, bool& value)
{
    if (Take(word))
        value = true;
}

void RepTokenReader::Text(Word word, QString& value)
{
    if (const auto text = TakeValue(word))
        value = *text;
}

void RepTokenReader::Number(Word word, int& value)
{
    if (const auto text = TakeValue(word))
        value = ReadLeadingNumber(*text);
}

void RepTokenReader::Number(Word word, std::optional<int>& value)
{
    // The value -1 stands for none, so a text of "-1" also leaves the number unset.
    constexpr int notGiven = -1;
    int number = value.value_or(notGiven);
    Number(word, number);
    value = number == notGiven ? std::nullopt : std::optional(number);
}

void RepTokenReader::YesNo(Word word, std::optional<bool>& value)
{
    // An answer other than these two clears an earlier value.
    if (const auto text = TakeValue(word))
        value = IsOneOfIds(*text, {u"Ja", u"Nej"}) ? std::optional(SameId(*text, u"Ja")) : std::nullopt;
}

void RepTokenReader::Expect(Word word, QStringView complaint)
{
    if (!Take(word))
        Fail(complaint);
}

QString RepTokenReader::ExpectString(QStringView complaint)
{
    if (const auto text = TakeString())
        return *text;
    Fail(complaint);
}

void RepTokenReader::Fail(QStringView complaint)
{
    // At the end of the input this throws first, so the complaint is only for a token that does
    // not fit.
    ExpectMore();
    throw CRepParseError{complaint.toString()};
}

void RepTokenReader::Repeat(const std::function<void()>& round)
{
    // Starting at -1 ensures a first round. A round that takes no token leaves the count unchanged
    // and ends the loop.
    for (int before = -1; before != takenCount;) {
        before = takenCount;
        round();
    }
}
