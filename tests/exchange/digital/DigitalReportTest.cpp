// The example company's report on the digital templates: the submission document holds what the printed report shows.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/digital/SubmissionJson.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void SelectAll(CRepDiffRub& row)
{
    row.selected = true;
    for (CRepDiffRub& child : row.children.All())
        SelectAll(child);
}

// The example on the digital templates, its report made of every document that they offer.
struct DigitalReport {
    explicit DigitalReport(RuleSet rules) : data(rules)
    {
        ClosingSettings& closing = data.books.closing;
        closing.SetDigitalClosing(true);
        closing.digitalSubmission = true;
        // The year before last, as a new closing gets it: K2 sends last year's opening balances as its closing balances.
        closing.years[2].start = CPDate(u"2023-01-01"_s);
        closing.years[2].end = closing.years[2].periodEnd = CPDate(u"2023-12-31"_s);
        EXPECT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
        CReportCtrl& report = data.GetReport();
        EXPECT_TRUE(report.Open());
        EXPECT_TRUE(report.GetTemplateDoc()) << "the digital template is shipped";
        report.CreateDataFromTemplate();
        for (CRepDiffRub& row : report.Compare().Rows())
            SelectAll(row);
        report.SyncWithTemplate();
    }

    QJsonObject Submission(QString& message)
    {
        const QString text = BuildSubmissionJson(data, u"19850312-1231"_s, message);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " at " << error.offset;
        return document.object();
    }

    // The amounts that the printed report shows in its tables and statements, as the submission writes them. The total of the note
    // whose rows are a tuple's items is none of them: the taxonomy has no element for it.
    QStringList PrintedAmounts()
    {
        CRepVisitorPrint printout(data.GetReport(), data.statements);
        CPrintHandler job;
        job.AddHeaderProvider(printout);
        job.AddPrintData(printout);
        EXPECT_TRUE(job.Print());
        static const QRegularExpression amount(R"(^-?\d{1,3}( \d{3})+$|^-?\d{3}$)");
        static const QRegularExpression noteHeading(R"(^Not \d+  )");
        QStringList amounts;
        bool tupleNote = false;
        for (const QString& line : PrintedLines(job) | std::views::join) {
            if (noteHeading.match(line).hasMatch())
                tupleNote = line.endsWith(u"  Skulder som redovisas i flera poster");
            if (tupleNote && line.startsWith(u"Summa | "))
                continue;
            for (const QString& cell : line.split(u" | "_s))
                if (amount.match(cell).hasMatch())
                    amounts << QString(cell).remove(u' ');
        }
        return amounts;
    }

    ExampleClosing data;
};

QSet<QString> ValuesOf(const QJsonObject& submission)
{
    QSet<QString> values;
    for (const QJsonValue value : submission[u"DocumentValues"].toArray())
        values << value.toObject()[u"Value"].toString();
    return values;
}

class DigitalTemplates : public testing::TestWithParam<RuleSet> {};

} // namespace

