#include "closing/checks/ClosingCheck.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/Platform/FolderTree.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "closing/checks/CheckValues.h"
#include "closing/checks/MainAppendixForm.h"
#include "closing/checks/ReportChecks.h"
#include "closing/checks/StatementChecks.h"
#include "closing/checks/SubmissionChecks.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "exchange/digital/SubmissionJson.h"
#include "exchange/digital/VisitorGetData.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/function/RRFunkData.h"
#include "support/ScriptedUser.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <chrono>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

// Documents the bank account, and checks itself against the ledger.
class BankForm : public CBlkData2 {
public:
    static constexpr BlockKind kind = BlockKind::Blk006;
    static constexpr CellId amount = 1000;
    static constexpr int bank = 1930;

    explicit BankForm(const BlockSetup& setup) : CBlkData2(setup) { DeclareCells({cell::Amount(amount)}); }
    CNum2 GetBlockTotal() const override { return Num(amount); }
    void CheckClosing(CCheckList& findings) override { CheckAppendixAccountDifference(findings, *this, Num(amount), bank); }
};

// The standard income on tax allocation reserves, as far as the check asks of it.
class StandardIncomeForm : public CBlkData2, public IStandardIncomeAppendix {
public:
    static constexpr BlockKind kind = BlockKind::Blk110;
    using CBlkData2::CBlkData2;
    // As the form, which marks itself and the closing changed as it is made and prepared.
    void PrepareYearDays() override
    {
        prepared = true;
        SetModified();
    }
    CNum GetOpeningReserves() const override { return prepared ? openingReserves : CNum2::Invalid(); }

    static inline CNum2 openingReserves;
    bool prepared = false;
};

// Stands in for the collector of the digital submission.
struct Collector : ISubmissionCollector {
    SubmissionData data;
    SubmissionData Collect(CBokfData&) override { return data; }
};

QString DescribeJump(const Jump& target)
{
    return std::visit(
        [](const auto& place) -> QString {
            using Place = std::decay_t<decltype(place)>;
            if constexpr (std::is_same_v<Place, jump::Appendix>)
                return QString("bilaga %1").arg(int(place.block.kind));
            else if constexpr (std::is_same_v<Place, jump::Page>)
                return QString("sida %1").arg(place.id) + (place.control != 0 ? QString(" fält %1").arg(place.control) : QString()) +
                       (place.row >= 0 ? QString(" rad %1").arg(place.row) : QString());
            else if constexpr (std::is_same_v<Place, jump::Rubric>)
                return QString("rubrik %1%2").arg(place.title, place.id.value_or(QString()));
            else if constexpr (std::is_same_v<Place, jump::AccountMapping>)
                return u"koppling"_s;
            else if constexpr (std::is_same_v<Place, jump::StatementTemplate>)
                return u"mall"_s;
            else if constexpr (std::is_same_v<Place, jump::Command>)
                return QString("kommando %1").arg(place.id) + (place.field != 0 ? QString(" fält %1").arg(place.field) : QString());
            else if constexpr (std::is_same_v<Place, jump::Transaction>)
                return u"transaktioner"_s;
            else if constexpr (std::is_same_v<Place, jump::AccountBalance>)
                return QString("saldo %1%2").arg(place.account).arg(place.previousYear ? " fg" : "");
            else
                return u"annat"_s;
        },
        target);
}

// "Fel 29: text | detail -> place", the tabs shown as "\t".
QStringList Describe(const CCheckList& findings)
{
    QStringList lines;
    for (const CCheck* finding : findings.AllFindings())
        if (!finding->IsHeader())
            lines << QString("%1 %2: %3 | %4 -> %5")
                         .arg(finding->severity == Severity::Error ? "Fel" : "Varning")
                         .arg(finding->checkId)
                         .arg(QString(finding->text).replace(u'\t', u"\\t"_s), finding->detailText, DescribeJump(finding->target));
    return lines;
}

// The example company with its result booked (as its file has it) and its report made from the whole template.
class CompletedExample {
public:
    explicit CompletedExample(RuleSet rules = RuleSet::K2) : data(rules)
    {
        RegisterBlockClass<BankForm>(BankForm::kind);
        RegisterBlockClass<StandardIncomeForm>(StandardIncomeForm::kind);
        CompleteAnnualReport(data);
        // The report's note on the employees shows these.
        CKHAppData& company = data.books.company;
        company.KvinnorNuv = company.KvinnorFg = u"2"_s;
        company.ManNuv = company.ManFg = u"3"_s;
        // For the opening tax allocation reserves.
        data.AddAppendix(StandardIncomeForm::kind, taxAllocationReserve);
        EXPECT_TRUE(data.SaveChanges());
    }
    ~CompletedExample()
    {
        SetBlockKind(BankForm::kind, formerForm);
        SetBlockKind(StandardIncomeForm::kind, formerStandardIncome);
    }
    static constexpr int taxAllocationReserve = 2121;

    // What digital submission asks for beyond that: the meeting, a signer, the seat and the signatures section.
    void PrepareDigitalSubmission()
    {
        ClosingSettings& closing = data.books.closing;
        closing.digitalSubmission = true;
        closing.agmDate = CPDate(2026, 3, 10);
        data.books.company.StyrelseOrt = u"Umeå"_s;
        data.books.settings.SetInfolineEmail(u"eva@example.invalid"_s);
        CStyrelseKontakt chairman;
        chairman.firstName = u"Eva"_s;
        chairman.lastName = u"Ek"_s;
        chairman.role = BoardRole::Chairman;
        chairman.personalNumber.SetText(u"19850312-1231");
        chairman.email = u"eva@example.invalid"_s;
        chairman.signsAnnualReport = 1;
        chairman.SetFlag(BoardTask::CertificateSigner);
        data.books.company.Board.Add(chairman);
        submission.data.documents = {GetSigningSectionDocId(closing)};
        submission.data.signatureFields = {{u"UndertecknandeArsredovisningOrt"_s, u"Umeå"_s},
                                           {u"UndertecknandeArsredovisningDatum"_s, u"2026-02-20"_s}};
    }

    QStringList Run()
    {
        ClosingCheck check(data, {.submission = &submission});
        check.RunChecks();
        return Describe(check.GetFindings());
    }

    // A note that reconciles a cell with the statement rows that it refers to.
    CRepTabell* FindReconciledNote(QString& title) const
    {
        for (CReportRub* rubric : data.GetReport().GetDataDoc()->GetAllRubrics()) {
            CReportAlt* alt = rubric->isNote && !rubric->noteDef.GetRowIds().isEmpty() ? rubric->PeekCurrentAlt() : nullptr;
            for (int index = 0; alt && index < alt->GetItemCount(); ++index)
                if (CRepTabell* table = alt->GetTable(index))
                    for (const CRepTabellRad& row : table->Rows())
                        for (int column = 0; column < table->GetColumnCount(); ++column)
                            if (row.GetCell(column) && row.GetCell(column)->checkAgainstNote) {
                                title = rubric->GetTitle(CReportRub::Title::Numbered);
                                return table;
                            }
        }
        return nullptr;
    }

    BlockFactory formerForm = FindBlockKind(BankForm::kind)->blockClass;
    BlockFactory formerStandardIncome = FindBlockKind(StandardIncomeForm::kind)->blockClass;
    MainAppendixForm mainAppendices;
    ExampleClosing data;
    Collector submission;
};

// A balance that a case changes without a voucher is also one that the vouchers do not explain, which a test of its own covers.
QStringList WithoutUnexplainedBalances(QStringList findings)
{
    findings.removeIf([](const QString& line) { return line.startsWith(u"Varning 100: "); });
    return findings;
}

QStringList Errors(const QStringList& findings)
{
    return findings.filter(QRegularExpression("^Fel"));
}

QMap<QString, QByteArray> HashFolder(const QString& folder)
{
    QMap<QString, QByteArray> hashes;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        hashes[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return hashes;
}

} // namespace

TEST(ClosingChecks, FindNoErrorInTheCompletedExample)
{
    CompletedExample example;
    EXPECT_EQ(example.Run(), QStringList());
    example.PrepareDigitalSubmission();
    EXPECT_EQ(Errors(example.Run()), QStringList());
}

// A file taken after the bookkeeping's year-end entry may hold the year's result in its balances with nothing on 8999: the result is
// booked, and neither the booking nor the move of an earlier year's result is asked for.
TEST(ClosingChecks, TakeAResultThatTheBalancesHoldAsBooked)
{
    CompletedExample example;
    Books& books = example.data.books;
    books.accounts.FindAccount(8999)->BOKSALDO = CNum2();
    books.accounts.InvalidateResults();
    ASSERT_EQ(books.accounts.GetYearResult(), 464618.53_kr);
    EXPECT_EQ(WithoutUnexplainedBalances(example.Run()), QStringList());
}

