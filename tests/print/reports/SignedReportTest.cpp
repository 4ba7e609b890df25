// The example's annual report as the board signs it, K2 and K3, on paper and on the digital templates: printed to a PDF by the print
// centre's run and read back page by page.

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "closing/model/KontoHanterare.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/reports/fixtures/DocumentChoices.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"
#include "report/statements/fixtures/TestStatements.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Form {
    const char* name;
    RuleSet rules;
    bool digital;
};

constexpr Form forms[] = {
    {"K2", RuleSet::K2, false}, {"K3", RuleSet::K3, false}, {"K2 digital", RuleSet::K2, true}, {"K3 digital", RuleSet::K3, true}};

CStyrelseKontakt Person(const QString& first, const QString& last, BoardRole role)
{
    CStyrelseKontakt person;
    person.firstName = first;
    person.lastName = last;
    person.role = role;
    person.signsAnnualReport = 1;
    return person;
}

// The example with a board whose chairman is also its managing director, and a report of the form with every document that it
// proposes.
class SignedReport {
public:
    explicit SignedReport(const Form& form)
    {
        books.closing.closingFolder = folder.Path(u"Bolag/2025/");
        books.company.KundTyp = CompanyType::LimitedCompany;
        books.closing.framework = form.rules;
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        books.closing.SetDigitalClosing(form.digital);
        books.closing.agmDate = CPDate(2026, 3, 10);
        CStyrelseKontakt chairman = Person(u"Anna"_s, u"Berg"_s, BoardRole::Chairman);
        chairman.SetFlag(BoardTask::ManagingDirector);
        chairman.SetFlag(BoardTask::CertificateSigner);
        books.company.Board.Add(chairman);
        books.company.Board.Add(Person(u"Bo"_s, u"Ek"_s, BoardRole::Member));
        LoadStandardStatements(statements);
        EXPECT_TRUE(report.LoadTemplateWithNewData());
        EXPECT_TRUE(CreateDefaultReport(report));
        documents = EveryDocumentChosen(report);
        list.Reset();
        for (const PrintKindRow& row : PrintKindRows())
            list.Get(row.kind).Vald = false;
        list.annualReport.Vald = true;
        list.annualReport.documentSelection = &documents;
    }

    CRepTabell& Table(QStringView docId, QStringView alternative = {})
    {
        CReportRub* rubric = report.GetDataDoc()->FindRubricByDocId(docId);
        EXPECT_TRUE(rubric) << docId.toString().toStdString();
        if (!alternative.isEmpty()) {
            EXPECT_TRUE(rubric->SelectAlternativeByName(alternative));
        }
        return *rubric->GetCurrentAlt()->GetTable(0);
    }

    void Type(CRepTabell& table, QStringView caption, const QString& text)
    {
        for (int row = 0; row < table.GetRowCount(); ++row)
            if (table.GetCellText(0, row).startsWith(caption) || table.GetRow(row)->GetKey() == caption) {
                ASSERT_TRUE(table.SetCellText(1, row, text, books.closing));
                return;
            }
        ADD_FAILURE() << caption.toString().toStdString();
    }

    // The report's pages as one text, parted by form feeds.
    QString Printed()
    {
        const QString target = folder.Path(u"Årsredovisning.pdf"_s);
        User().Pick(target).Answer(u"OK");
        PrintRun run(list, books, &statements);
        run.annualReport = &report;
        EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
        return PdfPageTexts(target).join(u'\f');
    }

    ImportedExample books;
    FakePrintHost host;
    TempFolder folder;
    Statements statements{books};
    CReportCtrl report{books};
    std::vector<DocumentChoice> documents;
    CPrintList list;
};

qint64 AmountAfter(const QString& text, const QString& caption)
{
    const QRegularExpression amount(QRegularExpression::escape(caption) + uR"( (-?\d{1,3}(?: \d{3})*))"_s);
    const QRegularExpressionMatch match = amount.match(text);
    EXPECT_TRUE(match.hasMatch()) << caption.toStdString();
    return match.captured(1).remove(u' ').toLongLong();
}

} // namespace

