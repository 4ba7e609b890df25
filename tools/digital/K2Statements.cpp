#include "K2Statements.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "common/ElementListHeader.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"

namespace {

// The long row texts and the word before which each breaks.
constexpr std::pair<QStringView, QStringView> wrappedTexts[] = {
    {u"Koncessioner, patent, licenser, varumärken samt liknande rättigheter", u"liknande"},
    {u"Pågående nyanläggningar och förskott avseende materiella anläggningstillgångar", u"materiella"},
    {u"Fordringar hos intresseföretag och gemensamt styrda företag", u"styrda"},
    {u"Fordringar hos övriga företag som det finns ett ägarintresse i", u"ägarintresse"},
    {u"Avsättningar för pensioner och liknande förpliktelser enligt lagen (1967:531) om tryggande av pensionsutfästelse m.m.", u"lagen"},
    {u"Övriga avsättningar för pensioner och liknande förpliktelser", u"liknande"},
    {u"Skulder till övriga företag som det finns ett ägarintresse i", u"finns"},
    {u"Skulder till intresseföretag och gemensamt styrda företag", u"styrda"},
    {u"Förändringar av lager av produkter i arbete, färdiga varor och pågående arbeten för annans räkning", u"varor"},
    {u"Av- och nedskrivningar av materiella och immateriella anläggningstillgångar", u"immateriella"},
    {u"Nedskrivningar av omsättningstillgångar utöver normala nedskrivningar", u"utöver"},
    {u"Resultat från andelar i intresseföretag och gemensamt styrda företag", u"gemensamt"},
    {u"Nedskrivningar av finansiella anläggningstillgångar och kortfristiga placeringar", u"och"},
    {u"Förändringar av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning", u"varor"},
    {u"Resultat från övriga företag som det finns ett ägarintresse i", u"ett"},
};

void CorrectIntervals(CStatementListRow& row)
{
    const struct {
        QStringView element;
        QStringView intervals;
    } replaced[] = {{u"AndelarIntresseforetagGemensamtStyrdaForetag", u"1330-1334"},
                    {u"AgarintressenOvrigaForetag", u"1336-1338"},
                    {u"ForandringLagerProdukterIArbeteFardigaVarorPagaendeArbetenAnnansRakning", u"4900,4932,4940-4959,4970-4979"},
                    {u"ResultatAndelarIntresseforetagGemensamtStyrda", u"8110-8112,8121-8122,8131-8132"}};
    for (const auto& [element, intervals] : replaced)
        if (EqualsNoCase(row.elementName, element))
            row.intervals = intervals.toString();
    if (EqualsNoCase(row.elementName, u"OvrigaKortfristigaSkulder"))
        row.intervals.remove(QStringLiteral("2430-2439,2450-2459,"), Qt::CaseInsensitive);
    if (EqualsNoCase(row.elementName, u"HandelsvarorKostnader"))
        row.intervals.remove(QStringLiteral("4000-4899,"), Qt::CaseInsensitive);
}

} // namespace

void CStatementListRow::Parse(const CElementListHeader& header, const QString& line)
{
    const QStringList fields = SplitTabFields(line);
    id = RequiredField(fields, header.GetIdColumn(), u"ID");
    const int levelColumns = incomeStatement ? 4 : 5;
    const int first = header.GetRowHeadingColumn();
    text.clear();
    level = -1;
    for (int index = 0; index < levelColumns; ++index) {
        const QString cell = RequiredField(fields, first < 0 ? -1 : first + index, u"Radrubrik");
        text += cell;
        if (!cell.isEmpty())
            level = index;
    }
    if (!incomeStatement)
        level -= 1;
    abstract = ParseBoolText(RequiredField(fields, header.GetAbstractColumn(), u"Abstrakt"));
    elementName = RequiredField(fields, header.GetElementNameColumn(), u"Elementnamn");
    intervals = abstract ? QString() : BuildIntervalList(header, fields);
}

QString BuildIntervalList(const CElementListHeader& header, const QStringList& fields)
{
    QStringList entries;
    for (const int column : header.GetNumberColumns()) {
        if (column >= fields.size())
            break;
        const QString& field = fields[column];
        if (field.isEmpty() || field.contains(u':'))
            continue;
        // A range of more than two parts is told and left out, not written as an empty entry between two commas.
        if (const QString range = NormalizeAccountRange(field); !range.isEmpty())
            entries.append(range);
        else if (!TrimWhiteSpace(field).isEmpty())
            PMessageBoxWarning(Format(u"Kontointervallet '%s' kan inte läsas och tas inte med.", field));
    }
    return entries.join(u',');
}

QString NormalizeAccountRange(QString range)
{
    range.remove(u' ');
    if (range.isEmpty())
        return {};
    const QStringList parts = range.split(u'-');
    const auto low = [](QString part) { return part.replace(QChar(u'x'), QChar(u'0'), Qt::CaseInsensitive); };
    const auto high = [](QString part) { return part.replace(QChar(u'x'), QChar(u'9'), Qt::CaseInsensitive); };
    if (parts.size() == 1)
        return range.contains(u'x', Qt::CaseInsensitive) ? low(range) + u'-' + high(range) : range;
    if (parts.size() == 2)
        return low(parts[0]) + u'-' + high(parts[1]);
    return {};
}

