// The pages and commands of the annual report: the view of the "Årsredovisning" group and its editor.
#pragma once

class FrameServices;
class QString;

void RegisterReportPages(FrameServices& frame);

// Opens the annual report at the document whose title is the text, ignoring case; with an empty text or no such document the report
// opens where it was. The closing counts as changed afterwards. False when no closing is open or the report page could not be opened.
bool GoToAnnualReportHeading(const QString& text);
