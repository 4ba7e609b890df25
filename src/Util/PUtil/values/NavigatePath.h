// The address of a page in the navigation tree: the node ids from the root down, and two parameters for the page.
#pragma once

#include "Util/PUtil/values/Int.h"

#include <array>
#include <initializer_list>

class CNavigatePath {
public:
    static constexpr int maxLevels = 11;
    static constexpr int noId = -1;

    CNavigatePath();
    CNavigatePath(std::initializer_list<int> nodeIds);

    bool IsEmpty() const { return ids.front() == noId; }
    int GetLevelCount() const;
    // noId beyond the last level.
    int GetId(int level) const;
    int GetLastId() const { return GetId(GetLevelCount() - 1); }
    // False when the path is full.
    bool Append(int nodeId);
    // The parameters are not compared.
    bool HasSameIds(const CNavigatePath& other) const { return ids == other.ids; }

    CInt firstParameter;  // empty when new
    CInt secondParameter; // invalid when new

private:
    std::array<int, maxLevels> ids;
};
