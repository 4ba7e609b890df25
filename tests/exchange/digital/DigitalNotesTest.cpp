// The example's reports printed on paper and digitally, read as the board and the register read them: every note of the digital report
// carries the paper note's figures, and the submission document the digital note's.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/digital/SubmissionJson.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A note as printed: its heading without the number, and its lines below it.
struct PrintedNote {
    QString heading;
    QStringList lines;
};

bool IsFigure(const QString& cell)
{
    static const QRegularExpression figure(R"(^-?\d{1,3}( \d{3})*(,\d+)?$|^-$)");
    return figure.match(cell).hasMatch();
}

// The figures of a line, "-" read as 0, and "" for a line without any.
QString FiguresOf(const QString& line)
{
    QStringList figures;
    for (const QString& cell : line.split(u" | "_s).mid(1))
        if (IsFigure(cell))
            figures << (cell == u"-" ? u"0"_s : cell);
    return figures.join(u" | "_s);
}

struct PrintedReport {
    PrintedReport(RuleSet rules, bool digital, bool larger, const QStringList& tickedByHand = {},
                  const std::function<void(ExampleClosing&)>& typeIn = {})
        : data(rules)
    {
        ClosingSettings& closing = data.books.closing;
        // The years as a new closing gets them; the example's SIE file has the two of the books.
        closing.years[2].start = CPDate(2023, 1, 1);
        closing.years[2].end = closing.years[2].periodEnd = CPDate(2023, 12, 31);
        closing.largerCompany = larger ? 1 : 0;
        if (!larger) {
            // Shares in a subsidiary, bought for 50 000 before last year and 30 000 last year, paid from the bank.
            CKontoHanterare& accounts = data.books.accounts;
            CKonto& shares = accounts.FindOrAddAccount(1311);
            shares.BASKONTO = 1311;
            CKonto& bank = *accounts.FindAccount(1930);
            const auto move = [](CKonto& account, const CNum2& opening, const CNum2& closing) {
                account.FGIBSALDO = ZeroIfEmpty(account.FGIBSALDO) + opening;
                account.FGSALDO = ZeroIfEmpty(account.FGSALDO) + closing;
                account.IBSALDO = ZeroIfEmpty(account.IBSALDO) + closing;
                account.BOKSALDO = ZeroIfEmpty(account.BOKSALDO) + closing;
            };
            move(shares, 50'000.00_kr, 80'000.00_kr);
            move(bank, -50'000.00_kr, -80'000.00_kr);
            // A building besides the equipment, bought before last year: a second kind of tangible asset with its own useful life.
            CKonto& building = accounts.FindOrAddAccount(1110);
            building.BASKONTO = 1110;
            CKonto& buildingDepreciation = accounts.FindOrAddAccount(1119);
            buildingDepreciation.BASKONTO = 1119;
            move(building, 400'000.00_kr, 400'000.00_kr);
            move(buildingDepreciation, -100'000.00_kr, -100'000.00_kr);
            move(bank, -300'000.00_kr, -300'000.00_kr);
            accounts.InvalidateResults();
        }
        CKHAppData& company = data.books.company;
        company.KvinnorNuv = u"2"_s;
        company.ManNuv = u"3"_s;
        company.KvinnorFg = u"1"_s;
        company.ManFg = u"3"_s;
        closing.SetDigitalClosing(digital);
        closing.digitalSubmission = digital;
        EXPECT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
        CReportCtrl& report = data.GetReport();
        EXPECT_TRUE(report.Open() && CreateDefaultReport(report));
        if (!tickedByHand.isEmpty()) {
            CArSTree documents(report, CArSTree::Ticks::Existing);
            for (const QString& docId : tickedByHand)
                EXPECT_TRUE(documents.SetChecked(documents.FindRowByDocId(docId), true)) << docId.toStdString();
            EXPECT_TRUE(documents.CreateMarkedDocuments());
        }
        if (typeIn)
            typeIn(data);
        CRepVisitorPrint printout(report, data.statements);
        CPrintHandler job;
        job.AddHeaderProvider(printout);
        job.AddPrintData(printout);
        EXPECT_TRUE(job.Print());
        // Each page begins with the company's name and number.
        for (const QStringList& page : PrintedLines(job))
            lines << (page.size() > 2 && page[1] == u"559999-0016" ? page.mid(2) : page);
    }

