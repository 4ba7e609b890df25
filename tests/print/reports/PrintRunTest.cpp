/*
 * Drives whole print runs over a small set of books in a temporary folder and checks what reaches
 * the user, the disk and the print host. A test ticks kinds in the list, queues the user's
 * replies, and only then calls Run, which uses those replies up as it goes. A saved or shown PDF
 * is joined from part files, so the tests also look for parts left behind, while preview, printer,
 * direct PDF and mail go through one job. File faults, the module folder, the desktop and the
 * appendices queue are set globally, and a test that sets one puts it back at its end.
 */
#include "print/reports/PrintRun.h"
#include "Util/PUtil/print/fixtures/DrawingModule.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/fixtures/TestBooks.h"
#include "print/reports/PrintList.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

// Asks qpdf for the outline as JSON and gives each top-level entry as its title and the page it
// opens, counted from 1, such as "Huvudbok 1, Kontosammanställning 2". Entries nested below
// another are not followed, and a PDF without an outline gives an empty string.
QString Bookmarks(const QString& pdf)
{
    const QJsonDocument json = QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=outlines", pdf}).toUtf8());
    QStringList titles;
    for (const QJsonValue item : json["outlines"].toArray())
        titles << QString("%1 %2").arg(item["title"].toString()).arg(item["destpageposfrom1"].toInt());
    return titles.join(", ");
}

// The books balance, 1000 against -1000, and two kinds are ticked. Each kind fills one page, which
// is where the page counts of 2 in the tests come from. googletest builds a new fixture for each
// test, so changes to the list or the books do not carry over.
class Run : public testing::Test {
protected:
    Run()
    {
        books.closing.closingFolder = folder.Path(u"Bolag/2025/");
        books.AddAccount(1930, CNum2(1000));
        books.AddAccount(3000, CNum2(-1000));
        books.accounts.InvalidateResults();
        list.accountSummary.Vald = true;
        list.generalLedger.Vald = true;
    }

    // A ledger of some 1,700 pages.
    void AddVouchers(int count)
    {
        // Numbers run from 1, so the last voucher of 50,000 is A50000. Each voucher gives one row
        // on each of the two accounts, which makes 100,000 ledger rows, or close to 60 on each of
        // some 1,700 pages.
        for (int number = 1; number <= count; ++number) {
            CTrans& voucher = books.importedVouchers.AddTransaction();
            voucher.series = u"A"_s;
            voucher.number = number;
            voucher.date = CPDateEx(u"2025-06-01");
            // The two amounts cancel out, so the books stay balanced however many vouchers are
            // added.
            for (const auto& [account, amount] : {std::pair(1930, 100), std::pair(3000, -100)}) {
                CTransRad& row = voucher.rows.emplace_back();
                row.voucherNumber = number;
                row.account = account;
                row.SetAmount(amount);
            }
        }
        books.accounts.InvalidateResults();
    }

    // Lists the part files now in the closing's store. A store folder that was never created gives
    // an empty list too, so an empty result means that nothing is left, not that parts were once
    // written.
    QStringList PartFiles() const { return QDir(books.closing.MakeBinFolderPath(u"PdfLager"_s)).entryList(QDir::Files); }

    // Declared first and so destroyed last: the books point their closing folder into it.
    TempFolder folder;
    TestBooks books;
    CPrintList list;
    FakePrintHost host;
};

} // namespace

TEST_F(Run, JoinsTheKindsInItsOwnOrderUnderOneBookmarkEach)
{
    const QString target = folder.Path(u"Utskrift.pdf");
    // Replies are queued before the run, since Run asks for the file and shows its message before
    // it returns. Pick answers the file dialog and Answer the message box.
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    // The fixture ticks the account summary before the ledger, yet the ledger comes first: the run
    // has an order of its own. The ledger takes one page, so the summary opens on page 2.
    EXPECT_EQ(Bookmarks(target), "Huvudbok 1, Kontosammanställning 2");
    const QStringList pages = PdfPageTexts(target);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("1930 Konto 1930 Ingående saldo 1 000,00")) << pages[0];
    EXPECT_TRUE(pages[1].startsWith("Kontosammanställning"));
    EXPECT_EQ(User().LastText(), "Filen 'Utskrift.pdf' är skapad.");
    // The suggested name carries the time of the run, while the file gets the name that was
    // picked. The literal comparison needs the tests' clock to stand still.
    EXPECT_EQ(User().fileRequests.at(0).fileName, "Utskrift 2026-03-16 10.00.00.pdf");
    EXPECT_TRUE(PartFiles().isEmpty());
}

