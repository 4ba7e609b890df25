// The appendices as a printout of the print centre: the index and then the current, the chosen, the used or all appendices, each its
// own part of a merged PDF. External documents join a merged PDF, and are listed elsewhere; embedded appendices are listed.
#pragma once

class CBlkData2;
class FrameServices;
class PrintRun;

/// Lets the print centre print the appendices, and adds "Skriv ut bilaga (PDF)...", which shows the current appendix as a PDF file.
void RegisterAppendixPrintouts(FrameServices& frame);
/// That command: an external document opens as it is, and an embedded appendix is refused with a warning.
void OnShowAppendixOutput();

/// One appendix that prints its pages: the main form with its actions, without them or both, the others by their page templates.
/// False, with nothing queued, for an external document, an embedded appendix, or a main form that is to show neither variant.
bool AddAppendixToJob(PrintRun& run, CBlkData2& block, bool withoutActions, bool withActions, bool withStatus);
