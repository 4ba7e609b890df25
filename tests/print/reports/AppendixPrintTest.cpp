#include "print/reports/AppendixPrint.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/pdf/PPdfMerge.h"
#include "Util/Platform/Settings.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "blocks/forms/bank/BankForms.h"
#include "blocks/forms/fees/FeesForms.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "blocks/forms/tax/TaxForms.h"
#include "blocks/forms/wages/WagesForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "support/ScriptedUser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using testing::HasSubstr;

namespace {

using Bil = CBilagePrintInfoData;

// Each bookmark as "title page", its children indented by two blanks.
QStringList Outline(const QString& pdf)
{
    QStringList lines;
    const std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int depth) {
        for (const QJsonValue item : items) {
            lines << QString(2 * depth, u' ') + QString("%1 %2").arg(item["title"].toString()).arg(item["destpageposfrom1"].toInt());
            walk(item["kids"].toArray(), depth + 1);
        }
    };
    walk(QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=outlines", pdf}).toUtf8())["outlines"].toArray(), 0);
    return lines;
}

class EmbeddedStandIn : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
};

// An external document whose PDF copy is a file the test made.
class DocumentStandIn : public CBlkData2, public ILinkedDocument {
public:
    using CBlkData2::CBlkData2;
    static inline QString pdf;
    void Recalculate(CellId) override {}
    LinkedDocumentType GetDocumentType() const override { return LinkedDocumentType::Pdf; }
    QString GetPdfPath() const override { return pdf; }
    bool SaveToPdf(COfficeApp&, COfficeApp&, CPPdfMerge* merge, int level) override
    {
        return merge && merge->AddFile(pdf, AppendixTitle(*this), level);
    }
};

struct Forms {
    Forms()
    {
        RegisterSpecificationForms();
        RegisterBlockClass<EmbeddedStandIn>(BlockKind::OleAppendix);
        RegisterBlockClass<DocumentStandIn>(BlockKind::ExternalDocument);
    }
};

class Appendices : public testing::Test {
protected:
    Appendices()
    {
        list.appendices.Vald = true;
        list.appendices[Bil::Appendices] = 1;
        list.appendices[Bil::WithoutActions] = 1;
        list.appendices[Bil::Selection] = Bil::AllUsed;
        list.appendices.selection = &selection;
    }

    // A one-page PDF that stands for the document.
    void MakeDocumentPdf()
    {
        CPrintHandler job;
        CLogMessage text;
        text.AddLine(u"Hyresavtal för lokalen"_s);
        job.AddPrintData(text);
        ASSERT_TRUE(job.Print() && job.SaveAsPdf(DocumentStandIn::pdf = data.BinPath(u"Hyresavtal.pdf")));
    }

    Forms forms;
    ExampleClosing data;
    CBlkSel selection;
    CPrintList list;
    FakePrintHost host;
};

} // namespace

TEST_F(Appendices, PrintAPageForEachAppendixInUseWithItsRowsAndAmounts)
{
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);

    // The balance sheet's appendices of the example, from its chart: each has accounts with balances.
    const QStringList outline = Outline(target);
    ASSERT_GE(outline.size(), 2);
    EXPECT_EQ(outline[0], "Bilagor 1");
    EXPECT_EQ(outline[3], "  3 Kundfordringar 3");
    EXPECT_EQ(outline[6], "  6 Kassa och bank 6");
    const QStringList pages = PdfPageTexts(target);
    EXPECT_EQ(pages.size(), outline.size() - 1) << "one page an appendix";
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_THAT(pages[page].toStdString(), HasSubstr(QString("Vallkorsbilaga %1 ").arg(page + 1).toStdString()));
    EXPECT_THAT(pages[5].toStdString(), HasSubstr("Kassa och bank Konto Benämning 2025-12-31 2024-12-31 1910 Kassa 5 000,00 5 000,00 "
                                                  "1930 Företagskonto 1 666 783,36 1 325 689,87 1 671 783,36 1 330 689,87"));
    EXPECT_THAT(pages[2].toStdString(), HasSubstr("1510 Kundfordringar 178 082,31"));
    EXPECT_FALSE(data.blocks.context.hideFooterDate) << "the signature setting is given back";
}

