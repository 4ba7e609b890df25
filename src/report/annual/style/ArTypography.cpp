/*
 * Keeps the standard fonts, sizes, emphasis and spacing in an ini section and hands them out as
 * the starting style of a text. Loading and saving walk the same key lists, so a value added there
 * is both read and written. What the text sets for itself is applied over the standard values
 * afterwards.
 */
#include "report/annual/style/ArTypography.h"

#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"
#include "report/annual/style/ArTextStyle.h"

namespace {

// Calls visit(key, member) for each number and flag.
void ForEachNumber(auto& typography, const auto& visit)
{
    // A key is a prefix and a name, as ARBold and Rubrik1 give ARBoldRubrik1. Values are stored
    // under these keys, so a renamed one no longer finds what was saved.
    const auto emphasis = [&visit](const QString& name, auto& value) {
        visit(QStringLiteral("ARBold") + name, value.bold);
        visit(QStringLiteral("ARItalic") + name, value.italic);
    };
    const auto type = [&](const QString& name, auto& value) {
        visit(QStringLiteral("ARSize") + name, value.size);
        emphasis(name, value.emphasis);
    };
    type(QStringLiteral("Rubrik1"), typography.rubric1);
    type(QStringLiteral("Rubrik2"), typography.rubric2);
    type(QStringLiteral("Rubrik3"), typography.rubric3);
    type(QStringLiteral("Body"), typography.body);
    type(QStringLiteral("Tabell"), typography.table);
    emphasis(QStringLiteral("RubrikRadTabell"), typography.headingRow);
    emphasis(QStringLiteral("DelSumTabell"), typography.partSumRow);
    emphasis(QStringLiteral("SumTabell"), typography.sumRow);
    visit(u"ARRadAvstandBody", typography.bodySpacing);
    visit(u"ARRadAvstandTabell", typography.tableSpacing);
}

constexpr std::pair<QStringView, QString CArTypography::*> fontKeys[] = {
    {u"ARFontRubrik", &CArTypography::rubricFont}, {u"ARFontBody", &CArTypography::bodyFont}, {u"ARFontTabell", &CArTypography::tableFont}};

CArTypography::Type TypeOf(const CArTypography& typography, TextKind kind)
{
    const int tableSize = typography.table.size;
    // The kind is the index, so the entries must stand in the order of TextKind, and a new kind
    // needs its entry here. The last three have no size setting and share the table's.
    const CArTypography::Type byKind[] = {typography.rubric1,
                                          typography.rubric2,
                                          typography.rubric3,
                                          typography.body,
                                          typography.table,
                                          {tableSize, typography.headingRow},
                                          {tableSize, typography.partSumRow},
                                          {tableSize, typography.sumRow}};
    return byKind[int(kind)];
}

} // namespace

CArTypography CArTypography::FromSettings()
{
    CArTypography typography;
    typography.Load(SettingsSection(), SettingsFilePath());
    return typography;
}

void CArTypography::Load(QStringView section, QStringView file)
{
    constexpr int defaultBodySize = 10;
    constexpr int defaultTableSize = 11;
    body.size = defaultBodySize;
    table.size = defaultTableSize;
    // The member's present value is the fallback, which is why the two sizes are set first:
    // without ARSizeBody the body size stays 10. For a flag, T turns any nonzero number into true.
    ForEachNumber(*this, [=]<class T>(QStringView key, T& value) { value = T(ReadIniInt(section, key, value, file)); });
    for (const auto& [key, font] : fontKeys) {
        const QString face = ReadIniString(section, key, {}, file);
        this->*font = face.isEmpty() ? QStringLiteral("Arial") : face;
    }
}

bool CArTypography::Save(QStringView section, QStringView file) const
{
    bool saved = true;
    // The write stands before the && so that it is still made after an earlier one has failed.
    ForEachNumber(*this, [&](QStringView key, int value) { saved = WriteIniInt(section, key, value, file) && saved; });
    for (const auto& [key, font] : fontKeys)
        saved = WriteIniString(section, key, this->*font, file) && saved;
    return saved;
}

void CArTypography::GetTextStyle(CArTextStyle& style, TextKind kind) const
{
    // Relies on the table kinds coming last in TextKind, from TableRow on.
    const bool inTable = kind >= TextKind::TableRow;
    const Type type = TypeOf(*this, kind);
    style.kind = kind;
    style.font = inTable ? tableFont : kind == TextKind::Body ? bodyFont : rubricFont;
    style.size = type.size;
    style.bold = type.emphasis.bold;
    style.italic = type.emphasis.italic;
    style.origins.font = style.origins.size = style.origins.bold = style.origins.italic = StyleOrigin::Standard;
    // Body text leaves here with placement and spacing untouched, so a reused style must be reset
    // first, as GetBodyTextStyle does.
    if (kind == TextKind::Body)
        return;
    style.placement = placementByColumnKind.toString();
    style.origins.spacing = StyleOrigin::Standard;
    if (inTable)
        style.spacing = tableSpacing;
}

void CArTypography::GetBodyTextStyle(CArTextStyle& style, const CRepText& text) const
{
    style.Reset();
    GetTextStyle(style, TextKind::Body);
    style.ApplyTextProperties(text);
}
