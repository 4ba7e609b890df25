#include "closing/store/PreviousOpeningFile.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/KontoHanterare.h"
#include "closing/model/SideFile.h"

bool WritePreviousOpeningBalances(const CKontoHanterare& accounts, const QString& path)
{
    QString file = QStringLiteral("#VERSION 0\n");
    for (const CKonto& account : accounts.All()) {
        if (!account.FGIBSALDO.IsEmpty())
            file += Format(u"#FGIB %d %s\n", account.KONTONR, account.FGIBSALDO.ToText(NumberMode::Plain, u'.'));
    }
    file += QStringLiteral("#FILSLUT\n");
    return ReplaceSideFile(path, EncodeText(file));
}

const SieFileLayout& PreviousOpeningFileLayout()
{
    static const SieFileLayout layout{.head = {QStringLiteral("VERSION"), QStringLiteral("FGIB")}, .last = QStringLiteral("FILSLUT")};
    return layout;
}

QList<int> ReadPreviousOpeningBalances(CKontoHanterare& accounts, const QString& path)
{
    for (CKonto& account : accounts.All())
        account.FGIBSALDO.SetEmpty();
    QList<int> unplaced;
    if (!FileExists(path))
        return unplaced;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return unplaced;
    }
    int lineNumber = 0;
    for (QString line; file.ReadLine(line);) {
        ++lineNumber;
        if (SieKeywordIndex(line, u"FGIB") != 0)
            continue;
        bool isNumber = false;
        const int accountNumber = SieGetField(line, 1).toInt(&isNumber);
        CKonto* account = isNumber ? accounts.FindAccount(accountNumber) : nullptr;
        const CNum2 amount = SieGetFieldNum2(line, 2);
        if (!account || amount.IsInvalid()) {
            unplaced.append(lineNumber);
            continue;
        }
        account->FGIBSALDO = amount;
    }
    return unplaced;
}
