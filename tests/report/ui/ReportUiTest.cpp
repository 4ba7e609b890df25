#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/GridTypes.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/views/HeaderBand.h"
#include "blocks/engine/checks/Check.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/ui/ARBolagTypDlg.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDefAltGrid.h"
#include "report/ui/ArDlg.h"
#include "report/ui/ArSDlg.h"
#include "report/ui/RepVisitorGetValues.h"
#include "report/ui/ReportPages.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "report/ui/fixtures/ReportFrame.h"
#include "support/ScriptedUser.h"

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "report/ui/PRichEditCtrl.h"
#include "report/ui/PreviewCtrlMetaClick.h"
#include "support/Sanitizers.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QStringList Items(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

// Collapses the tree and gives the first document two levels down; null when there is none.
QTreeWidgetItem* CollapseToADeepDocument(CArDlg& editor)
{
    editor.CollapseAllDocuments();
    for (QTreeWidgetItemIterator each(&editor.Tree()); *each; ++each)
        if ((*each)->parent() && (*each)->parent()->parent())
            return *each;
    return nullptr;
}

} // namespace

TEST(ReportKindDialog, OffersTheUnitsOfTheRuleSet)
{
    const struct {
        RuleSet rules;
        bool digital;
        QStringList units;
    } cases[] = {{RuleSet::K2, false, {"kr", "SEK", "kkr", "Tkr", "Euro", "H Euro"}},
                 {RuleSet::K3, false, {"kr", "SEK", "kkr", "Tkr", "Mkr", "Euro", "H Euro", "T Euro"}},
                 {RuleSet::K2AnnualAccounts, false, {"kr", "SEK", "kkr", "Tkr", "Mkr", "Euro", "H Euro"}},
                 {RuleSet::K3, true, {"kr", "SEK", "kkr", "Tkr"}}};
    for (const auto& [rules, digital, units] : cases) {
        CPCombo combo;
        FillUnitCombo(combo, rules, digital);
        EXPECT_EQ(Items(combo), units) << int(rules);
    }
    EXPECT_EQ(GetUnitText(7), "Tkr");
    EXPECT_EQ(GetUnitText(12), "kr");
}

TEST(ReportKindDialog, DecidesTheKindOnFirstUse)
{
    const struct {
        ClosingKind period;
        CompanyType company;
        RuleSet rules;
        ReportKind kind;
    } cases[] = {{ClosingKind::Interim, CompanyType::LimitedCompany, RuleSet::K2, ReportKind::InterimReport},
                 {ClosingKind::Annual, CompanyType::SoleTrader, RuleSet::K2, ReportKind::AnnualAccounts},
                 {ClosingKind::Annual, CompanyType::LimitedCompany, RuleSet::K2AnnualAccounts, ReportKind::AnnualAccounts},
                 {ClosingKind::Annual, CompanyType::LimitedCompany, RuleSet::K3, ReportKind::AnnualReport}};
    for (const auto& [period, company, rules, kind] : cases) {
        ClosingSettings closing;
        closing.closingKind = period;
        closing.framework = rules;
        EXPECT_EQ(GetDefaultReportKind(closing, company), kind);
        EXPECT_EQ(closing.reportKind, kind);
        closing.closingKind = ClosingKind::Interim;
        EXPECT_EQ(GetDefaultReportKind(closing, company), kind) << "decided once";
    }
}

TEST(ReportKindDialog, ThousandsInTheReportAreThousandsInTheDisposition)
{
    ReportFrame frame(RuleSet::K3);
    Books& books = frame.GetBooks();
    books.closing.amountUnit = AmountUnit::Tkr;
    CARBolagTypDlg dialog(ReportTypeDialog::Ordinary, books);
    dialog.Create();
    auto& disposition = *dialog.GetItem<CPCombo>(CARBolagTypDlg::DispositionUnitList);
    EXPECT_EQ(disposition.GetText(), "Tkr");
    EXPECT_FALSE(disposition.isEnabled());

    dialog.GetItem<CPCombo>(CARBolagTypDlg::AmountUnitList)->SelectText(QStringLiteral("kr"));
    dialog.OnCtrlCommitted(CARBolagTypDlg::AmountUnitList);
    EXPECT_TRUE(disposition.isEnabled());
    EXPECT_EQ(disposition.GetText(), "Tkr");

    // The size is a choice of an annual report only.
    auto* smaller = dialog.GetItem<QWidget>(CARBolagTypDlg::Smaller);
    EXPECT_TRUE(smaller->isEnabled());
    dialog.kind = CARBolagTypDlg::InterimReport;
    dialog.OnCtrlCommitted(CARBolagTypDlg::InterimReport);
    EXPECT_FALSE(smaller->isEnabled());
    const ReportTypeChoice choice = dialog.GetChoice();
    EXPECT_EQ(choice.kind, ReportKind::InterimReport);
    EXPECT_EQ(choice.amountUnit, "kr");
    EXPECT_EQ(choice.dispositionUnit, "Tkr");
}

TEST(ReportKindDialog, KeepsEverythingUnderTheBookkeepingAct)
{
    ReportFrame frame;
    Books& books = frame.GetBooks();
    books.closing.legalBasis = LegalBasis::BookkeepingAct;
    books.closing.framework = RuleSet::K2AnnualAccounts;
    CARBolagTypDlg dialog(ReportTypeDialog::Ordinary, books);
    dialog.Create();
    for (const int id :
         {CARBolagTypDlg::AnnualReport, CARBolagTypDlg::Larger, CARBolagTypDlg::AmountUnitList, CARBolagTypDlg::TemplatePath})
        EXPECT_FALSE(dialog.GetItem<QWidget>(id)->isEnabled()) << id;
    EXPECT_TRUE(dialog.GetItem<QWidget>(CARBolagTypDlg::OverviewUnitList)->isHidden());
    EXPECT_TRUE(dialog.GetItem<QWidget>(CARBolagTypDlg::DispositionUnitList)->isEnabled() == false);
}

TEST(ValueLookup, TakesOneValueFromEachAuditTable)
{
    TestReport report;
    const QString table =
        R"(\ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \TEXT "" \RAD "valtrevisionsbolagsnamn" "%1" \RAD "ValtRevisionsbolagsnamn" "Andra" )";
    ASSERT_TRUE(report.ReadData(R"(\RUB1 "A" \DOCID "S1" )" + table.arg("Fel") + R"(\RUB1 "B" \DOCID "S4307" )" + table.arg("Revision AB") +
                                R"(\RUB1 "C" \DOCID "s4308" )" + table.arg("Granskning AB") + R"(\RUB1 "D" \DOCID "S4300" )" +
                                table.arg("Tredje AB")));
    CRepVisitorGetValues values(QStringLiteral("ValtRevisionsbolagsnamn"));
    values.VisitCtrl(report.ctrl);
    EXPECT_EQ(values.GetFirstValue(), "Revision AB");
    EXPECT_EQ(values.GetSecondValue(), "Granskning AB");
    EXPECT_EQ(values.GetCount(), 3);
}

TEST(StandardDocumentsDialog, SearchesRoundTheListAndKeepsWhatExists)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CArSDlg dialog;
    dialog.Init(false);
    dialog.Create();
    QListWidget& list = dialog.List();
    ASSERT_GT(list.count(), 10);

    int existing = -1;
    for (int row = 0; row < list.count() && existing < 0; ++row)
        if (list.item(row)->checkState() == Qt::Checked)
            existing = row;
    ASSERT_GE(existing, 0);
    list.item(existing)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list.item(existing)->checkState(), Qt::Checked);
    EXPECT_EQ(User().LastText(), "Du kan inte ta bort skapade standarddokument i dialogen.");

    // "not" from the selection on, and round to the top.
    QList<int> holding;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().contains(u"not", Qt::CaseInsensitive))
            holding << row;
    ASSERT_GE(holding.size(), 2);
    dialog.GetItem<QLineEdit>(CArSDlg::Search)->setText(QStringLiteral("not"));
    dialog.OnCtrlChanged(CArSDlg::Search);
    EXPECT_EQ(list.currentRow(), holding.front());
    dialog.FindNext(true);
    EXPECT_EQ(list.currentRow(), holding[1]);
    list.setCurrentRow(holding.back());
    dialog.FindNext(true);
    EXPECT_EQ(list.currentRow(), holding.front());
}

// Enter in "Sök" finds the next row, as "Sök nästa" does, and leaves the dialog open; elsewhere it still means "Skapa".
TEST(StandardDocumentsDialog, EnterInTheSearchFieldFindsTheNextRow)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CArSDlg dialog;
    dialog.Init(false);
    ShowActive(dialog);
    QListWidget& list = dialog.List();
    QList<int> holding;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().contains(u"not", Qt::CaseInsensitive))
            holding << row;
    ASSERT_GE(holding.size(), 3);
    auto* search = dialog.GetItem<QLineEdit>(CArSDlg::Search);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("not"));
    EXPECT_EQ(list.currentRow(), holding[0]);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list.currentRow(), holding[1]);
    QTest::keyClick(search, Qt::Key_Enter);
    EXPECT_EQ(list.currentRow(), holding[2]);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.HasCreated());
}

// The deepest headings are long: the list shows them whole, with nothing to scroll sideways.
TEST(StandardDocumentsDialog, ShowsItsLongestHeadingsWhole)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CArSDlg dialog;
    dialog.Init(false);
    ShowActive(dialog);
    const QListWidget& list = dialog.List();
    EXPECT_GT(list.sizeHintForColumn(0), 400);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

TEST(ReportEditor, GoesOnWithTheDocumentThatTheStandardDocumentsAddedLast)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    QString expected;
    WhenShown<CArSDlg>([&expected](CArSDlg& documents) {
        QListWidget& list = documents.List();
        QList<int> ticked;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->checkState() == Qt::Checked)
                ticked << row;
        int added = -1;
        for (int row = list.count() - 1; row >= 0 && added < 0; --row)
            if (!ticked.contains(row))
                added = row;
        ASSERT_GE(added, 0);
        list.item(added)->setCheckState(Qt::Checked);
        for (int row = 0; row < list.count(); ++row)
            if (!ticked.contains(row) && list.item(row)->checkState() == Qt::Checked)
                expected = list.item(row)->text().trimmed();
        documents.OnCreate();
    });
    ASSERT_TRUE(frame.RunCommand(Cmd::New));
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_TRUE(editor.GetSelectedDocument());
    EXPECT_EQ(editor.GetSelectedDocument()->name, expected);
}

