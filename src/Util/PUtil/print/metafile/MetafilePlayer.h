#pragma once

// Writes a recorded page as an enhanced metafile, the form in which other programs expect printouts in exchange files.

#include "Util/PUtil/print/drawing/RecordedPage.h"

QByteArray ToEnhancedMetafile(const RecordedPage& page);
