#pragma once

// The text of a form file as a flat list of statements, with its fragments, loops and repeats written out.

#include <QStringList>

#include <map>
#include <vector>

namespace formc {

// What the compiler throws: "file:line: what is wrong".
struct FormError {
    QString message;
};

struct SourceFile {
    QString name;
    QString text;
};

struct Token {
    QString text;
    bool quoted = false;

    bool Is(QStringView word) const { return !quoted && text == word; }
};

struct Statement {
    QString place;
    std::vector<Token> tokens{};
    int idShift = 0; // what the enclosing repeats add to each cell id
    std::vector<Statement> body{};

    bool Is(QStringView word) const { return tokens.front().Is(word); }
    [[noreturn]] void Fail(const QString& what) const { throw FormError{place + ": " + what}; }
};

// Takes the tokens of a statement from left to right, and fails at one that is missing or of the wrong sort.
class TokenReader {
public:
    explicit TokenReader(const Statement& read) : statement(read) {}

    bool AtEnd() const { return next == statement.tokens.size(); }
    const Token& Peek() const;
    const Token& Take();
    bool TakeIf(QStringView word);
    QString TakeText();
    // A sum of products, such as 1400+50*2.
    int TakeNumber();
    // "1000,1020,1085", "0..5" or "1400..1650/50".
    std::vector<int> TakeNumbers();
    // Millimetres, as twips.
    int TakeLength();
    int ToLength(const QString& millimetres) const;
    void ExpectEnd() const;
    [[noreturn]] void Fail(const QString& what) const { statement.Fail(what); }

private:
    int ToNumber(const QString& text) const;

    const Statement& statement;
    size_t next = 0;
};

class SourceExpander {
public:
    // Its fragments can be used in every file that is expanded afterwards.
    void AddSharedFragments(const SourceFile& file);
    // Only `frame` and `bycolumn` still have a body.
    std::vector<Statement> Expand(const SourceFile& file) const;

private:
    std::map<QString, Statement> shared;
};

} // namespace formc
