/*
 * Checks how marked-up text becomes styled runs, plain text, HTML and clickable stretches, and how
 * the labels, links and pictures built around it behave. Markup is parsed and inspected directly,
 * while links are clicked in a dialog whose log shows what they sent. The label measurements have
 * no fixed numbers: the same changes are made to a plain QLabel, and the two must agree at every
 * step, so the tests hold for any font. Picture placement and length conversion are checked
 * against worked numbers.
 */
#include "Util/PUtil/controls/Lengths.h"
#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "support/ScriptedUser.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace ui;
using Kind = CTextAction::Kind;

TEST(Markup, NestedGroupsRestoreTheStyleAroundThem)
{
    // Four runs: "Fet " is bold, "båda" adds italic and red to that bold, " efter" is back to the
    // base style, and "stor" takes its size from the number before the colon.
    const CPDrawText text(u"{b:Fet {icR:båda}} efter{fss12:stor}", QFont());
    const auto& runs = text.GetRuns();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_TRUE(runs[0].font.bold() && !runs[0].font.italic());
    EXPECT_TRUE(runs[1].font.bold() && runs[1].font.italic() && runs[1].color == Qt::red);
    // An invalid colour means that the run has none of its own, so closing the group brought back
    // that state rather than a fixed black.
    EXPECT_TRUE(!runs[2].font.bold() && !runs[2].color.isValid());
    EXPECT_EQ(runs[3].font.pointSize(), 12);
}

// The symbol family draws its marks red where the caller asks for it, else in the text's colour.
TEST(Markup, MarksTheSymbolsRedWhenAsked)
{
    for (const bool marked : {false, true}) {
        const CPDrawText text(u"Klar {fm:a}", QFont(), marked ? MarkupOptions(MarkupOption::MarkSymbols) : MarkupOptions());
        ASSERT_EQ(text.GetRuns().size(), 2);
        // Comparing with the flag covers both directions: red when asked for, and not red
        // otherwise.
        EXPECT_EQ(text.GetRuns()[1].color == QColor(255, 0, 0), marked);
    }
}

TEST(Markup, ShowsOnlyTheBodies)
{
    // A group that is never closed still shows its body, a group without a colon shows nothing,
    // and a closing brace with no partner is kept, so "a{b}c}" gives "ac}". A symbol's code is
    // shown as its character, and the body of a command only up to its line break.
    const std::pair<QStringView, QString> cases[] = {{u"&Fil a&&b", "Fil a&b"}, {u"{b:öppen", "öppen"}, {u"a{b}c}", "ac}"},
                                                     {u"{fm11:6} x", "▼ x"},    {u"a\r\nb{", "a\nb"},   {u"{B1:Öppna\nTips}!", "Öppna!"}};
    for (const auto& [markup, plain] : cases)
        EXPECT_EQ(CPDrawText(markup, QFont()).GetPlainText(), plain);
    // A body that looks like HTML is escaped, so it is displayed as text and never becomes a tag.
    EXPECT_FALSE(CPDrawText(u"{b:<img src=x>}", QFont()).ToHtml().contains("<img"));
}

TEST(Markup, RecordsActiveStretchesLineByLine)
{
    // A command without a number gets the target "0". Help takes its hint from the parentheses and
    // its target from the number after them, and a link takes the rest up to the colon.
    const CPDrawText text(u"{B:OK} {H(Titel)12:Vad?} {PLx:en lång länk som inte ryms på raden}", QFont());
    const auto& actions = text.GetActions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0].kind == Kind::Command && actions[0].target == "0");
    EXPECT_TRUE(actions[1].kind == Kind::Help && actions[1].target == "12" && actions[1].hint == "Titel");
    EXPECT_TRUE(actions[2].kind == Kind::Link && actions[2].font.underline() && actions[2].color == Qt::blue);

    // The image is only 200 pixels wide, so the link has to wrap. Each line of it is recorded as a
    // piece with its own rectangle, which makes four pieces of three actions.
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    QList<CTextAction> pieces;
    text.DrawFormatted(painter, image.rect(), Qt::TextWordWrap, &pieces);
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[3].target, "x");
    EXPECT_GT(pieces[3].rect.top(), pieces[2].rect.top());
}

