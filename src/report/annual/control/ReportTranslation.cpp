/*
 * Fills the English texts of a report document from its Swedish ones or, when harvesting, gathers
 * the two sides as phrase-list lines. TranslateReportDocument gets its phrase map from the reading
 * that ReadPhraseListAhead started on another thread, if that still fits the file, and otherwise
 * from the file itself. It then sends a visitor through the document, which hands titles, column
 * headings, cells and body texts to TranslateText or HarvestPair. The one pending reading is
 * shared state behind PhraseListReadAhead, and taking it leaves that place empty for the next.
 */
#include "report/annual/control/ReportTranslation.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/Books.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/ReportFile.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

#include <QDateTime>
#include <QFileInfo>

#include <future>
#include <optional>

namespace {

const QString crlf = QStringLiteral("\r\n");

QString WithFirstLetter(const QString& text, bool upper)
{
    if (text.isEmpty())
        return text;
    // Below U+0100 only ß changes its length with its case.
    if (const QChar first = text.front(); first.unicode() < 0x100 && first != u'ß') {
        QString changed = text;
        changed[0] = upper ? first.toUpper() : first.toLower();
        return changed;
    }
    // QString's conversion may give more than one character, which a single QChar cannot hold: ß
    // in upper case is SS, so "ßa" becomes "SSa".
    return (upper ? text.left(1).toUpper() : text.left(1).toLower()) + text.mid(1);
}

// The text without its leading and trailing spaces; shared with the text, not copied, where it has none.
QString TrimmedShared(const QString& text)
{
    const QStringView trimmed = TrimmedView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

// Splits at every separator, as QStringView::split keeps empty parts, without a list.
class Pieces {
public:
    Pieces(QStringView text, QChar separator) : rest(text), separator(separator) {}

    // Empty text still gives one empty piece, so the first call has a value and ParsePhraseList
    // may dereference it unchecked. "a" followed by a separator gives "a", then an empty piece,
    // then nullopt. The pieces are views into the text given to the constructor, which must
    // outlive them.
    std::optional<QStringView> Next()
    {
        if (ended)
            return std::nullopt;
        const qsizetype end = rest.indexOf(separator);
        ended = end < 0;
        const QStringView piece = ended ? rest : rest.first(end);
        rest = ended ? QStringView() : rest.sliced(end + 1);
        return piece;
    }

private:
    QStringView rest;
    QChar separator;
    bool ended = false;
};

// Adds to the map without clearing it. A line without a tab gets an empty English text, and fields
// after the second are ignored. Such a phrase still counts as found in TranslateText, so its line
// becomes empty without being listed as untranslated.
void ParsePhraseList(QStringView text, PhraseMap& phrases, bool lowerCase)
{
    Pieces lines(text, u'\n');
    while (const std::optional<QStringView> line = lines.Next()) {
        Pieces fields(*line, u'\t');
        QString swedish = Trimmed(*fields.Next());
        const std::optional<QStringView> second = fields.Next();
        const QString english = second ? Trimmed(*second) : QString();
        if (lowerCase)
            swedish = swedish.toLower();
        // A blank line has neither side and is dropped here.
        if (!swedish.isEmpty() || !english.isEmpty())
            phrases.insert(swedish, english);
    }
}

// A file's time and size before it was read: the same after tells that the reading is still the file's.
struct FileStamp {
    QDateTime modified;
    qint64 size = -1;

    explicit FileStamp(const QString& path)
    {
        // A path that is no file keeps the null time and the size -1, which differs from the stamp
        // of a file that exists.
        const QFileInfo info(path);
        if (info.isFile()) {
            modified = info.lastModified();
            size = info.size();
        }
    }
    bool operator==(const FileStamp&) const = default;
};

struct PhraseReading {
    QString path;
    FileStamp stamp;
    std::optional<PhraseMap> phrases; // none when the file could not be read
};

// Only the GUI thread starts and takes the reading; the thread owns nothing else.
std::future<PhraseReading>& PhraseListReadAhead()
{
    static std::future<PhraseReading> reading;
    return reading;
}

// Gives false, with the map untouched, when no reading was started, when it failed, or when it
// belongs to another path or an older state of the file. The caller then reads the file itself.
bool TakePhraseListReadAhead(const QString& path, PhraseMap& phrases)
{
    std::future<PhraseReading>& ahead = PhraseListReadAhead();
    if (!ahead.valid())
        return false;
    // Waits for the thread if it is still reading. It also makes the future invalid, so a reading
    // is used at most once, and a rejected one makes room for a new one.
    PhraseReading reading = ahead.get();
    if (!reading.phrases || reading.path != path || !(reading.stamp == FileStamp(path)))
        return false;
    phrases = std::move(*reading.phrases);
    return true;
}

// The length test keeps out "##", which has nothing between its marks; "#X#" and "-#X#" both pass.
bool IsLonePlaceholder(QStringView text)
{
    return text.size() > 2 && text.endsWith(u'#') && (text.startsWith(u'#') || text.startsWith(u"-#"));
}

} // namespace

bool LoadPhraseList(const QString& path, PhraseMap& phrases, bool lowerCase)
{
    const std::optional<QString> text = ReadTemplateTable(path);
    if (!text)
        return false;
    ParsePhraseList(*text, phrases, lowerCase);
    return true;
}

void ReadPhraseListAhead()
{
    std::future<PhraseReading>& ahead = PhraseListReadAhead();
    // A reading that has not been taken yet is kept, finished or not, so at most one is pending.
    if (ahead.valid())
        return;
    const QString path = FindTemplateFile(phraseListFileName);
    if (path.isEmpty())
        return;
    // The future must be stored: the destructor of one from std::async waits for its thread, so
    // dropping it here would make this call as slow as the reading. The path is captured by value
    // because the thread goes on after this function has returned.
    ahead = std::async(std::launch::async, [path] {
        // The stamp is taken before the bytes are read. If the file is written during the reading,
        // the later stamp differs and the reading is rejected; a stamp taken afterwards would hide
        // the change.
        PhraseReading reading{.path = path, .stamp = FileStamp(path), .phrases = std::nullopt};
        if (const std::optional<QByteArray> bytes = ReadWholeFile(path)) {
            PhraseMap phrases;
            ParsePhraseList(DecodeText(*bytes), phrases, false);
            reading.phrases = std::move(phrases);
        }
        return reading;
    });
}

void CRepVisitorTranslateAllAr::VisitRub(CReportRub& rubric)
{
    // Returning here leaves out the rubrics below this one too.
    if (rubric.IsXbrlOnly())
        return;
    if (translate)
        TranslateRubricTitle(rubric);
    else
        HarvestPair(rubric.heading.swedish, rubric.heading.english);
    if (!templateMode) {
        CRepVisitorAllData::VisitRub(rubric);
        return;
    }
    // Goes through the alternatives and sub-rubrics itself instead of leaving the choice to the
    // base visitor, so that alternatives that are not current are reached as well.
    for (CReportAlt& alt : rubric.Alternatives())
        VisitAlt(alt);
    for (int index = 0; index < rubric.GetRubricCount(); ++index)
        VisitRub(*rubric.GetRubricAt(index));
}

void CRepVisitorTranslateAllAr::VisitAlt(CReportAlt& alt)
{
    // An XBRL alternative is passed over unless it is of kind K2 or K3 or is marked xbrlNoExport.
    const bool forRuleSet = alt.kind == AltKind::K2 || alt.kind == AltKind::K3;
    if (alt.xbrl && !forRuleSet && !alt.xbrlNoExport)
        return;
    CRepVisitorAllData::VisitAlt(alt);
}

void CRepVisitorTranslateAllAr::VisitTable(CRepTabell& table)
{
    const int columns = table.GetColumnCount();
    for (CRepTabellKol& column : table.Columns()) {
        const QString heading = Trimmed(column.heading.swedish);
        if (heading.isEmpty())
            continue;
        if (!translate) {
            HarvestPair(heading, {});
            continue;
        }
        column.heading.english = TranslateMarked(heading);
        column.SetModified();
        table.SetModified();
    }
    // A row may have more or fewer cells than the table has columns. The smaller number keeps the
    // index inside the row and leaves cells beyond the last column alone.
    for (CRepTabellRad& row : table.Rows())
        for (int index = 0; index < std::min(columns, row.GetCellCount()); ++index) {
            CRepTabellCell& cell = *row.GetCell(index);
            const QString text = TrimmedShared(cell.text.swedish);
            if (text.isEmpty())
                continue;
            if (translate)
                cell.text.english = TranslateMarked(text);
            else
                HarvestPair(text, {});
        }
}

void CRepVisitorTranslateAllAr::VisitText(CRepText& text)
{
    if (translate)
        TranslateBodyText(text);
    else
        HarvestPair(text.text.swedish, text.text.english);
}

void CRepVisitorTranslateAllAr::TranslateRubricTitle(CReportRub& rubric)
{
    rubric.heading.english = TranslateText(rubric.heading.swedish);
    rubric.SetModified();
}

void CRepVisitorTranslateAllAr::TranslateBodyText(CRepText& text)
{
    text.text.english = TranslateText(text.text.swedish);
    text.SetModified();
}

// Headings and cells are looked up as one phrase, their line breaks marked.
QString CRepVisitorTranslateAllAr::TranslateMarked(const QString& swedish)
{
    // TranslateText splits at line feeds, so a heading of two lines would be looked up as two
    // phrases. With the mark in place of each CR LF it stays one key, and the marks in the English
    // phrase become line breaks again. Body texts skip this and are translated line by line.
    QString marked = swedish;
    QString english = TranslateText(ReplaceAllIn(marked, crlf, lineBreakMark));
    return ReplaceAllIn(english, lineBreakMark, crlf);
}

// Tries the line as it stands, then with the other case of its first letter, then as a
// placeholder; the phrase list thus goes before the placeholder rules. A line that fails all three
// adds nothing but its line break and is noted as untranslated.
QString CRepVisitorTranslateAllAr::TranslateText(const QString& swedish)
{
    if (swedish.isEmpty())
        return {};
    QString result;
    Pieces lines(swedish, u'\n');
    for (qsizetype index = 0; const std::optional<QStringView> piece = lines.Next(); ++index) {
        // A piece as long as the whole text means there was no line feed, so the string can be
        // shared instead of copied.
        const QString line = piece->size() == swedish.size() ? TrimmedShared(swedish) : Trimmed(*piece);
        QString english;
        if (line.isEmpty())
            english = piece->toString();
        else if (const auto found = phrases.constFind(line); found != phrases.cend())
            english = *found;
        else if (!LookupCaseVariant(line, english) && !TranslatePlaceholder(line, english))
            AddUntranslated(line);
        // A blank line between two others arrives as a lone CR, and its CR LF is written in place
        // of the one that goes before other lines. "A", a blank line and "B" thus come out with
        // two line breaks between them, not with a stray CR.
        const bool loneCarriageReturn = english == u"\r";
        if (index > 0 && !loneCarriageReturn)
            result += crlf;
        result += loneCarriageReturn ? crlf : english;
    }
    return result;
}

bool CRepVisitorTranslateAllAr::LookupCaseVariant(const QString& text, QString& result) const
{
    // A first character below U+0100 without case, as the # of a placeholder, gives no variant to look up.
    if (const QChar first = text.isEmpty() ? QChar() : text.front();
        first.unicode() < 0x100 && first != u'ß' && first.toUpper() == first && first.toLower() == first)
        return false;
    // The English gets the case that the line had: "resultat" finds the phrase "Resultat" =
    // "Result" and gives "result", while "Resultat" finds "resultat" = "result" and gives
    // "Result".
    for (const bool upper : {true, false}) {
        // The text as it stands has been looked up already.
        QString variant = WithFirstLetter(text, upper);
        if (variant == text)
            continue;
        if (const auto found = phrases.constFind(variant); found != phrases.cend()) {
            result = WithFirstLetter(*found, !upper);
            return true;
        }
    }
    return false;
}

// A text with # at both ends is kept as it is, since it reads the same in English. The one
// exception is #ENHETKR#, in any case, which has an English counterpart.
bool CRepVisitorTranslateAllAr::TranslatePlaceholder(const QString& text, QString& result)
{
    if (!text.startsWith(u'#'))
        return false;
    if (text.compare(u"#ENHETKR#", Qt::CaseInsensitive) == 0)
        result = QStringLiteral("#ENHETKRENG#");
    else if (text.endsWith(u'#'))
        result = text;
    else
        return false;
    return true;
}

void CRepVisitorTranslateAllAr::AddUntranslated(const QString& text)
{
    if (!untranslated.contains(text))
        untranslated << text;
}

void CRepVisitorTranslateAllAr::HarvestPair(const QString& swedish, const QString& english)
{
    const QString text = Trimmed(swedish);
    if (text.isEmpty() || IsLonePlaceholder(text))
        return;
    // Texts that differ only in case count as one, and the first one met decides both the spelling
    // and the English of the line.
    const QString key = text.toLower();
    if (harvestSet.contains(key))
        return;
    harvestSet.insert(key, english);
    harvestLines << text + u'\t' + english;
}

void TranslateReportDocument(CReportDoc& doc, const CReportCtrl& report, bool templateDocument)
{
    const ClosingSettings& closing = report.GetBooks().closing;
    if (closing.digitalClosing && closing.framework == RuleSet::K3)
        return;
    PhraseMap phrases;
    // The order matters: the file is read only when the reading ahead cannot be used, and without
    // any phrases the document is left untouched instead of having its English emptied.
    if (const QString path = FindTemplateTable(phraseListFileName);
        path.isEmpty() || (!TakePhraseListReadAhead(path, phrases) && !LoadPhraseList(path, phrases)))
        return;
    CRepVisitorTranslateAllAr visitor(std::move(phrases));
    visitor.templateMode = templateDocument;
    visitor.VisitDoc(doc);
}

void TranslateAnnualReport(CReportCtrl& report, bool templateDocument)
{
    if (CReportDoc* doc = templateDocument ? report.GetTemplateDoc() : report.GetDataDoc())
        TranslateReportDocument(*doc, report, templateDocument);
}
