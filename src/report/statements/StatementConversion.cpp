/*
 * Matches statement rows to template rows by their Swedish text and copies over the English one.
 * ReadTextMap turns a template's RUBRIK and SUMMA records into a map, LookupKeys turns a row's
 * text into the keys to try, and AssignFrom joins the two. AssignEnglishTexts runs this once for
 * each statement.
 */
#include "report/statements/StatementConversion.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/StrUtil.h"
#include "report/statements/StatementFile.h"
#include "report/statements/Statements.h"

#include <array>

namespace {

// An older wording and the wordings that the templates of the rule sets now give the same row.
struct Rewording {
    QStringView older;
    // Tried in this order. A row with a single present wording leaves the second view empty, and
    // LookupKeys skips it.
    std::array<QStringView, 2> present;
};
constexpr Rewording rewordings[] = {
    {u"Förändringar av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning",
     {u"Förändringar av lager av produkter i arbete, färdiga varor och pågående arbeten för annans räkning",
      u"Förändring av lager av färdiga varor, av varor under tillverkning och pågående arbeten för annans räkning"}},
    {u"Ränteintäkter och liknande resultatposter", {u"Övriga ränteintäkter och liknande resultatposter"}},
    {u"Lån till aktieägare eller till aktieägare närstående", {u"Lån till delägare eller närstående"}},
    {u"Summa varulager", {u"Summa varulager m.m."}}};

// Line breaks are left out on both sides, since a template may break a text where the closing's row does not.
QString WithoutLineBreaks(QString text)
{
    return text.remove(u'\r').remove(u'\n');
}

// An older wording is replaced by its present ones and is not itself a key: "Summa varulager"
// gives only "Summa varulager m.m.". The older wording is recognised without regard to case, but
// the lookup in the map is exact.
QStringList LookupKeys(const QString& text)
{
    const QString key = WithoutLineBreaks(text);
    for (const Rewording& rewording : rewordings) {
        if (CompareTextNoCase(key, rewording.older) != 0)
            continue;
        QStringList keys;
        for (const QStringView present : rewording.present)
            if (!present.isEmpty())
                keys.append(present.toString());
        return keys;
    }
    return {key};
}

void AssignFrom(StatementTree& tree, const QHash<QString, QString>& map)
{
    for (StatementRow& row : tree.Nodes())
        for (const QString& key : LookupKeys(row.text))
            if (const auto found = map.constFind(key); found != map.cend()) {
                // The first key found wins. A row with no match keeps its English text, while a
                // match with an empty English text clears it.
                row.englishText = *found;
                break;
            }
}

} // namespace

bool ReadTextMap(QHash<QString, QString>& map, const QString& path)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    QString line;
    while (file.ReadLine(line)) {
        if (!line.startsWith(u'#'))
            continue;
        // Dropping the first character is possible because the test above let through only lines
        // that begin with '#'.
        const QString keyword = SieGetToken(line, 0).sliced(1).toUpper();
        if (keyword != u"RUBRIK" && keyword != u"SUMMA")
            continue;
        const QString swedish = UnescapeLineBreaks(SieGetField(line, 1));
        if (!swedish.isEmpty())
            map.insert(WithoutLineBreaks(swedish), UnescapeLineBreaks(SieGetField(line, 2)));
    }
    return true;
}

void AssignEnglishTexts(Statements& statements)
{
    // One map for each statement, so that a text standing in both templates takes the English of
    // its own statement.
    QHash<QString, QString> balanceSheet, incomeStatement;
    if (ReadTextMap(balanceSheet, statements.GetBrTemplatePath()))
        AssignFrom(statements.balanceSheet, balanceSheet);
    if (ReadTextMap(incomeStatement, statements.GetRrTemplatePath()))
        AssignFrom(statements.incomeStatement, incomeStatement);
}
