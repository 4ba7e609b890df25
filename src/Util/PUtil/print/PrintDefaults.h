#pragma once

// The program-wide values that every printout starts from. The program fills them in from its settings.

#include <QMargins>
#include <QPoint>
#include <QString>

#include <functional>

struct PrintDefaults {
    QString face = QStringLiteral("Arial");
    QPoint offsetMm;
    QMargins portraitMarginsMm{25, 25, 25, 25};
    QMargins landscapeMarginsMm{25, 25, 25, 25};
    // Answers true while the open closing has a K3 report that is submitted digitally, whose pages are numbered 3/12 and not 3(12).
    std::function<bool()> slashPageNumbers;
    // Where the dialog for a PDF file starts.
    std::function<QString()> exportFolder;
};

PrintDefaults& GetPrintDefaults();