    // The lines from the one that equals `first` up to the one that begins with `end`.
    QStringList Section(const QString& first, const QString& end) const
    {
        const qsizetype start = lines.indexOf(first);
        if (start < 0)
            return {};
        QStringList section;
        for (qsizetype at = start + 1; at < lines.size() && !lines[at].startsWith(end); ++at)
            section << lines[at];
        return section;
    }

    std::vector<PrintedNote> Notes() const
    {
        static const QRegularExpression heading(R"(^Not \d+  (.+)$)");
        std::vector<PrintedNote> notes;
        for (const QString& line : lines) {
            if (const QRegularExpressionMatch match = heading.match(line); match.hasMatch())
                notes.push_back({match.captured(1), {}});
            else if (line == u"Underskrifter")
                break;
            else if (!notes.empty())
                notes.back().lines << line;
        }
        return notes;
    }

    // The lines that hold figures, as printed.
    static QStringList RowsWithFigures(const QStringList& section)
    {
        QStringList rows;
        for (const QString& line : section)
            if (!FiguresOf(line).isEmpty())
                rows << line;
        return rows;
    }

    QStringList FigureRows(const QStringList& section) const
    {
        QStringList rows;
        for (const QString& line : section)
            if (const QString figures = FiguresOf(line); !figures.isEmpty())
                rows << figures;
        return rows;
    }

    // The values that the submission document sends under each document, as the printout writes them.
    QMap<QString, QStringList> Submitted(QString& message)
    {
        const QString text = BuildSubmissionJson(data, u"19850312-1231"_s, message);
        QMap<QString, QStringList> values;
        for (const QJsonValue value : QJsonDocument::fromJson(text.toUtf8()).object()[u"DocumentValues"].toArray()) {
            const QJsonObject entry = value.toObject();
            values[entry[u"DocumentId"].toString()] << entry[u"Value"].toString();
            elements[entry[u"Key"].toString()] << entry[u"Value"].toString();
            facts[{entry[u"Key"].toString(), entry[u"YearId"].toInt()}] = entry[u"Value"].toString();
        }
        return values;
    }

    QString DocumentIdOf(const QString& heading)
    {
        for (const CReportRub* rubric : data.GetReport().GetDataDoc()->GetAllRubrics())
            if (rubric->isNote && rubric->heading.swedish == heading)
                return rubric->docId;
        return {};
    }

    ExampleClosing data;
    QStringList lines;
    QMap<QString, QStringList> elements;          // the values sent under each element, from Submitted()
    QMap<std::pair<QString, int>, QString> facts; // the value sent under each element and year, from Submitted()
};

// The paper notes whose rows the taxonomy has no official element for: the digital note carries the rest.
bool LeavesOutRowsOfThePaper(const QString& heading)
{
    return heading == u"Skatt på årets resultat";
}

// The paper notes whose row the taxonomy divides into elements of its own, which the digital note prints under their own words: K2
// has no element for all liabilities to credit institutions, only for the overdraft and the others.
bool DividesRowsOfThePaper(RuleSet rules, const QString& heading)
{
    return rules == RuleSet::K2 && heading == u"Långfristiga skulder";
}

