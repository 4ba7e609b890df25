/*
 * Holds the one exchange server the program uses, and moves a received closing into the data
 * folder. The setter and the getter share a single pointer, which is null until a server is
 * installed. Accepting a closing runs in a fixed order: the names are checked, the company file is
 * read and then created or, after a question, rewritten, and last the closing's folder is handed
 * on to be prepared.
 */
#include "exchange/backup/ExchangeServer.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/ClosingServices.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/KHAppData.h"
#include "closing/store/lifecycle/OpenClosing.h"

namespace {

IExchangeServer* installed = nullptr;

// Blanks around the number are accepted: " 2 " gives CompanyType(2), while an empty text or "2a"
// gives None.
CompanyType TypeOf(const QString& text)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    return number ? CompanyType(value) : CompanyType::None;
}

} // namespace

void InstallExchangeServer(IExchangeServer* server)
{
    installed = server;
}

IExchangeServer* GetExchangeServer()
{
    return installed;
}

bool AcceptReceivedClosing(CBokfData& data, const QString& dataFolder, const ReceivedClosing& received)
{
    // An empty organisation number is refused silently; the warning below is only for a name that
    // is present but not allowed.
    if (received.orgNumber.isEmpty())
        return false;
    // The names come from a file from outside: joined unchecked, ".." or a separator would lead out of the data folder.
    for (const QString& name : {received.orgNumber, received.closing}) {
        if (!IsPlainName(name)) {
            PMessageBoxWarning(Format(u"Det mottagna vallkoret kan inte tas emot: namnet '%s' är inte ett tillåtet mappnamn.", name));
            return false;
        }
    }
    const QString companyFolder = AppendPathWithSlash(dataFolder, received.orgNumber);
    const CompanyType receivedType = TypeOf(received.companyType);
    if (const std::optional<CompanyFile> existing = ReadCompanyFile(companyFolder)) {
        if (existing->type != receivedType) {
            const QString text =
                Format(u"Aktuell företagsform (%s) för %s skiljer sig från företagsform från emottaget vallkor (%s). Vill du byta till %s?",
                       GetCompanyFormName(existing->type), received.companyName, GetCompanyFormName(receivedType),
                       GetCompanyFormName(receivedType));
            // Only answer 1 leads to a write. The name already in the company file is written
            // back, so just the type changes. Answering no, or a failed write, does not stop the
            // closing from being prepared below.
            if (PMessageBoxQuestion(text, u"Ja, byt företagsform;Nej, byt inte", 2, 2) == 1 &&
                !WriteCompanyFile(companyFolder, {existing->name, receivedType}))
                PMessageBoxWarning(Format(u"Kan inte skapa datafil i '%s'", AppendPath(companyFolder, companyFileName)));
        }
    } else if (!CreateFolderPath(companyFolder) || !WriteCompanyFile(companyFolder, {received.companyName, receivedType})) {
        PMessageBoxWarning(Format(u"Kan inte skapa datafil i '%s'", AppendPath(companyFolder, companyFileName)));
        return false;
    }
    return PrepareRestoredClosing(data, AppendPathWithSlash(companyFolder, received.closing), StartMode::Standalone);
}
