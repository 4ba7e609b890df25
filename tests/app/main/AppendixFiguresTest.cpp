#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/BokBaseApp.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/tools/CalculatorDlg.h"
#include "app/base/views/DialogView2.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/AppendixInTheFrame.h"
#include "app/main/fixtures/SieUpdate.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "blocks/forms/assets/EquipmentRollForward.h"
#include "blocks/forms/realestate/PropertySummary.h"
#include "blocks/forms/specification/LedgerSpecification.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BilagaSkapa.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "blocks/ui/fixtures/ShownBlock.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/MappingReports.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "exchange/backup/ExchangeServer.h"
#include "exchange/exports/ExportCommands.h"
#include "exchange/exports/XmlExport.h"
#include "print/reports/AppendixPrint.h"
#include "print/reports/PrintKinds.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// The booked result before the allocation (10007) and the largest allocation (10016), a quarter of it cut to the krona, as the tax
// allocation reserve form shows them. The example books 464 618,53 of profit, 126 010 of tax and 200 000 on the reserve
// (examples/README.md): 790 628,53, to the krona 790 629, of which a quarter is 197 657,25. Each 250 kr more in bank charges takes 250 off
// the result: 790 379 and 197 594,75, then 790 129 and 197 532,25.
constexpr std::initializer_list<CellId> resultAndLargestAllocation = {10007, 10016};
const QString asImported = Kronor(u"790 629|197 657"_s);
const QString afterOneBooking = Kronor(u"790 379|197 594"_s);
const QString afterTwoBookings = Kronor(u"790 129|197 532"_s);

// The main window as the program wires it, on the example closing, saved with a tax allocation reserve form under the untaxed reserves.
struct ReservesInTheFrame : AppendixInTheFrame<ExampleHolder> {
    ReservesInTheFrame() : AppendixInTheFrame(Blk060, 2125, u"Periodiseringsfonder"_s), reserves(appendix) {}

    // A closing transaction of these rows, booked as the transaction's dialog ends a booking.
    void Book(std::initializer_list<std::pair<int, int>> rows)
    {
        Books& books = example.books;
        CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
        for (const auto& [account, amount] : rows) {
            CTransRad row;
            row.account = account;
            row.voucherNumber = transaction.number;
            row.SetAmount(CNum2(amount));
            transaction.rows.push_back(row);
        }
        books.closing.SetModified();
        books.transactions.RecalculateAll();
        transaction.NotifyRowAccounts();
        RefreshAfterTransactionChange(books);
        QCoreApplication::processEvents();
    }

    // As "Föreslå transaktion" books a counted cash 250 kr short of the ledger against the bank charges.
    void BookCashShortfall() { Book({{6570, 250}, {1910, -250}}); }

    void CloseAppendixWindow()
    {
        QMdiSubWindow* window = frame.GetActiveChildWindow();
        ASSERT_TRUE(window);
        window->close();
        QCoreApplication::processEvents();
    }

    QString Shown() const { return ShownCells(*reserves, resultAndLargestAllocation); }

    CBlkData2* reserves = nullptr;
};

} // namespace

// An appendix shows the books as they stand: opened after a booking, and while its window is open when one is made.
TEST(AppendixFigures, FollowTheBooksWhenOpenedAfterABookingAndWhileOpen)
{
    ReservesInTheFrame wired;
    wired.OpenFromList(*wired.reserves);
    EXPECT_EQ(wired.Shown(), asImported);
    wired.CloseAppendixWindow();

    wired.BookCashShortfall();
    wired.OpenFromList(*wired.reserves);
    EXPECT_EQ(wired.Shown(), afterOneBooking) << "opened after the booking";

    wired.BookCashShortfall();
    EXPECT_EQ(wired.Shown(), afterTwoBookings) << "open in its window during the booking";
}

// What is printed and what is saved, of an appendix that was not opened after the booking, is what the books give, as a fresh open of
// the closing computes it.
TEST(AppendixFigures, ArePrintedAndSavedAsTheBooksStand)
{
    ReservesInTheFrame wired;
    wired.BookCashShortfall();
    {
        const TempFolder folder;
        const QString pdf = folder.Path(u"bilaga.pdf"_s);
        FakePrintHost host;
        CPrintHandler job;
        AddAppendixToJob(job, wired.reserves, {.withoutActions = true, .withActions = true, .includeOle = false, .withStatus = false});
        ASSERT_GT(job.PrintToPdf(pdf), 0);
        // The thousands separator as a plain blank, however the PDF's text gives it.
        const QString printed = PdfPageTexts(pdf).join(u'\f').replace(QChar(0xA0), u' ');
        EXPECT_TRUE(printed.contains(u"avsättning till periodiseringsfond 790 379 "_s) &&
                    printed.contains(u"25,00 % av 790 379 = 197 594"_s) && !printed.contains(u"790 629"_s))
            << printed.toStdString();
    }

    wired.BookCashShortfall();
    ASSERT_TRUE(wired.example.SaveChanges());
    // The file holds the cells as the block holds them when it is written.
    EXPECT_EQ(wired.Shown(), afterTwoBookings) << "as saved";
    EXPECT_FALSE(wired.example.books.closing.IsModified());
    ASSERT_TRUE(wired.example.Reopen().IsOpened());
    wired.reserves = wired.example.blocks.GetBlock(Blk060);
    ASSERT_TRUE(wired.reserves);
    EXPECT_EQ(wired.Shown(), afterTwoBookings) << "opened anew";
}

// A notice of changed balances that changed none leaves a saved closing unmodified when the appendix is opened.
TEST(AppendixFigures, AnOpeningThatShowsNothingNewLeavesTheClosingUnmodified)
{
    ReservesInTheFrame wired;
    ASSERT_FALSE(wired.example.books.closing.IsModified());
    wired.example.books.accounts.InvalidateResults();
    wired.OpenFromList(*wired.reserves);
    EXPECT_EQ(wired.Shown(), asImported);
    EXPECT_FALSE(wired.example.books.closing.IsModified());
}