TEST_P(DigitalTemplates, SendEveryAmountOfThePrintedReport)
{
    DigitalReport report(GetParam());
    QString message;
    const QJsonObject submission = report.Submission(message);
    const QSet<QString> values = ValuesOf(submission);
    const QStringList printed = report.PrintedAmounts();
    ASSERT_GT(printed.size(), 40) << "the statements and the notes are printed";
    for (const QString& amount : printed)
        EXPECT_TRUE(values.contains(amount)) << amount.toStdString();

    QStringList documents;
    for (const QJsonValue document : submission[u"Documents"].toArray())
        documents << document.toObject()[u"ElementName"].toString();
    for (const QString& expected :
         {u"ForvaltningsberattelseAbstract"_s, u"BalansrakningAbstract"_s, u"ResultatrakningKostnadsslagsindeladAbstract"_s,
          u"NoterAbstract"_s, u"ForandringEgetKapitalAbstract"_s})
        EXPECT_TRUE(documents.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(submission[u"NoteReferences"].toArray().isEmpty());
    for (const CReportRub* rubric : report.data.GetReport().GetTemplateDoc()->GetAllRubrics())
        EXPECT_FALSE(rubric->HasCurrentAlt()) << "the template is read as it is: " << rubric->name.toStdString();
}

// The long-term debts repaid before last year: the note on them prints its rows at nil and no total, and the submission document sends
// no total either, as the register would show a figure that the signed report does not.
TEST(DigitalNotes, SendNoTotalThatTheNoteLeavesOut)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        SCOPED_TRACE(rules == RuleSet::K2 ? "K2" : "K3");
        DigitalReport digital(rules);
        ExampleClosing& data = digital.data;
        CKontoHanterare& accounts = data.books.accounts;
        CKonto& bank = *accounts.FindAccount(1930);
        for (CKonto& account : accounts.All()) {
            if (account.KONTONR < 2300 || account.KONTONR > 2399)
                continue;
            using Balance = decltype(CKonto::BOKSALDO) CKonto::*;
            for (const Balance balance : {&CKonto::FGIBSALDO, &CKonto::FGSALDO, &CKonto::IBSALDO, &CKonto::BOKSALDO}) {
                bank.*balance = ZeroIfEmpty(bank.*balance) + ZeroIfEmpty(account.*balance);
                account.*balance = 0.00_kr;
            }
        }
        accounts.InvalidateResults();
        CReportCtrl& report = data.GetReport();
        ASSERT_TRUE(report.GetDataDoc()->FindRubricByDocId(u"NotLangfristigaSkulder"));

        CRepVisitorPrint printout(report, data.statements);
        CPrintHandler job;
        job.AddHeaderProvider(printout);
        job.AddPrintData(printout);
        ASSERT_TRUE(job.Print());
        QStringList note;
        bool inNote = false;
        for (const QString& line : PrintedLines(job) | std::views::join) {
            if (line.startsWith(u"Not "))
                inNote = line.endsWith(u"  Långfristiga skulder");
            else if (inNote)
                note << line;
        }
        ASSERT_FALSE(note.isEmpty()) << "the report has the note";
        EXPECT_TRUE(std::ranges::none_of(note, [](const QString& line) { return line.startsWith(u"Summa"); }))
            << note.join(u'\n').toStdString();

        QString message;
        QStringList sent;
        for (const QJsonValue value : digital.Submission(message)[u"DocumentValues"].toArray())
            if (value.toObject()[u"DocumentId"].toString() == u"NotLangfristigaSkulder")
                sent << value.toObject()[u"Key"].toString();
        EXPECT_FALSE(sent.contains(u"LangfristigaSkulder"_s)) << sent.join(u' ').toStdString();
        // The closing check reads the total all the same, to compare it with the balance sheet's row.
        CVisitorGetData check(data, true, false, nullptr, false);
        check.VisitDoc(*report.GetDataDoc());
        QString total;
        EXPECT_TRUE(check.GetDocumentValue(u"NotLangfristigaSkulder"_s, u"LangfristigaSkulder"_s, total));
    }
}

TEST(DigitalK3Template, SendsTheHeadingsThatTheUserChanged)
{
    DigitalReport report(RuleSet::K3);
    CReportRub* note = report.data.GetReport().GetDataDoc()->FindRubricByDocId(u"NotInventarierVerktygInstallationer");
    ASSERT_TRUE(note);
    note->SetHeadingText(u"Inventarier och verktyg"_s);
    StatementRow* row = report.data.statements.balanceSheet.FindRowByElementName(u"Kundfordringar");
    ASSERT_TRUE(row);
    row->text = u"Fordringar på kunder"_s;
    QString message;
    QStringList overrides;
    for (const QJsonValue entry : report.Submission(message)[u"HeaderOverrides"].toArray()) {
        const QJsonObject object = entry.toObject();
        overrides << object[u"DocumentId"].toString() + u'|' + (object[u"Key"].isNull() ? u"null"_s : object[u"Key"].toString()) + u'|' +
                         object[u"Value"].toString();
    }
    EXPECT_EQ(overrides, QStringList({u"BalansrakningAbstract|Kundfordringar|Fordringar på kunder"_s,
                                      u"NotInventarierVerktygInstallationer|null|Inventarier och verktyg"_s}));
}

