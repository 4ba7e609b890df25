#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "app/base/BokBaseApp.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/ui/program/AppSetup.h"
#include "closing/ui/program/ProgramCommands.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/reports/fixtures/DocumentChoices.h"
#include "report/annual/control/ReportCtrl.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every line of the annual report, as the print centre prints it.
QStringList PrintedLines(CBokfData& data)
{
    FakePrintHost host;
    std::vector<DocumentChoice> documents = EveryDocumentChosen(data.GetReport());
    CPrintList list;
    list.annualReport.documentSelection = &documents;
    list.annualReport.Vald = true;
    PrintRun run(list, data.books, &data.statements);
    run.annualReport = &data.GetReport();
    EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
    QStringList lines;
    for (const FakePrintHost::Document& document : host.documents)
        for (const QStringList& side : document.sides)
            lines << side;
    return lines;
}

// "Vid nollsaldo skriv ut" chosen in the program's settings, and OK.
void ChooseZeroSign(TestFrame& frame, CBokBaseApp& app, int choice)
{
    QTimer::singleShot(0, [choice] {
        auto* dialog = dynamic_cast<CAppSetup*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->zeroBalancePrint = choice;
        dialog->EndWithOK();
    });
    EXPECT_TRUE(RunProgramSettings(frame, app));
}

// The line with each cell that is a dash as a nought.
QString WithNoughts(const QString& line)
{
    QStringList cells = line.split(QStringLiteral(" | "));
    for (QString& cell : cells)
        if (cell == u"-")
            cell = QStringLiteral("0");
    return cells.join(QStringLiteral(" | "));
}

} // namespace

// A printout, a preview and a check read the sign of a zero balance once for their work, not once for each cell, and the next one after
// a change in the program's settings shows the new sign in every cell of the annual report's notes.
TEST(ZeroBalanceSetting, TheNextPrintoutShowsTheSignChosenInTheSettings)
{
    TestFrame frame;
    CBokBaseApp app(frame.settings);
    app.LoadSettings();
    CompleteAnnualReport(frame.example);

    const QStringList dashes = PrintedLines(frame.example);
    ChooseZeroSign(frame, app, CAppSetup::ZeroAsNought);
    const QStringList noughts = PrintedLines(frame.example);
    ASSERT_EQ(noughts.size(), dashes.size());
    int changed = 0;
    for (qsizetype line = 0; line < dashes.size(); ++line) {
        EXPECT_EQ(noughts[line], WithNoughts(dashes[line]));
        changed += noughts[line] != dashes[line] ? 1 : 0;
    }
    EXPECT_GT(changed, 0) << "the example has zero balances";

    ChooseZeroSign(frame, app, CAppSetup::ZeroAsDash);
    EXPECT_EQ(PrintedLines(frame.example), dashes);
}