namespace {

// Packs nothing: keeps the XML file of the audit basis as the export folder holds it when the exchange server is called.
class KeepingServer : public IExchangeServer {
public:
    explicit KeepingServer(QString xml) : xmlPath(std::move(xml)) { InstallExchangeServer(this); }
    ~KeepingServer() override { InstallExchangeServer(nullptr); }
    Q_DISABLE_COPY_MOVE(KeepingServer)
    void SetHeaderText(const QString&) override {}
    std::optional<QString> SendVallkor(const SendRequest&) override { return std::nullopt; }
    std::optional<ReceivedClosing> ReceiveVallkor(const ReceiveRequest&) override { return std::nullopt; }
    std::optional<QString> SendRevisionUtanDVX(const RevisionRequest&) override
    {
        QFile file(xmlPath);
        if (file.open(QIODevice::ReadOnly))
            xml = QString::fromLatin1(file.readAll());
        return std::nullopt;
    }
    QString xmlPath;
    QString xml;
};

struct ShownPdfs : IPrintRunDesktop {
    ShownPdfs() { SetPrintRunDesktop(this); }
    ~ShownPdfs() override { SetPrintRunDesktop(nullptr); }
    Q_DISABLE_COPY_MOVE(ShownPdfs)
    bool OpenPdf(const QString& path) override
    {
        text += PdfPageTexts(path).join(u'\f').replace(QChar(0xA0), u' ');
        return true;
    }
    void OpenFolder(const QString&) override {}
    QString text;
};

// The reserve of 2019, 100 000 on 2129, is due this year and the other tax adjustments (064) take its uplift of 4 % from the reserve
// form, as the tax allocation reserve tests of this folder have it; an allocation of 210 000 is typed on the form, above the largest of
// 200 672 that it allows before the reversal is booked (25 % of 790 629 and of 12 374 non-deductible less 313 tax-free, cut to the
// krona), and below the 226 672 that it allows after (890 629 with the reversal, 4 000 of uplift besides).
struct DueReserveInTheFrame : ReservesInTheFrame {
    DueReserveInTheFrame()
    {
        Books& books = example.books;
        books.company.KundTyp = CompanyType::LimitedCompany;
        CKonto& due = books.accounts.FindOrAddAccount(2129);
        due.KONTONAMN = u"Periodiseringsfond 2019"_s;
        due.BASKONTO = 2129;
        due.BOKSALDO = -100'000;
        due.FGSALDO = -100'000;
        books.accounts.FindOrAddAccount(8819).KONTONAMN = u"Återföring från periodiseringsfond"_s;
        books.accounts.FindOrAddAccount(8819).BASKONTO = 8819;
        books.accounts.InvalidateResults();
        example.AddAppendix(Blk064, 2512, u"Övriga skattemässiga justeringar"_s);
        EnterCell(*reserves, 10017, u"210000"_s);
        EXPECT_TRUE(example.SaveChanges());
    }

    // The reversal that the form proposes, booked among the closing transactions while no appendix is shown.
    void BookTheReversal() { Book({{2129, 100'000}, {8819, -100'000}}); }
};

// The amount of field 7673, the uplift on a reversed reserve, where an XML export's tax section gives it.
QString UpliftInXml(const QString& xml)
{
    const QRegularExpressionMatch match = QRegularExpression(u"SruKod='7673' Belopp='([^']*)'"_s).match(xml);
    return match.hasMatch() ? match.captured(1) : u"none"_s;
}

// The amount of the uplift's field, "4.6.d", as the field-code report prints it.
QString UpliftInFieldCodeReport(const QString& text)
{
    const QRegularExpressionMatch match = QRegularExpression(u"4\\.6\\.d ([-\\d ]*\\d,\\d\\d)"_s).match(text);
    return match.hasMatch() ? match.captured(1) : u"none"_s;
}

} // namespace

// What the closing check, the exports and the field-code reports read of an appendix is what the appendix shows when it is opened,
// also after a booking that was made while it was not shown.
TEST(AppendixFigures, AreReadAsTheBooksStandByTheCheckTheExportsAndTheFieldCodeReport)
{
    const auto tooLarge = [](DueReserveInTheFrame& wired) {
        ClosingCheck check(wired.example);
        check.RunChecks();
        QStringList found;
        for (const CCheck* finding : check.GetFindings().AllFindings())
            if (finding->checkId == 45)
                found << finding->detailText;
        return found.join(u" / ");
    };
    const auto exportedToOtherPrograms = [](DueReserveInTheFrame& wired) {
        const QString target = wired.example.dataFolder.Path(u"export.xml"_s);
        User().Pick(target);
        ExportToOtherPrograms(wired.example);
        EXPECT_EQ(User().LastText(), u"Exporten är klar"_s);
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? UpliftInXml(QString::fromLatin1(file.readAll())) : u"no file"_s;
    };
    const auto exportedForAudit = [](DueReserveInTheFrame& wired) {
        WriteFileSafely(wired.example.BinPath(u"BlkOLE.bin"), QByteArray(4, 0));
        KeepingServer server(GetXmlExportFileName(wired.example, XmlExportVariant::Audit));
        ExportAuditBasis(wired.example, AuditExportRun::Quiet, wired.example.dataFolder.Path(u"Revision_1.KTR"_s));
        return UpliftInXml(server.xml);
    };
    const auto printedInTheRun = [](DueReserveInTheFrame& wired) {
        ShownPdfs shown;
        CPrintList list;
        list.Reset();
        for (const PrintKindRow& row : PrintKindRows())
            list.Get(row.kind).Vald = false;
        list.mappingTable.Vald = true;
        list.mappingTable[CKopplingsTabellPrintInfoData::FieldCode2] = 1;
        PrintRun run(list, wired.example);
        EXPECT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
        return UpliftInFieldCodeReport(shown.text);
    };
    const auto printedFromTheMappingPage = [](DueReserveInTheFrame& /*wired*/) {
        const TempFolder folder;
        const QString pdf = folder.Path(u"koppling.pdf"_s);
        CPrintHandler job;
        PrintMappingReports(&job, true, false, {.fieldCode2 = true});
        EXPECT_GT(job.PrintToPdf(pdf), 0);
        return UpliftInFieldCodeReport(PdfPageTexts(pdf).join(u'\f').replace(QChar(0xA0), u' '));
    };
    const struct {
        const char* reader;
        std::function<QString(DueReserveInTheFrame&)> read;
        QString beforeTheBooking;
        QString afterTheBooking;
    } readers[] = {
        {"the closing check", tooLarge,
         u"10.1 Periodiseringsfonder: Årets avsättning till periodiseringsfond är större än maximal avsättning."_s, QString()},
        {"the export to other programs", exportedToOtherPrograms, u"0"_s, u"4000"_s},
        {"the audit export", exportedForAudit, u"0"_s, u"4000"_s},
        {"the print run's field-code report", printedInTheRun, u"0,00"_s, u"4 000,00"_s},
        {"the mapping page's field-code report", printedFromTheMappingPage, u"0,00"_s, u"4 000,00"_s},
    };
    for (const auto& [reader, read, beforeTheBooking, afterTheBooking] : readers) {
        DueReserveInTheFrame wired;
        EXPECT_EQ(read(wired), beforeTheBooking) << reader << " before the booking";
        wired.BookTheReversal();
        EXPECT_EQ(read(wired), afterTheBooking) << reader << " after the booking";
    }
}

