// A dBASE table of an old closing with its memo file, read as the conversion of such a closing reads its tables.

#include "support/Fuzz.h"

#include "closing/model/LegacyTable.h"
#include "closing/model/fixtures/LegacyFiles.h"

std::vector<QByteArray> Seeds()
{
    // A seed is the table, a line of 16 '#', and the memo file.
    const QByteArray separator(16, '#');
    return {DbfTable({{"NR", "KOD", "RADNR", "USER", "KLAR", "DATUM", "MEMO"},
                      {"1", "7", "12", "AB", "1", "20250105", "1"},
                      {"2", "8", "", "", "0", "", "2"}}) +
                separator + MemoFile({"Stäm av banken\x1fRef\x1fKommentar", "Andra"}),
            DbfTable({{"KONTONR", "NAMN", "SALDO"}, {"1930", "Bank", "1250.75"}, {"2081", "Aktiekapital", "-25000.00"}})};
}

void Read(const QByteArray& bytes)
{
    const qsizetype split = bytes.indexOf(QByteArray(16, '#'));
    WriteInput(u"TABELL.DBF", split < 0 ? bytes : bytes.left(split));
    WriteInput(u"TABELL.DBT", split < 0 ? QByteArray() : bytes.mid(split + 16));
    for (const char* key : {"NR", "KONTONR"}) {
        LegacyTable table(InputFolder() + "TABELL", key);
        for (int records = 0; records < 10'000 && table.NextRecord(); ++records) {
            table.Number("NR");
            table.Text("NAMN");
            table.Amount("SALDO");
            table.HasColumn("KLAR");
            table.Memo(ReadMemoText);
            table.Memo(ReadMemoTextTrimmed);
            table.Memo(ReadMemoText1024);
        }
    }
}