// The example's cash, bank account, loans and equity, each with a form of its item: every form prints on its own page, with what it
// computed (the equity's columns without an account at 0,00, as once the closing is read again), and the cash count and the
// reconciliation linked under the liquid funds print there too.
TEST_F(Appendices, PrintTheFormsOfTheBalanceSheetItems)
{
    RegisterBalanceForms();
    RegisterLedgerForms();
    RegisterBankForms();
    CBlkData2& funds = data.AddAppendix(BlockKind::Blk061, 1910, u"Likvida medel"_s);
    const CBilageNodeInfo& fundsNode = *data.appendixTree.FindNode(funds);
    CBlkData2& cash = *data.appendixTree.AddSubAppendix(fundsNode, u"Kassainventering"_s, BlockKind::Blk010).GetBlock();
    CBlkData2& bank = *data.appendixTree.AddSubAppendix(fundsNode, u"Företagskonto"_s, BlockKind::Blk047).GetBlock();
    CBlkData2& balances = data.AddAppendix(BlockKind::Blk003, 1930, u"Banktillgodohavanden"_s);
    CBlkData2& loans = data.AddAppendix(BlockKind::Blk034, 2350, u"Upplupna räntor"_s);
    CBlkData2& equity = data.AddAppendix(BlockKind::Blk051, 2081, u"Förändring av eget kapital"_s);
    data.appendixTree.RenumberAppendices();
    for (const auto& [block, id, text] : {std::tuple{&funds, 10068, "1910"},
                                          {&funds, 10073, "1930"},
                                          {&cash, 1040, "50"},
                                          {&bank, HeaderCell::Account, "1930"},
                                          {&bank, 1010, "1666783,36"},
                                          {&balances, HeaderCell::Account, "1930"},
                                          {&balances, 1000, "Handelsbanken"},
                                          {&balances, 1200, "1666000"},
                                          {&balances, 1300, "1666783,36"},
                                          {&loans, 1000, "Nordea"},
                                          {&loans, 1200, "2025-10-01"},
                                          {&loans, 1300, "4,5"},
                                          {&loans, 1400, "240000"},
                                          {&equity, 1000, "2081"},
                                          {&equity, 1040, "2091"}})
        EnterCell(*block, id, text);

    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    const QString outline = Outline(target).join(u'\n');
    for (const CBlkData2* block : {&funds, &cash, &bank, &balances, &loans, &equity})
        EXPECT_THAT(outline.toStdString(), HasSubstr(AppendixTitle(*block).toStdString()));
    const QString text = PdfPageTexts(target).join(u' ');
    // Under the equity's main appendix the balances show credit as positive.
    for (const char* shown :
         {"1910 6.1.1 Kassainventering 5 000,00 Differens 0,00", "1930 6.1.2 Företagskonto 1 666 783,36 Differens 0,00",
          "Handelsbanken 1 666 000,00 1 666 783,36 SUMMA LIKVIDA MEDEL 1 666 783,36", "Nordea 2025-10-01 4,50 240 000,00 2 722 SUMMA 2 722",
          "Konto: 2081 2091 Vid årets början 100 000,00 0,00 0,00 0,00 548 700,00", "Totalt eget kapital 774 704,05 648 700,00"})
        EXPECT_THAT(text.toStdString(), HasSubstr(shown));
}

// The reconciliation of employer contributions under the example's accrued costs: both pages print, the months with what they
// computed, the settings on the first and the note on the last.
TEST_F(Appendices, PrintTheReconciliationOfEmployerContributions)
{
    RegisterWagesForms();
    CBlkData2& contributions = data.AddAppendix(BlockKind::Blk070_2019, 2941, u"Avstämning arbetsgivaravgifter"_s);
    data.appendixTree.RenumberAppendices();
    for (const auto& [id, text] : {std::pair{1400, "40000"}, {2510, "12000"}, {100000 + 5000, "Stämmer mot arbetsgivardeklarationerna"}})
        EnterCell(contributions, id, text);

    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    EXPECT_THAT(Outline(target).join(u'\n').toStdString(), HasSubstr(AppendixTitle(contributions).toStdString()));
    const QString text = PdfPageTexts(target).join(u' ');
    // 40 000 at the full rate of 2025, 31,42 %, against 12 000 paid.
    for (const char* shown : {"2025 Jan", "Full arbetsgivaravgift 12 568", "Differens 568", "För regionalt stöd görs med",
                              "Avstämt mot kontrolluppgifter:", "Stämmer mot arbetsgivardeklarationerna"})
        EXPECT_THAT(text.toStdString(), HasSubstr(shown));
}