TEST(ClosingChecks, GiveExactlyTheFindingOfEachSingleFault)
{
    const struct {
        const char* fault;
        bool digital;
        std::function<QString(CompletedExample&)> make; // answers what is expected
    } cases[] = {
        {"unbooked result", false,
         [](CompletedExample& example) {
             Books& books = example.data.books;
             books.accounts.FindAccount(8999)->BOKSALDO = CNum2();
             books.accounts.FindAccount(2099)->BOKSALDO = CNum2();
             books.accounts.InvalidateResults();
             // The balance sheet shows the result on its row all the same, and balances: the check only asks for the booking.
             return u"Varning 29: \\tÅrets resultat är inte bokat. Boka årets resultat. | Obokat resultat: 464\u00a0618,53 kr -> transaktioner"_s;
         }},
        {"last year's result left on 2099", false,
         [](CompletedExample& example) {
             // The example moves last year's 326 004,05 from 2099 to 2091 during the year; a file taken before that still holds it.
             Books& books = example.data.books;
             books.accounts.FindAccount(2091)->BOKSALDO = books.accounts.GetBookedBalance(2091) + 326004.05_kr;
             books.accounts.FindAccount(2099)->BOKSALDO = books.accounts.GetBookedBalance(2099) - 326004.05_kr;
             return u"Varning 95: \\tKontot för årets resultat har kvar ett tidigare års resultat som inte har förts till balanserat resultat"
                    u" | Konto 2099: 326\u00a0004,05 kr\tBoka årets resultat föreslår att det förs till 2091. -> transaktioner"_s;
         }},
        {"equity below half the share capital", false,
         [](CompletedExample& example) {
             // Equity of 1 239 322,58 (100 000 + 674 704,05 + 464 618,53) less a loss of 1 289 322,58 taken on 2091 and owed on 2440.
             Books& books = example.data.books;
             books.accounts.FindAccount(2091)->BOKSALDO = books.accounts.GetBookedBalance(2091) + 1289322.58_kr;
             books.accounts.FindAccount(2440)->BOKSALDO = books.accounts.GetBookedBalance(2440) - 1289322.58_kr;
             return u"Varning 96: \\tDet egna kapitalet understiger hälften av det registrerade aktiekapitalet. En kontrollbalansräkning ska "
                    u"upprättas (ABL 25 kap. 13 §). | Eget kapital: -50\u00a0000,00 kr\tAktiekapital: 100\u00a0000,00 kr -> sida 14500"_s;
         }},
        {"no share capital and negative equity", false,
         [](CompletedExample& example) {
             // The share capital of 100 000 booked as a debt, and the loss of the case above: equity 1 139 322,58 - 1 289 322,58.
             Books& books = example.data.books;
             books.accounts.FindAccount(2081)->BOKSALDO = CNum2();
             books.accounts.FindAccount(2091)->BOKSALDO = books.accounts.GetBookedBalance(2091) + 1289322.58_kr;
             books.accounts.FindAccount(2440)->BOKSALDO = books.accounts.GetBookedBalance(2440) - 1389322.58_kr;
             return u"Varning 96: \\tBalansräkningen visar inget aktiekapital, och det egna kapitalet är negativt. Kontrollera "
                    u"aktiekapitalet: understiger det egna kapitalet hälften av det registrerade aktiekapitalet ska en "
                    u"kontrollbalansräkning upprättas (ABL 25 kap. 13 §). | Eget kapital: -150\u00a0000,00 kr -> sida 14500"_s;
         }},
        {"unmapped account", false,
         [](CompletedExample& example) {
             CKonto& account = *example.data.books.accounts.FindAccount(6072);
             account.BASKONTO = 0;
             return "Fel 7: \\tKonton med saldon som inte är kopplade till något baskonto | 6072 " + account.KONTONAMN +
                    Format(u": %E kr -> koppling", example.data.books.accounts.GetBookedBalance(6072));
         }},
        {"note difference", false,
         [](CompletedExample& example) {
             QString title;
             CRepTabell* note = example.FindReconciledNote(title);
             EXPECT_TRUE(note);
             // A row of 1 000 kr more than the statement row that the note explains, which has taken the income statement's
             // rounding difference of 1 kr.
             note->InsertRow(0).SetCellText(1, u"1000"_s, example.data.books.closing);
             return "Varning 4: \\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not. | '" + title +
                    "' differens : 999 kr.  -> rubrik " + title;
         }},
        {"last year's depreciation that its accumulated depreciation did not receive", false,
         [](CompletedExample& example) {
             // Last year's opening balances as its closing balances: nothing moved on the equipment's cost and depreciation, though
             // 51 000 + 64 000 of depreciation was booked. Last year's column shows the books' figures, no sale, and does not add up.
             for (CKonto& account : example.data.books.accounts.All())
                 account.FGIBSALDO = account.FGSALDO.IsEmpty() ? CNum2(0) : CNum2(account.FGSALDO);
             example.data.books.accounts.InvalidateResults();
             // The equipment's note, and the notes on all fixed assets and on the tangible ones that could take its place.
             QStringList findings;
             for (const QStringView id : {u"S1410", u"S7000", u"S2018"}) {
                 const QString title = example.data.GetReport().GetDataDoc()->FindRubricByDocId(id)->GetTitle(CReportRub::Title::Numbered);
                 findings << "Varning 4: \\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not. | '" + title +
                                 u"' fg års differens : 115\u00A0000 kr. -> rubrik "_s + title;
             }
             return findings.join(u'\n');
         }},
        {"missing signer", true,
         [](CompletedExample& example) {
             example.data.books.company.Board.GetAt(0)->signsAnnualReport = 0;
             return u"Fel 62: \\tGrunduppgifter årsredovisning - Undertecknare av årsredovisningen saknas. | Information om underskrift av "
                    u"årsredovisningen saknas. -> sida 11003 fält 8073"_s;
         }},
        {"no e-mail address for Min sida", true,
         [](CompletedExample& example) {
             example.data.books.settings.SetInfolineEmail({});
             // "Gå till" opens the program settings with the cursor in the address.
             return u"Fel 65: \\tPrograminställningar - E-post saknas. | E-post saknas under Inloggning till Min sida. -> kommando 33057 fält "
                    u"1634"_s;
         }},
        {"a board member who does not sign", true,
         [](CompletedExample& example) {
             CStyrelseKontakt member;
             member.firstName = u"Per"_s;
             member.lastName = u"Al"_s;
             member.role = BoardRole::Member;
             example.data.books.company.Board.Add(member);
             // "Gå till" selects the member's row of the board, the second.
             return u"Varning 122: \\tGrunduppgifter årsredovisning - Styrelseledamot undertecknar inte årsredovisningen. | Per Al "
                    u"(Styrelseledamot) har inte 'Undertecknar årsredovisningen' och står inte under Underskrifter. -> sida 11003 fält 8073 rad 1"_s;
         }},
        {"a certificate signer without a personal number, second on the board", true,
         [](CompletedExample& example) {
             CStyrelseKontaktArray& board = example.data.books.company.Board;
             board.GetAt(0)->ClearFlag(BoardTask::CertificateSigner);
             CStyrelseKontakt member;
             member.firstName = u"Per"_s;
             member.lastName = u"Al"_s;
             member.role = BoardRole::Member;
             member.signsAnnualReport = 1;
             member.email = u"per@example.invalid"_s;
             member.SetFlag(BoardTask::CertificateSigner);
             board.Add(member);
             // "Gå till" selects the signer's row, where the number is typed, not whichever row the board's table last showed.
             return u"Fel 71: \\tGrunduppgifter årsredovisning - E-postadress och/eller personnummer för undertecknare av "
                    u"fastställelseintyg saknas. | Information om E-postadress och/eller personnummer för underskrift av "
                    u"fastställelseintyg saknas. -> sida 11003 fält 8073 rad 1\n"
                    u"Fel 68: \\tGrunduppgifter årsredovisning - Undertecknare av fastställelseintyget måste ha korrekt personnummer. | "
                    u"Ange korrekt personnummer. -> sida 11003 fält 8073 rad 1"_s;
         }},
        {"a board member entered without a role", true,
         [](CompletedExample& example) {
             CStyrelseKontakt member;
             member.firstName = u"Per"_s;
             member.lastName = u"Al"_s;
             example.data.books.company.Board.Add(member);
             return u"Varning 122: \\tGrunduppgifter årsredovisning - Styrelseledamot undertecknar inte årsredovisningen. | Per Al har "
                    u"ingen roll vald och står därför inte under Underskrifter. -> sida 11003 fält 8073 rad 1"_s;
         }},
        {"bad date order", true,
         [](CompletedExample& example) {
             example.submission.data.signatureFields[u"UndertecknandeArsredovisningDatum"_s] = u"2025-12-31"_s;
             return u"Fel 70: \\tÅrsredovisning Underskrifter - Datum för styrelsens underskrifter måste vara efter vallkorsdatum. | Datum för "
                    u"styrelsens underskrifter måste vara efter vallkorsdatum. -> rubrik "_s +
                    GetSigningSectionDocId(example.data.books.closing);
         }},
        {"a meeting date that does not read", true,
         [](CompletedExample& example) {
             // 30 February: the meeting has no date, which is neither a date after the fiscal year nor one before today.
             example.data.books.closing.agmDate.SetText(u"2026-02-30");
             return u"Fel 70: \\tGrunduppgifter årsredovisning - Datum för årsstämman måste ligger efter räkenskapsåret slut. | Datum för "
                    u"årsstämman felaktig. -> sida 11003 fält 8171\n"
                    u"Fel 70: \\tGrunduppgifter årsredovisning - Datum för årsstämma saknas. | Datum för årsstämman saknas. -> sida 11003 fält "
                    u"8171"_s;
         }},
        {"a meeting date never given", true,
         [](CompletedExample& example) {
             // As a new closing holds it until the page of the annual report's basic data is opened: missing, not wrong.
             example.data.books.closing.agmDate = ClosingSettings().agmDate;
             return u"Fel 70: \\tGrunduppgifter årsredovisning - Datum för årsstämma saknas. | Datum för årsstämman saknas. -> sida 11003 fält "
                    u"8171"_s;
         }},
        {"a meeting date never given, as the closing's file keeps it", true,
         [](CompletedExample& example) {
             example.data.books.closing.agmDate.SetText(u"#");
             return u"Fel 70: \\tGrunduppgifter årsredovisning - Datum för årsstämma saknas. | Datum för årsstämman saknas. -> sida 11003 fält "
                    u"8171"_s;
         }},
        {"bookkeeping vouchers", false,
         [](CompletedExample& example) {
             // Imported vouchers are replaced, never changed.
             CTransHanterare vouchers(example.data.books, TransKind::Imported);
             vouchers.CopyFrom(example.data.books.importedVouchers);
             CTransRad& row = vouchers.GetTransaction(0)->rows.front();
             row.SetAmount(row.GetAmount() + 91.00_kr);
             CTrans& third = *vouchers.GetTransaction(2);
             third.number = vouchers.GetTransaction(1)->number;
             const QString unbalanced = vouchers.GetTransaction(0)->FormatVoucherId();
             const QString repeated = third.FormatVoucherId();
             example.data.books.importedVouchers.MoveFrom(vouchers);
             return "Varning 90: \\tVerifikationen i den inlästa bokföringen balanserar inte | Vernr: " + unbalanced +
                    ", Differens: 91,00 kr -> annat\n" +
                    "Varning 91: \\tVerifikationsnumret förekommer flera gånger i den inlästa bokföringen | Vernr: " + repeated +
                    " -> annat";
         }},
        {"a fiscal year of 24 months on paper", false,
         [](CompletedExample& example) {
             example.data.books.closing.years[0].end = CPDate(2026, 12, 31);
             return u"Fel 77: \\tGrunduppgifter årsredovisning - Max längd för räkenskapsår är 18 månader. | Max längd för räkenskapsår "
                    u"är 18 månader. -> sida 11002 fält 1959"_s;
         }},
        {"organisation number with a wrong check digit", false,
         [](CompletedExample& example) {
             example.data.books.company.OrgNr.SetText(u"557111-0918");
             return u"Varning 121: \\tGrunduppgifter - Organisationsnumret är fel. | Organisationsnumret 557111-0918 har fel kontrollsiffra: "
                    u"den sista siffran stämmer inte med siffrorna före. Kontrollera numret mot registreringsbeviset. -> sida 11002 fält 1264"_s;
         }},
        {"personal number with its century, kept as typed", false,
         [](CompletedExample& example) {
             example.data.books.company.OrgNr.SetText(u"19850312-1234");
             return u"Varning 121: \\tGrunduppgifter - Organisationsnumret är fel. | Organisationsnumret 19850312-1234 har fel kontrollsiffra: "
                    u"den sista siffran stämmer inte med siffrorna före. Kontrollera numret mot registreringsbeviset. -> sida 11002 fält 1264"_s;
         }},
        {"personal number for a limited company", false,
         [](CompletedExample& example) {
             example.data.books.company.OrgNr.SetText(u"800122-7522");
             return u"Varning 121: \\tGrunduppgifter - Organisationsnumret är fel. | 800122-7522 är ett personnummer. Ett aktiebolag eller en "
                    u"ekonomisk förening har ett organisationsnummer, med 20 eller mer i tredje och fjärde siffran. -> sida 11002 fält 1264"_s;
         }},
        {"no note on the employees", false,
         [](CompletedExample& example) {
             CReportDoc& doc = *example.data.GetReport().GetDataDoc();
             const CReportRub* note = doc.FindRubricByDocId(u"S1091");
             EXPECT_TRUE(note && doc.FindParentOf(*note)->DeleteRubric(*note));
             return u"Varning 120: \\tÅrsredovisning - Noten Medelantal anställda saknas. | Årsredovisningen ska ange medelantalet "
                    u"anställda (ÅRL 5 kap. 18 §), också när det är 0. -> rubrik S1000"_s;
         }},
        {"loan paid beyond what is owed", false,
         [](CompletedExample& example) {
             // 1 000 kr paid beyond the short loan of 120 000, taken from the suppliers' credit: the template has no receivable that
             // takes a loan's debit.
             CKontoHanterare& accounts = example.data.books.accounts;
             accounts.FindAccount(2417)->BOKSALDO = 1000.00_kr;
             accounts.FindAccount(2440)->BOKSALDO = -389642.09_kr;
             return u"Varning 122: \\tBalansräkningen - Övriga skulder till kreditinstitut har ett negativt belopp. | Posten 'Övriga skulder till kreditinstitut' visar -1\u00A0000 kr "
                    u"för räkenskapsåret: ett debetsaldo på en skuld, som ska redovisas som en fordran. Mallen har ingen post på andra sidan "
                    u"som kan ta det. -> mall"_s;
         }},
        {"negative inventory", false,
         [](CompletedExample& example) {
             // The stock of 712 600 taken 713 600 down, that much more in the bank: an asset without a post on the other side.
             CKontoHanterare& accounts = example.data.books.accounts;
             accounts.FindAccount(1460)->BOKSALDO = -1000.00_kr;
             accounts.FindAccount(1930)->BOKSALDO = accounts.GetBookedBalance(1930) + 713600.00_kr;
             return u"Varning 122: \\tBalansräkningen - Färdiga varor och handelsvaror har ett negativt belopp. | Posten 'Färdiga varor och "
                    u"handelsvaror' visar -1\u00A0000 kr för räkenskapsåret: ett kreditsaldo på en tillgång. Mallen har ingen post på andra "
                    u"sidan som kan ta det. -> mall"_s;
         }},
        {"cash in credit beside the bank", false,
         [](CompletedExample& example) {
             // The till 250 kr short, which the bank holds: netted within cash and bank, where an overdrawn bank account would not be.
             CKontoHanterare& accounts = example.data.books.accounts;
             accounts.FindAccount(1930)->BOKSALDO = accounts.GetBookedBalance(1930) + accounts.GetBookedBalance(1910) + 250.00_kr;
             accounts.FindAccount(1910)->BOKSALDO = -250.00_kr;
             return u"Varning 125: \\tBalansräkningen - konto 1910 står på fel sida i posten Kassa och bank. | Konto 1910 har ett "
                    u"kreditsaldo på 250 kr för räkenskapsåret under posten 'Kassa och bank', som visar summan av sina konton. "
                    u"Tillgångar och skulder får inte kvittas mot varandra. -> mall"_s;
         }},
        {"last year's result accounts missing", false,
         [](CompletedExample& example) {
             // As a file without #RES -1: last year's income statement is empty while the balance sheet shows last year's result.
             for (CKonto& account : example.data.books.accounts.All())
                 if (account.GetEffectiveBaseAccount() >= 3000 && account.GetEffectiveBaseAccount() <= 8999)
                     account.FGSALDO = CNum2::Empty();
             example.data.books.accounts.InvalidateResults();
             return u"Varning 126: \\tÅrets resultat föregående år i balansräkningen är inte resultaträkningens. | Balansräkningen "
                    u"föregående år visar årets resultat 326\u00A0004,05 kr, men inget konto i resultaträkningen har något saldo för "
                    u"föregående år: SIE-filen har inga resultatkonton för föregående år (#RES -1). -> mall"_s;
         }},
        {"appendix difference", false,
         [](CompletedExample& example) {
             CBlkData2& bank = example.data.AddAppendix(BankForm::kind, BankForm::bank);
             bank.Num(BankForm::amount) = 1666000.00_kr;
             return QString(
                        "Varning 38: \\tDifferens mellan bilaga och saldo enligt huvudbok. | %1: Differens på konto 1930: 783,36 -> bilaga %2")
                 .arg(DescribeAppendix(bank))
                 .arg(int(BankForm::kind));
         }},
    };
    for (const auto& [fault, digital, make] : cases) {
        CompletedExample example;
        if (digital)
            example.PrepareDigitalSubmission();
        const QStringList before = example.Run();
        const QString expected = make(example);
        QStringList added = WithoutUnexplainedBalances(example.Run());
        for (const QString& line : before)
            added.removeOne(line);
        EXPECT_EQ(added, expected.split(u'\n')) << fault;
    }
}

// Last year's opening equity is named only where the balance sheet shows it, on the owners' row of the annual accounts; a limited
// company's annual report shows its equity as last year closed, and its row of the same id is the share premium reserve.
TEST(ClosingChecks, NameLastYearsOpeningEquityOnlyWhereTheBalanceSheetShowsIt)
{
    const struct {
        RuleSet rules;
        bool named;
    } cases[] = {{RuleSet::K2AnnualAccounts, true}, {RuleSet::K2, false}, {RuleSet::K3, false}};
    for (const auto& [rules, named] : cases) {
        CompletedExample example(rules);
        // As a file without #IB -1 whose closing balances of last year hold that year's result in the retained earnings.
        CKontoHanterare& accounts = example.data.books.accounts;
        for (CKonto& account : accounts.All())
            account.FGIBSALDO = CNum2::Empty();
        CKonto& retained = *accounts.FindAccount(2091);
        CKonto& result = *accounts.FindAccount(2099);
        retained.FGSALDO = retained.FGSALDO + result.FGSALDO;
        result.FGSALDO = CNum2::Empty();
        accounts.InvalidateResults();
        // Last year closed on 100 000 of share capital and 548 700 + 326 004,05 of retained earnings, of which 326 004,05 was the
        // year's result: it opened on 648 700.
        const QString expected =
            u"Varning 133: \\tEget kapital vid föregående års början är inte känt. | SIE-filen har inga ingående balanser för föregående "
            u"år (#IB -1). Föregående års eget kapital vid räkenskapsårets början, 648\u00A0700,00 kr, är det utgående egna kapitalet "
            u"minskat med föregående års resultat, 326\u00A0004,05 kr, som de utgående balanserna redan har fört till eget kapital. "
            u"Insättningar och uttag under föregående år ingår i beloppet. -> mall"_s;
        EXPECT_EQ(example.Run().filter(u"Varning 133:"_s), named ? QStringList{expected} : QStringList()) << int(rules);
    }
}

// The start page gives a finding on one line, its heading and then its detail: a heading that is a sentence ends before the detail's
// sentence begins, as for a file without last year's opening balances or without last year's result accounts.
TEST(ClosingChecks, TheStartPageEndsAFindingsSentenceBeforeItsDetail)
{
    const struct {
        const char* file;
        std::function<void(CKontoHanterare&)> make;
        const char* start;
    } cases[] = {{"without #IB -1",
                  [](CKontoHanterare& accounts) {
                      for (CKonto& account : accounts.All())
                          account.FGIBSALDO = CNum2::Empty();
                      CKonto& result = *accounts.FindAccount(2099);
                      accounts.FindAccount(2091)->FGSALDO = accounts.FindAccount(2091)->FGSALDO + result.FGSALDO;
                      result.FGSALDO = CNum2::Empty();
                  },
                  "Eget kapital vid föregående års början är inte känt. SIE-filen har inga ingående balanser för föregående år"},
                 {"without #RES -1",
                  [](CKontoHanterare& accounts) {
                      for (CKonto& account : accounts.All())
                          if (account.GetEffectiveBaseAccount() >= 3000 && account.GetEffectiveBaseAccount() <= 8999)
                              account.FGSALDO = CNum2::Empty();
                  },
                  "Årets resultat föregående år i balansräkningen är inte resultaträkningens. Balansräkningen föregående år visar"}};
    for (const auto& [file, make, start] : cases) {
        CompletedExample example(RuleSet::K2AnnualAccounts);
        make(example.data.books.accounts);
        example.data.books.accounts.InvalidateResults();
        const QStringList lines = SummarizeFindings(example.data, FindingSubject::Statements);
        EXPECT_EQ(std::ranges::count_if(lines, [&](const QString& line) { return line.startsWith(QString(start)); }), 1)
            << file << ": " << lines.join(u'\n').toStdString();
    }
}