TEST(ReportEditor, MakesTheFirstReportThroughItsTwoDialogs)
{
    ReportFrame frame;
    User().Answer(u"Ja");
    WhenShown<CARBolagTypDlg>([](CARBolagTypDlg& kind) {
        WhenShown<CArSDlg>([](CArSDlg& documents) { documents.OnCreate(); });
        kind.EndWithOK();
    });
    auto& editor = frame.Open<CArDlg>(Page::Report);
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.GetDataDoc());
    EXPECT_TRUE(frame.GetBooks().closing.reportTypeChosen);
    EXPECT_EQ(frame.GetBooks().closing.reportKind, ReportKind::AnnualReport);
    EXPECT_GT(editor.GetRowCount(), 8);

    // Every document shows its pages at once.
    qint64 slowest = 0;
    for (int row = 1; row < editor.GetRowCount(); ++row) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(editor.SelectRow(row));
        slowest = std::max(slowest, clock.elapsed());
        ASSERT_TRUE(editor.GetPreviewJob());
        EXPECT_GT(editor.GetPreviewJob()->GetPageCount(), 0) << editor.GetSelectedDocument()->name.toStdString();
    }
    RecordProperty("slowestSelectionMs", int(slowest));
    EXPECT_LT(slowest, TimeLimitMs(500));
}

// The kind of report chosen on the first visit is the report's only once its documents are made: left without "Skapa", the documents
// dialog takes the kind and its units back, so that the next visit asks for them again.
TEST(ReportEditor, TheFirstReportLeftWithoutItsDocumentsKeepsNoKindOfReport)
{
    for (const LeaveWay way : leaveWays) {
        ReportFrame frame;
        ClosingSettings& closing = frame.GetBooks().closing;
        const bool modified = frame.GetBooks().closing.IsModified();
        const ReportKind kindBefore = closing.reportKind;
        WhenShown<CARBolagTypDlg>([way](CARBolagTypDlg& kind) {
            WhenShown<CArSDlg>([way](CArSDlg& documents) { LeaveWithoutOk(documents, way); });
            kind.kind = CARBolagTypDlg::InterimReport;
            kind.OnCtrlCommitted(CARBolagTypDlg::InterimReport);
            kind.GetItem<CPCombo>(CARBolagTypDlg::AmountUnitList)->SelectText(QStringLiteral("Tkr"));
            kind.OnCtrlCommitted(CARBolagTypDlg::AmountUnitList);
            kind.EndWithOK();
        });
        frame.Open<CArDlg>(Page::Report);
        EXPECT_FALSE(frame.Data().GetReport().GetDataDoc()) << NameOf(way);
        EXPECT_FALSE(closing.reportTypeChosen) << NameOf(way);
        EXPECT_EQ(closing.reportKind, kindBefore) << NameOf(way);
        EXPECT_EQ(closing.amountUnit, AmountUnit::Kr) << NameOf(way);
        EXPECT_EQ(closing.dispositionUnit, AmountUnit::Kr) << NameOf(way);
        EXPECT_EQ(frame.GetBooks().closing.IsModified(), modified) << NameOf(way);
    }
}

// F1 in the two dialogs of the first visit opens the report's topic, which names what they show.
TEST(ReportEditor, HelpOnTheFirstReportsTwoDialogsNamesWhatTheyShow)
{
    ReportFrame frame;
    User().Answer(u"Ja");
    HelpShown onKind, onDocuments;
    WhenShown<CARBolagTypDlg>([&](CARBolagTypDlg& kind) {
        WhenShown<CArSDlg>([&](CArSDlg& documents) {
            onDocuments = AskForHelp(documents);
            documents.OnCreate();
        });
        onKind = AskForHelp(kind);
        kind.EndWithOK();
    });
    frame.Open<CArDlg>(Page::Report);
    ASSERT_TRUE(frame.Data().GetReport().GetDataDoc());
    for (const HelpShown& help : {onKind, onDocuments}) {
        EXPECT_EQ(help.topic, QString("arsredovisning.md"));
        EXPECT_EQ(help.unnamed, QStringList());
    }
}

// The first visit of a digital K2 report asks for no kind of report, a limited company's annual report being its only one, and yet
// proposes only the notes that the balances call for, with the useful lives of the principles that go with them: those of the paper
// report of the same books, here the example's equipment and long-term loans, and no note of an asset that it does not have.
TEST(ReportEditor, MakesTheFirstDigitalK2ReportWithTheNotesOfThePaperReport)
{
    const auto notesOfTheFirstReport = [](bool digital) {
        ReportFrame frame;
        frame.GetBooks().closing.SetDigitalClosing(digital);
        User().Answer(u"Ja");
        if (digital)
            WhenShown<CArSDlg>([](CArSDlg& documents) { documents.OnCreate(); });
        else
            WhenShown<CARBolagTypDlg>([](CARBolagTypDlg& kind) {
                WhenShown<CArSDlg>([](CArSDlg& documents) { documents.OnCreate(); });
                kind.EndWithOK();
            });
        frame.Open<CArDlg>(Page::Report);
        QStringList notes;
        const CReportDoc* doc = frame.Data().GetReport().GetDataDoc();
        EXPECT_TRUE(doc) << digital;
        for (const CReportRub* rubric : doc ? doc->GetAllRubrics() : std::vector<CReportRub*>())
            if (rubric->isNote || rubric->level == 4)
                notes << rubric->name;
        return notes;
    };
    const QStringList paper = notesOfTheFirstReport(false);
    EXPECT_EQ(paper, (QStringList{"Redovisningsprinciper", "Inventarier", "Medelantal anställda", "Inventarier, verktyg och installationer",
                                  "Långfristiga skulder", "Skulder som redovisas i flera poster"}));
    EXPECT_EQ(notesOfTheFirstReport(true), paper);
}

TEST(ReportEditor, ASwitchedAlternativeSurvivesSaveAndLoad)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    CReportRub* rubric = SelectFirst(editor, [&] { return editor.AlternativeList().count() > 1; });
    ASSERT_TRUE(rubric);
    const QString docId = rubric->docId;
    const QString first = editor.AlternativeList().GetText();
    const int other = editor.AlternativeList().currentIndex() == 0 ? 1 : 0;
    const QString second = editor.AlternativeList().itemText(other);
    editor.ChooseAlternative(other);
    EXPECT_EQ(rubric->GetCurrentAlt()->name, second);
    EXPECT_EQ(editor.AlternativeList().GetText(), second);
    ASSERT_TRUE(frame.Data().SaveChanges());

    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    CReportRub* saved = frame.Data().GetReport().GetDataDoc()->FindRubricByDocId(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetCurrentAlt()->name, second);
    EXPECT_NE(first, second);
}

// A report keeps the wording that it chose also where a later template no longer offers that alternative: the list shows it as the
// choice in use, and a choice of another one takes the template's.
TEST(ReportEditor, ShowsAChosenAlternativeThatTheTemplateNoLongerOffers)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    CReportRub* rubric = SelectFirst(editor, [&] { return editor.AlternativeList().count() > 1; });
    ASSERT_TRUE(rubric);
    const QString docId = rubric->docId;
    const int other = editor.AlternativeList().currentIndex() == 0 ? 1 : 0;
    const QString chosen = editor.AlternativeList().itemText(other);
    editor.ChooseAlternative(other);
    ASSERT_TRUE(frame.Data().SaveChanges());

    const ClosingSettings& closing = frame.GetBooks().closing;
    const QString name = GetTemplateFileName(closing, closing.framework);
    QString text = DecodeText(ReadTestFile(FindTemplateFile(name)));
    const QString offered = QString("\\ALT \"%1\"").arg(chosen);
    ASSERT_TRUE(text.contains(offered)) << chosen.toStdString();
    WriteTestFile(UserTemplateFolder() + name, EncodeText(text.replace(offered, QString("\\ALT \"%1 2027\"").arg(chosen))));
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);

    auto& reopened = frame.Open<CArDlg>(Page::Report);
    ASSERT_TRUE(reopened.SelectDocumentById(docId));
    CPCombo& list = reopened.AlternativeList();
    EXPECT_EQ(list.GetText(), chosen);
    EXPECT_GE(list.findText(chosen + " 2027"), 0);
    reopened.ChooseAlternative(list.findText(chosen + " 2027"));
    EXPECT_EQ(frame.Data().GetReport().GetDataDoc()->FindRubricByDocId(docId)->GetCurrentAlt()->name, chosen + " 2027");
}

// The user asks the multi-year overview for its further key figures: the overview then defines them beneath its table, in the
// preview and in the closing saved and opened again, while the note on the principles keeps its usual definition.
TEST(ReportEditor, DefinesTheFurtherKeyFiguresThatTheOverviewIsAskedFor)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ASSERT_TRUE(editor.SelectDocumentById(u"S1997"));
    const int further = editor.AlternativeList().findText(QStringLiteral("Med fler nyckeltal"));
    ASSERT_GE(further, 0);
    editor.ChooseAlternative(further);
    const QString preview = Joined(PrintedLines(*editor.GetPreviewJob()));
    for (const QStringView definition : {u"Rörelsemarginal är", u"Kassalikviditet är"})
        EXPECT_TRUE(preview.contains(definition)) << definition.toString().toStdString() << "\n" << preview.toStdString();
    ASSERT_TRUE(frame.Data().SaveChanges());

    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    const CReportDoc& saved = *frame.Data().GetReport().GetDataDoc();
    CReportRub* overview = saved.FindRubricByDocId(u"S1997");
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->GetCurrentAlt()->name, u"Med fler nyckeltal");
    const CRepText* definitions = overview->GetCurrentAlt()->GetText(1); // beneath the table
    ASSERT_TRUE(definitions);
    EXPECT_TRUE(definitions->text.swedish.contains(u"Avkastning på totalt kapital är")) << definitions->text.swedish.toStdString();
    EXPECT_EQ(saved.FindRubricByDocId(u"S0540")->GetCurrentAlt()->name, u"Standard");
}

TEST(ReportView, SendsToTheFrontPageWhileTheReportStaysLocked)
{
    ReportFrame frame;
    frame.GetBooks().closing.annualReportLocked = 1;
    User().Answer(u"Nej");
    frame.NavigateToPage(Page::Report);
    auto* view = dynamic_cast<CARDialogView*>(frame.pages.GetView(PageView::Report));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetCurrentPageId(), Page::ReportFront);
    EXPECT_EQ(User().LastText(), "Årsredovisningen är låst. Vill du låsa upp och börja ändra?");
    EXPECT_FALSE(frame.Data().GetReport().GetDataDoc());

    // Without an address of the association's, the tree's link says so.
    EXPECT_TRUE(view->OpenPath(PathOfPage(CARDialogView::FarLink)));
    EXPECT_EQ(view->GetCurrentPageId(), Page::ReportFront);
    EXPECT_TRUE(User().opened.isEmpty());
    EXPECT_EQ(User().LastText(), "Adressen till FAR:s mallar är inte inställd (ARLinkFAR i programmets inställningar).");
}