// The income that is not taxable under the example's tax liability prints the captions of its table and the heading of its own rows
// as soon as it is made, as it does once the closing is saved and opened again.
TEST_F(Appendices, PrintTheHeadingsOfTheIncomeNotTaxedBeforeAndAfterReopening)
{
    RegisterTaxForms();
    data.AddAppendix(BlockKind::Blk072, 2512, u"Ej skattepliktiga intäkter"_s);
    data.appendixTree.RenumberAppendices();
    const auto printed = [this](const QString& name) {
        const QString target = data.BinPath(name);
        User().Pick(target).Answer(u"OK");
        PrintRun run(list, data);
        EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
        return PdfPageTexts(target).filter(u"Ej skattepliktiga intäkter"_s);
    };
    const QStringList made = printed(u"Ny.pdf"_s);
    ASSERT_EQ(made.size(), 1);
    for (const char* shown :
         {"Fältkod Konto Text på INK2 / Kontonamn Saldo konto Saldo Fältkod 4.5.a", "Specifikation av andra intäkter (Fältkod 4.5.c)"})
        EXPECT_THAT(made[0].toStdString(), HasSubstr(shown));
    ASSERT_TRUE(data.SaveChanges());
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(printed(u"Öppnad.pdf"_s), made);
}

// The Fora premiums under the example's accrued social fees: the calendar year's form on two pages, the broken year's on three.
TEST_F(Appendices, PrintTheAccruedForaPremiumsOnTheirPages)
{
    RegisterFeesForms();
    CBlkData2& calendar = data.AddAppendix(BlockKind::Blk124, 2941, u"Upplupna avtalade soc avgifter (Fora)"_s);
    CBlkData2& broken = data.AddAppendix(BlockKind::Blk125, 2941, u"Upplupna avtalade soc avgifter (Fora), brutet"_s);
    // 1 000 000 at 0,6 %, less 4 000 paid: 2 000 to pay.
    for (CBlkData2* block : {&calendar, &broken}) {
        for (const auto& [id, text] : {std::pair{1010, "N"}, {1240, "0,6"}, {1020, "1000000"}, {1750, "4000"}})
            EnterCell(*block, id, text);
        EXPECT_EQ(block->Num(1730), CNum2(6000));
        EXPECT_EQ(block->Num(1780), CNum2(2000));
    }
    EXPECT_EQ(calendar.Num(1930), CNum2(2000));
    EXPECT_EQ(broken.Num(1950), CNum2(2000));
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    const QString pages = PdfPageTexts(target).join(u'\f');
    EXPECT_EQ(pages.count(u"Beräkning skuld premier Fora (årsavräkning)"_s), 2);
    EXPECT_EQ(pages.count(u"Beräkning upplupen skuld premier Fora på upplupen lön och semesterlöneskuld"_s), 2);
    EXPECT_EQ(pages.count(u"Beräkning skuld premier för avtalspension SAF-LO för arbetare"_s), 1);
}

// The payroll tax on the pension costs of a broken year on its three pages: the basis, the Fora premiums and the ITP premiums.
TEST_F(Appendices, PrintThePayrollTaxOnPensionCostsOfABrokenYear)
{
    RegisterPensionForms();
    CBlkData2& pension = data.AddAppendix(BlockKind::Blk123, 2514, u"Särskild löneskatt, brutet räkenskapsår"_s);
    data.appendixTree.RenumberAppendices();
    EnterCell(pension, 1200, "100000");
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    EXPECT_THAT(Outline(target).join(u'\n').toStdString(), HasSubstr(AppendixTitle(pension).toStdString()));
    const QString pages = PdfPageTexts(target).join(u'\f');
    // 100 000 at 24,26 % is 24 260, on top of last year's 31 440 on account 2514.
    for (const char* shown : {"Underlag för särskild löneskatt på pensionskostnader", "Summa beskattningsunderlag = 100 000",
                              "Summa särskild löneskatt 24,26 % = 24 260", "UB konto 2514 55 700",
                              "Specifikation avseende pensionspremier för arbetare (Fora m. fl.)",
                              "Specifikation beräkning av underlag ITP-premier (Alecta, Collectum m.fl.)"})
        EXPECT_THAT(pages.toStdString(), HasSubstr(shown));
}

