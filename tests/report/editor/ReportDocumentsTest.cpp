/*
 * Checks the deletion of the annual report and the import of report templates, partly through
 * direct calls and partly through the frame's commands. Deletion writes a copy first, and only
 * when that succeeds does it remove the data document and clear the electronic filing flag; the
 * template stays. Commands run only where their state allows it, so tests compare the enabled
 * state, the result of RunCommand and the messages shown. Answers are queued before the command
 * that asks.
 */
#include "report/editor/ReportDocuments.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct ReportFrame : TestFrame {
    // Commands are registered before a test can run them, and the report is opened before its data
    // are made from the template. The filing flag is turned on so that tests can see whether a
    // deletion clears it.
    ReportFrame()
    {
        RegisterReportDocumentCommands(*this);
        EXPECT_TRUE(Report().Open());
        Report().CreateDataFromTemplate();
        EXPECT_TRUE(Report().GetDataDoc());
        GetBooks().closing.electronicK2Filing = true;
    }
    CReportCtrl& Report() { return Data().GetReport(); }
};

} // namespace

TEST(ReportRemoval, WritesThePromisedCopyFirst)
{
    ReportFrame frame;
    const QString copy = frame.example.dataFolder.Path(u"Årsredovisning.rtf");
    EXPECT_TRUE(DeleteAnnualReport(frame, copy));
    EXPECT_TRUE(FileExists(copy));
    EXPECT_FALSE(frame.Report().GetDataDoc());
    EXPECT_FALSE(frame.GetBooks().closing.electronicK2Filing);
    EXPECT_TRUE(frame.Report().GetTemplateDoc());
}

TEST(ReportRemoval, KeepsTheReportWhenTheCopyCannotBeWritten)
{
    ReportFrame frame;
    // Nothing creates the folder "saknas", so the copy cannot be written; the report and the
    // filing flag must then both remain.
    const QString copy = frame.example.dataFolder.Path(u"saknas/Årsredovisning.rtf");
    EXPECT_FALSE(DeleteAnnualReport(frame, copy));
    EXPECT_EQ(User().LastText(), QString("Kan ej skapa '%1'.").arg(copy));
    EXPECT_TRUE(frame.Report().GetDataDoc());
    EXPECT_TRUE(frame.GetBooks().closing.electronicK2Filing);
}

TEST(ReportRemoval, TheCommandAsksFirst)
{
    ReportFrame frame;
    frame.GetBooks().closing.electronicK2Filing = false;
    // The first run is cancelled and must change nothing; the second is confirmed and deletes.
    User().Answer(u"Avbryt");
    frame.RunCommand(Cmd::DeleteReport);
    EXPECT_EQ(User().LastText(), "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
    EXPECT_TRUE(frame.Report().GetDataDoc());
    User().Answer(u"OK");
    frame.RunCommand(Cmd::DeleteReport);
    // The report page makes a new one from the template when it opens.
    EXPECT_FALSE(frame.Report().GetDataDoc());
    EXPECT_TRUE(frame.Report().GetTemplateDoc());
    // With no report left there is nothing to delete, so the command turns itself off.
    EXPECT_FALSE(frame.GetCommandState(Cmd::DeleteReport).enabled);
}

TEST(ReportRemoval, IsNotOfferedInAClosingThatIsOnlyShown)
{
    ReportFrame frame;
    // As a closing with damaged side files opens, or one that another user has open.
    frame.GetBooks().company.LasSkriv = false;
    EXPECT_FALSE(frame.GetCommandState(Cmd::DeleteReport).enabled);
    EXPECT_FALSE(frame.RunCommand(Cmd::DeleteReport));
    EXPECT_TRUE(frame.Report().GetDataDoc());
    // The command stops before its question, so no message at all is shown.
    EXPECT_EQ(User().Texts(), QStringList());
}

// A locked closing, or one whose annual report is locked, keeps its report: the command is grey and does nothing, where it would
// have deleted the report file of the locked closing at once.
TEST(ReportRemoval, IsNotOfferedInALockedClosingOrReport)
{
    for (const LockScope scope : {LockScope::Closing, LockScope::AnnualReport}) {
        // A new frame for each scope, so that the lock of one pass does not carry over to the
        // next.
        ReportFrame frame;
        auto& closing = frame.GetBooks().closing;
        (scope == LockScope::Closing ? closing.closingLocked : closing.annualReportLocked) = 1;
        // With OK waiting, a question asked by mistake would be confirmed and the report deleted,
        // which the checks below would catch.
        User().Answer(u"OK");
        EXPECT_FALSE(frame.GetCommandState(Cmd::DeleteReport).enabled) << int(scope);
        EXPECT_FALSE(frame.RunCommand(Cmd::DeleteReport)) << int(scope);
        EXPECT_TRUE(frame.Report().GetDataDoc()) << int(scope);
        EXPECT_EQ(User().Texts(), QStringList()) << int(scope);
    }
}

TEST(ReportData, TheImportIsRefusedForADigitalClosing)
{
    ReportFrame frame;
    // The submission flag alone is enough for the import to be refused.
    frame.GetBooks().closing.digitalSubmission = true;
    frame.RunCommand(Cmd::ImportReportTemplate);
    EXPECT_EQ(User().LastText(), "Import av årsredovisningshandlingar stöds inte för digitala vallkor.");
}
