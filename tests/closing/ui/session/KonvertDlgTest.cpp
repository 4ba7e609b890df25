#include "closing/ui/session/KonvertDlg.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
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

// The lines print as the list shows them: an appendix's title with an at sign, as "'4 Avtal med kund@foretag.se'", once read as codes
// of the print engine on paper, where "@f" set the rest in bold without its "f" and "@p" ended the page.
TEST(ConversionReportDialog, PrintsTheLinesAsTheListShowsThem)
{
    Books books;
    const QStringList report{"Följande bilagor bör kontrolleras", "'4 Avtal med kund@foretag.se'", "'5 Lån @p Storbanken'",
                             "'6 Aktier @@ nominellt'"};
    CKonvertDlg dialog(report, books.closing);
    ShowActive(dialog);
    constexpr int previewTemplate = 703;
    QStringList printed;
    const ModalScript script({{previewTemplate, [&printed](CPDialog& preview) {
                                   for (const QStringList& page : PrintedLines(dynamic_cast<CModalPreviewDlg&>(preview).GetJob()))
                                       printed << page;
                                   preview.EndDialog(IdCancel);
                               }}});
    dialog.GetItem<QPushButton>(PrintButton)->click();
    for (const QString& line : report)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.join(u'\n').toStdString();
    dialog.EndWithOK();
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
