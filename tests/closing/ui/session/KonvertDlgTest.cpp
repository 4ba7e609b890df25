#include "closing/ui/session/KonvertDlg.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/lists/PList.h"
#include "closing/model/Books.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

enum Control { Lines = 9714, PrintButton = 1004 };

} // namespace

TEST(ConversionReportDialog, ListsTheLinesAndAsksBeforeClosingUnprinted)
{
    Books books;
    const QStringList report{"Följande bilagor bör kontrolleras", "", "'4 Maskiner'"};
    CKonvertDlg dialog(report, books.closing);
    ShowActive(dialog);
    const CPList& list = *dialog.GetItem<CPList>(Lines);
    ASSERT_EQ(list.GetCount(), 2) << "empty lines are left out";
    EXPECT_EQ(list.GetRowText(1), "'4 Maskiner'");

    User().Answer(u"Avbryt");
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Utskrift har inte gjorts. Tryck 'Avbryt' för att återgå till konverteringslistan.");
    EXPECT_TRUE(dialog.isVisible());

    // The preview closes at once; once it has been shown, nothing is asked.
    const ModalScript script({});
    dialog.GetItem<QPushButton>(PrintButton)->click();
    const qsizetype boxes = User().Texts().size();
    dialog.EndWithOK();
    EXPECT_EQ(User().Texts().size(), boxes);
    EXPECT_EQ(dialog.result(), IdOk);
}
