#include "closing/checks/ControlBalance.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/layout/PageSettings.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "closing/checks/CheckValues.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"
#include <QScopedValueRollback>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using testing::Contains;

namespace {

class ControlBalanceSheet : public testing::Test {
protected:
    int PositionOf(QStringView text) const
    {
        for (int position = 0; position < parts.balanceSheet.adjustment.GetCount(); ++position)
            if (parts.balanceSheet.adjustment.GetAt(position)->text.compare(text, Qt::CaseInsensitive) == 0)
                return position;
        ADD_FAILURE() << text.toString().toStdString();
        return 0;
    }
    CNum2 Adjustment(QStringView text) const { return parts.balanceSheet.adjustment.GetAt(PositionOf(text))->amount.current; }
    CNum2 Control(QStringView text) const { return parts.balanceSheet.control.GetAt(PositionOf(text))->amount.current; }
    void Adjust(QStringView text, const CNum2& amount)
    {
        const int position = PositionOf(text);
        StatementRow& row = *parts.balanceSheet.adjustment.GetAt(position);
        row.amount.current = amount;
        data.controlBalance.SetControlBalanceAdjustment(row.id, amount);
        parts.balanceSheet.Recalculate(position);
    }

    ExampleClosing data;
    ControlBalanceParts parts{data};
};

} // namespace

TEST_F(ControlBalanceSheet, DerivesTheEquityAdjustmentSoThatItStaysInBalance)
{
    parts.balanceSheet.Recalculate();
    EXPECT_EQ(Control(u"SUMMA TILLGÅNGAR"), 3136370.00_kr);
    Adjust(u"Kundfordringar", 1000.00_kr);
    EXPECT_EQ(Adjustment(u"SUMMA TILLGÅNGAR"), 1000.00_kr);
    EXPECT_EQ(Adjustment(u"Summa eget kapital"), 1000.00_kr);
    EXPECT_EQ(Adjustment(u"SUMMA EGET KAPITAL OCH SKULDER"), 1000.00_kr);
    EXPECT_EQ(Control(u"SUMMA TILLGÅNGAR"), 3137370.00_kr);
    EXPECT_EQ(Control(u"SUMMA EGET KAPITAL OCH SKULDER"), 3137370.00_kr);

    Adjust(u"Leverantörsskulder", 1000.00_kr);
    EXPECT_EQ(Adjustment(u"Summa eget kapital"), 0.00_kr);
    EXPECT_EQ(Adjustment(u"SUMMA EGET KAPITAL OCH SKULDER"), 1000.00_kr);
}

TEST_F(ControlBalanceSheet, TakesNoAdjustmentOnAHeadingWithoutAccounts)
{
    Adjust(u"Kortfristiga fordringar", 500.00_kr);
    EXPECT_TRUE(Adjustment(u"Kortfristiga fordringar").IsEmpty());
    EXPECT_FALSE(
        data.controlBalance.GetControlBalanceAdjustment(parts.balanceSheet.adjustment.GetAt(PositionOf(u"Kortfristiga fordringar"))->id)
            .value_or(1.00_kr)
            .Millionths());
}

TEST_F(ControlBalanceSheet, ChecksWhatIsMissing)
{
    CKontrollBalansChecks checks(data);
    checks.Run();
    EXPECT_EQ(checks.GetText(), "- Datum saknas för när Kontrollbalansräkning är upprättad.\r\n- Ort saknas.\r\n"
                                "- Datum för underskrifter saknas.\r\n- Underskrift av styrelse saknas.");
    data.controlBalance.date = CPDate(2026, 3, 1);
    data.controlBalance.signatureDate = CPDate(2026, 3, 2);
    data.controlBalance.place = u"Umeå"_s;
    data.controlBalance.boardSignatories = {{u"Eva Ek"_s, u"Ordförande"_s}};
    checks.Run();
    EXPECT_EQ(checks.GetText(), "");
    data.books.accounts.FindAccount(1930)->BOKSALDO = 0.00_kr;
    data.books.accounts.InvalidateResults();
    checks.Run();
    EXPECT_EQ(checks.GetText(), "- Summa tillgångar överensstämmer inte med summa eget kapital och skulder.");
}