// What is carried forward is what is available less the dividend, so that the proposal adds up to what the meeting disposes of,
// with a dividend and without, and with a formula that takes the dividend off itself; a managing director who chairs the board signs in
// both roles, also the certificate; the paper report says when its contents were decided, from the date of signing.
TEST(SignedReport, ProposesWhatIsAvailableAndSignsWithBothRolesAndTheDate)
{
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        SignedReport signedReport(form);
        const QString appropriation = form.digital ? u"ForslagDispositionAbstract"_s : form.rules == RuleSet::K2 ? u"S1998"_s : u"S0260"_s;
        if (!form.digital)
            signedReport.Type(signedReport.Table(u"S4308"), u"UndertecknandeAvArsredovisningDatum", u"2026-02-20"_s);
        else
            signedReport.Type(signedReport.Table(GetSigningSectionDocId(signedReport.books.closing)), u"#Ort#", u"2026-02-20"_s);

        const QString without = signedReport.Printed();
        const QString proposal = u"Styrelsen föreslår följande disposition:"_s;
        ASSERT_TRUE(without.contains(proposal)) << without.toStdString();
        const QString availableText = without.section(u"Till årsstämmans förfogande står:"_s, 1).section(proposal, 0, 0);
        const qint64 available = AmountAfter(availableText, u"Summa"_s);
        const QString proposedText = without.section(proposal, 1);
        EXPECT_EQ(AmountAfter(proposedText, u"Balanseras i ny räkning"_s), available);
        EXPECT_EQ(AmountAfter(proposedText, u"Summa"_s), available);

        signedReport.Type(signedReport.Table(appropriation, u"Med utdelning"), u"Utdelas till aktieägarna", u"100000"_s);
        const QString with = signedReport.Printed();
        const QString proposed = with.section(proposal, 1);
        EXPECT_EQ(AmountAfter(proposed, u"Utdelas till aktieägarna"_s), 100'000);
        EXPECT_EQ(AmountAfter(proposed, u"Balanseras i ny räkning"_s), available - 100'000);
        EXPECT_EQ(AmountAfter(proposed, u"Summa"_s), available);

        // A board that took the dividend off the formula itself, as closings made before the program did it hold, has it taken once.
        if (!form.digital) {
            signedReport.Type(signedReport.Table(appropriation), u"Balanseras i ny räkning",
                              u"#B-2000..2079,2090..2099,3000..8999#-100000"_s);
            const QString ownFormula = signedReport.Printed().section(proposal, 1);
            EXPECT_EQ(AmountAfter(ownFormula, u"Balanseras i ny räkning"_s), available - 100'000);
            EXPECT_EQ(AmountAfter(ownFormula, u"Summa"_s), available);
        }

        EXPECT_TRUE(with.contains(u"Anna Berg Bo Ek Styrelseordförande, verkställande direktör Styrelseledamot"_s)) << with.toStdString();
        if (form.digital) {
            EXPECT_TRUE(with.contains(u"Anna Berg Styrelseordförande, verkställande direktör 2026-03-10"_s))
                << "the certificate, signed at the meeting: " << with.section(u"Fastställelseintyg"_s, 1).left(900).toStdString();
        } else {
            EXPECT_TRUE(with.contains(u"Årsredovisningens innehåll blev klart den 2026-02-20."_s));
        }
    }
}

// The next year's report, made from this year's, is not dated with the day on which this year's was signed; the place stays, and a
// paper report's signatures start as the template's do, with the blank line on which the board writes place and date.
TEST(SignedReport, StartsTheNextYearWithoutLastYearsDateOfSigning)
{
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        SignedReport signedReport(form);
        const QString fresh = signedReport.Printed().section(u"Underskrifter"_s, -1);
        const QString docId = form.digital ? GetSigningSectionDocId(signedReport.books.closing) : u"S4308"_s;
        const QStringView row = form.digital ? u"#Ort#" : u"UndertecknandeAvArsredovisningDatum";
        signedReport.Type(signedReport.Table(docId), row, u"2026-02-20"_s);
        ASSERT_TRUE(signedReport.Printed().contains(u"2026-02-20"_s));

        ASSERT_TRUE(ShiftReportToNextYear(signedReport.report, signedReport.statements));
        const QString next = signedReport.Printed();
        EXPECT_FALSE(next.contains(u"2026-02-20"_s)) << next.section(u"Underskrifter"_s, -1).left(600).toStdString();
        EXPECT_TRUE(next.contains(u"Underskrifter"_s));
        if (!form.digital) {
            EXPECT_EQ(next.section(u"Underskrifter"_s, -1).toStdString(), fresh.toStdString());
        }
    }
}

// The meeting's decision is that year's meeting's: a certificate that told of a decision other than the board's proposal starts the
// next year with the proposal approved, on paper and digitally, as the next meeting has decided nothing yet.
TEST(SignedReport, StartsTheNextYearsCertificateWithTheBoardsProposalApproved)
{
    const QString otherDecision = u"Årsstämman godkände inte styrelsens förslag utan beslutade att disponera resultatet så här:"_s;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        SignedReport signedReport(form);
        const QString docId = GetAdoptionCertificateDocId(signedReport.books.closing);
        CReportRub* certificate = signedReport.report.GetDataDoc()->FindRubricByDocId(docId);
        ASSERT_TRUE(certificate);
        ASSERT_TRUE(certificate->SelectAlternativeByName(form.digital ? u"Fastställelseintyg - godkänner inte styrelsens förslag"
                                                                      : u"Annat beslut än styrelsens förslag"));
        ASSERT_TRUE(signedReport.Printed().contains(otherDecision));

        ASSERT_TRUE(ShiftReportToNextYear(signedReport.report, signedReport.statements));
        const QString next = signedReport.Printed();
        const QString approved = form.digital ? u"Årsstämman beslöt att godkänna styrelsens förslag till vinstdisposition."_s
                                              : u"Årsstämman beslutade att godkänna styrelsens förslag till resultatdisposition."_s;
        EXPECT_TRUE(next.contains(approved)) << next.section(u"Fastställelseintyg"_s, 1).left(700).toStdString();
        EXPECT_FALSE(next.contains(otherDecision));
        EXPECT_FALSE(next.contains(u"inte godkänna"_s));
    }
}

