#include "closing/older/OlderFormats.h"

#include "closing/older/OlderReader.h"

ReadStatus OlderFormats::Read(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options)
{
    OlderReader reader(data, file, options);
    const ReadStatus status = reader.Read();
    if (status == ReadStatus::Opened && reader.ShouldShowReport() && showReport)
        showReport(reader.GetReport());
    return status;
}

// The dBASE tables went with the save itself; nothing else is left of the old format.
void OlderFormats::OnSaved(CBokfData&) {}
