/*
 * Checks both directions between a cell's text and a picture file. A reference such as
 * #Bild1j#,250 is recognised by its form and then resolved to a file in the closing's folder and a
 * scale. The other way, a picked file is checked, copied into that folder under a free name and
 * handed back as reference text. The scripted user must have its pick queued before
 * ChooseCellPicture runs, and refusals are read afterwards from its last message.
 */
#include "report/annual/model/Pictures.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/model/DocIds.h"
#include "report/editor/CellPictures.h"
#include "support/ScriptedUser.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Saves BMP data whatever the extension in the path, so Bild1j.jpg written here holds a bitmap.
// One bit per pixel keeps the 5000-pixel-wide images small. Returning the path lets a call stand
// directly inside Pick.
QString WriteImage(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

} // namespace

TEST(CellPictures, AReferenceNamesAPictureInTheFolder)
{
    // The scale is optional and the prefix matches in either case. The closing # is required, and
    // a further #, a slash, a backslash or dots within the name make the text no reference.
    const struct {
        QStringView text;
        bool isReference;
    } cases[] = {{u"#Bild1j#,250", true},     {u"#bild2b#", true},   {u"#Bild1j", false},      {u"#Bild#x#,100", false},
                 {u"#Bild/../x#,100", false}, {u"#Bild\\x#", false}, {u"#Bild..#,100", false}, {u"Bild1j#", false}};
    for (const auto& [text, isReference] : cases)
        EXPECT_EQ(IsPictureReference(text), isReference) << text;
}

TEST(CellPictures, ScaleOutsideTheLimitsIsANaturalSize)
{
    TestFrame frame;
    const QString folder = frame.GetBooks().closing.GetClosingFolderPath({});
    WriteImage(AppendPath(folder, u"Bild1j.jpg"), 4, 4);
    // Scales 10 and 250 are kept, while 5 and 1001 fall outside the limits and give 100, as a
    // missing scale does.
    const struct {
        QString text;
        int scale;
    } cases[] = {{"#Bild1j#,250", 250}, {"#Bild1j#,5", 100}, {"#Bild1j#,1001", 100}, {"#Bild1j#", 100}, {"#Bild1j#,10", 10}};
    for (const auto& [text, scale] : cases) {
        const std::optional<CellPicture> picture = ResolvePictureReference(text, folder);
        ASSERT_TRUE(picture) << text;
        EXPECT_EQ(picture->scale, scale) << text;
    }
    EXPECT_EQ(GetPictureFilePath(frame.GetBooks(), "#Bild1j#"), AppendPath(folder, u"Bild1j.jpg"));
    // A well-formed reference without a file behind it gives an empty path.
    EXPECT_TRUE(GetPictureFilePath(frame.GetBooks(), "#Bild9j#").isEmpty());
}

TEST(CellPictures, AnInsertedPictureGetsTheNextFreeName)
{
    TestFrame frame;
    const QString folder = frame.GetBooks().closing.GetClosingFolderPath({});
    for (QStringView name : {u"Bild1j.jpg", u"Bild2j.jpg"})
        WriteImage(AppendPath(folder, name), 4, 4);
    // 5000 + 2000 is exactly the 7000 pixels allowed for width and height together, so this
    // picture is accepted.
    const QString chosen = WriteImage(frame.example.dataFolder.Path(u"foto.bmp"), 5000, 2000);
    User().Pick(chosen);
    // The bmp gets number 1 although Bild1j and Bild2j are taken: the names end in j or b by type,
    // and each type is numbered by itself.
    EXPECT_EQ(ChooseCellPicture(frame.GetBooks(), {}), "#Bild1b#,100");
    EXPECT_TRUE(FileExists(AppendPath(folder, u"Bild1b.bmp")));
    QString name;
    EXPECT_EQ(MakeUniquePictureName(frame.GetBooks(), ".jpg", name), AppendPath(folder, u"Bild3j.jpg"));
    EXPECT_EQ(name, "Bild3j");
}

// A picture whose name differs from the new one only in a letter's accent is another file, and is copied.
TEST(CellPictures, APictureBesideTheNewNameIsCopied)
{
    TestFrame frame;
    const QString folder = frame.GetBooks().closing.GetClosingFolderPath({});
    User().Pick(WriteImage(AppendPath(folder, u"Bíld1b.bmp"), 4, 4));
    EXPECT_EQ(ChooseCellPicture(frame.GetBooks(), {}), "#Bild1b#,100");
    EXPECT_TRUE(FileExists(AppendPath(folder, u"Bild1b.bmp")));
}

TEST(CellPictures, RefusesWhatCannotBeUsed)
{
    TestFrame frame;
    // The cell already holds text, so the choice is refused; no file is queued for picking.
    EXPECT_FALSE(ChooseCellPicture(frame.GetBooks(), "Text"));
    EXPECT_EQ(User().LastText(), "Bilder kan endast infogas i tomma celler.");

    // 5000 + 2001 = 7001, one pixel over the limit.
    User().Pick(WriteImage(frame.example.dataFolder.Path(u"stor.bmp"), 5000, 2001));
    EXPECT_FALSE(ChooseCellPicture(frame.GetBooks(), {}));
    EXPECT_TRUE(User().LastText().startsWith("Programmet stödjer inte bilder vars summa av höjd och bredd i pixlar överstiger 7000."));

    // The content is a valid bitmap, so the refusal can rest only on the extension.
    User().Pick(WriteImage(frame.example.dataFolder.Path(u"bild.png"), 4, 4));
    EXPECT_FALSE(ChooseCellPicture(frame.GetBooks(), {}));
    EXPECT_EQ(User().LastText(), "Endast bilder av typen jpg och bmp kan användas.");

    // A damaged photograph and a text with a picture's name are neither copied nor put into the cell.
    const QString folder = frame.GetBooks().closing.GetClosingFolderPath({});
    QByteArray damaged;
    {
        QBuffer buffer(&damaged);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(&buffer, "JPG"));
    }
    // Keeping the first third leaves a file that starts as a JPEG but lacks its end.
    damaged.truncate(damaged.size() / 3);
    const struct {
        QStringView name;
        QByteArray content;
    } unreadable[] = {{u"trasig.jpg", damaged}, {u"anteckning.bmp", "Inte en bild"}};
    for (const auto& [name, content] : unreadable) {
        const QString path = frame.example.dataFolder.Path(name);
        ASSERT_TRUE(WriteFileSafely(path, content));
        User().Pick(path);
        EXPECT_FALSE(ChooseCellPicture(frame.GetBooks(), {})) << name;
        EXPECT_EQ(User().LastText(), QString("Bilden '%1' kan inte läsas. Filen kan vara skadad eller inte vara en bild. Spara om bilden "
                                             "som jpg eller bmp i ett bildredigeringsprogram och lägg in den igen.")
                                         .arg(path));
    }
    EXPECT_TRUE(ListFiles(folder, u"Bild*").isEmpty());
    // One beep for each refusal: the filled cell, the large picture, the png and the two
    // unreadable files.
    EXPECT_EQ(User().beeps, 5);
}
