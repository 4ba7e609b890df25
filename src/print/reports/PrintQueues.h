#pragma once

// The queuing of the kinds whose printouts this folder makes, as the print run calls them.

class Books;
class PrintRun;

// The closing's English translation is on, and it is not a digital K3 closing.
bool IsEnglishOutputOn(const Books& books);

void QueueGeneralLedger(PrintRun& run);
void QueueReports(PrintRun& run);
void QueueEnglishReports(PrintRun& run);
void QueueMappingReports(PrintRun& run);
void QueueAnnualReport(PrintRun& run);
void QueueEnglishAnnualReport(PrintRun& run);
void QueueAccountSummary(PrintRun& run);
