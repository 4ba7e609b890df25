#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMessageBox.h"
#include "Util/PUtil/controls/PageWindow.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/help/HelpLibrary.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/lifecycle/AccountingLink.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/session/ChangedAccountsDlg.h"
#include "closing/ui/session/ImportFileOpenDlg.h"
#include "closing/ui/session/ImportSourceDlg.h"
#include "closing/ui/session/SelectSieFilesDlg.h"
#include "closing/ui/session/SessionCommands.h"
#include "closing/ui/session/SieFileListDlg.h"
#include "closing/ui/session/fixtures/ExampleSieHead.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/CompanyRegister.h"
#include "closing/ui/start/DeleteDlg.h"
#include "closing/ui/start/OpenDlg.h"
#include "closing/ui/start/SelectCompanyTypeDlg.h"
#include "closing/ui/start/StartGuide1.h"
#include "closing/ui/start/StartGuide2.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "closing/ui/start/StartGuideKnapp.h"
#include "closing/ui/start/WelcomeDlg.h"
#include "report/statements/Statements.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

enum Control { Explanation = 1487, FolderLine = 2097, Files = 2096, BalanceFile = 2911, BrowseButton = 1843 };

} // namespace

TEST(SieFileList, ShowsTheHeadsOfTheFolderSieFiles)
{
    TempFolder folder;
    folder.Write(u"annual.SE", ExampleSieHead("4", "Alfa AB", "#RAR 0 20250101 20251231\r\n#RAR -1 20240101 20241231\r\n"));
    folder.Write(u"notes.txt", "#SIETYP 4\r\n");
    const QList<SieFileRow> rows = ScanSieFolder(folder.Path());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fiscalYears, "2025-01-01 - 2025-12-31 och 2024-01-01 - 2024-12-31");
    EXPECT_EQ(rows[0].typeText, "SIE 4");
    EXPECT_EQ(rows[0].GetSieType(), 4);
    EXPECT_EQ(rows[0].fileName, "annual.SE");
    EXPECT_EQ(rows[0].orgNumber, "559999-0016");
}

// Programs that write Windows-1252 under the mark of code page 437: the list shows the name as the import offers to read it.
TEST(SieFileList, ShowsTheNameOfAFileInWindows1252AsTheImportReadsIt)
{
    TempFolder folder;
    folder.Write(u"annual.se", ExampleSieHead("4", "Bygdeg\xE5rdsf\xF6reningen Ekbacken ek. f\xF6r."));
    const QList<SieFileRow> rows = ScanSieFolder(folder.Path());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].companyName, u"Bygdegårdsföreningen Ekbacken ek. för.");
}

TEST(SieFileList, OffersImportFilesAndSaysWhatAFileLacksForAClosing)
{
    TempFolder folder;
    // An import file of SIE 4, with a year and a chart, as programs name it; and a file without either.
    folder.Write(u"import.si", ExampleSieHead("4", "Alfa AB"));
    folder.Write(u"empty.se", "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"Alfa AB\"\r\n#ORGNR 559999-0016\r\n");
    CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    dialog.folder = folder.Path();
    ShowActive(dialog);
    CPList& list = *dialog.GetItem<CPList>(Files);
    ASSERT_EQ(list.GetCount(), 2);
    // By the keys, as the user moves in the list.
    list.setFocus();
    const auto select = [&list](const QString& name) {
        PressKey(Qt::Key_Home);
        for (int moves = 0; moves < list.GetCount() && list.GetRowText(list.GetCurSel()).split('\t').value(3) != name; ++moves)
            PressKey(Qt::Key_Down);
    };
    const QString general =
        "Vid årsbokslut rekommenderar vi en SIE1-fil eller SIE4-fil. Om du väljer SIE4-fil läses även verifikationer in.";

    select("empty.se");
    EXPECT_EQ(dialog.GetItemText(Explanation), "Filen 'empty.se' saknar räkenskapsår och kontoplan, som ett vallkor behöver.");
    User().Answer(u"Nej");
    dialog.EndWithOK();
    EXPECT_TRUE(User().LastText().startsWith("Filen 'empty.se' saknar räkenskapsår och kontoplan")) << User().LastText();
    EXPECT_TRUE(dialog.isVisible());

    select("import.si");
    EXPECT_EQ(dialog.GetItemText(Explanation), general);
    User().boxes.clear();
    dialog.EndWithOK();
    EXPECT_EQ(User().Texts(), QStringList());
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(dialog.chosenSieType, 4);
    EXPECT_EQ(dialog.chosenPath, folder.Path(u"import.si"));

    // A folder without a SIE file says so beside its grey button.
    TempFolder none;
    CSieImportFileListDlg2 empty(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    empty.folder = none.Path();
    ShowActive(empty);
    EXPECT_FALSE(empty.GetDlgItem(IdOk)->isEnabled());
    EXPECT_EQ(empty.GetItemText(Explanation), "Katalogen innehåller inga SIE-filer (*.se, *.si). Välj en annan katalog med Bläddra.");
}

// A folder of the user's named after a client, "Lind & Berg AB", is shown as it stands above its files, and Alt with the letter after
// its "&" leaves the list where it is.
TEST(SieFileList, NamesAFolderWithAnAmpersandAsItStands)
{
    TempFolder data;
    data.Write(u"Lind & Berg AB/bok.se", ExampleSieHead("4", "Lind & Berg AB", "#RAR 0 20250101 20251231\r\n"));
    CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    dialog.folder = data.Path(u"Lind & Berg AB/");
    ShowActive(dialog);
    const auto* line = dialog.GetItem<QLabel>(FolderLine);
    ASSERT_TRUE(line);
    // A label with a buddy hides a single '&' and underlines the letter after it.
    const QString shown = line->buddy() ? StripMnemonics(line->text()) : line->text();
    EXPECT_EQ(shown, "Katalog: " + data.Path(u"Lind & Berg AB/"));
    CPList& list = *dialog.GetItem<CPList>(Files);
    ASSERT_TRUE(list.hasFocus());
    QTest::keyClick(&dialog, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(list.hasFocus());
}

TEST(SieFileList, RefusesAFileOfTheWrongType)
{
    TempFolder folder;
    folder.Write(u"balances.se", ExampleSieHead("2", "Alfa AB", "#RAR 0 20250101 20251231\r\n"));
    CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::commandTemplate, ClosingKind::Interim, WantedSieType::Vouchers);
    dialog.folder = folder.Path();
    dialog.preselectedName = "BALANCES.se";
    ShowActive(dialog);
    ASSERT_EQ(dialog.GetItem<CPList>(Files)->GetCurSel(), 0);
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Du måste välja en SIE4-fil.");
    EXPECT_TRUE(dialog.isVisible());

    CSieImportFileListDlg2 any(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    any.folder = folder.Path();
    ShowActive(any);
    any.GetItem<CPList>(Files)->SetCurSel(0);
    any.EndWithOK();
    EXPECT_EQ(any.result(), IdOk);
    EXPECT_EQ(any.chosenSieType, 2);
    EXPECT_EQ(any.chosenPath, folder.Path(u"balances.se"));
}

TEST(SieFileList, ShowsTheCompanyTheYearsAndTheFileNameWhole)
{
    TempFolder folder;
    folder.Write(u"Ljungdalens_Verktygshandel_AB.se",
                 ExampleSieHead("4", "Ljungdalens Verktygshandel AB", "#RAR 0 20250101 20251231\r\n#RAR -1 20240101 20241231\r\n"));
    // In the guide's window: the page opens on the folder, or on another one and the user browses to this one.
    for (const bool browsed : {false, true}) {
        TempFolder start;
        CPPageWindow window;
        CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
        dialog.folder = browsed ? start.Path() : folder.Path();
        dialog.SetPageWindow(&window);
        QStringList cut;
        int sideways = 0;
        QTimer::singleShot(0, &dialog, [&] {
            if (browsed) {
                User().Pick(folder.Path());
                QTest::mouseClick(dialog.GetDlgItem(BrowseButton), Qt::LeftButton);
            }
            QCoreApplication::processEvents();
            const CPList& list = *dialog.GetItem<CPList>(Files);
            for (int column = 0; list.GetCount() == 1 && column < list.horizontalHeader()->count(); ++column)
                if (list.horizontalHeader()->sectionSize(column) < list.fontMetrics().horizontalAdvance(list.GetCellText(0, column)))
                    cut << list.GetCellText(0, column);
            sideways = std::max(list.horizontalHeader()->length() - list.viewport()->width(),
                                list.mapTo(&dialog, QPoint(list.width(), 0)).x() - dialog.width());
            dialog.EndDialog(IdCancel);
        });
        dialog.DoModal();
        EXPECT_EQ(cut, QStringList()) << "browsed " << browsed;
        EXPECT_LE(sideways, 0) << "neither the list nor the dialog scrolls sideways; browsed " << browsed;
    }
}

// The walkthrough's folder of other companies' files. On a screen of 1024 x 768 the list has some 950 pixels within the guide's window,
// fewer than its texts need: the number, the file's date, the chart and the type stand whole, as does the first of the years, and a
// long name or file name is shortened, the file name in its middle so that its end shows; on a large screen all stand whole.
TEST(SieFileList, OnASmallScreenKeepsTheNumberTheDateAndTheEndOfTheFileName)
{
    enum { Name, OrgNo, Years, FileName, FileDate, Chart, Type };
    CPPageWindow window;
    CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    dialog.folder = SourceFolder() + "/tools/walkthrough/foreign";
    dialog.SetPageWindow(&window);
    QStringList faults;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        auto& list = *dialog.GetItem<CPList>(Files);
        for (const int width : {950, list.viewport()->width()}) {
            const QString at = QString("at %1: ").arg(width);
            list.Header().LayoutColumns(width);
            if (list.Header().length() > width)
                faults << at + "the columns are wider than the list";
            for (int row = 0; row < list.GetCount(); ++row) {
                const auto shown = [&](int column) { return list.GetShownCellText(row, column); };
                const auto whole = [&](int column) { return shown(column) == list.GetCellText(row, column); };
                for (const int column : {OrgNo, FileDate, Chart, Type})
                    if (!whole(column))
                        faults << at + "cut " + shown(column);
                if (!whole(Years) && !shown(Years).startsWith(list.GetCellText(row, Years).section(" och ", 0, 0)))
                    faults << at + "the first year cut: " + shown(Years);
                const QString file = list.GetCellText(row, FileName);
                if (!whole(FileName) && !(shown(FileName).startsWith(file.first(3)) && shown(FileName).endsWith(file.right(6))))
                    faults << at + "the file name cut at its end: " + shown(FileName);
                if (!(whole(Name) && whole(FileName)) && list.Header().sectionSize(Years) > list.Header().LeastWidth(Years))
                    faults << at + "the name or the file name cut while the years have room: " + shown(Name) + " | " + shown(FileName);
                if (width > 950 && !(whole(Name) && whole(Years) && whole(FileName)))
                    faults << at + "cut on a large screen: " + QStringList{shown(Name), shown(Years), shown(FileName)}.join(" | ");
            }
        }
        dialog.EndDialog(IdCancel);
    });
    dialog.DoModal();
    EXPECT_EQ(faults, QStringList());
}

// One company's file in the folder: where the list is as wide as the texts of its row and its captions, with a margin each, every
// column, the two fiscal years too, stands whole, as on a screen of 1024 x 768, where the list has some 950 pixels.
TEST(SieFileList, WhereTheListHasRoomForItsTextsEachStandsWhole)
{
    TempFolder folder;
    QFile file(SourceFolder() + "/tools/walkthrough/foreign/Brf_Lönnkronan.se");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    folder.Write(u"Brf_Lönnkronan.se", file.readAll());
    CPPageWindow window;
    CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    dialog.folder = folder.Path();
    dialog.SetPageWindow(&window);
    QStringList faults;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        auto& list = *dialog.GetItem<CPList>(Files);
        constexpr int margin = 16;
        int room = 0;
        for (int column = 0; column < list.Header().count(); ++column)
            room += std::max(list.fontMetrics().horizontalAdvance(list.GetCellText(0, column)),
                             list.Header().fontMetrics().horizontalAdvance(list.Header().GetColumn(column).caption)) +
                    margin;
        for (const int width : {room, std::max(room, 950)}) {
            list.Header().LayoutColumns(width);
            for (int column = 0; column < list.Header().count(); ++column)
                if (list.GetShownCellText(0, column) != list.GetCellText(0, column))
                    faults << QString("cut at %1: %2").arg(width).arg(list.GetShownCellText(0, column));
        }
        dialog.EndDialog(IdCancel);
    });
    dialog.DoModal();
    EXPECT_EQ(faults, QStringList());
}

