/*
 * Turns the lines of a report template into an XML list of documents, their alternatives and their
 * row names. One pass over the lines builds a tree from the heading levels and hangs ids,
 * alternatives and table rows on the latest heading. The tree is then pruned of alternatives
 * without rows, and what is left is written out. The k3 switch decides which rows are skipped and
 * which default flag counts.
 */
#include "GroupTemplate.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Alternative {
    QString name;
    bool isDefault = false;
    QStringList rows;
};

struct Document {
    int level = 0;
    QString name, docId;
    QList<Alternative> alternatives;
    std::vector<std::unique_ptr<Document>> children;
};

// The row flags that take a value, as the template language has them.
const QStringList valueFlags = {u"ELEMENTNAMN"_s,    u"TYPSNITT"_s,    u"STORLEK"_s,      u"FET"_s,    u"KURSIV"_s,
                                u"TTEXTPLACERING"_s, u"RRADAVSTÅND"_s, u"KOPPLINGSREF"_s, u"XBRLTAX"_s};

// The tokens of a line: "\WORD" as WORD, and quoted strings as they stand with their quotes.
QStringList Tokens(const QString& line)
{
    static const QRegularExpression token(R"re(\\([^\s"\\]+)|"([^"]*)")re");
    QStringList tokens;
    for (auto match = token.globalMatch(line); match.hasNext();) {
        const auto found = match.next();
        // The quotes are put back so that IsString can tell a text from a word with the same
        // letters.
        tokens << (found.hasCaptured(1) && !found.captured(1).isEmpty() ? found.captured(1) : u'"' + found.captured(2) + u'"');
    }
    return tokens;
}

bool IsString(const QString& token)
{
    return token.startsWith(u'"');
}

// The row's text, or nothing for a subheading or a row that the rule set does not show.
std::optional<QString> RowText(const QStringList& tokens, bool k3)
{
    // Starts after the row's own word. The first text ends the search, so a flag counts only if it
    // stands before the text.
    for (int index = 1; index < tokens.size(); ++index) {
        const QString& token = tokens[index];
        if (IsString(token))
            return token.mid(1, token.size() - 2);
        if (token == u"DELRUBRIK" || token == u"UNDERDELRUBRIK" || (k3 && token == u"K3RADSKIP") ||
            (!k3 && (token == u"K2RADSKIP" || token == u"K3RADONLY")))
            return std::nullopt;
        // Passes over the flag's value, which would otherwise be taken for the text: TYPSNITT,
        // "X", "Kassa" gives Kassa.
        if (valueFlags.contains(token))
            ++index;
    }
    return std::nullopt;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

void WriteDocument(const Document& document, QStringList& out, int indent)
{
    const QString pad(indent, u' ');
    out << pad + QString("<RubrikRad Namn=\"%1\" DocID=\"%2\">").arg(Escaped(document.name), Escaped(document.docId));
    out << pad + u"  <AlternativRader>"_s;
    QMap<QString, int> numbers;
    for (const Alternative& alternative : document.alternatives) {
        out << pad + QString("    <AlternativRad Namn=\"%1\" Default=\"%2\">")
                         .arg(Escaped(alternative.name), alternative.isDefault ? u"1" : u"0");
        for (const QString& row : alternative.rows) {
            // A row text has one number in the whole document, from 1 in order of first use:
            // alternatives with the rows A, B and B, C get 1, 2 and 2, 3.
            if (!numbers.contains(row))
                numbers.insert(row, int(numbers.size()) + 1);
            out << pad + QString("      <Rad RadNamn=\"%1\" KopplingsRef=\"%2.%3\"/>")
                             .arg(Escaped(row), Escaped(document.docId))
                             .arg(numbers[row]);
        }
        out << pad + u"    </AlternativRad>"_s;
    }
    out << pad + u"  </AlternativRader>"_s;
    for (const auto& child : document.children)
        WriteDocument(*child, out, indent + 2);
    out << pad + u"</RubrikRad>"_s;
}

} // namespace

QString WriteGroupTemplate(const QStringList& templateLines, bool k3)
{
    static const QRegularExpression rubric(R"re(^\\RUB([1-6]) "([^"]*)")re"), docId(R"re(^\\DOCID "([^"]*)")re");
    Document root;
    // The path of open headings, with the root at the bottom. The pointers stay valid while the
    // lists of children grow, since each document is held by a unique_ptr and does not move.
    std::vector<Document*> open{&root};
    Document* current = nullptr;
    bool inTable = false;
    for (const QString& line : templateLines) {
        if (const auto match = rubric.match(line); match.hasMatch()) {
            const int level = match.captured(1).toInt();
            // Closes headings of the same or a deeper level, but not the root: after levels 1, 2
            // and 3, a new level 2 closes two and goes under the 1.
            while (open.size() > 1 && open.back()->level >= level)
                open.pop_back();
            auto document = std::make_unique<Document>();
            document->level = level;
            document->name = match.captured(2);
            current = document.get();
            open.back()->children.push_back(std::move(document));
            open.push_back(current);
            inTable = false;
        } else if (const auto id = docId.match(line); id.hasMatch() && current && current->alternatives.isEmpty()) {
            // An id counts only before the document's first alternative.
            current->docId = id.captured(1);
        } else if (line.startsWith(u"\\ALT ") && current) {
            const QStringList tokens = Tokens(line);
            const bool flagged = tokens.contains(k3 ? u"K3DEFAULT" : u"K2DEFAULT");
            // tokens[0] is ALT and tokens[1] the quoted name, which loses its quotes here.
            current->alternatives.append({tokens.value(1).mid(1).chopped(1), flagged, {}});
            inTable = false;
        } else if (line.startsWith(u"\\TABELL")) {
            // A table counts only after an alternative, since its rows are added to the last one;
            // without this, last() could be called on an empty list.
            inTable = current && !current->alternatives.isEmpty();
        } else if (line.startsWith(u"\\RAD") && inTable) {
            if (const auto text = RowText(Tokens(line), k3); text && !text->isEmpty())
                current->alternatives.last().rows << *text;
        }
    }
    QStringList out{u"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"_s, u"<Export>"_s, u"  <RubrikRader>"_s};
    // Only documents with an id and rows are written; a document without either still holds its children.
    const std::function<void(Document&)> prune = [&](Document& document) {
        for (auto& child : document.children)
            prune(*child);
        // Done before the default is chosen, so that a flagged alternative without rows gives way
        // to the first one that has some.
        document.alternatives.removeIf([](const Alternative& alternative) { return alternative.rows.isEmpty(); });
        if (!document.alternatives.isEmpty() &&
            std::ranges::none_of(document.alternatives, [](const Alternative& alternative) { return alternative.isDefault; }))
            document.alternatives.first().isDefault = true;
    };
    // Must come before write, which judges a document by the alternatives left here.
    prune(root);
    const std::function<void(const Document&, int)> write = [&](const Document& document, int indent) {
        if (!document.docId.isEmpty() && !document.alternatives.isEmpty()) {
            WriteDocument(document, out, indent);
            return;
        }
        // The children take the place and indent of a document that is left out; the root has no
        // id, so the list starts with its children.
        for (const auto& child : document.children)
            write(*child, indent);
    };
    write(root, 4);
    out << u"  </RubrikRader>"_s << u"</Export>"_s;
    return out.join(u"\r\n"_s) + u"\r\n"_s;
}
