// The signing page: the parts of the annual report that go into the PDF for the e-signing service, and its name.

#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Settings.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"
#include "closing/ui/finish/DigitalPages.h"
#include "closing/ui/finish/FinishPage.h"
#include "closing/ui/finish/SignParts.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Reads the selection as it stands at the call, so calling it again after MarkParts shows the new
// marks. The names keep the order of the entries, which a test below relies on when it compares
// whole lists.
QStringList Chosen(CKelvoSignRepVisitorPrint& visitor)
{
    QStringList names;
    for (const CARSel::Entry& entry : visitor.GetSelection().Entries())
        if (entry.selected)
            names.append(entry.document->name);
    return names;
}

// Builds a selection of its own from the report and ignores the marks in it. It therefore tells
// which documents exist without touching the selection that a visitor holds.
QStringList AllParts(CBokfData& data)
{
    CARSel choice(data.GetReport());
    choice.BuildDocumentList();
    QStringList names;
    for (const CARSel::Entry& entry : choice.Entries())
        names.append(entry.document->name);
    return names;
}

// Marks the row and then goes down through its children, so that no document below a marked row is
// left out.
void SelectAll(CRepDiffRub& row)
{
    row.selected = true;
    for (CRepDiffRub& child : row.children.All())
        SelectAll(child);
}

// The example's report on the digital templates, with every document that they offer.
void MakeDigitalReport(CBokfData& data)
{
    // Both digital flags are set before the templates are loaded and the report is opened, so that
    // these steps already see a digital closing.
    data.books.closing.SetDigitalClosing(true);
    data.books.closing.digitalSubmission = true;
    EXPECT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
    CReportCtrl& report = data.GetReport();
    EXPECT_TRUE(report.Open());
    report.CreateDataFromTemplate();
    // The rows are marked in place through references, and SyncWithTemplate comes afterwards
    // because it works from those marks.
    for (CRepDiffRub& row : report.Compare().Rows())
        SelectAll(row);
    report.SyncWithTemplate();
}

} // namespace

TEST(SigningPdf, IsNamedByTitleYearsCompanyAndTime)
{
    TestFrame frame;
    // A reference into the books, so the changes to start and end below are what MakeSignPdfName
    // reads.
    FiscalYear& year = frame.Data().books.closing.ThisYear();
    const QString company = frame.Data().books.closing.GetCompanyName();
    year.start = CPDate(2021, 1, 1);
    year.end = CPDate(2021, 12, 31);
    // A fiscal year within one calendar year is named by that year alone. The clock stands still
    // in the tests, which lets the time be written out here; it has dots because Windows allows no
    // colon in a file name.
    EXPECT_EQ(MakeSignPdfName(u"Årsredovisning", frame.Data()), QString("Årsredovisning 2021 %1 (2026-03-16 10.00.00).pdf").arg(company));
    year.start = CPDate(2020, 7, 1);
    year.end = CPDate(2021, 6, 30);
    // A fiscal year that spans two calendar years is named by both, joined by a hyphen, and two
    // blanks follow the range where the single year has one.
    EXPECT_EQ(MakeSignPdfName(u"Årsredovisning", frame.Data()),
              QString("Årsredovisning 2020-2021  %1 (2026-03-16 10.00.00).pdf").arg(company));
}

TEST(SigningParts, ADigitalClosingSignsItsSixPartsWithoutBeingAsked)
{
    TestFrame frame;
    MakeDigitalReport(frame.Data());
    CKelvoSignRepVisitorPrint visitor(frame.Data());
    // The constructor has already made the choice: it counts as confirmed although no box was
    // shown.
    EXPECT_TRUE(visitor.IsConfirmed());
    EXPECT_TRUE(User().Texts().isEmpty());
    // At least four of the six names must be chosen. On failure the message lists the documents
    // that the report does have.
    EXPECT_GE(Chosen(visitor).size(), 4) << AllParts(frame.Data()).join(u" | ").toStdString();
    // The tabs around each name make the search match whole names: "Noter" is found as a tab, the
    // name and a tab, while a part such as "Not" would not be.
    for (const QString& name : Chosen(visitor))
        EXPECT_TRUE(
            QStringView(u"\tFörsättsblad årsredovisning\tFörvaltningsberättelse\tResultaträkning\tBalansräkning\tNoter\tUnderskrifter\t")
                .contains(u'\t' + name + u'\t'))
            << name.toStdString();
}

