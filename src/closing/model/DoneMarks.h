#pragma once

// The findings of the closing check that the user has marked as done. They outlive the findings, and are saved with the closing.

#include "Util/PUtil/values/PDate.h"

#include <QList>

class CPCacheFile;

struct CKlarCheckDekl {
    int checkId = 0;
    CPDate doneDate = CPDate::Unset();
    QString doneBy{};
    QString detailText{};
};

using DoneMarks = QList<CKlarCheckDekl>;

bool WriteDoneMarks(CPCacheFile& file, const DoneMarks& marks);
// Appends. An unreasonable count is taken as no marks; false when the section is cut.
bool ReadDoneMarks(CPCacheFile& file, DoneMarks& marks);
