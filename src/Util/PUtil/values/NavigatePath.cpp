/*
 * Keeps the ids packed at the front of a fixed array whose other slots hold noId, so the first
 * noId marks the length and no count is stored.
 */
#include "Util/PUtil/values/NavigatePath.h"

#include <algorithm>

CNavigatePath::CNavigatePath() : firstParameter(ValueState::Empty), secondParameter(ValueState::Invalid)
{
    ids.fill(noId);
}

CNavigatePath::CNavigatePath(std::initializer_list<int> nodeIds) : CNavigatePath()
{
    for (const int id : nodeIds)
        Append(id);
}

int CNavigatePath::GetLevelCount() const
{
    return int(std::ranges::find(ids, noId) - ids.begin());
}

int CNavigatePath::GetId(int level) const
{
    // The lower bound serves GetLastId, which asks for level -1 when the path is empty.
    return level >= 0 && level < maxLevels ? ids[level] : noId;
}

bool CNavigatePath::Append(int nodeId)
{
    const int level = GetLevelCount();
    if (level == maxLevels)
        return false;
    ids[level] = nodeId;
    return true;
}