TEST_F(ControlBalanceSheet, PrintsTheBalanceSheetTheNotesAndWhoSigns)
{
    data.controlBalance.date = CPDate(2026, 3, 1);
    data.controlBalance.place = u"Umeå"_s;
    data.controlBalance.signatureDate = CPDate(2026, 3, 2);
    data.controlBalance.boardSignatories = {{u"Eva Ek"_s, u"Ordförande"_s}, {u"Per Ek"_s, u"Ledamot"_s}, {u"Ola Ek"_s, u"Ledamot"_s}};
    parts.balanceSheet.Recalculate();
    const CNum2 receivables = Control(u"Kundfordringar");
    Adjust(u"Kundfordringar", 1000.00_kr);
    // The job that the preview shows: every page under the company's name.
    const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(parts);
    ASSERT_TRUE(job->Print());
    const PageLines pages = PrintedLines(*job);
    ASSERT_FALSE(pages.empty());
    QStringList all;
    for (const QStringList& page : pages) {
        EXPECT_EQ(page.value(0), data.books.closing.GetCompanyNameLines().split(u"\r\n"_s).value(0));
        all << page;
    }
    EXPECT_THAT(all, Contains("Kontrollbalansräkning 2026-03-01"));
    EXPECT_THAT(all, Contains(QString("Kundfordringar | %1 | 1 000 | %2")
                                  .arg(TrimmedAmountText(receivables), TrimmedAmountText(receivables + 1000.00_kr))
                                  .replace(u'\u00A0', u' ')));
    EXPECT_THAT(all, Contains("Underskrifter"));
    EXPECT_THAT(all, Contains("Eva Ek | Per Ek"));
    EXPECT_THAT(all, Contains("Ordförande | Ledamot"));
    EXPECT_THAT(all, Contains("Ola Ek"));
    EXPECT_THAT(all, testing::Not(Contains("Revisorspåteckning")));
    if (HasFailure())
        for (const QString& line : all)
            std::cerr << line.toStdString() << "\n";
}

// A registered name too long for a line breaks between words within the page on every page, where it ran off the right edge.
TEST_F(ControlBalanceSheet, BreaksALongCompanyNameWithinThePage)
{
    const QString name = u"Ekeskogs Mekaniska Verkstäder, Gjuteri och Fastighetsförvaltning i Södra Lidmårdens och Västra Ekeskogs "
                         u"Härad Aktiebolag"_s;
    data.books.company.PrintedName = name;
    parts.balanceSheet.Recalculate();
    const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(parts);
    ASSERT_TRUE(job->Print());
    const PageLines pages = PrintedLines(*job);
    ASSERT_FALSE(pages.empty());
    for (const QStringList& page : pages) {
        ASSERT_GE(page.size(), 3);
        EXPECT_EQ(page[0] + u' ' + page[1], name);
        EXPECT_EQ(page[2], data.books.closing.GetOrgNumber());
    }
    for (const CMetaPage* page : job->GetPages().SelectPages({}))
        for (const PageShape& shape : page->drawing.shapes) {
            if (const auto* text = std::get_if<TextShape>(&shape)) {
                EXPECT_LE(text->topLeft.x() + TextWidth(*text->font, text->text), page->drawing.size.width() - MmToTwips(15))
                    << text->text.toStdString();
            }
        }
}

// The captions take the balance sheet's type: a post as plain as the statement prints it, a sum in bold, and a row that the user
// set in the template's row properties as set there.
TEST_F(ControlBalanceSheet, PrintsItsCaptionsInTheTypeOfTheBalanceSheet)
{
    const auto rowOf = [&](QStringView text) -> StatementRow& {
        for (StatementRow& row : data.statements.balanceSheet.Nodes())
            if (row.text == text)
                return row;
        ADD_FAILURE() << text.toString().toStdString();
        return *data.statements.balanceSheet.GetAt(0);
    };
    rowOf(u"Leverantörsskulder").style.italic = 1;
    ControlBalanceParts printed(data);
    printed.balanceSheet.Recalculate();
    const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(printed);
    ASSERT_TRUE(job->Print());
    const auto styleOf = [&](const QString& text) {
        for (const CMetaPage* page : job->GetPages().SelectPages({}))
            for (const PageShape& shape : page->drawing.shapes)
                if (const auto* found = std::get_if<TextShape>(&shape); found && found->text == text)
                    return found->font->style;
        ADD_FAILURE() << text.toStdString();
        return FontStyles();
    };
    EXPECT_EQ(styleOf(u"Kundfordringar"_s), FontStyles());
    EXPECT_EQ(styleOf(u"Summa kortfristiga fordringar"_s), FontStyles(FontStyle::Bold));
    EXPECT_EQ(styleOf(u"Leverantörsskulder"_s), FontStyles(FontStyle::Italic));
}

