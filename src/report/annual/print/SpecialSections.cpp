/*
 * Composes three fixed parts of the report: the cover, the opening sentence of the management
 * report and the adoption certificate. Each function writes straight through the ReportPen it is
 * given, so the order of the calls is the order on the page. Texts with #...# fields go through
 * the pen's formulas before they are printed, while the certificate takes its wording from
 * CFaststellseData. The rubric passed in only steers the choices, such as who submits the report
 * or whether the board's proposal was approved.
 */
#include "report/annual/print/SpecialSections.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "report/annual/compute/FaststellseData.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/ReportPen.h"

namespace {

void FeedLines(CPrintData& out, int count)
{
    for (int line = 0; line < count; ++line)
        out.LineFeed();
}

// In per cent of the size of a top-level heading.
enum class TitleSize { Small = 86, Normal = 100, Large = 140 };

// Sets its own font each time, so the bold of one title does not carry over to the next. The
// enum's value is the percentage: a heading size of 20 gives 17 for Small (17.2 rounded) and 28
// for Large.
void PrintTitle(ReportPen& pen, const QString& text, TitleSize size, FontStyles style = {})
{
    pen.SetHeadingFont(ScaleRounded(pen.typography.rubric1.size, int(size), 100), style);
    pen.out.PrintTextCentered(0, ReportPen::fullWidth, pen.formulas.ExpandFields(text), NewLine::Yes);
}

// The first match wins: a liquidator in the books outranks the chosen alternative, even one named
// for the board alone.
Bilingual ManagementReportSubject(const Books& books, const CReportAlt& alt)
{
    if (HasLiquidator(books) || SameId(alt.name, u"Förvaltningsberättelse - Likvidatorn"))
        return {"Likvidatorn", "The liquidator"};
    if (SameId(alt.name, u"Förvaltningsberättelse - Styrelsen"))
        return {"Styrelsen", "The Board of Directors"};
    return {"Styrelsen och verkställande direktören", "The Board of Directors and the managing director"};
}

} // namespace

void PrintFrontPage(ReportPen& pen)
{
    constexpr int linesAbove = 7, linesBelow = 3;
    pen.SetHeadingFont(pen.typography.rubric1.size);
    FeedLines(pen.out, linesAbove);
    {
        // Lives only to the closing brace, so the lines below the titles are fed after it is gone.
        const InchMargins margins(pen.out);
        PrintTitle(pen, "Årsredovisning för", TitleSize::Normal);
        FeedLines(pen.out, 1);
        PrintTitle(pen, "#Företagsnamn#", TitleSize::Large, FontStyle::Bold);
        PrintTitle(pen, "#Orgnr#", TitleSize::Small);
        FeedLines(pen.out, 2);
        PrintTitle(pen, "Räkenskapsåret", TitleSize::Small);
        PrintTitle(pen, "#Räkenskapsår#", TitleSize::Normal, FontStyle::Bold);
    }
    FeedLines(pen.out, linesBelow);
}

void PrintManagementReportIntro(ReportPen& pen, CReportRub& rubric)
{
    const CReportAlt* alt = rubric.GetCurrentAlt();
    if (!alt)
        return;
    // Subject and remainder are joined before the fields are expanded, so the sentence is expanded
    // and printed as one paragraph.
    const QString sentence =
        ManagementReportSubject(pen.books, *alt).In(pen.language) +
        pen.Choose(" för #Företagsnamn#, #Orgnr#, avger följande årsredovisning för räkenskapsåret #Räkenskapsår#.",
                   " of #Företagsnamn#, #Orgnr#, may hereby submit the Annual Report for the financial year #Räkenskapsår#.");
    pen.PrintParagraph(pen.formulas.ExpandFields(sentence, TextUse::BodyText), pen.GetStyle(TextKind::Body));
}

void PrintAdoptionCertificate(ReportPen& pen, CReportRub& rubric)
{
    const CFaststellseData data(pen.books, CFaststellseHandlerHelper(pen.formulas.report));
    const CertificateChoices choices = GetCertificateChoices(rubric, data);
    // The values are data and not layout, so they are escaped before they are joined into a
    // paragraph.
    const auto field = [&](QStringView name) { return EscapeMarkup(data.GetFieldText(name, pen.language)); };
    const CArTextStyle body = pen.GetStyle(TextKind::Body);
    CArTextStyle bold = body;
    bold.bold = true;

    pen.SetHeadingFont(pen.typography.rubric1.size, FontStyle::Bold);
    pen.out.PrintTextAt(0, pen.Choose("Fastställelseintyg", "Financial statements approval"), NewLine::Yes);
    pen.PrintParagraph(field(u"FaststallelseResultatBalansrakning") + u' ' + field(u"Arsstamma") + u'.', body);
    // With a liquidator neither paragraph on the disposition is printed. Without one there is
    // exactly one of them, and only the refusal is followed by the decision that was made instead.
    if (!choices.liquidator && choices.approved)
        pen.PrintParagraph(field(u"ArsstammaResultatDispositionGodkannaStyrelsensForslag"), body);
    else if (!choices.liquidator)
        pen.PrintParagraph(field(u"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag") + u' ' + choices.decision, body);
    pen.Space();
    pen.PrintParagraph(field(u"IntygandeOriginalInnehall"), body);
    pen.Space();
    pen.PrintParagraph(field(u"UnderskriftFaststallelseintygElektroniskt"), bold);
    pen.Space();
    pen.PrintParagraph(field(u"UnderskriftFaststallelseintygForetradareTilltalsnamn") + u' ' +
                           field(u"UnderskriftFaststallelseintygForetradareEfternamn"),
                       body);
    pen.PrintParagraph(field(u"UnderskriftFaststallelseintygForetradareForetradarroll"), body);
    pen.PrintParagraph(field(u"UnderskriftFastallelseintygDatum"), body);
}
