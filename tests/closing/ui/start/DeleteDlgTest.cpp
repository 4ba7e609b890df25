/*
 * Drives the delete dialog by mouse over temporary folders, and checks both what the user is asked
 * and what is left on disk. ExampleCompany writes the folders, DialogOn opens the dialog on one of
 * them, and DeleteRow selects a row and presses the button. The click returns only when the whole
 * exchange is over, so the answers are queued with User().Answer before it. The log of messages
 * grows through a test: a step that compares all of User().Texts() comes first or clears the log.
 */
#include "closing/ui/start/DeleteDlg.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyFile.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Item ids in the dialog. List() and CanDelete() dereference what they find, so the ids must exist
// there.
enum Control { Caption = 2651, Rows = 9714, Delete = 1000 };

QStringList RowTexts(const CPList& list)
{
    QStringList texts;
    for (int row = 0; row < list.GetCount(); ++row)
        texts.append(list.GetRowText(row));
    return texts;
}

// Compares the whole row text, so "2020" does not find "2020.bak". A company's row is its name, a
// tab and its folder name, and has to be given in full.
int RowOf(const CPList& list, const QString& text)
{
    for (int row = 0; row < list.GetCount(); ++row)
        if (list.GetRowText(row) == text)
            return row;
    return NoRow;
}

// A company with the closings 2020, 2020.bak and 2021, the last with what a recovery and an opening leave, and a folder of SIE files.
struct ExampleCompany {
    ExampleCompany()
    {
        // "2020.bak" is there because cutting a name at its dot would turn it into "2020", which
        // is a closing too: removing the wrong one would show.
        for (const QString closing : {"2020", "2020.bak", "2021"})
            data.Write("556000-0001/" + closing + "/bin/BlkData.bin", "QVD");
        WriteCompanyFile(data.Path(u"556000-0001"), {"Alfa AB", CompanyType::LimitedCompany});
        // Files two folders down, so that removing 2021 has to take a whole tree and not just its
        // top level.
        data.Write(u"556000-0001/2021/Kraschad/2021-05-04/BlkData.bin", "QVD");
        data.Write(u"556000-0001/2021/LastFileOpened/BlkData.bin", "QVD");
        data.Write(u"556000-0001/SIE-Lager/bok.se", "#FLAGGA 0");
    }
    QString Company() const { return data.Path(u"556000-0001/"); }
    TempFolder data;
};

struct DialogOn {
    // Folder and kind are set before the dialog is shown, since the tests read the filled list as
    // soon as the constructor returns.
    DialogOn(TestFrame& frame, const QString& folder, FolderKind kind) : dialog(frame.GetBooks())
    {
        dialog.folder = folder;
        dialog.kind = kind;
        ShowActive(dialog);
    }
    CPList& List() const { return *dialog.GetItem<CPList>(Rows); }
    bool CanDelete() const { return dialog.GetDlgItem(Delete)->isEnabled(); }
    void DeleteRow(const QString& text)
    {
        const int row = RowOf(List(), text);
        // An item view takes its mouse events on the viewport, and visualRect gives the row's
        // place in the viewport's coordinates. Clicking there selects the row as a user would,
        // through the list's own handling.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualRect(List().model()->index(row, 0)).center());
        EXPECT_TRUE(CanDelete()) << text;
        // click() does nothing on a disabled button, so the check above tells a row that was not
        // selected from a delete that was refused.
        dialog.GetItem<QPushButton>(Delete)->click();
    }
    CDeleteDlg dialog;
};

} // namespace

TEST(DeleteDlg, RemovesTheChosenClosingByItsWholeNameWithEverythingInItsFolder)
{
    TestFrame frame;
    ExampleCompany company;
    DialogOn on(frame, company.Company(), FolderKind::Closing);
    EXPECT_EQ(on.dialog.GetItem<QLabel>(Caption)->text(), "&Vallkor tillhörande Alfa AB");
    EXPECT_EQ(RowTexts(on.List()), QStringList({"2020", "2020.bak", "2021"}));
    EXPECT_FALSE(on.CanDelete());

    // One answer for the question and one for the notice that follows a completed removal.
    User().Answer(u"Ja").Answer(u"OK");
    on.DeleteRow("2020.bak");
    EXPECT_EQ(User().Texts(), QStringList({"Ska vallkoret '2020.bak' tas bort?", "Vallkoret borttaget."}));
    EXPECT_FALSE(FileExists(company.data.Path(u"556000-0001/2020.bak")));
    EXPECT_TRUE(FileExists(company.data.Path(u"556000-0001/2020/bin/BlkData.bin")));
    // Still open, filled again, with nothing selected.
    EXPECT_TRUE(on.dialog.isVisible());
    EXPECT_EQ(RowTexts(on.List()), QStringList({"2020", "2021"}));
    EXPECT_FALSE(on.CanDelete());

    User().Answer(u"Ja").Answer(u"OK");
    on.DeleteRow("2021");
    // The log now holds four texts, two from each removal, so only the last is compared.
    EXPECT_EQ(User().LastText(), "Vallkoret borttaget.");
    EXPECT_FALSE(FileExists(company.data.Path(u"556000-0001/2021")));
    EXPECT_TRUE(FileExists(company.data.Path(u"556000-0001/SIE-Lager/bok.se")));
    EXPECT_EQ(RowTexts(on.List()), QStringList({"2020"}));
}