// The header shows the buttons of the page that is shown, also when the user goes from one page of the group to another.
TEST(ReportView, ShowsTheHeaderButtonsOfEachPageOfTheGroup)
{
    struct ActionsPage : CBaseDialog2 {};
    ReportFrame frame;
    frame.pages.AddPage<ActionsPage>(Page::ReportActions, PageView::Report);
    ASSERT_TRUE(frame.MakeDefaultReport());
    const auto headerTexts = [&frame] {
        // The buttons of the page before go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList texts;
        for (const QAbstractButton* button :
             frame.pages.GetView(PageView::Report)->findChild<HeaderBand*>()->findChildren<QAbstractButton*>())
            texts << button->text();
        return texts.join(u'|');
    };
    frame.NavigateToPage(Page::Report);
    EXPECT_TRUE(headerTexts().contains(u"Ny not/dokument")) << headerTexts().toStdString();
    frame.NavigateToPage(Page::ReportActions);
    EXPECT_TRUE(headerTexts().contains(u"Ny åtgärd")) << headerTexts().toStdString();
    frame.NavigateToPage(Page::Report);
    EXPECT_FALSE(headerTexts().contains(u"Ny åtgärd")) << headerTexts().toStdString();
    EXPECT_TRUE(headerTexts().contains(u"Ny not/dokument")) << headerTexts().toStdString();
}

// The user writes a bold word and a list item into a text, tries another alternative and comes back: the preview, the PDF and the
// closing saved and opened again all have the edited text.
TEST(ReportEditor, KeepsAnEditedTextThroughAnotherAlternativeAndASave)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(false);
    CReportRub* rubric =
        SelectFirst(editor, [&] { return editor.AlternativeList().count() > 1 && !editor.GetTextEdit(CArDlg::TextBefore)->isHidden(); });
    ASSERT_TRUE(rubric);
    const QString docId = rubric->docId;

    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    text.setFocus();
    editor.OnCtrlSetFocus(CArDlg::TextBefore);
    text.moveCursor(QTextCursor::End);
    frame.RunCommand(CArDlg::Bold);
    text.insertPlainText(QStringLiteral(" Viktigt"));
    frame.RunCommand(CArDlg::Bold);
    text.textCursor().insertBlock();
    text.ToggleList();
    text.insertPlainText(QStringLiteral("Första punkten"));
    editor.SetReviewMode(true);
    const QString stored = rubric->GetCurrentAlt()->GetText(0)->text.swedish;
    EXPECT_TRUE(stored.contains(u"@f Viktigt@n\r\n•@v04Första punkten")) << stored.toStdString();
    EXPECT_TRUE(Joined(PrintedLines(*editor.GetPreviewJob())).contains(u"Första punkten"));

    // Another alternative puts the edited one aside, and its row brings it back.
    const int edited = editor.AlternativeList().currentIndex();
    editor.ChooseAlternative(edited == 0 ? 1 : 0);
    EXPECT_FALSE(rubric->GetCurrentAlt()->IsModified());
    ASSERT_TRUE(rubric->HasInactiveAlt());
    editor.ChooseAlternative(editor.AlternativeList().count() - 1);
    EXPECT_EQ(rubric->GetCurrentAlt()->GetText(0)->text.swedish, stored);

    TempFolder pdfFolder;
    const QString pdf = pdfFolder.Path(u"dokument.pdf");
    ASSERT_TRUE(editor.GetPreviewJob()->SaveAsPdf(pdf));
    if (const QString pictures = qEnvironmentVariable("VALLKOR_PAGE_PICTURES"); !pictures.isEmpty())
        editor.GetPreviewJob()->SaveAsPdf(pictures + "/edited-document.pdf");
    EXPECT_TRUE(PdfPageTexts(pdf).join(u'\n').contains(u"Första punkten"));

    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    CReportRub* saved = frame.Data().GetReport().GetDataDoc()->FindRubricByDocId(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetCurrentAlt()->GetText(0)->text.swedish, stored);
}

// A text that another version or program wrote may hold an address with one at sign, or an at sign before a blank or a figure: the
// editor shows it and the printout prints it as it stands, and so it stays through what the user types beside it and a save. An at
// sign before a code's letter still sets bold.
TEST(ReportEditor, ShowsAndPrintsAnAtSignThatStartsNoCode)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    ASSERT_TRUE(frame.Data().SaveChanges());
    const QString dataFile = frame.example.BinPath(u"ArDok.bin");
    QByteArray bytes = ReadTestFile(dataFile);
    const QByteArray sentence = EncodeText(u"Företaget bedriver");
    const qsizetype at = bytes.indexOf(sentence);
    ASSERT_GE(at, 0);
    bytes.insert(at, EncodeText(u"E-post info@bolaget.se, @ 10 kr @20 st, @fviktigt@n.\r\n"));
    WriteTestFile(dataFile, bytes);
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);

    const QString written = QStringLiteral("E-post info@bolaget.se, @ 10 kr @20 st, viktigt.");
    const auto shows = [&](CArDlg& editor) {
        ASSERT_TRUE(editor.SelectDocumentById(u"S0060"));
        editor.SetReviewMode(true);
        EXPECT_TRUE(Joined(PrintedLines(*editor.GetPreviewJob())).contains(written));
        editor.SetReviewMode(false);
        CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
        EXPECT_EQ(text.document()->firstBlock().text(), written);
        QTextCursor bold(text.document()->firstBlock());
        bold.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(written.indexOf(u"viktigt")) + 1);
        EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    };
    auto& editor = frame.Open<CArDlg>(Page::Report);
    shows(editor);

    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    text.setFocus();
    editor.OnCtrlSetFocus(CArDlg::TextBefore);
    text.moveCursor(QTextCursor::End);
    text.insertPlainText(QStringLiteral(" Skrivet."));
    editor.SetReviewMode(true);
    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    shows(frame.Open<CArDlg>(Page::Report));
}

// A report file that cannot be read is told by its fault, and the user is asked whether to empty it: "Nej" leaves the closing closed
// and the file as it was, and tells nothing more, as the closing's own data are whole.
TEST(ReportEditor, AClosingWhoseDamagedReportIsKeptStaysClosedWithoutAnotherMessage)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    ASSERT_TRUE(frame.Data().SaveChanges());
    const QString dataFile = frame.example.BinPath(u"ArDok.bin");
    const QByteArray damaged = ReadTestFile(dataFile).replace("\\RUB2", "\\RUBX");
    WriteTestFile(dataFile, damaged);

    // The question alone: the faults that the reader finds in the word go to the log.
    User().Answer(u"Nej");
    EXPECT_EQ(frame.example.Reopen().status, ReadStatus::Failed);
    ASSERT_FALSE(User().Texts().isEmpty());
    EXPECT_TRUE(User().LastText().startsWith(u"Filen för årsredovisningen innehåller fel")) << User().LastText();
    EXPECT_FALSE(User().Texts().contains(QStringLiteral("Kan inte läsa datafilen.")));
    EXPECT_FALSE(User().Texts().join(u'\n').contains(u"fel i data")) << User().Texts().join(u'\n').toStdString();
    EXPECT_EQ(ReadTestFile(dataFile), damaged);
}

// "Redigera" on the signatures' table puts the keyboard in the place's value; Enter goes to the date's, the captions cannot be typed
// over, and Esc gives back a value being typed.
TEST(ReportEditor, TheSignaturesTableTakesItsValuesAndKeepsItsCaptions)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    CAltGridData& model = editor.GetTableModel();
    ASSERT_TRUE(SelectFirst(editor, [&] { return model.GetCurrentTable() && model.IsKeyTableLabel(1, 0); }));
    CRepTabell& table = *model.GetCurrentTable();
    const QString caption = table.GetCellText(0, 0), heading = table.GetColumnHeading(0, Language::Swedish);
    editor.commands.Run(CArDlg::ToggleMode);
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    ASSERT_TRUE(grid.GetCurrentCell());
    EXPECT_EQ(*grid.GetCurrentCell(), (GridCell{1, 1}));
    EXPECT_TRUE(model.IsCellReadOnly(0, 0) && model.IsCellReadOnly(1, 0) && !model.IsCellReadOnly(1, 1));
    TypeText(u"Uppsala");
    PressKey(Qt::Key_Return);
    TypeText(u"2026-03-15");
    PressKey(Qt::Key_Return);
    TypeText(u"X");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(table.GetCellText(1, 0), "Uppsala");
    EXPECT_EQ(table.GetCellText(1, 1), "2026-03-15");
    EXPECT_EQ(table.GetCellText(0, 0), caption);
    EXPECT_EQ(table.GetColumnHeading(0, Language::Swedish), heading);
    EXPECT_EQ(table.GetCellText(1, 2), "") << "Esc gave back the empty cell";
    EXPECT_TRUE(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
}

// Typing below the last row of a note's table adds a row, and the edited wording is listed; it is saved with the closing.
TEST(ReportEditor, TypesANewTableRowIntoTheReport)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    CReportRub* rubric =
        SelectFirst(editor, [&] { return editor.GetTableModel().GetCurrentTable() && editor.GetTableModel().GetColCount() >= 2; });
    ASSERT_TRUE(rubric);
    CRepTabell& table = *editor.GetTableModel().GetCurrentTable();
    const int rows = table.GetRowCount();
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    ClickCell(grid, editor.GetTableModel().GetRowCount() - 1, 0);
    TypeText(u"Egen rad");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(table.GetRowCount(), rows + 1);
    EXPECT_EQ(table.GetCellText(0, rows), "Egen rad");
    EXPECT_TRUE(rubric->IsCurrentAltModified());
    EXPECT_TRUE(editor.AlternativeList().GetText().endsWith(u'*')) << editor.AlternativeList().GetText().toStdString();
    // Down stores what was typed and goes on in the column, so that amounts are typed one under the other.
    ClickCell(grid, 1, 1);
    TypeText(u"100");
    PressKey(Qt::Key_Down);
    TypeText(u"200");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(table.GetCellText(1, 0), "100");
    EXPECT_EQ(table.GetCellText(1, 1), "200");
    // The grid's menu offers them too; Ctrl+Ins and Ctrl+Del insert and delete a row also while a cell is being typed into.
    const int typed = table.GetRowCount();
    ClickCell(grid, 1, 0);
    {
        CRButtonMenu menu(grid, {});
        editor.AddContextMenuItems(menu, {});
        QStringList enabled;
        for (const QAction* item : menu.Menu().actions())
            if (item->isEnabled())
                enabled << item->text();
        EXPECT_TRUE(enabled.contains("Skjut in rad ...\tCtrl+Ins")) << enabled.join(u'|').toStdString();
        EXPECT_TRUE(enabled.contains("Ta bort rad ...\tCtrl+Delete")) << enabled.join(u'|').toStdString();
        EXPECT_TRUE(enabled.contains("Fet text\tCtrl+F")) << enabled.join(u'|').toStdString();
        EXPECT_TRUE(enabled.contains("Understruken\tCtrl+U"));
    }
    TypeText(u"x");
    PressKey(Qt::Key_Insert, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(table.GetRowCount(), typed + 1);
    EXPECT_EQ(table.GetCellText(0, 0), "") << "the new row comes before the current one";
    User().Answer(u"Ja");
    PressKey(Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(User().LastText(), "Ska aktuell rad tas bort?");
    EXPECT_EQ(table.GetRowCount(), typed);

    const QString docId = rubric->docId;
    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    CRepTabell* saved = frame.Data().GetReport().GetDataDoc()->FindRubricByDocId(docId)->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetCellText(0, rows), "Egen rad");
}

