/*
 * Writes a form file out as plain statements. The text is cut into tokens and lines, BodyReader
 * nests the statements under those that open a body, TakeFragments collects the definitions, and
 * Expansion writes out `use`, `for` and `repeat`. As definitions are collected before anything is
 * expanded, a fragment may be used above the line that defines it. Variables are replaced only
 * while a body is written out, since their values differ from round to round. TokenReader checks
 * and converts the tokens of one statement, here and in the later steps.
 */
#include "formc/FormSource.h"

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <QRegularExpression>

namespace formc {
namespace {

using Statements = std::vector<Statement>;
using Fragments = std::map<QString, Statement>;

// Counts fragments used within fragments; loops and repeats do not add to it.
constexpr int deepestNesting = 20;
constexpr double tenthsPerMm = 10;

std::vector<Token> Tokenize(const QString& line, const Statement& statement)
{
    // A text, a comment, a separator, a word (which may hold a colon, but not end in one), or a stray quote.
    static const QRegularExpression pattern(R"re("((?:\\.|[^"\\])*)"|#.*|[|&:]|[^\s|&"]*[^\s|&":]|")re");
    std::vector<Token> tokens;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(line)) {
        const QString text = match.captured();
        // A lone quote is matched last, only where no closed text begins, so it means that the
        // closing quote is missing.
        if (text == u'"')
            statement.Fail("a text lacks its closing quote");
        // The captured part leaves out the outer quotes. Only \" is resolved; a backslash with n
        // stays as two characters, which the row layout looks for.
        if (text.startsWith(u'"'))
            tokens.push_back({match.captured(1).replace("\\\"", "\""), true});
        else if (!text.startsWith(u'#'))
            tokens.push_back({text});
    }
    return tokens;
}

Statements ReadLines(const SourceFile& file)
{
    Statements lines;
    bool continues = false;
    int number = 0;
    for (const QString& text : file.text.split(u'\n')) {
        Statement line{QString("%1:%2").arg(file.name).arg(++number)};
        line.tokens = Tokenize(text, line);
        // The backslash must be a token of its own, so a word that merely ends in one does not
        // continue the line. A comment may follow it, as comments are already dropped.
        const bool continued = std::exchange(continues, !line.tokens.empty() && line.tokens.back().Is(u"\\"));
        if (continues)
            line.tokens.pop_back();
        // A joined statement keeps the place of its first line. Lines without tokens are left out,
        // because Statement::Is reads the first token unchecked.
        if (continued && !lines.empty())
            lines.back().tokens.insert(lines.back().tokens.end(), line.tokens.begin(), line.tokens.end());
        else if (!line.tokens.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// A new word that opens a block must be added here; otherwise its `end` would close the block
// around it, or nothing.
bool HasBody(const Statement& line)
{
    return line.Is(u"define") || line.Is(u"for") || line.Is(u"repeat") || line.Is(u"frame") || line.Is(u"bycolumn");
}

// Gives each statement that has a body either the rest of its line after a colon, or the lines up to its `end`.
class BodyReader {
public:
    explicit BodyReader(const SourceFile& file) : lines(ReadLines(file)) {}

    // Calls itself through WithBody for nested blocks. All levels share `next`, so the outer one
    // goes on after the `end` of the inner one. Without an opener it reads the whole file.
    Statements Read(const Statement* opener = nullptr)
    {
        Statements read;
        while (next < lines.size()) {
            Statement line = lines[next++];
            if (line.Is(u"end") && !opener)
                line.Fail("`end` closes nothing");
            if (line.Is(u"end"))
                return read;
            read.push_back(WithBody(std::move(line)));
        }
        // The lines ran out before the `end`, so the error names the place where the block was
        // opened.
        if (opener)
            opener->Fail("`end` is missing");
        return read;
    }

private:
    Statement WithBody(Statement line)
    {
        if (!HasBody(line))
            return line;
        const auto colon = std::ranges::find_if(line.tokens, [](const Token& token) { return token.Is(u":"); });
        if (colon == line.tokens.end()) {
            line.body = Read(&line);
            return line;
        }
        if (colon + 1 == line.tokens.end())
            line.Fail("nothing follows the colon");
        // The rest of the line may open a body too: `for a in 1 2: repeat 3: in 5` nests twice
        // without any `end`, while `for a in 1 2: frame` needs one, for the frame. The tokens are
        // copied before the erase below, which invalidates the colon's iterator.
        line.body = {WithBody({line.place, {colon + 1, line.tokens.end()}})};
        line.tokens.erase(colon, line.tokens.end());
        return line;
    }

    Statements lines;
    size_t next = 0;
};

// Moves the definitions out of the statements.
void TakeFragments(Statements& statements, Fragments& fragments)
{
    // Only the top level is searched. The definitions are copied here and erased afterwards, since
    // the loop runs over the same vector.
    for (const Statement& statement : statements) {
        TokenReader in(statement);
        if (in.TakeIf(u"define") && !fragments.emplace(in.Take().text, statement).second)
            statement.Fail("there is already a fragment of this name");
    }
    std::erase_if(statements, [](const Statement& statement) { return statement.Is(u"define"); });
}

struct Scope {
    std::map<QString, Token> values{};
    int idShift = 0;
    int depth = 0;
};

Token Substituted(Token token, const Scope& scope, const Statement& statement)
{
    static const QRegularExpression variable(R"(\$([A-Za-z]+))");
    // The matches give positions in the text as it was, and a value that is put in is not searched
    // for variables itself.
    const QString source = token.text;
    for (const QRegularExpressionMatch& match : variable.globalMatch(source)) {
        const auto value = scope.values.find(match.captured(1));
        if (value == scope.values.end())
            statement.Fail(match.captured() + " has no value");
        // A token that is nothing but a variable becomes the value's token, quotes included, so an
        // argument can supply a text where a text is required.
        if (!token.quoted && match.captured() == source)
            return value->second;
        // Shifts the position by what earlier replacements added. In `$a+$b` with 100 for `$a`,
        // the second match starts at 3, but the text has grown from 5 to 6 characters, so it now
        // stands at 4.
        const qsizetype at = match.capturedStart() + token.text.size() - source.size();
        token.text.replace(at, match.capturedLength(), value->second.text);
    }
    return token;
}

class Expansion {
public:
    Expansion(const Fragments& known, Statements& target) : fragments(known), result(target) {}

    void Add(const Statements& statements, const Scope& scope)
    {
        // Each statement is a copy, so the same body can be expanded again with other values. Its
        // own body is left untouched until AddPlain or a loop comes to it.
        for (Statement statement : statements) {
            for (Token& token : statement.tokens)
                token = Substituted(token, scope, statement);
            statement.idShift = scope.idShift;
            TokenReader in(statement);
            if (in.TakeIf(u"use"))
                AddFragment(in, statement.place, scope);
            else if (in.TakeIf(u"for"))
                AddLoop(in, statement.body, scope);
            else if (in.TakeIf(u"repeat"))
                AddRepeat(in, statement.body, scope);
            else
                AddPlain(statement, scope);
        }
    }

private:
    void AddPlain(Statement statement, const Scope& scope)
    {
        // The body is moved out first, because the inner Expansion writes its result into that
        // same member.
        const Statements body = std::exchange(statement.body, {});
        Expansion(fragments, statement.body).Add(body, scope);
        result.push_back(std::move(statement));
    }

    void AddFragment(TokenReader& in, const QString& place, const Scope& outer)
    {
        const QString name = in.Take().text;
        const auto found = fragments.find(name);
        if (found == fragments.end())
            in.Fail("there is no fragment " + name);
        // Stops the recursion of a fragment that leads back to itself. Twenty levels are allowed
        // and the next one fails.
        if (outer.depth == deepestNesting)
            in.Fail("the fragment " + name + " uses itself");
        // The fragment sees its own parameters but not the variables of its user. The id shift
        // does carry over.
        Scope scope{.idShift = outer.idShift, .depth = outer.depth + 1};
        const std::vector<Token>& header = found->second.tokens;
        // The header reads `define`, name, parameters, hence the 2. TakeFragments has already
        // taken a name, so both tokens exist. Each argument is a single token.
        for (auto parameter = header.begin() + 2; parameter != header.end(); ++parameter)
            scope.values[parameter->text] = in.Take();
        in.ExpectEnd();
        const size_t first = result.size();
        Add(found->second.body, scope);
        // With nested uses the innermost comes first, so an error lists the way from the fragment
        // out to the form.
        for (size_t added = first; added < result.size(); ++added)
            result[added].place += ", used at " + place;
    }

    // The scope is a copy, so the loop's names hide outer ones of the same name and are gone after
    // the loop.
    void AddLoop(TokenReader& in, const Statements& body, Scope scope)
    {
        QStringList names{in.Take().text};
        while (!in.TakeIf(u"in"))
            names << in.Take().text;
        std::vector<Token> values;
        while (!in.AtEnd()) {
            // An unquoted value with two dots is a range and gives one value for each of its
            // numbers; others are taken as they are.
            if (in.Peek().quoted || !in.Peek().text.contains(".."))
                values.push_back(in.Take());
            else
                for (const int number : in.TakeNumbers())
                    values.push_back({QString::number(number)});
        }
        if (values.size() % names.size() != 0)
            in.Fail("the last round of the loop lacks values");
        // `for a b in 1 "x" 2 "y"` makes two rounds. The check above ensures that the inner loop
        // does not step past the end.
        for (auto value = values.begin(); value != values.end();) {
            for (const QString& name : names)
                scope.values[name] = *value++;
            Add(body, scope);
        }
    }

    void AddRepeat(TokenReader& in, const Statements& body, Scope scope)
    {
        const int count = in.TakeNumber();
        const int step = in.TakeIf(u"step") ? in.TakeNumber() : 1;
        in.ExpectEnd();
        // Shifts of nested repeats add up: `repeat 2 step 100` around `repeat 3 step 10` gives 0,
        // 10, 20, 100, 110 and 120.
        for (int copy = 0; copy < count; ++copy, scope.idShift += step)
            Add(body, scope);
    }

    const Fragments& fragments;
    Statements& result;
};

} // namespace

const Token& TokenReader::Peek() const
{
    if (AtEnd())
        Fail("the line ends too early");
    return statement.tokens[next];
}

const Token& TokenReader::Take()
{
    const Token& token = Peek();
    ++next;
    return token;
}

// At the end of the line it returns false and does not fail, and a quoted text does not match a
// word.
bool TokenReader::TakeIf(QStringView word)
{
    const bool found = !AtEnd() && Peek().Is(word);
    next += found;
    return found;
}

QString TokenReader::TakeText()
{
    if (!Peek().quoted)
        Fail("a text in quotes should stand in place of " + Peek().text);
    return Take().text;
}

int TokenReader::ToNumber(const QString& text) const
{
    int sum = 0;
    // A minus becomes a plus before a negative term, so `1400-20*2` is split into `1400` and
    // `-20*2` and gives 1360. A minus at the very start leaves an empty term, which is refused.
    for (const QString& term : QString(text).replace(u'-', "+-").split(u'+')) {
        int product = 1;
        for (const QString& factor : term.split(u'*')) {
            bool isNumber = false;
            product *= factor.toInt(&isNumber);
            if (!isNumber)
                Fail(text + " is no number");
        }
        sum += product;
    }
    return sum;
}

int TokenReader::TakeNumber()
{
    return ToNumber(Take().text);
}

std::vector<int> TokenReader::TakeNumbers()
{
    static const QRegularExpression rangePattern(R"(^(.+)\.\.([^/]+)(?:/(.+))?$)");
    std::vector<int> numbers;
    for (const QString& part : Take().text.split(u',')) {
        const QRegularExpressionMatch range = rangePattern.match(part);
        const int first = ToNumber(range.hasMatch() ? range.captured(1) : part);
        const int last = range.hasMatch() ? ToNumber(range.captured(2)) : first;
        const int step = range.hasCaptured(3) ? ToNumber(range.captured(3)) : 1;
        // A step below 1 would keep the loop from ending. The range must also hit its last number:
        // `1400..1650/50` gives six numbers, `1400..1640/50` fails.
        if (step < 1 || last < first || (last - first) % step != 0)
            Fail("the range " + part + " does not reach its end");
        for (int number = first; number <= last; number += step)
            numbers.push_back(number);
    }
    return numbers;
}

int TokenReader::ToLength(const QString& millimetres) const
{
    bool isNumber = false;
    const double length = millimetres.toDouble(&isNumber);
    if (!isNumber)
        Fail(millimetres + " is no length");
    // Rounded to a tenth of a millimetre before it becomes twips, so 12.34 counts as 12.3.
    return TenthMmToTwips(qRound(length * tenthsPerMm));
}

int TokenReader::TakeLength()
{
    return ToLength(Take().text);
}

void TokenReader::ExpectEnd() const
{
    if (!AtEnd())
        Fail("unexpected " + Peek().text);
}

void SourceExpander::AddSharedFragments(const SourceFile& file)
{
    Statements statements = BodyReader(file).Read();
    TakeFragments(statements, shared);
    if (!statements.empty())
        statements.front().Fail("only `define` may stand in this file");
}

std::vector<Statement> SourceExpander::Expand(const SourceFile& file) const
{
    Statements statements = BodyReader(file).Read();
    Fragments fragments;
    TakeFragments(statements, fragments);
    // insert leaves existing names alone, so a file's own fragment wins over a shared one of the
    // same name.
    fragments.insert(shared.begin(), shared.end());
    Statements expanded;
    Expansion(fragments, expanded).Add(statements, {});
    return expanded;
}

} // namespace formc
