/*
 * Turns statement trees into the tagged lines that the statement reader takes, and writes them as
 * a closing's own file or as an export with sections. StatementWriter gathers the whole content in
 * one string and encodes it last, so a text that cannot be encoded stops the write before a file
 * is touched. The text record functions at the end instead write single lines to a file that the
 * caller has open.
 */
#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/Books.h"
#include "closing/model/SideFile.h"
#include "report/statements/StatementFile.h"

namespace {

// An empty field keeps its place only in quotes; at the end of the line it is left out.
QString TextRecord(QStringView keyword, QStringList fields)
{
    // The fields ("a", "", "") leave only "a", while ("", "b") keeps both, the first as a pair of
    // quotes, so that "b" is still read as the second field.
    while (fields.endsWith(QString()))
        fields.removeLast();
    QString line = u'#' + keyword.toString();
    for (const QString& field : fields)
        line += u' ' + (field.isEmpty() ? QStringLiteral("\"\"") : SieQuoteField(field));
    return line;
}

// Gathers the lines of a file, each as TextRecord gives it, appended in place: a statement has hundreds of them.
class StatementWriter {
public:
    // The views may point at temporary strings, as in WriteRow, because their characters are
    // copied into the text before the call returns.
    void Record(QStringView keyword, std::initializer_list<QStringView> fields = {})
    {
        const QStringView* end = fields.end();
        // The test against the beginning comes first, since end[-1] may not be read once no field
        // is left.
        while (end != fields.begin() && end[-1].isEmpty())
            --end;
        text += u'#';
        text += keyword;
        for (const QStringView* field = fields.begin(); field != end; ++field) {
            text += u' ';
            if (field->isEmpty())
                text += u"\"\"";
            else
                text += SieQuoteField(*field);
        }
        text += u"\r\n";
    }
    void WriteRows(const StatementTree& tree);
    // One character that cannot be encoded, in whichever row, leaves the whole content without a
    // result.
    std::optional<QByteArray> Bytes() const { return CanEncodeText(text) ? std::optional(EncodeText(text)) : std::nullopt; }

private:
    // A number is never empty, and needs no quotes.
    void Number(QStringView keyword, int number)
    {
        text += u'#';
        text += keyword;
        text += u' ';
        text += QString::number(number);
        text += u"\r\n";
    }
    void TextIfAny(QStringView keyword, const QString& field)
    {
        if (!field.isEmpty())
            Record(keyword, {field});
    }
    void MarkIf(bool set, QStringView keyword)
    {
        if (set)
            Record(keyword);
    }
    void WriteRow(QStringView keyword, const StatementRow& row);
    void WriteAttributes(const StatementRow& row);

    QString text;
};

void StatementWriter::WriteRows(const StatementTree& tree)
{
    Number(u"VERSION", tree.version);
    for (const StatementRow& row : tree.Nodes()) {
        switch (row.kind) {
        // Both kinds share a keyword. The reader tells them apart by NIVÅ: a heading of level 0
        // becomes the Root again.
        case NodeKind::Root:
        case NodeKind::Folder: WriteRow(u"RUBRIK", row); break;
        case NodeKind::Sum: WriteRow(u"SUMMA", row); break;
        case NodeKind::Line: WriteRow(u"LINJE", row); break;
        case NodeKind::EmptyRow: WriteRow(u"TOMRAD", row); break;
        case NodeKind::PageBreak: WriteRow(u"SIDBRYT", row); break;
        // An End row is passed over here because FILSLUT is written once after the loop. Document
        // rows get no record either.
        default: break;
        }
    }
    Record(u"FILSLUT");
}

void StatementWriter::WriteRow(QStringView keyword, const StatementRow& row)
{
    const bool hasTexts = row.IsHeading() || row.IsSumRow();
    if (hasTexts)
        Record(keyword, {EscapeLineBreaks(row.text), EscapeLineBreaks(row.englishText)});
    else
        Record(keyword);
    // The ID goes before DELRUBRIK because the reader looks at the row's id when it takes that
    // attribute from some older formats.
    Number(u"ID", row.id);
    Number(u"NIVÅ", row.level);
    if (hasTexts)
        WriteAttributes(row);
    else if (row.kind == NodeKind::Line)
        Number(u"DELRUBRIK", row.style.subHeading);
    Record(u"SLUT");
    // The reader passes over this empty line, as a line without '#' has no keyword.
    text += u"\r\n";
}

void StatementWriter::WriteAttributes(const StatementRow& row)
{
    const RowStyle& style = row.style;
    TextIfAny(u"INTERVALL", row.intervals);
    TextIfAny(u"NOTREF", row.noteReference);
    // 0 stands for the current year and -1 for the previous one, and a row marked for both gets
    // two records. The side is not stored: the reader marks assets, and for a balance sheet it
    // then calls AssignBalanceRoundingRows.
    if (row.rounding.current.Any())
        Number(u"AVRUNDNINGDIFF", 0);
    if (row.rounding.previous.Any())
        Number(u"AVRUNDNINGDIFF", -1);
    if (style.fontSize > 0)
        Number(u"FONTSTORLEK", style.fontSize);
    // A row that follows its level gets no record, so that it still does so when read back. Other
    // values are written as 0 or 1.
    if (style.bold != RowStyle::byLevel)
        Number(u"FONTFET", style.bold != 0);
    if (style.italic != RowStyle::byLevel)
        Number(u"FONTKURSIV", style.italic != 0);
    MarkIf(row.assetSide, u"TILLGÅNGSIDA");
    // Written even when it is 0, unlike the marks around it, whose mere presence means that they
    // are set.
    Number(u"DELRUBRIK", style.subHeading);
    MarkIf(style.boldSum, u"FETSUMMA");
    if (style.rowHeight > 0)
        Number(u"RADHÖJD", style.rowHeight);
    MarkIf(style.hideWhenZero, u"GÖMSALDO0");
    MarkIf(style.headingRow, u"RUBRIKRAD");
    TextIfAny(u"ELEMENTNAME", row.elementName);
}

} // namespace

