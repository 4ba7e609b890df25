/*
 * Drives the dialog for one board contact, and the grid that lists the contacts, against a board
 * of two known persons. A test first opens a closing with that board, then runs the dialog on a
 * contact of its own, and reads the result from three places: the dialog's working contact, the
 * separate contact that OK fills, and the board itself. The dialog is never handed the board, yet
 * its questions name persons on it, so the closing has to be open before the dialog is made.
 * Answers are queued with the scripted user before the step that asks, and the texts shown collect
 * in its boxes.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/company/StyrelseKontaktDlg.h"
#include "closing/ui/company/StyrelseKontaktGridData.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Dlg = CStyrelseKontaktDlg;

CStyrelseKontakt Person(QStringView first, QStringView last, BoardRole role)
{
    CStyrelseKontakt contact;
    contact.firstName = first;
    contact.lastName = last;
    contact.role = role;
    return contact;
}

// The tests rely on this order: index 0 is Anna Berg, a member who is managing director and signs
// the annual report, and index 1 is Bo Ek, the chairman. Both posts are thus taken, so giving
// either to a new contact has to raise a question. The board is emptied first so that these
// indexes and the count of 2 hold whatever the example company brings.
struct BoardFrame : TestFrame {
    BoardFrame()
    {
        Board().RemoveAll();
        CStyrelseKontakt director = Person(u"Anna", u"Berg", BoardRole::Member);
        director.SetFlag(BoardTask::ManagingDirector);
        director.signsAnnualReport.SetValue(1);
        Board().Add(director);
        Board().Add(Person(u"Bo", u"Ek", BoardRole::Chairman));
    }
    CStyrelseKontaktArray& Board() { return GetBooks().company.Board; }
};

// The dialog for a new contact, as the page runs it.
struct NewContact {
    explicit NewContact(CStyrelseKontakt start = {})
    {
        // The contact and the target are set before Create, as the fields are to start from the
        // contact's values: a personal number given here is the one that OK later judges.
        dialog.contact = start;
        dialog.target = &created;
        dialog.Create();
    }
    // Declared before the dialog, which holds its address as the target: members are destroyed in
    // reverse order, so the contact outlives the dialog. It stays empty until OK is accepted,
    // which is how the tests tell an accepted OK from a refused one.
    CStyrelseKontakt created;
    Dlg dialog;
};

} // namespace

TEST(BoardContact, TakingOverTheManagingDirectorAsks)
{
    BoardFrame frame;
    {
        NewContact edit(Person(u"Cia", u"Ås", BoardRole::Member));
        User().Answer(u"Nej");
        EXPECT_FALSE(edit.dialog.OnCtrlQueryChange(Dlg::ManagingDirector, ChangeKind::Editing));
        EXPECT_EQ(User().LastText(), "Nuvarande VD är Anna Berg. Vill du byta VD?");
        EXPECT_TRUE(frame.Board().GetAt(0)->HasFlag(BoardTask::ManagingDirector));
    }
    {
        // The former director keeps signing as a member.
        NewContact edit(Person(u"Cia", u"Ås", BoardRole::Member));
        User().Answer(u"Ja");
        EXPECT_TRUE(edit.dialog.OnCtrlQueryChange(Dlg::ManagingDirector, ChangeKind::Editing));
        edit.dialog.EndWithOK();
        // Nobody on the board is director now: Anna lost the task with the "Ja", and the contact
        // made here lies in the frame's own variable, which nothing adds to the board.
        EXPECT_EQ(frame.Board().FindByFlag(BoardTask::ManagingDirector), nullptr);
        EXPECT_EQ(frame.Board().GetAt(0)->signsAnnualReport.GetValue(), 1);
    }
}

// The director and the chairman given to the contact in the dialog are taken from the others only by OK: however the dialog is left
// without it, the others keep their tasks and roles.
TEST(BoardContact, LeftWithoutOkTheDialogLeavesTheOthersTheirTasksAndRoles)
{
    for (const LeaveWay leaveWay : leaveWays) {
        const char* way = NameOf(leaveWay);
        BoardFrame frame;
        NewContact edit(Person(u"Cia", u"Ås", BoardRole::Member));
        edit.dialog.show();
        // The answers are used in the order queued: the first for the click on the director's box,
        // the second for the role.
        User().Answer(u"Ja").Answer(u"Ja");
        edit.dialog.GetItem<QAbstractButton>(Dlg::ManagingDirector)->click();
        auto* roles = edit.dialog.GetItem<CPCombo>(Dlg::Role);
        roles->SelectByCode(static_cast<int>(BoardRole::Chairman));
        edit.dialog.OnCtrlCommitted(Dlg::Role);
        ASSERT_EQ(User().Texts(), QStringList({"Nuvarande VD är Anna Berg. Vill du byta VD?",
                                               "Nuvarande styrelseordförande är Bo Ek. Vill du byta styrelseordförande?"}))
            << way;
        // The "Ja" takes the task from Anna at once, while the dialog is still open. Checking it
        // here shows that there is something to give back; without it the checks after leaving
        // would also pass if nothing had been taken.
        ASSERT_EQ(frame.Board().FindByFlag(BoardTask::ManagingDirector), nullptr) << way;

        LeaveWithoutOk(edit.dialog, leaveWay);
        EXPECT_FALSE(edit.dialog.isVisible()) << way;
        // Compares addresses, so the task must be back on Anna's own entry in the board, not on
        // some other contact.
        EXPECT_EQ(frame.Board().FindByFlag(BoardTask::ManagingDirector), frame.Board().GetAt(0)) << way;
        EXPECT_EQ(frame.Board().GetAt(0)->signsAnnualReport.GetValue(), 1) << way;
        EXPECT_EQ(frame.Board().GetAt(1)->role, BoardRole::Chairman) << way;
        EXPECT_EQ(frame.Board().GetCount(), 2) << way;
        // The boxes outlast the frame, and the next way of leaving compares the whole list of
        // texts, so it must start from an empty one.
        User().boxes.clear();
    }
}

TEST(BoardContact, ASecondChairmanAsksAndNoPutsTheRoleBack)
{
    BoardFrame frame;
    // Deduction turns the literals into pointers, which gives both tuples the same type although
    // "Nej" and "Ja" differ in length; the list needs that. It is also why the answer is wrapped
    // in a QStringView where it is used or printed.
    for (const auto& [answer, formerRole, role] :
         {std::tuple{u"Nej", BoardRole::Chairman, BoardRole::Member}, std::tuple{u"Ja", BoardRole::None, BoardRole::Chairman}}) {
        // One frame serves both rounds and a "Ja" leaves Bo without a role, so each round starts
        // by making him chairman again.
        frame.Board().GetAt(1)->role = BoardRole::Chairman;
        NewContact edit(Person(u"Cia", u"Ås", BoardRole::Member));
        auto* roles = edit.dialog.GetItem<CPCombo>(Dlg::Role);
        User().Answer(QStringView(answer));
        roles->SelectByCode(static_cast<int>(BoardRole::Chairman));
        edit.dialog.OnCtrlCommitted(Dlg::Role);
        EXPECT_EQ(User().LastText(), "Nuvarande styrelseordförande är Bo Ek. Vill du byta styrelseordförande?");
        EXPECT_EQ(edit.dialog.contact.role, role) << QStringView(answer);
        EXPECT_EQ(roles->GetSelectedCode(), static_cast<int>(role)) << QStringView(answer);
        // Read with the dialog still open: the former chairman's role goes to None on the answer,
        // before any OK.
        EXPECT_EQ(frame.Board().GetAt(1)->role, formerRole) << QStringView(answer);
    }
}

TEST(BoardContact, ACertificateNeedsARoleThatMaySign)
{
    BoardFrame frame;
    NewContact edit(Person(u"Cia", u"Ås", BoardRole::AccountingConsultant));
    EXPECT_FALSE(edit.dialog.OnCtrlQueryChange(Dlg::CertificateSigner, ChangeKind::Editing));
    EXPECT_EQ(User().LastText(), "Personen måste ha roll (t.ex. Styrelseledamot) som tillåter underskrift av fastställelseintyget.");
}

TEST(BoardContact, OkListsWhatIsMissing)
{
    const struct {
        bool digital;
        QString personalNumber;
        QString email;
        // The third case fails on form, not on absence. The check digit for 500101-123 follows
        // from doubling every other digit from the first and adding the digits: 1+0+0+1+0+1+2+2+6
        // = 13, which needs a 7 to reach 20, but the number ends in 4. The address has no "@".
        QString message; // empty when accepted
    } cases[] = {
        {false, "", "", ""},
        {true, "", "", "Följande uppgifter saknas på kontakten:\n- Personnummer\n- E-postadress"},
        {true, "5001011234", "cia.example.invalid",
         "Följande uppgifter saknas på kontakten:\n- Personnummer är felaktigt.\n- E-postadress är inte giltig"},
    };
    for (const auto& [digital, personalNumber, email, message] : cases) {
        BoardFrame frame;
        frame.GetBooks().closing.digitalSubmission = digital;
        CStyrelseKontakt start = Person(u"Cia", u"Ås", BoardRole::Member);
        start.SetFlag(BoardTask::CertificateSigner);
        start.personalNumber.SetText(personalNumber);
        start.email = email;
        NewContact edit(start);
        edit.dialog.EndWithOK();
        if (message.isEmpty()) {
            EXPECT_TRUE(User().Texts().isEmpty()) << User().LastText();
            EXPECT_EQ(edit.created.GetFullName(), "Cia Ås");
        } else {
            EXPECT_EQ(User().LastText(), message);
            EXPECT_TRUE(edit.created.firstName.isEmpty());
        }
    }
}

// A number that is no person's is named on OK; "Nej" goes back to the field with the number as typed, "Ja" keeps it so.
TEST(BoardContact, OkNamesANumberThatIsNoPersons)
{
    // The check digit decides the first pair: 850312-123 sums to 7+5+0+3+2+2+2+2+6 = 29, so 1 is
    // right and 2 is wrong, with or without the century. Day 72 is a coordination number, the 12th
    // plus 60, and "+" marks a person of a hundred years or more. In 559999-0016 the digits where
    // a month would stand are 99, which no person's number has. An empty field raises no question.
    const struct {
        const char* typed;
        const char* question; // the start of it, or none
    } cases[] = {{"850312-1231", nullptr},
                 {"19850312-1231", nullptr},
                 {"850372-1238", nullptr},
                 {"121212+1212", nullptr},
                 {"", nullptr},
                 {"850312-1232", "Personnumret 850312-1232 är inte giltigt"},
                 {"19850312-1232", "Personnumret 19850312-1232 är inte giltigt"},
                 {"850230-1231", "Personnumret 850230-1231 är inte giltigt"},
                 {"559999-0016", "559999-0016 är ett organisationsnummer."}};
    for (const auto& [typed, question] : cases) {
        for (const QStringView answer : {u"Nej", u"Ja"}) {
            // Without a question the answer plays no part, so such a number is run once only.
            if (!question && answer == u"Ja")
                continue;
            User().boxes.clear();
            BoardFrame frame;
            NewContact edit(Person(u"Cia", u"Ås", BoardRole::Member));
            edit.dialog.show();
            auto* field = edit.dialog.GetItem<QWidget>(Dlg::PersonalNumber);
            field->setFocus();
            QTest::keyClicks(field, QString::fromUtf8(typed));
            // Moves the focus off the number, so that finding it there after a "Nej" shows that OK
            // put it back.
            edit.dialog.GetItem<QWidget>(Dlg::FirstName)->setFocus();
            if (question)
                User().Answer(answer);
            edit.dialog.EndWithOK();
            if (!question) {
                EXPECT_TRUE(User().Texts().isEmpty()) << typed << ": " << User().LastText().toStdString();
                EXPECT_EQ(edit.created.GetFullName(), "Cia Ås") << typed;
                continue;
            }
            EXPECT_TRUE(User().LastText().startsWith(QString::fromUtf8(question))) << typed << ": " << User().LastText().toStdString();
            const bool kept = answer == u"Ja";
            // The full name of an empty contact is the lone space between two empty names, so " "
            // means that OK wrote nothing to the target.
            EXPECT_EQ(edit.created.GetFullName(), kept ? "Cia Ås" : " ") << typed;
            EXPECT_EQ((kept ? edit.created : edit.dialog.contact).personalNumber.ToText(), QString::fromUtf8(typed)) << typed;
            if (!kept) {
                // Asks the dialog, not the application, for its focus widget, which gives an
                // answer even when the window is not the active one.
                EXPECT_EQ(edit.dialog.focusWidget(), field) << typed;
            }
        }
    }
}

TEST(BoardContact, OkWithoutNamesKeepsTheDialogOpen)
{
    BoardFrame frame;
    NewContact edit;
    edit.dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Följande uppgifter saknas på kontakten:\n- Förnamn\n- Efternamn");
    EXPECT_EQ(frame.Board().GetCount(), 2);
}

// "Information om vald roll" is the user's own note on the person's role: choosing a role writes nothing there, and OK keeps what was
// typed.
TEST(BoardContact, TheRoleNoteIsTheUsersOwnText)
{
    BoardFrame frame;
    NewContact edit(Person(u"Cia", u"Ås", BoardRole::None));
    auto* roles = edit.dialog.GetItem<CPCombo>(Dlg::Role);
    auto* note = edit.dialog.GetItem<CPMultiLineEdit>(Dlg::RoleNote);
    ASSERT_TRUE(roles && note);
    roles->SelectByCode(static_cast<int>(BoardRole::AuthorisedAuditor));
    // The test selects the role in code and then reports the commit itself, so that the dialog's
    // handling of a chosen role has run before the note is read.
    edit.dialog.OnCtrlCommitted(Dlg::Role);
    EXPECT_TRUE(note->toPlainText().isEmpty());
    note->setFocus();
    QTest::keyClicks(note, "Ordinarie sedan 2025");
    edit.dialog.EndWithOK();
    EXPECT_EQ(QString(edit.created.roleNote), "Ordinarie sedan 2025");
}

TEST(BoardGrid, ShowsEachContactWithItsTasks)
{
    BoardFrame frame;
    CStyrelseKontaktGridData grid;
    EXPECT_EQ(grid.GetRowCount(), 0);
    // The grid reads the board through this pointer; until it is set there are no rows.
    grid.board = &frame.Board();
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetCellText(0, 0), frame.Board().GetAt(0)->GetRoleText(CStyrelseKontakt::RoleText::WithTasks, Language::Swedish));
    EXPECT_TRUE(grid.GetCellText(0, 0).contains("VD"));
    EXPECT_EQ(grid.GetCellText(1, 1), "Bo");
    EXPECT_EQ(grid.GetCellText(1, 2), "Ek");
    // Row 2 is one past the last contact: it gives an empty text.
    EXPECT_EQ(grid.GetCellText(2, 1), "");
    EXPECT_TRUE(grid.IsCellReadOnly(0, 1));
}

// The arrow keys step through the closed list of roles past "Styrelseordförande" without asking at each step: the question comes once,
// when the list is left on the chairman, and a "Nej" then puts back the role from before the steps.
TEST(BoardContact, AsksForTheChairmanOnceTheKeysLeaveTheListOnIt)
{
    for (const bool settledOnChairman : {true, false}) {
        User().boxes.clear();
        BoardFrame frame;
        NewContact edit(Person(u"Cia", u"Ås", BoardRole::Member));
        auto* roles = edit.dialog.GetItem<CPCombo>(Dlg::Role);
        // With the chairman just above the member, the steps pass him three times: up to him, up
        // past him, down to him, down to the member, up to him again. One more step down ends on
        // the member, where the list is left with nothing to ask.
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(roles, key);
        if (!settledOnChairman)
            QTest::keyClick(roles, Qt::Key_Down);
        EXPECT_EQ(User().Texts(), QStringList()) << "no question while the keys step";
        // Queued for both rounds, though only the one that ends on the chairman uses it.
        User().Answer(u"Nej");
        edit.dialog.OnCtrlKillFocus(Dlg::Role);
        const QStringList asked =
            settledOnChairman ? QStringList{"Nuvarande styrelseordförande är Bo Ek. Vill du byta styrelseordförande?"} : QStringList();
        EXPECT_EQ(User().Texts(), asked) << settledOnChairman;
        EXPECT_EQ(edit.dialog.contact.role, BoardRole::Member) << settledOnChairman;
        EXPECT_EQ(roles->GetSelectedCode(), static_cast<int>(BoardRole::Member)) << settledOnChairman;
        EXPECT_EQ(frame.Board().GetAt(1)->role, BoardRole::Chairman);
    }
}

// In a closing sent in digitally, ticking the certificate signer shows the marks of the two fields it needs: the dialog grew a
// sideways scroll bar for them, which pushed "* = obligatorisk uppgift" below the view. Its first size holds them.
TEST(BoardContact, ShowsItsRowsAndNoteWholeAfterEachTick)
{
    BoardFrame frame;
    frame.GetBooks().closing.digitalClosing = true;
    frame.GetBooks().closing.digitalSubmission = true;
    CStyrelseKontakt created;
    Dlg dialog;
    dialog.contact = Person(u"Cia", u"Ås", BoardRole::Member);
    dialog.target = &created;
    ShowActive(dialog);
    const auto* area = dialog.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    const QWidget* note = nullptr;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        note = label->text() == "* = obligatorisk uppgift" ? label : note;
    ASSERT_TRUE(note);
    User().AlwaysAnswer(u"", u"Ja");
    // The id 0 ticks nothing: that round checks the dialog as first shown.
    for (const int id : {0, int(Dlg::ManagingDirector), int(Dlg::CertificateSigner)}) {
        if (auto* box = id ? dialog.GetItem<QAbstractButton>(id) : nullptr)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        // Handling the events of a tick can post new ones for the layout, so a second round lets
        // it settle before anything is measured.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_LE(area->horizontalScrollBar()->maximum(), 0) << id;
        // The note's corner is moved into the viewport's coordinates, so the whole label must lie
        // within the part in view, not merely within the scrolled content.
        EXPECT_TRUE(area->viewport()->rect().contains(QRect(note->mapTo(area->viewport(), QPoint()), note->size()))) << id;
        EXPECT_THAT(FindLayoutFaults(dialog), testing::IsEmpty()) << id;
    }
    // Shows that the clicks did tick the box; had they missed it, the layout checks would have
    // passed on an unchanged dialog.
    EXPECT_EQ(dialog.contact.certificateSigner.GetValue(), 1);
}