// The paper note on the principles without its sections that the taxonomy has no element for: the digital note has the rest, as
// printed. Each section is its heading and the lines up to the next one.
QStringList PrinciplesWithElements(RuleSet rules, const QStringList& lines)
{
    const QStringList withElement = rules == RuleSet::K2 ? QStringList{u"Tjänste- och entreprenaduppdrag"_s, u"Avskrivningar"_s,
                                                                       u"Ändrade principer och jämförelsetal"_s}
                                                         : QStringList{u"Tjänste- och entreprenaduppdrag"_s, u"Leasing"_s,
                                                                       u"Anläggningstillgångar"_s, u"Varulager"_s, u"Kassaflödesanalys"_s};
    const QStringList without =
        rules == RuleSet::K2 ? QStringList{u"Varulager"_s, u"Fordringar och skulder i utländsk valuta"_s, u"Definitioner av nyckeltal"_s}
                             : QStringList{u"Intäkter"_s,
                                           u"Offentliga bidrag"_s,
                                           u"Ersättningar till anställda"_s,
                                           u"Utländsk valuta"_s,
                                           u"Inkomstskatter"_s,
                                           u"Egna utvecklingsarbeten"_s,
                                           u"Andelar i koncern- och intresseföretag"_s,
                                           u"Finansiella instrument"_s,
                                           u"Avsättningar"_s,
                                           u"Koncernbidrag"_s,
                                           u"Definitioner av nyckeltal"_s};
    QStringList kept;
    bool skipping = false;
    for (const QString& line : lines) {
        if (withElement.contains(line) || without.contains(line))
            skipping = without.contains(line);
        if (!skipping)
            kept << line;
    }
    return kept;
}

// The notes whose items are rows of a tuple of the taxonomy, which has no element for their total.
bool IsTupleNote(const QString& heading)
{
    return heading == u"Skulder som redovisas i flera poster";
}

bool IsPrinciplesNote(const QString& heading)
{
    return heading == u"Redovisningsprinciper" || heading == u"Redovisnings- och värderingsprinciper";
}

} // namespace