// The auditor's note that turned against the report is that year's audit's: the next year's digital signatures start from the
// template's choice again, and print no deviation until the new year's auditor gives one.
TEST(SignedReport, StartsTheNextYearsSignaturesWithoutLastYearsAuditorsDeviation)
{
    const Form& digital = forms[2];
    SignedReport signedReport(digital);
    ClosingSettings& closing = signedReport.books.closing;
    closing.hasAuditor = 1;
    signedReport.books.company.Board.Add(Person(u"Cecilia"_s, u"Dal"_s, BoardRole::AuthorisedAuditor));
    closing.auditNoteDeviationText = u"Jag har i denna avstyrkt att resultaträkningen fastställs."_s;
    signedReport.Table(GetSigningSectionDocId(closing), u"Underskrifter, årsredovisning vid avvikelse revisorspåteckning");
    ASSERT_TRUE(signedReport.Printed().contains(u"avstyrkt att resultaträkningen"_s));

    ASSERT_TRUE(ShiftReportToNextYear(signedReport.report, signedReport.statements));
    const QString next = signedReport.Printed();
    EXPECT_FALSE(next.contains(u"avstyrkt"_s)) << next.section(u"Underskrifter"_s, -1).left(600).toStdString();
    EXPECT_TRUE(next.contains(u"Cecilia Dal"_s));
}