// Ctrl+Z, and Alt+Backspace, give back what the last cell held when it was left, and a row that typing added goes again; what is being
// typed is dropped first.
TEST(ReportEditor, UndoesTheLastStoredCell)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    ASSERT_TRUE(SelectFirst(editor, [&] {
        const CRepTabell* shown = editor.GetTableModel().GetCurrentTable();
        return shown && shown->GetRowCount() >= 1 && !shown->GetCellText(0, 0).isEmpty();
    }));
    CRepTabell& table = *editor.GetTableModel().GetCurrentTable();
    const int rows = table.GetRowCount();
    const QString caption = table.GetCellText(0, 0);
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } undoKeys[] = {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier}};
    for (const auto& [key, modifiers] : undoKeys) {
        ClickCell(grid, 1, 0);
        TypeText(u"Ändrad");
        PressKey(Qt::Key_Return);
        ASSERT_EQ(table.GetCellText(0, 0), "Ändrad");
        PressKey(key, modifiers);
        EXPECT_EQ(table.GetCellText(0, 0), caption) << key;
        EXPECT_EQ(grid.GetCurrentCell(), (GridCell{1, 0})) << "the keyboard goes back to the cell";

        ClickCell(grid, editor.GetTableModel().GetRowCount() - 1, 0);
        TypeText(u"Egen rad");
        PressKey(Qt::Key_Return);
        ASSERT_EQ(table.GetRowCount(), rows + 1);
        PressKey(key, modifiers);
        EXPECT_EQ(table.GetRowCount(), rows) << key;
    }
    // What is being typed goes first, and the stored cell with the next.
    ClickCell(grid, 1, 0);
    TypeText(u"Ändrad");
    PressKey(Qt::Key_Return);
    TypeText(u"x");
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table.GetCellText(0, 0), "Ändrad");
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table.GetCellText(0, 0), caption);
    EXPECT_TRUE(editor.GetSelectedDocument()->IsCurrentAltModified());
    // A row inserted since leaves nothing to undo.
    ClickCell(grid, 1, 0);
    TypeText(u"Ändrad");
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(grid.SetCurrentCell(1, 0));
    ASSERT_TRUE(frame.RunCommand(Cmd::InsertRow));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table.GetCellText(0, 1), "Ändrad");
}

// An amount of a note's table takes a copied spreadsheet cell as its amount, and refuses a copied row, whose amounts would run into one.
TEST(ReportEditor, AnAmountCellTakesOnePastedCellAndRefusesARow)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    CAltGridData& model = editor.GetTableModel();
    GridCell amount;
    const auto findAmount = [&] {
        for (int row = 1; row < model.GetRowCount(); ++row)
            for (int col = 1; col < model.GetColCount(); ++col)
                if (model.PastesOneNumber(row, col) && !model.IsCellReadOnly(row, col) && model.GetCellText(row, col).isEmpty()) {
                    amount = {row, col};
                    return true;
                }
        return false;
    };
    ASSERT_TRUE(SelectFirst(editor, [&] { return model.GetCurrentTable() && findAmount(); }));
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    ClickCell(grid, amount.row, amount.col);
    QGuiApplication::clipboard()->setText(QStringLiteral("1 200\t300\r\n"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(User().LastText(),
              "Det som klistras in innehåller flera värden, åtskilda av tabbar eller radbrytningar, men fältet tar ett tal. "
              "Kopiera ett värde i taget.");
    EXPECT_EQ(model.GetCellText(amount.row, amount.col), "");
    User().boxes.clear();
    ClickCell(grid, amount.row, amount.col);
    QGuiApplication::clipboard()->setText(QStringLiteral("1 200\r\n"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(model.GetCurrentTable()->GetCellText(amount.col, amount.row - 1), "1 200");
    // A negative amount copied from a typeset report or a spreadsheet carries the minus sign U+2212, which a closing cannot store.
    ClickCell(grid, amount.row, amount.col);
    QGuiApplication::clipboard()->setText(QStringLiteral("\u22121 200\r\n"));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(model.GetCurrentTable()->GetCellText(amount.col, amount.row - 1), "-1 200");
}

TEST(ReportEditor, MovesDocumentsAndTableRows)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CReportCtrl& report = frame.Data().GetReport();
    auto& editor = frame.Open<CArDlg>(Page::Report);
    CReportDoc& doc = *report.GetDataDoc();
    const QString first = doc.GetRubricAt(0)->name;
    const QString second = doc.GetRubricAt(1)->name;
    ASSERT_TRUE(editor.SelectRow(1));
    ASSERT_EQ(editor.GetSelectedDocument()->name, first);
    EXPECT_FALSE(editor.MoveDocument(-1)) << "the first stays";
    ASSERT_TRUE(editor.MoveDocument(1));
    EXPECT_EQ(doc.GetRubricAt(0)->name, second);
    EXPECT_EQ(doc.GetRubricAt(1)->name, first);
    EXPECT_EQ(editor.GetSelectedDocument()->name, first) << "the moved document stays selected";

    // Rows go in before the current one, and out after a question.
    editor.SetReviewMode(false);
    CRepTabell* table = nullptr;
    for (int row = 1; row < editor.GetRowCount() && !table; ++row) {
        editor.SelectRow(row);
        if (CRepTabell* shown = editor.GetTableModel().GetCurrentTable(); shown && shown->GetRowCount() >= 2)
            table = shown;
    }
    ASSERT_TRUE(table);
    const int rows = table->GetRowCount();
    const QString secondRow = table->GetCellText(0, 1);
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    ASSERT_TRUE(grid.SetCurrentCell(2, 0));
    ASSERT_TRUE(frame.RunCommand(Cmd::InsertRow));
    EXPECT_EQ(table->GetRowCount(), rows + 1);
    EXPECT_EQ(table->GetCellText(0, 1), "");
    EXPECT_EQ(table->GetCellText(0, 2), secondRow);

    User().Answer(u"Nej");
    frame.RunCommand(Cmd::DeleteRow);
    EXPECT_EQ(table->GetRowCount(), rows + 1);
    User().Answer(u"Ja");
    frame.RunCommand(Cmd::DeleteRow);
    EXPECT_EQ(User().LastText(), "Ska aktuell rad tas bort?");
    EXPECT_EQ(table->GetRowCount(), rows);
    EXPECT_EQ(table->GetCellText(0, 1), secondRow);
}

// The report opens with the keyboard in its tree, and no Enter moves a document: neither the first one, nor one on a focused
// "Flytta ned".
TEST(ReportEditor, OpensInItsTreeAndEnterMovesNoDocument)
{
    ReportFrame frame;
    // The first visit, as the user makes it: the kind of report, then "Skapa" in the list of documents.
    User().Answer(u"Ja");
    WhenShown<CARBolagTypDlg>([](CARBolagTypDlg& kind) {
        WhenShown<CArSDlg>([](CArSDlg& documents) { documents.OnCreate(); });
        kind.EndWithOK();
    });
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    QCoreApplication::processEvents();
    CReportDoc& doc = *frame.Data().GetReport().GetDataDoc();
    const QString cover = doc.GetRubricAt(0)->name;
    ASSERT_TRUE(editor.SelectRow(1));
    ASSERT_EQ(editor.GetSelectedDocument()->name, cover);
    EXPECT_EQ(QApplication::focusWidget(), &editor.Tree());
    for (const int at : {0, int(CArDlg::MoveDown), int(CArDlg::MoveUp)}) {
        if (at)
            editor.GetItem<QWidget>(at)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(doc.GetRubricAt(0)->name, cover) << at;
    }
}

// "Redigera" from the header puts the keyboard into the text that it opens, so that a sentence typed at once lands there and not
// in "BR-mallen"; "Granska" puts it back into the tree.
TEST(ReportEditor, PutsTheKeyboardWhereTheNewModeWorks)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    ASSERT_TRUE(SelectFirst(editor, [&] { return !editor.GetTextEdit(CArDlg::TextBefore)->isHidden(); }));
    editor.SetReviewMode(true);
    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    editor.GetPreview().setFocus();
    ASSERT_TRUE(frame.RunCommand(CArDlg::ToggleMode));
    QCoreApplication::processEvents();
    ASSERT_FALSE(editor.IsReviewMode());
    EXPECT_EQ(QApplication::focusWidget(), &text);
    const QString before = text.toPlainText();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ny mening. "));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Ny mening. ") + before);
    text.undo();
    text.undo();
    ASSERT_TRUE(frame.RunCommand(CArDlg::ToggleMode));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.IsReviewMode());
    EXPECT_EQ(QApplication::focusWidget(), &editor.Tree());

    // Nor does a text hidden with the keyboard in it, as when the editor goes back to Granska by itself, pass it on to a button;
    // the page shown again starts where it was left.
    editor.SetReviewMode(false);
    text.setFocus();
    editor.SetReviewMode(true);
    EXPECT_EQ(QApplication::focusWidget(), &editor.Tree());
    editor.RestoreFocus();
    EXPECT_EQ(QApplication::focusWidget(), &editor.Tree());
}

