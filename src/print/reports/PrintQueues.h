#pragma once

// The queuing of the kinds whose printouts this folder makes, as the print run calls them.

class PrintRun;

void QueueGeneralLedger(PrintRun& run);
void QueueReports(PrintRun& run);
void QueueEnglishReports(PrintRun& run);
void QueueMappingReports(PrintRun& run);
void QueueAccountSummary(PrintRun& run);
