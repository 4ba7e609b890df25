#pragma once

// A second name for a file that is there.

#include <QStringView>

// Both names then show every change made to the file in place, and a file put over either name by renaming leaves the other with
// the old one. Only on the same file system. Answers 0 or the system's error number; where no such name can be made, the caller
// copies instead.
int CreateHardLink(QStringView existing, QStringView link);
