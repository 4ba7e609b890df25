/*
 * Counts the file steps that some work takes, through the fault hook, then makes a chosen step
 * fail or ends a forked child at it. FileStepsOf gives the number of steps; FailFileStep or
 * KilledAtFileStep then takes one number from 0 for a repeat of the work. FilesBelow takes a
 * snapshot for the two checks to compare with known states, and PutBack restores a folder between
 * runs. The numbers fit only while the work takes the same steps each time.
 */
#include "support/FileFaults.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Must differ from the 0 with which the child ends when the work runs through.
constexpr int killedStatus = 86;
constexpr auto childTimeout = std::chrono::minutes(2);

} // namespace

FolderFiles FilesBelow(const QString& folder)
{
    FolderFiles files;
    // Hidden and system files count too, but an empty folder leaves no entry.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadTestFile(path);
    }
    return files;
}

void PutBack(const QString& folder, const FolderFiles& files)
{
    // Clearing first keeps files that are not in the map from surviving.
    QDir(folder).removeRecursively();
    for (const auto& [name, bytes] : files)
        WriteTestFile(QDir(folder).filePath(name), bytes);
}

testing::AssertionResult IsFileByFileOneOf(const FolderFiles& now, const std::vector<const FolderFiles*>& states,
                                           const std::function<bool(const QString& path)>& temporary)
{
    for (const auto& [name, bytes] : now) {
        if (temporary(name))
            continue;
        // Each file may match a different state: with a=1, b=1 in one and a=2, b=2 in the other,
        // a=1, b=2 passes here but not in IsWholeOneOf.
        const bool known = std::any_of(states.begin(), states.end(), [&](const FolderFiles* state) {
            const auto file = state->find(name);
            return file != state->end() && file->second == bytes;
        });
        if (!known)
            return testing::AssertionFailure() << name.toStdString() << " is in none of the states";
    }
    // Needs at least one state, since front() is read.
    for (const auto& [name, bytes] : *states.front())
        if (!temporary(name) && !now.contains(name))
            return testing::AssertionFailure() << name.toStdString() << " is missing";
    return testing::AssertionSuccess();
}

std::vector<FileStepTaken> FileStepsOf(const std::function<void()>& work)
{
    std::vector<FileStepTaken> steps;
    SetFileFaultHook([&](FileStep step, const QString& target) {
        steps.push_back({step, target});
        return false;
    });
    work();
    // The hook refers to the local list, so it has to go before the function returns.
    SetFileFaultHook({});
    return steps;
}

void FailFileStep(int failing)
{
    // The hook keeps its own count: with failing 2, the calls numbered 0 and 1 pass, 2 fails and 3
    // passes again.
    SetFileFaultHook([failing, step = 0](FileStep, const QString&) mutable { return step++ == failing; });
}

bool KilledAtFileStep(int killed, const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    // The child has its own copy of memory, so only its changes to files reach the parent.
    if (child == 0) {
        SetFileFaultHook([killed, step = 0](FileStep, const QString&) mutable {
            if (step++ == killed)
                _exit(killedStatus);
            return false;
        });
        work();
        _exit(0);
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + childTimeout;
    // Polls instead of blocking, so that a child that hangs can be killed at the time limit and
    // then reaped.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Work that finished, or a child ended by a signal, gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == killedStatus;
}

testing::AssertionResult IsWholeOneOf(const FolderFiles& now, const std::vector<const FolderFiles*>& states,
                                      const std::function<bool(const QString& path)>& temporary)
{
    const auto lasting = [&](const FolderFiles& files) {
        FolderFiles kept = files;
        std::erase_if(kept, [&](const auto& file) { return temporary(file.first); });
        return kept;
    };
    const FolderFiles left = lasting(now);
    QStringList differences;
    for (size_t index = 0; index < states.size(); ++index) {
        const FolderFiles state = lasting(*states[index]);
        if (left == state)
            return testing::AssertionSuccess();
        // Only one difference is told for each state, a missing or changed file ahead of an extra
        // one.
        QString first;
        for (const auto& [name, bytes] : state)
            if (!left.contains(name) || left.at(name) != bytes) {
                first = name + (left.contains(name) ? QStringLiteral(" differs") : QStringLiteral(" is missing"));
                break;
            }
        for (const auto& [name, bytes] : left)
            if (first.isEmpty() && !state.contains(name))
                first = name + QStringLiteral(" is extra");
        differences.append(QStringLiteral("state %1: %2").arg(index).arg(first));
    }
    return testing::AssertionFailure() << "of no one state (" << differences.join(u"; ").toStdString() << ")";
}
