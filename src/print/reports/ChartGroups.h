#pragma once

// The reports by account set the classes of the chart apart with an empty line: the assets, the liabilities, the income statement
// (classes 3 to 8 as one) and class 9. A group is the account number divided by 1000; the first group of a report gets no gap when it
// is class 1.
inline bool GetsGroupGap(int group, int previousGroup)
{
    return group == 2 || group == 3 || group == 9 || (group == 1 && previousGroup != -1);
}
