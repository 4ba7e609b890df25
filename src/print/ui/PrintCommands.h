// The main window's commands that open the print centre.
#pragma once

class CPrintList;
class FrameServices;

// "&Utskriftscentral..." opens it as defaults leave it; the print button first chooses the printout of the page the user stands on.
void RegisterPrintCentre(FrameServices& frame);

// Chooses in the list the printout that fits the page of that navigation node; nothing for a page without one.
void PresetFromPage(CPrintList& list, int pageId);