TEST(SigningParts, AreMarkedOnlyByTheirWholeName)
{
    TestFrame frame;
    MakeDigitalReport(frame.Data());
    CKelvoSignRepVisitorPrint visitor(frame.Data());
    // The list has a tab before and after each name, and the lower case shows that case does not
    // matter in the comparison.
    visitor.MarkParts(u"\tnoter\t");
    // The check goes both ways: "Noter" must be marked, and the parts that the visitor marked when
    // it was built must have lost their marks. MarkParts replaces the selection and does not add
    // to it.
    for (const CARSel::Entry& entry : visitor.GetSelection().Entries())
        EXPECT_EQ(entry.selected, entry.document->name.compare(u"Noter", Qt::CaseInsensitive) == 0) << entry.document->name.toStdString();
    // With no documents the loop above would pass without checking anything.
    EXPECT_FALSE(AllParts(frame.Data()).isEmpty());
}

// The statements that the user renamed in the report's tree are signed as the statements, where they were left out.
TEST(SigningParts, TheRenamedStatementsAreStillMarked)
{
    TestFrame frame;
    MakeDigitalReport(frame.Data());
    CKelvoSignRepVisitorPrint visitor(frame.Data());
    QStringList renamed;
    // The statements are picked by docId, which the renaming leaves alone. The new name is written
    // to the document and collected in the same expression, so "Resultaträkning" becomes
    // "Resultaträkning 2025" in both places.
    for (CARSel::Entry& entry : visitor.GetSelection().Entries())
        if (IsStatementDocId(entry.document->docId))
            renamed << (entry.document->name += u" 2025"_s);
    ASSERT_EQ(renamed.size(), 2);
    // These are the names from before the renaming, so a comparison by whole name alone would now
    // mark neither. Exactly the two statements must come out, in the order in which they were
    // collected.
    visitor.MarkParts(u"\tResultaträkning\tBalansräkning\t");
    EXPECT_EQ(Chosen(visitor), renamed);
}

// A part's name is shown as the report names it: a "&" in it is no key of the box.
TEST(SigningParts, TheChoiceShowsANameWithAnAmpersandAsItStands)
{
    TestFrame frame;
    MakeDigitalReport(frame.Data());
    CKelvoSignRepVisitorPrint visitor(frame.Data());
    CARSel& choice = visitor.GetSelection();
    ASSERT_GE(choice.GetCount(), 2);
    // The names are changed before the dialog is built, since the dialog takes the texts of its
    // boxes from the entries.
    choice.Entries()[0].document->name = QStringLiteral("Styrelse&VD");
    choice.Entries()[1].document->name = QStringLiteral("Resultat- & balansräkning");
    CSelectARSignItemsDlg dialog(choice);
    ShowActive(dialog);
    for (int index : {0, 1}) {
        // The boxes have consecutive ids from firstPart on, so entry 0 belongs to firstPart and
        // entry 1 to firstPart + 1.
        const auto* box = dialog.GetItem<QAbstractButton>(CSelectARSignItemsDlg::firstPart + index);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), choice.Entries()[index].selected);
        // Qt reads a single "&" in a button's text as the mark of an access key, so "Styrelse&VD"
        // set as it stands would lose the sign and make V a key. The name must come back once the
        // marks are stripped, and no key may be left.
        EXPECT_EQ(StripMnemonics(box->text()), choice.Entries()[index].document->name);
        EXPECT_TRUE(QKeySequence::mnemonic(box->text()).isEmpty()) << box->text().toStdString();
    }
}