TEST(DeleteDlg, KeepsAClosingThatTheUserKeepsOrThatIsOpenElsewhere)
{
    TestFrame frame;
    ExampleCompany company;
    DialogOn on(frame, company.Company(), FolderKind::Closing);

    // A single answer, as declining ends the exchange without a notice.
    User().Answer(u"Avbryt");
    on.DeleteRow("2020");
    EXPECT_EQ(User().Texts(), QStringList({"Ska vallkoret '2020' tas bort?"}));
    EXPECT_TRUE(FileExists(company.data.Path(u"556000-0001/2020/bin/BlkData.bin")));

    // Holds the lock until the test ends, standing in for another program that has the closing
    // open.
    FileLock elsewhere;
    ASSERT_EQ(elsewhere.TryLock(company.data.Path(u"556000-0001/2021/VkLock.dat")), FileLock::Result::Locked);
    User().boxes.clear();
    on.DeleteRow("2021");
    EXPECT_EQ(User().Texts(), QStringList({"Vallkoret '2021' är öppet i ett annat program och kan inte tas bort."}));
    EXPECT_TRUE(FileExists(company.data.Path(u"556000-0001/2021/Kraschad/2021-05-04/BlkData.bin")));
    EXPECT_EQ(RowTexts(on.List()), QStringList({"2020", "2020.bak", "2021"}));
}

TEST(DeleteDlg, WithoutWriteAccessFromTheBureauProductDoesNothing)
{
    TestFrame frame;
    ExampleCompany company;
    // Set before the dialog opens. The button is still enabled, as DeleteRow expects; it is the
    // press that has no effect, with neither a question nor a notice.
    frame.GetBooks().startData.startMode = StartMode::Bureau;
    frame.GetBooks().startData.LasSkriv = false;
    DialogOn on(frame, company.Company(), FolderKind::Closing);
    on.DeleteRow("2020");
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_TRUE(FileExists(company.data.Path(u"556000-0001/2020/bin/BlkData.bin")));
}

TEST(DeleteDlg, ListsCompaniesByNameAndNumberAndRemovesAWholeCompany)
{
    TestFrame frame;
    ExampleCompany company;
    // The second company has no closings that would have made its folder, so it is made before the
    // company file is written into it.
    QDir().mkpath(company.data.Path(u"556000-0002"));
    WriteCompanyFile(company.data.Path(u"556000-0002"), {"Beta HB", CompanyType::Partnership});
    DialogOn on(frame, company.data.Path(), FolderKind::Company);
    EXPECT_EQ(on.dialog.GetItem<QLabel>(Caption)->text(), "&Företag:");
    EXPECT_EQ(RowTexts(on.List()), QStringList({"Alfa AB\t556000-0001", "Beta HB\t556000-0002"}));

    User().Answer(u"Ja").Answer(u"OK");
    on.DeleteRow("Alfa AB\t556000-0001");
    // The question names the company by its folder, not by the name that comes first in the row.
    EXPECT_EQ(User().Texts(), QStringList({"Ska företaget '556000-0001' tas bort?", "Företaget borttaget."}));
    EXPECT_FALSE(FileExists(company.data.Path(u"556000-0001")));
    EXPECT_EQ(RowTexts(on.List()), QStringList({"Beta HB\t556000-0002"}));

    TempFolder empty;
    DialogOn none(frame, empty.Path(), FolderKind::Company);
    EXPECT_EQ(none.List().GetCount(), 0);
    EXPECT_FALSE(none.CanDelete());
}

TEST(DeleteDlg, ShowsTheWholeNameOfEachCompany)
{
    TestFrame frame;
    TempFolder data;
    const QStringList names = {"Stiftelsen Hedvig Ahlgrens Minnesfond", "Slättbygdens Spannmålsförening ek. för."};
    for (int index = 0; index < names.size(); ++index) {
        // Gives the folders 802460-3393 and 802461-3393.
        const QString folder = data.Path(QString("80246%1-3393").arg(index));
        QDir().mkpath(folder);
        WriteCompanyFile(folder, {names[index], CompanyType::NonProfit});
    }
    DialogOn on(frame, data.Path(), FolderKind::Company);
    const CPList& list = on.List();
    ASSERT_EQ(list.GetCount(), names.size());
    for (const QString& name : names)
        // With room for the margins beside the text.
        EXPECT_GT(list.columnWidth(0), list.fontMetrics().horizontalAdvance(name) + 8) << name;
}

// The list's label names the company as its file holds it, "&" and all, and its access key still leads to the list.
TEST(DeleteDlg, NamesACompanyWithAnAmpersandAsItStands)
{
    TestFrame frame;
    TempFolder data;
    data.Write(u"556000-0001/2021/bin/BlkData.bin", "QVD");
    WriteCompanyFile(data.Path(u"556000-0001"), {"Lind & Berg AB", CompanyType::LimitedCompany});
    DialogOn on(frame, data.Path(u"556000-0001/"), FolderKind::Closing);
    EXPECT_EQ(on.dialog.GetItem<QLabel>(Caption)->text(), "&Vallkor tillhörande Lind && Berg AB");
    // The single "&" before "Vallkor" makes Alt+V the access key, while the doubled one is drawn
    // as one "&" and gives no key.
    QTest::keyClick(&on.dialog, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(on.List().hasFocus());
}
