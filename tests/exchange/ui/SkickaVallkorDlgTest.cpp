/*
 * Checks which closing the send dialog proposes and what it hands back on OK, using a temporary
 * data folder with one company and two closings. The standalone form starts from the data folder
 * and the last opened company and closing, while the bureau form is pointed straight at a
 * company's folder. The folder and the last choices are set on the dialog before Create, which
 * fills the list from them.
 */
#include "exchange/ui/SkickaVallkorDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "closing/model/CompanyFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Lays out the files as Data, company number, closing name. An empty bin/BlkData.bin is enough for
// a closing to be listed. Declare it before the dialog in a test, so that the folder outlives the
// dialog reading it.
struct DataFolder {
    DataFolder()
    {
        for (const QString closing : {"2024", "2025"}) {
            QDir().mkpath(folder.Path(u"Data/559999-0016/") + closing + "/bin");
            folder.Write(QString("Data/559999-0016/" + closing + "/bin/BlkData.bin"), "");
        }
        // Comes after the loop, whose mkpath has also made the company's folder. The name here
        // differs from the folder's name, so a test can tell the two apart.
        WriteCompanyFile(folder.Path(u"Data/559999-0016"), {.name = "Björkängens Cykel AB"});
    }
    // Returns the rows in the order shown, so a comparison also checks the sorting: 2024 is
    // created first, but 2025 is listed first.
    QStringList Rows(CSkickaVallkorDlg& dialog) const
    {
        QStringList rows;
        auto* list = dialog.GetItem<CPList>(CSkickaVallkorDlg::Closings);
        for (int row = 0; row < list->GetCount(); ++row)
            rows << list->GetRowText(row);
        return rows;
    }
    TempFolder folder;
};

TEST(SkickaVallkorDlg, StandaloneStartsAtTheLastOpenedClosingAndSendsToAFile)
{
    DataFolder data;
    CSkickaVallkorDlg dialog(CSkickaVallkorDlg::standaloneTemplate);
    dialog.dataFolder = data.folder.Path(u"Data/");
    dialog.lastCompany = "559999-0016";
    // The older closing, on the second row, is used on purpose: getting 2024 back shows that the
    // last opened one was chosen and not merely the first.
    dialog.lastClosing = "2024";
    dialog.Create();
    EXPECT_EQ(dialog.windowTitle(), "Skicka vallkor");
    EXPECT_TRUE(dialog.GetItem<QRadioButton>(CSkickaVallkorDlg::ToFile)->isChecked());
    EXPECT_EQ(data.Rows(dialog), (QStringList{"2025", "2024"}));
    EXPECT_TRUE(dialog.GetDlgItem(CSkickaVallkorDlg::Send)->isEnabled());
    dialog.GetItem<QRadioButton>(CSkickaVallkorDlg::ToEmail)->click();
    dialog.EndWithOK();
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(std::tuple(dialog.closingName, dialog.companyFolderName, dialog.companyName),
              std::tuple(QString("2024"), QString("559999-0016"), QString("Björkängens Cykel AB")));
    EXPECT_TRUE(dialog.SendsByEmail());
}

TEST(SkickaVallkorDlg, WithoutTheLastCompanyNothingCanBeSentUntilOneIsChosen)
{
    DataFolder data;
    CSkickaVallkorDlg dialog(CSkickaVallkorDlg::standaloneTemplate);
    dialog.dataFolder = data.folder.Path(u"Data/");
    // No folder has this number, so there is no company to list closings for.
    dialog.lastCompany = "111111-1111";
    dialog.Create();
    EXPECT_EQ(data.Rows(dialog), QStringList()) << "only closings directly in the data folder";
    EXPECT_FALSE(dialog.GetDlgItem(CSkickaVallkorDlg::Send)->isEnabled());
}

TEST(SkickaVallkorDlg, BureauChoosesTheFirstClosingAtOnce)
{
    DataFolder data;
    CSkickaVallkorDlg dialog(CSkickaVallkorDlg::bureauTemplate);
    // Points at the company itself, one level further down than in the standalone form, so there
    // is no company control to choose with.
    dialog.dataFolder = data.folder.Path(u"Data/559999-0016/");
    dialog.Create();
    EXPECT_EQ(dialog.GetDlgItem(CSkickaVallkorDlg::Company), nullptr);
    EXPECT_TRUE(dialog.GetDlgItem(CSkickaVallkorDlg::Send)->isEnabled());
    dialog.EndWithOK();
    // No last closing was given, so the top row, the latest year, is the one chosen.
    EXPECT_EQ(dialog.closingName, "2025");
    EXPECT_FALSE(dialog.SendsByEmail());
}

} // namespace