TEST_F(Run, PrintsEveryPageOfALongPrintout)
{
    // More pages than a run once laid out before it stopped without a word.
    AddVouchers(50'000);
    // With the ledger alone, the last page of the file is the ledger's last page, where the last
    // voucher must stand.
    list.accountSummary.Vald = false;
    const QString target = folder.Path(u"Huvudbok.pdf");
    User().Pick(target).Answer(u"OK");
    ASSERT_EQ(PrintRun(list, books, nullptr).Run(PrintOutput::SavedPdf), RunOutcome::Done);
    const int pages = ToolOutput("qpdf", {"--show-npages", target}).trimmed().toInt();
    // Well below the 1,700 or so pages expected, so that a small change of the layout does not
    // fail the test, while a run that stops early does.
    EXPECT_GT(pages, 1500);
    // First and last page are the same number, so only the final page is read, and "-" sends its
    // text to standard output. Finding the last voucher there shows that the layout ran to the
    // end.
    const QString last = ToolOutput("pdftotext", {"-f", QString::number(pages), "-l", QString::number(pages), target, "-"}).simplified();
    EXPECT_TRUE(last.contains(u"A50000")) << last;
}

// Standalone, a saved printout's folder is where the next one starts, until the program ends; in a bureau the closing's folder holds.
TEST_F(Run, StartsTheNextSavedFileWhereTheLastWasSaved)
{
    const QString exports = GetSpecialFolderPath(SpecialFolder::Documents) + "QELT/QELT Vallkor/2021/";
    const QString chosen = folder.Path(u"Kunder/Utskrift.pdf");
    ASSERT_TRUE(CreateFolderPath(GetFolderOfPath(chosen)));
    // The first request starts in the default folder, the second where the first file was saved.
    // The third shows that a PDF for signing shares that memory with an ordinary saved one.
    for (const PrintOutput output : {PrintOutput::SavedPdf, PrintOutput::SavedPdf, PrintOutput::SigningPdf}) {
        User().Pick(chosen).Answer(u"OK");
        // Each pass has a PrintRun of its own, so the folder has to be remembered outside the run,
        // in the settings of the books.
        PrintRun(list, books, nullptr).Run(output);
    }
    ASSERT_EQ(User().fileRequests.size(), 3);
    EXPECT_EQ(User().fileRequests[0].folder, exports);
    EXPECT_EQ(User().fileRequests[1].folder, folder.Path(u"Kunder/"));
    EXPECT_EQ(User().fileRequests[2].folder, folder.Path(u"Kunder/"));

    books.company.startMode = StartMode::Bureau;
    // In a bureau the dialog starts in the folder Dokument beside the data folder: Klient/Vallkor/
    // gives Klient/Dokument/. The remembered Kunder/ does not count there, though files were just
    // saved in it.
    books.company.DataFolder = folder.Path(u"Klient/Vallkor/");
    User().Pick(chosen).Answer(u"OK");
    PrintRun(list, books, nullptr).Run(PrintOutput::SavedPdf);
    EXPECT_EQ(User().fileRequests.back().folder, folder.Path(u"Klient/Dokument/"));
    books.company.startMode = StartMode::Standalone;
    // The kept folder outlives the run that set it, so it is undone last, and the default must
    // then hold again.
    books.settings.KeepDocumentsFolder({});
    EXPECT_EQ(books.settings.GetDocumentsFolder(), exports);
}

// As on a full disk: the message says why, and a file of the same name from before stays as it was.
TEST_F(Run, ThatFailsLeavesNoNewFileAndSaysWhichOneAndWhy)
{
    const QString target = folder.Path(u"Utskrift.pdf");
    const QString earlier = folder.Path(u"Tidigare.pdf");
    WriteTestFile(earlier, "%PDF-1.4 förra utskriften");
    for (const QString& chosen : {target, earlier}) {
        // Only the rename to the chosen name fails, so the parts are laid out and written as usual
        // and the fault comes at the last step. That is the step that would replace an earlier
        // file, which is why the earlier one can stay whole. The hook takes its own copy of the
        // name.
        SetFileFaultHook([chosen](FileStep step, const QString& path) { return step == FileStep::Rename && path == chosen; });
        User().Pick(chosen).Answer(u"OK");
        PrintRun run(list, books, nullptr);
        EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Failed);
        // The hook acts on all file work until it is taken away, so it goes before the checks and
        // before the next name is tried.
        SetFileFaultHook({});
        EXPECT_EQ(User().LastText(),
                  "PDF-filen '" + chosen +
                      "' kunde inte skapas.\n\nDet finns inte tillräckligt med utrymme på disken.\n\nIngen fil skapades.");
        EXPECT_TRUE(PartFiles().isEmpty());
    }
    // One name was free before the run and stays free; the other had a file, whose content must be
    // unchanged.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(ReadTestFile(earlier), "%PDF-1.4 förra utskriften");
}

