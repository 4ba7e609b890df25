#pragma once

// The queuing of the kinds whose printouts this folder makes, as the print run calls them.

class Books;
class CBokfData;
class PrintRun;

// The closing's English translation is on, and it is not a digital K3 closing.
bool IsEnglishTranslationOn(const Books& books);
// While English output is on: checks the annual report's English texts and, when any is missing, says so; the run goes on.
void CheckEnglishTranslation(CBokfData& data);
// The same, only when the English annual report is chosen.
void CheckEnglishTranslationIfChosen(PrintRun& run);

void QueueGeneralLedger(PrintRun& run);
void QueueReports(PrintRun& run);
void QueueEnglishReports(PrintRun& run);
void QueueMappingReports(PrintRun& run);
void QueueAnnualReport(PrintRun& run);
void QueueEnglishAnnualReport(PrintRun& run);
void QueueAccountSummary(PrintRun& run);
void QueueControlBalanceSheet(PrintRun& run);