// A right click on the preview opens the document under the pointer; above the first start on a page, the one that goes on from before.
TEST(ReportEditor, OpensTheClickedDocumentOfThePreview)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    // A main document with several below it: its pages hold several starts.
    int row = 1;
    for (; row < editor.GetRowCount(); ++row) {
        editor.SelectRow(row);
        if (editor.GetSelectedDocument()->GetRubricCount() >= 2 && editor.GetPreviewJob()->GetRegions().size() >= 3)
            break;
    }
    ASSERT_LT(row, editor.GetRowCount());
    const CPrintHandlerClick& job = *editor.GetPreviewJob();
    CPreviewCtrlMetaClick& preview = editor.GetPreview();
    preview.SetZoom(100);
    const RubricMarker& second = job.GetRegions()[1];
    preview.GoToPage(second.page);
    const QRect page = preview.PageRect(second.page);
    const int below = page.top() + ScaleRounded(second.y, preview.logicalDpiY(), twipsPerInch) + 5;
    const RubricMarker* found = job.FindRegionAt(preview, {page.center().x(), below});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rubric, second.rubric);
    EXPECT_FALSE(job.FindRegionAt(preview, {page.left() - 3, below})) << "beside the page";
    // Above the first start on the page: the document that goes on from an earlier page, or else that first one.
    const RubricMarker* continuing = nullptr;
    const RubricMarker* firstOnPage = nullptr;
    for (const RubricMarker& region : job.GetRegions()) {
        if (region.page < second.page)
            continuing = &region;
        else if (region.page == second.page && !firstOnPage)
            firstOnPage = &region;
    }
    if (firstOnPage->y > ScaleRounded(2, twipsPerInch, preview.logicalDpiY())) {
        const RubricMarker* top = job.FindRegionAt(preview, {page.center().x(), page.top() + 1});
        ASSERT_TRUE(top);
        EXPECT_EQ(top->rubric, (continuing ? continuing : firstOnPage)->rubric);
    }

    // The click makes a new preview, which the regions belong to. The desktop follows a right press with the request for a context
    // menu, to the same field: it opens none, where the window's menu would offer the commands of the field now being edited.
    const CReportRub* wanted = second.rubric;
    bool menuOpened = false;
    QTimer::singleShot(0, [&menuOpened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menuOpened = true;
            menu->close();
        }
    });
    const QPoint point{page.center().x(), below};
    QTest::mousePress(preview.viewport(), Qt::RightButton, {}, point);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, preview.viewport()->mapToGlobal(point));
    QApplication::sendEvent(preview.viewport(), &request);
    QTest::mouseRelease(preview.viewport(), Qt::RightButton, {}, point);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.GetSelectedDocument(), wanted);
    EXPECT_FALSE(editor.IsReviewMode());
    EXPECT_FALSE(menuOpened);
}

// The root row, which is no document, previews the whole report: from its pages a right click reaches any document.
TEST(ReportEditor, PreviewsTheWholeReportFromTheRootRow)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    ASSERT_TRUE(editor.IsReviewMode());
    editor.SelectRow(0);
    ASSERT_EQ(editor.GetSelectedDocument(), nullptr);
    ASSERT_TRUE(editor.GetPreviewJob());
    const QList<RubricMarker>& regions = editor.GetPreviewJob()->GetRegions();
    ASSERT_FALSE(regions.isEmpty());
    const qsizetype documentStarts = regions.size();
    const CReportDoc& doc = *frame.Data().GetReport().GetDataDoc();
    EXPECT_EQ(regions.front().rubric, doc.GetRubricAt(0));
    const auto note = std::ranges::find_if(regions, [](const RubricMarker& region) { return region.rubric && region.rubric->isNote; });
    ASSERT_NE(note, regions.end()) << "the notes too";

    const CReportRub* wanted = note->rubric;
    CPreviewCtrlMetaClick& preview = editor.GetPreview();
    preview.SetZoom(100);
    preview.GoToPage(note->page);
    const QRect page = preview.PageRect(note->page);
    QTest::mouseClick(preview.viewport(), Qt::RightButton, {},
                      {page.center().x(), page.top() + ScaleRounded(note->y, preview.logicalDpiY(), twipsPerInch) + 5});
    EXPECT_EQ(editor.GetSelectedDocument(), wanted);
    EXPECT_FALSE(editor.IsReviewMode());

    // Chosen in Redigera, the root row shows nothing to edit, and "Granska" (or a double click on it) shows the whole report again;
    // from there the mode stays, as the root row has nothing to edit.
    editor.SelectRow(0);
    ASSERT_EQ(editor.GetSelectedDocument(), nullptr);
    ASSERT_TRUE(frame.RunCommand(CArDlg::ToggleMode));
    EXPECT_TRUE(editor.IsReviewMode());
    ASSERT_TRUE(editor.GetPreviewJob());
    EXPECT_EQ(editor.GetPreviewJob()->GetRegions().size(), documentStarts);
    EXPECT_FALSE(frame.GetCommandState(CArDlg::ToggleMode).enabled);
}

// A double click into the previewed text opens it for editing with the keyboard focus in its text, so that a sentence typed at once
// lands there rather than in a button of the page; a right click on a page does the same for the document under the pointer.
TEST(ReportEditor, OpensThePreviewedTextForTypingAtOnce)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    CReportRub* rubric = SelectFirst(editor, [&] { return !editor.GetTextEdit(CArDlg::TextBefore)->isHidden(); });
    ASSERT_TRUE(rubric);
    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        editor.SetReviewMode(true);
        CPreviewCtrlMetaClick& preview = editor.GetPreview();
        const QPoint onPage = preview.PageRect(0).center();
        if (button == Qt::LeftButton) {
            QTest::mouseClick(preview.viewport(), button, {}, onPage);
            QTest::mouseDClick(preview.viewport(), button, {}, onPage);
        } else {
            QTest::mouseClick(preview.viewport(), button, {}, onPage);
        }
        QCoreApplication::processEvents();
        ASSERT_FALSE(editor.IsReviewMode()) << button;
        EXPECT_EQ(QApplication::focusWidget(), &text) << button;
        const QString before = text.toPlainText();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ny mening. "));
        EXPECT_EQ(text.toPlainText(), QStringLiteral("Ny mening. ") + before) << button;
        text.undo();
    }
}

TEST(ReportEditor, MarksDocumentsReadyDownAndUnmarksThemUp)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CReportCtrl& report = frame.Data().GetReport();
    auto& editor = frame.Open<CArDlg>(Page::Report);
    // A document of level 3, and the main document that holds it.
    CReportRub* deep = SelectFirst(editor, [&] { return editor.GetSelectedDocument()->level == 3; });
    ASSERT_TRUE(deep);
    CReportRub& main = *report.GetDataDoc()->GetRubricAt(editor.GetSelectedMainDocumentIndex());
    ASSERT_EQ(main.level, 1);
    editor.SelectDocumentById(main.docId);
    ASSERT_TRUE(frame.RunCommand(Cmd::MarkReady));
    EXPECT_EQ(deep->status.GetValue(), CStatus::Done);

    editor.SelectDocumentById(deep->docId);
    ASSERT_TRUE(frame.RunCommand(Cmd::MarkReady));
    EXPECT_EQ(deep->status.GetValue(), CStatus::None);
    EXPECT_EQ(main.status.GetValue(), CStatus::None);

    // Changing a ready document asks first; Avbryt keeps the heading as it was.
    ASSERT_TRUE(frame.RunCommand(Cmd::MarkReady));
    User().Answer(u"Avbryt");
    EXPECT_FALSE(editor.OnCtrlQueryChange(CArDlg::Heading, ChangeKind::Editing));
    EXPECT_EQ(deep->status.GetValue(), CStatus::Done);
    User().Answer(u"OK");
    EXPECT_TRUE(editor.OnCtrlQueryChange(CArDlg::Heading, ChangeKind::Editing));
    EXPECT_EQ(deep->status.GetValue(), CStatus::None);
}

TEST(ReportEditor, CollapsesToTheMainDocumentsAndOpensThemWhole)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    QTreeWidget& tree = editor.Tree();
    QTreeWidgetItem& root = *tree.topLevelItem(0);
    editor.CollapseAllDocuments();
    EXPECT_EQ(editor.GetSelectedRow(), 0);
    EXPECT_TRUE(root.isExpanded());
    root.setExpanded(false);
    EXPECT_TRUE(root.isExpanded()) << "the heading row stays open";

    QTreeWidgetItem* main = nullptr;
    for (int index = 0; index < root.childCount() && !main; ++index)
        if (root.child(index)->childCount() > 0 && root.child(index)->child(0)->childCount() > 0)
            main = root.child(index);
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->isExpanded());
    main->setExpanded(true);
    EXPECT_TRUE(main->child(0)->isExpanded()) << "all its levels at once";

    editor.ExpandAllDocuments();
    EXPECT_EQ(editor.GetSelectedRow(), 1);

    // From a chosen document, "Expandera alla" stays on it.
    editor.CollapseAllDocuments();
    tree.setCurrentItem(main);
    editor.ExpandAllDocuments();
    EXPECT_EQ(tree.currentItem(), main);
}

// The tree's menu offers the document commands on a document's row; the heading row takes an import alone, and a digital report
// none.
TEST(ReportEditor, TheTreeOffersTheCommandsOfTheSelectedRow)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    const auto items = [&editor] {
        CRButtonMenu menu(editor.Tree(), {});
        editor.AddTreeMenuItems(menu);
        QStringList texts;
        for (const QAction* item : menu.Menu().actions())
            if (!item->isSeparator())
                texts << item->text();
        return texts;
    };
    editor.SelectRow(0);
    EXPECT_EQ(items(), QStringList{"Importera dokument ..."});
    editor.SelectRow(1);
    EXPECT_TRUE(items().contains("Exportera dokument ...")) << items().join(u'|').toStdString();
    EXPECT_TRUE(items().contains("Importera dokument ..."));

    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalClosing = true;
    EXPECT_TRUE(items().contains("Importera dokument ...")) << "the digital templates on paper";
    closing.digitalSubmission = true;
    EXPECT_FALSE(items().contains("Importera dokument ..."));
    editor.SelectRow(0);
    EXPECT_EQ(items(), QStringList{});
    closing.digitalClosing = closing.digitalSubmission = false;
}

// Ctrl+PgDn and its kin go over the rows that the tree shows and put the keyboard in it; without a selection Ctrl+PgUp does
// nothing and Ctrl+PgDn takes the first row.
TEST(ReportEditor, MovesOverTheShownRowsOfTheTree)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    QTreeWidget& tree = editor.Tree();
    editor.CollapseAllDocuments();
    QTreeWidgetItem& root = *tree.topLevelItem(0);
    int closed = 0;
    while (closed + 1 < root.childCount() && root.child(closed)->childCount() == 0)
        ++closed;
    ASSERT_LT(closed + 1, root.childCount()) << "a main document with documents of its own, and one after it";
    ASSERT_FALSE(root.child(closed)->isExpanded());

    tree.setCurrentItem(nullptr);
    EXPECT_TRUE(frame.GetCommandState(Cmd::Previous).enabled);
    frame.RunCommand(Cmd::Previous);
    EXPECT_EQ(tree.currentItem(), nullptr);
    frame.RunCommand(Cmd::Next);
    EXPECT_EQ(tree.currentItem(), &root);

    tree.setCurrentItem(root.child(closed));
    frame.RunCommand(Cmd::Next);
    EXPECT_EQ(tree.currentItem(), root.child(closed + 1)) << "past the closed document's own";
    EXPECT_FALSE(root.child(closed)->isExpanded());
    frame.RunCommand(Cmd::Previous);
    EXPECT_EQ(tree.currentItem(), root.child(closed));
    frame.RunCommand(Cmd::Last);
    EXPECT_EQ(tree.currentItem(), root.child(root.childCount() - 1));
    EXPECT_FALSE(frame.GetCommandState(Cmd::Next).enabled);
    EXPECT_TRUE(tree.hasFocus() || !tree.isVisible());
}