TEST(Links, SendTheirCommandLaterAndCanBeDisabled)
{
    // Logs the command in place of acting on it: the id is that of the label and the argument the
    // number in the markup, hence "link 10 7".
    struct Page : TestDialog {
        using TestDialog::TestDialog;
        void OnTextButtonCommand(int id, int argument) override { events << QString("link %1 %2").arg(id).arg(argument); }
    } page(Label(u"{PB7:Öppna bilagan}").Id(10));
    ShowActive(page);
    const auto click = [&] {
        QWidget* label = page.GetDlgItem(10);
        // The click lands near the left edge at half the height, where the link's text begins.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, label->height() / 2));
    };
    // Only the visible text is replaced; the link keeps its command, so the click below still
    // sends 7.
    page.SetLinkText(10, u"Visa bilagan");
    click();
    // The command is queued and not run inside the click, so nothing has arrived until the events
    // are processed.
    EXPECT_EQ(page.events, QStringList{});
    QCoreApplication::processEvents();
    // The link is disabled only after the first command has arrived, so the single entry in the
    // log below belongs to the first click.
    page.EnableLink(10, 0, false);
    click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.events, QStringList{"link 10 7"});
    EXPECT_EQ(page.GetLinkText(10), "Visa bilagan");
}

TEST(Links, ANewTextKeepsTheLinksStylesUnlessItBringsItsOwn)
{
    // The bold comes from a group around the link and not from the link's own markup, and must
    // still follow the new text.
    TestDialog page(Label(u"Se {b:{PB7:Öppna bilagan}}").Id(10));
    page.Create();
    const auto shown = [&page] { return page.GetItem<QLabel>(10)->text().toStdString(); };
    page.SetLinkText(10, u"Visa");
    EXPECT_TRUE(shown().find("<a href=\"0\" style=\"font-weight:bold;font-style:normal;text-decoration:underline;") != std::string::npos)
        << shown();
    EXPECT_TRUE(shown().find(">Visa</a>") != std::string::npos) << shown();
    // Markup in the new text replaces the earlier style instead of adding to it: italic is on and
    // bold is off.
    page.SetLinkText(10, u"{i:Visa}");
    EXPECT_TRUE(shown().find("<a href=\"0\" style=\"font-weight:normal;font-style:italic;text-decoration:underline;") != std::string::npos)
        << shown();
    EXPECT_TRUE(shown().find(">Visa</a>") != std::string::npos) << shown();
    // The markup must be read as a style and not show up as part of the text.
    EXPECT_FALSE(shown().find("{i:") != std::string::npos) << shown();
}

TEST(Dialog, AGroupTitleDropsItsMarker)
{
    // The marker is dropped in capitals and in small letters, both when the group is built and
    // when its title is set later.
    TestDialog page(Group(u"#GRPInställningar", Label(u"x")).Id(11));
    page.Create();
    EXPECT_EQ(page.GetItem<QGroupBox>(11)->title(), "Inställningar");
    page.SetGroupLabel(11, u"#grpUtskrift");
    EXPECT_EQ(page.GetItem<QGroupBox>(11)->title(), "Utskrift");
}

TEST(Links, OpenAddressesButNeverPrograms)
{
    // A scheme in angle brackets is turned into the start of an address, and the control character
    // after "mailto" into its colon. A plain path and a scheme such as ssh are not opened; the
    // user gets a message naming the target instead.
    QWidget anchor;
    for (const char* target : {"<https>example.invalid/a", "mailto\1a@example.invalid", "/bin/sh", "<ssh>example.invalid"})
        RunTextAction({.kind = Kind::Link, .target = target}, anchor);
    EXPECT_EQ(User().opened, (QList<QUrl>{QUrl("https://example.invalid/a"), QUrl("mailto:a@example.invalid")}));
    EXPECT_EQ(User().Texts(), (QStringList{"Kan inte gå till '/bin/sh'", "Kan inte gå till '<ssh>example.invalid'"}));
    // The link control refuses such a target in the same way and reports it by returning false.
    EXPECT_FALSE(CStaticLink("/bin/sh").OpenLink());
}