// A form computed again, where nothing that it takes has changed, leaves the closing as it was read: one opened and closed without a
// change asks for no save. Every form that a closing can hold stands under the bank account's main appendix for it.
TEST(AppendixFigures, ComputedAgainWithNothingNewLeaveTheClosingUnmodified)
{
    const FormsRegistered forms;
    ExampleClosing example;
    for (const BlockRegistryEntry& entry : BlockKindTable()) {
        using enum BlockKind;
        if (entry.blockClass && entry.kind != Blk000 && entry.kind != OleAppendix && entry.kind != ExternalDocument)
            example.AddAppendix(entry.kind, 1930, entry.code.toString());
    }
    ASSERT_TRUE(example.SaveChanges());
    ASSERT_TRUE(example.Reopen().IsOpened());
    ASSERT_FALSE(example.books.closing.IsModified());
    QStringList marking;
    for (CBlkData2* block : example.blocks.AllBlocks()) {
        block->RecalculateAll();
        if (example.books.closing.IsModified())
            marking << FindBlockKind(block->GetKind())->code.toString();
        example.books.closing.SetModified(false);
    }
    EXPECT_EQ(marking, QStringList());
}

namespace {

// The accrued interest on loans under the accrued expenses, whose main appendix lists the accounts of their statement row.
struct AccruedInterestInTheFrame : ReservesInTheFrame {
    AccruedInterestInTheFrame()
    {
        interest = &example.AddAppendix(Blk034, 2960, u"Upplupna räntor på lån"_s);
        const StatementRow* accrued = example.statements.FindRowForAccount(2960);
        main = accrued ? example.appendixTree.FindAppendixNodeForTemplateLine(accrued->id)->GetBlock() : nullptr;
        EXPECT_TRUE(example.SaveChanges());
    }

    CBlkData2* interest = nullptr;
    CBlkData2* main = nullptr;
};

} // namespace