TEST(SigningPage, SavesThePdfOfTheChosenPartsAndSaysWhenTheServiceIsNotSet)
{
    TestFrame frame;
    RegisterFinishPages(frame);
    MakeDigitalReport(frame.Data());
    TempFolder folder;
    const QString target = folder.Path() + "/signering.pdf";
    auto& page = frame.Open<CDigitalSignDlg>(Page::Signing);
    EXPECT_TRUE(page.GetItemText(CDigitalSignDlg::CheckSummary).startsWith(u"Vallkorskontrollen innehåller"));

    // Answers one request for a file name. The second click further down finds no answer waiting
    // and so counts as cancelled.
    User().Pick(target);
    qobject_cast<QPushButton*>(page.GetDlgItem(CDigitalSignDlg::Sign))->click();
    EXPECT_TRUE(QFileInfo(target).size() > 0);
    // The PDF is written although the service has no address; the message about the address comes
    // after the file.
    EXPECT_TRUE(User().LastText().startsWith(u"Adressen till tjänsten Kelvo Sign är inte inställd"));
    EXPECT_TRUE(User().opened.size() <= 1) << "at most the folder of the file";

    // A cancelled save makes nothing and opens nothing.
    const qsizetype boxes = User().boxes.size();
    const qsizetype opened = User().opened.size();
    qobject_cast<QPushButton*>(page.GetDlgItem(CDigitalSignDlg::Sign))->click();
    EXPECT_EQ(User().boxes.size(), boxes);
    EXPECT_EQ(User().opened.size(), opened);
}

// Before the annual report has documents the command says so, and asks neither for the parts nor for the file's name: there was
// nothing to choose and, once a name was given, only "PDF-filen kunde inte skapas.".
TEST(SigningPage, SaysThatTheReportHasNoDocumentsBeforeAskingForAnything)
{
    // Both ways of filing are tried, because a paper report would otherwise ask for its parts
    // first.
    for (const bool digital : {false, true}) {
        TestFrame frame;
        RegisterFinishPages(frame);
        frame.Data().books.closing.digitalSubmission = digital;
        // MakeDigitalReport is left out on purpose here; this makes sure that the example has no
        // documents by itself.
        ASSERT_EQ(CARSel(frame.Data().GetReport()).CountDocuments(), 0);
        auto& page = frame.Open<CDigitalSignDlg>(Page::Signing);
        User().boxes.clear();
        User().fileRequests.clear();
        User().opened.clear();

        // Should the choice of parts open after all, the script closes it with OK, so the test
        // fails on the list of shown dialogs and does not stand waiting.
        ModalScript script({{175, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
        qobject_cast<QPushButton*>(page.GetDlgItem(CDigitalSignDlg::Sign))->click();
        EXPECT_EQ(script.shown, QList<int>()) << digital;
        EXPECT_EQ(User().fileRequests.size(), 0U) << digital;
        EXPECT_EQ(User().Texts(), QStringList{"Årsredovisningshandlingarna har inte skapats i detta företag ännu."}) << digital;
        EXPECT_TRUE(User().opened.isEmpty()) << digital;
    }
}

// A report filed on paper asks which of its parts are signed, whether it is looked over or made into the PDF; that question's "Hjälp"
// opens the signing's topic, which names the question's group and every part that the report's template offers.
TEST(SigningPage, TheChoiceOfPartsOnPaperHasTheSigningsHelp)
{
    TestFrame frame;
    RegisterFinishPages(frame);
    MakeDigitalReport(frame.Data());
    // Turned off after the report was built, so the documents are there while the page takes the
    // path for paper.
    frame.Data().books.closing.digitalSubmission = false;
    auto& page = frame.Open<CDigitalSignDlg>(Page::Signing);
    // Stays empty unless the scripted dialog really opened, which the ASSERT below checks before
    // help is read.
    std::optional<HelpShown> help;
    ModalScript script({{175, [&help](CPDialog& dialog) {
                             help = AskForHelp(dialog);
                             dialog.reject();
                         }}});
    qobject_cast<QPushButton*>(page.GetDlgItem(CDigitalSignDlg::Preview))->click();
    ASSERT_TRUE(help) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(help->topic, QString("signera.md"));
    EXPECT_EQ(help->unnamed, QStringList());
}

TEST(SigningPage, SummarisesTheWholeClosingCheck)
{
    // Warnings come before errors, and "som bör ses över" follows when there are errors. One
    // warning is "1 varning" and two are "2 varningar", while "fel" is the same in both numbers.
    const struct {
        int errors, warnings;
        QString text;
    } cases[] = {{0, 0, "Vallkorskontrollen innehåller inga fel eller varningar."},
                 {0, 2, "Vallkorskontrollen innehåller 2 varningar."},
                 {1, 0, "Vallkorskontrollen innehåller 1 fel som bör ses över."},
                 {2, 1, "Vallkorskontrollen innehåller 1 varning och 2 fel som bör ses över."}};
    for (const auto& [errors, warnings, text] : cases)
        EXPECT_EQ(FormatSigningCheckSummary(errors, warnings), text);
}
