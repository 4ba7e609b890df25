#include "print/ui/PrintCommands.h"

#include "app/base/FrameServices.h"
#include "print/ui/PrintCentralDlg.h"

void RegisterPrintCentre(FrameServices& frame)
{
    frame.commands.Add(Cmd::PrintCentre, [] { RunPrintCentre(Frame().Data()); });
    frame.commands.Add(Cmd::PrintCentreButton, [] { RunPrintCentre(Frame().Data()); });
}
