/*
 * Walks the laid-out pages in order and turns each rubric mark among their print commands into a
 * marker with its page, text and rubric.
 */
#include "report/annual/print/RubricMarkers.h"

#include "Util/PUtil/print/layout/LinePrint.h"

// Heights go from twips to pixels: 1440 twips at 96 dots per inch give 96.
QList<RubricMarker> CollectRubricMarkers(CLinePrint& layout, int pageCount, int dotsPerInch)
{
    QList<RubricMarker> markers;
    for (int page = 0; page < pageCount; ++page)
        for (const auto& command : layout.GetPageList(page).GetCommands())
            if (const auto* marker = dynamic_cast<const CRepPrintPlaceHolderPrintCommand*>(command.get()))
                markers.append({page, ScaleRounded(marker->y, dotsPerInch, twipsPerInch), marker->text, marker->rubric});
    return markers;
}