std::optional<QByteArray> StatementFileBytes(const StatementTree& tree)
{
    // An empty statement is written too, as its version and end alone, so that its closing reads it back as it was.
    StatementWriter writer;
    writer.WriteRows(tree);
    return writer.Bytes();
}

bool WriteStatementFile(const StatementTree& tree, const QString& path)
{
    const std::optional<QByteArray> bytes = StatementFileBytes(tree);
    // The order matters: ReplaceSideFile is reached only when the text could be encoded and the
    // closing is not read-only.
    return bytes && !tree.GetBooks().closing.IsReadOnly() && ReplaceSideFile(path, *bytes);
}

bool WriteStatementTemplateFile(const Books& books, const StatementTree* balanceSheet, const StatementTree* incomeStatement,
                                const QString& path)
{
    StatementWriter writer;
    writer.Record(GetRuleSetWord(books));
    // An import compares the law with its own closing's; without this line a file counts as made under the annual accounts act.
    if (books.closing.legalBasis != LegalBasis::AnnualReportAct)
        writer.Record(u"BFL");
    // A statement that is null or empty gets no section at all, not even its BR or RR line.
    for (const auto& [tree, section] : {std::pair(balanceSheet, QString("BR")), std::pair(incomeStatement, QString("RR"))}) {
        if (!tree || tree->IsEmpty())
            continue;
        writer.Record(section);
        // Each section holds its own VERSION and FILSLUT, so an export of both statements has two
        // of each. The reader goes on past the first FILSLUT and takes only what lies between the
        // marks of its own section.
        writer.WriteRows(*tree);
        writer.Record(QString(section + "SLUT"));
    }
    const std::optional<QByteArray> bytes = writer.Bytes();
    return bytes && WriteFileSafely(path, *bytes);
}

QString GetRuleSetWord(const Books& books)
{
    switch (books.closing.framework) {
    case RuleSet::K2AnnualAccounts: return "K2ARSVALLKOR";
    case RuleSet::K2: return books.company.KundTyp == CompanyType::Partnership ? "K2HB" : "K2";
    case RuleSet::K3: return "K3";
    }
    return "K1"; // only old closings have a further rule set
}

QString EscapeLineBreaks(const QString& text)
{
    // The carriage return is what counts as the break: a return and line feed together become one
    // backslash and n, which UnescapeLineBreaks turns back into both.
    return QString(text).remove(u'\n').replace(u'\r', QLatin1String("\\n"));
}

bool WriteTextRecord(QStringView keyword, CSieFile& file, const QString& text)
{
    // The empty second text is dropped by TextRecord, so the line ends after the first.
    return WriteTextRecord2(keyword, file, text, {});
}

bool WriteTextRecord2(QStringView keyword, CSieFile& file, const QString& text, const QString& second)
{
    return file.WriteLine(TextRecord(keyword, {EscapeLineBreaks(text), EscapeLineBreaks(second)}));
}