TEST(DigitalNotes, CarryThePaperNotesFiguresAndWords)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3})
        for (const bool larger : {false, true}) {
            if (rules == RuleSet::K2 && larger)
                continue;
            SCOPED_TRACE(rules == RuleSet::K2 ? "K2" : larger ? "K3, a larger company" : "K3");
            const PrintedReport paper(rules, false, larger);
            PrintedReport digital(rules, true, larger);
            const std::vector<PrintedNote> paperNotes = paper.Notes();
            const std::vector<PrintedNote> digitalNotes = digital.Notes();
            ASSERT_GE(digitalNotes.size(), rules == RuleSet::K2 ? 5u : 6u);
            if (!larger) {
                const auto shares = std::ranges::find(digitalNotes, u"Andelar i koncernföretag"_s, &PrintedNote::heading);
                ASSERT_NE(shares, digitalNotes.end());
                EXPECT_THAT(shares->lines, testing::Contains(u"Ingående anskaffningsvärden | 80 000 | 50 000"_s));
            }

            QString message;
            const QMap<QString, QStringList> submitted = digital.Submitted(message);
            EXPECT_EQ(message, QString()) << "the checks of the document find nothing";

            for (const PrintedNote& note : digitalNotes) {
                SCOPED_TRACE(note.heading.toStdString());
                // A note's texts are the note itself, not comments on it.
                EXPECT_THAT(note.lines, testing::Not(testing::Contains(u"Kommentar"_s)));
                EXPECT_THAT(note.lines, testing::Not(testing::Contains(u"Kommentar till not"_s)));
                const QStringList figures = digital.FigureRows(note.lines);
                if (IsPrinciplesNote(note.heading)) {
                    const auto onPaper = std::ranges::find(paperNotes, note.heading, &PrintedNote::heading);
                    ASSERT_NE(onPaper, paperNotes.end()) << "the paper report has the note";
                    EXPECT_EQ(note.lines, PrinciplesWithElements(rules, onPaper->lines));
                    // Each section is sent under its element.
                    const auto sent = [&submitted](const QString& text) {
                        return std::ranges::any_of(submitted, [&text](const QStringList& values) { return values.contains(text); });
                    };
                    if (larger) {
                        EXPECT_TRUE(sent(u"Inventarier, verktyg och installationer skrivs av på 5 år."_s));
                    }
                    // The useful lives of the building and the equipment are printed as on paper, and sent as one fact, in that
                    // order: the register refuses an element sent twice with different texts.
                    if (!larger) {
                        const QString lives = rules == RuleSet::K2 ? u"AvskrivningarMateriellaAnlaggningstillgangar"_s
                                                                   : u"RedovisningsprinciperAvskrivningMateriellaAnlaggningstillgangar"_s;
                        EXPECT_THAT(
                            note.lines,
                            testing::IsSupersetOf({u"Byggnader skrivs av på 25-50 år och markanläggningar på 20 år. Mark skrivs inte av."_s,
                                                   u"Inventarier, verktyg och installationer skrivs av på 5 år."_s}));
                        EXPECT_EQ(digital.elements.value(lives),
                                  QStringList{u"Byggnader skrivs av på 25-50 år och markanläggningar på 20 år. Mark skrivs inte av. "
                                              u"Inventarier, verktyg och installationer skrivs av på 5 år."_s});
                    }
                    EXPECT_TRUE(sent(rules == RuleSet::K2 ? u"Anläggningstillgångar skrivs av linjärt över nyttjandeperioden."_s
                                                          : u"Alla leasingavtal redovisas som operationella. Avgifterna kostnadsförs "
                                                            u"linjärt över leasingperioden."_s));
                    continue;
                }
                // The employees are women and men apart in a larger company's note, on paper as digitally.
                if (note.heading == u"Medelantal anställda" && larger) {
                    EXPECT_EQ(figures, QStringList({u"2 | 1"_s, u"3 | 3"_s, u"5 | 4"_s}));
                }
                {
                    const auto onPaper = std::ranges::find(paperNotes, note.heading, &PrintedNote::heading);
                    ASSERT_NE(onPaper, paperNotes.end()) << "the paper report has the note";
                    const QStringList paperFigures = paper.FigureRows(onPaper->lines);
                    for (const QString& row : figures)
                        EXPECT_TRUE(paperFigures.contains(row)) << row.toStdString();
                    if (!LeavesOutRowsOfThePaper(note.heading)) {
                        EXPECT_EQ(figures, paperFigures);
                        // The rows read as on paper, their words and their nils, where each is the fact of the paper row.
                        if (!DividesRowsOfThePaper(rules, note.heading)) {
                            EXPECT_EQ(PrintedReport::RowsWithFigures(note.lines), PrintedReport::RowsWithFigures(onPaper->lines));
                        }
                    }
                }

                // The submission document sends each figure of the note under the note's document; a computed 0 is no fact, nor the
                // total of a tuple's items.
                const QStringList values = submitted.value(digital.DocumentIdOf(note.heading));
                for (const QString& line : PrintedReport::RowsWithFigures(note.lines))
                    for (QString figure : FiguresOf(line).split(u" | "_s))
                        EXPECT_TRUE(figure == u"0" || (IsTupleNote(note.heading) && line.startsWith(u"Summa | ")) ||
                                    values.contains(figure.remove(u' ').replace(u',', u'.')))
                            << figure.toStdString() << " of " << note.heading.toStdString();
            }
            // Note 3 on the fixed assets adds up in both years: the opening cost, the purchases and the opening depreciation of last year.
            const auto assets = std::ranges::find(digitalNotes, u"Inventarier, verktyg och installationer"_s, &PrintedNote::heading);
            ASSERT_NE(assets, digitalNotes.end());
            EXPECT_THAT(assets->lines, testing::Contains(u"Ingående anskaffningsvärden | 860 000 | 800 000"_s));
            EXPECT_THAT(assets->lines, testing::Contains(u"Årets anskaffningar | 140 000 | 60 000"_s));
            EXPECT_THAT(assets->lines, testing::Contains(u"Ingående avskrivningar | -347 000 | -232 000"_s));
            const auto debts = std::ranges::find(digitalNotes, u"Långfristiga skulder"_s, &PrintedNote::heading);
            ASSERT_NE(debts, digitalNotes.end());
            EXPECT_TRUE(std::ranges::any_of(debts->lines, [](const QString& line) { return line.endsWith(u"| 240 000 | 360 000"); }));
            // The liabilities that stand in two items of the balance sheet, as on paper: each item a row of the taxonomy's tuple, its
            // kind and its amount at both balance dates; the total is no item of the tuple.
            const auto several = std::ranges::find(digitalNotes, u"Skulder som redovisas i flera poster"_s, &PrintedNote::heading);
            ASSERT_NE(several, digitalNotes.end()) << "the paper report has the note";
            EXPECT_EQ(PrintedReport::RowsWithFigures(several->lines),
                      QStringList({u"Lån från kreditinstitut, långfristig del | 240 000 | 360 000"_s,
                                   u"Lån från kreditinstitut, kortfristig del | 120 000 | 120 000"_s, u"Summa | 360 000 | 480 000"_s}));
            const QString post = u"TillgangarAvsattningarSkulderPost:%1"_s, amount = u"TillgangarAvsattningarSkulderBelopp:%1"_s;
            const QMap<std::pair<QString, int>, QString> items = {{{post.arg(0), 0}, u"Lån från kreditinstitut, långfristig del"_s},
                                                                  {{amount.arg(0), 0}, u"240000"_s},
                                                                  {{amount.arg(0), 1}, u"360000"_s},
                                                                  {{post.arg(1), 0}, u"Lån från kreditinstitut, kortfristig del"_s},
                                                                  {{amount.arg(1), 0}, u"120000"_s},
                                                                  {{amount.arg(1), 1}, u"120000"_s}};
            QMap<std::pair<QString, int>, QString> sent;
            for (auto fact = digital.facts.cbegin(); fact != digital.facts.cend(); ++fact)
                if (fact.key().first.startsWith(u"TillgangarAvsattningarSkulder"_s))
                    sent.insert(fact.key(), fact.value());
            EXPECT_EQ(sent, items);
            EXPECT_EQ(digital.DocumentIdOf(several->heading), u"NotTillgangarAvsattningarSkulderAvserFleraPoster"_s);

            // The income statement reads as on paper, row by row.
            const auto labels = [](const QStringList& section) {
                QStringList texts;
                for (const QString& line : section)
                    texts << line.section(u" | "_s, 0, 0);
                return texts;
            };
            EXPECT_EQ(labels(digital.Section(u"Resultaträkning"_s, u"Balansräkning"_s)),
                      labels(paper.Section(u"Resultaträkning"_s, u"Balansräkning"_s)));

            // A larger company's cash flow statement ends at the paper one's figures, and is sent.
            if (larger) {
                const QStringList digitalFlow = digital.Section(u"Kassaflödesanalys"_s, u"Noter"_s);
                const QStringList paperFlow = paper.Section(u"Kassaflödesanalys"_s, u"Noter"_s);
                ASSERT_FALSE(digitalFlow.isEmpty());
                for (const QString& total :
                     {u"Kassaflöde från den löpande verksamheten | 801 093 | 662 804"_s,
                      u"Kassaflöde från investeringsverksamheten | -140 000 | -60 000"_s,
                      u"Kassaflöde från finansieringsverksamheten | -320 000 | -270 000"_s, u"Årets kassaflöde | 341 093 | 332 804"_s,
                      u"Likvida medel vid årets början | 1 330 690 | 997 886"_s,
                      u"Likvida medel vid årets slut | 1 671 783 | 1 330 690"_s}) {
                    EXPECT_THAT(paperFlow, testing::Contains(total));
                    EXPECT_THAT(digitalFlow, testing::Contains(total));
                }
                const QStringList values = submitted.value(u"KassaflodesanalysAbstract"_s);
                for (const QString& row : digital.FigureRows(digitalFlow))
                    for (QString figure : row.split(u" | "_s))
                        EXPECT_TRUE(values.contains(figure.remove(u' '))) << figure.toStdString() << " of the cash flow";
            }
        }
}

