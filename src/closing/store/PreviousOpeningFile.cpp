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
    if (books.closing.vouchersNotImported > 0)
        file += Format(u"#UTELAMNADE %d\n", books.closing.vouchersNotImported);
    for (const CKonto& account : books.accounts.All()) {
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

void ReadPreviousOpeningBalances(Books& books, const QString& path)
{
    CKontoHanterare& accounts = books.accounts;
    books.closing.vouchersNotImported = 0;
    for (CKonto& account : accounts.All()) {
        account.FGIBSALDO.SetEmpty();
        account.IBSALDO.SetEmpty();
    }
    if (!FileExists(path))
        return;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return;
    }
    enum Keyword { PreviousOpening, Opening, NotImported };
    for (QString line; file.ReadLine(line);) {
        const int keyword = SieKeywordIndex(line, u"FGIB\tIB\tUTELAMNADE");
        if (keyword == NotImported) {
            books.closing.vouchersNotImported = std::max(SieGetField(line, 1).toInt(), 0);
            continue;
        }
        CKonto* account = keyword >= 0 ? accounts.FindAccount(SieGetField(line, 1).toInt()) : nullptr;
        if (account)
            (keyword == PreviousOpening ? account->FGIBSALDO : account->IBSALDO) = SieGetFieldNum2(line, 2);
    }
}