// A dividend that the meeting decided is printed as decided. The table opens on last year's printed balances and moves last year's
// printed result, so that no krona arises where the statements agree; where the balance sheet's rounding still leaves one, it goes to
// the transfer of last year's result, where the öre were lost, and the note under the table says where and why. The öre are added to
// last year's balances and carried into this year's as the books would, so that the dividend stays 200 000 to the öre; the öre of
// last year's result (2099) are last year's income statement's too (3041), from which last year's column takes the result.
TEST(SignedReport, PrintsTheDecidedDividendAndSaysWhereARoundingKronaGoes)
{
    struct Booking {
        int account;
        CNum2 amount;
    };
    const struct {
        const char* name;
        QList<Booking> opening, closing;
        CNum2 lastYearsSales; // last year's income statement's share of the öre
        const char* transfer; // the row of last year's result, as printed
        int krona;            // that the note tells of
    } cases[] = {
        {"as booked", {}, {}, {}, "Balanseras i ny räkning 326 004 -326 004", 0},
        {"öre that two roundings lost",
         {{2091, -0.40_kr}, {2099, -0.40_kr}, {2440, 0.80_kr}},
         {{2099, 0.40_kr}, {2091, -0.40_kr}},
         -0.40_kr,
         "Balanseras i ny räkning 326 005 -326 004 1",
         1},
        {"last year's result rounded up",
         {{2091, -0.45_kr}, {2099, -0.45_kr}, {2440, 0.90_kr}},
         {{2099, 0.45_kr}, {2091, -0.45_kr}},
         -0.45_kr,
         "Balanseras i ny räkning 326 005 -326 005",
         0},
        {"öre that rounding added",
         {{2099, -0.49_kr}, {2440, 0.49_kr}},
         {{2099, 0.49_kr}, {2091, -0.49_kr}},
         -0.49_kr,
         "Balanseras i ny räkning 326 004 -326 005 -1",
         -1},
    };
    for (const Form& form : forms) {
        for (const auto& example : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + example.name);
            SignedReport signedReport(form);
            CKontoHanterare& accounts = signedReport.books.accounts;
            for (const auto& [account, amount] : example.opening) {
                accounts.FindOrAddAccount(account).FGSALDO += amount;
                accounts.FindOrAddAccount(account).BOKSALDO += amount;
            }
            for (const auto& [account, amount] : example.closing)
                accounts.FindOrAddAccount(account).BOKSALDO += amount;
            if (!example.lastYearsSales.IsEmpty())
                accounts.FindOrAddAccount(3041).FGSALDO += example.lastYearsSales;
            accounts.InvalidateResults();
            const QString printed = signedReport.Printed();
            const QString equity = printed.section(u"Förändringar i eget kapital"_s, 1).section(u"Resultatdisposition"_s, 0, 0);
            EXPECT_TRUE(equity.contains(u"Utdelning -200 000 -200 000"_s)) << equity.toStdString();
            EXPECT_TRUE(equity.contains(QString::fromUtf8(example.transfer))) << equity.toStdString();
            const QString column = form.digital ? u"Balanserat resultat"_s : u"Övrigt fritt kapital"_s;
            const QString note = u"Raden Balanseras i ny räkning visar %1 kr avrundning i kolumnen %2, så att tabellen slutar på "
                                 u"balansräkningens belopp, som avrundas var för sig till hela kronor."_s.arg(example.krona)
                                     .arg(column);
            EXPECT_EQ(equity.contains(note), example.krona != 0) << equity.toStdString();
            EXPECT_EQ(equity.contains(u"avrundning i kolumnen"_s), example.krona != 0);
        }
    }
}

// The digital K3's changes in equity have eight columns: a larger company's amounts are printed smaller where they would not fit,
// and never run into each other; a nil prints as a dash, as on paper.
TEST(SignedReport, KeepsTheLargeAmountsOfTheDigitalK3sChangesInEquityApart)
{
    SignedReport signedReport(forms[3]);
    CKontoHanterare& accounts = signedReport.books.accounts;
    for (const auto& [account, amount] :
         {std::pair{2081, CNum2(-20'000'000)}, std::pair{2091, CNum2(-220'000'000)}, std::pair{1930, CNum2(240'000'000)}}) {
        CKonto& booked = accounts.FindOrAddAccount(account);
        if (booked.BASKONTO == 0)
            booked.BASKONTO = account;
        booked.FGSALDO = ZeroIfEmpty(booked.FGSALDO) + amount;
        booked.BOKSALDO = ZeroIfEmpty(booked.BOKSALDO) + amount;
    }
    accounts.InvalidateResults();
    const QString equity = signedReport.Printed().section(u"Förändringar i eget kapital"_s, 1).section(u"Björkängens"_s, 0, 0);
    EXPECT_TRUE(equity.contains(u"Belopp vid årets ingång 20 100 000"_s)) << equity.toStdString();
    EXPECT_TRUE(equity.contains(u"Belopp vid årets utgång - - 220 674 704 464 619 241 239 323"_s)) << equity.toStdString();
    static const QRegularExpression runTogether(uR"(\d{4})"_s);
    EXPECT_FALSE(equity.contains(runTogether)) << equity.toStdString();
}

// The paper K2's changes in equity print every amount at the table's size on the program's own margins (43 mm on the left, 20 on the
// right): the share capital's 100 000 fits its column as the free equity's 548 700 fits its own (the words' heights in the PDF, as
// pdftotext measures them).
TEST(SignedReport, PrintsTheChangesInEquityAtOneSizeOnTheProgramsMargins)
{
    PrintDefaults& defaults = GetPrintDefaults();
    const QMargins saved = defaults.portraitMarginsMm;
    defaults.portraitMarginsMm = {43, 40, 20, 12};
    SignedReport signedReport(forms[0]);
    signedReport.Printed();
    defaults.portraitMarginsMm = saved;
    const QString boxes = ToolOutput("pdftotext", {"-bbox", signedReport.folder.Path(u"Årsredovisning.pdf"_s), "-"});
    const auto heightOf = [&](const QString& word) {
        static const QRegularExpression box(uR"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"_s);
        for (const QRegularExpressionMatch& match : box.globalMatch(boxes))
            if (match.captured(3) == word)
                return match.captured(2).toDouble() - match.captured(1).toDouble();
        ADD_FAILURE() << word.toStdString();
        return 0.0;
    };
    EXPECT_NEAR(heightOf(u"548"_s), heightOf(u"100"_s), 0.01);
}

