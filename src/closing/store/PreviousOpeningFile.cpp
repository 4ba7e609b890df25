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

void ReadPreviousOpeningBalances(CKontoHanterare& accounts, const QString& path)
{
    for (CKonto& account : accounts.All())
        account.FGIBSALDO.SetEmpty();
    if (!FileExists(path))
        return;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return;
    }
    for (QString line; file.ReadLine(line);) {
        if (SieKeywordIndex(line, u"FGIB") != 0)
            continue;
        if (CKonto* account = accounts.FindAccount(SieGetField(line, 1).toInt()))
            account->FGIBSALDO = SieGetFieldNum2(line, 2);
    }
}
