/*
 * Layers formatting onto a style that already holds the standard values, then prints text with the
 * result. A layer replaces just the style values it gives and records itself as their origin, so
 * the order of calls decides: the row must be applied before the cell for the cell's values to
 * win. The row and cell steps also copy flags that do not affect the type, and answer whether
 * anything was set there.
 */
#include "report/annual/style/ArTextStyle.h"

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "Util/PUtil/values/Tokens.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportRub.h"

namespace {

void PrintLines(CPrintDataRTF& target, const QString& text, int left, int right, HorizontalAlign align)
{
    // A carriage return breaks the line, with or without a line feed after it: "a\r\nb" splits
    // into "a" and "\nb", whose leading feed is dropped below. A line feed alone does not split.
    const QStringList lines = SplitString(text, u'\r');
    target.EnsureLinesFit(int(lines.size()));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Feeds go between lines only, so the last line stays open, as after a single-line print.
        if (index > 0)
            target.LineFeed();
        const QString line = lines[index].startsWith(u'\n') ? lines[index].mid(1) : lines[index];
        if (align == HorizontalAlign::Center)
            target.PrintTextCentered(left, right, line);
        else
            target.PrintTextAt(left, line);
    }
}

template <class T>
bool Override(T& value, StyleOrigin& valueOrigin, const std::optional<T>& given, StyleOrigin origin)
{
    if (given) {
        value = *given;
        valueOrigin = origin;
    }
    return given.has_value();
}

std::optional<QString> UnlessEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

QString StyleOriginText(StyleOrigin origin)
{
    return origin == StyleOrigin::Standard ? QStringLiteral("Standard") : origin == StyleOrigin::Row ? QStringLiteral("Rad") : QString();
}

bool CArTextStyle::Apply(const RepStyle& style, StyleOrigin origin)
{
    bool own = Override(font, origins.font, UnlessEmpty(style.font), origin);
    own |= Override(size, origins.size, style.size, origin);
    own |= Override(bold, origins.bold, style.bold, origin);
    own |= Override(italic, origins.italic, style.italic, origin);
    // A given false replaces an inherited underline and its origin, yet does not count as own
    // formatting. The |= evaluates its right side even when own is already true, so no property is
    // skipped.
    own |= Override(underline, origins.underline, style.underline, origin) && underline;
    own |= Override(placement, origins.placement, UnlessEmpty(style.placement), origin);
    return own;
}

bool CArTextStyle::ApplyRowProperties(const CRepTabell& table, int row)
{
    const RowProperties* source = row == CRepTabell::headingRow ? &table.GetTypography() : table.GetRow(row);
    if (!source)
        return false;
    const bool styled = Apply(source->style, StyleOrigin::Row);
    if (source->spacing) {
        spacing = source->spacing;
        origins.spacing = StyleOrigin::Row;
    }
    // Copied even when false, unlike the style values, so flags from a row applied earlier do not
    // linger.
    newSum = source->newSum;
    notInSum = source->notInSum;
    subheading = source->subheading;
    return styled || source->spacing || newSum || notInSum || subheading;
}

bool CArTextStyle::ApplyCellProperties(const CRepTabell& table, int row, int column)
{
    if (row == CRepTabell::headingRow)
        return table.IsValidColumnIndex(column) && Apply(table.GetColumn(column)->style, StyleOrigin::Own);

    const CRepTabellCell* cell = table.GetCell(column, row);
    if (!cell)
        return false;
    const bool styled = Apply(cell->style, StyleOrigin::Own);
    checkAgainstNote = cell->checkAgainstNote;
    checkPreviousYearAgainstNote = cell->checkPreviousYearAgainstNote;
    takesRoundingDifference = cell->takesRoundingDifference;
    // A cell whose kind departs from its column's counts as formatted, though the style stores
    // nothing about it.
    return styled || checkAgainstNote || checkPreviousYearAgainstNote || takesRoundingDifference ||
           table.GetCellKind(column, row) != table.GetColumnKind(column);
}

void CArTextStyle::ApplyTextProperties(const CRepText& text)
{
    Apply(text.style, StyleOrigin::Own);
}

void CArTextStyle::ApplyRubricProperties(const CReportRub& rubric)
{
    Apply(rubric.style, StyleOrigin::Own);
}

FontStyles CArTextStyle::GetFontStyles() const
{
    return FontStyles().setFlag(FontStyle::Bold, bold).setFlag(FontStyle::Italic, italic).setFlag(FontStyle::Underline, underline);
}

HorizontalAlign CArTextStyle::GetAlignment(HorizontalAlign byColumnKind) const
{
    if (SameId(placement, u"CENTRERAD"))
        return HorizontalAlign::Center;
    if (SameId(placement, u"HÖGER"))
        return HorizontalAlign::Right;
    // An empty or unknown placement ends up left, so byColumnKind matters only where the placement
    // asks for it.
    return SameId(placement, placementByColumnKind) ? byColumnKind : HorizontalAlign::Left;
}

void CArTextStyle::PrintText(CPrintDataRTF& target, const QString& text, int left, int right, HorizontalAlign byColumnKind,
                             Lines lines) const
{
    target.SetFont(font, size, GetFontStyles());
    const HorizontalAlign align = GetAlignment(byColumnKind);
    // RTF targets and right-aligned text get the text in one call, with any breaks still in it.
    if (lines == Lines::Multiple && !target.IsRtf() && align != HorizontalAlign::Right)
        PrintLines(target, text, left, right, align);
    else if (align == HorizontalAlign::Center)
        target.PrintTextCentered(left, right, text);
    else if (align == HorizontalAlign::Right)
        target.PrintTextRight(right, text);
    else
        target.PrintTextAt(left, text);
}

TextKind GetTableRowTextKind(const CRepTabell& table, int row, const ClosingSettings& closing)
{
    // The first match wins: a sum row that is also a subheading keeps the type of a sum row.
    if (table.IsSumRow(row))
        return TextKind::SumRow;
    if (table.IsPartSumRow(row))
        return TextKind::PartSumRow;
    if (row == CRepTabell::headingRow || (IsDigitalK3Report(closing) && table.IsSubheadingRow(row)))
        return TextKind::TableHeading;
    return TextKind::TableRow;
}