// A title that the tree cuts off is shown whole while the mouse rests on it.
TEST(ReportEditor, ShowsACutOffTitleWholeUnderTheMouse)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    QTreeWidget& tree = editor.Tree();
    tree.setFocus();
    QTreeWidgetItem* cut = nullptr;
    for (QTreeWidgetItemIterator each(&tree); *each && !cut; ++each)
        if (tree.fontMetrics().horizontalAdvance((*each)->text(0)) > tree.visualItemRect(*each).width() - tree.columnWidth(1))
            cut = *each;
    ASSERT_TRUE(cut) << "the tree is wide enough for every title";
    QTest::mouseMove(tree.viewport(), tree.visualItemRect(cut).center());
    QApplication::processEvents();
    const CPTitleTip* tip = tree.viewport()->findChild<CPTitleTip*>();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->GetText(), cut->text(0));
}

// A title that the tree cuts ends in "...", as every text that the program cuts does, and keeps as much of the title as fits.
TEST(ReportEditor, CutsATitleThatTheTreeCannotHoldWithTheProgramsDots)
{
    class Recorder : public QProxyStyle {
    public:
        Recorder() : QProxyStyle(QStyleFactory::create("Fusion")) {}
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
        {
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && element == CE_ItemViewItem)
                drawn.push_back(item->text);
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        mutable QStringList drawn;
    };
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    QTreeWidget& tree = editor.Tree();
    Recorder recorder;
    tree.setStyle(&recorder);
    // As narrow as the tree stands on a small screen: "Not 3  Inventarier, verktyg och installationer" no longer fits.
    tree.header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tree.header()->resizeSection(0, 200);
    QApplication::processEvents();
    tree.viewport()->grab();
    tree.setStyle(nullptr);
    QStringList titles;
    for (QTreeWidgetItemIterator each(&tree); *each; ++each)
        titles << (*each)->text(0);
    const QStringList cut = recorder.drawn.filter(QRegularExpression(QStringLiteral("\\.\\.\\.$")));
    ASSERT_FALSE(cut.isEmpty()) << recorder.drawn.join(u'|').toStdString();
    for (const QString& text : cut)
        EXPECT_TRUE(std::ranges::any_of(titles, [&](const QString& title) { return title.startsWith(text.chopped(3)); })) << text;
    EXPECT_TRUE(recorder.drawn.filter(QString(QChar(0x2026))).isEmpty()) << recorder.drawn.join(u'|');
}

// A title that its row would hold only by the style's margin on the right is cut by the style, and shown whole like the others.
TEST(ReportEditor, ShowsATitleCutByTheStylesMarginWholeUnderTheMouse)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    QTreeWidget& tree = editor.Tree();
    tree.setFocus();
    QTreeWidgetItem* item = tree.topLevelItem(0)->child(0);
    ASSERT_TRUE(item);
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    const QRect row = tree.visualItemRect(item);
    const int textWidth = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0));
    tree.header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tree.header()->resizeSection(0, row.left() - tree.header()->sectionViewportPosition(0) + textWidth + margin + 1);
    QTest::mouseMove(tree.viewport(), tree.visualItemRect(item).center());
    QApplication::processEvents();
    const CPTitleTip* tip = tree.viewport()->findChild<CPTitleTip*>();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->GetText(), item->text(0));
}

TEST(ReportEditor, OpensAtAHeadingFoundByItsTitleAndExpandsWhatHidesIt)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.CollapseAllDocuments();
    // A document two levels down, hidden by the collapse.
    QTreeWidgetItem& root = *editor.Tree().topLevelItem(0);
    QTreeWidgetItem* deep = nullptr;
    for (int index = 0; index < root.childCount() && !deep; ++index)
        if (root.child(index)->childCount() > 0)
            deep = root.child(index)->child(0);
    ASSERT_TRUE(deep);
    const QString title = deep->text(0);
    frame.GetBooks().closing.SetModified(false);

    ASSERT_TRUE(GoToAnnualReportHeading(title.toUpper()));
    EXPECT_EQ(editor.Tree().currentItem(), deep);
    EXPECT_TRUE(deep->parent()->isExpanded());
    EXPECT_TRUE(frame.GetBooks().closing.IsModified());
    EXPECT_TRUE(GoToAnnualReportHeading("Ingen sådan rubrik"));
    EXPECT_EQ(editor.Tree().currentItem(), deep);
}

// Another folder adds its commands to every editor that opens; those that nobody adds are disabled.
TEST(ReportEditor, TakesCommandsFromOtherFolders)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    QStringList deleted;
    AddEditorCommands(u"test", [&deleted](CArDlg& editor) {
        editor.commands.Add(CArDlg::DeleteDocument, [&deleted, &editor] { deleted << editor.GetSelectedDocument()->docId; });
    });
    auto& editor = frame.Open<CArDlg>(Page::Report);
    AddEditorCommands(u"test", [](CArDlg&) {});
    EXPECT_EQ(CArDlg::FindOpen(), &editor);
    ASSERT_TRUE(editor.SelectRow(1));
    ASSERT_TRUE(frame.RunCommand(Cmd::Delete));
    EXPECT_EQ(deleted, QStringList{editor.GetSelectedDocument()->docId});
    EXPECT_FALSE(frame.GetCommandState(CArDlg::ModifyDocument).enabled);
    editor.SelectRow(0);
    EXPECT_FALSE(frame.GetCommandState(Cmd::Delete).enabled) << "the heading row is no document";
}

TEST(ReportEditor, PreviewsInEnglishAndHasAHelpPageForEachDocument)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    frame.GetBooks().closing.annualReportInEnglish = 1;
    auto& editor = frame.Open<CArDlg>(Page::Report);
    auto& view = dynamic_cast<CARDialogView&>(*editor.GetHostView());
    ASSERT_TRUE(editor.SelectDocumentById(u"S2010") || editor.SelectRow(1));
    const QString swedish = Joined(PrintedLines(*editor.GetPreviewJob()));
    view.SetLanguage(Language::English);
    EXPECT_EQ(view.GetLanguage(), Language::English);
    EXPECT_NE(Joined(PrintedLines(*editor.GetPreviewJob())), swedish);

    const QString docId = editor.GetSelectedDocument()->docId;
    if (docId.startsWith(u'S')) {
        EXPECT_EQ(editor.GetHelpId(), (QString(docId).remove(0, 1).toInt() << 16) + 0x20000);
    }
    editor.SelectRow(0);
    EXPECT_EQ(editor.GetHelpId(), 819 + 0x20000);

    frame.GetBooks().closing.annualReportInEnglish = 0;
    view.SetLanguage(Language::Swedish);
    EXPECT_EQ(view.GetLanguage(), Language::English) << "without English, the choice stays";
}

// "Förhandsgranska..." by its Alt key, with the keyboard still in the text, previews the words just typed.
TEST(ReportEditor, PreviewsTheTextJustTyped)
{
    FakePrintHost host;
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    ASSERT_TRUE(SelectFirst(editor, [&] { return !editor.GetTextEdit(CArDlg::TextBefore)->isHidden(); }));
    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    text.setFocus();
    text.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&text, QStringLiteral("Nyskrivet ord "));
    QTest::keyClick(&text, Qt::Key_Odiaeresis, Qt::AltModifier);
    QTRY_COMPARE(host.previews.size(), size_t(1));
    EXPECT_TRUE(Joined(PrintedLines(*host.previews.front())).contains(u"Nyskrivet ord"));
}

// Bold goes to what has the focus: the heading of the document, or the current cell of its table.
TEST(ReportEditor, MakesTheHeadingOrACellBold)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.OpenEditorOnANoteTable();
    CReportRub* rubric = editor.GetSelectedDocument();
    ASSERT_TRUE(rubric && rubric->isNote);
    CAltGridData& model = editor.GetTableModel();
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(1, 0));
    const bool before = model.IsCellBold(1, 0);
    ASSERT_TRUE(frame.RunCommand(CArDlg::Bold));
    EXPECT_EQ(model.IsCellBold(1, 0), !before);
    EXPECT_EQ(model.GetCurrentTable()->GetCell(0, 0)->style.bold, !before);
    EXPECT_TRUE(rubric->IsCurrentAltModified());
    ASSERT_TRUE(frame.RunCommand(CArDlg::Bold));
    EXPECT_EQ(model.IsCellBold(1, 0), before);
    // A digital report keeps the template's styles outside its free documents; on paper the digital templates take a style.
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalClosing = true;
    frame.RunCommand(CArDlg::Bold);
    EXPECT_EQ(model.IsCellBold(1, 0), !before) << "the digital templates on paper";
    frame.RunCommand(CArDlg::Bold);
    closing.digitalSubmission = true;
    frame.RunCommand(CArDlg::Bold);
    EXPECT_EQ(model.IsCellBold(1, 0), before);
    closing.digitalClosing = closing.digitalSubmission = false;

    editor.GetItem<QWidget>(CArDlg::Heading)->setFocus();
    ASSERT_TRUE(frame.RunCommand(CArDlg::Italic));
    EXPECT_TRUE(rubric->style.italic.value_or(false));
}

TEST(ReportEditor, FindsADocumentByItsTitleInAClosedBranch)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    QTreeWidgetItem* deep = CollapseToADeepDocument(editor);
    ASSERT_TRUE(deep);
    ASSERT_TRUE(editor.SelectDocumentByTitle(deep->text(0).toUpper()));
    EXPECT_EQ(editor.Tree().currentItem(), deep);
    EXPECT_TRUE(deep->parent()->isExpanded());
    EXPECT_FALSE(editor.SelectDocumentByTitle(u"Ingen sådan"));
}

