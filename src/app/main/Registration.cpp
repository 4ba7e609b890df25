#include "app/main/Registration.h"

#include "app/base/FrameServices.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "blocks/ui/AppendixWindows.h"
#include "blocks/forms/projects/ProjectForms.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "blocks/forms/wages/WagesForms.h"
#include "closing/ui/program/ProgramCommands.h"

void RegisterAllTopics(FrameServices& frame, CBokBaseApp& settings, HelpSystem& help)
{
    // The topics of closing/ui, blocks/ui, report/ui, report/editor, print/ui and exchange/ui add their rows here, one call each.
    // A command that no topic adds stays disabled in the menus and on the tool bar.
    RegisterProgramPages(frame);
    RegisterProgramCommands(frame, settings, help);
    RegisterAppendixViews(frame);
    // Still to come: RegisterSession(frame) of closing/ui/session/SessionCommands.h, which opens, creates, saves and deletes closings
    // and serves Cmd::OpenNamedClosing, Cmd::Welcome and Cmd::AutoSave.
}

void RegisterBlockKinds()
{
    RegisterLedgerForms();
    RegisterReceivablesForms();
    RegisterWagesForms();
    RegisterProjectForms();
}
