#include "Util/PUtil/files/SieFile.h"

#include "Util/PUtil/files/SieFileInfo.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <random>

namespace {

QStringList ReadLines(const QString& path, SieEncoding encoding)
{
    CSieFile file(encoding);
    EXPECT_TRUE(file.OpenForRead(path));
    QStringList lines;
    for (QString line; file.ReadLine(line);)
        lines += line;
    return lines;
}

TEST(SieFields, SplitsTextAndBytesAlike)
{
    const std::pair<std::string, QStringList> cases[] = {
        {"#TRANS 1910 {1 100} 500.00", {"#TRANS", "1910", "1 100", "500.00"}},
        {R"(#T {1 "a}b" 2}x {} "" y)", {"#T", R"(1 "a}b" 2)", "x", "", "", "y"}},
        {R"(#T "say \"hi\"" a\"b)", {"#T", R"(say "hi")", R"(a\"b)"}},
        {R"(#T "a {b" 7)", {"#T", "a {b", "7"}},
        {"#T {1 2 3", {"#T", ""}},
        {"#T \"", {"#T", ""}},
    };
    for (const auto& [bytes, fields] : cases) {
        SieLine line;
        line.Assign(bytes);
        for (int n = -1; n <= fields.size(); ++n) {
            EXPECT_EQ(SieGetField(QString::fromStdString(bytes), n), fields.value(n)) << bytes << n;
            EXPECT_EQ(line.Field(n), fields.value(n)) << bytes << n;
        }
    }
    EXPECT_EQ(SieGetToken(u"a;\"b;c\";d", 1, u';'), u"\"b;c\"");
}

// The line of bytes is split in one pass, the text field by field: both must give every line the same fields, groups and open quote.
TEST(SieFields, SplitsEveryMixOfQuotesBlanksAndBracesAlike)
{
    constexpr std::string_view alphabet = "a \"\\{}";
    std::mt19937 random(55);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(random() % 12, 'a');
        for (char& byte : bytes)
            byte = alphabet[random() % alphabet.size()];
        const QString text = QString::fromStdString(bytes);
        SieLine line;
        line.Assign(bytes);
        ASSERT_EQ(line.HasOpenQuote(), SieHasOpenQuote(text)) << bytes;
        for (int n = 0; n <= line.FieldCount(); ++n) {
            ASSERT_EQ(line.Field(n), SieGetField(text, n)) << bytes << n;
            ASSERT_EQ(line.ListField(n), SieGetToken(text, n)) << bytes << n;
        }
        ASSERT_TRUE(SieGetToken(text, line.FieldCount()).isEmpty()) << bytes;
    }
    // A line as it is read, with tabs and runs of blanks anywhere, splits as its normalised form does.
    constexpr std::string_view withTabs = "a  \t\"\\{}";
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(random() % 16, 'a');
        for (char& byte : bytes)
            byte = withTabs[random() % withTabs.size()];
        std::string normal = bytes;
        SieLine expected;
        expected.Assign(SieNormalizeLine(std::span<char>(normal)));
        SieLine line;
        line.AssignRead(SieTrimLineEnd(std::span<char>(bytes)));
        ASSERT_EQ(line.FieldCount(), expected.FieldCount()) << bytes;
        ASSERT_EQ(line.HasOpenQuote(), expected.HasOpenQuote()) << bytes;
        for (int n = 0; n < line.FieldCount(); ++n)
            ASSERT_EQ(std::pair(line.Token(n), line.IsGroup(n)), std::pair(expected.Token(n), expected.IsGroup(n))) << bytes << n;
    }
}

