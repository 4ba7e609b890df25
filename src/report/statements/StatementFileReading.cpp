#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Paths.h"
#include "closing/model/Books.h"
#include "report/statements/IntervalText.h"
#include "report/statements/StatementFile.h"

#include <QSet>

namespace {

// Before this format version, DELRUBRIK meant what RUBRIKRAD does now.
constexpr int versionWithHeadingRows = 70;
// Before this one, these rows of a digital income statement lacked their DELRUBRIK.
constexpr int versionWithDigitalSubHeadings = 172;
constexpr int digitalSubHeadingIds[] = {214, 224, 232, 236};
// Before this one, the closing kept both statements in one tree whose accounts stood as rows of their own ("KONTO", with the balance
// side that placed them in "SALDO": 0 the only one, 1 debit, 2 credit).
constexpr int versionWithoutAccountRows = 33;

constexpr std::pair<QStringView, NodeKind> rowKeywords[] = {{u"RUBRIK", NodeKind::Folder},     {u"SUMMA", NodeKind::Sum},
                                                            {u"LINJE", NodeKind::Line},        {u"TOMRAD", NodeKind::EmptyRow},
                                                            {u"SIDBRYT", NodeKind::PageBreak}, {u"FILSLUT", NodeKind::End}};
constexpr std::pair<QStringView, int RowStyle::*> styleNumbers[] = {{u"FONTSTORLEK", &RowStyle::fontSize},
                                                                    {u"FONTFET", &RowStyle::bold},
                                                                    {u"FONTKURSIV", &RowStyle::italic},
                                                                    {u"RADHÖJD", &RowStyle::rowHeight}};
constexpr std::pair<QStringView, bool RowStyle::*> styleMarks[] = {
    {u"FETSUMMA", &RowStyle::boldSum}, {u"GÖMSALDO0", &RowStyle::hideWhenZero}, {u"RUBRIKRAD", &RowStyle::headingRow}};
constexpr QStringView ignoredAttributes[] = {u"RADID", u"INGÅR", u"IDXBRL", u"INSTANT", u"CREDIT"};

// Attributes that the reader takes only as they stand here.
constexpr QStringView conditionalAttributes[] = {u"ID",           u"NIVÅ",      u"INTERVALL", u"NOTREF",        u"ELEMENTNAME",
                                                 u"TILLGÅNGSIDA", u"DELRUBRIK", u"SALDO",     u"AVRUNDNINGDIFF"};

// Digits with a sign before them, as the pattern ^[-+]?[0-9]+$ has it, whose end also takes a last line feed.
bool IsSignedDigits(QStringView text)
{
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar character) { return IsAsciiDigit(character); });
}

template <class Value, size_t Size>
const Value* LookUp(const std::pair<QStringView, Value> (&table)[Size], const QString& keyword)
{
    const auto found = std::ranges::find(table, QStringView(keyword), &std::pair<QStringView, Value>::first);
    return found == std::end(table) ? nullptr : &found->second;
}

class StatementReader {
public:
    StatementReader(StatementTree& tree, int formatVersion) : tree(tree), formatVersion(formatVersion) {}

    bool Read(const QString& path, StatementFileForm form);
    const StoredTextCuts& Cuts() const { return cuts; }

private:
    bool NextLine();
    int Number() const
    {
        // Digits, with a sign before them; anything else is no number that a writer of the file wrote.
        if (!IsSignedDigits(SieGetField(line, 1)))
            unplaced = true;
        return SieGetFieldLong(line, 1).GetValue();
    }
    bool IsOlderThan(int version) const { return formatVersion != Statements::noFormatVersion && formatVersion < version; }
    void ReadRow(NodeKind kind);
    bool ReadAttribute(StatementRow& row) const;
    void ReadSubHeading(StatementRow& row) const;

    StatementTree& tree;
    int formatVersion;
    CSieFile file{SieEncoding::Ansi};
    QString line;
    QString keyword;
    QString fileName;
    // The line that ended a row without its SLUT, still to be read as what it is.
    bool held = false;
    int lineNumber = 0;
    // Whether the line being read holds what has no place in a row.
    mutable bool unplaced = false;
    mutable QSet<int> ids;
    // A row's texts become the titles of its appendices, which the closing's data file holds.
    StoredTextCuts cuts;
};

bool StatementReader::Read(const QString& path, StatementFileForm form)
{
    if (!file.OpenForRead(path))
        return false;
    fileName = GetFileNameOfPath(path);
    tree.unplacedLines.clear();
    const QString section = tree.IsBalanceSheet() ? "BR" : "RR";
    const QString sectionEnd = section + "SLUT";
    bool inSection = false;
    bool ended = false;
    while (std::exchange(held, false) || NextLine()) {
        if (keyword == section || keyword == sectionEnd)
            inSection = keyword == section;
        if (form == StatementFileForm::TwoStatements && !inSection)
            continue;
        if (keyword == u"VERSION") {
            tree.version = Number();
        } else if (const NodeKind* kind = LookUp(rowKeywords, keyword)) {
            ended |= *kind == NodeKind::End;
            ReadRow(*kind);
        } else if (keyword == u"KONTO" && IsOlderThan(versionWithoutAccountRows)) {
            ReadRow(NodeKind::Document);
        }
    }
    if (unplaced)
        tree.unplacedLines.append(lineNumber);
    if (!ended)
        ReadRow(NodeKind::End);
    if (tree.IsBalanceSheet())
        tree.AssignBalanceRoundingRows();
    return true;
}