// The older payroll-tax forms that closings hold print their pages with the notice that a newer form exists.
TEST_F(Appendices, PrintTheOlderPayrollTaxFormsWithTheirNotice)
{
    RegisterPensionForms();
    const BlockKind kinds[] = {BlockKind::Blk021,        BlockKind::Blk021Gml,       BlockKind::Blk021NB, BlockKind::Blk021NB_2008,
                               BlockKind::Blk021NB_2009, BlockKind::Blk021NB_2009_2, BlockKind::Blk119};
    for (const BlockKind kind : kinds) {
        CBlkData2& form = data.AddAppendix(kind, 2514, u"Löneskatt, äldre blankett"_s);
        form.RefreshFromClosingData();
        EnterCell(form,
                  kind == BlockKind::Blk119                                   ? 1180
                  : kind == BlockKind::Blk021 || kind == BlockKind::Blk021Gml ? 1200
                                                                              : 1018,
                  "100000");
    }
    data.appendixTree.RenumberAppendices();
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    const QString pages = PdfPageTexts(target).join(u'\f');
    // Page 1 of each, and page 2 of 021NB_2008 once more.
    EXPECT_EQ(pages.count(u"Ny bilaga finns under Skapa ny bilaga."_s), 8);
    EXPECT_EQ(pages.count(u"Sidan 2 av blankett 021, brutet räkenskapsår"_s), 5);
    EXPECT_EQ(pages.count(u"Sidan 3 av blankett 021, brutet räkenskapsår"_s), 1);
    EXPECT_EQ(pages.count(u"SUMMA AVKASTNINGSSKATT"_s), 1);
    // 100 000 at 24,26 % in the forms whose payroll tax follows the example's year.
    EXPECT_GE(pages.count(u"24 260"_s), 5);
}

TEST_F(Appendices, LeaveOutTheStatusAndTheSignatureUnlessAsked)
{
    list.appendices[Bil::WithStatus] = 1;
    list.appendices[Bil::WithSignatureAndDate] = 1;
    PrintRun withBoth(list, data);
    ASSERT_EQ(withBoth.Run(PrintOutput::Printer), RunOutcome::Done);
    list.appendices[Bil::WithStatus] = 0;
    list.appendices[Bil::WithSignatureAndDate] = 0;
    PrintRun withNeither(list, data);
    ASSERT_EQ(withNeither.Run(PrintOutput::Printer), RunOutcome::Done);
    ASSERT_EQ(host.documents.size(), 2u);
    const QString first = host.documents[0].sides.at(0).join(u' '), bare = host.documents[1].sides.at(0).join(u' ');
    EXPECT_THAT(first.toStdString(), HasSubstr("Status:"));
    EXPECT_THAT(first.toStdString(), HasSubstr("Upprättad av"));
    EXPECT_THAT(bare.toStdString(), testing::Not(HasSubstr("Status:")));
    EXPECT_THAT(bare.toStdString(), testing::Not(HasSubstr("Upprättad av")));
}

// The adjustment saved for the printer moves the appendices on its paper, and leaves the account summary printed with them where it
// was; a PDF file of the run holds its words where it held them before the adjustment was saved.
TEST_F(Appendices, MoveOnThePaperByTheAdjustmentSavedForThePrinter)
{
    list.accountSummary.Vald = true;
    // Each side's first text, and whether it is an appendix's.
    const auto printed = [&] {
        PrintRun run(list, data);
        EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
        // A document for each change of the paper's orientation.
        std::vector<std::pair<QPoint, bool>> sides;
        for (const FakePrintHost::Document& document : host.documents) {
            for (const RecordedPage& side : document.drawings) {
                const auto text = std::ranges::find_if(side.shapes, [](const PageShape& shape) { return shape.index() == 0; });
                sides.emplace_back(text == side.shapes.end() ? QPoint() : std::get<TextShape>(*text).topLeft,
                                   TextLines(side).join(u' ').contains(u"Vallkorsbilaga"));
            }
        }
        host.documents.clear();
        return sides;
    };
    const auto wordsInPdf = [&] {
        const QString target = data.BinPath(u"Bilagor.pdf");
        User().Pick(target);
        EXPECT_EQ(PrintRun(list, data).Run(PrintOutput::PdfFile), RunOutcome::Done);
        return ToolOutput("pdftotext", {"-bbox", target, "-"}).split(u'\n').filter(u"<word");
    };
    const auto before = printed();
    const QStringList pdfBefore = wordsInPdf();
    ASSERT_TRUE(WriteSettingString(host.printer->name, u"-3,2, 0"));
    const auto after = printed();
    ASSERT_EQ(after.size(), before.size());
    int appendixSides = 0, otherSides = 0;
    for (std::size_t side = 0; side < after.size(); ++side) {
        const auto [at, isAppendix] = after[side];
        ++(isAppendix ? appendixSides : otherSides);
        EXPECT_EQ(at, before[side].first + (isAppendix ? QPoint(MmToTwips(-3), MmToTwips(2)) : QPoint())) << side;
    }
    EXPECT_GE(appendixSides, 6);
    EXPECT_GE(otherSides, 1) << "the account summary";
    EXPECT_EQ(wordsInPdf(), pdfBefore);
    EXPECT_FALSE(pdfBefore.isEmpty());
}

