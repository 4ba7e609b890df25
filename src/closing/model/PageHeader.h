#pragma once

// The standard head of a printed report's pages: title, page number, date of printing, company and period.

#include "closing/model/ClosingKinds.h"

#include <QString>

class CBaseBokfData;
class CPrintData;

struct PageHeaderFont {
    QString face;
    int points = 0;

    // The font that the user has chosen for reports.
    static PageHeaderFont OfReports();
    // For pages of the annual report, which has a font of its own; its size is reduced.
    static PageHeaderFont OfAnnualReport(const QString& face, int points);
};

// The page counts from 0.
void PrintPageHeader(CPrintData& printout, const CBaseBokfData& closing, const QString& title, int page,
                     Language language = Language::Swedish, const PageHeaderFont& font = PageHeaderFont::OfReports());
