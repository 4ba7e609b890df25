#pragma once

// Marks on the pages that tell where each rubric begins, so that a click in the preview can open it.

#include "Util/PUtil/print/layout/PrintCommand.h"

class CLinePrint;
class CReportRub;

class CRepPrintPlaceHolderPrintCommand : public CPlaceHolderPrintCommand {
public:
    explicit CRepPrintPlaceHolderPrintCommand(CReportRub& marked) : rubric(&marked) {}

    CReportRub* rubric;
};

struct RubricMarker {
    int page; // from 0
    int y;    // in pixels from the top of the paper
    QString text;
    CReportRub* rubric;
};

// For a print job's OnPagesLaidOut.
QList<RubricMarker> CollectRubricMarkers(CLinePrint& layout, int pageCount, int dotsPerInch);