TEST_F(Run, WithoutTheModuleThatJoinsSaysSoAndLeavesNoFile)
{
    const QString target = folder.Path(u"Utskrift.pdf");
    // This folder has the module that draws pages but not the one that joins PDFs, so the kinds
    // can be laid out and the run fails only at the join.
    SetProgramModuleFolder(ModuleFolderWithPageDrawing(folder.Path(u"tom")));
    User().Pick(target).Answer(u"OK");
    EXPECT_EQ(PrintRun(list, books, nullptr).Run(PrintOutput::SavedPdf), RunOutcome::Failed);
    // The module folder holds for the whole test program; left as it is, later tests could not
    // join their PDFs either.
    SetProgramModuleFolder({});
    EXPECT_EQ(User().LastText(),
              "PDF-filen '" + target +
                  "' kunde inte skapas.\n\nSammanslagning av PDF-filer går inte att använda: "
                  "programdelen libvallkorpdf.so saknas eller kan inte läsas in. Installera om programmet.\n\nIngen fil skapades.");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(PartFiles().isEmpty());
}

TEST_F(Run, ThatIsCancelledLeavesNoFile)
{
    const QString target = folder.Path(u"Utskrift.pdf");
    User().Pick(target).Answer(u"OK");
    // The cancel comes inside the run, after the file was picked, so the run has to clear away the
    // parts it has already begun.
    User().CancelProgressAfter(1);
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Cancelled);
    EXPECT_EQ(User().LastText(), "Utskriften avbröts. Ingenting skrevs ut, och ingen fil skapades.");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(PartFiles().isEmpty());

    // Nothing is picked for this run, so its file dialog comes back cancelled. The request is
    // still recorded, and the suggested name can be read from it.
    PrintRun dialogCancelled(list, books, nullptr);
    EXPECT_EQ(dialogCancelled.Run(PrintOutput::SigningPdf), RunOutcome::Cancelled);
    // The name for signing takes the account summary although the ledger comes first in the joined
    // file: the order for naming is not the order for printing.
    EXPECT_EQ(User().fileRequests.back().fileName, "Kontosammanställning 2025 Provbolaget AB (2026-03-16 10.00.00).pdf");
    EXPECT_TRUE(folder.Files().filter(".pdf").isEmpty());
}