// An account created from a sub-appendix's header, through the chooser's "Skapa konto", is a row of its main appendix at once: in the
// window that the user opens next, and in what the appendix holds without being opened.
TEST(AppendixFigures, AnAccountCreatedFromASubAppendixIsARowOfItsMainAppendix)
{
    AccruedInterestInTheFrame wired;
    auto& main = dynamic_cast<CBlk000&>(*wired.main);
    wired.OpenFromList(main);
    ASSERT_TRUE(main.HasAccountRow(2960));
    ASSERT_FALSE(main.HasAccountRow(2961));
    wired.CloseAppendixWindow();

    wired.OpenFromList(*wired.interest);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    view->GetDocument().GoToCell(HeaderCell::Account);
    User().Answer(u"Ja");
    ModalScript script({{CKontoSelectDlg::chooserTemplate,
                         [](CPDialog& chooser) {
                             static_cast<CKontoSelectDlg&>(chooser).OnCreateAccount();
                             chooser.EndWithOK();
                         }},
                        {160, [](CPDialog& account) {
                             account.SetItemText(CKontoSkapaDlg::Name, u"Upplupna räntor på lån"_s);
                             account.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(u"2960"_s);
                             static_cast<CKontoSkapaDlg&>(account).changed = true;
                             account.EndWithOK();
                         }}});
    TypeIntoCell(*view, u"2961"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(script.shown, (QList<int>{CKontoSelectDlg::chooserTemplate, 160}));
    ASSERT_TRUE(wired.example.books.accounts.AccountExists(2961));
    EXPECT_EQ(wired.interest->FindCell(HeaderCell::Account)->GetDisplayText(), "2961");
    EXPECT_TRUE(main.HasAccountRow(2961)) << "before the main appendix is opened";
    wired.CloseAppendixWindow();

    wired.OpenFromList(main);
    EXPECT_TRUE(main.HasAccountRow(2961)) << "in its window";
}

// An account that the bookkeeping forgot, created on the chart page with a balance typed there, is a row of the main appendix of its
// statement row, with its balance in the appendix's sum, when the appendix is opened next.
TEST(AppendixFigures, AnAccountCreatedOnTheChartPageIsARowOfItsMainAppendix)
{
    AccruedInterestInTheFrame wired;
    auto& main = dynamic_cast<CBlk000&>(*wired.main);
    const CNum2 before = main.GetBlockTotal();
    wired.frame.NavigateToPage(Page::Accounts);
    QCoreApplication::processEvents();
    const CDialogView* view = wired.frame.GetActiveDialogView();
    auto* page = view ? dynamic_cast<CKontoDlg*>(view->GetPage()) : nullptr;
    ASSERT_TRUE(page);
    ModalScript script({{160, [](CPDialog& account) {
                             account.SetItemText(CKontoSkapaDlg::Number, u"296011"_s);
                             account.SetItemText(CKontoSkapaDlg::Name, u"Upplupna räntor, leverantörer"_s);
                             account.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(u"2960"_s);
                             static_cast<CKontoSkapaDlg&>(account).changed = true;
                             account.EndWithOK();
                         }}});
    page->OnNewAccount();
    ASSERT_TRUE(wired.example.books.accounts.AccountExists(296011));
    CKontoGridData& model = page->model;
    ASSERT_TRUE(model.SetCellText(model.FindRowOfAccount(296011), CKontoGridData::Balance, u"-1500"_s));
    QCoreApplication::processEvents();

    // The chart's classes no longer cancel out, which the page warns of when it is left.
    User().Answer(u"&Fortsätt ändå");
    wired.OpenFromList(main);
    EXPECT_TRUE(main.HasAccountRow(296011));
    EXPECT_EQ(main.GetBlockTotal(), before + CNum2(1500));
}

namespace {

// The appendix's pages as a print of it alone gives them, with the thousands separator as a plain blank.
QString PrintedAlone(CBlkData2& block, const TempFolder& folder)
{
    const QString pdf = folder.Path(u"bilaga.pdf"_s);
    FakePrintHost host;
    CPrintHandler job;
    AddAppendixToJob(job, &block, {.withoutActions = true, .withActions = true, .includeOle = false, .withStatus = false});
    if (job.PrintToPdf(pdf) <= 0)
        return {};
    return PdfPageTexts(pdf).join(u'\f').replace(QChar(0xA0), u' ');
}

} // namespace

// A form made in this session, as the new appendix dialog makes it from the shipped list, prints its computed figures (the sums, the
// differences, box 49) as the same form prints them once the closing is read again: a VAT correction and a VAT specification, a bank
// reconciliation, a tax form, a fixed-asset schedule, a property form and an accruals form. The first VAT correction is filled in, the
// second left as made.
TEST(AppendixFigures, OfAFormMadeInThisSessionArePrintedAsOnceTheClosingIsReadAgain)
{
    const FormsRegistered registered;
    ExampleClosing example;
    struct Made {
        const char* code;
        int account;
        QString printed;
        BlockRef ref;
    };
    Made forms[] = {{"131", 2650, {}, {}}, {"131", 2650, {}, {}}, {"132", 2650, {}, {}},   {"046", 1930, {}, {}},
                    {"015", 2512, {}, {}}, {"016", 1220, {}, {}}, {"127.F", 1220, {}, {}}, {"019.A", 1710, {}, {}}};
    const TempFolder folder;
    for (Made& form : forms) {
        const QString code = QString::fromLatin1(form.code);
        const StatementRow* row = example.statements.FindRowForAccount(form.account);
        const CBilageNodeInfo* parent = row ? example.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
        ASSERT_TRUE(parent) << form.code;
        CBlkData2* block = example.appendixTree.AddSubAppendix(*parent, code, FindBlockKindByCode(code), code).GetBlock();
        ASSERT_TRUE(block) << form.code;
        example.appendixTree.RenumberAppendices();
        if (&form == &forms[0])
            EnterCells(*block, {{1090, "10000"}, {1100, "12500"}, {1590, "8000"}, {1600, "9000"}});
        form.ref = block->GetRef();
        form.printed = PrintedAlone(*block, folder);
        ASSERT_FALSE(form.printed.isEmpty()) << form.code;
    }
    EXPECT_TRUE(forms[0].printed.contains(u"Summa utgående moms 0 0 0"_s) && forms[0].printed.contains(u"49 2 000 3 500 +/- = 1 500"_s))
        << forms[0].printed.simplified().toStdString();

    ASSERT_TRUE(example.SaveChanges());
    ASSERT_TRUE(example.Reopen().IsOpened());
    for (const Made& form : forms) {
        CBlkData2* block = example.blocks.GetBlock(form.ref);
        ASSERT_TRUE(block) << form.code;
        EXPECT_EQ(form.printed.simplified().toStdString(), PrintedAlone(*block, folder).simplified().toStdString()) << form.code;
    }
}

namespace {

// The liquid funds under the cash, with a count of the cash linked under them as the appendix list makes it.
struct CashCountInTheFrame : AppendixInTheFrame<ExampleHolder> {
    CashCountInTheFrame() : AppendixInTheFrame(Blk061, 1910, u"Likvida medel"_s), funds(appendix)
    {
        CBilageNodeInfo* node = example.appendixTree.FindNode(*funds);
        cash = example.appendixTree.AddSubAppendix(*node, u"Kassainventering"_s, Blk010, u"010"_s).GetBlock();
        example.appendixTree.RenumberAppendices();
        EXPECT_TRUE(example.SaveChanges());
    }

    CBlkData2* funds = nullptr;
    CBlkData2* cash = nullptr;
};

} // namespace

// The liquid funds name each cash count by its number and title. A title that the user types over in the count's own header is the one
// that the liquid funds show and print, also once the closing is read again, as when the appendix is renamed in the appendix list.
TEST(AppendixFigures, TheLiquidFundsNameTheCashCountByTheTitleTypedInItsHeader)
{
    CashCountInTheFrame wired;
    ASSERT_TRUE(wired.cash);
    const QString number = wired.cash->GetAppendixNumberText();
    ASSERT_EQ(ShownCells(*wired.funds, {12000}), number + u" Kassainventering"_s);

    wired.OpenFromList(*wired.cash);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    view->GetDocument().GoToCell(HeaderCell::Title);
    TypeIntoCell(*view, u"Kassa butiken"_s);
    ASSERT_EQ(wired.example.appendixTree.FindNode(*wired.cash)->text, u"Kassa butiken"_s);
    EXPECT_EQ(ShownCells(*wired.funds, {12000}), number + u" Kassa butiken"_s);

    wired.example.books.closing.SetModified();
    ASSERT_TRUE(wired.example.SaveChanges());
    ASSERT_TRUE(wired.example.Reopen().IsOpened());
    CBlkData2* funds = wired.example.blocks.GetBlock(Blk061);
    ASSERT_TRUE(funds);
    const TempFolder folder;
    const QString printed = PrintedAlone(*funds, folder);
    EXPECT_TRUE(printed.contains(number + u" Kassa butiken"_s) && !printed.contains(u"Kassainventering"_s)) << printed.toStdString();
}

// A count typed into the cash count and ended by the main window's key for the ready mark (Ctrl+Skift+K) goes in first: the count, its
// amount and the liquid funds' row show it, and the count is marked ready, "Klar".
TEST(AppendixFigures, ACountEndedByTheReadyMarksKeyIsKeptAndMarkedReady)
{
    CashCountInTheFrame wired;
    wired.OpenFromList(*wired.cash);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    view->GetDocument().GoToCell(1020);
    TypeIntoCell(*view, u"3"_s, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    // Three 500-kronor notes.
    EXPECT_EQ(ShownCells(*wired.cash, {1020, 1030, 1210}), u"3|1\u00A0500,00|1\u00A0500,00"_s);
    EXPECT_EQ(ShownCells(*wired.funds, {10079}), u"1\u00A0500,00"_s);
    EXPECT_TRUE(wired.cash->IsReady());
    EXPECT_EQ(ShownCells(*wired.cash, {HeaderCell::Status}), u"Klar"_s);
}

namespace {

// Types what does not read into an appendix cell that shows `kept`: the appendix asks, and the cell keeps what it showed whether the
// user goes back to the typing and leaves it with Esc, or goes on. `alsoKept` checks what the cell feeds.
void ExpectUnreadableTypingLeavesTheCell(CBlkView& view, const CBlkData& block, int cell, const QString& typed, const QString& kept,
                                         const std::function<void(const QString&)>& alsoKept = {},
                                         const QString& message = u"Felaktigt tal."_s)
{
    for (const QString& answer : {u"Avbryt"_s, u"Fortsätt ändå"_s}) {
        User().boxes.clear();
        User().Answer(answer);
        view.GetDocument().GoToCell(cell);
        TypeIntoCell(view, typed);
        EXPECT_EQ(User().Texts(), QStringList{message}) << answer.toStdString();
        if (answer == u"Avbryt") {
            EXPECT_EQ(view.GetEdit().GetText(), typed) << "the typing is given back";
            QTest::keyClick(&view.GetEdit(), Qt::Key_Escape);
        }
        EXPECT_EQ(ShownCells(block, {cell}), kept) << answer.toStdString();
        if (alsoKept)
            alsoKept(answer);
    }
}

} // namespace

// The calculator opened by F8 from an amount of the cash count takes the amount, and "Överför" puts its result into the cell, in
// Swedish form and rounded to the cell's decimals, and into the liquid funds' row that the count feeds.
TEST(AppendixFigures, TheCalculatorsResultGoesIntoTheCellItWasOpenedFrom)
{
    CashCountInTheFrame wired;
    wired.OpenFromList(*wired.cash);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    constexpr int voucher = 1200;
    view->GetDocument().GoToCell(voucher);
    TypeIntoCell(*view, u"1 000,50"_s);
    const struct {
        QString keys;
        QString shown;
    } cases[] = {{u"*3="_s, u"3\u00A0001,50"_s}, {u"/7="_s, u"428,79"_s}};
    for (const auto& [keys, shown] : cases) {
        QApplication::setActiveWindow(&wired.frame);
        view->GetDocument().GoToCell(voucher);
        QString taken;
        ModalScript script({{1400, [&taken, &keys](CPDialog& calculator) {
                                 auto* display = calculator.GetItem<QLineEdit>(1401);
                                 taken = display->text();
                                 QTest::keyClicks(display, keys);
                                 QTest::keyClick(display, Qt::Key_Return);
                             }}});
        QTest::keyClick(&view->GetEdit(), Qt::Key_F8);
        EXPECT_EQ(script.shown, QList<int>{1400});
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownCells(*wired.cash, {voucher}), shown) << keys.toStdString() << " from " << taken.toStdString();
        EXPECT_EQ(ShownCells(*wired.funds, {10079}), shown) << keys.toStdString();
    }
}

// An amount typed with a point for the comma does not read: the cell and the funds' row keep the amount.
TEST(AppendixFigures, AnAmountThatDoesNotReadLeavesTheCellItsAmount)
{
    CashCountInTheFrame wired;
    wired.OpenFromList(*wired.cash);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    constexpr int voucher = 1200;
    view->GetDocument().GoToCell(voucher);
    TypeIntoCell(*view, u"250"_s);
    ASSERT_EQ(ShownCells(*wired.cash, {voucher}), u"250,00"_s);
    ExpectUnreadableTypingLeavesTheCell(*view, *wired.cash, voucher, u"100.25"_s, u"250,00"_s, [&wired](const QString& answer) {
        EXPECT_EQ(ShownCells(*wired.funds, {10079}), u"250,00"_s) << answer.toStdString();
    });
}

// A number of flats typed with a point, as "1.5", does not read: it is refused as an amount is and the cell keeps its count, where the
// point was dropped at the keyboard and the count became 15 without a word.
TEST(AppendixFigures, ACountTypedWithAPointLeavesTheCellItsCount)
{
    AppendixInTheFrame<ExampleHolder> wired(Blk130, 1110, u"Hyreshus"_s);
    wired.OpenFromList(*wired.appendix);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    constexpr int flats = 1100;
    view->GetDocument().GoToCell(flats);
    TypeIntoCell(*view, u"12"_s);
    ASSERT_EQ(ShownCells(*wired.appendix, {flats}), u"12"_s);
    ExpectUnreadableTypingLeavesTheCell(*view, *wired.appendix, flats, u"1.5"_s, u"12"_s);
}

// A date of acquisition that is no date, as a thirteenth month, keeps the date that the schedule held, where "Fortsätt ändå" emptied
// it and the asset was depreciated for the whole year.
TEST(AppendixFigures, ADateThatDoesNotReadLeavesTheScheduleItsDate)
{
    AppendixInTheFrame<ExampleHolder> wired(Blk022, 1220, u"Inventarier"_s);
    wired.OpenFromList(*wired.appendix);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    constexpr int acquired = 1050;
    view->GetDocument().GoToCell(acquired);
    TypeIntoCell(*view, u"2025-07-01"_s);
    ASSERT_EQ(ShownCells(*wired.appendix, {acquired}), u"2025-07-01"_s);
    User().boxes.clear();
    for (const QString& typed : {u"2025-13-01"_s, u"2025-02-30"_s})
        ExpectUnreadableTypingLeavesTheCell(*view, *wired.appendix, acquired, typed, u"2025-07-01"_s, {},
                                            u"Felaktigt datum.\n\nAnge datum i formatet År-Månad-Dag."_s);
}

// Removing the last page of a specification while its cursor stands there keeps the keyboard in the form, on that row of the page
// that is last now, where it went to the header's buttons and left typing to fall nowhere.
TEST(AppendixFigures, RemovingTheLastPageLeavesTheCursorOnThePageBefore)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk001, 1630, u"Skattekonto"_s);
    wired.OpenFromList(*wired.appendix);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(wired.frame.RunCommand(BlockCommand::AddPage));
    ASSERT_EQ(wired.appendix->GetLayoutPageCount(), 2);
    constexpr CellId fifthAmount = 1104;
    view->GetDocument().GoToCell(ToPageCellId(1, fifthAmount));
    ASSERT_EQ(view->GetEdit().cellId, ToPageCellId(1, fifthAmount));

    User().Answer(u"Ja");
    ASSERT_TRUE(wired.frame.RunCommand(BlockCommand::RemoveLastPage));
    ASSERT_EQ(wired.appendix->GetLayoutPageCount(), 1);
    EXPECT_EQ(view->GetEdit().cellId, fifthAmount);
    EXPECT_EQ(QApplication::focusWidget(), &view->GetEdit());
    TypeIntoCell(*view, u"125"_s);
    EXPECT_EQ(ShownCells(*wired.appendix, {fifthAmount}), u"125,00"_s);
}

