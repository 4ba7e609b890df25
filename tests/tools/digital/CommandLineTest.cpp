// The program vallkor_digital, run as a developer runs it: each tool on the inputs of the fixtures, and with an input missing.

#include "DigitalInputs.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "report/annual/control/ReportCtrl.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The outcome of one run. The defaults stand for a run without a result: exit code -1 fails a test
// that expects success, and the empty error text fails one that expects a failure with its
// message.
struct ToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Starts the program that lies beside the test program, waits for its end and reads both of its
// streams as UTF-8. The program is a process of its own, so it sees what the test has saved to
// disk and not what the test holds in memory.
ToolRun RunTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vallkor_digital"), arguments);
    // waitForFinished also answers false when the program could not be started. That case, a run
    // of more than 60 seconds and a crash all give the default ToolRun; a process still running is
    // killed as the QProcess goes out of scope.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(CommandLine, TheToolsRunOnTheirInputs)
{
    const DigitalInputs inputs;
    const QString mall = inputs.Path();
    const QStringList runs[] = {{"k2-template"},
                                {"k2-statements"},
                                {"statement-phrases"},
                                {"doublets"},
                                {"doublets", "--k3"},
                                {"brrr-translation"},
                                {"check-ids", "DigitalMall_noter.txt"},
                                {"section", QStringLiteral("Försättsblad")},
                                {"meta", "Nettoomsattning", "Konto"},
                                {"facts", FixturePath(u"annual-report.xhtml")}};
    for (const QStringList& arguments : runs) {
        // The input folder comes last, so that the tool's name stays the first argument.
        const ToolRun run = RunTool(arguments + QStringList{"--mall", mall});
        EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString() << "\n" << run.errors.toStdString();
        EXPECT_FALSE(run.output.isEmpty()) << arguments.join(u' ').toStdString();
    }
    // The output as a template file.
    const QString written = inputs.Path(u"ardokk2digital-ny.mal");
    ASSERT_EQ(RunTool({"k2-template", "--mall", mall, "--output", written}).exitCode, 0);
    EXPECT_TRUE(DigitalInputs::ParsesAsTemplate(DecodeText(ReadTestFile(written))));
}

TEST(CommandLine, AMissingInputFails)
{
    const TempFolder empty;
    // The rows fail for different reasons. Some lack a file in the empty folder, one import names
    // no closing and the other a closing that does not exist, check-ids gets no file name, one
    // command is unknown, and the last row names no tool at all.
    const QStringList runs[] = {{"k2-template"},
                                {"k2-statements"},
                                {"doublets"},
                                {"brrr-translation"},
                                {"check-ids", "DigitalMall_noter.txt"},
                                {"section", "Underskrifter"},
                                {"meta", "Nettoomsattning", "Konto"},
                                {"facts", empty.Path(u"saknas.xhtml")},
                                {"import", FixturePath(u"annual-report.xhtml")},
                                {"import", "--closing", empty.Path(u"saknas"), "fil.xhtml"},
                                {"check-ids"},
                                {"okänt-kommando"},
                                {}};
    for (const QStringList& arguments : runs) {
        const ToolRun run = RunTool(arguments + QStringList{"--mall", empty.Path()});
        EXPECT_NE(run.exitCode, 0) << arguments.join(u' ').toStdString();
        // A crash or a time-out has exit code -1 and would pass the check above. Its empty error
        // text fails here, so the tool must have ended by itself and said why.
        EXPECT_FALSE(run.errors.isEmpty()) << arguments.join(u' ').toStdString();
    }
    // Without its templates the statements' phrase list would be empty: the run names them and fails.
    const ToolRun phrases = RunTool({"statement-phrases", "--mall", empty.Path()});
    EXPECT_EQ(phrases.exitCode, 1);
    EXPECT_TRUE(phrases.errors.startsWith(u"Varken '")) << phrases.errors.toStdString();

    // The file that the run was to replace keeps what it holds.
    const DigitalInputs inputs;
    const QString kept = inputs.Path(u"brk2digital.mal");
    WriteTestFile(kept, "#K2\r\n#BR\r\n");
    const ToolRun failed = RunTool({"k2-statements", "--kind", "1", "--mall", empty.Path(), "--output", kept});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.contains(u"skrevs inte")) << failed.errors.toStdString();
    // Compares the bytes, so a file that was emptied on opening and then left unwritten would
    // show.
    EXPECT_EQ(ReadTestFile(kept), "#K2\r\n#BR\r\n");
}