// The print centre hands its settings in; they change nothing in what is printed.
TEST_F(ControlBalanceSheet, PrintsTheSameWithTheSettingsOfThePrintCentre)
{
    parts.balanceSheet.Recalculate();
    CPrintHandler job;
    job.AddHeaderProvider(parts.whole);
    job.AddPrintDataWithSettings(parts.whole, std::make_unique<CPrintInfoStruct>());
    ASSERT_TRUE(job.Print());
    QStringList all;
    for (const QStringList& page : PrintedLines(job))
        all << page;
    EXPECT_THAT(all, Contains("Underskrifter"));
    EXPECT_TRUE(std::ranges::any_of(all, [](const QString& line) { return line.startsWith(u"Kundfordringar"); }));
}

TEST_F(ControlBalanceSheet, ExportsItAsRtf)
{
    // Two who sign share a paragraph, as they share a row on the page.
    data.controlBalance.boardSignatories = {{u"Eva Ek"_s, u"Ordförande"_s}, {u"Per Ek"_s, u"Ledamot"_s}};
    TempFolder folder;
    const QString path = folder.Path(u"kb.rtf");
    User().Pick(path).Answer(u"OK");
    ASSERT_TRUE(ExportControlBalanceSheet(data));
    EXPECT_EQ(User().LastText(), "Export av kontrollbalansräkning är klar.");
    const QByteArray rtf = ReadTestFile(path);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Kontrollbalansr"));
    const qsizetype first = rtf.indexOf("Eva Ek"), second = rtf.indexOf("Per Ek");
    ASSERT_TRUE(first >= 0 && second > first);
    EXPECT_FALSE(rtf.mid(first, second - first).contains("\\par")) << rtf.mid(first, second - first).toStdString();
    EXPECT_EQ(User().fileRequests.front().fileName.section(u'/', -1), u"Kontrollbalalansräkning.rtf");
}

// The exported document names the company and its number on every page, as the printout does: it has no cover page to do it.
TEST_F(ControlBalanceSheet, ExportsItAsRtfUnderTheCompanysName)
{
    TempFolder folder;
    const QString path = folder.Path(u"kb.rtf");
    User().Pick(path).Answer(u"OK");
    ASSERT_TRUE(ExportControlBalanceSheet(data));
    ASSERT_TRUE(CPWordApp().ConvertToPdf(path, folder.Path(u"kb.pdf")));
    const QStringList pages = PdfPageTexts(folder.Path(u"kb.pdf"));
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages)
        EXPECT_TRUE(page.startsWith(u"Björkängens Cykel AB 559999-0016 "_s)) << page.left(120).toStdString();
    EXPECT_TRUE(pages[0].contains(u"Kontrollbalansräkning"_s));
}