// A kind of many pages answers the user while it is laid out, not only once it is done: its window tells the page, and a cancel
// there ends the run before the next kind, as a cancel between kinds does.
TEST_F(Run, ThatIsCancelledWhileAKindIsLaidOutStopsThereAndLeavesNoFile)
{
    AddVouchers(50'000);
    const QString target = folder.Path(u"Utskrift.pdf");
    User().Pick(target).Answer(u"OK");
    // Once after each of the two kinds, had the ledger's layout not been asked in between.
    User().CancelProgressAfter(2);
    EXPECT_EQ(PrintRun(list, books, nullptr).Run(PrintOutput::SavedPdf), RunOutcome::Cancelled);
    EXPECT_EQ(User().LastText(), "Utskriften avbröts. Ingenting skrevs ut, och ingen fil skapades.");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(PartFiles().isEmpty());
    // Compares the start only, since the page number at the end of a progress text depends on when
    // the window was updated.
    const auto shown = [](QStringView start) {
        return std::ranges::any_of(User().progressTexts, [start](const QString& text) { return text.startsWith(start); });
    };
    EXPECT_TRUE(shown(u"Utskrift pågår: Huvudbok, sida ")) << User().progressTexts.join('\n').toStdString();
    // The second kind is never announced, which shows that the run stopped inside the ledger and
    // not after it.
    EXPECT_FALSE(shown(u"Utskrift pågår: Kontosammanställning"));
}

// The preview's, the printer's and the direct PDF file's one job is laid out whole before anything is shown or printed: the user is
// answered meanwhile, told the page, and can cancel there.
TEST_F(Run, ThatIsCancelledWhileItsOneJobIsLaidOutShowsAndPrintsNothing)
{
    AddVouchers(50'000);
    for (const PrintOutput output : {PrintOutput::Preview, PrintOutput::Printer, PrintOutput::PdfFile}) {
        // Texts pile up from run to run. Without this, the page told for the preview would also
        // satisfy the check for the printer and the direct PDF file.
        User().progressTexts.clear();
        // Once after each of the two kinds; the third is asked while the job is laid out.
        User().CancelProgressAfter(2);
        EXPECT_EQ(PrintRun(list, books, nullptr).Run(output), RunOutcome::Cancelled) << int(output);
        EXPECT_EQ(User().LastText(), "Utskriften avbröts. Ingenting skrevs ut, och ingen fil skapades.");
        EXPECT_TRUE(std::ranges::any_of(User().progressTexts, [](const QString& text) {
            return text.startsWith(u"Utskrift pågår: sida ");
        })) << User().progressTexts.join('\n').toStdString();
    }
    EXPECT_TRUE(host.previews.empty());
    EXPECT_TRUE(host.documents.empty());
    // The direct PDF file asks for its name only once the job is laid out, so a cancel during the
    // layout comes before any file dialog.
    EXPECT_TRUE(User().fileRequests.empty());
}

// The join of the parts into the one file is drawn through as well: a ledger of some 1,700 pages takes a while to copy.
TEST_F(Run, KeepsItsWindowDrawnWhileThePartsAreJoined)
{
    AddVouchers(50'000);
    const QString target = folder.Path(u"Utskrift.pdf");
    User().Pick(target).Answer(u"OK");
    EXPECT_EQ(PrintRun(list, books, nullptr).Run(PrintOutput::SavedPdf), RunOutcome::Done);
    // These are the texts shown while the window was being redrawn, so finding the join's text
    // here means that the window was kept alive during the join, not merely given a new text.
    EXPECT_TRUE(User().pumpedTexts.contains(u"Utskrift pågår: PDF-filen sätts samman ..."_s))
        << User().pumpedTexts.join('\n').toStdString();
    EXPECT_EQ(User().LastText(), "Filen 'Utskrift.pdf' är skapad.");
    EXPECT_EQ(User().openProgressWindows, 0);
}

TEST_F(Run, WithNothingChosenSaysSo)
{
    list.Reset();
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::NothingToPrint);
    EXPECT_EQ(User().LastText(), "Det fanns inga uppgifter att skriva ut.");
    EXPECT_TRUE(host.documents.empty());
}

TEST_F(Run, AsksBeforeLeavingOutTickedKindsWhoseSettingsChooseNothing)
{
    list.appendices.Vald = true; // neither the index nor the appendices
    list.reports.Vald = true;    // no report
    // The message names the reports before the appendices though they were ticked the other way
    // round: it follows the order of the kinds.
    const QString said = "Inget är valt under inställningarna för Balans-/Resultatrapporter, Bilagor, så det kommer inte med i "
                         "utskriften.\n\nVill du skriva ut resten ändå?";

    User().Answer(u"Nej");
    PrintRun refused(list, books, nullptr);
    EXPECT_EQ(refused.Run(PrintOutput::SavedPdf), RunOutcome::Cancelled);
    // The question is the only box: a user who says no is not told afterwards that the printout
    // was cancelled.
    EXPECT_EQ(User().Texts(), QStringList{said});
    EXPECT_TRUE(User().fileRequests.empty()) << "asked before the file is chosen";

    const QString target = folder.Path(u"Utskrift.pdf");
    User().Answer(u"Ja").Pick(target).Answer(u"OK");
    PrintRun accepted(list, books, nullptr);
    EXPECT_EQ(accepted.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    // The two ticked kinds without content leave no bookmark, so the file is the same as if they
    // had not been ticked.
    EXPECT_EQ(Bookmarks(target), "Huvudbok 1, Kontosammanställning 2");

    // With one of its settings chosen, the appendices kind no longer counts as empty, and the run
    // must not ask.
    list.appendices[CBilagePrintInfoData::Appendices] = 1;
    list.reports.Vald = false;
    // Clears the boxes of the two earlier runs, so that the last check sees only this run's
    // message.
    User().boxes.clear();
    User().Pick(target).Answer(u"OK");
    PrintRun chosen(list, books, nullptr);
    EXPECT_EQ(chosen.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    EXPECT_EQ(User().Texts(), QStringList{"Filen 'Utskrift.pdf' är skapad."});
}

TEST_F(Run, WhoseKindsLayOutNoPageWritesNoFile)
{
    TestBooks empty;
    // Shares the closing folder, so that whatever this run writes also lands in the temporary
    // folder.
    empty.closing.closingFolder = books.closing.closingFolder;
    list.accountSummary.Vald = false;
    const QString target = folder.Path(u"Tom.pdf");
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, empty, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::NothingToPrint);
    // Why, where the closing tells it.
    EXPECT_EQ(User().LastText(), "Det fanns inga uppgifter att skriva ut: inget konto i vallkoret har något saldo.");
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Run, PrintsOnePrintJobWithTheCopiesAsked)
{
    list.copies = 2;
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
    // Sums over all documents, so the test holds whether the copies come as one document or as
    // several: 2 pages in 2 copies are 4 sides.
    size_t sides = 0;
    for (const FakePrintHost::Document& document : host.documents)
        sides += document.sides.size();
    EXPECT_EQ(sides, 4u) << "two pages twice";
}

TEST_F(Run, ShowsTheJoinedPdfOrWarnsThatNothingCanShowIt)
{
    // Stands in for the desktop: it records each path it is asked to open and answers as its flag
    // says, so that one test can play both a working and a missing viewer.
    struct Desktop : IPrintRunDesktop {
        bool OpenPdf(const QString& path) override
        {
            opened << path;
            return works;
        }
        void OpenFolder(const QString&) override {}
        QStringList opened;
        bool works = true;
    } desktop;
    SetPrintRunDesktop(&desktop);
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].endsWith("/Kelvo Vallkor utskrift_1.pdf"));
    EXPECT_EQ(PdfPageTexts(desktop.opened[0]).size(), 2);
    desktop.works = false;
    // A PDF that cannot be shown is still a finished run: the file exists, and the message tells
    // the user where it is.
    EXPECT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
    EXPECT_EQ(desktop.opened.value(1), desktop.opened[0]) << "the closed viewer let the name be used again";
    EXPECT_THAT(User().LastText().toStdString(), testing::StartsWith("Kan ej öppna PDF-filen."));
    EXPECT_TRUE(User().LastText().endsWith(QStringLiteral("\n\nPDF-filen finns här:\n") + desktop.opened[0]))
        << "the user can open it by hand";
    desktop.works = true;
    // An open handle plays a viewer that still shows the file, so the next run has to move on from
    // number 1 to number 2.
    QFile viewer(desktop.opened[0]);
    ASSERT_TRUE(viewer.open(QIODevice::ReadOnly));
    EXPECT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
    EXPECT_TRUE(desktop.opened.value(2).endsWith("/Kelvo Vallkor utskrift_2.pdf")) << "a file still shown keeps its name";
    // The run was given a pointer to a local object, which must not be used once the test has
    // returned.
    SetPrintRunDesktop(nullptr);
}

TEST_F(Run, PrintsTheRangeAskedAsTheWholeRunPrintsIt)
{
    // Each of the 2,000 accounts has its own number as balance, so no two lines are alike and a
    // page taken from the wrong place cannot pass for the right one.
    for (int account = 4000; account < 6000; ++account)
        books.AddAccount(account, CNum2(account));
    books.accounts.InvalidateResults();
    PrintRun run(list, books, nullptr);
    ASSERT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
    const PageLines whole = PrintedLines(*host.previews.back());
    // Guards the iterators below, which reach up to page 14 of the whole printout.
    ASSERT_GT(whole.size(), 20u);
    list.allPages = false;
    // Both bounds count from 1 and are included: 12 to 14 is compared with the whole run's pages
    // at index 11, 12 and 13. The same run object is used throughout, so it has to read the range
    // from the list anew each time.
    for (const auto& [from, to] : {std::pair{1, 3}, {12, 14}}) {
        list.fromPage = from;
        list.toPage = to;
        ASSERT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
        EXPECT_EQ(PrintedLines(*host.previews.back()), PageLines(whole.begin() + from - 1, whole.begin() + to)) << from;
    }
}

TEST_F(Run, PreviewsOneJobAndAsksBeforePrintingOverAHundredPages)
{
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
    ASSERT_EQ(host.previews.size(), 1u);
    EXPECT_EQ(host.previews[0]->GetPageCount(), 2);

    for (int account = 4000; account < 6000; ++account)
        books.AddAccount(account, CNum2(account));
    books.accounts.InvalidateResults();
    // The ledger alone, now with some 2,000 accounts, passes the limit at which the run asks
    // before it prints.
    list.accountSummary.Vald = false;
    User().Answer(u"Avbryt");
    EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Cancelled);
    // The number of pages follows from the layout, so the pattern takes any number.
    EXPECT_THAT(User().LastText().toStdString(), testing::MatchesRegex("Utskriften innehåller [0-9]+ sidor. Vill du fortsätta\\?"));
    EXPECT_TRUE(host.documents.empty());
}