// A detail in columns, as the check's list shows it, reads as sentences on the start page's one line.
TEST(ClosingChecks, TheStartPageGivesADetailsColumnsAsSentences)
{
    CompletedExample example;
    Books& books = example.data.books;
    books.accounts.FindAccount(2091)->BOKSALDO = books.accounts.GetBookedBalance(2091) + 326004.05_kr;
    books.accounts.FindAccount(2099)->BOKSALDO = books.accounts.GetBookedBalance(2099) - 326004.05_kr;
    books.accounts.InvalidateResults();
    EXPECT_THAT(SummarizeFindings(example.data, FindingSubject::Statements),
                testing::Contains(u"Kontot för årets resultat har kvar ett tidigare års resultat som inte har förts till balanserat "
                                  u"resultat Konto 2099: 326\u00a0004,05 kr. Boka årets resultat föreslår att det förs till 2091."_s));
}

// Last year's column of an interim report holds last year's same months, so its balances are no opening balances to hold to the
// file's: only a closing whose last year runs to its end names them.
TEST(ClosingChecks, HoldLastYearsClosingBalancesToTheFilesOpeningOnlyWhereLastYearRunsToItsEnd)
{
    for (const bool interim : {false, true}) {
        SCOPED_TRACE(interim ? "interim" : "annual");
        CompletedExample example;
        ClosingSettings& closing = example.data.books.closing;
        if (interim) {
            closing.closingKind = ClosingKind::Interim;
            closing.ThisYear().periodEnd = CPDate(2025, 6, 30);
            closing.PreviousYear().periodEnd = CPDate(2024, 6, 30);
        }
        // The bank a year before, which in an interim report is its balance at the end of last June.
        CKonto& bank = *example.data.books.accounts.FindAccount(1930);
        bank.FGSALDO = ZeroIfEmpty(bank.FGSALDO) - 40000.00_kr;
        example.data.books.accounts.InvalidateResults();
        const QStringList findings = example.Run();
        EXPECT_EQ(std::ranges::count_if(findings, [](const QString& line) { return line.startsWith(u"Varning 103: "); }), interim ? 0 : 1)
            << findings.join(u"\n").toStdString();
    }
}

// The bookkeeping may close last year's result into the retained earnings, and an owner's withdrawals and result into the owner's
// capital, at the start of the year, where the closing still holds them apart: the equity opens the same, and nothing is named. A move
// that leaves the total other than the closing's names each account of it.
TEST(ClosingChecks, HoldTheEquityThatTheBookkeepingMovesAtTheOpeningToItsTotal)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, CNum2>> moved; // added to the file's opening balance
        QList<int> named;
    } cases[] = {
        {"the result into retained earnings", {{2099, 326004.05_kr}, {2091, -326004.05_kr}}, {}},
        {"the result into last year's result", {{2099, 326004.05_kr}, {2098, -326004.05_kr}}, {}},
        {"the result into retained earnings, a krona short", {{2099, 326004.05_kr}, {2091, -326003.05_kr}}, {2091, 2099}},
        {"the owner's withdrawals and result into the capital", {{2013, -20000.00_kr}, {2019, 50000.00_kr}, {2010, -30000.00_kr}}, {}},
        {"the withdrawals into the capital of another partner", {{2013, -20000.00_kr}, {2020, 20000.00_kr}}, {2013, 2020}},
        {"the result into the bank", {{2099, 326004.05_kr}, {1930, -326004.05_kr}}, {1930, 2099}},
    };
    for (const auto& [what, moved, named] : cases) {
        SCOPED_TRACE(what);
        CompletedExample example;
        CKontoHanterare& accounts = example.data.books.accounts;
        for (const int owners : {2010, 2013, 2019, 2020})
            if (!accounts.FindAccount(owners)) {
                CKonto& account = accounts.FindOrAddAccount(owners);
                account.BASKONTO = owners;
            }
        // Last year the owner took out 20 000 and earned 50 000 on top of a capital of 30 000.
        for (const auto& [number, closed] :
             {std::pair{2010, -30000.00_kr}, std::pair{2013, 20000.00_kr}, std::pair{2019, -50000.00_kr}, std::pair{1930, 0.00_kr}})
            accounts.FindAccount(number)->FGSALDO = ZeroIfEmpty(accounts.FindAccount(number)->FGSALDO) + closed;
        for (CKonto& account : accounts.All())
            if (account.KONTONR != 0 && FourDigitAccountNumber(account.KONTONR) < 3000)
                account.IBSALDO = ZeroIfEmpty(account.FGSALDO);
        for (const auto& [number, amount] : moved)
            accounts.FindAccount(number)->IBSALDO = CNum2(accounts.FindAccount(number)->IBSALDO) + amount;
        accounts.InvalidateResults();
        QList<int> found;
        for (const QString& line : example.Run())
            if (line.startsWith(u"Varning 103: "_s))
                found << line.section(u" | "_s, 1).section(u' ', 0, 0).toInt();
        EXPECT_EQ(found, named);
    }
}

// What the import could not carry into the statements, or found that the bookkeeping's file does not explain, is named for as long as
// it stays so.
TEST(ClosingChecks, NameWhatTheImportLeftOutOrCouldNotExplain)
{
    const struct {
        const char* fault;
        std::function<QString(CompletedExample&)> make; // answers the start of a finding that must come
    } cases[] = {
        {"an account number of three digits",
         [](CompletedExample& example) {
             CKontoHanterare& accounts = example.data.books.accounts;
             CKonto& account = accounts.FindOrAddAccount(119);
             account.KONTONAMN = u"Ack avskr"_s;
             account.BOKSALDO = -1000;
             accounts.FindAccount(1930)->BOKSALDO = accounts.GetBookedBalance(1930) + 1000.00_kr;
             accounts.InvalidateResults();
             return u"Fel 7: \\tKonton med saldon som inte är kopplade till något baskonto | 119 Ack avskr: -1\u00a0000,00 kr"_s;
         }},
        {"an opening balance other than the file's",
         [](CompletedExample& example) {
             CKonto& bank = *example.data.books.accounts.FindAccount(1930);
             bank.IBSALDO = ZeroIfEmpty(bank.FGSALDO) + 1000.00_kr;
             return Format(u"Varning 103: \\tKontots ingående balans är inte den som bokföringens SIE-fil anger | 1930 %s: ingående balans "
                           u"i vallkoret %E kr, i SIE-filen %E kr -> saldo 1930 fg",
                           bank.KONTONAMN, ZeroIfEmpty(bank.FGSALDO), CNum2(bank.IBSALDO));
         }},
        {"an opening balance that the file leaves out while it gives the others",
         [](CompletedExample& example) {
             CKonto& result = *example.data.books.accounts.FindAccount(2099);
             result.IBSALDO.SetEmpty();
             return Format(u"Varning 103: \\tKontots ingående balans är inte den som bokföringens SIE-fil anger | 2099 %s: ingående balans "
                           u"i vallkoret -326\u00A0004,05 kr, i SIE-filen 0,00 kr -> saldo 2099 fg",
                           result.KONTONAMN);
         }},
        {"a balance that the vouchers do not explain",
         [](CompletedExample& example) {
             CKontoHanterare& accounts = example.data.books.accounts;
             const CNum2 before = accounts.GetBookedBalance(6072);
             accounts.FindAccount(6072)->BOKSALDO = before + 100.00_kr;
             accounts.FindAccount(1930)->BOKSALDO = accounts.GetBookedBalance(1930) - 100.00_kr;
             accounts.InvalidateResults();
             return Format(
                 u"Varning 100: \\tIngående balans och inlästa verifikationer ger inte kontots saldo | 6072 %s: ingående balans och "
                 u"verifikationer %E kr, saldo %E kr -> saldo 6072",
                 accounts.GetAccountName(6072), before, before + 100.00_kr);
         }},
        {"a voucher's rows on an account that the chart lacks",
         [](CompletedExample& example) {
             CTrans& added = example.data.books.importedVouchers.AddTransaction();
             added.series = u"A"_s;
             added.number = 901;
             for (const auto& [account, amount] : {std::pair{6991, 1500.00_kr}, std::pair{1930, -1500.00_kr}}) {
                 added.rows.emplace_back().account = account;
                 added.rows.back().SetAmount(amount);
             }
             example.data.books.accounts.FindAccount(1930)->BOKSALDO = example.data.books.accounts.GetBookedBalance(1930) - 1500.00_kr;
             example.data.books.accounts.InvalidateResults();
             EXPECT_FALSE(example.data.books.accounts.FindAccount(6991));
             return u"Varning 100: \\tIngående balans och inlästa verifikationer ger inte kontots saldo | 6991: ingående balans och "
                    u"verifikationer 1\u00A0500,00 kr, saldo 0,00 kr -> saldo 6991"_s;
         }},
        {"every voucher left out",
         [](CompletedExample& example) {
             example.data.books.importedVouchers.RemoveAll();
             example.data.books.closing.vouchersNotImported = 17;
             return u"Fel 101: \\tIngen av bokföringens verifikationer är inläst | SIE-filens 17 verifikationer är inte inlästa"_s;
         }},
        {"some vouchers left out",
         [](CompletedExample& example) {
             example.data.books.closing.vouchersNotImported = 3;
             return u"Varning 102: \\tAlla bokföringens verifikationer är inte inlästa | 3 verifikationer i SIE-filen är inte inlästa"_s;
         }},
    };
    for (const auto& [fault, make] : cases) {
        CompletedExample example;
        const QStringList before = example.Run();
        const QString expected = make(example);
        QStringList added = example.Run();
        for (const QString& line : before)
            added.removeOne(line);
        EXPECT_TRUE(std::ranges::any_of(added, [&](const QString& line) { return line.startsWith(expected); }))
            << fault << "\n"
            << added.join(u'\n').toStdString();
    }
}

// What the check works out of the imported vouchers is kept for the next check while they stay as they are. After each way in which
// the program changes them, a check that ran before the change finds what a check of a closing that was never checked finds.
TEST(ClosingChecks, FindAfterEachChangeOfTheVouchersWhatAFirstCheckFinds)
{
    // The vouchers as imported, with the first one's row changed: unbalanced, and unlike the bookkeeping's file.
    const auto unbalance = [](CompletedExample& example) {
        CTransHanterare vouchers(example.data.books, TransKind::Imported);
        vouchers.CopyFrom(example.data.books.importedVouchers);
        CTransRad& row = vouchers.GetTransaction(0)->rows.front();
        row.SetAmount(row.GetAmount() + 91.00_kr);
        example.data.books.importedVouchers.MoveFrom(vouchers);
    };
    const struct {
        const char* change;
        std::function<void(CompletedExample&)> make;
    } cases[] = {
        {"the bookkeeping's file read again",
         [](CompletedExample& example) {
             CImportSIEKonto source(example.data.books, example.data.GetMappingTable());
             ASSERT_TRUE(source.ReadSieFile(ExampleSiePath(), &example.data.books.closing.chartVersion, PreviousYearValues::Import));
             Prompter* const user = InstallPrompter(nullptr);
             source.TakeOverVouchers();
             InstallPrompter(user);
         }},
        {"the vouchers replaced by a copy with a repeated number",
         [](CompletedExample& example) {
             CTransHanterare vouchers(example.data.books, TransKind::Imported);
             vouchers.CopyFrom(example.data.books.importedVouchers);
             vouchers.GetTransaction(2)->number = vouchers.GetTransaction(1)->number;
             example.data.books.importedVouchers.CopyFrom(vouchers);
         }},
        {"a voucher added",
         [](CompletedExample& example) {
             CTrans& added = example.data.books.importedVouchers.AddTransaction();
             added.series = u"A"_s;
             added.number = 900;
             added.rows.emplace_back().account = 1930;
             added.rows.back().SetAmount(50.00_kr);
         }},
        {"the voucher added last taken back", [](CompletedExample& example) { example.data.books.importedVouchers.RemoveLastAdded(); }},
        {"a voucher deleted",
         [](CompletedExample& example) { EXPECT_TRUE(example.data.books.importedVouchers.DeleteTransaction(0, Confirmation::Skip)); }},
        {"every voucher removed", [](CompletedExample& example) { example.data.books.importedVouchers.RemoveAll(); }},
        {"the closing opened again from its files", [](CompletedExample& example) { EXPECT_TRUE(example.data.Reopen().IsOpened()); }},
    };
    for (const auto& [change, make] : cases) {
        CompletedExample checked, unchecked;
        for (CompletedExample* example : {&checked, &unchecked})
            unbalance(*example);
        const QStringList before = checked.Run();
        make(checked);
        make(unchecked);
        const QStringList after = checked.Run();
        EXPECT_NE(after, before) << change;
        EXPECT_EQ(after, unchecked.Run()) << change;
    }
}

// The control balance sheet is the companies act's: an economic association with the same loss against its members' contributions
// is not asked for one.
TEST(ClosingChecks, AskNoAssociationForAControlBalanceSheet)
{
    for (const bool association : {false, true}) {
        SCOPED_TRACE(association);
        CompletedExample example;
        Books& books = example.data.books;
        books.company.FtgTyp = association ? u"Ekonomisk förening"_s : u"Aktiebolag"_s;
        books.accounts.FindAccount(2091)->BOKSALDO = books.accounts.GetBookedBalance(2091) + 1289322.58_kr;
        books.accounts.FindAccount(2440)->BOKSALDO = books.accounts.GetBookedBalance(2440) - 1289322.58_kr;
        const QStringList findings = example.Run();
        EXPECT_EQ(findings.filter(u"Varning 96:"_s).size(), association ? 0 : 1) << findings.join(u'\n').toStdString();
    }
}

