/*
 * Prints one report to a shown PDF twice, with a URL opener standing in for the desktop's viewer
 * that first accepts the file and then refuses it.
 */
#include "app/main/PrintRunDesktop.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/Platform/Desktop.h"
#include "app/base/fixtures/TestFrame.h"
#include "print/reports/PrintList.h"
#include "support/ScriptedUser.h"

#include <QUrl>
#include <gtest/gtest.h>

// "Visa PDF" of the print centre hands the joined file to the desktop's viewer, and warns when none takes it.
TEST(PrintRunDesktop, ShowsThePdfOfTheRunInTheDesktopsViewer)
{
    TestFrame frame;
    FakePrintHost host;
    PrintRunDesktop desktop;
    SetPrintRunDesktop(&desktop);
    QList<QUrl> opened;
    bool viewerWorks = true;
    SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return viewerWorks;
    });

    CPrintList list;
    list.accountSummary.Vald = true;
    PrintRun run(list, frame.GetBooks(), nullptr);
    EXPECT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
    // Stops the test here on an empty list, since opened[0] is read next.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile() && opened[0].toLocalFile().endsWith(u"/Kelvo Vallkor utskrift_1.pdf"))
        << opened[0].toString().toStdString();

    // The opener holds this flag by reference, so it now refuses without being installed again;
    // the run still ends as Done.
    viewerWorks = false;
    EXPECT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
    EXPECT_TRUE(User().LastText().startsWith(u"Kan ej öppna PDF-filen.")) << User().LastText().toStdString();

    // The opener and the desktop refer to locals of this test, so both are withdrawn before those
    // go.
    SetUrlOpener({});
    SetPrintRunDesktop(nullptr);
}
