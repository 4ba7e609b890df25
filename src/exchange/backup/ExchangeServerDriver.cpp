/*
 * Runs each exchange command through a server object made by a separately loaded module. A command
 * wraps its call in a lambda and passes it to WithServer, which loads the module, creates the
 * object, sets the header, makes the call and releases the object. The results arrive through
 * variables that the lambda captures by reference, and they are returned only when the server
 * answered ExchangeOk. The header text is kept in the driver, because no server object lives on
 * between two commands.
 */
#include "exchange/backup/ExchangeServerDriver.h"

#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "exchange/server/DVXExchange2.h"

#include <QLibrary>

namespace {

// The services installed now, handed to the server so that its questions are the program's, or a test's.
DVXExchangeHost CurrentHost()
{
    DVXExchangeHost host;
    // Installing returns the service that was there before, which is how the current one is read
    // here. Each service is therefore replaced by null for a moment and put back at once; without
    // the second call the program would be left without it.
    host.prompter = InstallPrompter(nullptr);
    InstallPrompter(host.prompter);
    host.files = InstallFileChooser(nullptr);
    InstallFileChooser(host.files);
    host.progress = InstallProgressDisplay(nullptr);
    InstallProgressDisplay(host.progress);
    host.automation = IsAutomationMode();
    return host;
}

} // namespace

CExchangeServerDriver::CExchangeServerDriver(QString path)
    : modulePath(path.isEmpty() ? AppendPath(GetProgramFolder(), dvxExchangeModuleName) : std::move(path))
{}

bool CExchangeServerDriver::IsAvailable()
{
    // Resolving loads the module, so a file that exists but lacks the creating function also
    // counts as not available.
    QLibrary module(modulePath);
    return module.resolve(dvxCreateObjectSymbol) != nullptr;
}

// False covers three cases alike: the function was not found, no object was made, or the call
// answered something other than ExchangeOk.
template <class Call>
bool CExchangeServerDriver::WithServer(const Call& call)
{
    // Loaded for each command, as the server would be created for each; it stays loaded once it has been.
    QLibrary module(modulePath);
    const auto create = reinterpret_cast<DVXCreateObjectFunction>(module.resolve(dvxCreateObjectSymbol));
    if (!create)
        return false;
    // The server gets the address of this local, so it has to stay in scope until the object has
    // been released.
    const DVXExchangeHost host = CurrentHost();
    IDVXExchange2* server = create(dvxExchangeProgId, &host);
    if (!server)
        return false;
    server->SetHeaderText(headerText);
    const bool ok = call(*server) == ExchangeOk;
    server->Release();
    return ok;
}

std::optional<QString> CExchangeServerDriver::SendVallkor(const SendRequest& request)
{
    QString savedIn;
    const bool sent = WithServer([&](IDVXExchange2& server) {
        return server.SendVallkor(request.dataFolder, request.customerNumber, request.companyName, request.orgNumber, request.companyType,
                                  request.closing, request.sendEmail, request.savePath, &savedIn, request.standalone);
    });
    return sent ? std::optional(savedIn) : std::nullopt;
}

std::optional<ReceivedClosing> CExchangeServerDriver::ReceiveVallkor(const ReceiveRequest& request)
{
    // Fields that the server filled in before it failed are dropped with this local.
    ReceivedClosing received;
    const bool ok = WithServer([&](IDVXExchange2& server) {
        return server.ReceiveVallkor(request.dataFolder, &received.customerNumber, &received.companyName, &received.orgNumber,
                                     &received.companyType, &received.closing, request.savePath, &received.savePath, request.orgNumber,
                                     request.customerNumber, request.standalone);
    });
    return ok ? std::optional(received) : std::nullopt;
}

std::optional<QString> CExchangeServerDriver::SendRevisionUtanDVX(const RevisionRequest& request)
{
    QString packedIn;
    const bool packed = WithServer([&](IDVXExchange2& server) {
        return server.SendRevisionUtanDVX(request.customerNumber, request.companyName, request.orgNumber, request.fiscalYear,
                                          request.dataFolder, false, request.savePath, &packedIn, request.standalone, request.embedded);
    });
    return packed ? std::optional(packedIn) : std::nullopt;
}
