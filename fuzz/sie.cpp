// A SIE file: its header as the file lists show it, and the accounts, balances and vouchers as the guide of a new closing imports them.

#include "support/Fuzz.h"

#include "Util/PUtil/files/SieFileInfo.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "exchange/sie/fixtures/ImportedExample.h"

std::vector<QByteArray> Seeds()
{
    return {ReadSeedFile(ExampleSiePath()),
            "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n#KONTO 1930 \"Bank\"\r\n#KONTO 2081 Aktiekapital\r\n"
            "#IB 0 1930 25000.00\r\n#IB 0 2081 -25000.00\r\n#VER A 1 20250105 \"Kaffe\"\r\n{\r\n#TRANS 1930 {} -49.50\r\n"
            "#TRANS 2081 {1 \"Mora\"} 49.50 20250105 \"rad\"\r\n}\r\n"};
}

void Read(const QByteArray& bytes)
{
    const QString path = WriteInput(u"input.se", bytes);
    SieFileInfo info;
    ReadSieFileInfo(path, info);
    MappedBooks books;
    books.Import(path);
}