TEST(ReportEditor, GoToOfTheClosingCheckSelectsTheRubricByTitleOrId)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    jump::Rubric byTitle{QStringLiteral("Ingen sådan")};
    EXPECT_FALSE(frame.commands.Request(Cmd::SelectReportRubric, byTitle)) << "without the editor";
    auto& editor = frame.Open<CArDlg>(Page::Report);
    QTreeWidgetItem* deep = CollapseToADeepDocument(editor);
    ASSERT_TRUE(deep);
    byTitle.title = deep->text(0);
    ASSERT_TRUE(frame.commands.Request(Cmd::SelectReportRubric, byTitle));
    EXPECT_EQ(editor.Tree().currentItem(), deep);
    EXPECT_TRUE(deep->parent()->isExpanded());

    ASSERT_TRUE(editor.SelectRow(1));
    const QString firstId = editor.GetSelectedDocument()->docId;
    ASSERT_TRUE(editor.SelectRow(editor.GetRowCount() - 1));
    jump::Rubric byId{{}, firstId};
    editor.GetItem<QWidget>(CArDlg::MoveDown)->setFocus();
    ASSERT_TRUE(frame.commands.Request(Cmd::SelectReportRubric, byId));
    EXPECT_EQ(editor.GetSelectedDocument()->docId, firstId);
    EXPECT_EQ(editor.focusWidget(), &editor.Tree()) << "the keyboard goes with the selection";

    // A missing note leads to the notes, where it is added.
    jump::Rubric notes{{}, QStringLiteral("S1000")};
    ASSERT_TRUE(frame.commands.Request(Cmd::SelectReportRubric, notes));
    EXPECT_EQ(editor.GetSelectedDocument()->docId, QStringLiteral("S1000"));
}

// The advice of a finding on a document asks the user to fill in its table or its texts, as the date of the signing in the table of the
// signatures: "Gå till" shows them, also from Granska, where the page showed the printout and nothing could be typed. A heading without
// texts of its own, as the notes that a missing note leads to, stays as it was shown.
TEST(ReportEditor, GoToOfTheClosingCheckShowsTheTableToFillInAlsoFromGranska)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(true);
    jump::Rubric signingTable{{}, QStringLiteral("S4308")};
    ASSERT_TRUE(frame.commands.Request(Cmd::SelectReportRubric, signingTable));
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor.IsReviewMode());
    EXPECT_TRUE(editor.GetItem<QWidget>(CArDlg::Table)->isVisible());
    EXPECT_EQ(editor.focusWidget(), &editor.Tree()) << "the keyboard goes with the selection";

    editor.SetReviewMode(true);
    jump::Rubric notes{{}, QStringLiteral("S1000")};
    ASSERT_TRUE(frame.commands.Request(Cmd::SelectReportRubric, notes));
    EXPECT_TRUE(editor.IsReviewMode());
}

TEST(ReportKindDialog, EnterPressesOK)
{
    ReportFrame frame(RuleSet::K2);
    CARBolagTypDlg dialog(ReportTypeDialog::Ordinary, frame.GetBooks());
    ShowActive(dialog);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_FALSE(dialog.isVisible());
}

// A document whose table comes before its text shows them in that order; a heading typed and not yet committed is kept when the page
// saves; a choice of alternative records whether its table is empty; a language chosen while editing turns the page to "Granska".
TEST(ReportEditor, FollowsTheOrderOfTheItemsAndKeepsWhatIsPendingWhenThePageIsLeft)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    frame.GetBooks().closing.annualReportInEnglish = 1;
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(false);
    CReportRub* rubric = SelectFirst(editor, [&] {
        CReportRub* shown = editor.GetSelectedDocument();
        return shown && shown->GetCurrentAlt() && shown->GetCurrentAlt()->GetItemCount() == 1 && shown->GetCurrentAlt()->IsTextItem(0);
    });
    ASSERT_TRUE(rubric);

    // The first change makes the document's own wording, the last row of the list; a table goes in before its text.
    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    text.setFocus();
    editor.OnCtrlSetFocus(CArDlg::TextBefore);
    text.moveCursor(QTextCursor::End);
    text.insertPlainText(QStringLiteral(" Tillägg"));
    CRepTabell& table = rubric->GetCurrentAlt()->InsertNewTable(0);
    table.AppendColumn({});
    table.AppendRow();
    const int own = editor.AlternativeList().count() - 1;
    editor.ChooseAlternative(own);
    EXPECT_TRUE(rubric->emptyTable);
    QWidget& area = *editor.GetItem<QWidget>(CArDlg::ItemArea);
    area.layout()->activate();
    const QWidget& grid = *editor.GetItem<QWidget>(CArDlg::Table);
    ASSERT_TRUE(grid.isVisibleTo(&area) && text.isVisibleTo(&area));
    EXPECT_LT(grid.geometry().top(), text.geometry().top()) << "the table is the first item";

    table.SetCellText(0, 0, QStringLiteral("Inventarier"), frame.GetBooks().closing);
    editor.ChooseAlternative(own);
    EXPECT_FALSE(rubric->emptyTable);

    auto& heading = *editor.GetItem<QLineEdit>(CArDlg::Heading);
    heading.setFocus();
    QTest::keyClicks(&heading, QStringLiteral(" och mer"));
    const QString typed = heading.text();
    EXPECT_EQ(editor.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(rubric->heading.swedish, typed);

    auto& view = dynamic_cast<CARDialogView&>(*editor.GetHostView());
    view.SetLanguage(Language::English);
    EXPECT_TRUE(editor.IsReviewMode());
}

// The tree's menu in its order, with "Koppla referenser" only where the page shows a table; the first document asked up marks the
// report changed as a move does; the selected row's main document opens whole; a click on the selected row shows it anew.
TEST(ReportEditor, TheTreeMenuMovesAndClicksFollowTheDocument)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CReportCtrl& report = frame.Data().GetReport();
    auto& editor = frame.Open<CArDlg>(Page::Report);
    const auto items = [&editor] {
        CRButtonMenu menu(editor.Tree(), {});
        editor.AddTreeMenuItems(menu);
        QStringList texts;
        for (const QAction* item : menu.Menu().actions())
            if (!item->isSeparator())
                texts << item->text().section(u'\t', 0, 0);
        return texts;
    };
    ASSERT_TRUE(SelectFirst(editor, [&] { return editor.GetTableModel().GetCurrentTable() != nullptr; }));
    EXPECT_EQ(items(), (QStringList{"Ny not/dokument ...", "Ändra dokument ...", "Koppla referenser ...", "Exportera dokument ...",
                                    "Ta bort dokument ...", "Importera dokument ..."}));
    ASSERT_TRUE(SelectFirst(editor, [&] { return editor.GetTableModel().GetCurrentTable() == nullptr; }));
    EXPECT_FALSE(items().contains("Koppla referenser ..."));

    ASSERT_TRUE(editor.SelectRow(1));
    ASSERT_TRUE(report.SaveIfModified());
    ASSERT_FALSE(report.IsDataModified());
    EXPECT_FALSE(editor.MoveDocument(-1));
    EXPECT_TRUE(report.IsDataModified());

    // A document of the second level with documents below it, closed by the user: asked from its row, it opens.
    editor.CollapseAllDocuments();
    QTreeWidgetItem* deep = nullptr;
    for (QTreeWidgetItemIterator each(&editor.Tree()); *each && !deep; ++each) {
        const QTreeWidgetItem* main = (*each)->parent();
        if (main && main->parent() && !main->parent()->parent() && (*each)->childCount() > 0)
            deep = *each;
    }
    ASSERT_TRUE(deep);
    editor.Tree().setCurrentItem(deep);
    deep->setExpanded(false);
    editor.ExpandSelectedDocument();
    EXPECT_TRUE(deep->isExpanded());
    EXPECT_EQ(editor.Tree().currentItem(), deep);

    // Shown anew from the report, as by a selection.
    editor.GetSelectedDocument()->heading.swedish = QStringLiteral("Ändrad utanför sidan");
    const QRect row = editor.Tree().visualItemRect(deep);
    QTest::mouseClick(editor.Tree().viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(editor.Tree().currentItem(), deep);
    EXPECT_EQ(editor.GetItem<QLineEdit>(CArDlg::Heading)->text(), "Ändrad utanför sidan");
}

// The pages of a K3 report that is submitted digitally are numbered 3/12, those of any other 3(12).
TEST(ReportPrint, NumbersTheDigitalK3ReportsPagesWithASlash)
{
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital);
        ReportFrame frame(RuleSet::K3);
        frame.GetBooks().closing.digitalClosing = digital;
        ASSERT_TRUE(frame.MakeDefaultReport());
        CRepVisitorPrint printout(frame.example.GetReport(), frame.example.statements);
        CPrintHandler job;
        job.AddHeaderProvider(printout);
        job.AddPrintData(printout);
        ASSERT_TRUE(job.Print());
        // The cover has no number; the page after it is the first of its section.
        const QString second = Joined({PrintedLines(job).at(1)});
        const QRegularExpression number(digital ? QStringLiteral(R"(\| 1/\d+\n)") : QStringLiteral(R"(\| 1\(\d+\)\n)"));
        EXPECT_TRUE(second.contains(number)) << second.toStdString();
    }
}

// The report's tables, and the definitions of their columns, are shown as they print: the program's shading of every second row of
// a grid leaves them white.
TEST(ReportEditor, ShowsItsTablesWithoutTheShadingOfTheProgramsGrids)
{
    CurrentGridSettings() = {.alternateShading = true, .centerCheckBoxes = true};
    const auto restore = qScopeGuard([] { CurrentGridSettings() = {}; });
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    CAltGridData& model = frame.OpenEditorOnANoteTable().GetTableModel();
    ASSERT_GE(model.GetRowCount(), 2);
    EXPECT_EQ(model.GetEditableCellBackColor(1, 1), QColor(Qt::white));
    const CArDefAltGrid columns(*model.GetCurrentTable(), frame.GetBooks().closing);
    EXPECT_EQ(columns.GetEditableCellBackColor(1, 1), QColor(Qt::white));
}

