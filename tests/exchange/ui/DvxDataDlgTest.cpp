/*
 * Runs the version dialog against a fake automation object registered under the class id of dvx.
 * Offer must come before the dialog is used, since the fake supplies the text from which the list
 * is built. The last test needs neither, and measures the shortening of long names by itself.
 */
#include "exchange/ui/DvxDataDlg.h"

#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/links/AutomationObject.h"
#include "exchange/links/DvxData.h"
#include "support/ScriptedUser.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

enum Control { Versions = 9714, Next = 1000 };

// Slot 18 hands back the version text through the last argument; other slots report success and
// leave their arguments alone.
class VersionList final : public IAutomationObject {
public:
    explicit VersionList(QString versions) : versions(std::move(versions)) {}
    long Invoke(int slot, QVariantList& arguments) override
    {
        if (slot == 18)
            arguments.last() = versions;
        return hresult::ok;
    }

private:
    QString versions;
};

class DvxDataDlg : public testing::Test {
protected:
    // Puts an empty factory in place of the fake, so that it does not outlast the test.
    ~DvxDataDlg() override { RegisterAutomationObject(dvx::classId.toString(), {}); }
    void Offer(const QString& versions)
    {
        RegisterAutomationObject(dvx::classId.toString(), [versions] { return std::make_unique<VersionList>(versions); });
    }
    ExampleClosing data;
};

} // namespace

TEST_F(DvxDataDlg, ListsOnlyTheVersionsOfTheBookkeepingKind)
{
    // Records end with \r and fields with \t. The third field is the kind: of BF, BS and BF the BS
    // record is dropped, which leaves two rows.
    Offer(QStringLiteral("2025 bokslut\t2026-02-01\tBF\tEE\r2025 Vallkor\t2026-02-02\tBS\tAA\rEn mycket lång versionsbeteckning som inte "
                         "ryms i sin kolumn\t2026-02-03\tBF\tCC"));
    CDvxDataDlg dialog(data, CDvxDataDlg::updateTemplate);
    dialog.yearKey = QStringLiteral("20250101-20251231");
    dialog.Create();
    auto* list = dialog.GetItem<QTreeWidget>(Versions);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Column 2 shows the record's fourth field, not its kind.
    EXPECT_EQ(list->topLevelItem(0)->text(2), "EE");
    EXPECT_TRUE(list->topLevelItem(1)->text(0).endsWith(u"...")) << list->topLevelItem(1)->text(0).toStdString();
    EXPECT_FALSE(dialog.GetDlgItem(Next)->isEnabled());
    list->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dialog.GetDlgItem(Next)->isEnabled());
    dialog.EndWithOK();
    EXPECT_EQ(dialog.chosenVersion, "En mycket lång versionsbeteckning som inte ryms i sin kolumn") << "the full name is used";
}

TEST_F(DvxDataDlg, WithoutVersionsTheDialogStepsBack)
{
    Offer({});
    data.books.startData.Produktnamn = QStringLiteral("Kelvo Kontorsnav");
    CDvxDataDlg dialog(data, CDvxDataDlg::guideTemplate);
    // Nothing is pressed here: the empty list alone makes DoModal return Previous.
    EXPECT_EQ(dialog.DoModal(), CDvxDataDlg::Previous);
    EXPECT_EQ(User().LastText(), "För angivet år fanns inga versioner lagrade i Kelvo Kontorsnav.");
}

TEST(TruncateToColumnWidth, ShortensWithDotsAndGivesUpOnNothing)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 10));
    EXPECT_EQ(TruncateToColumnWidth(QStringLiteral("Kort"), metrics, 1000), "Kort");
    const QString shortened = TruncateToColumnWidth(QStringLiteral("Versionen med ett långt namn"), metrics, 80);
    EXPECT_TRUE(shortened.endsWith(u"..."));
    EXPECT_LT(metrics.horizontalAdvance(shortened), 80);
    // One pixel has no room even for the dots, so the name comes back whole.
    EXPECT_EQ(TruncateToColumnWidth(QStringLiteral("Namn"), metrics, 1), "Namn");
}