// A title changed in "Ändra bilaga..." heads every page of a specification on the screen and in print, as one typed into its header
// does, where the later pages kept the old title.
TEST(AppendixFigures, ATitleChangedInTheDialogHeadsEveryPage)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk001, 1630, u"Skattekonto"_s);
    wired.OpenFromList(*wired.appendix);
    ASSERT_TRUE(wired.frame.RunCommand(BlockCommand::AddPage));
    wired.frame.GetActiveChildWindow()->close();
    wired.frame.NavigateToPage(Page::Appendices);
    QCoreApplication::processEvents();
    const CDialogView* page = wired.frame.GetActiveDialogView();
    auto* list = page ? dynamic_cast<CVallKorBilDlg*>(page->GetPage()) : nullptr;
    ASSERT_TRUE(list);
    list->SelectNode(*wired.example.appendixTree.FindNode(*wired.appendix));
    ModalScript script({{CBilagaSkapa::templateId, [](CPDialog& dialog) {
                             dialog.SetItemText(CBilagaSkapa::Heading, u"Skattekonto 2025"_s);
                             dialog.EndWithOK();
                         }}});
    ASSERT_TRUE(list->CreateOrEditAppendix(false));
    ASSERT_EQ(script.shown, QList<int>{CBilagaSkapa::templateId});
    EXPECT_EQ(ShownCells(*wired.appendix, {HeaderCell::Title, ToPageCellId(1, HeaderCell::Title)}), u"Skattekonto 2025|Skattekonto 2025"_s);
}

