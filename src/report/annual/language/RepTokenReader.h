#pragma once

// What the parser asks of the tokens. Every Take leaves a token that does not fit, and is false at the end of the input.

#include "report/annual/language/RepLangDb.h"
#include "report/annual/language/RepLex.h"

// Thrown when the input does not fit the grammar.
struct CRepParseError {
    QString message;
};

// The number that a text begins with, held within 32 bits; 0 without digits.
int ReadLeadingNumber(QStringView text);

class RepTokenReader {
public:
    using Word = CRepLangDb::Word;

    explicit RepTokenReader(const QString& text) : lexer(text) {}

    const CRepToken& GetLastToken() const { return lexer.GetLastToken(); }
    bool AtEnd() { return Peek() == nullptr; }
    // Whether a reserved word comes next, which every Take of a word asks first.
    bool NextIsWord()
    {
        const CRepToken* token = Peek();
        return token && token->kind == CRepToken::Kind::Word;
    }
    void ExpectMore();

    bool Take(Word word)
    {
        const CRepToken* token = Peek();
        return TakeIf(token && token->word == QStringView(word.text.data(), std::ssize(word.text)));
    }
    std::optional<int> TakeRubricLevel();
    std::optional<CellKind> TakeKind();
    std::optional<QString> TakeString() { return TakeText(CRepToken::Kind::String); }
    // These two read a word with its text.
    std::optional<QString> TakeValue(Word word);
    std::optional<QString> TakeTextBlock(Word word);

    // An optional attribute. A word without its string counts as having an empty one.
    void Flag(Word word, bool& value);
    void Text(Word word, QString& value);
    void Number(Word word, int& value);
    void Number(Word word, std::optional<int>& value);
    void YesNo(Word word, std::optional<bool>& value);

    // These throw with the complaint.
    void Expect(Word word, QStringView complaint);
    QString ExpectString(QStringView complaint);
    [[noreturn]] void Fail(QStringView complaint);

    // Runs the round again and again, as long as it takes a token.
    void Repeat(const std::function<void()>& round);

private:
    // These run for every word that the parser tries, and so stand here, where they are inlined.
    const CRepToken* Peek()
    {
        const CRepToken* token = lexer.NextToken();
        if (token)
            lexer.PushBack();
        return token;
    }
    bool TakeIf(bool fits)
    {
        if (fits) {
            lexer.NextToken();
            ++takenCount;
        }
        return fits;
    }
    std::optional<QString> TakeText(CRepToken::Kind kind);

    CRepLex lexer;
    int takenCount = 0;
};
