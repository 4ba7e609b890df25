// The main window's commands that open the print centre and print the current appendix.
#pragma once

class CPrintList;
class FrameServices;

// "&Utskriftscentral..." opens it as defaults leave it; the print button first chooses the printout of the page the user stands on.
// Also "Skriv ut bilaga (PDF)...", which shows the current appendix as a PDF file, and the printouts of other pages that the print
// centre's run takes: the closing check and the appendix index.
void RegisterPrintCentre(FrameServices& frame);

// The print centre, with the current appendix preset and, from a page, the printout that fits the page the user stands on.
void OpenPrintCentre(bool fromPage);

// Chooses in the list the printout that fits the page of that navigation node; nothing for a page without one.
void PresetFromPage(CPrintList& list, int pageId);
