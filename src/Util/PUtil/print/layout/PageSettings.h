#pragma once

// The settings of a page, and of the printer that it is meant for.

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <QMargins>

#include <optional>

// Keep leaves things as they are; Default is the printer's own value.
enum class Duplex { Keep = -2, Default = -1, Simplex = 1, Vertical = 2, Horizontal = 3 };
enum class Orientation { Keep = -2, Default = -1, Portrait = 1, Landscape = 2 };

struct PageScale {
    int x = 100, y = 100; // percent

    bool operator==(const PageScale&) const = default;
};

struct PrinterSettings {
    QString name;
    Duplex duplex = Duplex::Simplex;
    Orientation orientation = Orientation::Portrait;
    int copies = 1; // as the print dialog asked for them

    bool operator==(const PrinterSettings&) const = default;
};

// What a page asks of the printer. None of it affects the preview or a PDF file, except the orientation.
struct PageSettings {
    bool startOnFront = false;
    Duplex duplex = Duplex::Default;
    Orientation orientation = Orientation::Default;
    PageScale scale;
    std::optional<PrinterSettings> printer; // none for the default printer
    bool takesPrinterAdjustment = false;    // moved on the paper by the adjustment saved for the printer (ReadPrintAdjustment)
};

// The paper and its margins in twips.
struct PageGeometry {
    QSize size = a4Size;
    QMargins margins;
    int bottomLimit = a4Size.height(); // the standard footer starts no lower

    PageRect PrintableArea() const
    {
        return {margins.left(), margins.top(), size.width() - margins.right(), size.height() - margins.bottom()};
    }
};

// The base of the records with which the print centre tells an item how to print.
class CPrintInfoStruct {
public:
    virtual ~CPrintInfoStruct() = default;

    Duplex duplex = Duplex::Default;
    Orientation orientation = Orientation::Default;
    QMargins marginsMm; // all zero for the default
    PageScale scale;
};
