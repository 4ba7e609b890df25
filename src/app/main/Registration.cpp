#include "app/main/Registration.h"

#include "app/base/FrameServices.h"

void RegisterAllTopics(FrameServices& frame)
{
    // The topics of closing/ui, blocks/ui, report/ui, report/editor, print/ui and exchange/ui add their rows here, one call each:
    //     RegisterSession(frame);    closing/ui/session/SessionCommands.h: open, create, save and delete closings, autosave
    //     RegisterProgram(frame);    closing/ui/program: the program's own commands and dialogs
    // A command that no topic adds stays disabled in the menus and on the tool bar.
    (void)frame;
}