// On a screen of 1024 x 768 the guide's window, within the screen and its frame, has some 1000 pixels, and the files' columns widen the
// list to at most three quarters of the screen, 768 pixels, less than the page's own least width: that must fit the window, or the
// page scrolls sideways there. An empty folder shows that least width on any screen.
TEST(SieFileList, FitsTheWindowOfASmallScreen)
{
    TempFolder none;
    CPPageWindow window;
    CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
    dialog.folder = none.Path();
    dialog.SetPageWindow(&window);
    int least = 0;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        least = dialog.minimumSizeHint().width();
        dialog.EndDialog(IdCancel);
    });
    dialog.DoModal();
    EXPECT_LE(least, 1000);
}

TEST(SieFileList, SelectsThePreselectedOrTheOnlyFileSoThatNextNeedsNoClick)
{
    const struct {
        QStringList files;
        QString preselected, selected;
    } cases[] = {
        {{"annual.se"}, {}, "annual.se"}, {{"a.se", "b.se"}, {}, {}}, {{"a.se", "b.se"}, "B.SE", "b.se"}, {{"a.se"}, "other.se", "a.se"}};
    for (const auto& [files, preselected, selected] : cases) {
        TempFolder folder;
        for (const QString& file : files)
            folder.Write(file, ExampleSieHead("4", "Alfa AB", "#RAR 0 20250101 20251231\r\n"));
        CSieImportFileListDlg2 dialog(CSieImportFileListDlg2::guideTemplate, ClosingKind::Annual, WantedSieType::Any);
        dialog.folder = folder.Path();
        dialog.preselectedName = preselected;
        ShowActive(dialog);
        const CPList& list = *dialog.GetItem<CPList>(Files);
        const int row = list.GetCurSel();
        const int fileNameColumn = 3;
        EXPECT_EQ(row == NoRow ? QString() : list.GetRowText(row).split('\t').value(fileNameColumn), selected)
            << files.join(' ') << " " << preselected;
        EXPECT_EQ(dialog.GetDlgItem(IdOk)->isEnabled(), !selected.isEmpty()) << files.join(' ');
    }
}

TEST(SelectSieFiles, NeedsABalanceFileAndAsksBeforeVouchersAreLost)
{
    const struct {
        QString balances, vouchers;
        bool hasVouchers;
        QString answer;
        QString message;
        bool ends;
    } cases[] = {{"", "", false, "", "Välj SIE-filer som ska importeras.", false},
                 {"", "/sie/v.se", false, "", "SIE2-fil måste vara vald för att kunna läsa in saldon.", false},
                 {"/sie/b.se", "", true, "Nej", "Du har valt att endast importera en SIE2-fil.", false},
                 {"/sie/b.se", "", true, "Ja", "Du har valt att endast importera en SIE2-fil.", true},
                 {"/sie/b.se", "", false, "", "", true}};
    for (const auto& [balances, vouchers, hasVouchers, answer, message, ends] : cases) {
        CSelectSieFilesDlg dialog(ChoicePlace::Command, hasVouchers);
        dialog.balanceFile = balances;
        dialog.voucherFile = vouchers;
        ShowActive(dialog);
        if (!answer.isEmpty())
            User().Answer(answer);
        const size_t before = User().boxes.size();
        dialog.EndWithOK();
        const QString shown = User().boxes.size() > before ? User().LastText() : QString();
        EXPECT_TRUE(message.isEmpty() ? shown.isEmpty() : shown.startsWith(message)) << shown.toStdString();
        EXPECT_EQ(!dialog.isVisible(), ends) << balances << vouchers << answer;
    }
}

TEST(ImportSourceQuestion, OffersTheProgramOnlyWhereThereIsOne)
{
    const struct {
        int templateId;
        AccountingProgram program;
        bool unavailable;
        bool offered;
    } cases[] = {{CImportAnlComVilkenDlg::accountingTemplate, AccountingProgram::SieFiles, false, false},
                 {CImportAnlComVilkenDlg::accountingTemplate, AccountingProgram::Torvik, false, true},
                 {CImportAnlComVilkenDlg::registerTemplate, AccountingProgram::SieFiles, true, false},
                 {CImportAnlComVilkenDlg::registerTemplate, AccountingProgram::SieFiles, false, true}};
    for (const auto& [templateId, program, unavailable, offered] : cases) {
        CImportAnlComVilkenDlg dialog(templateId);
        dialog.accountingProgram = program;
        dialog.secondSourceUnavailable = unavailable;
        ShowActive(dialog);
        EXPECT_EQ(dialog.GetDlgItem(CImportAnlComVilkenDlg::SecondSource)->isEnabled(), offered) << templateId;
        // The question bears the picture of every other question of the program.
        const auto* icon = dialog.GetItem<QLabel>(9001);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->pixmap().toImage(), PictureIcon(u"QUESTION").pixmap(32).toImage());
        dialog.GetItem<QPushButton>(1000)->click();
        EXPECT_EQ(dialog.result(), CImportAnlComVilkenDlg::FromFile);
    }
}

TEST(SessionCommands, OpeningAClosingMakesItTheLastOpened)
{
    TestFrame frame;
    RegisterSession(frame);
    const QString company = frame.example.CompanyFolder();
    WriteCompanyFile(company, {"Alfa AB", CompanyType::Partnership});

    EXPECT_TRUE(OpenClosingFolder(frame.example.ClosingFolder(), company, "KH"));
    EXPECT_TRUE(frame.IsDocumentOpen());
    EXPECT_EQ(frame.opening.recent.company, GetFolderName(company));
    EXPECT_EQ(frame.opening.recent.closing, GetFolderName(frame.example.ClosingFolder()));
    EXPECT_EQ(frame.GetBooks().startData.KundTyp, CompanyType::Partnership);
    // The closing's own record, which its pages and statements read.
    EXPECT_EQ(frame.GetBooks().company.KundTyp, CompanyType::Partnership);
    EXPECT_EQ(frame.GetBooks().startData.Signatur, "KH");

    const LastOpened before = frame.opening.recent;
    EXPECT_FALSE(OpenClosingFolder(company + "missing/", company, "KH"));
    EXPECT_EQ(frame.opening.recent.closing, before.closing);
    // A closing that is not there is not one that another user holds, and no folder is made for it.
    EXPECT_EQ(User().LastText(), "Kan inte öppna '" + company + "missing/bin/BlkData.bin'.");
    EXPECT_FALSE(FileExists(company + "missing"));
}

TEST(SessionCommands, DeletesTheOpenClosingOnceItIsClosedAndThenItsWholeCompany)
{
    TestFrame frame;
    RegisterSession(frame);
    EXPECT_TRUE(frame.GetCommandState(Cmd::DeleteClosing).enabled);
    EXPECT_TRUE(frame.GetCommandState(Cmd::DeleteCompany).enabled);
    QString company = frame.example.CompanyFolder();
    RemoveTrailingBackslash(company);
    SetDataFilesFolder(GetFolderOfPath(company));
    frame.opening.recent = {"559999-0016", "2025"};

    QStringList offered;
    ModalScript script({{CDeleteDlg::templateId, [&offered](CPDialog& dialog) {
                             CPList& list = *dialog.GetItem<CPList>(9714);
                             offered.append(list.GetRowText(0));
                             list.SetCurSel(0);
                             dialog.EndWithOK();
                             dialog.reject();
                         }}});
    User().Answer(u"Ja").Answer(u"OK");
    EXPECT_TRUE(frame.RunCommand(Cmd::DeleteClosing));
    EXPECT_FALSE(frame.IsDocumentOpen());
    EXPECT_FALSE(FileExists(frame.example.ClosingFolder()));
    EXPECT_EQ(User().Texts(), QStringList({"Ska vallkoret '2025' tas bort?", "Vallkoret borttaget."}));

    User().boxes.clear();
    User().Answer(u"Ja").Answer(u"OK");
    EXPECT_TRUE(frame.RunCommand(Cmd::DeleteCompany));
    EXPECT_FALSE(FileExists(frame.example.CompanyFolder()));
    EXPECT_EQ(User().Texts(), QStringList({"Ska företaget '559999-0016' tas bort?", "Företaget borttaget."}));
    EXPECT_EQ(offered, QStringList({"2025", "Björkängens Cykel AB\t559999-0016"}));
}

// Under the bureau product the data folder holds no company file: the client's name in the caption comes from the start data.
TEST(SessionCommands, UnderTheBureauProductTheDeleteDialogNamesTheClient)
{
    TestFrame frame;
    RegisterSession(frame);
    TempFolder bureau;
    bureau.Write(u"Klienter/@Param.ini", EncodeText(u"[Klient]\r\nStartParam=T1\r\nKlientExe=k.exe\r\nKundNr=17\r\nSignatur=KH\r\n"
                                                    u"LasSkriv=W\r\nFtgNamn=Kvarnstugan AB\r\n"));
    auto& books = frame.GetBooks();
    QString commandLine = "-k T1 \"" + bureau.Path(u"Klienter/") + '"';
    ASSERT_EQ(books.startData.ReadStartData(commandLine), StartResult::Started);
    books.company.CopyFrom(books.startData);

    QString caption;
    ModalScript script({{CDeleteDlg::templateId, [&caption](CPDialog& dialog) {
                             caption = dialog.GetItemText(2651);
                             dialog.reject();
                         }}});
    EXPECT_TRUE(frame.RunCommand(Cmd::DeleteClosing));
    EXPECT_EQ(caption, "&Vallkor tillhörande Kvarnstugan AB");
}

namespace {

// The deletion tests' data folder: the example's, made the program's, with a second company beside the example's.
QString DataFolderWithAnotherCompany(TestFrame& frame)
{
    QString company = frame.example.CompanyFolder();
    RemoveTrailingBackslash(company);
    const QString dataFolder = GetFolderOfPath(company);
    SetDataFilesFolder(dataFolder);
    EXPECT_TRUE(QDir().mkpath(AppendPath(dataFolder, u"556000-0001")));
    EXPECT_TRUE(WriteFileSafely(AppendPath(dataFolder, u"556000-0001/BOLAG.BIN"), "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n"));
    return dataFolder;
}

} // namespace