// A large company's adjustment of twelve digits, at the shipped report font and a larger one between the program's margins: every
// text of a line ends a blank before the next one begins, the headings stand over their amounts, and a caption too long for the room
// before the balances goes on on a further line, where it was cut.
TEST_F(ControlBalanceSheet, KeepsItsColumnsApartForALargeCompany)
{
    parts.balanceSheet.Recalculate();
    Adjust(u"Kundfordringar", CNum2::FromText(u"12 345 678 901,00"));
    const QScopedValueRollback wide(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const ReportFont shippedFont = GetReportFont();
    for (const int points : {shippedFont.points, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(parts);
        ASSERT_TRUE(job->Print());
        SetReportFont(shippedFont);
        std::vector<RecordedPage> pages;
        for (const CMetaPage* page : job->GetPages().SelectPages({}))
            pages.push_back(page->drawing);
        ASSERT_FALSE(pages.empty());
        SavePagePictures(pages, QString("control-balance-%1pt").arg(points));
        EXPECT_GT(ExpectGapsBetweenColumns(pages), 40);
        const auto right = [&pages](const QString& text) {
            const TextShape shape = FindText(pages[0], text);
            return shape.topLeft.x() + TextWidth(*shape.font, shape.text);
        };
        EXPECT_EQ(right(u"Justering"_s), right(u"12\u00A0345\u00A0678\u00A0901"_s));
        for (const RecordedPage& page : pages)
            for (const QString& line : TextLines(page))
                EXPECT_FALSE(line.contains(u"...")) << line.toStdString();
    }
}

// A large company's sums of eleven digits, such as the fixed assets' 25 733 335 000: the rule over each sum reaches over its whole
// amount in the balance sheet's column, as it does in the control column, where it once covered only the usual width of the column.
TEST_F(ControlBalanceSheet, RulesTheWholeOfALargeCompanysSums)
{
    for (CKonto& account : data.books.accounts.All())
        account.BOKSALDO = CNum2(account.BOKSALDO) * 10000.00_kr;
    data.books.accounts.InvalidateResults();
    data.statements.CalculateAmounts();
    ControlBalanceParts large(data);
    large.balanceSheet.Recalculate();
    const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(large);
    ASSERT_TRUE(job->Print());
    const RecordedPage& page = job->GetPages().SelectPages({}).front()->drawing;
    const QString total = u"31\u00A0363\u00A0696\u00A0700"_s; // SUMMA TILLGÅNGAR, the example's 3 136 369,67 times 10 000
    int sums = 0;
    for (const PageShape& shape : page.shapes) {
        const auto* text = std::get_if<TextShape>(&shape);
        if (!text || text->text != total)
            continue;
        ++sums;
        const int left = text->topLeft.x(), right = left + TextWidth(*text->font, text->text), top = text->topLeft.y();
        bool ruled = false;
        for (const PageShape& other : page.shapes)
            if (const auto* rule = std::get_if<PolylineShape>(&other); rule && rule->points.size() == 2) {
                const int from = std::min(rule->points[0].x(), rule->points[1].x());
                const int to = std::max(rule->points[0].x(), rule->points[1].x());
                ruled |= rule->points[0].y() <= top && rule->points[0].y() > top - 200 && from <= left && to >= right;
            }
        EXPECT_TRUE(ruled) << "at " << left << " to " << right;
    }
    EXPECT_EQ(sums, 2); // the balance sheet's and the control balance sheet's
}

// The shipped balance sheet breaks "Koncessioner, patent, licenser, varumärken samt liknande rättigheter" after "liknande"; where that
// line does not fit before the balances, the word that moves on joins the line after it, not a line of its own.
TEST_F(ControlBalanceSheet, CarriesAWordThatMovesOnIntoTheCaptionsNextLine)
{
    QString rights;
    for (const StatementRow& row : parts.balanceSheet.adjustment.Nodes())
        if (row.text.startsWith(u"Koncessioner, patent"))
            rights = row.text;
    ASSERT_TRUE(rights.contains(u'\r')) << rights.toStdString();
    Adjust(rights, 50000.00_kr);
    const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(parts);
    ASSERT_TRUE(job->Print());
    QStringList all;
    for (const QStringList& page : PrintedLines(*job))
        all << page;
    const qsizetype first = all.indexOf(u"Koncessioner, patent, licenser, varumärken samt"_s);
    ASSERT_GE(first, 0) << all.join(u'\n').toStdString();
    EXPECT_EQ(all.value(first + 1), u"liknande rättigheter | 0 | 50 000 | 50 000"_s.replace(u'\u00A0', u' '));
}

// What the user typed in a note, the auditor's statement and the firm's name prints as typed: an at sign, as in an e-mail address,
// once read as a code of the print engine, where "@f" set the rest in bold without its "f" and "@p" ended the page.
TEST_F(ControlBalanceSheet, PrintsWhatWasTypedWithItsAtSigns)
{
    const struct {
        CDString CKontrollBalansData::*field; // none for a note's text
        QString typed;
    } cases[] = {{nullptr, u"Frågor till ekonomi@foretag.se"_s},
                 {&CKontrollBalansData::statement, u"Granskad @p utan anmärkning"_s},
                 {&CKontrollBalansData::firmName, u"Revision@kontoret AB"_s}};
    data.controlBalance.auditors = {{u"Anna Ek"_s, u"Auktoriserad revisor"_s}};
    for (const auto& [field, typed] : cases) {
        SCOPED_TRACE(typed.toStdString());
        data.controlBalance.notes = {{u"1"_s, u"Bolagets ställning"_s, {}}};
        if (field)
            data.controlBalance.*field = typed;
        else
            data.controlBalance.notes[0].text = typed;
        parts.balanceSheet.Recalculate();
        const std::unique_ptr<CPrintHandler> job = MakeControlBalancePrintJob(parts);
        ASSERT_TRUE(job->Print());
        QStringList all;
        for (const QStringList& page : PrintedLines(*job))
            all << page;
        EXPECT_THAT(all, Contains(typed)) << all.join(u'\n').toStdString();
    }
    // A word processor reads no such codes: the exported document holds the note as typed.
    TempFolder folder;
    User().Pick(folder.Path(u"kb.rtf")).Answer(u"OK");
    ASSERT_TRUE(ExportControlBalanceSheet(data));
    EXPECT_TRUE(ReadTestFile(folder.Path(u"kb.rtf")).contains("Granskad @p utan"));
}