// The numbers employed belong in the note of every report that has it; a carried-over closing starts the year with "0". While wages are
// booked (the example's), a missing number is an error; without them a warning. A larger company gives women and men apart, a smaller
// one the average number in either field.
TEST(ClosingChecks, AskForTheNumberOfEmployeesAsTheLawAsksItOfTheCompany)
{
    const auto employeesNote = [](CompletedExample& example) {
        for (const CReportRub* rubric : example.data.GetReport().GetDataDoc()->GetAllRubrics())
            if (rubric->docId == u"S1091")
                return rubric->GetTitle(CReportRub::Title::Numbered);
        return QString();
    };
    const struct {
        bool wages, larger;
        const char* women;
        const char* men;
        const char* womenBefore;
        const char* menBefore;
        const char* finding; // none: no finding
    } cases[] = {
        {true, false, "", "", "2", "3",
         "Fel 82: | Lön är bokförd, men medelantalet anställda är inte angivet för räkenskapsåret. '%1' visar annars 0."},
        {true, false, "0", "0", "2", "3",
         "Fel 82: | Lön är bokförd, men medelantalet anställda är inte angivet för räkenskapsåret. '%1' visar annars 0."},
        {false, false, "", "", "2", "3",
         "Varning 82: | '%1' visar medelantalet anställda, men medelantalet anställda är inte angivet för räkenskapsåret."},
        {true, false, "0", "1", "", "",
         "Varning 82: | '%1' visar medelantalet anställda, men medelantalet anställda är inte angivet för föregående år."},
        {true, false, "", "", "", "",
         "Fel 82: | Lön är bokförd, men medelantalet anställda är inte angivet för räkenskapsåret och föregående år. '%1' visar annars 0."},
        {true, false, "1,5", "", "0", "2", nullptr},
        {true, true, "1,5", "", "0", "2",
         "Fel 82: | Lön är bokförd, men antalet kvinnor och män är inte angivet för räkenskapsåret. '%1' visar annars 0."},
        {true, true, "1,5", "0", "0", "2", nullptr}};
    for (const auto& [wages, larger, women, men, womenBefore, menBefore, finding] : cases) {
        CompletedExample example;
        Books& books = example.data.books;
        if (!wages) {
            // The wages move to other costs, so that the result stays.
            CNum2 moved;
            for (CKonto& account : books.accounts.All())
                if (const int base = account.GetEffectiveBaseAccount(); base >= 7000 && base <= 7399) {
                    moved += books.accounts.GetBookedBalance(account.KONTONR);
                    account.BOKSALDO = 0;
                }
            CKonto& other = books.accounts.FindOrAddAccount(6990);
            other.BASKONTO = 6990;
            other.BOKSALDO = books.accounts.GetBookedBalance(6990) + moved;
        }
        books.accounts.InvalidateResults();
        books.closing.largerCompany = larger ? 1 : 0;
        CKHAppData& company = books.company;
        company.KvinnorNuv = women;
        company.ManNuv = men;
        company.KvinnorFg = womenBefore;
        company.ManFg = menBefore;
        const QString title = employeesNote(example);
        ASSERT_FALSE(title.isEmpty());
        QStringList expected;
        if (finding) {
            const QString text = QString::fromUtf8(finding).arg(title);
            expected << text.section(u" | "_s, 0, 0) + u" \\tGrunduppgifter årsredovisning - Medelantal anställda saknas. | "_s +
                            text.section(u" | "_s, 1) + u" -> sida 11003 fält "_s +
                            // The women of the year that lacks its number, this year's where both do.
                            (text.contains(u"för räkenskapsåret") ? u"8066"_s : u"8068"_s);
        }
        EXPECT_EQ(example.Run().filter(u" 82: "_s), expected) << wages << larger << women << men << womenBefore << menBefore;
    }
    // A report without the note asks for nothing.
    CompletedExample example;
    example.data.books.company.KvinnorNuv = example.data.books.company.ManNuv = QString();
    CReportRub* note = example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S1091"_s);
    ASSERT_TRUE(note);
    ASSERT_TRUE(note->SelectAlternativeByName(u"Inga anställda"));
    EXPECT_EQ(example.Run(), QStringList());
}

// The note on the employees is found under the id of each template, K3's digital one its note on the personnel, also with women and
// men apart; without it, "Gå till" leads to the notes, where it is added.
TEST(ClosingChecks, FindTheNoteOnTheEmployeesInEveryTemplate)
{
    const struct {
        const char* name;
        RuleSet rules;
        bool digital, larger;
        QString note, notes;
    } cases[] = {{"paper K2", RuleSet::K2, false, false, u"S1091"_s, u"S1000"_s},
                 {"digital K2", RuleSet::K2, true, false, u"NotMedelantaletAnstallda"_s, u"NoterAbstract"_s},
                 {"digital K3", RuleSet::K3, true, false, u"NotPersonal"_s, u"NoterAbstract"_s},
                 {"digital K3, larger", RuleSet::K3, true, true, u"NotPersonal"_s, u"NoterAbstract"_s}};
    for (const auto& [name, rules, digital, larger, noteId, notesId] : cases) {
        SCOPED_TRACE(name);
        CompletedExample example;
        Books& books = example.data.books;
        books.closing.largerCompany = larger ? 1 : 0;
        if (digital) {
            // The saved paper report goes, as the switch to digital removes it.
            books.closing.framework = rules;
            books.closing.SetDigitalClosing(true);
            example.data.GetReport().DeleteData();
            ASSERT_TRUE(DeleteFileChecked(books.closing.MakeBinFolderPath(reportDataFileName.toString())));
            ASSERT_TRUE(example.data.statements.LoadBrRrTemplates(TemplateSource::Standard));
            CompleteAnnualReport(example.data);
        }
        EXPECT_EQ(example.Run().filter(u" 120: "_s), QStringList());
        CReportDoc& doc = *example.data.GetReport().GetDataDoc();
        const CReportRub* note = doc.FindRubricByDocId(noteId);
        ASSERT_TRUE(note && doc.FindParentOf(*note)->DeleteRubric(*note));
        EXPECT_EQ(example.Run().filter(u" 120: "_s),
                  QStringList{u"Varning 120: \\tÅrsredovisning - Noten Medelantal anställda saknas. | Årsredovisningen ska ange "
                              u"medelantalet anställda (ÅRL 5 kap. 18 §), också när det är 0. -> rubrik "_s +
                              notesId});
    }
}

// Every economic association and every foundation must have an auditor: the check warns while none is among its contacts, and asks
// a smaller aktiebolag and a non-profit association nothing. A foundation is told by its form text, as a SIE file's #FTYP S sets it;
// the advice names the box of its own page.
TEST(ClosingChecks, WarnWhileAnAssociationOrAFoundationHasNoAuditor)
{
    const QString association = u"Varning 123: \\tGrunduppgifter årsredovisning - Föreningen har ingen revisor. | En ekonomisk förening "
                                u"ska ha minst en revisor (lagen om ekonomiska föreningar 8 kap.), men ingen är upplagd under Styrelse och "
                                u"kontakter. -> sida 11003 fält 8073"_s;
    const QString foundation = u"Varning 123: \\tGrunduppgifter årsredovisning - Stiftelsen har ingen revisor. | En stiftelse ska ha "
                               u"minst en revisor (stiftelselagen 4 kap. 1 §), men ingen är upplagd under Styrelse och kontakter. -> sida "
                               u"11003 fält 8073"_s;
    const struct {
        CompanyType type;
        QString form;
        bool auditor;
        QString expected, box;
    } cases[] = {{CompanyType::LimitedCompany, u"Aktiebolag"_s, false, {}, {}},
                 {CompanyType::LimitedCompany, u"Ekonomisk förening"_s, false, association, u"Föreningen har revisor"_s},
                 {CompanyType::LimitedCompany, u"Ekonomisk förening"_s, true, {}, {}},
                 {CompanyType::NonProfit, u"S"_s, false, foundation, u"Stiftelsen har revisor"_s},
                 {CompanyType::NonProfit, u"Stiftelse"_s, true, {}, {}},
                 {CompanyType::NonProfit, u"Ideell förening"_s, false, {}, {}}};
    for (const auto& [type, form, auditor, expected, box] : cases) {
        SCOPED_TRACE(form.toStdString() + (auditor ? ", with an auditor" : ""));
        CompletedExample example;
        Books& books = example.data.books;
        books.company.KundTyp = type;
        books.company.FtgTyp = form;
        if (auditor) {
            CStyrelseKontakt person;
            person.firstName = u"Rut"_s;
            person.lastName = u"Revisor"_s;
            person.role = BoardRole::ApprovedAuditor;
            books.company.Board.Add(person);
        }
        ClosingCheck check(example.data);
        check.RunChecks();
        EXPECT_EQ(Describe(check.GetFindings()).filter(u" 123: "_s), expected.isEmpty() ? QStringList() : QStringList{expected});
        for (const CCheck* finding : check.GetFindings().AllFindings()) {
            if (!finding->IsHeader() && finding->checkId == 123) {
                EXPECT_TRUE(LoadResString(finding->adviceId).endsWith(u"Markera också '"_s + box + u"'."_s))
                    << LoadResString(finding->adviceId).toStdString();
            }
        }
    }
}

// A company with shares in a subsidiary names each one in the note: name, organisation number, seat and share of capital. The check warns
// while the note's table names none, or one without all four, and what is typed there stays for the next year.
TEST(ClosingChecks, AskTheNoteOnGroupSharesForEachSubsidiary)
{
    // The digital note's table is the taxonomy's tuple of name, number and seat, which the submission document sends row by row, and
    // the share of capital goes to the tuple of the holdings under the subsidiary's name.
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital);
        CompletedExample example;
        Books& books = example.data.books;
        if (digital) {
            // The saved paper report goes, as the switch to digital removes it.
            books.closing.SetDigitalClosing(true);
            example.data.GetReport().DeleteData();
            ASSERT_TRUE(DeleteFileChecked(books.closing.MakeBinFolderPath(reportDataFileName.toString())));
            CompleteAnnualReport(example.data);
        }
        CKonto& shares = books.accounts.FindOrAddAccount(1311);
        shares.BASKONTO = 1311;
        shares.BOKSALDO = 50'000.00_kr;
        books.accounts.FindAccount(1930)->BOKSALDO = books.accounts.GetBookedBalance(1930) - 50'000.00_kr;
        books.accounts.InvalidateResults();
        CReportDoc& doc = *example.data.GetReport().GetDataDoc();
        const QString tableId = digital ? u"KoncernforetagUppgifterDotterforetagenTuple"_s : u"S1451"_s;
        CReportRub* table = doc.FindRubricByDocId(tableId);
        ASSERT_TRUE(table) << "the note has its table of subsidiaries";
        const QString note = doc.FindRubricByDocId(digital ? u"NotAndelarKoncernforetag" : u"S1450")->GetTitle(CReportRub::Title::Numbered);
        const QString heading = u"Varning 124: \\tUppgifter om dotterföretag saknas i noten Andelar i koncernföretag. | '"_s + note;
        const QString jump = u" -> rubrik "_s + tableId;
        const auto found = [&] { return example.Run().filter(u"Varning 124:"_s); };
        EXPECT_EQ(found(), QStringList{heading + u"' namnger inget dotterföretag (ÅRL 5 kap. 8 §)."_s + jump});
        CRepTabell& rows = *table->GetCurrentAlt()->GetTable(0);
        const ClosingSettings& closing = books.closing;
        ASSERT_TRUE(rows.SetCellText(0, 0, u"Cykeldelar i Umeå AB"_s, closing));
        EXPECT_EQ(found(), QStringList{heading + u"': Cykeldelar i Umeå AB saknar organisationsnummer, säte, kapitalandel."_s + jump});
        ASSERT_TRUE(rows.SetCellText(3, 0, u"100 %"_s, closing));
        EXPECT_EQ(found(), QStringList{heading + u"': Cykeldelar i Umeå AB saknar organisationsnummer, säte."_s + jump});
        ASSERT_TRUE(rows.SetCellText(1, 0, u"559999-0024"_s, closing));
        ASSERT_TRUE(rows.SetCellText(2, 0, u"Umeå"_s, closing));
        EXPECT_EQ(found(), QStringList());
        if (digital) {
            books.closing.digitalSubmission = true;
            QString message;
            const QJsonDocument submission =
                QJsonDocument::fromJson(BuildSubmissionJson(example.data, u"19850312-1231"_s, message).toUtf8());
            QStringList sent;
            for (const QJsonValue entry : submission[u"DocumentValues"].toArray()) {
                const QJsonObject value = entry.toObject();
                if (value[u"DocumentId"].toString() == tableId)
                    sent << value[u"Key"].toString() + u'=' + value[u"Value"].toString();
            }
            EXPECT_EQ(sent, QStringList({u"KoncernforetagUppgifterDotterforetagenForetag:0=Cykeldelar i Umeå AB"_s,
                                         u"KoncernforetagUppgifterDotterforetagenOrganisationsnummer:0=559999-0024"_s,
                                         u"KoncernforetagUppgifterDotterforetagenSate:0=Umeå"_s,
                                         u"InnehavAndelarKoncernforetagKapitalandel:0=100"_s,
                                         u"InnehavAndelarKoncernforetagDotterforetag:0=Cykeldelar i Umeå AB"_s}));
        }

        ASSERT_TRUE(ShiftReportToNextYear(example.data.GetReport(), example.data.statements));
        const CRepTabell& next = *doc.FindRubricByDocId(tableId)->GetCurrentAlt()->GetTable(0);
        EXPECT_EQ(QStringList({next.GetCellText(0, 0), next.GetCellText(1, 0), next.GetCellText(2, 0), next.GetCellText(3, 0)}),
                  QStringList({u"Cykeldelar i Umeå AB"_s, u"559999-0024"_s, u"Umeå"_s, u"100 %"_s}))
            << "the next year keeps them";
    }
}

// A report on paper may be signed by hand, but without its signers, seat, or place and date it prints empty lines.
TEST(ClosingChecks, WarnOfWhatTheSignaturesOfAPaperReportLack)
{
    const QString section = u"S1880"_s;
    const QString signer = u"Varning 62: \\tGrunduppgifter årsredovisning - Undertecknare av årsredovisningen saknas. | Information om "
                           u"underskrift av årsredovisningen saknas. -> sida 11003 fält 8073"_s;
    const QString place = u"Varning 63: \\tÅrsredovisning - Ort/datum saknas. | Dokumentet 'Underskrifter' saknar information om ort "
                          u"och/eller datum. -> rubrik S4308"_s; // the table where they are typed
    const QString seat = u"Varning 64: \\tGrunduppgifter årsredovisning - Säte saknas.  | Säte är inte angivet. -> sida 11003 fält 2863"_s;
    const struct {
        const char* fault;
        std::function<void(CompletedExample&)> make;
        QStringList expected;
    } cases[] = {
        {"complete", [](CompletedExample&) {}, {}},
        {"no signer", [](CompletedExample& example) { example.data.books.company.Board.GetAt(0)->signsAnnualReport = 0; }, {signer}},
        {"no place",
         [](CompletedExample& example) { example.submission.data.signatureFields.remove(u"UndertecknandeArsredovisningOrt"_s); },
         {place}},
        {"no seat", [](CompletedExample& example) { example.data.books.company.StyrelseOrt.clear(); }, {seat}},
        {"no seat of a partnership",
         [](CompletedExample& example) {
             example.data.books.company.StyrelseOrt.clear();
             example.data.books.company.KundTyp = CompanyType::Partnership;
         },
         {}},
        {"no signatures section",
         [](CompletedExample& example) {
             example.data.books.company.StyrelseOrt.clear();
             example.submission.data.documents.clear();
         },
         {}},
    };
    for (const auto& [fault, make, expected] : cases) {
        CompletedExample example;
        example.PrepareDigitalSubmission();
        example.data.books.closing.digitalSubmission = false;
        ASSERT_EQ(GetSigningSectionDocId(example.data.books.closing), section);
        make(example);
        EXPECT_EQ(example.Run().filter(QRegularExpression("^Varning 6[234]:")), expected) << fault;
    }
    // Submitted digitally, the same faults are errors of their own group, and are not told twice.
    CompletedExample example;
    example.PrepareDigitalSubmission();
    example.data.books.company.StyrelseOrt.clear();
    const QStringList found = example.Run();
    EXPECT_EQ(found.filter(u"Säte saknas"_s), QStringList{seat}.replaceInStrings(u"Varning"_s, u"Fel"_s));
}