// The welcome offers the closing opened last until it is deleted, alone or with its company; deleting another company keeps it.
TEST(SessionCommands, DeletingTheClosingOpenedLastForgetsIt)
{
    for (const Cmd::Id command : {Cmd::DeleteClosing, Cmd::DeleteCompany}) {
        TestFrame frame;
        RegisterSession(frame);
        const QString dataFolder = DataFolderWithAnotherCompany(frame);
        frame.GetBooks().settings.SetLastOpened({"559999-0016", "2025"});
        frame.opening.recent = {"559999-0016", "2025"};

        // The first time the other company, then the closing or the company that was opened last.
        QString wanted = command == Cmd::DeleteClosing ? "2025" : "556000-0001";
        ModalScript script({{CDeleteDlg::templateId, [&wanted](CPDialog& dialog) {
                                 CPList& list = *dialog.GetItem<CPList>(9714);
                                 for (int row = 0; row < list.GetCount(); ++row)
                                     if (list.GetRowText(row).endsWith(wanted))
                                         list.SetCurSel(row);
                                 dialog.EndWithOK();
                                 dialog.reject();
                             }}});
        User().boxes.clear();
        if (command == Cmd::DeleteCompany) {
            User().Answer(u"Ja").Answer(u"OK");
            EXPECT_TRUE(frame.RunCommand(Cmd::DeleteCompany));
            ASSERT_FALSE(FileExists(AppendPath(dataFolder, u"556000-0001"))) << User().Texts().join(" | ").toStdString();
            EXPECT_EQ(frame.opening.recent.company, "559999-0016");
            wanted = "559999-0016";
        }
        User().Answer(u"Ja").Answer(u"OK");
        EXPECT_TRUE(frame.RunCommand(command));
        ASSERT_FALSE(FileExists(frame.example.ClosingFolder())) << User().Texts().join(" | ").toStdString();
        EXPECT_EQ(frame.opening.recent.company, command == Cmd::DeleteClosing ? "559999-0016" : "");
        EXPECT_EQ(frame.opening.recent.closing, "");
        EXPECT_EQ(frame.GetBooks().settings.GetLastOpened().closing, "") << "nor is it offered after the next start";

        CWelcomeDlg welcome(frame.GetBooks().company.Signatur, true, frame.opening.recent);
        ShowActive(welcome);
        EXPECT_FALSE(welcome.HasLastClosing());
    }
}

// With the company opened last deleted, or none opened yet, "Ta bort vallkor..." has no company whose closings it could list: it says
// how to choose one, where it showed an empty list, and closes nothing.
TEST(SessionCommands, WithoutACompanyOpenedLastTheClosingDeletionSaysHowToChooseOne)
{
    const QString told = "\"Ta bort vallkor...\" visar vallkoren i det företag som senast var öppet, och det finns inget sådant företag "
                         "nu. Öppna ett vallkor i företaget (\"Arkiv\", \"Öppna vallkor...\") och välj sedan \"Ta bort vallkor...\" igen.";
    for (const LastOpened& recent : {LastOpened{}, LastOpened{.company = "556000-0002"}}) {
        TestFrame frame;
        RegisterSession(frame);
        DataFolderWithAnotherCompany(frame);
        frame.opening.recent = recent;
        int shown = 0;
        ModalScript script({{CDeleteDlg::templateId, [&shown](CPDialog& dialog) {
                                 ++shown;
                                 dialog.reject();
                             }}});
        User().boxes.clear();
        User().Answer(u"OK");
        EXPECT_TRUE(frame.RunCommand(Cmd::DeleteClosing));
        EXPECT_EQ(shown, 0) << recent.company.toStdString();
        EXPECT_EQ(User().Texts(), QStringList{told}) << recent.company.toStdString();
        EXPECT_TRUE(FileExists(frame.example.ClosingFolder()));
        // The companies' own deletion needs no company opened last.
        User().boxes.clear();
        EXPECT_TRUE(frame.RunCommand(Cmd::DeleteCompany));
        EXPECT_EQ(shown, 1) << recent.company.toStdString();
    }
}

// "Ta bort vallkor..." lists the closings of the company of the closing opened last; once that closing is deleted, the company's
// other closings are still there to delete, as they are to open.
TEST(SessionCommands, AfterTheClosingOpenedLastTheDeletionStillListsItsCompanysOthers)
{
    TestFrame frame;
    RegisterSession(frame);
    QString company = frame.example.CompanyFolder();
    RemoveTrailingBackslash(company);
    SetDataFilesFolder(GetFolderOfPath(company));
    ASSERT_TRUE(QDir().mkpath(AppendPath(company, u"2024/BIN")));
    ASSERT_TRUE(WriteFileSafely(AppendPath(company, u"2024/BIN/BlkData.bin"), "x"));
    frame.opening.recent = {"559999-0016", "2025"};

    QList<QStringList> offered;
    ModalScript script({{CDeleteDlg::templateId, [&offered](CPDialog& dialog) {
                             CPList& list = *dialog.GetItem<CPList>(9714);
                             QStringList rows;
                             for (int row = 0; row < list.GetCount(); ++row)
                                 rows.append(list.GetRowText(row));
                             offered.append(rows);
                             if (const int row = static_cast<int>(rows.indexOf(u"2025")); row >= 0) {
                                 list.SetCurSel(row);
                                 dialog.EndWithOK();
                             }
                             dialog.reject();
                         }}});
    User().Answer(u"Ja").Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::DeleteClosing));
    ASSERT_FALSE(FileExists(frame.example.ClosingFolder()));
    ASSERT_TRUE(frame.RunCommand(Cmd::DeleteClosing));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1], QStringList{"2024"});
}

// A closing that is only shown, as one opened from a folder that cannot be written, keeps no one from deleting another closing or a
// company: the deletion closes it first, and asks as it always does.
TEST(SessionCommands, AClosingOpenReadOnlyDoesNotStopTheDeletionOfAnother)
{
    for (const Cmd::Id command : {Cmd::DeleteClosing, Cmd::DeleteCompany}) {
        TestFrame frame;
        RegisterSession(frame);
        const QString dataFolder = DataFolderWithAnotherCompany(frame);
        const QString company = frame.example.CompanyFolder();
        ASSERT_TRUE(QDir().mkpath(AppendPath(company, u"2024/BIN")));
        ASSERT_TRUE(WriteFileSafely(AppendPath(company, u"2024/BIN/BlkData.bin"), "x"));
        frame.opening.recent = {"559999-0016", "2025"};
        frame.GetBooks().company.LasSkriv = false;

        const bool closing = command == Cmd::DeleteClosing;
        const QString wanted = closing ? "2024" : "556000-0001";
        ModalScript script({{CDeleteDlg::templateId, [&wanted](CPDialog& dialog) {
                                 CPList& list = *dialog.GetItem<CPList>(9714);
                                 for (int row = 0; row < list.GetCount(); ++row)
                                     if (list.GetRowText(row).endsWith(wanted))
                                         list.SetCurSel(row);
                                 dialog.EndWithOK();
                                 dialog.reject();
                             }}});
        User().boxes.clear();
        User().Answer(u"Ja").Answer(u"OK");
        ASSERT_TRUE(frame.RunCommand(command));
        EXPECT_EQ(User().Texts(), closing ? QStringList({"Ska vallkoret '2024' tas bort?", "Vallkoret borttaget."})
                                          : QStringList({"Ska företaget '556000-0001' tas bort?", "Företaget borttaget."}));
        EXPECT_FALSE(FileExists(closing ? AppendPath(company, u"2024") : AppendPath(dataFolder, u"556000-0001")));
        EXPECT_TRUE(FileExists(frame.example.ClosingFolder()));
    }
}

TEST(ImportFileOpen, LooksInTheExchangeFolderBesideTheClosings)
{
    TempFolder folder;
    folder.Write(u"company/SIE-lager/anl.ZRA", "x");
    folder.Write(u"company/SIE-lager/notes.txt", "x");
    QDir().mkpath(folder.Path(u"company/Vallkor"));
    COpenImportAnlDlg dialog;
    dialog.folder = folder.Path(u"company/Vallkor/");
    dialog.companyName = "Alfa AB";
    ShowActive(dialog);
    CPList& list = *dialog.GetItem<CPList>(9714);
    ASSERT_EQ(list.GetCount(), 1);
    list.SetCurSel(0);
    dialog.EndWithOK();
    EXPECT_EQ(dialog.folder, folder.Path(u"company/SIE-lager/anl.ZRA"));
}

namespace {

bool PageWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows,
                               [](const QWidget* window) { return qobject_cast<const CPPageWindow*>(window) && window->isVisible(); });
}

// What the user sees of a page as it runs: the window around it, its title and size, and where the keys go.
struct PageSeen {
    QPointer<QWidget> window;
    bool inOwnWindow = false;
    bool previousStillShown = false;
    bool titled = false;
    bool sized = false;
    bool ownHeight = false;
    bool modal = false;
    bool focusInPage = false;
    // From the page before to this one's first paint.
    int sizesTaken = 0;
    bool drawn = false;
};

// Counts the sizes that a window takes.
class SizesTaken : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        count += event->type() == QEvent::Resize;
        return false;
    }
};

// Notes each page that has been drawn since it was last shown.
class PagesDrawn : public QObject {
public:
    PagesDrawn() { qApp->installEventFilter(this); }
    QSet<const QObject*> drawn;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            drawn.remove(watched);
        else if (event->type() == QEvent::Paint)
            for (const QObject* widget = watched; widget; widget = widget->parent())
                drawn.insert(widget);
        return false;
    }
};

} // namespace

TEST(NewClosingGuide, AbandoningLeavesNothingBehindNotEvenTheTypeChosenOnTheWay)
{
    TestFrame frame;
    RegisterSession(frame);
    TempFolder data;
    WriteSettingString(u"DataFiler", data.Path());
    data.Write(u"556000-0001/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n");
    frame.opening.recent = {"556000-0001", {}};

    QPointer<QWidget> guideWindow;
    bool openStandsAlone = false;
    ModalScript script({{203, [](CPDialog& page) { page.EndWithOK(); }},
                        {326,
                         [](CPDialog& page) {
                             dynamic_cast<CSelectCompanyTypeDlg&>(page).type = 3;
                             page.EndWithOK();
                         }},
                        {121,
                         [&guideWindow](CPDialog& page) {
                             guideWindow = page.window();
                             page.reject();
                         }},
                        {202, [&openStandsAlone](CPDialog& dialog) {
                             openStandsAlone = !PageWindowShown();
                             dialog.EndDialog(IdCancel);
                         }}});
    User().Answer(u"Ja");
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    QCoreApplication::processEvents();

    EXPECT_EQ(script.shown, QList<int>({203, 326, 121, 202})) << "abandoned, the guide leaves the user to choose a closing";
    EXPECT_TRUE(openStandsAlone) << "the guide's window is gone";
    EXPECT_FALSE(guideWindow);
    EXPECT_EQ(User().LastText(), "Vill du avbryta skapandet av Vallkoret?");
    EXPECT_EQ(User().boxes.back().defaultButton, 2) << "Enter keeps the work: \"Nej\"";
    EXPECT_EQ(ReadCompanyFile(data.Path(u"556000-0001/"))->type, CompanyType::None);
    EXPECT_EQ(data.Files(), QStringList{"556000-0001/BOLAG.BIN"});
    EXPECT_FALSE(frame.IsDocumentOpen());
}

// A number that another company has is refused as taken, and is not called kept first because its check digit is wrong.
TEST(NewClosingGuide, RefusesANumberThatIsTakenWithoutCallingItKept)
{
    TestFrame frame;
    RegisterSession(frame);
    TempFolder data;
    WriteSettingString(u"DataFiler", data.Path());
    data.Write(u"557111-0918/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n");

    int tries = 0;
    ModalScript script({{203,
                         [&tries](CPDialog& page) {
                             if (tries++ > 0) {
                                 page.reject();
                                 return;
                             }
                             page.GetItem<QAbstractButton>(CStartGuideBolag::CreateNew)->click();
                             page.GetDlgItem(1264)->setFocus();
                             TypeText(u"5571110918");
                             auto* type = page.GetItem<CPCombo>(2502);
                             type->SelectByCode(static_cast<int>(CompanyType::LimitedCompany));
                             type->UpdateValue();
                             page.EndWithOK();
                         }},
                        {202, [](CPDialog& dialog) { dialog.EndDialog(IdCancel); }}});
    // The refusal comes after the page has ended. The real box opens over the guide, and the page stands behind it as the user left it.
    QString behindTheBox;
    User().AnswerWith([&behindTheBox](const MessageRequest& request) {
        QWidget* guide = QApplication::activeModalWidget();
        CPMessageBox box(request, guide);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QCoreApplication::processEvents();
        const auto* page = guide->findChild<CStartGuideBolag*>();
        if (page && page->isVisible() && page->pos() == QPoint() && page->geometry() == guide->rect())
            behindTheBox = page->GetItemText(1264);
        return 1;
    });
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    QCoreApplication::processEvents();

    EXPECT_EQ(behindTheBox, QString("557111-0918"));
    EXPECT_EQ(script.shown, QList<int>({203, 203, 202})) << "the company page again, for another number";
    EXPECT_EQ(User().Texts(), QStringList{"Det finns redan ett företag med organisationsnumret '557111-0918'"});
    EXPECT_EQ(data.Files(), QStringList{"557111-0918/BOLAG.BIN"});
}

