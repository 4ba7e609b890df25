/*
 * Flattens a template source into plain lines. ReadSource makes logical lines of a file, and
 * Expander walks them: %define, %if and %unless are taken as whole blocks, while other lines are
 * substituted and then carried out or sent to the output. Included files, chosen branches and
 * fragment bodies go back through Expand, so they can nest. They share one output and one table of
 * fragments, and a fragment must be defined before a call to it is reached.
 */
#include "Expander.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <span>
#include <stdexcept>

namespace {

using Lines = std::span<const SourceLine>;
using Variables = QHash<QString, QString>;

struct Fragment {
    QStringList parameters;
    std::vector<SourceLine> body;
};

std::vector<SourceLine> ReadSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        SourceLine{.text = {}, .file = path}.Fail("Cannot be read");
    std::vector<SourceLine> lines;
    for (int number = 1; !file.atEnd(); ++number) {
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        // A line that starts with | continues the one before and keeps its |, so the arguments of
        // a call can span lines: "+f a" and "| b" become "+f a| b".
        if (text.startsWith(u'|') && !lines.empty())
            lines.back().text += text;
        else if (!text.isEmpty() && !text.startsWith(u';'))
            lines.push_back({text, path, number});
    }
    return lines;
}

QString FirstWord(const SourceLine& line)
{
    return line.text.section(u' ', 0, 0);
}

// The lines from `first` up to the "%else" or "%end" that belongs to the line before them.
Lines Branch(Lines lines, size_t first)
{
    // Counts the blocks opened inside this branch, so that the %else or %end of an inner block is
    // passed over.
    int depth = 0;
    for (size_t index = first; index < lines.size(); ++index) {
        const QString word = FirstWord(lines[index]);
        if (depth == 0 && (word == "%else" || word == "%end"))
            return lines.subspan(first, index - first);
        if (word == "%if" || word == "%unless" || word == "%define")
            ++depth;
        else if (word == "%end")
            --depth;
    }
    lines[first - 1].Fail("%end is missing");
}

const QString& ValueOf(const QString& name, const Variables& variables, const SourceLine& line)
{
    const auto found = variables.constFind(name);
    if (found == variables.constEnd())
        line.Fail("Unknown variable " + name);
    return *found;
}

QString Substituted(const SourceLine& line, const Variables& variables)
{
    static const QRegularExpression reference(R"(\{(\w+)\})");
    QString text = line.text;
    for (const QRegularExpressionMatch& match : reference.globalMatch(line.text))
        text.replace(match.captured(), ValueOf(match.captured(1), variables, line));
    return text;
}

class Expander {
public:
    std::vector<SourceLine> output;

    void Expand(Lines lines, Variables& variables)
    {
        // Define and Choose return the index of their %end, and ++index steps past it. Their
        // blocks are not substituted beforehand, so a branch that is not chosen may refer to
        // unknown variables.
        for (size_t index = 0; index < lines.size(); ++index) {
            const QString word = FirstWord(lines[index]);
            if (word == "%define")
                index = Define(lines, index);
            else if (word == "%if" || word == "%unless")
                index = Choose(lines, index, variables);
            else
                ExpandLine({Substituted(lines[index], variables), lines[index].file, lines[index].number}, variables);
        }
    }

private:
    // These two answer the index of their "%end".
    size_t Define(Lines lines, size_t index)
    {
        const QStringList words = lines[index].text.split(u' ', Qt::SkipEmptyParts);
        const Lines body = Branch(lines, index + 1);
        // "%define row a b" is stored as "+row", the word that calls it, with parameters a and b.
        // The body stays unsubstituted until each call.
        fragments[u'+' + words.value(1)] = {words.mid(2), {body.begin(), body.end()}};
        return index + body.size() + 1;
    }

    size_t Choose(Lines lines, size_t index, Variables& variables)
    {
        const SourceLine& line = lines[index];
        // %if holds for a non-empty value, %unless for an empty one; in both cases the variable
        // must exist.
        const bool holds = ValueOf(line.text.section(u' ', 1), variables, line).isEmpty() == (FirstWord(line) == "%unless");
        const Lines first = Branch(lines, index + 1);
        // With %if at 4 and two lines in its branch, end is 7; if that is an %else followed by one
        // line, end becomes 9.
        size_t end = index + first.size() + 1;
        Lines second;
        if (lines[end].text == "%else") {
            second = Branch(lines, end + 1);
            end += second.size() + 1;
        }
        Expand(holds ? first : second, variables);
        return end;
    }

    void ExpandLine(const SourceLine& line, Variables& variables)
    {
        // Read after substitution, so a variable can supply a call. An %else or %end outside a
        // block also comes here and fails as unexpected.
        const QString word = FirstWord(line);
        // The path starts from the directory of the file that the line came from. Variables go by
        // reference, so what the included file sets stays set.
        if (word == "%include")
            Expand(ReadSource(QFileInfo(line.file).dir().filePath(line.text.section(u' ', 1))), variables);
        else if (word == "%set")
            variables[line.text.section(u' ', 1, 1)] = line.text.section(u' ', 2);
        else if (word.startsWith(u'%'))
            line.Fail("Unexpected " + word);
        else if (word.startsWith(u'+'))
            Call(line, variables);
        else if (!line.text.isEmpty())
            output.push_back(line);
    }

    // Takes its own copy of the variables, so parameters and any %set in the body end with the
    // call.
    void Call(const SourceLine& line, Variables variables)
    {
        if (!fragments.contains(FirstWord(line)))
            line.Fail("Unknown fragment " + FirstWord(line));
        // A copy, as a %define in the body can change the table while Expand still reads these
        // lines.
        const Fragment fragment = fragments[FirstWord(line)];
        const QStringList arguments = line.text.section(u' ', 1).split(u'|');
        // Splitting an empty text gives one empty argument, so the limit is at least 1; otherwise
        // a fragment without parameters could not be called.
        if (arguments.size() > std::max<qsizetype>(fragment.parameters.size(), 1))
            line.Fail("Too many arguments");
        // Missing arguments become empty, not unknown: with parameters a and b, "+f x" leaves b
        // empty, which %if can test.
        for (qsizetype index = 0; index < fragment.parameters.size(); ++index)
            variables[fragment.parameters[index]] = arguments.value(index).trimmed();
        Expand(fragment.body, variables);
    }

    QHash<QString, Fragment> fragments;
};

} // namespace

void SourceLine::Fail(const QString& message) const
{
    throw std::runtime_error(QString("%1:%2: %3").arg(file, QString::number(number), message).toStdString());
}

std::vector<SourceLine> ExpandSource(const QString& path)
{
    Expander expander;
    Variables variables;
    expander.Expand(ReadSource(path), variables);
    return std::move(expander.output);
}