// Merging a statement row into another main appendix takes the row's accounts along: the main appendix that gave the row up, and
// stays for its sub-appendix, lists none of them any more, so that the list and the printed appendices count no balance twice.
TEST(AppendixFigures, AMainAppendixThatGivesItsRowToAMergeListsItsAccountsNoMore)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk001, 1630, u"Skattekonto"_s);
    const Statements& statements = wired.example.statements;
    CBilageTreeNodePtrList& tree = wired.example.appendixTree;
    CBilageNodeInfo* receivables = tree.FindAppendixNodeForTemplateLine(statements.FindRowForAccount(1510)->id);
    const int otherRow = statements.FindRowForAccount(1630)->id;
    CBilageNodeInfo* other = tree.FindAppendixNodeForTemplateLine(otherRow);
    ASSERT_TRUE(receivables && other && receivables != other);
    auto& merged = dynamic_cast<CBlk000&>(*receivables->GetBlock());
    auto& gaveUp = dynamic_cast<CBlk000&>(*other->GetBlock());
    wired.OpenFromList(gaveUp);
    ASSERT_TRUE(gaveUp.HasAccountRow(1630));
    wired.frame.GetActiveChildWindow()->close();

    wired.frame.NavigateToPage(Page::Appendices);
    QCoreApplication::processEvents();
    auto* list = dynamic_cast<CVallKorBilDlg*>(wired.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(list);
    list->SelectNode(*receivables);
    User().Answer(u"Ja");
    ModalScript script({{145, [otherRow](CPDialog& dialog) {
                             auto& rows = *dialog.GetItem<QListWidget>(CBilagaSkapa::BalanceRows);
                             for (int row = 0; row < rows.count(); ++row)
                                 if (rows.item(row)->data(Qt::UserRole).toInt() == otherRow)
                                     rows.item(row)->setCheckState(Qt::Checked);
                             dialog.EndWithOK();
                         }}});
    ASSERT_TRUE(list->CreateOrEditAppendix(false));
    ASSERT_EQ(script.shown, QList<int>{145});
    ASSERT_EQ(tree.FindAppendixNodeForTemplateLine(otherRow), receivables);
    ASSERT_EQ(tree.FindNode(gaveUp), other) << "kept for its sub-appendix";

    EXPECT_TRUE(merged.HasAccountRow(1510) && merged.HasAccountRow(1630));
    EXPECT_EQ(merged.GetBlockTotal().ToText(), u"179586,31"_s) << "178 082,31 and 1 504,00";
    EXPECT_FALSE(gaveUp.HasAccountRow(1630));
    EXPECT_EQ(wired.example.accountLinks.FindLedgerSpecificationBlock(1630), &merged) << "the account's own appendix";
    EXPECT_TRUE(gaveUp.GetBlockTotal().IsZero()) << gaveUp.GetBlockTotal().ToText().toStdString();
}

// The reserves form under a main appendix reads its accounts with the sign of the main appendix's statement row: linked in "Ändra
// bilaga..." to a row of the assets, the credit balances on the reserve accounts show as stored, in minus, and linked back to the
// untaxed reserves they show as reserves again, at once, where the form kept the figures of the row it had until its box "Saldo för
// raden ..." was unticked and ticked.
TEST(AppendixFigures, AReserveFormFollowsTheSignOfTheRowItsMainAppendixIsLinkedTo)
{
    ReservesInTheFrame wired;
    const Statements& statements = wired.example.statements;
    CBilageTreeNodePtrList& tree = wired.example.appendixTree;
    const int reservesRow = statements.FindRowForAccount(2125)->id;
    CBilageNodeInfo* main = tree.FindAppendixNodeForTemplateLine(reservesRow);
    ASSERT_TRUE(main && main->GetBlock() == wired.reserves->GetLinkedBlock());
    // The allocations of 2020-2026 and what remains of each.
    const std::initializer_list<CellId> allocations = {11080, 11020, 11030, 11040, 11050, 11060, 14000};
    const std::initializer_list<CellId> remaining = {15080, 15000, 15010, 15030, 15040, 15050, 15060};
    // The example's five reserves, 660 000 in all, each in the column of its year.
    const QString shown = Kronor(u"0|0|90 000|110 000|120 000|140 000|200 000"_s);
    ASSERT_EQ(ShownCells(*wired.reserves, allocations), shown);

    wired.frame.NavigateToPage(Page::Appendices);
    QCoreApplication::processEvents();
    auto* list = dynamic_cast<CVallKorBilDlg*>(wired.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(list);
    const auto relink = [&](const std::function<bool(const QListWidgetItem&)>& linked) {
        list->SelectNode(*main);
        ModalScript script({{CBilagaSkapa::templateId, [&](CPDialog& dialog) {
                                 auto& rows = *dialog.GetItem<QListWidget>(CBilagaSkapa::BalanceRows);
                                 for (int row = 0; row < rows.count(); ++row)
                                     rows.item(row)->setCheckState(linked(*rows.item(row)) ? Qt::Checked : Qt::Unchecked);
                                 dialog.EndWithOK();
                             }}});
        ASSERT_TRUE(list->CreateOrEditAppendix(false));
        ASSERT_EQ(script.shown, QList<int>{CBilagaSkapa::templateId});
    };

    relink([](const QListWidgetItem& row) { return row.text() == u"TILLGÅNGAR"; });
    ASSERT_NE(tree.FindAppendixNodeForTemplateLine(reservesRow), main);
    EXPECT_EQ(ShownCells(*wired.reserves, allocations), Kronor(u"0|0|-90 000|-110 000|-120 000|-140 000|-200 000"_s));
    EXPECT_TRUE(ShownCells(*wired.reserves, remaining).contains(u'#'));

    relink([&](const QListWidgetItem& row) { return row.data(Qt::UserRole).toInt() == reservesRow; });
    ASSERT_EQ(tree.FindAppendixNodeForTemplateLine(reservesRow), main);
    EXPECT_EQ(ShownCells(*wired.reserves, allocations), shown);
    EXPECT_FALSE(ShownCells(*wired.reserves, remaining).contains(u'#'));
}

// Tax paid beyond the tax is a claim: the balance sheet shows the tax accounts among the other receivables in each year where they add
// up to a debit, and so do the appendices, where the tax liabilities' appendix once listed the claim as a debt. The example's tax
// accounts hold 120 000 paid against 126 010 and 32 605 of tax, and last year 102 000 against 89 863 and 31 440; 50 000 more paid makes
// this year 11 385 of claim, beside the 1 504 on the tax account (1 408 last year), while last year stays 19 303 of debt.
TEST(AppendixFigures, TaxAccountsInDebitStandInTheAppendixOfTheOtherReceivables)
{
    const FormsRegistered registered;
    ExampleClosing example;
    CKonto* paid = example.books.accounts.FindAccount(2518);
    ASSERT_TRUE(paid);
    paid->BOKSALDO = CNum2(170'000);
    const auto appendixOf = [&](int baseAccount) -> CBlk000& {
        const CBilageNodeInfo* node =
            example.appendixTree.FindAppendixNodeForTemplateLine(example.statements.FindRowForAccount(baseAccount)->id);
        return dynamic_cast<CBlk000&>(*node->GetBlock());
    };
    CBlk000& receivables = appendixOf(1630);
    CBlk000& taxes = appendixOf(2518);
    receivables.SetAppendixNumberText(u"7"_s);
    taxes.SetAppendixNumberText(u"20"_s);
    example.appendixTree.RefreshAllAppendices();

    const auto shown = [](const CBlk000& appendix) {
        QStringList rows;
        for (const CBlk000RadKonto& row : appendix.GetRows())
            rows << u"%1 %2|%3"_s.arg(QString::number(row.account), row.balanceText, row.previousBalanceText);
        return rows.join(u", ").replace(u'\u00A0', u' ');
    };
    EXPECT_EQ(shown(receivables), u"1630 1 504,00|1 408,00, 2512 -126 010,00|Se bilaga 20, 2514 -32 605,00|Se bilaga 20, "
                                  u"2518 170 000,00|Se bilaga 20"_s);
    EXPECT_EQ(receivables.GetBlockTotal().ToText(), u"12889,00"_s);
    EXPECT_EQ(shown(taxes), u"2512 Se bilaga 7|89 863,00, 2514 Se bilaga 7|31 440,00, 2518 Se bilaga 7|-102 000,00"_s);
    EXPECT_TRUE(taxes.GetBlockTotal().IsEmpty() || taxes.GetBlockTotal().IsZero());

    // Both years a claim: the tax liabilities' appendix lists the accounts no more.
    paid->FGSALDO = CNum2(140'000);
    example.appendixTree.RefreshAllAppendices();
    EXPECT_EQ(shown(taxes), u""_s);
    EXPECT_TRUE(receivables.HasAccountRow(2518));
}

// The menu's "Bilagor", chosen in an appendix window, brings the list to the front, as "Tillbaka" does, where it reopened the appendix
// that stood in front already, so that nothing happened.
TEST(AppendixFigures, TheMenusAppendicesInAnAppendixWindowShowTheList)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk001, 1630, u"Skattekonto"_s);
    wired.OpenFromList(*wired.appendix);
    const CAppView* appendix = wired.frame.GetActiveChildView();
    ASSERT_TRUE(appendix && appendix->GetShownBlock() == wired.appendix);
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::AppendicesPage));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(wired.frame.GetActiveChildView(), wired.frame.pages.GetView(PageView::Appendices));
}

