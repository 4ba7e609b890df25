// Writes the balance sheet and income statement templates of every rule set from the two tables of rows.
// Usage: make_statement_templates <folder of the tables> <output folder>

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

// Written as "#VERSION 1" at the head of each statement, so a file with both statements holds it
// twice.
constexpr int templateVersion = 1;
// Longer lines would run into the column of note numbers.
constexpr qsizetype longestLine = 56;

enum class Statement { BalanceSheet, IncomeStatement };
// The kind decides both the record's word and its typography. Only Sum gives "#SUMMA"; YearResult
// is written as "#RUBRIK", like a heading, and differs from it in typography.
enum class Kind { Heading, Line, Sum, YearResult, PageBreak };

// One line of a table. The mark is empty, "rounding" or "assets"; RowRecords stops at another
// word.
struct Row {
    QString id;
    QStringList layouts;
    int level;
    Kind kind;
    QString swedish, english, element, accounts, mark;
};

struct Variant {
    QStringList layouts; // a row belongs to the variant when it names one of these
    QString balanceSheetFile, incomeStatementFile;
    // An empty twinFile means that no such file is written.
    QString twinFile, ruleSetWord; // both statements in one file, for importing
};

// Which rows a variant gets depends on its layouts alone, so entries that share a list, such as
// brk2.mal and brk2digital.mal, get the same statements under different names. A new layout word
// here has no effect until rows in the tables name it.
std::vector<Variant> Variants()
{
    const QStringList k2Company{"all", "k2", "k2company"};
    const QStringList annual{"all", "k2", "owners", "annual"};
    // A partnership and a sole trader have the owners' equity, and otherwise the rows of their rule set; each has its own files, so
    // that a template that the user changes for the one does not change the other's.
    const QStringList k2Owners{"all", "k2", "owners", "partnership"};
    const QStringList k3Owners{"all", "k3", "k3paper", "owners"};
    return {{k2Company, "brk2.mal", "rrk2.mal", "k2br_rr_ori.mal", "K2"},
            {k2Company, "brk2digital.mal", "rrk2digital.mal", "k2br_rr_oridigital.mal", "K2"},
            {k2Owners, "brk2hb.mal", "rrk2hb.mal", "k2hbbr_rr_ori.mal", "K2HB"},
            {k2Owners, "brk2ef.mal", "rrk2ef.mal", "k2efbr_rr_ori.mal", "K2"},
            {annual, "brk2arsvallkor.mal", "rrk2arsvallkor.mal", "k2br_rr_oriarsvallkor.mal", "K2ARSVALLKOR"},
            {annual, "brg.mal", "rrg.mal", {}, {}},
            {{"all", "k3", "k3company", "k3paper", "k3papercompany"}, "br.Mal", "rr.Mal", "br_rr_ori.mal", "K3"},
            {k3Owners, "brk3hb.mal", "rrk3hb.mal", "k3hbbr_rr_ori.mal", "K3"},
            {k3Owners, "brk3ef.mal", "rrk3ef.mal", "k3efbr_rr_ori.mal", "K3"},
            {{"all", "k3", "k3company", "k3digital"}, "brk3digital.mal", "rrk3digital.mal", "k3br_rr_oridigital.mal", "K3"}};
}

[[noreturn]] void Fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

Row ParseRow(const QString& line)
{
    static const QMap<QString, Kind> kinds{
        {"heading", Kind::Heading}, {"line", Kind::Line}, {"sum", Kind::Sum}, {"result", Kind::YearResult}, {"pagebreak", Kind::PageBreak}};
    const QStringList fields = line.split(u'\t');
    // A line with fewer than four fields also stops here, because value(3) is then empty and no
    // kind has that name. That is why fields[0] to fields[3] can be indexed directly below, while
    // the later columns may be left out and are read with value().
    if (!kinds.contains(fields.value(3)))
        Fail("Unknown kind of row: " + line);
    // The texts are put between quotes in the records and the files are written as Latin-1, so a
    // quote would end its string early and a character outside Latin-1 would be lost.
    if (line.contains(u'"') || QString::fromLatin1(line.toLatin1()) != line)
        Fail("A character that a template cannot hold: " + line);
    return {.id = fields[0],
            .layouts = fields[1].split(u','),
            .level = fields[2].toInt(),
            .kind = kinds[fields[3]],
            .swedish = fields.value(4),
            .english = fields.value(5),
            .element = fields.value(6),
            .accounts = fields.value(7),
            .mark = fields.value(8)};
}

std::vector<Row> ReadTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail("Cannot read " + path);
    std::vector<Row> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#'))
            rows.push_back(ParseRow(line));
    return rows;
}

// The blank stays before the break, so that the text reads the same once the break is taken out.
QString Wrapped(const QString& text)
{
    if (text.size() <= longestLine)
        return text;
    // The search goes backwards from index 56, so a blank just after 56 characters still counts. A
    // text of 60 characters with blanks at 20 and 50 is cut after the one at 50, leaving 9
    // characters for the next line. Each cut takes at least one character, so the recursion ends.
    // Without a blank to cut at, the rest stays whole, however long. The break is written as a
    // backslash and an n, not as a real line break.
    const qsizetype next = text.lastIndexOf(u' ', longestLine) + 1;
    return next == 0 ? text : text.left(next) + "\\n" + Wrapped(text.mid(next));
}

