/*
 * Saves and restores the opening balances of the accounts, last year's as FGIB and this year's as
 * IB, with the number of vouchers left out of the import. The reader first clears these values in
 * the books and then fills in what the file holds, so the chart of accounts must be loaded before
 * it runs. A new kind of record has to be added to the writer, the reader's keyword list and the
 * layout alike.
 */
#include "closing/store/PreviousOpeningFile.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/model/SideFile.h"

bool WritePreviousOpeningBalances(const Books& books, const QString& path)
{
    QString file = QStringLiteral("#VERSION 0\n");
    // A count of zero gets no record, and the reader sets zero before it looks for one.
    if (books.closing.vouchersNotImported > 0)
        file += Format(u"#UTELAMNADE %d\n", books.closing.vouchersNotImported);
    for (const CKonto& account : books.accounts.All()) {
        // An empty balance is unknown, which is not the same as zero, so it gets no record and is
        // empty again after reading.
        if (!account.FGIBSALDO.IsEmpty())
            file += Format(u"#FGIB %d %s\n", account.KONTONR, account.FGIBSALDO.ToText(NumberMode::Plain, u'.'));
        if (!account.IBSALDO.IsEmpty())
            file += Format(u"#IB %d %s\n", account.KONTONR, account.IBSALDO.ToText(NumberMode::Plain, u'.'));
    }
    file += QStringLiteral("#FILSLUT\n");
    return ReplaceSideFile(path, EncodeText(file));
}

const SieFileLayout& PreviousOpeningFileLayout()
{
    static const SieFileLayout layout{
        .head = {QStringLiteral("VERSION"), QStringLiteral("UTELAMNADE"), QStringLiteral("FGIB"), QStringLiteral("IB")},
        .last = QStringLiteral("FILSLUT")};
    return layout;
}

QList<int> ReadPreviousOpeningBalances(Books& books, const QString& path)
{
    CKontoHanterare& accounts = books.accounts;
    books.closing.vouchersNotImported = 0;
    // Cleared before the file is looked for, so that balances from an earlier reading do not
    // linger when it is missing or cannot be opened.
    for (CKonto& account : accounts.All()) {
        account.FGIBSALDO.SetEmpty();
        account.IBSALDO.SetEmpty();
    }
    QList<int> unplaced;
    if (!FileExists(path))
        return unplaced;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return unplaced;
    }
    enum Keyword { PreviousOpening, Opening, NotImported };
    int lineNumber = 0;
    for (QString line; file.ReadLine(line);) {
        ++lineNumber;
        // The keywords stand in the order of the enum above. VERSION, FILSLUT and unknown records
        // give a negative index and are skipped without being reported.
        const int keyword = SieKeywordIndex(line, u"FGIB\tIB\tUTELAMNADE");
        if (keyword < 0)
            continue;
        bool isNumber = false;
        const int number = SieGetField(line, 1).toInt(&isNumber);
        if (keyword == NotImported) {
            if (!isNumber)
                unplaced.append(lineNumber);
            // A field that is no number gives 0 and is reported above. A negative count such as -3
            // also becomes 0, but is not reported.
            books.closing.vouchersNotImported = std::max(number, 0);
            continue;
        }
        CKonto* account = isNumber ? accounts.FindAccount(number) : nullptr;
        const CNum2 amount = SieGetFieldNum2(line, 2);
        if (!account || amount.IsInvalid()) {
            unplaced.append(lineNumber);
            continue;
        }
        (keyword == PreviousOpening ? account->FGIBSALDO : account->IBSALDO) = amount;
    }
    return unplaced;
}