namespace {

// The guide's first pages as a new user fills them in: a new limited company, 559999-0016, with its report on paper.
void NewLimitedCompany(CPDialog& page)
{
    dynamic_cast<CStartGuideBolag&>(page).choice = CStartGuideBolag::CreateNew;
    auto* number = page.GetItem<CPEdit>(1264);
    number->setText("559999-0016");
    number->UpdateValue();
    auto* type = page.GetItem<CPCombo>(2502);
    type->SelectByCode(static_cast<int>(CompanyType::LimitedCompany));
    type->UpdateValue();
    page.EndWithOK();
}

void OnPaper(CPDialog& page)
{
    dynamic_cast<CStartGuide1&>(page).submission = CStartGuide1::OnPaper;
    page.EndWithOK();
}

// A user without closings, whose data folder is empty.
struct NewUser {
    NewUser()
    {
        RegisterSession(frame);
        WriteSettingString(u"DataFiler", home.Path(u"data"));
        // Nor has a new user a SIE folder of the user before, whose folder the program would make again where it is gone.
        WriteSettingString(u"SiePath", {});
        QDir().mkpath(home.Path(u"data"));
    }
    // Writes a file into the SIE folder that the guide lists.
    void PutInSieFolder(QStringView name, QByteArrayView bytes)
    {
        WriteTestFile(AppendPath(frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting), name), bytes);
    }
    TestFrame frame;
    TempFolder home;
};

// A new user's way through the guide to a closing of the one file in the SIE folder: a new limited company on paper, the file
// chosen in the list, and every other page as it stands.
std::map<int, std::function<void(CPDialog&)>> NewUserThroughTheGuide()
{
    const auto ok = [](CPDialog& page) { page.EndWithOK(); };
    return {{203, NewLimitedCompany},
            {121, OnPaper},
            {122, ok},
            {125,
             [](CPDialog& page) {
                 page.GetItem<CPList>(2096)->SetCurSel(0);
                 page.EndWithOK();
             }},
            {124, ok},
            {126, ok},
            {127, ok}};
}

} // namespace

