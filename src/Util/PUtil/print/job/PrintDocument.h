#pragma once

// A print job that knows where its pages are to go, and the one call that prints or previews a single object.

#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/job/PrintHost.h"

enum class OutputMode { Ask = 0, Print = 1, Preview = 2, Pdf = 3 };

class CPrintDocument : public CPrintHandler {
public:
    OutputMode outputMode = OutputMode::Ask;
    PreviewKind previewKind = PreviewKind::Modal;
};

// The object provides its own page header. When it lays out no page, nothing is shown.
void PrintOrPreview(CPrintData& item, OutputMode mode, PrintDialog dialog = PrintDialog::Shown, PreviewKind kind = PreviewKind::Modal,
                    std::unique_ptr<CPrintInfoStruct> settings = {});

// An empty job that shows the print dialog, for callers that add several items themselves.
std::unique_ptr<CPrintHandler> CreatePrintHandler(PlayMode mode);
