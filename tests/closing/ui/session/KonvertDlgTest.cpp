#include "closing/ui/session/KonvertDlg.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Folders.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/help/HelpLibrary.h"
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

// The report's help is that of opening a closing, which explains the list and the buttons, as it does the questions before the
// conversion, whose "Hjälp" asks for their own contexts.
TEST(ConversionReportDialog, HasTheHelpOfOpeningAnOlderClosing)
{
    Books books;
    const QStringList report{"Följande bilagor bör kontrolleras eftersom vissa mindre förändringar har genomförts. Läs mer under F1:",
                             "'4 Maskiner'"};
    CKonvertDlg dialog(report, books.closing);
    ShowActive(dialog);
    const HelpShown help = AskForHelp(dialog);
    EXPECT_EQ(help.topic, QString("oppna-vallkor.md"));
    EXPECT_EQ(help.unnamed, QStringList());

    const HelpLibrary library(ShippedDataPath(u"help"));
    for (const int convert : {98615, 98616, 98617}) {
        const HelpTopic* topic = library.FindByContext(convert);
        EXPECT_EQ(topic ? topic->fileName : QString(), "oppna-vallkor.md") << convert;
    }
}
