/*
 * Tests the report editor's smaller dialogs without their modal loops: changing a row's text,
 * adding a document, choosing a field, the typography and the print adjustment. A test creates the
 * dialog, types or clicks through the helpers, ends it with OK or cancel, and then looks at what
 * was stored. The text dialog writes to a stand-alone element that counts its calls, the
 * typography dialog to a plain object or the settings, and the print adjustment to settings kept
 * under the printer's name. Where a command opens the dialog itself, WhenShown is set up first to
 * operate it.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/job/PrintHost.h"
#include "Util/Platform/Settings.h"
#include "app/base/FrameHooks.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/style/ArTypography.h"
#include "report/editor/ArFieldDlg.h"
#include "report/editor/ChangeTextDlg.h"
#include "report/editor/EditorCommands.h"
#include "report/editor/EgenskaperGlobalDlg.h"
#include "report/editor/NewDokumentDlg.h"
#include "report/editor/PrintMargins.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Replaces what the field holds, as the user would.
void Retype(QWidget* field, const QString& text)
{
    // A missing field ends only this helper; the calling test runs on.
    ASSERT_TRUE(field);
    field->setFocus();
    // Everything is selected and deleted first, so an empty text leaves the field empty.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar character : text) {
        // The character travels as the event's text, so letters such as å and ö need no key code
        // of their own. Going through key events, and not a setter, lets the field refuse input as
        // it would from a keyboard. sendEvent delivers at once and does not take ownership, so the
        // events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &release);
    }
}

// Stands in for the row whose text is changed. It holds one text, can be set to refuse changes,
// and counts the stores and the times a format bar is attached, so a test can tell an untouched
// text from one stored again unchanged.
struct TextElement : ArChangeTextInterface::CArChangeTextInterface {
    QString GetText() const override { return text; }
    QString GetMarkerText() const override { return {}; }
    void AttachFormatBar(CBaseBokfData&, QObject*) override { ++shown; }
    bool SetText(const QString& newText) override { return text = newText, ++stored, true; }
    bool CanChangeText() override { return mayChange; }

    QString text = QStringLiteral("Summa rörelseintäkter");
    bool mayChange = true;
    int stored = 0;
    int shown = 0;
};

// Runs the dialog without a modal loop, typing the text first.
bool ChangeText(TextElement& element, const QString& typed, bool readOnly = false)
{
    CChangeTextDlg dialog(QStringLiteral("Rorelseintakter"), readOnly, element);
    dialog.Create();
    Retype(dialog.GetItem<QWidget>(CChangeTextDlg::OwnText), typed);
    dialog.EndWithOK();
    // Both have to agree: the dialog must report a change and the element must have received one.
    return dialog.IsChanged() && element.stored > 0;
}

} // namespace

TEST(ChangeText, ALetterCaseChangeIsStored)
{
    TestFrame frame;
    TextElement element;
    // The new text differs from the old only in its R, so a comparison that ignored case would
    // take it for unchanged and store nothing.
    EXPECT_TRUE(ChangeText(element, "Summa Rörelseintäkter"));
    EXPECT_EQ(element.text, "Summa Rörelseintäkter");
    EXPECT_EQ(element.shown, 1);
}

TEST(ChangeText, StoresNothingThatWasNotAllowed)
{
    TestFrame frame;
    TextElement refusing;
    // Two separate refusals are tried: here the element itself says no, further down the dialog is
    // opened as read-only.
    refusing.mayChange = false;
    EXPECT_FALSE(ChangeText(refusing, "Annan text"));
    EXPECT_EQ(refusing.text, "Summa rörelseintäkter");

    TextElement readOnly;
    EXPECT_FALSE(ChangeText(readOnly, "Annan text", true));
    EXPECT_EQ(readOnly.stored, 0);
    EXPECT_EQ(readOnly.text, "Summa rörelseintäkter");
    // Null for both last arguments gives false.
    EXPECT_FALSE(RunChangeTextDialog("Rad", false, nullptr, nullptr));
}

// The row's meaning and standard text come from the shipped texts file. They, and an own text that may not change, are read-only
// but not greyed out: the user can still reach them, scroll a long text and copy the standard text.
TEST(ChangeText, ShowsTheShippedTextsReadableButUnchangeable)
{
    TestFrame frame;
    TextElement element;
    CChangeTextDlg dialog(QStringLiteral("BalanseratResultat"), true, element);
    dialog.Create();
    EXPECT_EQ(dialog.GetItemText(CChangeTextDlg::StandardText), "Balanserat resultat");
    EXPECT_TRUE(dialog.GetItemText(CChangeTextDlg::Meaning).startsWith("Raden visar det utgående saldot på baskontona 2000-2018"));
    EXPECT_EQ(dialog.GetItemText(CChangeTextDlg::OwnText), "Summa rörelseintäkter");
    for (const int id : {CChangeTextDlg::Meaning, CChangeTextDlg::StandardText, CChangeTextDlg::OwnText}) {
        auto* field = dialog.GetItem<QPlainTextEdit>(id);
        ASSERT_TRUE(field) << id;
        EXPECT_TRUE(field->isEnabled()) << id;
        field->selectAll();
        // selectedText marks a paragraph break with another character than toPlainText does, so
        // this comparison holds for texts of a single paragraph.
        EXPECT_EQ(field->textCursor().selectedText(), field->toPlainText()) << id;
    }
}

TEST(NewDocument, ProposesTheTemplateDocuments)
{
    CARNewDokumentDlg dialog;
    // Set to something else first, so that the check shows Create choosing the template and not
    // merely a starting value left as it was.
    dialog.choice = CARNewDokumentDlg::OwnNote;
    dialog.Create();
    EXPECT_EQ(dialog.choice.GetValue(), CARNewDokumentDlg::FromTemplate);
}

namespace {

struct FieldFrame : TestFrame {
    FieldFrame()
    {
        CStyrelseKontaktArray& board = GetBooks().company.Board;
        // The board is emptied first, so that the numbers in the field list are known: Anna Berg
        // becomes Styrelseledamot 1 and Bo Ek 2.
        board.RemoveAll();
        for (const auto& [first, last] : {std::pair{u"Anna", u"Berg"}, std::pair{u"Bo", u"Ek"}}) {
            CStyrelseKontakt member;
            member.firstName = QStringView(first);
            member.lastName = QStringView(last);
            member.role = BoardRole::Member;
            board.Add(member);
        }
        GetBooks().company.Adress = u"Storgatan 1\r\nBox 12";
    }
};

int RowOf(const CPList& list, QStringView key)
{
    for (int row = 0; row < list.GetCount(); ++row)
        if (list.GetItemString(row) == key)
            return row;
    // No row has this number, so callers can test for absence with -1 and for presence with 0 or
    // more.
    return -1;
}

// As the user does, so that the dialog follows.
void ClickRow(CPList& list, int row)
{
    ASSERT_GE(row, 0);
    // The row has to be scrolled into view before its rectangle is asked for; otherwise the click
    // could land outside the visible part. The last check catches a click that chose another row.
    list.scrollTo(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
    ASSERT_EQ(list.GetCurSel(), row);
}

} // namespace

TEST(FieldDialog, ListsTheBoardByRoleAndNumber)
{
    FieldFrame frame;
    CArFieldDlg dialog(frame.Data().GetReport(), false, true);
    dialog.Create();
    const auto* list = dialog.GetItem<CPList>(CArFieldDlg::Fields);
    // VD has its row even though the board here holds only ordinary members, whereas numbered rows
    // such as Styrelseledamot 3 appear only for persons who exist.
    EXPECT_GE(RowOf(*list, u"VD"), 0);
    EXPECT_EQ(list->GetRowText(RowOf(*list, u"Styrelseledamot 2")), "Styrelseledamot 2\tBo Ek");
    EXPECT_EQ(RowOf(*list, u"Styrelseledamot 3"), -1);
    EXPECT_EQ(RowOf(*list, u"Godk. rev 1"), -1);
    // The address is stored on two lines; its row in the list drops the line break and puts
    // nothing in its place.
    EXPECT_EQ(list->GetRowText(RowOf(*list, u"Adress")), "Adress\tStorgatan 1Box 12");
}

TEST(FieldDialog, AnAmountNeedsANumber)
{
    FieldFrame frame;
    CArFieldDlg dialog(frame.Data().GetReport(), false, true);
    dialog.Create();
    dialog.show();
    auto* list = dialog.GetItem<CPList>(CArFieldDlg::Fields);
    const auto* asAmount = dialog.GetItem<QPushButton>(CArFieldDlg::TransferAsAmount);
    ClickRow(*list, RowOf(*list, u"Styrelseledamot 2"));
    // Bo Ek is no number, so this field cannot be carried over as an amount. An empty field can,
    // since nothing in it speaks against one.
    EXPECT_FALSE(asAmount->isEnabled());
    ClickRow(*list, RowOf(*list, u"Antal A-aktier")); // empty
    EXPECT_TRUE(asAmount->isEnabled());
    const_cast<QPushButton*>(asAmount)->click();
    // The amount form is told apart by the suffix added to the field's name. A disabled button
    // ignores click(), so this also confirms that the button was enabled.
    EXPECT_EQ(dialog.chosenName, "Antal A-aktier.Belopp");
}

TEST(FieldDialog, TheLogoGoesOnlyIntoTables)
{
    FieldFrame frame;
    CArFieldDlg dialog(frame.Data().GetReport(), false, true);
    dialog.Create();
    auto* list = dialog.GetItem<CPList>(CArFieldDlg::Fields);
    const int logo = RowOf(*list, u"Företagslogotyp");
    ASSERT_GE(logo, 0);
    dialog.show();
    ClickRow(*list, logo);
    dialog.GetItem<QPushButton>(CArFieldDlg::Transfer)->click();
    EXPECT_EQ(User().LastText(), "Företagslogotyp kan endast infogas i dokument som innehåller tabeller.");
    // The refusal leaves no name behind, so a caller that goes by chosenName inserts nothing.
    EXPECT_TRUE(dialog.chosenName.isEmpty());

    // A digital submission lists no logo; a report on paper does, also when it is made from the digital templates.
    ClosingSettings& closing = frame.GetBooks().closing;
    // The digital templates are on in both rounds, so only the submission setting can make the
    // logo's row come and go.
    for (const auto& [templates, submission] : {std::pair{true, false}, std::pair{true, true}}) {
        closing.digitalClosing = templates;
        closing.digitalSubmission = submission;
        CArFieldDlg again(frame.Data().GetReport(), false, false);
        again.Create();
        EXPECT_EQ(RowOf(*again.GetItem<CPList>(CArFieldDlg::Fields), u"Företagslogotyp") >= 0, !submission) << submission;
    }
    closing.digitalClosing = closing.digitalSubmission = false;
}

TEST(Typography, OkStoresWhatIsTypedAndCancelNothing)
{
    CArTypography typography;
    // A value other than the usual 100, so that an OK that wrote back a default instead of what
    // the field was given would show at the end.
    typography.bodySpacing = 95;
    {
        CEgenskaperGlobalDlg dialog(typography);
        dialog.Create();
        Retype(dialog.GetItem<QWidget>(CEgenskaperGlobalDlg::Rubric2Size), "9");
        dialog.GetItem<CPCombo>(CEgenskaperGlobalDlg::TableFont)->setCurrentText("Inget sådant typsnitt");
        dialog.EndDialog(IdCancel);
    }
    // The cancelled 9 was not written: the dialog edits its own fields and touches the typography
    // only on OK.
    EXPECT_EQ(typography.rubric2.size, 12);
    CEgenskaperGlobalDlg dialog(typography);
    dialog.Create();
    Retype(dialog.GetItem<QWidget>(CEgenskaperGlobalDlg::Rubric2Size), "9");
    dialog.GetItem<CPCombo>(CEgenskaperGlobalDlg::TableFont)->setCurrentText("Inget sådant typsnitt");
    dialog.GetItem<QAbstractButton>(CEgenskaperGlobalDlg::SumItalic)->click();
    dialog.EndWithOK();
    EXPECT_EQ(typography.rubric2.size, 9);
    // A font name that is not in the list is kept as typed, not replaced by one that is.
    EXPECT_EQ(typography.tableFont, "Inget sådant typsnitt");
    EXPECT_TRUE(typography.sumRow.italic);
    // Ticking italic leaves the row's bold as it was; the two are independent.
    EXPECT_TRUE(typography.sumRow.bold);
    EXPECT_EQ(typography.bodySpacing, 95);
    EXPECT_EQ(typography.rubric1.size, 13);
}

// An emptied size, or a size or row spacing without a number, is refused with the dialog left open on the field and nothing stored:
// a rubric of no size is no line at all in the annual report.
TEST(Typography, OkRefusesASizeOrSpacingOfNothing)
{
    const struct {
        int id;
        QString typed, told;
    } cases[] = {{CEgenskaperGlobalDlg::Rubric1Size, "", "Ange storleken som ett helt antal punkter, minst 1."},
                 {CEgenskaperGlobalDlg::BodySize, "0", "Ange storleken som ett helt antal punkter, minst 1."},
                 {CEgenskaperGlobalDlg::TableSpacing, "tät", "Ange radavståndet som ett helt antal procent, minst 1."}};
    for (const auto& [id, typed, told] : cases) {
        // Clears the messages of the round before, so that LastText cannot pass on an old one.
        User().boxes.clear();
        CArTypography typography;
        CEgenskaperGlobalDlg dialog(typography);
        // The dialog has to be shown and active here, because the check further down looks at
        // which widget holds the focus.
        ShowActive(dialog);
        // A valid size goes into another field as well. It must not be stored when the field under
        // test is refused, which is why rubric2 is still expected to be 12: all fields are checked
        // before any is written.
        Retype(dialog.GetItem<QWidget>(CEgenskaperGlobalDlg::Rubric2Size), "9");
        // The spacing is a combo box and gets its text set directly; the sizes are typed key by
        // key.
        if (id == CEgenskaperGlobalDlg::TableSpacing)
            dialog.GetItem<CPCombo>(id)->setCurrentText(typed);
        else
            Retype(dialog.GetItem<QWidget>(id), typed);
        dialog.EndWithOK();
        EXPECT_EQ(User().LastText(), told) << typed;
        EXPECT_TRUE(dialog.isVisible()) << typed;
        // The focus may sit on the field itself or on an inner part of it, such as the edit line
        // of a combo box, so both are accepted.
        EXPECT_TRUE(dialog.GetDlgItem(id)->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == dialog.GetDlgItem(id))
            << typed;
        EXPECT_EQ(typography.rubric1.size, 13);
        EXPECT_EQ(typography.rubric2.size, 12) << typed;
        EXPECT_EQ(typography.body.size, 10);
        EXPECT_EQ(typography.tableSpacing, 100);
    }
}

// The printouts read the settings file: an accepted typography is there at once, not only when the program ends.
TEST(Typography, AnAcceptedChangeReachesThePrintoutsAtOnce)
{
    TestFrame frame;
    CArTypography typography = CArTypography::FromSettings();
    RegisterReportEditorCommands(frame, typography);
    // Has to be set up before the command runs, since the command opens the dialog and does not
    // return until it is closed.
    WhenShown<CEgenskaperGlobalDlg>([](CEgenskaperGlobalDlg& dialog) {
        Retype(dialog.GetItem<QWidget>(CEgenskaperGlobalDlg::Rubric2Size), "20");
        dialog.EndWithOK();
    });
    ASSERT_TRUE(frame.RunCommand(Cmd::ReportProperties));
    // Read afresh from the settings and not from the local object, which could hold the new size
    // without its having been written.
    EXPECT_EQ(CArTypography::FromSettings().rubric2.size, 20);
    WhenShown<CEgenskaperGlobalDlg>([](CEgenskaperGlobalDlg& dialog) {
        Retype(dialog.GetItem<QWidget>(CEgenskaperGlobalDlg::Rubric2Size), "16");
        dialog.EndDialog(IdCancel);
    });
    frame.RunCommand(Cmd::ReportProperties);
    EXPECT_EQ(CArTypography::FromSettings().rubric2.size, 20) << "cancelled";
}

namespace {

// A print host with one default printer, whose name a test can change while it is installed. An
// empty name stands for no printer at all.
struct OnePrinter : IPrintHost {
    std::optional<PrinterSettings> DefaultPrinter() override
    {
        return name.isEmpty() ? std::nullopt : std::optional(PrinterSettings{.name = name});
    }
    QString name = QStringLiteral("Skrivare 1");
};

// Installs the print host for as long as it lives. The host is a member and its address is what
// gets registered, so an object of this type must not be copied or moved; the destructor withdraws
// the address before the member goes.
struct InstalledPrinter {
    InstalledPrinter() { SetPrintHost(&printer); }
    ~InstalledPrinter() { SetPrintHost(nullptr); }
    OnePrinter printer;
};

} // namespace

TEST(PrintAdjustment, IsKeptForEachPrinter)
{
    InstalledPrinter installed;
    EXPECT_EQ(ReadPrintAdjustment("Skrivare 1").horizontal, 0);
    CPrintMargins dialog;
    dialog.Create();
    Retype(dialog.GetItem<QWidget>(CPrintMargins::Horizontal), "-3");
    Retype(dialog.GetItem<QWidget>(CPrintMargins::Vertical), "");
    // An emptied field blocks OK until it holds a number again; the minus sign in the other one is
    // accepted.
    EXPECT_FALSE(dialog.GetItem<QWidget>(IdOk)->isEnabled());
    Retype(dialog.GetItem<QWidget>(CPrintMargins::Vertical), "2");
    EXPECT_TRUE(dialog.GetItem<QWidget>(IdOk)->isEnabled());
    dialog.EndWithOK();
    // The setting's key is the printer's name itself, and the horizontal value comes before the
    // vertical one.
    EXPECT_EQ(ReadSettingString(u"Skrivare 1"), "-3,2, 0");

    // The default printer changes before the next dialog is created, so that one starts from 0,
    // while the first printer's -3 stays under its own name.
    installed.printer.name = QStringLiteral("Skrivare 2");
    CPrintMargins other;
    other.Create();
    EXPECT_EQ(other.GetItemText(CPrintMargins::Horizontal), "0");
    EXPECT_EQ(ReadPrintAdjustment("Skrivare 1").horizontal, -3);
}

TEST(PrintAdjustment, WithoutAPrinterSaysThatItCannotBeKept)
{
    InstalledPrinter none;
    none.printer.name.clear();
    CPrintMargins dialog;
    dialog.Create();
    Retype(dialog.GetItem<QWidget>(CPrintMargins::Horizontal), "5");
    dialog.EndWithOK();
    // OK still goes through without a printer, but the user is told why the 5 is not kept.
    EXPECT_EQ(User().LastText(),
              "Justeringen kan inte sparas eftersom ingen skrivare är installerad. Den sparas för den förvalda skrivaren "
              "och gäller när bilagorna skrivs ut på den.");
    EXPECT_EQ(ReadSettingString(u""), "");
}