// An årsbokslut is signed and dated as an annual report is, and what its signatures lack is named for the årsbokslut, a partnership's as
// a sole trader's.
TEST(ClosingChecks, NameTheAnnualAccountsWhoseSignaturesLackSignersOrPlaceAndDate)
{
    for (const CompanyType company : {CompanyType::Partnership, CompanyType::SoleTrader}) {
        CompletedExample example(RuleSet::K2AnnualAccounts);
        ClosingSettings& closing = example.data.books.closing;
        example.data.books.company.KundTyp = company;
        closing.reportKind = ReportKind::AnnualAccounts;
        example.submission.data.documents = {GetSigningSectionDocId(closing)};
        EXPECT_EQ(example.Run().filter(QRegularExpression("^Varning 6[23]:")),
                  (QStringList{u"Varning 62: \\tGrunduppgifter årsredovisning - Undertecknare av årsbokslutet saknas. | Information om "
                               u"underskrift av årsbokslutet saknas. -> sida 11003 fält 8073"_s,
                               u"Varning 63: \\tÅrsbokslut - Ort/datum saknas. | Dokumentet 'Underskrifter' saknar information om ort "
                               u"och/eller datum. -> rubrik S4308"_s}))
            << int(company);
    }
}

// The check calculates the statements as the report prints them, in whole kronor, and leaves the closing's trees as they were: the
// template pages show öre after it.
TEST(ClosingChecks, LeaveTheStatementsInTheUnitTheyWereIn)
{
    CompletedExample example;
    StatementTree& balanceSheet = example.data.statements.balanceSheet;
    balanceSheet.CalculateAmounts(AmountMode::Plain);
    const YearAmounts before = balanceSheet.FindAssetTotalRow()->amount;
    ClosingCheck check(example.data);
    check.RerunChecks();
    EXPECT_EQ(balanceSheet.GetLastCalculation().mode, AmountMode::Plain);
    EXPECT_EQ(balanceSheet.FindAssetTotalRow()->amount[Year::Current], before[Year::Current]);
    EXPECT_NE(before[Year::Current], CNum2(3136370)) << "the example's assets hold öre";
}

TEST(ClosingChecks, ChangeNothingInTheClosing)
{
    CompletedExample example;
    example.data.AddAppendix(BankForm::kind, BankForm::bank).Num(BankForm::amount) = 1.00_kr;
    ASSERT_TRUE(example.data.SaveChanges());
    const QMap<QString, QByteArray> before = HashFolder(example.data.ClosingFolder());
    example.Run();
    EXPECT_FALSE(example.data.IsModified());
    ASSERT_TRUE(example.data.Save());
    ASSERT_TRUE(example.data.GetReport().WriteData(example.data.BinPath(reportDataFileName)));
    EXPECT_EQ(HashFolder(example.data.ClosingFolder()), before);
}

TEST(ClosingChecks, KeepDoneMarksOverARerunAndSaveThemOnlyWhenAsked)
{
    CompletedExample example;
    example.data.books.settings.SetSignature(u"EE"_s);
    example.data.AddAppendix(BankForm::kind, BankForm::bank).Num(BankForm::amount) = 1.00_kr;
    const auto bankFinding = [](ClosingCheck& check) -> CCheck* {
        for (CCheck* finding : check.GetFindings().AllFindings())
            if (finding->checkId == 38)
                return finding;
        return nullptr;
    };
    {
        ClosingCheck page(example.data);
        page.RerunChecks();
        ASSERT_TRUE(bankFinding(page));
        EXPECT_EQ(page.ToggleDone(*bankFinding(page)), ClosingCheck::MarkResult::Toggled);
        page.RerunChecks();
        ASSERT_TRUE(bankFinding(page));
        EXPECT_TRUE(bankFinding(page)->done);
        EXPECT_EQ(bankFinding(page)->doneBy, "EE");
        EXPECT_EQ(bankFinding(page)->doneDate, CPDate(2026, 3, 16));
        // Cancelled: the closing keeps the marks that it had.
    }
    EXPECT_TRUE(example.data.doneMarks.isEmpty());
    {
        ClosingCheck page(example.data);
        page.RerunChecks();
        EXPECT_FALSE(bankFinding(page)->done);
        page.ToggleDone(*bankFinding(page));
        page.SaveDoneMarks();
    }
    ASSERT_TRUE(example.data.SaveChanges());
    ASSERT_TRUE(example.data.Reopen().IsOpened());
    ClosingCheck page(example.data);
    page.RerunChecks();
    ASSERT_TRUE(bankFinding(page));
    EXPECT_TRUE(bankFinding(page)->done);
    EXPECT_EQ(page.CountErrorsAndWarnings().warnings, CountClosingCheckResults(example.data).warnings);
}

// A warning marked done is last year's work: the next year's closing checks its own findings afresh.
TEST(ClosingChecks, StartTheNextYearWithoutLastYearsDoneMarks)
{
    CompletedExample example;
    example.data.books.settings.SetSignature(u"EE"_s);
    {
        ClosingCheck page(example.data);
        page.RerunChecks();
        const std::vector<const CCheck*> warnings = page.Visible(CheckFilter::Active, false, true);
        ASSERT_FALSE(warnings.empty());
        for (const CCheck* warning : warnings)
            page.ToggleDone(const_cast<CCheck&>(*warning));
        page.SaveDoneMarks();
    }
    ASSERT_FALSE(example.data.doneMarks.isEmpty());
    ASSERT_TRUE(example.data.SaveChanges());

    ExampleClosing& data = example.data;
    NewClosing run(data, {.folder = data.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver(u"2025"_s));
    BasicData basics{.name = u"2026"_s};
    basics.years[0] = {CPDate(2026, 1, 1), CPDate::Unset(), CPDate(2026, 12, 31)};
    basics.years[1] = {CPDate(2025, 1, 1), CPDate::Unset(), CPDate(2025, 12, 31)};
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics));

    EXPECT_TRUE(data.doneMarks.isEmpty());
    ASSERT_TRUE(data.Open(data.CompanyFolder() + u"2026/"_s, {.companyFolder = data.CompanyFolder()}).IsOpened());
    ClosingCheck page(data);
    page.RerunChecks();
    EXPECT_THAT(page.Visible(CheckFilter::Done, true, true), testing::IsEmpty());
    // Last year's closing keeps its marks.
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_FALSE(data.doneMarks.isEmpty());
}

TEST(ClosingChecks, RefuseToMarkAnErrorDone)
{
    CompletedExample example;
    example.data.books.accounts.FindAccount(6072)->BASKONTO = 0;
    ClosingCheck page(example.data);
    page.RerunChecks();
    CCheck* unmapped = nullptr;
    for (CCheck* finding : page.GetFindings().AllFindings())
        if (finding->checkId == 7)
            unmapped = finding;
    ASSERT_TRUE(unmapped);
    EXPECT_EQ(page.ToggleDone(*unmapped), ClosingCheck::MarkResult::ErrorRefused);
    EXPECT_FALSE(unmapped->done);
    EXPECT_EQ(User().Texts(), QStringList{"Det går inte att klarmarkera fel."});
}

TEST(ClosingChecks, GiveAdviceWithEveryFinding)
{
    CompletedExample example;
    example.PrepareDigitalSubmission();
    Books& books = example.data.books;
    books.accounts.FindAccount(6072)->BASKONTO = 0;
    books.accounts.FindAccount(1510)->BASKONTO = 3010;
    books.company.Board.RemoveAll();
    books.company.StyrelseOrt.clear();
    books.closing.agmDate = CPDate(2025, 12, 1);
    ClosingCheck check(example.data);
    check.RunChecks();
    int findings = 0;
    for (const CCheck* finding : check.GetFindings().AllFindings())
        if (!finding->IsHeader()) {
            ++findings;
            EXPECT_FALSE(LoadResString(finding->adviceId).isEmpty()) << finding->checkId;
        }
    EXPECT_GE(findings, 8);
}

// The advice of the digital report's signers and of its place and date, in the words that the help and the findings share.
TEST(ClosingChecks, TheSigningAdviceKeepsItsWords)
{
    const struct {
        int adviceId;
        QString text;
    } cases[] = {
        {61183, u"Någon i styrelsen ska ha inställningen 'Undertecknar årsredovisningen' . Dessa inställningar finns i grunduppgifter "
                u"årsredovisning."_s},
        {61553, u"Ange ort och datum på dokumentet Underskrifter i årsredovisningen."_s},
    };
    for (const auto& [adviceId, text] : cases)
        EXPECT_EQ(LoadResString(adviceId), text) << adviceId;
}

TEST(ClosingChecks, FindWhatIsLeftToDistributeByFunctionOnlyWhenTheReportShowsIt)
{
    CompletedExample example;
    const auto leftToDistribute = [&example] {
        CCheckList findings;
        CheckFunctionDividedDistribution(findings, example.data);
        return Describe(findings);
    };
    EXPECT_EQ(leftToDistribute(), QStringList());
    CReportDoc& report = *example.data.GetReport().GetDataDoc();
    report.AddRubric(std::make_unique<CReportRub>(report.GetContext(), u"Resultaträkning, funktionsindelad"_s));
    EXPECT_EQ(leftToDistribute(),
              QStringList{"Fel 33: \\tDet finns belopp kvar att fördela i funktionsindelad resultaträkning |  -> sida 11007"});
}

TEST(ClosingChecks, FindRowsByFunctionWithoutEnglish)
{
    CompletedExample example;
    ClosingSettings& closing = example.data.books.closing;
    closing.annualReportInEnglish = 1;
    CCheckList findings;
    CheckFuncIncomeStatementTranslation(findings, example.data);
    const int untranslated = int(findings.AllFindings().size());
    closing.functionRows[0].Text = u"Nettoomsättning"_s;
    CCheckList after;
    CheckFuncIncomeStatementTranslation(after, example.data);
    EXPECT_EQ(int(after.AllFindings().size()), untranslated + 1);
    EXPECT_THAT(
        Describe(after),
        testing::Contains("Varning 55: \\t'Nettoomsättning' är inte översatt i den funktionsindelade resultaträkningen |  -> sida 11007"));
}

// Without any chosen row the rounding places the differences itself; a row chosen for only one side leaves the other's unplaced.
// Each closing transaction that does not balance is a warning of its own, which leads to that transaction; one that balances to the
// öre is none.
TEST(ClosingChecks, NameEachClosingTransactionThatDoesNotBalance)
{
    CompletedExample example;
    Books& books = example.data.books;
    const auto book = [&books](std::initializer_list<std::pair<int, CNum2>> rows) -> const CTrans& {
        CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
        for (const auto& [account, amount] : rows) {
            CTransRad& row = transaction.rows.emplace_back();
            row.voucherNumber = transaction.number;
            row.account = account;
            row.SetAmount(amount);
        }
        return transaction;
    };
    const CTrans& cost = book({{6570, 75.00_kr}});
    book({{6570, 10.00_kr}, {1930, -10.00_kr}});
    const CTrans& bank = book({{6570, 20.00_kr}, {1930, -20.01_kr}});
    books.transactions.RecalculateAll();
    books.accounts.InvalidateResults();

    CCheckList findings;
    CheckTransactionsBalance(findings, example.data);
    QStringList lines = Describe(findings);
    EXPECT_EQ(lines, (QStringList{"Varning 34: \\tTransaktionen balanserar inte | Vernr: " + cost.FormatVoucherId() +
                                      ", Differens: 75,00 kr -> transaktioner",
                                  "Varning 34: \\tTransaktionen balanserar inte | Vernr: " + bank.FormatVoucherId() +
                                      ", Differens: -0,01 kr -> transaktioner"}));
    std::vector<int> targets;
    for (const CCheck* finding : findings.AllFindings())
        if (const auto* transaction = std::get_if<jump::Transaction>(&finding->target))
            targets.push_back(transaction->number.value_or(0));
    EXPECT_EQ(targets, (std::vector<int>{cost.number, bank.number}));
}

TEST(ClosingChecks, FindARoundingDifferenceWithoutItsRows)
{
    CompletedExample example;
    RoundingRows& rows = example.data.books.closing.roundingRows;
    ASSERT_EQ(rows.assets, RoundingRows::none);
    const QStringList unplaced{"Varning 27: \\tBalansräkningen innehåller en avrundningsdifferens som inte är placerad |  -> mall"};
    const struct {
        int equityAndLiabilities;
        QStringList findings;
    } cases[] = {{RoundingRows::none, {}}, {126, unplaced}};
    for (const auto& [equityAndLiabilities, expected] : cases) {
        rows.equityAndLiabilities = equityAndLiabilities;
        CCheckList findings;
        CheckStatementBalanceAndRounding(findings, example.data, true, true);
        EXPECT_EQ(Describe(findings), expected) << equityAndLiabilities;
    }
}

TEST(ClosingChecks, FindAnIncomeStatementRoundingDifferenceWithoutItsRow)
{
    CompletedExample example;
    ClosingSettings& closing = example.data.books.closing;
    CBrRrTreeNodePtrList income(example.data.statements, StatementKind::IncomeStatement);
    income.CopyFrom(example.data.statements.incomeStatement);
    const std::optional<YearAmounts> difference = income.ComputeIncomeRoundingDifference();
    ASSERT_TRUE(difference);
    ASSERT_TRUE(IsNonZero(difference->current)) << "the example's öre round to a difference";
    EXPECT_FALSE(income.ComputeBalanceSingleRoundingDifference()) << "that is the balance sheet's";
    const int placed = 410; // Övriga externa kostnader
    ASSERT_EQ(closing.roundingRows.incomeStatement, RoundingRows::none);

    const QString unplaced = u"Varning 28: \\tResultaträkningen innehåller en avrundningsdifferens som inte är placerad |  -> mall"_s;
    // The row of the statement by function, which the closing keeps while it shows this form, leaves the difference to the statement.
    const struct {
        int row;
        bool found;
    } cases[] = {{placed, false}, {RoundingRows::none, false}, {10001, true}, {firstRRFunkRowId + 4, false}};
    for (const auto& [row, found] : cases) {
        closing.roundingRows.incomeStatement = row;
        CCheckList findings;
        CheckStatementBalanceAndRounding(findings, example.data, false, true);
        EXPECT_EQ(Describe(findings), found ? QStringList{unplaced} : QStringList()) << row;
    }
}