// A managing director who chairs the board signs the report and the certificate in both roles, and the submission tags them as one.
TEST_P(DigitalTemplates, TagBothRolesOfAManagingDirectorWhoChairs)
{
    DigitalReport report(GetParam());
    CStyrelseKontakt chairman;
    chairman.firstName = u"Anna"_s;
    chairman.lastName = u"Berg"_s;
    chairman.role = BoardRole::Chairman;
    chairman.signsAnnualReport = 1;
    chairman.SetFlag(BoardTask::ManagingDirector);
    chairman.SetFlag(BoardTask::CertificateSigner);
    report.data.books.company.Board.Add(chairman);
    QString message;
    QStringList roles;
    for (const QJsonValue value : report.Submission(message)[u"DocumentValues"].toArray())
        if (value.toObject()[u"Key"].toString().contains(u"Foretradarroll"))
            roles << value.toObject()[u"Key"].toString() + u'=' + value.toObject()[u"Value"].toString();
    EXPECT_EQ(roles, QStringList({u"UnderskriftFaststallelseintygForetradareForetradarroll=Styrelseordförande, verkställande direktör"_s,
                                  u"UnderskriftArsredovisningForetradareForetradarroll:0=Styrelseordförande, verkställande direktör"_s}));
}

// A company name for reports of two lines reads as one line on the front page and in the submission: its lines part at a blank.
TEST_P(DigitalTemplates, NameTheCompanyOnOneLineWithItsWordsApart)
{
    DigitalReport report(GetParam());
    report.data.books.company.PrintedName = u"Björkängens Cykel AB\r\ni likvidation"_s;
    const QString name = u"Björkängens Cykel AB i likvidation"_s;
    QString message;
    QStringList sent;
    for (const QJsonValue value : report.Submission(message)[u"DocumentValues"].toArray())
        if (value.toObject()[u"Key"].toString() == u"ForetagetsNamn")
            sent << value.toObject()[u"Value"].toString();
    EXPECT_EQ(sent, QStringList{name});

    CRepVisitorPrint printout(report.data.GetReport(), report.data.statements);
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    ASSERT_TRUE(job.Print());
    const QStringList lines = PrintedLines(job).front();
    EXPECT_TRUE(lines.contains(name)) << lines.join(u'\n').toStdString();
    for (const QString& line : PrintedLines(job) | std::views::join)
        EXPECT_FALSE(line.contains(u"ABi likvidation")) << line.toStdString();
}

// A body text is stored with the codes of its effects and lists; the register gets the words that the printed report shows, also an
// address with one at sign, as a text that another version wrote may hold it.
TEST_P(DigitalTemplates, SendTheWordsOfABodyTextWithoutItsCodes)
{
    DigitalReport report(GetParam());
    const QString element = GetParam() == RuleSet::K2 ? u"AllmantVerksamheten"_s : u"VerksamhetenArtInriktning"_s;
    CRepText* text = nullptr;
    for (CReportRub* rubric : report.data.GetReport().GetDataDoc()->GetAllRubrics())
        if (const CReportAlt* alt = rubric->GetCurrentAlt(); alt && alt->GetText(0) && alt->GetText(0)->elementName == element)
            text = alt->GetText(0);
    ASSERT_TRUE(text) << "the report tells of the business";
    text->SetSwedishText(
        u"Vi säljer @fcyklar@n och @kreservdelar@n.\r\n@v04•@v08Verkstad\r\nFrågor till info@@cykel.se eller butik@bolaget.se"_s);
    QString message;
    QStringList sent;
    for (const QJsonValue value : report.Submission(message)[u"DocumentValues"].toArray())
        if (value.toObject()[u"Key"].toString() == element)
            sent << value.toObject()[u"Value"].toString();
    EXPECT_EQ(sent, QStringList{u"Vi säljer cyklar och reservdelar.\n• Verkstad\nFrågor till info@cykel.se eller butik@bolaget.se"_s});
}