// A formula typed over the template's in a note, as "Spåra konto" writes it into the cell, is what the English report computes too,
// and so is a computed figure that the user clears: the English side held the template's formula, not a translation.
TEST(ReportEditor, TheEnglishReportComputesWhatIsTypedInSwedish)
{
    ReportFrame frame(RuleSet::K3);
    ASSERT_TRUE(frame.MakeDefaultReport());
    frame.GetBooks().closing.annualReportInEnglish = 1;
    CArDlg& editor = frame.OpenEditorOnANoteTable();
    CRepTabell* table = nullptr;
    int row = -1;
    ASSERT_TRUE(SelectFirst(editor, [&] {
        table = editor.GetTableModel().GetCurrentTable();
        for (row = 0; table && row < table->GetRowCount(); ++row)
            if (const QString text = table->GetCellText(1, row); text.startsWith(u"#B") && table->GetCellEnglishText(1, row) == text)
                return true;
        return false;
    }));
    const CReportRub& note = *editor.GetSelectedDocument();
    const auto value = [&](Language language) {
        FormulaContext formulas(frame.example.GetReport(), frame.example.statements);
        formulas.docId = note.docId;
        formulas.rubric = &note;
        formulas.language = language;
        table->Recalculate(formulas);
        return table->GetCellValue(1, row);
    };

    CAltGridData& grid = editor.GetTableModel();
    ASSERT_TRUE(grid.SetCellText(row + 1, 1, QStringLiteral("#B1930#")));
    EXPECT_FALSE(value(Language::Swedish).isEmpty());
    EXPECT_EQ(value(Language::English), value(Language::Swedish)) << note.name.toStdString();
    ASSERT_TRUE(grid.SetCellText(row + 1, 1, {}));
    EXPECT_EQ(value(Language::English), "");
    ASSERT_TRUE(grid.SetCellText(row + 1, 1, QStringLiteral("#B1930#")));
    table->GetCell(1, row)->kind = CellKind::NumberText;
    ASSERT_TRUE(grid.SetCellText(row + 1, 1, QStringLiteral("Se not 1")));
    EXPECT_EQ(table->GetCellEnglishText(1, row), "") << "Swedish words wait for their translation";

    const int text = 0;
    table->SetCellEnglishText(text, row, QStringLiteral("Own words"));
    ASSERT_TRUE(grid.SetCellText(row + 1, text, QStringLiteral("Egna ord")));
    EXPECT_EQ(table->GetCellEnglishText(text, row), "Own words") << "a translation stays";
}

namespace {

// The editor on the default report's document, whose table it gives; null where it has none.
CRepTabell* OpenTableOf(ReportFrame& frame, CArDlg*& editor, QStringView docId)
{
    if (!frame.MakeDefaultReport())
        return nullptr;
    editor = &frame.OpenEditorOnANoteTable();
    CReportRub* document = SelectFirst(*editor, [&] { return editor->GetSelectedDocument()->docId == docId; });
    return document ? editor->GetTableModel().GetCurrentTable() : nullptr;
}

// Types the text into the cell of the grid and stores it with Enter.
void TypeIntoCell(CPGrid& grid, int row, int col, QStringView text)
{
    ClickCell(grid, row, col);
    TypeText(text);
    PressKey(Qt::Key_Return);
}

} // namespace

// The fixed-asset note finds its rows by their captions: the opening cost leaves out the opening revaluations. A row that the user
// names anew keeps its part in the note, also when that is undone, and one taken out adds nothing, in either rule set, so that the
// preview still adds up to the balance sheet: the example's equipment and vehicles cost 540 000 + 320 000 at the opening and
// 1 000 000 at the close, less 472 000 depreciated, 528 000. Of the opening, 50 000 are revaluations that the user types:
// 810 000 + 140 000 + 50 000 - 472 000.
TEST(ReportEditor, ANoteKeepsAddingUpWhenARowIsNamedAnewOrTakenOut)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        SCOPED_TRACE(int(rules));
        ReportFrame frame(rules);
        CArDlg* editor = nullptr;
        CRepTabell* table = OpenTableOf(frame, editor, u"S1410");
        ASSERT_TRUE(table);
        const auto expectRows = [&](std::initializer_list<const char*> expected) {
            editor->SetReviewMode(true);
            const QString rows = Joined(PrintedLines(*editor->GetPreviewJob())).replace(QChar(0xA0), u' ');
            editor->SetReviewMode(false);
            for (const char* row : expected)
                EXPECT_TRUE(rows.contains(QString::fromUtf8(row))) << row << "\n" << rows.toStdString();
        };
        expectRows({"Ingående anskaffningsvärden | 860 000 | 800 000", "Redovisat värde | 528 000 | 513 000"});
        const int revaluations = table->FindCaptionRow(u"Ingående uppskrivningar");
        ASSERT_GE(revaluations, 0);
        auto& cells = *editor->GetItem<CPGrid>(CArDlg::Table);
        TypeIntoCell(cells, revaluations + 1, 1, u"50 000");
        TypeIntoCell(cells, revaluations + 1, 0, u"Uppskrivningar vid årets början");
        ASSERT_EQ(table->GetCellText(0, revaluations), "Uppskrivningar vid årets början");
        expectRows({"Ingående anskaffningsvärden | 810 000 | 800 000", "Utgående anskaffningsvärden | 950 000 | 860 000",
                    "Uppskrivningar vid årets början | 50 000", "Redovisat värde | 528 000 | 513 000"});
        ASSERT_TRUE(editor->GetTableModel().UndoLastEdit());
        ASSERT_EQ(table->GetCellText(0, revaluations), "Ingående uppskrivningar");
        expectRows({"Ingående anskaffningsvärden | 810 000 | 800 000", "Redovisat värde | 528 000 | 513 000"});
        // Taken out, the revaluations stay in the cost.
        ASSERT_TRUE(cells.SetCurrentCell(revaluations + 1, 0));
        User().Answer(u"Ja");
        ASSERT_TRUE(frame.RunCommand(Cmd::DeleteRow));
        ASSERT_EQ(table->GetCellText(0, revaluations), "Årets förändring av uppskrivningar");
        expectRows({"Ingående anskaffningsvärden | 860 000 | 800 000", "Utgående anskaffningsvärden | 1 000 000 | 860 000",
                    "Redovisat värde | 528 000 | 513 000"});
        if (const QString pictures = qEnvironmentVariable("VALLKOR_PAGE_PICTURES"); !pictures.isEmpty()) {
            editor->SetReviewMode(true);
            editor->GetPreviewJob()->SaveAsPdf(pictures + QStringLiteral("/renamed-rows-%1.pdf").arg(int(rules)));
        }
    }
}

// A caption that the formulas could not find a row by is refused with a word, and stays typed to be put right. Two rows are called
// "Omklassificeringar", and last year's opening cost takes the first, of the cost, which keeps it when named anew; no row takes the
// caption of one further down that the formulas find, as the gap above the depreciation.
TEST(ReportEditor, ARowKeepsACaptionThatItsFormulasFindItBy)
{
    ReportFrame frame;
    CArDlg* editor = nullptr;
    CRepTabell* table = OpenTableOf(frame, editor, u"S1410");
    ASSERT_TRUE(table);
    CAltGridData& grid = editor->GetTableModel();
    const int revaluations = table->FindCaptionRow(u"Ingående uppskrivningar");
    for (const QString& refused : {QString(), QStringLiteral("Årets anskaffningar"), QStringLiteral("Uppskrivningar [fastighet]")}) {
        User().boxes.clear();
        EXPECT_FALSE(grid.SetCellText(revaluations + 1, 0, refused)) << refused.toStdString();
        EXPECT_EQ(User().LastText(), "Tabellens formler räknar med raden \"Ingående uppskrivningar\" och hittar den på dess text, som "
                                     "därför inte har ändrats. Ge raden en text som ingen annan rad i tabellen har och som inte "
                                     "innehåller [, ] eller #.");
        EXPECT_EQ(table->GetCellText(0, revaluations), "Ingående uppskrivningar");
    }
    // The same caption in another case is the same row's.
    EXPECT_TRUE(grid.SetCellText(revaluations + 1, 0, QStringLiteral("INGÅENDE UPPSKRIVNINGAR")));

    const int reclassifications = table->FindCaptionRow(u"Omklassificeringar");
    const int depreciationReclassifications = table->FindCaptionRow(u"Omklassificeringar", reclassifications);
    ASSERT_LT(reclassifications, depreciationReclassifications);
    ASSERT_TRUE(grid.SetCellText(reclassifications + 1, 0, QStringLiteral("Omklassificeringar av anskaffningsvärden")));
    const QString previousOpening = table->GetCellText(2, table->FindCaptionRow(u"Ingående anskaffningsvärden"));
    EXPECT_TRUE(previousOpening.contains(u"[Omklassificeringar av anskaffningsvärden]")) << previousOpening.toStdString();
    EXPECT_TRUE(grid.SetCellText(depreciationReclassifications + 1, 0, QStringLiteral("Årets anskaffningar")))
        << "the row above keeps the caption";

    const int gap = table->FindCaptionRow(u"Ingående avskrivningar") - 1;
    ASSERT_EQ(table->GetCellText(0, gap), "");
    auto& cells = *editor->GetItem<CPGrid>(CArDlg::Table);
    User().boxes.clear();
    TypeIntoCell(cells, gap + 1, 0, u"Ingående avskrivningar");
    EXPECT_EQ(User().LastText(), "Tabellens formler räknar med raden \"Ingående avskrivningar\" längre ned och hittar den på dess "
                                 "text. Ge den här raden en annan text.");
    EXPECT_EQ(table->GetCellText(0, gap), "");
    const auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cells.IsEditing() && typed);
    EXPECT_EQ(typed->text(), "Ingående avskrivningar") << "what was typed stays to be put right";
}

// A row added to the changes in equity, as a group contribution received into free equity, has its total as the template's rows have
// theirs, so that the column of totals adds up: 974 704 - 200 000 - 10 000 + 464 619 = 1 229 323.
TEST(ReportEditor, ARowAddedToTheChangesInEquityHasItsTotal)
{
    ReportFrame frame;
    CArDlg* editor = nullptr;
    CRepTabell* table = OpenTableOf(frame, editor, u"S0120");
    ASSERT_TRUE(table);
    auto& cells = *editor->GetItem<CPGrid>(CArDlg::Table);
    const int result = table->FindCaptionRow(u"Årets resultat");
    ASSERT_TRUE(cells.SetCurrentCell(result + 1, 0));
    ASSERT_TRUE(frame.RunCommand(Cmd::InsertRow));
    TypeIntoCell(cells, result + 1, 0, u"Erhållna koncernbidrag");
    TypeIntoCell(cells, result + 1, 3, u"-10 000");
    editor->SetReviewMode(true);
    const QString printed = Joined(PrintedLines(*editor->GetPreviewJob())).replace(QChar(0xA0), u' ');
    for (const char* row : {"Belopp vid årets ingång | 100 000 | 548 700 | 326 004 | 974 704", "Utdelning | -200 000 | -200 000",
                            "Erhållna koncernbidrag | -10 000 | -10 000", "Årets resultat | 464 619 | 464 619",
                            "Belopp vid årets utgång | 100 000 | 664 704 | 464 619 | 1 229 323"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(row))) << row << "\n" << printed.toStdString();
    // The row's other cells stay the user's, and the captions' column takes no sum.
    EXPECT_EQ(table->GetCellText(0, result), "Erhållna koncernbidrag");
    EXPECT_EQ(table->GetCellText(1, result), "");
}