// Asked for what its input does not hold, a tool says so and fails, where an empty answer would read as a found empty value.
TEST(CommandLine, WhatTheInputDoesNotHoldFails)
{
    const DigitalInputs inputs;
    const TempFolder folder;
    const QByteArray filed = ReadTestFile(FixturePath(u"annual-report.xhtml"));
    const struct {
        QStringList arguments;
        const char* error;
        // True where the run fails and still lists facts: the report cut at two thirds of its
        // length holds complete facts before the cut.
        bool listsFacts;
    } runs[] = {{{"facts", folder.Write(u"annan.xhtml", "<html><body><p>Ingen inline-XBRL</p></body></html>")},
                 "innehåller inga uppgifter från en digital årsredovisning",
                 false},
                {{"facts", folder.Write(u"tom.xhtml", "")}, "innehåller inga uppgifter från en digital årsredovisning", false},
                {{"facts", folder.Write(u"avbruten.xhtml", filed.left(filed.size() * 2 / 3))}, "tar slut innan dokumentet gör", true},
                {{"section", "Finns inte"}, "Avsnittet 'Finns inte' finns inte", false},
                {{"meta", "FinnsInte", "Konto"}, "Nyckeln 'FinnsInte' finns inte", false},
                {{"meta", "Nettoomsattning", "FinnsInte"}, "Kolumnen 'FinnsInte' finns inte", false},
                {{"check-ids", "saknas.txt"}, "Kan inte läsa", false},
                {{"k2-template", "--rules", "K3"}, "Felvärde på --rules: K3. Ange 2 (K2) eller 3 (K3).", false},
                {{"k2-statements", "--kind", "4"}, "Felvärde på --kind: 4. Ange 1, 2, 3 eller 99.", false},
                {{"k2-statements", "--kind", "br"}, "Felvärde på --kind: br.", false}};
    for (const auto& [arguments, error, listsFacts] : runs) {
        const ToolRun run = RunTool(arguments + QStringList{"--mall", inputs.Path()});
        EXPECT_EQ(run.exitCode, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(error))) << run.errors.toStdString();
        // No row here is about a line without an id, so that message would name the wrong cause,
        // as for the file that check-ids cannot read.
        EXPECT_FALSE(run.errors.contains(u"har en rad utan id")) << run.errors.toStdString();
        // A listed fact begins with its kind, Tal or Text, and a tab. Comparing with listsFacts
        // tests both directions: the cut report must list its facts, and the other rows must not.
        EXPECT_EQ(run.output.startsWith(u"Tal\t") || run.output.startsWith(u"Text\t"), listsFacts) << run.output.toStdString();
    }
}

// A real closing has appendices, each read by the form of its kind.
TEST(CommandLine, OpensAClosingWithAppendices)
{
    // The tool runs in its own process, so this registration serves only the closing that the test
    // builds here.
    RegisterAssetsForms();
    ExampleClosing closing;
    closing.AddAppendix(BlockKind::Blk017, 1220, QStringLiteral("017"));
    ASSERT_TRUE(closing.SaveChanges());
    const QString folder = closing.ClosingFolder();
    // Gives up the closing's lock, so that the tool can open the folder from its own process.
    closing.ResetData();
    const ToolRun notes = RunTool({"statement-notes", "--closing", folder});
    EXPECT_EQ(notes.exitCode, 0) << notes.errors.toStdString();
    EXPECT_FALSE(notes.errors.contains(u"Fel i datafilen")) << notes.errors.toStdString();
}

TEST(CommandLine, ImportsIntoAClosingFolder)
{
    const DigitalInputs inputs;
    // The import below is run without --mall, so the template has to lie in the user's template
    // folder.
    WriteTestFile(AppendPath(UserTemplateFolder(), u"ardokk2digital.mal"), ReadTestFile(inputs.Path(u"ardokk2digital.mal")));
    ExampleClosing closing;
    closing.books.closing.SetDigitalClosing(true);
    closing.books.closing.SetModified();
    // The tool reads the closing from its folder, so the choice of a digital closing must be on
    // disk before the run.
    ASSERT_TRUE(closing.SaveChanges());
    const QString folder = closing.ClosingFolder();
    closing.ResetData(); // frees its lock

    const ToolRun run = RunTool({"import", "--closing", folder, FixturePath(u"annual-report.xhtml")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.trimmed(), "Antal skapade dokument i årsredovisningen: 9");
    const ToolRun notes = RunTool({"statement-notes", "--closing", folder});
    EXPECT_EQ(notes.exitCode, 0) << notes.errors.toStdString();
    const ToolRun server = RunTool({"server-template", "--closing", folder, "--mall", inputs.Path(), "--selector", "-2"});
    EXPECT_EQ(server.exitCode, 0) << server.errors.toStdString();
    EXPECT_TRUE(server.output.startsWith(u"Diar_lbl_EmptyString\t\r\nDiar_lbl_Year\tÅr\r\n")) << server.output.toStdString();
    // "5" is a number that the option does not take, and "tre" is no number. Both must end in the
    // same message, with the given value in it.
    for (const char* selector : {"5", "tre"}) {
        const ToolRun wrong = RunTool({"server-template", "--closing", folder, "--mall", inputs.Path(), "--selector", selector});
        EXPECT_EQ(wrong.exitCode, 1) << selector;
        // A refused selector leaves standard output empty, so a redirected run does not end up
        // with part of a template.
        EXPECT_EQ(wrong.output, "") << selector;
        EXPECT_TRUE(wrong.errors.startsWith(QStringLiteral("Felvärde på inparam: --selector %1").arg(selector)))
            << wrong.errors.toStdString();
    }
    const ToolRun doublets = RunTool({"all-doublets", "--closing", folder});
    EXPECT_EQ(doublets.exitCode, 0) << doublets.errors.toStdString();

    // The import was made by another process. The closing is opened again to read the report which
    // that process saved.
    ASSERT_TRUE(closing.Reopen().IsOpened());
    ASSERT_NE(closing.GetReport().GetDataDoc(), nullptr);
    EXPECT_NE(closing.GetReport().GetDataDoc()->FindRubricByDocId(u"InnehavAndelarKoncernforetagTuple"), nullptr);
}
