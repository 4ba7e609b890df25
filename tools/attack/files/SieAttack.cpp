// Faulty SIE files imported as the guide of a new closing imports them: each is refused, or the user is told what the import did not
// take as it stood. None is imported without a word. (Vouchers dated outside the year are counted in the import's closing message,
// which the fixture leaves out, and are not among them.)

#include "files/AttackRun.h"

#include "exchange/sie/fixtures/ImportedExample.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// A small file of the program's own kind around the lines given.
QByteArray SieFile(const QByteArray& lines, const QByteArray& head = "#FORMAT PC8\r\n")
{
    return "#FLAGGA 0\r\n" + head +
           "#SIETYP 4\r\n#ORGNR 559999-0016\r\n#RAR 0 20250101 20251231\r\n#KONTO 1930 Bank\r\n"
           "#KONTO 2081 Aktiekapital\r\n#KONTO 3001 F\x94rs\x84ljning\r\n" +
           lines;
}

TEST(FaultySieFiles, EachIsRefusedOrNamesWhatItDidNotTake)
{
    const QByteArray voucher = "#VER A 1 20250105 Kaffe\r\n{\r\n#TRANS 1930 {} -49.50\r\n#TRANS 3001 {} 49.50\r\n}\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"an account name of 70 000 characters", SieFile("#KONTO 1940 \"" + QByteArray(70'000, 'S') + "\"\r\n")},
        {"letters that the closing cannot store, in UTF-8",
         SieFile("#KONTO 1940 \"\xc5\x81\xc3\xb3\x64\xc5\xba \xe2\x9c\x93\"\r\n", "#FORMAT UTF8\r\n")},
        {"a voucher that does not balance",
         SieFile("#VER A 1 20250105 Kaffe\r\n{\r\n#TRANS 1930 {} -49.50\r\n#TRANS 3001 {} 40.00\r\n}\r\n")},
        {"a voucher dated on no day", SieFile("#VER A 1 20250230 Kaffe\r\n{\r\n#TRANS 1930 {} -49.50\r\n#TRANS 3001 {} 49.50\r\n}\r\n")},
        {"a voucher whose keyword the disk changed",
         SieFile("#VXR A 1 20250105 Kaffe\r\n{\r\n#TRANS 1930 {} -49.50\r\n#TRANS 3001 {} 49.50\r\n}\r\n")},
        {"a voucher without its end", SieFile("#VER A 1 20250105 Kaffe\r\n{\r\n#TRANS 1930 {} -49.50\r\n")},
        {"a row of an account that is no number",
         SieFile("#VER A 1 20250105 Kaffe\r\n{\r\n#TRANS 19x0 {} -49.50\r\n#TRANS 3001 {} 49.50\r\n}\r\n")},
        {"an amount that is no number", SieFile("#IB 0 1930 tio\r\n#IB 0 2081 -10.00\r\n")},
        {"an amount beyond any balance", SieFile("#IB 0 1930 99999999999999999999999.00\r\n")},
        {"a balance of an account that the file does not name", SieFile("#IB 0 1999 10.00\r\n#IB 0 2081 -10.00\r\n")},
        {"a block of zeros over a voucher's first line", SieFile(QByteArray(24, '\0') + voucher.sliced(voucher.indexOf('\r')))},
        {"a voucher row outside a voucher", SieFile("#TRANS 1930 {} -49.50\r\n#TRANS 3001 {} 49.50\r\n")},
    };
    QStringList findings;
    for (const auto& [what, bytes] : cases) {
        const TempFolder folder;
        const QString path = folder.Write(u"fel.se", bytes);
        User().boxes.clear();
        MappedBooks books;
        const bool imported = books.Import(path);
        const QString told = User().Texts().join(u" | ");
        if (imported && User().boxes.empty())
            findings.append(QString::fromLatin1(what) + QStringLiteral(": imported without a word"));
        AttackReport(
            QStringLiteral("SIE, %1: %2; %3")
                .arg(QString::fromLatin1(what), imported ? QStringLiteral("imported") : QStringLiteral("refused"), told.left(160)));
    }
    AttackReport(QStringLiteral("SIE: %1 faulty files, %2 findings").arg(std::size(cases)).arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

} // namespace