struct ForeignCompany {
    const char* file; // of the walkthrough's files from other programs
    RuleSet rules;
    const char* name;
    std::optional<CPDate> yearStart;
};

const ForeignCompany wholesaler{"Vänerns_Livsmedelsgrossist_AB.se", RuleSet::K3, "Vänerns Livsmedelsgrossist AB"};
const ForeignCompany plastics{"Brattåsens_Plastindustri_AB.se", RuleSet::K2, "Brattåsens Plastindustri AB"};
const ForeignCompany holding{"Kärnborg_Invest_AB.se", RuleSet::K3, "Kärnborg Invest AB", CPDate(2025, 7, 1)};
const ForeignCompany marine{"Nordvik_Marinteknik_AB.se", RuleSet::K3, "Nordvik Marinteknik AB"};

// The company's report (a larger company under K3), printed in the unit given, its pages as one text parted by form feeds.
QString PrintedReportOf(const ForeignCompany& company, bool digital, AmountUnit unit = AmountUnit::Kr)
{
    ExampleClosing data(company.rules, {.sieFile = SourceFolder() + u"/tools/walkthrough/foreign/"_s + QString::fromUtf8(company.file),
                                        .name = QString::fromUtf8(company.name),
                                        .orgNumber = u"556812-3474"_s,
                                        .yearStart = company.yearStart});
    data.books.closing.largerCompany = company.rules == RuleSet::K3 ? 1 : 0;
    data.books.closing.SetDigitalClosing(digital);
    data.books.closing.amountUnit = unit;
    data.books.closing.overviewUnit = unit;
    CReportCtrl& report = data.GetReport();
    EXPECT_TRUE(report.LoadTemplateWithNewData());
    EXPECT_TRUE(CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    CPrintList list;
    list.Reset();
    for (const PrintKindRow& row : PrintKindRows())
        list.Get(row.kind).Vald = false;
    list.annualReport.Vald = true;
    list.annualReport.documentSelection = &documents;
    FakePrintHost host;
    const QString target = data.dataFolder.Path(u"Årsredovisning.pdf"_s);
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data.books, &data.statements);
    run.annualReport = &report;
    EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    return PdfPageTexts(target).join(u'\f');
}

// A wholesaler's cash was 23 738 669,63 at the end of last year and is 31 382 490,49 (its SIE file): the balance sheets print 23 738 670
// and 31 382 490, and the cash flow statement begins and ends at them, its year's flow 7 643 820 and the rows adding up to it, where
// a krona of rounding made the opening cash 23 738 669. The receivables' change of -18 643,57 prints as -18 644.
TEST(SignedReport, BeginsAndEndsTheCashFlowAtTheBalanceSheetsCash)
{
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital ? "digital" : "paper");
        const QString printed = PrintedReportOf(wholesaler, digital);
        EXPECT_TRUE(printed.contains(u"Kassa och bank 31 382 490 23 738 670"_s)) << "the balance sheet";
        const QString cashFlow = printed.mid(printed.indexOf(u"Den löpande verksamheten"_s), 3000);
        const QString operating = digital ? u"Ökning/minskning av rörelsefordringar"_s : u"Förändring av kundfordringar"_s;
        for (const QString& line :
             {u"Rörelseresultat 15 407 965 10 509 518"_s, operating + u" -18 644 -1 683 519"_s,
              u"Kassaflöde från den löpande verksamheten 14 143 820 6 223 670"_s, u"Årets kassaflöde 7 643 820 223 670"_s,
              u"Likvida medel vid årets början 23 738 670 23 515 000"_s, u"Likvida medel vid årets slut 31 382 490 23 738 670"_s})
            EXPECT_TRUE(cashFlow.contains(line)) << line.toStdString() << "\n" << cashFlow.toStdString();
    }
}