bool StatementReader::NextLine()
{
    if (unplaced)
        tree.unplacedLines.append(lineNumber);
    unplaced = false;
    if (!file.ReadLine(line))
        return false;
    ++lineNumber;
    keyword = line.startsWith(u'#') ? SieGetToken(line, 0).sliced(1).toUpper() : QString();
    return true;
}

void StatementReader::ReadRow(NodeKind kind)
{
    StatementRow& row = *tree.AddTail(std::make_unique<StatementRow>(-1, QString(), kind));
    if (kind == NodeKind::End)
        return;
    if (row.IsHeading() || row.IsSumRow()) {
        row.text = cuts.Fit(UnescapeLineBreaks(SieGetField(line, 1)), fileName);
        row.englishText = cuts.Fit(UnescapeLineBreaks(SieGetField(line, 2)), fileName);
    } else {
        row.text = row.IsAccountRow() ? cuts.Fit(SieGetField(line, 1), fileName) : QString();
        row.level = 1;
    }
    // The line that is no attribute ends the row. Where it is not SLUT, the row lacked its end, and the line is read for itself: a row
    // that begins there is not lost with the end of the one before.
    bool more = false;
    while ((more = NextLine()) && ReadAttribute(row)) {
    }
    held = more && keyword != u"SLUT";
    if (row.IsHeading() && row.level == 0)
        row.kind = NodeKind::Root;
}

bool StatementReader::ReadAttribute(StatementRow& row) const
{
    if (keyword == u"ID") {
        row.id = Number();
        if (row.id != 0 && ids.contains(row.id))
            unplaced = true;
        ids.insert(row.id);
    } else if (keyword == u"NIVÅ")
        row.level = Number();
    else if (keyword == u"INTERVALL")
        row.intervals = ReplaceDashWithDots(SieGetField(line, 1));
    else if (keyword == u"NOTREF")
        row.noteReference = SieGetField(line, 1);
    else if (keyword == u"ELEMENTNAME")
        row.elementName = SieGetField(line, 1);
    else if (keyword == u"TILLGÅNGSIDA")
        row.assetSide = true;
    else if (keyword == u"DELRUBRIK")
        ReadSubHeading(row);
    else if (keyword == u"SALDO" && row.IsAccountRow())
        row.balanceCondition = Number() == 1 ? BalanceSide::Debit : Number() == 2 ? BalanceSide::Credit : BalanceSide::Any;
    else if (keyword == u"AVRUNDNINGDIFF" && (Number() == 0 || Number() == -1))
        row.rounding[Number() == 0 ? Year::Current : Year::Previous].assets = true;
    else if (const auto* number = LookUp(styleNumbers, keyword))
        row.style.** number = Number();
    else if (const auto* mark = LookUp(styleMarks, keyword))
        row.style.** mark = true;
    else
        return keyword == u"AVRUNDNINGDIFF" || std::ranges::count(ignoredAttributes, QStringView(keyword)) > 0;
    return true;
}

void StatementReader::ReadSubHeading(StatementRow& row) const
{
    row.style.subHeading = Number() != 0;
    if (row.style.subHeading && IsOlderThan(versionWithHeadingRows)) {
        row.style.subHeading = false;
        row.style.headingRow = true;
    }
    const bool digitalIncome = !tree.IsBalanceSheet() && tree.GetBooks().closing.digitalSubmission;
    if (digitalIncome && IsOlderThan(versionWithDigitalSubHeadings) && std::ranges::count(digitalSubHeadingIds, row.id) > 0)
        row.style.subHeading = true;
}

} // namespace

bool ReadRows(StatementTree& tree, const QString& path, StatementFileForm form, int dataFormatVersion)
{
    StatementReader reader(tree, dataFormatVersion);
    if (!reader.Read(path, form))
        return false;
    reader.Cuts().Tell();
    return true;
}

void AssignMissingIds(StatementTree& tree)
{
    int nextId = tree.GetNextFreeId();
    for (StatementRow& row : tree.Nodes()) {
        if (row.id == 0 && !row.IsEnd())
            row.id = nextId++;
    }
}

bool ReadTemplateFile(StatementTree& tree, const QString& path, StatementFileForm form, int dataFormatVersion)
{
    if (!ReadRows(tree, path, form, dataFormatVersion))
        return false;
    AssignMissingIds(tree);
    return true;
}

const SieFileLayout& StatementFileLayout()
{
    static const SieFileLayout layout = [] {
        SieFileLayout made{.head = {QStringLiteral("VERSION")}, .groupEnd = QStringLiteral("SLUT"), .last = QStringLiteral("FILSLUT")};
        for (const auto& [keyword, kind] : rowKeywords) {
            if (kind != NodeKind::End)
                made.groupStarts.append(keyword.toString());
        }
        // The account rows of older closings.
        made.groupStarts.append(QStringLiteral("KONTO"));
        for (const QStringView keyword : conditionalAttributes)
            made.groupRecords.append(keyword.toString());
        for (const auto& [keyword, member] : styleNumbers)
            made.groupRecords.append(keyword.toString());
        for (const auto& [keyword, member] : styleMarks)
            made.groupRecords.append(keyword.toString());
        for (const QStringView keyword : ignoredAttributes)
            made.groupRecords.append(keyword.toString());
        return made;
    }();
    return layout;
}

QString UnescapeLineBreaks(const QString& text)
{
    QString unescaped = text;
    return ReplaceAllIn(unescaped, u"\\n", u"\r\n");
}
