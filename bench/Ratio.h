#pragma once

// A benchmark is a ratio: the time of some work of the program's to the time of a plain yardstick in the same run, so that the figure
// holds on any machine. Each file under bench/ declares one or more:
//
//     const Ratio ratio("pdf", 3, LayOutAndWrite, WriteWithBareCairo);
//
// Both are Google Benchmark functions. They run with a private home folder, a fixed clock and no display, and take turns with each
// other (support/Main.cpp says how the figure comes from their times). Work so long that a repetition takes a minute or more may take
// fewer counted rounds than the usual nine:
//
//     const Ratio growth("print-growth", 1.5, PrintEverything, PrintHundredSmallClosings, 3);
//
// Work that must start a process of its own, such as starting the program, declares a child and runs it:
//
//     const ChildProcess child("empty-window", ShowEmptyWindowAndQuit);
//     ... RunChildProcess("empty-window") ...

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <functional>
#include <limits>

class Ratio {
public:
    using Function = void (*)(benchmark::State&);

    static constexpr int usualCountedRounds = 9;
    // The limit of a ratio that is only a reference for another, such as what Qt alone takes for the work's screen: its line ends
    // in "-", and it fails only when it cannot be measured.
    static constexpr double noLimit = std::numeric_limits<double>::infinity();

    // Real: the wall time of each iteration. Manual: the time that each iteration states with State::SetIterationTime, for work that
    // runs in processes of its own and times there only what the user waits for, not the start of the process.
    enum class Timing { Real, Manual };

    Ratio(const char* name, double limit, Function work, Function yardstick, int countedRounds = usualCountedRounds,
          Timing timing = Timing::Real);
};

/// A function that runs in place of the benchmarks when the benchmark program is started again for it, with a fresh private home
/// folder and no application object yet. Its result is the exit code of that process.
class ChildProcess {
public:
    using Function = int (*)(int& argc, char** argv);

    ChildProcess(const char* name, Function run);
};

/// The processors that a child may run on: the one that this process keeps to, or all that it was started with, for a child whose
/// work runs on threads of its own, as the user's processors run them.
enum class ChildProcessors { This, Started };

/// Calls `start` with this process on all the processors that it was started with, so that a process started there has them all: the
/// screen's X server and window manager, which run beside the program on the user's processors, not on the one that it keeps to.
void WithStartingProcessors(const std::function<void()>& start);

/// Starts the benchmark program again for the child, waits for it and answers its standard output. Empty when it failed, or when it
/// had not ended within the time given. The child inherits this process's environment, through which it may be told what to work on.
QByteArray RunChildProcess(const char* name, std::chrono::milliseconds patience = std::chrono::minutes(1),
                           ChildProcessors processors = ChildProcessors::This);
/// Runs the child, which prints the seconds of its timed work and its peak memory in kilobytes, and states those seconds as the
/// iteration's time and reports the peak. False, with the benchmark skipped with the failure, when the child failed.
bool RunTimedChild(benchmark::State& state, const char* name, const char* failure, ChildProcessors processors = ChildProcessors::This);
/// A child's line for RunTimedChild: the seconds since the timer started, and the process's peak so far.
void PrintTimedChildResult(double seconds);
/// How long a child waits for its work before it gives up with its word: 50 s, within the parent's minute, or the seconds that
/// VALLKOR_BENCH_CHILD_SECONDS gives, for a child run by hand under a counter that slows it many times.
std::chrono::seconds ChildPatience();
/// Runs a program with its arguments, waits for it and states its wall time as the iteration's time, for a yardstick beside work
/// that is timed by hand. False, with the benchmark skipped with the failure, when it failed.
bool RunTimedProgram(benchmark::State& state, const QString& program, const QStringList& arguments, const char* failure);

/// Records the process's peak memory as the counter "peak MB". When it is over the limit, ExceedsMemory is called with the text.
void CheckPeakMemory(benchmark::State& state, long mostKilobytes, const char* failure);
/// For work that runs in processes of its own: the peak that its line prints in place of this process's, the most of those reported
/// while the ratio is measured.
void ReportPeakMemory(long peakKilobytes);
/// The most reported so far while the ratio is measured, in kilobytes.
long ReportedPeakMemory();
/// Marks the ratio being measured as over its memory limit. It is still measured, and then printed with the text and the peak, and the
/// benchmark program fails.
void ExceedsMemory(const char* failure, long peakKilobytes);