// A subsidiary names its parent company in the digital report as on paper, and the register gets what the user typed over the blanks.
TEST_P(DigitalTemplates, NameTheParentCompanyOfASubsidiary)
{
    DigitalReport report(GetParam());
    const QString element = u"NotUpplysningModerforetag"_s;
    CReportRub* note = report.data.GetReport().GetDataDoc()->FindRubricByDocId(element);
    ASSERT_TRUE(note) << "the report offers a note on the parent company";
    EXPECT_TRUE(note->isNote);
    const CReportAlt* alt = note->GetCurrentAlt();
    ASSERT_TRUE(alt && alt->GetText(0));
    EXPECT_EQ(alt->GetText(0)->elementName, element);
    EXPECT_TRUE(alt->GetText(0)->text.swedish.startsWith(u"Företaget är dotterföretag till "_s));
    const QString typed = u"Företaget är dotterföretag till Kärnborg Invest AB, org.nr 559471-8206, med säte i Karlstad."_s;
    alt->GetText(0)->SetSwedishText(typed);
    QString message;
    QStringList sent;
    for (const QJsonValue value : report.Submission(message)[u"DocumentValues"].toArray())
        if (value.toObject()[u"Key"].toString() == element)
            sent << value.toObject()[u"Value"].toString();
    EXPECT_EQ(sent, QStringList{typed});
}

// The equity ratio that the overview sends goes with its definition, as the comment on the overview.
TEST_P(DigitalTemplates, SendTheDefinitionOfTheEquityRatioWithTheOverview)
{
    DigitalReport report(GetParam());
    QString message;
    QStringList comments;
    for (const QJsonValue value : report.Submission(message)[u"DocumentValues"].toArray())
        if (value.toObject()[u"Key"].toString() == u"KommentarFlerarsoversikt")
            comments << value.toObject()[u"Value"].toString();
    EXPECT_EQ(comments, QStringList{u"Soliditet är eget kapital och obeskattade reserver, efter avdrag för uppskjuten skatt, i procent av "
                                    u"balansomslutningen."_s});
}

TEST_P(DigitalTemplates, ProposeTheNotesThatTheBalancesCallFor)
{
    ExampleClosing data(GetParam());
    data.books.closing.SetDigitalClosing(true);
    data.books.closing.digitalSubmission = true;
    ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
    CReportCtrl& report = data.GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    QStringList notes;
    for (const CReportRub* rubric : report.GetDataDoc()->GetAllRubrics())
        if (rubric->isNote)
            notes << rubric->docId;
    const QString principles = GetParam() == RuleSet::K2 ? u"Redovisningsprinciper"_s : u"RedovisningsprinciperAbstract"_s;
    const QString employees = GetParam() == RuleSet::K2 ? u"NotMedelantaletAnstallda"_s : u"NotPersonal"_s;
    // As on paper: the tax and the untaxed reserves in K3, and the long-term debts and the loans in two items in both.
    const QString severalItems = u"NotTillgangarAvsattningarSkulderAvserFleraPoster"_s;
    const QStringList expected = GetParam() == RuleSet::K2 ? QStringList{principles, employees, u"NotInventarierVerktygInstallationer"_s,
                                                                         u"NotLangfristigaSkulder"_s, severalItems}
                                                           : QStringList{principles,
                                                                         employees,
                                                                         u"NotSkattPeriodensResultat"_s,
                                                                         u"NotInventarierVerktygInstallationer"_s,
                                                                         u"NotObeskattadeReserverPeriodiseringsfonder"_s,
                                                                         u"NotLangfristigaSkulder"_s,
                                                                         severalItems};
    EXPECT_EQ(notes, expected);
}