TEST(SieFields, ReadsNumbers)
{
    const QStringView line = u"#T -12x abc 99999999999999999999999 \"-1.005\" 100,50";
    EXPECT_EQ(SieGetFieldLong(line, 1).GetValue(), -12);
    EXPECT_TRUE(SieGetFieldLong(line, 2).HasValue());
    EXPECT_EQ(SieGetFieldLong(line, 3).GetValue(), 2'147'483'647);
    EXPECT_FALSE(SieGetFieldLong(line, 6).IsValid());
    EXPECT_TRUE(SieGetFieldNum2(line, 2).IsInvalid());
    EXPECT_EQ(SieGetFieldNum2(line, 4).Millionths(), -1'010'000);
    EXPECT_TRUE(SieGetFieldNum2(line, 5).IsInvalid());
    EXPECT_TRUE(SieGetFieldNum2(line, 6).IsInvalid());
}

// A point for decimals and nothing else: a comma or a blank among the digits makes no amount, rather than one a hundred times too large.
// A plus sign or an exponent, which the format does not write either, mean what they say.
TEST(SieFields, ReadsAmountsWithAPointForDecimalsOnly)
{
    const struct {
        QString field;
        qint64 millionths; // -1: no amount
    } cases[] = {{"100.5", 100'500'000},
                 {"-0", 0},
                 {"-0.00", 0},
                 {"125000", 125'000'000'000},
                 {"100,50", -1},
                 {"1,234.50", -1},
                 {"1'000", -1},
                 {"\"1 000.00\"", -1},
                 {"+8.00", 8'000'000},
                 {"+-8", -1},
                 {"-", -1},
                 {"\"-\"", -1},
                 {"-.", -1},
                 {"12.", 12'000'000},
                 {".5", 500'000},
                 {"-1.005", -1'010'000},
                 {"1.0049", 1'000'000},
                 {"1e3", 1'000'000'000},
                 {"-4.15E+04", -41'500'000'000},
                 {"15e-1", 1'500'000},
                 {"1e-3", 0},
                 {"e3", -1},
                 {"1e", -1},
                 {"1e12", -1},
                 {"1\u00A0000", -1},
                 {"999999999999.99", 999'999'999'999'990'000},
                 {"1000000000000", -1}};
    for (const auto& [field, millionths] : cases) {
        const CNum2 amount = SieGetFieldNum2(QString("#UB 0 1930 " + field), 3);
        EXPECT_EQ(amount.IsInvalid() ? -1 : amount.Millionths(), millionths) << field;
        // The same read from the file's bytes.
        const QByteArray bytes = EncodeText(QString("#UB 0 1930 " + field));
        SieLine line;
        line.Assign(std::string_view(bytes.data(), bytes.size()));
        const CNum2 read = line.FieldNum2(3);
        EXPECT_EQ(read.IsInvalid() ? -1 : read.Millionths(), millionths) << field;
    }
}

TEST(SieFields, FindsWholeKeywordsInAnyCase)
{
    const std::pair<QStringView, int> cases[] = {{u"#rar 0", 0}, {u"#nivå 1", 1}, {u"#RA", -1}, {u"#AR", -1}, {u"#", -1},
                                                 {u"RAR", -1},   {u"", -1},       {u"{", -2},   {u"}", -3}};
    for (const auto& [line, index] : cases)
        EXPECT_EQ(SieKeywordIndex(line, u"RAR\tNIVÅ"), index) << line.toString().toStdString();
}

TEST(SieFields, GivesTypedValuesTheirFileForm)
{
    EXPECT_EQ(SieNumberTextFromText("-1\u00A0234,50"), u"-1234.5");
    EXPECT_EQ(SieNumberText(CNum2(100)), u"100");
    EXPECT_EQ(SieDateTextFromText("2025-03-04"), u"20250304");
}

// A line whose blanks need no collapsing is only trimmed at its end; the others are collapsed outside quotes, where a quote after a
// backslash opens none. The bytes and the text normalise alike.
TEST(SieFields, CollapsesBlanksOutsideQuotesOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"#TRANS 1910 {1 \"P 1\"} 5.00 20250101 \"Fakt 1\"\r\n", "#TRANS 1910 {1 \"P 1\"} 5.00 20250101 \"Fakt 1\""},
        {"#T  a \"b  c\"  d", "#T a \"b  c\" d"},
        {"#T \"b  c\" d", "#T \"b  c\" d"},
        {"#T\ta \"b\tc\"", "#T a \"b\tc\""},
        {" #T a", "#T a"},
        {"#T \"x \\\"  y\"  z \t", "#T \"x \\\"  y\" z"},
        {"#T a\\\"  b\"  c", "#T a\\\" b\"  c"},
        {"#T \"open  end ", "#T \"open  end"},
        {"#T\v a \r", "#T\v a"},
        {" \t ", ""},
        {"", ""},
        {"#TRANSA  b 20250101", "#TRANSA b 20250101"},
        {"#TRANSAB  c 20250101", "#TRANSAB c 20250101"},
        {"#TRANS 1910 {} 5.00 \"Fakt 1\"\t", "#TRANS 1910 {} 5.00 \"Fakt 1\""},
        {"#TRANS 1910 {} 5.00 20250101\t\"F\"", "#TRANS 1910 {} 5.00 20250101 \"F\""},
    };
    for (const auto& [bytes, normal] : cases) {
        std::string copy = bytes;
        EXPECT_EQ(SieNormalizeLine(std::span<char>(copy)), normal) << bytes;
        EXPECT_EQ(SieNormalizeLine(QString::fromStdString(bytes)), QString::fromStdString(normal)) << bytes;
    }
    // Bytes are looked through eight at a time, a text a character at a time: every mix, wherever it falls, gives the same line.
    constexpr std::string_view alphabet = "a \t\"\\\r";
    std::mt19937 random(55);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(random() % 40, 'a');
        for (char& byte : bytes)
            byte = alphabet[random() % alphabet.size()];
        const QString text = QString::fromStdString(bytes);
        ASSERT_EQ(QString::fromStdString(std::string(SieNormalizeLine(std::span<char>(bytes)))), SieNormalizeLine(text))
            << text.toStdString();
    }
}

// A quote opens or closes unless a backslash stands just before it, wherever the two fall in the line.
TEST(SieFields, TellsALineThatEndsInAnOpenQuote)
{
    const std::pair<std::string, bool> cases[] = {
        {"#TRANS 1910 {} 5.00 \"Fakt 1", true},
        {"#TRANS 1910 {} 5.00 \"Fakt 1\"", false},
        {"#TRANSA\\\" \"x 20250101", true},
        {"#TRANSAB\" \"x 20250101", false},
        {"#TRANS 1910 {1 \"a\\\"b\"} 5.00 \"c", true},
        {"#TRANS \"a\\\"", true},
        {"\"", true},
        {"#T a\\\"", false},
        {"#T a\\\" \"", true},
        {"", false},
    };
    for (const auto& [text, open] : cases) {
        SieLine line;
        line.Assign(text);
        EXPECT_EQ(line.HasOpenQuote(), open) << text;
        EXPECT_EQ(SieHasOpenQuote(QString::fromStdString(text)), open) << text;
    }
}

TEST(SieFile, NormalisesLinesAndStopsAtControlZ)
{
    TempFolder folder;
    const QString path = folder.Write(u"a.se", "  #KONTO \t 1910\t\"K\x86  \tx\" \r\n \r\n\n#A \x9c\xc4\n#B\x1a\n#C");
    EXPECT_EQ(ReadLines(path, SieEncoding::Oem), (QStringList{"#KONTO 1910 \"Kå  \tx\"", "#A £-", "#B"}));
    EXPECT_EQ(ReadLines(path, SieEncoding::Ansi).value(1), u"#A œÄ");
    EXPECT_TRUE(SieFileHasKeyword(path, u"B"));
    // A name is found whatever its case, as every file of the program is.
    EXPECT_TRUE(SieFileHasKeyword(folder.Path(u"A.SE"), u"B"));
    EXPECT_FALSE(SieFileHasKeyword(path, u"C"));

    // What the mark leaves unread is known, so that a reader can say so; blanks after it, as older programs write them, are nothing.
    const std::pair<QByteArray, bool> ends[] = {{"#A\r\n\x1a", false}, {"#A\r\n\x1a\r\n \x1a", false}, {"#A\x1a#B", true}, {"#A", false}};
    for (const auto& [bytes, textAfter] : ends) {
        CSieFile file(SieEncoding::Oem);
        ASSERT_TRUE(file.OpenForRead(folder.Write(u"b.se", bytes)));
        EXPECT_EQ(file.HasTextAfterEndMark(), textAfter) << bytes.toStdString();
    }
}

// The look weighs eight bytes at a time for letters above ASCII: one at any place of a word is seen.
TEST(SieFile, FindsTheLettersOfACodePageWhereverTheyLie)
{
    TempFolder folder;
    for (int at = 0; at <= 17; ++at) {
        const QByteArray before = "#FNAMN " + QByteArray(at, 'a');
        CSieFile file(SieEncoding::Oem);
        ASSERT_TRUE(
            file.OpenForRead(folder.Write(u"ansi.se", before + "\xE5\xE4\xF6" + QByteArray(at % 9, 'b') + "\r\n#KONTO 1910 Kassa\r\n")));
        EXPECT_TRUE(file.LooksLikeWindows1252()) << at;
        EXPECT_EQ(ReadLines(folder.Path(u"ansi.se"), SieEncoding::Ansi).value(0),
                  QString::fromLatin1(before) + QStringLiteral("åäö") + QString(at % 9, u'b'))
            << at;
        ASSERT_TRUE(file.OpenForRead(folder.Write(u"utf8.se", before + "\xC3\xB6\r\n#KONTO 1910 Kassa\r\n")));
        EXPECT_FALSE(file.LooksLikeWindows1252()) << at;
        EXPECT_EQ(ReadLines(folder.Path(u"utf8.se"), SieEncoding::Oem).value(0), QString::fromLatin1(before) + QStringLiteral("ö")) << at;
    }
}

// While looks are remembered, a file opened again is looked through again unless its size and time are those of the first look
// and that look came two seconds or more after the file was changed.
TEST(SieFile, LooksThroughAFileAgainOnlyWhenItMayHaveChanged)
{
    const QByteArray oem = "#KONTO 1930 F\x94retag\n", ansi = "#KONTO 1930 F\xF6retag\n"; // the same size
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto setChanged = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    enum class Change { TimeKept, TimeMoved };
    const struct {
        bool remembering;
        bool changedBeforeFirstLook; // an hour before, or just now
        Change change;
        bool lookedAgain;
    } cases[] = {
        {true, true, Change::TimeKept, false},
        {true, true, Change::TimeMoved, true},
        {true, false, Change::TimeKept, true},
        {false, true, Change::TimeKept, true},
    };
    for (const auto& [remembering, settled, change, lookedAgain] : cases) {
        std::optional<CSieFileLooks> looks;
        if (remembering)
            looks.emplace();
        TempFolder folder;
        const QString path = folder.Write(u"a.se", oem);
        const QDateTime first = settled ? hourAgo : QDateTime::currentDateTimeUtc();
        setChanged(path, first);
        CSieFile file(SieEncoding::Oem);
        ASSERT_TRUE(file.OpenForRead(path));
        EXPECT_FALSE(file.LooksLikeWindows1252());
        file.CloseFile();
        // Unchanged, the file reads as it did.
        EXPECT_EQ(ReadLines(path, SieEncoding::Oem), QStringList{QStringLiteral("#KONTO 1930 Företag")});

        folder.Write(u"a.se", ansi);
        setChanged(path, change == Change::TimeKept ? first : first.addSecs(-1));
        ASSERT_TRUE(file.OpenForRead(path));
        EXPECT_EQ(file.LooksLikeWindows1252(), lookedAgain) << remembering << settled << int(change);
        EXPECT_EQ(file.GetLength(), ansi.size());
    }
}

// A file is read in pieces of a mebibyte, and reads as it would whole: a letter or a line across a piece's edge, a line longer than
// a piece, and a code page that only a later piece shows.
TEST(SieFile, ReadsAFileOfManyPiecesAsAWhole)
{
    constexpr qsizetype piece = 1 << 20;
    const QByteArray filler = "#TRANS 1910 {} 100.00\n";
    QByteArray head;
    while (head.size() + filler.size() < piece - 2)
        head += filler;
    head += QByteArray(piece - 2 - head.size(), 'x') + "\n"; // one line that ends just before the edge
    const QByteArray longText(piece + piece / 2, 'L');

    TempFolder folder;
    // UTF-8, with the ö's two bytes on either side of the edge.
    const QString utf8 = folder.Write(u"utf8.se", head + "\xC3\xB6 Företag\n#LANG \"" + longText + "\"\n#SLUT\x1a#EFTER\n");
    CSieFile file(SieEncoding::Oem);
    ASSERT_TRUE(file.OpenForRead(utf8));
    EXPECT_FALSE(file.LooksLikeWindows1252());
    EXPECT_EQ(file.GetLength(), head.size() + 12 + 7 + longText.size() + 2 + 5); // up to the end mark
    QStringList lines;
    for (QString line; file.ReadLine(line);)
        lines += line;
    ASSERT_EQ(lines.size(), head.count('\n') + 3);
    EXPECT_EQ(lines.value(lines.size() - 3), u"ö Företag");
    EXPECT_EQ(lines.value(lines.size() - 2), QString::fromLatin1("#LANG \"" + longText + "\""));
    EXPECT_EQ(lines.back(), u"#SLUT");
    EXPECT_EQ(file.GetPosition(), file.GetLength());

    // The same UTF-8 letters before a code page 437 byte past the edge are a line of UTF-8 in a file of code page 437, and Windows-1252
    // letters after the edge outnumber them.
    const QByteArray early = "#KONTO 1930 Företagskonto\n";
    const QString oem = folder.Write(u"oem.se", early + head + "#KONTO 2440 Kassa\x86\n#KONTO 2441 \xE5\xE4\xF6\xE5\n");
    ASSERT_TRUE(file.OpenForRead(oem));
    EXPECT_TRUE(file.LooksLikeWindows1252());
    QString first, line, last;
    ASSERT_TRUE(file.ReadLine(first));
    EXPECT_EQ(first, u"#KONTO 1930 Företagskonto");
    EXPECT_EQ(file.WasLastLineUtf8In(), CodePage::Oem437);
    while (file.ReadLine(line))
        last = std::exchange(line, {});
    EXPECT_EQ(last, SieTextFromOem("#KONTO 2441 \xE5\xE4\xF6\xE5"));
}

// Files from older programs end their lines with a carriage return alone, and files that went through several programs mix the kinds:
// each is a line of its own, also where a carriage return and its line feed lie on either side of a piece's edge.
TEST(SieFile, EndsLinesAtEveryKindOfLineBreak)
{
    TempFolder folder;
    CSieFile file(SieEncoding::Oem);
    ASSERT_TRUE(file.OpenForRead(folder.Write(u"cr.se", "#KONTO 1910 Kassa\r#KONTO 1930 \"Bank\"\r\r#UB 0 1910 5\n#UB 0 1930 7\r\n#C\r")));
    QStringList lines;
    for (QString line; file.ReadLine(line);)
        lines += QString("%1 %2").arg(file.GetLineNumber()).arg(line);
    EXPECT_EQ(lines, (QStringList{"1 #KONTO 1910 Kassa", "2 #KONTO 1930 \"Bank\"", "4 #UB 0 1910 5", "5 #UB 0 1930 7", "6 #C"}));

    // The edges of the first piece read, which is small, of the next one, and of the look through the file for its code page.
    for (const qsizetype piece : {qsizetype(1) << 16, (qsizetype(1) << 16) + (1 << 20), qsizetype(1) << 20}) {
        QByteArray edge;
        while (edge.size() + 6 < piece)
            edge += "#A\r";
        edge += QByteArray(piece - 1 - edge.size(), 'x') + "\r\n#B\r\n#C"; // the first carriage return and line feed across the edge
        ASSERT_TRUE(file.OpenForRead(folder.Write(u"edge.se", edge)));
        int count = 0;
        QString line;
        QString last;
        while (file.ReadLine(line)) {
            ++count;
            EXPECT_EQ(file.GetLineNumber(), count) << piece;
            last = line;
        }
        EXPECT_EQ(count, edge.count('\r') + 1) << piece;
        EXPECT_EQ(last, u"#C") << piece;
    }
    // A first line longer than the first piece.
    const QByteArray longFirst = "#A " + QByteArray(100'000, 'x');
    ASSERT_TRUE(file.OpenForRead(folder.Write(u"long.se", longFirst + "\r\n#B\r\n")));
    QString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, QString::fromLatin1(longFirst));
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, u"#B");
    EXPECT_FALSE(file.ReadLine(line));
}

// A file of UTF-8 with a line that another program added in Windows-1252 reads as UTF-8, and that line as Windows-1252, rather than
// every letter of the file in code page 437 or Windows-1252; a file of code page 437 stays one.
TEST(SieFile, ReadsAFileOfUtf8WithALineInAnotherCodePage)
{
    TempFolder folder;
    CSieFile file(SieEncoding::Oem);
    const QByteArray mixed = "#FNAMN \"\xC3\x85sa \xC3\x96"
                             "berg\"\r\n#KONTO 1930 F\xC3\xB6retagskonto\r\n"
                             "#KONTO 5410 F\xF6rbrukning\r\n#KONTO 2440 Leverant\xC3\xB6rer\r\n";
    ASSERT_TRUE(file.OpenForRead(folder.Write(u"mixed.se", mixed)));
    EXPECT_FALSE(file.LooksLikeWindows1252());
    QStringList lines;
    for (QString line; file.ReadLine(line);)
        lines += line + (file.WasLastLineWindows1252() ? " (1252)" : "");
    EXPECT_EQ(lines, (QStringList{"#FNAMN \"Åsa Öberg\"", "#KONTO 1930 Företagskonto", "#KONTO 5410 Förbrukning (1252)",
                                  "#KONTO 2440 Leverantörer"}));

    ASSERT_TRUE(file.OpenForRead(folder.Write(u"oem.se", "#KONTO 1930 F\x94retagskonto\n#KONTO 2440 \xC3\x84\x86\n")));
    ASSERT_TRUE(file.ReadLine(lines.first()));
    EXPECT_EQ(lines.first(), u"#KONTO 1930 Företagskonto");
    EXPECT_FALSE(file.WasLastLineWindows1252());
    EXPECT_EQ(file.WasLastLineUtf8In(), std::nullopt);

    // A line of UTF-8 a mebibyte after thousands of letters of code page 437, where the look no longer weighs every line.
    QByteArray oem;
    for (int number = 10000; number < 60000; ++number)
        oem += "#KONTO " + QByteArray::number(number) + " \"F\x94rs\x84ljning\"\n";
    ASSERT_TRUE(file.OpenForRead(folder.Write(u"late.se", oem + "#KONTO 4010 \"Ink\xC3\xB6p\"\n")));
    lines.clear();
    for (QString line; file.ReadLine(line);)
        lines += line + (file.WasLastLineUtf8In() ? " (UTF-8)" : "");
    EXPECT_EQ(lines.size(), 50001);
    EXPECT_EQ(lines.value(49999), u"#KONTO 59999 \"Försäljning\"");
    EXPECT_EQ(lines.back(), u"#KONTO 4010 \"Inköp\" (UTF-8)");
}

// What ReadLine(SieLine&) gives of each line, and the getters after it, then what they tell after the last line; of a file cut short
// after it was opened, where `cutTo` is given.
QStringList SplitLines(const QString& path, SieEncoding encoding, qint64 cutTo = -1)
{
    CSieFile file(encoding);
    EXPECT_TRUE(file.OpenForRead(path));
    if (cutTo >= 0) {
        EXPECT_TRUE(QFile::resize(path, cutTo));
    }
    QStringList lines;
    for (SieLine line; file.ReadLine(line);) {
        QStringList fields;
        for (int n = 0; n < line.FieldCount(); ++n)
            fields += QString::fromLatin1(line.Token(n)) + (line.IsGroup(n) ? "()" : "");
        lines += QString("%1 %2 %3%4%5 %6 | %7")
                     .arg(file.GetLineNumber())
                     .arg(line.HasOpenQuote())
                     .arg(file.WasLastLineWindows1252())
                     .arg(file.LastLineHadNul())
                     .arg(file.GetPosition() > 0)
                     .arg(file.LastLineReplacedCharacters(), fields.join(u'|'));
    }
    lines += QString("end %1 %2").arg(file.GetLineNumber()).arg(file.GetPosition());
    return lines;
}

// Lines over the edges of many small pieces, in every encoding, with lines longer than a piece: each that is not blank is read, and
// after the last the line number counts every line of the file and the position is its end.
TEST(SieFile, ReadsLinesOverTheEdgesOfManyPieces)
{
    std::minstd_rand random(7);
    // A line with NULs inside, without the literal's own at its end.
    static constexpr char withNuls[] = "#UB 0 1930 1\0002 \"a\0b\"";
    const std::array<QByteArray, 12> kinds = {
        "#TRANS 1930 {} 100.00", "#TRANS  1930\t{1 \"a b\"  6 \"P\"}   -5 20250101 \"text \\\" q\"", "#VER A 12 20250105 \"open quote", "{",
        "}", "", "   ", "#KONTO 3010 \"F\x94rs\x84ljning \xE5\"", "#KONTO 3011 \"F\xC3\xB6rs\xC3\xA4ljning \xE2\x80\x93 \xCE\xA9\"",
        QByteArray(withNuls, sizeof withNuls - 1), "#GRUPP {1 {2} 3} {} x{y}",
        // now and then: a line longer than a piece
        "#OBJEKT 1 \"" + QByteArray(70'000, 'o') + "\" x"};
    const std::array<QByteArray, 3> breaks = {"\n", "\r\n", "\r"};
    TempFolder folder;
    // Code page 437 with Windows-1252's letters and a few of UTF-8, UTF-8 whole, and UTF-8 with some lines that are not.
    for (const int utf8 : {0, 1, 2}) {
        QByteArray bytes;
        qsizetype notBlank = 0;
        for (qsizetype shortBytes = 0; shortBytes < 300'000;) {
            const size_t kind = random() % 2000 == 0 ? kinds.size() - 1 : random() % (kinds.size() - 1);
            if ((utf8 == 1 && kind == 7) || (utf8 == 0 && kind == 8 && random() % 2))
                continue;
            const QByteArray& text = kinds[kind];
            bytes += text + breaks[random() % breaks.size()];
            shortBytes += text.size() < 1000 ? text.size() : 0;
            notBlank += text.trimmed().isEmpty() ? 0 : 1;
        }
        // Empty lines after the last, which the line number after the end counts.
        const QString path = folder.Write(QString("f%1.se").arg(utf8), bytes + "#SLUT\r\n\r\n  \n\x1a#EFTER\n");
        const QStringList lines = SplitLines(path, SieEncoding::Oem);
        ASSERT_GT(lines.size(), 5'000);
        // those of the kinds, #SLUT and the end
        EXPECT_EQ(lines.size(), notBlank + 2) << utf8;
        EXPECT_GE(bytes.count(kinds.back()), 2);
        const qsizetype lineCount = bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n");
        EXPECT_EQ(lines.back(), QString("end %1 %2").arg(lineCount + 3).arg(bytes.size() + 12));
    }
    // A file that is shorter than when it was looked through ends where it is cut.
    const QStringList cut = SplitLines(folder.Path(u"f2.se"), SieEncoding::Oem, 200'001);
    EXPECT_TRUE(cut.back().startsWith("end ")) << cut.back();
    EXPECT_LT(cut.size(), 9'000);
}

TEST(SieFile, WritesRecordsThatReadBackUnchanged)
{
    TempFolder folder;
    CSieFile file(SieEncoding::Oem);
    ASSERT_TRUE(file.OpenForWrite(folder.Path(u"a.se")));
    EXPECT_TRUE(file.WriteRecord(u"KONTO", {"1910", "Rör 2\"", "a\\b", ""}));
    EXPECT_TRUE(file.WriteRecord(u"TEXT", {"Á–\r\n#IB"}));
    ASSERT_TRUE(file.CloseFile());
    EXPECT_EQ(folder.Read(u"a.se"), "#KONTO 1910 \"R\x94r 2\\\"\" a\\b \r\n#TEXT \"A- #IB\"\r\n");
    EXPECT_EQ(SieGetField(ReadLines(folder.Path(u"a.se"), SieEncoding::Oem).value(0), 2), u"Rör 2\"");

    // A field that begins with a brace is no group, a last backslash does not escape the closing quote, and a control character at
    // the end of the line stays.
    ASSERT_TRUE(file.OpenForWrite(folder.Path(u"b.se")));
    EXPECT_TRUE(file.WriteRecord(u"BOLAG", {"{AB}", "Kassa \\", "x", "y\f"}));
    ASSERT_TRUE(file.CloseFile());
    EXPECT_EQ(folder.Read(u"b.se"), "#BOLAG \"{AB}\" \"Kassa \\ \" x \"y\f\"\r\n");
    const QString line = ReadLines(folder.Path(u"b.se"), SieEncoding::Oem).value(0);
    EXPECT_EQ(QStringList({SieGetField(line, 1), SieGetField(line, 2), SieGetField(line, 3), SieGetField(line, 4)}),
              QStringList({"{AB}", "Kassa \\ ", "x", "y\f"}));

    // A NUL in a text, as a pasted one may hold, is written as a blank, so that the file does not read as damaged.
    const QString note = QStringLiteral("Not") + QChar(u'\0') + QStringLiteral("ering");
    for (const SieEncoding encoding : {SieEncoding::Oem, SieEncoding::Ansi}) {
        CSieFile withNul(encoding);
        ASSERT_TRUE(withNul.OpenForWrite(folder.Path(u"c.se")));
        EXPECT_TRUE(withNul.WriteRecord(u"TEXT", {note}));
        EXPECT_TRUE(withNul.WriteRecord(u"FILSLUT", {}));
        ASSERT_TRUE(withNul.CloseFile());
        EXPECT_EQ(folder.Read(u"c.se"), "#TEXT \"Not ering\"\r\n#FILSLUT\r\n");
        EXPECT_TRUE(SieFileIsIntact(folder.Path(u"c.se"), u"FILSLUT"));
    }
    EXPECT_EQ(SieQuoteField(note), u"\"Not ering\"");
}

// A line put together from its texts' bytes is the line that WriteLine writes of the whole, in both code pages, with a NUL and letters
// above ASCII among them; a text that Windows-1252 lacks fails the file as its whole line does, and an old file stays.
TEST(SieFile, WritesALineOfEncodedPiecesAsTheWholeLine)
{
    TempFolder folder;
    const QStringList pieces = {"#TRANS 1910 {", QStringLiteral("1 \"Rör\"") + QChar(u'\0'), "} -12.50 20250131 \"Åke é\""};
    for (const SieEncoding encoding : {SieEncoding::Oem, SieEncoding::Ansi}) {
        CSieFile file(encoding);
        ASSERT_TRUE(file.OpenForWrite(folder.Path(u"whole.se")));
        EXPECT_TRUE(file.WriteLine(pieces.join(QString())));
        ASSERT_TRUE(file.CloseFile());
        ASSERT_TRUE(file.OpenForWrite(folder.Path(u"pieces.se")));
        std::string bytes;
        for (const QString& piece : pieces)
            EXPECT_TRUE(file.EncodeForLine(piece, bytes));
        EXPECT_TRUE(file.WriteEncodedLine(bytes));
        ASSERT_TRUE(file.CloseFile());
        EXPECT_EQ(folder.Read(u"pieces.se"), folder.Read(u"whole.se"));
    }
    EXPECT_EQ(folder.Read(u"pieces.se"), "#TRANS 1910 {1 \"R\xF6r\" } -12.50 20250131 \"\xC5ke \xE9\"\r\n");

    CSieFile ansi(SieEncoding::Ansi);
    ASSERT_TRUE(ansi.OpenForWrite(folder.Path(u"pieces.se")));
    std::string bytes = "#TRANS ";
    EXPECT_FALSE(ansi.EncodeForLine(u"Ω", bytes));
    EXPECT_EQ(bytes, "#TRANS ");
    EXPECT_FALSE(ansi.WriteEncodedLine(bytes));
    EXPECT_FALSE(ansi.CloseFile());
    EXPECT_EQ(folder.Read(u"pieces.se"), folder.Read(u"whole.se"));
}

// Each case with where it first leaves its layout: the line of the record out of place, or the last line of a file that ends too soon.
TEST(SieFile, IsIntactOnlyWithTheRecordsOfItsLayoutInTheirOrder)
{
    TempFolder folder;
    const SieFileLayout layout{
        .head = {"VERSION"}, .groupStarts = {"RUBRIK"}, .groupRecords = {"NIVÅ"}, .groupEnd = "SLUT", .last = "FILSLUT"};
    const struct {
        QByteArray bytes;
        int line;
        bool cutShort = false;
    } cases[] = {
        {"#VERSION 1\r\n#Rubrik A\r\n#niv\xe5 1\r\n#SLUT\r\n\r\n#RUBRIK B\r\n#SLUT\r\n#FILSLUT\r\n", 0},
        {"#VERSION 1\r\n#FILSLUT", 0},
        {"#VERSION 1\r\n#RUBRIK A\r\n#NIV\xc5X 1\r\n#SLUT\r\n#FILSLUT\r\n", 3}, // a changed keyword
        {"#VERSION 1\r\n#RUBRIK A\r\n#RUBRIK B\r\n#SLUT\r\n#FILSLUT\r\n", 3},   // a group without its end
        {"#VERSION 1\r\n#RUBRIK A\r\n#FILSLUT\r\n", 3},
        {"#VERSION 1\r\n#NIVÅ 1\r\n#FILSLUT\r\n", 2},            // a group's record outside one
        {"#RUBRIK A\r\n#SLUT\r\n#VERSION 1\r\n#FILSLUT\r\n", 3}, // the head after a group
        {"#VERSION 1\r\n#FILSLUT\r\n#VERSION 1\r\n", 3},         // a record after the last
        {"#VERSION 1\r\n", 1, true},
        {"#VERSION 1\r\n#RUBRIK A\r\n\r\n#NIV\xc5 1\r\n", 4, true}, // the empty line counts too
        {"", 0, true},
        {QByteArrayLiteral("#VERSION 1\r\n#RUBRIK A\x00\r\n#SLUT\r\n#FILSLUT\r\n"), 2},
        // A line feed changed by the disk runs two records into one line, which the reader ends at the carriage return.
        {"#VERSION 1\r\n#RUBRIK A\r*#NIV\xc5 1\r\n#SLUT\r\n#FILSLUT\r\n", 3},
        {"#VERSION 1\r\n#RUBRIK A\r\x0b#NIV\xc5 1\r\n#SLUT\r\n#FILSLUT\r\n", 3},
        {"#VERSION 1\r\n#RUBRIK A\x0c\r\n\t #NIV\xc5 1\r\n#SLUT\r\n#FILSLUT\r", 0},
    };
    for (const auto& [bytes, line, cutShort] : cases) {
        const QString path = folder.Write(u"a.bin", bytes);
        const SieLayoutFault fault = FindSieLayoutFault(path, layout);
        EXPECT_EQ(SieFileIsIntact(path, layout), line == 0 && !cutShort) << bytes.toStdString();
        EXPECT_EQ(fault.line, line) << bytes.toStdString();
        EXPECT_EQ(fault.cutShort, cutShort) << bytes.toStdString();
    }
    EXPECT_EQ(FindSieLayoutFault(folder.Path(u"none.bin"), layout).line, -1);
}

// A file larger than the piece that goes to the disk at a time: written whole in order, and an old file kept whole when a later
// piece fails, as when the disk fills up midway.
TEST(SieFile, WritesALargeFileAsItGoesAndKeepsTheOldOneWhenAPieceFails)
{
    TempFolder folder;
    const QString path = folder.Write(u"a.se", "old");
    const auto write = [&path] {
        CSieFile file(SieEncoding::Oem);
        if (!file.OpenForWrite(path))
            return false;
        for (int row = 0; row < 60000; ++row)
            file.WriteLine(QStringLiteral("#TRANS %1 {} %2.00 20250101 \"Rör\"").arg(1910 + row % 7).arg(row));
        return file.CloseFile();
    };
    int writes = 0;
    SetFileFaultHook([&writes](FileStep step, const QString&) { return step == FileStep::Write && ++writes == 2; });
    EXPECT_FALSE(write());
    SetFileFaultHook({});
    EXPECT_EQ(writes, 2) << "the first piece went to the disk before the file was closed";
    EXPECT_EQ(folder.Read(u"a.se"), "old");

    ASSERT_TRUE(write());
    const QStringList lines = ReadLines(path, SieEncoding::Oem);
    ASSERT_EQ(lines.size(), 60000);
    EXPECT_EQ(lines.front(), "#TRANS 1910 {} 0.00 20250101 \"Rör\"");
    EXPECT_EQ(lines.back(), "#TRANS 1912 {} 59999.00 20250101 \"Rör\"");
}

TEST(SieFileInfo, SumsUpTheHead)
{
    TempFolder folder;
    SieFileInfo info;
    const QByteArray head =
        "#FNAMN \"\x8f AB\"\n#ORGNR 559999-0016\n#SIETYP 4\n#GEN 20260102\n#RAR 0 20250101 20251231\n#RAR -1 20240101 20241231\n";
    ASSERT_TRUE(ReadSieFileInfo(folder.Write(u"a.se", QByteArray(head + "#OMFATTN 20250630\n")), info));
    EXPECT_EQ(info.companyName, u"Å AB");
    EXPECT_EQ(info.organisationNumber, u"559999-0016");
    EXPECT_EQ(info.sieType, 4);
    EXPECT_EQ(info.generationDate.ToString(), u"2026-01-02");
    EXPECT_EQ(info.previousYearEnd.ToString(), u"2024-12-31");
    EXPECT_EQ(info.periodText, u"20250101-20250630");

    ASSERT_TRUE(ReadSieFileInfo(folder.Write(u"b.se", "#RAR 0 x 20251231\n#KONTO 1910\n#SIETYP 4\n"), info));
    EXPECT_EQ(info.periodText, u"-20251231");
    EXPECT_EQ(info.sieType, 1);

    EXPECT_FALSE(ReadSieFileInfo(folder.Path(u"c.se"), info));
    EXPECT_EQ(User().LastText(), "Kan ej läsa '" + folder.Path(u"c.se") + "'.");
}

} // namespace

// A text quoted as it stands where it holds nothing to replace, and each that is replaced on the way.
TEST(SieFile, QuotesATextOnOneLine)
{
    const struct {
        QString text, oneLine, quoted;
    } cases[] = {{"", "", "\"\""},
                 {"Hyra lokal", "Hyra lokal", "\"Hyra lokal\""},
                 {"a\r\nb", "a b", "\"a b\""},
                 {"a\rb\nc", "a b c", "\"a b c\""},
                 {QStringLiteral("a") + QChar(u'\x1A') + QChar(u'\0'), "a  ", "\"a  \""},
                 {"Rör \"2\"", "Rör \"2\"", "\"Rör \\\"2\\\"\""},
                 {"Kassa \\", "Kassa \\", "\"Kassa \\ \""}};
    for (const auto& [text, oneLine, quoted] : cases) {
        EXPECT_EQ(SieOnOneLine(text), oneLine) << text.toStdString();
        EXPECT_EQ(SieQuoteText(text), quoted) << text.toStdString();
    }
}
