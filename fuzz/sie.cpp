// A SIE file: its header as the file lists show it, and the accounts, balances and vouchers as the guide of a new closing imports them;
// also past the warnings, as a user who goes on through them.

#include "support/Fuzz.h"

#include "Util/PUtil/files/SieFileInfo.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "support/ScriptedUser.h"

#include <cstdlib>

namespace {

// A user who presses Enter at every box: the import goes on past each warning about the file, as far as the file lets it.
class GoingOnUser : public Prompter {
public:
    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        texts << request.text;
        return {request.defaultButton, request.checked};
    }

    QStringList texts;
};

// What the import reads of the file, with its vouchers read in such parts: the boxes and each voucher's rows, past every warning.
QStringList ReadInParts(const QString& path, const SieVoucherParts& parts)
{
    const SieVoucherParts kept = std::exchange(CImportSIEKonto::voucherParts, parts);
    GoingOnUser goingOn;
    Prompter* const scripted = InstallPrompter(&goingOn);
    MappedBooks books;
    CImportSIEKonto import(books, books.mapping);
    import.ReadSieFile(path, nullptr, PreviousYearValues::Import);
    InstallPrompter(scripted);
    CImportSIEKonto::voucherParts = kept;
    QStringList read = goingOn.texts;
    for (const CTrans& voucher : import.GetVouchers().All()) {
        QString line = voucher.FormatVoucherId() + u' ' + voucher.date.ToString() + u' ' + voucher.text;
        for (const CTransRad& row : voucher.rows)
            line += QStringLiteral(" | %1 %2 %3").arg(row.account).arg(row.GetAmount().ToText(), row.GetText());
        read << line;
    }
    return read;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    return {ReadSeedFile(ExampleSiePath()),
            "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n#KONTO 1930 \"Bank\"\r\n#KONTO 2081 Aktiekapital\r\n"
            "#IB 0 1930 25000.00\r\n#IB 0 2081 -25000.00\r\n#VER A 1 20250105 \"Kaffe\"\r\n{\r\n#TRANS 1930 {} -49.50\r\n"
            "#TRANS 2081 {1 \"Mora\"} 49.50 20250105 \"rad\"\r\n}\r\n",
            // The records of period balances, budgets, field codes and subdimensions, which the example company's file lacks.
            "#FLAGGA 0\r\n#SIETYP 3\r\n#ORGNR 559999-0016\r\n#RAR 0 20250101 20251231\r\n#RAR -1 20240101 20241231\r\n"
            "#KPTYP EUBAS97\r\n#KONTO 1930 Bank\r\n#SRU 1930 7281\r\n#KONTO 3001 \"F\x94rs\x84ljning\"\r\n#SRU 3001 7410\r\n"
            "#DIM 1 Resultatenhet\r\n#UNDERDIM 21 Avdelning 1\r\n#OBJEKT 1 \"7\" Mora\r\n#IB 0 1930 100.00\r\n#IB -1 1930 80.00\r\n"
            "#UB -1 1930 100.00\r\n#UB 0 1930 350.00\r\n#RES 0 3001 -250.00\r\n#PSALDO 0 202503 1930 {} 175.00\r\n"
            "#PSALDO 0 202503 1930 {1 \"7\"} 75.00\r\n#PSALDO -1 202412 1930 {} 100.00\r\n#PBUDGET 0 202503 3001 {} -90.00\r\n"};
}

void Read(const QByteArray& bytes)
{
    const QString path = WriteInput(u"input.se", bytes);
    SieFileInfo info;
    ReadSieFileInfo(path, info);
    // The scripted user cancels every box, so that an import stops at its first warning; this one goes on.
    for (const bool goesOn : {false, true}) {
        GoingOnUser goingOn;
        Prompter* const scripted = goesOn ? InstallPrompter(&goingOn) : nullptr;
        MappedBooks books;
        const bool imported = books.Import(path);
        if (goesOn)
            InstallPrompter(scripted);
        // Without a box the two imports are the same.
        if (imported || User().boxes.empty())
            break;
    }
    // Its vouchers read in parts of a few bytes, each on a thread of its own, read as they do in one.
    if (ReadInParts(path, {.smallest = 16, .handedOver = 1, .threads = 3}) != ReadInParts(path, {.smallest = qsizetype(1) << 40}))
        std::abort();
}
