// The module's one entry: the object for the exchange server's ProgID, or null for any other.

#include "exchange/server/DVXExchangeObj.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT IDVXExchange2* DVXCreateObject(const char* progId, const DVXExchangeHost* host)
{
    if (!progId || qstrcmp(progId, dvxExchangeProgId) != 0)
        return nullptr;
    return new CDVXExchangeObj(host ? *host : DVXExchangeHost{});
}