TEST_F(Run, WritesOrMailsOnePdfThroughThePrintEngine)
{
    const QString target = folder.Path(u"Direkt.pdf");
    User().Pick(target);
    PrintRun run(list, books, nullptr);
    EXPECT_EQ(run.Run(PrintOutput::PdfFile), RunOutcome::Done);
    EXPECT_EQ(PdfPageTexts(target).size(), 2);
    // Mailing needs no file choice; the host records the path of the PDF it was handed.
    EXPECT_EQ(run.Run(PrintOutput::Mail), RunOutcome::Done);
    ASSERT_EQ(host.mailed.size(), 1);
    EXPECT_EQ(PdfPageTexts(host.mailed[0]).size(), 2);
}

TEST_F(Run, JoinsLinkedDocumentsThatAnotherPartOfTheProgramQueues)
{
    // Static so that the lambda below can read them without capturing. They are assigned on lines
    // of their own because a static's initial value is set only once, while the temporary folder
    // is new for each fixture.
    static QString linked, broken;
    linked = folder.Path(u"Avtal.pdf");
    // No such file is created, so the queue gets one document that can be joined and one that
    // cannot.
    broken = folder.Path(u"Saknas.docx");
    CPrintHandler pages;
    pages.AddOwnedPrintData(std::make_unique<Printable<>>([](CPrintData& data) { data.PrintTextAt(0, u"Hyresavtal"_s); }));
    ASSERT_TRUE(pages.Print() && pages.SaveAsPdf(linked));
    SetPrintoutQueue(PrintKind::Appendices, [](PrintRun& run) {
        run.AddBookmark(u"Bilagor"_s);
        run.AddDocument(linked, u"1930 Avtal"_s, 1);
        run.AddDocument(broken, u"1510 Saknas"_s, 1);
    });
    list.appendices.Vald = true;
    list.appendices[CBilagePrintInfoData::Appendices] = 1;
    const QString target = folder.Path(u"Med bilagor.pdf");
    User().Pick(target).Answer(u"OK").Answer(u"OK");
    PrintRun run(list, books, nullptr);
    // A document that cannot be converted does not fail the run: the rest is joined, and the log
    // names what was left out.
    EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    // The queue is registered for the whole program and would otherwise add these documents to
    // later runs with appendices.
    SetPrintoutQueue(PrintKind::Appendices, nullptr);
    // The ledger takes page 1 and the linked agreement page 2. The broken document adds no page,
    // so the summary opens on page 3. The documents' own titles are not among the top-level
    // bookmarks.
    EXPECT_EQ(Bookmarks(target), "Huvudbok 1, Bilagor 2, Kontosammanställning 3");
    EXPECT_EQ(PdfPageTexts(target).value(1), "Hyresavtal");
    EXPECT_TRUE(run.externalDocumentsLog.GetText().contains("1510 Saknas kunde inte göras om till PDF.")) << "and the user was shown it";
}

