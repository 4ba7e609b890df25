/*
 * Exports a report document to a .usd file and imports it again, with the file choices and answers
 * scripted through User() before the call that asks for them. DocumentFrame supplies a report with
 * one own document, and its Export writes the file that several tests then read back. The outcome
 * is judged by the return value, by the text of the last message, and by the titles and ids left
 * in the report. Refused imports must leave the list of titles as it was, and refused exports must
 * say why.
 */
#include "report/editor/DocumentFiles.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Opens the report, fills it from the template and adds the own document "Egen text" with id E1.
// Export looks that document up by its name, so a test that renames it can't use Export
// afterwards.
struct DocumentFrame : TestFrame {
    explicit DocumentFrame(RuleSet rules = RuleSet::K2) : TestFrame(rules)
    {
        Report().Open();
        Report().CreateDataFromTemplate();
        CReportDoc& doc = *Report().GetDataDoc();
        CReportRub& own = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Egen text")));
        own.docId = QStringLiteral("E1");
        own.level = 1;
    }
    CReportCtrl& Report() { return Data().GetReport(); }
    CReportDoc& Doc() { return *Report().GetDataDoc(); }
    // The three answers are queued first because the export asks for them while it runs. A failed
    // export is reported with EXPECT, since ASSERT can't be used in a function that returns a
    // value, so the path comes back in that case too.
    QString Export(const QString& name)
    {
        const QString path = example.dataFolder.Path(name);
        User().Answer(u"Fortsätt...").Pick(path).Answer(u"OK");
        EXPECT_TRUE(ExportReportDocument(Data(), *Doc().FindRubricByName(u"Egen text"))) << User().LastText();
        return path;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const CReportRub& rubric : Data().GetReport().GetDataDoc()->Rubrics())
            titles << rubric.name;
        return titles;
    }
};

} // namespace

// A copy of an own document gets a title and an id of its own, so that the editor can tell it from the original.
TEST(DocumentFile, AnImportedCopyGetsATitleOfItsOwn)
{
    DocumentFrame frame;
    const QString path = frame.Export("Egen text.usd");
    ASSERT_TRUE(FileExists(path));
    // Holds the original's id and then gains the id of every copy, so the second copy is checked
    // against both E1 and the first copy.
    QStringList ids{"E1"};
    for (const QString expected : {"Egen text Kopia", "Egen text Kopia 2"}) {
        User().Pick(path).Answer(u"Nej, skapa kopia").Answer(u"OK");
        CReportRub* placed = ImportReportDocument(frame.Data());
        ASSERT_TRUE(placed) << User().LastText();
        EXPECT_EQ(placed->name, expected);
        EXPECT_FALSE(ids.contains(placed->docId)) << placed->docId.toStdString();
        EXPECT_TRUE(placed->docId.startsWith(u'E'));
        ids << placed->docId;
    }
    // The count matches whole titles, so "Egen text Kopia" doesn't add to it and the original must
    // still be there once.
    EXPECT_EQ(frame.Titles().count("Egen text"), 1);
    EXPECT_EQ(User().LastText(), "Import av dokument är klar.");
}

// A note is copied into its container, whose notes then tell the copies apart by their titles.
TEST(DocumentFile, ACopiedNoteGetsATitleThatNoNoteHas)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    CReportRub* notes = report.GetDataDoc()->FindRubricByDocId(u"S2010");
    ASSERT_TRUE(notes);
    CReportRub* note = notes->FindRubricByDocId(u"S1410");
    ASSERT_TRUE(note);
    ASSERT_GT(note->noteNumber, 0);
    const QString title = note->GetTitle(CReportRub::Title::Plain);
    const QString path = frame.example.dataFolder.Path(u"Not.usd");
    User().Answer(u"Fortsätt...").Pick(path).Answer(u"OK");
    ASSERT_TRUE(ExportReportDocument(frame.Data(), *note)) << User().LastText();

    for (const QString& expected : {title + " Kopia", title + " Kopia 2"}) {
        User().Pick(path).Answer(u"Nej, skapa kopia").Answer(u"OK");
        CReportRub* placed = ImportReportDocument(frame.Data());
        ASSERT_TRUE(placed) << User().LastText();
        EXPECT_EQ(placed->name, expected);
        EXPECT_EQ(report.GetDataDoc()->FindParentOf(*placed), notes);
    }
}

// Three files are refused in turn, and the titles taken before the first are compared after the
// last, so a document slipped in by any of them would show.
TEST(DocumentFile, AWrongFileLeavesTheReportAsItWas)
{
    DocumentFrame k3(RuleSet::K3);
    const QString k3File = k3.Export("K3 Egen text.usd");
    DocumentFrame frame;
    const QStringList before = frame.Titles();

    User().Pick(k3File);
    EXPECT_FALSE(ImportReportDocument(frame.Data()));
    EXPECT_EQ(User().LastText(), "Dokumentet du försöker importera är inte anpassat för ett K2-vallkor.\n\nImporten avbryts.");

    const QString text = frame.example.dataFolder.Path(u"Egen text.txt");
    // The copy has the same K3 contents under the extension .txt. The message about the file type
    // must therefore come before the one about the rule set.
    QFile::copy(k3File, text);
    User().Pick(text);
    EXPECT_FALSE(ImportReportDocument(frame.Data()));
    EXPECT_EQ(User().LastText(), "Felaktig filtyp. Importen avbryts.");

    const QString broken = frame.example.dataFolder.Path(u"Trasig.usd");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\\RUB1 \"A\" \\ALT");
    // Closing writes out the buffered bytes, which the import needs as it opens the file by its
    // path.
    file.close();
    // The reader names the fault; the import then says that it failed, not that the file was made for another rule set.
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        frame.GetBooks().closing.framework = rules;
        User().Pick(broken);
        EXPECT_FALSE(ImportReportDocument(frame.Data()));
        EXPECT_EQ(User().LastText(), "Importen misslyckades.");
    }
    EXPECT_EQ(frame.Titles(), before);
}

TEST(DocumentFile, ExportRefusesTheNotesContainerAndStatements)
{
    DocumentFrame frame;
    CReportDoc& doc = frame.Doc();
    CReportRub& notes = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Noter")));
    notes.docId = QStringLiteral("S1000");
    EXPECT_FALSE(ExportReportDocument(frame.Data(), notes));
    EXPECT_EQ(User().LastText(), "Man kan inte exportera flera noter i samma fil.");
    CReportRub& statement = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Balansräkning")));
    EXPECT_FALSE(ExportReportDocument(frame.Data(), statement));
    // Just the beginning of this message is compared, so the rest of its wording can change
    // without touching the test.
    EXPECT_TRUE(User().LastText().startsWith("Du kan inte exportera balans- eller resultaträkning"));
}

// A report submitted digitally exports no document; one on paper does, also when it is made from the digital templates.
TEST(DocumentFile, OnlyADigitalSubmissionRefusesTheExport)
{
    DocumentFrame frame;
    ClosingSettings& closing = frame.GetBooks().closing;
    // The two flags are raised one at a time: with digitalClosing alone the export succeeds, and
    // with digitalSubmission added the same document is refused.
    closing.digitalClosing = true;
    EXPECT_TRUE(QFile::exists(frame.Export(QStringLiteral("Egen text.usd"))));
    closing.digitalSubmission = true;
    EXPECT_FALSE(ExportReportDocument(frame.Data(), *frame.Doc().FindRubricByName(u"Egen text")));
    EXPECT_EQ(User().LastText(), "Export av dokument stöds inte för digitala vallkor");
    closing.digitalClosing = closing.digitalSubmission = false;
}