// A text element is one fact of the report. The useful lives of the building and the equipment join into it; a second note that sends it
// with other words is named by the closing check, which goes to that note.
// The notes on pledged assets and contingent liabilities, ticked by hand where the company has none, say so under both dates, as the
// paper report's alternative "Inga" does, and do not print their dates over nothing.
TEST(DigitalNotes, OnPledgesAndContingenciesTickedWithNothingToStateSayInga)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        SCOPED_TRACE(rules == RuleSet::K2 ? "K2" : "K3");
        const PrintedReport digital(rules, true, false, {u"NotStalldaSakerheter"_s, u"NotEventualforpliktelser"_s});
        const std::vector<PrintedNote> notes = digital.Notes();
        for (const QString& heading : {u"Ställda säkerheter"_s, u"Eventualförpliktelser"_s}) {
            SCOPED_TRACE(heading.toStdString());
            const auto note = std::ranges::find(notes, heading, &PrintedNote::heading);
            ASSERT_NE(note, notes.end());
            ASSERT_GE(note->lines.size(), 2);
            EXPECT_THAT(note->lines[0].split(u" | "_s), testing::ElementsAre(u"2025-12-31", u"2024-12-31"));
            EXPECT_THAT(note->lines[1].split(u" | "_s), testing::ElementsAre(u"Inga", u"Inga"));
        }
    }
}