// The submission document states equity twice, in the balance sheet and in the changes in equity and the appropriation, and both
// must carry one rounding, the balance sheet's: the table opens on last year's balance sheet and closes on this year's, each of its rows
// adds up across, and what the meeting disposes of is the balance sheet's free equity, split as it prints it. The amounts carry öre so
// that the balance sheet's rounding puts a krona where rounding each cell would not. A reduction of the share capital, a transfer to the
// reserve fund, share capital paid back and a shareholder contribution, received or repaid, each stand on their own row, under the
// element of that movement, and none is a dividend.
TEST_P(DigitalTemplates, StateEquityAsTheBalanceSheetRoundsIt)
{
    struct Booking {
        int account;
        CNum2 amount;
    };
    struct Movement {
        QString k2, k3; // the cell's element on either template
        qint64 amount;
    };
    const struct {
        const char* name;
        QList<Booking> opening;
        QList<Booking> closing;
        bool unbooked;
        QList<Movement> movements;
        // This year's bookings are one voucher of the bookkeeping, as a SIE file gives it beside the balances.
        bool voucher = false;
    } cases[] = {
        {"the example as it stands", {}, {}, false},
        {"öre on the equity accounts", {{2091, -0.40_kr}, {2099, -0.30_kr}, {2440, 0.70_kr}}, {{2091, -1.40_kr}, {2440, 1.40_kr}}, false},
        {"öre on the share premium and the reserve",
         {{2097, -0.45_kr}, {2086, -0.45_kr}, {2440, 0.90_kr}},
         {{2097, -0.45_kr}, {2086, -0.95_kr}, {2091, 0.50_kr}, {2440, 0.90_kr}},
         false},
        {"last year's result still on 2099, this year's unbooked", {{2099, -0.85_kr}, {1930, 0.85_kr}}, {}, true},
        {"the share capital reduced for free equity",
         {{2081, CNum2(-100'000)}, {1930, CNum2(100'000)}},
         {{2081, CNum2(50'000)}, {2091, CNum2(-50'000)}},
         false,
         {{u"ForandringEgetKapitalAktiekapitalMinskningAktiekapital"_s,
           u"ForandringEgetKapitalAktiekapitalOverforingFrittEgetKapitalAterbetalningAktieagare"_s, -50'000},
          {u"ForandringEgetKapitalBalanseratResultatMinskningAktiekapital"_s,
           u"ForandringEgetKapitalBalanseratResultatMinskningAktiekapital"_s, 50'000},
          {u"ForandringEgetKapitalTotaltMinskningAktiekapital"_s, u"ForandringEgetKapitalTotaltMinskningAktiekapital"_s, 0}}},
        {"the share capital paid back to the owners",
         {{2081, CNum2(-100'000)}, {1930, CNum2(100'000)}},
         {{2081, CNum2(50'000)}, {1930, CNum2(-50'000)}},
         false,
         {{u"ForandringEgetKapitalAktiekapitalMinskningAktiekapital"_s,
           u"ForandringEgetKapitalAktiekapitalOverforingFrittEgetKapitalAterbetalningAktieagare"_s, -50'000},
          {u"ForandringEgetKapitalBalanseratResultatMinskningAktiekapital"_s,
           u"ForandringEgetKapitalBalanseratResultatMinskningAktiekapital"_s, 0},
          {u"ForandringEgetKapitalTotaltMinskningAktiekapital"_s, u"ForandringEgetKapitalTotaltMinskningAktiekapital"_s, -50'000}},
         true},
        {"a transfer to the reserve fund",
         {},
         {{2086, CNum2(-20'000)}, {2091, CNum2(20'000)}},
         false,
         {{u"ForandringEgetKapitalReservfondForandringReservfond"_s, u"ForandringEgetKapitalReservfondForandringReservfond"_s, 20'000},
          {u"ForandringEgetKapitalBalanseratResultatForandringReservfond"_s,
           u"ForandringEgetKapitalBalanseratResultatForandringReservfond"_s, -20'000},
          {u"ForandringEgetKapitalTotaltForandringReservfond"_s, u"ForandringEgetKapitalTotaltForandringReservfond"_s, 0}}},
        {"a shareholder contribution received",
         {},
         {{2093, CNum2(-30'000)}, {1930, CNum2(30'000)}},
         false,
         {{u"ForandringEgetKapitalBalanseratResultatErhalletAktieagartillskott"_s,
           u"ForandringEgetKapitalBalanseratResultatErhallnaAktieagartillskott"_s, 30'000},
          {u"ForandringEgetKapitalTotaltErhalletAktieagartillskott"_s, u"ForandringEgetKapitalTotaltErhallnaAktieagartillskott"_s,
           30'000}}},
        {"a shareholder contribution repaid",
         {{2093, CNum2(-30'000)}, {1930, CNum2(30'000)}},
         {{2093, CNum2(30'000)}, {1930, CNum2(-30'000)}},
         false,
         {{u"ForandringEgetKapitalBalanseratResultatAterbetalningAktieagartillskott"_s,
           u"ForandringEgetKapitalBalanseratResultatAterbetalningAktieagartillskott"_s, -30'000},
          {u"ForandringEgetKapitalTotaltAterbetalningAktieagartillskott"_s, u"ForandringEgetKapitalTotaltAterbetalningAktieagartillskott"_s,
           -30'000},
          {u"ForandringEgetKapitalBalanseratResultatErhalletAktieagartillskott"_s,
           u"ForandringEgetKapitalBalanseratResultatErhallnaAktieagartillskott"_s, 0}}},
        {"a bonus issue out of retained earnings",
         {},
         {{2081, CNum2(-50'000)}, {2091, CNum2(50'000)}},
         false,
         {{u"ForandringEgetKapitalAktiekapitalFondemission"_s, u"ForandringEgetKapitalAktiekapitalFondemission"_s, 50'000},
          {u"ForandringEgetKapitalBalanseratResultatFondemission"_s, u"ForandringEgetKapitalBalanseratResultatFondemission"_s, -50'000},
          {u"ForandringEgetKapitalTotaltFondemission"_s, u"ForandringEgetKapitalTotaltFondemission"_s, 0},
          {u"ForandringEgetKapitalAktiekapitalNyemission"_s, u"ForandringEgetKapitalAktiekapitalNyemission"_s, 0}},
         true},
    };
    // The example's own dividend, which none of the movements may change.
    qint64 dividend = 0;
    const auto number = [](QString text) {
        text.remove(u' ').remove(QChar(0xA0));
        return text.isEmpty() || text == u"-" ? qint64(0) : text.toLongLong();
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        DigitalReport report(GetParam());
        CKontoHanterare& accounts = report.data.books.accounts;
        // An account that the example lacks is added as an import adds it, on its own base account.
        for (const QList<Booking>& bookings : {example.opening, example.closing})
            for (const Booking& booking : bookings)
                if (CKonto& added = accounts.FindOrAddAccount(booking.account); added.BASKONTO == 0)
                    added.BASKONTO = booking.account;
        for (const auto& [account, amount] : example.opening) {
            accounts.FindOrAddAccount(account).FGSALDO += amount;
            accounts.FindOrAddAccount(account).BOKSALDO += amount;
        }
        if (example.unbooked) {
            // Last year's result stays on 2099, and the bank keeps the dividend that was not paid.
            CKonto& retained = accounts.FindOrAddAccount(2091);
            retained.BOKSALDO = retained.FGSALDO;
            accounts.FindOrAddAccount(2099).BOKSALDO = accounts.FindOrAddAccount(2099).FGSALDO;
            accounts.FindOrAddAccount(8999).BOKSALDO = CNum2::Empty();
            accounts.FindOrAddAccount(1930).BOKSALDO += CNum2(-200'000);
        }
        CTrans* voucher = example.voucher ? &report.data.books.importedVouchers.AddTransaction() : nullptr;
        for (const auto& [account, amount] : example.closing) {
            accounts.FindOrAddAccount(account).BOKSALDO += amount;
            if (voucher) {
                CTransRad& row = voucher->rows.emplace_back();
                row.account = account;
                row.SetAmount(amount);
            }
        }
        accounts.InvalidateResults();

        CVisitorGetData visitor(report.data, false, false, nullptr, true);
        CReportDoc& doc = *report.data.GetReport().GetDataDoc();
        visitor.VisitDoc(doc);
        QMap<QString, qint64> sheet;
        for (const CDocumentValues& value : visitor.GetDocumentValues())
            if (value.documentId == u"BalansrakningAbstract")
                sheet[value.key + u'@' + QString::number(value.yearId)] = number(value.value);
        const auto printed = [&](const QString& element, int year) { return sheet.value(element + u'@' + QString::number(year)); };
        // A value that the balance sheet sends already is not sent again, so the tables are read as the visit computed them.
        const auto tableOf = [&](QStringView documentId) -> const CRepTabell* {
            CReportRub* rubric = doc.FindRubricByDocId(documentId);
            return rubric && rubric->GetCurrentAlt() ? rubric->GetCurrentAlt()->GetTable(0) : nullptr;
        };
        const auto rowsOf = [&](QStringView documentId) {
            QMap<QString, qint64> rows;
            if (const CRepTabell* table = tableOf(documentId))
                for (int row = 0; row < table->GetRowCount(); ++row)
                    rows[table->GetRow(row)->elementName] = number(table->GetCellValue(1, row));
            return rows;
        };
        const QMap<QString, qint64> available = rowsOf(u"MedelDisponeraAbstract");
        const QMap<QString, qint64> proposed = rowsOf(u"ForslagDispositionAbstract");

        const CRepTabell* equity = tableOf(u"ForandringEgetKapitalAbstract");
        ASSERT_TRUE(equity);
        const CRepTabell& table = *equity;
        const int last = table.GetColumnCount() - 1;
        for (int row = 0; row < table.GetRowCount(); ++row) {
            qint64 across = 0;
            for (int column = 1; column < last; ++column)
                across += number(table.GetCellValue(column, row));
            EXPECT_EQ(across, number(table.GetCellValue(last, row))) << "row " << table.GetCellText(0, row).toStdString();
        }
        const int closingRow = table.GetRowCount() - 1;
        for (int column = 1; column < last; ++column) {
            QString element = table.GetCell(column, 0)->elementName;
            element.remove(u"_Ingaende"_s);
            if (element == u"BalanseratResultat" && GetParam() == RuleSet::K3)
                continue; // K3's column holds the fair value reserve too, which the example does not have
            EXPECT_EQ(number(table.GetCellValue(column, 0)), printed(element, 1)) << "opening " << element.toStdString();
            EXPECT_EQ(number(table.GetCellValue(column, closingRow)), printed(element, 0)) << "closing " << element.toStdString();
        }
        EXPECT_EQ(number(table.GetCellValue(last, closingRow)), printed(u"EgetKapital"_s, 0));

        for (const QString& element : {u"Overkursfond"_s, u"BalanseratResultat"_s, u"AretsResultatEgetKapital"_s})
            EXPECT_EQ(available.value(element), printed(element, 0)) << element.toStdString();
        EXPECT_EQ(available.value(u"MedelDisponera"_s), printed(u"FrittEgetKapital"_s, 0));
        EXPECT_EQ(proposed.value(u"ForslagDisposition"_s), printed(u"FrittEgetKapital"_s, 0));
        EXPECT_EQ(proposed.value(u"ForslagDispositionBalanserasINyRakning"_s), printed(u"FrittEgetKapital"_s, 0));

        QMap<QString, qint64> cells;
        for (int row = 0; row < table.GetRowCount(); ++row)
            for (int column = 1; column <= last; ++column)
                if (const QString element = table.GetCell(column, row)->elementName; !element.isEmpty())
                    cells[element] = number(table.GetCellValue(column, row));
        if (example.movements.isEmpty()) {
            if (example.opening.isEmpty() && example.closing.isEmpty())
                dividend = cells.value(u"ForandringEgetKapitalTotaltUtdelning"_s);
            continue;
        }
        for (const Movement& movement : example.movements) {
            const QString& element = GetParam() == RuleSet::K2 ? movement.k2 : movement.k3;
            EXPECT_TRUE(cells.contains(element)) << element.toStdString();
            EXPECT_EQ(cells.value(element), movement.amount) << element.toStdString();
        }
        EXPECT_EQ(cells.value(u"ForandringEgetKapitalTotaltUtdelning"_s), dividend) << "a movement of its own is no dividend";
    }
}

INSTANTIATE_TEST_SUITE_P(Digital, DigitalTemplates, testing::Values(RuleSet::K2, RuleSet::K3),
                         [](const testing::TestParamInfo<RuleSet>& info) { return info.param == RuleSet::K2 ? "K2" : "K3"; });