// "Uppdatera saldo från SIE-fil" chosen in an appendix window, taken or given up in the list of files: the user is back in that
// appendix, with the file's balances where it was taken, where the update left the user on "Min sida" and the reconciliation's header
// with the old balance of its account.
TEST(AppendixFigures, AnUpdateStartedInAnAppendixReturnsToIt)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk003, 1930, u"Bank"_s);
    CBlkData2& bank = *wired.appendix;
    ASSERT_TRUE(bank.SetCellText(HeaderCell::Account, u"1930"_s, Edit::Modified));
    const TempFolder sie;
    WriteLaterSieFile(sie, "#UB 0 1930 1666783.36", "#UB 0 1930 1667783.36");
    for (const bool taken : {false, true}) {
        wired.OpenFromList(bank);
        ModalScript script(SieUpdateActions(taken));
        User().boxes.clear();
        // The changed balance has no other side.
        if (taken)
            User().Answer(u"Nej").Answer(u"Fortsätt");
        ASSERT_TRUE(wired.frame.RunCommand(Cmd::UpdateFromSie));
        for (int round = 0; round < 100 && (script.shown.size() < (taken ? 2 : 1) || QApplication::activeModalWidget()); ++round)
            QTest::qWait(20);
        QCoreApplication::processEvents();
        const auto* view = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
        EXPECT_TRUE(view && view->GetDocument().GetBlock() == &bank) << taken << User().Texts().join(u'|').toStdString();
        EXPECT_EQ(CNum2(wired.example.books.accounts.FindAccount(1930)->BOKSALDO).ToText(), taken ? u"1667783,36"_s : u"1666783,36"_s)
            << taken;
        // The reconciliation's booked balance is the account's new one, where it kept the old.
        EXPECT_EQ(bank.FindCell(HeaderCell::Balance)->GetDisplayText(), Kronor(taken ? u"1 667 783,36"_s : u"1 666 783,36"_s)) << taken;
    }
}

namespace {

// "Uppdatera saldo" from a later SIE file of the year, the example's with each line FROM changed to TO, every change approved and no
// other side asked for the changed balances.
void UpdateFromLaterSieFile(CMainFrame& frame, std::initializer_list<std::pair<const char*, const char*>> lines)
{
    const TempFolder sie;
    QByteArray later = ReadTestFile(ExampleSiePath());
    for (const auto& [from, to] : lines) {
        ASSERT_TRUE(later.contains(from)) << from;
        later.replace(from, to);
    }
    sie.Write(u"senare.se", later);
    WriteSettingString(u"SiePath", sie.Path());
    ModalScript script(SieUpdateActions(true));
    User().Answer(u"Nej");
    ASSERT_TRUE(frame.RunCommand(Cmd::UpdateFromSie));
    for (int round = 0; round < 100 && (script.shown.size() < 2 || QApplication::activeModalWidget()); ++round)
        QTest::qWait(20);
    QCoreApplication::processEvents();
}

// The appendix saved, marked ready, in the closing read again.
CBlkData2* ReadyInTheReopenedClosing(AppendixInTheFrame<ExampleHolder>& wired)
{
    wired.appendix->GetStatus().SetDone();
    // The appendix goes with the closing that is closed: what finds it again is taken before.
    const BlockKind kind = wired.appendix->GetKind();
    const int number = wired.appendix->GetAppendixNumber();
    EXPECT_TRUE(wired.example.SaveChanges());
    EXPECT_TRUE(wired.example.Reopen().IsOpened());
    CBlkData2* block = wired.example.blocks.FindBlockByNumber(kind, number);
    EXPECT_TRUE(block && block->IsReady());
    return block;
}

bool ListedInAccountAnalysis(const CBlkData2& block, int account)
{
    const std::vector<AppendixLinkLine> users = AccountLinksOf(block.GetContext())->ListAppendixLinks(account);
    return std::ranges::any_of(users, [&](const AppendixLinkLine& line) { return line.block == &block; });
}

} // namespace