// By function, 0,50 distributed to research and development rounds to -1 there, and what is left to distribute, -2 533 342,50, to
// -2 533 343, so that the rows add up to a krona less than the result: a row of the statement by nature (410) cannot take the krona,
// while without a chosen row the statement gives it to one of its own.
TEST(ClosingChecks, FindARoundingDifferenceByFunctionOnlyOnARowOfTheOtherStatement)
{
    CompletedExample example;
    ClosingSettings& closing = example.data.books.closing;
    closing.incomeStatementType = IncomeStatementType::ByFunction;
    closing.functionRows[5].Distribution = 0.50_kr;
    ASSERT_EQ(GetRRFunkRoundingDifferences(example.data.statements).current, 1);
    const QString unplaced = u"Varning 28: \\tResultaträkningen innehåller en avrundningsdifferens som inte är placerad |  -> mall"_s;
    for (const auto& [row, found] : {std::pair{RoundingRows::none, false}, {410, true}}) {
        closing.roundingRows.incomeStatement = row;
        CCheckList findings;
        CheckStatementBalanceAndRounding(findings, example.data, false, true);
        EXPECT_EQ(Describe(findings), found ? QStringList{unplaced} : QStringList()) << row;
    }
}

TEST(ClosingChecks, AskForTheStandardIncomeOnOpeningTaxAllocationReserves)
{
    // The finding names the opening reserves, and leads to their main appendix, under which the form goes.
    const auto finding = [](QStringView opening) {
        return u"Fel 15: \\tSchablonintäkt på periodiseringsfonder saknas. | Periodiseringsfonder vid årets ingång "_s +
               opening.toString() + u" kr, men ingen bilaga beräknar schablonintäkten (huvudbilaga 45 Periodiseringsfonder). -> bilaga 1"_s;
    };
    const struct {
        const char* closing;
        std::function<void(CompletedExample&)> make;
        const char16_t* opening; // none: no finding
    } cases[] = {
        {"with its appendix", [](CompletedExample&) {}, nullptr},
        // Until the program has the form, the opening balances of the reserve accounts tell.
        {"without the appendix and the form",
         [](CompletedExample& example) {
             example.data.blocks.DeleteBlock({StandardIncomeForm::kind, 0});
             SetBlockKind(StandardIncomeForm::kind, nullptr);
         },
         u"460\u00A0000"},
        {"without opening reserves",
         [](CompletedExample& example) {
             example.data.blocks.DeleteBlock({StandardIncomeForm::kind, 0});
             SetBlockKind(StandardIncomeForm::kind, nullptr);
             for (CKonto& account : example.data.books.accounts.All())
                 if (account.GetEffectiveBaseAccount() / 10 >= 211 && account.GetEffectiveBaseAccount() / 10 <= 214)
                     account.FGSALDO = CNum2();
         },
         nullptr},
        // A temporary appendix of the form computes them, whatever the ledger says.
        {"with the form that finds none",
         [](CompletedExample& example) {
             example.data.blocks.DeleteBlock({StandardIncomeForm::kind, 0});
             StandardIncomeForm::openingReserves = CNum2();
         },
         nullptr},
        {"with the form that finds some",
         [](CompletedExample& example) {
             example.data.blocks.DeleteBlock({StandardIncomeForm::kind, 0});
             StandardIncomeForm::openingReserves = 1.00_kr;
         },
         u"1"},
        // A sole trader and a partnership take up none, and have no form for it: their reserves ask for nothing.
        {"of a sole trader",
         [](CompletedExample& example) {
             example.data.blocks.DeleteBlock({StandardIncomeForm::kind, 0});
             SetBlockKind(StandardIncomeForm::kind, nullptr);
             example.data.books.company.KundTyp = CompanyType::SoleTrader;
         },
         nullptr},
        {"of a partnership",
         [](CompletedExample& example) {
             example.data.blocks.DeleteBlock({StandardIncomeForm::kind, 0});
             SetBlockKind(StandardIncomeForm::kind, nullptr);
             example.data.books.company.KundTyp = CompanyType::Partnership;
         },
         nullptr},
    };
    for (const auto& [closing, make, opening] : cases) {
        CompletedExample example;
        make(example);
        const int appendices = example.data.blocks.GetBlockCount(StandardIncomeForm::kind);
        example.data.books.closing.SetModified(false);
        CCheckList findings;
        CheckReserveStandardIncomeAppendix(findings, example.data);
        // The look leaves the closing unchanged, so that nothing asks to save it, nor an export saves it again.
        EXPECT_FALSE(example.data.books.closing.IsModified()) << closing;
        EXPECT_EQ(Describe(findings), opening ? QStringList{finding(opening)} : QStringList()) << closing;
        // "Gå till" chooses the main appendix of the reserves in the list.
        if (opening) {
            const auto* place = std::get_if<jump::Appendix>(&findings.AllFindings().front()->target);
            ASSERT_TRUE(place) << closing;
            const CBlkData2* main = example.data.blocks.GetBlock(place->block);
            ASSERT_TRUE(main);
            EXPECT_EQ(main->GetName(), u"Periodiseringsfonder") << closing;
        }
        EXPECT_EQ(example.data.blocks.GetBlockCount(StandardIncomeForm::kind), appendices) << "the temporary appendix stays outside";
    }
    StandardIncomeForm::openingReserves = CNum2();
}

TEST(ClosingChecks, ReadThePlaceAndDateOfTheSignaturesFromTheReport)
{
    CompletedExample example;
    example.PrepareDigitalSubmission();
    CReportDoc& doc = *example.data.GetReport().GetDataDoc();
    const ClosingSettings& closing = example.data.books.closing;
    const QString section = GetSigningSectionDocId(closing);
    // The rows of the signatures' table of keys.
    QHash<QString, CRepTabellRad*> keys;
    WalkReport(doc, {.table = [&](CReportRub& rubric, CRepTabell& table) {
                   if (rubric.docId == u"S4308")
                       for (CRepTabellRad& row : table.Rows())
                           keys.insert(row.GetKey(), &row);
               }});
    CRepTabellRad* place = keys.value(u"UndertecknandeAvArsredovisningOrt"_s);
    CRepTabellRad* date = keys.value(u"UndertecknandeAvArsredovisningDatum"_s);
    ASSERT_TRUE(place && date) << "the signatures have their place and date";

    // Without a collector of its own the check reads the report.
    const auto run = [&] {
        ClosingCheck check(example.data);
        check.RunChecks(CheckScope::DigitalSubmissionOnly);
        return Describe(check.GetFindings());
    };
    const QString missing =
        u"Fel 63: \\tÅrsredovisning - Ort/datum saknas. | Dokumentet 'Underskrifter' saknar information om ort och/eller "
        u"datum. -> rubrik S4308"_s; // the table of the place and the date
    ASSERT_TRUE(place->SetCellText(1, {}, closing));
    ASSERT_TRUE(date->SetCellText(1, u"2026-02-20"_s, closing));
    EXPECT_THAT(run(), testing::Contains(missing));
    ASSERT_TRUE(place->SetCellText(1, u"Umeå"_s, closing));
    EXPECT_THAT(run(), testing::Not(testing::Contains(missing)));
    // The template's place is the field of the company's town, which counts as it expands.
    ASSERT_TRUE(place->SetCellText(1, u"#Ort#"_s, closing));
    EXPECT_THAT(run(), testing::Contains(missing)) << "the example has no town";
    example.data.books.company.Ort = u"Umeå"_s;
    EXPECT_THAT(run(), testing::Not(testing::Contains(missing)));
    // The board signs after the year's end.
    ASSERT_TRUE(date->SetCellText(1, u"2025-12-31"_s, closing));
    EXPECT_EQ(Errors(run()).filter(u"Fel 70"_s).size(), 1);

    CVisitorGetData reader(example.data, true, false, nullptr, false);
    reader.VisitDoc(doc);
    EXPECT_TRUE(reader.HasDocument(section.toLower()));
    QString value;
    EXPECT_FALSE(reader.GetDocumentValue(section, u"Ingen sådan"_s, value));
}

TEST(ClosingChecks, FindTheStatementsOfTheReportByTheirTitles)
{
    CompletedExample example;
    CReportDoc& doc = *example.data.GetReport().GetDataDoc();
    const struct {
        IncomeStatementType kind;
        bool CRepVisitorRubrikFinder::*found;
    } cases[] = {{IncomeStatementType::ByNature, &CRepVisitorRubrikFinder::incomeStatement},
                 {IncomeStatementType::ByFunction, &CRepVisitorRubrikFinder::functionDividedIncomeStatement},
                 {IncomeStatementType::Abbreviated, &CRepVisitorRubrikFinder::abbreviatedIncomeStatement}};
    for (const auto& [kind, found] : cases) {
        CRepVisitorRubrikFinder finder(kind);
        finder.VisitDoc(doc);
        EXPECT_TRUE(finder.balanceSheet) << int(kind);
        EXPECT_TRUE(finder.*found) << "the income statement counts as the closing's kind of it: " << int(kind);
    }
    EXPECT_TRUE(HasIncomeStatement(example.data));

    // A note may refer to rows of the income statement by function.
    QHash<QString, QString> rows;
    FillFunctionDividedRows(rows, example.data.statements);
    const QString first = QString::number(firstRRFunkRowId);
    ASSERT_TRUE(rows.contains(first));
    EXPECT_EQ(rows.value(u'@' + first), rows.value(first));
    EXPECT_EQ(rows.value(first).count(u'\t'), 2) << rows.value(first).toStdString();
    example.data.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    CRepVisitorRubrikFinder finder(IncomeStatementType::ByFunction);
    EXPECT_TRUE(IsIncludedStatementRow(firstRRFunkRowId, finder, example.data));
    CCheckList findings;
    CRepVisitorCheckNotBrRr notes(findings, example.data);
    const std::optional<CNum6> sum = notes.SumReferencedRows(first + u", ,1"_s, Year::Current);
    ASSERT_TRUE(sum);
    EXPECT_EQ(*sum, CNum6(CNum0Rounded(Abs(CNum6(CNum2::FromText(rows.value(first).section(u'\t', 1, 1)))))));
    EXPECT_EQ(notes.SumReferencedRows(u"999999"_s, Year::Current), std::nullopt) << "no such row";
}

// A note with amounts against a statement row that holds nothing differs by all of its amount.
TEST(ClosingChecks, CountAnEmptyStatementRowAsZeroAgainstItsNote)
{
    CompletedExample example;
    StatementTree& balanceSheet = example.data.statements.balanceSheet;
    balanceSheet.CalculateAmounts(AmountMode::ReportUnit);
    const StatementRow* empty = nullptr;
    for (const StatementRow& row : balanceSheet.Nodes())
        if (!empty && row.id > 0 && row.kind == NodeKind::Folder && row.amount.current.IsZero() && row.amount.previous.IsZero())
            empty = &row;
    ASSERT_TRUE(empty);
    const QString reference = QString::number(empty->id);
    CCheckList findings;
    const CRepVisitorCheckNotBrRr notes(findings, example.data);
    EXPECT_EQ(notes.SumReferencedRows(reference, Year::Current), CNum6(0));
    EXPECT_EQ(notes.CompareWithNote(reference, CNum6(-1200), Year::Current), u"1\u00A0200"_s);
    EXPECT_EQ(notes.CompareWithNote(reference, CNum6(0), Year::Previous), std::nullopt);
}

TEST(ClosingChecks, FindTheWordTaxeringOncePerRubric)
{
    CompletedExample example;
    CReportDoc& report = *example.data.GetReport().GetDataDoc();
    const struct {
        QString name, docId, text;
        bool found;
    } cases[] = {{"A", "", "Årets taxering", true},
                 {"B", "", "TAXERING och taxering", true},
                 {"C", "", "Taxeringsvärde", false},
                 {"D", "S1370", "taxering", false}};
    for (const auto& [name, docId, text, found] : cases) {
        CReportRub& rubric = report.AddRubric(std::make_unique<CReportRub>(report.GetContext(), name));
        rubric.docId = docId;
        rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard")).InsertNewText(0).SetText(text, Language::Swedish);
    }
    CCheckList findings;
    CheckTaxeringText(findings, example.data);
    EXPECT_EQ(Describe(findings), (QStringList{"Varning 50: \\tDokument innehåller texten taxering. | A -> rubrik A",
                                               "Varning 50: \\tDokument innehåller texten taxering. | B -> rubrik B"}));
}

TEST(ClosingChecks, SummarizeTheMappingForTheStartPage)
{
    CompletedExample example;
    EXPECT_EQ(SummarizeFindings(example.data, FindingSubject::Mapping), QStringList());
    EXPECT_EQ(SummarizeFindings(example.data, FindingSubject::Statements), QStringList());
    CKontoHanterare& chart = example.data.books.accounts;
    const int salesBase = chart.FindAccount(3011)->BASKONTO;
    chart.FindAccount(1510)->BASKONTO = salesBase;
    chart.InvalidateResults();
    const QString name = chart.FindAccount(1510)->KONTONAMN;
    EXPECT_EQ(SummarizeFindings(example.data, FindingSubject::Mapping),
              QStringList{QString("Konton som är felkopplade 1510 %1 kopplat mot baskonto %2").arg(name).arg(salesBase)});
    // The receivables leave the balance sheet of both years and count in the result as a loss that is not booked, which the sheet's row
    // of the year's result shows until it is.
    EXPECT_EQ(SummarizeFindings(example.data, FindingSubject::Statements),
              QStringList{"Årets resultat är inte bokat. Boka årets resultat. Obokat resultat: -178\u00a0082,31 kr"});
}

// A heading whose account interval cannot be read is named on the start page too, between the balance checks and the year's result.
TEST(ClosingChecks, TheStartPageSummaryNamesAHeadingWithAWrongInterval)
{
    CompletedExample example;
    CBrRrTreeNodePtrList& tree = example.data.statements.GetTree(StatementKind::BalanceSheet);
    CBrRrMallNodeInfo* heading = nullptr;
    for (CBrRrMallNodeInfo* row = tree.GetFirst(); row && !heading; row = tree.GetNext(row))
        if (row->kind == NodeKind::Folder)
            heading = row;
    ASSERT_NE(heading, nullptr);
    heading->intervals = QStringLiteral("1999..1000");
    const QStringList lines = SummarizeFindings(example.data, FindingSubject::Statements);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(),
              Format(u"Rubriker med felaktigt kontointervall %s Felaktigt kontointervall (1999 är större än 1000)", heading->text));
}

TEST(ClosingChecks, AskForRekoRexChecksOnlyWithTheBureauProduct)
{
    CompletedExample example;
    const auto run = [&](BureauProduct bureau) {
        CCheckList findings;
        CheckGeneralActionsRekoRex(findings, example.data, bureau);
        CheckAnnualReportActionsRekoRex(findings, example.data, bureau);
        CheckAppendixActionsRekoRex(findings, example.data, bureau);
        QList<int> ids;
        for (const CCheck* finding : findings.AllFindings())
            ids << finding->checkId;
        return ids;
    };
    EXPECT_EQ(run(BureauProduct::Absent), QList<int>());
    EXPECT_EQ(run(BureauProduct::Present), (QList<int>{40, 41, 42}));
    example.data.books.generalActions.AddPost();
    EXPECT_EQ(run(BureauProduct::Present), (QList<int>{41, 42}));
}