TEST(DottedText, ShortensItselfToItsWidth)
{
    const QString path = "Datakatalog: /ett/mycket/långt/namn/på/en/mapp";
    CPStaticDots dots(path);
    dots.resize(120, 20);
    // Qt holds back the resize event of a hidden widget until it is shown, so the text is
    // shortened only from here on.
    dots.show();
    EXPECT_TRUE(dots.text().startsWith("Datakatalog") && dots.text().endsWith(" ..."));
    dots.resize(600, 20);
    // Widening brings the whole path back, so the control must keep the full text apart from the
    // shortened one it displays.
    EXPECT_EQ(dots.text(), path);
}

// A line that does not wrap is measured once for both hints, and always as QLabel measures it, through every change that moves it.
TEST(LineOfText, MeasuresAsAPlainLabelDoes)
{
    struct Change {
        const char* what;
        // The change is made through a QLabel reference, so CPText's own setters are not called
        // and it has to notice each change all the same.
        std::function<void(QLabel&)> apply;
    };
    QFont large;
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    // The changes add up, since all are made in this order to the same two labels; a row is
    // measured with the font, margins and frame left by those before it, so moving a row changes
    // what later ones test.
    const Change changes[] = {
        {"at first", [](QLabel&) {}},
        {"a longer text",
         [](QLabel& label) { label.setText("Bokslut och årsredovisning för aktiebolag, föreningar och enskilda firmor."); }},
        {"a larger font", [&](QLabel& label) { label.setFont(large); }},
        {"a margin", [](QLabel& label) { label.setMargin(7); }},
        {"contents margins", [](QLabel& label) { label.setContentsMargins(3, 4, 5, 6); }},
        {"an indent", [](QLabel& label) { label.setIndent(12); }},
        {"aligned to the top right", [](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignTop); }},
        {"a frame",
         [](QLabel& label) {
             label.setFrameStyle(QFrame::Box | QFrame::Plain);
             // With a negative indent QLabel works one out itself when there is a frame, so the
             // measurement must follow the frame as well.
             label.setIndent(-1);
         }},
        {"two lines", [](QLabel& label) { label.setText("Datakatalog:\nDokument"); }},
        {"a tab", [](QLabel& label) { label.setText("Konto\t1930"); }},
        {"right to left", [](QLabel& label) { label.setText(QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd")); }},
        // QLabel keeps its hints from before a minimum size, which a layout widens to it anyway; a new indent makes it measure again.
        {"a minimum size", [](QLabel& label) { label.setMinimumSize(400, 40), label.setIndent(label.indent()); }},
        {"no minimum size", [](QLabel& label) { label.setMinimumSize(0, 0), label.setIndent(label.indent()); }},
        {"an access key, as QLabel keeps it", [](QLabel& label) { label.setText("&Signatur:"); }},
        {"wrapped",
         [](QLabel& label) {
             label.setWordWrap(true);
             label.setText("Ett kort stycke.");
         }},
        {"a wrapped line", [](QLabel& label) { label.setText("Öppna ett vallkor du tidigare arbetat med"); }},
        {"a wrapped paragraph", [](QLabel& label) { label.setText(QString("Ett stycke som bryts där raden tar slut. ").repeated(6)); }},
        {"a wrapped paragraph with a minimum width", [](QLabel& label) { label.setMinimumWidth(336), label.setIndent(label.indent()); }},
        {"a word longer than that", [](QLabel& label) { label.setText(QString("Långt").repeated(30) + " ord"); }},
        {"a maximum width",
         [](QLabel& label) {
             // The minimum width set earlier is taken away first, because it is larger than the
             // new maximum.
             label.setMinimumWidth(0), label.setMaximumWidth(150),
                 label.setText("Ett stycke på flera rader, som inte får vara bredare än så.");
         }},
        {"wrapped on two lines", [](QLabel& label) { label.setText("Första raden\nandra raden, som är längre"); }},
    };
    CPText text("Skapa ett nytt vallkor/företag");
    QLabel plain("Skapa ett nytt vallkor/företag");
    // Fixed to plain text, so that QLabel does not guess the format from the contents of each new
    // text.
    plain.setTextFormat(Qt::PlainText);
    for (const auto& [what, apply] : changes) {
        apply(text);
        apply(plain);
        EXPECT_EQ(text.sizeHint(), plain.sizeHint()) << what;
        EXPECT_EQ(text.minimumSizeHint(), plain.minimumSizeHint()) << what;
    }
    // A label that never had a text must also give the hints of an empty QLabel.
    CPText empty;
    EXPECT_EQ(empty.sizeHint(), QLabel().sizeHint());
}

// The height that a text keeps for a width follows every change that moves it, and is the plain label's own.
TEST(WrappedText, KeepsItsHeightForAWidthOnlyWhileNothingChangesIt)
{
    const QString shortText = "Gå vidare till startsidan.";
    const QString longText = "På Min sida samlar Kelvo Qelt nyheter, driftinformation och hjälp om dina program och tjänster.";
    CPText text(shortText);
    text.setWordWrap(true);
    QLabel plain(shortText);
    plain.setWordWrap(true);
    const auto same = [&](const char* step) {
        // The width returns to 80 after others, and 201 lies next to 200, so a height kept for one
        // width and given for another would show.
        for (int width : {80, 200, 80, 400, 201, 80})
            EXPECT_EQ(text.heightForWidth(width), plain.heightForWidth(width)) << step << " at " << width;
    };
    same("at first");
    const int oneLine = text.heightForWidth(400);
    text.SetText(longText);
    plain.setText(longText);
    same("a longer text");
    // A text that did not grow taller here would mean that the height of the short one was still
    // being given.
    EXPECT_GT(text.heightForWidth(200), oneLine);
    QFont large = text.font();
    large.setPointSize(large.pointSize() * 2);
    text.setFont(large);
    plain.setFont(large);
    same("a larger font");
    text.setMargin(7);
    plain.setMargin(7);
    same("a margin");
    text.setContentsMargins(3, 4, 5, 6);
    plain.setContentsMargins(3, 4, 5, 6);
    same("contents margins");
    text.setIndent(12);
    plain.setIndent(12);
    same("an indent");
    // Wrapping is switched off and on again, so that a height kept from before cannot survive the
    // change.
    text.setWordWrap(false);
    plain.setWordWrap(false);
    same("no wrapping");
    text.SetText("{b:Fet} och {i:kursiv} text, som bryts där den inte ryms på sin rad.");
    text.setWordWrap(true);
    plain.setTextFormat(Qt::RichText);
    // The plain label gets the HTML that CPText made from the markup, so both lay out the same
    // document.
    plain.setText(text.text());
    plain.setWordWrap(true);
    same("rich text");
}

// A plain wrapped text answers a width between its widest line and a width that it was measured at, its hints' widest among them,
// without measuring again; the height is the plain label's at every width, as a layout narrows and widens it, in each font and with
// what stands beside the text.
TEST(WrappedText, AnswersTheWidthsThatBreakAlikeAsThePlainLabel)
{
    // The last text mixes letters that can reach outside their own width, above all in italics,
    // with a long stretch that has no spaces to break at.
    const QStringList texts = {
        "På Min sida samlar Kelvo Qelt nyheter, driftinformation och hjälp om dina program och tjänster.",
        "Välj varifrån kontoplanen och saldona ska hämtas: från en SIE-fil, från föregående års vallkor eller från ditt "
        "bokföringsprogram. Kontona kopplas sedan till raderna i balans- och resultaträkningen.",
        "fff jjj yyy ff. \"fj\" — åäö ÅÄÖ 1930 2099-12-31; lång/text/utan/mellanrum/som/inte/bryts",
    };
    const auto vary = std::to_array<std::pair<const char*, std::function<void(QLabel&)>>>({
        {"as it stands", [](QLabel&) {}},
        {"italic", [](QLabel& label) { label.setFont(QFont(label.font().family(), 13, QFont::Normal, true)); }},
        {"bold and larger", [](QLabel& label) { label.setFont(QFont(label.font().family(), 15, QFont::Bold)); }},
        {"with a margin, an indent and a minimum width",
         [](QLabel& label) {
             label.setMargin(5);
             label.setIndent(9);
             label.setContentsMargins(2, 3, 4, 1);
             label.setMinimumWidth(180);
         }},
    });
    std::vector<int> widths;
    // Narrowing in steps of three from 700, then widening in steps of seven from 41, asks for
    // widths on both sides of each one measured before.
    for (int width = 700; width >= 40; width -= 3)
        widths.push_back(width);
    for (int width = 41; width <= 700; width += 7)
        widths.push_back(width);
    // Since 7919 leaves 659 when divided by 660, this gives 40, then 699, 698 and so on down to
    // 401, one pixel at a time.
    for (int step = 0; step < 300; ++step)
        widths.push_back(40 + (step * 7919) % 660);
    for (const QString& words : texts)
        for (const auto& [what, apply] : vary) {
            // One label answers all the widths and may reuse what it measured, while the reference
            // below is built anew for each width, so nothing kept can affect it.
            CPText text(words);
            text.setTextFormat(Qt::PlainText);
            text.setWordWrap(true);
            apply(text);
            // As a layout asks for the hints first, which measure the text at the widest.
            text.sizeHint();
            for (const int width : widths) {
                QLabel plain(words);
                plain.setWordWrap(true);
                apply(plain);
                ASSERT_EQ(text.heightForWidth(width), plain.heightForWidth(width)) << what << " at " << width << ": " << qPrintable(words);
            }
        }
}

TEST(Pictures, EveryNameResolves)
{
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(PictureNames().isEmpty());
    for (const QString& name : PictureNames())
        EXPECT_FALSE(PictureIcon(name).pixmap(16).isNull()) << qPrintable(name);
}

TEST(Pictures, AFileShrinksToFitButNeverGrows)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(QPixmap(200, 100).save(folder.filePath("logo.png")));
    CPPictureCtrl picture;
    ASSERT_TRUE(picture.LoadFile(folder.filePath("logo.png")));
    // The picture of 200 by 100 is halved to the width of the square and centred, (100 - 50) / 2 =
    // 25 pixels down. In the larger square it keeps its size and is only centred, at 100 and 150.
    EXPECT_EQ(picture.PlaceIn({0, 0, 100, 100}), QRect(0, 25, 100, 50));
    EXPECT_EQ(picture.PlaceIn({0, 0, 400, 400}), QRect(100, 150, 200, 100));
    EXPECT_FALSE(picture.LoadFile(folder.filePath("saknas.png")));

    // A photograph that its camera took turned stands up, as in the printed report: 400 by 200 pixels with orientation 6.
    QByteArray jpeg;
    {
        // The buffer writes into the array, so it goes out of scope before the array is changed.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImage(400, 200, QImage::Format_RGB32).save(&buffer, "JPG"));
    }
    // The bytes go in right after the two that begin a JPEG file. Their length is given because
    // they contain zeros, which would end a C string early, and the literal is split before "Exif"
    // because E is a hexadecimal digit and would be read as part of the escape.
    jpeg.insert(2, QByteArray("\xFF\xE1\0\x22"
                              "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0",
                              36));
    QFile file(folder.filePath("foto.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    // Closing writes out what is still buffered, so the picture is loaded from a complete file.
    file.close();
    ASSERT_TRUE(picture.LoadFile(folder.filePath("foto.jpg")));
    // Turned upright the picture is 200 by 400, which fills the height and leaves 100 pixels on
    // either side.
    EXPECT_EQ(picture.PlaceIn({0, 0, 400, 400}), QRect(100, 0, 200, 400));
}

TEST(Lengths, RoundHalfAwayFromZero)
{
    // An inch is 1440 twips, so -721 at 96 pixels per inch is about -48.07 and gives -48. The
    // next, -30 twips, is exactly -1.5 points and goes away from zero to -2.
    EXPECT_EQ(TwipsToPixels(-721, 96), -48);
    EXPECT_EQ(ConvertLength(-30, PerInch::Twips, PerInch::Points), -2);
    // A resolution of zero gives zero instead of a division by it.
    EXPECT_EQ(PixelsToTwips(5, 0), 0);
}