// The level alone would print the posts of a shallow group like headings, and the income statement's headings like posts.
QStringList Typography(const Row& row, Statement statement)
{
    switch (row.kind) {
    case Kind::Heading: return {"#FONTFET 1", row.level >= 2 ? "#FONTKURSIV 1" : "#FONTKURSIV 0"};
    case Kind::Line:
        // Only posts at level 2 of the balance sheet are set to plain type; other posts get no
        // typography records.
        if (statement == Statement::BalanceSheet && row.level == 2)
            return {"#FONTFET 0", "#FONTKURSIV 0"};
        return {};
    case Kind::Sum: return {"#FONTFET 1", "#FETSUMMA"};
    case Kind::YearResult: return {"#FONTFET 1", "#FONTKURSIV 0", "#DELRUBRIK 1", "#FETSUMMA"};
    // RowRecords returns for a page break before it asks for typography.
    case Kind::PageBreak: break;
    }
    return {};
}

QStringList RowRecords(const Row& row, Statement statement)
{
    const QStringList place{"#ID " + row.id, QString("#NIVÅ %1").arg(row.level)};
    // A page break has only its id and level; its texts, accounts and mark are not read.
    if (row.kind == Kind::PageBreak)
        return QStringList{"#SIDBRYT"} + place;

    // With three values in one call, arg fills all the places at once, so a "%1" inside a text is
    // left as it stands.
    QStringList records{
        QString(R"(#%1 "%2" "%3")").arg(row.kind == Kind::Sum ? "SUMMA" : "RUBRIK", Wrapped(row.swedish), Wrapped(row.english))};
    records << place;
    // The table's "1510-1519,1930" becomes "1510..1519,1930".
    if (!row.accounts.isEmpty())
        records << "#INTERVALL " + QString(row.accounts).replace(u'-', "..");
    records << "#NOTREF @" + row.id;
    if (row.mark == "rounding")
        records << "#AVRUNDNINGDIFF 0"
                << "#AVRUNDNINGDIFF -1";
    else if (row.mark == "assets")
        records << "#TILLGÅNGSIDA";
    else if (!row.mark.isEmpty())
        Fail("Unknown mark: " + row.mark);
    records << Typography(row, statement);
    if (!row.element.isEmpty())
        records << "#ELEMENTNAME " + row.element;
    return records;
}

QStringList StatementRecords(const std::vector<Row>& rows, const Variant& variant, Statement statement)
{
    QStringList records{QString("#VERSION %1").arg(templateVersion)};
    // One shared layout is enough, and a row that shares several is still written only once. The
    // rows keep the order of the table.
    for (const Row& row : rows)
        if (std::ranges::any_of(row.layouts, [&](const QString& layout) { return variant.layouts.contains(layout); }))
            records << RowRecords(row, statement) << "#SLUT"
                    << "";
    return records << "#FILSLUT";
}

void WriteFile(const QString& path, const QStringList& records)
{
    // The bytes reach the final name only at commit, so a failed write leaves an earlier file of
    // that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write((records.join("\r\n") + "\r\n").toLatin1()) < 0 || !file.commit())
        Fail("Cannot write " + path);
}

void WriteTemplates(const QString& tables, const QString& folder)
{
    // Both tables are read before the first file is written, so a line that ParseRow refuses stops
    // the run with the output folder untouched.
    const auto balanceRows = ReadTable(tables + "/BalanceSheet.tsv");
    const auto incomeRows = ReadTable(tables + "/IncomeStatement.tsv");
    for (const Variant& variant : Variants()) {
        const QStringList balanceSheet = StatementRecords(balanceRows, variant, Statement::BalanceSheet);
        const QStringList incomeStatement = StatementRecords(incomeRows, variant, Statement::IncomeStatement);
        WriteFile(folder + u'/' + variant.balanceSheetFile, balanceSheet);
        WriteFile(folder + u'/' + variant.incomeStatementFile, incomeStatement);
        if (variant.twinFile.isEmpty())
            continue;
        // The first record is the rule set's word, such as "#K2HB". Both statements follow whole,
        // each with its own "#VERSION" and "#FILSLUT", inside "#BR" and "#BRSLUT" or "#RR" and
        // "#RRSLUT".
        QStringList twin{u'#' + variant.ruleSetWord};
        twin << "#BR" << balanceSheet << "#BRSLUT"
             << "#RR" << incomeStatement << "#RRSLUT";
        WriteFile(folder + u'/' + variant.twinFile, twin);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        // Checked inside the try block, so the usage text takes the same way out as other
        // failures: to the error stream, with exit code 1.
        if (argc != 3)
            Fail("Usage: make_statement_templates <folder of the tables> <output folder>");
        WriteTemplates(QFile::decodeName(argv[1]), QFile::decodeName(argv[2]));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