TEST(NewClosingGuide, TakesANewUserFromTheExampleFileToAnOpenClosing)
{
    NewUser user;
    TestFrame& frame = user.frame;
    TempFolder& home = user.home;
    const QString sieFolder = frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    ASSERT_TRUE(QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", AppendPath(sieFolder, u"Bjorkangen2025.se")));

    ModalScript script(NewUserThroughTheGuide());
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

    EXPECT_EQ(script.shown, QList<int>({203, 121, 122, 125, 126, 127})) << User().Texts().join(" | ").toStdString();
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    const Books& books = frame.GetBooks();
    EXPECT_EQ(books.closing.closingFolder, home.Path(u"data/559999-0016/2025-12-31/"));
    EXPECT_EQ(books.closing.ThisYear().start.ToString(), "2025-01-01");
    EXPECT_GT(books.accounts.GetCount(), 0);
    for (const CKonto& account : books.accounts.All())
        EXPECT_NE(account.GetEffectiveBaseAccount(), 0) << account.KONTONR;
    EXPECT_EQ(frame.opening.recent.company, "559999-0016");
    EXPECT_EQ(frame.opening.recent.closing, "2025-12-31");
    // No warning and no question on the way.
    EXPECT_EQ(User().Texts(), QStringList{"Saldon och 200 verifikationer är inlästa."});
}

// Blanks typed around a new company's name are not kept: the open dialog's list shows the name as the user meant it.
TEST(NewClosingGuide, KeepsANewCompanysNameWithoutTheBlanksTypedAroundIt)
{
    NewUser user;
    const QString sieFolder = user.frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    ASSERT_TRUE(QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", AppendPath(sieFolder, u"Bjorkangen2025.se")));
    auto pages = NewUserThroughTheGuide();
    pages[203] = [](CPDialog& page) {
        auto* name = page.GetItem<CPEdit>(1697);
        dynamic_cast<CStartGuideBolag&>(page).choice = CStartGuideBolag::CreateNew;
        name->setText("  Kvarnstugan ");
        name->UpdateValue();
        NewLimitedCompany(page);
    };
    ModalScript script(pages);
    EXPECT_TRUE(user.frame.RunCommand(Cmd::NewClosing));
    ASSERT_TRUE(user.frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();

    const auto companies = ListCompaniesInDataFolder(user.home.Path(u"data"));
    ASSERT_EQ(companies.size(), 1);
    EXPECT_EQ(companies[0].RowText(), "Kvarnstugan\t559999-0016");
}

namespace {

// The company's mapping table of 2025 as another program saved it in the shared folder: the bank account mapped elsewhere than a
// proposal would, and an account that the bookkeeping does not have.
QByteArray ForeignMappingTable()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<Accounting><Accounts chartOfAccountsType=\"EUBAS\" savedBy=\"Kelvo Torvik\" savedOn=\"2025-06-30\" companyName=\"\" "
           "organizationalNumber=\"559999-0016\">"
           "<Account><Id>1930</Id><Name>Bank</Name><BaseId>1940</BaseId></Account>"
           "<Account><Id>1999</Id><Name>Placeringskonto</Name><BaseId>1940</BaseId></Account>"
           "</Accounts></Accounting>\r\n";
}

} // namespace

// A new closing that is given up after the import leaves the company's shared mapping table as it found it, whether the guide wrote
// it or the mapping page saved it on the way; one that is finished writes its own mapping there, which took the table's over.
TEST(NewClosingGuide, GivenUpAfterTheImportItLeavesTheSharedMappingTableAsItWas)
{
    struct Case {
        const char* where;
        int cancelAt;
        bool savedOnTheMappingPage;
        bool tableThereBefore;
    };
    for (const Case& c :
         {Case{"step 4", 126, false, true}, Case{"step 5", 127, false, true},
          Case{"step 5, after a save of the mapping page", 127, true, true}, Case{"step 5, with no table before", 127, true, false}}) {
        SCOPED_TRACE(c.where);
        NewUser user;
        TestFrame& frame = user.frame;
        RegisterAccounts(frame);
        user.PutInSieFolder(u"Bjorkangen2025.se", ReadTestFile(SourceFolder() + "/examples/Bjorkangen2025.se"));
        const QString shared =
            AppendPath(frame.GetBooks().settings.GetMappingTableFolder(), u"Kopplingstabell_559999-0016_20250101-20251231.IKT");
        if (c.tableThereBefore)
            WriteTestFile(shared, ForeignMappingTable());

        std::map<int, std::function<void(CPDialog&)>> pages = NewUserThroughTheGuide();
        pages[c.cancelAt] = [&c](CPDialog& page) {
            if (c.savedOnTheMappingPage)
                page.GetItem<QPushButton>(2659)->click();
            page.reject();
        };
        pages[134] = [](CPDialog& page) {
            CKopplingsGridData& model = dynamic_cast<CKopplingDlg&>(page).model;
            ASSERT_TRUE(model.SetCellText(model.table.GetRowOfRecord(model.table.FindRecord(1930)),
                                          static_cast<int>(MappingColumn::BaseAccount), "1510 Kundfordringar"));
            page.EndWithOK();
        };
        pages[202] = [](CPDialog& dialog) { dialog.EndDialog(IdCancel); };
        ModalScript script(pages);
        User().Answer(u"OK").Answer(u"Ja");
        EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
        QCoreApplication::processEvents();

        QList<int> shown{203, 121, 122, 125, 126};
        if (c.cancelAt == 127)
            shown.append(127);
        if (c.savedOnTheMappingPage)
            shown.append(134);
        shown.append(202);
        EXPECT_EQ(script.shown, shown) << User().Texts().join(" | ").toStdString();
        EXPECT_FALSE(frame.IsDocumentOpen());
        if (c.tableThereBefore)
            EXPECT_TRUE(ReadTestFile(shared) == ForeignMappingTable()) << ReadTestFile(shared).left(200).toStdString();
        else
            EXPECT_FALSE(QFile::exists(shared));
    }

    // Finished, the guide's own mapping is the table: the bank account as the other program mapped it, by this program, today. So
    // it is also after a run given up at step 5 had written the table and put it back.
    NewUser user;
    TestFrame& frame = user.frame;
    user.PutInSieFolder(u"Bjorkangen2025.se", ReadTestFile(SourceFolder() + "/examples/Bjorkangen2025.se"));
    const QString shared =
        AppendPath(frame.GetBooks().settings.GetMappingTableFolder(), u"Kopplingstabell_559999-0016_20250101-20251231.IKT");
    WriteTestFile(shared, ForeignMappingTable());
    {
        std::map<int, std::function<void(CPDialog&)>> pages = NewUserThroughTheGuide();
        pages[127] = [](CPDialog& page) { page.reject(); };
        pages[202] = [](CPDialog& dialog) { dialog.EndDialog(IdCancel); };
        ModalScript givenUp(pages);
        User().Answer(u"OK").Answer(u"Ja");
        EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
        QCoreApplication::processEvents();
        ASSERT_TRUE(ReadTestFile(shared) == ForeignMappingTable());
    }
    ModalScript script(NewUserThroughTheGuide());
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(frame.GetBooks().accounts.GetBaseAccount(1930), 1940);
    const std::optional<QString> written = LoadIKT(shared);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->contains(u"savedBy='Kelvo Vallkor'")) << written->left(300).toStdString();
}

// "Hjälp" on the welcome and on each page of the guide opens a topic about that window, one that names its buttons as they stand,
// not the first page of the help that answers a window without a topic of its own.
TEST(NewClosingGuide, HelpOnTheWelcomeAndEachPageIsAboutThatWindow)
{
    NewUser user;
    TestFrame& frame = user.frame;
    const QString sieFolder = frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    ASSERT_TRUE(QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", AppendPath(sieFolder, u"Bjorkangen2025.se")));

    std::map<int, HelpShown> seen;
    {
        ModalScript welcome({{306, [&seen](CPDialog& dialog) {
                                  seen[306] = AskForHelp(dialog);
                                  dialog.EndDialog(IdCancel);
                              }}});
        frame.RunCommand(Cmd::Welcome);
    }
    std::map<int, std::function<void(CPDialog&)>> pages = NewUserThroughTheGuide();
    for (auto& [id, act] : pages)
        act = [&seen, id, act = act](CPDialog& page) {
            seen[id] = AskForHelp(page);
            act(page);
        };
    ModalScript script(pages);
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    ASSERT_TRUE(frame.IsDocumentOpen());

    ASSERT_EQ(seen.size(), 7U);
    for (const auto& [id, help] : seen) {
        EXPECT_NE(help.topic, "") << id << ": no topic of its own";
        EXPECT_EQ(help.topic, QString(id == 306 ? "valkommen.md" : "nytt-vallkor.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
    // The topic's last step leads on to the page where the guide leaves the user, the front page of "Start", and not to another.
    constexpr int startFrontTemplate = 280;
    ASSERT_FALSE(frame.requestedPages.isEmpty());
    EXPECT_EQ(frame.requestedPages.back(), Page::StartFront);
    const HelpLibrary library(ShippedDataPath(u"help"));
    const HelpTopic* guide = library.FindByFileName("nytt-vallkor.md");
    const HelpTopic* landing = library.FindByContext(CPDialog::HelpIdOfTemplate(startFrontTemplate));
    ASSERT_TRUE(guide && landing);
    const QString lastStep = guide->text.mid(guide->text.lastIndexOf(u"\n## "));
    EXPECT_TRUE(lastStep.contains("](" + landing->fileName + ")")) << lastStep.toStdString();
}

// Programs that write an import file of vouchers mark it "#SIETYP 4I": the guide takes its vouchers as those of any file of type 4,
// where the balances alone would otherwise come in, made from vouchers that the closing then lacked.
TEST(NewClosingGuide, ReadsTheVouchersOfAFileMarkedAsAnImportFile)
{
    for (const QByteArray& mark : {QByteArray("4I"), QByteArray("4e")}) {
        NewUser user;
        TestFrame& frame = user.frame;
        QFile example(SourceFolder() + "/examples/Bjorkangen2025.se");
        ASSERT_TRUE(example.open(QIODevice::ReadOnly));
        QByteArray text = example.readAll();
        ASSERT_TRUE(text.contains("#SIETYP 4\r\n"));
        text.replace("#SIETYP 4\r\n", "#SIETYP " + mark + "\r\n");
        const QString sieFolder = frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
        QFile copy(AppendPath(sieFolder, u"Bjorkangen2025.se"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        copy.close();

        ModalScript script(NewUserThroughTheGuide());
        EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
        ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
        EXPECT_EQ(frame.GetBooks().importedVouchers.GetCount(), 200) << mark.toStdString();
        EXPECT_EQ(User().Texts(), QStringList{"Saldon och 200 verifikationer är inlästa."}) << mark.toStdString();
        User().boxes.clear();
    }
}

// Programs that give every account an opening balance open a result account at 0, whatever last year's result on it (#RES -1) was:
// no difference from last year, where a balance account that opens otherwise than last year closed is named.
TEST(NewClosingGuide, TakesAResultAccountsOpeningAtZeroForNoDifferenceFromLastYear)
{
    NewUser user;
    TestFrame& frame = user.frame;
    const QString sieFolder = frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    QDir().mkpath(sieFolder);
    QFile file(AppendPath(sieFolder, u"alfa.se"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3001 opens at 0 before last year's result, 5010 after it; 2091 and 2099 open with last year's result moved, and the savings
    // account 1940, which last year closed on a result record, opens at 0.
    file.write(
        "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"Alfa AB\"\r\n#ORGNR 559999-0016\r\n#KPTYP BAS2014\r\n#RAR 0 20250101 20251231\r\n"
        "#RAR -1 20240101 20241231\r\n#KONTO 1930 Bank\r\n#KONTO 1940 Spar\r\n#KONTO 2081 Aktiekapital\r\n"
        "#KONTO 2091 \"Balanserad vinst\"\r\n#KONTO 2099 \"Arets resultat\"\r\n#KONTO 3001 Forsaljning\r\n#KONTO 5010 Lokalhyra\r\n#KONTO 8999 \"Arets resultat\"\r\n"
        "#IB 0 1930 100000.00\r\n#IB 0 2081 -50000.00\r\n#IB 0 2091 -50000.00\r\n#IB 0 2099 0.00\r\n#IB 0 3001 0.00\r\n"
        "#UB -1 1930 100000.00\r\n#UB -1 2081 -50000.00\r\n#UB -1 2091 -30500.00\r\n#UB -1 2099 -20000.00\r\n"
        "#RES -1 3001 -30000.00\r\n#RES -1 5010 10000.00\r\n#RES -1 8999 20000.00\r\n#IB 0 5010 0.00\r\n"
        "#RES -1 1940 500.00\r\n#IB 0 1940 0.00\r\n"
        "#UB 0 1930 130000.00\r\n#UB 0 2081 -50000.00\r\n#UB 0 2091 -50000.00\r\n#UB 0 2099 0.00\r\n"
        "#RES 0 3001 -40000.00\r\n#RES 0 5010 10000.00\r\n"
        "#VER A 1 20250115 \"Forsaljning\"\r\n{\r\n#TRANS 1930 {} 40000.00\r\n#TRANS 3001 {} -40000.00\r\n}\r\n"
        "#VER A 2 20250201 \"Hyra\"\r\n{\r\n#TRANS 5010 {} 10000.00\r\n#TRANS 1930 {} -10000.00\r\n}\r\n");
    file.close();

    ModalScript script(NewUserThroughTheGuide());
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().Texts(),
              QStringList({"Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 2091, 2099, 1940. Föregående år "
                           "får UB fg. år, och vallkorskontrollen nämner kontona så länge deras ingående balans "
                           "skiljer sig från filens IB akt. år\n\nKontoplanen och dess saldon bör kontrolleras!",
                           "Saldon och 2 verifikationer är inlästa."}));
    const CKontoHanterare& accounts = frame.GetBooks().accounts;
    const std::tuple<int, CNum2, CNum2> balances[] = {
        {1930, 130000_kr, 100000_kr}, {2091, -50000_kr, -30500_kr}, {3001, -40000_kr, -30000_kr}, {5010, 10000_kr, 10000_kr}};
    for (const auto& [number, balance, previous] : balances) {
        const CKonto* account = accounts.FindAccount(number);
        ASSERT_TRUE(account) << number;
        EXPECT_EQ(std::tuple(CNum2(account->BOKSALDO), CNum2(account->FGSALDO)), std::tuple(balance, previous)) << number;
    }
}

// Many programs write a file of periods with periods for the result accounts alone. The balance accounts then take the file's own
// closing balances: by hand, 100 000 in the bank, 50 000 of share capital and 50 000 retained at the year's start; 80 000 sold and
// 50 000 spent, paid from the bank, a result of 30 000 not yet booked. The bank holds 130 000, and the retained earnings stay 50 000.
TEST(NewClosingGuide, TakesTheClosingBalancesOfAPeriodFileWhereItHasPeriodsForTheResultAccountsAlone)
{
    NewUser user;
    TestFrame& frame = user.frame;
    user.PutInSieFolder(u"perioder.se",
                        ExampleSieHead("2", "Alfa AB", "#RAR 0 20250101 20251231\r\n#RAR -1 20240101 20241231\r\n#OMFATTN 20251231\r\n") +
                            "#KONTO 1930 \"Bank\"\r\n#KONTO 2081 \"Aktiekapital\"\r\n#KONTO 2091 \"Balanserad vinst\"\r\n"
                            "#KONTO 3010 \"Varor\"\r\n#KONTO 5010 \"Lokalhyra\"\r\n"
                            "#IB 0 1930 100000.00\r\n#UB 0 1930 130000.00\r\n#IB 0 2081 -50000.00\r\n#UB 0 2081 -50000.00\r\n"
                            "#IB 0 2091 -50000.00\r\n#UB 0 2091 -50000.00\r\n#RES 0 3010 -80000.00\r\n#RES 0 5010 50000.00\r\n"
                            "#PSALDO 0 202503 3010 {} -30000.00\r\n#PSALDO 0 202509 3010 {} -50000.00\r\n"
                            "#PSALDO 0 202503 5010 {} 20000.00\r\n#PSALDO 0 202509 5010 {} 30000.00\r\n");

    std::map<int, std::function<void(CPDialog&)>> pages = NewUserThroughTheGuide();
    pages[125] = [chosen = false](CPDialog& page) mutable {
        if (std::exchange(chosen, true)) {
            ADD_FAILURE() << User().Texts().join(" | ").toStdString();
            page.EndDialog(IdCancel);
            return;
        }
        page.GetItem<CPList>(2096)->SetCurSel(0);
        page.EndWithOK();
    };
    User().AlwaysAnswer(u"Vill du avbryta", u"Ja");
    ModalScript script(pages);
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    EXPECT_EQ(script.shown, QList<int>({203, 121, 122, 125, 126, 127})) << User().Texts().join(" | ").toStdString();
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    EXPECT_FALSE(User().Texts().join(" | ").contains("#PSALDO")) << User().Texts().join(" | ").toStdString();
    Books& books = frame.GetBooks();
    const CKonto* bank = books.accounts.FindAccount(1930);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->BOKSALDO, 130'000);
    EXPECT_EQ(books.accounts.GetUnbookedYearResult(), 30'000);

    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    statements.CalculateAmounts(AmountMode::ReportUnit);
    const StatementTree& sheet = statements.balanceSheet;
    const StatementRow* retained = sheet.FindRowByText(u"Balanserat resultat");
    const StatementRow* yearResult = sheet.FindRowByText(u"Årets resultat");
    ASSERT_TRUE(retained && yearResult && sheet.FindAssetTotalRow() && sheet.FindEquityAndLiabilitiesTotalRow());
    EXPECT_EQ(std::tuple(sheet.FindAssetTotalRow()->amount[Year::Current], retained->amount[Year::Current],
                         yearResult->amount[Year::Current], sheet.FindEquityAndLiabilitiesTotalRow()->amount[Year::Current]),
              std::tuple(130'000, 50'000, 30'000, 130'000));
}

// A file of type 3 whose balances run to the end of September gives an annual closing those balances as its year-end ones: the import
// says so, naming both dates, and takes the file all the same.
TEST(NewClosingGuide, SaysWhenTheFilesBalancesEndBeforeTheClosingsPeriod)
{
    NewUser user;
    TestFrame& frame = user.frame;
    user.PutInSieFolder(u"period.se", "#FLAGGA 0\r\n#SIETYP 3\r\n#FNAMN \"Alfa AB\"\r\n#ORGNR 559999-0016\r\n#KPTYP BAS2014\r\n"
                                      "#RAR 0 20250101 20251231\r\n#OMFATTN 20250930\r\n#KONTO 1930 Bank\r\n#KONTO 2081 Aktiekapital\r\n"
                                      "#KONTO 3001 Forsaljning\r\n#IB 0 1930 50000.00\r\n#IB 0 2081 -50000.00\r\n#UB 0 1930 80000.00\r\n"
                                      "#UB 0 2081 -50000.00\r\n#RES 0 3001 -30000.00\r\n");

    User().AlwaysAnswer(u"Varning:", u"Fortsätt");
    ModalScript script(NewUserThroughTheGuide());
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(frame.GetBooks().closing.ThisYear().periodEnd.ToString(), "2025-12-31");
    const QString texts = User().Texts().join(" | ");
    EXPECT_TRUE(texts.contains("Rad 7: filens saldon gäller till och med 2025-09-30 (#OMFATTN), men bokslutets period slutar "
                               "2025-12-31. Saldona vid periodens slut blir de per 2025-09-30."))
        << texts.toStdString();
    const CKonto* bank = frame.GetBooks().accounts.FindAccount(1930);
    ASSERT_TRUE(bank);
    EXPECT_EQ(CNum2(bank->BOKSALDO), 80000_kr);
}

// From the company to the check of the mapping the pages follow one another in one window that stays open, under each page's title;
// the window is gone when the main window shows the closing.
TEST(NewClosingGuide, ShowsItsPagesInOneWindowThatStaysOpenUntilTheEnd)
{
    NewUser user;
    TestFrame& frame = user.frame;
    const QString sieFolder = frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    ASSERT_TRUE(QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", AppendPath(sieFolder, u"Bjorkangen2025.se")));

    std::map<int, PageSeen> seen;
    QPointer<QWidget> previous;
    SizesTaken sizes;
    const PagesDrawn pagesDrawn;
    const auto look = [&](std::function<void(CPDialog&)> act) {
        return [&seen, &previous, &sizes, &pagesDrawn, act = std::move(act)](CPDialog& page) {
            QWidget* window = page.window();
            if (!previous)
                window->installEventFilter(&sizes);
            seen[page.GetTemplateId()] = {
                .window = window,
                .inOwnWindow = window == &page,
                .previousStillShown = previous && previous->isVisible(),
                .titled = window->windowTitle() == page.windowTitle() && !page.windowTitle().isEmpty(),
                .sized = window->size() == page.size(),
                .ownHeight = page.height() == page.sizeHint().height(),
                .modal = QApplication::activeModalWidget() == window,
                .focusInPage = QApplication::focusWidget() && page.isAncestorOf(QApplication::focusWidget()),
                .sizesTaken = std::exchange(sizes.count, 0),
                .drawn = pagesDrawn.drawn.contains(&page),
            };
            previous = window;
            act(page);
        };
    };
    const auto next = [](CPDialog& page) { page.EndWithOK(); };
    ModalScript script({{203, look(NewLimitedCompany)},
                        {121, look(OnPaper)},
                        {122, look(next)},
                        {125, look([](CPDialog& page) {
                             page.GetItem<CPList>(2096)->SetCurSel(0);
                             page.EndWithOK();
                         })},
                        {126, look(next)},
                        {127, look(next)}});
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

    ASSERT_EQ(script.shown, QList<int>({203, 121, 122, 125, 126, 127})) << User().Texts().join(" | ").toStdString();
    ASSERT_TRUE(frame.IsDocumentOpen());
    const QPointer<QWidget> window = seen.at(203).window;
    for (const auto& [id, page] : seen) {
        EXPECT_EQ(page.window, window) << id;
        EXPECT_FALSE(page.inOwnWindow) << id;
        EXPECT_EQ(page.previousStillShown, id != 203) << id;
        EXPECT_TRUE(page.titled) << id;
        EXPECT_TRUE(page.sized) << id;
        EXPECT_TRUE(page.ownHeight) << id << ": the height of its own window, not one that the page before left";
        EXPECT_TRUE(page.modal) << id;
        EXPECT_TRUE(page.focusInPage) << id;
        EXPECT_LE(page.sizesTaken, 1) << id << ": the page's size at once, not first another that the window flickers through";
        EXPECT_TRUE(page.drawn) << id << ": the user, and the benchmarks that time the guide, see a page before they answer it";
    }
    EXPECT_FALSE(window) << "the window goes with the guide";
    EXPECT_FALSE(PageWindowShown());
}

// An import file that names no year, of vouchers of 2018, in a guide that proposes this year: Enter on the question takes the year of
// the vouchers, and the closing is named by its end; "Nej" keeps the year and leaves the vouchers out.
TEST(NewClosingGuide, GivesAFileWithoutAYearTheYearOfItsVouchers)
{
    for (const bool takeYear : {true, false}) {
        NewUser user;
        User().boxes.clear();
        TestFrame& frame = user.frame;
        user.PutInSieFolder(u"kassa.si",
                            "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"Alfa AB\"\r\n#ORGNR 559999-0016\r\n#KONTO 1910 Kassa\r\n"
                            "#KONTO 3001 Försäljning\r\n#VER \"K\" 1 20180502\r\n{\r\n#TRANS 1910 {} 100\r\n#TRANS 3001 {} -100\r\n}\r\n"
                            "#VER \"K\" 2 20181228\r\n{\r\n#TRANS 1910 {} 50\r\n#TRANS 3001 {} -50\r\n}\r\n");
        bool fileChosen = false;
        User().AlwaysAnswer(u"Vill du avbryta", u"Ja");
        ModalScript script({{203, NewLimitedCompany},
                            {121, OnPaper},
                            {122, [](CPDialog& page) { page.EndWithOK(); }},
                            {125,
                             [&fileChosen](CPDialog& page) {
                                 // A second time, the import went back to the choice of file: the guide is abandoned.
                                 if (std::exchange(fileChosen, true)) {
                                     ADD_FAILURE() << User().Texts().join(" | ").toStdString();
                                     page.EndDialog(IdCancel);
                                     return;
                                 }
                                 page.GetItem<CPList>(2096)->SetCurSel(0);
                                 page.EndWithOK();
                             }},
                            {124, [](CPDialog& page) { page.EndWithOK(); }},
                            {126, [](CPDialog& page) { page.EndWithOK(); }},
                            {127, [](CPDialog& page) { page.EndWithOK(); }}});
        // The file names no chart: BAS2019. Then the year.
        User().Answer(2).Answer(takeYear ? 1 : 2);
        EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

        ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
        ASSERT_GE(User().boxes.size(), 2U);
        const MessageRequest& question = User().boxes.at(1);
        EXPECT_EQ(question.text, "Importfilen anger inget räkenskapsår, och dess verifikationer ligger i räkenskapsåret 2018-01-01 - "
                                 "2018-12-31, inte i vallkorets (2025-01-01 - 2025-12-31).\r\n\r\nVälj Ja för att vallkoret ska gälla "
                                 "räkenskapsåret 2018-01-01 - 2018-12-31 och verifikationerna importeras, Nej för att importera utan "
                                 "verifikationerna utanför vallkorets period, eller Avbryt för att välja en annan fil.");
        EXPECT_EQ(question.defaultButton, 1);
        const Books& books = frame.GetBooks();
        EXPECT_EQ(books.closing.ThisYear().start.ToString(), takeYear ? "2018-01-01" : "2025-01-01");
        EXPECT_EQ(books.closing.ThisYear().end.ToString(), takeYear ? "2018-12-31" : "2025-12-31");
        EXPECT_EQ(books.closing.PreviousYear().start.ToString(), takeYear ? "2017-01-01" : "2024-01-01");
        EXPECT_EQ(books.importedVouchers.GetCount(), takeYear ? 2 : 0);
        EXPECT_EQ(books.closing.closingFolder,
                  user.home.Path(takeYear ? u"data/559999-0016/2018-12-31/" : u"data/559999-0016/2025-12-31/"));
    }
}

// The first step proposes the years before from the start date. A company's first year has none: once the file shows books that
// begin with the year, the closing has no year before, and the first step shows it so when the user comes back, where a year typed in
// then is kept.
TEST(NewClosingGuide, LeavesTheYearsBeforeOutOfACompanysFirstYearAndKeepsOneTypedBackIn)
{
    for (const bool typedBack : {false, true}) {
        SCOPED_TRACE(typedBack ? "typed back in" : "as the guide left it");
        NewUser user;
        User().boxes.clear();
        TestFrame& frame = user.frame;
        user.PutInSieFolder(u"forsta.se", "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"Alfa AB\"\r\n#ORGNR 559999-0016\r\n#KPTYP BAS2024\r\n"
                                          "#RAR 0 20250101 20251231\r\n#KONTO 1930 Bank\r\n#KONTO 2081 Aktiekapital\r\n#UB 0 1930 25000\r\n"
                                          "#UB 0 2081 -25000\r\n#VER A 1 20250102 Aktiekapital\r\n{\r\n#TRANS 1930 {} 25000\r\n"
                                          "#TRANS 2081 {} -25000\r\n}\r\n");
        // With the year typed back in, the user goes from the check of the chart back to the first step, past the choice of file and
        // of the chart's source, and on again to the same file.
        int basicsShown = 0, sourcesShown = 0, filesShown = 0, checksShown = 0;
        QStringList earlierShown;
        const auto back = [](CPDialog& page) { page.EndDialog(Cmd::PreviousPage); };
        const auto next = [](CPDialog& page) { page.EndWithOK(); };
        ModalScript script(
            {{203, NewLimitedCompany},
             {121,
              [&](CPDialog& page) {
                  if (basicsShown++ > 0) {
                      earlierShown = {page.GetItem<CPEdit>(1972)->QLineEdit::text(), page.GetItem<CPEdit>(1304)->QLineEdit::text()};
                      for (const auto& [id, date] :
                           {std::pair(1972, QStringLiteral("2024-01-01")), std::pair(1304, QStringLiteral("2024-12-31"))}) {
                          auto* edit = page.GetItem<CPEdit>(id);
                          edit->setText(date);
                          edit->UpdateValue();
                      }
                  }
                  OnPaper(page);
              }},
             {122, [&](CPDialog& page) { sourcesShown++ == 1 ? back(page) : next(page); }},
             {125,
              [&](CPDialog& page) {
                  if (filesShown++ == 1)
                      return back(page);
                  page.GetItem<CPList>(2096)->SetCurSel(0);
                  next(page);
              }},
             {124, next},
             {126, [&](CPDialog& page) { typedBack&& checksShown++ == 0 ? back(page) : next(page); }},
             {127, next}});
        User().AlwaysAnswer(u"Kontoplanen innehåller redan", u"Ja");
        EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

        ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
        const Books& books = frame.GetBooks();
        EXPECT_TRUE(User().Texts().value(1).startsWith(u"SIE-filen anger inget räkenskapsår före 2025-01-01 - 2025-12-31"))
            << User().Texts().join(" | ").toStdString();
        if (typedBack) {
            EXPECT_EQ(earlierShown, QStringList({"", ""}));
            EXPECT_EQ(books.closing.PreviousYear().start.ToString(), "2024-01-01");
            EXPECT_EQ(books.closing.PreviousYear().end.ToString(), "2024-12-31");
        } else {
            EXPECT_TRUE(books.closing.HasNoPreviousYear());
            EXPECT_FALSE(books.closing.years[2].end.HasDate());
        }
    }
}

namespace {

// The one installed accounting program, which writes the example file as its balances and vouchers.
class ExampleProgramLink : public IAccountingLink {
public:
    explicit ExampleProgramLink(QString folder) : folder(std::move(folder)) {}
    bool IsInstalled(AccountingProgram program) const override { return program == AccountingProgram::Torvik; }
    bool ChooseProgram(Offer) override { return false; }
    std::optional<SieFiles> ExportSieFiles(AccountingProgram, const CPDate& date, const QString& orgNumber) override
    {
        asked = {date.ToString(), orgNumber};
        QDir().mkpath(folder);
        written = AppendPath(folder, u"saldon.se");
        if (!QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", written))
            return std::nullopt;
        return SieFiles{written, written};
    }
    bool NeedsManualImport(AccountingProgram) const override { return false; }
    bool ImportOrders(AccountingProgram, const QString&, int) override { return false; }

    QString folder, written;
    std::pair<QString, QString> asked;
};

} // namespace

// The program writes the files for the fiscal year of the first step; they are read, and gone once the chart is in.
TEST(NewClosingGuide, TakesTheChartFromTheInstalledAccountingProgram)
{
    NewUser user;
    TestFrame& frame = user.frame;
    ExampleProgramLink link(user.home.Path(u"utbyte"));
    frame.Data().accountingLink = &link;

    ModalScript script({{203, NewLimitedCompany},
                        {121, OnPaper},
                        {122,
                         [](CPDialog& page) {
                             auto& source = dynamic_cast<CStartGuide2&>(page);
                             ASSERT_TRUE(page.GetItem<QWidget>(CStartGuide2::FromAccountingProgram)->isEnabled());
                             source.choice = CStartGuide2::FromAccountingProgram;
                             page.EndWithOK();
                         }},
                        {124, [](CPDialog& page) { page.EndWithOK(); }},
                        {126, [](CPDialog& page) { page.EndWithOK(); }},
                        {127, [](CPDialog& page) { page.EndWithOK(); }}});
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    frame.Data().accountingLink = nullptr;

    EXPECT_EQ(script.shown, QList<int>({203, 121, 122, 126, 127})) << User().Texts().join(" | ").toStdString();
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(link.asked, std::pair(QString("2025-01-01"), QString("559999-0016")));
    EXPECT_GT(frame.GetBooks().accounts.GetCount(), 0);
    EXPECT_EQ(frame.GetBooks().closing.sieSources, "Imp. från Kelvo Torv.\tImp. från Kelvo Torv.");
    EXPECT_FALSE(QFile::exists(link.written));
}

// Under the bureau product a finished annual closing offers to mark the client's assignment as started there.
TEST(NewClosingGuide, UnderTheBureauProductOffersToMarkTheAssignmentStarted)
{
    NewUser user;
    TestFrame& frame = user.frame;
    Books& books = frame.GetBooks();
    books.startData.startMode = books.company.startMode = StartMode::Bureau;
    books.startData.Produktnamn = books.company.Produktnamn = QString("Kelvo Kontorsnav");
    books.startData.BokforingDir = books.company.BokforingDir = QString("/byrå/klient/Torv");
    books.startData.DataFolder = user.home.Path(u"data/559999-0016/");
    books.startData.KundTyp = CompanyType::LimitedCompany;
    QDir().mkpath(books.startData.DataFolder);
    ExampleProgramLink link(user.home.Path(u"utbyte"));
    frame.Data().accountingLink = &link;

    ModalScript script({{121, OnPaper},
                        {122,
                         [](CPDialog& page) {
                             dynamic_cast<CStartGuide2&>(page).choice = CStartGuide2::FromAccountingProgram;
                             page.EndWithOK();
                         }},
                        {124, [](CPDialog& page) { page.EndWithOK(); }},
                        {126, [](CPDialog& page) { page.EndWithOK(); }},
                        {127, [](CPDialog& page) { page.EndWithOK(); }}});
    User().Answer(u"OK").Answer(u"&Ja");
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    frame.Data().accountingLink = nullptr;

    EXPECT_EQ(script.shown, QList<int>({121, 122, 126, 127}));
    ASSERT_TRUE(frame.IsDocumentOpen()) << User().Texts().join(" | ").toStdString();
    EXPECT_TRUE(User().Texts().contains("Vill du ändra vallkorstatus i Kelvo Kontorsnav till \"Påbörjad\"?"))
        << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().LastText(), "Vallkorsstatus kunde inte ändras: Kelvo Kontorsnav är inte installerat.");
}

// The bureau product stores the client's SIE file and mapping table; the guide looks for them by the year of its first step.
TEST(NewClosingGuide, UnderTheBureauProductTakesTheFilesItStoredForTheYear)
{
    NewUser user;
    TestFrame& frame = user.frame;
    Books& books = frame.GetBooks();
    books.startData.startMode = books.company.startMode = StartMode::Bureau;
    books.startData.Produktnamn = books.company.Produktnamn = QString("Kelvo Kontorsnav");
    books.startData.DataFolder = user.home.Path(u"data/559999-0016/");
    books.startData.KundTyp = CompanyType::LimitedCompany;
    QDir().mkpath(books.startData.DataFolder);
    const QString sieFolder = books.settings.GetSieFolder(SieFolder::FromSetting);
    ASSERT_TRUE(QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", AppendPath(sieFolder, u"Bjorkangen2025.se")));

    std::optional<bool> offered;
    ModalScript script({{121, OnPaper}, {122, [&offered](CPDialog& page) {
                                             if (offered) {
                                                 page.EndDialog(IdCancel);
                                                 return;
                                             }
                                             offered = page.GetItem<QWidget>(CStartGuide2::FromBureau)->isEnabled();
                                             dynamic_cast<CStartGuide2&>(page).choice = CStartGuide2::FromBureau;
                                             page.EndWithOK();
                                         }}});
    User().Answer(u"OK").Answer(u"&Ja");
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

    EXPECT_EQ(offered, true);
    EXPECT_EQ(script.shown, QList<int>({121, 122, 121, 122})) << "without the year's mapping table, the year is asked for again";
    EXPECT_TRUE(User().Texts().contains("Ingen data till räkenskapsår 2025-01-01 - 2025-12-31 hittades i Kelvo Kontorsnav."))
        << User().Texts().join(" | ").toStdString();
}

// Accounts proposed by hand, and then the user goes back for a SIE file: the file's chart takes their place once the user agrees, and
// is not mixed into them.
TEST(NewClosingGuide, AsksBeforeAFilesChartTakesThePlaceOfAccountsEnteredByHand)
{
    NewUser user;
    TestFrame& frame = user.frame;
    const QString sieFolder = frame.GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    ASSERT_TRUE(QFile::copy(SourceFolder() + "/examples/Bjorkangen2025.se", AppendPath(sieFolder, u"Bjorkangen2025.se")));
    // The chart's own step is left with "<< Föregående".
    frame.commands.AddRequest<GuideTables>(Cmd::GuideChart, [](GuideTables&) { return false; });
    int sources = 0;
    int baseCharts = 0;
    const auto next = [](CPDialog& page) { page.EndWithOK(); };
    ModalScript script({{203, NewLimitedCompany},
                        {121, OnPaper},
                        {122,
                         [&sources](CPDialog& page) {
                             dynamic_cast<CStartGuide2&>(page).choice = sources++ == 0 ? CStartGuide2::Manual : CStartGuide2::FromSie;
                             page.EndWithOK();
                         }},
                        {123,
                         [&baseCharts](CPDialog& page) {
                             if (baseCharts++ == 0)
                                 page.EndWithOK();
                             else
                                 page.EndDialog(Cmd::PreviousPage);
                         }},
                        {125,
                         [](CPDialog& page) {
                             page.GetItem<CPList>(2096)->SetCurSel(0);
                             page.EndWithOK();
                         }},
                        {124, next},
                        {126, next},
                        {127, next}});
    User().Answer(u"Ja");
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

    EXPECT_EQ(script.shown, QList<int>({203, 121, 122, 123, 123, 121, 122, 125, 126, 127})) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().Texts().value(0),
              "Kontoplanen innehåller redan ett eller flera konton. Vill du ta bort dessa konton och importera på nytt?");
    EXPECT_EQ(frame.GetBooks().accounts.GetCount(), 94) << "the file's accounts alone";
}

TEST(NewClosingGuide, AChartTypedByHandIsTheChartWizardStepWithEveryAccountShown)
{
    NewUser user;
    TestFrame& frame = user.frame;
    std::optional<GuideTables> asked;
    bool guideWindowOverChart = true;
    frame.commands.AddRequest<GuideTables>(Cmd::GuideChart, [&](GuideTables& tables) {
        asked = tables;
        guideWindowOverChart = PageWindowShown();
        return true;
    });

    ModalScript script({{203, NewLimitedCompany},
                        {121, OnPaper},
                        {122,
                         [](CPDialog& page) {
                             auto& source = dynamic_cast<CStartGuide2&>(page);
                             ASSERT_TRUE(page.GetItem<QWidget>(CStartGuide2::Manual)->isEnabled());
                             source.choice = CStartGuide2::Manual;
                             page.EndWithOK();
                         }},
                        {123, [](CPDialog& page) { page.EndWithOK(); }},
                        {127, [](CPDialog& page) { page.EndWithOK(); }}});
    User().Answer(u"Ja");
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));

    EXPECT_EQ(script.shown, QList<int>({203, 121, 122, 123, 127})) << User().Texts().join(" | ").toStdString();
    ASSERT_TRUE(asked);
    EXPECT_FALSE(guideWindowOverChart) << "the chart is a page of the main window";
    EXPECT_FALSE(asked->usedAccountsFirst);
    EXPECT_EQ(asked->owner.orgNumber, "559999-0016");
}

namespace {

/// The example closing as the one saved last, in the data folder of the settings.
struct LastClosing {
    LastClosing()
    {
        RegisterSession(frame);
        WriteSettingString(u"DataFiler", AppendPathWithSlash(GetParentFolder(GetFolderOfPath(company))));
        frame.opening.recent = {GetFolderName(company), GetFolderName(closing)};
        frame.GetBooks().startData.Signatur = QString("KH");
        frame.GetBooks().company.Signatur = QString("KH");
    }

    TestFrame frame;
    const QString closing = frame.example.ClosingFolder();
    const QString company = frame.example.CompanyFolder();
};

} // namespace

// Started by the bureau product with reading rights only, "Ny" on the welcome and in the menu tells why no closing is made.
TEST(SessionCommands, ANewClosingIsRefusedWithAReasonWithoutTheRightToWrite)
{
    TestFrame frame;
    RegisterSession(frame);
    TempFolder bureau;
    bureau.Write(u"Klienter/@Param.ini",
                 EncodeText(u"[Klient]\r\nStartParam=T1\r\nKlientExe=k.exe\r\nKundNr=17\r\nSignatur=KH\r\nLasSkriv=R\r\n"));
    QString commandLine = "-k T1 \"" + bureau.Path(u"Klienter/") + '"';
    auto& books = frame.GetBooks();
    ASSERT_EQ(books.startData.ReadStartData(commandLine), StartResult::Started);
    books.company.CopyFrom(books.startData);
    ASSERT_FALSE(books.startData.LasSkriv);

    const QString refusal = "Nytt vallkor kan ej skapas p g a att Vallkor är öppnat med läsning enbart.";
    ModalScript script({{306, [](CPDialog& dialog) { dialog.GetItem<QPushButton>(CWelcomeDlg::New)->click(); }}});
    EXPECT_TRUE(frame.RunCommand(Cmd::Welcome));
    EXPECT_EQ(script.shown, QList<int>{306});
    EXPECT_EQ(User().Texts(), QStringList{refusal});
    EXPECT_TRUE(frame.RunCommand(Cmd::NewClosing));
    EXPECT_EQ(script.shown, QList<int>{306}) << "no guide opens";
    EXPECT_EQ(User().Texts(), QStringList({refusal, refusal}));
}

TEST(SessionCommands, TheWelcomeOpensTheClosingSavedLast)
{
    LastClosing last;
    last.frame.Data().ResetData();
    ModalScript script({{306, [](CPDialog& dialog) { dialog.GetItem<QAbstractButton>(CWelcomeDlg::OpenLast)->click(); }}});
    EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
    EXPECT_EQ(script.shown, QList<int>{306});
    ASSERT_TRUE(last.frame.IsDocumentOpen());
    EXPECT_TRUE(IsSamePath(last.frame.GetBooks().closing.closingFolder, last.closing));
    EXPECT_EQ(last.frame.requestedPages, QList<int>{Page::Home});
}

// A closing removed outside the program is still offered, as its names are known, but the click says that it is no longer where it
// was, opens nothing, and forgets it: the next welcome has nothing to offer.
// The closing saved last is gone but its company is not: "Öppna" then begins with that company chosen, and its closings listed.
TEST(SessionCommands, AfterTheClosingSavedLastIsGoneTheOpenDialogBeginsWithItsCompany)
{
    LastClosing last;
    last.frame.Data().ResetData();
    const QString other = AppendPath(last.company, u"2024");
    ASSERT_TRUE(QDir().rename(last.closing, other));
    ModalScript script({{306, [](CPDialog& dialog) { dialog.GetItem<QAbstractButton>(CWelcomeDlg::OpenLast)->click(); }}});
    User().Answer(u"OK");
    EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
    ASSERT_FALSE(last.frame.IsDocumentOpen());

    QString chosen;
    QStringList closings;
    ModalScript open({{202, [&](CPDialog& dialog) {
                           chosen = dynamic_cast<CFOpenDlg&>(dialog).GetSelectedCompanyFolder();
                           const CPList& list = *dialog.GetItem<CPList>(9714);
                           for (int row = 0; row < list.GetCount(); ++row)
                               closings << list.GetRowText(row);
                           dialog.reject();
                       }}});
    EXPECT_TRUE(last.frame.RunCommand(Cmd::OpenClosing));
    EXPECT_EQ(open.shown, QList<int>{202});
    EXPECT_EQ(chosen, "559999-0016");
    EXPECT_EQ(closings, QStringList{"2024"});
}

TEST(SessionCommands, TheWelcomeNamesTheClosingSavedLastThatIsGoneAndForgetsIt)
{
    LastClosing last;
    last.frame.Data().ResetData();
    ASSERT_TRUE(QDir(last.closing).removeRecursively());
    User().boxes.clear();
    bool offered = false;
    ModalScript script({{306, [&offered](CPDialog& dialog) {
                             auto* link = dialog.GetItem<QAbstractButton>(CWelcomeDlg::OpenLast);
                             offered = link != nullptr;
                             if (link)
                                 link->click();
                             else
                                 dialog.reject();
                         }}});
    User().Answer(u"OK");
    EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
    EXPECT_TRUE(offered);
    EXPECT_FALSE(last.frame.IsDocumentOpen());
    const QString said = User().Texts().join(" | ");
    EXPECT_TRUE(said.contains(u"Vallkoret \"2025\" för företaget \"559999-0016\" finns inte längre där det låg") &&
                said.contains(u"Inget vallkor har öppnats."))
        << said.toStdString();
    EXPECT_FALSE(said.contains(u"BlkData")) << said.toStdString();
    EXPECT_EQ(last.frame.opening.recent.closing, "");
    EXPECT_EQ(last.frame.GetBooks().settings.GetLastOpened().closing, "") << "nor is it offered after the next start";

    offered = true;
    EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
    EXPECT_FALSE(offered);
}

TEST(SessionCommands, TheWelcomeShowsTheSavedSignatureAndTheWorkTakesTheOneGiven)
{
    LastClosing last;
    last.frame.Data().ResetData();
    // As the start reads it from the settings.
    last.frame.GetBooks().company.Signatur = QString("AB");
    QString shown;
    ModalScript script({{306, [&shown](CPDialog& dialog) {
                             auto* signature = dialog.GetItem<CPEdit>(2844);
                             shown = signature->QLineEdit::text();
                             signature->setText("CD");
                             signature->UpdateValue();
                             dialog.GetItem<QAbstractButton>(CWelcomeDlg::OpenLast)->click();
                         }}});
    EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
    ASSERT_TRUE(last.frame.IsDocumentOpen());
    EXPECT_EQ(shown, "AB");
    // What the closing's work is stamped with, and what the end of the run saves for the next.
    EXPECT_EQ(QString(last.frame.GetBooks().company.Signatur), "CD");
    EXPECT_EQ(ReadSettingString(u"Signatur"), "CD");
}

// The welcome left without a choice keeps a signature typed in it, as the user gave it; one that no choice would take, empty or too
// long, is not taken over the saved one.
TEST(SessionCommands, TheWelcomeLeftWithoutAChoiceKeepsTheSavedSignatureOverOneThatNoChoiceWouldTake)
{
    const struct {
        const char* typed;
        const char* kept;
        bool escape;
    } cases[] = {{"", "AB", true}, {"ABCDEFGHIJK", "AB", false}, {"  ", "AB", true}, {"XY", "XY", true}};
    for (const auto& [typed, kept, escape] : cases) {
        LastClosing last;
        last.frame.Data().ResetData();
        last.frame.GetBooks().company.Signatur = QString("AB");
        WriteSettingString(u"Signatur", u"AB");
        ModalScript script({{306, [typed, escape](CPDialog& dialog) {
                                 auto* signature = dialog.GetItem<CPEdit>(2844);
                                 signature->setFocus();
                                 signature->selectAll();
                                 QTest::keyClick(signature, Qt::Key_Delete);
                                 QTest::keyClicks(signature, typed);
                                 if (escape)
                                     QTest::keyClick(&dialog, Qt::Key_Escape);
                                 else
                                     dialog.GetItem<QAbstractButton>(IdCancel)->click();
                             }}});
        EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
        EXPECT_EQ(script.shown, QList<int>{306});
        EXPECT_EQ(QString(last.frame.GetBooks().company.Signatur), QString(kept)) << typed;
        EXPECT_EQ(ReadSettingString(u"Signatur"), QString(kept)) << typed;
        EXPECT_EQ(User().Texts(), QStringList()) << typed;
    }
}

TEST(SessionCommands, TheOpenCommandOpensTheChosenClosing)
{
    LastClosing last;
    ModalScript script({{202, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
    EXPECT_TRUE(last.frame.RunCommand(Cmd::OpenClosing));
    EXPECT_EQ(script.shown, QList<int>{202});
    ASSERT_TRUE(last.frame.IsDocumentOpen());
    EXPECT_TRUE(IsSamePath(last.frame.GetBooks().closing.closingFolder, last.closing));
    EXPECT_EQ(ReadSettingString(u"DataFiler"), AppendPathWithSlash(GetParentFolder(GetFolderOfPath(last.company))));
}

TEST(SessionCommands, ABrowseToAnotherDataFolderTakesTheLastClosingFoundThereWhenAChoiceStoresTheFolder)
{
    LastClosing last;
    const LastOpened before = last.frame.opening.recent;
    const QString dataFolder = ReadSettingString(u"DataFiler");
    TempFolder other;
    const auto browseThen = [&other](int button) {
        return [&other, button](CPDialog& dialog) {
            User().Pick(other.Path());
            dialog.GetItem<QPushButton>(2741)->click();
            dialog.GetItem<QPushButton>(button)->click();
        };
    };
    {
        ModalScript script({{202, browseThen(IdCancel)}});
        EXPECT_TRUE(last.frame.RunCommand(Cmd::OpenClosing));
        EXPECT_EQ(script.shown, QList<int>{202});
    }
    EXPECT_EQ(ReadSettingString(u"DataFiler"), dataFolder);
    EXPECT_EQ(last.frame.opening.recent.company, before.company);
    EXPECT_EQ(last.frame.opening.recent.closing, before.closing);

    {
        ModalScript script({{202, browseThen(CFOpenDlg::New)}});
        EXPECT_TRUE(last.frame.RunCommand(Cmd::OpenClosing));
    }
    // The welcome has no closing of the old folder to look for in the new one, also in the next run.
    EXPECT_EQ(ReadSettingString(u"DataFiler"), other.Path());
    EXPECT_EQ(last.frame.opening.recent.company, "");
    EXPECT_EQ(last.frame.opening.recent.closing, "");
    EXPECT_EQ(ReadSettingString(u"SenastOpenedVallkor"), "");
}

// "Nytt vallkor/företag" after a browse stores the folder found, so that the guide makes the closing there. Given up, on its first page
// or a later one, the guide makes nothing, and the user is back where the open dialog began: in the earlier data folder, with the
// closing opened last still offered by the welcome, in this run and the next.
TEST(SessionCommands, ANewClosingGivenUpInAnotherDataFolderLeavesTheDataFolderAndTheClosingOpenedLast)
{
    const struct {
        int givenUpOn;
        const char* what;
    } cases[] = {{203, "the company page"}, {121, "the basic data page"}};
    for (const auto& [givenUpOn, what] : cases) {
        LastClosing last;
        const LastOpened before = last.frame.opening.recent;
        const QString dataFolder = ReadSettingString(u"DataFiler");
        TempFolder other;
        other.Write(u"556000-0001/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n");

        int opened = 0;
        QString folderShownAgain;
        const auto giveUp = [&](CPDialog& page) {
            if (page.GetTemplateId() == givenUpOn)
                page.reject();
            else
                page.EndWithOK();
        };
        ModalScript script({{202,
                             [&](CPDialog& dialog) {
                                 if (opened++ == 0) {
                                     User().Pick(other.Path(u"556000-0001"));
                                     dialog.GetItem<QPushButton>(2741)->click();
                                     dialog.GetItem<QPushButton>(CFOpenDlg::New)->click();
                                 } else {
                                     folderShownAgain = dynamic_cast<CFOpenDlg&>(dialog).dataFolder;
                                     dialog.reject();
                                 }
                             }},
                            {203, giveUp},
                            {121, giveUp}});
        User().AlwaysAnswer(u"Vill du avbryta skapandet", u"Ja");
        EXPECT_TRUE(last.frame.RunCommand(Cmd::OpenClosing)) << what;
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();

        EXPECT_EQ(script.shown.first(), 202) << what;
        EXPECT_EQ(script.shown.last(), 202) << what << ": the guide gives way to the open dialog";
        EXPECT_TRUE(script.shown.contains(givenUpOn)) << what;
        EXPECT_EQ(folderShownAgain, dataFolder) << what;
        EXPECT_FALSE(last.frame.IsDocumentOpen()) << what;
        EXPECT_EQ(other.Files(), QStringList{"556000-0001/BOLAG.BIN"}) << what;
        EXPECT_EQ(ReadSettingString(u"DataFiler"), dataFolder) << what;
        EXPECT_EQ(ReadSettingString(u"SenastOpenedBolag"), before.company) << what;
        EXPECT_EQ(ReadSettingString(u"SenastOpenedVallkor"), before.closing) << what;

        QString offered;
        ModalScript welcome({{306, [&offered](CPDialog& dialog) {
                                  if (auto* link = dialog.GetItem<QAbstractButton>(CWelcomeDlg::OpenLast))
                                      offered = link->text();
                                  dialog.reject();
                              }}});
        EXPECT_TRUE(last.frame.RunCommand(Cmd::Welcome));
        EXPECT_TRUE(offered.contains(before.closing)) << what << ": " << offered.toStdString();
    }
}

TEST(SessionCommands, TheClosingThatTheCommandLineNamesIsOpened)
{
    LastClosing last;
    QString path = last.closing;
    RemoveTrailingBackslash(path);
    ASSERT_TRUE(last.frame.commands.Request(Cmd::OpenNamedClosing, path));
    ASSERT_TRUE(last.frame.IsDocumentOpen());
    EXPECT_TRUE(IsSamePath(last.frame.GetBooks().closing.closingFolder, last.closing));

    last.frame.Data().ResetData();
    QString missing = AppendPath(last.company, u"1999");
    EXPECT_FALSE(last.frame.commands.Request(Cmd::OpenNamedClosing, missing));
    EXPECT_FALSE(last.frame.IsDocumentOpen());
}

TEST(SessionCommands, AClosingOpenedFromTheCommandLineKeepsTheSavedSignature)
{
    LastClosing last;
    last.frame.Data().ResetData();
    // As the start leaves the books: the signature of the settings, none in the start data.
    WriteSettingString(u"Signatur", u"AB");
    last.frame.GetBooks().UseStartData(CKHAppData());
    ASSERT_EQ(QString(last.frame.GetBooks().company.Signatur), "AB");
    QString path = last.closing;
    RemoveTrailingBackslash(path);
    ASSERT_TRUE(last.frame.commands.Request(Cmd::OpenNamedClosing, path));
    ASSERT_TRUE(last.frame.IsDocumentOpen());
    EXPECT_EQ(QString(last.frame.GetBooks().company.Signatur), "AB");
    EXPECT_EQ(ReadSettingString(u"Signatur"), "AB");
}

TEST(SessionCommands, ADamagedClosingIsOpenedFromItsSafetyCopy)
{
    LastClosing last;
    ASSERT_TRUE(OpenClosingFolder(last.closing, last.company, "KH"));
    last.frame.Data().ResetData();
    ASSERT_TRUE(WriteFileSafely(last.frame.example.BinPath(u"BlkData.bin"), "QVD damaged"));

    User().Answer(u"OK").Answer(u"Läs in vallkoret");
    EXPECT_TRUE(OpenClosingFolder(last.closing, last.company, "KH")) << User().Texts().join(" | ").toStdString();
    EXPECT_TRUE(last.frame.IsDocumentOpen());
    EXPECT_TRUE(User().Texts().join(u'\n').contains("Fel i filinläsningen.")) << User().Texts().join(" | ").toStdString();
}

// The list of changed balances shows its captions whole as it opens: "Tidigare" over "saldo bokf.", each line measured by itself, where
// measured as one line the caption was shortened to "saldo b...".
TEST(ChangedBalancesDialog, ShowsItsTwoLineCaptionsWholeAsItOpens)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    CKopplingsTabell mapping(books);
    CImportSIEKonto import(books, mapping);
    NumberList refused;
    import.AddAccount({.number = 1930, .name = "Företagskonto", .closingBalance = CNum2E(45321075)}, refused);
    ChangedBalances rows(books, import, {{1930, AccountDifference::Balance}}, PreviousYearValues::Leave);
    CUpdateChangedKontoDlg dialog(books);
    dialog.UseRows(rows);
    dialog.show();
    QCoreApplication::processEvents();
    const auto* list = dialog.findChild<CPList*>();
    ASSERT_TRUE(list);
    const CPListHeader& header = list->Header();
    ASSERT_EQ(header.count(), 4);
    for (int column = 0; column < header.count(); ++column) {
        const QString caption = header.model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(header.ShownCaption(column), caption) << column;
    }
    EXPECT_EQ(header.ShownCaption(2), QStringLiteral("Tidigare\nsaldo bokf."));
}