// The same amount printed in two places is the same figure. The wholesaler's personnel costs of 45 622 569 kr print as 45 622 in
// thousands, where the income statement puts a thousand of its rounding (its posts add up to its results); the note on salaries,
// 34 936 766 + 10 685 803 of the same accounts, sums to 45 622 as well, its salaries taking the thousand (34 936, where each row rounded
// by itself gave 34 937 + 10 686 = 45 623). In millions, net sales of 286 483 188 kr print as 287 in the income statement, which puts
// its difference there, and the multi-year overview gives the same 287 (rounded by itself, 286); the cash flow begins at the income
// statement's operating result of 287 - 271 = 16 (15 407 965 kr, rounded by itself 15). The changes in equity close free equity at the
// balance sheet's 45 (44 791 832 kr) from 41 + 8: the dividend of 4 500 000 kr, which rounding moved most, prints as 4, and last year's
// result moves as 8 and -8, where the move took the unit (9 and -8, a total of 1); the sentence under the table says so in millions.
// Last year's column of the equipment's note closes at the accumulated depreciation of 6 600 000 kr, 7, from 4 400 000 and 2 200 000,
// 4 and 2: the year's depreciation takes the unit (4 + 3 = 7), where the column printed -4, -2 and -7.
// The plastics maker's share capital of 500 000 kr prints as 0 last year and as 1 this year, the unit of rounding that its column then
// shows, in its one-word name. The digital report gives the same figures. Its equipment cost 1 450 000 kr at the year's start, which last
// year's column closes at as 1, and 185 000 kr was added: the year opens at 1 and the addition takes the unit that the closing 1 635 000
// needs (1 + 1 = 2), where the opening took it (2 beside last year's closing 1). Last year the equipment's carrying amount of 630 000 kr
// printed as 1 in the note (1 - 1 of its own rows) beside the balance sheet's 0; it is now the balance sheet's figure, which its rows add
// up to.
// The holding company's tax allocation reserves of 1 160 000 kr last year take the balance sheet's unit of rounding (2); the note on
// untaxed reserves, which belongs to their total, says 2 too, where it printed 1. Its write-down of 350 000 kr on other shares takes
// this year's unit (-1), and the closing write-downs follow it (-1), where they printed 0 under the -1. The marine engineer's receivable of
// 408 000 kr from a subsidiary takes this year's unit (1); its note, whose write-downs are empty, gives the acquisition, the closing cost
// and the carrying amount as 1, where it printed 0, - and - beside the balance sheet's 1.
TEST(SignedReport, PrintsTheSameAmountAsTheSameFigureInThousandsAndMillions)
{
    const struct {
        const ForeignCompany& company;
        AmountUnit unit;
        QStringList lines;
        bool digital = false;
    } cases[] = {
        {wholesaler,
         AmountUnit::Tkr,
         {u"Personalkostnader 6,7 -45 622 -43 081"_s,
          u"Löner och ersättningar till övriga anställda 34 936 32 890 Övriga sociala kostnader 10 686 10 191 Summa 45 622 43 081"_s,
          u"Flerårsöversikt Belopp i Tkr 2025 2024 Nettoomsättning 286 483 270 599 Resultat efter finansiella poster 15 011 10 110 "
          u"Balansomslutning 96 635 86 423"_s,
          u"Den löpande verksamheten Rörelseresultat 15 408 10 510"_s}},
        {wholesaler,
         AmountUnit::Mkr,
         {u"Nettoomsättning 287 271 Övriga rörelseintäkter"_s, u"Personalkostnader 6,7 -46 -43"_s, u"Rörelseresultat 16 11"_s,
          u"Löner och ersättningar till övriga anställda 35 33 Övriga sociala kostnader 11 10 Summa 46 43"_s,
          u"Flerårsöversikt Belopp i Mkr 2025 2024 Nettoomsättning 287 271 Resultat efter finansiella poster 15 10 "
          u"Balansomslutning 97 86"_s,
          u"Den löpande verksamheten Rörelseresultat 16 11"_s,
          u"Belopp vid årets ingång 1 0 41 8 50 Balanseras i ny räkning 8 -8 - Utdelning -4 -4 Årets resultat 15 15 "
          u"Belopp vid årets utgång 1 - 45 15 61 Raden Utdelning visar 1 Mkr avrundning i kolumnen Övrigt fritt kapital, så att "
          u"tabellen slutar på balansräkningens belopp, som avrundas var för sig till hela miljoner kronor."_s,
          u"Ingående avskrivningar -7 -4 Årets avskrivningar -2 -3 Utgående avskrivningar -9 -7 Redovisat värde 2 4"_s}},
        {plastics,
         AmountUnit::Mkr,
         {u"Aktiekapital 1 - Reservfond"_s,
          u"Inventarier, verktyg och installationer 2025-12-31 2024-12-31 Ingående anskaffningsvärden 1 1 Årets anskaffningar 1 - "
          u"Utgående anskaffningsvärden 2 1 Ingående avskrivningar -1 -1 Årets avskrivningar 0 0 Utgående avskrivningar -1 -1 "
          u"Redovisat värde 1 -"_s,
          u"Raden Fondemission visar 1 Mkr avrundning i kolumnen Aktiekapital, så att tabellen "
          u"slutar på balansräkningens belopp, som avrundas var för sig till hela miljoner kronor."_s}},
        {wholesaler,
         AmountUnit::Mkr,
         {u"Flerårsöversikt Belopp i Mkr 2025 2024 Nettoomsättning 287 271 Resultat efter finansiella poster 15 10 "
          u"Balansomslutning 97 86"_s,
          u"Ingångsvärde löpande verksamheten Rörelseresultat 16 11"_s},
         true},
        {holding,
         AmountUnit::Mkr,
         {u"Periodiseringsfonder 1 2 Summa obeskattade reserver"_s, u"Periodiseringsfonder 1 2 Summa 1 2"_s,
          u"Andra långfristiga värdepappersinnehav 2026-06-30 2025-06-30 Ingående anskaffningsvärden 1 1 Utgående anskaffningsvärden 1 1 "
          u"Årets nedskrivningar och återföringar -1 - Utgående nedskrivningar -1 - Redovisat värde - 1"_s}},
        {marine,
         AmountUnit::Mkr,
         {u"Fordringar hos koncernföretag 11 1 - Summa finansiella anläggningstillgångar 1 -"_s,
          u"Fordringar hos koncernföretag 2025-12-31 2024-12-31 Årets anskaffningar 1 - Utgående anskaffningsvärden 1 - "
          u"Redovisat värde 1 -"_s}},
    };
    for (const auto& [company, unit, lines, digital] : cases) {
        SCOPED_TRACE(std::string(company.name) + (unit == AmountUnit::Tkr ? " in Tkr" : " in Mkr") + (digital ? ", digital" : ""));
        const QString printed = PrintedReportOf(company, digital, unit);
        for (const QString& line : lines)
            EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
    }
}