TEST_F(Appendices, ThatAreEmbeddedOrExternalAreNamedAndTheRunGoesOn)
{
    CBlkData2& embedded = data.AddAppendix(BlockKind::OleAppendix, 1930, u"Kontoutdrag"_s);
    CBlkData2& external = data.AddAppendix(BlockKind::ExternalDocument, 1930, u"Hyresavtal"_s);
    data.appendixTree.RenumberAppendices();
    MakeDocumentPdf();
    list.appendices[Bil::ExternalDocuments] = 1;

    // On paper both are left out and named, each in its own log; the other appendices print.
    PrintRun printed(list, data);
    ASSERT_EQ(printed.Run(PrintOutput::Printer), RunOutcome::Done);
    ASSERT_EQ(host.textDialogs.size(), 2u);
    EXPECT_THAT(host.textDialogs[0].text.toStdString(),
                HasSubstr("kan bara visas/skrivas ut som PDF. Från programmet som visar PDF kan innehållet skrivas ut"));
    EXPECT_THAT(host.textDialogs[0].text.toStdString(), HasSubstr(AppendixTitle(external).toStdString()));
    EXPECT_THAT(host.textDialogs[1].text.toStdString(), HasSubstr("En OLE-bilaga kan inte skrivas ut i Utskriftscentralen."));
    EXPECT_THAT(host.textDialogs[1].text.toStdString(), HasSubstr(AppendixTitle(embedded).toStdString()));
    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_GE(host.documents[0].sides.size(), 17u);

    // In a merged PDF the external document joins at its level in the tree, under the appendix it belongs to.
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun merged(list, data);
    ASSERT_EQ(merged.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    const QStringList outline = Outline(target);
    const QString documentLine = QString("    %1 ").arg(AppendixTitle(external));
    EXPECT_TRUE(std::ranges::any_of(outline, [&](const QString& line) { return line.startsWith(documentLine); })) << outline.join('\n');
    EXPECT_THAT(PdfPageTexts(target).join(u' ').toStdString(), HasSubstr("Hyresavtal för lokalen"));
    EXPECT_EQ(host.textDialogs.size(), 3u) << "only the embedded one is named again";
}

// The log names an appendix by its title as the user wrote it, in the window and on paper, which set its text with the codes of the
// print engine: an at sign in a title, as "Avtal med kund@foretag.se", once lost the "@f" and set the rest in bold.
TEST_F(Appendices, ThatCannotBePrintedAreNamedAsTheirTitlesAreWritten)
{
    std::vector<const CBlkData2*> external;
    for (const QString& title : {u"Avtal med kund@foretag.se"_s, u"Lån @p Storbanken"_s, u"Aktier @@ nominellt"_s})
        external.push_back(&data.AddAppendix(BlockKind::ExternalDocument, 1930, title));
    data.appendixTree.RenumberAppendices();
    list.appendices[Bil::ExternalDocuments] = 1;
    ASSERT_EQ(PrintRun(list, data).Run(PrintOutput::Printer), RunOutcome::Done);
    ASSERT_EQ(host.textDialogs.size(), 1u);
    const QString log = host.textDialogs[0].text;
    Printable<> printout([&log](CPrintData& out) { out.PrintMultiLineText(log, u"Arial"_s, 11, 0, 100); });
    QStringList printed;
    for (const QStringList& page : PrintedLines(printout))
        printed << page;
    for (const CBlkData2* appendix : external)
        EXPECT_TRUE(printed.contains(AppendixTitle(*appendix))) << AppendixTitle(*appendix).toStdString() << "\n"
                                                                << printed.join(u'\n').toStdString();
}

TEST_F(Appendices, TheCurrentOneThatCannotBePrintedIsExplained)
{
    const struct {
        BlockKind kind;
        QString message;
    } cases[] = {
        {BlockKind::OleAppendix,
         "OLE-bilagan kan inte skrivas ut från Utskriftscentralen. Det finns två sätt att skriva ut den:\n\n- Öppna "
         "bilagan genom att dubbelklicka på den och skriv ut därifrån.\n- Byt ut bilagan mot den nya typen "
         "\"Externt dokument (PDF, Word, Excel)\". Då kan bilagan skrivas ut inifrån Kelvo Vallkor."},
        {BlockKind::ExternalDocument, "En bilaga som är ett externt dokument kan bara skrivas ut till PDF."},
    };
    list.accountSummary.Vald = true;
    for (const auto& [kind, message] : cases) {
        const CBlkData2& block = data.AddAppendix(kind, 1930);
        list.appendices[Bil::Selection] = Bil::Current;
        list.appendices[Bil::CurrentBlockKind] = int(kind);
        list.appendices[Bil::CurrentBlockIndex] = block.GetIndex();
        host.documents.clear();
        PrintRun run(list, data);
        EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
        EXPECT_EQ(User().Texts().value(0), message);
        ASSERT_EQ(host.documents.size(), 1u) << "the account summary still prints";
        EXPECT_EQ(host.documents[0].sides.at(0).value(0), "Kontosammanställning");
        User().boxes.clear();
    }
}

TEST_F(Appendices, ChosenOnesPrintAtTheFirstLevelAndOthersNot)
{
    selection.Build(data.appendixTree, true);
    ASSERT_GE(selection.entries.size(), 6u);
    selection.entries[5].chosen = true; // Kassa och bank
    selection.entries[2].chosen = true; // Kundfordringar
    list.appendices[Bil::Selection] = Bil::Chosen;
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    EXPECT_EQ(Outline(target), (QStringList{"Bilagor 1", "  3 Kundfordringar 1", "  6 Kassa och bank 2"}));
}

// With neither the main appendices' pages with nor without actions asked for, the forms under them still print, each bookmarked
// under the level that is there.
TEST_F(Appendices, FormsPrintWhenTheirMainAppendixPrintsNothing)
{
    RegisterBalanceForms();
    CBlkData2& equity = data.AddAppendix(BlockKind::Blk051, 2081, u"Förändring av eget kapital"_s);
    data.appendixTree.RenumberAppendices();
    list.appendices[Bil::WithoutActions] = 0;
    list.appendices[Bil::WithActions] = 0;
    const QString target = data.BinPath(u"Bilagor.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, data);
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done) << User().Texts().join('\n').toStdString();
    const QStringList outline = Outline(target);
    ASSERT_EQ(outline.size(), 2) << outline.join('\n').toStdString();
    EXPECT_EQ(outline[1], "  " + AppendixTitle(equity) + " 1");
}

// An economic association's appendices speak of its members' contributions where a limited company's speak of its share capital: the
// list's titles, the index, the main appendix's heading and the captions of the equity form. What is stored keeps the template's words.
TEST_F(Appendices, SpeakTheCompanyFormsOwnWords)
{
    RegisterBalanceForms();
    CBlkData2& equity = data.AddAppendix(BlockKind::Blk051, 2081, u"Förändring av eget kapital"_s);
    data.appendixTree.RenumberAppendices();
    const CBilageNodeInfo* capital = nullptr;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes())
        if (node.IsMainAppendix() && node.text.startsWith(u"Aktiekapital"_s))
            capital = &node;
    ASSERT_NE(capital, nullptr);
    for (const bool association : {false, true}) {
        SCOPED_TRACE(association);
        data.books.company.FtgTyp = association ? u"Ekonomisk förening"_s : u"Aktiebolag"_s;
        EXPECT_EQ(capital->ShownName(), association ? u"Medlemsinsatser"_s : u"Aktiekapital"_s);
        const QString target = data.BinPath(association ? u"Förening.pdf"_s : u"Bolag.pdf"_s);
        User().Pick(target).Answer(u"OK");
        PrintRun run(list, data);
        ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
        // The account's name is the bookkeeping's own.
        const std::string text = PdfPageTexts(target).join(u' ').remove(u"2081 Aktiekapital"_s).toStdString();
        const std::string outline = Outline(target).join(u'\n').toStdString();
        for (const char* words : {"Medlemsinsatser", "Nedsättning av medlemsinsatser", "Kapitaltillskott, erhållna"})
            EXPECT_EQ(text.find(words) != std::string::npos, association) << words;
        for (const char* words : {"Aktiekapital", "aktiekapital", "Aktieägartillskott"})
            EXPECT_EQ(text.find(words) != std::string::npos, !association) << words;
        EXPECT_EQ(outline.find("Medlemsinsatser") != std::string::npos, association) << outline;
        EXPECT_TRUE(capital->text.startsWith(u"Aktiekapital"_s));
    }
    EXPECT_EQ(equity.GetName(), u"Förändring av eget kapital"_s);
}
