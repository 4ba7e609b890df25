/*
 * Turns kinds of text and table rows into styles and writes them to the output of one run. The
 * style getters only compute a style, while SetFont and SetHeadingFont change the font that the
 * output goes on with. PrintParagraph and Space write through the same output, and InchMargins
 * changes the margins of its layout for a scope.
 */
#include "report/annual/print/ReportPen.h"

#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/print/rtf/PRTFFile.h"
#include "closing/model/Books.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/language/ReportText.h"
#include "report/annual/model/DocIds.h"

ReportPen::ReportPen(CPrintDataRTF& output, CReportCtrl& report, Statements& statements, Language printed)
    : out(output), books(report.GetBooks()), closing(books.closing), language(printed), formulas(report, statements)
{
    // The context is built from the report and the statements alone, so the printed language has
    // to be handed to it here, before any placeholder is expanded.
    formulas.language = language;
}

bool ReportPen::IsAt(std::initializer_list<QStringView> docIds) const
{
    return IsOneOfIds(formulas.docId, docIds);
}

bool ReportPen::IsDigitalK3() const
{
    return IsDigitalK3Report(closing);
}

CArTextStyle ReportPen::GetStyle(TextKind kind) const
{
    CArTextStyle style;
    typography.GetTextStyle(style, kind);
    return style;
}

CArTextStyle ReportPen::GetRowStyle(const CRepTabell& table, int row) const
{
    CArTextStyle style = GetStyle(GetTableRowTextKind(table, row, closing));
    style.ApplyRowProperties(table, row);
    return style;
}

void ReportPen::SetFont(const CArTextStyle& style)
{
    out.SetFont(style.font, style.size, style.GetFontStyles());
}

void ReportPen::SetHeadingFont(int points, FontStyles style)
{
    out.SetFont(typography.rubricFont, points, style);
}

void ReportPen::Space(int percent)
{
    // An output without a layout has no page position to ask for, so there the room is always
    // given.
    if (const CLinePrint* layout = out.GetLinePrint(); !layout || !layout->IsBeforePageBody())
        out.LineFeed(percent);
}

void ReportPen::PrintParagraph(const QString& reportText, const CArTextStyle& style)
{
    SetFont(style);
    CPRTFFile* rtf = out.GetRtfFile();
    // The text is converted to RTF markup below, so the file must take it raw for this one cell
    // and go back to plain text afterwards.
    if (rtf)
        rtf->SetTextKind(CPRTFFile::TextKind::Raw);
    out.AddTextCell(rtf ? ReportTextToRtfBody(reportText) : reportText, style.font, style.size, 0, fullWidth, style.GetFontStyles());
    if (rtf)
        rtf->SetTextKind(CPRTFFile::TextKind::Plain);
}

InchMargins::InchMargins(CPrintData& out) : layout(out.GetLinePrint())
{
    if (!layout)
        return;
    // Comes before the margins are read and replaced, so that a page break still waiting is dealt
    // with under the old ones.
    layout->HandlePageBreak();
    saved = layout->GetGeometry().margins;
    layout->SetMarginsInTwips({twipsPerInch, twipsPerInch, twipsPerInch, twipsPerInch});
}

InchMargins::~InchMargins()
{
    if (layout)
        layout->SetMarginsInTwips(saved);
}

QString FormatAmountUnitCaption(const QString& caption, AmountUnit unit, AmountUnit reportUnit, Language language)
{
    // The books of a report in euro are kept in euro, whatever unit a table chose; under kronor a euro unit names its own currency.
    const AmountUnit currency = IsEuroUnit(reportUnit) ? reportUnit : unit;
    return caption + (language == Language::Swedish ? " i " : " in ") + AmountUnitText(unit, currency, language);
}
