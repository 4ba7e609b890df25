#pragma once

// Cuts a text of the report language into reserved words, strings and text blocks.

#include <QStringList>

#include <optional>
#include <utility>

struct CRepToken {
    enum class Kind { Word, String, TextBlock };

    Kind kind = Kind::Word;
    QStringView word{};
    QString text{};              // of a string or a text block
    std::optional<int> number{}; // the level of a rubric word, or the id of a kind word
    int line = -1;               // on which it ends
};

// Thrown at a character that begins no token, with the messages for the user.
struct CRepSyntaxError {
    QStringList messages;
};

// Thrown when the input ends where it must go on.
struct CRepEndOfToken {};

class CRepLex {
public:
    explicit CRepLex(QString text);

    // Null at the end of the input. The token is valid until the next call.
    const CRepToken* NextToken() { return std::exchange(pushedBack, false) ? &token : ReadToken(); }
    // Makes NextToken answer the same token again.
    void PushBack() { pushedBack = true; }
    const CRepToken& GetLastToken() const { return token; }

private:
    const CRepToken* ReadToken();
    QStringView Rest() const { return QStringView(source).mid(position); }
    void Advance(qsizetype count);
    // Passes characters that hold no line feed, as a reserved word, its backslash and a quote.
    void Pass(qsizetype count) { position += count; }
    void SkipSeparators();
    CRepToken ReadWord();
    CRepToken ReadString();
    CRepToken ReadTextBlock();
    QString TakeUpTo(QStringView terminator);
    QString DescribeError(QStringView message) const;
    QString DescribeFirstCharacterError() const;

    QString source; // every line ends with CR LF
    qsizetype position = 0;
    int line = 1;
    CRepToken token;
    bool pushedBack = false;
    bool textBlockPending = false;
};
