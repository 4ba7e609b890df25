/*
 * Stores the done marks as a count followed by four fields for each mark. Nothing in the section
 * names a field, so the writer and the reader must keep the same order.
 */
#include "closing/model/DoneMarks.h"

#include "Util/PUtil/files/PCacheFile.h"

namespace {
constexpr int mostMarks = 100'000;
}

bool WriteDoneMarks(CPCacheFile& file, const DoneMarks& marks)
{
    file.WriteInt32(static_cast<int>(marks.size()));
    for (const CKlarCheckDekl& mark : marks) {
        file.WriteInt32(mark.checkId);
        file.WriteString16(mark.doneBy);
        file.WriteString16(mark.doneDate.ToStringFullYear());
        file.WriteString16(mark.detailText);
    }
    return file.IsOk();
}

bool ReadDoneMarks(CPCacheFile& file, DoneMarks& marks)
{
    const int count = file.ReadInt32();
    // A count that is negative or above the limit reads no marks, and leaves the list as it was.
    for (int index = 0; index < count && count <= mostMarks && !file.HasReadPastEnd(); ++index) {
        CKlarCheckDekl& mark = marks.emplace_back();
        mark.checkId = file.ReadInt32();
        mark.doneBy = file.ReadString16();
        mark.doneDate.SetText(file.ReadString16());
        mark.detailText = file.ReadString16();
    }
    return file.IsOk() && !file.HasReadPastEnd();
}