TEST(ClosingChecks, FindNotesWithoutARowUnlessTheirElementIsExempt)
{
    CompletedExample example;
    CReportDoc& report = *example.data.GetReport().GetDataDoc();
    const struct {
        QString docId;
        RuleSet rules;
        bool found;
    } cases[] = {{"S1091", RuleSet::K2, false}, {"S1091", RuleSet::K3, true}, {"S0208", RuleSet::K3, false}, {"", RuleSet::K2, true}};
    for (const auto& [docId, rules, found] : cases) {
        example.data.books.closing.framework = rules;
        CCheckList before;
        CheckNotesWithoutStatementReference(before, example.data);
        CReportRub& note = report.AddRubric(std::make_unique<CReportRub>(report.GetContext(), u"Egen not"_s));
        note.isNote = true;
        note.docId = docId;
        CCheckList findings;
        CheckNotesWithoutStatementReference(findings, example.data);
        QStringList added = Describe(findings);
        for (const QString& line : Describe(before))
            added.removeOne(line);
        // The note takes the last number, and the notes before it keep theirs.
        const QString expected = QString("Varning 5: \\tNot saknar referens till balans-/resultaträkningen | %1 -> rubrik %1")
                                     .arg(note.GetTitle(CReportRub::Title::Numbered));
        EXPECT_EQ(added, found ? QStringList{expected} : QStringList()) << docId.toStdString() << int(rules);
        report.DeleteRubric(note);
    }
}

TEST(ClosingChecks, ShortenAnUntranslatedTextAndLeaveOutItsMarks)
{
    CompletedExample example;
    example.data.books.closing.annualReportInEnglish = 1;
    CReportDoc& report = *example.data.GetReport().GetDataDoc();
    CCheckList before;
    CheckAnnualReportTranslation(before, example.data);
    CReportRub& rubric = report.AddRubric(std::make_unique<CReportRub>(report.GetContext(), u"Egen"_s));
    CReportAlt& alt = rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard"));
    alt.InsertNewText(0).SetText(QString(71, u'a'), Language::Swedish);
    alt.InsertNewText(1).SetText(u"Ett @Uord@u"_s, Language::Swedish);
    alt.InsertNewText(2).SetText(u"12\u00A0345"_s, Language::Swedish);
    CCheckList after;
    CheckAnnualReportTranslation(after, example.data);
    QStringList added = Describe(after);
    for (const QString& line : Describe(before))
        added.removeOne(line);
    EXPECT_EQ(added, (QStringList{"Varning 53: \\tTexten saknar översättning. | '" + QString(70, u'a') + "...'. -> rubrik Egen",
                                  "Varning 53: \\tTexten saknar översättning. | 'Ett ord'. -> rubrik Egen"}));
}

// The place, the dates and the audit firm of the signatures print as typed in the English report too; the deviation is words.
TEST(ClosingChecks, AskNoTranslationOfThePlacesDatesAndNamesOfTheSignatures)
{
    // The digital report's place and date.
    {
        ExampleClosing data(RuleSet::K2);
        data.books.closing.SetDigitalClosing(true);
        data.books.closing.annualReportInEnglish = 1;
        CompleteAnnualReport(data);
        CReportRub* signing = data.GetReport().GetDataDoc()->FindRubricByDocId(GetSigningSectionDocId(data.books.closing));
        ASSERT_TRUE(signing);
        CRepTabell& table = *signing->GetCurrentAlt()->GetTable(0);
        ASSERT_TRUE(table.SetCellTextInBothLanguages(0, 1, u"Mariestad"_s, data.books.closing));
        ASSERT_TRUE(table.SetCellTextInBothLanguages(1, 1, u"2026-03-15"_s, data.books.closing));
        CCheckList findings;
        CheckAnnualReportTranslation(findings, data);
        EXPECT_TRUE(Describe(findings).filter(u"Mariestad"_s).isEmpty()) << Describe(findings).join(u'\n').toStdString();
        EXPECT_TRUE(Describe(findings).filter(u"2026-03-15"_s).isEmpty()) << Describe(findings).join(u'\n').toStdString();
    }

    CompletedExample example;
    example.data.books.closing.annualReportInEnglish = 1;
    CReportDoc& report = *example.data.GetReport().GetDataDoc();
    CCheckList before;
    CheckAnnualReportTranslation(before, example.data);
    CReportRub* signing = report.FindRubricByDocId(u"S4308");
    ASSERT_TRUE(signing);
    CRepTabell& table = *signing->GetCurrentAlt()->GetTable(0);
    const std::pair<QStringView, QString> typed[] = {
        {u"UndertecknandeAvArsredovisningOrt", u"Mariestad"_s},
        {u"UndertecknandeAvArsredovisningDatum", u"2026-03-15"_s},
        {u"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning", u"2026-03-20"_s},
        {u"ValtRevisionsbolagsnamn", u"Revisorerna i Mariestad AB"_s},
        {u"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning", u"Lagret är inte inventerat"_s}};
    for (const auto& [key, text] : typed)
        for (int row = 0; row < table.GetRowCount(); ++row) {
            if (table.GetRow(row)->GetKey() == key) {
                ASSERT_TRUE(table.SetCellTextInBothLanguages(1, row, text, example.data.books.closing)) << key.toString().toStdString();
            }
        }
    CCheckList after;
    CheckAnnualReportTranslation(after, example.data);
    QStringList added = Describe(after);
    for (const QString& line : Describe(before))
        added.removeOne(line);
    EXPECT_EQ(added, QStringList{"Varning 53: \\tTexten saknar översättning. | 'Lagret är inte inventerat'. -> rubrik " +
                                 signing->GetTitle(CReportRub::Title::Numbered)});
}

TEST(ClosingChecks, TellWhatADigitalReportWithoutSignersLacks)
{
    // A closing of an older program, to be submitted digitally from the ordinary templates, checked first in the same run: the
    // names of its documents are not those of the digital templates below.
    CompletedExample older;
    older.PrepareDigitalSubmission();
    ClosingCheck(older.data).RunChecks(CheckScope::DigitalSubmissionOnly);
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        ExampleClosing data(rules);
        ClosingSettings& closing = data.books.closing;
        closing.SetDigitalClosing(true);
        closing.digitalSubmission = true;
        // The year before last, as a new closing gets it: K2 sends last year's opening balances as its closing balances.
        closing.years[2].start = CPDate(2023, 1, 1);
        closing.years[2].end = closing.years[2].periodEnd = CPDate(2023, 12, 31);
        closing.agmDate = CPDate(2026, 3, 10);
        data.books.company.StyrelseOrt = u"Umeå"_s;
        ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
        CompleteAnnualReport(data);
        ClosingCheck check(data);
        check.RunChecks(CheckScope::DigitalSubmissionOnly);
        const QStringList findings = Describe(check.GetFindings());
        for (const QString& expected :
             {u"Fel 62: \\tGrunduppgifter årsredovisning - Undertecknare av årsredovisningen saknas. | Information om underskrift av "
              u"årsredovisningen saknas. -> sida 11003 fält 8073"_s,
              u"Fel 61: \\tGrunduppgifter årsredovisning - Undertecknare av fastställelseintyg saknas. | Information om underskrift av "
              u"fastställelseintyg saknas. -> sida 11003 fält 8073"_s})
            EXPECT_THAT(findings, testing::Contains(expected)) << findings.join(u'\n').toStdString();
        // The report's own values agree with its statements, and every code in it is known.
        EXPECT_TRUE(findings.filter(u"Kontrollera värdena"_s).isEmpty()) << findings.join(u'\n').toStdString();
        EXPECT_TRUE(findings.filter(u"Felaktigt dokument"_s).isEmpty()) << findings.join(u'\n').toStdString();
    }
}

namespace {

// Types into the second column of the row that the caption or key begins.
void TypeInto(CRepTabell& table, QStringView caption, const QString& text, const ClosingSettings& closing)
{
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (table.GetCellText(0, row).startsWith(caption) || table.GetRow(row)->GetKey() == caption) {
            ASSERT_TRUE(table.SetCellText(1, row, text, closing));
            return;
        }
    ADD_FAILURE() << caption.toString().toStdString();
}

} // namespace

// What is carried forward takes the dividend off what is available, so the proposal adds up with a dividend too; one whose carried-forward
// amount was typed over is an error that names both totals and leads to the proposal.
TEST(ClosingChecks, NameAnAppropriationThatDoesNotAddUp)
{
    CompletedExample example;
    CReportRub* appropriation = example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S1998"_s);
    ASSERT_TRUE(appropriation && appropriation->SelectAlternativeByName(u"Med utdelning"));
    CRepTabell& table = *appropriation->GetCurrentAlt()->GetTable(0);
    const ClosingSettings& closing = example.data.books.closing;
    TypeInto(table, u"Utdelas till aktieägarna", u"100000"_s, closing);
    EXPECT_EQ(example.Run().filter(u" 130: "_s), QStringList());
    // Typed over, what is carried forward stays as typed; 1 139 323 is the example's free equity as its balance sheet prints it.
    TypeInto(table, u"Balanseras i ny räkning", u"500"_s, closing);
    EXPECT_EQ(example.Run().filter(u" 130: "_s),
              QStringList{u"Fel 130: \\tStyrelsens förslag till disposition stämmer inte med det som står till årsstämmans förfogande. | "
                          u"'Resultatdisposition': förslaget 100\u00A0500 kr, till förfogande 1\u00A0139\u00A0323 kr. -> rubrik S1998"_s});
}

// The findings on the meeting that adopts the report name it as the company's page and report do: an economic association's
// "föreningsstämma", a non-profit association's "årsmöte" and a foundation's board, an aktiebolag's "årsstämma".
TEST(ClosingChecks, NameTheMeetingAsTheCompanysFormCallsIt)
{
    const struct {
        CompanyType type;
        const char *form, *available, *missing;
    } cases[] = {
        {CompanyType::LimitedCompany, "", "årsstämmans förfogande",
         "Datum för årsstämma saknas. | Fastställelseintyget dateras med årsstämman, vars datum saknas."},
        {CompanyType::LimitedCompany, "Ekonomisk förening", "föreningsstämmans förfogande",
         "Datum för föreningsstämma saknas. | Fastställelseintyget dateras med föreningsstämman, vars datum saknas."},
        {CompanyType::NonProfit, "", "årsmötets förfogande", nullptr},
        {CompanyType::NonProfit, "Stiftelse", "styrelsens förfogande", nullptr},
    };
    for (const auto& [type, form, available, missing] : cases) {
        SCOPED_TRACE(form);
        CompletedExample example;
        CKHAppData& company = example.data.books.company;
        company.KundTyp = type;
        company.FtgTyp = QString::fromUtf8(form);
        CReportRub* appropriation = example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S1998"_s);
        ASSERT_TRUE(appropriation);
        TypeInto(*appropriation->GetCurrentAlt()->GetTable(0), u"Balanseras i ny räkning", u"500"_s, example.data.books.closing);
        const QStringList found = example.Run().filter(u" 130: "_s);
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found.front().contains(
            u"\\tStyrelsens förslag till disposition stämmer inte med det som står till %1."_s.arg(QString::fromUtf8(available))))
            << found.front().toStdString();
        if (!missing)
            continue;
        // Printed from the templates of a digital report, whose certificate is dated with the meeting.
        ClosingSettings& closing = example.data.books.closing;
        closing.SetDigitalClosing(true);
        closing.digitalSubmission = false;
        example.data.GetReport().DeleteData();
        ASSERT_TRUE(DeleteFileChecked(example.data.books.closing.MakeBinFolderPath(reportDataFileName.toString())));
        CompleteAnnualReport(example.data);
        EXPECT_EQ(
            example.Run().filter(u" 70: "_s),
            QStringList{u"Varning 70: \\tGrunduppgifter årsredovisning - %1 -> sida 11003 fält 8171"_s.arg(QString::fromUtf8(missing))});
    }
}

// No more may be paid out than the free equity that the meeting disposes of, after a transfer to a reserve that the board adds to the
// proposal: all of it is allowed, a krona more is an error that names the amounts, under K2 and K3. What is carried forward takes the
// krona, so the proposal still adds up. The next year's report does not propose last year's dividend again, and the error stays behind.
TEST(ClosingChecks, NameADividendAboveTheFreeEquity)
{
    const QString error = u"Fel 134: \\tDen föreslagna utdelningen är större än det fria egna kapitalet. | 'Resultatdisposition': "_s;
    // 1 139 323 is the example's free equity as its balance sheet prints it.
    const struct {
        const char* dividend;
        const char* reserve; // a row of the board's own above what is carried forward
        QString found;
    } cases[] = {
        {"1139323", nullptr, {}},
        {"1139324", nullptr, u"utdelning 1\u00A0139\u00A0324 kr, till förfogande 1\u00A0139\u00A0323 kr."_s},
        {"1039323", "100000", {}},
        {"1039324", "100000",
         u"utdelning 1\u00A0039\u00A0324 kr, till förfogande 1\u00A0139\u00A0323 kr, förslagets övriga rader 100\u00A0000 kr."_s},
    };
    for (const auto& [rules, docId] : {std::pair{RuleSet::K2, u"S1998"_s}, std::pair{RuleSet::K3, u"S0260"_s}})
        for (const auto& example : cases) {
            SCOPED_TRACE(docId.toStdString() + " " + example.dividend);
            CompletedExample closing(rules);
            CReportRub* appropriation = closing.data.GetReport().GetDataDoc()->FindRubricByDocId(docId);
            ASSERT_TRUE(appropriation && appropriation->SelectAlternativeByName(u"Med utdelning"));
            CRepTabell& table = *appropriation->GetCurrentAlt()->GetTable(0);
            const ClosingSettings& settings = closing.data.books.closing;
            TypeInto(table, u"Utdelas till aktieägarna", QString::fromUtf8(example.dividend), settings);
            if (example.reserve) {
                int carriedForward = 0;
                while (carriedForward < table.GetRowCount() && !table.GetCellText(0, carriedForward).startsWith(u"Balanseras"))
                    ++carriedForward;
                table.InsertRow(carriedForward);
                ASSERT_TRUE(table.SetCellText(0, carriedForward, u"Avsättning till reservfond"_s, settings));
                ASSERT_TRUE(table.SetCellText(1, carriedForward, QString::fromUtf8(example.reserve), settings));
            }
            const QStringList found = closing.Run();
            EXPECT_EQ(found.filter(u" 134: "_s),
                      example.found.isEmpty() ? QStringList() : QStringList{error + example.found + u" -> rubrik "_s + docId});
            EXPECT_EQ(found.filter(u" 130: "_s), QStringList());

            ASSERT_TRUE(ShiftReportToNextYear(closing.data.GetReport(), closing.data.statements));
            EXPECT_EQ(closing.Run().filter(u" 134: "_s), QStringList());
        }
}

