#include "Util/PUtil/files/HelpTopic.h"

#include "Util/PUtil/values/Int.h"
#include "Util/Platform/Prompt.h"

bool ShowHelpTopic(QStringView topic)
{
    constexpr int firstTopicContext = 0x20000;
    CInt number;
    int context = 0;
    if (!number.SetFromText(topic) || __builtin_add_overflow(firstTopicContext, number.GetValue(), &context))
        return false;
    ShowHelpContext(context);
    return true;
}