// The pledged assets that the accountant types on their rows add up to the note's total, in K3 as in K2 and on paper.
TEST(DigitalNotes, OnPledgedAssetsTotalWhatIsTypedOnTheirRows)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        SCOPED_TRACE(rules == RuleSet::K2 ? "K2" : "K3");
        const auto typeIn = [](ExampleClosing& data) {
            CReportRub* rubric = data.GetReport().GetDataDoc()->FindRubricByDocId(u"NotStalldaSakerheter");
            ASSERT_TRUE(rubric && rubric->GetCurrentAlt()->GetTable(0));
            CRepTabell& table = *rubric->GetCurrentAlt()->GetTable(0);
            EXPECT_TRUE(table.SetCellText(1, 0, u"500000"_s, data.books.closing));
            EXPECT_TRUE(table.SetCellText(1, 1, u"300000"_s, data.books.closing));
        };
        const PrintedReport digital(rules, true, false, {u"NotStalldaSakerheter"_s}, typeIn);
        const std::vector<PrintedNote> notes = digital.Notes();
        const auto note = std::ranges::find(notes, u"Ställda säkerheter"_s, &PrintedNote::heading);
        ASSERT_NE(note, notes.end());
        EXPECT_THAT(note->lines, testing::ElementsAre(u"2025-12-31 | 2024-12-31", u"Företagsinteckningar | 500 000",
                                                      u"Fastighetsinteckningar | 300 000", u"Summa | 800 000"));
    }
}

TEST(DigitalNotes, TheClosingCheckNamesATextElementThatAnotherNoteSendsAgain)
{
    PrintedReport digital(RuleSet::K2, true, false);
    // The report read as the closing check reads it: its errors are the check's findings, each going to the document that it names first.
    const auto errorsFor = [&digital](const QString& element) {
        CVisitorGetData reader(digital.data, true, false, nullptr, false);
        reader.VisitDoc(*digital.data.GetReport().GetDataDoc());
        QStringList found;
        for (const QString& entry : reader.GetErrors())
            if (entry.contains(element))
                found << entry;
        return found;
    };
    const QString lives = u"AvskrivningarMateriellaAnlaggningstillgangar"_s;
    EXPECT_EQ(errorsFor(lives), QStringList());

    CReportRub* employees = nullptr;
    for (CReportRub* rubric : digital.data.GetReport().GetDataDoc()->GetAllRubrics())
        if (rubric->isNote && rubric->heading.swedish == u"Medelantal anställda")
            employees = rubric;
    ASSERT_TRUE(employees && employees->GetCurrentAlt());
    employees->GetCurrentAlt()->AppendText(
        std::make_unique<CRepText>(TextAttributes{.text = {u"Inventarierna används i tio år."_s, {}}, .elementName = lives}));
    const QStringList errors = errorsFor(lives);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].section(u'\t', 0, 0), employees->docId) << "Gå till opens the note";
    EXPECT_TRUE(errors[0].contains(u"'Redovisningsprinciper'"_s)) << errors[0].toStdString();
}