// The digital report states what is available in a document of its own, before the proposal, which the check holds the dividend to.
TEST(ClosingChecks, NameADividendAboveTheFreeEquityOfTheDigitalReport)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        ExampleClosing data(rules);
        data.books.closing.SetDigitalClosing(true);
        ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
        CompleteAnnualReport(data);
        CReportRub* proposal = data.GetReport().GetDataDoc()->FindRubricByDocId(u"ForslagDispositionAbstract"_s);
        ASSERT_TRUE(proposal && proposal->SelectAlternativeByName(u"Med utdelning"));
        TypeInto(*proposal->GetCurrentAlt()->GetTable(0), u"Utdelas till aktieägarna", u"2000000"_s, data.books.closing);
        ClosingCheck check(data);
        check.RunChecks(CheckScope::All);
        EXPECT_EQ(Describe(check.GetFindings()).filter(u" 134: "_s),
                  QStringList{
                      u"Fel 134: \\tDen föreslagna utdelningen är större än det fria egna kapitalet. | 'Förslag till disposition': "
                      u"utdelning 2\u00A0000\u00A0000 kr, till förfogande 1\u00A0139\u00A0323 kr. -> rubrik ForslagDispositionAbstract"_s});
    }
}

// K3's tax note reconciles its tax from the result before tax that the income statement prints, to the tax that it prints: the
// reconciliation is no part of the note's amount, which is its tax alone (126 010 this year and 89 863 last, as the statement's). A tax
// that differs from the statement's is found in either year.
TEST(ClosingChecks, HoldTheTaxNoteOfK3AgainstTheStatementByItsTaxAlone)
{
    const struct {
        int column;
        QString typed; // over the current tax, 1 000 more than the books' and the statement's
        QString found;
    } cases[] = {{0, {}, {}},
                 {1, u"-127010"_s, u"differens : 1\u00A0000 kr.  -> rubrik "_s},
                 {2, u"-90863"_s, u"fg års differens : 1\u00A0000 kr. -> rubrik "_s}};
    for (const auto& [column, typed, found] : cases) {
        CompletedExample example(RuleSet::K3);
        CReportRub* note = example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S1160"_s);
        ASSERT_TRUE(note);
        CRepTabell& table = *note->GetCurrentAlt()->GetTable(0);
        ASSERT_EQ(table.GetCellText(0, 0), u"Aktuell skatt"_s);
        if (!typed.isEmpty()) {
            ASSERT_TRUE(table.SetCellText(column, 0, typed, example.data.books.closing));
        }
        const QString title = note->GetTitle(CReportRub::Title::Numbered);
        const QStringList expected =
            found.isEmpty()
                ? QStringList()
                : QStringList{u"Varning 4: \\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not. | '"_s +
                              title + u"' "_s + found + title};
        EXPECT_EQ(example.Run().filter(u"Varning 4: "_s), expected) << column;
    }
}

// A paper report of a year from 1 July 2024 says when its contents were decided: the date of signing fills the sentence, or the user types
// it there, and the check warns while neither gives one.
TEST(ClosingChecks, WarnWhileThePaperReportDoesNotSayWhenItWasCompleted)
{
    const QString finding = u"Varning 131: \\tÅrsredovisning - Datum då årsredovisningens innehåll blev klart saknas. | 'Underskrifter' "
                            u"anger inte när innehållet blev klart (ÅRL 2 kap. 7 §). -> rubrik S4308"_s;
    const struct {
        const char* name;
        const char* date;     // in the table of the signatures
        const char* sentence; // typed over the template's, or none
        bool warned;
    } cases[] = {{"the date of signing", "2026-02-20", nullptr, false},
                 {"a line to write on", "____________________", nullptr, true},
                 {"nothing", "", nullptr, true},
                 {"typed into the sentence", "", "Årsredovisningens innehåll blev klart den 2026-02-18.", false}};
    for (const auto& [name, date, sentence, warned] : cases) {
        CompletedExample example;
        CReportDoc& doc = *example.data.GetReport().GetDataDoc();
        const ClosingSettings& closing = example.data.books.closing;
        TypeInto(*doc.FindRubricByDocId(u"S4308"_s)->GetCurrentAlt()->GetTable(0), u"UndertecknandeAvArsredovisningDatum",
                 QString::fromUtf8(date), closing);
        if (sentence)
            doc.FindRubricByDocId(u"S1880"_s)->GetCurrentAlt()->GetText(0)->text.swedish = QString::fromUtf8(sentence);
        EXPECT_EQ(example.Run().filter(u" 131: "_s), warned ? QStringList{finding} : QStringList()) << name;
    }
}

// The signatures of a paper report are dated where the table of the signatures gives a date: the line that the template leaves to write it
// on by hand is none, and the place alone, the company's town as the template takes it, leaves the warning.
TEST(ClosingChecks, WarnOfThePlaceAndDateUntilTheSignaturesHaveBoth)
{
    const QString finding = u"Varning 63: \\tÅrsredovisning - Ort/datum saknas. | Dokumentet 'Underskrifter' saknar information om ort "
                            u"och/eller datum. -> rubrik S4308"_s;
    const struct {
        const char* name;
        const char* town;
        const char* date;
        bool warned;
    } cases[] = {{"place and date", "Ljungdalen", "2026-02-20", false},
                 {"a line to write the date on", "Ljungdalen", "____________________", true},
                 {"no date", "Ljungdalen", "", true},
                 {"no place", "", "2026-02-20", true}};
    for (const auto& [name, town, date, warned] : cases) {
        CompletedExample example;
        example.PrepareDigitalSubmission(); // a board member who signs, and the seat
        example.data.books.closing.digitalSubmission = false;
        example.data.books.company.Ort = QString::fromUtf8(town);
        TypeInto(*example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S4308"_s)->GetCurrentAlt()->GetTable(0),
                 u"UndertecknandeAvArsredovisningDatum", QString::fromUtf8(date), example.data.books.closing);
        ClosingCheck check(example.data); // which reads the place and the date from the report
        check.RunChecks();
        EXPECT_EQ(Describe(check.GetFindings()).filter(u"Varning 63:"_s), warned ? QStringList{finding} : QStringList()) << name;
    }
}

// The digital filing's checks of the date of signing take what the table of the signatures gives as the paper check does: the line that the
// template leaves to write the date on, blanks or a text that reads as no date give no date, which "Ort/datum saknas" names, and which
// the checks of the dates around it do not compare as one. A date that reads they compare.
TEST(ClosingChecks, NameTheDigitalSignaturesDateMissingUntilTheTableGivesOne)
{
    const QString missing =
        u"Fel 63: \\tÅrsredovisning - Ort/datum saknas. | Dokumentet 'Underskrifter' saknar information om ort och/eller "
        u"datum. -> rubrik S4308"_s;
    const QString afterAudit =
        u"Fel 63: \\tÅrsredovisning - datum för revisionsberättelse felaktigt. | Datum för revisionsberättelse måste "
        u"vara samma datum som underskrift av årsredovisning eller senare. -> rubrik S1880"_s;
    const struct {
        const char* name;
        const char* date;
        QString finding;
    } cases[] = {{"a date", "2026-02-20", {}},
                 {"a date after the audit report", "2026-03-01", afterAudit},
                 {"the template's line to write it on", "____________________", missing},
                 {"nothing", "", missing},
                 {"a line with blanks", "_________   _________", missing},
                 {"a date in words", "20 februari 2026", missing},
                 {"a day that does not exist", "2026-02-30", missing}};
    for (const auto& [name, date, finding] : cases) {
        CompletedExample example;
        example.PrepareDigitalSubmission(); // the meeting on 10 March 2026
        ClosingSettings& closing = example.data.books.closing;
        example.data.books.company.Ort = u"Umeå"_s;
        closing.hasAuditor = 1;
        closing.auditReportDate = CPDate(2026, 2, 25);
        TypeInto(*example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S4308"_s)->GetCurrentAlt()->GetTable(0),
                 u"UndertecknandeAvArsredovisningDatum", QString::fromUtf8(date), closing);
        ClosingCheck check(example.data); // which reads the place and the date from the report
        check.RunChecks(CheckScope::DigitalSubmissionOnly);
        const QStringList findings = Describe(check.GetFindings());
        EXPECT_EQ(findings.filter(u"Fel 63:"_s) + findings.filter(u"Fel 70:"_s), finding.isEmpty() ? QStringList() : QStringList{finding})
            << name << "\n"
            << findings.join(u'\n').toStdString();
    }
}

// The advice leads the user to the table of the signatures by the name that the report tree gives it: a partnership's partners sign.
TEST(ClosingChecks, AdviseOnTheCompletionDateThroughTheTableThatTheReportShows)
{
    const struct {
        CompanyType type;
        QString table;
    } cases[] = {{CompanyType::LimitedCompany, u"Styrelsens och revisorernas underskrifter"_s},
                 {CompanyType::Partnership, u"Bolagsmännens och revisorernas underskrifter"_s}};
    for (const auto& [type, table] : cases) {
        CompletedExample example;
        example.data.books.company.KundTyp = type;
        CReportRub& signing = *example.data.GetReport().GetDataDoc()->FindRubricByDocId(u"S4308"_s);
        EXPECT_EQ(signing.GetTitle(CReportRub::Title::Numbered), table);
        TypeInto(*signing.GetCurrentAlt()->GetTable(0), u"UndertecknandeAvArsredovisningDatum", QString(), example.data.books.closing);
        ClosingCheck check(example.data, {.submission = &example.submission});
        check.RunChecks();
        QStringList advice;
        for (const CCheck* finding : check.GetFindings().AllFindings())
            if (finding->checkId == 131)
                advice << LoadResString(finding->adviceId);
        EXPECT_EQ(advice, QStringList{u"Årsredovisningen ska ange den dag då dess innehåll bestämdes, om räkenskapsåret började den 1 juli "
                                      u"2024 eller senare. Välj Gå till, så visas tabellen "_s +
                                      table +
                                      u": skriv datumet för undertecknandet, så hämtas det till meningen under Underskrifter. Du kan "
                                      u"också skriva datumet direkt i meningen."_s})
            << table.toStdString();
    }
}

// A larger company's K3 report must give the gender split of its management, the auditors' fees and the number of shares: each is named
// while it prints only zeros. Such an aktiebolag must have an auditor (aktiebolagslagen 9 kap. 1 §), as an association must.
TEST(ClosingChecks, NameTheEmptyNotesOfALargerCompanyAndItsMissingAuditor)
{
    CompletedExample example(RuleSet::K3);
    Books& books = example.data.books;
    books.closing.largerCompany = 1;
    CReportDoc& doc = *example.data.GetReport().GetDataDoc();
    QStringList expected;
    for (const QString& id : {u"S0177"_s, u"S0200"_s, u"S1655"_s}) {
        CReportRub* note = doc.FindRubricByDocId(id);
        ASSERT_TRUE(note) << id.toStdString();
        expected << u"Varning 132: \\tÅrsredovisning - En not som ett större företag ska lämna är tom. | '"_s +
                        note->GetTitle(CReportRub::Title::Numbered) + u"' saknar uppgifter. -> rubrik "_s + id;
    }
    EXPECT_EQ(example.Run().filter(u" 132: "_s), expected);
    EXPECT_EQ(
        example.Run().filter(u" 123: "_s),
        QStringList{
            u"Varning 123: \\tGrunduppgifter årsredovisning - Bolaget har ingen revisor. | Ett större aktiebolag ska ha minst "
            u"en revisor (aktiebolagslagen 9 kap. 1 §), men ingen är upplagd under Styrelse och kontakter. -> sida 11003 fält 8073"_s});

    // Filled in, the notes are given; and the auditor is there.
    TypeInto(*doc.FindRubricByDocId(u"S0177"_s)->GetCurrentAlt()->GetTable(0), u"Kvinnor i styrelsen", u"1"_s, books.closing);
    books.company.AntalA = u"1000"_s;
    CStyrelseKontakt auditor;
    auditor.firstName = u"Rut"_s;
    auditor.lastName = u"Revisor"_s;
    auditor.role = BoardRole::AuthorisedAuditor;
    books.company.Board.Add(auditor);
    const QStringList found = example.Run();
    EXPECT_EQ(found.filter(u" 132: "_s), QStringList{expected[1]}) << "the auditors' fees, which the example has none of";
    EXPECT_EQ(found.filter(u" 123: "_s), QStringList());
}

// A digital report printed on paper dates its certificate of adoption with the meeting: the check names the meeting's date while it is
// empty. Submitted digitally, the submission's own check names it instead, as an error.
TEST(ClosingChecks, WarnWhileTheDigitalCertificateHasNoMeeting)
{
    CompletedExample example;
    ClosingSettings& closing = example.data.books.closing;
    closing.SetDigitalClosing(true);
    closing.digitalSubmission = false; // printed and sent on paper
    example.data.GetReport().DeleteData();
    ASSERT_TRUE(DeleteFileChecked(example.data.books.closing.MakeBinFolderPath(reportDataFileName.toString())));
    CompleteAnnualReport(example.data);
    ASSERT_TRUE(example.data.GetReport().GetDataDoc()->FindRubricByDocId(GetAdoptionCertificateDocId(closing)));
    const QString finding =
        u"Varning 70: \\tGrunduppgifter årsredovisning - Datum för årsstämma saknas. | Fastställelseintyget dateras med "
        u"årsstämman, vars datum saknas. -> sida 11003 fält 8171"_s;
    EXPECT_EQ(example.Run().filter(u" 70: "_s), QStringList{finding});
    closing.agmDate = CPDate(2026, 3, 10);
    EXPECT_EQ(example.Run().filter(u" 70: "_s), QStringList());
}

// In a chart of six-digit accounts the result account holds an earlier year's result and the chart has no retained earnings account:
// the finding names that account as the chart writes its numbers, 209100, not the four-digit base.
TEST(ClosingChecks, NameTheMissingAccountOfAnEarlierResultAsTheChartWritesIt)
{
    TempFolder folder;
    const QString sie = folder.Path(u"Sexsiffrig.se");
    QFile file(sie);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#FLAGGA 0\n#FORMAT PC8\n#SIETYP 4\n#FTYP AB\n#FNAMN \"Sexsiffrig AB\"\n#ORGNR 556677-1233\n#RAR 0 20250101 20251231\n"
               "#RAR -1 20240101 20241231\n#KONTO 193000 Bank\n#KONTO 208100 Aktiekapital\n#KONTO 209900 \"Arets resultat\"\n"
               "#KONTO 301000 Forsaljning\n#IB 0 193000 150.00\n#IB 0 208100 -50.00\n#IB 0 209900 -100.00\n"
               "#UB 0 193000 170.00\n#UB 0 208100 -50.00\n#UB 0 209900 -100.00\n#RES 0 301000 -20.00\n");
    file.close();
    ExampleClosing data(RuleSet::K2, {.sieFile = sie, .name = u"Sexsiffrig AB"_s, .orgNumber = u"556677-1233"_s});
    ASSERT_FALSE(data.books.accounts.FindAccount(209100));
    CCheckList findings;
    CheckYearResultBooked(findings, data);
    const QStringList described = Describe(findings);
    EXPECT_EQ(described.filter(u"Kontot 209100 saknas."_s).size(), 1) << described.join(u'\n').toStdString();
}
