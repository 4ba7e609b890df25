#pragma once

// Runs work that writes files with a failure at one of its file steps: as a full disk fails it, or as a program killed at that
// moment leaves it. The steps are those that the platform layer's fault hook is asked about (see Util/Platform/SafeFile.h).
//
//     const auto steps = FileStepsOf([&] { data.SaveChanges(); });
//     for (int n = 0; n < int(steps.size()); ++n) { FailFileStep(n); ... ; KilledAtFileStep(n, [&] { data.SaveChanges(); }); ... }

#include "Util/Platform/SafeFile.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// Every file below a folder, by its path from there, with its bytes. Temporaries too.
using FolderFiles = std::map<QString, QByteArray>;
FolderFiles FilesBelow(const QString& folder);
// Removes everything below the folder and writes the files back.
void PutBack(const QString& folder, const FolderFiles& files);

// Each file is whole and as in one of the states, and every file of the first state is there. Files that the predicate calls
// temporary are passed over.
testing::AssertionResult IsFileByFileOneOf(const FolderFiles& now, const std::vector<const FolderFiles*>& states,
                                           const std::function<bool(const QString& path)>& temporary);

// Every file, other than those that the predicate calls temporary, is as in one of the states, the same one for all: a folder of one
// generation, as one run or the other left it, never some files of each.
testing::AssertionResult IsWholeOneOf(const FolderFiles& now, const std::vector<const FolderFiles*>& states,
                                      const std::function<bool(const QString& path)>& temporary);

struct FileStepTaken {
    FileStep step;
    QString target;
};
// The steps of a run of the work in which nothing fails.
std::vector<FileStepTaken> FileStepsOf(const std::function<void()>& work);
// From now on the step with this number from 0 fails as a full disk does, and no other. Until the hook is set again.
void FailFileStep(int failing);
// Runs the work in a child process that ends itself at the step with this number, before the step is taken, without a destructor
// or any cleanup. Answers whether it ended there.
bool KilledAtFileStep(int killed, const std::function<void()>& work);