// An equipment specification read again with the closing follows its accounts as one made in the session does: a later SIE file
// of the year with 10 000 more at cost on 1220 (and 10 000 less in the bank) takes its ready mark to "Ändrad", and the account
// analysis of 1220 lists it, where it stayed "Klar" and unlisted until its accounts were typed again. The opening cost typed over the
// account's 540 000 stays as typed, as it does in the session.
TEST(AppendixFigures, AnEquipmentSpecificationReadAgainFollowsItsAccounts)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk016, 1220, u"Inventarier specifikation"_s);
    EnterCells(*wired.appendix, {{CBlk016::AcquisitionAccount, "1220"},
                                 {CBlk016::DepreciationAccount, "1229"},
                                 {CBlk016::CostAccount, "7832"},
                                 {CBlk016::OpeningAcquisition, "535000"}});
    CBlkData2* equipment = ReadyInTheReopenedClosing(wired);
    ASSERT_TRUE(equipment);

    UpdateFromLaterSieFile(wired.frame,
                           {{"#UB 0 1220 680000.00", "#UB 0 1220 690000.00"}, {"#UB 0 1930 1666783.36", "#UB 0 1930 1656783.36"}});
    ASSERT_EQ(CNum2(wired.example.books.accounts.FindAccount(1220)->BOKSALDO).ToText(), u"690000,00"_s);

    EXPECT_EQ(equipment->GetStatus().GetText(), u"Ändrad"_s);
    EXPECT_TRUE(ListedInAccountAnalysis(*equipment, 1220));
    EXPECT_EQ(ShownCells(*equipment, {CBlk016::OpeningAcquisition}), Kronor(u"535 000,00"_s));
}

// A property tax summary read again with the closing follows its cost and liability accounts as one made in the session does: a later
// SIE file of the year that books the 8 000 of fee on 5191 and 2513 takes its ready mark to "Ändrad", and the account analysis of each
// lists it, where it stayed "Klar" and unlisted until an account was typed again.
TEST(AppendixFigures, APropertyTaxSummaryReadAgainFollowsItsAccounts)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk126, 2513, u"Fastighetsskatt"_s);
    for (const auto& [number, name] :
         {std::pair{2513, u"Beräknad fastighetsskatt/fastighetsavgift"_s}, {5191, u"Fastighetsskatt/fastighetsavgift"_s}}) {
        CKonto& account = wired.example.books.accounts.FindOrAddAccount(number);
        account.KONTONAMN = name;
        account.BASKONTO = number;
    }
    EnterCells(*wired.appendix,
               {{CBlkFastighetSamling::DebitAccount, "5191"}, {CBlkFastighetSamling::CreditAccount, "2513"}, {21014, "800000"}});
    CBlkData2* summary = ReadyInTheReopenedClosing(wired);
    ASSERT_TRUE(summary);
    EXPECT_EQ(ShownCells(*summary, {CBlkFastighetSamling::YearTotal, CBlkFastighetSamling::Liability}), Kronor(u"8 000|8 000"_s));

    UpdateFromLaterSieFile(wired.frame, {{"#UB 0 1930 1666783.36", "#UB 0 1930 1666783.36\n#UB 0 2513 -8000.00"},
                                         {"#RES 0 5910 73629.00", "#RES 0 5910 73629.00\n#RES 0 5191 8000.00"}});
    ASSERT_EQ(CNum2(wired.example.books.accounts.FindAccount(2513)->BOKSALDO).ToText(), u"-8000,00"_s);

    EXPECT_EQ(summary->GetStatus().GetText(), u"Ändrad"_s);
    EXPECT_TRUE(ListedInAccountAnalysis(*summary, 2513));
    EXPECT_TRUE(ListedInAccountAnalysis(*summary, 5191));
    EXPECT_TRUE(summary->GetLedgerDifference().empty());
}

// A main appendix moved by "Ändra" to a row on the other side of the balance sheet gives its sub-appendices its sign at once: the
// bank reconciliation under the liquid funds, open in its window, shows 1930's 1 666 783,36 as the liabilities list it once the
// main appendix takes the row of the trade payables instead, and as a debit again when it goes back.
TEST(AppendixFigures, AMainAppendixMovedToTheOtherSideGivesTheOpenSubAppendixItsSign)
{
    AppendixInTheFrame<ExampleHolder> wired(BlockKind::Blk003, 1930, u"Bank"_s);
    CBlkData2& bank = *wired.appendix;
    ASSERT_TRUE(bank.SetCellText(HeaderCell::Account, u"1930"_s, Edit::Modified));
    const Statements& statements = wired.example.statements;
    CBilageTreeNodePtrList& tree = wired.example.appendixTree;
    const int assetRow = statements.FindRowForAccount(1930)->id;
    const int liabilityRow = statements.FindRowForAccount(2440)->id;
    CBilageNodeInfo* main = tree.FindAppendixNodeForTemplateLine(assetRow);
    ASSERT_TRUE(main && main != tree.FindAppendixNodeForTemplateLine(liabilityRow));
    wired.OpenFromList(bank);
    const QString debit = Kronor(u"1 666 783,36"_s);
    ASSERT_EQ(bank.FindCell(HeaderCell::Balance)->GetDisplayText(), debit);

    const auto moveTo = [&](int taken, int given) {
        wired.frame.NavigateToPage(Page::Appendices);
        QCoreApplication::processEvents();
        // The list beside the appendix's window, which stays open.
        const auto* page = dynamic_cast<const CDialogView*>(wired.frame.pages.GetView(PageView::Appendices));
        auto* list = page ? dynamic_cast<CVallKorBilDlg*>(page->GetPage()) : nullptr;
        ASSERT_TRUE(list);
        list->SelectNode(*main);
        User().Answer(u"Ja");
        ModalScript script({{145, [&](CPDialog& dialog) {
                                 auto& rows = *dialog.GetItem<QListWidget>(CBilagaSkapa::BalanceRows);
                                 for (int row = 0; row < rows.count(); ++row) {
                                     const int id = rows.item(row)->data(Qt::UserRole).toInt();
                                     if (id == taken || id == given)
                                         rows.item(row)->setCheckState(id == taken ? Qt::Checked : Qt::Unchecked);
                                 }
                                 dialog.EndWithOK();
                             }}});
        ASSERT_TRUE(list->CreateOrEditAppendix(false));
        ASSERT_EQ(script.shown, QList<int>{145});
        ASSERT_EQ(tree.FindAppendixNodeForTemplateLine(taken), main);
    };
    moveTo(liabilityRow, assetRow);
    ASSERT_TRUE(bank.GetDocument()) << "the window stays open";
    EXPECT_EQ(bank.FindCell(HeaderCell::Balance)->GetDisplayText(), u"-"_s + debit);
    moveTo(assetRow, liabilityRow);
    EXPECT_EQ(bank.FindCell(HeaderCell::Balance)->GetDisplayText(), debit);
}
