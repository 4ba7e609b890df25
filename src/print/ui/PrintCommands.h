// The main window's commands that open the print centre.
#pragma once

class FrameServices;

// "&Utskriftscentral..." opens it as defaults leave it; the print button first chooses the printout of the page the user stands on.
void RegisterPrintCentre(FrameServices& frame);