TEST(RunNames, FollowTheirOrders)
{
    CPrintList list;
    EXPECT_EQ(FirstChosenKindTitle(list), "");
    list.controlBalanceSheet.Vald = true;
    list.generalLedger.Vald = true;
    EXPECT_EQ(FirstChosenKindTitle(list), "KontrollBalansrakning");
    list.reports.Vald = true;
    // Both the template and the report are chosen, and the report gives the title although the
    // template was set first.
    list.reports[CRapportPrintInfoData::IncomeTemplate] = 1;
    list.reports[CRapportPrintInfoData::IncomeReport] = 1;
    list.controlBalanceSheet.Vald = false;
    list.generalLedger.Vald = false;
    EXPECT_EQ(FirstChosenKindTitle(list), "Resultatrapport");
    list.reports.Vald = false;
    list.annualReportActions.Vald = true;
    EXPECT_EQ(FirstChosenKindTitle(list), "Åtgärder årsredovisning, Reko");
    const QString first = MakeTempPdfName();
    EXPECT_TRUE(first.endsWith("/Kelvo Vallkor utskrift_1.pdf"));
}

// A year within one calendar year gives one number, a broken one gives both, as 2024-2025.
// Characters that do not belong in a file name are dropped, not replaced: "Bygg/Montage:" becomes
// "ByggMontage".
TEST_F(Run, NamesTheFileForSigningAfterTheKindTheYearAndACompanyNameMadePlain)
{
    const struct {
        QString company;
        CPDate start, end;
        QString name;
    } cases[] = {
        {u"Provbolaget AB"_s, CPDate(2025, 1, 1), CPDate(2025, 12, 31), u"Utskrift 2025 Provbolaget AB (2026-03-16 10.00.00).pdf"_s},
        {u"Bygg/Montage: \"Nord\" AB"_s, CPDate(2024, 7, 1), CPDate(2025, 6, 30),
         u"Utskrift 2024-2025 ByggMontage Nord AB (2026-03-16 10.00.00).pdf"_s},
    };
    // With no kind ticked, the name falls back to the general word "Utskrift".
    list.Reset();
    for (const auto& [company, start, end, name] : cases) {
        books.company.FtgNamn = company;
        books.closing.ThisYear().start = start;
        books.closing.ThisYear().end = end;
        EXPECT_EQ(MakeSignFileName(list, books), name);
    }
    // The books still hold the last case of the loop, hence the broken year in the expected name.
    list.closingCheck.Vald = true;
    EXPECT_TRUE(MakeSignFileName(list, books).startsWith(u"Vallkorskontroll 2024-2025 "));
}

TEST_F(Run, ClearsThePdfStoreOfTheClosingOnly)
{
    const QString store = books.closing.MakeBinFolderPath(u"PdfLager"_s);
    ASSERT_TRUE(QDir().mkpath(store));
    // A document's PDF, a temporary part and a document that is no PDF: the first two are to go,
    // and the last shows that clearing goes by the file's ending.
    for (const QString& name : {u"Avtal.docx.pdf"_s, u"_#TMP#_Pdf1.pdf"_s, u"Avtal.docx"_s})
        ASSERT_TRUE(WriteFileSafely(AppendPath(store, name), "x"));
    ClearPdfStore(books);
    EXPECT_EQ(QDir(store).entryList(QDir::Files), QStringList{"Avtal.docx"});
}
