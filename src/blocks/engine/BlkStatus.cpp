/*
 * Lets the base class change the value, then marks the block modified and brings its status text
 * up to date.
 */
#include "blocks/engine/BlkStatus.h"

#include "blocks/engine/BlkData2.h"

void CBlkStatus::SetNone()
{
    CStatus::SetNone();
    block.SetModified();
    block.UpdateStatusText();
}

void CBlkStatus::SetDone()
{
    // Read before the base call overwrites it. Marking a done block again still sets it modified,
    // but does not call OnMarkedReady a second time.
    const bool wasDone = GetValue() == Done;
    CStatus::SetDone();
    block.SetModified();
    if (wasDone)
        return;
    block.OnMarkedReady();
    block.UpdateStatusText();
}

void CBlkStatus::SetChanged()
{
    CStatus::SetChanged();
    block.SetModified();
    block.UpdateStatusText();
}
