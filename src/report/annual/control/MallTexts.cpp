/*
 * Reads a tab-separated file into a hash and answers lookups from it. Key and value each join two
 * fields with a tab, which cannot occur inside a field because the lines are split at tabs.
 * LookupStandardText goes through LookupMallText to one shared CMallTexts, which loads its table
 * when first asked.
 */
#include "report/annual/control/MallTexts.h"

#include "Util/PUtil/values/StrUtil.h"
#include "report/annual/control/ReportFile.h"

namespace {

// A line with too few fields gives empty texts for the missing ones.
QString Field(const QList<QStringView>& fields, qsizetype index)
{
    return index < fields.size() ? fields[index].toString() : QString();
}

QString KeyOf(const QString& first, const QString& second)
{
    return first + u'\t' + second;
}

} // namespace

bool LoadMallTexts(const QString& path, MallTextsHandler::Table& table)
{
    const std::optional<QString> text = ReadTemplateTable(path);
    if (!text)
        return false;
    for (const QStringView line : QStringView(*text).split(u'\n')) {
        // Trimming removes a carriage return, but also trailing tabs, so a line with an empty
        // meaning may end up with three fields. The views in `fields` point into `record`, which
        // must outlive them.
        const QString record = TrimmedRight(line);
        if (record.isEmpty())
            continue;
        const QList<QStringView> fields = QStringView(record).split(u'\t');
        table.insert(KeyOf(Field(fields, 0), Field(fields, 1)), KeyOf(Field(fields, 2), Field(fields, 3)));
    }
    return true;
}

bool LookupMallText(const QString& elementName, const QString& textKey, QString& standardText, QString& meaning)
{
    static MallTextsHandler::CMallTexts texts(mallTextsFileName);
    return texts.Lookup(elementName, textKey, standardText, meaning);
}

namespace MallTextsHandler {

bool CMallTexts::Lookup(const QString& elementName, const QString& textKey, QString& standardText, QString& meaning)
{
    // An empty table is the sign that nothing is loaded yet, so a failed load is tried again at
    // the next lookup.
    if (table.isEmpty())
        if (const QString path = FindTemplateTable(fileName); !path.isEmpty())
            LoadMallTexts(path, table);
    const auto found = table.constFind(KeyOf(elementName, textKey));
    if (found == table.cend())
        return false;
    standardText = found->section(u'\t', 0, 0);
    meaning = found->section(u'\t', 1);
    return true;
}

} // namespace MallTextsHandler

StandardText LookupStandardText(const QString& elementName, const QString& textKey)
{
    StandardText texts;
    // The result can be ignored, since a failed lookup leaves both texts empty.
    LookupMallText(elementName, textKey.isEmpty() ? elementName : textKey, texts.text, texts.meaning);
    return texts;
}