QString FormatStatementRowText(const QString& text)
{
    if (text.size() > 56)
        for (const auto& [wrapped, before] : wrappedTexts)
            if (EqualsNoCase(text, wrapped)) {
                // Every word stands within its text, behind a blank.
                QString result = wrapped.toString();
                result.insert(result.indexOf(QString(u' ') + before.toString() + u' ') + 1, QStringLiteral("\\n"));
                return result;
            }
    if (IsOneOfNoCase(text, {u"TILLGÅNGAR", u"SUMMA TILLGÅNGAR", u"EGET KAPITAL OCH SKULDER", u"SUMMA EGET KAPITAL OCH SKULDER"}))
        return text.toUpper();
    return text;
}

void WriteStatementRow(bool incomeStatement, const PhraseMap& phrases, CStatementListRow row, QString& templateText,
                       QString& untranslatedList)
{
    if (EqualsNoCase(row.elementName, u"BalansrakningAbstract"))
        return;
    CorrectIntervals(row);
    const QString display = FormatStatementRowText(row.text);
    // The statement templates may break a long text before another word than this list does; their phrase list then holds it
    // also without the break, as the element list gives it.
    const QString key = phrases.contains(display.toLower()) ? display.toLower() : row.text.toLower();
    const QString english = phrases.value(key);
    if (!phrases.contains(key))
        AppendTemplateLine(untranslatedList, display.toLower());

    const bool sum = !row.abstract && (row.intervals.isEmpty() || StartsWithNoCase(row.text, u"Summa "));
    const int level = sum && !(incomeStatement && StartsWithNoCase(row.text, u"Resultat ")) ? row.level + 1 : row.level;
    AppendTemplateLine(templateText, Format(sum ? u"#SUMMA %s" : u"#RUBRIK %s", Format(u"\"%s\" \"%s\"", display, english)));
    AppendTemplateLine(templateText, Format(u"#ID %s", row.id));
    AppendTemplateLine(templateText, Format(u"#NOTREF @%s", row.id));
    AppendTemplateLine(templateText, Format(u"#ELEMENTNAME %s", row.elementName));
    AppendTemplateLine(templateText, Format(u"#NIVÅ %d", level));
    if (!incomeStatement && EqualsNoCase(row.text, u"Tillgångar"))
        AppendTemplateLine(templateText, u"#TILLGÅNGSIDA");
    if (!sum)
        AppendTemplateLine(templateText, Format(u"#INTERVALL %s", row.intervals));
    if (IsOneOfNoCase(row.elementName,
                      {u"ForutbetaldaKostnaderUpplupnaIntakter", u"UpplupnaKostnaderForutbetaldaIntakter", u"OvrigaExternaKostnader"})) {
        AppendTemplateLine(templateText, u"#AVRUNDNINGDIFF 0");
        AppendTemplateLine(templateText, u"#AVRUNDNINGDIFF -1");
    }
    AppendTemplateLine(templateText, u"#SLUT");
    AppendTemplateLine(templateText, u"");
}

QString ConvertStatementList(const QString& path, bool untranslated, bool incomeStatement)
{
    const PhraseMap phrases = LoadTemplatePhrases();
    QString templateText;
    QString untranslatedList;
    AppendTemplateLine(templateText, u"#K2");
    AppendTemplateLine(templateText, incomeStatement ? u"#RR" : u"#BR");
    AppendTemplateLine(templateText, u"");
    const bool read = ReadTableFile(path, [&](const CElementListHeader& header, const QString& line) {
        CStatementListRow row(incomeStatement);
        row.Parse(header, line);
        WriteStatementRow(incomeStatement, phrases, row, templateText, untranslatedList);
    });
    if (!read)
        return fileNotFoundText.toString();
    return untranslated ? untranslatedList : templateText;
}

QString BuildStatementTemplate(int kind, bool untranslated)
{
    switch (kind) {
    case 1: return ConvertStatementList(GetDigitalTemplatePath(u"DigitalMall_br_komp.txt"), untranslated, false);
    case 2: return ConvertStatementList(GetDigitalTemplatePath(u"DigitalMall_rr_komp.txt"), untranslated, true);
    case 3: {
        const QString balance = BuildStatementTemplate(1, untranslated);
        const QString income = BuildStatementTemplate(2, untranslated);
        if (untranslated && balance.isEmpty() && income.isEmpty())
            return {};
        return Format(u"%s\r\n\r\n#BRSLUT\r\n%s\r\n\r\n#RRSLUT\r\n", balance, income);
    }
    default: return ConvertStatementList({}, untranslated, false);
    }
}

QString GenerateK2StatementTemplate(int kindCode)
{
    return kindCode == 99 ? BuildStatementTemplate(3, true) : BuildStatementTemplate(kindCode, false);
}

QString ExtractStatementPhrases(const QString& path)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return {};
    QString result;
    for (QString line; file.ReadLine(line);) {
        if (SieKeywordIndex(line, u"RUBRIK\tSUMMA") < 0)
            continue;
        const QString swedish = SieGetField(line, 1);
        const QString english = SieGetField(line, 2);
        result = Format(u"%s\r\n%s\t%s", result, swedish, english);
        if (swedish.contains(u"\\n", Qt::CaseInsensitive)) {
            QString flat = swedish;
            flat.replace(QStringLiteral(" \\n"), QStringLiteral(" "), Qt::CaseInsensitive);
            flat.replace(QStringLiteral("\\n "), QStringLiteral(" "), Qt::CaseInsensitive);
            flat.remove(QStringLiteral("\\n"), Qt::CaseInsensitive);
            result = Format(u"%s\r\n%s\t%s", result, flat, english);
        }
    }
    file.CloseFile();
    return result;
}

QString BuildStatementPhraseList()
{
    return Format(u"%s\r\n%s", ExtractStatementPhrases(GetDigitalTemplatePath(u"brk2.mal")),
                  ExtractStatementPhrases(GetDigitalTemplatePath(u"rrk2.mal")));
}
