/*
 * Keeps the installed dialogs in one atomic pointer, which installing swaps in one step.
 */
#include "exchange/web/WebDialogs.h"

#include <atomic>

namespace {
std::atomic<WebDialogs*> installed{nullptr};
}

WebDialogs* InstallWebDialogs(WebDialogs* dialogs)
{
    return installed.exchange(dialogs);
}
WebDialogs* InstalledWebDialogs()
{
    return installed;
}