// K3's development fund grows by what is capitalised and is dissolved as it is written off, out of and back to the retained earnings:
// on paper and in the digital report the same two movements in the same words, where paper called both a transfer between restricted
// reserves and the digital report called a dissolution a negative capitalisation.
TEST(SignedReport, NamesTheDevelopmentFundsMovementsAlikeOnPaperAndDigitally)
{
    const struct {
        CNum2 opening, closing; // of the fund, 2089
        const char* movement;
    } cases[] = {{-50'000_kr, -150'000_kr, "Aktivering av utvecklingsutgifter 100 000 -100 000"},
                 {-150'000_kr, -120'000_kr, "Upplösning av fond för utvecklingsutgifter -30 000 30 000"}};
    for (const Form& form : {forms[1], forms[3]}) {
        for (const auto& [opening, closing, movement] : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + movement);
            SignedReport signedReport(form);
            CKontoHanterare& accounts = signedReport.books.accounts;
            for (const auto& [account, sign] : {std::pair{2089, 1}, std::pair{2091, -1}}) {
                CKonto& booked = accounts.FindOrAddAccount(account);
                if (booked.BASKONTO == 0)
                    booked.BASKONTO = account;
                booked.FGSALDO = ZeroIfEmpty(booked.FGSALDO) + (sign > 0 ? opening : -opening);
                booked.BOKSALDO = ZeroIfEmpty(booked.BOKSALDO) + (sign > 0 ? closing : -closing);
            }
            accounts.InvalidateResults();
            const QString equity =
                signedReport.Printed().section(u"Förändringar i eget kapital"_s, 1).section(u"Resultatdisposition"_s, 0, 0);
            EXPECT_TRUE(equity.contains(QString::fromUtf8(movement))) << equity.toStdString();
            EXPECT_FALSE(equity.contains(u"Omföring"_s)) << equity.toStdString();
        }
    }
}
