#pragma once

// The standard head of a printed report's pages: title, page number, date of printing, company and period.

#include "Util/PUtil/print/ReportFont.h"
#include "closing/model/ClosingKinds.h"

#include <QString>

class CBaseBokfData;
class CPrintData;

// The header's font on pages of the annual report, whose own font is larger than that of other reports.
ReportFont AnnualReportHeaderFont(const ReportFont& annualReportFont);

// The page counts from 0. Inside a printable object, call it as ::PrintPageHeader.
void PrintPageHeader(CPrintData& printout, const CBaseBokfData& closing, const QString& title, int page,
                     Language language = Language::Swedish, const ReportFont& font = GetReportFont());
