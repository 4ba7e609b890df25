#pragma once

// Opens closings of the formats older than the current reader reads, for CBokfData::olderFormats. The program installs one at start.

#include "closing/store/ClosingLinks.h"

#include <QStringList>

#include <functional>

class OlderFormats : public IOlderFormats {
public:
    ReadStatus Read(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options) override;
    void OnSaved(CBokfData& data) override;

    // Shows the conversion report to the user who opened the closing; absent, the report is not shown.
    std::function<void(const QStringList& lines)> showReport;
};
