#pragma once

// The parts of the report that are composed from the closing's data, and not from a rubric's own texts.

class CReportRub;
class ReportPen;

void PrintFrontPage(ReportPen& pen);
void PrintManagementReportIntro(ReportPen& pen, CReportRub& rubric);
void PrintAdoptionCertificate(ReportPen& pen, CReportRub& rubric);
